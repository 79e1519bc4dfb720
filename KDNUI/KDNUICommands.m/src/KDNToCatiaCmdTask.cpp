// The load-from-PDM task: the temporary PDM window, the structure request,
// the expand-mode check, the PDM graph, the files of the structure, the
// rep-node trees, the hand-over and the end steps.

#include <new>
#include <vector>

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmWindow.h"
#include "CATIDOMDocument.h"
#include "CATIDOMNodeList.h"
#include "CATIEditor.h"
#include "CATIProgressTaskUI.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNExpandUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNILoadCtx.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNLoadCmd.h"
#include "KDNMessageUtil.h"
#include "KDNNodeRelationInfo.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNToCatiaCmd.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNXmlUtil.h"

namespace {

void ToCatiaProgress(CATIProgressTaskUI* pIProgressTaskUI, int iPosition) {
  if (pIProgressTaskUI) pIProgressTaskUI->SetProgress(iPosition);
}

void ToCatiaTraceFailure(HRESULT hr, const char* iCall) {
  if (SUCCEEDED(hr)) return;
  KDN_CHECK_HR_TRACE(hr, iCall);
  KDNErrorUtil::ForgetError(hr);
}

// The end steps that give back what the task took: the container shows the
// current nodes again, files set aside for the load get their names back
// (whichever step failed, the user's cancel included) and the temporary
// PDM document is closed.
void ToCatiaGiveBack(const KDNIRepNodeCont_var& spIRepNodeCont, unsigned char bFilesSetAside,
                     CATIEditor_var& spIEditorOnTempDoc) {
  if (!!spIRepNodeCont)
    ToCatiaTraceFailure(spIRepNodeCont->SetPdmNodesToConsider(ONLY_CURRENT_NODES),
                        "spIRepNodeCont->SetPdmNodesToConsider");
  if (bFilesSetAside)
    ToCatiaTraceFailure(KDNFileUtil::RemovePrefixFromFilesInExMap(), "KDNFileUtil::RemovePrefixFromFilesInExMap");
  if (!!spIEditorOnTempDoc)
    ToCatiaTraceFailure(KDNDocUtil::CloseCurrentDocument(&spIEditorOnTempDoc), "KDNDocUtil::CloseCurrentDocument");
}

// What the task lends a load that goes on after the task: given back, as
// the task's end steps would have, when the load is destroyed.
class KDNToCatiaLentWork : public CATBaseUnknown {
 public:
  KDNIRepNodeCont_var spIRepNodeCont;
  CATIEditor_var spIEditorOnTempDoc;
  unsigned char bFilesSetAside = FALSE;
  unsigned char bCleanupContainer = FALSE;
  ~KDNToCatiaLentWork() override {
    ToCatiaGiveBack(spIRepNodeCont, bFilesSetAside, spIEditorOnTempDoc);
    if (bCleanupContainer && !!spIRepNodeCont) ToCatiaTraceFailure(spIRepNodeCont->Cleanup(), "spIRepNodeCont->Cleanup");
  }
};

}  // namespace

