#ifndef KDNIBackboneUtil_h
#define KDNIBackboneUtil_h
// Services around the session's backbone receiver (late type
// "KDNBackboneUtil"): whether one runs in this process, a round trip that
// checks that it answers, and a send to it.

#include "CATMacForIUnknown.h"

extern const IID IID_KDNIBackboneUtil;

class KDNIBackboneUtil : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // TRUE when no receiver runs in this process.
  virtual int IsReceiverMissing() = 0;
  // 0 when the receiver answered the check command as expected, else 1.
  virtual int CheckReceiver() = 0;
  // Sends the data (and the additional data, may be null) to the receiver;
  // with bWaitForAnswer *ppcAnswer receives a new copy of the answer's data
  // (freed with free). 0 on success, 1 on failure.
  virtual int ReceiverSend(bool bWaitForAnswer, const char* pcData, const char* pcAdditionalData,
                           char** ppcAnswer) = 0;
};

CATDeclareHandler(KDNIBackboneUtil, CATBaseUnknown);

#endif
