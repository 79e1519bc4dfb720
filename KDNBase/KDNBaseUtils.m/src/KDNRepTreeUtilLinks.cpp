// Rep nodes made from PDM data for callers that show or load them: the rep
// trees of a query response, the rep nodes of the CATIA files that links
// lead to when a structure is loaded with its links, and the sub-structure
// of a CAD structure together with the nodes directly linked to it.

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIDOMDocument.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableOwner.h"
#include "KDNHashTableUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNTraceUtil.h"

namespace {

// Sets the container back to the nodes of the current action on every path.
class RepTreeLinksOnlyCurrent {
 public:
  explicit RepTreeLinksOnlyCurrent(const KDNIRepNodeCont_var& spIRepNodeCont) : m_spIRepNodeCont(spIRepNodeCont) {}
  ~RepTreeLinksOnlyCurrent() {
    const HRESULT hr = SetBack();
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  }
  // Sets the mode back now (once); its failure is the caller's.
  HRESULT SetBack() {
    if (!m_spIRepNodeCont) return S_OK;
    const KDNNodesToRetrieve eOnlyCurrent = ONLY_CURRENT_NODES;
    const HRESULT hr = m_spIRepNodeCont->SetPdmNodesToConsider(eOnlyCurrent);
    m_spIRepNodeCont = NULL_var;
    return hr;
  }
  RepTreeLinksOnlyCurrent(const RepTreeLinksOnlyCurrent&) = delete;
  RepTreeLinksOnlyCurrent& operator=(const RepTreeLinksOnlyCurrent&) = delete;

 private:
  KDNIRepNodeCont_var m_spIRepNodeCont;
};

// The rep node to load for a linked file: one of a container that a window
// shows when there is one, else the first the PDM node reports. None: null.
KDNIRepNode_var RepTreeLinksRepNodeToOpen(const KDNIPdmNode_var& spIPdmNode) {
  CATListValCATBaseUnknown_var RepNodes;
  HRESULT hr = spIPdmNode->GetRepNodes(&RepNodes, NULL_var);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return NULL_var;
  }
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    if (!spIRepNode) continue;
    KDNIRepNodeCont_var spIRepNodeCont;
    hr = spIRepNode->GetRepNodeContainer(&spIRepNodeCont);
    if (FAILED(hr) || !spIRepNodeCont) {
      if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
      continue;
    }
    CATBoolean bShown = FALSE;
    hr = spIRepNodeCont->KdnFrmWindowPtrIsSet(&bShown);
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && bShown) return spIRepNode;
  }
  return RepNodes.Size() > 0 ? KDNIRepNode_var(RepNodes[1]) : KDNIRepNode_var();
}

// Whether the failure carries a message for the user (a setting the site
// does not give, ...) rather than an internal error.
bool RepTreeLinksIsUsersMessage(HRESULT hr) {
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) return false;
  const bool bUsers = !KDNErrorUtil::IsInternalError(pError);
  pError->Release();
  return bUsers;
}

}  // namespace

