// The process's shared copies of record texts.

#include "KDNSharedText.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// More distinct relation names and directions than any schema has.
constexpr size_t kSharedTextsKept = 4096;

// The copies, found by their units through a table of slots (a power of two,
// at least twice as many as copies; a slot holds the copy's index + 1, 0
// when empty). Every attribute a node reads from its element asks for its
// name here, so a look-up hashes the units once and compares one copy
// mostly.
struct KDNSharedTexts {
  std::mutex Lock;
  std::vector<std::unique_ptr<const CATUnicodeString>> Texts;  // the copies keep their place
  std::vector<uint64_t> Hashes;                                 // beside them
  std::vector<uint32_t> Slots;
};

KDNSharedTexts& SharedTexts() {
  static KDNSharedTexts* pTexts = new KDNSharedTexts;
  return *pTexts;
}

uint64_t HashOfUnits(const std::u16string& Units) {
  uint64_t uHash = 0xCBF29CE484222325ull ^ Units.size();
  for (const char16_t Unit : Units) uHash = (uHash ^ Unit) * 0x100000001B3ull;
  return uHash ^ (uHash >> 29);
}

void PutIntoSlots(KDNSharedTexts& Shared, size_t uIndex) {
  const size_t uMask = Shared.Slots.size() - 1;
  size_t uSlot = Shared.Hashes[uIndex] & uMask;
  while (Shared.Slots[uSlot] != 0) uSlot = (uSlot + 1) & uMask;
  Shared.Slots[uSlot] = static_cast<uint32_t>(uIndex + 1);
}

}  // namespace

const CATUnicodeString* KDNSharedText::Find(const CATUnicodeString& usText) {
  KDNSharedTexts& Shared = SharedTexts();
  const std::u16string& Units = usText.GetUnits();
  const uint64_t uHash = HashOfUnits(Units);
  const std::lock_guard<std::mutex> Guard(Shared.Lock);
  if (!Shared.Slots.empty()) {
    const size_t uMask = Shared.Slots.size() - 1;
    for (size_t uSlot = uHash & uMask; Shared.Slots[uSlot] != 0; uSlot = (uSlot + 1) & uMask) {
      const size_t uIndex = Shared.Slots[uSlot] - 1;
      if (Shared.Hashes[uIndex] != uHash) continue;
      const std::u16string& Kept = Shared.Texts[uIndex]->GetUnits();
      if (Kept.size() == Units.size() && std::memcmp(Kept.data(), Units.data(), Units.size() * sizeof(char16_t)) == 0)
        return Shared.Texts[uIndex].get();
    }
  }
  if (Shared.Texts.size() >= kSharedTextsKept) return nullptr;
  Shared.Texts.push_back(std::make_unique<const CATUnicodeString>(usText));
  Shared.Hashes.push_back(uHash);
  if (2 * Shared.Texts.size() > Shared.Slots.size()) {
    // Grown: every copy finds its slot again.
    std::vector<uint32_t>(Shared.Slots.empty() ? 64 : 2 * Shared.Slots.size(), 0).swap(Shared.Slots);
    for (size_t i = 0; i < Shared.Texts.size(); ++i) PutIntoSlots(Shared, i);
  } else {
    PutIntoSlots(Shared, Shared.Texts.size() - 1);
  }
  return Shared.Texts.back().get();
}

void KDNSharedText::Set(const CATUnicodeString& usText) {
  // The empty text is no copy to share: records empty theirs often.
  if (usText.GetUnits().empty()) {
    m_pShared = nullptr;
    m_usOwn.Reset();
    return;
  }
  m_pShared = Find(usText);
  m_usOwn = m_pShared ? CATUnicodeString() : usText;
}
