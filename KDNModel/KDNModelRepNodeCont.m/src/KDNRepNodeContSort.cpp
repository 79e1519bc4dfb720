// Display order of the children a tree update is about to show, and the
// relations an object node records as shown.
//
// Two orders: the order of the CATIA product's children (the PDM nodes of
// matched child instances first, in product order), or text keys in
// descending order (the greatest key first; ties on the first key broken by
// the second, also descending). Equal keys keep the order the selection
// gave them. The two parallel lists are always rearranged together.

#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CATIProduct.h"
#include "KDNBomType.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNERepNodeContOnRepNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNILinkToPsn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNNodeRelationInfo.h"

namespace {

// One entry per list position: kind 0 (no PDM node), 1 (one key) or 2 (two
// keys).
struct RepNodeContSortEntry {
  int iPosition;
  int iKind;
  CATUnicodeString usKey1;
  CATUnicodeString usKey2;
};

// The list in the order of Order (1-based positions into the old list).
template <class List>
void RepNodeContApplyOrder(const std::vector<int>& Order, List* pList) {
  List Ordered;
  for (int iPosition : Order) Ordered.Append((*pList)[iPosition]);
  *pList = std::move(Ordered);
}

// Places the entries by exchanges: each key of Wanted, in turn, goes to the
// next free place p, its first occurrence at p or behind it changing places
// with the entry at p (a key found nowhere from p on keeps nothing). The
// entries never placed end up behind the placed ones in the order these
// exchanges leave them. KeyAt holds the key of each position (1-based, empty
// for an entry without PDM node); the current places of each key are kept by
// the key, so that a long list is placed without a search per entry.
std::vector<int> RepNodeContPlaceBySwaps(std::vector<std::string> KeyAt, const std::vector<std::string>& Wanted) {
  const int iSize = static_cast<int>(KeyAt.size()) - 1;
  std::vector<int> Order(static_cast<size_t>(iSize));
  std::unordered_map<std::string, std::set<int>> PlacesOfKey;
  for (int i = 1; i <= iSize; i++) {
    Order[static_cast<size_t>(i - 1)] = i;
    if (!KeyAt[static_cast<size_t>(i)].empty()) PlacesOfKey[KeyAt[static_cast<size_t>(i)]].insert(i);
  }
  int p = 1;
  for (size_t w = 0; w < Wanted.size() && p <= iSize; w++) {
    const auto Places = PlacesOfKey.find(Wanted[w]);
    if (Places == PlacesOfKey.end()) continue;
    // Places before p are taken for good.
    const auto itFound = Places->second.lower_bound(p);
    if (itFound == Places->second.end()) continue;
    const int f = *itFound;
    Places->second.erase(itFound);
    if (f != p) {
      // The entry at p moves to f.
      const std::string& KeyAtP = KeyAt[static_cast<size_t>(p)];
      if (!KeyAtP.empty()) {
        std::set<int>& PlacesOfKeyAtP = PlacesOfKey[KeyAtP];
        PlacesOfKeyAtP.erase(p);
        PlacesOfKeyAtP.insert(f);
      }
      std::swap(Order[static_cast<size_t>(f - 1)], Order[static_cast<size_t>(p - 1)]);
      std::swap(KeyAt[static_cast<size_t>(f)], KeyAt[static_cast<size_t>(p)]);
    }
    p++;
  }
  return Order;
}

// The PDM key of each position of the list (1-based, empty without PDM node).
std::vector<std::string> RepNodeContKeysAt(const CATListValCATBaseUnknown_var& PdmNodes) {
  std::vector<std::string> KeyAt(static_cast<size_t>(PdmNodes.Size()) + 1);
  for (int i = 1; i <= PdmNodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNodeAtI(PdmNodes[i]);
    if (!!spIPdmNodeAtI) KeyAt[static_cast<size_t>(i)] = spIPdmNodeAtI->GetPdmKey().ConvertToStdString();
  }
  return KeyAt;
}

// The display value of a string attribute, empty when it is missing.
CATUnicodeString RepNodeContSortValue(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usAttrName) {
  CATUnicodeString usValue;
  if (!spIPdmNode) return usValue;
  HRESULT hr = spIPdmNode->GetStringAttributeValue(usAttrName, &usValue);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usValue = "";
  }
  return usValue;
}

}  // namespace

