#ifndef CATHashTab_h
#define CATHashTab_h
// Typed hash tables: CATHashTab<Elem> is a CATHashTable of Elem pointers with
// typed operations and callbacks. It adds no data, so every typed table has
// the layout and behaviour of CATHashTable (see there for semantics, memory
// and iteration).
//
// A table of a derived element class can stand for a table of its base
// element class: CATHashTab<Derived, CATHashTab<Base>> derives from
// CATHashTab<Base>, so an operation taking CATHashTab<Base>* accepts it.
// Elements are always stored as pointers to the root element class of that
// chain, and the typed operations convert with static_cast, so an element
// reached through the base table is the same object. A table must hold only
// elements of its own class (the callbacks and ApplyDelete treat them so).
//
// The CAA names:
//   CATHTAB_DECLARE(KDNValue)                          // CATHashTabKDNValue
//   CATHTAB_DECLARE_DERIVED(KDNStringValue, KDNValue)  // CATHashTabKDNStringValue,
//                                                      // usable as CATHashTabKDNValue
//
// Callbacks: unsigned int Hash(E*) and int Compare(E*, E*) (0 when equal),
// where E is the element class, a base class of it or void (const allowed).

#include <type_traits>
#include <vector>

#include "CATHashTable.h"

template <class T, class Base>
class CATHashTab;

namespace CATHashTabImpl {
template <class Base, class T>
struct Root {
  typedef typename Base::RootElement type;
};
template <class T>
struct Root<CATHashTable, T> {
  typedef T type;
};
}  // namespace CATHashTabImpl

template <class T, class Base = CATHashTable>
class CATHashTab : public Base {
 public:
  typedef T Element;
  typedef typename CATHashTabImpl::Root<Base, T>::type RootElement;

  // Pointer identity for hash and equality.
  explicit CATHashTab(int iDimension = 0) : Base(CATHashTable::UntypedCallbacks(nullptr, nullptr), iDimension) {}

  template <class H, class C>
    requires(std::is_convertible_v<T*, H*> && std::is_convertible_v<T*, C*>)
  CATHashTab(unsigned int (*iHash)(H*), int (*iCompare)(C*, C*), int iDimension = 0)
      : Base(MakeCallbacks(iHash, iCompare), iDimension) {}

  template <class H, class C>
    requires(std::is_convertible_v<T*, H*> && std::is_convertible_v<T*, C*>)
  CATHashTab(int iDimension, unsigned int (*iHash)(H*), int (*iCompare)(C*, C*))
      : Base(MakeCallbacks(iHash, iCompare), iDimension) {}

  CATHashTab(const CATHashTab&) = default;
  CATHashTab(CATHashTab&&) noexcept = default;
  // The table becomes a copy of iOther: the same element pointers (not copies
  // of the elements) in the same order, with iOther's callbacks.
  CATHashTab& operator=(const CATHashTab&) = default;
  CATHashTab& operator=(CATHashTab&&) noexcept = default;
  ~CATHashTab() override = default;

  // 1 when inserted; 0 when iElem is null or an equal element is stored.
  int Insert(T* iElem) { return CATHashTable::Insert(ToStored(iElem)); }
  T* Locate(T* iElem) const { return FromStored(CATHashTable::Locate(ToStored(iElem))); }
  T* KeyLocate(unsigned int iHash) const { return FromStored(CATHashTable::KeyLocate(iHash)); }
  // Removes the stored element equal to iElem and returns it (not destroyed).
  T* Remove(T* iElem) { return FromStored(CATHashTable::Remove(ToStored(iElem))); }
  T* Next(const T* iPrevious) const { return FromStored(CATHashTable::Next(ToStoredConst(iPrevious))); }
  T* Next(int& ioPosition) const { return FromStored(CATHashTable::Next(ioPosition)); }
  T* Get(int iIndex) const { return FromStored(CATHashTable::Get(iIndex)); }

  // Calls iFunction (or the member function iMember) on each element in turn
  // until one returns non-zero; returns that value, or 0. The element given may
  // be removed by the call.
  int Apply(int (*iFunction)(T*)) {
    int position = 0;
    while (T* elem = Next(position)) {
      int result = iFunction(elem);
      if (result) return result;
    }
    return 0;
  }
  int Apply(int (T::*iMember)()) {
    int position = 0;
    while (T* elem = Next(position)) {
      int result = (elem->*iMember)();
      if (result) return result;
    }
    return 0;
  }
  int Apply(int (T::*iMember)() const) {
    int position = 0;
    while (T* elem = Next(position)) {
      int result = (elem->*iMember)();
      if (result) return result;
    }
    return 0;
  }

  // Destroys every element (delete, through T) and empties the table. The
  // table is emptied first, so a destructor never meets a table that still
  // holds its element.
  void ApplyDelete() {
    std::vector<T*> elements;
    elements.reserve(static_cast<size_t>(this->Size()));
    int position = 0;
    while (T* elem = Next(position)) elements.push_back(elem);
    CATHashTable::RemoveAll();
    for (T* elem : elements) delete elem;
  }

 protected:
  CATHashTab(const CATHashTable::Callbacks& iCallbacks, int iDimension) : Base(iCallbacks, iDimension) {}

 private:
  template <class X, class Y>
  friend class CATHashTab;

  static void* ToStored(T* iElem) { return static_cast<void*>(static_cast<RootElement*>(iElem)); }
  static const void* ToStoredConst(const T* iElem) {
    return static_cast<const void*>(static_cast<const RootElement*>(iElem));
  }
  static T* FromStored(void* iStored) { return static_cast<T*>(static_cast<RootElement*>(iStored)); }

  template <class H>
  static unsigned int CallHash(CATHashTable::AnyFunction iHash, void* iElem) {
    return reinterpret_cast<unsigned int (*)(H*)>(iHash)(FromStored(iElem));
  }
  template <class C>
  static int CallCompare(CATHashTable::AnyFunction iCompare, void* iElem1, void* iElem2) {
    return reinterpret_cast<int (*)(C*, C*)>(iCompare)(FromStored(iElem1), FromStored(iElem2));
  }
  template <class H, class C>
  static CATHashTable::Callbacks MakeCallbacks(unsigned int (*iHash)(H*), int (*iCompare)(C*, C*)) {
    CATHashTable::Callbacks callbacks = CATHashTable::UntypedCallbacks(nullptr, nullptr);
    if (iHash) {
      callbacks.hash = reinterpret_cast<CATHashTable::AnyFunction>(iHash);
      callbacks.hashThunk = &CallHash<H>;
    }
    if (iCompare) {
      callbacks.compare = reinterpret_cast<CATHashTable::AnyFunction>(iCompare);
      callbacks.compareThunk = &CallCompare<C>;
    }
    return callbacks;
  }
};

// The named tables are classes (not typedefs), so that headers can declare them
// with "class CATHashTabKDNValue;" without including them.
#define CATHTAB_DECLARE(Elem)                                              \
  class CATHashTab##Elem : public CATHashTab<Elem> {                       \
   public:                                                                 \
    using CATHashTab<Elem>::CATHashTab;                                    \
    CATHashTab##Elem() = default;                                          \
  };
#define CATHTAB_DECLARE_DERIVED(Elem, BaseElem)                            \
  class CATHashTab##Elem : public CATHashTab<Elem, CATHashTab##BaseElem> { \
   public:                                                                 \
    using CATHashTab<Elem, CATHashTab##BaseElem>::CATHashTab;              \
    CATHashTab##Elem() = default;                                          \
  };

#endif