HRESULT KDNRepTreeUtil::GetResultRepNodes(const CATIDOMDocument_var& spIDOMDocumentResponse,
                                          CATListValCATBaseUnknown_var* pRepNodes,
                                          unsigned char bReturnObjRefAttrTargets) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetResultRepNodes");
  KDN_CHECK_VAR(spIDOMDocumentResponse);
  KDN_CHECK_ASSERT(pRepNodes != NULL);
  pRepNodes->RemoveAll();
  KDNIPdmNodeCont_var spIPdmNodeCont;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATListValCATBaseUnknown_var ReadObjectNodes;
  hr = spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentResponse, &ReadObjectNodes, NULL, "function", FALSE, TRUE);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdatePdmGraph");
  KDNIRepNodeCont_var spIRepNodeCont;
  hr = KDNDocUtil::CreateRepNodeContainer(&spIRepNodeCont);
  KDN_CHECK_HR(hr, "KDNDocUtil::CreateRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  const KDNNodesToRetrieve eAllNodes = ALL_NODES;
  hr = spIRepNodeCont->SetPdmNodesToConsider(eAllNodes);
  KDN_CHECK_HR(hr, "spIRepNodeCont->SetPdmNodesToConsider");
  RepTreeLinksOnlyCurrent OnlyCurrentAtEnd(spIRepNodeCont);
  KDN_TRACE_LINE("KDNRepTreeUtil::GetQueryResultRepNodes -> ", "ReadObjectNodes.Size():'", ReadObjectNodes.Size(),
                 "'");
  // The loop is guarded: an error raised in it ends the loop, and the rep
  // nodes gathered so far stay. Only the user's message of a failed tree
  // build (below) leaves it as the call's failure.
  HRESULT hrUsersMessage = S_OK;
  CATTry {
    for (int i = 1; i <= ReadObjectNodes.Size(); i++) {
      KDNIPdmNode_var spIPdmNode(ReadObjectNodes[i]);
      KDN_CHECK_VAR_THROW(spIPdmNode);
      if (!bReturnObjRefAttrTargets) {
        CATBoolean bIsTarget = FALSE, bExists = FALSE;
        hr = spIPdmNode->GetKdnInfoAttr("KdnIsObjRefAttrTarget", &bIsTarget, FALSE, &bExists);
        if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
        if (SUCCEEDED(hr) && bExists && bIsTarget) {
          KDN_TRACE_LINE("KDNRepTreeUtil::GetResultRepNodes -> not returning '",
                         KDNTraceUtil::GetNodeString(spIPdmNode), "' because 'KdnIsObjRefAttrTarget' is TRUE");
          continue;
        }
      }
      CATListValCATBaseUnknown_var NewObjRepNodes;
      hr = spIRepNodeCont->UpdateRepTrees(spIPdmNode, NULL, TRUE, NULL, &NewObjRepNodes, TRUE);
      if (FAILED(hr)) {
        // What the site does not configure (a session setting every rep tree
        // reads) leaves no result to show: the user reads the message that
        // names it instead of an empty list. Any other failure leaves out
        // this node only.
        if (RepTreeLinksIsUsersMessage(hr)) {
          hrUsersMessage = hr;
          break;
        }
        KDN_CHECK_HR_TRACE(hr, "spIRepNodeCont->UpdateRepTrees");
        continue;
      }
      for (int j = 1; j <= NewObjRepNodes.Size(); j++) pRepNodes->Append(NewObjRepNodes[j]);
    }
  }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE("KDNRepTreeUtil::GetQueryResultRepNodes -> caught error:'",
                   pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
    if (pError) pError->Release();
    CATError::CATCleanLastError();
  }
  CATEndTry;
  if (FAILED(hrUsersMessage)) {
    pRepNodes->RemoveAll();
    const HRESULT hrCleanup = spIRepNodeCont->Cleanup();
    KDN_CHECK_HR_TRACE_FORGET(hrCleanup, "spIRepNodeCont->Cleanup");
    KDN_CHECK_HR(hrUsersMessage, "spIRepNodeCont->UpdateRepTrees");
  }
  // A container that holds no result would stay registered for the rest of
  // the session without anyone to clean it up.
  hr = OnlyCurrentAtEnd.SetBack();
  KDN_CHECK_HR(hr, "spIRepNodeCont->SetPdmNodesToConsider");
  if (pRepNodes->Size() == 0) {
    hr = spIRepNodeCont->Cleanup();
    KDN_CHECK_HR_TRACE(hr, "spIRepNodeCont->Cleanup");
  }
  KDN_RETURN_OK;
}

