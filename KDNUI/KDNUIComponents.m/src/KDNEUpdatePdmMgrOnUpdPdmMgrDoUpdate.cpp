// The update with part synchronisation, and the fall back to the simple update.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

#include "CATDocument.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableEmptier.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIGlobal.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNUpdateParamsDialog.h"
#include "KDNUpdateUtil.h"
#include "KDNScriptOrPrompt.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"
#include "SettingDefs.h"

// Runs SynchronizeOrFinish and catches what it throws. A thrown error leads to a simple upload of
// the files, unless an upload has started already. An error that is returned as an HRESULT does
// not reach that handler and goes to the caller as it is, so the choice between a throwing and a
// returning check in SynchronizeOrFinish decides whether the fall back runs.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::DoUpdate() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::DoUpdate");
  // The update starts: the collection's registry marks stay (a drawing's 2D
  // CATProduct decides below whether parts are synchronised, and the
  // post-update check turns its children back into BOM nodes).
  KeepPendingRegistryMarks();
  // Every attempt may upload once.
  m_bUploadStarted = FALSE;
  m_bUploadPartlyRefused = FALSE;
  // This flag becomes TRUE when an error was caught, or when a batch run would have to wait for a
  // user. Both cases return S_OK, so the HRESULT alone does not tell the caller that the update
  // was done.
  m_bUpdateNotCompleted = FALSE;
  const CATIProduct_var spIProductToSynchronize = GetProductToSynchronize();
  if (!!spIProductToSynchronize) {
    CATFrmWindow* pPsnWindow = nullptr;
    // The window is switched before the synchronisation, because SynchronizeOrFinish asks for the
    // current window and chooses its route by that window's file type. A product without a window,
    // or a session without a layout, is traced and the update goes on.
    if (SUCCEEDED(KDNVisUtil::GetFirstCorrespondingPsnWindowPtr(spIProductToSynchronize, &pPsnWindow)) && pPsnWindow) {
      CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
      if (pFrmLayout)
        pFrmLayout->SetCurrentWindow(pPsnWindow);
      else
        KDN_TRACE("KDNEUpdatePdmMgrOnUpdPdmMgr::DoUpdate -> pFrmLayout == NULL !");
    } else {
      KDN_TRACE("no window shows the product to synchronise");
    }
    CATError::CATCleanLastError();
  }
  const bool bProcessCheck = KDNSchemaUtil::PdmUpdateProcessCheckIsOn();
  // An update without a valid type ends here: nothing is uploaded.
  KDN_CHECK_ASSERT(m_PdmUpdateType != KDN_PDM_UPDATE_TYPE_INVALID);

  // The check of the update type stands before the try block on purpose of order: inside it, a
  // thrown failure would reach the handler, which uploads.
  HRESULT hrEnd = S_OK;
  CATTry {
    hrEnd = SynchronizeOrFinish(bProcessCheck);
  }
  CATCatch(CATError, pError) {
    // The error may have struck before SynchronizeOrFinish copied this value from the manager, so
    // it is fetched again for whoever reads the member after the run.
    if (!!m_spISynchronizePartManager)
      m_bPerformedSynchronizeOperations = m_spISynchronizePartManager->PerformedSynchronizeOperations();
    // The handler copes with a null error. Both texts are taken from pError before it is released
    // at the end of this block; the object must not be used after that.
    if (pError) {
      const CATUnicodeString usText = KDNErrorUtil::UserText(pError);
      KDN_TRACE("KDNEUpdatePdmMgrOnUpdPdmMgr::DoUpdate -> ", pError->GetNLSMessage());
      KDNIGlobal_var spIGlobal;
      if (FAILED(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal)) || !spIGlobal) {
        KDN_TRACE("no global object for the error");
      } else {
        KDN_CHECK_HR_TRACE(spIGlobal->AddErrorToInfoListDialog(usText), "spIGlobal->AddErrorToInfoListDialog");
      }
      pError->Release();
    }
    CATError::CATCleanLastError();
    if (m_bUploadStarted) {
      // The upload was handed over already: uploading again would send the
      // files a second time.
      KDN_TRACE("an error occurred after the upload was started, no second upload");
    } else {
      KDN_TRACE("an error occurred, but still uploading new files");
      if (bProcessCheck) {
        KDN_CHECK_HR(SetProcessCheckMarker("UpdatePdmMgr DoSimpleUpdate", "calling"), "SetProcessCheckMarker");
      }
      // FALSE is the processing result: the synchronisation did not succeed. A failure of this
      // upload is only traced, since the user is told below in either case that the update could
      // not be completed.
      KDN_CHECK_HR_TRACE(DoSimpleUpdate(FALSE), "DoSimpleUpdate");
      CATError::CATCleanLastError();
    }
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::UpdatePdmCouldNotBeCompletedError(),
                                                                   TRUE),
                       "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    m_bUpdateNotCompleted = TRUE;
    return S_OK;
  }
  CATEndTry;
  return hrEnd;
}

