// The allocation seam of this test program: its global operator new and
// delete (defined in test_new_window_and_about.cpp) forward to malloc and
// free; once a test arms the seam, the next allocation of the size asked for
// fails with std::bad_alloc.

#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace kdn_test {

struct AllocationSeam {
  static inline std::size_t s_iFailSize = 0;  // 0: nothing fails

  static void FailNextOfSize(std::size_t iSize) { s_iFailSize = iSize; }
  static void Disarm() { s_iFailSize = 0; }

  static void* Allocate(std::size_t iSize) {
    if (s_iFailSize != 0 && iSize == s_iFailSize) {
      s_iFailSize = 0;
      throw std::bad_alloc();
    }
    void* p = std::malloc(iSize ? iSize : 1);
    if (!p) throw std::bad_alloc();
    return p;
  }
};

}  // namespace kdn_test
