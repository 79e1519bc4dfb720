// The late type "KDNAsyncMgr" and its creation by name.

#include "KDNAsyncMgr.h"

#include <new>

#include "CATICreateInstance.h"
#include "KDNDebugUtil.h"

// Registers the KDNAsyncMgr implementation and the code extension whose CreateInstance allocates
// one, so that code holding just the late type name can obtain an object.
CATImplementClass(KDNAsyncMgr, Implementation, CATBaseUnknown, CATNull);

KDNAsyncMgr::KDNAsyncMgr() { KDN_DEBUG_SCOPE("KDNAsyncMgr::KDNAsyncMgr"); }

KDNAsyncMgr::~KDNAsyncMgr() { KDN_DEBUG_SCOPE("KDNAsyncMgr::~KDNAsyncMgr"); }

namespace {

// Makes a KDNAsyncMgr for CATInstantiateComponent.
class KDNECreateInstanceOnAsyncMgr : public CATICreateInstance {
  CATDeclareClass;

 public:
  HRESULT CreateInstance(void** oppv) override {
    KDNAsyncMgr* pAsyncMgr = new (std::nothrow) KDNAsyncMgr();
    // The nothrow allocation yields null instead of an exception, so exhausted memory leaves *oppv
    // untouched and returns E_OUTOFMEMORY.
    if (!pAsyncMgr) return E_OUTOFMEMORY;
    *oppv = static_cast<CATBaseUnknown*>(pAsyncMgr);
    return S_OK;
  }
};

}  // namespace

CATImplementClass(KDNECreateInstanceOnAsyncMgr, CodeExtension, CATBaseUnknown, KDNAsyncMgr);
CATImplementBOA(CATICreateInstance, KDNECreateInstanceOnAsyncMgr);
