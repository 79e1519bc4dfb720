// The node container base: nodes by key, removal with relations and XML
// element, the container's own XML document, and the teardown.

#include "KDNNodeContainer.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "CATError.h"
#include "CATIDOMDocument.h"
#include "CATIDOMNode.h"
#include "KDNDebugUtil.h"
#include "KDNENodeRelationsOnNode.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNLoadManager.h"
#include "KDNNodeRelationList.h"
#include "KDNNodeTableEntry.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

KDNNodeContainer::KDNNodeContainer()
    : m_NodeHt(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare,
               KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_XXLARGE)) {
  KDN_DEBUG_SCOPE("KDNNodeContainer::KDNNodeContainer");
  CATIDOMElement_var spIDOMElementOnRoot;
  HRESULT hr = GetXmlDocumentRootElement(&spIDOMElementOnRoot);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("GetXmlDocumentRootElement FAILED");
  }
}

KDNNodeContainer::~KDNNodeContainer() {
  UnlinkAllNodes();
  m_spIDOMElementOnXmlDocumentRoot = NULL_var;
}

HRESULT KDNNodeContainer::GetXmlDocumentRootElement(CATIDOMElement_var* pspIDOMElementOnRoot) {
  KDN_DEBUG_SCOPE("KDNNodeContainer::GetXmlDocumentRootElement");
  KDN_CHECK_ASSERT(pspIDOMElementOnRoot != NULL);
  if (!m_spIDOMElementOnXmlDocumentRoot) {
    CATIDOMDocument_var spIDOMDocumentOnDefaultXmlDoc;
    HRESULT hr = KDNXmlUtil::CreateEmptyDOMDocument("root", &spIDOMDocumentOnDefaultXmlDoc);
    KDN_CHECK_HR(hr, "KDNXmlUtil::CreateEmptyDOMDocument");
    KDN_CHECK_VAR(spIDOMDocumentOnDefaultXmlDoc);
    hr = spIDOMDocumentOnDefaultXmlDoc->GetDocumentElement(m_spIDOMElementOnXmlDocumentRoot);
    KDN_CHECK_HR(hr, "spIDOMDocumentOnDefaultXmlDoc->GetDocumentElement");
    KDN_CHECK_VAR(m_spIDOMElementOnXmlDocumentRoot);
  }
  *pspIDOMElementOnRoot = m_spIDOMElementOnXmlDocumentRoot;
  KDN_RETURN_OK;
}

HRESULT KDNNodeContainer::GetNodeByKey(const CATUnicodeString& usKey, CATBaseUnknown_var* pspBaseUnknownOnNode,
                                       CATBoolean* pbNodeFound) {
  KDN_DEBUG_SCOPE("KDNNodeContainer::GetNodeByKey");
  KDN_CHECK_ASSERT(pspBaseUnknownOnNode != NULL);
  KDN_CHECK_ASSERT(pbNodeFound != NULL);
  *pbNodeFound = FALSE;
  KDNHashTableValue* pValue = nullptr;
  HRESULT hr = KDNHashTableUtil::Find(usKey, &m_NodeHt, &pValue, 1);
  if (FAILED(hr) || !pValue) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  *pbNodeFound = TRUE;
  *pspBaseUnknownOnNode = static_cast<KDNHashTableCatBaseUnknownValue*>(pValue)->GetValue();
  KDN_CHECK_VAR(*pspBaseUnknownOnNode);
  KDN_RETURN_OK;
}

CATBoolean KDNNodeContainer::NodeExists(const CATUnicodeString& usKey) {
  KDN_DEBUG_SCOPE("KDNNodeContainer::NodeExists");
  CATBaseUnknown_var spNode;
  CATBoolean bNodeFound = FALSE;
  HRESULT hr = GetNodeByKey(usKey, &spNode, &bNodeFound);
  if (FAILED(hr)) {
    // The failure is the internal error of the call (the callee's own when it
    // filed one); its text goes to the trace and the error goes no further.
    CATError* pError = CATError::CATGetLastError(hr);
    if (!pError)
      pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "GetNodeByKey", __FILE__, __LINE__);
    if (pError) {
      KDN_TRACE(pError->GetNLSMessage());
      pError->Release();
    }
    KDNErrorUtil::ForgetError(hr);
  }
  return bNodeFound;
}

