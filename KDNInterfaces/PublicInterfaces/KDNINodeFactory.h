#ifndef KDNINodeFactory_h
#define KDNINodeFactory_h
// Declared and registered for completeness; no component implements it.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"

extern ExportedByKDNInterfaces const IID IID_KDNINodeFactory;

class ExportedByKDNInterfaces KDNINodeFactory : public virtual CATBaseUnknown {
  CATDeclareInterface;
};

CATDeclareHandler(KDNINodeFactory, CATBaseUnknown);

#endif
