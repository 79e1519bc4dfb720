#ifndef CATIPartRequest_h
#define CATIPartRequest_h
// The bodies of a part, seen in a view context ("MfDefault3DView" for the 3D
// bodies).

#include "CATListValCATBaseUnknown_var.h"
#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

extern const IID IID_CATIPartRequest;

class CATIPartRequest : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Every body of the part in its order (the main body first), replacing the
  // list's content.
  virtual HRESULT GetAllBodies(const CATUnicodeString& iViewContext, CATListValCATBaseUnknown_var& oBodies) = 0;
  // The part's main body; E_FAIL with a null handle when the part has none.
  virtual HRESULT GetMainBody(const CATUnicodeString& iViewContext, CATBaseUnknown_var& oMainBody) = 0;
};

CATDeclareHandler(CATIPartRequest, CATBaseUnknown);

#endif