HRESULT KDNToCatiaCmd::PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void*, KDNIRepNode_var* pspIRepNodeOnRoot) {
  KDN_DEBUG_SCOPE("KDNToCatiaCmd::PerformTask");
  const unsigned char bBatchMode = KDNGlobVarsUtil::GetUseBatchMode() ? TRUE : FALSE;
  KDNIRepNodeCont_var spIRepNodeCont;
  CATIEditor_var spIEditorOnTempDoc;
  unsigned char bFilesSetAside = FALSE;
  HRESULT hr = S_OK;
  CATError* pCaught = nullptr;
  CATTry {
    hr = RunTask(pIProgressTaskUI, bBatchMode, &spIRepNodeCont, &spIEditorOnTempDoc, &bFilesSetAside,
                 pspIRepNodeOnRoot);
  }
  CATCatch(CATError, pError) {
    pCaught = pError;
    hr = E_FAIL;
  }
  CATEndTry;

  CATError* pError = nullptr;
  if (FAILED(hr)) {
    pError = pCaught ? pCaught : CATError::CATGetLastError(hr);
    if (!pError)
      pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "KDNToCatiaCmd::RunTask", __FILE__,
                                              __LINE__);
    CATError::CATCleanLastError();
    KDN_TRACE("caught error ('", pError ? pError->GetNLSMessage() : CATUnicodeString(), "')");
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
  }

  // The loads that go on keep the window, the trees and the set-aside files
  // until the last of them has ended.
  std::vector<KDNLoadCmd*> LoadsGoingOn;
  LoadsGoingOn.swap(m_LoadsGoingOn);
  if (!LoadsGoingOn.empty()) {
    KDNToCatiaLentWork* pLent = new (std::nothrow) KDNToCatiaLentWork();
    if (pLent) {
      pLent->spIRepNodeCont = spIRepNodeCont;
      pLent->spIEditorOnTempDoc = spIEditorOnTempDoc;
      pLent->bFilesSetAside = bFilesSetAside;
      if (bBatchMode && !!m_spIRepNodeContOfBatch && m_spIRepNodeContOfBatch == spIRepNodeCont) {
        pLent->bCleanupContainer = TRUE;
        m_spIRepNodeContOfBatch = NULL_var;
      }
      const CATBaseUnknown_var spLent(pLent);
      pLent->Release();
      for (KDNLoadCmd* pLoadGoingOn : LoadsGoingOn) pLoadGoingOn->KeepUntilEnd(spLent);
      spIRepNodeCont = NULL_var;
      spIEditorOnTempDoc = NULL_var;
      bFilesSetAside = FALSE;
    }
  }

  // The end steps, whatever happened above.
  ToCatiaGiveBack(spIRepNodeCont, bFilesSetAside, spIEditorOnTempDoc);
  ToCatiaTraceFailure(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                      "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");

  // The failure, already shown, goes back to the caller with its error.
  if (pError) return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
  KDN_RETURN_OK;
}

