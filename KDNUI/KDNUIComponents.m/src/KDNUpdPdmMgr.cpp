// The late type "KDNUpdPdmMgr" and its creation by name.

#include "KDNUpdPdmMgr.h"

#include <new>

#include "CATICreateInstance.h"
#include "KDNDebugUtil.h"

CATImplementClass(KDNUpdPdmMgr, Implementation, CATBaseUnknown, CATNull);

KDNUpdPdmMgr::KDNUpdPdmMgr() {
  KDN_DEBUG_SCOPE("KDNUpdPdmMgr::KDNUpdPdmMgr");
  KDN_TRACE("-> update process begin");
}

KDNUpdPdmMgr::~KDNUpdPdmMgr() {
  KDN_DEBUG_SCOPE("KDNUpdPdmMgr::~KDNUpdPdmMgr");
  KDN_TRACE("-> update process end");
}

namespace {

// Makes a KDNUpdPdmMgr for CATInstantiateComponent.
class KDNECreateInstanceOnUpdPdmMgr : public CATICreateInstance {
  CATDeclareClass;

 public:
  HRESULT CreateInstance(void** oppv) override {
    KDNUpdPdmMgr* pUpdPdmMgr = new (std::nothrow) KDNUpdPdmMgr();
    if (!pUpdPdmMgr) return E_OUTOFMEMORY;
    *oppv = static_cast<CATBaseUnknown*>(pUpdPdmMgr);
    return S_OK;
  }
};

}  // namespace

CATImplementClass(KDNECreateInstanceOnUpdPdmMgr, CodeExtension, CATBaseUnknown, KDNUpdPdmMgr);
CATImplementBOA(CATICreateInstance, KDNECreateInstanceOnUpdPdmMgr);
