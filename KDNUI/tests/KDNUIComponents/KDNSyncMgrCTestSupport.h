#ifndef KDNSyncMgrCTestSupport_h
#define KDNSyncMgrCTestSupport_h
// What the tests of the synchronisation's dialogs share: a new update
// context and the first child of a loaded product.

#include "CATMetaClass.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNIPdmUpdCtx.h"

namespace kdn_sync_mgr_c_test {

// A new update context (null when none can be made).
inline KDNIPdmUpdCtx_var NewUpdCtx() {
  KDNIPdmUpdCtx* pCtx = nullptr;
  if (FAILED(::CATInstantiateComponent("KDNContext", IID_KDNIPdmUpdCtx, reinterpret_cast<void**>(&pCtx))) || !pCtx)
    return KDNIPdmUpdCtx_var();
  KDNIPdmUpdCtx_var spCtx(pCtx);
  pCtx->Release();
  return spCtx;
}

// The first child of the product (null without one).
inline CATIProduct_var FirstChild(const CATIProduct_var& spProduct) {
  if (!spProduct) return CATIProduct_var();
  CATListValCATBaseUnknown_var* pChildren = spProduct->GetChildren();
  CATIProduct_var spChild;
  if (pChildren && pChildren->Size() > 0) spChild = CATIProduct_var((*pChildren)[1]);
  delete pChildren;
  return spChild;
}

}  // namespace kdn_sync_mgr_c_test

#endif
