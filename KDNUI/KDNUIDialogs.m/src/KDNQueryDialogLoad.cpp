// Loading the structures of result nodes: the part-number check, the
// expansion, the linked documents and one load-structure command per node.
//
// A load that ends before a load command took over (a user message, an
// internal error, a command that could not be made) gives the dialog its
// normal title back and the exchange-folder files their names, so that no
// file stays set aside under the backup prefix.

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNPdmMessage.h"
#include "KDNCmd.h"
#include "KDNCmdCreationArgs.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIGlobal.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoListDialog.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNNodeRelationInfo.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNQdStringTable.h"
#include "KDNQueryDialog.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "CATUnicodeString.h"

namespace {

// The load mode of a load with links for the expand mode.
int QdLoadModeWithLinks(ExpandMode Mode) {
  switch (Mode) {
    case ExpandModeAsSaved:
      return 2;
    case ExpandModeCurrent:
      return 3;
    case ExpandModeReleased:
      return 4;
    default:
      return 1;
  }
}

// The information list's dialog (made when there is none); null without the
// session object.
KDNInfoListDialog* QdInfoList() {
  KDNIGlobal_var spIGlobal;
  if (FAILED(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal)) || !spIGlobal) {
    CATError::CATCleanLastError();
    return nullptr;
  }
  KDNInfoListDialog* pInfoList = nullptr;
  if (FAILED(spIGlobal->GetInfoListDialogPtr(&pInfoList, TRUE))) {
    CATError::CATCleanLastError();
    return nullptr;
  }
  return pInfoList;
}

// Puts the error of a failed Execute into the information list (which takes
// it over); its identifier, 0 for a failure without error.
int QdReportExecuteFailure(HRESULT hrExecute) {
  CATError* pError = CATError::CATGetLastError(hrExecute);
  if (!pError) return 0;
  const int iId = static_cast<int>(pError->GetId());
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE),
                     "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  return iId;
}

// A load-structure command for the node, made by name.
CATCommand* QdNewLoadCommand(const KDNIRepNode_var& spIRepNode, bool bRunAsCommand, KDNILoadCtx_var* pspILoadCtx,
                           const CATUnicodeString& usAction, bool bLoadWithLinks, ExpandMode Mode,
                           bool bLoadWithDrawing, bool bForDrawingModels, int iShowRelatedDrawings,
                           bool bPrefixesRemovedByCaller) {
  KDNCmdCreationArgs Args;
  Args.usAction = usAction;
  Args.usCommandName = "KDNLoadAllStructureCmd";
  Args.spRepNode = spIRepNode;
  Args.bRunAsCommand = bRunAsCommand;
  if (pspILoadCtx) Args.spLoadCtx = *pspILoadCtx;
  Args.bHasOpenFileData = bLoadWithLinks;
  Args.bOpenWithLinks = bLoadWithLinks;
  Args.iLoadMode = bLoadWithLinks ? QdLoadModeWithLinks(Mode) : 0;
  Args.bLoadWithDrawing = bLoadWithDrawing;
  Args.bForDrawingModels = bForDrawingModels;
  Args.iShowRelatedDrawings = iShowRelatedDrawings;
  Args.bPrefixesAddedByCaller = true;
  Args.bPrefixesRemovedByCaller = bPrefixesRemovedByCaller;
  CATCommand* pCtxMenuCmd = Args.CreateCommand("KDNLoadAllStructureCmd");
  KDN_CHECK_ASSERT_THROW(pCtxMenuCmd != NULL);
  return pCtxMenuCmd;
}

