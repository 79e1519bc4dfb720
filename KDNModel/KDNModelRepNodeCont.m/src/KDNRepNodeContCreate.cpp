// Creation of tree nodes, the look-ups of the container (by key, all nodes,
// the roots, the tree node of a PDM node below a parent) and the creation
// of a PDM relation between the PDM objects of two tree nodes.

#include <memory>
#include <string>

#include "CATError.h"
#include "CATFrmNavigGraphicWindow.h"
#include "CATIDOMNode.h"
#include "CATNavigBox.h"
#include "KDNDebugUtil.h"
#include "KDNDialogAttributeList.h"
#include "KDNENodeRelationsOnNode.h"
#include "KDNERepNodeContOnRepNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNNodeRelationInfo.h"
#include "KDNNodeTableEntry.h"
#include "KDNXmlUtil.h"

namespace {

const char* const kRepNodeContPdmToRep = "PdmToRep";
const char* const kRepNodeContRepToRep = "RepToRep";
const char* const kRepNodeContKeySeparator = "-Rep-";

// The running number of the rep keys, shared by all containers; the first
// tree node of the process gets 1; written in decimal.
int s_iRepNodeContKeyCounter = 0;

const KDNPlaceToAdd kRepNodeContAtEnd = static_cast<KDNPlaceToAdd>(1);

}  // namespace

HRESULT KDNERepNodeContOnRepNodeCont::CreateRepNodeBase(const CATUnicodeString& usRepKey,
                                                        CATBaseUnknown_var* pspBaseUnknownOnRepNode) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::CreateRepNodeBase");
  KDN_CHECK_ASSERT(pspBaseUnknownOnRepNode != NULL);
  CATBaseUnknown* pNewNode = NULL;
  HRESULT hr = ::CATInstantiateComponent("KDNRepNode", IID_CATBaseUnknown, reinterpret_cast<void**>(&pNewNode));
  KDN_CHECK_HR(hr, "::CATInstantiateComponent");
  KDN_CHECK_ASSERT(pNewNode != NULL);
  CATBaseUnknown_var spNewNode(pNewNode);
  pNewNode->Release();

  KDNINodeAttributes_var spINodeAttributesOnNode(spNewNode);
  KDN_CHECK_VAR(spINodeAttributesOnNode);
  hr = spINodeAttributesOnNode->SetKey(usRepKey);
  KDN_CHECK_HR(hr, "spINodeAttributesOnNode->SetKey");

  KDNIRepNode_var spIRepNodeOnNode(spNewNode);
  KDN_CHECK_VAR(spIRepNodeOnNode);
  KDNIRepNodeCont_var spIRepNodeContOnThis(static_cast<KDNIRepNodeCont*>(this));
  KDN_CHECK_VAR(spIRepNodeContOnThis);
  hr = spIRepNodeOnNode->SetRepNodeContainer(spIRepNodeContOnThis);
  KDN_CHECK_HR(hr, "spIRepNodeOnNode->SetRepNodeContainer");
  hr = spIRepNodeOnNode->SetFrmWindowPtr(FrmWindowOfNodes());
  KDN_CHECK_HR(hr, "spIRepNodeOnNode->SetFrmWindowPtr");

  CATIDOMElement_var spIDOMElementOnRoot;
  hr = GetXmlDocumentRootElement(&spIDOMElementOnRoot);
  KDN_CHECK_HR(hr, "GetXmlDocumentRootElement");
  CATIDOMElement_var spIDOMElementOnNode;
  // The element's name and its empty text, made once.
  static const CATUnicodeString usElementName("o");
  static const CATUnicodeString usNoText;
  hr = KDNXmlUtil::CreateChildNode(usElementName, usNoText, &spIDOMElementOnRoot, &spIDOMElementOnNode);
  KDN_CHECK_HR(hr, "KDNXmlUtil::CreateChildNode");
  hr = spINodeAttributesOnNode->SetXmlElement(spIDOMElementOnNode);
  if (FAILED(hr)) {
    // The element stays the container's otherwise.
    CATIDOMNode_var spIDOMNodeRemoved;
    HRESULT hrRemove = spIDOMElementOnRoot->RemoveChild(spIDOMElementOnNode, spIDOMNodeRemoved);
    KDN_CHECK_HR_TRACE(hrRemove, "spIDOMElementOnRoot->RemoveChild");
  }
  KDN_CHECK_HR(hr, "spINodeAttributesOnNode->SetXmlElement");

  *pspBaseUnknownOnRepNode = spNewNode;
  KDN_CHECK_VAR(*pspBaseUnknownOnRepNode);
  KDN_RETURN_OK;
}

