#ifndef CATISpecAttrKey_h
#define CATISpecAttrKey_h
// The key of one attribute of a feature object: its name and kind.

#include "CATAttrKind.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATISpecAttrKey;

class CATISpecAttrKey : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual const char* GetName() = 0;
  virtual CATAttrKind GetType() = 0;
  // For a key of kind tk_list, the kind of its entries.
  virtual CATAttrKind GetListType() = 0;
};

CATDeclareHandler(CATISpecAttrKey, CATBaseUnknown);

#endif
