#ifndef KDNIPdmWksAddin_h
#define KDNIPdmWksAddin_h
// The interface of the PDM workshop's add-ins (KDNPdmWksAdn); nothing beyond CATIWorkbenchAddin.

#include "CATIWorkbenchAddin.h"

extern const IID IID_KDNIPdmWksAddin;

class KDNIPdmWksAddin : public CATIWorkbenchAddin {
  CATDeclareInterface;
};

CATDeclareHandler(KDNIPdmWksAddin, CATIWorkbenchAddin);

#endif
