#ifndef CATIDescendants_h
#define CATIDescendants_h
// The objects below a feature, at any level.

#include "CATListValCATISpecObject_var.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATIDescendants;

class CATIDescendants : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The descendants that offer the interface of that name (list replaced).
  virtual void GetAllChildren(const char* iInterfaceName, CATListValCATISpecObject_var& oChildren) = 0;
};

CATDeclareHandler(CATIDescendants, CATBaseUnknown);

#endif
