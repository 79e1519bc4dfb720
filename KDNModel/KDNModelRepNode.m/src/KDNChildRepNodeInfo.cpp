// A group of child tree nodes showing one PDM relation, and its split into
// recently updated and older children.

#include "KDNChildRepNodeInfo.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIRepNode.h"

// Collects the child nodes of one relation and hands them back either whole or divided by age. The
// division compares each child's action index with the global current one at the time of the call,
// so the same group can divide differently later on.
KDNChildRepNodeInfo::KDNChildRepNodeInfo(const KDNNodeRelationInfo& RelationInfo)
    : m_RelationInfo(RelationInfo.GetRelationName(), RelationInfo.GetRelationDirection()) {}

KDNChildRepNodeInfo::~KDNChildRepNodeInfo() {}

// The node is stored unchecked and duplicates are kept; whether it offers KDNIRepNode is tested
// only when the children are split by age.
HRESULT KDNChildRepNodeInfo::AppendChildRepNode(const CATBaseUnknown_var& spChildRepNode) {
  m_ChildRepNodes.Append(spChildRepNode);
  return S_OK;
}

HRESULT KDNChildRepNodeInfo::GetChildRepNodes(CATListValCATBaseUnknown_var* pChildNodes) const {
  KDN_DEBUG_SCOPE("KDNChildRepNodeInfo::GetChildRepNodes");
  KDN_CHECK_ASSERT(pChildNodes != NULL);
  *pChildNodes = m_ChildRepNodes;
  KDN_RETURN_OK;
}

HRESULT KDNChildRepNodeInfo::GetChildRepNodes(CATListValCATBaseUnknown_var* pMostRecentlyUpdatedChildNodes,
                                              CATListValCATBaseUnknown_var* pOlderChildNodes) const {
  KDN_DEBUG_SCOPE("KDNChildRepNodeInfo::GetChildRepNodes");
  KDN_CHECK_ASSERT(pMostRecentlyUpdatedChildNodes != NULL);
  KDN_CHECK_ASSERT(pOlderChildNodes != NULL);
  // Both lists are emptied before the first child is read, so results of an earlier call do not
  // survive, even if a child fails later.
  pMostRecentlyUpdatedChildNodes->RemoveAll();
  pOlderChildNodes->RemoveAll();
  for (int i = 1; i <= m_ChildRepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnChild(m_ChildRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnChild);
    int iChildActionIndex = 0;
    HRESULT hr = spIRepNodeOnChild->GetPdmNodeActionIndex(&iChildActionIndex);
    KDN_CHECK_HR(hr, "spIRepNodeOnChild->GetPdmNodeActionIndex");
    int iCurrentActionIndex = 0;
    hr = KDNGlobVarsUtil::GetCurrentActionIndex(&iCurrentActionIndex);
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetCurrentActionIndex");
    // Compared as a difference in 64 bits: no overflow whatever the stamps.
    const long long llAge = static_cast<long long>(iCurrentActionIndex) - iChildActionIndex;
    // With a current index of 7, a child stamped 6 has age 1 and counts as recent, while one
    // stamped 5 has age 2 and is older. A stamp above the current index gives a negative age and
    // so also counts as recent.
    if (llAge <= 1)
      pMostRecentlyUpdatedChildNodes->Append(m_ChildRepNodes[i]);
    else
      pOlderChildNodes->Append(m_ChildRepNodes[i]);
  }
  KDN_RETURN_OK;
}

CATBoolean KDNChildRepNodeInfo::HasChildRepNodes() const { return m_ChildRepNodes.Size() > 0 ? TRUE : FALSE; }

int KDNChildRepNodeInfo::operator==(const KDNChildRepNodeInfo& iOther) const {
  return m_RelationInfo == iOther.m_RelationInfo && m_ChildRepNodes == iOther.m_ChildRepNodes ? 1 : 0;
}
