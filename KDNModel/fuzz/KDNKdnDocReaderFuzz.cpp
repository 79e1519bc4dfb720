// Fuzz target over the reader of a PDM window document's member: every input
// is the member's text, read and checked as an opened document's would be.
//
// When the reader accepts a text, what it hands out must be what the
// document's initialisation may rely on without checking again:
// - every record has a tag "o" or "r", a non-empty tree-node key and PDM key,
//   and a relation name for every relation direction;
// - the records below the roots have unique tree-node keys (roots may share
//   theirs with each other and with those records: they are never looked up);
// - walking down from the roots, every child key names a record below the
//   roots and no record is reached twice (no cycle, no second parent).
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
  std::map<std::string, const KDNKdnDocRepRecord*> byKey;  // the records below the roots
  for (int section = 0; section < 2; section++) {
    const std::vector<KDNKdnDocRepRecord>& records = section == 0 ? iContent.RootRecords : iContent.OtherRecords;
    for (const KDNKdnDocRepRecord& record : records) {
      const std::string key = KdnDocFuzzText(record.usRepKey);
      if (key.empty()) KdnDocFuzzFail("a record without key");
      if (record.usTag != "o" && record.usTag != "r") KdnDocFuzzFail("a record tagged " + KdnDocFuzzText(record.usTag));
      if (record.RelationNames.Size() != record.RelationDirections.Size())
        KdnDocFuzzFail("relation names and directions of " + key + " differ in count");
      if (record.usPdmKey.GetLengthInChar() == 0) KdnDocFuzzFail("the record " + key + " without PDM key");
      if (section == 1 && !byKey.emplace(key, &record).second)
        KdnDocFuzzFail("the key " + key + " twice below the roots");
    }
  }
  // Walk with an explicit stack; a record met twice means a cycle or a
  // second parent.
  std::map<const KDNKdnDocRepRecord*, bool> seen;
  std::vector<const KDNKdnDocRepRecord*> stack;
  for (auto it = iContent.RootRecords.rbegin(); it != iContent.RootRecords.rend(); ++it) stack.push_back(&*it);
  while (!stack.empty()) {
    const KDNKdnDocRepRecord* record = stack.back();
    stack.pop_back();
    for (int i = record->DirectChildKeys.Size(); i >= 1; i--) {
      const std::string child = KdnDocFuzzText(record->DirectChildKeys[i]);
      const auto it = byKey.find(child);
      if (it == byKey.end()) KdnDocFuzzFail(KdnDocFuzzText(record->usRepKey) + " names the unknown child " + child);
      if (seen[it->second]) KdnDocFuzzFail("the record " + child + " is reached twice");
      seen[it->second] = true;
      stack.push_back(it->second);
    }
  }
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
