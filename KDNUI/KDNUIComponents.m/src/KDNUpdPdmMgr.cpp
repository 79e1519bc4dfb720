// The late type "KDNUpdPdmMgr" and its creation by name.

#include "KDNUpdPdmMgr.h"

#include <new>

#include "CATICreateInstance.h"
#include "KDNDebugUtil.h"
#include "KDNGlobVarsUtil.h"

CATImplementClass(KDNUpdPdmMgr, Implementation, CATBaseUnknown, CATNull);

KDNUpdPdmMgr::KDNUpdPdmMgr() {
  KDN_DEBUG_SCOPE("KDNUpdPdmMgr::KDNUpdPdmMgr");
  KDN_TRACE("KDNUpdPdmMgr::KDNUpdPdmMgr -> update process begin");
}

KDNUpdPdmMgr::~KDNUpdPdmMgr() {
  KDN_DEBUG_SCOPE("KDNUpdPdmMgr::~KDNUpdPdmMgr");
  KDN_TRACE("KDNUpdPdmMgr::~KDNUpdPdmMgr -> update process end");
  // A relate-to-part set for this run never outlives it.
  KDNGlobVarsUtil::EndRelateToPartOfUpdate(static_cast<const CATBaseUnknown*>(this));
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
