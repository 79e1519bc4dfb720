// The undo of a graph update that failed while it applied a checked
// response: every change is noted just before it is made (KDNPdmNodeContUndo.h)
// and, on a failure, put back newest first, so that the container is left as
// it was: the same nodes under the same keys, the same relation lists in the
// same order, the XML elements in their parents, the stamps, retired marks
// and the default-root flag.
//
// Relations are put back list by list, relation nodes first and object nodes
// last: re-linking a relation node appends it at the end of its object's
// list, and the object's own list is then rebuilt in its noted order (a
// relation node's list per name holds its one end, so it stays as it was).

#include <string>
#include <typeinfo>

#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNENodeRelationsOnNode.h"
#include "KDNEPdmNodeContOnPdmNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNLoadManager.h"
#include "KDNNodeTableEntry.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmNodeContUndo.h"
#include "KDNSchemaUtil.h"

namespace {

// The identity of a node: its component's principal object.
const void* UndoIdentity(const CATBaseUnknown_var& spNode) {
  return !spNode ? nullptr : static_cast<const void*>(spNode->GetImpl());
}

// Traces and forgets a failure of the undo; the undo goes on.
void UndoTrace(HRESULT hr, const char* pStep) {
  if (SUCCEEDED(hr)) return;
  CATUnicodeString usMessage;
  if (CATError* pError = CATError::CATGetLastError(hr)) {
    usMessage = pError->GetNLSMessage();
    pError->Release();
  }
  KDNErrorUtil::ForgetError(hr);
  KDN_ERROR_TRACE_LINE("KDNEPdmNodeContOnPdmNodeCont::UndoApply -> ", pStep, " failed: ", usMessage);
}

HRESULT UndoReadSide(const KDNINodeRelations_var& spINodeRelations, bool bRight, KDNPdmNodeContUndo::SideLists* pLists) {
  // The relations of the model's own class are read off their lists.
  KDNINodeRelations* pINodeRelations = spINodeRelations;
  if (pINodeRelations && typeid(*pINodeRelations) == typeid(KDNENodeRelationsOnNode)) {
    static_cast<const KDNENodeRelationsOnNode*>(pINodeRelations)
        ->ReadSideLists(bRight ? KDNENodeRelationsOnNode::RightSide : KDNENodeRelationsOnNode::LeftSide, pLists);
    return S_OK;
  }
  CATListValCATUnicodeString Names;
  HRESULT hr = bRight ? spINodeRelations->GetRightRelationNames(&Names, FALSE)
                      : spINodeRelations->GetLeftRelationNames(&Names, FALSE);
  if (FAILED(hr)) return hr;
  pLists->clear();
  pLists->reserve(Names.Size());
  for (int i = 1; i <= Names.Size(); i++) {
    CATListValCATBaseUnknown_var Nodes;
    hr = bRight ? spINodeRelations->GetRightNodeList(Names[i], &Nodes, ALL_NODES)
                : spINodeRelations->GetLeftNodeList(Names[i], &Nodes, ALL_NODES);
    if (FAILED(hr)) return hr;
    pLists->emplace_back(Names[i], Nodes);
  }
  return S_OK;
}

bool UndoSameList(const CATListValCATBaseUnknown_var& A, const CATListValCATBaseUnknown_var& B) {
  if (A.Size() != B.Size()) return false;
  for (int i = 1; i <= A.Size(); i++)
    if (UndoIdentity(A[i]) != UndoIdentity(B[i])) return false;
  return true;
}

// Puts one side of a node back: every list that differs from the noted one
// is set to it (names the node did not have get an empty list).
void UndoRestoreSide(const KDNINodeRelations_var& spINodeRelations, bool bRight,
                     const KDNPdmNodeContUndo::SideLists& Noted, const std::unordered_set<const void*>& RemovedRepNodes) {
  KDNPdmNodeContUndo::SideLists Current;
  HRESULT hr = UndoReadSide(spINodeRelations, bRight, &Current);
  if (FAILED(hr)) return UndoTrace(hr, "reading relations");
  auto Set = [&](const CATUnicodeString& usName, const CATListValCATBaseUnknown_var& Nodes) {
    const HRESULT hrSet = bRight ? spINodeRelations->SetRightNodeList(usName, Nodes)
                                 : spINodeRelations->SetLeftNodeList(usName, Nodes);
    UndoTrace(hrSet, "setting relations");
  };
  for (const auto& List : Noted) {
    // Tree nodes taken away by a deletion stay away.
    CATListValCATBaseUnknown_var Wanted;
    for (int i = 1; i <= List.second.Size(); i++)
      if (RemovedRepNodes.count(UndoIdentity(List.second[i])) == 0) Wanted.Append(List.second[i]);
    bool bSame = false;
    for (const auto& Now : Current)
      if (Now.first == List.first) bSame = UndoSameList(Now.second, Wanted);
    if (!bSame) Set(List.first, Wanted);
  }
  for (const auto& Now : Current) {
    bool bNoted = false;
    for (const auto& List : Noted) bNoted = bNoted || List.first == Now.first;
    if (!bNoted && Now.second.Size() > 0) Set(Now.first, CATListValCATBaseUnknown_var());
  }
}

}  // namespace

