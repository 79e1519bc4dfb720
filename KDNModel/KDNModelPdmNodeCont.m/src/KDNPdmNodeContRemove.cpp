// Editing the PDM graph: removing nodes (from the graph and, on request,
// from the PDM server first), the default root node, the deletions a server
// response announces, and writing the graph as XML for the saved session.
//
// Removing an object node re-enters the container: the node model removes
// the relation nodes next to it through the session's container. No walk of
// the node table is open while nodes are removed.

#include <string>
#include <unordered_map>
#include <vector>

#include "CATIDOMElement.h"
#include "CATIDOMNode.h"
#include "CATError.h"
#include "CATIProduct.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNEPdmNodeContOnPdmNodeCont.h"
#include "KDNEPdmNodeOnPdmNode.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNSyncReason.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

namespace {

const char* const kPdmNodeContRemoveConfigIdEntry = "KdnConfigId";

// Writes and forgets the error of a failure that does not fail the caller.
void PdmNodeContRemoveTraceFailure(HRESULT hr, const char* pCall, const char* pFile, int iLine) {
  CATUnicodeString usMessage;
  if (CATError* pError = CATError::CATGetLastError(hr)) {
    usMessage = pError->GetNLSMessage();
    pError->Release();
  }
  KDNErrorUtil::ForgetError(hr);
  KDN_ERROR_TRACE_LINE(pCall, " failed: ", usMessage, " File:[", pFile, "], Line:[", iLine, "]");
}

// The registered node under the key is this very node.
bool PdmNodeContRemoveIsRegistered(KDNNodeContainer* pCont, const CATBaseUnknown_var& spNode) {
  KDNINodeAttributes_var spINodeAttributes(spNode);
  if (!spINodeAttributes) return false;
  CATUnicodeString usKey;
  HRESULT hr = spINodeAttributes->GetKey(&usKey);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  CATBaseUnknown_var spRegistered;
  CATBoolean bFound = FALSE;
  hr = pCont->GetNodeByKey(usKey, &spRegistered, &bFound);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  return bFound && spRegistered == spNode;
}

// A deletion entry checked before anything is removed.
struct PdmNodeContRemoveEntry {
  int iIndex;
  CATUnicodeString usKey;
  KDNIPdmNode_var spIPdmNode;
  CATUnicodeString usConfigId;  // objects only; empty: the node is its own only generation
};

// The entries of iEntries still below spRoot, in their order: an entry
// whose element was taken out of the document since it was found is no
// longer one.
HRESULT PdmNodeContRemoveStillBelow(const CATIDOMElement_var& spRoot, const CATListValCATBaseUnknown_var& iEntries,
                                    CATListValCATBaseUnknown_var* pStillBelow) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::RemoveNodesToBeDeleted");
  pStillBelow->RemoveAll();
  const CATIDOMNode_var spIDOMRoot(spRoot);
  KDN_CHECK_VAR(spIDOMRoot);
  for (int i = 1; i <= iEntries.Size(); i++) {
    CATIDOMNode_var spIDOMNode(iEntries[i]);
    KDN_CHECK_VAR(spIDOMNode);
    bool bBelow = false;
    while (!!spIDOMNode && !bBelow) {
      CATIDOMNode_var spIDOMParent;
      const HRESULT hr = spIDOMNode->GetParentNode(spIDOMParent);
      KDN_CHECK_HR(hr, "spIDOMNode->GetParentNode");
      bBelow = !!spIDOMParent && spIDOMParent == spIDOMRoot;
      spIDOMNode = spIDOMParent;
    }
    if (bBelow) pStillBelow->Append(iEntries[i]);
  }
  KDN_RETURN_OK;
}

}  // namespace

// ---- the default root node ----