HRESULT KDNRepTreeUtil::GetRootRepNodesOfLinksToOpen(const CATListValCATBaseUnknown_var& LinkRelations,
                                                     const CATListValCATBaseUnknown_var& RepNodesToLoad,
                                                     CATListValCATBaseUnknown_var* pRootRepNodesOfLinksToOpen) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetRootRepNodesOfLinksToOpen");
  KDN_CHECK_ASSERT(pRootRepNodesOfLinksToOpen != NULL);
  if (LinkRelations.Size() == 0) KDN_RETURN_OK;
  // The files to open (PDM key to file object), the loaded keys and the
  // structure keys: call-local tables, emptied with their values at the end.
  KDN_CHECK_ASSERT(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
  CATHashTabKDNHashTableCatBaseUnknownValue FilesToOpenHt(KDNHashTableCatBaseUnknownValue::Hash,
                                                          KDNHashTableCatBaseUnknownValue::Compare,
                                                          KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  KDNHashTableOwner FilesToOpenOwner(&FilesToOpenHt);
  KDN_CHECK_ASSERT(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
  CATHashTabKDNHashTableStringValue LoadedKeysHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                 KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  KDNHashTableOwner LoadedKeysOwner(&LoadedKeysHt);
  KDN_CHECK_ASSERT(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
  CATHashTabKDNHashTableStringValue StructureKeysHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                    KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  KDNHashTableOwner StructureKeysOwner(&StructureKeysHt);

  // An option that cannot be read counts as absent: links are not followed
  // recursively.
  CATBoolean bRecursive = FALSE;
  HRESULT hr = KDNGlobVarsUtil::GetLoadWithLinksRecurse(&bRecursive);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::GetLoadWithLinksRecurse");
    bRecursive = FALSE;
  }
  CATUnicodeString usDocStructRelType;
  hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_DOC_STRUCT, &usDocStructRelType);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");

  // A look-up that fails or finds no value counts as absent.
  auto InSet = [](const CATUnicodeString& usKey, CATHashTabKDNHashTableStringValue& Set) {
    KDNHashTableValue* pFound = nullptr;
    const HRESULT hrFind = KDNHashTableUtil::Find(usKey, &Set, &pFound, FALSE);
    if (FAILED(hrFind)) KDNErrorUtil::ForgetError(hrFind);
    return SUCCEEDED(hrFind) && pFound != nullptr;
  };
  auto InStructure = [&](const CATUnicodeString& usKey) { return InSet(usKey, StructureKeysHt); };
  // A key already in the set stays as it is.
  auto AddToSet = [&](const CATUnicodeString& usKey, CATHashTabKDNHashTableStringValue& Set) -> HRESULT {
    if (InSet(usKey, Set)) return S_OK;
    KDNHashTableStringValue* pValue = new KDNHashTableStringValue(usKey, usKey);
    const HRESULT hrInsert = KDNHashTableUtil::Insert(pValue, &Set, FALSE, FALSE);
    if (FAILED(hrInsert)) delete pValue;
    return hrInsert;
  };

  for (int i = 1; i <= RepNodesToLoad.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodesToLoad[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATUnicodeString usKey;
    hr = spIRepNode->GetPdmNodeKey(&usKey, FALSE);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNodeKey");
    hr = AddToSet(usKey, LoadedKeysHt);
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    if (bRecursive) continue;
    KDNIPdmNode_var spIPdmNode;
    hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
    KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
    KDN_CHECK_VAR(spIPdmObjNode);
    const CATUnicodeString usObjKey = spIPdmNode->GetPdmKey();
    if (InStructure(usObjKey)) continue;
    hr = AddToSet(usObjKey, StructureKeysHt);
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    hr = GetChildStructureNodesRecursively(spIPdmObjNode, usDocStructRelType, &StructureKeysHt);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetChildStructureNodesRecursively");
  }

  for (int i = 1; i <= LinkRelations.Size(); i++) {
    KDNIPdmNode_var spIPdmNode(LinkRelations[i]);
    KDN_CHECK_VAR(spIPdmNode);
    KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
    KDN_CHECK_VAR(spIPdmRelNode);
    KDNIPdmObjNode_var spIPdmObjNodeOnRightObject;
    hr = spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRightObject);
    if (FAILED(hr) || !spIPdmObjNodeOnRightObject) {
      if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
      // A stale relation node: once more with the node the graph now holds.
      KDN_TRACE("error with PDM relation ", KDNTraceUtil::GetNodeString(spIPdmNode), "refreshing and trying again");
      hr = KDNGlobVarsUtil::RefreshPdmNode(&spIPdmNode);
      KDN_CHECK_HR(hr, "KDNGlobVarsUtil::RefreshPdmNode");
      spIPdmRelNode = spIPdmNode;
      KDN_CHECK_VAR(spIPdmRelNode);
      KDN_TRACE("after refresh: ", KDNTraceUtil::GetNodeString(spIPdmNode));
      hr = spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRightObject);
      KDN_CHECK_HR(hr, "spIPdmRelNode->GetRightObject");
    }
    KDN_CHECK_VAR(spIPdmObjNodeOnRightObject);
    CATBoolean bIsCatiaFile = FALSE;
    hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnRightObject, &bIsCatiaFile);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
    if (!bIsCatiaFile) continue;
    const KDNIPdmNode_var spIPdmNodeOnRight(spIPdmObjNodeOnRightObject);
    KDN_CHECK_VAR(spIPdmNodeOnRight);
    const CATUnicodeString usRightKey = spIPdmNodeOnRight->GetPdmKey();
    CATBoolean bIsDocStruct = FALSE;
    hr = spIPdmRelNode->IsA(usDocStructRelType, &bIsDocStruct);
    KDN_CHECK_HR(hr, "spIPdmRelNode->IsA");
    if (bIsDocStruct) {
      if (bRecursive) {
        hr = AddToSet(usRightKey, LoadedKeysHt);
        KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
      }
      continue;
    }
    if (!bRecursive) {
      KDNIPdmObjNode_var spIPdmObjNodeOnLeftObject;
      hr = spIPdmRelNode->GetLeftObject(&spIPdmObjNodeOnLeftObject);
      KDN_CHECK_HR(hr, "spIPdmRelNode->GetLeftObject");
      const KDNIPdmNode_var spIPdmNodeOnLeft(spIPdmObjNodeOnLeftObject);
      KDN_CHECK_VAR(spIPdmNodeOnLeft);
      if (!InStructure(spIPdmNodeOnLeft->GetPdmKey())) continue;
    }
    // A later relation to the same file takes the entry.
    KDNHashTableCatBaseUnknownValue* pFile = new KDNHashTableCatBaseUnknownValue(usRightKey, spIPdmObjNodeOnRightObject);
    hr = KDNHashTableUtil::Insert(pFile, &FilesToOpenHt, TRUE, FALSE);
    if (FAILED(hr)) delete pFile;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }

  // Nothing below can fail: the output changes only here.
  int iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue* pFile = FilesToOpenHt.Next(iPosition)) {
    if (bRecursive ? InSet(pFile->GetKey(), LoadedKeysHt) : InStructure(pFile->GetKey())) continue;
    const KDNIPdmObjNode_var spIPdmObjNodeOnFile(pFile->GetValue());
    if (!spIPdmObjNodeOnFile) continue;
    const KDNIPdmNode_var spIPdmNodeOnFile(spIPdmObjNodeOnFile);
    if (!spIPdmNodeOnFile) continue;
    const KDNIRepNode_var spIRepNodeToOpen = RepTreeLinksRepNodeToOpen(spIPdmNodeOnFile);
    if (!spIRepNodeToOpen) continue;
    pRootRepNodesOfLinksToOpen->InsertAt(1, spIRepNodeToOpen);
  }
  KDN_RETURN_OK;
}

