#ifndef CATRawColl_h
#define CATRawColl_h
// Raw collection: an ordered, 1-based list of plain values (integers, numbers,
// pointers) kept as they are. A collection of pointers never owns, copies or
// destroys what they point to; that is the pointer list CATListPtr<T>
// (CATListPtr.h), and CATRawCollPV holds void*.
//
// Element equality is ==; RemoveDuplicates hashes the elements whose type has
// a hash agreeing with it (see CATCollecHash.h). Positions outside the
// collection abort (see CATCollec.h).

#include <vector>

#include "CATCollec.h"
#include "CATCollecHash.h"

template <class T>
class CATRawColl {
 public:
  typedef T Element;

  CATRawColl() = default;
  // iInitialAlloc: room reserved for that many elements; the collection is empty.
  explicit CATRawColl(int iInitialAlloc) {
    if (iInitialAlloc > 0) _items.reserve(static_cast<size_t>(iInitialAlloc));
  }
  // The iSize first values of iArray.
  CATRawColl(const T* iArray, int iSize) {
    if (iArray && iSize > 0) _items.assign(iArray, iArray + iSize);
  }
  CATRawColl(const CATRawColl&) = default;
  CATRawColl(CATRawColl&&) noexcept = default;
  CATRawColl& operator=(const CATRawColl&) = default;
  CATRawColl& operator=(CATRawColl&&) noexcept = default;
  ~CATRawColl() = default;

  int Size() const noexcept { return static_cast<int>(_items.size()); }

  void Append(const T& iValue) { _items.push_back(T(iValue)); }
  // Appends all values of iOther, in order (iOther may be this collection).
  void Append(const CATRawColl& iOther) {
    const size_t n = iOther._items.size();
    // Geometric growth: a list that grows by appending lists one after the
    // other is copied a bounded number of times, not once per append.
    if (_items.size() + n > _items.capacity())
      _items.reserve(_items.size() + n > 2 * _items.capacity() ? _items.size() + n : 2 * _items.capacity());
    for (size_t i = 0; i < n; ++i) _items.push_back(T(iOther._items[i]));
  }

  // Inserts iValue so that it stands at iPosition (1..Size()+1).
  void InsertAt(int iPosition, const T& iValue) {
    CATCollecImpl::CheckPosition("CATRawColl::InsertAt", iPosition, 1, Size() + 1, Size());
    _items.insert(_items.begin() + (iPosition - 1), T(iValue));
  }
  // Inserts iValue before the element at iPosition (1..Size()+1; Size()+1 appends).
  void InsertBefore(int iPosition, const T& iValue) {
    CATCollecImpl::CheckPosition("CATRawColl::InsertBefore", iPosition, 1, Size() + 1, Size());
    _items.insert(_items.begin() + (iPosition - 1), T(iValue));
  }
  // Inserts iValue after the element at iPosition (0..Size(); 0 puts it first).
  void InsertAfter(int iPosition, const T& iValue) {
    CATCollecImpl::CheckPosition("CATRawColl::InsertAfter", iPosition, 0, Size(), Size());
    _items.insert(_items.begin() + iPosition, T(iValue));
  }

  T& operator[](int iPosition) {
    CATCollecImpl::CheckPosition("CATRawColl::operator[]", iPosition, 1, Size(), Size());
    return _items[static_cast<size_t>(iPosition - 1)];
  }
  const T& operator[](int iPosition) const {
    CATCollecImpl::CheckPosition("CATRawColl::operator[]", iPosition, 1, Size(), Size());
    return _items[static_cast<size_t>(iPosition - 1)];
  }

  // Position of the first element equal to iValue at or after iFrom (a
  // position below 1 counts as 1), or 0.
  int Locate(const T& iValue, int iFrom = 1) const {
    for (size_t i = iFrom < 1 ? 0 : static_cast<size_t>(iFrom - 1); i < _items.size(); ++i)
      if (_items[i] == iValue) return static_cast<int>(i) + 1;
    return 0;
  }
  int NbOccur(const T& iValue) const {
    int n = 0;
    for (const T& item : _items)
      if (item == iValue) ++n;
    return n;
  }

