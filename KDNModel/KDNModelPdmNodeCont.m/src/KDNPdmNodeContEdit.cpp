// Editing the PDM graph: emptying it at logout.

#include "KDNDebugUtil.h"
#include "KDNEPdmNodeContOnPdmNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNIRepNodeCont.h"

HRESULT KDNEPdmNodeContOnPdmNodeCont::Cleanup() {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::Cleanup");
  // The tree-node containers first; when one of them fails, the graph stays.
  HRESULT hr = CleanUpRepNodeContainers();
  KDN_CHECK_HR(hr, "CleanUpRepNodeContainers");
  hr = CleanUpPdmNodeContainer();
  KDN_CHECK_HR(hr, "CleanUpPdmNodeContainer");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::CleanUpRepNodeContainers() {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::CleanUpRepNodeContainers");
  // Each one's clean-up unregisters it, so the walk goes over a copy and
  // leftovers are removed by identity.
  const CATListValCATBaseUnknown_var Snapshot = m_RepNodeContainers;
  for (int i = Snapshot.Size(); i >= 1; i--) {
    if (m_RepNodeContainers.Locate(Snapshot[i]) == 0) continue;
    KDN_TRACE("cleaning up rep node container [", i, "]");
    KDNIRepNodeCont_var spIRepNodeCont(Snapshot[i]);
    KDN_CHECK_VAR(spIRepNodeCont);
    HRESULT hr = spIRepNodeCont->Cleanup();
    KDN_CHECK_HR(hr, "spIRepNodeCont->Cleanup");
    while (m_RepNodeContainers.RemoveValue(Snapshot[i]) != 0) {
    }
  }
  m_RepNodeContainers.RemoveAll();
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::CleanUpPdmNodeContainer() {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::CleanUpPdmNodeContainer");
  // Every node unlinked, so that the nodes end with their last outside
  // holders, and the table emptied. The default root node went with the
  // table, so the next graph update has none to remove.
  HRESULT hr = UnlinkAllNodes();
  KDN_CHECK_HR(hr, "UnlinkAllNodes");
  ForgetAllServerDigests();
  m_bDefaultRootNodeExists = FALSE;
  KDN_RETURN_OK;
}
