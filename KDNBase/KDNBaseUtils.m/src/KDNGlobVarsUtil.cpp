// Process-wide state: the state itself, the session life, the logout manager
// and the identity, modes and counters of the process.

#include "KDNGlobVarsUtil.h"
#include "KDNSyncUtil.h"

#include <string>
#include <vector>

#include "CATProcess.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtilState.h"
#include "KDNHashTableUtil.h"
#include "KDNRepTypeFilterEntry.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

// ==== the state ==================================================================

namespace {

// Made on first use; reachable until ReleaseProcessState destroys it.
KDNGlobVarsState* s_pState = nullptr;

}  // namespace

KDNGlobVarsState::KDNGlobVarsState()
    : s_DownloadedFilesHashTable(KDNHashTableDownldFileInfoValue::Hash, KDNHashTableDownldFileInfoValue::Compare,
                                 KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_XLARGE)),
      s_ScriptInfoStringHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 1000),
      s_UpdateParameterStringHashTable(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 100) {}

KDNGlobVarsState::~KDNGlobVarsState() {
  FreeFilter3dRepTypeList();
  // A request still registered ends first: its teardown (the update run it
  // holds) still reads and writes the tables below, which are members
  // destroyed before it.
  s_spIAsyncPdmRequest = NULL_var;
  // The tables own their values.
  KDNHashTableUtil::RemoveAll(&s_DownloadedFilesHashTable, 1);
  KDNHashTableUtil::RemoveAll(&s_ScriptInfoStringHt, 1);
  KDNHashTableUtil::RemoveAll(&s_UpdateParameterStringHashTable, 1);
}

void KDNGlobVarsState::ClearSession() {
  // Identity of the login.
  s_usSessionId = "";
  m_bLoginOk = FALSE;
  // The request and the blackboards of the login. A batch session's PDM node
  // container stays for the process, as the session object's does: the
  // logout empties it.
  s_spIAsyncPdmRequest = NULL_var;
  KDNHashTableUtil::RemoveAll(&s_ScriptInfoStringHt, 1);
  KDNHashTableUtil::RemoveAll(&s_UpdateParameterStringHashTable, 1);
  s_BatchModeErrorMessages.RemoveAll();
  s_BatchModeWarningMessages.RemoveAll();
  s_BatchModeInfoMessages.RemoveAll();
  // Working values that point into the login's PDM data.
  s_spClipboardIPdmNode = NULL_var;
  s_spIRepNodeOnExpandSource = NULL_var;
  s_bRelateToPart = FALSE;
  s_spIPdmObjNodeOnPartForRelateToPart = NULL_var;
  s_spIPdmObjNodeOnMainFileForRelateToPart = NULL_var;
  s_AuxDrwFilePdmNodesForRelateToPart.RemoveAll();
  s_usCreateFromTemplate = "";
  s_spIProductOn2DCatProd = NULL_var;
  s_usContextProduct = "";
  s_usContextProductId = "";
  s_usLatestVersionOfSelectedNode = "";
  s_usPartNumberBeingLoaded = "";
  s_PdmPartNodeKeys.RemoveAll();
  s_SynchronizeContextStack.RemoveAll();
  s_bPerformPostUpdateActions = FALSE;
  s_bWritePsnNodeStdProps = FALSE;
  s_bIsDrawingRelated3DFile = FALSE;
  s_bIgnoreLinksForDrawing = FALSE;
  // The user's representation-type filter: the next login starts from the
  // schema again.
  FreeFilter3dRepTypeList();
}

void KDNGlobVarsState::FreeFilter3dRepTypeList() {
  for (int i = 1; i <= s_Filter3dRepTypeList.Size(); i++)
    delete static_cast<KDNRepTypeFilterEntry*>(s_Filter3dRepTypeList[i]);
  s_Filter3dRepTypeList.RemoveAll();
  s_Filter3dRepTypeListIsSet = FALSE;
}

