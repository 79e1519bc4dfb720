#ifndef CATISpecObject_h
#define CATISpecObject_h
// A feature object (CATISpecObject) of a document.
//
// So far its names, its type and its aggregating father.

#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

extern const IID IID_CATISpecObject;

class CATISpecObject : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual CATUnicodeString GetName() = 0;
  virtual CATUnicodeString GetDisplayName() = 0;
  // The name of the feature's type.
  virtual CATUnicodeString GetType() = 0;
  // The aggregating father with one reference for the caller (who releases
  // it), or null at the top of the chain.
  virtual CATISpecObject* GetFather() = 0;
};

CATDeclareHandler(CATISpecObject, CATBaseUnknown);

#endif
