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

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "CATCollec.h"
#include "CATCollecHash.h"

namespace CATCollecImpl {

// Room for the elements of one value list: blocks of slots that grow with the
// list (each about twice the one before, up to a bound), a slot given back
// being the next one taken. An element stays in its slot while it is in the
// list, so it keeps its address; a list of n elements costs some log n
// allocations instead of n.
template <class T>
class ElementSlots {
 public:
  ElementSlots() noexcept = default;
  ElementSlots(const ElementSlots&) = delete;
  ElementSlots& operator=(const ElementSlots&) = delete;
  ElementSlots(ElementSlots&& ioOther) noexcept { TakeOver(ioOther); }
  ElementSlots& operator=(ElementSlots&& ioOther) noexcept {
    if (this != &ioOther) {
      FreeBlocks();
      TakeOver(ioOther);
    }
    return *this;
  }
  ~ElementSlots() { FreeBlocks(); }

  // Room for one element (not constructed).
  void* Take() {
    if (_free) {
      Slot* slot = _free;
      _free = slot->next;
      return slot;
    }
    if (_next == _end) AddBlock(0);
    return _next++;
  }
  // Gives back the room of an element already destroyed.
  void Give(void* iRoom) noexcept {
    Slot* slot = static_cast<Slot*>(iRoom);
    slot->next = _free;
    _free = slot;
  }
  // Makes sure iCount elements can be taken with at most one allocation.
  void Reserve(size_t iCount) {
    if (static_cast<size_t>(_end - _next) < iCount) AddBlock(iCount);
  }
  // Every element is destroyed: frees all the room.
  void ReleaseAll() noexcept {
    FreeBlocks();
    _blocks = nullptr;
    _free = _next = _end = nullptr;
    _lastCount = 0;
  }
  // Every element is destroyed: keeps the newest block for the elements to
  // come.
  void KeepNewest() noexcept {
    if (!_blocks) return;
    Block* keep = _blocks;
    Block* older = keep->previous;
    keep->previous = nullptr;
    while (older) {
      Block* previous = older->previous;
      ::operator delete(older);
      older = previous;
    }
    _free = nullptr;
    _next = keep->Slots();
    _end = _next + keep->count;
  }

 private:
  union Slot {
    Slot* next;
    alignas(T) unsigned char room[sizeof(T)];
  };
  struct Block {
    Block* previous;
    size_t count;
    Slot* Slots() noexcept { return reinterpret_cast<Slot*>(reinterpret_cast<unsigned char*>(this) + Header()); }
    static constexpr size_t Header() noexcept {
      return (sizeof(Block) + alignof(Slot) - 1) / alignof(Slot) * alignof(Slot);
    }
  };
  static constexpr size_t kFirstBlock = 4;
  static constexpr size_t kLargestBlock = 1024;

  void AddBlock(size_t iAtLeast) {
    size_t count = _lastCount ? 2 * _lastCount : kFirstBlock;
    if (count > kLargestBlock) count = kLargestBlock;
    if (count < iAtLeast) count = iAtLeast;
    static_assert(alignof(Slot) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "slots are aligned by operator new");
    Block* block = static_cast<Block*>(::operator new(Block::Header() + count * sizeof(Slot)));
    block->previous = _blocks;
    block->count = count;
    // What the last block had left goes on the free list.
    while (_next != _end) Give(_next++);
    _blocks = block;
    _next = block->Slots();
    _end = _next + count;
    _lastCount = count;
  }
  void FreeBlocks() noexcept {
    for (Block* block = _blocks; block;) {
      Block* previous = block->previous;
      ::operator delete(block);
      block = previous;
    }
  }
  void TakeOver(ElementSlots& ioOther) noexcept {
    _blocks = ioOther._blocks;
    _free = ioOther._free;
    _next = ioOther._next;
    _end = ioOther._end;
    _lastCount = ioOther._lastCount;
    ioOther._blocks = nullptr;
    ioOther._free = ioOther._next = ioOther._end = nullptr;
    ioOther._lastCount = 0;
  }

