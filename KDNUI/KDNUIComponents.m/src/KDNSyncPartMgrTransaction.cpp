// One part's synchronisation transaction with the server: the passes of
// request and reply until the server is done or asks for the user.
//
// A pass writes the request anew from the state, sends it, keeps the
// server's internal response for the dialogs, reads the reply's objects into
// the PDM graph and the reply into the state, and exports the data of the
// PDM update process check. A reply "WORKING" that asks for an upload or a
// dialog is acted on at once; a plain one is asked again after a wait that
// grows, as long as the user does not interrupt the task and up to a bound.
// Failures inside the passes are raised and handled in one place below the
// loop.

#include <algorithm>
#include <chrono>
#include <thread>

#include "CATErrorMacros.h"
#include "KDNHashTableStringValue.h"
#include "CATIDOMDocument.h"
#include "CATIProgressTaskUI.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNLogoutCmd.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNMessage.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeRefreshDeferral.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtil.h"
#include "KDNSynchronizePartState.h"

namespace {

const char* const SptUserMessages = "KDNUserMessages";

// The schema asks for the data of the PDM update process check.
bool SptProcessCheckIsOn() {
  return KDNSchemaUtil::PdmUpdateProcessCheckIsOn();
}

// The data table of the PDM update process check, owning its values.
struct SptCheckData {
  CATHashTabKDNHashTableStringValue Table;
  explicit SptCheckData(int iSize)
      : Table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, iSize) {}
  ~SptCheckData() { KDNHashTableUtil::RemoveAll(&Table, 1); }
  SptCheckData(const SptCheckData&) = delete;
  SptCheckData& operator=(const SptCheckData&) = delete;
};

// The reply asked for an upload or a dialog (a "WORKING" that the client
// acts on); a plain "WORKING" asks for nothing but another request.
bool SptReplyAsksForAction(KDNSynchronizePartState* pState) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::WorkOnCurrentTransaction");
  CATBoolean bDialogToUser = FALSE;
  HRESULT hr = pState->GetDialogToUserInfo(&bDialogToUser, nullptr, nullptr, nullptr);
  KDN_CHECK_HR_THROW(hr, "pCurrentSynchronizePartState->GetDialogToUserInfo");
  unsigned char bNeedsToBeUploaded = FALSE;
  CATUnicodeString usPartNumber;
  hr = pState->PsnNodeFileNeedsToBeUploaded(&bNeedsToBeUploaded, &usPartNumber, nullptr);
  KDN_CHECK_HR_THROW(hr, "pCurrentSynchronizePartState->PsnNodeFileNeedsToBeUploaded");
  return bDialogToUser || bNeedsToBeUploaded;
}

// The message of a transaction that the server kept answering "WORKING".
CATError* SptServerStillWorking(const CATUnicodeString& usPartNumber, int iAnswers) {
  KDNError* pError = new KDNError("KDNSyncPartMgr.ServerStillWorking", SptUserMessages);
  CATUnicodeString usAnswers;
  usAnswers.BuildFromNum(iAnswers);
  pError->SetNLSParameters(2, usPartNumber, usAnswers);
  return pError;
}

// The message's text into the information list, as an error or a warning.
void SptAddToInfoList(CATError* pError, bool bWarning) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::WorkOnCurrentTransaction");
  if (!pError) return;
  const CATUnicodeString usText = KDNErrorUtil::UserText(pError);
  const HRESULT hr = bWarning ? KDNGlobVarsUtil::AddWarningToInfoListDialog(usText)
                              : KDNGlobVarsUtil::AddErrorToInfoListDialog(usText);
  KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddErrorToInfoListDialog");
}

// A reply that is no answer to the request ends the transaction; the user
// is told in the information list unless the open dialog shows the error.
void SptRefuseReply(HRESULT hrRefused, bool bDialogShowsIt) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::WorkOnCurrentTransaction");
  CATError* pError = CATError::CATGetLastError(hrRefused);
  if (!pError) KDN_CHECK_HR_THROW(hrRefused, "pCurrentSynchronizePartState->CheckReplyAgainstRequest");
  if (!bDialogShowsIt) SptAddToInfoList(pError, false);
  CATThrow(pError);
}

}  // namespace