namespace {
// The window's document is already in PDM and no part is synchronised: the
// process check finds its model as it stands now, as after a synchronisation
// (it was recorded before; without this record it would report a
// synchronisation that was never needed as failed).
HRESULT RecordWindowDocumentAfterPdmSync(CATFrmEditor* pFrmEditor, const KDNIPdmNode_var& spIPdmNodeOnFile,
                                         const KDNIPdmUpdCtx_var& spIPdmUpdCtxOnDestructingContext) {
  KDN_DEBUG_SCOPE("RecordWindowDocumentAfterPdmSync");
  KDN_CHECK_VAR(spIPdmUpdCtxOnDestructingContext);
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATHashTabKDNHashTableStringValue DataForCheckHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                   KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  // Declared after the table, so it is destroyed before it, on each way out of the function and
  // while the table still exists. Swapping the two declarations would break that order.
  const KDNHashTableEmptier DataForCheckCleaner(DataForCheckHt);
  // The PDM side and the document side go into the same table and are handed over together. A null
  // PDM node or a null document leaves out its own half only.
  if (!!spIPdmNodeOnFile)
    KDN_CHECK_HR(KDNPdmGraphUtil::ExportDataForPdmUpdateProcessCheck(spIPdmNodeOnFile, &DataForCheckHt),
                 "KDNPdmGraphUtil::ExportDataForPdmUpdateProcessCheck");
  CATDocument* pDocument = pFrmEditor->GetDocument();
  if (pDocument)
    KDN_CHECK_HR(KDNDocUtil::ExportDataForPdmUpdateProcessCheck(pDocument, &DataForCheckHt),
                 "KDNDocUtil::ExportDataForPdmUpdateProcessCheck");
  KDN_CHECK_HR(spIPdmUpdCtxOnDestructingContext->AddNodeInfoAfterPdmSync(DataForCheckHt),
               "spIPdmUpdCtxOnDestructingContext->AddNodeInfoAfterPdmSync");
  KDN_RETURN_OK;
}
}  // namespace

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::SynchronizeOrFinish(bool bProcessCheck) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::SynchronizeOrFinish");
  CATFrmWindow* pCurrentFrmWindow = nullptr;
  CATUnicodeString usFileType;
  // Without a current window usFileType stays empty. None of the document types below then
  // matches, and the run takes the way of the synchronisation.
  if (SUCCEEDED(KDNDocUtil::GetCurrentFrmWindowPtr(&pCurrentFrmWindow)) && pCurrentFrmWindow)
    KDN_CHECK_HR_THROW(KDNFileUtil::GetFileType(pCurrentFrmWindow, &usFileType), "KDNFileUtil::GetFileType");
  CATError::CATCleanLastError();
  CATFrmEditor* pFrmEditorOnDrw = nullptr;
  unsigned char bExistsInPdm = FALSE;
  KDNIPdmNode_var spIPdmNodeOnDrwFile;
  // For other file types bExistsInPdm stays FALSE and the editor null, which rules out the short
  // way for a single document further down.
  if (usFileType == usCATDRAWING || usFileType == usCATALOG || usFileType == usCATPROCESS) {
    KDN_CHECK_ASSERT_THROW(pCurrentFrmWindow != NULL);
    pFrmEditorOnDrw = pCurrentFrmWindow->GetEditor();
    KDN_CHECK_ASSERT_THROW(pFrmEditorOnDrw != NULL);
    KDN_CHECK_HR_THROW(KDNDocUtil::DocumentExistsInPdm(pFrmEditorOnDrw, m_spIPdmUpdCtx, &bExistsInPdm, &spIPdmNodeOnDrwFile),
                       "KDNDocUtil::DocumentExistsInPdm");
  }
  CATIProduct_var spIProductOn2DCatProduct;
  const bool b2DCatProductExists =
      SUCCEEDED(KDNGlobVarsUtil::Get2DCatProduct(&spIProductOn2DCatProduct)) && !!spIProductOn2DCatProduct;
  CATError::CATCleanLastError();
  KDN_TRACE("2D CATProduct exists: ", b2DCatProductExists ? "TRUE" : "FALSE");
  CATUnicodeString usUpdateLinkedFiles;
  // The setting must exist and read exactly "true"; a session without it counts as off.
  const bool bUpdateLinkedFiles =
      KDNSchemaUtil::SettingExists("UpdateLinkedFiles", &usUpdateLinkedFiles) && usUpdateLinkedFiles == "true";

  // All four conditions are needed. A drawing known to PDM, without a 2D CATProduct and with
  // UpdateLinkedFiles off, goes straight on to the upload; the same drawing not yet in PDM, or
  // with UpdateLinkedFiles on, goes through the synchronisation.
  if (bExistsInPdm && pFrmEditorOnDrw && !b2DCatProductExists && !bUpdateLinkedFiles) {
    // The window's document alone: no part is synchronised.
    UpdateRelatedDesignTablesOfWindow(pFrmEditorOnDrw, FALSE);
    if (bProcessCheck)
      KDN_CHECK_HR_THROW(
          RecordWindowDocumentAfterPdmSync(pFrmEditorOnDrw, spIPdmNodeOnDrwFile, m_spIPdmUpdCtxOnDestructingContext),
          "RecordWindowDocumentAfterPdmSync");
  } else {
    KDN_TRACE("checking whether Synchronize is necessary:");
    bool bCreatedHere = false;
    // The parts have been synchronised already for this type, so only the related design tables
    // remain to be done before the upload.
    if (m_PdmUpdateType == KDN_PDM_UPDATE_TYPE_AFTER_SYNCHRONIZE) {
      UpdateRelatedDesignTablesOfWindow(pFrmEditorOnDrw, TRUE);
    } else {
      if (m_PdmUpdateType == KDN_PDM_UPDATE_TYPE_NEW_PRODUCT && !m_spISynchronizePartManager) {
        CreateSynchronizePartManagerForRun();
        // Once the manager exists, the code below could not tell a new one from one left waiting
        // by an earlier call. This flag keeps them apart: a new manager has to start, an earlier
        // one has to continue.
        bCreatedHere = true;
      }
      KDN_TRACE("KDNEUpdatePdmMgrOnUpdPdmMgr::DoUpdate -> starting synchronize ...");
      if (!m_spISynchronizePartManager) {
        CreateSynchronizePartManagerForRun();
        // In batch mode the structure check is not called at all. If the check says no, the user
        // has been told by then, and the run ends with S_OK and without an upload.
        if (!KDNGlobVarsUtil::GetUseBatchMode() && !StructureIsValidForSynchronize()) return S_OK;
        KDN_CHECK_HR_THROW(m_spISynchronizePartManager->StartProcessing(), "m_spISynchronizePartManager->StartProcessing");
      } else {
        // The value goes from the manager to this object: the choice the manager already holds
        // replaces m_bCreatePartAtUpdate, not the other way round.
        const CATBoolean bCreatePart = m_spISynchronizePartManager->GetCreatePartAtUpdate();
        KDN_TRACE("CreatePartAtUpdate of existing SynchronizePartManager:'", bCreatePart ? "TRUE" : "FALSE", "'");
        KDN_CHECK_HR_THROW(CreatePartAtUpdate(bCreatePart), "CreatePartAtUpdate");
        if (bCreatedHere) {
          if (!StructureIsValidForSynchronize()) return S_OK;
          KDN_CHECK_HR_THROW(m_spISynchronizePartManager->StartProcessing(),
                             "m_spISynchronizePartManager->StartProcessing");
        } else {
          KDN_CHECK_HR_THROW(m_spISynchronizePartManager->ContinueProcessing(FALSE),
                             "m_spISynchronizePartManager->ContinueProcessing");
          UpdateRelatedDesignTablesOfWindow(pFrmEditorOnDrw, TRUE);
        }
      }
      // In a session with a user the run also ends here without an upload, but with
      // m_bUpdateNotCompleted still FALSE. The manager is kept, so a later DoUpdate finds it and
      // calls ContinueProcessing.
      CATBoolean bWaiting = FALSE;
      KDN_CHECK_HR_THROW(m_spISynchronizePartManager->IsWaitingForUser(&bWaiting),
                         "m_spISynchronizePartManager->IsWaitingForUser");
      if (bWaiting) {
        KDN_TRACE("the synchronisation waits for the user");
        // Without a user nobody answers the server's dialog: the run ends
        // here, nothing is uploaded, and the caller learns that the update
        // was not done.
        if (KDNGlobVarsUtil::GetUseBatchMode()) {
          KDN_CHECK_HR_THROW(
              KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::UpdatePdmCouldNotBeCompletedError(), TRUE),
              "KDNGlobVarsUtil::AddMessageToInfoListDialog");
          m_bUpdateNotCompleted = TRUE;
        }
        return S_OK;
      }
    }
  }

  // TRUE is the starting value, so a run without a manager, or one whose manager had nothing to
  // do, counts as successful and reports nothing.
  CATBoolean bProcessingResult = TRUE;
  if (!!m_spISynchronizePartManager) {
    KDN_TRACE("KDNEUpdatePdmMgrOnUpdPdmMgr::DoUpdate -> ... finishing synchronize");
    m_bPerformedSynchronizeOperations = m_spISynchronizePartManager->PerformedSynchronizeOperations();
    if (m_bPerformedSynchronizeOperations)
      KDN_CHECK_HR_THROW(m_spISynchronizePartManager->GetProcessingResult(&bProcessingResult),
                         "m_spISynchronizePartManager->GetProcessingResult");
  }
  if (!bProcessingResult) {
    KDN_CHECK_VAR(m_spIPdmUpdCtx);
    CATUnicodeString usSucceeded;
    KDN_CHECK_HR_TRACE(m_spIPdmUpdCtx->GetUpdInfoAttr("CheckPostProcUpdateSucceeded", &usSucceeded),
                       "m_spIPdmUpdCtx->GetUpdInfoAttr");
    CATError::CATCleanLastError();
    // The message is left out only if the attribute reads "false". If reading it fails, the text
    // stays empty and the message appears. The upload follows in both cases, with FALSE as its
    // result.
    if (usSucceeded != "false")
      KDN_CHECK_HR_THROW(
          KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::UpdatePdmCouldNotBeCompletedError(), TRUE),
          "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  }
  if (bProcessCheck) KDN_CHECK_HR(SetProcessCheckMarker("UpdatePdmMgr DoSimpleUpdate", "calling"), "SetProcessCheckMarker");
  // If this throws, the handler in DoUpdate looks at m_bUploadStarted, so that files already
  // handed over are not sent again.
  KDN_CHECK_HR_THROW(DoSimpleUpdate(bProcessingResult), "DoSimpleUpdate");
  return S_OK;
}

