// The update run up to the update-parameters dialog: collection, checks and
// the start of the update.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

#include <new>

#include "CATMsgCatalog.h"
#include "CatiaEnvironmentMode.h"
#include "KDNBomPsnNodeGroup.h"
#include "KDNCheckOutCmd.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNInformation.h"
#include "KDNDocUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnNodeForUpdateInfo.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSimpleListAttr.h"
#include "KDNUpdateRunNameTables.h"
#include "KDNTraceUtil.h"
#include "KDNUpdateParamsDialog.h"
#include "KDNScriptOrPrompt.h"
#include "KDNUserInterfaceUtil.h"
#include "SettingDefs.h"

namespace {

// Shows the messages collected so far in their own dialog, which Execute does before its own
// messages and questions. A failure to show them is only traced, and the last error is cleared so
// that it can't surface in a later, unrelated check.
void UpdExecShowInfoList() {
  if (FAILED(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty()))
    KDN_TRACE_LINE("KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty !");
  CATError::CATCleanLastError();
}

}  // namespace

// Runs in a fixed order: collect the nodes, check them, leave early if nothing needs an update,
// ask about modified read-only files, build the dialog, then start the update at once or leave it
// to the dialog. S_OK also covers a cancelled run and one with nothing to do, so a caller can't
// tell from it that an update took place.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::Execute() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::Execute");
  // The run asks for the same file objects many times per product.
  const KDNLoadManager::LookUpRun KeepLookUps;
  // Read once and used for the whole run, so that the start marker, the node record and the
  // closing checks are either all wanted or all left out.
  const bool bProcessCheck = KDNSchemaUtil::PdmUpdateProcessCheckIsOn(TRUE);
  if (bProcessCheck) KDN_CHECK_HR(SetProcessCheckMarker("UpdatePdmMgr Execute", "start"), "SetProcessCheckMarker");
  KDN_TRACE("m_spIProductOnUpdateRoot:'", KDNTraceUtil::GetNodeString(m_spIProductOnUpdateRoot), "'");
  KDNUpdateRunNameTables Locals;
  CATBoolean bCheckedOut = FALSE;

  KDNUpdateParamsDialog* pUpdateParamsDialog = nullptr;
  if (m_bUseUpdateParamsDialog) {
    KDNUpdateParamsDialog* pOldDialog = nullptr;
    // Only one parameters dialog should be open. The old one is asked to destroy itself before the
    // new one is created, and a failed lookup simply means there is none to remove.
    if (SUCCEEDED(KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(&pOldDialog)) && pOldDialog) {
      KDN_TRACE("deleting old KDNUpdateParamsDialog");
      pOldDialog->RequestDelayedDestruction();
    }
    pUpdateParamsDialog = new KDNUpdateParamsDialog(m_spIPdmUpdCtx);
    KDN_CHECK_ASSERT(pUpdateParamsDialog != NULL);
  }
  // A dialog that this run will not build is of no use to anybody.
  struct UnbuiltDialog {
    KDNUpdateParamsDialog* pDialog;
    // Covers each return between the creation of the dialog and its Build. Without a dialog the
    // pointer is null and nothing happens. Execute sets it to null just before Build, and from
    // there on it must dispose of the dialog explicitly.
    ~UnbuiltDialog() {
      if (pDialog) pDialog->RequestDelayedDestruction();
    }
  } Unbuilt{pUpdateParamsDialog};
  // The registry marks of the collection stay for an update that started
  // (DoUpdate kept them) or that the dialog may still start; any other end
  // of the run puts the registry back as the collection found it.
  struct MarksOfAnEndedRun {
    KDNEUpdatePdmMgrOnUpdPdmMgr* pRun;
    bool bDialogWaits;
    // Harmless after an update that kept its marks: the pending list is then empty, and
    // UndoPendingRegistryMarks has nothing left to undo. bDialogWaits starts as false, so an early
    // return undoes the marks without any further code.
    ~MarksOfAnEndedRun() {
      if (!bDialogWaits) pRun->UndoPendingRegistryMarks();
    }
  } Marks{this, false};

  // Without a single product to create, the nodes come from a collection over the window or the
  // update root. With one, no collection is made, and that product alone goes into the table of
  // new nodes.
  if (!m_spIProductOnSingleProductToCreate) {
    CATBoolean bCancel = FALSE;
    // The flag has two meanings in turn. CollectAndPrepareNodes sets it to say that the collection
    // could be repeated with the same result; KeepCollection then reads it and sets it again only
    // if the collection is really kept.
    m_bCollectionKept = false;
    const HRESULT hrCollect = CollectAndPrepareNodes(&Locals, &bCancel, &bCheckedOut);
    // A collection broken off or failed part way is never taken again.
    if (FAILED(hrCollect) || bCancel) m_bCollectionKept = false;
    // Checked after the flag has been reset, because this line leaves the method on failure and
    // the simple update must not find a half-made collection.
    KDN_CHECK_HR(hrCollect, "CollectAndPrepareNodes");
    if (bCancel) return S_OK;
    // Has to follow the cancel check and needs bCheckedOut, since a check-out during the
    // preparation rules out reusing the collection.
    KeepCollection(bCheckedOut);
  } else {
    KDNPsnNodeForUpdate PsnNodeForUpdate(m_spIPdmUpdCtx);
    KDN_CHECK_HR(PsnNodeForUpdate.SetReferenceNode(m_spIProductOnSingleProductToCreate), "PsnNodeForUpdate.SetReferenceNode");
    CATUnicodeString usFileName;
    KDN_CHECK_HR(KDNFileUtil::GetReferenceFileName(m_spIProductOnSingleProductToCreate, &usFileName),
                 "KDNFileUtil::GetReferenceFileName");
    KDN_TRACE("usFileName:'", usFileName, "'");
    // The file name is the key of the hash table entry, so an empty one is refused before the
    // entry is made.
    KDN_CHECK_ASSERT(usFileName.GetLengthInChar() > 0);
    KDNHashTablePsnNodeForUpdateValue* pValue = new KDNHashTablePsnNodeForUpdateValue(usFileName, PsnNodeForUpdate);
    // The table holds the entry once the insert has succeeded. After a failure it still belongs to
    // this method, so it is deleted before the check below returns.
    const HRESULT hr = KDNHashTableUtil::Insert(pValue, &m_NewPsnNodesForUpdate, TRUE, FALSE);
    if (FAILED(hr)) delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_TRACE("m_WritablePsnNodesForUpdate:", m_WritablePsnNodesForUpdate.Size(), ", ",
            "m_ReadOnlyPsnNodesForUpdate:", m_ReadOnlyPsnNodesForUpdate.Size(), ", ",
            "m_NewPsnNodesForUpdate:", m_NewPsnNodesForUpdate.Size());

  // Must come before DoUpdate, because the process check needs the state of the nodes as it was
  // before the synchronisation.
  if (bProcessCheck) KDN_CHECK_HR(RecordNodesBeforeSynchronisation(), "RecordNodesBeforeSynchronisation");
  // Only writable nodes are compared with the custom environment, so a run with none skips the
  // lookup altogether.
  if (m_WritablePsnNodesForUpdate.Size() > 0) KDN_CHECK_HR(CheckCustomEnvironment(), "CheckCustomEnvironment");

  // Is there something to update?
  CATBoolean bHasModifiedDesignTables = FALSE;
  // A design table can be modified although the document using it is read-only. Such a change
  // alone is enough to make the run worthwhile, so it is looked up before deciding whether there
  // is anything to update.
  KDN_CHECK_HR(CheckForModifiedDesignTablesOfReadonlyPsnNodes(&bHasModifiedDesignTables),
               "CheckForModifiedDesignTablesOfReadonlyPsnNodes");
  const bool bSomethingToUpdate =
      m_WritablePsnNodesForUpdate.Size() > 0 || m_NewPsnNodesForUpdate.Size() > 0 || bHasModifiedDesignTables;
  // True only if the design tables are the sole reason for the update. With 0 writable and 0 new
  // nodes and a modified table it is true; with 1 writable node it is false, even if tables were
  // modified too.
  m_bOnlyReadOnlyDesignTablesModified =
      m_WritablePsnNodesForUpdate.Size() == 0 && m_NewPsnNodesForUpdate.Size() == 0 && bHasModifiedDesignTables;
  CATListValCATUnicodeString ReadOnlyNames;
  KDN_CHECK_HR(KDNHashTableUtil::ValuesToStringList(&Locals.ReadOnly, &ReadOnlyNames),
               "KDNHashTableUtil::ValuesToStringList");
  CATListValCATUnicodeString IgnoreReadOnly;
  bool bIgnoreReadOnly = false, bWarnAfterUpdate = false;
  if (KDNSchemaUtil::SettingExists("IgnoreReadOnlyDocsAtUpdate", &IgnoreReadOnly)) {
    // The setting is a list counted from 1: the first entry switches the question about read-only
    // files off, the second asks for a warning after the update. With "true" alone the files are
    // passed over without that warning; with the second entry but a first one other than "true",
    // the user is still asked.
    bIgnoreReadOnly = IgnoreReadOnly.Size() >= 1 && IgnoreReadOnly[1] == "true";
    bWarnAfterUpdate = IgnoreReadOnly.Size() >= 2 && IgnoreReadOnly[2] == "ShowWarningsAfterUpdate";
  }

  if (!bSomethingToUpdate) {
    // Nothing can be updated, but modified read-only files exist. The user is told about them,
    // unless they are all standard parts, in which case the run ends without a message.
    if (Locals.ReadOnly.Size() > 0) {
      // Starts as TRUE so that a failed check, which is only traced, leads to the message being
      // shown rather than to silence.
      CATBoolean bNonStandard = TRUE;
      KDN_CHECK_HR_TRACE(HashtableContainsNonStandardParts(&m_ReadOnlyPsnNodesForUpdate, &bNonStandard, TRUE),
                         "HashtableContainsNonStandardParts");
      if (bNonStandard) {
        UpdExecShowInfoList();
        CATUnicodeString usReconnected;
        // A missing parameter is normal and counts as not reconnected. The error left by the
        // lookup is cleared, so that it isn't taken for a failure of the run.
        if (FAILED(KDNGlobVarsUtil::GetUpdateParameter("Reconnected", &usReconnected, TRUE))) usReconnected = "";
        CATError::CATCleanLastError();
        if (usReconnected == "true")
          KDNScriptOrPrompt::Show(new KDNInformation("KDNMessageUtil.FileReconnectedAtUpdate_1202", "KDNUserMessages"));
        KDNScriptOrPrompt::Show(KDNMessageUtil::NoUpdateOnlyReadOnlyFilesWarning(ReadOnlyNames));
        if (bProcessCheck)
          KDN_CHECK_HR(SetProcessCheckMarker("UpdatePdmMgr Execute Message", "NoUpdateOnlyReadOnlyFilesInformation"),
                       "SetProcessCheckMarker");
      }
      return S_OK;
    }
    // Neither updatable nor modified read-only files were found: the collected messages come
    // first, then the plain information that there is nothing to do.
    UpdExecShowInfoList();
    KDNScriptOrPrompt::Show(KDNMessageUtil::NothingToUpdateInformation());
    if (bProcessCheck)
      KDN_CHECK_HR(SetProcessCheckMarker("UpdatePdmMgr Execute Message", "NothingToUpdateInformation"),
                   "SetProcessCheckMarker");
    return S_OK;
  }

  // Here there is something to update, but some modified files are read-only and will not be part
  // of it. The user may have to confirm that the run goes on without them.
  if (Locals.ReadOnly.Size() > 0) {
    CATBoolean bNonStandard = TRUE;
    KDN_CHECK_HR_TRACE(HashtableContainsNonStandardParts(&m_ReadOnlyPsnNodesForUpdate, &bNonStandard, FALSE),
                       "HashtableContainsNonStandardParts");
    if (bNonStandard) {
      // The names go to the update context only if both entries of the setting are given. The
      // question below is then left out, so this is the only place where the run passes these
      // files on.
      if (bIgnoreReadOnly && bWarnAfterUpdate && !!m_spIPdmUpdCtx)
        (void)m_spIPdmUpdCtx->AddModifiedReadOnlyProducts(ReadOnlyNames);
      UpdExecShowInfoList();
      if (!bIgnoreReadOnly) {
        int iAnswer = 0;
        KDN_CHECK_HR(KDNPromptUtil::ConfirmActionOnObjectList("ContinueUpdateTitle", "ContinueUpdateMessage",
                                                              ReadOnlyNames, &iAnswer, "", CATListValCATUnicodeString(),
                                                              0x2000000),
                     "KDNPromptUtil::ConfirmActionOnObjectList");
        // Only the answer 3 continues. Any other answer ends the run with S_OK, and the guards
        // above remove the unbuilt dialog and undo the registry marks.
        if (iAnswer != 3) {
          KDN_TRACE("cancelling Update/Synchronize (1/2)");
          return S_OK;
        }
        KDN_TRACE("confirmed Update/Synchronize (1/2)");
      }
    }
  } else {
    KDN_TRACE("starting Update/Synchronize");
  }

  // The title and the texts of the dialog.
  CATBaseUnknown_var spSourceFilePdmNode;
  // The run counts as a duplication only if there is an update context, the call succeeds and it
  // yields a source node. A failure simply means no duplication, which is why the last error is
  // cleared afterwards.
  const bool bDuplicate = !!m_spIPdmUpdCtx &&
                          SUCCEEDED(m_spIPdmUpdCtx->GetPdmNodesForDuplicate(nullptr, &spSourceFilePdmNode, nullptr, nullptr, nullptr)) &&
                          !!spSourceFilePdmNode;
  CATError::CATCleanLastError();
  if (bDuplicate) KDN_TRACE("duplicate source node:'", KDNTraceUtil::GetNodeString(spSourceFilePdmNode), "'");
  CATUnicodeString usTitleKey;
  // Two choices give four title keys. A synchronisation within a duplication takes
  // "SyncPromptTitle_Duplicate", for example, and a normal update outside one takes
  // "UpdatePromptTitle".
  if (m_PdmUpdateType == KDN_PDM_UPDATE_TYPE_SYNCHRONIZE) {
    usTitleKey = bDuplicate ? "SyncPromptTitle_Duplicate" : "SyncPromptTitle";
    KDN_TRACE("Advanced Update");
  } else {
    usTitleKey = bDuplicate ? "UpdatePromptTitle_Duplicate" : "UpdatePromptTitle";
    KDN_TRACE("Normal Update");
  }
  CATListValCATUnicodeString AffectedFiles;
  int iPosition = 0;
  // iPosition is the cursor of the table walk: it must start at 0 and be left to Next, which
  // returns null after the last entry and so ends the loop.
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = m_WritablePsnNodesForUpdate.Next(iPosition)) {
    CATListValCATUnicodeString NodeFiles;
    KDN_CHECK_HR(pValue->GetValue().GetAffectedCatiaFileInfo(&NodeFiles, TRUE),
                 "CurrentPsnNodeForUpdate.GetAffectedCatiaFileInfo");
    AffectedFiles.Append(NodeFiles);
  }
  const CATUnicodeString usTitle = CATMsgCatalog::BuildMessage("KDNUpdatePdmMgr", usTitleKey);
  const CATUnicodeString usAutonameRule = KDNPdmSessionUtil::GetCurrentAutonameRule();
  CATUnicodeString usAutonameText;
  if (usAutonameRule.GetLengthInChar() > 0)
    usAutonameText = CATMsgCatalog::BuildMessage("KDNUserMessages", "UsedAutonameRule") + " " + usAutonameRule;

  // The last checks before anything is shown or started. If they fail, the dialog has not been
  // built yet and its guard disposes of it.
  KDN_CHECK_HR(PerformChecksAtCheckpoint(SettingDefs::BeforePdmSync), "PerformChecksAtCheckpoint");

  if (pUpdateParamsDialog) {
    CATUnicodeString usConfirmText;
    KDN_CHECK_HR(KDNMessageUtil::BuildConfirmPdmUpdateMsg(AffectedFiles, usAutonameRule, &usConfirmText),
                 "KDNMessageUtil::BuildConfirmPdmUpdateMsg");
    // The dialog lists the files itself: the confirmation is only traced.
    KDN_TRACE("confirmation: '", usConfirmText, "'");
    CATListPtrKDNSimpleListAttr WorkspaceInfo;
    HRESULT hr = KDNPdmSessionUtil::GetPdmSessionWorkspaceInformation(&WorkspaceInfo);
    HRESULT hrBuild = S_OK;
    if (SUCCEEDED(hr)) {
      CATUnicodeString usShowOnlyIfNeeded;
      if (m_NewPsnNodesForUpdate.Size() == 0 &&
          KDNSchemaUtil::SettingExists("ShowUpdateDialogOnlyIfNeeded", &usShowOnlyIfNeeded) &&
          usShowOnlyIfNeeded.Compare("true") != 0)
        pUpdateParamsDialog->m_bShowDialogOnlyIfNeeded = TRUE;
      // From here on the guard no longer disposes of the dialog: it may stay open after Execute
      // has returned. If the workspace information could not be read, this line isn't reached and
      // the guard still does its work.
      Unbuilt.pDialog = nullptr;
      hrBuild = pUpdateParamsDialog->Build(usTitle, usAutonameText, WorkspaceInfo,
                                           KDNIUpdatePdmMgr_var(static_cast<KDNIUpdatePdmMgr*>(this)));
    }
    // The list holds plain pointers owned by this method. They are deleted before either result is
    // checked, so that no return leaks them, which also means that Build must not keep pointers to
    // them.
    for (int i = 1; i <= WorkspaceInfo.Size(); i++) delete WorkspaceInfo[i];
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionWorkspaceInformation");
    // A dialog that could not be built never becomes an update.
    if (FAILED(hrBuild)) {
      pUpdateParamsDialog->RequestDelayedDestruction();
      KDN_CHECK_HR(hrBuild, "pUpdateParamsDialog->Build");
    }
    // A refused build never becomes an update: a shown dialog tells the
    // user why and offers only Close; a hidden one ends the run with the
    // message.
    const bool bRefused = pUpdateParamsDialog->GetBuildOutcome() != KDNUpdateParamsDialog::BUILD_READY;
    if (bRefused) {
      KDN_TRACE("the update dialog refused the update");
      // A hidden dialog can't tell the user anything, so the refusal becomes an error of Execute
      // and the dialog is removed. A visible one stays open and Execute goes on without starting
      // the update.
      if (pUpdateParamsDialog->GetVisibility() == CATDlgHide) {
        pUpdateParamsDialog->RequestDelayedDestruction();
        KDN_RETURN_ERROR(new KDNError("Execute.UpdateRefusedByDialog", "KDNUpdatePdmMgr"));
      }
    } else if (pUpdateParamsDialog->GetVisibility() == CATDlgHide && !pUpdateParamsDialog->m_pKDNAlignCadAndBomDialog) {
      m_bStartUpdateImmediately = TRUE;
    }
    // Set before DoUpdate and only if the dialog can still start the update later. A refused build
    // or an immediate start leaves it false, so marks that DoUpdate did not keep are undone when
    // Execute returns.
    Marks.bDialogWaits = !bRefused && !m_bStartUpdateImmediately;
    if (m_bStartUpdateImmediately && !bRefused) {
      // The update is about to run from here, so the button is disabled first; otherwise the same
      // update could be started a second time from the dialog.
      pUpdateParamsDialog->DisableUpdateButton();
      const HRESULT hrUpdate = DoUpdate();
      // Carries the failure of the update over, so that the one test of hrCheck below covers both
      // a failed update and a failed check. The two results are reported only after the hidden
      // dialog has been dealt with.
      const HRESULT hrCheck = SUCCEEDED(hrUpdate) ? PostUpdateCheckIfRunEnded() : hrUpdate;
      // A hidden dialog offers the user nothing once its run has ended: the
      // result processing of an upload ends it, and so does any other end
      // (a failed upload has no result processing), or it would keep the
      // run alive until the next update.
      if ((FAILED(hrCheck) || m_bPostUpdateCheckDone) && pUpdateParamsDialog->GetVisibility() == CATDlgHide &&
          !pUpdateParamsDialog->IsBeingDestroyed()) {
        KDN_TRACE("the run has ended: deleting its hidden KDNUpdateParamsDialog");
        pUpdateParamsDialog->RequestDelayedDestruction();
      }
      KDN_CHECK_HR(hrUpdate, "DoUpdate");
      KDN_CHECK_HR(hrCheck, "DoPostUpdateCheck");
    }
    // A check-out during the preparation changed the state of files, so the dialog is refreshed to
    // match.
    if (bCheckedOut)
      KDN_CHECK_HR(pUpdateParamsDialog->UpdateDialog(nullptr, nullptr, nullptr, FALSE, TRUE),
                   "pUpdateParamsDialog->UpdateDialog");
  } else {
    // Without a dialog the update starts directly. bDialogWaits is still false, so any mark
    // DoUpdate did not keep is undone on return.
    KDN_CHECK_HR(DoUpdate(), "DoUpdate");
    KDN_CHECK_HR(PostUpdateCheckIfRunEnded(), "DoPostUpdateCheck");
  }

  if (!bProcessCheck) return S_OK;
  KDN_CHECK_VAR(m_spIPdmUpdCtx);
  KDN_CHECK_VAR(m_spIPdmUpdCtxOnDestructingContext);
  CATUnicodeString usSimpleUpdate;
  // The closing checks run only if the destructing context carries this attribute. Its absence is
  // no error: the block is skipped and the last error is cleared below.
  if (SUCCEEDED(m_spIPdmUpdCtxOnDestructingContext->GetAttr("UpdatePdmMgr DoSimpleUpdate", &usSimpleUpdate))) {
    // FALSE only if requests run asynchronously and no duplication is in progress, since the
    // results of such requests may not be there yet. With asynchronous requests inside a
    // duplication it is TRUE again.
    const CATBoolean bIncludeAsync =
        !KDNSchemaUtil::AsyncPdmRequest("") || m_spIPdmUpdCtx->IsInDuplicateProcess() ? TRUE : FALSE;
    KDN_TRACE("'UpdatePdmMgr DoSimpleUpdate':'", usSimpleUpdate, "', including async checks:",
              bIncludeAsync ? "TRUE" : "FALSE");
    CATListValKDNPdmMessage Messages;
    KDN_CHECK_HR_TRACE(m_spIPdmUpdCtxOnDestructingContext->PerformDestructorChecks(
                           "KDNEUpdatePdmMgrOnUpdPdmMgr::Execute", bIncludeAsync, &Messages),
                       "m_spIPdmUpdCtxOnDestructingContext->PerformDestructorChecks");
    KDNUpdateParamsDialog* pOpenDialog = nullptr;
    // The dialog is looked up again instead of using pUpdateParamsDialog, which is null in a run
    // without a dialog and may by now point to one that is being destroyed.
    if (Messages.Size() > 0 && SUCCEEDED(KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(&pOpenDialog)) &&
        pOpenDialog && !pOpenDialog->IsBeingDestroyed()) {
      CATBoolean bHasWarnings = FALSE, bHasErrors = FALSE;
      KDN_CHECK_HR(pOpenDialog->AddMessages(Messages, &bHasWarnings, &bHasErrors), "pUpdateParamsDialog->AddMessages");
      KDN_TRACE("warnings:", bHasWarnings ? "TRUE" : "FALSE", ", errors:", bHasErrors ? "TRUE" : "FALSE");
      // Errors outrank warnings: with one of each, the error icon is shown.
      pOpenDialog->SetResultIcon(bHasErrors     ? KDNUpdateParamsDialog::RESULT_ERROR
                                 : bHasWarnings ? KDNUpdateParamsDialog::RESULT_WARNING
                                                : KDNUpdateParamsDialog::RESULT_SUCCESS,
                                 TRUE, TRUE);
      (void)SetProcessCheckMarker("UpdatePdmMgr Execute WrittenToDlg", "true");
    }
  }
  CATError::CATCleanLastError();
  (void)SetProcessCheckMarker("UpdatePdmMgr Execute", "end");
  return S_OK;
}

