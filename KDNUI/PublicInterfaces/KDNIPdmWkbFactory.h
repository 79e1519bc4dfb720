#ifndef KDNIPdmWkbFactory_h
#define KDNIPdmWkbFactory_h
// The factory interface of the PDM workbench (KDNPdmWkbFactory); nothing beyond CATIGenericFactory.

#include "CATIGenericFactory.h"

extern const IID IID_KDNIPdmWkbFactory;

class KDNIPdmWkbFactory : public CATIGenericFactory {
  CATDeclareInterface;
};

CATDeclareHandler(KDNIPdmWkbFactory, CATIGenericFactory);

#endif
