#ifndef KDNBaseStartup_h
#define KDNBaseStartup_h
// The start-up and shutdown of the base library: its process-wide objects are
// made in one fixed order by Initialize and destroyed in the reverse order by
// Shutdown. The program that loads the library calls Initialize once, before
// any command runs, and Shutdown once at the end; nothing runs by itself when
// the library is loaded, so test programs start clean and call Initialize only
// where they test it.
//
// The steps, in order:
//    1 trace state: opens the first trace scope, which reads "KDN_DEBUG" and
//      writes the debug line
//    2 structure-archive reader state (empty; the archives read are freed at
//      shutdown)
//    3 global schema manager (the schema is read on first use; emptied at shutdown)
//    4 first global constants (made with the library's static data)
//    5 CAD-to-BOM mapping object (empty, bound to no root)
//    6 optional CATIA and helper-library functions (loads the helper libraries)
//    7 communication component handle (made on first use; released at shutdown)
//    8 process state (KDNGlobVarsUtil): the logout command and the visibility
//      of the four load options, taken from the schema
//    9 context, callback and hash-value names (static data)
//   10 load registry (empty)
//   11 generic attribute kinds (static data)
//   12 PDM session state (emptied at shutdown)
//   13 the method profiler's print-all flag ("KDN_PERFORMANCE_PRINTALL")
//   14 placeholder-file manager (cleans the exchange folder)
//   15 create-relation sender command and the two PDM-window notifications
//   16 schema setting names (static data)
//   17 part-class table of the schema-setting access (empty until the first
//      part-class question; freed at shutdown) and its empty texts (static
//      data)
//   18 processed objects of the object-attribute dumps (KDNSpecObjectTraceUtil)
//      (made with their owner)
//   19 escape texts of the string conversions (static data)
//   20 tree-synchronisation state (empty)
//   21 processed objects of the trace dumps (KDNTraceUtil; made with their
//      owner)
// With tracing on, each step writes "KDNBaseStartup::Initialize -> step <n>:
// <name>" (and "KDNBaseStartup::Shutdown -> step <n>: <name>" on the way back).

#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNBaseStartup {
 public:
  // Makes the objects in order. A second call while initialised does nothing.
  static HRESULT Initialize();
  // Destroys them in reverse order; nothing when not initialised.
  static void Shutdown();
  static unsigned char IsInitialized();

  static int GetStepCount();
  // The name of step iStep (1 to GetStepCount()); "" outside.
  static const char* GetStepName(int iStep);

  // The logout command: the SOAP client's call path, " -exit " and the
  // exchange folder, each path between double quotes; empty when the call path cannot be determined (a failure
  // or an empty path). Reads the schema. ("pusLogoutCommand != NULL")
  static HRESULT MakeLogoutCommand(CATUnicodeString* pusLogoutCommand);

  // Made with the process state (empty and true before and after).
  static const CATUnicodeString& GetLogoutCommand();
  // "LoadPdmStructures-Deactivate", "LoadPdmStructures-Both",
  // "LoadPdmStructures-Hide", "LoadPdmStructures-None".
  static unsigned char GetActivateDeactivateRBVisible();
  static unsigned char GetBothActivDeactivHideShowRBVisible();
  static unsigned char GetHideShowRBVisible();
  static unsigned char GetNonActivDeactivHideShowRBVisible();
};

#endif
