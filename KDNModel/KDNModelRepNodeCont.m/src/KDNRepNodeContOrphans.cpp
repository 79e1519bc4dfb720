// Tree nodes whose PDM node is gone ("orphans"). The removal of a PDM node
// takes its tree nodes along; a tree node that lost its PDM node otherwise
// (a broken link) would stay filed for the life of the container, show
// "PDM node not found" and make every save of the window fail. The tree
// update of the whole window removes such nodes, with the trees below them,
// before it walks the trees.

#include <vector>

#include "CATFrmNavigGraphicWindow.h"
#include "CATNavigBox.h"
#include "KDNDebugUtil.h"
#include "KDNENodeRelationsOnNode.h"
#include "KDNERepNodeContOnRepNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNTraceUtil.h"

bool KDNERepNodeContOnRepNodeCont::TableUnchangedSince(const TableScanStamp& Stamp) const {
  return Stamp.bValid && Stamp.uTreeLinkGeneration == KDNENodeRelationsOnNode::GetTreeLinkGeneration() &&
         Stamp.iTableSize == m_NodeHt.Size();
}

void KDNERepNodeContOnRepNodeCont::StampTableScan(TableScanStamp* pStamp) const {
  pStamp->bValid = true;
  pStamp->uTreeLinkGeneration = KDNENodeRelationsOnNode::GetTreeLinkGeneration();
  pStamp->iTableSize = m_NodeHt.Size();
}

HRESULT KDNERepNodeContOnRepNodeCont::RemoveOrphanedRepNodes(int* piRemoved) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::RemoveOrphanedRepNodes");
  if (piRemoved) *piRemoved = 0;
  // A node linked to its PDM node keeps it while the link stands: when every
  // node was linked at the last scan and no tree link changed since, there
  // is no orphan. (A node found through the key of its PDM node only may
  // lose it without any link changing: then the scan runs every time.)
  if (TableUnchangedSince(m_AllLinkedStamp)) KDN_RETURN_OK;
  m_AllLinkedStamp.bValid = false;
  bool bAllLinked = true;
  // Collected first: the removals change the table.
  std::vector<CATUnicodeString> OrphanKeys;
  int iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue* pValue = m_NodeHt.Next(iPosition)) {
    KDNIRepNode_var spIRepNode(pValue->GetValue());
    KDN_CHECK_VAR(spIRepNode);
    KDNIPdmNode_var spIPdmNode;
    CATBoolean bLinked = FALSE;
    const HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, FALSE, &bLinked);
    if (SUCCEEDED(hr) && !!spIPdmNode) {
      if (!bLinked) bAllLinked = false;
      continue;
    }
    KDNErrorUtil::ForgetError(hr);
    OrphanKeys.push_back(pValue->GetKey());
  }
  if (OrphanKeys.empty() && bAllLinked) StampTableScan(&m_AllLinkedStamp);
  for (const CATUnicodeString& usKey : OrphanKeys) {
    // Gone already with the tree of an orphan above it.
    if (!NodeExists(usKey)) continue;
    CATBaseUnknown_var spNode;
    CATBoolean bFound = FALSE;
    HRESULT hr = GetNodeByKey(usKey, &spNode, &bFound);
    KDN_CHECK_HR(hr, "GetNodeByKey");
    KDNIRepNode_var spIRepNode(spNode);
    if (!bFound || !spIRepNode) continue;
    KDN_TRACE_LINE("KDNERepNodeContOnRepNodeCont::RemoveOrphanedRepNodes -> removing '", usKey,
                   "': its PDM node is gone");
    // A shown root leaves the window with it (a no-op for other nodes).
    CATNavigBox* pBox = m_pKdnFrmNavigGraphicWindow ? m_pKdnFrmNavigGraphicWindow->GetNavigBox() : NULL;
    if (pBox) pBox->RemoveRoot(spNode);
    hr = RecursiveRemoveRepTree(&spIRepNode, FALSE, TRUE);
    KDN_CHECK_HR(hr, "RecursiveRemoveRepTree");
    if (piRemoved) (*piRemoved)++;
  }
  KDN_RETURN_OK;
}