HRESULT KDNRepTreeUtil::GetSubStructureAndDirectlyLinkedRepNodes(
    const KDNIRepNode_var& spIRepNodeOnCadStructureRootNode,
    CATListValCATBaseUnknown_var* pRepNodesOnStructureAndDirectlyLinkedNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetSubStructureAndDirectlyLinkedRepNodes");
  KDN_CHECK_VAR(spIRepNodeOnCadStructureRootNode);
  KDN_CHECK_ASSERT(pRepNodesOnStructureAndDirectlyLinkedNodes != NULL);
  CATListValCATBaseUnknown_var ObjRepNodes, RelRepNodes;
  HRESULT hr = GetAllExpandedSubStrucRepNodes(spIRepNodeOnCadStructureRootNode, &ObjRepNodes, &RelRepNodes);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetAllExpandedSubStrucRepNodes");
  ObjRepNodes.Append(spIRepNodeOnCadStructureRootNode);
  CATListValCATBaseUnknown_var LinkedRepNodes;
  for (int i = 1; i <= ObjRepNodes.Size(); i++) {
    KDNIRepNode_var spRepNodeOnCadStructureNode(ObjRepNodes[i]);
    KDN_CHECK_VAR(spRepNodeOnCadStructureNode);
    CATListValCATBaseUnknown_var ChildRels, ChildObjs;
    hr = spRepNodeOnCadStructureNode->GetDirectChildren(&ChildRels, &ChildObjs, TRUE);
    KDN_CHECK_HR(hr, "spRepNodeOnCadStructureNode->GetDirectChildren");
    for (int j = 1; j <= ChildObjs.Size(); j++) LinkedRepNodes.Append(ChildObjs[j]);
  }
  KDN_CHECK_ASSERT_THROW(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
  CATHashTabKDNHashTableStringValue SeenKeysHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                               KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  KDNHashTableOwner SeenKeysOwner(&SeenKeysHt);
  for (int i = 1; i <= LinkedRepNodes.Size(); i++) {
    KDNIRepNode_var spRepNodeOnReferencedNode(LinkedRepNodes[i]);
    KDN_CHECK_VAR(spRepNodeOnReferencedNode);
    CATUnicodeString usKey;
    hr = spRepNodeOnReferencedNode->GetPdmNodeKey(&usKey, FALSE);
    KDN_CHECK_HR(hr, "spRepNodeOnReferencedNode->GetPdmNodeKey");
    KDNHashTableValue* pSeen = nullptr;
    hr = KDNHashTableUtil::Find(usKey, &SeenKeysHt, &pSeen, FALSE);
    if (SUCCEEDED(hr) && pSeen) continue;
    KDNErrorUtil::ForgetError(hr);
    hr = KDNHashTableUtil::Insert(new KDNHashTableStringValue(usKey, usKey), &SeenKeysHt, FALSE, FALSE);
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    pRepNodesOnStructureAndDirectlyLinkedNodes->Append(LinkedRepNodes[i]);
  }
  KDN_RETURN_OK;
}
