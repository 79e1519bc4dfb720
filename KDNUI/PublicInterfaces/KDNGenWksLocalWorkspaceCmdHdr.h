#ifndef KDNGenWksLocalWorkspaceCmdHdr_h
#define KDNGenWksLocalWorkspaceCmdHdr_h
// The local workspace dialog.

#include "KDNCmdHdrFamily.h"

class KDNGenWksLocalWorkspaceCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksLocalWorkspaceCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
