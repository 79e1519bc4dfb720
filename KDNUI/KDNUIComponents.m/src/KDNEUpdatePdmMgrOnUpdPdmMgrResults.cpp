// The upload's results and what follows them: file data, check-in,
// post-processing.
//
// The per-file records of an upload name each file as the exchange folder
// holds it; the nodes of the run are found by that name (the name of the
// node's document once the upload lists are built), else by the table's own
// key. The upload's result reader has already listed every file that was not
// uploaded; here the nodes get their messages and the uploaded files are
// listed.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

#include <map>
#include <unordered_map>
#include <string>

#include "CATDialog.h"
#include "CATListValKDNCatiaLinkInfo.h"
#include "CATErrorMacros.h"
#include "CATError.h"
#include "CATIProgressTaskUI.h"
#include "CATMsgCatalog.h"
#include "KDNAsyncUpdateSteps.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNHashTableEmptier.h"
#include "KDNHashTableStringValue.h"
#include "KDNHtUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNUpdateParamsDialog.h"
#include "KDNUpdateUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"
#include "KDNCftResultMessage.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNTraceUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNIGlobal.h"
#include "KDNIInfoNode.h"
#include "KDNILinkToKdn.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmMessage.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSyncUtil.h"
#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "KDNInfoUtil.h"

namespace {


// The table's entries by the file name of each node's document.
void UpdResultsIndexByDocumentName(const CATHashTabKDNHashTablePsnNodeForUpdateValue& Nodes,
                                   std::unordered_map<std::string, const KDNPsnNodeForUpdate*>* pIndex) {
  // The reserve adds the table's size to what the index already holds, so filling it needs no
  // rehash on the way. It is an upper bound, since nodes without a document name are not entered.
  pIndex->reserve(pIndex->size() + static_cast<size_t>(Nodes.Size()));
  int iPosition = 0;
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = Nodes.Next(iPosition)) {
    CATUnicodeString usPath, usName;
    // The return value is not looked at. A name that stays empty keeps the node out of the index,
    // and such a node can then be found by its table key alone.
    pValue->GetValue().GetDocumentFileInformation(&usPath, &usName);
    // emplace leaves an existing entry as it is, so of two nodes with the same document name the
    // first in table order is the one found. The index holds pointers into the table's entries: it
    // is usable only as long as those entries stay in the table.
    if (usName != "") pIndex->emplace(usName.ConvertToChar(), &pValue->GetValue());
  }
}

// The table's entry under the key (the table keeps it), else null.
const KDNHashTablePsnNodeForUpdateValue* UpdResultsByKey(const CATHashTabKDNHashTablePsnNodeForUpdateValue& Nodes,
                                                         const CATUnicodeString& usKey) {
  // pFound starts as null, and dynamic_cast of null gives null again. A failed search, a search
  // without an entry and an entry of another type therefore look the same to the caller, who needs
  // a single null test.
  KDNHashTableValue* pFound = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usKey, &Nodes, &pFound, FALSE))) return nullptr;
  return dynamic_cast<const KDNHashTablePsnNodeForUpdateValue*>(pFound);
}

// The run's node of an uploaded file: by the table's key, else by the name
// its document has in the exchange folder.
const KDNPsnNodeForUpdate* UpdResultsFindNode(const CATHashTabKDNHashTablePsnNodeForUpdateValue& Nodes,
                                              const std::unordered_map<std::string, const KDNPsnNodeForUpdate*>& Index,
                                              const CATUnicodeString& usFileName) {
  // The key is tried before the name, so an entry whose key equals the file name wins over a
  // different node whose document merely has that name.
  if (const KDNHashTablePsnNodeForUpdateValue* pValue = UpdResultsByKey(Nodes, usFileName)) return &pValue->GetValue();
  const auto Found = Index.find(usFileName.ConvertToChar());
  return Found == Index.end() ? nullptr : Found->second;
}

// The table's nodes by the PDM key of each of their dirty design tables:
// a design table goes up under its own name, and its record names the PDM
// file that received it. An earlier entry of a key stays; a node whose design
// tables cannot be read is left out.
void UpdResultsIndexByDesignTableKey(const CATHashTabKDNHashTablePsnNodeForUpdateValue& Nodes,
                                     std::unordered_map<std::string, const KDNPsnNodeForUpdate*>* pIndex) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::ProcessUploadResult");
  int iPosition = 0;
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = Nodes.Next(iPosition)) {
    CATListValCATBaseUnknown_var DesignTablePdmNodes;
    // Only the PDM nodes are wanted here; the other three outputs are declined with nullptr. On
    // failure the error is dropped, so that it does not stay pending while the remaining nodes are
    // indexed.
    const HRESULT hr = pValue->GetValue().GetDesignTableInformation(nullptr, &DesignTablePdmNodes, nullptr, nullptr);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "PsnNodeForUpdate.GetDesignTableInformation");
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    // CATIA lists count from 1 to Size(), which is why the index loops in these methods start at 1
    // and include the upper bound.
    for (int d = 1; d <= DesignTablePdmNodes.Size(); d++) {
      const KDNINodeAttributes_var spINodeAttributes(DesignTablePdmNodes[d]);
      CATUnicodeString usKey;
      // An object without the attribute interface, a key that cannot be read and an empty key are
      // treated alike: this design table is passed over and the others of the node are still
      // indexed. An empty key must not get in, or a result without a file id would match it.
      if (!spINodeAttributes || FAILED(spINodeAttributes->GetKey(&usKey)) || usKey == "") {
        CATError::CATCleanLastError();
        continue;
      }
      pIndex->emplace(usKey.ConvertToChar(), &pValue->GetValue());
    }
  }
}

// One step of the progress window (none in batch mode or after an
// asynchronous upload).
void UpdResultsProgress(CATIProgressTaskUI* pIProgressTaskUI, int iStep, const CATUnicodeString& usComment) {
  // Callers pass the pointer on unchecked, so this test is what lets a run without a progress
  // window go through the same steps.
  if (!pIProgressTaskUI) return;
  pIProgressTaskUI->SetComment(usComment);
  pIProgressTaskUI->SetProgress(iStep);
}

// A refresh of the file data of PDM objects alone, synchronous, without the
// run's handle.
HRESULT UpdResultsRefreshFileData(CATListValCATBaseUnknown_var* pObjects, const char* pInformation,
                                  unsigned char bUpdatePdmGraph) {
  // The empty lists stand for the links, products and identifiers that this form of the call does
  // not use. They are named objects because the same ones are handed over several times.
  const CATListValKDNCatiaLinkInfo NoLinks;
  const CATListValCATBaseUnknown_var NoProducts;
  const CATListValCATUnicodeString NoIdentifiers;
  return KDNUpdateUtil::UpdatePdmFileData(pObjects, NoLinks, NoProducts, NoLinks, "", FALSE, FALSE, bUpdatePdmGraph,
                                          nullptr, pInformation, nullptr, FALSE, KDNIUpdatePdmMgr_var(), nullptr,
                                          nullptr, NoIdentifiers, NoIdentifiers, nullptr, NoIdentifiers);
}