HRESULT KDNEPdmNodeContOnPdmNodeCont::RemoveDefaultRootNode() {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::RemoveDefaultRootNode");
  // Gone already (a clean-up, or a removal by key): nothing left to do.
  if (!NodeExists(KDNPdmNodeDefaultRootKey)) {
    m_bDefaultRootNodeExists = FALSE;
    KDN_RETURN_OK;
  }
  HRESULT hr = RemovePdmNodeFromContainer(CATUnicodeString(KDNPdmNodeDefaultRootKey), FALSE, TRUE);
  KDN_CHECK_HR(hr, "RemovePdmNodeFromContainer");
  m_bDefaultRootNodeExists = FALSE;
  KDN_RETURN_OK;
}

// ---- removal from the graph ----

HRESULT KDNEPdmNodeContOnPdmNodeCont::RemoveNodeFromPdmGraph(const CATUnicodeString& usPdmNodeKey,
                                                             CATBoolean bRemoveFromPdmSystem, CATBoolean bKeepRegistered,
                                                             CATBoolean bReportLinkedProducts,
                                                             CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::RemoveNodeFromPdmGraph");
  KDN_CHECK_ASSERT(usPdmNodeKey.GetLengthInChar() > 0);
  CATBaseUnknown_var spNode;
  CATBoolean bNodeFound = FALSE;
  HRESULT hr = GetNodeByKey(usPdmNodeKey, &spNode, &bNodeFound);
  KDN_CHECK_HR(hr, "GetNodeByKey");
  KDN_CHECK_ASSERT(bNodeFound);
  KDNIPdmNode_var spIPdmNode(spNode);
  KDN_CHECK_VAR(spIPdmNode);
  hr = RemoveNodeFromPdmGraph(&spIPdmNode, bRemoveFromPdmSystem, bKeepRegistered, bReportLinkedProducts,
                              pspIDOMDocumentOnResponse);
  KDN_CHECK_HR(hr, "RemoveNodeFromPdmGraph");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::RemoveNodeFromPdmGraph(KDNIPdmNode_var* pspIPdmNode,
                                                             CATBoolean bRemoveFromPdmSystem, CATBoolean bKeepRegistered,
                                                             CATBoolean bReportLinkedProducts,
                                                             CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::RemoveNodeFromPdmGraph");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  // Held here: the removal may drop the last other reference.
  KDNIPdmNode_var spIPdmNode = *pspIPdmNode;
  KDN_CHECK_VAR(spIPdmNode);
  HRESULT hr = S_OK;
  if (bRemoveFromPdmSystem) {
    // The server first: when it refuses, the graph stays as it is.
    hr = RemoveNodeFromPdmSystem(&spIPdmNode, pspIDOMDocumentOnResponse);
    KDN_CHECK_HR(hr, "RemoveNodeFromPdmSystem");
    bKeepRegistered = FALSE;
  }
  hr = g_KDNLoadManager.RemovePdmNodeData(spIPdmNode);
  if (FAILED(hr)) PdmNodeContRemoveTraceFailure(hr, "g_KDNLoadManager.RemovePdmNodeData", __FILE__, __LINE__);
  hr = RemovePdmNodeFromContainer(&spIPdmNode, bKeepRegistered, bReportLinkedProducts);
  KDN_CHECK_HR(hr, "RemovePdmNodeFromContainer");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::RemoveNodeFromPdmSystem(KDNIPdmNode_var* pspIPdmNode,
                                                              CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::RemoveNodeFromPdmSystem");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  KDN_CHECK_VAR(*pspIPdmNode);
  KDNINodeAttributes_var spINodeAttributes(*pspIPdmNode);
  KDN_CHECK_VAR(spINodeAttributes);
  KDNICommunicationServices_var spICommunicationServices;
  HRESULT hr = KDNCommUtil::GetCommComponent(&spICommunicationServices);
  KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  hr = spICommunicationServices->Delete(CATBaseUnknown_var(spINodeAttributes), pspIDOMDocumentOnResponse);
  KDN_CHECK_HR(hr, "spICommunicationServices->Delete");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::RemovePdmNodeFromContainer(const CATUnicodeString& usPdmNodeKey,
                                                                 CATBoolean bKeepRegistered,
                                                                 CATBoolean bReportLinkedProducts) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::RemovePdmNodeFromContainer");
  CATBaseUnknown_var spNode;
  CATBoolean bNodeFound = FALSE;
  HRESULT hr = GetNodeByKey(usPdmNodeKey, &spNode, &bNodeFound);
  KDN_CHECK_HR(hr, "GetNodeByKey");
  if (!bNodeFound) KDN_RETURN_FAIL;
  KDNIPdmNode_var spIPdmNode(spNode);
  KDN_CHECK_VAR(spIPdmNode);
  hr = RemovePdmNodeFromContainer(&spIPdmNode, bKeepRegistered, bReportLinkedProducts);
  KDN_CHECK_HR(hr, "RemovePdmNodeFromContainer");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::RemovePdmNodeFromContainer(KDNIPdmNode_var* pspIPdmNode,
                                                                 CATBoolean bKeepRegistered,
                                                                 CATBoolean bReportLinkedProducts) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::RemovePdmNodeFromContainer");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  KDNIPdmNode_var spIPdmNode = *pspIPdmNode;
  KDN_CHECK_VAR(spIPdmNode);
  HRESULT hr = S_OK;
  UndoNoteRelations(spIPdmNode, true);

  // An object takes the relation nodes next to it along (they come back
  // here, through the session's container, as relation nodes).
  KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  if (!!spIPdmObjNode) {
    hr = spIPdmObjNode->RemoveAllAdjacentPdmRelNodes(bKeepRegistered, bReportLinkedProducts);
    if (FAILED(hr))
      PdmNodeContRemoveTraceFailure(hr, "spIPdmObjNode->RemoveAllAdjacentPdmRelNodes", __FILE__, __LINE__);
  }

  // The tree nodes showing the node, each with its subtree. Each removal
  // takes one tree node off the node's list; a container that does not is a
  // fault, and the loop stops rather than spin.
  CATListValCATBaseUnknown_var RepNodes;
  hr = spIPdmNode->GetRepNodes(&RepNodes, NULL_var);
  KDN_CHECK_HR(hr, "spIPdmNode->GetRepNodes");
  if (RepNodes.Size() > 0) {
    KDNINodeAttributes_var spINodeAttributes(spIPdmNode);
    KDN_CHECK_VAR(spINodeAttributes);
    CATUnicodeString usKey;
    hr = spINodeAttributes->GetKey(&usKey);
    KDN_CHECK_HR(hr, "spINodeAttributes->GetKey");
    KDNIRepNode_var spIRepNodeFirst(RepNodes[1]);
    KDN_CHECK_VAR(spIRepNodeFirst);
    CATUnicodeString usDebugInfo = "Removing PDM node with Key [";
    usDebugInfo += usKey;
    usDebugInfo += "]";
    hr = spIRepNodeFirst->AddDebugInfoString(usDebugInfo, TRUE);
    KDN_CHECK_HR(hr, "spIRepNodeFirst->AddDebugInfoString");
    const int iStartCount = RepNodes.Size();
    for (int iRound = 1; RepNodes.Size() > 0; iRound++) {
      KDN_CHECK_ASSERT(iRound <= iStartCount);
      const int iCountBefore = RepNodes.Size();
      KDNIRepNode_var spIRepNode(RepNodes[iCountBefore]);
      KDN_CHECK_VAR(spIRepNode);
      if (KDNDebugUtil::IsTraceOn())
        KDNDebugUtil::WriteLine("KDNEPdmNodeContOnPdmNodeCont::RemovePdmNodeFromContainer -> removing rep node ",
                                KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIRepNode)));
      KDNIRepNodeCont_var spIRepNodeCont;
      hr = spIRepNode->GetRepNodeContainer(&spIRepNodeCont);
      KDN_CHECK_HR(hr, "spIRepNode->GetRepNodeContainer");
      KDN_CHECK_VAR(spIRepNodeCont);
      UndoNoteRepNodeRemoved(spIRepNode);
      hr = spIRepNodeCont->RecursiveRemoveRepTree(&spIRepNode, bReportLinkedProducts, TRUE);
      KDN_CHECK_HR(hr, "spIRepNodeCont->RecursiveRemoveRepTree");
      hr = spIPdmNode->GetRepNodes(&RepNodes, NULL_var);
      KDN_CHECK_HR(hr, "spIPdmNode->GetRepNodes");
      KDN_CHECK_ASSERT(RepNodes.Size() < iCountBefore);
    }
  }

  if (bKeepRegistered) KDN_RETURN_OK;

  hr = g_KDNLoadManager.RemovePdmNodeData(spIPdmNode);
  if (FAILED(hr)) PdmNodeContRemoveTraceFailure(hr, "g_KDNLoadManager.RemovePdmNodeData", __FILE__, __LINE__);
  CATBaseUnknown_var spNode(spIPdmNode);
  hr = RemoveNodeFromContainer(&spNode, NULL);
  KDN_CHECK_HR(hr, "RemoveNodeFromContainer");
  KDN_RETURN_OK;
}