KDNGlobVarsState& KDNGlobVars() {
  if (!s_pState) s_pState = new KDNGlobVarsState();
  return *s_pState;
}

KDNGlobVarsUtil::LogoutManager KDNGlobVarsUtil::s_LogoutManager;

HRESULT KDNGlobVarsUtil::ClearSessionState() {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::ClearSessionState");
  KDNGlobVars().ClearSession();
  // The references a load of this login synchronised hold its documents.
  KDNSyncUtil::ResetProcessedRefProdsHashtable();
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::InitializeProcessState() {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::InitializeProcessState");
  // The logout manager first, then the visibility of the load options.
  s_LogoutManager.Compose();
  KDNGlobVarsState& state = KDNGlobVars();
  state.s_bActivateDeactivateRBVisible = KDNSchemaUtil::GetShowOptionInfo("LoadPdmStructures-Deactivate");
  state.s_bBothActivDeactivHideShowRBVisible = KDNSchemaUtil::GetShowOptionInfo("LoadPdmStructures-Both");
  state.s_bHideShowRBVisible = KDNSchemaUtil::GetShowOptionInfo("LoadPdmStructures-Hide");
  state.s_bNonActivDeactivHideShowRBVisible = KDNSchemaUtil::GetShowOptionInfo("LoadPdmStructures-None");
  KDN_RETURN_OK;
}

void KDNGlobVarsUtil::ReleaseProcessState() {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::ReleaseProcessState");
  s_LogoutManager.Release();
  delete s_pState;
  s_pState = nullptr;
}

void KDNGlobVarsUtil::SetGlobalInterfaceStandIn(CATBaseUnknown* pIGlobal) {
  KDNGlobVars().spFrameStandIn = pIGlobal;
}

// ==== the logout manager ==========================================================

HRESULT KDNGlobVarsUtil::LogoutManager::MakeLogoutCommand(CATUnicodeString* pusLogoutCommand) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::LogoutManager::MakeLogoutCommand");
  KDN_CHECK_ASSERT(pusLogoutCommand != NULL);
  LogoutManager manager;
  manager.Compose();
  *pusLogoutCommand = manager.m_usLogoutCommand;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::LogoutManager::Compose() {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::LogoutManager::Compose");
  m_usLogoutCommand = "";
  m_usSoapClientCallPath = "";
  m_usExMapPath = "";
  m_bComposed = TRUE;
  CATUnicodeString usSoapClientCallPath;
  if (FAILED(KDNSchemaUtil::GetSoapClientCallPath(&usSoapClientCallPath)) || usSoapClientCallPath.IsNull()) {
    KDN_TRACE("no SOAP client call path, no logout command");
    KDN_RETURN_OK;
  }
  // Without a valid exchange folder there is nothing to log out of: a
  // command with an empty folder is never built.
  CATUnicodeString usExMapPath;
  HRESULT hr = KDNSchemaUtil::GetExMapPath(&usExMapPath);
  if (FAILED(hr) || usExMapPath.IsNull()) {
    CATError* pError = FAILED(hr) ? CATError::CATGetLastError(hr) : NULL;
    KDN_TRACE("no exchange folder, no logout command: ", pError ? pError->GetNLSMessage() : CATUnicodeString());
    if (pError) pError->Release();
    KDN_RETURN_OK;
  }
  // Both paths quoted by the command-line rules: whatever they hold, each
  // stays one argument.
  std::string Program;
  if (!CATProcess::QuoteProgram(usSoapClientCallPath.ConvertToStdString(), Program)) {
    KDN_TRACE("the SOAP client call path cannot stand in a command line, no logout command");
    KDN_RETURN_OK;
  }
  const std::string ExMapPath = CATProcess::QuoteArgument(usExMapPath.ConvertToStdString());
  m_usSoapClientCallPath = usSoapClientCallPath;
  m_usExMapPath = usExMapPath;
  m_usLogoutCommand = CATUnicodeString(Program.c_str()) + " -exit " + CATUnicodeString(ExMapPath.c_str());
  KDN_TRACE("logout command '", m_usLogoutCommand, "'");
  KDN_RETURN_OK;
}

void KDNGlobVarsUtil::LogoutManager::Release() {
  if (!m_bComposed) return;
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::LogoutManager::Release");
  m_bComposed = FALSE;
  // Trim the exchange folder first, whether or not there is a command.
  KDNFileUtil::CleanUpExMap();
  if (!m_usLogoutCommand.IsNull()) {
    // The program and its arguments as they are: no command line is parsed
    // and no shell sees them. Nobody waits; a failed start is only traced.
    const std::vector<std::string> Arguments = {m_usSoapClientCallPath.ConvertToStdString(), "-exit",
                                                m_usExMapPath.ConvertToStdString()};
    HRESULT hr = CATProcess::StartDetached(Arguments, CATProcess::HiddenWindow);
    if (FAILED(hr)) KDN_TRACE("could not start the logout command '", m_usLogoutCommand, "'");
  }
  m_usLogoutCommand = "";
  m_usSoapClientCallPath = "";
  m_usExMapPath = "";
}

// ==== PDM identity and session ======================================================

HRESULT KDNGlobVarsUtil::SetPdmSystem(const CATUnicodeString& usPdmSystem) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetPdmSystem");
  KDNGlobVars().s_usPdmSystem = usPdmSystem;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetPdmSystem(CATUnicodeString* pusPdmSystem) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetPdmSystem");
  KDN_CHECK_ASSERT(pusPdmSystem != NULL);
  *pusPdmSystem = KDNGlobVars().s_usPdmSystem;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::SetPdmCustomization(const CATUnicodeString& usPdmCustomization) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetPdmCustomization");
  KDNGlobVars().s_usPdmCustomization = usPdmCustomization;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetPdmCustomization(CATUnicodeString* pusPdmCustomization) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetPdmCustomization");
  KDN_CHECK_ASSERT(pusPdmCustomization != NULL);
  *pusPdmCustomization = KDNGlobVars().s_usPdmCustomization;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::SetPdmServerConfig(const CATUnicodeString& usPdmServerConfig) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetPdmServerConfig");
  KDNGlobVars().s_usPdmServerConfig = usPdmServerConfig;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetPdmServerConfig(CATUnicodeString* pusPdmServerConfig) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetPdmServerConfig");
  KDN_CHECK_ASSERT(pusPdmServerConfig != NULL);
  *pusPdmServerConfig = KDNGlobVars().s_usPdmServerConfig;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::SetPdmDisplayName(const CATUnicodeString& usPdmDisplayName) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetPdmDisplayName");
  KDNGlobVars().s_usPdmDisplayName = usPdmDisplayName;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetPdmDisplayName(CATUnicodeString* pusPdmDisplayName) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetPdmDisplayName");
  KDN_CHECK_ASSERT(pusPdmDisplayName != NULL);
  const KDNGlobVarsState& state = KDNGlobVars();
  // A schema without a display name shows its customization.
  *pusPdmDisplayName = state.s_usPdmDisplayName.IsNull() ? state.s_usPdmCustomization : state.s_usPdmDisplayName;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::SetSessionId(const CATUnicodeString& usSessionId) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetSessionId");
  KDNGlobVars().s_usSessionId = usSessionId;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetSessionId(CATUnicodeString* pusSessionId) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetSessionId");
  KDN_CHECK_ASSERT(pusSessionId != NULL);
  *pusSessionId = KDNGlobVars().s_usSessionId;
  KDN_RETURN_OK;
}