// A node keeps messages about its design tables apart from those about its own file, and the flag
// picks the receiver. The caller must have tested spIPsnNode, as it is used here without a check.
HRESULT UpdResultsAddMessages(const KDNIPsnNode_var& spIPsnNode, bool bDesignTable,
                              const CATListValKDNPdmMessage& Messages) {
  return bDesignTable ? spIPsnNode->AddDesTabMessagesFromPdm(Messages) : spIPsnNode->AddMessagesFromPdm(Messages);
}

}  // namespace

// The order of the steps matters. The upload results are read first, because they fill the members
// that the check-in and the refresh after post-processing work from. The file data goes to the PDM
// system next, and only then come check-in, post-processing and the callbacks. The progress steps
// set here are 4, 5 and 6.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::ProcessPerformTaskResult(CATUnicodeString usFilesToDeleteOnServer,
                                                              CATListValKDNCftResultMessage ResultMessages,
                                                              CATIProgressTaskUI* pIProgressTaskUI) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::ProcessPerformTaskResult");
  // The run asks for the same file objects many times per product.
  const KDNLoadManager::LookUpRun KeepLookUps;
  UpdResultsProgress(pIProgressTaskUI, 4,
                     CATMsgCatalog::BuildMessage("KDNUpdatePdmMgr", "ProgressTaskUI.ProcessingUploadResult"));
  // This list takes what the node table cannot express: PDM nodes of uploaded design tables, and
  // of files for which the run has no node. It goes along with the table into the file-data update
  // below.
  CATListValCATBaseUnknown_var SuccessfullyUpdatedPdmNodes;
  // Set before anything else is done with the results, since both the check-in and the removal of
  // the hidden dialog at the end depend on it.
  m_bUploadPartlyRefused = KDNCftAnyResultFailed(ResultMessages) ? TRUE : FALSE;
  KDN_CHECK_HR(ProcessUploadResult(ResultMessages, &m_SuccessfullyUpdatedPsnNodes, &SuccessfullyUpdatedPdmNodes,
                                   &m_UpdatedFileIds, &m_UpdatedFileNames),
               "ProcessUploadResult");
  UpdResultsProgress(pIProgressTaskUI, 5,
                     CATMsgCatalog::BuildMessage("KDNUpdatePdmMgr", "ProgressTaskUI.UpdatingPdmFileData"));
  // A failure here is traced and the run continues. The method also returns E_FAIL when there is
  // simply nothing to do, for example when no writable node exists or no root can be found.
  if (KDNPdmSessionUtil::UseMultishape() && FAILED(UpdateMultishapeInfoIfNecessary()))
    KDN_TRACE("UpdateMultishapeInfoIfNecessary not successful");

  // With an empty table the whole block is skipped, including the check-in, the post-processing
  // method and the update callback. Only the last progress step and the handling of the dialog
  // remain.
  CATHashTabKDNHashTablePsnNodeForUpdateValue* pNodes = GetNodesForProcessingAfterFileUpload();
  if (pNodes->Size() > 0) {
    KDN_CHECK_VAR(m_spIPdmUpdCtx);
    // The setting alone is not enough: a duplicate process and a run called by a script get the
    // synchronous way, in which the follow-up steps are finished before this method returns.
    const CATBoolean bAsyncFileData = KDNSchemaUtil::AsyncPdmRequest("UpdatePdmFileData") &&
                                      !m_spIPdmUpdCtx->IsInDuplicateProcess() && !m_bCalledByScript;
    KDNIUpdatePdmMgr_var spIUpdatePdmMgrOnThis(static_cast<KDNIUpdatePdmMgr*>(this));
    KDN_CHECK_VAR(spIUpdatePdmMgrOnThis);
    m_spIPdmUpdCtx->PrintUpdInfoAttrs("", "ProcessPerformTaskResult");
    // Both attributes are optional. They are set to "false" again after a failed read, so that
    // nothing such a call may have left in the string can count as an answer.
    CATUnicodeString usVersioning = "false", usOnlyMultishapeNodesModified = "false";
    if (FAILED(m_spIPdmUpdCtx->GetAttr("Versioning", &usVersioning))) {
      KDN_TRACE("'Versioning' not set.");
      usVersioning = "false";
    }
    if (FAILED(m_spIPdmUpdCtx->GetAttr("OnlyMultishapeNodesModified", &usOnlyMultishapeNodesModified))) {
      KDN_TRACE("'OnlyMultishapeNodesModified' not set.");
      usOnlyMultishapeNodesModified = "false";
    }
    const int iPermissionBuckets = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM);
    KDN_CHECK_ASSERT_THROW(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
    CATHashTabKDNHashTableStringValue SpecialPermissions(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                                                         iPermissionBuckets);
    // Declared after the table it is given, so C++ destroys it first, while the table still
    // exists. Keep the two in this order.
    const KDNHashTableEmptier OwnedPermissions(SpecialPermissions);
    // The permission is given only for a change that touches nothing but multishape nodes and
    // makes no new version. With Versioning "false" and OnlyMultishapeNodesModified "true" the
    // entry is set; with Versioning "true" the table goes on empty, whatever the other attribute
    // says.
    if (usVersioning != "true" && usOnlyMultishapeNodesModified == "true")
      KDN_CHECK_HR(KDNHtUtil::SetValue(KDNPdmSessionUtil::MultishapeSpecialPermissionUpdateStr(), "true",
                                       &SpecialPermissions),
                   "KDNHtUtil::SetValue");

    // Versioning in a BOM structure: the client's data of the CATIA files
    // first.
    CATUnicodeString usLinksFix;
    const bool bLinksFixOff = KDNSchemaUtil::SettingExists("DisableVersionBomStrucUpdCatiaLinksFix", &usLinksFix) &&
                              usLinksFix.Compare("true") != 0;
    if (KDNSchemaUtil::UpdateCatiaLinksInPdm() && usVersioning == "true" && KDNPdmSessionUtil::UseBomPartStructure() &&
        !bLinksFixOff) {
      CATListValCATBaseUnknown_var CatiaFilePdmNodes;
      int iPosition = 0;
      while (const KDNHashTablePsnNodeForUpdateValue* pValue = pNodes->Next(iPosition)) {
        KDNIPdmNode_var spIPdmNodeOnFile;
        // A success code without a node counts as no node. Such a file is traced and left out, and
        // the refresh runs for the rest.
        if (SUCCEEDED(pValue->GetValue().GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnFile)) && !!spIPdmNodeOnFile)
          CatiaFilePdmNodes.Append(spIPdmNodeOnFile);
        else
          KDN_TRACE("no PDM node for '", pValue->GetKey(), "'");
      }
      // The graph is updated along with the file data here (TRUE), unlike the refresh after
      // post-processing, which passes FALSE. It has to come before the main update below, which is
      // to find the client's data already renewed.
      KDN_CHECK_HR(UpdResultsRefreshFileData(&CatiaFilePdmNodes, "RefreshClientSessionAfterFileUpload", TRUE),
                   "KDNUpdateUtil::UpdatePdmFileData");
    }

    KDN_CHECK_HR(KDNUpdateUtil::UpdatePdmFileData(*pNodes, usFilesToDeleteOnServer, "UpdateAfterFileUpload",
                                                  &SuccessfullyUpdatedPdmNodes, bAsyncFileData, spIUpdatePdmMgrOnThis,
                                                  &m_UpdatedPdmObjNodes, &m_UpdatedPdmRelNodes, &SpecialPermissions),
                 "KDNUpdateUtil::UpdatePdmFileData");
    // The mark the asynchronous file-data answer looks for before it checks
    // in the files of the job list.
    m_spIPdmUpdCtx->SetMultiJobCheckInEnabled();

    // With bAsyncFileData set, nothing in this block runs: the answer to the file data is still
    // outstanding, and the files must not be checked in before it.
    if (!bAsyncFileData) {
      // Check-in comes before the post-processing method, so that method meets files that have
      // already been through it.
      KDN_CHECK_HR(UnlockUpdatedFiles(), "UnlockUpdatedFiles");
      // With the file data sent synchronously no asynchronous answer follows:
      // the post-processing method is called here, whatever its own setting.
      const CATUnicodeString usPostProcMethod = KDNPdmSessionUtil::PostProcUpdateMethod();
      if (usPostProcMethod != "") {
        // A failing method is shown to the user but does not end the run. The refresh below
        // follows in either case, because the method may have changed objects before it failed.
        if (FAILED(CallPostProcUpdateCustomMethod(usPostProcMethod, FALSE))) {
          KDN_TRACE("CallPostProcUpdateCustomMethod failed");
          KDNPromptUtil::PromptKdnMessage(CATError::CATGetLastError(E_FAIL));
        }
        KDN_CHECK_HR(RefreshPostProcessedObjects(), "RefreshPostProcessedObjects");
      }
      // A script gets neither the callback nor the redrawn windows; both are meant for an
      // interactive session.
      if (!m_bCalledByScript) {
        KDN_CHECK_HR(KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary(),
                     "KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary");
        // The windows are redrawn only if the setting asks for it, as && stops at a false first
        // operand. A failed redraw is traced and does not make the update fail.
        if (KDNPdmSessionUtil::GetRefreshPsnTreeAfterAction() && FAILED(KDNVisUtil::RefreshAllCatProductWindows()))
          KDN_TRACE("KDNVisUtil::RefreshAllCatProductWindows failed");
      }
    }
  }

  UpdResultsProgress(pIProgressTaskUI, 6,
                     CATMsgCatalog::BuildMessage("KDNUpdatePdmMgr", "ProgressTaskUI.Done"));
  // Stays null when no dialog exists, so each use of the pointer has to be preceded by a test.
  KDNUpdateParamsDialog* pUpdateParamsDialog = nullptr;
  KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(&pUpdateParamsDialog);
  // A hidden dialog goes once the run is done, unless files were refused:
  // it shows them.
  if (pUpdateParamsDialog && pUpdateParamsDialog->GetVisibility() == CATDlgHide && !m_bUploadPartlyRefused) {
    KDN_TRACE("deleting invisible KDNUpdateParamsDialog ('", static_cast<const void*>(pUpdateParamsDialog), "')");
    // The dialog is not deleted on the spot, since code further up the call stack may still belong
    // to it. The request leaves the destruction to the dialog framework at a later moment.
    pUpdateParamsDialog->RequestDelayedDestruction();
  }
  // S_OK is returned even if some files were refused. Whoever needs to know that has to look at
  // m_bUploadPartlyRefused and not at the return code.
  return S_OK;
}