// ---- the deletions of a response ----

HRESULT KDNEPdmNodeContOnPdmNodeCont::RemoveNodesToBeDeleted(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::RemoveNodesToBeDeleted");
  KDN_CHECK_VAR(spIDOMElement);
  CATListValCATBaseUnknown_var Entries[2];
  const char* const Kinds[2] = {"objectToDelete", "relationToDelete"};
  for (int iKind = 0; iKind < 2; iKind++) {
    HRESULT hr = KDNXmlUtil::GetXmlElementList(Kinds[iKind], spIDOMElement, FALSE, &Entries[iKind], "");
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetXmlElementList");
  }
  return RemoveNodesToBeDeleted(spIDOMElement, Entries);
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::RemoveNodesToBeDeleted(const CATIDOMElement_var& spIDOMElement,
                                                             const CATListValCATBaseUnknown_var (&iEntries)[2]) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::RemoveNodesToBeDeleted");
  KDN_CHECK_VAR(spIDOMElement);

  // Every entry is checked first (a key, a registered node of the named
  // kind); nothing is removed when one cannot be read.
  std::vector<PdmNodeContRemoveEntry> Objects, Relations;
  const char* const Kinds[2] = {"objectToDelete", "relationToDelete"};
  for (int iKind = 0; iKind < 2; iKind++) {
    const bool bObjects = iKind == 0;
    CATListValCATBaseUnknown_var Elements;
    HRESULT hr = PdmNodeContRemoveStillBelow(spIDOMElement, iEntries[iKind], &Elements);
    KDN_CHECK_HR(hr, "PdmNodeContRemoveStillBelow");
    for (int i = 1; i <= Elements.Size(); i++) {
      const int iIndex = i - 1;
      CATIDOMNode_var spIDOMNode(Elements[i]);
      KDN_CHECK_VAR(spIDOMNode);
      CATUnicodeString usKey;
      hr = KDNXmlUtil::GetCharData(spIDOMNode, &usKey, TRUE);
      KDN_CHECK_HR(hr, "KDNXmlUtil::GetCharData");
      KDN_CHECK_ASSERT(usKey.GetLengthInChar() > 0);
      CATBaseUnknown_var spNode;
      CATBoolean bNodeFound = FALSE;
      hr = GetNodeByKey(usKey, &spNode, &bNodeFound);
      KDN_CHECK_HR(hr, "GetNodeByKey");
      if (!bNodeFound) {
        KDN_TRACE_LINE("KDNEPdmNodeContOnPdmNodeCont::RemoveNodesToBeDeleted -> i:", iIndex,
                       ": PDM node to be deleted with key [", usKey, "] was not found, ignoring it");
        continue;
      }
      KDNIPdmNode_var spIPdmNode(spNode);
      KDN_CHECK_VAR(spIPdmNode);
      // An entry naming a node of the other kind is not applied.
      const bool bIsObject = !!KDNIPdmObjNode_var(spIPdmNode);
      if (bIsObject != bObjects) {
        KDN_ERROR_TRACE_LINE("WARNING: KDNEPdmNodeContOnPdmNodeCont::RemoveNodesToBeDeleted -> i:", iIndex, ": ",
                             Kinds[iKind], " [", usKey, "] names a ", bIsObject ? "object" : "relation",
                             " node, ignoring it");
        continue;
      }
      PdmNodeContRemoveEntry Entry = {iIndex, usKey, spIPdmNode, CATUnicodeString()};
      if (bObjects) {
        CATBoolean bExists = FALSE;
        hr = spIPdmNode->GetKdnInfoAttr(kPdmNodeContRemoveConfigIdEntry, &Entry.usConfigId, FALSE, &bExists, FALSE);
        if (FAILED(hr)) {
          KDNErrorUtil::ForgetError(hr);
          Entry.usConfigId = "";
        }
        Objects.push_back(Entry);
      } else {
        Relations.push_back(Entry);
      }
    }
  }

  // The generations of all objects in one walk of the table, by
  // configuration id, in table order.
  std::unordered_map<std::string, CATListValCATBaseUnknown_var> Generations;
  for (const PdmNodeContRemoveEntry& Entry : Objects)
    if (Entry.usConfigId.GetLengthInChar() > 0) Generations[Entry.usConfigId.ConvertToChar()];
  if (!Generations.empty()) {
    int iPosition = 0;
    while (KDNHashTableCatBaseUnknownValue* pValue = m_NodeHt.Next(iPosition)) {
      KDNIPdmNode_var spIPdmNodeOfEntry(pValue->GetValue());
      if (!spIPdmNodeOfEntry) continue;
      CATUnicodeString usConfigId;
      CATBoolean bExists = FALSE;
      HRESULT hr = spIPdmNodeOfEntry->GetKdnInfoAttr(kPdmNodeContRemoveConfigIdEntry, &usConfigId, FALSE, &bExists,
                                                     FALSE);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        continue;
      }
      if (usConfigId.GetLengthInChar() == 0) continue;
      auto Found = Generations.find(usConfigId.ConvertToChar());
      if (Found != Generations.end()) Found->second.Append(spIPdmNodeOfEntry);
    }
  }

  int iStep = 0;
  // Objects: every generation; a failure is traced and the rest go on. A
  // node taken along by an earlier entry (a shared generation) is not
  // removed twice.
  for (const PdmNodeContRemoveEntry& Entry : Objects) {
    CATListValCATBaseUnknown_var Nodes;
    if (Entry.usConfigId.GetLengthInChar() > 0) Nodes = Generations[Entry.usConfigId.ConvertToChar()];
    if (Nodes.Size() == 0) Nodes.Append(Entry.spIPdmNode);
    for (int j = 1; j <= Nodes.Size(); j++) {
      if (!PdmNodeContRemoveIsRegistered(this, Nodes[j])) continue;
      KDNIPdmNode_var spIPdmNode(Nodes[j]);
      KDN_CHECK_VAR(spIPdmNode);
      HRESULT hr = ApplyStep("delete", ++iStep);
      KDN_CHECK_HR(hr, "apply step");
      if (KDNDebugUtil::IsTraceOn()) {
        CATUnicodeString usDescription;
        HRESULT hrDescription = spIPdmNode->GetDescriptionString(&usDescription, FALSE);
        KDNErrorUtil::ForgetError(hrDescription);
        KDNDebugUtil::WriteLine("KDNEPdmNodeContOnPdmNodeCont::RemoveNodesToBeDeleted -> i:", Entry.iIndex,
                                ": removing PDM node [", usDescription, "] from PDM graph");
      }
      hr = RemovePdmNodeFromContainer(&spIPdmNode, FALSE, TRUE);
      if (FAILED(hr)) {
        PdmNodeContRemoveTraceFailure(hr, "RemovePdmNodeFromContainer", __FILE__, __LINE__);
        KDN_ERROR_TRACE_LINE("KDNEPdmNodeContOnPdmNodeCont::RemoveNodesToBeDeleted -> i:", Entry.iIndex, ": ",
                             KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNode)),
                             ": RemovePdmNodeFromContainer !");
      }
    }
  }

  // Relations: the named node only; a failure fails the operation.
  for (const PdmNodeContRemoveEntry& Entry : Relations) {
    if (PdmNodeContRemoveIsRegistered(this, Entry.spIPdmNode)) {
      KDNIPdmNode_var spIPdmNode = Entry.spIPdmNode;
      HRESULT hrStep = ApplyStep("delete", ++iStep);
      KDN_CHECK_HR(hrStep, "apply step");
      if (KDNDebugUtil::IsTraceOn()) {
        CATUnicodeString usDescription;
        HRESULT hrDescription = spIPdmNode->GetDescriptionString(&usDescription, FALSE);
        KDNErrorUtil::ForgetError(hrDescription);
        KDNDebugUtil::WriteLine("KDNEPdmNodeContOnPdmNodeCont::RemoveNodesToBeDeleted -> i:", Entry.iIndex,
                                ": removing PDM node [", usDescription, "] from PDM graph");
      }
      HRESULT hr = RemovePdmNodeFromContainer(&spIPdmNode, FALSE, TRUE);
      KDN_CHECK_HR(hr, "RemovePdmNodeFromContainer");
      hr = g_KDNLoadManager.RemovePartToFileRelToDeleteEntry(Entry.usKey, TRUE);
      KDN_CHECK_HR(hr, "g_KDNLoadManager.RemovePartToFileRelToDeleteEntry");
    } else {
      // Taken along by the removal of an object above: no longer in the
      // graph, so skipped as a key that is not registered.
      KDN_TRACE_LINE("KDNEPdmNodeContOnPdmNodeCont::RemoveNodesToBeDeleted -> i:", Entry.iIndex,
                     ": PDM node to be deleted with key [", Entry.usKey, "] was not found, ignoring it");
    }
  }
  KDN_RETURN_OK;
}