void KDNEPdmNodeContOnPdmNodeCont::UndoNoteRelations(const CATBaseUnknown_var& spNode, bool bWithNeighbours) {
  if (!m_pUndo || !spNode) return;
  const void* pIdentity = UndoIdentity(spNode);
  if (!pIdentity || m_pUndo->NewNodes.count(pIdentity) > 0) return;
  const auto Inserted = m_pUndo->Noted.emplace(pIdentity, m_pUndo->RelationsNoted.size());
  const bool bFirst = Inserted.second;
  if (!bFirst && !bWithNeighbours) return;
  KDNINodeRelations_var spINodeRelations(spNode);
  if (bFirst) {
    KDNPdmNodeContUndo::Relations Noted;
    Noted.spNode = spNode;
    Noted.bRelationNode = !!KDNIPdmRelNode_var(spNode);
    HRESULT hr = UndoReadSide(spINodeRelations, false, &Noted.Left);
    if (SUCCEEDED(hr)) hr = UndoReadSide(spINodeRelations, true, &Noted.Right);
    UndoTrace(hr, "noting relations");
    m_pUndo->RelationsNoted.push_back(std::move(Noted));
  }
  if (!bWithNeighbours) return;
  // The neighbours' lists change with the node's. Its neighbours now: the
  // lists just noted, or read again (a link made since then was noted when
  // it was made).
  KDNPdmNodeContUndo::SideLists Left, Right;
  if (!bFirst) {
    HRESULT hr = UndoReadSide(spINodeRelations, false, &Left);
    if (SUCCEEDED(hr)) hr = UndoReadSide(spINodeRelations, true, &Right);
    UndoTrace(hr, "reading relations");
  }
  const size_t iOwn = Inserted.first->second;
  for (const bool bRight : {false, true}) {
    const size_t iLists = bFirst ? (bRight ? m_pUndo->RelationsNoted[iOwn].Right.size()
                                           : m_pUndo->RelationsNoted[iOwn].Left.size())
                                 : (bRight ? Right.size() : Left.size());
    for (size_t j = 0; j < iLists; j++) {
      // By position: noting a neighbour may move the noted entries.
      auto ListAt = [&]() -> const CATListValCATBaseUnknown_var& {
        if (!bFirst) return (bRight ? Right : Left)[j].second;
        const KDNPdmNodeContUndo::Relations& Own = m_pUndo->RelationsNoted[iOwn];
        return (bRight ? Own.Right : Own.Left)[j].second;
      };
      const int iSize = ListAt().Size();
      for (int i = 1; i <= iSize; i++) {
        const CATBaseUnknown_var spNeighbour = ListAt()[i];
        UndoNoteRelations(spNeighbour, false);
      }
    }
  }
}

void KDNEPdmNodeContOnPdmNodeCont::UndoNoteKey(const CATUnicodeString& usKey) {
  if (!m_pUndo) return;
  KDNPdmNodeContUndo::TableEntry Entry;
  Entry.usKey = usKey;
  CATBoolean bFound = FALSE;
  const HRESULT hr = GetNodeByKey(usKey, &Entry.spNode, &bFound);
  UndoTrace(hr, "noting a table entry");
  if (!bFound) Entry.spNode = NULL_var;
  m_pUndo->Table.push_back(Entry);
}

void KDNEPdmNodeContOnPdmNodeCont::UndoNoteDetach(const CATIDOMElement_var& spIDOMElement) {
  if (!m_pUndo || !spIDOMElement) return;
  KDNPdmNodeContUndo::Detached Entry;
  Entry.spNode = spIDOMElement;
  if (!Entry.spNode) return;
  HRESULT hr = Entry.spNode->GetParentNode(Entry.spParent);
  if (SUCCEEDED(hr) && !!Entry.spParent) hr = Entry.spNode->GetNextSibling(Entry.spNextSibling);
  UndoTrace(hr, "noting an element's place");
  if (!!Entry.spParent) m_pUndo->Elements.push_back(Entry);
}

