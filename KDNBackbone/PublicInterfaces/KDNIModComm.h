#ifndef KDNIModComm_h
#define KDNIModComm_h
// The command dispatcher of the backbone bridge (late type "KDNModComm"):
// turns a received command string into a running command.

#include "CATMacForIUnknown.h"
#include "CATString.h"
#include "CATUnicodeString.h"

extern const IID IID_KDNIModComm;

class KDNIModComm : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual int GetStatusText(CATString* pStatusText) = 0;
  virtual int SetStatusText(const CATString& StatusText) = 0;
  // Starts the command that usCommandName names ("KDNToCatiaCmd",
  // "KDNAddTempToCatiaCmd" and, in debug builds, "KDNBackboneSampleCmd", each
  // followed by "|"-separated options) with the structure file name
  // usParameters. Fails for an unknown command, for a command refused now
  // (an asynchronous PDM request runs) and when the options cannot be
  // stored; raises the started command's error when its Execute fails.
  virtual HRESULT StartCmd(const CATUnicodeString& usCommandName, const CATUnicodeString& usParameters) = 0;
};

CATDeclareHandler(KDNIModComm, CATBaseUnknown);

#endif
