// Start-up and shutdown of the base library.

#include "KDNBaseStartup.h"

#include "KDNArchiveManager.h"
#include "KDNCatiaAPI.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadManager.h"
#include "KDNMethodProfiler.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPlaceholderFileManager.h"
#include "KDNPrivateFolder.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaManager.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToBom.h"
#include "KDNSyncUtil.h"

namespace {

unsigned char s_bInitialized = 0;

HRESULT Nothing() { return S_OK; }
void NothingToDestroy() {}

// ---- trace state ----
HRESULT MakeTraceState() {
  // The first scope of the process reads "KDN_DEBUG" and writes the debug
  // line; the trace texts themselves are made on first use.
  KDN_DEBUG_SCOPE("KDNBaseStartup::MakeTraceState");
  return S_OK;
}

// ---- structure-archive reader state ----
// The structure-archive reader keeps no archive and no recorded time stamp
// at start-up; at shutdown the archives it read are freed.
void EmptyArchiveReaderState() {
  g_KDNArchiveManager.Empty();
  g_KDNTimeStampManager.Empty();
}

HRESULT MakeArchiveReaderState() {
  EmptyArchiveReaderState();
  return S_OK;
}

// ---- global schema manager ----
// The global schema manager needs no making (it is usable from load on and
// reads the schema file at the first request); at shutdown it frees the
// schemata it holds, and with them the schema.
void DestroyGlobalSchemaManager() { GlobalSchemaManager.Empty(); }

// ---- CAD-to-BOM mapping object ----
// The CAD-to-BOM mapping starts empty and bound to no root; at shutdown its
// records (and the products they hold) are freed.
HRESULT MakeSyncToBom() { return g_KDNSyncToBom.Clear(); }

void DestroySyncToBom() { KDNErrorUtil::ForgetError(g_KDNSyncToBom.Clear()); }

// ---- optional CATIA and helper-library functions ----
// CATIA's optional functions and the helper libraries' entries are bound
// now, once for the process (a missing one is traced and only degrades its
// service); the libraries stay loaded until the process ends.
HRESULT BindCatiaApi() {
  KDNCatiaAPI::BindEntries();
  return S_OK;
}

// ---- communication component handle ----
// The communication component is made on first use; at shutdown the
// process's reference goes here, while the communication library is still
// loaded (not in a static destructor at the end of the process).
void ReleaseCommComponent() { KDNCommUtil::ReleaseCommComponent(); }

// ---- process state ----
// The process state: the logout manager, then the visibility of the load
// options. At shutdown the logout manager trims the exchange folder and starts
// the logout command, and the state goes back to its state at load.
HRESULT MakeProcessState() { return KDNGlobVarsUtil::InitializeProcessState(); }

void DestroyProcessState() { KDNGlobVarsUtil::ReleaseProcessState(); }

// ---- load registry ----
// The load registry starts empty; at shutdown its tables are emptied.
HRESULT MakeLoadRegistry() { return g_KDNLoadManager.CleanAllHashtables(); }

void DestroyLoadRegistry() { KDNErrorUtil::ForgetError(g_KDNLoadManager.CleanAllHashtables()); }

// ---- PDM session state ----
// The PDM session's tables are made empty; the state stays empty until the
// first login. At shutdown the store and the login data are emptied (the
// password is wiped) and the session's tables are released.
HRESULT MakePdmSessionState() { return KDNPdmSessionUtil::MakeSessionState(); }

void DestroyPdmSessionState() {
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  KDNPdmSessionUtil::ClearSessionLoginInformation();
  KDNPdmSessionUtil::ReleaseSessionState();
}

// ---- method profiler print-all flag ----
HRESULT MakeProfilerPrintAllFlag() {
  KDNMethodProfiler::InitPrintAllFlag();
  return S_OK;
}

// ---- placeholder-file manager ----
// The placeholder register sweeps stale placeholders out of the exchange
// folder; at shutdown it deletes the placeholders that are still empty.
// This first look into the exchange folder also sweeps the private folders
// of the unpacks, saves and reads that killed sessions left (there and in
// the folder for temporary files): once per session, before anything of
// this session can have made one.
HRESULT MakePlaceholderFileManager() {
  if (!g_PlaceholderFileManager) g_PlaceholderFileManager = new KDNPlaceholderFileManager();
  CATUnicodeString usExMap;
  const HRESULT hr = KDNSchemaUtil::GetExMapPath(&usExMap);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usExMap = "";
  }
  const int iSwept = KDNPrivateFolder::SweepStaleOfSession(usExMap.ConvertToStdString());
  if (iSwept > 0) KDN_TRACE_LINE("KDN: ", iSwept, " private folders of killed sessions removed");
  return S_OK;
}

void DestroyPlaceholderFileManager() {
  delete g_PlaceholderFileManager;
  g_PlaceholderFileManager = nullptr;
}

// ---- create-relation sender command and notification ----
// The sender command of the create-relation notifications; at shutdown it
// goes, with the notification that holds the last request's tree nodes.
HRESULT MakeCreateRelationSender() { return KDNRepTreeUtil::MakeCreateRelationSender(); }

void DestroyCreateRelationSender() { KDNRepTreeUtil::ReleaseCreateRelationSender(); }

// ---- part-class table and empty texts of the schema-setting access ----
// The part-class table of the schema-setting access, empty until the first
// part-class question fills it; freed at shutdown. The two empty texts of the
// schema-setting access are static data.
HRESULT MakePartClassTable() { return KDNSchemaUtil::MakePartClassesTable(); }

