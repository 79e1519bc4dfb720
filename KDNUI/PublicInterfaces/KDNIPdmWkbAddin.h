#ifndef KDNIPdmWkbAddin_h
#define KDNIPdmWkbAddin_h
// The interface of the PDM workbench's add-ins (KDNPdmWkbAdn); nothing beyond CATIWorkbenchAddin.

#include "CATIWorkbenchAddin.h"

extern const IID IID_KDNIPdmWkbAddin;

class KDNIPdmWkbAddin : public CATIWorkbenchAddin {
  CATDeclareInterface;
};

CATDeclareHandler(KDNIPdmWkbAddin, CATIWorkbenchAddin);

#endif
