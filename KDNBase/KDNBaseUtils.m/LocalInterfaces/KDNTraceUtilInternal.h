#ifndef KDNTraceUtilInternal_h
#define KDNTraceUtilInternal_h
// The writing helpers that the sources of KDNTraceUtil (KDNTraceUtil*.cpp)
// share.

#include "KDNDebugUtil.h"

namespace KDNTraceUtilInternal {

// Writes the parts, without a line break, through the trace gate (or, with
// iErrorGate, through the error gate).
template <class... T>
void WriteGated(bool iErrorGate, const T&... iParts)
{
  if (iErrorGate ? KDNDebugUtil::IsErrorTraceOn() : KDNDebugUtil::IsTraceOn()) {
    std::ostream& os = KDNDebugUtil::Stream();
    (KDNDebugUtil::Put(os, iParts), ...);
  }
}

template <class... T>
void Write(const T&... iParts)
{
  WriteGated(false, iParts...);
}

// The dumps that do nothing at all unless the trace level is 1 or 3.
inline bool TraceLevelIsOneOrThree()
{
  if (!KDNDebugUtil::GetDebugStatus()) return false;
  const int iLevel = KDNDebugUtil::GetDebugTraceLevel();
  return iLevel == 1 || iLevel == 3;
}

}  // namespace KDNTraceUtilInternal

#endif
