#ifndef KDNLoginCmd_h
#define KDNLoginCmd_h
// The login command: prepares the process state every later request relies
// on (client-program debugging and the trace date format from the
// environment, CATIA's level, the trace state, the PDM system of the schema,
// the prompting of internal errors), has the exchange folder checked and
// hands over to the login dialog. With the schema setting "ShowLoginDialog"
// "false" the dialog stays hidden and the command confirms it: at once when
// the command was made with a pointer to the integer 1 (direct confirm),
// else one second later from a time-out (ContinueLogin).

#include "KDNCmd.h"

class KDNLoginCmd : public KDNCmd {
 public:
  explicit KDNLoginCmd(unsigned char bDirectConfirm);
  ~KDNLoginCmd() override;

  HRESULT Execute() override;

  // The time-out of the hidden login; iClient is the hidden login dialog.
  static void ContinueLogin(CATCommand* iClient, int iMilliseconds, void* iData);

  unsigned char GetDirectConfirm() const { return m_bDirectConfirm; }

 private:
  unsigned char m_bDirectConfirm;
};

#endif
