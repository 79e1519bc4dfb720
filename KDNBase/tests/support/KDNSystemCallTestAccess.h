#ifndef KDNSystemCallTestAccess_h
#define KDNSystemCallTestAccess_h
// The tests' access to KDNSystemUtil's in-process seam (KDNSystemUtil.h): a
// program run inside the test's process in place of every started one.

#include "KDNSystemUtil.h"

class KDNSystemCallTestAccess {
 public:
  // Installs the program (not owned; null: processes again), after ending
  // and waiting for every run of the one installed before.
  static void Install(KDNSystemUtil::InProcessProgram* iProgram) { KDNSystemUtil::SetInProcessProgram(iProgram); }
  // Waits for every run started so far.
  static void WaitForRuns() { KDNSystemUtil::WaitForInProcessPrograms(); }
};

#endif
