#ifndef CATAfrTestLog_h
#define CATAfrTestLog_h
// The notes the test commands write, read back as one line.

#include <string>
#include <vector>

// The lines joined by ", ", then forgotten.
inline std::string CATAfrTakeLog(std::vector<std::string>& ioLog) {
  std::string text;
  for (const std::string& line : ioLog) text += (text.empty() ? "" : ", ") + line;
  ioLog.clear();
  return text;
}

#endif
