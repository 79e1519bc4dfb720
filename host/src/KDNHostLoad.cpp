// The host's actions for the loads: the load registry and the files of the
// exchange folder.

#include "KDNHostLoad.h"

#include <sys/stat.h>

#include <ostream>

#include "CATError.h"
#include "CATUnicodeString.h"
#include "KDNHostLocal.h"
#include "KDNHostScript.h"
#include "KDNSchemaUtil.h"

bool KDNHostLoad::IsLoadLine(const std::string& iVerb, const std::vector<std::string>& iArguments) {
  if (iArguments.empty()) return false;
  return (iVerb == "dump" && iArguments[0] == "registry") || (iVerb == "expect" && iArguments[0] == "file");
}

std::string KDNHostLoad::CheckLine(const std::string& iVerb, const std::vector<std::string>& iArguments) {
  if (iVerb == "dump") return iArguments.size() == 1 ? "" : "usage: dump registry";
  return iArguments.size() == 2 && !iArguments[1].empty() ? "" : "usage: expect file PATH";
}

KDNHostOutcome KDNHostLoad::Run(const KDNHostScriptLine& iLine, std::ostream& out) {
  if (iLine.verb == "dump") {
    const size_t iEntries = KDNHostLocal::PrintRegistry(out);
    return KDNHostOutcome{true, std::to_string(iEntries) + (iEntries == 1 ? " registry entry" : " registry entries")};
  }
  std::string Path = iLine.arguments[1];
  if (Path.find('/') == std::string::npos) {
    CATUnicodeString usExMap;
    if (FAILED(KDNSchemaUtil::GetExMapPath(&usExMap))) {
      CATError::CATCleanLastError();
      return KDNHostOutcome{false, "there is no exchange folder for " + KDNHostScript::Quote(Path)};
    }
    Path = usExMap.ConvertToStdString() + "/" + Path;
  }
  struct stat Info;
  if (::stat(Path.c_str(), &Info) == 0 && S_ISREG(Info.st_mode))
    return KDNHostOutcome{true, KDNHostScript::Quote(Path) + " exists (" + std::to_string(Info.st_size) + " bytes)"};
  return KDNHostOutcome{false, "no file " + KDNHostScript::Quote(Path)};
}