// Gathers the nodes and sorts them into the tables of this run. S_FALSE means that the user
// declined, and as it passes as a success with FAILED, the caller must compare for it explicitly.
// bCheckProcessChildren matters only without an update root, bMarkRenamedFathers only with one.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::CollectNodes(KDNPsnNodeForUpdateInfo& PsnNodeForUpdateInfo,
                                                  KDNUpdateRunNameTables* pNames, CATBoolean bCheckProcessChildren,
                                                  CATBoolean bMarkRenamedFathers) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::CollectNodes");
  if (!m_spIProductOnUpdateRoot) {
    const HRESULT hrWindow = PsnNodeForUpdateInfo.GetUpdateInformationAboutCurrentPsnWindow(
        FALSE, m_bUpdateChildNodes, nullptr, bCheckProcessChildren);
    // Only a refusal by the user is turned into a cancelled run. Any other failure falls through
    // to the check below and is reported as an error.
    if (FAILED(hrWindow) && PsnNodeForUpdateInfo.DeclinedByUser()) {
      // The user has been told why the process is not saved, or chose not
      // to save it: the run ends as cancelled, without an error box.
      KDNErrorUtil::ForgetError(hrWindow);
      KDN_TRACE("the update of the process was declined");
      return S_FALSE;
    }
    KDN_CHECK_HR(hrWindow, "PsnNodeForUpdateInfo.GetUpdateInformationAboutCurrentPsnWindow");
  } else {
    if (bMarkRenamedFathers) {
      KDNIPsnNode_var spIPsnNodeOnRootNode = m_spIProductOnUpdateRoot;
      KDN_CHECK_VAR(spIPsnNodeOnRootNode);
      // The fathers of children renamed since their PDM link are updated too.
      const HRESULT hrMarks = SetToModifiedWhereNecessary(&spIPsnNodeOnRootNode);
      KDN_CHECK_HR_TRACE(hrMarks, "SetToModifiedWhereNecessary");
      KDNErrorUtil::ForgetError(hrMarks);
    }
    CATIProduct_var spIProductOnReference;
    // The update root may be an instance in the tree, while the collection below starts from the
    // reference product behind it.
    KDN_CHECK_HR(
        KDNPsnTreeUtil::GetReferencePsnNode(m_spIProductOnUpdateRoot, &spIProductOnReference, TRUE, FALSE, FALSE),
        "KDNPsnTreeUtil::GetReferencePsnNode");
    KDN_TRACE("m_spIProductOnUpdateRoot:'", KDNTraceUtil::GetNodeString(m_spIProductOnUpdateRoot),
              "', spIProductOnReference:'", KDNTraceUtil::GetNodeString(spIProductOnReference), "'");
    KDN_CHECK_HR(PsnNodeForUpdateInfo.GetUpdateInformationAboutPsnRefNode(spIProductOnReference, FALSE,
                                                                         m_bUpdateChildNodes),
                 "PsnNodeForUpdateInfo.GetUpdateInformationAboutPsnRefNode");
  }
  return SortNodes(PsnNodeForUpdateInfo, pNames);
}