void KDNGlobVarsUtil::SetLoginOk(const CATBoolean& bLoginOk) { KDNGlobVars().m_bLoginOk = bLoginOk; }

CATBoolean KDNGlobVarsUtil::GetLoginOk() { return KDNGlobVars().m_bLoginOk; }

// ==== CATIA level and diagnostics ====================================================

void KDNGlobVarsUtil::SetCatiaInformation(int iVersion, int iRelease, int iServicePack, int iHotFix,
                                          const CATUnicodeString& usBuildDate) {
  KDNGlobVarsState& state = KDNGlobVars();
  state.s_Version = iVersion;
  state.s_Release = iRelease;
  state.s_ServicePack = iServicePack;
  state.s_HotFix = iHotFix;
  state.s_usBuildDate = usBuildDate;
}

void KDNGlobVarsUtil::GetCatiaInformation(int* piVersion, int* piRelease, int* piServicePack, int* piHotFix,
                                          CATUnicodeString* pusBuildDate) {
  const KDNGlobVarsState& state = KDNGlobVars();
  if (piVersion) *piVersion = state.s_Version;
  if (piRelease) *piRelease = state.s_Release;
  if (piServicePack) *piServicePack = state.s_ServicePack;
  if (piHotFix) *piHotFix = state.s_HotFix;
  if (pusBuildDate) *pusBuildDate = state.s_usBuildDate;
}