void KDNEUpdatePdmMgrOnUpdPdmMgr::CreateSynchronizePartManagerForRun() {
  // The choice to create parts is passed as it stands now; a later change reaches the manager
  // through CreatePartAtUpdate. Each failure throws, so the caller can use the manager without a
  // test of its own.
  KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::CreateSynchronizePartManager(
                         m_spIPdmUpdCtx, m_spIPdmUpdCtxOnDestructingContext, &m_spISynchronizePartManager,
                         GetProductToSynchronize(), m_bUpdateChildNodes, m_bCreatePartAtUpdate,
                         m_bDuplicateStructureContext),
                     "KDNUserInterfaceUtil::CreateSynchronizePartManager");
  KDN_CHECK_VAR_THROW(m_spISynchronizePartManager);
  // A relate-to-part set for this run lives on while its synchronisation
  // waits for a dialog.
  KDNGlobVarsUtil::ShareRelateToPartWithSync(GetImpl(), m_spISynchronizePartManager->GetImpl());
}

bool KDNEUpdatePdmMgrOnUpdPdmMgr::StructureIsValidForSynchronize() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::StructureIsValidForSynchronize");
  CATBoolean bValid = FALSE;
  KDN_CHECK_HR_THROW(m_spISynchronizePartManager->CheckIfPsnStructureIsValidForSynchronize(&bValid),
                     "m_spISynchronizePartManager->CheckIfPsnStructureIsValidForSynchronize");
  if (bValid) return true;
  KDNScriptOrPrompt::Show(KDNMessageUtil::PsnStructureNotValidForSynchronize());
  // An open parameter dialog is refreshed; without one, the info list is shown if it has entries.
  // The error of a failed look-up for the dialog is cleared, as its absence is normal.
  KDNUpdateParamsDialog* pUpdateParamsDialog = nullptr;
  if (SUCCEEDED(KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(&pUpdateParamsDialog)) && pUpdateParamsDialog) {
    KDN_CHECK_HR_THROW(pUpdateParamsDialog->UpdateDialog(nullptr, nullptr, nullptr, FALSE, TRUE),
                       "pUpdateParamsDialog->UpdateDialog");
  } else {
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                       "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  }
  CATError::CATCleanLastError();
  return false;
}

