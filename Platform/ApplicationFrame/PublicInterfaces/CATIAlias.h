#ifndef CATIAlias_h
#define CATIAlias_h
// The external name of an object: what the frame shows for it in lists,
// titles and messages.

#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

extern const IID IID_CATIAlias;

class CATIAlias : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual CATUnicodeString GetAlias() = 0;
  virtual void SetAlias(const CATUnicodeString& iName) = 0;
};

CATDeclareHandler(CATIAlias, CATBaseUnknown);

#endif
