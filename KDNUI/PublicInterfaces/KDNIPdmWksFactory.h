#ifndef KDNIPdmWksFactory_h
#define KDNIPdmWksFactory_h
// The factory interface of the PDM workshop (KDNPdmWksFactory); nothing beyond CATIGenericFactory.

#include "CATIGenericFactory.h"

extern const IID IID_KDNIPdmWksFactory;

class KDNIPdmWksFactory : public CATIGenericFactory {
  CATDeclareInterface;
};

CATDeclareHandler(KDNIPdmWksFactory, CATIGenericFactory);

#endif
