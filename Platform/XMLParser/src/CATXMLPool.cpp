// Pages of blocks for the trees of our parses (see CATXMLPool.h).
//
// The address range is cut into 4 KB pages; a parse takes runs of 2^k
// contiguous pages. Blocks are cut from the parse's current run one after
// the other, each behind a header of 8 bytes holding its slot size (a
// multiple of 16, so that every block keeps the C library's alignment).
// Blocks above kSoloSlot bytes get a run of their own, given back as soon as
// the block is. A small block given back goes onto its parse's list for its
// slot size and is taken again before the run is cut further. A table gives
// the parse of every page blocks are cut from (for a run of one block, its
// first page), so that a block given back finds its parse. Runs given back
// are listed by size for the next parses (the lists live outside the runs):
// the last few megabytes of them stay resident, so that the small parses of
// every request do not fault their pages in again; the memory of the others
// goes back to the system, and comes back as zeroed pages when a run is taken
// again. Handing a run's memory back costs the kernel a step per page, so it
// is done by a worker of the pool, off the thread that gave the tree back (a
// logout gives back thousands of pages): such a run waits on a list of its
// own, that no parse takes from, until its memory is back, and only then is
// listed for the next parses. The worker is started once the trees use more
// pages than the reserve, and ended at the process's exit; from then on, runs
// are handed back at once.

#include "CATXMLPool.h"

#include <libxml/xmlmemory.h>
#include <sys/mman.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "CATXMLCore.h"

