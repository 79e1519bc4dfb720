#ifndef KDNGenWksOptionsCmdHdr_h
#define KDNGenWksOptionsCmdHdr_h
// The options entry: enabled while nothing runs, logged in or not.

#include "KDNCmdHdrFamily.h"

class KDNGenWksOptionsCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksOptionsCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