// Checks in the files of the run if the unlock option is on; otherwise it returns S_OK and does
// nothing. It has to run after ProcessUploadResult, which fills the table of uploaded nodes used
// as the fallback source.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::UnlockUpdatedFiles() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::UnlockUpdatedFiles");
  if (!GetUnlockAfterUpdate()) return S_OK;
  // The files of the dialog's job list, else (no dialog: a run without one)
  // the nodes uploaded in this run.
  CATListValKDNPsnNodeForUpdate Nodes;
  KDNUpdateParamsDialog* pUpdateParamsDialog = nullptr;
  KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(&pUpdateParamsDialog);
  // Once a file was refused, the job list is not used even if the dialog exists. The table holds
  // only nodes whose result was OK: with three files of which one was refused, two nodes are taken
  // from it and the refused file is not checked in.
  if (pUpdateParamsDialog && !m_bUploadPartlyRefused) {
    // The dialog is brought up to date before its list is read, so that the nodes taken from it
    // match the state after the upload.
    KDN_CHECK_HR(pUpdateParamsDialog->UpdateDialog(nullptr, nullptr, nullptr, FALSE, TRUE),
                 "pUpdateParamsDialog->UpdateDialog");
    KDN_CHECK_HR(pUpdateParamsDialog->GetNodesInJobMultiList(&Nodes), "pUpdateParamsDialog->GetNodesInJobMultiList");
  } else {
    int iPosition = 0;
    while (const KDNHashTablePsnNodeForUpdateValue* pValue = m_SuccessfullyUpdatedPsnNodes.Next(iPosition))
      Nodes.Append(pValue->GetValue());
  }
  CATListValCATBaseUnknown_var ToCheckIn;
  for (int i = 1; i <= Nodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNodeOnFile;
    // Nodes that may not be edited are left out, as are nodes without a CATIA-file PDM node.
    // Neither case is an error, and the remaining files are still checked in.
    CATBoolean bNoEditAllowed = FALSE;
    if (SUCCEEDED(Nodes[i].GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnFile, &bNoEditAllowed)) &&
        !!spIPdmNodeOnFile && !bNoEditAllowed)
      ToCheckIn.Append(spIPdmNodeOnFile);
  }
  // Nothing to check in: neither the check-in nor the second update of the dialog is started.
  if (ToCheckIn.Size() == 0) return S_OK;
  KDN_TRACE("check-in of updated files");
  KDN_CHECK_HR(KDNAsyncUpdateSteps::Get().ExecuteCheckIn(ToCheckIn), "KDNCheckInCmd::Execute");
  // The check-in changes what the dialog shows, so it is updated again. This also happens when the
  // nodes came from the table and not from the job list.
  if (pUpdateParamsDialog)
    KDN_CHECK_HR(pUpdateParamsDialog->UpdateDialog(nullptr, nullptr, nullptr, TRUE, TRUE),
                 "pUpdateParamsDialog->UpdateDialog");
  return S_OK;
}