  Block* _blocks = nullptr;  // newest first
  Slot* _free = nullptr;     // slots given back
  Slot* _next = nullptr;     // untouched slots of the newest block
  Slot* _end = nullptr;
  size_t _lastCount = 0;
};

}  // namespace CATCollecImpl

template <class T>
class CATListVal {
 public:
  typedef T Element;

  CATListVal() = default;
  // iInitialAlloc: room reserved for that many elements.
  explicit CATListVal(int iInitialAlloc) {
    if (iInitialAlloc > 0) {
      _items.reserve(static_cast<size_t>(iInitialAlloc));
      _slots.Reserve(static_cast<size_t>(iInitialAlloc));
    }
  }
  CATListVal(const CATListVal& iOther) {
    // An element whose copy fails leaves none of the copies made before it.
    try {
      Append(iOther);
    } catch (...) {
      DestroyAll();
      throw;
    }
  }
  CATListVal(CATListVal&& iOther) noexcept : _items(std::move(iOther._items)), _slots(std::move(iOther._slots)) {
    iOther._items.clear();
  }
  CATListVal& operator=(const CATListVal& iOther) {
    if (this != &iOther) {
      CATListVal copy(iOther);
      Swap(copy);
    }
    return *this;
  }
  CATListVal& operator=(CATListVal&& iOther) noexcept {
    if (this != &iOther) {
      CATListVal old(std::move(*this));
      Swap(iOther);
    }
    return *this;
  }
  ~CATListVal() { DestroyAll(); }

  int Size() const noexcept { return static_cast<int>(_items.size()); }

  // Appends a copy of iValue (which may be an element of this list).
  void Append(const T& iValue) {
    Room();
    _items.push_back(Make(iValue));
  }
  // Appends iValue itself when it is a temporary (moved, not copied).
  void Append(T&& iValue) {
    Room();
    _items.push_back(Make(std::move(iValue)));
  }
  // Appends copies of all elements of iOther, in order (iOther may be this list).
  void Append(const CATListVal& iOther) {
    const size_t n = iOther._items.size();
    if (n == 0) return;
    // Geometric growth: a list that grows by appending lists one after the
    // other is copied a bounded number of times, not once per append.
    if (_items.size() + n > _items.capacity())
      _items.reserve(_items.size() + n > 2 * _items.capacity() ? _items.size() + n : 2 * _items.capacity());
    _slots.Reserve(n);
    for (size_t i = 0; i < n; ++i) _items.push_back(Make(*iOther._items[i]));
  }

  // Inserts a copy so that it stands at iPosition (1..Size()+1).
  void InsertAt(int iPosition, const T& iValue) {
    CATCollecImpl::CheckPosition("CATListVal::InsertAt", iPosition, 1, Size() + 1, Size());
    Insert(static_cast<size_t>(iPosition - 1), iValue);
  }
  // Inserts a copy before the element at iPosition (1..Size()+1; Size()+1 appends).
  void InsertBefore(int iPosition, const T& iValue) {
    CATCollecImpl::CheckPosition("CATListVal::InsertBefore", iPosition, 1, Size() + 1, Size());
    Insert(static_cast<size_t>(iPosition - 1), iValue);
  }
  // Inserts a copy after the element at iPosition (0..Size(); 0 puts it first).
  void InsertAfter(int iPosition, const T& iValue) {
    CATCollecImpl::CheckPosition("CATListVal::InsertAfter", iPosition, 0, Size(), Size());
    Insert(static_cast<size_t>(iPosition), iValue);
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
    for (const T* item : _items)
      if (CATCollecImpl::Equal(*item, iValue)) ++n;
    return n;
  }