// ---- XML of the saved session ----

HRESULT KDNEPdmNodeContOnPdmNodeCont::ToXml(CATUnicodeString* pusXmlString) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  // The writers do not change the table; each element is built apart and
  // appended, so that the text grows once per node.
  int iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue* pValue = m_NodeHt.Next(iPosition)) {
    CATBaseUnknown_var spNode = pValue->GetValue();
    KDNIPdmNode_var spIPdmNode(spNode);
    KDN_CHECK_VAR(spIPdmNode);
    CATUnicodeString usElement;
    KDNIPdmObjNode_var spIPdmObjNode(spNode);
    if (!!spIPdmObjNode) {
      HRESULT hr = spIPdmObjNode->ToXml(&usElement, "", "", FALSE, FALSE, FALSE, NULL, NULL, FALSE);
      KDN_CHECK_HR(hr, "spIPdmObjNode->ToXml");
    } else {
      KDNIPdmRelNode_var spIPdmRelNode(spNode);
      if (!spIPdmRelNode) continue;
      HRESULT hr = spIPdmRelNode->ToXml(&usElement, "", "", FALSE, FALSE, FALSE);
      KDN_CHECK_HR(hr, "spIPdmRelNode->ToXml");
    }
    pusXmlString->Append(usElement);
  }
  KDN_RETURN_OK;
}