// Fills the three node tables and the name tables from what the collector has found. It is
// separate from CollectNodes so that it can run again after a check-out without a second
// collection.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::SortNodes(KDNPsnNodeForUpdateInfo& PsnNodeForUpdateInfo,
                                               KDNUpdateRunNameTables* pNames) {
  KDN_CHECK_HR(PsnNodeForUpdateInfo.GetPsnNodeUpdateInformation(
                   &m_WritablePsnNodesForUpdate, &m_ReadOnlyPsnNodesForUpdate, &m_NewPsnNodesForUpdate,
                   &pNames->CatPartInstanceNodesInVisMode, &pNames->Writable, &pNames->ReadOnly, &pNames->New,
                   &m_bFilesOfOtherUsersFound),
               "PsnNodeForUpdateInfo.GetPsnNodeUpdateInformation");
  return S_OK;
}

// Collects the nodes, lets the user cancel because of modified linked 3D documents, and checks out
// modified read-only files if the settings ask for it. A cancelled run returns S_OK with *pbCancel
// set, so the caller has to look at both.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::CollectAndPrepareNodes(KDNUpdateRunNameTables* pNames, CATBoolean* pbCancel,
                                                            CATBoolean* pbCheckedOut) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::Execute");
  // A run whose dialog still waits gives its marks back before this one
  // reads the registry.
  if (s_pRunHoldingRegistryMarks && s_pRunHoldingRegistryMarks != this)
    s_pRunHoldingRegistryMarks->UndoPendingRegistryMarks();
  KDNPsnNodeForUpdateInfo PsnNodeForUpdateInfo(m_spIPdmUpdCtx);
  const HRESULT hrCollect = CollectNodes(PsnNodeForUpdateInfo, pNames, TRUE, TRUE);
  KDN_CHECK_HR(hrCollect, "CollectNodes");
  if (hrCollect == S_FALSE) {
    *pbCancel = TRUE;
    return S_OK;
  }
  // Whether the simple update may take this collection instead of making
  // its own (decided by Execute, see KeepCollection).
  m_bCollectionKept = PsnNodeForUpdateInfo.CollectionIsRepeatable();
  // A run broken off here leaves the registry as it was (the collector
  // undoes what it marked); one that goes on holds the marks until its
  // update starts or it ends.
  struct TakeMarks {
    KDNEUpdatePdmMgrOnUpdPdmMgr* pRun;
    KDNPsnNodeForUpdateInfo& Info;
    const CATBoolean& bCancel;
    // bCancel is a reference, so the value at the end of the method counts, not the one at this
    // point. After a failure the marks are taken over as well, and the guard in Execute undoes
    // them. The collector is declared earlier and therefore still exists when this destructor
    // runs.
    ~TakeMarks() {
      if (!bCancel) pRun->HoldRegistryMarks(Info.TakeRegistryMarks());
    }
  } Take{this, PsnNodeForUpdateInfo, *pbCancel};

  // Linked 3D documents are not checked during a duplication or when the BOM part structure is in
  // use. bCancel starts as FALSE, so a check that fails without an answer does not cancel the run.
  if (!(!!m_spIPdmUpdCtx && m_spIPdmUpdCtx->IsInDuplicateProcess()) && !KDNPdmSessionUtil::UseBomPartStructure()) {
    CATBoolean bCancel = FALSE;
    KDN_CHECK_HR_TRACE(CheckForModifiedLinked3DDocs(&bCancel), "CheckForModifiedLinked3DDocs");
    CATError::CATCleanLastError();
    if (bCancel) {
      KDN_TRACE("cancelling the update after 'CheckForModifiedLinked3DDocs' (1)");
      *pbCancel = TRUE;
      return S_OK;
    }
  }

  if (!KDNSchemaUtil::LockModifiedFilesBeforeUpdate() || m_ReadOnlyPsnNodesForUpdate.Size() == 0) return S_OK;
  CATListValCATBaseUnknown_var LatestVersions;
  int iPosition = 0;
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = m_ReadOnlyPsnNodesForUpdate.Next(iPosition)) {
    KDNIPdmNode_var spIPdmNodeOnFile;
    // A file without a PDM node can't be checked out. It is passed over and stays in the read-only
    // table instead of ending the run.
    if (FAILED(pValue->GetValue().GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnFile)) || !spIPdmNodeOnFile) {
      KDN_TRACE("no PDM file node for ", pValue->GetValue().ToString(TRUE));
      CATError::CATCleanLastError();
      continue;
    }
    unsigned char bIsLatestVersion = FALSE;
    KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsLatestVersion(spIPdmNodeOnFile, &bIsLatestVersion),
                 "KDNInfoUtil::PdmObjectIsLatestVersion");
    // Only files at their latest version are checked out. Of three read-only files, one without a
    // PDM node and one at an older version, just the third is listed.
    if (bIsLatestVersion) LatestVersions.Append(CATBaseUnknown_var(spIPdmNodeOnFile));
  }
  if (LatestVersions.Size() == 0) return S_OK;
  KDN_CHECK_HR(CheckOutReadOnlyFiles(LatestVersions), "CheckOutReadOnlyFiles");
  *pbCheckedOut = TRUE;
  // The files just checked out may now be writable, so the nodes are sorted again; otherwise they
  // would still be treated as read-only.
  KDN_CHECK_HR(SortNodes(PsnNodeForUpdateInfo, pNames), "SortNodes");
  return S_OK;
}

