#ifndef KDNIContainerContent_h
#define KDNIContainerContent_h
// Declared and registered for completeness; no component implements it.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"

extern ExportedByKDNInterfaces const IID IID_KDNIContainerContent;

class ExportedByKDNInterfaces KDNIContainerContent : public virtual CATBaseUnknown {
  CATDeclareInterface;
};

CATDeclareHandler(KDNIContainerContent, CATBaseUnknown);

#endif
