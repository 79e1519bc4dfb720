// The PDM graph update: a document merged into the session's PDM graph (the
// nodes read, stamped with the current action, older generations retired,
// relations connected to their ends), the refresh of a kept node handle and
// the creation of a relation on the server followed by its merge.
//
// A graph update is all or nothing for the container: every element is
// checked, and every relation's ends are found, before the container
// changes; a failure while the checked response is applied (a refused
// supersession, an internal failure) undoes what was applied
// (KDNPdmNodeContUndo.h). A relation whose ends are not in the graph does
// not enter it (it is counted and reported), and a relation already
// registered stays as it was. With bRegisterNodes off nothing registered
// changes and the relations read are not connected. The as-saved rule, which
// cannot fail the update, runs last.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CATError.h"
#include "CATIDOMDocument.h"
#include "CATIDOMNode.h"
#include "CATIDOMNodeList.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogAttributeList.h"
#include "KDNENodeRelationsOnNode.h"
#include "KDNEPdmNodeContOnPdmNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNPdmGraphUtil.h"
#include "CATIProduct.h"
#include "KDNLoadManager.h"
#include "KDNPdmNodeContReadBatch.h"
#include "KDNPdmNodeContUndo.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

namespace {

KDNEPdmNodeContOnPdmNodeCont::ApplyStepHook s_pUpdateApplyStepHook = nullptr;

// The start of the trace lines of a supersession.
const char* const kReplaceNodeTrace = "KDNEPdmNodeContOnPdmNodeCont::ReplaceNodeIfNecessary -> ";

std::string UpdateKeyText(const CATUnicodeString& usKey) { return std::string(usKey.ConvertToChar()); }

// The relation's end key (string attribute); empty when it cannot be read.
CATUnicodeString UpdateRelationEndKey(const CATBaseUnknown_var& spRelation, const CATUnicodeString& usAttr) {
  KDNIPdmNode_var spIPdmNode(spRelation);
  CATUnicodeString usKey;
  if (!spIPdmNode) return usKey;
  const HRESULT hr = spIPdmNode->GetStringAttributeValue(usAttr, &usKey);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usKey = CATUnicodeString();
  }
  return usKey;
}

// Takes off the relation's links to its ends kept under another relation
// name than its class: left over from the class of the relation node it
// replaced or supersedes (whose links it took over), or from its own class
// before a rebind. A relation links its ends under its class only.
HRESULT UpdateDropEndsOfOtherClasses(const KDNIPdmRelNode_var& spIPdmRelNode) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::UpdateNodeRelations");
  CATUnicodeString usRelationClass;
  HRESULT hr = spIPdmRelNode->GetRelationAttr(&usRelationClass, NULL);
  KDN_CHECK_HR(hr, "spIPdmRelNode->GetRelationAttr");
  KDNINodeRelations_var spINodeRelations(spIPdmRelNode);
  KDN_CHECK_VAR(spINodeRelations);
  const CATListValCATBaseUnknown_var NoNodes;
  for (const bool bRight : {false, true}) {
    CATListValCATUnicodeString Names;
    hr = bRight ? spINodeRelations->GetRightRelationNames(&Names, TRUE)
                : spINodeRelations->GetLeftRelationNames(&Names, TRUE);
    KDN_CHECK_HR(hr, "spINodeRelations->GetRelationNames");
    for (int i = 1; i <= Names.Size(); i++) {
      if (Names[i] == usRelationClass) continue;
      KDN_TRACE("relation '", spIPdmRelNode->GetPdmKey(), "': links under '", Names[i], "' taken off");
      hr = bRight ? spINodeRelations->SetRightNodeList(Names[i], NoNodes)
                  : spINodeRelations->SetLeftNodeList(Names[i], NoNodes);
      KDN_CHECK_HR(hr, "spINodeRelations->SetNodeList");
    }
  }
  KDN_RETURN_OK;
}