// Decides whether the simple update may reuse this collection, and if so records the state it was
// made in, for TakeKeptCollection to compare. Each early return leaves the flag false, which only
// costs a second collection.
void KDNEUpdatePdmMgrOnUpdPdmMgr::KeepCollection(CATBoolean bCheckedOut) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::Execute");
  // A check-out changed what the collection read; the BOM synchronisation
  // may change the structure between the two collections.
  const bool bRepeatable = m_bCollectionKept;
  m_bCollectionKept = false;
  if (!bRepeatable || bCheckedOut || KDNPdmSessionUtil::UseBomPartStructure()) return;
  // The nodes keep what they found of their design tables, whose files may
  // change outside CATIA while the dialog is open without any document
  // showing it: with design tables in use the update collects again.
  unsigned char bUseDesignTables = FALSE;
  if (FAILED(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables))) {
    CATError::CATCleanLastError();
    return;
  }
  if (bUseDesignTables) return;
  CATFrmWindow* pWindow = NULL;
  if (FAILED(KDNDocUtil::GetCurrentFrmWindowPtr(&pWindow)) || pWindow == NULL) {
    CATError::CATCleanLastError();
    return;
  }
  m_bCollectionKept = true;
  // The count of document states serves as a time stamp of the collection. The changes this run
  // makes through its own marks are counted separately from 0, so that they can be subtracted
  // later.
  m_ulCollectionStateCount = KDNLoadManager::DocumentStateCount();
  m_ulOwnMarkChanges = 0;
  m_pCollectionWindow = pWindow;
  m_spCollectionRoot = m_spIProductOnUpdateRoot;
  m_bCollectionChildNodes = m_bUpdateChildNodes;
  KDN_TRACE("the collection is kept for the simple update");
}

