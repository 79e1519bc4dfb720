// Hash table of untyped element pointers.
//
// Entries live in one vector in insertion order; a removed entry leaves a hole
// (so positions of a walk stay valid) until an insertion finds more holes than
// elements and compacts the vector. Buckets hold the index of the first entry
// of their chain; chains run in insertion order.

#include "CATHashTable.h"

#include <cstdint>
#include <utility>

namespace {

constexpr int kInitialBucketBits = 3;  // 8 buckets
constexpr size_t kCompactMinimum = 16;

unsigned int IdentityHash(void* iElem) {
  uintptr_t v = reinterpret_cast<uintptr_t>(iElem);
  return static_cast<unsigned int>((v >> 4) ^ (v >> 32));
}

int IdentityCompare(void* iElem1, void* iElem2) { return iElem1 == iElem2 ? 0 : 1; }

unsigned int CallUntypedHash(void (*iHash)(), void* iElem) {
  return reinterpret_cast<CATHashTable::PFHash>(iHash)(iElem);
}

int CallUntypedCompare(void (*iCompare)(), void* iElem1, void* iElem2) {
  return reinterpret_cast<CATHashTable::PFCompare>(iCompare)(iElem1, iElem2);
}

}  // namespace

CATHashTable::Callbacks CATHashTable::UntypedCallbacks(PFHash iHash, PFCompare iCompare) {
  Callbacks c;
  c.hash = reinterpret_cast<AnyFunction>(iHash ? iHash : &IdentityHash);
  c.hashThunk = &CallUntypedHash;
  c.compare = reinterpret_cast<AnyFunction>(iCompare ? iCompare : &IdentityCompare);
  c.compareThunk = &CallUntypedCompare;
  return c;
}

CATHashTable::CATHashTable(const Callbacks& iCallbacks, int iDimension)
    : _callbacks(iCallbacks), _dimension(iDimension), _size(0), _holes(0), _bucketBits(0) {}

CATHashTable::CATHashTable(int iDimension) : CATHashTable(UntypedCallbacks(nullptr, nullptr), iDimension) {}

CATHashTable::CATHashTable(PFHash iHash, PFCompare iCompare, int iDimension)
    : CATHashTable(UntypedCallbacks(iHash, iCompare), iDimension) {}

CATHashTable::CATHashTable(int iDimension, PFHash iHash, PFCompare iCompare)
    : CATHashTable(UntypedCallbacks(iHash, iCompare), iDimension) {}

CATHashTable::CATHashTable(const CATHashTable& iOther)
    : _callbacks(iOther._callbacks), _dimension(iOther._dimension), _size(0), _holes(0), _bucketBits(0) {
  CopyFrom(iOther);
}

CATHashTable::CATHashTable(CATHashTable&& iOther) noexcept
    : _callbacks(iOther._callbacks),
      _dimension(iOther._dimension),
      _size(std::exchange(iOther._size, 0)),
      _holes(std::exchange(iOther._holes, 0)),
      _entries(std::move(iOther._entries)),
      _buckets(std::move(iOther._buckets)),
      _bucketBits(std::exchange(iOther._bucketBits, 0)) {
  iOther._entries.clear();
  iOther._buckets.clear();
  iOther._getCursorIndex = -1;
}

CATHashTable& CATHashTable::operator=(const CATHashTable& iOther) {
  if (this != &iOther) {
    _callbacks = iOther._callbacks;
    _dimension = iOther._dimension;
    CopyFrom(iOther);
  }
  return *this;
}

CATHashTable& CATHashTable::operator=(CATHashTable&& iOther) noexcept {
  if (this != &iOther) {
    _callbacks = iOther._callbacks;
    _dimension = iOther._dimension;
    _size = std::exchange(iOther._size, 0);
    _holes = std::exchange(iOther._holes, 0);
    _entries = std::move(iOther._entries);
    _buckets = std::move(iOther._buckets);
    _bucketBits = std::exchange(iOther._bucketBits, 0);
    iOther._entries.clear();
    iOther._buckets.clear();
    _getCursorIndex = -1;
    iOther._getCursorIndex = -1;
  }
  return *this;
}

CATHashTable::~CATHashTable() = default;

void CATHashTable::CopyFrom(const CATHashTable& iOther) {
  std::vector<Entry> entries;
  entries.reserve(static_cast<size_t>(iOther._size));
  for (const Entry& e : iOther._entries)
    if (e.elem) entries.push_back(Entry{e.elem, e.hash, -1});
  _entries.swap(entries);
  _size = static_cast<int>(_entries.size());
  _holes = 0;
  _buckets.clear();
  _bucketBits = 0;
  _getCursorIndex = -1;
  if (_size > 0) {
    size_t count = size_t(1) << kInitialBucketBits;
    while (count < static_cast<size_t>(_size)) count *= 2;
    Rebuild(count);
  }
}

size_t CATHashTable::BucketOf(unsigned int iHash) const {
  // Fibonacci hashing spreads hashes whose low bits are alike.
  return static_cast<size_t>(static_cast<uint32_t>(iHash * 2654435769u) >> (32 - _bucketBits));
}

void CATHashTable::Rebuild(size_t iBucketCount) {
  if (_holes > 0) {
    std::vector<Entry> live;
    live.reserve(static_cast<size_t>(_size));
    for (const Entry& e : _entries)
      if (e.elem) live.push_back(e);
    _entries.swap(live);
    _holes = 0;
  }
  int bits = 0;
  while ((size_t(1) << bits) < iBucketCount) ++bits;
  _bucketBits = bits;
  _buckets.assign(size_t(1) << bits, -1);
  // Walking backwards and pushing on the front keeps each chain in insertion order.
  for (size_t i = _entries.size(); i-- > 0;) {
    int& head = _buckets[BucketOf(_entries[i].hash)];
    _entries[i].chain = head;
    head = static_cast<int>(i);
  }
}

