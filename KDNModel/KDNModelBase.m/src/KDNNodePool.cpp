// Slabs of pieces for the nodes' objects (see KDNNodePool.h).
//
// A slab is 64 KB, aligned to its size, so that a piece finds its slab by
// its address. Its header holds the size of its pieces, its count of pieces
// taken, the list of pieces given back and the part never cut yet. Each size
// (a multiple of 16 bytes) has the slab it cuts from and the list of the
// slabs that have pieces given back, taken again before anything new is cut.

#include "KDNNodePool.h"

#include <sanitizer/asan_interface.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Off in sanitizer builds unless a test program switched it on before the
// first piece was taken (PoolInSanitizerBuild); there the pieces not in use
// are poisoned, so that the sanitizer still sees a piece used after it went.
std::atomic<bool> s_bPooled{!kSanitized};
std::atomic<bool> s_bTaken{false};
inline bool Pooled() { return s_bPooled.load(std::memory_order_relaxed); }

constexpr size_t kSlabBytes = 64 * 1024;
constexpr size_t kGrain = 16;
// Larger pieces come from the C library. An object node's attribute room
// (its attributes' objects, one block) is some 1.3 KB: within.
constexpr size_t kLargestPiece = 2048;
constexpr size_t kSizes = kLargestPiece / kGrain + 1;

struct FreePiece {
  FreePiece* pNext;
};

struct alignas(kGrain) Slab {
  size_t uPieceBytes;
  long lTaken;           // pieces taken and not given back
  FreePiece* pFree;      // pieces given back
  char* pNext;           // the part never cut
  Slab* pPrevPartial;    // in its size's list of slabs with pieces given back
  Slab* pNextPartial;
  bool bPartial;
};

struct Size {
  Slab* pCurrent = nullptr;  // the slab pieces are cut from
  Slab* pPartial = nullptr;
};

// Nodes are made and ended on the session's thread: the lock is taken
// without a wait nearly always, and is a flag rather than a mutex (whose
// calls cost as much as the pieces' own work).
class PoolLock {
 public:
  void lock() noexcept {
    while (m_bTaken.exchange(true, std::memory_order_acquire))
      while (m_bTaken.load(std::memory_order_relaxed)) {
      }
  }
  void unlock() noexcept { m_bTaken.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> m_bTaken{false};
};

struct Pool {
  PoolLock Lock;
  Size Sizes[kSizes];
  // Every slab held, for a piece given back without its size.
  std::unordered_set<const Slab*> Slabs;
  long lSlabs = 0;
  long lPieces = 0;
};

// Never destroyed: nodes may still end while the process ends. Made at the
// first piece (the statics of the libraries may make nodes); inlined, so
// that a piece taken or given back costs no call for it.
__attribute__((always_inline)) inline Pool& ThePool() {
  static Pool* const s_pPool = new Pool;
  return *s_pPool;
}

size_t SizeIndex(size_t iBytes) { return (iBytes + kGrain - 1) / kGrain; }

Slab* SlabOf(void* iPiece) {
  return reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(iPiece) & ~(uintptr_t(kSlabBytes) - 1));
}

char* SlabEnd(Slab* iSlab) { return reinterpret_cast<char*>(iSlab) + kSlabBytes; }

void LinkPartial(Size& ioSize, Slab* iSlab) {
  iSlab->bPartial = true;
  iSlab->pPrevPartial = nullptr;
  iSlab->pNextPartial = ioSize.pPartial;
  if (ioSize.pPartial) ioSize.pPartial->pPrevPartial = iSlab;
  ioSize.pPartial = iSlab;
}

void UnlinkPartial(Size& ioSize, Slab* iSlab) {
  if (iSlab->pPrevPartial)
    iSlab->pPrevPartial->pNextPartial = iSlab->pNextPartial;
  else
    ioSize.pPartial = iSlab->pNextPartial;
  if (iSlab->pNextPartial) iSlab->pNextPartial->pPrevPartial = iSlab->pPrevPartial;
  iSlab->bPartial = false;
}