// Tells whether the recorded collection still fits the current state. The flag is cleared at once,
// so a collection is taken at most once, and false simply means that the caller has to collect
// again.
bool KDNEUpdatePdmMgrOnUpdPdmMgr::TakeKeptCollection() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::DoSimpleUpdate");
  if (!m_bCollectionKept) return false;
  m_bCollectionKept = false;
  CATFrmWindow* pWindow = NULL;
  if (FAILED(KDNDocUtil::GetCurrentFrmWindowPtr(&pWindow))) {
    CATError::CATCleanLastError();
    return false;
  }
  // The window, the root and the child option must be unchanged, and no document may have changed
  // except through the run's own marks. With a count of 40 at the collection and 2 own changes, a
  // count of 42 now still holds, while 43 does not. The two options are reduced to 1 or 0 first,
  // as different non-zero values both mean true. The window is only compared, never used.
  const bool bHolds = !m_spIProductOnSingleProductToCreate && pWindow == m_pCollectionWindow &&
                      m_spCollectionRoot == m_spIProductOnUpdateRoot &&
                      (m_bCollectionChildNodes ? 1 : 0) == (m_bUpdateChildNodes ? 1 : 0) &&
                      KDNLoadManager::DocumentStateCount() - m_ulOwnMarkChanges == m_ulCollectionStateCount &&
                      !KDNPdmSessionUtil::UseBomPartStructure();
  m_spCollectionRoot = NULL_var;
  KDN_TRACE(bHolds ? "the kept collection holds" : "the kept collection no longer holds: collecting again");
  return bHolds;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::CheckOutReadOnlyFiles(const CATListValCATBaseUnknown_var& PdmNodes) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::CheckOutReadOnlyFiles");
  // The check-out command on the listed nodes, unattended (an empty list
  // does nothing, no question about new major versions); it runs in direct
  // mode and is ended here unless it waits for its callback program.
  KDNCheckOutCmd* pCheckOutCmd = new (std::nothrow) KDNCheckOutCmd(&PdmNodes, TRUE);
  KDN_CHECK_ASSERT(pCheckOutCmd != NULL);
  const HRESULT hr = pCheckOutCmd->Execute();
  KDN_TRACE("pCheckOutCmd->Execute");
  // A failed check-out does not end the run: its error goes to the list of messages shown later
  // and the method still returns S_OK. Files that stay read-only are then handled like any others.
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    if (pError) KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE),
                                   "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  }
  if (hr != 1) pCheckOutCmd->RequestDelayedDestruction();
  return S_OK;
}

