#ifndef CATIPersistent_h
#define CATIPersistent_h
// The persistence state of a document.

#include "CATMacForIUnknown.h"

extern const IID IID_CATIPersistent;

class CATIPersistent : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // TRUE while the document has changes that are not saved.
  virtual CATBoolean Dirty() = 0;
};

CATDeclareHandler(CATIPersistent, CATBaseUnknown);

#endif
