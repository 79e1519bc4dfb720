#ifndef CATIContainer_h
#define CATIContainer_h
// A container of objects of a document: it lists the members it holds and
// gives the root container it belongs to.

#include "CATListValCATBaseUnknown_var.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATIContainer;

class CATIContainer : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // A new list (the caller deletes it) of the members of the given type
  // (every member without a type); never null.
  virtual CATListValCATBaseUnknown_var* ListMembersHere(const char* iType) = 0;
  // The root container, queried for the named interface (with a reference
  // the caller releases), or null.
  virtual CATBaseUnknown* GetRootContainer(const char* iInterfaceName) = 0;
};

CATDeclareHandler(CATIContainer, CATBaseUnknown);

#endif
