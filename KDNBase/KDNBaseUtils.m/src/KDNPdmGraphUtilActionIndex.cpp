// Action stamps: the nodes of the newest action among a list of PDM nodes,
// and stamping nodes with the current action index.

#include <vector>

#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNPdmGraphUtil.h"

// Works with the action index kept on PDM nodes: the filter reduces a list to the nodes with the
// highest index, and the two setters write the current index from the global variables to one node
// or to a list. The filter reads the indices in a first pass and changes the caller's list only at
// the end. With indices 3, 5, 2, 5 the second and fourth nodes remain, in that order.
HRESULT KDNPdmGraphUtil::FilterForNewestActionIndex(CATListValCATBaseUnknown_var* pListOfPdmNodesToBeFiltered) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::FilterForNewestActionIndex");
  KDN_CHECK_ASSERT(pListOfPdmNodesToBeFiltered != NULL);
  CATListValCATBaseUnknown_var& Nodes = *pListOfPdmNodesToBeFiltered;
  std::vector<int> ActionIndices;
  ActionIndices.reserve(static_cast<size_t>(Nodes.Size()));
  int iNewest = 0;
  for (int i = 1; i <= Nodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNode(Nodes[i]);
    KDN_CHECK_VAR(spIPdmNode);
    const int iActionIndex = spIPdmNode->GetActionIndex();
    ActionIndices.push_back(iActionIndex);
    if (iActionIndex > iNewest) iNewest = iActionIndex;
  }
  // One compaction pass keeps the order and costs O(n).
  CATListValCATBaseUnknown_var Newest(Nodes.Size());
  // The CATIA list counts from 1 and the vector from 0, hence the i - 1.
  for (int i = 1; i <= Nodes.Size(); i++)
    if (ActionIndices[static_cast<size_t>(i - 1)] == iNewest) Newest.Append(Nodes[i]);
  // Equal sizes mean that no node was dropped, so the list can stay as it is.
  if (Newest.Size() != Nodes.Size()) Nodes = Newest;
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::SetCurrentActionIndex(KDNIPdmNode_var* pspIPdmNode) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::SetCurrentActionIndex");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  int iCurrentActionIndex = 0;
  const HRESULT hr = KDNGlobVarsUtil::GetCurrentActionIndex(&iCurrentActionIndex);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetCurrentActionIndex");
  KDN_CHECK_VAR(*pspIPdmNode);
  (*pspIPdmNode)->SetActionIndex(iCurrentActionIndex);
  KDN_RETURN_OK;
}

// Fetches the index once before the loop, so the nodes of one call get the same stamp and
// FilterForNewestActionIndex treats them as one action. An empty list is a success.
HRESULT KDNPdmGraphUtil::SetCurrentActionIndex(CATListValCATBaseUnknown_var* pPdmNodes) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::SetCurrentActionIndex");
  KDN_CHECK_ASSERT(pPdmNodes != NULL);
  int iCurrentActionIndex = 0;
  const HRESULT hr = KDNGlobVarsUtil::GetCurrentActionIndex(&iCurrentActionIndex);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetCurrentActionIndex");
  for (int i = 1; i <= pPdmNodes->Size(); i++) {
    KDNIPdmNode_var spIPdmNode((*pPdmNodes)[i]);
    KDN_CHECK_VAR(spIPdmNode);
    spIPdmNode->SetActionIndex(iCurrentActionIndex);
  }
  KDN_RETURN_OK;
}
