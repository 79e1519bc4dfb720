#ifndef KDNBackboneSampleCmd_h
#define KDNBackboneSampleCmd_h
// The sample command of the backbone bridge: shows the parameters received
// from the sender in an information box "Message from Sender". The
// dispatcher starts it in debug builds only. KDNDummyCmd does nothing.

#include "CATCommand.h"
#include "CATUnicodeString.h"

class KDNBackboneSampleCmd : public CATCommand {
 public:
  KDNBackboneSampleCmd();
  ~KDNBackboneSampleCmd() override;
  CATStatusChangeRC Activate(CATCommand* iFromClient, CATNotification* iNotification) override;
  CATStatusChangeRC Desactivate(CATCommand* iFromClient, CATNotification* iNotification) override;
  CATStatusChangeRC Cancel(CATCommand* iFromClient, CATNotification* iNotification) override;
  HRESULT SetParametersFromSender(const CATUnicodeString& usParametersFromSender);

 private:
  CATUnicodeString m_usParametersFromSender;
};

class KDNDummyCmd : public CATCommand {
 public:
  KDNDummyCmd();
  ~KDNDummyCmd() override;
};

#endif