HRESULT KDNToCatiaCmd::RunTask(CATIProgressTaskUI* pIProgressTaskUI, unsigned char bBatchMode,
                               KDNIRepNodeCont_var* pspIRepNodeCont, CATIEditor_var* pspIEditorOnTempDoc,
                               unsigned char* pbFilesSetAside, KDNIRepNode_var* pspIRepNodeOnRoot) {
  KDN_DEBUG_SCOPE("KDNToCatiaCmd::RunTask");
  m_LoadsGoingOn.clear();
  KDN_CHECK_ASSERT(pIProgressTaskUI != NULL || bBatchMode);

  // The temporary PDM window, never shown; in batch mode a bare container.
  if (!bBatchMode) {
    KDNIKdnFrmWindow_var spIKdnFrmWindow;
    CATFrmWindow* pFrmWindow = nullptr;
    KDN_CHECK_HR(KDNDocUtil::CreateNewKdnDocument(&spIKdnFrmWindow, pspIEditorOnTempDoc, &pFrmWindow),
                 "KDNDocUtil::CreateNewKdnDocument");
    KDN_CHECK_VAR(spIKdnFrmWindow);
    KDN_CHECK_ASSERT(pFrmWindow != NULL);
    pFrmWindow->SetVisibility(4);
    KDN_CHECK_HR(spIKdnFrmWindow->GetRepNodeContainer(pspIRepNodeCont), "spIKdnFrmWindow->GetRepNodeContainer");
  } else {
    if (!!m_spIRepNodeContOfBatch) KDNErrorUtil::ForgetError(m_spIRepNodeContOfBatch->Cleanup());
    KDN_CHECK_HR(KDNDocUtil::CreateRepNodeContainer(pspIRepNodeCont), "KDNDocUtil::CreateRepNodeContainer");
    m_spIRepNodeContOfBatch = *pspIRepNodeCont;
  }
  const KDNIRepNodeCont_var spIRepNodeCont = *pspIRepNodeCont;
  KDN_CHECK_VAR(spIRepNodeCont);
  if (pIProgressTaskUI && !bBatchMode) {
    pIProgressTaskUI->SetRange(0, 10);
    pIProgressTaskUI->SetProgress(5);
  }

  // The structure the document stands for.
  KDNICommunicationServices_var spICommunicationServices;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  HRESULT hr = spICommunicationServices->GetPdmStructureForToCatia(
      m_usParametersFromSender, m_htAdditionalPdmRequestAttributes, &spIDOMDocumentOnResponse);
  if (FAILED(hr)) return hr;
  KDN_CHECK_VAR(spIDOMDocumentOnResponse);
  ToCatiaProgress(pIProgressTaskUI, 6);

  // An answer without a structure (the server refused the document, its
  // messages already listed) loads nothing: a plain failure, not a missing
  // element.
  CATIDOMNodeList_var spIDOMNodeListOnRoots;
  unsigned int uiRoots = 0;
  if (SUCCEEDED(spIDOMDocumentOnResponse->GetElementsByTagName("rootNode", spIDOMNodeListOnRoots)) &&
      !!spIDOMNodeListOnRoots && SUCCEEDED(spIDOMNodeListOnRoots->GetLength(uiRoots)) && uiRoots == 0)
    KDN_RETURN_ERROR(new KDNError("KDNToCatiaCmd.NoStructureInAnswer", "KDNUserMessages"));
  CATError::CATCleanLastError();

  CATUnicodeString usExpandMode, usRootKey;
  hr = KDNXmlUtil::GetPdmResponseAttrVal(spIDOMDocumentOnResponse, "expandInfo", "mode", &usExpandMode);
  if (FAILED(hr)) {
    KDN_TRACE("no expand mode in the response");
    KDNErrorUtil::ForgetError(hr);
    usExpandMode = "";
  }
  KDN_CHECK_HR(KDNXmlUtil::GetPdmResponseAttrVal(spIDOMDocumentOnResponse, "rootNode", "key", &usRootKey),
               "KDNXmlUtil::GetPdmResponseAttrVal");
  hr = CheckForCorrectExpandMode(spIDOMDocumentOnResponse, usRootKey, usExpandMode);
  if (FAILED(hr)) return hr;

  // The session's graph.
  CATListValCATBaseUnknown_var ReadPdmObjNodes, ReadPdmRelNodes;
  KDN_CHECK_HR(KDNPdmGraphUtil::UpdatePdmGraph(spIDOMDocumentOnResponse, &ReadPdmObjNodes, &ReadPdmRelNodes),
               "KDNPdmGraphUtil::UpdatePdmGraph");
  ToCatiaProgress(pIProgressTaskUI, 7);
  KDNIPdmNode_var spIPdmNodeOnRoot;
  for (int i = 1; i <= ReadPdmObjNodes.Size() && !spIPdmNodeOnRoot; i++) {
    KDNIPdmNode_var spIPdmNode(ReadPdmObjNodes[i]);
    if (!!spIPdmNode && spIPdmNode->GetPdmKey() == usRootKey) spIPdmNodeOnRoot = spIPdmNode;
  }
  KDN_CHECK_VAR(spIPdmNodeOnRoot);

  const unsigned char bBomMode = KDNPdmSessionUtil::UseBomPartStructure();
  CATListValCATBaseUnknown_var RelationsToConsider;
  if (!m_bLoadWithLinks || bBomMode) {
    RelationsToConsider = ReadPdmRelNodes;
  } else {
    KDNIPdmObjNode_var spIPdmObjNodeOnRoot(spIPdmNodeOnRoot);
    KDN_CHECK_VAR(spIPdmObjNodeOnRoot);
    CATBoolean bRecurse = FALSE;
    KDN_CHECK_HR(KDNGlobVarsUtil::GetLoadWithLinksRecurse(&bRecurse), "KDNGlobVarsUtil::GetLoadWithLinksRecurse");
    const int iWorkTableSize = 4 * ReadPdmRelNodes.Size();
    KDN_CHECK_HR(KDNPdmGraphUtil::FilterConnectedRelations(spIPdmObjNodeOnRoot, &RelationsToConsider,
                                                           bRecurse ? TRUE : FALSE, &iWorkTableSize),
                 "KDNPdmGraphUtil::FilterConnectedRelations");
  }

  // The CATIA files of the structure go with the load's download.
  CATListValCATBaseUnknown_var RelatedPdmObjNodes, CatiaFileNodes;
  KDN_CHECK_HR(KDNPdmGraphUtil::GetRelatedPdmObjNodes(RelationsToConsider, &RelatedPdmObjNodes),
               "KDNPdmGraphUtil::GetRelatedPdmObjNodes");
  for (int i = 1; i <= RelatedPdmObjNodes.Size(); i++) {
    KDNIPdmObjNode_var spIPdmObjNode(RelatedPdmObjNodes[i]);
    KDNIPdmNode_var spIPdmNode(RelatedPdmObjNodes[i]);
    if (!spIPdmObjNode || !spIPdmNode) continue;
    CATBoolean bIsPartNode = FALSE;
    KDN_CHECK_HR(KDNPdmGraphUtil::IsPartNode(spIPdmObjNode, &bIsPartNode), "KDNPdmGraphUtil::IsPartNode");
    if (!bIsPartNode) {
      unsigned char bHasFile = FALSE;
      KDN_CHECK_HR(KDNInfoUtil::PdmDocumentHasFile(spIPdmNode, &bHasFile), "KDNInfoUtil::PdmDocumentHasFile");
      if (!bHasFile) continue;
    }
    CATBoolean bIsCatiaFileNode = FALSE;
    KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode),
                 "KDNPdmGraphUtil::IsCatiaFileNode");
    if (!bIsCatiaFileNode) continue;
    CATUnicodeString usFileName;
    hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, FALSE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    if (usFileName.GetLengthInChar() > 0) CatiaFileNodes.Append(RelatedPdmObjNodes[i]);
  }
  KDN_CHECK_VAR(m_spILoadCtx);
  KDN_CHECK_HR(m_spILoadCtx->AddToAdditionalFilesToBeDownloaded(CatiaFileNodes),
               "m_spILoadCtx->AddToAdditionalFilesToBeDownloaded");
  const unsigned char bRenameExMapFiles = !bBomMode && KDNSchemaUtil::RenameExistingExMapFilesAtLoad();
  if (bRenameExMapFiles) {
    *pbFilesSetAside = TRUE;
    KDN_CHECK_HR(KDNFileUtil::AddPrefixToFilesInExMap(CatiaFileNodes), "KDNFileUtil::AddPrefixToFilesInExMap");
  }

  // The trees, in the container restricted to what the answer brought.
  ToCatiaProgress(pIProgressTaskUI, 8);
  KDN_CHECK_HR(spIRepNodeCont->SetPdmNodesToConsider(MOST_RECENTLY_UPDATED_NODES),
               "spIRepNodeCont->SetPdmNodesToConsider");
  CATListValCATBaseUnknown_var NewlyCreatedRelRepNodes1, NewlyCreatedObjRepNodes1;
  KDN_CHECK_HR(spIRepNodeCont->UpdateRepTrees(spIPdmNodeOnRoot, nullptr, TRUE, &NewlyCreatedRelRepNodes1,
                                              &NewlyCreatedObjRepNodes1, TRUE),
               "spIRepNodeCont->UpdateRepTrees");
  KDN_CHECK_ASSERT(NewlyCreatedObjRepNodes1.Size() == 1);
  KDNIRepNode_var spIRepNodeOnRoot(NewlyCreatedObjRepNodes1[1]);
  KDN_CHECK_VAR(spIRepNodeOnRoot);

  CATUnicodeString usBomRelation, usPartToDocRelation, usFileRelation;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_BOM_PART_STRUCT, &usBomRelation),
               "KDNPdmSessionUtil::GetPdmRelationType");
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usPartToDocRelation),
               "KDNPdmSessionUtil::GetPdmRelationType");
  if (m_bLoadWithLinks)
    KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttribute("CadDocStructMainClass", &usFileRelation, TRUE),
                 "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  else
    KDN_CHECK_HR(KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(&usFileRelation, TRUE),
                 "KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName");
  CATListValKDNNodeRelationInfo NodeRelationInfos;
  NodeRelationInfos.Append(KDNNodeRelationInfo(usBomRelation, "LEFT_TO_RIGHT"));
  NodeRelationInfos.Append(KDNNodeRelationInfo(usPartToDocRelation, "LEFT_TO_RIGHT"));
  NodeRelationInfos.Append(KDNNodeRelationInfo(usFileRelation, "LEFT_TO_RIGHT"));
  CATListValCATBaseUnknown_var NewlyCreatedRelRepNodes2, NewlyCreatedObjRepNodes2;
  KDN_CHECK_HR(spIRepNodeCont->UpdateRepTree(spIRepNodeOnRoot, &NodeRelationInfos, FALSE, &NewlyCreatedRelRepNodes2,
                                             &NewlyCreatedObjRepNodes2, TRUE, TRUE, FALSE, 0, nullptr),
               "spIRepNodeCont->UpdateRepTree");
  ToCatiaProgress(pIProgressTaskUI, 9);
  KDN_CHECK_HR(spIRepNodeCont->UpdateKdnWindow(TRUE, FALSE), "spIRepNodeCont->UpdateKdnWindow");

  // The hand-over: a single document opens, a structure loads.
  unsigned char bRepresentsCatiaFileNode = FALSE;
  CATUnicodeString usCatiaFileType;
  KDN_CHECK_HR(KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNodeOnRoot, &bRepresentsCatiaFileNode, nullptr,
                                                       &usCatiaFileType),
               "KDNRepTreeUtil::RepresentsCatiaFileNode");
  const unsigned char bOpenMode =
      bRepresentsCatiaFileNode && usCatiaFileType != "CATProduct" && usCatiaFileType != "CATPart";
  if (pIProgressTaskUI && !bBatchMode) {
    pIProgressTaskUI->SetProgress(10);
    CATBoolean bInterrupted = FALSE;
    hr = pIProgressTaskUI->IsInterrupted(&bInterrupted);
    // The user cancelled (or the window cannot tell): nothing is loaded.
    if (FAILED(hr) || bInterrupted) KDN_CHECK_ASSERT(FALSE);
  }
  hr = LoadStructure(spIRepNodeOnRoot, bOpenMode, bBatchMode, usExpandMode, ReadPdmRelNodes);
  if (FAILED(hr)) return hr;
  if (pspIRepNodeOnRoot) *pspIRepNodeOnRoot = spIRepNodeOnRoot;
  // (A load that goes on gets them back when it ends.)
  if (*pbFilesSetAside && m_LoadsGoingOn.empty()) {
    *pbFilesSetAside = FALSE;
    ToCatiaTraceFailure(KDNFileUtil::RemovePrefixFromFilesInExMap(), "KDNFileUtil::RemovePrefixFromFilesInExMap");
  }
  // The server's messages that cannot be listed fail the task like any of
  // its steps.
  KDN_CHECK_HR(KDNMessageUtil::AddMessagesFromPdmToInfoListDialog(spIDOMDocumentOnResponse, FALSE, TRUE),
               "KDNMessageUtil::AddMessagesFromPdmToInfoListDialog");
  KDN_RETURN_OK;
}

