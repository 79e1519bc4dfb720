#ifndef KDNModComm_h
#define KDNModComm_h
// The command dispatcher (late type "KDNModComm", one object a request) and
// its factory KDNEModComm.

#include "CATICreateInstance.h"
#include "KDNIModComm.h"

class KDNModComm : public KDNIModComm {
  CATDeclareClass;

 public:
  KDNModComm();
  ~KDNModComm() override;
  int GetStatusText(CATString* pStatusText) override;
  int SetStatusText(const CATString& StatusText) override;
  HRESULT StartCmd(const CATUnicodeString& usCommandName, const CATUnicodeString& usParameters) override;
};

class KDNEModComm : public CATICreateInstance {
  CATDeclareClass;

 public:
  KDNEModComm();
  ~KDNEModComm() override;
  HRESULT CreateInstance(void** oppv) override;
};

#endif