// Gets the file ids of the run, looks up their PDM nodes and reads the file data of those anew, so
// that the session does not go on with the state from before the post-processing method.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::RefreshPostProcessedObjects() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::RefreshPostProcessedObjects");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  // A copy, so that filling in ids from the update context below leaves the member as the upload
  // wrote it.
  CATListValCATUnicodeString Ids = m_UpdatedFileIds;
  if (Ids.Size() == 0) {
    CATBoolean bFound = FALSE;
    const CATUnicodeString usNeeded = m_spIPdmUpdCtx->GetAttrVal("PostProcUpdateNeeded", &bFound);
    if (bFound && usNeeded.Compare("true") != 0) {
      CATBoolean bIdsFound = FALSE;
      // The context keeps the ids in one string with "|" between them: "a|b|c" gives the three ids
      // a, b and c. If the string cannot be split the list is emptied, so no half-read ids are
      // used.
      const CATUnicodeString usIds = m_spIPdmUpdCtx->GetAttrVal("UpdatedFileIds", &bIdsFound);
      if (FAILED(KDNStringUtil::ConvertStringToList(usIds, "|", &Ids))) Ids.RemoveAll();
    }
  }
  CATListValCATBaseUnknown_var Objects;
  for (int i = 1; i <= Ids.Size(); i++) {
    KDNIPdmNode_var spIPdmNode;
    CATBoolean bNodeFound = FALSE;
    // An id the container does not hold is passed over without an error. The session has no data
    // of that object which would need refreshing.
    KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(Ids[i], &spIPdmNode, &bNodeFound), "spIPdmNodeCont->GetPdmNodeByKey");
    if (bNodeFound && !!spIPdmNode) Objects.Append(spIPdmNode);
  }
  // Without objects no request is sent.
  if (Objects.Size() == 0) return S_OK;
  return UpdResultsRefreshFileData(&Objects, "Refresh", FALSE);
}

