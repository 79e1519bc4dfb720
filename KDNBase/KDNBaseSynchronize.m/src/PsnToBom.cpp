// The mapping record of one product: its keys and flags, its three child
// lists, the BOM children of its part, the relation decisions and the part
// attributes.

#include "PsnToBom.h"

#include <algorithm>
#include <unordered_map>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "PsnToBomChild.h"

// ---- the child lists ----

void PsnToBom::ChildList::Append(PsnToBomChild* pChild)
{
  m_List.Append(pChild);
  m_ByKey[pChild->GetEntryKey()].push_back(pChild);
}

bool PsnToBom::ChildList::Remove(PsnToBomChild* pChild)
{
  if (!pChild) return false;
  const int iPosition = m_List.Locate(pChild);
  if (iPosition <= 0) return false;
  m_List.RemovePosition(iPosition);
  const auto it = m_ByKey.find(pChild->GetEntryKey());
  if (it != m_ByKey.end()) {
    std::vector<PsnToBomChild*>& Entries = it->second;
    const auto itEntry = std::find(Entries.begin(), Entries.end(), pChild);
    if (itEntry != Entries.end()) Entries.erase(itEntry);
    if (Entries.empty()) m_ByKey.erase(it);
  }
  return true;
}

bool PsnToBom::ChildList::Contains(const PsnToBomChild* pChild) const
{
  if (!pChild) return false;
  const auto it = m_ByKey.find(pChild->GetEntryKey());
  return it != m_ByKey.end() && std::find(it->second.begin(), it->second.end(), pChild) != it->second.end();
}

PsnToBomChild* PsnToBom::ChildList::First(const CATUnicodeString& usCadPdmKey) const
{
  const auto it = m_ByKey.find(usCadPdmKey);
  return it == m_ByKey.end() || it->second.empty() ? nullptr : it->second.front();
}

PsnToBomChild* PsnToBom::ChildList::Last(const CATUnicodeString& usCadPdmKey) const
{
  const auto it = m_ByKey.find(usCadPdmKey);
  return it == m_ByKey.end() || it->second.empty() ? nullptr : it->second.back();
}

void PsnToBom::ChildList::Reindex()
{
  m_ByKey.clear();
  for (int i = 1; i <= m_List.Size(); i++)
    if (m_List[i]) m_ByKey[m_List[i]->GetEntryKey()].push_back(m_List[i]);
}

void PsnToBom::ChildList::DeleteAll()
{
  for (int i = 1; i <= m_List.Size(); i++) delete m_List[i];
  m_List.RemoveAll();
  m_ByKey.clear();
}

// ---- construction and comparison ----

PsnToBom::PsnToBom(const CATIProduct_var& spProduct, const CATListValCATUnicodeString& PossiblePartKeys)
    : m_spPsnNode(spProduct),
      m_PossiblePartKeys(PossiblePartKeys),
      m_bBomPartExpanded(0),
      m_bUsePart(1),
      m_bReadOnlyIgnore(0)
{
  if (PossiblePartKeys.Size() == 1) m_usPartPdmKey = PossiblePartKeys[1];
  if (!!spProduct) m_usCadPdmKey = PsnToBomChild::ComputeCadPdmKey(spProduct);
}

PsnToBom::~PsnToBom()
{
  m_MappedChildren.DeleteAll();
  m_AutomaticMappedChildren.DeleteAll();
  m_UnMappedChildren.DeleteAll();
}

PsnToBom& PsnToBom::operator=(const PsnToBom& iOther)
{
  if (this == &iOther) return *this;
  m_spPsnNode = iOther.m_spPsnNode;
  m_usPartPdmKey = iOther.m_usPartPdmKey;
  m_usCadPdmKey = iOther.m_usCadPdmKey;
  return *this;
}

int PsnToBom::operator==(const PsnToBom& iOther) const { return m_usCadPdmKey == iOther.m_usCadPdmKey; }
int PsnToBom::operator!=(const PsnToBom& iOther) const { return !(*this == iOther); }
int PsnToBom::operator==(const CATUnicodeString& usPartPdmKey) const { return m_usPartPdmKey == usPartPdmKey; }
int PsnToBom::IsEqual(const CATIProduct_var& spProduct) const
{
  return !!m_spPsnNode && m_spPsnNode->IsEqual(spProduct) ? 1 : 0;
}