// Stores the data of each new and writable node in the destructing context, for comparison after
// the update. If the synchronisation is already marked as finished, nothing is recorded, since the
// state before it can no longer be read.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::RecordNodesBeforeSynchronisation() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::Execute");
  KDN_CHECK_VAR(m_spIPdmUpdCtxOnDestructingContext);
  CATUnicodeString usFinished;
  if (SUCCEEDED(m_spIPdmUpdCtxOnDestructingContext->GetAttr("SynchronizeFinished", &usFinished)) &&
      usFinished == "true")
    return S_OK;
  CATError::CATCleanLastError();
  for (const CATHashTabKDNHashTablePsnNodeForUpdateValue* pTable : {&m_NewPsnNodesForUpdate, &m_WritablePsnNodesForUpdate}) {
    int iPosition = 0;
    while (const KDNHashTablePsnNodeForUpdateValue* pValue = pTable->Next(iPosition)) {
      // Each node gets a table of its own. Its values are not freed with the table, so RemoveAll
      // has to run on both the failing and the normal path, before the checks that may return.
      CATHashTabKDNHashTableStringValue NodeInfo(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                                                 KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
      HRESULT hr = pValue->GetValue().ExportDataForPdmUpdateProcessCheck(&NodeInfo);
      if (FAILED(hr)) {
        KDNHashTableUtil::RemoveAll(&NodeInfo, TRUE);
        KDN_CHECK_HR(hr, pTable == &m_NewPsnNodesForUpdate
                             ? "pNewNodeAttr->GetValue().ExportDataForPdmUpdateProcessCheck"
                             : "pWritableNodeAttr->GetValue().ExportDataForPdmUpdateProcessCheck");
      }
      hr = m_spIPdmUpdCtxOnDestructingContext->AddNodeInfoBeforePdmSync(NodeInfo);
      KDNHashTableUtil::RemoveAll(&NodeInfo, TRUE);
      KDN_CHECK_HR(hr, "m_spIPdmUpdCtxOnDestructingContext->AddNodeInfoBeforePdmSync");
    }
  }
  return S_OK;
}

