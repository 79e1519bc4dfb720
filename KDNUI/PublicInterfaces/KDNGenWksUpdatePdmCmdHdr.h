#ifndef KDNGenWksUpdatePdmCmdHdr_h
#define KDNGenWksUpdatePdmCmdHdr_h
// Update of PDM from the current window's document; blinks while a request runs.

#include "KDNCmdHdrFamily.h"

class KDNGenWksUpdatePdmCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksUpdatePdmCmdHdr);

 public:
  void SetAvailability() override;

  // The blink phase while a request runs: enabled on the one-second events
  // in alternate seconds, beginning with enabled.
  bool GetBlinkOn() const { return m_bBlinkOn; }

 private:
  bool m_bBlinkOn = true;
};

#endif