void PsnToBom::RefreshCadId()
{
  const CATUnicodeString usCadPdmKey = PsnToBomChild::ComputeCadPdmKey(m_spPsnNode);
  if (usCadPdmKey.GetLengthInChar() > 0) m_usCadPdmKey = usCadPdmKey;
  ChildList* Lists[] = {&m_MappedChildren, &m_AutomaticMappedChildren, &m_UnMappedChildren};
  for (ChildList* pList : Lists) {
    for (int i = 1; i <= pList->m_List.Size(); i++)
      if (pList->m_List[i]) pList->m_List[i]->RefreshCadId();
    pList->Reindex();
  }
}

// ---- child entries ----

PsnToBom::ChildList* PsnToBom::OwnListOf(const CATListPtrPsnToBomChild& ioList)
{
  ChildList* Lists[] = {&m_MappedChildren, &m_AutomaticMappedChildren, &m_UnMappedChildren};
  for (ChildList* pList : Lists)
    if (&pList->m_List == &ioList) return pList;
  return nullptr;
}

HRESULT PsnToBom::AddChild(ChildList& ioList, const CATUnicodeString& usCadFileName,
                           const CATUnicodeString& usInstanceName, const CATIProduct_var& spProductOnChild,
                           const CATUnicodeString& usPartPdmKey, const CATUnicodeString& usRelationPdmKey,
                           PsnToBomChild** ppAdded)
{
  KDN_DEBUG_SCOPE("PsnToBom::AddChild");
  *ppAdded = nullptr;
  KDNILinkToKdn_var spILinkToKdnOnChildPsnNode(spProductOnChild);
  KDN_CHECK_VAR(spILinkToKdnOnChildPsnNode);
  const CATUnicodeString usEntryKey =
      PsnToBomChild::EntryKeyOf(PsnToBomChild::ComputeCadPdmKey(spProductOnChild), usCadFileName);
  if (PsnToBomChild* pExisting = ioList.First(usEntryKey)) {
    pExisting->AddInstance(usInstanceName, PsnToBomChild::ActivationFlagOf(spProductOnChild));
    KDN_RETURN_OK;
  }
  PsnToBomChild* pChild =
      new PsnToBomChild(usCadFileName, usInstanceName, spProductOnChild, usPartPdmKey, usRelationPdmKey);
  ioList.Append(pChild);
  *ppAdded = pChild;
  KDN_RETURN_OK;
}

HRESULT PsnToBom::AddMappedChild(const CATUnicodeString& usCadFileName, const CATUnicodeString& usInstanceName,
                                 const CATIProduct_var& spProductOnChild, const CATUnicodeString& usPartPdmKey,
                                 const CATUnicodeString& usRelationPdmKey)
{
  KDN_DEBUG_SCOPE("PsnToBom::AddMappedChild");
  KDN_CHECK_VAR(spProductOnChild);
  PsnToBomChild* pAdded = nullptr;
  return AddChild(m_MappedChildren, usCadFileName, usInstanceName, spProductOnChild, usPartPdmKey,
                  usRelationPdmKey, &pAdded);
}

HRESULT PsnToBom::AddAutomaticMappedChild(const CATUnicodeString& usCadFileName,
                                          const CATUnicodeString& usInstanceName,
                                          const CATIProduct_var& spProductOnChild,
                                          const CATUnicodeString& usPartPdmKey,
                                          const CATUnicodeString& usRelationPdmKey, const unsigned char& bAddPartBom,
                                          const unsigned char& bUpdateQuantity)
{
  PsnToBomChild* pAdded = nullptr;
  const HRESULT hr = AddChild(m_AutomaticMappedChildren, usCadFileName, usInstanceName, spProductOnChild,
                              usPartPdmKey, usRelationPdmKey, &pAdded);
  if (pAdded) {
    pAdded->SetAddPartBom(bAddPartBom);
    pAdded->SetUpdateQuantity(bUpdateQuantity);
  }
  return hr;
}

HRESULT PsnToBom::AddUnMappedChild(const CATUnicodeString& usCadFileName, const CATUnicodeString& usInstanceName,
                                   const CATIProduct_var& spProductOnChild, const CATUnicodeString& usPartPdmKey,
                                   const CATUnicodeString& usRelationPdmKey)
{
  PsnToBomChild* pAdded = nullptr;
  return AddChild(m_UnMappedChildren, usCadFileName, usInstanceName, spProductOnChild, usPartPdmKey,
                  usRelationPdmKey, &pAdded);
}