void KDNESynchronizePartManagerOnSyncPartMgr::ForgetTransactionFileData() {
  m_pRollbackState = nullptr;
  m_bFileDataBeforeRecorded = FALSE;
  m_usMainFileKeyBefore = CATUnicodeString();
  m_spMainFileNodeBefore = NULL_var;
  m_AuxFileKeysBefore.RemoveAll();
  m_AuxFileNodesBefore.RemoveAll();
  m_UploadedFileKeys.RemoveAll();
}

CATBoolean KDNESynchronizePartManagerOnSyncPartMgr::TaskIsInterrupted() {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::TaskIsInterrupted");
  if (!m_pIProgressTaskUI) return FALSE;
  CATBoolean bInterrupted = FALSE;
  // A window that cannot say counts as interrupted, as between the groups.
  const HRESULT hr = m_pIProgressTaskUI->IsInterrupted(&bInterrupted);
  return hr != S_OK || bInterrupted;
}

void KDNESynchronizePartManagerOnSyncPartMgr::WaitBeforeNextPass(int iDelayMs, CATBoolean* pbInterrupted) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::WaitBeforeNextPass");
  *pbInterrupted = TaskIsInterrupted();
  // In slices, so that the progress window's cancel button is seen soon.
  const int iSliceMs = 250;
  while (!*pbInterrupted && iDelayMs > 0) {
    const int iWaitMs = std::min(iDelayMs, iSliceMs);
    if (m_WaitMilliseconds)
      m_WaitMilliseconds(iWaitMs);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(iWaitMs));
    iDelayMs -= iWaitMs;
    *pbInterrupted = TaskIsInterrupted();
  }
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::CollectFileDataBeforeRequest(
    KDNSynchronizePartState* pCurrentSynchronizePartState, KDNMainPsnNodeForSync* pMainPsnNodeForSync,
    const KDNIPsnNode_var& spIPsnNodeOnMainPsnNode, CATBoolean bRollback) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::CollectFileDataBeforeRequest");
  // The file data of this request; the roll-back keeps that of the
  // transaction's first request.
  const bool bRecord = bRollback && !m_bFileDataBeforeRecorded;
  CATUnicodeString usMainFileKey, usMainFileClass;
  KDNIPdmNode_var spMainFileNode;
  KDNPdmNodeForSync* pMainFilePdmNodeForSync = nullptr;
  HRESULT hr = pMainPsnNodeForSync->GetPdmNodesForSync(nullptr, &pMainFilePdmNodeForSync);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && pMainFilePdmNodeForSync) {
    KDNErrorUtil::ForgetError(pMainFilePdmNodeForSync->GetPdmNodeKey(&usMainFileKey));
    KDNErrorUtil::ForgetError(pMainFilePdmNodeForSync->GetPdmNode(&spMainFileNode));
    usMainFileClass = pMainFilePdmNodeForSync->GetPdmClassString();
  }
  CATListValCATUnicodeString AuxFileKeys;
  CATListValCATBaseUnknown_var AuxFileNodes;

  CATListPtrKDNCatiaNodeForSync* pAuxPsnNodesForSync = nullptr;
  hr = pCurrentSynchronizePartState->GetAuxPsnNodesForSyncPtrs(&pAuxPsnNodesForSync);
  KDN_CHECK_HR_THROW(hr, "pCurrentSynchronizePartState->GetAuxPsnNodesForSyncPtrs");
  KDN_CHECK_ASSERT(pAuxPsnNodesForSync != NULL);
  CATListValCATBaseUnknown_var RenamedAuxInstances;
  for (int i = 1; i <= pAuxPsnNodesForSync->Size(); i++) {
    KDNCatiaNodeForSync* pAuxPsnNodeForSync = (*pAuxPsnNodesForSync)[i];
    KDN_CHECK_ASSERT(pAuxPsnNodeForSync != NULL);
    KDNIPsnNode_var spIPsnNodeOnInstance;
    const CATIProduct_var spIProductOnAuxNode = pAuxPsnNodeForSync->GetPsnNode();
    if (!!spIProductOnAuxNode) {
      CATIProduct_var spIProductOnInstance;
      hr = KDNPsnTreeUtil::GetInstanceInParentContext(spIProductOnAuxNode, &spIProductOnInstance);
      KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::GetInstanceInParentContext");
      if (SUCCEEDED(hr) && !!spIProductOnInstance && spIProductOnInstance->IsReference() != S_OK)
        spIPsnNodeOnInstance = spIProductOnInstance;
      CATError::CATCleanLastError();
    }
    const bool bInstanced = !!spIPsnNodeOnInstance;
    KDNPdmNodeForSync* pAuxFilePdmNodeForSync = nullptr;
    hr = pAuxPsnNodeForSync->GetPdmNodesForSync(nullptr, &pAuxFilePdmNodeForSync, nullptr);
    KDNErrorUtil::ForgetError(hr);
    CATUnicodeString usAuxFileKey, usAuxFileClass;
    if (SUCCEEDED(hr) && pAuxFilePdmNodeForSync) {
      KDNErrorUtil::ForgetError(pAuxFilePdmNodeForSync->GetPdmNodeKey(&usAuxFileKey));
      usAuxFileClass = pAuxFilePdmNodeForSync->GetPdmClassString();
    } else {
      pAuxFilePdmNodeForSync = nullptr;
    }
    const bool bAuxKey = usAuxFileKey.GetLengthInChar() > 0;
    const bool bMainKey = usMainFileKey.GetLengthInChar() > 0;
    if (bInstanced && (!pAuxFilePdmNodeForSync || !bAuxKey || !bMainKey))
      RenamedAuxInstances.Append(CATBaseUnknown_var(spIPsnNodeOnInstance));
    if (bInstanced && bAuxKey && bMainKey) {
      hr = CollectRenamedInstanceInformation(spIPsnNodeOnMainPsnNode, spIPsnNodeOnInstance, &RenamedAuxInstances,
                                             usMainFileKey, usAuxFileKey, usMainFileClass, usAuxFileClass);
      KDN_CHECK_HR(hr, "CollectRenamedInstanceInformation");
    }
    if (bRecord && bAuxKey) {
      KDNIPdmNode_var spAuxFileNode;
      KDNErrorUtil::ForgetError(pAuxFilePdmNodeForSync->GetPdmNode(&spAuxFileNode));
      AuxFileKeys.Append(usAuxFileKey);
      AuxFileNodes.Append(CATBaseUnknown_var(spAuxFileNode));
    }
  }
  if (bRecord) {
    m_bFileDataBeforeRecorded = TRUE;
    m_usMainFileKeyBefore = usMainFileKey;
    m_spMainFileNodeBefore = spMainFileNode;
    m_AuxFileKeysBefore = AuxFileKeys;
    m_AuxFileNodesBefore = AuxFileNodes;
  }
  KDN_RETURN_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::ExportAfterReply(KDNMainPsnNodeForSync* pMainPsnNodeForSync) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::ExportAfterReply");
  return RecordModelAfterPdmSync(pMainPsnNodeForSync, TRUE);
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::RecordModelAfterPdmSync(KDNMainPsnNodeForSync* pMainPsnNodeForSync,
                                                                        CATBoolean bSetNonBomChildren) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::ExportAfterReply");
  const bool bCheckOn = SptProcessCheckIsOn();
  if (!bCheckOn && !bSetNonBomChildren) KDN_RETURN_OK;
  // The check's data go into the destructing context: without it nothing
  // of the reply's model is recorded.
  if (bCheckOn) KDN_CHECK_VAR(m_spIPdmUpdCtxOnDestructingContext);
  const int iSize = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM);
  KDN_CHECK_ASSERT_THROW(iSize >= 1);
  SptCheckData CheckData(iSize);
  CATHashTabKDNHashTableStringValue& DataForCheckHt = CheckData.Table;
  HRESULT hr = S_OK;
  if (bCheckOn) {
    KDNPdmNodeForSync* pMainFilePdmNodeForSync = nullptr;
    hr = pMainPsnNodeForSync->GetPdmNodesForSync(nullptr, &pMainFilePdmNodeForSync);
    KDN_CHECK_HR_THROW(hr, "pMainPsnNodeForSync->GetPdmNodesForSync");
    KDN_CHECK_ASSERT_THROW(pMainFilePdmNodeForSync != NULL);
    KDNIPdmNode_var spIPdmNodeOnMainFile;
    hr = pMainFilePdmNodeForSync->GetPdmNode(&spIPdmNodeOnMainFile);
    KDNErrorUtil::ForgetError(hr);
    if (!!spIPdmNodeOnMainFile) {
      hr = KDNPdmGraphUtil::ExportDataForPdmUpdateProcessCheck(spIPdmNodeOnMainFile, &DataForCheckHt);
      KDN_CHECK_HR_THROW(hr, "KDNPdmGraphUtil::ExportDataForPdmUpdateProcessCheck");
    }
  }
  const CATIProduct_var spIProductOnMainPsnNode = pMainPsnNodeForSync->GetPsnNode();
  if (!!spIProductOnMainPsnNode) {
    if (bSetNonBomChildren) {
      hr = KDNPsnTreeUtil::SetCurrentNonBomRefChildPartNumbers(spIProductOnMainPsnNode, KDN_CONTEXT_PROCESS_DEFAULT);
      KDN_CHECK_HR_THROW(hr, "KDNPsnTreeUtil::SetCurrentNonBomRefChildPartNumbers");
    }
    if (!bCheckOn) KDN_RETURN_OK;
    hr = KDNPsnTreeUtil::ExportDataForPdmUpdateProcessCheck(spIProductOnMainPsnNode, &DataForCheckHt, FALSE);
    KDN_CHECK_HR(hr, "KDNPsnTreeUtil::ExportDataForPdmUpdateProcessCheck");
  } else {
    if (!bCheckOn) KDN_RETURN_OK;
    const CATIEditor_var spIEditorOnDrawing = pMainPsnNodeForSync->GetDrwDoc();
    CATDocument* pDocument = nullptr;
    if (!!spIEditorOnDrawing && SUCCEEDED(KDNDocUtil::GetDocumentPtr(spIEditorOnDrawing, &pDocument)) && pDocument) {
      hr = KDNDocUtil::ExportDataForPdmUpdateProcessCheck(pDocument, &DataForCheckHt);
      KDN_CHECK_HR(hr, "KDNDocUtil::ExportDataForPdmUpdateProcessCheck");
    }
    CATError::CATCleanLastError();
  }
  hr = m_spIPdmUpdCtxOnDestructingContext->AddNodeInfoAfterPdmSync(DataForCheckHt);
  KDN_CHECK_HR_THROW(hr, "m_spIPdmUpdCtxOnDestructingContext->AddNodeInfoAfterPdmSync");
  KDN_RETURN_OK;
}