void KDNEUpdatePdmMgrOnUpdPdmMgr::UpdateRelatedDesignTablesOfWindow(CATFrmEditor* pFrmEditorOnDrw,
                                                                    CATBoolean bCheckPreconditions) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::UpdateRelatedDesignTablesOfWindow");
  // With the check asked for, the design tables must be in use, an editor present and flexible
  // item info switched on; otherwise nothing happens. The short way for a single document passes
  // FALSE and needs only the editor.
  if (bCheckPreconditions) {
    unsigned char bUseDesignTables = FALSE;
    KDN_CHECK_HR_THROW(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables),
                       "KDNPdmSessionUtil::GetDesignTableInformation");
    if (!bUseDesignTables || !pFrmEditorOnDrw || !KDNPdmSessionUtil::FlexibleItemInfoIsSwitchedOn()) return;
  }
  if (!pFrmEditorOnDrw) return;
  CATUnicodeString usRootDocFileName, usPdmFileObjInfo;
  KDN_CHECK_HR_THROW(KDNFileUtil::GetRootDocFileName(pFrmEditorOnDrw, &usRootDocFileName),
                     "KDNFileUtil::GetRootDocFileName");
  KDN_CHECK_HR_THROW(KDNInfoUtil::GetPdmFileObjInfo(usRootDocFileName, &usPdmFileObjInfo),
                     "KDNInfoUtil::GetPdmFileObjInfo");
  KDNIPdmNode_var spIPdmNodeOnFile;
  // The PDM file is found through the name of the root document. A document that PDM does not know
  // has no related tables to update, so this ends quietly and clears the error instead of
  // throwing.
  if (FAILED(g_KDNLoadManager.GetPdmFileForPdmObjName(m_spIPdmUpdCtx, usPdmFileObjInfo, &spIPdmNodeOnFile, FALSE,
                                                      LINK_INFO_DEFAULT)) ||
      !spIPdmNodeOnFile) {
    CATError::CATCleanLastError();
    return;
  }
  CATDocument* pDocumentOnDrw = pFrmEditorOnDrw->GetDocument();
  KDN_CHECK_ASSERT_THROW(pDocumentOnDrw != NULL);
  KDN_CHECK_HR_THROW(KDNUpdateUtil::UpdateRelatedDesignTables(pDocumentOnDrw, spIPdmNodeOnFile),
                     "KDNUpdateUtil::UpdateRelatedDesignTables");
}
