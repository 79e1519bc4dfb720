#ifndef KDNAsyncMgr_h
#define KDNAsyncMgr_h
// The late type "KDNAsyncMgr": one asynchronous PDM request. It holds no data
// of its own; the request is its extension KDNEAsyncPdmRequestOnAsyncMgr
// (KDNIAsyncPdmRequest), and it is made by name (CATICreateInstance), through
// KDNUserInterfaceUtil::CreateAsyncMgr.

#include "CATBaseUnknown.h"
#include "CATMetaClass.h"

class KDNAsyncMgr : public CATBaseUnknown {
  CATDeclareClass;

 public:
  KDNAsyncMgr();
  ~KDNAsyncMgr() override;

 private:
  KDNAsyncMgr(const KDNAsyncMgr&) = delete;
  KDNAsyncMgr& operator=(const KDNAsyncMgr&) = delete;
};

#endif