// Each record ends in one of three ways: "OK" enters the file in the lists of updated files and
// nodes, "SKIPPED" only leaves an information, and every other result counts as a failure.
// Ordinary files with a node go into pSuccessfullyUpdatedPsnNodes; design tables and files without
// a node go into pSuccessfullyUpdatedPdmNodes.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::ProcessUploadResult(
    const CATListValKDNCftResultMessage& ResultMessages,
    CATHashTabKDNHashTablePsnNodeForUpdateValue* pSuccessfullyUpdatedPsnNodes,
    CATListValCATBaseUnknown_var* pSuccessfullyUpdatedPdmNodes, CATListValCATUnicodeString* pUpdatedFileIds,
    CATListValCATUnicodeString* pUpdatedFileNames) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::ProcessUploadResult");
  KDN_CHECK_ASSERT(pSuccessfullyUpdatedPsnNodes != NULL);
  KDN_CHECK_ASSERT(pSuccessfullyUpdatedPdmNodes != NULL);
  // The lists of ids and names may be left out by the caller, the two node containers may not. All
  // four are emptied first, so that nothing of an earlier upload is checked in or refreshed again.
  // When both lists are given they grow together, and the same position in each means the same
  // file.
  if (pUpdatedFileIds) pUpdatedFileIds->RemoveAll();
  if (pUpdatedFileNames) pUpdatedFileNames->RemoveAll();
  KDN_CHECK_HR_TRACE(KDNHashTableUtil::RemoveAll(pSuccessfullyUpdatedPsnNodes, TRUE), "KDNHashTableUtil::RemoveAll");
  pSuccessfullyUpdatedPdmNodes->RemoveAll();
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  unsigned char bUseDesignTables = 0;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables),
               "KDNPdmSessionUtil::GetDesignTableInformation");

  // Two indexes and not one, so that a name found among the writable nodes is preferred over the
  // same name among the read-only ones.
  std::unordered_map<std::string, const KDNPsnNodeForUpdate*> WritableIndex, ReadOnlyIndex;
  UpdResultsIndexByDocumentName(m_WritablePsnNodesForUpdate, &WritableIndex);
  UpdResultsIndexByDocumentName(m_ReadOnlyPsnNodesForUpdate, &ReadOnlyIndex);
  // The files this run uploaded, by the name the exchange folder gave them:
  // a document saved under its PDM name is found under that name.
  for (const auto& [ExMapFilePath, NodeKey] : m_UploadedFileNodeKeys) {
    // The name is the part after the last slash: "ex/12/Part1.CATPart" gives "Part1.CATPart".
    // Without a slash find_last_of returns npos, npos + 1 is 0, and the whole string is taken. The
    // assignment replaces an entry made from a document name, so the name really used in the
    // upload wins. A key no longer in the table is skipped.
    const KDNHashTablePsnNodeForUpdateValue* pValue = UpdResultsByKey(m_WritablePsnNodesForUpdate, NodeKey.c_str());
    if (pValue) WritableIndex[ExMapFilePath.substr(ExMapFilePath.find_last_of('/') + 1)] = &pValue->GetValue();
  }

  // Made when the first design table of the result is met.
  std::unordered_map<std::string, const KDNPsnNodeForUpdate*> DesignTableIndex;
  // A flag of its own is needed, because an empty index can also mean that it was built and no
  // design table was found. Without it the nodes would be walked again for each further design
  // table.
  bool bDesignTableIndexBuilt = false;

  CATListValCATUnicodeString UploadedFileNames;
  // Stands in for a record without a node, so that the reference Node can be bound in either case
  // without copying. The code that reads from Node asks for pFound first.
  const KDNPsnNodeForUpdate NoNode(m_spIPdmUpdCtx);
  // The texts every uploaded file needs, made once for the whole result.
  const CATUnicodeString usCatalog("KDNUpdatePdmMgr");
  const CATUnicodeString usUploadOkKey("ProcessUploadResult.FileUploadOK");
  const CATUnicodeString usInformation("INFORMATION");
  for (int r = 1; r <= ResultMessages.Size(); r++) {
    const KDNCftResultMessage& Result = ResultMessages[r];
    const CATUnicodeString usFileName = Result.GetFileName();
    const CATUnicodeString usFileId = Result.GetFileObjectKey();
    CATUnicodeString usExtension;
    // The kind of file is decided by the extension alone, so a name without one cannot be handled.
    // Lower case makes "TABLE.XLSX" and "table.xlsx" the same.
    KDN_CHECK_HR(KDNFileUtil::GetFileExtensionFromFileName(usFileName, &usExtension),
                 "KDNFileUtil::GetFileExtensionFromFileName");
    KDN_CHECK_ASSERT(usExtension != "");
    usExtension.ToLower();
    if (usExtension == "cgm" || usExtension == "pdf" || usExtension == "3dxml") {
      // A derived file: its failure was listed by the upload; nothing else
      // belongs to it.
      KDN_TRACE("'", usExtension, "' file, only checking whether the upload succeeded.");
      // This comes before the ids and names are collected, so a derived file does not appear among
      // the updated files even if its result is OK.
      continue;
    }
    // With design tables switched off, an "xlsx" or "txt" file is treated like any other file: it
    // is looked up by name only, and its messages go to the node's own list.
    const bool bDesignTable = bUseDesignTables && (usExtension == "xls" || usExtension == "xlsx" ||
                                                   usExtension == "txt" || usExtension == "xlsm");
    // The read-only nodes are searched only if no writable node matches, by key or by name.
    const KDNPsnNodeForUpdate* pFound = UpdResultsFindNode(m_WritablePsnNodesForUpdate, WritableIndex, usFileName);
    if (!pFound) pFound = UpdResultsFindNode(m_ReadOnlyPsnNodesForUpdate, ReadOnlyIndex, usFileName);
    if (!pFound && bDesignTable) {
      // A design table is found by the PDM file that received it.
      if (!bDesignTableIndexBuilt) {
        // The writable nodes are entered first. Since an earlier entry of a key stays, a design
        // table used by a writable and a read-only node is assigned to the writable one.
        UpdResultsIndexByDesignTableKey(m_WritablePsnNodesForUpdate, &DesignTableIndex);
        UpdResultsIndexByDesignTableKey(m_ReadOnlyPsnNodesForUpdate, &DesignTableIndex);
        bDesignTableIndexBuilt = true;
      }
      const auto Found = DesignTableIndex.find(usFileId.ConvertToChar());
      if (Found != DesignTableIndex.end()) pFound = Found->second;
    }
    // The node is read where the table holds it; the table is not changed
    // while the results are read.
    const KDNPsnNodeForUpdate& Node = pFound ? *pFound : NoNode;
    // Stays null for a record without a node and for a node without a product, such as a drawing.
    // The branches below then tell the user through the information lists, as there is nothing to
    // attach a message to.
    KDNIPsnNode_var spIPsnNode;
    if (pFound) {
      CATIProduct_var spIProduct;
      if (SUCCEEDED(Node.GetPsnNode(&spIProduct)) && !!spIProduct) spIPsnNode = spIProduct;
    }
    // The design-table PDM nodes of the node that received this file (a
    // drawing's as well: it has no product to tell).
    CATListValCATBaseUnknown_var MatchingDesignTables;
    if (pFound && bDesignTable) {
      CATListValCATBaseUnknown_var DesignTablePdmNodes;
      KDN_CHECK_HR(Node.GetDesignTableInformation(nullptr, &DesignTablePdmNodes, nullptr, nullptr),
                   "PsnNodeForUpdate.GetDesignTableInformation");
      // The same PDM file can occur more than once in a node: with the keys 11, 12 and 11 and the
      // file id 11, two entries match. If the node was found by name and no key equals the id, the
      // list stays empty and the file adds no PDM node below.
      for (int d = 1; d <= DesignTablePdmNodes.Size(); d++) {
        KDNIPdmNode_var spIPdmNodeOnDesignTable(DesignTablePdmNodes[d]);
        KDN_CHECK_VAR(spIPdmNodeOnDesignTable);
        KDNINodeAttributes_var spINodeAttributes(spIPdmNodeOnDesignTable);
        KDN_CHECK_VAR(spINodeAttributes);
        CATUnicodeString usKey;
        KDN_CHECK_HR(spINodeAttributes->GetKey(&usKey), "spINodeAttributes->GetKey");
        if (usKey == usFileId) MatchingDesignTables.Append(DesignTablePdmNodes[d]);
      }
    }

    if (Result.GetResult() == "OK") {
      KDN_TRACE("uploaded '", usFileId, "' '", usFileName, "'");
      // The id is recorded before it is known whether a node exists, so the refresh after
      // post-processing also covers files that no node of the run stands for.
      if (pUpdatedFileIds) pUpdatedFileIds->Append(usFileId);
      if (pUpdatedFileNames) pUpdatedFileNames->Append(usFileName);
      CATListValKDNPdmMessage OkMessages;
      OkMessages.Append(
          KDNPdmMessage(CATMsgCatalog::BuildMessage(usCatalog, usUploadOkKey, &usFileName, 1), usInformation));
      if (pFound && !bDesignTable) {
        CATUnicodeString usDocPath, usDocName;
        // The table is keyed with the document's own name and not with the name in the result. The
        // two differ for a document that was uploaded under its PDM name.
        KDN_CHECK_HR(Node.GetDocumentFileInformation(&usDocPath, &usDocName), "PsnNodeForUpdate.GetDocumentFileInformation");
        KDN_CHECK_HR(KDNHashTableUtil::Insert(new KDNHashTablePsnNodeForUpdateValue(usDocName, Node),
                                              pSuccessfullyUpdatedPsnNodes, TRUE, FALSE),
                     "KDNHashTableUtil::Insert");
        KDNIPdmNode_var spIPdmNodeOnFile;
        // A missing PDM node does not undo the success: the node is already in the table, and only
        // the step on its version mark is left out.
        if (FAILED(Node.GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnFile)) || !spIPdmNodeOnFile)
          KDN_TRACE("no CATIA-file PDM node for '", usDocName, "'");
        else
          SettleCreateNewVersionMark(spIPdmNodeOnFile);
        // The node was uploaded now, so a mark from an earlier run in which it was skipped is
        // taken back. Problems with the mark or the message are only traced, because the file
        // itself has arrived.
        if (!!spIPsnNode) {
          KDN_CHECK_HR_TRACE(spIPsnNode->SetSkippedAtUpdate(FALSE), "spIPsnNode->SetSkippedAtUpdate");
          KDN_CHECK_HR_TRACE(spIPsnNode->AddMessagesFromPdm(OkMessages), "spIPsnNode->AddMessagesFromPdm");
        } else {
          UploadedFileNames.Append(usFileName);
        }
      } else if (pFound) {
        // Runs once per matching entry, so a node that uses the same PDM file twice gets the
        // message twice. This corresponds to the repeated messages in the failure case below.
        for (int d = 1; d <= MatchingDesignTables.Size(); d++) {
          pSuccessfullyUpdatedPdmNodes->Append(MatchingDesignTables[d]);
          KDNIPdmNode_var spIPdmNodeOnDesignTable(MatchingDesignTables[d]);
          SettleCreateNewVersionMark(spIPdmNodeOnDesignTable);
          if (!!spIPsnNode)
            KDN_CHECK_HR_TRACE(spIPsnNode->AddDesTabMessagesFromPdm(OkMessages),
                               "spIPsnNode->AddDesTabMessagesFromPdm");
        }
        // Outside the loop on purpose: a file of a node without a product is listed once, however
        // many of its design tables match.
        if (!spIPsnNode) UploadedFileNames.Append(usFileName);
      } else {
        UploadedFileNames.Append(usFileName);
        KDNIPdmNode_var spIPdmNode;
        CATBoolean bNodeFound = FALSE;
        // No node of the run belongs to this file, so the PDM container is asked with the file id.
        // If the session does not hold the object, the file is still listed as uploaded and only
        // the trace mentions the missing node.
        KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(usFileId, &spIPdmNode, &bNodeFound),
                     "spIPdmNodeCont->GetPdmNodeByKey");
        if (bNodeFound && !!spIPdmNode) {
          pSuccessfullyUpdatedPdmNodes->Append(spIPdmNode);
          SettleCreateNewVersionMark(spIPdmNode);
        } else {
          KDN_TRACE("did not find node for PDM key '", usFileId, "'");
        }
      }
      continue;
    }

    if (Result.GetResult() == "SKIPPED") {
      // The file-transfer program left the file out for the reason its
      // message names (a key of this run's catalogue); a reason without text
      // is told as a plain skip. Its node learns why (a design table's too,
      // on the node's own messages), else the information list does.
      const CATUnicodeString usSkipped = CATMsgCatalog::BuildMessage(
          usCatalog, Result.GetMessage(), &usFileName, 1,
          CATMsgCatalog::BuildMessage(usCatalog, "ProcessUploadResult.FileUploadSkipped", &usFileName, 1));
      // A skipped file enters none of the result lists. It is therefore not checked in through the
      // table of uploaded nodes, and its skip mark is left as it is.
      if (!!spIPsnNode) {
        CATListValKDNPdmMessage SkippedMessages;
        SkippedMessages.Append(KDNPdmMessage(usSkipped, "INFORMATION"));
        KDN_CHECK_HR_TRACE(spIPsnNode->AddMessagesFromPdm(SkippedMessages), "spIPsnNode->AddMessagesFromPdm");
      } else {
        KDN_CHECK_HR(KDNGlobVarsUtil::AddInformationToInfoListDialog(usSkipped),
                     "KDNGlobVarsUtil::AddInformationToInfoListDialog");
      }
      continue;
    }

    // Not uploaded: the node carries the reason (the upload listed the file).
    if (!!spIPsnNode && (!bDesignTable || MatchingDesignTables.Size() > 0)) {
      // Two messages per failure: a general one that names the file, then the reason from the
      // record. The first is needed because the reason may not say which file it is about.
      CATListValKDNPdmMessage FailedMessages;
      FailedMessages.Append(KDNPdmMessage(
          CATMsgCatalog::BuildMessage("KDNUpdatePdmMgr", "ProcessUploadResult.FileUploadFailed", &usFileName, 1),
          "ERROR"));
      FailedMessages.Append(KDNPdmMessage(Result.GetMessage(), "ERROR"));
      // The pair is added once for each matching design table, so two matches make four messages
      // on the node. An ordinary file gets one pair.
      const int iTimes = bDesignTable ? MatchingDesignTables.Size() : 1;
      for (int t = 1; t <= iTimes; t++)
        KDN_CHECK_HR_TRACE(UpdResultsAddMessages(spIPsnNode, bDesignTable, FailedMessages),
                           "spIPsnNode->AddMessagesFromPdm");
    }
  }

  // In batch mode the collected names are dropped, as there is no window to list them in.
  if (!KDNGlobVarsUtil::GetUseBatchMode()) {
    KDNIGlobal_var spIGlobal;
    KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal), "KDNGlobVarsUtil::GetGlobalInterface");
    KDN_CHECK_VAR(spIGlobal);
    KDN_CHECK_HR(spIGlobal->AddUploadedFilesInfo(UploadedFileNames), "spIGlobal->AddUploadedFilesInfo");
  }
  return S_OK;
}

