// The PDM document's initialisation: the window's rep-node container with
// its default root, and the rebuild of the saved window from the content
// the persistence read (KDNEPersistentOnDoc::Load).
//
// The saved PDM nodes join the session's graph by PDM key, read only from
// the document's PDM-node section; a node the session already holds is kept
// as the session has it (it is at least as new as the saved one), only
// unknown keys are added. The rep trees are grown by the container's own
// tree update, steered by the saved relations to display and by stamping
// exactly the saved children of the node being rebuilt as current. The
// rebuild walks the saved trees with an explicit stack and a set of visited
// records, so neither a deep nor a crafted document can exhaust the stack.
// The window tells the document information whether it shows the file's
// whole content; a document not fully read is never saved over.

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CATErrorMacros.h"
#include "CATFormat.h"
#include "CATIDOMNode.h"
#include "CATMetaClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNode.h"
#include "KDNMessageUtil.h"
#include "KDNModelDocExtensions.h"
#include "KDNNodeRelationInfo.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlUtil.h"

CATImplementClass(KDNEInitOnDoc, DataExtension, CATBaseUnknown, KDNDoc);
CATImplementBOA(CATInit, KDNEInitOnDoc);

namespace {

std::string InitKeyText(const CATUnicodeString& usKey) { return usKey.ConvertToStdString(); }

// The key of a PDM-node element: the text of its one key attribute element;
// "" when it has none or several.
CATUnicodeString InitElementKey(const CATIDOMElement_var& spElement, const CATUnicodeString& usKeyAttr) {
  CATListValCATBaseUnknown_var KeyElements;
  HRESULT hr = KDNXmlUtil::GetElements(spElement, "a", "name", usKeyAttr, &KeyElements);
  if (FAILED(hr) || KeyElements.Size() != 1) {
    KDNErrorUtil::ForgetError(hr);
    return "";
  }
  CATUnicodeString usKey;
  hr = KDNXmlUtil::GetCharData(CATIDOMNode_var(CATIDOMElement_var(KeyElements[1])), &usKey, 1);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return "";
  }
  return usKey;
}

// Whether the saved record holds the attribute the rebuild reads; a record
// without it cannot be rebuilt (traced).
bool InitRecordHolds(const KDNKdnDocRepRecord& Record, const char* pcName) {
  if (Record.MissingAttributes.Locate(CATUnicodeString(pcName)) == 0) return true;
  KDN_TRACE_LINE("KDNEInitOnDoc -> the saved node '", Record.usRepKey, "' has no attribute '", pcName, "'");
  return false;
}

}  // namespace

KDNEInitOnDoc::KDNEInitOnDoc() : m_pRepNodeCont(NULL) {
  KDN_DEBUG_SCOPE("KDNEInitOnDoc::KDNEInitOnDoc");
  if (!KDNGlobVarsUtil::GetLoginOk()) {
    CATError* pInformation = KDNMessageUtil::LoginBeforeCreatingKDNDocWindowInformation();
    if (pInformation) {
      const HRESULT hr = KDNPromptUtil::PromptKdnMessage(pInformation);
      KDN_CHECK_HR_TRACE(hr, "KDNPromptUtil::PromptKdnMessage");
      pInformation->Release();
    }
  }
}

KDNEInitOnDoc::~KDNEInitOnDoc() {
  KDN_DEBUG_SCOPE("KDNEInitOnDoc::~KDNEInitOnDoc");
  if (m_pRepNodeCont) {
    KDNIRepNodeCont_var spIRepNodeCont(m_pRepNodeCont);
    if (!!spIRepNodeCont) {
      const HRESULT hr = spIRepNodeCont->Cleanup();
      KDN_CHECK_HR_TRACE(hr, "spIRepNodeCont->Cleanup");
    }
    m_pRepNodeCont->Release();
    m_pRepNodeCont = NULL;
  }
}