namespace {

// The links, records and relation entry of a new tree node that is already
// filed in its container (the steps after the filing of CreateRepNode).
HRESULT RepNodeContLinkNewNode(const CATBaseUnknown_var& spNewNode, const KDNIRepNode_var& spIRepNodeOnNewChild,
                               const KDNIRepNode_var& spIRepNodeOnParent, const KDNIPdmNode_var& spIPdmNode,
                               const KDNNodeRelationInfo& NodeRelationInfo,
                               KDNIRepNode_var* pspIRepNodeOnNewChild) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::RepNodeContLinkNewNode");
  KDN_CHECK_VAR(spIRepNodeOnNewChild);

  static const CATUnicodeString usPdmToRep(kRepNodeContPdmToRep);
  static const CATUnicodeString usRepToRep(kRepNodeContRepToRep);
  KDNINodeRelations_var spINodeRelationsOnPdmNode(spIPdmNode);
  KDN_CHECK_VAR(spINodeRelationsOnPdmNode);
  HRESULT hr = spINodeRelationsOnPdmNode->AddRightNode(usPdmToRep, spNewNode, kRepNodeContAtEnd, TRUE);
  KDN_CHECK_HR(hr, "spINodeRelationsOnPdmNode->AddRightNode");

  if (!!spIRepNodeOnParent) {
    KDNINodeRelations_var spINodeRelationsOnLeftRepNode(spIRepNodeOnParent);
    KDN_CHECK_VAR(spINodeRelationsOnLeftRepNode);
    KDNPlaceToAdd PlaceToAdd = kRepNodeContAtEnd;
    hr = KDNGlobVarsUtil::GetAddNewNodeRelationsAt(&PlaceToAdd);
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetAddNewNodeRelationsAt");
    hr = spINodeRelationsOnLeftRepNode->AddRightNode(usRepToRep, spNewNode, PlaceToAdd, TRUE);
    KDN_CHECK_HR(hr, "spINodeRelationsOnLeftRepNode->AddRightNode");
    // The parent reads its children again when it is next shown: a child
    // added below it appears at once, whatever the parent's PDM node says.
    KDN_CHECK_HR_TRACE_FORGET(spIRepNodeOnParent->UseCachedDataAtUpdate(0),
                              "spIRepNodeOnParent->UseCachedDataAtUpdate");
    hr = spIRepNodeOnNewChild->SetPdmRelationToLeftNode(NodeRelationInfo);
    KDN_CHECK_HR(hr, "spIRepNodeOnNewChild->SetPdmRelationToLeftNode");
  }