// Takes the 'NewInUpdate' mark off the PDM nodes of every writable node. A node with a product is
// handled through that product, which leads to both the part and the file; a node without one,
// such as a drawing, is handled through its file node alone.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::ResetPostProcUpdateInformation() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::ResetPostProcUpdateInformation");
  for (int i = 1; i <= m_SortedWritablePsnNodesForUpdate.Size(); i++) {
    const KDNPsnNodeForUpdate& Node = m_SortedWritablePsnNodesForUpdate[i];
    CATIProduct_var spIProduct;
    const HRESULT hrProduct = Node.GetPsnNode(&spIProduct);
    // Having no product is normal here. The error is dropped, and control goes on to the file
    // branch at the end of the loop.
    if (FAILED(hrProduct)) {
      KDNErrorUtil::ForgetError(hrProduct);
      KDN_TRACE("WriteablePsnNodeForUpdate.GetPsnNode -> no spIProductOnPsnNode");
    }
    if (SUCCEEDED(hrProduct) && !!spIProduct) {
      KDNILinkToKdn_var spILinkToKdn(spIProduct);
      KDN_CHECK_VAR(spILinkToKdn);
      CATBoolean bExist = FALSE;
      KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
      KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExist, nullptr, &spIPdmObjNodeOnPart,
                                                            &spIPdmObjNodeOnFile),
                   "spILinkToKdn->CorrespondingPdmNodesExist");
      // The product has no counterpart in the PDM system, so there is no mark to reset. The file
      // branch below is not tried for it either.
      if (!bExist) continue;
      KDN_TRACE("re-setting 'NewInUpdate' attribute on '", KDNTraceUtil::GetNodeString(spIProduct), "'");
      // Part and file are reset independently: either can be missing, and a failure on one does
      // not keep the other from being reset.
      if (!!spIPdmObjNodeOnPart)
        KDN_CHECK_HR_TRACE(g_KDNLoadManager.SetNewInUpdate(KDNIPdmNode_var(spIPdmObjNodeOnPart), FALSE),
                           "g_KDNLoadManager.SetNewInUpdate");
      if (!!spIPdmObjNodeOnFile)
        KDN_CHECK_HR_TRACE(g_KDNLoadManager.SetNewInUpdate(KDNIPdmNode_var(spIPdmObjNodeOnFile), FALSE),
                           "g_KDNLoadManager.SetNewInUpdate");
      // The file node was dealt with through the product, so the branch below must not handle this
      // node again.
      continue;
    }
    KDNIPdmNode_var spIPdmNodeOnFile;
    const HRESULT hrFile = Node.GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnFile);
    if (FAILED(hrFile) || !spIPdmNodeOnFile) {
      // Traced only: the walk goes on, and no error of it is left pending.
      if (FAILED(hrFile)) KDNErrorUtil::ForgetError(hrFile);
      KDN_TRACE("no CATIA-file PDM node for written node ", i);
      continue;
    }
    KDN_CHECK_HR_TRACE(g_KDNLoadManager.SetNewInUpdate(spIPdmNodeOnFile, FALSE), "g_KDNLoadManager.SetNewInUpdate");
  }
  return S_OK;
}

