// Start-up and shutdown of the base library.

#include "KDNBaseStartup.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMethodProfiler.h"
#include "KDNSchemaUtil.h"

namespace {

// Process state made by step 8, until the process state keeps it.
struct ProcessState {
  CATUnicodeString usLogoutCommand;
  unsigned char bActivateDeactivateRBVisible = 1;
  unsigned char bBothActivDeactivHideShowRBVisible = 1;
  unsigned char bHideShowRBVisible = 1;
  unsigned char bNonActivDeactivHideShowRBVisible = 1;
};

ProcessState& State() {
  static ProcessState state;
  return state;
}

unsigned char s_bInitialized = 0;

HRESULT Nothing() { return S_OK; }
void NothingToDestroy() {}

// ---- step 1 ----
HRESULT MakeTraceState() {
  // The first scope of the process reads "KDN_DEBUG" and writes the debug
  // line; the trace texts themselves are made on first use.
  KDN_DEBUG_SCOPE("KDNBaseStartup::MakeTraceState");
  return S_OK;
}

// ---- step 8 ----
HRESULT MakeProcessState() {
  KDN_DEBUG_SCOPE("KDNBaseStartup::MakeProcessState");
  ProcessState& state = State();
  KDNBaseStartup::MakeLogoutCommand(&state.usLogoutCommand);
  state.bActivateDeactivateRBVisible = KDNSchemaUtil::GetShowOptionInfo("LoadPdmStructures-Deactivate");
  state.bBothActivDeactivHideShowRBVisible = KDNSchemaUtil::GetShowOptionInfo("LoadPdmStructures-Both");
  state.bHideShowRBVisible = KDNSchemaUtil::GetShowOptionInfo("LoadPdmStructures-Hide");
  state.bNonActivDeactivHideShowRBVisible = KDNSchemaUtil::GetShowOptionInfo("LoadPdmStructures-None");
  return S_OK;
}

void DestroyProcessState() { State() = ProcessState(); }

// ---- step 13 ----
HRESULT MakeProfilerPrintAllFlag() {
  KDNMethodProfiler::InitPrintAllFlag();
  return S_OK;
}

struct Step {
  const char* name;
  HRESULT (*make)();
  void (*destroy)();
  unsigned char pending;  // its objects belong to a service not built yet
};

const Step kSteps[] = {
    {"trace state", &MakeTraceState, &NothingToDestroy, 0},
    {"structure-archive reader state", &Nothing, &NothingToDestroy, 1},
    {"global schema manager", &Nothing, &NothingToDestroy, 1},
    {"first global constants", &Nothing, &NothingToDestroy, 0},
    {"CAD-to-BOM mapping object", &Nothing, &NothingToDestroy, 1},
    {"optional CATIA and helper-library functions", &Nothing, &NothingToDestroy, 1},
    {"communication component handle", &Nothing, &NothingToDestroy, 1},
    {"process state", &MakeProcessState, &DestroyProcessState, 0},
    {"context, callback and hash-value names", &Nothing, &NothingToDestroy, 0},
    {"load registry", &Nothing, &NothingToDestroy, 1},
    {"generic attribute kinds", &Nothing, &NothingToDestroy, 0},
    {"PDM session state", &Nothing, &NothingToDestroy, 1},
    {"method profiler print-all flag", &MakeProfilerPrintAllFlag, &NothingToDestroy, 0},
    {"placeholder-file manager", &Nothing, &NothingToDestroy, 1},
    {"create-relation sender command and PDM-window notifications", &Nothing, &NothingToDestroy, 1},
    {"schema setting names", &Nothing, &NothingToDestroy, 0},
    {"part-class table and empty texts of the schema-setting access", &Nothing, &NothingToDestroy, 1},
    {"processed objects of the object-attribute dumps (KDNSpecObjectTraceUtil)", &Nothing, &NothingToDestroy, 0},
    {"escape texts of the string conversions", &Nothing, &NothingToDestroy, 0},
    {"tree-synchronisation state", &Nothing, &NothingToDestroy, 1},
    {"processed objects of the trace dumps (KDNTraceUtil)", &Nothing, &NothingToDestroy, 0},
};

const int kStepCount = static_cast<int>(sizeof(kSteps) / sizeof(kSteps[0]));

}  // namespace

HRESULT KDNBaseStartup::Initialize() {
  if (s_bInitialized) return S_OK;
  // Step 1 runs before the scope of this function, so that the first scope of
  // the process is the start-up's own.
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

unsigned char KDNBaseStartup::IsStepPending(int iStep) {
  return iStep >= 1 && iStep <= kStepCount ? kSteps[iStep - 1].pending : 0;
}

HRESULT KDNBaseStartup::MakeLogoutCommand(CATUnicodeString* pusLogoutCommand) {
  KDN_DEBUG_SCOPE("KDNBaseStartup::MakeLogoutCommand");
  KDN_CHECK_ASSERT(pusLogoutCommand != NULL);
  *pusLogoutCommand = "";
  CATUnicodeString usSoapClientCallPath;
  if (FAILED(KDNSchemaUtil::GetSoapClientCallPath(&usSoapClientCallPath)) || usSoapClientCallPath.IsNull()) {
    KDN_TRACE("no SOAP client call path, no logout command");
    KDN_RETURN_OK;
  }
  CATUnicodeString usExMapPath;
  KDNSchemaUtil::GetExMapPath(&usExMapPath);
  // Both paths quoted, so that a blank in either does not split the command
  // into other arguments.
  *pusLogoutCommand = CATUnicodeString("\"") + usSoapClientCallPath + "\" -exit \"" + usExMapPath + "\"";
  KDN_RETURN_OK;
}

const CATUnicodeString& KDNBaseStartup::GetLogoutCommand() { return State().usLogoutCommand; }

unsigned char KDNBaseStartup::GetActivateDeactivateRBVisible() { return State().bActivateDeactivateRBVisible; }

unsigned char KDNBaseStartup::GetBothActivDeactivHideShowRBVisible() {
  return State().bBothActivDeactivHideShowRBVisible;
}

unsigned char KDNBaseStartup::GetHideShowRBVisible() { return State().bHideShowRBVisible; }

unsigned char KDNBaseStartup::GetNonActivDeactivHideShowRBVisible() {
  return State().bNonActivDeactivHideShowRBVisible;
}