// Compares attributes of the PDM file nodes of all writable nodes with the values the custom
// environment expects. The first difference highlights the instances concerned and ends the run
// with an error.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::CheckCustomEnvironment() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::Execute");
  unsigned char bUseCustomEnvironment = FALSE;
  CATListValCATUnicodeString AttrNames, ExpectedValues;
  KDN_CHECK_HR(KDNPdmSessionUtil::UseCustomEnvironment(&bUseCustomEnvironment, &AttrNames, &ExpectedValues, nullptr,
                                                       nullptr, CatiaEnvironmentModeDefault),
               "KDNPdmSessionUtil::UseCustomEnvironment");
  if (!bUseCustomEnvironment) return S_OK;
  int iPosition = 0;
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = m_WritablePsnNodesForUpdate.Next(iPosition)) {
    const KDNPsnNodeForUpdate& Node = pValue->GetValue();
    KDNIPdmNode_var spIPdmNodeOnFile;
    if (FAILED(Node.GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnFile)) || !spIPdmNodeOnFile) {
      KDN_TRACE("no PDM file node for ", Node.ToString(TRUE));
      CATError::CATCleanLastError();
      continue;
    }
    KDNINodeAttributes_var spINodeAttributesOnDownloadFileObj = spIPdmNodeOnFile;
    KDN_CHECK_VAR(spINodeAttributesOnDownloadFileObj);
    // Names and expected values are paired by position, counted from 1. If the lists differ in
    // length, the shorter one sets the limit: with 3 names and 2 values, only the first 2 are
    // compared.
    for (int i = 1; i <= AttrNames.Size() && i <= ExpectedValues.Size(); i++) {
      CATUnicodeString usValue;
      KDN_CHECK_HR(spINodeAttributesOnDownloadFileObj->GetStringAttributeValue(AttrNames[i], &usValue, FALSE, TRUE),
                   "spINodeAttributesOnDownloadFileObj->GetStringAttributeValue");
      if (usValue == ExpectedValues[i]) continue;
      CATListValCATBaseUnknown_var Instances;
      KDN_CHECK_HR_TRACE(Node.GetInstanceNodeList(&Instances), "PsnNodeForUpdate.GetInstanceNodeList");
      bool bFirst = true;
      for (int j = 1; j <= Instances.Size(); j++) {
        KDNIPsnNode_var spIPsnNodeOnInstance = Instances[j];
        if (!spIPsnNodeOnInstance) continue;
        // The flag is TRUE only for the first instance that is really highlighted; entries without
        // a node are skipped before it is used up. Failures are only traced, because the error
        // about the attribute matters more.
        KDN_CHECK_HR_TRACE(spIPsnNodeOnInstance->Highlight(bFirst ? TRUE : FALSE), "spIPsnNodeOnInstance->Highlight");
        bFirst = false;
      }
      CATError::CATCleanLastError();
      return CATError::GetReturn(
          2, KDNMessageUtil::WrongEnvironmentAttributes(spIPdmNodeOnFile, usValue, AttrNames[i], ExpectedValues[i]),
          nullptr, __FILE__, __LINE__);
    }
  }
  return S_OK;
}