namespace {

constexpr size_t kPageBytes = 4096;
// Address space reserved for the pages (memory is taken only as pages are
// used); past it, blocks come from the C library again and the tree being
// parsed is freed block by block.
constexpr size_t kRegionBytes = size_t(4) << 30;
constexpr size_t kPages = kRegionBytes / kPageBytes;
// Runs of 2^0 .. 2^20 pages.
constexpr unsigned kRunSizes = 21;
// Runs that blocks are cut from grow from one page to 2^kLargestCutRun pages
// as the parse goes on.
constexpr unsigned kLargestCutRun = 6;
// The pages of runs given back that stay resident for the next parses (32 MB:
// the trees of the answers a session reads again and again, which would
// otherwise fault their pages in at each parse); the memory of every other
// run given back is returned to the system.
constexpr size_t kReservePages = 8192;

constexpr size_t kGrain = 16;
constexpr size_t kHeader = 8;
// Larger blocks get a run of their own.
constexpr size_t kSoloSlot = 2048;
// Every slot cut from a run is reused within its parse once given back.
constexpr size_t kListedSlot = kSoloSlot;
constexpr size_t kLists = kListedSlot / kGrain + 1;
constexpr uint64_t kSoloBit = 1;

// The start of a run while a parse holds it. Its first slot begins right
// after it (header included, the block is then 16-aligned).
struct Run {
  Run* prev;
  Run* next;
  uint32_t sizeIndex;  // 2^sizeIndex pages
  uint32_t solo;       // the run of one block
};
static_assert(sizeof(Run) % kGrain == kGrain - kHeader, "the first block of a run is 16-aligned");

struct FreeBlock {
  FreeBlock* next;
};

// The pages of one parse and of the tree it made.
struct Pages {
  FreeBlock* lists[kLists] = {};
  uintptr_t next = 0;       // the next slot of the current run
  uintptr_t end = 0;        // the end of the current run
  uintptr_t lastBlock = 0;  // the block cut last (it may grow in place)
  unsigned nextRun = 0;     // the size index of the next run to cut from
  Run* runs = nullptr;
  long blocks = 0;  // taken and not given back
  long pages = 0;
  const void* tree = nullptr;  // the tree the pages are kept for
  bool held = true;            // by the scope, then by the tree
  bool complete = true;        // every block of the parse came from the pages
  Pages* prevPages = nullptr;
  Pages* nextPages = nullptr;
};

uintptr_t g_region = 0;
// The parse of every page blocks are cut from.
Pages* g_owner[kPages];

// Runs given back, by size, as their first pages: those still resident
// (taken first, the last given back first) and those whose memory went back
// to the system; the pages never used yet, and every set of pages (for the
// test counts).
std::mutex g_lock;
std::vector<uint32_t> g_residentRuns[kRunSizes];
std::vector<uint32_t> g_returnedRuns[kRunSizes];
size_t g_residentPages = 0;
size_t g_nextPage = 0;
Pages* g_allPages = nullptr;

// Runs whose memory goes back to the system, waiting for the worker (first
// page and size index), and how many of each size wait: the lists of
// returned runs keep room for them, so that the worker never asks the heap
// for memory.
struct Waiting {
  uint32_t first;
  uint32_t sizeIndex;
};
std::vector<Waiting> g_waitingRuns;
size_t g_waitingOfSize[kRunSizes] = {};
// The worker: woken for waiting runs, and telling the waiters when every run
// handed to it is back. All under g_lock.
std::condition_variable g_workToDo;
std::condition_variable g_workDone;
bool g_workerBusy = false;
bool g_workerStopping = false;
bool g_workerHeld = false;  // for tests (SetHoldingReturns)
// Set when the worker is gone or cannot start: runs are then handed back by
// the thread that gives them back.
bool g_workerGone = false;

std::atomic<long> g_pagesHeld{0};
std::atomic<long> g_pagesReturned{0};
std::atomic<long> g_treesDropped{0};
std::atomic<long> g_treesWalked{0};
std::atomic<bool> g_dropping{true};

// Read by every block libxml2 asks for or gives back: in the static TLS
// block (the library is loaded with the program), not looked up through the
// loader at each call.
thread_local Pages* t_current __attribute__((tls_model("initial-exec"))) = nullptr;

bool Ours(const void* iBlock) { return reinterpret_cast<uintptr_t>(iBlock) - g_region < kRegionBytes; }
size_t PageOf(const void* iAddress) { return (reinterpret_cast<uintptr_t>(iAddress) - g_region) / kPageBytes; }
uint64_t& HeaderOf(void* iBlock) { return *reinterpret_cast<uint64_t*>(static_cast<char*>(iBlock) - kHeader); }

Pages* OwnerOf(const void* iBlock) { return Ours(iBlock) ? g_owner[PageOf(iBlock)] : nullptr; }

Run* RunAt(size_t iPage) { return reinterpret_cast<Run*>(g_region + iPage * kPageBytes); }

// The worker's rounds: every waiting run's memory back, then the runs listed
// for the next parses.
void Serve();

// Starts the worker unless it runs (under g_lock); false when it cannot.
bool WorkerRuns();

// A run of 2^iSizeIndex pages, null when the address range is used up.
Run* TakeRun(unsigned iSizeIndex) {
  const size_t pages = size_t(1) << iSizeIndex;
  std::lock_guard<std::mutex> lock(g_lock);
  Run* run = nullptr;
  if (!g_residentRuns[iSizeIndex].empty()) {
    run = RunAt(g_residentRuns[iSizeIndex].back());
    g_residentRuns[iSizeIndex].pop_back();
    g_residentPages -= pages;
  } else if (!g_returnedRuns[iSizeIndex].empty()) {
    run = RunAt(g_returnedRuns[iSizeIndex].back());
    g_returnedRuns[iSizeIndex].pop_back();
    g_pagesReturned.fetch_sub(static_cast<long>(pages), std::memory_order_relaxed);
  } else {
    if (g_nextPage + pages > kPages) return nullptr;
    run = RunAt(g_nextPage);
    g_nextPage += pages;
    // Trees beyond the reserve are about: the worker is started now rather
    // than when the first of them goes back (amid the frees of a logout).
    if (g_nextPage > kReservePages && !g_workerGone) WorkerRuns();
  }
  run->sizeIndex = iSizeIndex;
  return run;
}

void ReturnMemory(uint32_t iFirst, uint32_t iSizeIndex) {
  ::madvise(RunAt(iFirst), (size_t(1) << iSizeIndex) * kPageBytes, MADV_DONTNEED);
}

// Hands the memory of the run back: by the worker when there is one (the run
// listed once it is done), else at once. Under g_lock; false when the run
// could not be listed (its memory went back all the same).
bool ReturnRun(uint32_t iFirst, uint32_t iSizeIndex) {
  std::vector<uint32_t>& returned = g_returnedRuns[iSizeIndex];
  if (!g_workerGone && WorkerRuns()) {
    try {
      const size_t wanted = returned.size() + g_waitingOfSize[iSizeIndex] + 1;
      if (returned.capacity() < wanted) returned.reserve(2 * wanted);
      g_waitingRuns.push_back({iFirst, iSizeIndex});
    } catch (...) {
      ReturnMemory(iFirst, iSizeIndex);
      return false;
    }
    ++g_waitingOfSize[iSizeIndex];
    // The worker waits only while nothing does.
    if (g_waitingRuns.size() == 1) g_workToDo.notify_one();
    return true;
  }
  try {
    returned.push_back(iFirst);
  } catch (...) {
    ReturnMemory(iFirst, iSizeIndex);
    return false;
  }
  ReturnMemory(iFirst, iSizeIndex);
  g_pagesReturned.fetch_add(long(1) << iSizeIndex, std::memory_order_relaxed);
  return true;
}

void GiveBackRun(Run* iRun) {
  const unsigned sizeIndex = iRun->sizeIndex;
  const size_t pages = size_t(1) << sizeIndex;
  const size_t first = PageOf(iRun);
  if (iRun->solo)
    g_owner[first] = nullptr;
  else
    for (size_t page = first, last = page + pages; page < last; ++page) g_owner[page] = nullptr;
  g_pagesHeld.fetch_sub(static_cast<long>(pages), std::memory_order_relaxed);
  std::lock_guard<std::mutex> lock(g_lock);
  if (g_residentPages + pages > kReservePages) {
    // Beyond the reserve: its memory goes back to the system.
    ReturnRun(static_cast<uint32_t>(first), sizeIndex);
    return;
  }
  try {
    g_residentRuns[sizeIndex].push_back(static_cast<uint32_t>(first));
  } catch (...) {
    // Not listed, the run is lost to later parses; its memory goes back all
    // the same.
    ::madvise(iRun, pages * kPageBytes, MADV_DONTNEED);
    return;
  }
  g_residentPages += pages;
}

void Link(Pages* iPages, Run* iRun, bool iSolo) {
  iRun->solo = iSolo ? 1 : 0;
  iRun->prev = nullptr;
  iRun->next = iPages->runs;
  if (iPages->runs) iPages->runs->prev = iRun;
  iPages->runs = iRun;
  const long pages = long(1) << iRun->sizeIndex;
  iPages->pages += pages;
  g_pagesHeld.fetch_add(pages, std::memory_order_relaxed);
  if (iSolo)
    g_owner[PageOf(iRun)] = iPages;
  else
    for (size_t page = PageOf(iRun), last = page + size_t(pages); page < last; ++page) g_owner[page] = iPages;
}

void Unlink(Pages* iPages, Run* iRun) {
  if (iRun->prev)
    iRun->prev->next = iRun->next;
  else
    iPages->runs = iRun->next;
  if (iRun->next) iRun->next->prev = iRun->prev;
  iPages->pages -= long(1) << iRun->sizeIndex;
}

// Every run of the pages back, whatever blocks still lie in them.
void GiveBack(Pages* iPages) {
  for (Run* run = iPages->runs; run;) {
    Run* next = run->next;
    GiveBackRun(run);
    run = next;
  }
  {
    std::lock_guard<std::mutex> lock(g_lock);
    if (iPages->prevPages)
      iPages->prevPages->nextPages = iPages->nextPages;
    else
      g_allPages = iPages->nextPages;
    if (iPages->nextPages) iPages->nextPages->prevPages = iPages->prevPages;
  }
  delete iPages;
}

unsigned SizeIndexFor(size_t iBytes) {
  unsigned index = 0;
  while ((kPageBytes << index) < iBytes) ++index;
  return index;
}

// A block of a run of its own.
void* TakeSolo(Pages* iPages, size_t iSlot) {
  if (iSlot > kRegionBytes / 2) return nullptr;
  Run* run = TakeRun(SizeIndexFor(sizeof(Run) + iSlot));
  if (!run) return nullptr;
  Link(iPages, run, true);
  void* block = reinterpret_cast<char*>(run) + sizeof(Run) + kHeader;
  HeaderOf(block) = iSlot | kSoloBit;
  return block;
}

// A new run to cut slots of iSlot bytes (at most kSoloSlot) from.
bool NextRun(Pages* iPages) {
  Run* run = TakeRun(iPages->nextRun);
  if (!run) return false;
  if (iPages->nextRun < kLargestCutRun) ++iPages->nextRun;
  Link(iPages, run, false);
  iPages->next = reinterpret_cast<uintptr_t>(run) + sizeof(Run);
  iPages->end = reinterpret_cast<uintptr_t>(run) + (kPageBytes << run->sizeIndex);
  return true;
}

size_t SlotFor(size_t iBytes) { return iBytes <= kHeader ? kGrain : (iBytes + kHeader + kGrain - 1) & ~(kGrain - 1); }

void* FromTheLibrary(Pages* iPages, size_t iBytes) {
  iPages->complete = false;
  return std::malloc(iBytes);
}

void* Malloc(size_t iBytes) {
  Pages* pages = t_current;
  if (!pages) return std::malloc(iBytes);
  if (iBytes > kRegionBytes) return FromTheLibrary(pages, iBytes);
  const size_t slot = SlotFor(iBytes);
  void* block = nullptr;
  if (slot <= kListedSlot && pages->lists[slot / kGrain]) {
    FreeBlock* listed = pages->lists[slot / kGrain];
    pages->lists[slot / kGrain] = listed->next;
    block = listed;
  } else if (slot > kSoloSlot) {
    block = TakeSolo(pages, slot);
    if (!block) return FromTheLibrary(pages, iBytes);
  } else {
    if (pages->next + slot > pages->end && !NextRun(pages)) return FromTheLibrary(pages, iBytes);
    block = reinterpret_cast<void*>(pages->next + kHeader);
    HeaderOf(block) = slot;
    pages->next += slot;
    pages->lastBlock = reinterpret_cast<uintptr_t>(block);
  }
  ++pages->blocks;
  return block;
}

void Free(void* iBlock) {
  if (!iBlock) return;
  if (!Ours(iBlock)) {
    std::free(iBlock);
    return;
  }
  // Pages are given back without their blocks only with the tree they were
  // kept for, and nothing else lies in them: no block of them can come back
  // afterwards.
  Pages* pages = g_owner[PageOf(iBlock)];
  if (!pages) return;
  const uint64_t header = HeaderOf(iBlock);
  --pages->blocks;
  if (header & kSoloBit) {
    Run* run = reinterpret_cast<Run*>(static_cast<char*>(iBlock) - kHeader - sizeof(Run));
    Unlink(pages, run);
    GiveBackRun(run);
  } else if (header <= kListedSlot) {
    FreeBlock* block = static_cast<FreeBlock*>(iBlock);
    block->next = pages->lists[header / kGrain];
    pages->lists[header / kGrain] = block;
  }
  if (pages->blocks == 0 && !pages->held) GiveBack(pages);
}

void* Realloc(void* iBlock, size_t iBytes) {
  if (!iBlock) return Malloc(iBytes);
  if (!Ours(iBlock)) return std::realloc(iBlock, iBytes);
  uint64_t& header = HeaderOf(iBlock);
  const size_t slot = header & ~kSoloBit;
  if (iBytes + kHeader <= slot) return iBlock;
  Pages* pages = g_owner[PageOf(iBlock)];
  if (pages && pages == t_current && iBytes <= kRegionBytes) {
    const size_t wanted = SlotFor(iBytes);
    const uintptr_t start = reinterpret_cast<uintptr_t>(iBlock) - kHeader;
    if (header & kSoloBit) {
      const Run* run = reinterpret_cast<const Run*>(start - sizeof(Run));
      if (sizeof(Run) + wanted <= (kPageBytes << run->sizeIndex)) {
        header = wanted | kSoloBit;
        return iBlock;
      }
    } else if (reinterpret_cast<uintptr_t>(iBlock) == pages->lastBlock && wanted <= kSoloSlot &&
               !pages->lists[wanted / kGrain] && start + wanted <= pages->end) {
      // The last block cut grows into the rest of its run (unless a block
      // of the size is there to reuse: a buffer grown and given back again
      // and again then takes the same blocks each time).
      header = wanted;
      pages->next = start + wanted;
      return iBlock;
    }
  }
  void* moved = Malloc(iBytes);
  if (!moved) return nullptr;
  std::memcpy(moved, iBlock, slot - kHeader);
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
  if (CATXMLCore::kAddressSanitizer) return false;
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

// The worker's thread; ended at the process's exit, before the lists above.
struct Worker {
  std::thread thread;
  ~Worker() {
    std::unique_lock<std::mutex> lock(g_lock);
    g_workerGone = true;
    g_workerStopping = true;
    g_workToDo.notify_all();
    std::thread ending = std::move(thread);
    lock.unlock();
    if (ending.joinable()) ending.join();
    // What still waits is handed back here (listed within the room kept for
    // it: nothing is asked of the heap).
    lock.lock();
    for (const Waiting& run : g_waitingRuns) {
      ReturnMemory(run.first, run.sizeIndex);
      g_returnedRuns[run.sizeIndex].push_back(run.first);
      g_pagesReturned.fetch_add(long(1) << run.sizeIndex, std::memory_order_relaxed);
    }
    g_waitingRuns.clear();
    for (size_t& count : g_waitingOfSize) count = 0;
    g_workDone.notify_all();
  }
} g_worker;

bool WorkerRuns() {
  if (g_worker.thread.joinable()) return true;
  try {
    g_worker.thread = std::thread(Serve);
  } catch (const std::system_error&) {
    g_workerGone = true;
    return false;
  }
  return true;
}

void Serve() {
  std::vector<Waiting> batch;
  std::unique_lock<std::mutex> lock(g_lock);
  for (;;) {
    g_workToDo.wait(lock, [] { return g_workerStopping || (!g_workerHeld && !g_waitingRuns.empty()); });
    if (g_workerStopping) return;
    // The batch takes the list's room and leaves its own (no memory asked).
    batch.swap(g_waitingRuns);
    g_workerBusy = true;
    lock.unlock();
    // No parse takes these runs meanwhile, and no block of theirs is in use.
    for (const Waiting& run : batch) ReturnMemory(run.first, run.sizeIndex);
    lock.lock();
    for (const Waiting& run : batch) {
      // Within the room kept for the run (ReturnRun).
      g_returnedRuns[run.sizeIndex].push_back(run.first);
      --g_waitingOfSize[run.sizeIndex];
      g_pagesReturned.fetch_add(long(1) << run.sizeIndex, std::memory_order_relaxed);
    }
    batch.clear();
    g_workerBusy = false;
    if (g_waitingRuns.empty()) g_workDone.notify_all();
  }
}

// The pages kept for iTree, null when it has none.
Pages* KeptFor(const void* iTree) {
  Pages* pages = OwnerOf(iTree);
  return pages && pages->tree == iTree ? pages : nullptr;
}

}  // namespace

namespace CATXMLPool {

Scope::Scope() : _pages(nullptr), _outer(t_current) {
  if (!g_installed) return;
  Pages* pages = new Pages;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    pages->nextPages = g_allPages;
    if (g_allPages) g_allPages->prevPages = pages;
    g_allPages = pages;
  }
  _pages = pages;
  t_current = pages;
}

Scope::~Scope() {
  if (!_pages) return;
  t_current = static_cast<Pages*>(_outer);
  Pages* pages = static_cast<Pages*>(_pages);
  if (pages->tree) return;
  pages->held = false;
  if (pages->blocks == 0) GiveBack(pages);
}

void Scope::KeepFor(const void* iTree) {
  Pages* pages = static_cast<Pages*>(_pages);
  if (pages && iTree && OwnerOf(iTree) == pages) pages->tree = iTree;
}

bool CanDropTree(const void* iTree) {
  const Pages* pages = KeptFor(iTree);
  return pages && pages->complete && g_dropping.load(std::memory_order_relaxed);
}

void DropTree(const void* iTree) {
  if (Pages* pages = KeptFor(iTree)) {
    GiveBack(pages);
    g_treesDropped.fetch_add(1, std::memory_order_relaxed);
  }
}

void TreeFreed(const void* iTree) {
  Pages* pages = KeptFor(iTree);
  if (!pages) return;
  g_treesWalked.fetch_add(1, std::memory_order_relaxed);
  pages->tree = nullptr;
  pages->held = false;
  if (pages->blocks == 0) GiveBack(pages);
}

bool Installed() { return g_installed; }

long BlocksHeld() {
  std::lock_guard<std::mutex> lock(g_lock);
  long blocks = 0;
  for (const Pages* pages = g_allPages; pages; pages = pages->nextPages) blocks += pages->blocks;
  return blocks;
}

long PagesHeld() { return g_pagesHeld.load(); }
long PagesKept() {
  std::lock_guard<std::mutex> lock(g_lock);
  return static_cast<long>(g_residentPages);
}
long PagesReturned() { return g_pagesReturned.load(); }

bool SetHoldingReturns(bool iOn) {
  std::lock_guard<std::mutex> lock(g_lock);
  const bool was = g_workerHeld;
  g_workerHeld = iOn;
  g_workToDo.notify_all();
  return was;
}

void WaitForReturnedPages() {
  std::unique_lock<std::mutex> lock(g_lock);
  g_workDone.wait(lock, [] { return g_waitingRuns.empty() && !g_workerBusy; });
}
long ReservePages() { return static_cast<long>(kReservePages); }
long TreesDropped() { return g_treesDropped.load(); }
long TreesWalked() { return g_treesWalked.load(); }
bool SetDroppingTrees(bool iOn) { return g_dropping.exchange(iOn); }

}  // namespace CATXMLPool
