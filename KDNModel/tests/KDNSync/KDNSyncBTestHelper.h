#ifndef KDNSyncBTestHelper_h
#define KDNSyncBTestHelper_h
// What the attach and replacement tests read of the exchange folder beside
// the fixture's printers: which document each file holds (documents of one
// product written in the fixture's stand-in format).

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KDNSyncTestTrees.h"

namespace kdn_sync_b_test {

// A stand-in document of the type whose root product has the part number.
inline std::string DocText(const std::string& iType, const std::string& iPartNumber) {
  return kdn_sync_test::StandInDocumentText(iType, "product\t1\t" + kdn_sync_test::DocField(iPartNumber) + "\n");
}

// One "<name>[<part number of its root product>]" a file of the folder
// ("[-]" for a file that holds no document), sorted, joined by " ".
inline std::string FolderDocuments(const std::filesystem::path& iFolder) {
  std::vector<std::string> Names;
  for (const auto& Entry : std::filesystem::directory_iterator(iFolder)) {
    if (!Entry.is_regular_file()) continue;
    std::ifstream In(Entry.path(), std::ios::binary);
    std::string Line, PartNumber = "-";
    while (std::getline(In, Line))
      if (Line.rfind("product\t1\t", 0) == 0) {
        PartNumber = Line.substr(10);
        break;
      }
    Names.push_back(Entry.path().filename().string() + "[" + PartNumber + "]");
  }
  std::sort(Names.begin(), Names.end());
  std::string Out;
  for (const std::string& Name : Names) Out += (Out.empty() ? "" : " ") + Name;
  return Out;
}

}  // namespace kdn_sync_b_test

#endif