// Runs the check only if the update is over. S_OK may also mean that it was put off, so a caller
// that needs to know has to read m_bPostUpdateCheckDone, as Execute does for its hidden dialog.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::PostUpdateCheckIfRunEnded() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::PostUpdateCheckIfRunEnded");
  if (m_bPostUpdateCheckDone) {
    KDN_TRACE("the post-update check ran already");
    return S_OK;
  }
  if (!!m_spISynchronizePartManager) {
    CATBoolean bWaiting = FALSE;
    // If the manager can't say whether it is waiting, it counts as not waiting, and the check is
    // not put off on its account.
    if (SUCCEEDED(m_spISynchronizePartManager->IsWaitingForUser(&bWaiting)) && bWaiting) {
      KDN_TRACE("the synchronisation waits for the user: the post-update check follows the update");
      return S_OK;
    }
    CATError::CATCleanLastError();
  }
  if (m_bAsyncPdmRequestUpload) {
    KDN_TRACE("the upload runs asynchronously: its end runs the post-update check");
    return S_OK;
  }
  return DoPostUpdateCheck();
}

// Points to the run that last took marks, so that the next run can make it give them back. It owns
// nothing and is cleared as soon as that run has kept or undone its marks.
KDNEUpdatePdmMgrOnUpdPdmMgr* KDNEUpdatePdmMgrOnUpdPdmMgr::s_pRunHoldingRegistryMarks = nullptr;

// Takes ownership of the record. Null or empty ones are dropped, so a run without real marks never
// registers itself. New records go to the end of the list, an order that UndoPendingRegistryMarks
// relies on.
void KDNEUpdatePdmMgrOnUpdPdmMgr::HoldRegistryMarks(std::unique_ptr<KDNUpdateRegistryMarks> pMarks) {
  if (!pMarks || pMarks->IsEmpty()) return;
  m_PendingRegistryMarks.push_back(std::move(pMarks));
  s_pRunHoldingRegistryMarks = this;
}

// Makes the marks permanent. Keep has to come before the list is cleared, because a record that
// was not kept undoes its marks when it is destroyed.
void KDNEUpdatePdmMgrOnUpdPdmMgr::KeepPendingRegistryMarks() {
  for (const std::unique_ptr<KDNUpdateRegistryMarks>& pMarks : m_PendingRegistryMarks)
    if (pMarks) pMarks->Keep();
  m_PendingRegistryMarks.clear();
  if (s_pRunHoldingRegistryMarks == this) s_pRunHoldingRegistryMarks = nullptr;
}

// Can be called repeatedly and without any marks, since both the end of Execute and the start of
// another run's collection call it. The shared pointer is cleared only if it names this run, so
// that another run's claim survives.
void KDNEUpdatePdmMgrOnUpdPdmMgr::UndoPendingRegistryMarks() {
  if (m_PendingRegistryMarks.empty()) {
    if (s_pRunHoldingRegistryMarks == this) s_pRunHoldingRegistryMarks = nullptr;
    return;
  }
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::UndoPendingRegistryMarks");
  KDN_TRACE("the run ends without its update: the collection's registry marks are undone");
  // The last collection first: each record holds what the one before it
  // left, and undoes it as it goes.
  while (!m_PendingRegistryMarks.empty()) m_PendingRegistryMarks.pop_back();
  if (s_pRunHoldingRegistryMarks == this) s_pRunHoldingRegistryMarks = nullptr;
}