int CATHashTable::FindEntry(void* iElem, unsigned int iHash) const {
  if (_buckets.empty()) return -1;
  for (int i = _buckets[BucketOf(iHash)]; i >= 0; i = _entries[static_cast<size_t>(i)].chain) {
    const Entry& e = _entries[static_cast<size_t>(i)];
    if (e.hash == iHash && Equal(e.elem, iElem)) return i;
  }
  return -1;
}

int CATHashTable::FindIdentical(const void* iElem) const {
  if (_buckets.empty() || !iElem) return -1;
  unsigned int hash = HashOf(const_cast<void*>(iElem));
  for (int i = _buckets[BucketOf(hash)]; i >= 0; i = _entries[static_cast<size_t>(i)].chain)
    if (_entries[static_cast<size_t>(i)].elem == iElem) return i;
  return -1;
}

int CATHashTable::Insert(void* iElem) {
  if (!iElem) return 0;
  const unsigned int hash = HashOf(iElem);
  if (FindEntry(iElem, hash) >= 0) return 0;

  size_t bucketCount = _buckets.empty() ? size_t(1) << kInitialBucketBits : _buckets.size();
  while (bucketCount < static_cast<size_t>(_size) + 1) bucketCount *= 2;
  const bool compact = _holes > 0 && static_cast<size_t>(_holes) >= static_cast<size_t>(_size) &&
                       _entries.size() >= kCompactMinimum;
  if (bucketCount != _buckets.size() || compact) Rebuild(bucketCount);

  const int index = static_cast<int>(_entries.size());
  _entries.push_back(Entry{iElem, hash, -1});
  int* link = &_buckets[BucketOf(hash)];
  while (*link >= 0) link = &_entries[static_cast<size_t>(*link)].chain;
  *link = index;
  ++_size;
  _getCursorIndex = -1;
  return 1;
}

void* CATHashTable::Locate(void* iElem) const {
  if (!iElem || _size == 0) return nullptr;
  int i = FindEntry(iElem, HashOf(iElem));
  return i >= 0 ? _entries[static_cast<size_t>(i)].elem : nullptr;
}

void* CATHashTable::KeyLocate(unsigned int iHash) const {
  if (_buckets.empty()) return nullptr;
  for (int i = _buckets[BucketOf(iHash)]; i >= 0; i = _entries[static_cast<size_t>(i)].chain)
    if (_entries[static_cast<size_t>(i)].hash == iHash) return _entries[static_cast<size_t>(i)].elem;
  return nullptr;
}

void* CATHashTable::Remove(void* iElem) {
  if (!iElem || _size == 0) return nullptr;
  const unsigned int hash = HashOf(iElem);
  int* link = &_buckets[BucketOf(hash)];
  while (*link >= 0) {
    Entry& e = _entries[static_cast<size_t>(*link)];
    if (e.hash == hash && Equal(e.elem, iElem)) break;
    link = &e.chain;
  }
  if (*link < 0) return nullptr;

  const size_t index = static_cast<size_t>(*link);
  Entry& removed = _entries[index];
  void* elem = removed.elem;
  *link = removed.chain;
  removed.elem = nullptr;
  removed.chain = -1;
  --_size;
  ++_holes;
  // Holes at the end are dropped at once; positions before them do not move.
  while (!_entries.empty() && !_entries.back().elem) {
    _entries.pop_back();
    --_holes;
  }
  _getCursorIndex = -1;
  return elem;
}

void CATHashTable::RemoveAll() {
  std::vector<Entry>().swap(_entries);
  std::vector<int>().swap(_buckets);
  _size = 0;
  _holes = 0;
  _bucketBits = 0;
  _getCursorIndex = -1;
}

void* CATHashTable::Next(const void* iPrevious) const {
  size_t from = 0;
  if (iPrevious) {
    int i = FindIdentical(iPrevious);
    if (i < 0) return nullptr;
    from = static_cast<size_t>(i) + 1;
  }
  for (size_t i = from; i < _entries.size(); ++i)
    if (_entries[i].elem) return _entries[i].elem;
  return nullptr;
}

void* CATHashTable::Next(int& ioPosition) const {
  size_t i = ioPosition < 0 ? 0 : static_cast<size_t>(ioPosition);
  for (; i < _entries.size(); ++i)
    if (_entries[i].elem) {
      ioPosition = static_cast<int>(i) + 1;
      return _entries[i].elem;
    }
  ioPosition = static_cast<int>(_entries.size());
  return nullptr;
}

void* CATHashTable::Get(int iIndex) const {
  if (iIndex < 0 || iIndex >= _size) return nullptr;
  if (_holes == 0) return _entries[static_cast<size_t>(iIndex)].elem;
  // With holes, walk from the last index asked for when that is not beyond
  // iIndex (so that a loop over all indexes stays linear), else from the start.
  int index = 0;
  size_t entry = 0;
  if (_getCursorIndex >= 0 && _getCursorIndex <= iIndex) {
    index = _getCursorIndex;
    entry = _getCursorEntry;
  }
  for (;; ++entry) {
    if (!_entries[entry].elem) continue;
    if (index == iIndex) break;
    ++index;
  }
  _getCursorIndex = iIndex;
  _getCursorEntry = entry;
  return _entries[entry].elem;
}

int CATHashTable::Apply(int (*iFunction)(void*)) {
  if (!iFunction) return 0;
  int position = 0;
  while (void* elem = Next(position)) {
    int result = iFunction(elem);
    if (result) return result;
  }
  return 0;
}
