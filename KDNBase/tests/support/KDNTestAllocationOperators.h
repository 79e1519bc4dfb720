// The global allocation operators of a test program that watches its
// allocations: each form of operator new hands over to ALLOCATE (which
// throws std::bad_alloc when the allocation is to fail), the nothrow forms
// answer null instead, and every operator delete hands over to FREE.
// Expand the macro once, at namespace scope, in one source file of the
// program.

#pragma once

#include <cstddef>
#include <new>

#define KDN_TEST_DEFINE_ALLOCATION_OPERATORS(ALLOCATE, FREE)                                  \
  void* operator new(std::size_t iSize) { return ALLOCATE(iSize); }                          \
  void* operator new[](std::size_t iSize) { return ALLOCATE(iSize); }                        \
  void* operator new(std::size_t iSize, const std::nothrow_t&) noexcept {                    \
    try {                                                                                     \
      return ALLOCATE(iSize);                                                                 \
    } catch (const std::bad_alloc&) {                                                         \
      return nullptr;                                                                         \
    }                                                                                         \
  }                                                                                           \
  void* operator new[](std::size_t iSize, const std::nothrow_t&) noexcept {                  \
    try {                                                                                     \
      return ALLOCATE(iSize);                                                                 \
    } catch (const std::bad_alloc&) {                                                         \
      return nullptr;                                                                         \
    }                                                                                         \
  }                                                                                           \
  void operator delete(void* p) noexcept { FREE(p); }                                         \
  void operator delete[](void* p) noexcept { FREE(p); }                                       \
  void operator delete(void* p, std::size_t) noexcept { FREE(p); }                            \
  void operator delete[](void* p, std::size_t) noexcept { FREE(p); }                          \
  void operator delete(void* p, const std::nothrow_t&) noexcept { FREE(p); }                  \
  void operator delete[](void* p, const std::nothrow_t&) noexcept { FREE(p); }
