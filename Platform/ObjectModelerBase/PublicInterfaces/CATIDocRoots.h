#ifndef CATIDocRoots_h
#define CATIDocRoots_h
// The roots of a document. The first root of a Part or Product document is its
// root product (CATIProduct).

#include "CATListValCATBaseUnknown_var.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATIDocRoots;

class CATIDocRoots : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // A new list of the roots (possibly empty); the caller deletes it.
  virtual CATListValCATBaseUnknown_var* GiveDocRoots() = 0;
};

CATDeclareHandler(CATIDocRoots, CATBaseUnknown);

#endif
