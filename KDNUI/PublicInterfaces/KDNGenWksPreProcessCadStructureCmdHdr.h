#ifndef KDNGenWksPreProcessCadStructureCmdHdr_h
#define KDNGenWksPreProcessCadStructureCmdHdr_h
// Pre-processing of the current window's CAD structure.

#include "KDNCmdHdrFamily.h"

class KDNGenWksPreProcessCadStructureCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksPreProcessCadStructureCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