// Finds the root of the structure, collects the products whose multishape information may need an
// update, and hands them one by one to UpdateSingleMultishapeInfo. E_FAIL also stands for having
// nothing to work on, so a caller should not take it as a reason to stop the run.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::UpdateMultishapeInfoIfNecessary() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::UpdateMultishapeInfoIfNecessary");
  KDN_TRACE("m_WritablePsnNodesForUpdate.Size():", m_WritablePsnNodesForUpdate.Size());
  if (m_WritablePsnNodesForUpdate.Size() == 0) return E_FAIL;
  // The structure of the update: its root when the run has one, else the
  // structure of the first written node (in update order) that has a
  // product; a drawing has none.
  CATIProduct_var spIProductOnRoot = m_spIProductOnUpdateRoot;
  // The loop does not start if the run has a root, and it ends with the first node that yields
  // one.
  for (int i = 1; !spIProductOnRoot && i <= m_SortedWritablePsnNodesForUpdate.Size(); i++) {
    const KDNPsnNodeForUpdate& Node = m_SortedWritablePsnNodesForUpdate[i];
    CATIProduct_var spIProductOnFirstInstance;
    if (SUCCEEDED(Node.GetFirstInstanceNode(&spIProductOnFirstInstance)) && !!spIProductOnFirstInstance) {
      KDN_TRACE("spIProductOnFirstInstance:'", spIProductOnFirstInstance->GetPartNumber(), "'");
      // An instance may sit deep in a structure, so the root above it is looked up. A node without
      // an instance falls to the next branch, where its reference product itself serves as the
      // root.
      KDN_CHECK_HR(KDNPsnTreeUtil::GetPsnRootNode(spIProductOnFirstInstance, &spIProductOnRoot, nullptr, FALSE,
                                                  CATIProduct_var(), nullptr, 1000),
                   "KDNPsnTreeUtil::GetPsnRootNode");
    } else if (FAILED(Node.GetReferenceNode(&spIProductOnRoot))) {
      // Set back to null, so that the loop condition holds and the next node is tried, whatever
      // the failed call left in the variable.
      spIProductOnRoot = NULL_var;
    }
  }
  if (!spIProductOnRoot) {
    KDN_TRACE("PsnNodeForUpdateObj.GetReferenceNode not successful, returning !");
    return E_FAIL;
  }
  KDN_TRACE("spIProductOnRoot:'", spIProductOnRoot->GetPartNumber(), "'");

  // The root, then each CATProduct reference below it that is no multishape
  // node, one per multishape part number.
  CATListValCATBaseUnknown_var Candidates;
  // The root is taken without the tests on type and multishape that its children have to pass.
  Candidates.Append(spIProductOnRoot);
  KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  CATListValCATBaseUnknown_var ReferenceChildren;
  KDN_CHECK_HR(spIPsnNodeOnRoot->GetAllReferenceChildNodes(&ReferenceChildren, KDN_BOM_TYPE_ALL, nullptr,
                                                           KDN_CONTEXT_PROCESS_DEFAULT, FALSE),
               "spIPsnNodeOnRoot->GetAllReferenceChildNodes");
  // The multishape part numbers taken, key and value the part number.
  CATHashTabKDNHashTableStringValue PartNumbersTaken(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                                                     KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  const KDNHashTableEmptier OwnedPartNumbers(PartNumbersTaken);
  for (int i = 1; i <= ReferenceChildren.Size(); i++) {
    KDNIPsnNode_var spIPsnNodeOnChild(ReferenceChildren[i]);
    KDN_CHECK_VAR(spIPsnNodeOnChild);
    CATUnicodeString usType;
    KDN_CHECK_HR(spIPsnNodeOnChild->GetPsnNodeType(&usType, nullptr, nullptr, nullptr),
                 "spIPsnNodeOnChild->GetPsnNodeType");
    // Parts and other node types carry no candidate information, so only products go on to the
    // part number test.
    if (usType != "CATProduct") continue;
    CATUnicodeString usMultishapePartNumber;
    unsigned char bIsMultishapeNode = FALSE;
    KDN_CHECK_HR(
        KDNPsnTreeUtil::GetMultishapeCatiaPartNumber(spIPsnNodeOnChild, &usMultishapePartNumber, &bIsMultishapeNode),
        "KDNPsnTreeUtil::GetMultishapeCatiaPartNumber");
    if (bIsMultishapeNode) {
      KDN_TRACE("'", usMultishapePartNumber, "' is a multishape node, not using it.");
      continue;
    }
    KDNHashTableValue* pTaken = nullptr;
    const HRESULT hrFind = KDNHashTableUtil::Find(usMultishapePartNumber, &PartNumbersTaken, &pTaken, FALSE);
    // Not finding the number is the usual case here, and the error of that search must not stay
    // pending. The value of hrFind is still used in the next line.
    KDNErrorUtil::ForgetError(hrFind);
    // For children with the numbers A, B, A the first two become candidates and the third is
    // passed over, so the same information is not written twice.
    if (SUCCEEDED(hrFind) && pTaken) continue;
    KDN_CHECK_HR(KDNHashTableUtil::Insert(new KDNHashTableStringValue(usMultishapePartNumber, usMultishapePartNumber),
                                          &PartNumbersTaken, TRUE, FALSE),
                 "KDNHashTableUtil::Insert");
    Candidates.Append(ReferenceChildren[i]);
  }
  // The root's number is read once and given to every candidate, as each one's information is
  // worked out in relation to this root.
  CATUnicodeString usRootPartNumber;
  KDN_CHECK_HR(spIPsnNodeOnRoot->GetCatiaPartNumber(&usRootPartNumber, FALSE), "spIPsnNodeOnRoot->GetCatiaPartNumber");

  // The two kinds of failure act differently. A returned error code costs only that candidate and
  // the loop goes on; a thrown CATError ends the loop, and the candidates after it are not
  // updated. In both cases the reset below still runs.
  CATTry {
    for (int i = 1; i <= Candidates.Size(); i++) {
      KDNIPsnNode_var spIPsnNodeOnCandidate(Candidates[i]);
      KDN_CHECK_VAR_THROW(spIPsnNodeOnCandidate);
      KDN_TRACE("candidate ", i, "/", Candidates.Size(), ": '", KDNTraceUtil::GetNodeString(spIPsnNodeOnCandidate),
                "'");
      const HRESULT hr = UpdateSingleMultishapeInfo(Candidates[i], usRootPartNumber);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "UpdateSingleMultishapeInfo");
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE("UpdateSingleMultishapeInfo !");
      }
    }
  }
  CATCatch(CATError, pError) {
    KDN_TRACE("caught: ", pError ? pError->GetNLSMessage() : CATUnicodeString("?"));
    // The handler receives the error as a counted object and has to release it, or it would leak.
    if (pError) pError->Release();
  }
  CATEndTry;
  // Runs after the last candidate, since the marks it clears apply to the whole structure and not
  // to a single product.
  KDN_CHECK_HR(KDNPsnTreeUtil::ResetMultishapeUpdatedInContextOnChildNodes(&spIProductOnRoot),
               "KDNPsnTreeUtil::ResetMultishapeUpdatedInContextOnChildNodes");
  return S_OK;
}

