// The load command base: construction with its load context and settings,
// the mode setters, the before-load program's run and time-out, and the
// download run as a progress task.

#include "KDNLoadCmd.h"

#include "CATApplication.h"
#include "CATError.h"
#include "CATIProgressTask.h"
#include "KDNCommandProgressTask.h"
#include "CATIProgressTaskUI.h"
#include "CATString.h"
#include "CATTaskController.h"
#include "KDNCheckInOutSupport.h"
#include "KDNContextUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtil.h"

namespace {

using KDNLoadCmdProgressTask = KDNCommandProgressTask<KDNLoadCmd>;

// Holds the state and shared steps of a load: the load context, the mode flags, an optional
// program run before the load, and the download. The setters only store what the load will later
// read. RunBeforeLoadProgram returns at once and the work resumes in the continuation, called
// either when the program ends or when its time limit passes; TakeBeforeLoadProgramEnd lets just
// one of the two count. DownloadFilesToExchangeMap runs PerformTask directly in batch mode and
// otherwise through CATIA's task controller.
const char* BoolText(unsigned char bValue) { return bValue ? "TRUE" : "FALSE"; }

// Whether the setting exists with exactly that value.
bool SettingIs(const char* pcName, const char* pcValue) {
  // A setting that does not exist gives false, whichever value is asked for, so the caller's
  // default stays in force.
  CATUnicodeString usValue;
  return KDNSchemaUtil::SettingExists(pcName, &usValue) && usValue == pcValue;
}

}  // namespace

KDNLoadCmd::KDNLoadCmd(const char* iName, const KDNILoadCtx_var& spILoadCtx, unsigned char bRunAsCommand,
                       unsigned char bSkipAddPrefixToExMapFiles, unsigned char bSkipRemovePrefixFromExMapFiles)
    : KDNCmd(iName, FALSE, TRUE, FALSE, bRunAsCommand),
      m_bAddTempMode(FALSE),
      m_bInsertMode(FALSE),
      m_bReplaceMode(FALSE),
      m_bReviseMode(FALSE),
      m_bReplaceAllInstances(FALSE),
      m_bSkipRelatedDrawingDownload(FALSE),
      m_bLoadFileWithLinks(FALSE),
      m_bLoadFileWithDrawing(FALSE),
      m_bOpenDrawingWithRelatedAsSaved(FALSE),
      m_bOpenDrawingWithRelatedCurrent(FALSE),
      m_bOpenDrawingWithRelatedLatestReleased(FALSE),
      m_bCalledByToCatia(FALSE),
      m_LoadMode(OPEN_FILE),
      m_spILoadCtx(spILoadCtx),
      m_bPreventUnnecessaryDownloads(TRUE),
      m_bPreventUnnecessaryExpands(TRUE),
      m_bContinueExecuteRunning(FALSE),
      m_bSkipAddPrefixToExMapFiles(bSkipAddPrefixToExMapFiles),
      m_bSkipRemovePrefixFromExMapFiles(bSkipRemovePrefixFromExMapFiles),
      m_bCalledByScript(FALSE),
      m_bLogPdmUpdFileInfoInPerfLog(FALSE),
      m_bPrefixesAdded(FALSE) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::KDNLoadCmd");
  // Not fatal for the command: a failed reset is traced and its error cleared, and construction
  // goes on.
  if (FAILED(KDNSyncUtil::ResetProcessedRefProdsHashtable())) {
    KDN_TRACE_LINE("KDNSyncUtil::ResetListOfProcessedRefProds !");
    CATError::CATCleanLastError();
  }
  // A context handed in by the caller is kept and shared; a new one is created only when none
  // came. A constructor has no HRESULT to return, hence the throwing checks.
  if (!m_spILoadCtx) {
    const HRESULT hr = KDNContextUtil::CreateContext("KDNLoadCmd::KDNLoadCmd", &m_spILoadCtx);
    KDN_CHECK_HR_THROW(hr, "KDNContextUtil::CreateContext");
    KDN_CHECK_VAR_THROW(m_spILoadCtx);
  }
  // Each setting can only move its flag away from the default in the initialiser list. With
  // "PreventUnnecessaryDownloads" absent or "true" the flag stays TRUE; just "false" switches it
  // off.
  if (SettingIs("PreventUnnecessaryDownloads", "false")) m_bPreventUnnecessaryDownloads = FALSE;
  if (SettingIs("PreventUnnecessaryExpands", "false")) m_bPreventUnnecessaryExpands = FALSE;
  if (SettingIs("LogPdmUpdFileInfoInPerfLog", "true")) m_bLogPdmUpdFileInfoInPerfLog = TRUE;
  KDN_TRACE("load context '", m_spILoadCtx->ToString(), "'");
}