CATBaseUnknown* KDNEInitOnDoc::GetRootContainer(const char* iInterfaceName) {
  if (!m_pRepNodeCont || !iInterfaceName) return NULL;
  if (std::string(iInterfaceName) == "CATBaseUnknown") return m_pRepNodeCont;
  CATMetaClass* pMeta = CATGetMetaClassByName(iInterfaceName);
  if (!pMeta) return NULL;
  void* pInterface = NULL;
  if (FAILED(m_pRepNodeCont->QueryInterface(pMeta->GetClassId(), &pInterface)) || !pInterface) return NULL;
  // The container offers the interface: it is handed out itself, without a
  // reference (the query's one is given back through it; it lives as long
  // as the document).
  m_pRepNodeCont->Release();
  return m_pRepNodeCont;
}

void KDNEInitOnDoc::Init(CATBoolean) {
  KDN_DEBUG_SCOPE("KDNEInitOnDoc::Init");
  KDNEKdnDocInfoOnDoc* pDocInfo = KDNEKdnDocInfoOnDoc::Of(GetImpl());
  // The clipboard format of tree nodes, offered by PDM windows for the
  // frame's copy, paste and delete.
  SpecBindNativeFormat("KDNRepNode");
  CATTry {
    // The session's graph and the window's container, each with its
    // default root node.
    KDNIPdmNodeCont_var spIPdmNodeCont;
    HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
    KDN_CHECK_HR_THROW(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
    KDN_CHECK_VAR_THROW(spIPdmNodeCont);
    hr = spIPdmNodeCont->CreateDefaultRootNode();
    KDN_CHECK_HR_THROW(hr, "spIPdmNodeCont->CreateDefaultRootNode");
    if (!m_pRepNodeCont) {
      KDN_TRACE("KDNEInitOnDoc::Init -> instantiating 'KDNRepNodeCont'");
      void* pCont = NULL;
      hr = ::CATInstantiateComponent("KDNRepNodeCont", IID_CATBaseUnknown, &pCont);
      KDN_CHECK_HR_THROW(hr, "::CATInstantiateComponent");
      m_pRepNodeCont = static_cast<CATBaseUnknown*>(pCont);
    }
    KDNIRepNodeCont_var spIRepNodeCont(m_pRepNodeCont);
    KDN_CHECK_VAR_THROW(spIRepNodeCont);
    hr = spIRepNodeCont->CreateDefaultRootNode();
    KDN_CHECK_HR_THROW(hr, "spIRepNodeCont->CreateDefaultRootNode");

    KDN_CHECK_ASSERT_THROW(pDocInfo != NULL);
    std::unique_ptr<KDNKdnDocContent> pContent = pDocInfo->TakeLoadedContent();
    if (!KDNGlobVarsUtil::GetLoginOk()) {
      KDN_TRACE("KDNEInitOnDoc::Init -> no PDM login -> returning");
      // Read or not, the window does not show the file.
      if (pContent) pDocInfo->SetContentState(KDNEKdnDocInfoOnDoc::NotRead);
    } else if (!pContent) {
      KDN_TRACE("KDNEInitOnDoc::Init -> nothing read -> returning");
    } else {
      pDocInfo->SetLoadedFromKdnDoc(TRUE);
      pDocInfo->SetContentState(KDNEKdnDocInfoOnDoc::PartlyRead);
      CATBoolean bComplete = FALSE;
      hr = RebuildWindow(*pContent, &bComplete);
      KDN_CHECK_HR_THROW(hr, "RebuildWindow");
      if (bComplete) pDocInfo->SetContentState(KDNEKdnDocInfoOnDoc::FullyRead);
    }
  }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE("KDNEInitOnDoc::Init FAILED");
    if (pError) {
      KDN_TRACE_LINE(pError->GetNLSMessage());
      pError->Release();
    }
  }
  CATEndTry;
}