  // The node now shows spIPdmNode: a node of a relation displays the record.
  CATBoolean bRepresentsPdmRelNode = FALSE;
  hr = spIRepNodeOnNewChild->RepresentsPdmRelNode(&bRepresentsPdmRelNode, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnNewChild->RepresentsPdmRelNode");
  if (bRepresentsPdmRelNode) {
    hr = spIRepNodeOnNewChild->SetSinglePdmRelationToBeDisplayed(NodeRelationInfo);
    KDN_CHECK_HR(hr, "spIRepNodeOnNewChild->SetSinglePdmRelationToBeDisplayed");
  }
  *pspIRepNodeOnNewChild = spIRepNodeOnNewChild;
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNERepNodeContOnRepNodeCont::CreateRepNode(const KDNIRepNode_var& spIRepNodeOnParent,
                                                    const KDNIPdmNode_var& spIPdmNode,
                                                    KDNIRepNode_var* pspIRepNodeOnNewChild,
                                                    const KDNNodeRelationInfo& NodeRelationInfo,
                                                    CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                                    CATListValCATBaseUnknown_var* pNewObjRepNodes) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::CreateRepNode");
  KDN_CHECK_ASSERT(pspIRepNodeOnNewChild != NULL);
  KDNINodeAttributes_var spINodeAttributesOnPdmNode(spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributesOnPdmNode);
  CATUnicodeString usPdmKey;
  HRESULT hr = spINodeAttributesOnPdmNode->GetKey(&usPdmKey);
  KDN_CHECK_HR(hr, "spINodeAttributesOnPdmNode->GetKey");

  // The separator and the number are appended in one step: the key is
  // made with its full length at once.
  std::string Suffix(kRepNodeContKeySeparator);
  Suffix += std::to_string(++s_iRepNodeContKeyCounter);
  CATUnicodeString usRepKeyName = usPdmKey;
  usRepKeyName.Append(Suffix.c_str());
  KDN_CHECK_ASSERT(NodeExists(usRepKeyName) == FALSE);

  // What the last scans of the whole table found (every node linked to its
  // PDM node; the roots) stays true of a node made here, linked to its PDM
  // node and a root only without a parent: when it held before, it is
  // stamped again once the node is linked (an empty table holds both).
  const bool bAllLinkedHeld = m_NodeHt.Size() == 0 || TableUnchangedSince(m_AllLinkedStamp);
  const bool bRootsHeld = m_NodeHt.Size() == 0 || TableUnchangedSince(m_RootsStamp);
  if (m_NodeHt.Size() == 0) m_RootsOfTable.clear();

  CATBaseUnknown_var spNewNode;
  hr = CreateRepNodeBase(usRepKeyName, &spNewNode);
  KDN_CHECK_HR(hr, "CreateRepNodeBase");
  KDNINodeAttributes_var spINodeAttributesOnNode(spNewNode);
  KDN_CHECK_VAR(spINodeAttributesOnNode);

  KDNHashTableCatBaseUnknownValue* pValue = new KDNNodeTableEntry(usRepKeyName, spNewNode);
  hr = KDNHashTableUtil::Insert(pValue, &m_NodeHt, 1, 0);
  if (FAILED(hr)) delete pValue;
  KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");

  const KDNIRepNode_var spIRepNodeOnNew(spNewNode);
  KDNIRepNode_var spIRepNodeOnNewChild;
  hr = RepNodeContLinkNewNode(spNewNode, spIRepNodeOnNew, spIRepNodeOnParent, spIPdmNode, NodeRelationInfo,
                              &spIRepNodeOnNewChild);
  if (FAILED(hr)) {
    // Undone: the half-made node leaves the table, its links and its element;
    // the caller gets the failure of the step that failed.
    CATError* pError = CATError::CATGetLastError(hr);
    HRESULT hrUndo = KDNNodeContainer::RemoveNodeFromContainer(&spNewNode, NULL);
    KDN_CHECK_HR_TRACE(hrUndo, "RemoveNodeFromContainer");
    if (pError) return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
    return hr;
  }

  if (bAllLinkedHeld) StampTableScan(&m_AllLinkedStamp);
  if (bRootsHeld) {
    if (!spIRepNodeOnParent) m_RootsOfTable.push_back(static_cast<CATBaseUnknown*>(spNewNode));
    StampTableScan(&m_RootsStamp);
  }

  *pspIRepNodeOnNewChild = spIRepNodeOnNewChild;
  if (pNewRelRepNodes && !!KDNIPdmRelNode_var(spIPdmNode)) pNewRelRepNodes->Append(spIRepNodeOnNewChild);
  if (pNewObjRepNodes && !!KDNIPdmObjNode_var(spIPdmNode))
    pNewObjRepNodes->Append(spIRepNodeOnNewChild);
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::GetRepNodeByKey(const CATUnicodeString& usKey, KDNIRepNode_var* pspIRepNode,
                                                      CATBoolean* pbNodeFound) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::GetRepNodeByKey");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  *pspIRepNode = NULL_var;
  CATBaseUnknown_var spNode;
  HRESULT hr = GetNodeByKey(usKey, &spNode, pbNodeFound);
  KDN_CHECK_HR(hr, "GetNodeByKey");
  if (*pbNodeFound) {
    *pspIRepNode = spNode;
    KDN_CHECK_VAR(*pspIRepNode);
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::GetAllRepNodes(CATListValCATBaseUnknown_var* pListOfNodes) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::GetAllRepNodes");
  KDN_CHECK_ASSERT(pListOfNodes != NULL);
  pListOfNodes->RemoveAll();
  int iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue* pValue = m_NodeHt.Next(iPosition)) pListOfNodes->Append(pValue->GetValue());
  KDN_RETURN_OK;
}

// The roots in the order of the registry (insertion order). The order in
// which a window shows its roots comes with the window refresh.
HRESULT KDNERepNodeContOnRepNodeCont::GetRepRootNodes(CATListValCATBaseUnknown_var* pListOfNodes,
                                                      const CATBoolean& bOnlyCurrent,
                                                      const CATBoolean& bFromRegistry) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::GetRepRootNodes");
  KDN_CHECK_ASSERT(pListOfNodes != NULL);
  pListOfNodes->RemoveAll();
  // While the window shows a valid tree it is the authority on the order of
  // the roots; otherwise (no window yet, nothing valid shown) and whenever
  // the caller asks for it, the registry gives them.
  CATBoolean bWindowIsValid = FALSE;
  HRESULT hr = KdnWindowContainsValidNodes(m_pKdnFrmNavigGraphicWindow, &bWindowIsValid);
  KDN_CHECK_HR(hr, "KdnWindowContainsValidNodes");
  CATListValCATBaseUnknown_var Roots;
  CATNavigBox* pBox = m_pKdnFrmNavigGraphicWindow ? m_pKdnFrmNavigGraphicWindow->GetNavigBox() : NULL;
  if (bWindowIsValid && !bFromRegistry && pBox) {
    // The list the box returns belongs to the caller.
    std::unique_ptr<CATListValCATBaseUnknown_var> pShownRoots(pBox->GetAllRoots());
    if (pShownRoots) Roots = *pShownRoots;
  } else if (TableUnchangedSince(m_RootsStamp)) {
    // No node filed, removed or relinked since the last look: the same roots.
    for (CATBaseUnknown* pRoot : m_RootsOfTable) Roots.Append(pRoot);
  } else {
    m_RootsStamp.bValid = false;
    m_RootsOfTable.clear();
    int iPosition = 0;
    while (KDNHashTableCatBaseUnknownValue* pValue = m_NodeHt.Next(iPosition)) {
      KDNIRepNode_var spIRepNodeOnNode(pValue->GetValue());
      KDN_CHECK_ASSERT(spIRepNodeOnNode != NULL_var);
      CATBoolean bIsRoot = FALSE;
      hr = spIRepNodeOnNode->IsRepRootNode(&bIsRoot);
      KDN_CHECK_HR(hr, "spIRepNodeOnNode->IsRepRootNode");
      if (bIsRoot) Roots.Append(pValue->GetValue());
    }
    for (int i = 1; i <= Roots.Size(); i++) m_RootsOfTable.push_back(static_cast<CATBaseUnknown*>(Roots[i]));
    StampTableScan(&m_RootsStamp);
  }
  for (int i = 1; i <= Roots.Size(); i++) {
    if (!bOnlyCurrent) {
      pListOfNodes->Append(Roots[i]);
      continue;
    }
    KDNIRepNode_var spIRepNodeOnNode(Roots[i]);
    KDN_CHECK_VAR(spIRepNodeOnNode);
    CATBoolean bIsAffected = FALSE;
    hr = spIRepNodeOnNode->PdmNodeIsIsAffectedByCurrentAction(&bIsAffected);
    KDN_CHECK_HR(hr, "spIRepNodeOnNode->PdmNodeIsIsAffectedByCurrentAction");
    if (bIsAffected) pListOfNodes->Append(Roots[i]);
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::FindCorrespondingRepNode(const KDNIRepNode_var& spIRepNodeOnParent,
                                                               const KDNIPdmNode_var& spIPdmNode,
                                                               KDNIRepNode_var* pspIRepNode) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::FindCorrespondingRepNode");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  KDN_CHECK_VAR(spIRepNodeOnParent);
  KDN_CHECK_VAR(spIPdmNode);
  // Rep keys are unique: the match is the tree node of the PDM node that has
  // the parent as its parent. Each candidate is asked about its own parent
  // link, so the cost follows the PDM node's tree nodes, not the parent's
  // children. A node of one parent answers from what it knows; the link is
  // asked for only otherwise.
  const KDNIRepNode* pParent = spIRepNodeOnParent;
  static const CATUnicodeString usRepToRep(kRepNodeContRepToRep);
  // Tree links are made in pairs: a parent without children in the tree is
  // no candidate's parent (a parent just made, or one shown for the first
  // time, has none yet).
  if (KDNENodeRelationsOnNode* pRelationsOfParent = KDNENodeRelationsOnNode::Of(spIRepNodeOnParent->GetImpl()))
    if (pRelationsOfParent->GetNodeCount(KDNENodeRelationsOnNode::RightSide, usRepToRep, nullptr) == 0)
      KDN_RETURN_OK;
  // The candidate, when it is the parent's child.
  KDNIRepNode_var spMatch;
  auto MatchCandidate = [&](const CATBaseUnknown_var& spCandidate) -> HRESULT {
    KDNIRepNode_var spIRepNodeFromPdmNode(spCandidate);
    KDN_CHECK_VAR(spIRepNodeFromPdmNode);
    KDNIRepNode_var spIRepNodeOnItsParent;
    HRESULT hr = spIRepNodeFromPdmNode->GetParent(&spIRepNodeOnItsParent);
    if (SUCCEEDED(hr)) {
      if (static_cast<const KDNIRepNode*>(spIRepNodeOnItsParent) == pParent) spMatch = spIRepNodeFromPdmNode;
      return S_OK;
    }
    KDNErrorUtil::ForgetError(hr);
    KDNINodeRelations_var spINodeRelationsFromPdmNode(spIRepNodeFromPdmNode);
    KDN_CHECK_VAR(spINodeRelationsFromPdmNode);
    CATBoolean bIsChild = FALSE;
    hr = spINodeRelationsFromPdmNode->LeftNodeExists(usRepToRep, spIRepNodeOnParent, &bIsChild);
    KDN_CHECK_HR(hr, "spINodeRelationsFromPdmNode->LeftNodeExists");
    if (bIsChild) spMatch = spIRepNodeFromPdmNode;
    return S_OK;
  };
  // Most PDM nodes have one tree node, or none yet: their tree links are read
  // in place, without a list.
  if (KDNENodeRelationsOnNode* pRelationsOfPdmNode = KDNENodeRelationsOnNode::Of(spIPdmNode->GetImpl())) {
    static const CATUnicodeString usPdmToRep(kRepNodeContPdmToRep);
    CATBaseUnknown* pSingle = nullptr;
    const int Count = pRelationsOfPdmNode->GetNodeCount(KDNENodeRelationsOnNode::RightSide, usPdmToRep, &pSingle);
    if (Count == 0) KDN_RETURN_OK;
    if (Count == 1 && pSingle) {
      HRESULT hr = MatchCandidate(CATBaseUnknown_var(pSingle));
      if (FAILED(hr)) return hr;
      if (!!spMatch) *pspIRepNode = spMatch;
      KDN_RETURN_OK;
    }
  }
  CATListValCATBaseUnknown_var RepNodesOfPdmNode;
  HRESULT hr = spIPdmNode->GetRepNodes(&RepNodesOfPdmNode, NULL_var);
  KDN_CHECK_HR(hr, "spIPdmNodeOnChild->GetRepNodes");
  for (int i = RepNodesOfPdmNode.Size(); i >= 1 && !spMatch; i--) {
    hr = MatchCandidate(RepNodesOfPdmNode[i]);
    if (FAILED(hr)) return hr;
  }
  if (!!spMatch) *pspIRepNode = spMatch;
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::CreateRelation(const CATUnicodeString& usRelationClass,
                                                     const KDNIRepNode_var& spIRepNodeOnLeftObject,
                                                     const KDNIRepNode_var& spIRepNodeOnRightObject,
                                                     const CATListValCATBaseUnknown_var& PdmRelNodesForInstances,
                                                     KDNDialogAttributeList& RelationAttributes) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::CreateRelation");
  KDN_CHECK_VAR(spIRepNodeOnLeftObject);
  KDN_CHECK_VAR(spIRepNodeOnRightObject);
  KDN_CHECK_VAR(m_spIPdmNodeCont);
  KDNIPdmNode_var spIPdmNodeOnLeftObject, spIPdmNodeOnRightObject;
  HRESULT hr = spIRepNodeOnLeftObject->GetPdmNode(&spIPdmNodeOnLeftObject, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnLeftObject->GetPdmNode");
  KDNIPdmObjNode_var spIPdmObjNodeOnLeftObject(spIPdmNodeOnLeftObject);
  KDN_CHECK_VAR(spIPdmObjNodeOnLeftObject);
  hr = spIRepNodeOnRightObject->GetPdmNode(&spIPdmNodeOnRightObject, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnRightObject->GetPdmNode");
  KDNIPdmObjNode_var spIPdmObjNodeOnRightObject(spIPdmNodeOnRightObject);
  KDN_CHECK_VAR(spIPdmObjNodeOnRightObject);

  CATUnicodeString usRightKey;
  hr = spIRepNodeOnRightObject->GetPdmNodeKey(&usRightKey, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeOnRightObject->GetPdmNodeKey");
  KDNIPdmNode_var spIPdmNodeInGraph;
  CATBoolean bPdmNodeExists = FALSE;
  hr = m_spIPdmNodeCont->GetPdmNodeByKey(usRightKey, &spIPdmNodeInGraph, &bPdmNodeExists);
  KDN_CHECK_HR(hr, "m_spIPdmNodeCont->GetPdmNodeByKey");
  KDN_CHECK_ASSERT(bPdmNodeExists);

  hr = m_spIPdmNodeCont->CreateRelationInPdmGraph(usRelationClass, spIPdmObjNodeOnLeftObject,
                                                  spIPdmObjNodeOnRightObject, PdmRelNodesForInstances,
                                                  &RelationAttributes);
  KDN_CHECK_HR(hr, "m_spIPdmNodeCont->CreateRelationInPdmGraph");
  KDN_RETURN_OK;
}
