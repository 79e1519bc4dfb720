#ifndef CATICkeParmFactory_h
#define CATICkeParmFactory_h
// Makes knowledge parameters. Offered by the root container of a drawing
// document (DraftingInterfaces). A new parameter belongs to no publisher
// until it is appended to one.

#include "CATICkeParm.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATICkeParmFactory;

class CATICkeParmFactory : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // A new "String" parameter of that name and value; null when the name is
  // empty.
  virtual CATICkeParm_var CreateString(const CATUnicodeString& iName, const CATUnicodeString& iValue) = 0;
};

CATDeclareHandler(CATICkeParmFactory, CATBaseUnknown);

#endif
