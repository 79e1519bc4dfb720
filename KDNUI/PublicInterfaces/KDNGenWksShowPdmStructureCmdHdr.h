#ifndef KDNGenWksShowPdmStructureCmdHdr_h
#define KDNGenWksShowPdmStructureCmdHdr_h
// The PDM structure of the current window's document.

#include "KDNCmdHdrFamily.h"

class KDNGenWksShowPdmStructureCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksShowPdmStructureCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
