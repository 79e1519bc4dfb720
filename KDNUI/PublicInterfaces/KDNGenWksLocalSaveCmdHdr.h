#ifndef KDNGenWksLocalSaveCmdHdr_h
#define KDNGenWksLocalSaveCmdHdr_h
// Local save of the session.

#include "KDNCmdHdrFamily.h"

class KDNGenWksLocalSaveCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksLocalSaveCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
