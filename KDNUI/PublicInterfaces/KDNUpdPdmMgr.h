#ifndef KDNUpdPdmMgr_h
#define KDNUpdPdmMgr_h
// The late type "KDNUpdPdmMgr": one update-PDM run. It holds no data of its
// own; the run is its data extension KDNEUpdatePdmMgrOnUpdPdmMgr
// (KDNIUpdatePdmMgr, CATIProgressTask), and it is made by name
// (CATICreateInstance) through KDNUserInterfaceUtil::CreateUpdatePdmMgr.
// Its construction and destruction bracket the run in the trace ("update
// process begin", "update process end").

#include "CATBaseUnknown.h"
#include "CATMetaClass.h"

class KDNUpdPdmMgr : public CATBaseUnknown {
  CATDeclareClass;

 public:
  KDNUpdPdmMgr();
  ~KDNUpdPdmMgr() override;

 private:
  KDNUpdPdmMgr(const KDNUpdPdmMgr&) = delete;
  KDNUpdPdmMgr& operator=(const KDNUpdPdmMgr&) = delete;
};

#endif