void KDNGlobVarsUtil::GetCatiaInformation(CATUnicodeString* pusCatiaLevel) {
  if (!pusCatiaLevel) return;
  const KDNGlobVarsState& state = KDNGlobVars();
  CATUnicodeString usVersion, usRelease;
  usVersion.BuildFromNum(state.s_Version, "%d");
  usRelease.BuildFromNum(state.s_Release, "%d");
  *pusCatiaLevel = CATUnicodeString("V") + usVersion + "R" + usRelease;
}

HRESULT KDNGlobVarsUtil::SetDebugFlagStatus(const CATBoolean& bDebugStatus, const int& iTraceLevel) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetDebugFlagStatus");
  KDNGlobVarsState& state = KDNGlobVars();
  state.s_bDebugStatus = bDebugStatus;
  state.s_DebugTraceLevel = iTraceLevel;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetDebugFlagStatus(CATBoolean* pbDebugStatus, int* piTraceLevel) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetDebugFlagStatus");
  KDN_CHECK_ASSERT(pbDebugStatus != NULL);
  const KDNGlobVarsState& state = KDNGlobVars();
  *pbDebugStatus = state.s_bDebugStatus;
  if (piTraceLevel) *piTraceLevel = state.s_DebugTraceLevel;
  KDN_RETURN_OK;
}

void KDNGlobVarsUtil::SetSoapClientDebug(const CATBoolean& bSoapClientDebug) {
  KDNGlobVars().m_bSoapClientDebug = bSoapClientDebug;
}

CATBoolean KDNGlobVarsUtil::SoapClientDebug() { return KDNGlobVars().m_bSoapClientDebug; }

void KDNGlobVarsUtil::SetFileClientDebug(const CATBoolean& bFileClientDebug) {
  KDNGlobVars().m_bFileClientDebug = bFileClientDebug;
}

CATBoolean KDNGlobVarsUtil::FileClientDebug() { return KDNGlobVars().m_bFileClientDebug; }

void KDNGlobVarsUtil::SetPromptInternalErrors(const CATBoolean& bPromptInternalErrors) {
  KDNGlobVars().s_bPromptInternalErrors = bPromptInternalErrors;
}

CATBoolean KDNGlobVarsUtil::GetPromptInternalErrors() { return KDNGlobVars().s_bPromptInternalErrors; }

// ==== run modes ======================================================================

void KDNGlobVarsUtil::SetUseBatchMode() { KDNGlobVars().s_bUseBatchMode = TRUE; }

void KDNGlobVarsUtil::UnSetUseBatchMode() { KDNGlobVars().s_bUseBatchMode = FALSE; }