HRESULT KDNERepNodeContOnRepNodeCont::SortListsOfPdmNodesAndRelations(
    const KDNIRepNode_var& spIRepNode, CATListValCATBaseUnknown_var* pPdmNodesToBeShown,
    CATListValKDNNodeRelationInfo* pPdmRelationsToBeShown) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::SortListsOfPdmNodesAndRelations");
  KDN_CHECK_ASSERT(pPdmNodesToBeShown != NULL);
  KDN_CHECK_ASSERT(pPdmRelationsToBeShown != NULL);
  KDN_CHECK_ASSERT(pPdmNodesToBeShown->Size() == pPdmRelationsToBeShown->Size());
  std::vector<int> Order;
  HRESULT hr = GetDisplayOrder(spIRepNode, *pPdmNodesToBeShown, &Order);
  KDN_CHECK_HR(hr, "GetDisplayOrder");
  if (Order.empty()) KDN_RETURN_OK;
  RepNodeContApplyOrder(Order, pPdmNodesToBeShown);
  RepNodeContApplyOrder(Order, pPdmRelationsToBeShown);
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::SortListsOfPdmNodesAndRelations(const KDNIRepNode_var& spIRepNode,
                                                                      ChildSelection* pSelection) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::SortListsOfPdmNodesAndRelations");
  KDN_CHECK_ASSERT(pSelection != NULL);
  KDN_CHECK_ASSERT(pSelection->Nodes.Size() == static_cast<int>(pSelection->RelationOf.size()));
  std::vector<int> Order;
  HRESULT hr = GetDisplayOrder(spIRepNode, pSelection->Nodes, &Order);
  KDN_CHECK_HR(hr, "GetDisplayOrder");
  if (Order.empty()) KDN_RETURN_OK;
  RepNodeContApplyOrder(Order, &pSelection->Nodes);
  std::vector<int> RelationOf;
  RelationOf.reserve(Order.size());
  for (int iPosition : Order) RelationOf.push_back(pSelection->RelationOf[static_cast<size_t>(iPosition - 1)]);
  pSelection->RelationOf.swap(RelationOf);
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::GetDisplayOrder(const KDNIRepNode_var& spIRepNode,
                                                      const CATListValCATBaseUnknown_var& PdmNodes,
                                                      std::vector<int>* pOrder) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::GetDisplayOrder");
  KDN_CHECK_ASSERT(pOrder != NULL);
  pOrder->clear();
  const int iSize = PdmNodes.Size();

  if (m_bSortByProductStructure) {
    KDNILinkToPsn_var spILinkToPsnOnParentNode(spIRepNode);
    if (!spILinkToPsnOnParentNode) KDN_RETURN_OK;
    CATBoolean bExists = FALSE;
    CATIProduct_var spIProductOnParentNode;
    HRESULT hr = spILinkToPsnOnParentNode->CorrespondingPsnNodeExists(&bExists, &spIProductOnParentNode);
    KDN_CHECK_HR(hr, "spILinkToPsnOnParentNode->CorrespondingPsnNodeExists");
    if (!bExists || !spIProductOnParentNode) KDN_RETURN_OK;
    KDNIPsnNode_var spIPsnNodeOnParentNode(spIProductOnParentNode);
    KDN_CHECK_VAR(spIPsnNodeOnParentNode);
    CATListValCATBaseUnknown_var ChildInstances;
    hr = spIPsnNodeOnParentNode->GetDirectChildren(&ChildInstances, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                                   static_cast<KDNContextProcess>(0));
    KDN_CHECK_HR(hr, "spIPsnNodeOnParentNode->GetDirectChildren");

    // The PDM nodes of the child instances, in product order, each placed
    // at the next free place.
    std::vector<std::string> Wanted;
    for (int c = 1; c <= ChildInstances.Size(); c++) {
      CATIProduct_var spIProductOnChild(ChildInstances[c]);
      KDNILinkToKdn_var spILinkToKdnOnChild(spIProductOnChild);
      if (!spIProductOnChild || !spILinkToKdnOnChild) continue;
      CATBoolean bPdmNodeExists = FALSE;
      KDNIPdmNode_var spIPdmNodeOfChild;
      hr = spILinkToKdnOnChild->ProdStrucPdmNodeExists(&bPdmNodeExists, &spIPdmNodeOfChild, NULL);
      KDN_CHECK_HR(hr, "spILinkToKdnOnChild->ProdStrucPdmNodeExists");
      if (!bPdmNodeExists || !spIPdmNodeOfChild) continue;
      Wanted.push_back(spIPdmNodeOfChild->GetPdmKey().ConvertToStdString());
    }
    std::vector<int> Order = RepNodeContPlaceBySwaps(RepNodeContKeysAt(PdmNodes), Wanted);
    pOrder->swap(Order);
    KDN_RETURN_OK;
  }

  if (!m_bSortByAttribute) KDN_RETURN_OK;

  std::vector<RepNodeContSortEntry> Entries;
  Entries.reserve(iSize);
  for (int i = 1; i <= iSize; i++) {
    RepNodeContSortEntry Entry{i, 0, CATUnicodeString(), CATUnicodeString()};
    KDNIPdmNode_var spIPdmNode(PdmNodes[i]);
    if (!!spIPdmNode) {
      Entry.iKind = 1;
      if (m_usSortObjAttrName.GetLengthInChar() == 0 && m_usSortRelAttrName.GetLengthInChar() == 0) {
        HRESULT hr = spIPdmNode->GetDescriptionString(&Entry.usKey1, FALSE);
        if (FAILED(hr)) {
          KDNErrorUtil::ForgetError(hr);
          Entry.usKey1 = "";
        }
      }
      if (m_usSortObjAttrName.GetLengthInChar() > 0) {
        KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
        KDNIPdmObjNode_var spIPdmObjNodeOnRelated;
        if (!!spIPdmRelNode) {
          HRESULT hr = spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRelated);
          KDNErrorUtil::ForgetError(hr);
        }
        Entry.usKey1 = RepNodeContSortValue(KDNIPdmNode_var(spIPdmObjNodeOnRelated), m_usSortObjAttrName);
      }
      if (m_usSortRelAttrName.GetLengthInChar() > 0) {
        const CATUnicodeString usValue = RepNodeContSortValue(spIPdmNode, m_usSortRelAttrName);
        if (m_usSortObjAttrName.GetLengthInChar() == 0) {
          Entry.usKey1 = usValue;
        } else {
          Entry.usKey2 = usValue;
          Entry.iKind = 2;
        }
      }
    }
    Entries.push_back(Entry);
  }
  KDN_CHECK_ASSERT(iSize == static_cast<int>(Entries.size()));

  // Descending; a stable sort keeps entries with equal keys in their order.
  std::stable_sort(Entries.begin(), Entries.end(), [](const RepNodeContSortEntry& a, const RepNodeContSortEntry& b) {
    const int iFirst = b.usKey1.SortCompare(a.usKey1);
    if (iFirst != 0) return iFirst < 0;
    if (b.iKind == 2) return b.usKey2.SortCompare(a.usKey2) < 0;
    return false;
  });
  // Each sorted entry with a PDM node takes the next free place: its node's
  // first occurrence from there on changes places with the entry there.
  const std::vector<std::string> KeyAt = RepNodeContKeysAt(PdmNodes);
  std::vector<std::string> Wanted;
  Wanted.reserve(Entries.size());
  for (const RepNodeContSortEntry& Entry : Entries)
    if (Entry.iKind != 0) Wanted.push_back(KeyAt[static_cast<size_t>(Entry.iPosition)]);
  std::vector<int> Order = RepNodeContPlaceBySwaps(KeyAt, Wanted);
  pOrder->swap(Order);
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::SetRelationsToDisplay(const CATListValKDNNodeRelationInfo& NodeRelationInfos,
                                                            KDNIRepNode_var* pspIRepNode) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::SetRelationsToDisplay");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  KDN_CHECK_VAR(*pspIRepNode);
  const KDNIRepNode_var& spIRepNode = *pspIRepNode;
  CATBoolean bRepresentsPdmObjNode = FALSE;
  HRESULT hr = spIRepNode->RepresentsPdmObjNode(&bRepresentsPdmObjNode);
  KDN_CHECK_HR(hr, "spIRepNode->RepresentsPdmObjNode");
  if (!bRepresentsPdmObjNode) KDN_RETURN_OK;
  for (int i = 1; i <= NodeRelationInfos.Size(); i++) {
    const KDNNodeRelationInfo& RelationInfo = NodeRelationInfos[i];
    CATBoolean bToBeDisplayed = FALSE;
    hr = spIRepNode->CheckPdmRelationToBeDisplayed(RelationInfo, &bToBeDisplayed);
    KDN_CHECK_HR(hr, "spIRepNode->CheckPdmRelationToBeDisplayed");
    if (!bToBeDisplayed) continue;
    hr = spIRepNode->AddPdmRelationToBeDisplayed(RelationInfo);
    KDN_CHECK_HR(hr, "spIRepNode->AddPdmRelationToBeDisplayed");
  }
  KDN_RETURN_OK;
}