HRESULT PsnToBom::MoveToMappedChild(PsnToBomChild* pChild)
{
  m_UnMappedChildren.Remove(pChild);
  if (pChild && !m_MappedChildren.Contains(pChild)) m_MappedChildren.Append(pChild);
  m_AutomaticMappedChildren.Remove(pChild);
  return S_OK;
}

HRESULT PsnToBom::MoveToAutomaticMappedChild(PsnToBomChild* pChild)
{
  m_UnMappedChildren.Remove(pChild);
  m_MappedChildren.Remove(pChild);
  if (pChild && !m_AutomaticMappedChildren.Contains(pChild)) m_AutomaticMappedChildren.Append(pChild);
  return S_OK;
}

HRESULT PsnToBom::MoveToUnMappedChild(PsnToBomChild* pChild)
{
  KDN_DEBUG_SCOPE("PsnToBom::MoveToUnMappedChild");
  KDN_CHECK_ASSERT(pChild != NULL);
  m_AutomaticMappedChildren.Remove(pChild);
  if (!m_MappedChildren.Remove(pChild)) {
    CATUnicodeString usRelationPdmKey;
    pChild->GetPsnToBomChild(nullptr, nullptr, nullptr, &usRelationPdmKey);
    for (int i = 1; i <= m_MappedChildren.m_List.Size(); i++) {
      PsnToBomChild* pSharing = m_MappedChildren.m_List[i];
      CATUnicodeString usSharingRelationKey;
      if (pSharing) pSharing->GetPsnToBomChild(nullptr, nullptr, nullptr, &usSharingRelationKey);
      if (pSharing && usSharingRelationKey == usRelationPdmKey) {
        // The BOM line now belongs to the moved entry: the displaced CATIA
        // child stays in the mapping, as unmapped.
        m_MappedChildren.Remove(pSharing);
        pSharing->SetPartPdmKey("");
        pSharing->SetRelationPdmKey("");
        if (!m_UnMappedChildren.Contains(pSharing)) m_UnMappedChildren.Append(pSharing);
        break;
      }
    }
  }
  if (!m_UnMappedChildren.Contains(pChild)) m_UnMappedChildren.Append(pChild);
  KDN_RETURN_OK;
}

CATListPtrPsnToBomChild PsnToBom::GetListOfMappedChildren() const
{
  CATListPtrPsnToBomChild Filtered;
  std::unordered_map<CATUnicodeString, int> RemovedKeys;
  for (int i = 1; i <= m_RelationsMappingRemoved.Size(); i++) {
    KDNIPdmRelNode_var spRelNode(m_RelationsMappingRemoved[i]);
    if (!!spRelNode) RemovedKeys.emplace(spRelNode->GetPdmKey(), i);
  }
  for (int i = 1; i <= m_MappedChildren.m_List.Size(); i++) {
    PsnToBomChild* pChild = m_MappedChildren.m_List[i];
    CATUnicodeString usRelationPdmKey;
    if (pChild) pChild->GetPsnToBomChild(nullptr, nullptr, nullptr, &usRelationPdmKey);
    if (RemovedKeys.find(usRelationPdmKey) == RemovedKeys.end()) Filtered.Append(pChild);
  }
  return Filtered;
}

HRESULT PsnToBom::GetPsnToBomChild(const CATUnicodeString& usCadPdmKey, PsnToBomChild** ppPsnToBomChild) const
{
  KDN_DEBUG_SCOPE("PsnToBom::GetPsnToBomChild");
  KDN_CHECK_ASSERT(ppPsnToBomChild!= NULL);
  KDN_CHECK_ASSERT(usCadPdmKey.GetLengthInChar() > 0);
  if (m_MappedChildren.First(usCadPdmKey)) {
    const CATListPtrPsnToBomChild Mapped = GetListOfMappedChildren();
    for (int i = 1; i <= Mapped.Size(); i++) {
      if (Mapped[i] && Mapped[i]->GetEntryKey() == usCadPdmKey) {
        *ppPsnToBomChild = Mapped[i];
        KDN_RETURN_OK;
      }
    }
  }
  if (PsnToBomChild* pChild = m_AutomaticMappedChildren.First(usCadPdmKey)) {
    *ppPsnToBomChild = pChild;
    KDN_RETURN_OK;
  }
  if (PsnToBomChild* pChild = m_UnMappedChildren.First(usCadPdmKey)) {
    *ppPsnToBomChild = pChild;
    KDN_RETURN_OK;
  }
  KDN_RETURN_FAIL;
}