// Whether connecting every relation of the list to the objects its keys name
// would leave every link as it is: each relation links exactly those two
// objects under its class and nothing under another name, is listed once,
// and for every object the relations connected to it under a class are
// already the last ones of its list in the order of the list (connecting
// one takes it off its objects' lists and appends it again, so that the
// relations connected end up last, in the order connected). The graph is not
// changed.
bool UpdateRelationsStayAsLinked(const CATListValCATBaseUnknown_var& Nodes, KDNIPdmNodeCont_var* pspIPdmNodeCont) {
  typedef KDNENodeRelationsOnNode::Side Side;
  struct ListKey {
    KDNENodeRelationsOnNode* pRelations;
    Side iSide;
    size_t uClass;
    bool operator==(const ListKey& o) const {
      return pRelations == o.pRelations && iSide == o.iSide && uClass == o.uClass;
    }
  };
  struct ListKeyHash {
    size_t operator()(const ListKey& k) const {
      return std::hash<const void*>()(k.pRelations) ^ (static_cast<size_t>(k.iSide) << 1) ^ (k.uClass << 2);
    }
  };
  std::vector<CATUnicodeString> Classes;
  std::unordered_map<ListKey, std::vector<const CATBaseUnknown*>, ListKeyHash> Tails;
  std::vector<ListKey> Order;
  std::unordered_set<const CATBaseUnknown*> Seen;
  int iRelations = 0;
  for (int i = 1; i <= Nodes.Size(); i++) {
    KDNIPdmRelNode_var spIPdmRelNode(Nodes[i]);
    if (!spIPdmRelNode) continue;
    iRelations++;
    const CATBaseUnknown* pRelation = KDNNodeRelationList::Identity(spIPdmRelNode);
    if (!Seen.insert(pRelation).second) return false;
    KDNIPdmNode_var spIPdmNodeOnRelation(spIPdmRelNode);
    KDNIPdmNode_var spLeft, spRight;
    HRESULT hr = KDNPdmGraphUtil::GetCorrespondingObjNodesByPdmKey(spIPdmNodeOnRelation, &spLeft, &spRight,
                                                                  pspIPdmNodeCont);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      return false;
    }
    if (!KDNIPdmObjNode_var(spLeft) || !KDNIPdmObjNode_var(spRight)) return false;
    CATUnicodeString usClass;
    hr = spIPdmRelNode->GetRelationAttr(&usClass, NULL);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      return false;
    }
    KDNENodeRelationsOnNode* pOnRelation = KDNENodeRelationsOnNode::Of(spIPdmRelNode);
    KDNENodeRelationsOnNode* pOnLeft = KDNENodeRelationsOnNode::Of(spLeft);
    KDNENodeRelationsOnNode* pOnRight = KDNENodeRelationsOnNode::Of(spRight);
    if (!pOnRelation || !pOnLeft || !pOnRight) return false;
    CATBaseUnknown* pEnd = nullptr;
    if (pOnRelation->GetNodeCount(KDNENodeRelationsOnNode::LeftSide, usClass, &pEnd) != 1 || !pEnd ||
        pEnd->GetImpl() != KDNNodeRelationList::Identity(spLeft))
      return false;
    if (pOnRelation->GetNodeCount(KDNENodeRelationsOnNode::RightSide, usClass, &pEnd) != 1 || !pEnd ||
        pEnd->GetImpl() != KDNNodeRelationList::Identity(spRight))
      return false;
    if (!pOnRelation->LinksOnlyUnder(KDNENodeRelationsOnNode::LeftSide, usClass) ||
        !pOnRelation->LinksOnlyUnder(KDNENodeRelationsOnNode::RightSide, usClass))
      return false;
    size_t uClass = 0;
    while (uClass < Classes.size() && Classes[uClass] != usClass) uClass++;
    if (uClass == Classes.size()) Classes.push_back(usClass);
    for (const ListKey& Key : {ListKey{pOnLeft, KDNENodeRelationsOnNode::RightSide, uClass},
                               ListKey{pOnRight, KDNENodeRelationsOnNode::LeftSide, uClass}}) {
      auto Inserted = Tails.emplace(Key, std::vector<const CATBaseUnknown*>());
      if (Inserted.second) Order.push_back(Key);
      Inserted.first->second.push_back(pRelation);
    }
  }
  if (iRelations == 0) return false;
  for (const ListKey& Key : Order)
    if (!Key.pRelations->ListEndsWith(Key.iSide, Classes[Key.uClass], Tails[Key]))
      return false;
  return true;
}

