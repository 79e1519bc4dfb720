#ifndef CATILinkableObject_h
#define CATILinkableObject_h
// An object that can be the target of a link: it knows the document that
// holds it.

#include "CATMacForIUnknown.h"

class CATDocument;

extern const IID IID_CATILinkableObject;

class CATILinkableObject : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The document that holds the object (no reference added); null when none.
  virtual CATDocument* GetDocument() = 0;
};

CATDeclareHandler(CATILinkableObject, CATBaseUnknown);

#endif