HRESULT PsnToBom::GetBomChildFromList(const CATUnicodeString& usCadPdmKey, CATListPtrPsnToBomChild& ioList,
                                      PsnToBomChild** ppPsnToBomChild, const unsigned char& bRemove)
{
  KDN_DEBUG_SCOPE("PsnToBom::GetBomChildFromList");
  KDN_CHECK_ASSERT(ppPsnToBomChild!= NULL);
  ChildList* pOwnList = OwnListOf(ioList);
  PsnToBomChild* pChild = nullptr;
  if (pOwnList) {
    pChild = pOwnList->Last(usCadPdmKey);
  } else {
    for (int i = ioList.Size(); i >= 1 && !pChild; i--)
      if (ioList[i] && ioList[i]->GetEntryKey() == usCadPdmKey) pChild = ioList[i];
  }
  if (!pChild) KDN_RETURN_FAIL;
  if (bRemove) {
    // The last occurrence of the entry: the one the lookup stands for.
    int iPosition = 0;
    for (int i = ioList.Size(); i >= 1 && iPosition == 0; i--)
      if (ioList[i] == pChild) iPosition = i;
    if (iPosition > 0) {
      ioList.RemovePosition(iPosition);
      if (pOwnList) {
        std::vector<PsnToBomChild*>& Entries = pOwnList->m_ByKey[usCadPdmKey];
        Entries.pop_back();
        if (Entries.empty()) pOwnList->m_ByKey.erase(usCadPdmKey);
      }
    }
  }
  *ppPsnToBomChild = pChild;
  KDN_RETURN_OK;
}

// ---- BOM children ----

void PsnToBom::AddPartBomChildNode(const KDNIPdmObjNode_var& spPdmObjNode, const KDNIPdmRelNode_var& spPdmRelNode)
{
  if (!!spPdmObjNode) {
    std::vector<int>& Positions = m_BomPartPositions[spPdmObjNode->GetPdmKey()];
    const bool bHeld = std::any_of(Positions.begin(), Positions.end(),
                                   [&](int i) { return m_BomChildPartNodes[i] == spPdmObjNode; });
    if (!bHeld) {
      m_BomChildPartNodes.Append(CATBaseUnknown_var(spPdmObjNode));
      Positions.push_back(m_BomChildPartNodes.Size());
    }
  }
  if (!!spPdmRelNode) {
    std::vector<int>& Positions = m_BomRelPositions[spPdmRelNode->GetPdmKey()];
    const bool bHeld = std::any_of(Positions.begin(), Positions.end(),
                                   [&](int i) { return m_BomChildRelNodes[i] == spPdmRelNode; });
    if (!bHeld) {
      m_BomChildRelNodes.Append(CATBaseUnknown_var(spPdmRelNode));
      Positions.push_back(m_BomChildRelNodes.Size());
      CATUnicodeString usLeftKey, usRightKey;
      const HRESULT hr = spPdmRelNode->GetObjectKeys(&usLeftKey, &usRightKey, TRUE);
      if (SUCCEEDED(hr)) m_FirstRelByRightKey.emplace(usRightKey, m_BomChildRelNodes.Size());
      else KDNErrorUtil::ForgetError(hr);
    }
  }
}

void PsnToBom::RemoveAllPartBomChildNodes()
{
  m_BomChildPartNodes.RemoveAll();
  m_BomChildRelNodes.RemoveAll();
  m_BomPartPositions.clear();
  m_BomRelPositions.clear();
  m_FirstRelByRightKey.clear();
}

CATBaseUnknown_var PsnToBom::FindBomChildPart(const CATUnicodeString& usPartPdmKey) const
{
  const auto it = m_BomPartPositions.find(usPartPdmKey);
  if (it == m_BomPartPositions.end() || it->second.empty()) return CATBaseUnknown_var();
  return m_BomChildPartNodes[it->second.front()];
}

