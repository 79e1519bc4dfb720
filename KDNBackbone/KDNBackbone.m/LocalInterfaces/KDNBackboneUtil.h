#ifndef KDNBackboneUtil_h
#define KDNBackboneUtil_h
// The bus utility (late type "KDNBackboneUtil") and its factory.

#include "CATICreateInstance.h"
#include "KDNIBackboneUtil.h"

class CATICommunicator;

class KDNBackboneUtil : public KDNIBackboneUtil {
  CATDeclareClass;

 public:
  KDNBackboneUtil();
  ~KDNBackboneUtil() override;
  int IsReceiverMissing() override;
  int CheckReceiver() override;
  int ReceiverSend(bool bWaitForAnswer, const char* pcData, const char* pcAdditionalData, char** ppcAnswer) override;

  // The text of a bus error identifier.
  static const char* BusErrorText(int iErrorId);

 private:
  CATICommunicator* _pICommunicatorChk;
};

class KDNEBackboneUtil : public CATICreateInstance {
  CATDeclareClass;

 public:
  KDNEBackboneUtil();
  ~KDNEBackboneUtil() override;
  HRESULT CreateInstance(void** oppv) override;
};

#endif
