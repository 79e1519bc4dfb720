#ifndef CATListVal_h
#define CATListVal_h
// Value list: an ordered, 1-based list that owns a heap copy of each element.
//
// Appending or inserting copies the element; removing destroys the copy. An
// element keeps its address while it is in the list (references obtained with
// operator[] stay valid across insertions and removals of other elements).
// Equality of elements (Locate, RemoveValue, RemoveDuplicates, NbOccur,
// operator==) is the element class's operator==, needed only by those
// operations. RemoveDuplicates hashes the elements whose type has a hash
// agreeing with that equality (strings, numbers, pointers, handles: see
// CATCollecHash.h) and compares the others pair by pair. Positions outside the
// list abort (see CATCollec.h).
//
// A list for a class Foo is named CATListValFoo:
//   CATLISTV_DECLARE(Foo)      // typedef CATListVal<Foo> CATListValFoo;

#include <memory>
#include <vector>

#include "CATCollec.h"
#include "CATCollecHash.h"

template <class T>
class CATListVal {
 public:
  typedef T Element;

  CATListVal() = default;
  // iInitialAlloc: room reserved for that many elements.
  explicit CATListVal(int iInitialAlloc) {
    if (iInitialAlloc > 0) _items.reserve(static_cast<size_t>(iInitialAlloc));
  }
  CATListVal(const CATListVal& iOther) { Append(iOther); }
  CATListVal(CATListVal&& iOther) noexcept = default;
  CATListVal& operator=(const CATListVal& iOther) {
    if (this != &iOther) {
      CATListVal copy(iOther);
      _items.swap(copy._items);
    }
    return *this;
  }
  CATListVal& operator=(CATListVal&& iOther) noexcept = default;
  ~CATListVal() = default;

  int Size() const noexcept { return static_cast<int>(_items.size()); }

  // Appends a copy of iValue (which may be an element of this list).
  void Append(const T& iValue) { _items.push_back(std::make_unique<T>(iValue)); }
  // Appends iValue itself when it is a temporary (moved, not copied).
  void Append(T&& iValue) { _items.push_back(std::make_unique<T>(std::move(iValue))); }
  // Appends copies of all elements of iOther, in order (iOther may be this list).
  void Append(const CATListVal& iOther) {
    const size_t n = iOther._items.size();
    // Geometric growth: a list that grows by appending lists one after the
    // other is copied a bounded number of times, not once per append.
    if (_items.size() + n > _items.capacity())
      _items.reserve(_items.size() + n > 2 * _items.capacity() ? _items.size() + n : 2 * _items.capacity());
    for (size_t i = 0; i < n; ++i) _items.push_back(std::make_unique<T>(*iOther._items[i]));
  }

  // Inserts a copy so that it stands at iPosition (1..Size()+1).
  void InsertAt(int iPosition, const T& iValue) {
    CATCollecImpl::CheckPosition("CATListVal::InsertAt", iPosition, 1, Size() + 1, Size());
    _items.insert(_items.begin() + (iPosition - 1), std::make_unique<T>(iValue));
  }
  // Inserts a copy before the element at iPosition (1..Size()+1; Size()+1 appends).
  void InsertBefore(int iPosition, const T& iValue) {
    CATCollecImpl::CheckPosition("CATListVal::InsertBefore", iPosition, 1, Size() + 1, Size());
    _items.insert(_items.begin() + (iPosition - 1), std::make_unique<T>(iValue));
  }
  // Inserts a copy after the element at iPosition (0..Size(); 0 puts it first).
  void InsertAfter(int iPosition, const T& iValue) {
    CATCollecImpl::CheckPosition("CATListVal::InsertAfter", iPosition, 0, Size(), Size());
    _items.insert(_items.begin() + iPosition, std::make_unique<T>(iValue));
  }

  T& operator[](int iPosition) {
    CATCollecImpl::CheckPosition("CATListVal::operator[]", iPosition, 1, Size(), Size());
    return *_items[static_cast<size_t>(iPosition - 1)];
  }
  const T& operator[](int iPosition) const {
    CATCollecImpl::CheckPosition("CATListVal::operator[]", iPosition, 1, Size(), Size());
    return *_items[static_cast<size_t>(iPosition - 1)];
  }

  // Position of the first element equal to iValue at or after iFrom (a
  // position below 1 counts as 1), or 0.
  int Locate(const T& iValue, int iFrom = 1) const {
    for (size_t i = iFrom < 1 ? 0 : static_cast<size_t>(iFrom - 1); i < _items.size(); ++i)
      if (CATCollecImpl::Equal(*_items[i], iValue)) return static_cast<int>(i) + 1;
    return 0;
  }
  int NbOccur(const T& iValue) const {
    int n = 0;
    for (const auto& item : _items)
      if (CATCollecImpl::Equal(*item, iValue)) ++n;
    return n;
  }