Slab* NewSlab(Pool& ioPool, size_t iPieceBytes) {
  void* pMemory = std::aligned_alloc(kSlabBytes, kSlabBytes);
  if (!pMemory) return nullptr;
  Slab* pSlab = static_cast<Slab*>(pMemory);
  pSlab->uPieceBytes = iPieceBytes;
  pSlab->lTaken = 0;
  pSlab->pFree = nullptr;
  pSlab->pNext = reinterpret_cast<char*>(pSlab) + sizeof(Slab);
  pSlab->pPrevPartial = pSlab->pNextPartial = nullptr;
  pSlab->bPartial = false;
  ASAN_POISON_MEMORY_REGION(pSlab->pNext, static_cast<size_t>(SlabEnd(pSlab) - pSlab->pNext));
  try {
    ioPool.Slabs.insert(pSlab);
  } catch (...) {
    ASAN_UNPOISON_MEMORY_REGION(pMemory, kSlabBytes);
    std::free(pMemory);
    return nullptr;
  }
  ++ioPool.lSlabs;
  return pSlab;
}

}  // namespace

void* KDNNodePool::Take(size_t iBytes) {
  if (!s_bTaken.load(std::memory_order_relaxed)) s_bTaken.store(true, std::memory_order_relaxed);
  if (!::Pooled() || iBytes > kLargestPiece) return ::operator new(iBytes);
  const size_t Index = SizeIndex(iBytes == 0 ? 1 : iBytes);
  const size_t PieceBytes = Index * kGrain;
  Pool& P = ThePool();
  std::lock_guard<PoolLock> Guard(P.Lock);
  Size& S = P.Sizes[Index];
  void* pPiece = nullptr;
  if (Slab* pPartial = S.pPartial) {
    FreePiece* pFree = pPartial->pFree;
    ASAN_UNPOISON_MEMORY_REGION(pFree, PieceBytes);
    pPartial->pFree = pFree->pNext;
    if (!pPartial->pFree) UnlinkPartial(S, pPartial);
    ++pPartial->lTaken;
    pPiece = pFree;
  } else {
    Slab* pSlab = S.pCurrent;
    if (!pSlab || pSlab->pNext + PieceBytes > SlabEnd(pSlab)) {
      pSlab = NewSlab(P, PieceBytes);
      if (!pSlab) throw std::bad_alloc();
      S.pCurrent = pSlab;
    }
    pPiece = pSlab->pNext;
    ASAN_UNPOISON_MEMORY_REGION(pPiece, PieceBytes);
    pSlab->pNext += PieceBytes;
    ++pSlab->lTaken;
  }
  ++P.lPieces;
  return pPiece;
}

void KDNNodePool::Give(void* iPiece, size_t iBytes) noexcept {
  if (!iPiece) return;
  if (!::Pooled() || iBytes > kLargestPiece) {
    ::operator delete(iPiece);
    return;
  }
  Pool& P = ThePool();
  std::lock_guard<PoolLock> Guard(P.Lock);
  Slab* pSlab = SlabOf(iPiece);
  Size& S = P.Sizes[SizeIndex(pSlab->uPieceBytes)];
  --P.lPieces;
  if (--pSlab->lTaken == 0 && pSlab != S.pCurrent) {
    // Its last piece: the slab goes back whole.
    if (pSlab->bPartial) UnlinkPartial(S, pSlab);
    P.Slabs.erase(pSlab);
    --P.lSlabs;
    ASAN_UNPOISON_MEMORY_REGION(pSlab, kSlabBytes);
    std::free(pSlab);
    return;
  }
  FreePiece* pFree = static_cast<FreePiece*>(iPiece);
  pFree->pNext = pSlab->pFree;
  pSlab->pFree = pFree;
  ASAN_POISON_MEMORY_REGION(iPiece, pSlab->uPieceBytes);
  if (!pSlab->bPartial) LinkPartial(S, pSlab);
}

void KDNNodePool::GiveUnsized(void* iPiece) noexcept {
  if (!iPiece) return;
  size_t uBytes = kLargestPiece + 1;  // not a slab's: the C library's
  if (::Pooled()) {
    Pool& P = ThePool();
    std::lock_guard<PoolLock> Guard(P.Lock);
    if (P.Slabs.count(SlabOf(iPiece))) uBytes = SlabOf(iPiece)->uPieceBytes;
  }
  Give(iPiece, uBytes);
}

long KDNNodePool::SlabsHeld() {
  Pool& P = ThePool();
  std::lock_guard<PoolLock> Guard(P.Lock);
  return P.lSlabs;
}

long KDNNodePool::PiecesHeld() {
  Pool& P = ThePool();
  std::lock_guard<PoolLock> Guard(P.Lock);
  return P.lPieces;
}

bool KDNNodePool::Pooled() { return ::Pooled(); }

bool KDNNodePool::PoolInSanitizerBuild() {
  if (s_bTaken.load(std::memory_order_relaxed)) return Pooled();
  s_bPooled.store(true, std::memory_order_relaxed);
  return true;
}