CATUnicodeString PsnToBom::GetRelKeyForRightNode(const CATUnicodeString& usPartPdmKey,
                                                 KDNIPdmRelNode_var* pspIPdmRelNode) const
{
  const auto it = m_FirstRelByRightKey.find(usPartPdmKey);
  if (it == m_FirstRelByRightKey.end()) return CATUnicodeString();
  KDNIPdmRelNode_var spRelNode(m_BomChildRelNodes[it->second]);
  if (!spRelNode) return CATUnicodeString();
  if (pspIPdmRelNode) *pspIPdmRelNode = spRelNode;
  return spRelNode->GetPdmKey();
}

HRESULT PsnToBom::GetUnmappedBomChildren(CATListValCATUnicodeString* pListOfUnmappedBomChildren) const
{
  KDN_DEBUG_SCOPE("PsnToBom::GetUnmappedBomChildren");
  KDN_CHECK_ASSERT(pListOfUnmappedBomChildren!= NULL);
  CATListValCATUnicodeString BomChildKeys;
  for (int i = 1; i <= m_BomChildPartNodes.Size(); i++) {
    KDNIPdmObjNode_var spPdmObjNodeOnExpandedPart(m_BomChildPartNodes[i]);
    KDN_CHECK_VAR(spPdmObjNodeOnExpandedPart);
    BomChildKeys.Append(spPdmObjNodeOnExpandedPart->GetPdmKey());
  }
  // Each mapped or automatically mapped entry takes out the first remaining
  // occurrence of its part key: counted per key, then skipped in order.
  std::unordered_map<CATUnicodeString, int> ToTakeOut;
  const CATListPtrPsnToBomChild* Lists[] = {&m_MappedChildren.m_List, &m_AutomaticMappedChildren.m_List};
  for (const CATListPtrPsnToBomChild* pList : Lists) {
    for (int i = 1; i <= pList->Size(); i++) {
      CATUnicodeString usPartPdmKey;
      if ((*pList)[i]) (*pList)[i]->GetPsnToBomChild(nullptr, nullptr, &usPartPdmKey, nullptr);
      if (usPartPdmKey.GetLengthInChar() > 0) ToTakeOut[usPartPdmKey]++;
    }
  }
  CATListValCATUnicodeString Remaining;
  for (int i = 1; i <= BomChildKeys.Size(); i++) {
    const auto it = ToTakeOut.find(BomChildKeys[i]);
    if (it != ToTakeOut.end() && it->second > 0) {
      it->second--;
      continue;
    }
    Remaining.Append(BomChildKeys[i]);
  }
  *pListOfUnmappedBomChildren = Remaining;
  KDN_RETURN_OK;
}

// ---- relation decisions ----

namespace {

// Takes the last entry with the relation's PDM key out of the list.
void SyncBomRemoveRelationByKey(CATListValCATBaseUnknown_var& ioList, const KDNIPdmRelNode_var& spRelNode)
{
  const CATUnicodeString& usKey = spRelNode->GetPdmKey();
  for (int i = ioList.Size(); i >= 1; i--) {
    KDNIPdmNode_var spEntry(ioList[i]);
    if (!!spEntry && spEntry->GetPdmKey() == usKey) {
      ioList.RemovePosition(i);
      return;
    }
  }
}

}  // namespace

HRESULT PsnToBom::RemovePartBomChildInstanceToDelete(const KDNIPdmRelNode_var& spPdmRelNodeToDelete)
{
  KDN_DEBUG_SCOPE("PsnToBom::RemovePartBomChildInstanceToDelete");
  KDN_CHECK_VAR(spPdmRelNodeToDelete);
  SyncBomRemoveRelationByKey(m_RelationsToDelete, spPdmRelNodeToDelete);
  KDN_RETURN_OK;
}

HRESULT PsnToBom::RemovePartBomChildInstanceToIgnore(const KDNIPdmRelNode_var& spPdmRelNodeToIgnore)
{
  KDN_DEBUG_SCOPE("PsnToBom::RemovePartBomChildInstanceToIgnore");
  KDN_CHECK_VAR(spPdmRelNodeToIgnore);
  SyncBomRemoveRelationByKey(m_RelationsToIgnore, spPdmRelNodeToIgnore);
  KDN_RETURN_OK;
}