void KDNEPdmNodeContOnPdmNodeCont::UndoNoteRebind(const CATBaseUnknown_var& spNode) {
  if (!m_pUndo) return;
  KDNINodeAttributes_var spINodeAttributes(spNode);
  if (!spINodeAttributes) return;
  KDNPdmNodeContUndo::Rebound Entry;
  Entry.spNode = spNode;
  const HRESULT hr = spINodeAttributes->GetXmlElement(&Entry.spIDOMElement);
  UndoTrace(hr, "noting an element");
  m_pUndo->Rebinds.push_back(Entry);
}

void KDNEPdmNodeContOnPdmNodeCont::UndoNoteStamp(const KDNIPdmNode_var& spIPdmNode) {
  if (!m_pUndo || !spIPdmNode) return;
  if (m_pUndo->NewNodes.count(UndoIdentity(spIPdmNode)) > 0) return;
  KDNPdmNodeContUndo::Stamp Entry;
  Entry.spNode = spIPdmNode;
  Entry.iActionIndex = spIPdmNode->GetActionIndex();
  m_pUndo->Stamps.push_back(Entry);
}

void KDNEPdmNodeContOnPdmNodeCont::UndoNoteRepNodeRemoved(const CATBaseUnknown_var& spRepNode) {
  if (!m_pUndo) return;
  m_pUndo->RemovedRepNodes.insert(UndoIdentity(spRepNode));
  // Its subtree goes with it.
  KDNIRepNode_var spIRepNode(spRepNode);
  if (!spIRepNode) return;
  CATListValCATBaseUnknown_var Children;
  const HRESULT hr = spIRepNode->GetAllChildren(&Children, FALSE);
  UndoTrace(hr, "noting a tree");
  for (int i = 1; i <= Children.Size(); i++) m_pUndo->RemovedRepNodes.insert(UndoIdentity(Children[i]));
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::RemoveNodeFromContainer(
    CATBaseUnknown_var* pspBaseUnknownOnNode, CATBaseUnknown_var* pspBaseUnknownOnNodeToTransferRelationsTo) {
  // The server's digest goes with the node (a replacing node files its own).
  if (!m_ServerDigests.empty() && pspBaseUnknownOnNode && !!*pspBaseUnknownOnNode) {
    KDNINodeAttributes_var spINodeAttributes(*pspBaseUnknownOnNode);
    CATUnicodeString usKey;
    const HRESULT hr = !spINodeAttributes ? E_FAIL : spINodeAttributes->GetKey(&usKey);
    if (SUCCEEDED(hr))
      ForgetServerDigest(std::string(usKey.ConvertToChar()));
    else
      KDNErrorUtil::ForgetError(hr);
  }
  if (m_pUndo && pspBaseUnknownOnNode && !!*pspBaseUnknownOnNode) {
    const CATBaseUnknown_var spNode = *pspBaseUnknownOnNode;
    UndoNoteRelations(spNode, true);
    CATUnicodeString usKey;
    KDNINodeAttributes_var spINodeAttributes(spNode);
    if (!!spINodeAttributes) {
      HRESULT hr = spINodeAttributes->GetKey(&usKey);
      UndoTrace(hr, "noting a key");
      UndoNoteKey(usKey);
      CATIDOMElement_var spIDOMElement;
      hr = spINodeAttributes->GetXmlElement(&spIDOMElement);
      UndoTrace(hr, "noting an element");
      UndoNoteDetach(spIDOMElement);
    }
    if (pspBaseUnknownOnNodeToTransferRelationsTo && !!*pspBaseUnknownOnNodeToTransferRelationsTo) {
      const CATBaseUnknown_var spTarget = *pspBaseUnknownOnNodeToTransferRelationsTo;
      UndoNoteRelations(spTarget, true);
      // The target is filed under its own key (mostly the node's key).
      KDNINodeAttributes_var spINodeAttributesOnTarget(spTarget);
      if (!!spINodeAttributesOnTarget) {
        CATUnicodeString usTargetKey;
        const HRESULT hr = spINodeAttributesOnTarget->GetKey(&usTargetKey);
        UndoTrace(hr, "noting a key");
        if (usTargetKey != usKey) UndoNoteKey(usTargetKey);
      }
    }
  }
  return KDNNodeContainer::RemoveNodeFromContainer(pspBaseUnknownOnNode, pspBaseUnknownOnNodeToTransferRelationsTo);
}

void KDNEPdmNodeContOnPdmNodeCont::UndoApply(KDNPdmNodeContUndo* pUndo) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::UndoApply");
  if (!pUndo) return;
  KDN_ERROR_TRACE_LINE("KDNEPdmNodeContOnPdmNodeCont::UndoApply -> the update failed while applying, undoing ",
                       (int)pUndo->Table.size(), " table change(s) and the relations of ",
                       (int)pUndo->RelationsNoted.size(), " node(s)");
  // The nodes this update made lose every link (they go with the update),
  // then the noted nodes get their lists back, relation nodes first.
  for (const CATBaseUnknown_var& spNew : pUndo->NewNodeList) {
    KDNINodeRelations_var spINodeRelations(spNew);
    if (!spINodeRelations) continue;
    UndoTrace(spINodeRelations->RemoveAllRels(NULL), "unlinking a new node");
  }
  for (const bool bRelationNodes : {true, false}) {
    for (auto it = pUndo->RelationsNoted.rbegin(); it != pUndo->RelationsNoted.rend(); ++it) {
      if (it->bRelationNode != bRelationNodes) continue;
      if (pUndo->RemovedRepNodes.count(UndoIdentity(it->spNode)) > 0) continue;
      KDNINodeRelations_var spINodeRelations(it->spNode);
      if (!spINodeRelations) continue;
      UndoRestoreSide(spINodeRelations, false, it->Left, pUndo->RemovedRepNodes);
      UndoRestoreSide(spINodeRelations, true, it->Right, pUndo->RemovedRepNodes);
    }
  }
  // Elements back in their parents, at their places.
  for (auto it = pUndo->Elements.rbegin(); it != pUndo->Elements.rend(); ++it) {
    CATIDOMNode_var spParentNow;
    HRESULT hr = it->spNode->GetParentNode(spParentNow);
    UndoTrace(hr, "reading an element's parent");
    if (!!spParentNow) continue;
    CATIDOMNode_var spInserted;
    hr = !!it->spNextSibling ? it->spParent->InsertBefore(it->spNode, it->spNextSibling, spInserted)
                             : it->spParent->AppendChild(it->spNode, spInserted);
    UndoTrace(hr, "putting an element back");
  }
  // Nodes rebound to a new element read their own again.
  for (auto it = pUndo->Rebinds.rbegin(); it != pUndo->Rebinds.rend(); ++it) {
    KDNINodeAttributes_var spINodeAttributes(it->spNode);
    KDNIPdmNode_var spIPdmNode(it->spNode);
    if (!spINodeAttributes || !spIPdmNode) continue;
    UndoTrace(spINodeAttributes->SetXmlElement(it->spIDOMElement), "rebinding an element");
    UndoTrace(spIPdmNode->InvalidateKdnInfoAttrCache(), "invalidating KdnInfo");
    CATBaseUnknown_var spNode = it->spNode;
    UndoTrace(KDNSchemaUtil::UpdateNodeSchemaPtr(&spNode), "binding the schema");
  }
  for (auto it = pUndo->Stamps.rbegin(); it != pUndo->Stamps.rend(); ++it) {
    KDNIPdmNode_var spIPdmNode(it->spNode);
    if (!!spIPdmNode) spIPdmNode->SetActionIndex(it->iActionIndex);
  }
  // The table, newest change first, so that each key ends with its first
  // noted node. The load registry's kept look-ups may hold a node it drops.
  KDNLoadManager::NotePdmGraphChange();
  for (auto it = pUndo->Table.rbegin(); it != pUndo->Table.rend(); ++it) {
    if (!it->spNode) {
      UndoTrace(KDNHashTableUtil::Remove(it->usKey, &m_NodeHt, 1, 0), "removing a table entry");
      continue;
    }
    KDNHashTableCatBaseUnknownValue* pValue = new KDNNodeTableEntry(it->usKey, it->spNode);
    const HRESULT hr = KDNHashTableUtil::Insert(pValue, &m_NodeHt, 1, 0);
    if (FAILED(hr)) delete pValue;
    UndoTrace(hr, "filing a node again");
  }
  for (auto it = pUndo->RetiredMarks.rbegin(); it != pUndo->RetiredMarks.rend(); ++it) {
    if (it->bWasRetired)
      m_RetiredKeys.insert(it->Key);
    else
      m_RetiredKeys.erase(it->Key);
  }
  m_bDefaultRootNodeExists = pUndo->bDefaultRootNodeExisted ? TRUE : FALSE;
}