HRESULT KDNToCatiaCmd::CheckForCorrectExpandMode(const CATIDOMDocument_var& spIDOMDocument,
                                                 const CATUnicodeString& usRootKey,
                                                 const CATUnicodeString& usExpandMode) {
  KDN_DEBUG_SCOPE("KDNToCatiaCmd::CheckForCorrectExpandMode");
  // Nodes of their own: the session's graph is not touched before the check
  // has passed.
  CATListValCATBaseUnknown_var KnownNodes, PdmObjNodes, PdmRelNodes;
  // They go with the check: their links to each other are undone on every
  // exit.
  struct ReadNodesUnlinker {
    CATListValCATBaseUnknown_var* pLists[2];
    ~ReadNodesUnlinker() {
      for (CATListValCATBaseUnknown_var* pList : pLists)
        for (int i = 1; i <= pList->Size(); i++) {
          KDNINodeRelations_var spINodeRelations((*pList)[i]);
          if (!!spINodeRelations) KDNErrorUtil::ForgetError(spINodeRelations->RemoveAllRels(nullptr));
        }
    }
  } Unlinker{{&PdmObjNodes, &PdmRelNodes}};
  KDN_CHECK_HR(KDNXmlUtil::GetNodesFromPdmResponse(KnownNodes, spIDOMDocument, &PdmObjNodes, &PdmRelNodes),
               "KDNXmlUtil::GetNodesFromPdmResponse");
  unsigned char bRootFound = FALSE;
  for (int i = 1; i <= PdmObjNodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNode(PdmObjNodes[i]);
    KDN_CHECK_VAR(spIPdmNode);
    if (spIPdmNode->GetPdmKey() == usRootKey) bRootFound = TRUE;
  }
  KDN_CHECK_ASSERT(bRootFound);
  if (KDNPdmSessionUtil::UseBomPartStructure()) KDN_RETURN_OK;
  const HRESULT hr = KDNExpandUtil::CheckAllRelationsExpandMode(usExpandMode, PdmRelNodes);
  if (FAILED(hr)) return hr;
  KDN_RETURN_OK;
}