CATBoolean KDNGlobVarsUtil::GetUseBatchMode() { return KDNGlobVars().s_bUseBatchMode; }

void KDNGlobVarsUtil::SetBatchModeHTForSync(CATHashTabKDNHashTableNvSetValue* pBatchModeAttrNvSetHashTable) {
  KDNGlobVars().s_pBatchModeAttrNvSetHashTable = pBatchModeAttrNvSetHashTable;
}

CATHashTabKDNHashTableNvSetValue* KDNGlobVarsUtil::GetBatchModeHTForSync() {
  return KDNGlobVars().s_pBatchModeAttrNvSetHashTable;
}

void KDNGlobVarsUtil::SetScriptApiIsActive(const CATBoolean& bScriptApiIsActive) {
  KDNGlobVars().s_bScriptApiIsActive = bScriptApiIsActive;
}

CATBoolean KDNGlobVarsUtil::GetScriptApiIsActive() { return KDNGlobVars().s_bScriptApiIsActive; }

// ==== operation context and process flags =============================================

void KDNGlobVarsUtil::SetContextIsActive(const CATBoolean& bContextIsActive) {
  KDNGlobVarsState& state = KDNGlobVars();
  // Every start and end of a context is a new generation (wrapping unsigned).
  ++state.s_iContextIdxForCaching;
  state.s_bContextIsActive = bContextIsActive;
}

CATBoolean KDNGlobVarsUtil::GetContextIsActive() { return KDNGlobVars().s_bContextIsActive; }

unsigned int KDNGlobVarsUtil::GetContextId() { return KDNGlobVars().s_iContextIdxForCaching; }

unsigned int KDNGlobVarsUtil::GetNewContextId() { return ++KDNGlobVars().s_iContextIdxForCaching; }

namespace {

// The line "<old> -> <new>" of a process flag: with bForceTrace whenever
// tracing is on or the level is T, else through the trace gate.
void TraceFlagChange(const KDNDebugUtil& iScope, CATBoolean iOld, CATBoolean iNew, CATBoolean iForceTrace) {
  const bool bWrite = iForceTrace ? (KDNDebugUtil::GetDebugStatus() || KDNDebugUtil::GetDebugTraceLevel() == -1)
                                  : KDNDebugUtil::IsTraceOn() != 0;
  if (bWrite)
    KDNDebugUtil::WriteLine(iScope.GetContextCharPtr(), ":", iScope.GetLineNumber(), " -> ",
                            KDNTraceUtil::GetBooleanString(iOld), " -> ", KDNTraceUtil::GetBooleanString(iNew));
}

}  // namespace

HRESULT KDNGlobVarsUtil::SetIsInLoadProcess(const CATBoolean& bIsInLoadProcess, const CATBoolean& bForceTrace) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetIsInLoadProcess");
  KDNGlobVarsState& state = KDNGlobVars();
  TraceFlagChange(kdnDebugScope, state.s_bIsInLoadProcess, bIsInLoadProcess, bForceTrace);
  state.s_bIsInLoadProcess = bIsInLoadProcess;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::SetIsInPdmUpdateProcess(const CATBoolean& bIsInPdmUpdateProcess,
                                                 const CATBoolean& bForceTrace) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetIsInPdmUpdateProcess");
  KDNGlobVarsState& state = KDNGlobVars();
  TraceFlagChange(kdnDebugScope, state.s_bIsInPdmUpdateProcess, bIsInPdmUpdateProcess, bForceTrace);
  state.s_bIsInPdmUpdateProcess = bIsInPdmUpdateProcess;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::BeginPdmUpdateProcess(const CATBoolean& bForceTrace) {
  ++KDNGlobVars().s_iOpenPdmUpdateContexts;
  return SetIsInPdmUpdateProcess(TRUE, bForceTrace);
}

