// Hashes of collection elements and the search for duplicates.

#include "CATCollecHash.h"

#include "CATBaseUnknown.h"

namespace CATCollecImpl {

size_t HashOfComponent(const CATBaseUnknown_var& iHandle) noexcept {
  // Handles are equal when they reach the same principal object.
  const CATBaseUnknown* p = iHandle.operator->();
  return p ? static_cast<size_t>(reinterpret_cast<std::uintptr_t>(p->GetImpl())) : 0;
}

namespace {

// Spreads the bits of a hash (identity hashes of numbers and aligned
// addresses would crowd a few slots).
std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

}  // namespace

void MarkDuplicates(const std::vector<size_t>& iHashes, IndexEqual iEqual, const void* iContext,
                    std::vector<char>& ioState) {
  const size_t n = iHashes.size();
  if (n < 2) return;
  // Open addressing over the first element of each group of equal ones; a
  // slot holds that element's index + 1 (0: empty). At most half full.
  size_t capacity = 4;
  while (capacity < 2 * n) capacity *= 2;
  const size_t mask = capacity - 1;
  std::vector<size_t> slots(capacity, 0);
  for (size_t i = 0; i < n; ++i) {
    if (ioState[i] == kAlone) continue;
    size_t s = static_cast<size_t>(Mix(iHashes[i])) & mask;
    bool duplicate = false;
    for (; slots[s] != 0; s = (s + 1) & mask) {
      const size_t first = slots[s] - 1;
      if (iHashes[first] == iHashes[i] && iEqual(iContext, first, i)) {
        duplicate = true;
        break;
      }
    }
    if (duplicate)
      ioState[i] = kDuplicate;
    else
      slots[s] = i + 1;
  }
}

}  // namespace CATCollecImpl