KDNLoadCmd::~KDNLoadCmd() {
  KDN_DEBUG_SCOPE("KDNLoadCmd::~KDNLoadCmd");
  // The session is saved while the command still holds its load context. A destructor cannot
  // report a failure, so it is traced and forgotten.
  if (SettingIs("QuickSaveLocalKdnSession", "true")) {
    const HRESULT hr = KDNPdmSessionUtil::SaveClientKdnSession(FALSE);
    KDN_CHECK_HR_TRACE(hr, "KDNPdmSessionUtil::SaveClientKdnSession");
    KDNErrorUtil::ForgetError(hr);
  }
  m_spKeptUntilEnd = NULL_var;
  m_spILoadCtx = NULL_var;
}

HRESULT KDNLoadCmd::SetInsertMode(const CATIProduct_var& spIProductOnSelectedNode) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::SetInsertMode");
  KDN_CHECK_VAR(spIProductOnSelectedNode);
  // Insert and replace mode share m_spIProductOnSelectedNode, and neither setter clears the
  // other's flag: calling both leaves both flags TRUE with the product of the later call.
  m_bInsertMode = TRUE;
  m_spIProductOnSelectedNode = spIProductOnSelectedNode;
  KDN_RETURN_OK;
}

HRESULT KDNLoadCmd::SetReplaceMode(const CATIProduct_var& spIProductOnSelectedNode,
                                   unsigned char bReplaceAllInstances) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::SetReplaceMode");
  KDN_CHECK_VAR(spIProductOnSelectedNode);
  m_bReplaceMode = TRUE;
  m_spIProductOnSelectedNode = spIProductOnSelectedNode;
  m_bReplaceAllInstances = bReplaceAllInstances;
  KDN_RETURN_OK;
}

HRESULT KDNLoadCmd::GetCatalogName(CATString* pCatalogName) {
  if (!pCatalogName) return E_FAIL;
  *pCatalogName = "KDNLoadCmd";
  return S_OK;
}

HRESULT KDNLoadCmd::GetIcon(CATString* pIconName) {
  if (!pIconName) return E_FAIL;
  *pIconName = "I_KdnLoad";
  return S_OK;
}

void KDNLoadCmd::SetReviseMode() { m_bReviseMode = TRUE; }

void KDNLoadCmd::SetLoadMode(const KDNLoadMode& LoadMode) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::SetLoadMode");
  // Traced before the assignment, while the member still holds the old mode.
  KDN_TRACE("load mode ", GetString(m_LoadMode), " -> ", GetString(LoadMode));
  m_LoadMode = LoadMode;
}

void KDNLoadCmd::SetLoadFileWithLinks(unsigned char bLoadFileWithLinks) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::SetLoadFileWithLinks");
  KDN_TRACE("with links ", BoolText(m_bLoadFileWithLinks), " -> ", BoolText(bLoadFileWithLinks));
  m_bLoadFileWithLinks = bLoadFileWithLinks;
}

void KDNLoadCmd::SetLoadFileWithDrawing(unsigned char bLoadFileWithDrawing) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::SetLoadFileWithDrawing");
  KDN_TRACE("with drawing ", BoolText(m_bLoadFileWithDrawing), " -> ", BoolText(bLoadFileWithDrawing));
  m_bLoadFileWithDrawing = bLoadFileWithDrawing;
}

void KDNLoadCmd::SetCalledByScript(const unsigned char& bCalledByScript) { m_bCalledByScript = bCalledByScript; }

void KDNLoadCmd::SetCalledByToCatia(unsigned char bCalledByToCatia) { m_bCalledByToCatia = bCalledByToCatia; }

unsigned char KDNLoadCmd::IsCalledByToCatia() { return m_bCalledByToCatia; }