void KDNESynchronizePartManagerOnSyncPartMgr::RecordGroupWithoutPdmUpdate(
    KDNSynchronizePartState* pSynchronizePartState) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::RecordGroupWithoutPdmUpdate");
  // The synchronisation of a part that needs no PDM update ends here, with
  // nothing sent: the process check finds its model as the synchronisation
  // left it (nothing in PDM changed), as for a part the server synchronised.
  if (!pSynchronizePartState || !SptProcessCheckIsOn()) return;
  CATTry {
    KDNMainPsnNodeForSync* pMainPsnNodeForSync = nullptr;
    HRESULT hr = pSynchronizePartState->GetMainPsnNodeForSyncPtr(&pMainPsnNodeForSync);
    if (SUCCEEDED(hr) && pMainPsnNodeForSync) hr = RecordModelAfterPdmSync(pMainPsnNodeForSync);
    KDN_CHECK_HR_TRACE_FORGET(hr, "RecordModelAfterPdmSync");
  }
  CATCatch(CATError, pError) {
    KDN_ERROR_TRACE_LINE(kdnDebugScope.GetContextCharPtr(), ":", kdnDebugScope.GetLineNumber(),
                         " -> caught error:", pError->GetNLSMessage());
    pError->Release();
    CATError::CATCleanLastError();
  }
  CATEndTry;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::WorkOnCurrentTransaction(
    KDNSynchronizePartState* pCurrentSynchronizePartState) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::WorkOnCurrentTransaction");
  KDN_CHECK_ASSERT(pCurrentSynchronizePartState != NULL);
  struct InProgress {
    InProgress() { s_iTransactionsInProgress++; }
    ~InProgress() { s_iTransactionsInProgress--; }
    InProgress(const InProgress&) = delete;
    InProgress& operator=(const InProgress&) = delete;
  } TransactionInProgress;
  KDNTransactionStatus CurrentTransactionStatus = KDN_TRANSACTION_STATUS_INVALID;
  CATUnicodeString usTransactionStatus;
  const CATBoolean bRollback = !KDNPdmSessionUtil::UseBomPartStructure() && KDNPdmSessionUtil::RollbackCadOnError();
  // The file data of an earlier transaction is no concern of this one.
  if (m_pRollbackState != pCurrentSynchronizePartState) {
    ForgetTransactionFileData();
    m_pRollbackState = pCurrentSynchronizePartState;
  }
  int iWorkingAnswers = 0;
  int iDelayMs = m_iWorkingFirstDelayMs;
  // A session that expires is renewed and the request sent again once per
  // transaction, when the schema logs in again by itself.
  const bool bAutoLogin = KDNSchemaUtil::AutoLoginOnSessionExpired() ? true : false;
  bool bLoggedInAgain = false;

  CATTry {
    for (;;) {
      KDNICommunicationServices_var spICommunicationServicesOnComm;
      HRESULT hr = KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm);
      KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
      KDN_CHECK_VAR(spICommunicationServicesOnComm);
      hr = pCurrentSynchronizePartState->GetTransactionStatus(&CurrentTransactionStatus, &usTransactionStatus);
      KDN_CHECK_HR_THROW(hr, "pCurrentSynchronizePartState->GetTransactionStatus");
      KDN_TRACE("transaction status '", usTransactionStatus, "'");
      bool bPlainWorking = false;

      if (!m_bRequestedFileUploaded && CurrentTransactionStatus != KDN_TRANSACTION_STATUS_CANCELLED_BY_USER) {
        // The open dialog's answer, for example for the file the server asked
        // for; nothing is sent in this pass.
        hr = UpdateCurrentSynchronizePartState(pCurrentSynchronizePartState);
        KDN_CHECK_HR_THROW(hr, "UpdateCurrentSynchronizePartState");
        hr = pCurrentSynchronizePartState->GetTransactionStatus(&CurrentTransactionStatus, &usTransactionStatus);
        KDN_CHECK_HR_THROW(hr, "pCurrentSynchronizePartState->GetTransactionStatus");
      } else if (CurrentTransactionStatus == KDN_TRANSACTION_STATUS_WAITING_FOR_USER) {
        hr = pCurrentSynchronizePartState->SetDialogToUserInfo(TRUE, CATUnicodeString());
        KDN_CHECK_HR_THROW(hr, "pCurrentSynchronizePartState->SetDialogToUserInfo");
        hr = UpdateCurrentSynchronizePartState(pCurrentSynchronizePartState);
        KDN_CHECK_HR_THROW(hr, "UpdateCurrentSynchronizePartState");
        KDN_RETURN_OK;
      } else {
        CATUnicodeString usRequest;
        hr = pCurrentSynchronizePartState->ToXml(&usRequest, TRUE, FALSE);
        KDN_CHECK_HR_THROW(hr, "pCurrentSynchronizePartState->ToXml");
        KDNMainPsnNodeForSync* pMainPsnNodeForSync = nullptr;
        hr = pCurrentSynchronizePartState->GetMainPsnNodeForSyncPtr(&pMainPsnNodeForSync);
        KDN_CHECK_HR_THROW(hr, "pCurrentSynchronizePartState->GetMainPsnNodeForSyncPtr");
        KDN_CHECK_ASSERT_THROW(pMainPsnNodeForSync != NULL);
        if (pMainPsnNodeForSync->UseBomPartStructure()) {
          KDNPdmNodeForSync* pPartPdmNodeForSync = nullptr;
          KDNIPdmNode_var spIPdmNodeOnPart;
          if (SUCCEEDED(pMainPsnNodeForSync->GetPdmNodesForSync(&pPartPdmNodeForSync, nullptr)) &&
              pPartPdmNodeForSync && SUCCEEDED(pPartPdmNodeForSync->GetPdmNode(&spIPdmNodeOnPart)) &&
              !!spIPdmNodeOnPart)
            KDNErrorUtil::ForgetError(g_KDNLoadManager.AddPartPdmItem(spIPdmNodeOnPart));
          CATError::CATCleanLastError();
        }
        const CATIProduct_var spIProductOnMainPsnNode = pMainPsnNodeForSync->GetPsnNode();
        KDNIPsnNode_var spIPsnNodeOnMainPsnNode = spIProductOnMainPsnNode;
        if (KDNPdmSessionUtil::PostProcUpdateMethod().GetLengthInChar() > 0 || bRollback) {
          hr = CollectFileDataBeforeRequest(pCurrentSynchronizePartState, pMainPsnNodeForSync,
                                            spIPsnNodeOnMainPsnNode, bRollback);
          KDN_CHECK_HR(hr, "CollectFileDataBeforeRequest");
        }
        KDN_CHECK_VAR(m_spIPdmUpdCtx);

        CATIDOMDocument_var spIDOMDocumentOnResponse;
        CATUnicodeString usInternalKdnResponseFromServer;
        const HRESULT hrSync = spICommunicationServicesOnComm->SynchronizePart(
            usRequest, &m_spIPdmUpdCtx, &spIPsnNodeOnMainPsnNode, &spIDOMDocumentOnResponse,
            &usInternalKdnResponseFromServer);
        m_bPerformedSynchronizeOperations = TRUE;
        // The sync-to-PDM dialog shows it and empties it again.
        CATError* pSyncError = FAILED(hrSync) ? CATError::CATGetLastError(hrSync) : nullptr;
        hr = m_spIPdmUpdCtx->SetUpdInfoAttr(usUPDINFO_DLG_INTERNAL_SERVER_RESPONSE, usInternalKdnResponseFromServer);
        KDN_CHECK_HR_TRACE(hr, "m_spIPdmUpdCtx->SetUpdInfoAttr");
        if (FAILED(hrSync) && bAutoLogin && !bLoggedInAgain && KDNErrorUtil::IsSessionTimeout(pSyncError) &&
            KDNGlobVarsUtil::GetLoginOk()) {
          // The communication logged in again: the server did nothing, the
          // same request goes again.
          KDN_TRACE("logged in again after the session expired: the request is sent again");
          bLoggedInAgain = true;
          if (pSyncError) pSyncError->Release();
          continue;
        }
        if (FAILED(hrSync)) {
          pMainPsnNodeForSync->ClearDialogInformation();
          if (usInternalKdnResponseFromServer.GetLengthInChar() > 0 && m_bUserDialogOpened) {
            // The open dialog presents the server's answer; the user may try
            // again.
            if (pSyncError) pSyncError->Release();
            KDN_RETURN_OK;
          }
          if (pSyncError) CATThrow(pSyncError);
          KDN_CHECK_HR_THROW(hrSync, "spICommunicationServicesOnComm->SynchronizePart");
        }
        if (pSyncError) pSyncError->Release();
        // Nothing of an answer that does not answer this request is applied.
        hr = pCurrentSynchronizePartState->CheckReplyAgainstRequest(usRequest, spIDOMDocumentOnResponse);
        if (FAILED(hr)) SptRefuseReply(hr, m_bUserDialogOpened ? true : false);
        if (bAutoLogin) {
          // The server did nothing: after the new login the same request
          // goes again, written as it was.
          KDNTransactionStatus ExpiryStatus = KDN_TRANSACTION_STATUS_INVALID;
          hr = KDNSynchronizePartState::GetTransactionStatusFromXml(spIDOMDocumentOnResponse, &ExpiryStatus);
          KDN_CHECK_HR_THROW(hr, "KDNSynchronizePartState::GetTransactionStatusFromXml");
          if (ExpiryStatus == KDN_TRANSACTION_STATUS_FAILED_SESSIONTIMEOUT) {
            // With the schema's automatic re-login the expired session is
            // renewed with the kept login data instead of asking the user.
            KDN_TRACE("the session expired during the synchronisation: logging in again");
            const HRESULT hrLogin = spICommunicationServicesOnComm->Login();
            if (FAILED(hrLogin)) {
              // Refused: without a session the process is logged out, as
              // after a refused re-login of any other request.
              KDNGlobVarsUtil::SetSessionId(CATUnicodeString());
              KDNGlobVarsUtil::SetLoginOk(FALSE);
              KDN_TRACE("the re-login failed; logged out");
              CATError* pLoginError = CATError::CATGetLastError(hrLogin);
              if (!pLoginError) pLoginError = KDNMessageUtil::LoginFailedError(CATUnicodeString());
              SptAddToInfoList(pLoginError, false);
              CATThrow(pLoginError);
            }
            if (!bLoggedInAgain) {
              bLoggedInAgain = true;
              continue;
            }
            CATError* pExpired = KDNMessageUtil::TimeoutInformation();
            SptAddToInfoList(pExpired, false);
            CATThrow(pExpired);
          }
        }
        hr = pCurrentSynchronizePartState->ResetSyncReasonsOnAllPsnNodes(FALSE);
        KDN_CHECK_HR_THROW(hr, "pCurrentSynchronizePartState->ResetSyncReasonsOnAllPsnNodes");
        KDNGlobVarsUtil::ClearRelateToPartInformation();

        // The reply's status first: an expired session applies nothing.
        KDNTransactionStatus ReplyStatus = KDN_TRANSACTION_STATUS_INVALID;
        hr = KDNSynchronizePartState::GetTransactionStatusFromXml(spIDOMDocumentOnResponse, &ReplyStatus);
        KDN_CHECK_HR_THROW(hr, "KDNSynchronizePartState::GetTransactionStatusFromXml");
        if (ReplyStatus == KDN_TRANSACTION_STATUS_FAILED_SESSIONTIMEOUT) {
          CATError* pWarning = KDNMessageUtil::SessionTimeoutAtSyncWarning();
          KDN_CHECK_HR_TRACE(KDNPromptUtil::PromptKdnMessage(pWarning), "KDNPromptUtil::PromptKdnMessage");
          if (pWarning) pWarning->Release();
          KDNLogoutCmd::LoginExpired();
          CATThrow(KDNMessageUtil::TimeoutInformation());
        }
        // The user's answers have been sent.
        pCurrentSynchronizePartState->ClearDialogFromUserAttributes();

        CATListValCATBaseUnknown_var PdmObjNodes, PdmRelNodes;
        hr = KDNSyncUtil::ProcessSynchronizeSubPartResponse(spIProductOnMainPsnNode, spIDOMDocumentOnResponse,
                                                            &PdmObjNodes, &PdmRelNodes);
        KDN_CHECK_HR_THROW(hr, "KDNSyncUtil::ProcessSynchronizeSubPartResponse");
        hr = ProcessSyncResultObjectNodes(PdmObjNodes, pCurrentSynchronizePartState);
        KDN_CHECK_HR_TRACE(hr, "ProcessSyncResultObjectNodes");
        CATError::CATCleanLastError();
        hr = pCurrentSynchronizePartState->UpdateStructureFromXml(spIDOMDocumentOnResponse);
        if (FAILED(hr) && ReplyStatus == KDN_TRANSACTION_STATUS_SUCCEEDED && !m_bUserDialogOpened) {
          // PDM has done its part: the user learns that CATIA has not.
          CATError* pNotTaken = KDNMessageUtil::SyncReplyNotTaken(pCurrentSynchronizePartState->GetPartNumber());
          SptAddToInfoList(pNotTaken, false);
          pNotTaken->Release();
        }
        KDN_CHECK_HR_THROW(hr, "pCurrentSynchronizePartState->UpdateStructureFromXml");

        hr = ExportAfterReply(pMainPsnNodeForSync);
        KDN_CHECK_HR(hr, "ExportAfterReply");

        hr = pCurrentSynchronizePartState->GetTransactionStatus(&CurrentTransactionStatus, &usTransactionStatus);
        KDN_CHECK_HR_THROW(hr, "pCurrentSynchronizePartState->GetTransactionStatus");
        KDN_CHECK_ASSERT_THROW(CurrentTransactionStatus != KDN_TRANSACTION_STATUS_INVALID);
        if (CurrentTransactionStatus == KDN_TRANSACTION_STATUS_WORKING) {
          if (SptReplyAsksForAction(pCurrentSynchronizePartState)) {
            hr = UpdateCurrentSynchronizePartState(pCurrentSynchronizePartState);
            KDN_CHECK_HR_THROW(hr, "UpdateCurrentSynchronizePartState");
            hr = pCurrentSynchronizePartState->GetTransactionStatus(&CurrentTransactionStatus, &usTransactionStatus);
            KDN_CHECK_HR_THROW(hr, "pCurrentSynchronizePartState->GetTransactionStatus");
          } else {
            bPlainWorking = true;
          }
        }
      }

      if (bRollback) {
        // The roll-back looks up the main file's node in the PDM windows:
        // they show this reply's nodes first.
        hr = KDNRepTreeRefreshDeferral::RefreshIfDue();
        KDN_CHECK_HR(hr, "KDNRepTreeRefreshDeferral::RefreshIfDue");
        hr = UploadFilesAndRollbackOnError(pCurrentSynchronizePartState);
        KDN_CHECK_HR(hr, "UploadFilesAndRollbackOnError");
      }
      if (CurrentTransactionStatus != KDN_TRANSACTION_STATUS_WORKING) break;

      // "WORKING" again: bounded, interruptible, and a plain one only after
      // a wait.
      iWorkingAnswers++;
      if (iWorkingAnswers > m_iMaxWorkingAnswers) {
        CATError* pStillWorking = SptServerStillWorking(pCurrentSynchronizePartState->GetPartNumber(), iWorkingAnswers);
        SptAddToInfoList(pStillWorking, false);
        CATThrow(pStillWorking);
      }
      CATBoolean bInterrupted = FALSE;
      if (bPlainWorking) {
        WaitBeforeNextPass(iDelayMs, &bInterrupted);
        iDelayMs = std::min(2 * iDelayMs, m_iWorkingMaxDelayMs);
      } else {
        bInterrupted = TaskIsInterrupted();
      }
      if (bInterrupted) {
        CATError* pCancelled = KDNMessageUtil::SynchronizedStructureCancelledInformation();
        SptAddToInfoList(pCancelled, true);
        CATThrow(pCancelled);
      }
    }
  }
  CATCatch(CATError, pError) {
    CATUnicodeString usInfoFromServer;
    if (KDNMessage* pMessage = dynamic_cast<KDNMessage*>(pError)) usInfoFromServer = pMessage->GetInformation();
    if (!KDNPdmSessionUtil::UseBomPartStructure()) {
      if (usInfoFromServer.GetLengthInChar() == 0) {
        CATIProduct_var spIProductOnRootNode;
        HRESULT hr = KDNDocUtil::GetCurrentDocumentInformation(&spIProductOnRootNode);
        KDNErrorUtil::ForgetError(hr);
        if (!!spIProductOnRootNode) {
          KDNIPsnNode_var spIPsnNodeOnRoot = spIProductOnRootNode;
          if (!spIPsnNodeOnRoot) {
            pError->Release();
            KDN_CHECK_VAR(spIPsnNodeOnRoot);
          }
          CATUnicodeString usPsnNodeType;
          hr = spIPsnNodeOnRoot->GetPsnNodeType(&usPsnNodeType, nullptr, nullptr, nullptr);
          KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnRoot->GetPsnNodeType");
          if (usPsnNodeType == "CATPart") usInfoFromServer = "CadPartNumber=" + spIProductOnRootNode->GetPartNumber();
        }
      }
      if (!!m_spIPdmUpdCtx) m_spIPdmUpdCtx->SetSoapExceptionInfoFromServer(usInfoFromServer);
      const HRESULT hr = pCurrentSynchronizePartState->ClearDialogInformation(usInfoFromServer);
      KDN_CHECK_HR_TRACE(hr, "pCurrentSynchronizePartState->ClearDialogInformation");
      CATError::CATCleanLastError();
    }
    if (m_bUserDialogOpened) return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
    pError->Release();
    CurrentTransactionStatus = KDN_TRANSACTION_STATUS_FAILED;
  }
  CATEndTry;

  if (CurrentTransactionStatus != KDN_TRANSACTION_STATUS_WAITING_FOR_USER) ForgetTransactionFileData();
  switch (CurrentTransactionStatus) {
    case KDN_TRANSACTION_STATUS_SUCCEEDED: {
      const HRESULT hr = pCurrentSynchronizePartState->FinalizeTransaction();
      KDN_CHECK_HR(hr, "pCurrentSynchronizePartState->FinalizeTransaction");
      if (!!m_spIPdmUpdCtx) m_spIPdmUpdCtx->SetSoapExceptionInfoFromServer(CATUnicodeString());
      KDN_RETURN_OK;
    }
    case KDN_TRANSACTION_STATUS_WAITING_FOR_USER:
    case KDN_TRANSACTION_STATUS_CANCELLED_BY_USER:
    case KDN_TRANSACTION_STATUS_CHECK_FAILED:
      KDN_RETURN_OK;
    default: {
      const HRESULT hr = ResetSyncReasonsOnAllPsnNodes();
      KDN_CHECK_HR(hr, "ResetSyncReasonsOnAllPsnNodes");
      KDN_RETURN_FAIL;
    }
  }
}