  // Removes the first element equal to iValue; returns the position it had,
  // or 0 when there was none.
  int RemoveValue(const T& iValue) {
    int position = Locate(iValue);
    if (position) _items.erase(_items.begin() + (position - 1));
    return position;
  }
  void RemovePosition(int iPosition) {
    CATCollecImpl::CheckPosition("CATRawColl::RemovePosition", iPosition, 1, Size(), Size());
    _items.erase(_items.begin() + (iPosition - 1));
  }
  void RemoveAll(CATCollec::MemoryHandling iMemory = CATCollec::ReleaseAllocation) {
    _items.clear();
    if (iMemory == CATCollec::ReleaseAllocation) _items.shrink_to_fit();
  }
  // Removes every element equal to an earlier one, keeping the order of the
  // rest; the removed ones are appended to ioRemoved when given. Returns the
  // number removed.
  int RemoveDuplicates(CATRawColl* ioRemoved = nullptr) {
    const size_t n = _items.size();
    std::vector<char> state(n, CATCollecImpl::kUnknown);
    if constexpr (CATCollecImpl::kHashable<T>) {
      CATCollecImpl::FindDuplicates<T>(
          n, [this](size_t i) -> const T& { return _items[i]; },
          [](const T& iEarlier, const T& iLater) { return iEarlier == iLater; }, state);
    } else {
      for (size_t i = 1; i < n; ++i)
        for (size_t j = 0; j < i; ++j)
          if (_items[j] == _items[i]) {
            state[i] = CATCollecImpl::kDuplicate;
            break;
          }
    }
    std::vector<T> kept, removed;
    kept.reserve(n);
    for (size_t i = 0; i < n; ++i) (state[i] == CATCollecImpl::kDuplicate ? removed : kept).push_back(_items[i]);
    _items.swap(kept);
    if (ioRemoved && ioRemoved != this) ioRemoved->_items.insert(ioRemoved->_items.end(), removed.begin(), removed.end());
    return static_cast<int>(removed.size());
  }
  // Removes the null elements (pointer collections); returns how many.
  int RemoveNulls() {
    static_assert(std::is_pointer_v<T>, "RemoveNulls is for pointer collections");
    size_t before = _items.size();
    std::erase(_items, static_cast<T>(nullptr));
    return static_cast<int>(before - _items.size());
  }

  void Swap(int iPosition1, int iPosition2) {
    CATCollecImpl::CheckPosition("CATRawColl::Swap", iPosition1, 1, Size(), Size());
    CATCollecImpl::CheckPosition("CATRawColl::Swap", iPosition2, 1, Size(), Size());
    std::swap(_items[static_cast<size_t>(iPosition1 - 1)], _items[static_cast<size_t>(iPosition2 - 1)]);
  }
  void Replace(int iPosition, const T& iValue) {
    CATCollecImpl::CheckPosition("CATRawColl::Replace", iPosition, 1, Size(), Size());
    _items[static_cast<size_t>(iPosition - 1)] = iValue;
  }
  void Reverse() {
    for (size_t i = 0, j = _items.size(); i + 1 < j; ++i, --j) std::swap(_items[i], _items[j - 1]);
  }

  // Sorts with iCompare, called with two elements (for a pointer collection:
  // the two pointers, e.g. int (*)(Foo*, Foo*) or int (*)(const void*, const
  // void*)) or, when it does not take elements, with their addresses (e.g. a
  // qsort-style comparison of ints). See CATCollec.h for the convention. Stable.
  template <class F>
  void QuickSort(F iCompare) {
    CATCollecImpl::MergeSort(_items, [&](T& iA, T& iB) { return CATCollecImpl::CallCompare<T>(iCompare, iA, iB) < 0; });
  }

  // Copies at most iMaxSize elements, in order, into ioArray; returns how many.
  int FillArray(T* ioArray, int iMaxSize) const {
    int n = 0;
    if (!ioArray) return 0;
    for (; n < iMaxSize && n < Size(); ++n) ioArray[n] = _items[static_cast<size_t>(n)];
    return n;
  }

  // Appends to ioResult each element of iList1 that is also in iList2 and not
  // yet in ioResult, in the order of iList1.
  static void Intersection(const CATRawColl& iList1, const CATRawColl& iList2, CATRawColl& ioResult) {
    CATRawColl result(ioResult);
    for (const T& item : iList1._items)
      if (iList2.Locate(item) && !result.Locate(item)) result._items.push_back(item);
    ioResult._items.swap(result._items);
  }
  // Compares two collections element by element with iCompare (as QuickSort
  // calls it); a collection that is a prefix of the other comes first.
  // Returns -1, 0 or 1.
  template <class F>
  static int Compare(const CATRawColl& iList1, const CATRawColl& iList2, F iCompare) {
    const size_t n = iList1._items.size() < iList2._items.size() ? iList1._items.size() : iList2._items.size();
    for (size_t i = 0; i < n; ++i) {
      T a = iList1._items[i], b = iList2._items[i];
      int c = CATCollecImpl::CallCompare<T>(iCompare, a, b);
      if (c != 0) return c < 0 ? -1 : 1;
    }
    if (iList1._items.size() == iList2._items.size()) return 0;
    return iList1._items.size() < iList2._items.size() ? -1 : 1;
  }

  // Same size and equal elements position by position.
  int operator==(const CATRawColl& iOther) const { return _items == iOther._items; }
  int operator!=(const CATRawColl& iOther) const { return _items != iOther._items; }

 private:
  std::vector<T> _items;
};

#endif
