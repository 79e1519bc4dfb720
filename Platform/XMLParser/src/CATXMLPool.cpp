// Pages of small blocks for the trees of our parses (see CATXMLPool.h).

#include "CATXMLPool.h"

#include <libxml/xmlmemory.h>
#include <sys/mman.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Block sizes 16, 32, ..., 256 bytes (a multiple of 16 keeps the C
// library's alignment); a page holds blocks of one size.
constexpr size_t kGrain = 16;
constexpr size_t kSizes = 16;
constexpr size_t kLargest = kGrain * kSizes;
constexpr size_t kPageBytes = 64 * 1024;
// Address space reserved for the pages (memory is taken only as pages are
// used); past it, blocks come from the C library again.
constexpr size_t kRegionBytes = size_t(4) << 30;
constexpr size_t kPages = kRegionBytes / kPageBytes;

uintptr_t g_region = 0;
std::atomic<size_t> g_nextPage{0};
// Per page, the index of its block size (written before the page's first
// block is handed out).
unsigned char g_pageSize[kPages];

struct FreeBlock {
  FreeBlock* next;
};

// A thread's free blocks and the pages it is cutting blocks from.
struct ThreadPages {
  FreeBlock* freeBlocks[kSizes] = {};
  uintptr_t next[kSizes] = {};
  uintptr_t end[kSizes] = {};
  int scopes = 0;
  long taken = 0;
};
thread_local ThreadPages t_pages;

bool Ours(const void* iBlock) { return reinterpret_cast<uintptr_t>(iBlock) - g_region < kRegionBytes; }

size_t SizeIndexOf(const void* iBlock) {
  return g_pageSize[(reinterpret_cast<uintptr_t>(iBlock) - g_region) / kPageBytes];
}

void* Malloc(size_t iBytes) {
  ThreadPages& pages = t_pages;
  if (pages.scopes == 0 || iBytes > kLargest) return std::malloc(iBytes);
  const size_t index = iBytes == 0 ? 0 : (iBytes - 1) / kGrain;
  if (FreeBlock* block = pages.freeBlocks[index]) {
    pages.freeBlocks[index] = block->next;
    ++pages.taken;
    return block;
  }
  const size_t bytes = (index + 1) * kGrain;
  if (pages.next[index] == 0 || pages.next[index] + bytes > pages.end[index]) {
    const size_t page = g_nextPage.fetch_add(1, std::memory_order_relaxed);
    if (page >= kPages) return std::malloc(iBytes);
    g_pageSize[page] = static_cast<unsigned char>(index);
    pages.next[index] = g_region + page * kPageBytes;
    pages.end[index] = pages.next[index] + kPageBytes;
  }
  void* block = reinterpret_cast<void*>(pages.next[index]);
  pages.next[index] += bytes;
  ++pages.taken;
  return block;
}

void Free(void* iBlock) {
  if (!iBlock) return;
  if (!Ours(iBlock)) {
    std::free(iBlock);
    return;
  }
  ThreadPages& pages = t_pages;
  const size_t index = SizeIndexOf(iBlock);
  FreeBlock* block = static_cast<FreeBlock*>(iBlock);
  block->next = pages.freeBlocks[index];
  pages.freeBlocks[index] = block;
  --pages.taken;
}

void* Realloc(void* iBlock, size_t iBytes) {
  if (!iBlock) return Malloc(iBytes);
  if (!Ours(iBlock)) return std::realloc(iBlock, iBytes);
  const size_t bytes = (SizeIndexOf(iBlock) + 1) * kGrain;
  if (iBytes <= bytes) return iBlock;
  void* moved = Malloc(iBytes);
  if (!moved) return nullptr;
  std::memcpy(moved, iBlock, bytes);
  Free(iBlock);
  return moved;
}

char* Strdup(const char* iText) {
  const size_t bytes = std::strlen(iText) + 1;
  char* copy = static_cast<char*>(Malloc(bytes));
  if (copy) std::memcpy(copy, iText, bytes);
  return copy;
}

bool Install() {
  if (kAddressSanitizer) return false;
  void* region = ::mmap(nullptr, kRegionBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                        -1, 0);
  if (region == MAP_FAILED) return false;
  g_region = reinterpret_cast<uintptr_t>(region);
  if (xmlMemSetup(Free, Malloc, Realloc, Strdup) != 0) {
    ::munmap(region, kRegionBytes);
    g_region = 0;
    return false;
  }
  return true;
}

// At the library's load, before any parse of ours.
const bool g_installed = Install();

}  // namespace

namespace CATXMLPool {

Scope::Scope() { ++t_pages.scopes; }
Scope::~Scope() { --t_pages.scopes; }

bool Installed() { return g_installed; }

long BlocksTakenOnThisThread() { return t_pages.taken; }

}  // namespace CATXMLPool
