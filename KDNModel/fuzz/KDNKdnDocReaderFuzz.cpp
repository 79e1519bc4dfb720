// Fuzz target over the reader of a PDM window document's member: every input
// is the member's text, read and checked as an opened document's would be.
//
// When the reader accepts a text, what it hands out must be what the
// document's initialisation may rely on without checking again:
// - every record has a tag "o" or "r", a non-empty tree-node key and PDM key,
//   and a relation name for every relation direction;
// - tree-node keys are unique over both sections;
// - every child key names a record of the document, each record is the
//   child of at most one record, roots are nobody's child, and walking from
//   the roots reaches every record exactly once (no cycle, nothing stray).
// A violation aborts with its description, so that the fuzzer reports it. A
// refused text is fine; it must only leave no pending error behind the
// reader's own.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "../KDNModelDoc.m/LocalInterfaces/KDNKdnDocFile.h"
#include "CATError.h"

namespace {

[[noreturn]] void KdnDocFuzzFail(const std::string& iWhat) {
  std::fprintf(stderr, "accepted document breaks its promise: %s\n", iWhat.c_str());
  std::abort();
}

std::string KdnDocFuzzText(const CATUnicodeString& iText) { return iText.ConvertToChar(); }

void KdnDocFuzzCheck(const KDNKdnDocContent& iContent) {
  std::map<std::string, const KDNKdnDocRepRecord*> byKey;
  std::map<std::string, int> parents;
  std::vector<std::string> roots;
  for (int section = 0; section < 2; section++) {
    const std::vector<KDNKdnDocRepRecord>& records = section == 0 ? iContent.RootRecords : iContent.OtherRecords;
    for (const KDNKdnDocRepRecord& record : records) {
      const std::string key = KdnDocFuzzText(record.usRepKey);
      if (key.empty()) KdnDocFuzzFail("a record without key");
      if (record.usTag != "o" && record.usTag != "r") KdnDocFuzzFail("a record tagged " + KdnDocFuzzText(record.usTag));
      if (record.RelationNames.Size() != record.RelationDirections.Size())
        KdnDocFuzzFail("relation names and directions of " + key + " differ in count");
      if (record.usPdmKey.GetLengthInChar() == 0) KdnDocFuzzFail("the record " + key + " without PDM key");
      if (!byKey.emplace(key, &record).second) KdnDocFuzzFail("the key " + key + " twice");
      if (section == 0) roots.push_back(key);
    }
  }
  for (const auto& entry : byKey) {
    const KDNKdnDocRepRecord& record = *entry.second;
    for (int i = 1; i <= record.DirectChildKeys.Size(); i++) {
      const std::string child = KdnDocFuzzText(record.DirectChildKeys[i]);
      if (!byKey.count(child)) KdnDocFuzzFail(entry.first + " names the unknown child " + child);
      if (++parents[child] > 1) KdnDocFuzzFail(child + " has two parents");
    }
  }
  for (const std::string& root : roots)
    if (parents.count(root)) KdnDocFuzzFail("the root " + root + " is somebody's child");
  // Walk with an explicit stack; a record met twice means a cycle.
  std::map<std::string, bool> seen;
  std::vector<std::string> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    const std::string key = stack.back();
    stack.pop_back();
    if (seen[key]) KdnDocFuzzFail("the record " + key + " is reached twice");
    seen[key] = true;
    const KDNKdnDocRepRecord& record = *byKey[key];
    for (int i = record.DirectChildKeys.Size(); i >= 1; i--) stack.push_back(KdnDocFuzzText(record.DirectChildKeys[i]));
  }
  if (seen.size() != byKey.size()) KdnDocFuzzFail("a record no root reaches");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  const std::string text(reinterpret_cast<const char*>(iData), iSize);
  if (text.find('\0') != std::string::npos) return 0;  // a member is text
  KDNKdnDocContent content;
  const HRESULT hr = KDNKdnDocFile::ParseDocumentText(CATUnicodeString(text.c_str()), "fuzz.KDNDoc", &content);
  if (SUCCEEDED(hr) && content.eState == KDNKdnDocContent::Read) KdnDocFuzzCheck(content);
  CATError::CATCleanLastError();
  return 0;
}