  // Removes (and destroys) the first element equal to iValue; returns the
  // position it had, or 0 when there was none.
  int RemoveValue(const T& iValue) {
    int position = Locate(iValue);
    if (position) Erase(static_cast<size_t>(position - 1));
    return position;
  }
  void RemovePosition(int iPosition) {
    CATCollecImpl::CheckPosition("CATListVal::RemovePosition", iPosition, 1, Size(), Size());
    Erase(static_cast<size_t>(iPosition - 1));
  }
  void RemoveAll(CATCollec::MemoryHandling iMemory = CATCollec::ReleaseAllocation) {
    std::vector<T*> items;
    items.swap(_items);
    // The elements are destroyed in order, once the list is empty.
    for (T* item : items) item->~T();
    if (!_items.empty()) {
      // A destructor added elements: they keep their room, the rest is given back.
      for (T* item : items) _slots.Give(item);
      return;
    }
    if (iMemory == CATCollec::ReleaseAllocation) {
      _slots.ReleaseAll();
      _items.shrink_to_fit();
    } else {
      _slots.KeepNewest();
      items.clear();
      _items.swap(items);
    }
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
    std::vector<T*> kept;
    std::vector<T*> removed;
    kept.reserve(n);
    for (size_t i = 0; i < n; ++i) (state[i] == CATCollecImpl::kDuplicate ? removed : kept).push_back(_items[i]);
    _items.swap(kept);
    const int count = static_cast<int>(removed.size());
    if (ioRemoved && ioRemoved != this) {
      ioRemoved->_items.reserve(ioRemoved->_items.size() + removed.size());
      ioRemoved->_slots.Reserve(removed.size());
      for (T* r : removed) {
        ioRemoved->_items.push_back(ioRemoved->Make(std::move(*r)));
        Destroy(r);
      }
    } else {
      for (T* r : removed) Destroy(r);
    }
    return count;
  }

  void Swap(int iPosition1, int iPosition2) {
    CATCollecImpl::CheckPosition("CATListVal::Swap", iPosition1, 1, Size(), Size());
    CATCollecImpl::CheckPosition("CATListVal::Swap", iPosition2, 1, Size(), Size());
    std::swap(_items[static_cast<size_t>(iPosition1 - 1)], _items[static_cast<size_t>(iPosition2 - 1)]);
  }
  // Replaces the element at iPosition by a copy of iValue.
  void Replace(int iPosition, const T& iValue) {
    CATCollecImpl::CheckPosition("CATListVal::Replace", iPosition, 1, Size(), Size());
    T*& item = _items[static_cast<size_t>(iPosition - 1)];
    T* old = item;
    item = Make(iValue);  // iValue may be the element replaced
    Destroy(old);
  }
  void Reverse() {
    for (size_t i = 0, j = _items.size(); i + 1 < j; ++i, --j) std::swap(_items[i], _items[j - 1]);
  }

  // Sorts with iCompare, called as iCompare(T*, T*) or iCompare(T&, T&) (see
  // CATCollec.h for the convention). Stable.
  template <class F>
  void QuickSort(F iCompare) {
    // Sorted aside: a comparison that fails leaves the list as it was.
    std::vector<T*> sorted(_items);
    CATCollecImpl::MergeSort(sorted, [&](T* iA, T* iB) { return CATCollecImpl::CallCompare<T>(iCompare, *iA, *iB) < 0; });
    _items.swap(sorted);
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
  void Swap(CATListVal& ioOther) noexcept {
    _items.swap(ioOther._items);
    std::swap(_slots, ioOther._slots);
  }
  // Room in the vector of elements before an element is made for it, so that
  // an element made is always kept.
  void Room() {
    if (_items.size() == _items.capacity()) _items.reserve(_items.empty() ? 4 : 2 * _items.size());
  }
  template <class V>
  T* Make(V&& iValue) {
    void* room = _slots.Take();
    try {
      return ::new (room) T(std::forward<V>(iValue));
    } catch (...) {
      _slots.Give(room);
      throw;
    }
  }
  void Destroy(T* iItem) noexcept {
    iItem->~T();
    _slots.Give(iItem);
  }
  void Insert(size_t iIndex, const T& iValue) {
    Room();
    T* item = Make(iValue);
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(iIndex), item);
  }
  void Erase(size_t iIndex) {
    T* item = _items[iIndex];
    _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(iIndex));
    Destroy(item);
  }
  void DestroyAll() noexcept {
    for (T* item : _items) item->~T();
    _items.clear();
  }

  std::vector<T*> _items;
  CATCollecImpl::ElementSlots<T> _slots;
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
