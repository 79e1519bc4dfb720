#ifndef CATIGenericFactory_h
#define CATIGenericFactory_h
// A factory found by the name of its interface: it tells whether it makes
// the object of a name and makes it, handed out as the interface asked for
// by name. A program's factory interface derives from this one and adds
// nothing.

#include "CATBaseUnknown.h"
#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

extern const IID IID_CATIGenericFactory;

class CATIGenericFactory : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Whether this factory makes the object named iName.
  virtual CATBoolean IsFactoryOf(const CATUnicodeString& iName) = 0;
  // A new object, as the interface named iInterfaceName (one reference for
  // the caller); null when the object does not offer it.
  virtual CATBaseUnknown* CreateObject(const CATUnicodeString& iInterfaceName) = 0;
};

CATDeclareHandler(CATIGenericFactory, CATBaseUnknown);

#endif
