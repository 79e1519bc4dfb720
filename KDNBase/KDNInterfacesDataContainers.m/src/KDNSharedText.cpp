// The process's shared copies of record texts.

#include "KDNSharedText.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace {

struct KDNSharedTexts {
  std::mutex Lock;
  std::unordered_map<std::u16string, CATUnicodeString> Texts;  // entries keep their place
};

// More distinct relation names and directions than any schema has.
constexpr size_t kSharedTextsKept = 4096;

KDNSharedTexts& SharedTexts() {
  static KDNSharedTexts* pTexts = new KDNSharedTexts;
  return *pTexts;
}

}  // namespace

const CATUnicodeString* KDNSharedText::Find(const CATUnicodeString& usText) {
  KDNSharedTexts& Shared = SharedTexts();
  const std::lock_guard<std::mutex> Guard(Shared.Lock);
  auto Found = Shared.Texts.find(usText.GetUnits());
  if (Found != Shared.Texts.end()) return &Found->second;
  if (Shared.Texts.size() >= kSharedTextsKept) return nullptr;
  return &Shared.Texts.emplace(usText.GetUnits(), usText).first->second;
}

void KDNSharedText::Set(const CATUnicodeString& usText) {
  m_pShared = Find(usText);
  m_usOwn = m_pShared ? CATUnicodeString() : usText;
}
