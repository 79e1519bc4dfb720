#ifndef KDNNodePool_h
#define KDNNodePool_h
// The memory of the nodes' own objects (a node's component, its extensions,
// its state, its attribute room).
//
// A session holds some ten thousand nodes and lets them all go together at
// the logout; each node is a dozen objects of a few hundred bytes, made one
// after the other as an answer is read. From the C library they lie between
// everything else the reading made, and giving them back one by one costs a
// walk of the allocator's lists for each and a merge with its neighbours.
// Here they are cut from slabs of 64 KB, one size of piece per slab: the
// pieces of the nodes made together lie together, a piece given back goes
// onto its slab's list (taken again first), and a slab whose last piece
// comes back goes back to the C library whole (but the last one of each size,
// kept for the next nodes). Pieces larger than the slabs' largest (2 KB)
// come from the C library as before.
//
// Off in builds with the address sanitizer, which must see every object:
// there every piece is the C library's, unless a test program switches the
// slabs on before its first piece (their pieces not in use then poisoned).
//
// A class whose objects are pooled declares KDN_NODE_POOL_OPERATORS; the
// allocator KDNNodePool::Allocator serves std::allocate_shared and the
// containers of a node's pieces (its relation lists, its information
// entries, the container's tables of them).

#include <cstddef>
#include <new>

class KDNNodePool {
 public:
  // iBytes of memory (16-byte aligned); throws std::bad_alloc.
  static void* Take(size_t iBytes);
  // What Take gave for the same iBytes.
  static void Give(void* iPiece, size_t iBytes) noexcept;
  // What Take gave, its size not known (an object whose constructor failed
  // after a placement new): looked up among the slabs.
  static void GiveUnsized(void* iPiece) noexcept;

  // For tests: slabs held, and pieces taken and not given back.
  static long SlabsHeld();
  static long PiecesHeld();
  // Whether pieces come from the slabs (not in sanitizer builds).
  static bool Pooled();
  // For a test program that must run the slabs in a sanitizer build too:
  // switches them on when no piece was taken yet (the pieces not in use are
  // then poisoned for the sanitizer). Answers whether pieces come from the
  // slabs now.
  static bool PoolInSanitizerBuild();

  template <class T>
  struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(size_t iCount) { return static_cast<T*>(Take(iCount * sizeof(T))); }
    void deallocate(T* iObjects, size_t iCount) noexcept { Give(iObjects, iCount * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
      return true;
    }
    template <class U>
    bool operator!=(const Allocator<U>&) const noexcept {
      return false;
    }
  };
};

// Inside a class: its objects (and those of the classes derived from it,
// through their virtual destructors' sizes) come from the pool.
#define KDN_NODE_POOL_OPERATORS                                                                       \
 public:                                                                                              \
  static void* operator new(std::size_t iBytes) { return KDNNodePool::Take(iBytes); }                \
  static void* operator new(std::size_t iBytes, const std::nothrow_t&) noexcept {                    \
    try {                                                                                             \
      return KDNNodePool::Take(iBytes);                                                               \
    } catch (...) {                                                                                   \
      return nullptr;                                                                                 \
    }                                                                                                 \
  }                                                                                                   \
  static void* operator new(std::size_t, void* iPlace) noexcept { return iPlace; }                   \
  static void operator delete(void* iObject, std::size_t iBytes) { KDNNodePool::Give(iObject, iBytes); } \
  static void operator delete(void* iObject, const std::nothrow_t&) noexcept { KDNNodePool::GiveUnsized(iObject); } \
  static void operator delete(void*, void*) noexcept {}

#endif