// Whether the links the query found are the structure's links: its
// expansion and its walk over the connected relations follow the session's
// main document relation class ("CadDocStructMainClass"), which holds the
// model links only as a class above the document-structure relation. A site
// whose main class is the document-structure relation itself gives the query
// no link to see; the load then brings the linked files itself, as a load
// with links from a PDM window does.
bool QdQuerySeesTheLinks() {
  CATUnicodeString usMainClass, usStructureClass;
  HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("CadDocStructMainClass", &usMainClass, FALSE);
  KDNErrorUtil::ForgetError(hr);
  hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute(KDNPdmSessionUtil::GetDocStructRelType(), &usStructureClass,
                                                       FALSE);
  KDNErrorUtil::ForgetError(hr);
  const bool bSees = usMainClass.GetLengthInChar() == 0 || usMainClass != usStructureClass;
  if (!bSees)
    KDN_TRACE_LINE("KDNQueryDialog::LoadStructure -> the main class '", usMainClass,
                   "' is the document-structure relation: the load brings the links");
  return bSees;
}

}  // namespace

HRESULT KDNQueryDialog::LoadStructure(const CATBaseUnknown_var& spRepNode, const CATUnicodeString& usAction,
                                      KDNILoadCtx_var* pspILoadCtx, unsigned char* pbForDrawingModels) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::LoadStructure");
  KDNIRepNode_var spIRepNode(spRepNode);
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(usAction != "");
  CATListValCATBaseUnknown_var RepNodes;
  RepNodes.Append(spIRepNode);
  KDN_CHECK_HR(LoadStructure(RepNodes, usAction, pspILoadCtx, pbForDrawingModels), "LoadStructure");
  KDN_RETURN_OK;
}

HRESULT KDNQueryDialog::LoadStructure(const CATListValCATBaseUnknown_var& RepNodes, const CATUnicodeString& usAction,
                                      KDNILoadCtx_var* pspILoadCtx, unsigned char* pbForDrawingModels) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::LoadStructure");
  KDN_CHECK_ASSERT(usAction != "");
  KDN_CHECK_ASSERT(pbForDrawingModels != NULL);
  bool bPrefixesAdded = false;
  bool bCommandStarted = false;
  // What an early end leaves: the normal title, the files' own names.
  auto Restore = [&]() {
    if (bCommandStarted) return;
    SetBusyTitle(false);
    if (bPrefixesAdded) {
      KDN_TRACE_LINE("KDNQueryDialog::LoadStructure -> removing prefix to files in exmap");
      KDN_CHECK_HR_TRACE(KDNFileUtil::RemovePrefixFromFilesInExMap(), "KDNFileUtil::RemovePrefixFromFilesInExMap");
    }
  };
  HRESULT hr = S_OK;
  CATTry { hr = LoadStructureSteps(RepNodes, usAction, pspILoadCtx, pbForDrawingModels, &bPrefixesAdded, &bCommandStarted); }
  CATCatch(CATError, pError) {
    Restore();
    if (!pError || !pError->IsAKindOf("KDNMessage")) CATRethrow;
    unsigned char bEmpty = TRUE;
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(&bEmpty), "ShowInfoListDialogIfNotEmpty");
    if (bEmpty) KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();
    CATError::CATCleanLastError();
    return S_OK;
  }
  CATEndTry;
  if (FAILED(hr)) Restore();
  return hr;
}