void DestroyPartClassTable() { KDNSchemaUtil::ReleasePartClassesTable(); }

// ---- tree-synchronisation state ----
// The tree synchronisation's processed-reference set and its cache of
// reference attributes not written start empty; at shutdown the products
// they hold are released.
HRESULT MakeTreeSyncState() {
  HRESULT hr = KDNSyncUtil::ResetRefCatiaAttrInformation();
  if (SUCCEEDED(hr)) hr = KDNSyncUtil::ResetProcessedRefProdsHashtable();
  return hr;
}

void DestroyTreeSyncState() { KDNErrorUtil::ForgetError(MakeTreeSyncState()); }

struct Step {
  const char* name;
  HRESULT (*make)();
  void (*destroy)();
};

const Step kSteps[] = {
    {"trace state", &MakeTraceState, &NothingToDestroy},
    {"structure-archive reader state", &MakeArchiveReaderState, &EmptyArchiveReaderState},
    {"global schema manager", &Nothing, &DestroyGlobalSchemaManager},
    {"first global constants", &Nothing, &NothingToDestroy},
    {"CAD-to-BOM mapping object", &MakeSyncToBom, &DestroySyncToBom},
    {"optional CATIA and helper-library functions", &BindCatiaApi, &NothingToDestroy},
    {"communication component handle", &Nothing, &ReleaseCommComponent},
    {"process state", &MakeProcessState, &DestroyProcessState},
    {"context, callback and hash-value names", &Nothing, &NothingToDestroy},
    {"load registry", &MakeLoadRegistry, &DestroyLoadRegistry},
    {"generic attribute kinds", &Nothing, &NothingToDestroy},
    {"PDM session state", &MakePdmSessionState, &DestroyPdmSessionState},
    {"method profiler print-all flag", &MakeProfilerPrintAllFlag, &NothingToDestroy},
    {"placeholder-file manager", &MakePlaceholderFileManager, &DestroyPlaceholderFileManager},
    {"create-relation sender command and notification", &MakeCreateRelationSender, &DestroyCreateRelationSender},
    {"schema setting names", &Nothing, &NothingToDestroy},
    {"part-class table and empty texts of the schema-setting access", &MakePartClassTable, &DestroyPartClassTable},
    {"processed objects of the object-attribute dumps (KDNSpecObjectTraceUtil)", &Nothing, &NothingToDestroy},
    {"escape texts of the string conversions", &Nothing, &NothingToDestroy},
    {"tree-synchronisation state", &MakeTreeSyncState, &DestroyTreeSyncState},
    {"processed objects of the trace dumps (KDNTraceUtil)", &Nothing, &NothingToDestroy},
};

const int kStepCount = static_cast<int>(sizeof(kSteps) / sizeof(kSteps[0]));

}  // namespace

HRESULT KDNBaseStartup::Initialize() {
  if (s_bInitialized) return S_OK;
  // The trace state is made before the scope of this function, so that the
  // first scope of the process is the start-up's own.
  HRESULT hr = kSteps[0].make();
  KDN_DEBUG_SCOPE("KDNBaseStartup::Initialize");
  KDN_TRACE("step 1: ", kSteps[0].name);
  for (int i = 1; i < kStepCount && SUCCEEDED(hr); ++i) {
    KDN_TRACE("step ", i + 1, ": ", kSteps[i].name);
    hr = kSteps[i].make();
    if (FAILED(hr)) {
      // Undo what was made, in reverse order, and report the failed step.
      for (int j = i; j >= 0; --j) kSteps[j].destroy();
      KDN_CHECK_HR(hr, kSteps[i].name);
    }
  }
  s_bInitialized = 1;
  KDN_RETURN_OK;
}

void KDNBaseStartup::Shutdown() {
  if (!s_bInitialized) return;
  KDN_DEBUG_SCOPE("KDNBaseStartup::Shutdown");
  for (int i = kStepCount - 1; i >= 0; --i) {
    KDN_TRACE("step ", i + 1, ": ", kSteps[i].name);
    kSteps[i].destroy();
  }
  s_bInitialized = 0;
}

unsigned char KDNBaseStartup::IsInitialized() { return s_bInitialized; }

int KDNBaseStartup::GetStepCount() { return kStepCount; }

const char* KDNBaseStartup::GetStepName(int iStep) {
  return iStep >= 1 && iStep <= kStepCount ? kSteps[iStep - 1].name : "";
}

HRESULT KDNBaseStartup::MakeLogoutCommand(CATUnicodeString* pusLogoutCommand) {
  return KDNGlobVarsUtil::LogoutManager::MakeLogoutCommand(pusLogoutCommand);
}

// The process state keeps them; these read it.
const CATUnicodeString& KDNBaseStartup::GetLogoutCommand() { return KDNGlobVarsUtil::GetLogoutManager().GetCommand(); }

unsigned char KDNBaseStartup::GetActivateDeactivateRBVisible() {
  return KDNGlobVarsUtil::GetActivateDeactivateRBVisible();
}

unsigned char KDNBaseStartup::GetBothActivDeactivHideShowRBVisible() {
  return KDNGlobVarsUtil::GetBothActivDeactivHideShowRBVisible();
}

unsigned char KDNBaseStartup::GetHideShowRBVisible() { return KDNGlobVarsUtil::GetHideShowRBVisible(); }

unsigned char KDNBaseStartup::GetNonActivDeactivHideShowRBVisible() {
  return KDNGlobVarsUtil::GetNonActivDeactivHideShowRBVisible();
}
