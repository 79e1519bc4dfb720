// Answers worked out from the PDM session's settings, kept while the settings
// and the environment names stay as they were: the same few questions are
// asked for every node of a structure. A kept answer is dropped when any
// setting is stored, when all are removed, when the session state is
// released or when the environment table is taken (each of these counts a
// change). With tracing on the full search runs, so that it writes its trace
// lines; answers whose search made an error are never kept.
//
// The session's change counts are its own: its functions hand them in.

#ifndef KDNPdmSessionKept_h
#define KDNPdmSessionKept_h

#include "KDNDebugUtil.h"

namespace KDNPdmSessionKept {

// The trace gates of the full search.
inline bool TracesOn() { return KDNDebugUtil::IsTraceOn() || KDNDebugUtil::IsErrorTraceOn(); }

// Which change counts a kept answer was made under.
struct Stamp {
  bool bKept = false;
  unsigned long ulSettingsChanges = 0;
  unsigned long ulEnvironmentChanges = 0;

  bool IsCurrent(unsigned long ulSettingsNow, unsigned long ulEnvironmentNow) const {
    return bKept && ulSettingsChanges == ulSettingsNow && ulEnvironmentChanges == ulEnvironmentNow;
  }
  // Kept only when the search itself changed neither count (it may take
  // the environment table, which counts as a change): the counts before the
  // search and after it.
  bool TakeIfUnchanged(unsigned long ulSettingsBefore, unsigned long ulEnvironmentBefore,
                       unsigned long ulSettingsNow, unsigned long ulEnvironmentNow) {
    if (ulSettingsBefore != ulSettingsNow || ulEnvironmentBefore != ulEnvironmentNow) return false;
    bKept = true;
    ulSettingsChanges = ulSettingsNow;
    ulEnvironmentChanges = ulEnvironmentNow;
    return true;
  }
};

}  // namespace KDNPdmSessionKept

#endif