HRESULT KDNQueryDialog::LoadStructureSteps(const CATListValCATBaseUnknown_var& RepNodes,
                                           const CATUnicodeString& usAction, KDNILoadCtx_var* pspILoadCtx,
                                           unsigned char* pbForDrawingModels, bool* pbPrefixesAdded,
                                           bool* pbCommandStarted) {
  ExpandMode Mode = ExpandModeSessionDefault;
  if (usAction == "LoadStructure") {
    KDN_CHECK_HR_TRACE(GetExpandModeToUse(&Mode, NULL_var), "GetExpandModeToUse");
  } else if (usAction == "LoadStructureCurrent") {
    Mode = ExpandModeCurrent;
  } else if (usAction == "LoadStructureReleased") {
    Mode = ExpandModeReleased;
  }
  SetBusyTitle(true);

  // Two versions of one item are refused before anything is expanded.
  const int iSize = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM);
  KDN_CHECK_ASSERT_THROW(iSize > 0);
  KDNQdStringTable PartNumbersTable(iSize);
  CATHashTabKDNHashTableStringValue& PartNumbers = PartNumbersTable.Ht();
  CATListValCATBaseUnknown_var CheckedNodes;
  for (int i = 1; i <= RepNodes.Size(); ++i) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR_THROW(spIRepNode);
    KDNIPdmNode_var spIPdmNode;
    KDN_CHECK_HR_THROW(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "spIRepNode->GetPdmNode");
    unsigned char bHasAction = FALSE;
    KDN_CHECK_HR_THROW(KDNSchemaUtil::HasContextAction(spIPdmNode, usAction, &bHasAction),
                       "KDNSchemaUtil::HasContextAction");
    if (!bHasAction) continue;
    CATUnicodeString usPartNumber;
    KDN_CHECK_HR_THROW(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPartNumber, FALSE, TRUE),
                       "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    const CATUnicodeString usKey = spIPdmNode->GetPdmKey();
    CATUnicodeString usKnownKey;
    if (FAILED(KDNHtUtil::GetValue(PartNumbers, usPartNumber, &usKnownKey))) {
      CATError::CATCleanLastError();
      KDN_CHECK_HR_TRACE(KDNHtUtil::SetValue(usPartNumber, usKey, &PartNumbers), "KDNHtUtil::SetValue");
    } else if (usKnownKey != usKey) {
      CATThrow(KDNMessageUtil::MultipleVersionsOfSameItemSelected(usPartNumber));
    }
    CheckedNodes.Append(spIRepNode);
  }

  bool bLoadWithLinks = false;
  KDN_CHECK_HR_THROW(GetActivateDlgShowLoadWithLinks(&bLoadWithLinks), "GetActivateDlgShowLoadWithLinks");
  CATListValCATBaseUnknown_var NewNodes;
  KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::ExpandIfNeeded(CheckedNodes, TRUE, Mode, bLoadWithLinks ? TRUE : FALSE,
                                                          &NewNodes, nullptr),
                     "KDNUserInterfaceUtil::ExpandIfNeeded");
  CATBoolean bRecurse = FALSE;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetLoadWithLinksRecurse(&bRecurse), "KDNGlobVarsUtil::GetLoadWithLinksRecurse");

  CATListValCATBaseUnknown_var Connected;
  const int iHint = 4 * NewNodes.Size();
  for (int i = 1; i <= CheckedNodes.Size(); ++i) {
    KDNIRepNode_var spPdmRepNode(CheckedNodes[i]);
    KDN_CHECK_VAR_THROW(spPdmRepNode);
    KDNIPdmNode_var spIPdmNode;
    KDN_CHECK_HR(spPdmRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "spPdmRepNode->GetPdmNode");
    KDNIPdmObjNode_var spPdmObjNodeOnRoot(spIPdmNode);
    KDN_CHECK_VAR_THROW(spPdmObjNodeOnRoot);
    KDN_CHECK_HR_THROW(KDNPdmGraphUtil::FilterConnectedRelations(spPdmObjNodeOnRoot, &Connected, bRecurse ? 1 : 0, &iHint),
                       "KDNPdmGraphUtil::FilterConnectedRelations");
  }
  CATListValCATBaseUnknown_var Related, RelatedWithFile;
  KDN_CHECK_HR_THROW(KDNPdmGraphUtil::GetRelatedPdmObjNodes(Connected, &Related), "KDNPdmGraphUtil::GetRelatedPdmObjNodes");
  for (int i = 1; i <= Related.Size(); ++i) {
    KDNIPdmNode_var spRelatedObjNode(Related[i]);
    KDN_CHECK_VAR_THROW(spRelatedObjNode);
    unsigned char bHasFile = FALSE;
    KDN_CHECK_HR_THROW(KDNInfoUtil::PdmDocumentHasFile(spRelatedObjNode, &bHasFile), "KDNInfoUtil::PdmDocumentHasFile");
    if (bHasFile) RelatedWithFile.Append(Related[i]);
  }

  CATListValKDNPdmMessage SavedMessages;
  if (KDNInfoListDialog* pInfoList = QdInfoList()) pInfoList->GetPdmMessages(&SavedMessages);
  const CATListValCATBaseUnknown_var RepNodesToOpen(RepNodes);
  const bool bBom = KDNPdmSessionUtil::UseBomPartStructure() != 0;
  const bool bRename = KDNSchemaUtil::RenameExistingExMapFilesAtLoad() != 0;
  if (bRename && !bBom) {
    KDN_TRACE_LINE("KDNQueryDialog::LoadStructure -> adding prefix to files in exmap");
    *pbPrefixesAdded = true;
    KDN_CHECK_HR_THROW(KDNFileUtil::AddPrefixToFilesInExMap(RelatedWithFile), "KDNFileUtil::AddPrefixToFilesInExMap");
  } else {
    KDN_TRACE_LINE("KDNQueryDialog::LoadStructure -> not adding prefix to files in exmap");
  }
  const bool bRunAsCommand = RepNodesToOpen.Size() == 1;

  if (bLoadWithLinks && !bBom && QdQuerySeesTheLinks()) {
    if (pspILoadCtx && !!*pspILoadCtx) {
      KDN_CHECK_HR_THROW((*pspILoadCtx)->SetAttr("LinksHandledInQuery", CATUnicodeString("true")),
                         "spILoadCtx->SetAttr");
      KDN_CHECK_HR_THROW((*pspILoadCtx)->AddToAdditionalFilesToBeDownloaded(RelatedWithFile),
                         "spILoadCtx->AddToAdditionalFilesToBeDownloaded");
    } else if (pspILoadCtx) {
      KDN_CHECK_VAR_THROW(*pspILoadCtx);
    }
    CATBoolean bOpenLinked = FALSE;
    KDN_CHECK_HR_THROW(KDNGlobVarsUtil::GetOpenLinkedDocuments(&bOpenLinked), "KDNGlobVarsUtil::GetOpenLinkedDocuments");
    if (bOpenLinked) {
      CATListValCATUnicodeString RelationClasses;
      KDN_CHECK_HR(KDNPdmSessionUtil::GetFileToFileRelationClassNames(&RelationClasses, FALSE),
                   "KDNPdmSessionUtil::GetFileToFileRelationClassNames");
      CATListValKDNNodeRelationInfo RelationInfos;
      for (int i = 1; i <= RelationClasses.Size(); ++i)
        RelationInfos.Append(KDNNodeRelationInfo(RelationClasses[i], usLEFT_TO_RIGHT));
      CATListValCATBaseUnknown_var RelationPdmNodes;
      for (int i = 1; i <= NewNodes.Size(); ++i) {
        KDNIRepNode_var spRepNodeOnRel(NewNodes[i]);
        KDN_CHECK_VAR(spRepNodeOnRel);
        KDNIPdmNode_var spPdmNodeOnRel;
        KDN_CHECK_HR(spRepNodeOnRel->GetPdmNode(&spPdmNodeOnRel, TRUE, nullptr), "spRepNodeOnRel->GetPdmNode");
        KDN_CHECK_VAR(spPdmNodeOnRel);
        RelationPdmNodes.Append(spPdmNodeOnRel);
      }
      CATListValCATBaseUnknown_var LinkRoots;
      KDN_CHECK_HR_THROW(KDNRepTreeUtil::GetRootRepNodesOfLinksToOpen(RelationPdmNodes, RepNodesToOpen, &LinkRoots),
                         "KDNRepTreeUtil::GetRootRepNodesOfLinksToOpen");
      for (int i = 1; i <= LinkRoots.Size(); ++i) {
        KDNIRepNode_var spIRepNode(LinkRoots[i]);
        KDN_CHECK_VAR(spIRepNode);
        KDNIRepNodeCont_var spIRepNodeCont;
        KDN_CHECK_HR(spIRepNode->GetRepNodeContainer(&spIRepNodeCont), "spIRepNode->GetRepNodeContainer");
        KDN_CHECK_VAR(spIRepNodeCont);
        KDN_CHECK_HR(spIRepNodeCont->UpdateRepTree(spIRepNode, &RelationInfos, FALSE, nullptr, nullptr, TRUE, TRUE, FALSE,
                                                   0, nullptr),
                     "spIRepNodeCont->UpdateRepTree");
        CATCommand* pCtxMenuCmd =
            QdNewLoadCommand(spIRepNode, false, pspILoadCtx, usAction, false, Mode, false, false, -1, true);
        KDNCmd* pCmd = dynamic_cast<KDNCmd*>(pCtxMenuCmd);
        const HRESULT hrExecute = pCmd ? pCmd->Execute() : E_FAIL;
        pCtxMenuCmd->RequestDelayedDestruction();
        if (FAILED(hrExecute)) {
          if (QdReportExecuteFailure(hrExecute) == 1161) continue;
          KDNErrorUtil::HResultFailedThrow(hrExecute, "pCtxMenuCmd->Execute", __FILE__, __LINE__);
        }
      }
    }
  }

  for (int i = 1; i <= RepNodesToOpen.Size(); ++i) {
    KDNIRepNode_var spIRepNode(RepNodesToOpen[i]);
    KDN_CHECK_VAR_THROW(spIRepNode);
    int iShowRelated = -1;
    if (bBom && !*pbForDrawingModels) {
      bool bShow = false;
      KDN_CHECK_HR_THROW(GetActiveDlgShowRelatedCATDrawings(&bShow), "GetActiveDlgShowRelatedCATDrawings");
      iShowRelated = bShow ? 1 : 0;
    }
    bool bLoadWithDrawing = false;
    if (!*pbForDrawingModels)
      KDN_CHECK_HR_THROW(GetActivateDlgShowLoadWithDrawing(&bLoadWithDrawing), "GetActivateDlgShowLoadWithDrawing");
    KDN_TRACE_LINE("spIRepNode:'", KDNTraceUtil::GetNodeString(spIRepNode), "', RepNodesToOpen.Size() :",
                   RepNodesToOpen.Size(), " -> bRunAsCommand:", bRunAsCommand ? "TRUE" : "FALSE", "usAction:'",
                   usAction, "', ExpandModeToUse:'", static_cast<int>(Mode), "'");
    CATCommand* pCtxMenuCmd = QdNewLoadCommand(spIRepNode, bRunAsCommand, pspILoadCtx, usAction, bLoadWithLinks, Mode,
                                             bLoadWithDrawing, *pbForDrawingModels != 0, iShowRelated, !bRunAsCommand);
    if (bRunAsCommand) {
      // The command runs later and gives the title and the files back itself.
      *pbCommandStarted = true;
      continue;
    }
    KDNCmd* pCmd = dynamic_cast<KDNCmd*>(pCtxMenuCmd);
    const HRESULT hrExecute = pCmd ? pCmd->Execute() : E_FAIL;
    pCtxMenuCmd->RequestDelayedDestruction();
    if (FAILED(hrExecute)) {
      QdReportExecuteFailure(hrExecute);
      KDNErrorUtil::HResultFailedThrow(hrExecute, "pCtxMenuCmd->Execute", __FILE__, __LINE__);
    }
  }

  if (!bRunAsCommand) {
    SetBusyTitle(false);
    if (*pbPrefixesAdded || (bRename && bBom)) {
      KDN_TRACE_LINE("KDNQueryDialog::LoadStructure -> removing prefix to files in exmap");
      *pbPrefixesAdded = false;
      KDN_CHECK_HR_TRACE(KDNFileUtil::RemovePrefixFromFilesInExMap(), "KDNFileUtil::RemovePrefixFromFilesInExMap");
    }
  }
  if (KDNInfoListDialog* pInfoList = QdInfoList()) pInfoList->AddMessagesFromPdm(SavedMessages, FALSE, TRUE);
  KDN_RETURN_OK;
}