// The deletion entries of the response ("objectToDelete",
// "relationToDelete", anywhere below the element) can all be read and name
// a key: checked before the graph changes, since the deletions are applied
// after the merge and an entry that cannot be read fails the update. The
// entries found are kept for the deletions (oEntries: objects, relations).
HRESULT UpdateCheckDeletionEntries(const CATIDOMElement_var& spIDOMElement, CATListValCATBaseUnknown_var (&oEntries)[2]) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::CheckDeletionEntries");
  const char* const Kinds[2] = {"objectToDelete", "relationToDelete"};
  for (int iKind = 0; iKind < 2; iKind++) {
    CATListValCATBaseUnknown_var& Elements = oEntries[iKind];
    HRESULT hr = KDNXmlUtil::GetXmlElementList(Kinds[iKind], spIDOMElement, FALSE, &Elements, "");
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetXmlElementList");
    for (int i = 1; i <= Elements.Size(); i++) {
      CATIDOMNode_var spIDOMNode(Elements[i]);
      KDN_CHECK_VAR(spIDOMNode);
      CATUnicodeString usKey;
      hr = KDNXmlUtil::GetCharData(spIDOMNode, &usKey, TRUE);
      KDN_CHECK_HR(hr, "KDNXmlUtil::GetCharData");
      KDN_CHECK_ASSERT(usKey.GetLengthInChar() > 0);
    }
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNEPdmNodeContOnPdmNodeCont::UpdatePdmGraph(const CATUnicodeString& usXmlFilePath,
                                                     CATListValCATBaseUnknown_var* pReadObjectNodes,
                                                     CATListValCATBaseUnknown_var* pReadRelationNodes,
                                                     const CATUnicodeString& usListElementName,
                                                     CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::UpdatePdmGraph");
  CATIDOMDocument_var spIDOMDocument;
  if (usXmlFilePath.GetLengthInChar() > 0) {
    HRESULT hr = KDNXmlUtil::GetDomDocument(usXmlFilePath, &spIDOMDocument);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetDomDocument");
  }
  HRESULT hr = UpdatePdmGraph(spIDOMDocument, pReadObjectNodes, pReadRelationNodes, usListElementName,
                              bRelationsInListElementOnly, bRegisterNodes);
  KDN_CHECK_HR(hr, "UpdatePdmGraph");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::UpdatePdmGraph(const CATIDOMDocument_var& spIDOMDocument,
                                                     CATListValCATBaseUnknown_var* pReadObjectNodes,
                                                     CATListValCATBaseUnknown_var* pReadRelationNodes,
                                                     const CATUnicodeString& usListElementName,
                                                     CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::UpdatePdmGraph");
  CATIDOMElement_var spIDOMElementOnDocumentRoot;
  if (!!spIDOMDocument) {
    HRESULT hr = spIDOMDocument->GetDocumentElement(spIDOMElementOnDocumentRoot);
    KDN_CHECK_HR(hr, "spIDOMDocument->GetDocumentElement");
    KDN_CHECK_ASSERT(spIDOMElementOnDocumentRoot != NULL_var);
  }
  HRESULT hr = UpdatePdmGraph(spIDOMElementOnDocumentRoot, pReadObjectNodes, pReadRelationNodes, usListElementName,
                              bRelationsInListElementOnly, bRegisterNodes);
  KDN_CHECK_HR(hr, "UpdatePdmGraph");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::UpdatePdmGraph(const CATIDOMElement_var& spIDOMElement,
                                                     CATListValCATBaseUnknown_var* pReadObjectNodes,
                                                     CATListValCATBaseUnknown_var* pReadRelationNodes,
                                                     const CATUnicodeString& usListElementName,
                                                     CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::UpdatePdmGraph");
  m_iLastUnconnectedRelations = 0;
  HRESULT hr = KDNGlobVarsUtil::IncActionIndex();
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::IncActionIndex");

  bool bNothingToRead = !spIDOMElement;
  if (!bNothingToRead) {
    CATIDOMNode_var spIDOMNode(spIDOMElement);
    KDN_CHECK_VAR(spIDOMNode);
    CATIDOMNodeList_var spIDOMNodeListOnChildren;
    hr = spIDOMNode->GetChildNodes(spIDOMNodeListOnChildren);
    KDN_CHECK_HR(hr, "spIDOMNode->GetChildNodes");
    unsigned int uiSizeChildNodes = 0;
    if (!!spIDOMNodeListOnChildren) {
      hr = spIDOMNodeListOnChildren->GetLength(uiSizeChildNodes);
      KDN_CHECK_HR(hr, "spIDOMNodeListOnChildren->GetLength");
    }
    if (uiSizeChildNodes == 0) {
      KDN_TRACE_LINE("KDNEPdmNodeContOnPdmNodeCont::UpdatePdmGraph -> ", "SizeChildNodes == 0 -> returning");
      bNothingToRead = true;
    }
  }
  if (bNothingToRead) {
    if (m_bDefaultRootNodeExists) {
      hr = RemoveDefaultRootNode();
      KDN_CHECK_HR(hr, "RemoveDefaultRootNode");
    }
    KDN_RETURN_OK;
  }

  // Everything is read and checked before the container changes. A
  // registering update in the default behaviour keeps the registered nodes
  // the server sends unchanged.
  KDNPdmNodeContReadBatch Batch;
  {
    struct KeepScope {
      bool& bFlag;
      ~KeepScope() { bFlag = false; }
    } Scope{m_bKeepUnchangedNodes};
    m_bKeepUnchangedNodes =
        m_bMayKeepUnchangedNodes && bRegisterNodes && !KDNSchemaUtil::SpecialPdmNodeHandling();
    hr = PrepareNodesOfType("o", spIDOMElement, TRUE, usListElementName, &Batch);
    KDN_CHECK_HR(hr, "ReadPdmNodes o");
    hr = PrepareNodesOfType("r", spIDOMElement, bRelationsInListElementOnly, usListElementName, &Batch);
    KDN_CHECK_HR(hr, "ReadPdmNodes r");
  }
  hr = PlanRelationConnections(&Batch, bRegisterNodes);
  KDN_CHECK_HR(hr, "PlanRelationConnections");
  if (bRegisterNodes) {
    hr = UpdateCheckDeletionEntries(spIDOMElement, Batch.DeletionEntries);
    KDN_CHECK_HR(hr, "CheckDeletionEntries");
  }

  // Then applied; a failure on the way undoes what was applied.
  CATListValCATBaseUnknown_var ObjectNodes, RelationNodes;
  KDNPdmNodeContUndo Undo;
  Undo.bDefaultRootNodeExisted = m_bDefaultRootNodeExists != FALSE;
  for (const KDNPdmNodeContReadEntry& Entry : Batch.Entries) {
    if (Entry.bDropped || !Entry.spNewNode) continue;
    Undo.NewNodes.insert(static_cast<const void*>(Entry.spNewNode->GetImpl()));
    Undo.NewNodeList.push_back(Entry.spNewNode);
  }
  m_pUndo = &Undo;
  hr = ApplyCheckedResponse(&Batch, spIDOMElement, bRegisterNodes, &ObjectNodes, &RelationNodes);
  m_pUndo = nullptr;
  if (FAILED(hr)) {
    UndoApply(&Undo);
    return hr;
  }
  if (bRegisterNodes) ApplyAsSavedRule(RelationNodes);

  m_iLastUnconnectedRelations += Batch.iUnconnectable;
  if (m_iLastUnconnectedRelations > 0)
    KDN_ERROR_TRACE_LINE("WARNING: KDNEPdmNodeContOnPdmNodeCont::UpdatePdmGraph -> ", m_iLastUnconnectedRelations,
                         " relation(s) could not be connected to both ends and did not enter the graph");
  if (Batch.iSkippedOtherKind > 0)
    KDN_ERROR_TRACE_LINE("WARNING: KDNEPdmNodeContOnPdmNodeCont::UpdatePdmGraph -> ", Batch.iSkippedOtherKind,
                         " element(s) skipped: their keys name nodes of the other kind");
  if (pReadObjectNodes) *pReadObjectNodes = ObjectNodes;
  if (pReadRelationNodes) *pReadRelationNodes = RelationNodes;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::ApplyCheckedResponse(KDNPdmNodeContReadBatch* pBatch,
                                                           const CATIDOMElement_var& spIDOMElement,
                                                           CATBoolean bRegisterNodes,
                                                           CATListValCATBaseUnknown_var* pObjectNodes,
                                                           CATListValCATBaseUnknown_var* pRelationNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::UpdatePdmGraph");
  HRESULT hr = S_OK;
  if (m_bDefaultRootNodeExists) {
    hr = RemoveDefaultRootNode();
    KDN_CHECK_HR(hr, "RemoveDefaultRootNode");
  }
  hr = ApplyReadBatch(pBatch, bRegisterNodes, pObjectNodes, pRelationNodes);
  KDN_CHECK_HR(hr, "ReadPdmNodes");

  int iActionIndex = 0;
  hr = KDNGlobVarsUtil::GetCurrentActionIndex(&iActionIndex);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetCurrentActionIndex");
  for (const CATListValCATBaseUnknown_var* pList : {pObjectNodes, pRelationNodes}) {
    for (int i = 1; i <= pList->Size(); i++) {
      KDNIPdmNode_var spIPdmNode((*pList)[i]);
      KDN_CHECK_VAR(spIPdmNode);
      // With bRegisterNodes off a registered node in the list stays as it is.
      if (!bRegisterNodes && NodeIsRegistered(spIPdmNode)) continue;
      UndoNoteStamp(spIPdmNode);
      spIPdmNode->SetActionIndex(iActionIndex);
    }
  }

  if (bRegisterNodes) {
    CATListValCATBaseUnknown_var AllRead = *pObjectNodes;
    for (int i = 1; i <= pRelationNodes->Size(); i++) AllRead.Append((*pRelationNodes)[i]);
    hr = ReplaceNodesIfNecessary(AllRead);
    KDN_CHECK_HR(hr, "ReplaceNodesIfNecessary");
  }
  hr = UpdateNodeRelations(pRelationNodes, *pObjectNodes, bRegisterNodes);
  KDN_CHECK_HR(hr, "UpdateNodeRelations");
  if (bRegisterNodes) {
    hr = RemoveNodesToBeDeleted(spIDOMElement, pBatch->DeletionEntries);
    KDN_CHECK_HR(hr, "RemoveNodesToBeDeleted");
  }
  KDN_RETURN_OK;
}

void KDNEPdmNodeContOnPdmNodeCont::SetApplyStepHook(ApplyStepHook pHook) { s_pUpdateApplyStepHook = pHook; }

HRESULT KDNEPdmNodeContOnPdmNodeCont::ApplyStep(const char* pPhase, int iStep) {
  return s_pUpdateApplyStepHook ? s_pUpdateApplyStepHook(pPhase, iStep) : S_OK;
}

bool KDNEPdmNodeContOnPdmNodeCont::NodeIsRegistered(const CATBaseUnknown_var& spNode) {
  KDNIPdmNode_var spIPdmNode(spNode);
  if (!spIPdmNode) return false;
  CATBaseUnknown_var spRegistered;
  CATBoolean bFound = FALSE;
  const HRESULT hr = GetNodeByKey(spIPdmNode->GetPdmKey(), &spRegistered, &bFound);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  return bFound && spRegistered == spNode;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::PlanRelationConnections(KDNPdmNodeContReadBatch* pBatch,
                                                              CATBoolean bRegisterNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::UpdateNodeRelations");
  KDN_CHECK_ASSERT(pBatch != NULL);
  CATUnicodeString usLeftAttr, usRightAttr;
  HRESULT hr = KDNSchemaUtil::GetLeftRelationshipAttr(&usLeftAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetLeftRelationshipAttr");
  hr = KDNSchemaUtil::GetRightRelationshipAttr(&usRightAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetRightRelationshipAttr");
  // An end is found when the document brings the object or an object is
  // registered under the key.
  auto EndFound = [&](const CATUnicodeString& usKey) -> bool {
    if (usKey.GetLengthInChar() == 0) return false;
    auto it = pBatch->ByKey.find(UpdateKeyText(usKey));
    if (it != pBatch->ByKey.end()) {
      const KDNPdmNodeContReadEntry& Entry = pBatch->Entries[it->second];
      if (Entry.bObject && !Entry.bDropped) return true;
      if (!Entry.bObject) return false;
    }
    CATBaseUnknown_var spNode;
    CATBoolean bFound = FALSE;
    const HRESULT hrFind = GetNodeByKey(usKey, &spNode, &bFound);
    if (FAILED(hrFind)) {
      KDNErrorUtil::ForgetError(hrFind);
      return false;
    }
    return bFound && !!KDNIPdmObjNode_var(spNode);
  };

  if (!bRegisterNodes) KDN_RETURN_OK;
  for (KDNPdmNodeContReadEntry& Entry : pBatch->Entries) {
    if (Entry.bObject || Entry.bDropped) continue;
    const CATBaseUnknown_var& spRead = Entry.bKeep ? Entry.spExistingNode : Entry.spNewNode;
    const CATUnicodeString usLeft = UpdateRelationEndKey(spRead, usLeftAttr);
    const CATUnicodeString usRight = UpdateRelationEndKey(spRead, usRightAttr);
    if (EndFound(usLeft) && EndFound(usRight)) continue;
    Entry.bDropped = true;
    pBatch->iUnconnectable++;
    KDN_TRACE("relation '", Entry.usKey, "' (", usLeft, " -> ", usRight,
              "): an end is not in the graph, the relation is not taken",
              !!Entry.spExistingNode ? " (the registered relation stays)" : "");
  }
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::ReplaceNodesIfNecessary(const CATListValCATBaseUnknown_var& ListOfNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::ReplaceNodesIfNecessary");
  KDN_TRACE("Size:", ListOfNodes.Size());
  const int iSize = ListOfNodes.Size();
  // For each node the key it supersedes and, when that key is read in this
  // document too, its position: a chain is retired from its oldest end, so
  // that the relations of every generation reach the newest; a cycle is
  // broken at the edge that closes it.
  std::vector<CATUnicodeString> Supersedes(iSize + 1);
  std::vector<int> Target(iSize + 1, 0);
  std::vector<int> State(iSize + 1, 0);  // 0 to do, 1 under way, 2 done
  std::vector<KDNIPdmNode_var> Nodes(iSize + 1);
  for (int i = 1; i <= iSize; i++) {
    Nodes[i] = ListOfNodes[i];
    KDN_CHECK_VAR(Nodes[i]);
  }
  static const CATUnicodeString usSupersedesEntry("KdnSupersedes"), usKdnKeyEntry("KdnKey");
  int iSuperseding = 0;
  for (int i = 1; i <= iSize; i++) {
    const KDNIPdmNode_var& spIPdmNode = Nodes[i];
    KDN_TRACE_LINE(kReplaceNodeTrace, "'", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNode)),
                   "' -> checking whether superseding node is necessary:");
    CATUnicodeString usSupersedes, usKdnKey;
    CATBoolean bExists = FALSE;
    HRESULT hr = spIPdmNode->GetKdnInfoAttr(usSupersedesEntry, &usSupersedes, FALSE, &bExists, FALSE);
    if (FAILED(hr) || usSupersedes.GetLengthInChar() == 0) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    hr = spIPdmNode->GetKdnInfoAttr(usKdnKeyEntry, &usKdnKey, FALSE, &bExists, FALSE);
    KDNErrorUtil::ForgetError(hr);
    if (usSupersedes == spIPdmNode->GetPdmKey() || (SUCCEEDED(hr) && usKdnKey == usSupersedes)) {
      KDN_TRACE_LINE(kReplaceNodeTrace, "'", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNode)),
                     "' -> keys are equal, not superseding node");
      continue;
    }
    Supersedes[i] = usSupersedes;
    iSuperseding++;
  }
  // Usually no node read supersedes another: nothing to retire then.
  if (iSuperseding == 0) KDN_RETURN_OK;
  std::unordered_map<std::string, int> Position;
  Position.reserve(static_cast<size_t>(iSize));
  for (int i = 1; i <= iSize; i++) Position[UpdateKeyText(Nodes[i]->GetPdmKey())] = i;
  for (int i = 1; i <= iSize; i++) {
    if (Supersedes[i].GetLengthInChar() == 0) continue;
    auto it = Position.find(UpdateKeyText(Supersedes[i]));
    if (it != Position.end()) Target[i] = it->second;
  }

  std::vector<int> Stack;
  int iStep = 0;
  for (int iStart = 1; iStart <= iSize; iStart++) {
    if (State[iStart] != 0) continue;
    Stack.push_back(iStart);
    while (!Stack.empty()) {
      const int i = Stack.back();
      const int j = Target[i];
      if (State[i] == 0) {
        State[i] = 1;
        if (j > 0 && State[j] == 0) {
          Stack.push_back(j);
          continue;
        }
      }
      Stack.pop_back();
      if (State[i] == 2) continue;
      State[i] = 2;
      if (Supersedes[i].GetLengthInChar() == 0) continue;
      if (j > 0 && State[j] == 1) {
        KDN_ERROR_TRACE_LINE("WARNING: KDNEPdmNodeContOnPdmNodeCont::ReplaceNodeIfNecessary -> '",
                             KDNIPdmNode_var(ListOfNodes[i])->GetPdmKey(), "' supersedes '", Supersedes[i],
                             "', which supersedes it in turn: not superseding");
        continue;
      }
      KDNIPdmNode_var spIPdmNode(ListOfNodes[i]);
      HRESULT hr = ApplyStep("supersede", ++iStep);
      KDN_CHECK_HR(hr, "apply step");
      hr = ReplaceNodeIfNecessary(&spIPdmNode, Supersedes[i]);
      KDN_CHECK_HR(hr, "ReplaceNodeIfNecessary");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::ReplaceNodeIfNecessary(KDNIPdmNode_var* pspIPdmNode,
                                                             const CATUnicodeString& usSupersedes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::ReplaceNodeIfNecessary");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  KDNIPdmNode_var spIPdmNode = *pspIPdmNode;
  KDN_CHECK_VAR(spIPdmNode);
  KDN_TRACE_LINE(kReplaceNodeTrace, "'", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNode)),
                 "' -> superseding node");
  KDNIPdmNode_var spIPdmNodeOnOld;
  CATBoolean bFound = FALSE;
  HRESULT hr = GetPdmNodeByKey(usSupersedes, &spIPdmNodeOnOld, &bFound);
  KDN_CHECK_HR(hr, "GetPdmNodeByKey");
  if (!bFound) {
    KDN_TRACE_LINE(kReplaceNodeTrace, " node superseded by ",
                   KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNode)), " not found, continuing !");
    KDN_RETURN_OK;
  }
  // A node never supersedes itself, nor a node of the other kind.
  if (spIPdmNodeOnOld == spIPdmNode) KDN_RETURN_OK;
  const bool bNewIsObject = !!KDNIPdmObjNode_var(spIPdmNode);
  if (bNewIsObject != !!KDNIPdmObjNode_var(spIPdmNodeOnOld)) {
    KDN_ERROR_TRACE_LINE("WARNING: KDNEPdmNodeContOnPdmNodeCont::ReplaceNodeIfNecessary -> '",
                         spIPdmNode->GetPdmKey(), "' supersedes '", usSupersedes,
                         "', a node of the other kind: not superseding");
    KDN_RETURN_OK;
  }
  if (KDNDebugUtil::IsTraceOn()) {
    if (bNewIsObject) {
      KDN_TRACE_LINE(kReplaceNodeTrace, "replacing object ",
                     KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNodeOnOld)), " with ",
                     KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNode)));
    } else {
      KDNTraceUtil::PrintPdmNodeInfo(spIPdmNodeOnOld, CATUnicodeString(kReplaceNodeTrace) + "replacing relation ");
      KDNTraceUtil::PrintPdmNodeInfo(spIPdmNode, "with");
      KDN_TRACE_LINE("");
    }
  }
  // The load registry's links go over to the new generation, then its
  // relations; the old generation stays filed under its key, retired.
  hr = g_KDNLoadManager.ReplacePdmItem(spIPdmNode, usSupersedes, CATIProduct_var());
  KDN_CHECK_HR(hr, "g_KDNLoadManager.ReplacePdmItem");
  CATBaseUnknown_var spOld(spIPdmNodeOnOld), spNew(spIPdmNode);
  hr = RemoveNodeFromContainer(&spOld, &spNew);
  KDN_CHECK_HR(hr, "RemoveNodeFromContainer");
  MarkRetired(usSupersedes, true);
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::UpdateNodeRelations(CATListValCATBaseUnknown_var* pListOfNodes,
                                                          const CATListValCATBaseUnknown_var&,
                                                          CATBoolean bRegisterNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::UpdateNodeRelations");
  KDN_CHECK_ASSERT(pListOfNodes != NULL);
  KDNIPdmNodeCont_var spIPdmNodeContOnThis(static_cast<KDNIPdmNodeCont*>(this));
  KDN_CHECK_VAR(spIPdmNodeContOnThis);
  CATUnicodeString usLeftAttr, usRightAttr;
  HRESULT hr = KDNSchemaUtil::GetLeftRelationshipAttr(&usLeftAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetLeftRelationshipAttr");
  hr = KDNSchemaUtil::GetRightRelationshipAttr(&usRightAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetRightRelationshipAttr");

  // Without registration nothing is connected: a registered end would change,
  // and unregistered nodes linked to each other would keep each other alive
  // after the caller lets them go. The ends stay readable by their keys.
  if (!bRegisterNodes) KDN_RETURN_OK;
  // One compaction pass: the relations kept stay in their order.
  CATListValCATBaseUnknown_var Kept(pListOfNodes->Size());
  int iStep = 0;
  m_iConnectStep = 0;
  // A response that brings the relations of the graph again, connected as
  // they are: connecting them would leave every link and every order as it
  // is, so no link is touched (and nothing noted for an undo). What was
  // worked out from the links is worked out again all the same, as after a
  // reconnection: the relations read their elements anew.
  if (UpdateRelationsStayAsLinked(*pListOfNodes, &spIPdmNodeContOnThis)) {
    for (int i = 1; i <= pListOfNodes->Size(); i++) {
      if (!!KDNIPdmRelNode_var((*pListOfNodes)[i])) {
        hr = ApplyStep("connect", ++iStep);
        KDN_CHECK_HR(hr, "apply step");
      }
    }
    KDNENodeRelationsOnNode::NotePdmLinksTouched();
    KDN_RETURN_OK;
  }
  for (int i = 1; i <= pListOfNodes->Size(); i++) {
    KDNIPdmRelNode_var spIPdmRelNode((*pListOfNodes)[i]);
    if (!spIPdmRelNode) {
      Kept.Append((*pListOfNodes)[i]);
      continue;
    }
    hr = UpdateNodeRelations(&spIPdmRelNode);
    if (SUCCEEDED(hr)) {
      Kept.Append(spIPdmRelNode);
      continue;
    }
    // A relation whose ends are not in the graph (a failure without an
    // error) leaves the graph and the list; an internal failure while it was
    // connected fails the update, which then gives back what it applied.
    if (CATError* pPending = CATError::CATGetLastError(hr)) {
      pPending->Release();
      return hr;
    }
    KDNIPdmNode_var spIPdmNode(spIPdmRelNode);
    KDN_CHECK_VAR(spIPdmNode);
    m_iLastUnconnectedRelations++;
    KDN_TRACE("relation '", spIPdmNode->GetPdmKey(), "': an end is not in the graph, dropped");
    // Only the relation itself: a relation read but not filed under its key
    // must not take the registered one of that key with it.
    if (NodeIsRegistered(spIPdmNode)) {
      hr = RemovePdmNodeFromContainer(&spIPdmNode, FALSE, FALSE);
      KDN_CHECK_HR(hr, "RemovePdmNodeFromContainer");
    }
  }
  *pListOfNodes = Kept;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::UpdateNodeRelations(KDNIPdmRelNode_var* pspIPdmRelNodeOnNode) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::UpdateNodeRelations");
  KDN_CHECK_ASSERT(pspIPdmRelNodeOnNode != NULL);
  KDN_CHECK_VAR(*pspIPdmRelNodeOnNode);
  KDNIPdmRelNode_var spIPdmRelNode = *pspIPdmRelNodeOnNode;
  KDNIPdmNode_var spIPdmNodeOnRelation(spIPdmRelNode);
  if (KDNDebugUtil::IsTraceOn() && !!spIPdmNodeOnRelation)
    KDNTraceUtil::PrintPdmNodeInfo(spIPdmNodeOnRelation, "KDNEPdmNodeContOnPdmNodeCont::UpdateNodeRelations ->");
  KDN_CHECK_VAR(spIPdmNodeOnRelation);
  KDNIPdmNodeCont_var spIPdmNodeContOnThis(static_cast<KDNIPdmNodeCont*>(this));
  KDN_CHECK_VAR(spIPdmNodeContOnThis);
  KDNIPdmNode_var spLeft, spRight;
  HRESULT hr = KDNPdmGraphUtil::GetCorrespondingObjNodesByPdmKey(spIPdmNodeOnRelation, &spLeft, &spRight,
                                                                &spIPdmNodeContOnThis);
  // An end that names no object (a relation's key) is not found either.
  if (FAILED(hr) || !KDNIPdmObjNode_var(spLeft) || !KDNIPdmObjNode_var(spRight)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("KDNPdmGraphUtil::GetCorrespondingObjNodesByPdmKey ", "not successful, returning !");
    return E_FAIL;
  }
  hr = ApplyStep("connect", ++m_iConnectStep);
  KDN_CHECK_HR(hr, "apply step");
  UndoNoteRelations(spIPdmRelNode, true);
  UndoNoteRelations(spLeft, false);
  UndoNoteRelations(spRight, false);
  hr = UpdateDropEndsOfOtherClasses(spIPdmRelNode);
  KDN_CHECK_HR(hr, "DropEndsOfOtherClasses");
  hr = spIPdmRelNode->SetLeftObject(KDNIPdmObjNode_var(spLeft));
  KDN_CHECK_HR(hr, "spIPdmRelNode->SetLeftObject");
  hr = spIPdmRelNode->SetRightObject(KDNIPdmObjNode_var(spRight));
  KDN_CHECK_HR(hr, "spIPdmRelNode->SetRightObject");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::RefreshPdmNode(KDNIPdmNode_var* pspIPdmNodeToBeRefreshed) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::RefreshPdmNode");
  KDN_CHECK_ASSERT(pspIPdmNodeToBeRefreshed != NULL);
  KDN_CHECK_VAR(*pspIPdmNodeToBeRefreshed);
  KDNIPdmNode_var spIPdmNode;
  CATBoolean bNodeExists = FALSE;
  HRESULT hr = GetPdmNodeByKey((*pspIPdmNodeToBeRefreshed)->GetPdmKey(), &spIPdmNode, &bNodeExists);
  KDN_CHECK_HR(hr, "GetPdmNodeByKey");
  KDN_CHECK_ASSERT(bNodeExists);
  *pspIPdmNodeToBeRefreshed = spIPdmNode;
  KDN_CHECK_VAR(*pspIPdmNodeToBeRefreshed);
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::CreateRelationInPdmGraph(const CATUnicodeString& usRelationClass,
                                                               const KDNIPdmObjNode_var& spIPdmObjNodeOnLeftObj,
                                                               const KDNIPdmObjNode_var& spIPdmObjNodeOnRightObj,
                                                               const CATListValCATBaseUnknown_var& ChildRelations,
                                                               KDNDialogAttributeList* pRelationAttributes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::CreateRelationInPdmGraph");
  KDNICommunicationServices_var spICommunicationServices;
  HRESULT hr = KDNCommUtil::GetCommComponent(&spICommunicationServices);
  KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  const KDNDialogAttributeList RelationAttributes =
      pRelationAttributes ? *pRelationAttributes : KDNDialogAttributeList();
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  hr = spICommunicationServices->CreateRelation(usRelationClass, spIPdmObjNodeOnLeftObj, spIPdmObjNodeOnRightObj,
                                                ChildRelations, RelationAttributes, &spIDOMDocumentOnResponse);
  KDN_CHECK_HR(hr, "spICommunicationServices->CreateRelation");
  CATListValCATBaseUnknown_var ReadObjectNodes, ReadRelationNodes;
  hr = UpdatePdmGraph(spIDOMDocumentOnResponse, &ReadObjectNodes, &ReadRelationNodes, "function", FALSE, TRUE);
  KDN_CHECK_HR(hr, "UpdatePdmGraph");
  KDN_TRACE_LINE("KDNEPdmNodeContOnPdmNodeCont::CreateRelationInPdmGraph -> (", ReadObjectNodes.Size(), ") / (",
                 ReadRelationNodes.Size(), ")");
  KDN_RETURN_OK;
}