HRESULT KDNLoadCmd::RunBeforeLoadProgram(const CATUnicodeString& usCommandLine,
                                         KDNSystemUtil::Continuation pContinuation) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::RunBeforeLoadProgram");
  KDN_CHECK_ASSERT(pContinuation != NULL);
  const HRESULT hr = KDNSystemUtil::SystemCallAsync(usCommandLine, this, pContinuation, TRUE);
  // If the program could not be started, the members stay as they were and no time-out is
  // registered; the caller gets the failure directly and should not wait for the continuation.
  if (FAILED(hr)) return hr;
  // Kept so that the time-out can call the same continuation as the program's end.
  m_pBeforeLoadContinuation = pContinuation;
  m_bBeforeLoadProgramRuns = true;
  // Reset for each run, or a time-out of an earlier run would decide the error text of this one.
  m_bBeforeLoadProgramTimedOut = false;
  CATApplication::MainApplication()->AddTimeOut(KDNCheckInOutSupport::CallbackLimitMilliseconds(), this, nullptr,
                                                &KDNLoadCmd::OnBeforeLoadProgramLimit);
  KDN_RETURN_OK;
}

// Claims the end of the program. The first call after a start returns true and removes the
// time-out; a second one, such as a late program end after the time-out was handled, gets false
// and can be ignored.
bool KDNLoadCmd::TakeBeforeLoadProgramEnd() {
  if (!m_bBeforeLoadProgramRuns) return false;
  m_bBeforeLoadProgramRuns = false;
  // The same command, null data and method as in AddTimeOut, since these identify the time-out to
  // remove.
  CATApplication::MainApplication()->RemoveTimeOut(this, nullptr, &KDNLoadCmd::OnBeforeLoadProgramLimit);
  return true;
}

CATError* KDNLoadCmd::BeforeLoadRefusal(unsigned long iExitCode) const {
  // A time-out has no real exit code to show, so it is tested first and gets its own error.
  if (m_bBeforeLoadProgramTimedOut) return KDNCheckInOutSupport::CallbackTimedOutError("OnBeforeLoadCB");
  return KDNMessageUtil::ActionCannotBePerformed(static_cast<int>(iExitCode), KDN_MESSAGE_TYPE_ERROR);
}

void KDNLoadCmd::OnBeforeLoadProgramLimit(CATCommand* pClient, int, void*) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::OnBeforeLoadProgramLimit");
  KDNLoadCmd* pCmd = dynamic_cast<KDNLoadCmd*>(pClient);
  // A time-out that arrives after the end was claimed finds the run flag false and does nothing.
  if (!pCmd || !pCmd->m_bBeforeLoadProgramRuns || !pCmd->m_pBeforeLoadContinuation) return;
  // The program has run past its time: the load goes on as refused, and the
  // command's end ends the program.
  KDN_TRACE("the before-load program did not end in time");
  // Set before the continuation runs, so that BeforeLoadRefusal called from there reports the
  // time-out. The run flag is left true for the continuation to claim with
  // TakeBeforeLoadProgramEnd.
  pCmd->m_bBeforeLoadProgramTimedOut = true;
  (pCmd->*(pCmd->m_pBeforeLoadContinuation))(KDNSystemUtil::UnknownExitCode);
}

HRESULT KDNLoadCmd::DownloadFilesToExchangeMap() {
  KDN_DEBUG_SCOPE("KDNLoadCmd::DownloadFilesToExchangeMap");
  if (KDNGlobVarsUtil::GetUseBatchMode()) {
    // Batch mode has no progress window, so PerformTask must cope with a null progress interface.
    KDN_CHECK_HR(PerformTask(nullptr, nullptr), "PerformTask");
    KDN_RETURN_OK;
  }
  // The command's own progress-task interface; a load command whose class
  // offers none runs its download through a task that forwards to it.
  CATIProgressTask* pTask = nullptr;
  // Either way this method ends up holding one reference to pTask: QueryInterface adds it, and a
  // new task object starts with it.
  if (FAILED(QueryInterface(IID_CATIProgressTask, reinterpret_cast<void**>(&pTask))) || !pTask)
    pTask = new KDNLoadCmdProgressTask(this);
  const HRESULT hr = CATTaskController::Schedule(pTask, TRUE, nullptr, TRUE, FALSE, 0.0, 0);
  // Released before the result is checked, so the reference is given back when scheduling fails as
  // well.
  pTask->Release();
  KDN_CHECK_HR(hr, "Task.Schedule");
  KDN_RETURN_OK;
}