  // Removes (and destroys) the first element equal to iValue; returns the
  // position it had, or 0 when there was none.
  int RemoveValue(const T& iValue) {
    int position = Locate(iValue);
    if (position) _items.erase(_items.begin() + (position - 1));
    return position;
  }
  void RemovePosition(int iPosition) {
    CATCollecImpl::CheckPosition("CATListVal::RemovePosition", iPosition, 1, Size(), Size());
    _items.erase(_items.begin() + (iPosition - 1));
  }
  void RemoveAll(CATCollec::MemoryHandling iMemory = CATCollec::ReleaseAllocation) {
    _items.clear();
    if (iMemory == CATCollec::ReleaseAllocation) _items.shrink_to_fit();
  }
  // Removes every element equal to an earlier one; the first of each group of
  // equal elements stays and the order is kept. The removed elements are
  // moved to the end of ioRemoved when given (in their order), destroyed
  // otherwise. Returns the number removed.
  int RemoveDuplicates(CATListVal* ioRemoved = nullptr) {
    const size_t n = _items.size();
    std::vector<char> state(n, CATCollecImpl::kUnknown);
    if constexpr (CATCollecImpl::kHashable<T>) {
      CATCollecImpl::FindDuplicates<T>(
          n, [this](size_t i) -> const T& { return *_items[i]; },
          [](const T& iEarlier, const T& iLater) { return CATCollecImpl::Equal(iLater, iEarlier); }, state);
    } else {
      for (size_t i = 1; i < n; ++i)
        for (size_t j = 0; j < i; ++j)
          if (CATCollecImpl::Equal(*_items[i], *_items[j])) {
            state[i] = CATCollecImpl::kDuplicate;
            break;
          }
    }
    std::vector<std::unique_ptr<T>> kept;
    std::vector<std::unique_ptr<T>> removed;
    kept.reserve(n);
    for (size_t i = 0; i < n; ++i)
      (state[i] == CATCollecImpl::kDuplicate ? removed : kept).push_back(std::move(_items[i]));
    _items.swap(kept);
    const int count = static_cast<int>(removed.size());
    if (ioRemoved && ioRemoved != this)
      for (auto& r : removed) ioRemoved->_items.push_back(std::move(r));
    return count;
  }

  void Swap(int iPosition1, int iPosition2) {
    CATCollecImpl::CheckPosition("CATListVal::Swap", iPosition1, 1, Size(), Size());
    CATCollecImpl::CheckPosition("CATListVal::Swap", iPosition2, 1, Size(), Size());
    _items[static_cast<size_t>(iPosition1 - 1)].swap(_items[static_cast<size_t>(iPosition2 - 1)]);
  }
  // Replaces the element at iPosition by a copy of iValue.
  void Replace(int iPosition, const T& iValue) {
    CATCollecImpl::CheckPosition("CATListVal::Replace", iPosition, 1, Size(), Size());
    _items[static_cast<size_t>(iPosition - 1)] = std::make_unique<T>(iValue);
  }
  void Reverse() {
    for (size_t i = 0, j = _items.size(); i + 1 < j; ++i, --j) _items[i].swap(_items[j - 1]);
  }

  // Sorts with iCompare, called as iCompare(T*, T*) or iCompare(T&, T&) (see
  // CATCollec.h for the convention). Stable.
  template <class F>
  void QuickSort(F iCompare) {
    CATCollecImpl::MergeSort(_items, [&](std::unique_ptr<T>& iA, std::unique_ptr<T>& iB) {
      return CATCollecImpl::CallCompare<T>(iCompare, *iA, *iB) < 0;
    });
  }

  // Same size and equal elements position by position.
  int operator==(const CATListVal& iOther) const {
    if (_items.size() != iOther._items.size()) return 0;
    for (size_t i = 0; i < _items.size(); ++i)
      if (!CATCollecImpl::Equal(*_items[i], *iOther._items[i])) return 0;
    return 1;
  }
  int operator!=(const CATListVal& iOther) const { return !(*this == iOther); }

 private:
  std::vector<std::unique_ptr<T>> _items;
};

// The named lists are classes (not typedefs), so that headers can declare them
// with "class CATListValKDNFoo;" without including them.
#define CATLISTV_DECLARE(Type)                                                  \
  class CATListVal##Type : public CATListVal<Type> {                            \
   public:                                                                      \
    using CATListVal<Type>::CATListVal;                                         \
    CATListVal##Type() = default;                                               \
    CATListVal##Type(const CATListVal<Type>& iOther) : CATListVal<Type>(iOther) {} \
  };
// Kept for sources written with a separate definition line; nothing to do.
#define CATLISTV_DEFINE(Type)

#endif
