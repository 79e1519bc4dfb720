// Refreshing the information of an item through the xPDM session services.

#include "CATBaseUnknown.h"
#include "CATIxPDMItem.h"
#include "CATxPDMSessionServices.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

// The root object (a document) viewed as an xPDM item, refreshed with the
// information mode.
extern "C" __attribute__((visibility("default"))) HRESULT KDNRefreshItemInformation(IUnknown* iRoot) {
  KDN_DEBUG_SCOPE("KDNRefreshItemInformation");
  CATIxPDMItem_var spIxPDMItemOnRoot;
  if (iRoot != NULL) spIxPDMItemOnRoot = static_cast<CATBaseUnknown*>(iRoot);
  KDN_CHECK_VAR(spIxPDMItemOnRoot);
  const HRESULT hr = CATxPDMSessionServices::RefreshItemInformation(spIxPDMItemOnRoot, 2);
  KDN_CHECK_HR(hr, "RefreshItemInformation");
  KDN_RETURN_OK;
}