HRESULT PsnToBom::RemovePartBomChildInstanceToMappingRemoved(const KDNIPdmRelNode_var& spPdmRelNodeToMappingRemoved)
{
  KDN_DEBUG_SCOPE("PsnToBom::RemovePartBomChildInstanceToMappingRemoved");
  KDN_CHECK_VAR(spPdmRelNodeToMappingRemoved);
  SyncBomRemoveRelationByKey(m_RelationsMappingRemoved, spPdmRelNodeToMappingRemoved);
  KDN_RETURN_OK;
}

HRESULT PsnToBom::AddRelationDecision(CATListValCATBaseUnknown_var& ioList, const KDNIPdmRelNode_var& spPdmRelNode)
{
  KDN_DEBUG_SCOPE("PsnToBom::AddRelationDecision");
  KDN_CHECK_HR(RemovePartBomChildInstanceToDelete(spPdmRelNode), "RemovePartBomChildInstanceToDelete");
  KDN_CHECK_HR(RemovePartBomChildInstanceToIgnore(spPdmRelNode), "RemovePartBomChildInstanceToIgnore");
  KDN_CHECK_HR(RemovePartBomChildInstanceToMappingRemoved(spPdmRelNode), "RemovePartBomChildInstanceToMappingRemoved");
  ioList.Append(CATBaseUnknown_var(spPdmRelNode));
  KDN_RETURN_OK;
}

HRESULT PsnToBom::AddPartBomChildInstancesToDelete(const KDNIPdmRelNode_var& spPdmRelNodeToDelete)
{
  KDN_DEBUG_SCOPE("PsnToBom::AddPartBomChildInstancesToDelete");
  KDN_CHECK_VAR(spPdmRelNodeToDelete);
  return AddRelationDecision(m_RelationsToDelete, spPdmRelNodeToDelete);
}

HRESULT PsnToBom::AddPartBomChildInstancesToIgnore(const KDNIPdmRelNode_var& spPdmRelNodeToIgnore)
{
  KDN_DEBUG_SCOPE("PsnToBom::AddPartBomChildInstancesToIgnore");
  KDN_CHECK_VAR(spPdmRelNodeToIgnore);
  return AddRelationDecision(m_RelationsToIgnore, spPdmRelNodeToIgnore);
}

HRESULT PsnToBom::AddPartBomChildInstancesMappingRemoved(const KDNIPdmRelNode_var& spPdmRelNodeMappingRemoved)
{
  KDN_DEBUG_SCOPE("PsnToBom::AddPartBomChildInstancesMappingRemoved");
  KDN_CHECK_VAR(spPdmRelNodeMappingRemoved);
  return AddRelationDecision(m_RelationsMappingRemoved, spPdmRelNodeMappingRemoved);
}

void PsnToBom::AddPartForInsertCad(const CATUnicodeString& usPartPdmKey, const KDNIPdmRelNode_var& spPdmRelNode)
{
  const CATBaseUnknown_var spRelation(spPdmRelNode);
  int iPosition = m_RelationsToIgnore.Locate(spRelation);
  if (iPosition > 0) m_RelationsToIgnore.RemovePosition(iPosition);
  iPosition = m_RelationsToDelete.Locate(spRelation);
  if (iPosition > 0) m_RelationsToDelete.RemovePosition(iPosition);
  m_PartsWithInsertedCad.Append(usPartPdmKey);
}

unsigned char PsnToBom::IsCadInsertedForPart(const CATUnicodeString& usPartPdmKey) const
{
  return m_PartsWithInsertedCad.Locate(usPartPdmKey) > 0;
}

HRESULT PsnToBom::SetPartAttributes(const CATListValCATUnicodeString& Names, const CATListValCATUnicodeString& Values)
{
  KDN_DEBUG_SCOPE("PsnToBom::SetPartAttributes");
  KDN_CHECK_ASSERT(Names.Size() == Values.Size());
  m_PartAttrNames = Names;
  m_PartAttrValues = Values;
  KDN_RETURN_OK;
}

HRESULT PsnToBom::GetPartAttributes(CATListValCATUnicodeString* pNames, CATListValCATUnicodeString* pValues) const
{
  KDN_DEBUG_SCOPE("PsnToBom::GetPartAttributes");
  KDN_CHECK_ASSERT(pNames);
  KDN_CHECK_ASSERT(pValues);
  *pNames = m_PartAttrNames;
  *pValues = m_PartAttrValues;
  KDN_RETURN_OK;
}