// Compares the stored multishape information of one product with what the structure gives now, and
// sends it to the PDM system only if it differs. S_OK therefore does not mean that something was
// written: missing write access, missing information and unchanged information return it too.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::UpdateSingleMultishapeInfo(const CATBaseUnknown_var& spCandidate,
                                                                const CATUnicodeString& usRootPartNumber) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::UpdateSingleMultishapeInfo");
  KDN_TRACE("spIPsnNodeOnRef:'", KDNTraceUtil::GetNodeString(spCandidate), "'");
  KDNILinkToKdn_var spILinkToKdnOnRef(spCandidate);
  KDN_CHECK_VAR(spILinkToKdnOnRef);
  CATBoolean bExist = FALSE;
  KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
  KDN_CHECK_HR(spILinkToKdnOnRef->CorrespondingPdmNodesExist(&bExist, nullptr, &spIPdmObjNodeOnPart,
                                                             &spIPdmObjNodeOnFile),
               "spILinkToKdnOnRef->CorrespondingPdmNodesExist");
  // Both the part and the file must exist in the PDM system; a product with only one of them
  // cannot be updated. The caller traces this failure and goes on with the next candidate.
  if (!bExist || !spIPdmObjNodeOnPart || !spIPdmObjNodeOnFile) {
    KDN_TRACE("KDNEUpdatePdmMgrOnUpdPdmMgr::UpdateMultishapeInfoIfNecessary -> no PDM part");
    return E_FAIL;
  }
  unsigned char bPartEditAllowed = FALSE, bFileEditAllowed = FALSE;
  KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(KDNIPdmNode_var(spIPdmObjNodeOnPart), &bPartEditAllowed, TRUE),
               "KDNInfoUtil::PdmObjectIsEditAllowed");
  KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(KDNIPdmNode_var(spIPdmObjNodeOnFile), &bFileEditAllowed, TRUE),
               "KDNInfoUtil::PdmObjectIsEditAllowed");
  // Write access is needed on both objects. Having it on only one counts as none, and since this
  // is an expected state it is no error.
  if (!bPartEditAllowed || !bFileEditAllowed) {
    KDN_TRACE("No write access to ", KDNIPdmNode_var(spIPdmObjNodeOnPart)->GetPdmKey());
    return S_OK;
  }
  KDNIInfoNode_var spIInfoNodeOnRefRootNode;
  // A part without this data structure has nothing to bring up to date, so the error is dropped
  // and S_OK returned.
  const HRESULT hrInfo = KDNInfoUtil::GetMultishapeInfoDataStructure(spIPdmObjNodeOnPart, &spIInfoNodeOnRefRootNode);
  if (FAILED(hrInfo) || !spIInfoNodeOnRefRootNode) {
    KDNErrorUtil::ForgetError(hrInfo);
    KDN_TRACE("no 'KDNInfoUtil::GetMultishapeInfoDataStructure' for ", KDNIPdmNode_var(spIPdmObjNodeOnPart)->GetPdmKey());
    return S_OK;
  }
  CATUnicodeString usBefore, usAfter;
  // The text form is taken before the structure is changed, because the update below works on the
  // same information node. Both ToString calls must keep the same arguments, or a difference in
  // form would look like a change in content.
  KDN_CHECK_HR(spIInfoNodeOnRefRootNode->ToString(&usBefore, TRUE, ""), "spIInfoNodeOnRefRootNode->ToString");
  KDN_TRACE("spIInfoNodeOnRefRootNode (before):", usBefore);
  // The call gets the address of the handle and can put another node in it. That is why the handle
  // is checked again before it is used.
  KDN_CHECK_HR(KDNSyncUtil::UpdateMultishapeInfoFromPsnTree(KDNIPsnNode_var(spCandidate), &spIInfoNodeOnRefRootNode,
                                                            usRootPartNumber),
               "KDNSyncUtil::UpdateMultishapeInfoFromPsnTree");
  KDN_CHECK_VAR(spIInfoNodeOnRefRootNode);
  KDN_CHECK_HR(spIInfoNodeOnRefRootNode->ToString(&usAfter, TRUE, ""), "spIInfoNodeOnRefRootNode->ToString");
  KDN_TRACE("spIInfoNodeOnRefRootNode (after):", usAfter);
  // Equal texts mean that the request is saved, and with it a needless change of the PDM part.
  if (usBefore == usAfter) {
    KDN_TRACE("multishape information has not changed, not updating.");
    return S_OK;
  }
  KDN_TRACE("multishape information has changed, updating.");
  // The request takes a pointer to a handle, so it gets a handle of its own and
  // spIPdmObjNodeOnPart is left untouched.
  KDNIPdmObjNode_var spIPdmObjNodeOnRootPart = spIPdmObjNodeOnPart;
  KDN_CHECK_HR(KDNUpdateUtil::SetMultishapeInfoRequest(spIInfoNodeOnRefRootNode, KDN_MULTISHAPE_AS_GIVEN,
                                                       &spIPdmObjNodeOnRootPart, TRUE),
               "KDNUpdateUtil::SetMultishapeInfoRequest");
  return S_OK;
}
