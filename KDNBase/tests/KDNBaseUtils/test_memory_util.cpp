// The heap's free pages given back by the process's worker, while the
// threads that asked go on allocating.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "KDNMemoryUtil.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnHeap = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnHeap = false;
#else
constexpr bool kOwnHeap = true;
#endif
#else
constexpr bool kOwnHeap = true;
#endif

long ResidentKiB() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * 4;
}

// A structure of many small blocks is freed in the middle of the heap (a
// block made after it stays, so that the C library cannot give the memory
// back by itself), the give-back is asked for from several threads while
// they allocate and free on, and once it is done the memory is back with the
// system. (Where the address sanitizer keeps the heap, only the asks and
// the wait run.)
TEST(KDNMemoryUtil, AsksFromThreadsThatAllocateOnAreServedByTheWorker) {
  for (int round = 0; round < 2; ++round) {
    const std::string what = "round " + std::to_string(round);
    std::vector<char*> structure(160000);
    for (char*& block : structure) {
      block = static_cast<char*>(std::malloc(480));
      ASSERT_NE(nullptr, block);
      std::memset(block, 1, 480);
    }
    char* fence = static_cast<char*>(std::malloc(64));
    ASSERT_NE(nullptr, fence);
    const long withStructure = ResidentKiB();
    for (char* block : structure) std::free(block);
    std::vector<std::thread> others;
    for (int t = 0; t < 3; ++t)
      others.emplace_back([] {
        for (int i = 0; i < 200; ++i) {
          std::vector<char*> blocks(50);
          for (char*& block : blocks) block = static_cast<char*>(std::malloc(64 + i));
          if (i % 20 == 0) KDNMemoryUtil::GiveBackFreedMemory();
          for (char* block : blocks) std::free(block);
        }
      });
    KDNMemoryUtil::GiveBackFreedMemory();
    for (std::thread& other : others) other.join();
    KDNMemoryUtil::WaitForGiveBack();
    if (kOwnHeap) {
      // About 80 MB were freed; most of it is back.
      EXPECT_GT(withStructure - 40 * 1024, ResidentKiB()) << what;
    }
    std::free(fence);
  }
}

}  // namespace