HRESULT KDNGlobVarsUtil::EndPdmUpdateProcess(const CATBoolean& bForceTrace) {
  int& iOpen = KDNGlobVars().s_iOpenPdmUpdateContexts;
  if (iOpen > 0) --iOpen;
  return SetIsInPdmUpdateProcess(iOpen > 0 ? TRUE : FALSE, bForceTrace);
}

CATBoolean KDNGlobVarsUtil::IsInLoadProcess() {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::IsInLoadProcess");
  const CATBoolean bValue = KDNGlobVars().s_bIsInLoadProcess;
  KDN_TRACE(KDNTraceUtil::GetBooleanString(bValue));
  return bValue;
}

CATBoolean KDNGlobVarsUtil::IsInPdmUpdateProcess() {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::IsInPdmUpdateProcess");
  const CATBoolean bValue = KDNGlobVars().s_bIsInPdmUpdateProcess;
  KDN_TRACE(KDNTraceUtil::GetBooleanString(bValue));
  return bValue;
}

void KDNGlobVarsUtil::SetContextMenusInitialized(const CATBoolean& bContextMenusInitialized) {
  KDNGlobVars().s_bContextMenusInitialized = bContextMenusInitialized;
}

CATBoolean KDNGlobVarsUtil::GetContextMenusInitialized() { return KDNGlobVars().s_bContextMenusInitialized; }

// ==== counters and fixed values =========================================================

HRESULT KDNGlobVarsUtil::IncActionIndex() {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::IncActionIndex");
  ++KDNGlobVars().s_CurrentActionIndex;
  KDN_RETURN_OK;
}

int KDNGlobVarsUtil::GetCurrentActionIndex() { return KDNGlobVars().s_CurrentActionIndex; }

HRESULT KDNGlobVarsUtil::GetCurrentActionIndex(int* piCurrentActionIndex) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetCurrentActionIndex");
  KDN_CHECK_ASSERT(piCurrentActionIndex != NULL);
  *piCurrentActionIndex = KDNGlobVars().s_CurrentActionIndex;
  KDN_RETURN_OK;
}

int KDNGlobVarsUtil::GetNewAddTempPrefixNumber() {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetNewAddTempPrefixNumber");
  return ++KDNGlobVars().s_AddTempPrefixNumber;
}

int KDNGlobVarsUtil::MaxStringLengthWhenSavingKDNDoc() { return 500000; }

HRESULT KDNGlobVarsUtil::GetMultiExpandLevelsIdExtensions(CATUnicodeString* pusOneLevel,
                                                          CATUnicodeString* pusTwoLevels,
                                                          CATUnicodeString* pusThreeLevels,
                                                          CATUnicodeString* pusSpecificNbOfLevels) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetMultiExpandLevelsIdExtensions");
  KDN_CHECK_ASSERT(pusOneLevel != NULL);
  KDN_CHECK_ASSERT(pusTwoLevels != NULL);
  KDN_CHECK_ASSERT(pusThreeLevels != NULL);
  KDN_CHECK_ASSERT(pusSpecificNbOfLevels != NULL);
  *pusOneLevel = "Levels1";
  *pusTwoLevels = "Levels2";
  *pusThreeLevels = "Levels3";
  *pusSpecificNbOfLevels = "LevelsSpecific";
  KDN_RETURN_OK;
}

CATBoolean KDNGlobVarsUtil::DynDlgUpdateForContext(const CATUnicodeString& usContext) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::DynDlgUpdateForContext");
  CATListValCATUnicodeString& Contexts = KDNGlobVars().s_DynSrvUpdContextList;
  if (Contexts.Size() == 0) {
    Contexts.Append("AttributeModified");
    Contexts.Append("ContextAction");
    Contexts.Append("Duplicate");
  }
  if (Contexts.Locate(usContext) > 0) {
    KDN_TRACE("'", usContext, "' is in list -> TRUE");
    return TRUE;
  }
  KDN_TRACE("'", usContext, "' is not in list -> FALSE");
  return FALSE;
}
