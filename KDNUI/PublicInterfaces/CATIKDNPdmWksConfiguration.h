#ifndef CATIKDNPdmWksConfiguration_h
#define CATIKDNPdmWksConfiguration_h
// The interface of the PDM workshop's workbenches (KDNPdmWkb); nothing beyond CATIWorkbench.

#include "CATIWorkbench.h"

extern const IID IID_CATIKDNPdmWksConfiguration;

class CATIKDNPdmWksConfiguration : public CATIWorkbench {
  CATDeclareInterface;
};

CATDeclareHandler(CATIKDNPdmWksConfiguration, CATIWorkbench);

#endif
