#ifndef KDNModWksOpenRelatedDrawingsCmdHdr_h
#define KDNModWksOpenRelatedDrawingsCmdHdr_h
// The drawings related to the part the user works on opened.

#include "KDNCmdHdrFamily.h"

class KDNModWksOpenRelatedDrawingsCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNModWksOpenRelatedDrawingsCmdHdr);

 public:
  void SetAvailability() override;
};

#endif