HRESULT KDNEInitOnDoc::RebuildWindow(KDNKdnDocContent& Content, CATBoolean* pbComplete) {
  KDN_DEBUG_SCOPE("KDNEInitOnDoc::RebuildWindow");
  KDN_CHECK_ASSERT(pbComplete != NULL);
  *pbComplete = FALSE;
  KDNIRepNodeCont_var spIRepNodeCont(m_pRepNodeCont);
  KDN_CHECK_VAR(spIRepNodeCont);
  KDNIPdmNodeCont_var spIPdmNodeCont;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  if (!Content.spPdmNodesElement) {
    // A root element without sections: an empty document.
    *pbComplete = TRUE;
    KDN_RETURN_OK;
  }
  CATBoolean bComplete = TRUE;

  // ---- the PDM nodes: keys the session holds stay as the session has them ----
  std::unordered_map<std::string, KDNIPdmNode_var> PdmNodeTable;
  CATUnicodeString usKeyAttr;
  hr = KDNSchemaUtil::GetKeyAttr(&usKeyAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetKeyAttr");
  {
    CATIDOMNode_var spSection(Content.spPdmNodesElement);
    KDN_CHECK_VAR(spSection);
    std::vector<CATIDOMElement_var> Known;
    for (const char* pcTag : {KDNKdnDocFile::ObjectTag, KDNKdnDocFile::RelationTag}) {
      CATListValCATBaseUnknown_var Elements;
      hr = KDNXmlUtil::GetElements(Content.spPdmNodesElement, pcTag, "", "", &Elements);
      KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
      for (int i = 1; i <= Elements.Size(); i++) {
        CATIDOMElement_var spElement(Elements[i]);
        KDN_CHECK_VAR(spElement);
        const CATUnicodeString usKey = InitElementKey(spElement, usKeyAttr);
        if (usKey.GetLengthInChar() == 0) continue;
        KDNIPdmNode_var spIPdmNode;
        CATBoolean bFound = FALSE;
        hr = spIPdmNodeCont->GetPdmNodeByKey(usKey, &spIPdmNode, &bFound);
        KDN_CHECK_HR(hr, "spIPdmNodeCont->GetPdmNodeByKey");
        if (!bFound || !spIPdmNode) continue;
        KDN_TRACE("KDNEInitOnDoc -> '", usKey, "' is kept as the session holds it");
        PdmNodeTable[InitKeyText(usKey)] = spIPdmNode;
        Known.push_back(spElement);
      }
    }
    for (const CATIDOMElement_var& spElement : Known) {
      hr = spSection->RemoveChild(CATIDOMNode_var(spElement));
      KDN_CHECK_HR(hr, "spSection->RemoveChild");
    }
  }
  CATIDOMElement_var spRoot;
  hr = Content.spDocument->GetDocumentElement(spRoot);
  KDN_CHECK_HR(hr, "GetDocumentElement");
  KDN_CHECK_VAR(spRoot);
  CATListValCATBaseUnknown_var ReadObjectNodes, ReadRelationNodes;
  hr = spIPdmNodeCont->UpdatePdmGraph(spRoot, &ReadObjectNodes, &ReadRelationNodes, KDNKdnDocFile::PdmNodesTag, TRUE,
                                      TRUE);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdatePdmGraph");
  for (const CATListValCATBaseUnknown_var* pList : {&ReadObjectNodes, &ReadRelationNodes}) {
    for (int i = 1; i <= pList->Size(); i++) {
      KDNIPdmNode_var spIPdmNode((*pList)[i]);
      KDN_CHECK_VAR(spIPdmNode);
      PdmNodeTable[InitKeyText(spIPdmNode->GetPdmKey())] = spIPdmNode;
    }
  }

  // ---- the saved records below the roots, by rep key (the reader left one
  // per key, the last of the file) ----
  KdnDocRecordTable OtherRecords;
  for (const KDNKdnDocRepRecord& Record : Content.OtherRecords) OtherRecords[InitKeyText(Record.usRepKey)] = &Record;

  // ---- the roots, all made before any subtree ----
  std::vector<std::pair<const KDNKdnDocRepRecord*, KDNIRepNode_var>> Pending;
  std::unordered_map<std::string, KDNIRepNode_var> FirstRootOfPdmNode;
  for (const KDNKdnDocRepRecord& Record : Content.RootRecords) {
    KDNIPdmNode_var spIPdmNode;
    CATBoolean bFound = FALSE;
    hr = spIPdmNodeCont->GetPdmNodeByKey(Record.usPdmKey, &spIPdmNode, &bFound);
    KDN_CHECK_HR(hr, "spIPdmNodeCont->GetPdmNodeByKey");
    if (!bFound || !spIPdmNode) {
      // A root the session's graph does not hold is left out.
      bComplete = FALSE;
      continue;
    }
    CATListValCATBaseUnknown_var NewlyCreatedObjRepNodes;
    const auto itFirst = FirstRootOfPdmNode.find(InitKeyText(Record.usPdmKey));
    if (itFirst == FirstRootOfPdmNode.end()) {
      hr = KDNPdmGraphUtil::SetCurrentActionIndex(&spIPdmNode);
      KDN_CHECK_HR(hr, "KDNPdmGraphUtil::SetCurrentActionIndex");
      KDN_TRACE("KDNEInitOnDoc::Init -> updating the action index on:", Record.usPdmKey);
      hr = spIRepNodeCont->UpdateRepTrees(spIPdmNode, NULL, TRUE, NULL, &NewlyCreatedObjRepNodes, TRUE);
      KDN_CHECK_HR(hr, "spIRepNodeCont->UpdateRepTrees");
    } else {
      // A second root of one PDM node: made beside the first.
      CATListValCATBaseUnknown_var Sources;
      Sources.Append(itFirst->second);
      hr = spIRepNodeCont->AddAsRepRootNodes(Sources, FALSE, FALSE, &NewlyCreatedObjRepNodes, NULL, 0);
      KDN_CHECK_HR(hr, "spIRepNodeCont->AddAsRepRootNodes");
    }
    KDN_CHECK_ASSERT(NewlyCreatedObjRepNodes.Size() == 1);
    KDNIRepNode_var spIRepNodeOnRoot(NewlyCreatedObjRepNodes[1]);
    KDN_CHECK_VAR(spIRepNodeOnRoot);
    if (itFirst == FirstRootOfPdmNode.end()) FirstRootOfPdmNode[InitKeyText(Record.usPdmKey)] = spIRepNodeOnRoot;
    Pending.push_back({&Record, spIRepNodeOnRoot});
  }

  // ---- the subtrees, depth first in the order of the new relation nodes ----
  // Records are told apart by themselves, not by their keys: a root may
  // share its rep key with another root or with a record below the roots.
  std::unordered_set<const KDNKdnDocRepRecord*> Visited;
  std::reverse(Pending.begin(), Pending.end());
  while (!Pending.empty()) {
    const KDNKdnDocRepRecord* pRecord = Pending.back().first;
    KDNIRepNode_var spIRepNode = Pending.back().second;
    Pending.pop_back();
    if (!Visited.insert(pRecord).second) {
      KDN_TRACE("KDNEInitOnDoc -> the saved node '", pRecord->usRepKey, "' is met again, not rebuilt twice");
      bComplete = FALSE;
      continue;
    }
    // Every attribute of the saved node is read for its rebuild; a node that
    // lacks one ends the reading there.
    for (const char* pcName : {KDNKdnDocFile::DisplayStringAttr, KDNKdnDocFile::RelationNamesAttr,
                               KDNKdnDocFile::RelationDirectionsAttr, KDNKdnDocFile::DirectChildPdmKeysAttr,
                               KDNKdnDocFile::DirectChildKeysAttr})
      KDN_CHECK_ASSERT(InitRecordHolds(*pRecord, pcName));
    KDN_TRACE("KDNEInitOnDoc::RecursiveCreateRepTree -> KDN node has attributes '", pRecord->usDisplayString, "', '",
              pRecord->usRepKey, "', '", pRecord->usPdmKey, "'");
    const CATListValCATUnicodeString& RelationNames = pRecord->RelationNames;
    const CATListValCATUnicodeString& RelationDirections = pRecord->RelationDirections;
    KDN_CHECK_ASSERT(RelationNames.Size() == RelationDirections.Size());
    CATListValKDNNodeRelationInfo NodeRelationInfos;
    for (int i = 1; i <= pRecord->RelationNames.Size(); i++) {
      NodeRelationInfos.Append(KDNNodeRelationInfo(pRecord->RelationNames[i], pRecord->RelationDirections[i]));
      KDN_TRACE("added node relation info '", pRecord->RelationNames[i], "' / '", pRecord->RelationDirections[i], "'");
    }

    // Only the saved children of this node are current for its update.
    for (int i = 1; i <= pRecord->DirectChildPdmKeys.Size(); i++) {
      const auto it = PdmNodeTable.find(InitKeyText(pRecord->DirectChildPdmKeys[i]));
      if (it == PdmNodeTable.end()) continue;
      KDNIPdmNode_var spIPdmNodeOnChild = it->second;
      hr = KDNPdmGraphUtil::SetCurrentActionIndex(&spIPdmNodeOnChild);
      KDN_CHECK_HR(hr, "KDNPdmGraphUtil::SetCurrentActionIndex");
    }
    CATListValCATBaseUnknown_var NewRelRepNodes, NewObjRepNodes;
    hr = spIRepNodeCont->UpdateRepTree(spIRepNode, &NodeRelationInfos, TRUE, &NewRelRepNodes, &NewObjRepNodes, TRUE,
                                       TRUE, FALSE, 0, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeCont->UpdateRepTree");
    KDN_TRACE("NewlyCreatedRelRepNodes:'", NewRelRepNodes.Size(), "', NewlyCreatedObjRepNodes:'",
              NewObjRepNodes.Size(), "'");

    // A new relation node belongs to the saved child of its PDM key; every
    // new one must have its record.
    std::vector<const KDNKdnDocRepRecord*> KdnDocChildNodes;
    CATBoolean bAllChildrenKept = TRUE;
    hr = FindCorrespondingKdnDocNodes(OtherRecords, NewRelRepNodes, *pRecord, &KdnDocChildNodes, &bAllChildrenKept);
    if (FAILED(hr)) return hr;
    if (!bAllChildrenKept) bComplete = FALSE;

    // Each new relation node with its saved record; the object below it with
    // the record its saved relation record names.
    std::vector<std::pair<const KDNKdnDocRepRecord*, KDNIRepNode_var>> Children;
    for (int i = 1; i <= NewRelRepNodes.Size(); i++) {
      KDNIRepNode_var spIRepNodeOnRel(NewRelRepNodes[i]);
      KDN_CHECK_VAR(spIRepNodeOnRel);
      CATUnicodeString usPdmKey;
      hr = spIRepNodeOnRel->GetPdmNodeKey(&usPdmKey, FALSE);
      KDN_CHECK_HR(hr, "spIRepNodeOnRel->GetPdmNodeKey");
      const KDNKdnDocRepRecord* pRelRecord = KdnDocChildNodes[static_cast<size_t>(i - 1)];
      Visited.insert(pRelRecord);
      KDN_CHECK_ASSERT(InitRecordHolds(*pRelRecord, KDNKdnDocFile::DirectChildKeysAttr));
      const CATListValCATUnicodeString& DirectChildObjRepNodeKeys = pRelRecord->DirectChildKeys;
      KDN_CHECK_ASSERT(DirectChildObjRepNodeKeys.Size() == 1);
      const auto itObj = OtherRecords.find(InitKeyText(DirectChildObjRepNodeKeys[1]));
      if (itObj == OtherRecords.end()) KDN_RETURN_FAIL;
      const KDNKdnDocRepRecord* pHashTableValueObj = itObj->second;
      KDN_CHECK_ASSERT(pHashTableValueObj != NULL);
      CATListValCATBaseUnknown_var RelChildren;
      hr = spIRepNodeOnRel->GetDirectChildren(&RelChildren, FALSE);
      KDN_CHECK_HR(hr, "spIRepNodeOnRel->GetDirectChildren");
      if (RelChildren.Size() == 0) {
        // A document-structure relation of another class gets no object on
        // the first level: the object is made below it by one more
        // first-level update, of the relation node itself (a relation node
        // shows the object at its far end).
        hr = spIRepNodeCont->UpdateRepTree(spIRepNodeOnRel, NULL, TRUE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL);
        KDN_CHECK_HR(hr, "spIRepNodeCont->UpdateRepTree");
        hr = spIRepNodeOnRel->GetDirectChildren(&RelChildren, FALSE);
        KDN_CHECK_HR(hr, "spIRepNodeOnRel->GetDirectChildren");
      }
      if (RelChildren.Size() != 1) {
        KDN_TRACE("KDNEInitOnDoc -> the relation node '", usPdmKey, "' has no object below it");
        bComplete = FALSE;
        continue;
      }
      KDNIRepNode_var spIRepNodeOnObj(RelChildren[1]);
      KDN_CHECK_VAR(spIRepNodeOnObj);
      Children.push_back({pHashTableValueObj, spIRepNodeOnObj});
    }
    for (auto it = Children.rbegin(); it != Children.rend(); ++it) Pending.push_back(*it);
  }
  *pbComplete = bComplete;
  KDN_RETURN_OK;
}

HRESULT KDNEInitOnDoc::FindCorrespondingKdnDocNodes(const KdnDocRecordTable& NonRootRepNodeHashTable,
                                                   const CATListValCATBaseUnknown_var& NewlyCreatedChildRepNodes,
                                                   const KDNKdnDocRepRecord& KdnDocNode,
                                                   std::vector<const KDNKdnDocRepRecord*>* pKdnDocChildNodes,
                                                   CATBoolean* pbAllChildrenKept) {
  KDN_DEBUG_SCOPE("KDNEInitOnDoc::FindCorrespondingKdnDocNodes");
  KDN_CHECK_ASSERT(pKdnDocChildNodes != NULL);
  KDN_CHECK_ASSERT(pbAllChildrenKept != NULL);
  pKdnDocChildNodes->clear();
  *pbAllChildrenKept = TRUE;

  // The saved children by their PDM keys (the first of a key counts).
  std::unordered_map<std::string, const KDNKdnDocRepRecord*> RepNodesOfPdmNodeKeysHashtable;
  for (int i = 1; i <= KdnDocNode.DirectChildKeys.Size(); i++) {
    const auto it = NonRootRepNodeHashTable.find(InitKeyText(KdnDocNode.DirectChildKeys[i]));
    if (it == NonRootRepNodeHashTable.end()) {
      KDN_TRACE("did not find rep node with key '", KdnDocNode.DirectChildKeys[i], "' !");
      KDN_RETURN_FAIL;
    }
    if (!RepNodesOfPdmNodeKeysHashtable.emplace(InitKeyText(it->second->usPdmKey), it->second).second) {
      KDN_TRACE("hash table key '", it->second->usPdmKey,
                "' already exists in 'RepNodesOfPdmNodeKeysHashtable', ERROR !");
      *pbAllChildrenKept = FALSE;
    }
  }
  KDN_TRACE("'", KdnDocNode.usDisplayString, "': new child rep nodes: ", NewlyCreatedChildRepNodes.Size(),
            ", saved children: ", KdnDocNode.DirectChildKeys.Size(), ", by PDM key: ",
            static_cast<int>(RepNodesOfPdmNodeKeysHashtable.size()));
  if (NewlyCreatedChildRepNodes.Size() < static_cast<int>(RepNodesOfPdmNodeKeysHashtable.size()))
    *pbAllChildrenKept = FALSE;

  for (int i = 1; i <= NewlyCreatedChildRepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnChild(NewlyCreatedChildRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnChild);
    CATUnicodeString usPdmKey;
    HRESULT hr = spIRepNodeOnChild->GetPdmNodeKey(&usPdmKey, FALSE);
    KDN_CHECK_HR(hr, "spIRepNodeOnChild->GetPdmNodeKey");
    const auto it = RepNodesOfPdmNodeKeysHashtable.find(InitKeyText(usPdmKey));
    if (it == RepNodesOfPdmNodeKeysHashtable.end()) {
      KDN_TRACE("did not find hash table key '", usPdmKey, "' in 'RepNodesOfPdmNodeKeysHashtable', ERROR !");
      continue;
    }
    pKdnDocChildNodes->push_back(it->second);
  }
  KDN_CHECK_ASSERT(NewlyCreatedChildRepNodes.Size() == static_cast<int>(pKdnDocChildNodes->size()));
  KDN_RETURN_OK;
}
