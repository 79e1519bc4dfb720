#ifndef CATCollec_h
#define CATCollec_h
// Common ground of the collections (CATListVal, CATListPtr, CATRawColl).
//
// Positions are 1-based. An operation that needs an existing element
// (operator[], RemovePosition, Swap, Replace) or a place to insert
// (InsertAt/InsertBefore 1..Size()+1, InsertAfter 0..Size()) and is given a
// position outside that range is a programming error: the program writes the
// collection, the operation, the position and the size to standard error and
// aborts. Nothing is ever read or written outside the collection.
//
// Sorting (QuickSort) takes a comparison returning a negative number when its
// first argument goes first, 0 when the two are equivalent and a positive
// number otherwise. The sort is stable and stays safe with an inconsistent
// comparison (the order is then unspecified).

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

class CATCollec {
 public:
  // Whether RemoveAll keeps the memory of the emptied collection.
  enum MemoryHandling { KeepAllocation, ReleaseAllocation };
};

[[noreturn]] void CATCollecPositionError(const char* iOperation, int iPosition, int iSize);

// Internal helpers of the collection templates.
namespace CATCollecImpl {

inline void CheckPosition(const char* iOperation, int iPosition, int iLow, int iHigh, int iSize) {
  if (iPosition < iLow || iPosition > iHigh) CATCollecPositionError(iOperation, iPosition, iSize);
}

// Stable bottom-up merge sort: an element of the right run is taken before one
// of the left run only when iBefore(right, left) holds, so any comparison
// keeps the sort within bounds.
template <class E, class Before>
void MergeSort(std::vector<E>& ioItems, Before iBefore) {
  const size_t n = ioItems.size();
  if (n < 2) return;
  std::vector<E> buffer(n);
  std::vector<E>* from = &ioItems;
  std::vector<E>* to = &buffer;
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      size_t mid = lo + width < n ? lo + width : n;
      size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) {
        if (iBefore((*from)[j], (*from)[i]))
          (*to)[k++] = std::move((*from)[j++]);
        else
          (*to)[k++] = std::move((*from)[i++]);
      }
      while (i < mid) (*to)[k++] = std::move((*from)[i++]);
      while (j < hi) (*to)[k++] = std::move((*from)[j++]);
    }
    std::swap(from, to);
  }
  if (from != &ioItems) ioItems = std::move(*from);
}

// Calls a comparison given for elements of type T with two elements: by value
// (or reference) when it takes them so, else with their addresses.
template <class T, class F>
int CallCompare(F& iCompare, T& iA, T& iB) {
  if constexpr (std::is_invocable_v<F&, T&, T&>)
    return static_cast<int>(iCompare(iA, iB));
  else
    return static_cast<int>(iCompare(&iA, &iB));
}

template <class A, class B>
bool Equal(const A& iA, const B& iB) {
  return static_cast<bool>(iA == iB);
}

}  // namespace CATCollecImpl

#endif
