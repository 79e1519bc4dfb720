// The host's actions for the loads: the load registry and the files of the
// exchange folder (a path of the folder; nothing outside it is looked at).

#include "KDNHostLoad.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "CATError.h"
#include "CATUnicodeString.h"
#include "KDNHostLocal.h"
#include "KDNHostScript.h"
#include "KDNSchemaUtil.h"

// Recognises, checks and runs the two load actions of a script line. The steps build on each
// other: CheckLine takes every verb but "dump" for "expect", so it needs a line IsLoadLine
// accepted, and Run reads the second argument untested, so it needs a line CheckLine passed. A
// path is checked twice, first as text and then, in ExchangeFile, with its links resolved.
bool KDNHostLoad::IsLoadLine(const std::string& iVerb, const std::vector<std::string>& iArguments) {
  if (iArguments.empty()) return false;
  return (iVerb == "dump" && iArguments[0] == "registry") || (iVerb == "expect" && iArguments[0] == "file");
}

std::string KDNHostLoad::CheckLine(const std::string& iVerb, const std::vector<std::string>& iArguments) {
  if (iVerb == "dump") return iArguments.size() == 1 ? "" : "usage: dump registry";
  if (iArguments.size() != 2 || iArguments[1].empty()) return "usage: expect file PATH";
  const std::string Problem = CheckExchangePath(iArguments[1]);
  return Problem.empty() ? "" : "expect file " + Problem;
}

std::string KDNHostLoad::CheckExchangePath(const std::string& iPath) {
  // A path of the exchange folder: relative, without ".." steps.
  const std::string Refusal = "takes a path in the exchange folder, not " + KDNHostScript::Quote(iPath);
  if (iPath.empty() || iPath[0] == '/') return Refusal;
  // Compares whole steps, so "a/../b" is refused and "a/..b" passes. The min turns "no further
  // slash" into the length, which keeps iEnd + 1 from wrapping round and ends the loop.
  for (size_t iStart = 0; iStart <= iPath.size();) {
    const size_t iEnd = std::min(iPath.find('/', iStart), iPath.size());
    if (iPath.compare(iStart, iEnd - iStart, "..") == 0) return Refusal;
    iStart = iEnd + 1;
  }
  return "";
}

KDNHostOutcome KDNHostLoad::Run(const KDNHostScriptLine& iLine, std::ostream& out) {
  if (iLine.verb == "dump") {
    const size_t iEntries = KDNHostLocal::PrintRegistry(out);
    return KDNHostOutcome{true, std::to_string(iEntries) + (iEntries == 1 ? " registry entry" : " registry entries")};
  }
  return ExchangeFile(iLine.arguments[1]);
}

KDNHostOutcome KDNHostLoad::ExchangeFile(const std::string& iPath) {
  const std::string& Name = iPath;
  CATUnicodeString usExMap;
  if (FAILED(KDNSchemaUtil::GetExMapPath(&usExMap))) {
    CATError::CATCleanLastError();
    return KDNHostOutcome{false, "there is no exchange folder for " + KDNHostScript::Quote(Name)};
  }
  const std::string Path = usExMap.ConvertToStdString() + "/" + Name;
  // A link that leads out of the exchange folder names no file of it.
  std::error_code Error;
  const std::filesystem::path Folder = std::filesystem::canonical(usExMap.ConvertToStdString(), Error);
  // canonical fails for a path that does not exist, so a missing file sets Error, skips the link
  // check and ends in the "no file" answer.
  const std::filesystem::path Target = Error ? std::filesystem::path() : std::filesystem::canonical(Path, Error);
  if (!Error) {
    // Paths are compared step by step, not by character: /ex/map2 does not count as inside
    // /ex/map. The target is inside when every step of the folder was matched.
    const auto Mismatch = std::mismatch(Folder.begin(), Folder.end(), Target.begin(), Target.end());
    if (Mismatch.first != Folder.end())
      return KDNHostOutcome{false, KDNHostScript::Quote(Path) + " leads out of the exchange folder"};
  }
  struct stat Info;
  if (!Error && ::stat(Target.c_str(), &Info) == 0 && S_ISREG(Info.st_mode))
    return KDNHostOutcome{true, KDNHostScript::Quote(Path) + " exists (" + std::to_string(Info.st_size) + " bytes)"};
  return KDNHostOutcome{false, "no file " + KDNHostScript::Quote(Path)};
}