HRESULT KDNNodeContainer::RemoveNodeFromContainer(const CATUnicodeString& usKey) {
  KDN_DEBUG_SCOPE("KDNNodeContainer::RemoveNodeFromContainer");
  CATBaseUnknown_var spNode;
  CATBoolean bNodeFound = FALSE;
  HRESULT hr = GetNodeByKey(usKey, &spNode, &bNodeFound);
  KDN_CHECK_HR(hr, "GetNodeByKey");
  if (!bNodeFound) KDN_RETURN_FAIL;
  hr = RemoveNodeFromContainer(&spNode, nullptr);
  KDN_CHECK_HR(hr, "RemoveNodeFromContainer");
  KDN_RETURN_OK;
}

HRESULT KDNNodeContainer::RemoveNodeFromContainer(CATBaseUnknown_var* pspBaseUnknownOnNode,
                                                  CATBaseUnknown_var* pspBaseUnknownOnNodeToTransferRelationsTo) {
  KDN_DEBUG_SCOPE("KDNNodeContainer::RemoveNodeFromContainer");
  KDN_CHECK_ASSERT(pspBaseUnknownOnNode != NULL);
  KDN_CHECK_VAR(*pspBaseUnknownOnNode);
  // Held here: the table's reference may be the last one.
  CATBaseUnknown_var spNode = *pspBaseUnknownOnNode;
  KDNINodeRelations_var spINodeRelationsOnNode(spNode);
  KDN_CHECK_VAR(spINodeRelationsOnNode);

  // Relations: taken off, or handed over to the target.
  const bool bWithTarget = pspBaseUnknownOnNodeToTransferRelationsTo != NULL;
  CATBaseUnknown_var spTarget;
  HRESULT hr = S_OK;
  if (bWithTarget) {
    KDN_CHECK_VAR(*pspBaseUnknownOnNodeToTransferRelationsTo);
    spTarget = *pspBaseUnknownOnNodeToTransferRelationsTo;
    KDNINodeRelations_var spINodeRelationsOnNodeToTransferRelationsTo(spTarget);
    KDN_CHECK_VAR(spINodeRelationsOnNodeToTransferRelationsTo);
    hr = spINodeRelationsOnNode->RemoveAllRels(&spINodeRelationsOnNodeToTransferRelationsTo);
  } else {
    hr = spINodeRelationsOnNode->RemoveAllRels(NULL);
  }
  KDN_CHECK_HR(hr, "KDNINodeRelations::RemoveAllRels");

  // XML element: out of its parent.
  KDNINodeAttributes_var spINodeAttributesOnNode(spNode);
  KDN_CHECK_VAR(spINodeAttributesOnNode);
  CATIDOMElement_var spIDOMElement;
  hr = spINodeAttributesOnNode->GetXmlElement(&spIDOMElement);
  KDN_CHECK_HR(hr, "spINodeAttributesOnNode->GetXmlElement");
  if (!!spIDOMElement) {
    CATIDOMNode_var spIDOMNode(spIDOMElement);
    KDN_CHECK_VAR(spIDOMNode);
    CATIDOMNode_var spIDOMNodeOnParent;
    hr = spIDOMNode->GetParentNode(spIDOMNodeOnParent);
    KDN_CHECK_HR(hr, "spIDOMNode->GetParentNode");
    if (!!spIDOMNodeOnParent) {
      CATIDOMNode_var spIDOMNodeRemoved;
      hr = spIDOMNodeOnParent->RemoveChild(spIDOMNode, spIDOMNodeRemoved);
      KDN_CHECK_HR(hr, "spIDOMNodeOnParent->RemoveChild");
    }
  }

  // Keys.
  CATUnicodeString usKey, usNewKey;
  hr = spINodeAttributesOnNode->GetKey(&usKey);
  KDN_CHECK_HR(hr, "spINodeAttributesOnNode->GetKey");
  if (bWithTarget) {
    KDNINodeAttributes_var spINodeAttributesOnNewNode(spTarget);
    KDN_CHECK_VAR(spINodeAttributesOnNewNode);
    hr = spINodeAttributesOnNewNode->GetKey(&usNewKey);
    KDN_CHECK_HR(hr, "spINodeAttributesOnNewNode->GetKey");
  }
  if (usNewKey.GetLengthInChar() > 0 && usNewKey != usKey)
    KDN_TRACE_LINE("KDNNodeContainer::RemoveNodeFromContainer -> keys are not equal ('", usKey, "'/'", usNewKey,
                   "' !");

  // Table. The load registry's kept look-ups may hold the node.
  KDNLoadManager::NotePdmGraphChange(usKey);
  if (usNewKey.GetLengthInChar() > 0 && usNewKey != usKey) KDNLoadManager::NotePdmGraphChange(usNewKey);
  if (!bWithTarget) {
    hr = KDNHashTableUtil::Remove(usKey, &m_NodeHt, 1, 1);
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Remove");
  } else {
    KDNHashTableCatBaseUnknownValue* pValue = new KDNNodeTableEntry(usNewKey, spTarget);
    hr = KDNHashTableUtil::Insert(pValue, &m_NodeHt, 1, 0);
    if (FAILED(hr)) delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

HRESULT KDNNodeContainer::PrintNodeRelations() {
  KDN_DEBUG_SCOPE("KDNNodeContainer::PrintNodeRelations");
  int iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue* pValue = m_NodeHt.Next(iPosition)) {
    CATBaseUnknown_var spBaseUnknownOnNode = pValue->GetValue();
    KDN_CHECK_VAR(spBaseUnknownOnNode);
    HRESULT hr = KDNTraceUtil::PrintKdnRelations(spBaseUnknownOnNode);
    KDN_CHECK_HR(hr, "KDNTraceUtil::PrintKdnRelations");
  }
  KDN_RETURN_OK;
}

HRESULT KDNNodeContainer::UnlinkAllNodes() {
  KDN_DEBUG_SCOPE("KDNNodeContainer::UnlinkAllNodes");
  // The nodes are held aside while their relations are taken off, so that no
  // node ends while the table is walked.
  // A link between two nodes of the table is dropped by each of them on its
  // own side, without asking the other; links to nodes outside the table
  // are taken off both ends. The nodes are kept in the order of their
  // components' addresses: that order answers which nodes are going (one
  // block, searched by halves), and the nodes nobody else holds end in it,
  // so that the memory of nodes made one after the other is given back
  // together rather than in the table's order.
  // The order is worked out on plain pointers (the table holds the nodes
  // meanwhile), then the nodes are held in it.
  std::vector<std::pair<const CATBaseUnknown*, CATBaseUnknown*>> Order;
  Order.reserve(static_cast<size_t>(m_NodeHt.Size()));
  int iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue* pValue = m_NodeHt.Next(iPosition)) {
    const CATBaseUnknown_var& spNode = pValue->GetValue();
    if (!!spNode) Order.emplace_back(KDNNodeRelationList::Identity(spNode), static_cast<CATBaseUnknown*>(spNode));
  }
  std::sort(Order.begin(), Order.end(), [](const auto& A, const auto& B) {
    return std::less<const CATBaseUnknown*>()(A.first, B.first);
  });
  std::vector<const CATBaseUnknown*> Going;
  Going.reserve(Order.size());
  std::vector<CATBaseUnknown_var> Nodes;
  Nodes.reserve(Order.size());
  for (const auto& Node : Order) {
    Going.push_back(Node.first);
    Nodes.emplace_back(Node.second);
  }
  for (const CATBaseUnknown_var& spNode : Nodes) {
    KDNINodeRelations_var spINodeRelations(spNode);
    if (!spINodeRelations) continue;
    KDNENodeRelationsOnNode* pRelations = KDNENodeRelationsOnNode::OfInterface(spINodeRelations);
    HRESULT hr = pRelations ? pRelations->DropAllRelsAtTeardown(Going) : spINodeRelations->RemoveAllRels(NULL);
    KDN_CHECK_HR_TRACE(hr, "KDNINodeRelations::RemoveAllRels");
  }
  // The table's entries go at once: no node ends while they go (all are
  // held here), so nothing can look at the table meanwhile.
  std::vector<KDNHashTableCatBaseUnknownValue*> Entries;
  Entries.reserve(static_cast<size_t>(m_NodeHt.Size()));
  iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue* pValue = m_NodeHt.Next(iPosition)) Entries.push_back(pValue);
  KDNLoadManager::NotePdmGraphChange();
  m_NodeHt.RemoveAll();
  for (KDNHashTableCatBaseUnknownValue* pValue : Entries) delete pValue;
  for (CATBaseUnknown_var& spNode : Nodes) spNode = NULL_var;
  KDN_RETURN_OK;
}
