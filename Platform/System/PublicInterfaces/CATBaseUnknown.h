#ifndef CATBaseUnknown_h
#define CATBaseUnknown_h
// The base of every component object.
//
// A component is one principal object (the implementation of its late type) plus
// the extension objects attached to it. One reference count serves the whole
// component: AddRef and Release on an extension act on the principal, and the
// extensions are destroyed with it. A new object starts with a count of one.
//
// QueryInterface on any part of a component asks one registry (CATMetaClass.h):
// the late type of the principal and then its base late types are searched for a
// class that declares the interface: first the implementation class itself, then
// the extensions of that late type in registration order. An extension instance is
// created the first time one of its interfaces is asked for and is kept for the
// life of the component, so the same interface of the same component always yields
// the same pointer. When nothing answers and the dictionary names a library for the
// late type and interface, that library is loaded and the search is repeated once.
//
// Interfaces derive virtually from CATBaseUnknown so that one class can implement
// several interfaces (and repeat the leading operations of another interface).
//
// The component model is used from one thread (the session's main thread).

#include <type_traits>

#include "IUnknown.h"

class CATMetaClass;
struct CATComponentExtensions;

extern const IID IID_CATBaseUnknown;

class CATBaseUnknown : public IUnknown {
 public:
  CATBaseUnknown();
  // A copy is a new component of its own: nothing of the source's state is shared.
  CATBaseUnknown(const CATBaseUnknown&);
  CATBaseUnknown& operator=(const CATBaseUnknown&);
  virtual ~CATBaseUnknown();

  HRESULT QueryInterface(const IID& iid, void** oppv) override;
  ULONG AddRef() override;
  ULONG Release() override;

  // Metaclass of this object's class, its class name, and kind-of test over the
  // class chain (class names, late-type names and base classes).
  virtual CATMetaClass* GetMetaObject() const;
  virtual const char* IsA() const;
  virtual int IsAKindOf(const char* iClassName) const;

  // The principal object of the component this object belongs to.
  CATBaseUnknown* GetImpl(int iFlag = 0) const;
  // 1 when the object belongs to the same component as this one (any of its
  // interfaces or extensions), else 0; a null object is never equal.
  int IsEqual(CATBaseUnknown* iObject) const;

  // The late type of the component (the principal's late type name).
  const char* GetLateType() const;

  static CATMetaClass* MetaObject();
  static const char* ClassName();
  static const IID& ClassId();

 private:
  friend struct CATComponentAccess;
  friend class CATBaseUnknown_var;
  CATBaseUnknown* _principal;          // null: this object is the principal
  CATComponentExtensions* _extensions;  // extensions of a principal, created on demand
  ULONG _refCount;
  bool _dying;
};

// Handles. CATBaseUnknown_var holds a counted reference to an object (or null).
// A typed handle X_var (declared with CATDeclareHandler) is the same object with
// the interface identifier of X: whatever it is constructed or assigned from, by
// pointer or by handle of any type, is queried for X, and the handle is null when
// the object does not implement X. The assignment rules live here, so a typed
// handle behaves the same when it is assigned through a CATBaseUnknown_var
// reference. Handles compare equal when they reach the same component.
class CATBaseUnknown_var {
 public:
  CATBaseUnknown_var() = default;
  CATBaseUnknown_var(CATBaseUnknown* iP) { Assign(iP); }
  CATBaseUnknown_var(const CATBaseUnknown_var& iV) { Assign(iV._Pointer); }
  // A move never queries: a generic handle takes any object as it is.
  CATBaseUnknown_var(CATBaseUnknown_var&& iV) noexcept { MoveOrCopyUntyped(iV); }
  virtual ~CATBaseUnknown_var() {
    if (_Pointer) Reset();
  }

  CATBaseUnknown_var& operator=(CATBaseUnknown* iP);
  CATBaseUnknown_var& operator=(const CATBaseUnknown_var& iV);
  // Queries (and may throw) when this handle is a typed one reached through a
  // CATBaseUnknown_var reference and iV holds another interface.
  CATBaseUnknown_var& operator=(CATBaseUnknown_var&& iV);

  CATBaseUnknown* operator->() const { return _Pointer; }
  operator CATBaseUnknown*() const { return _Pointer; }
  explicit operator bool() const { return _Pointer != nullptr; }
  int operator!() const { return _Pointer == nullptr; }

  static int IsSameComponent(const CATBaseUnknown* iA, const CATBaseUnknown* iB);

 protected:
  typedef CATBaseUnknown* (*Upcast)(void*);
  // Typed handles: set the interface once, in their constructors, before any
  // assignment.
  void SetType(const IID& iid, Upcast iUpcast) { _IID = &iid; _Upcast = iUpcast; }
  // Queries iSource for iid (the handle's interface) and holds the result; null
  // when iSource is null or does not implement it. Releases what was held.
  void CastTo(IUnknown* iSource, const IID& iid);
  // The same from a handle: a plain copy when it holds the same interface.
  void CastFrom(const CATBaseUnknown_var& iV);
  // Takes over what ioV holds when it holds the same interface (ioV becomes
  // null; never throws); otherwise queries like CastFrom, which may throw.
  void MoveFrom(CATBaseUnknown_var& ioV) {
    if (&ioV != this) MoveOrCast(ioV);
  }
  // The held pointer as the handle's interface type.
  void* TypedPointer() const { return _Typed; }
  // Holds iTyped, the handle's interface of an object that implements it
  // itself (iBase is the same pointer as CATBaseUnknown), without a query:
  // what a query of that object answers. Releases what was held.
  void HoldImplemented(void* iTyped, CATBaseUnknown* iBase) {
    if (iBase) iBase->CATBaseUnknown::AddRef();
    CATBaseUnknown* old = _Pointer;
    _Pointer = iBase;
    _Typed = iTyped;
    if (old) old->Release();
  }

  CATBaseUnknown* _Pointer = nullptr;

 private:
  void Assign(CATBaseUnknown* iP);
  bool SameInterface(const CATBaseUnknown_var& iV) const noexcept {
    return _IID == iV._IID || (_IID && iV._IID && *_IID == *iV._IID);
  }
  // Takes over what ioV holds; both hold the same interface.
  void Steal(CATBaseUnknown_var& ioV) noexcept;
  // For an untyped handle: takes over an untyped ioV, takes a reference to
  // what a typed one holds.
  void MoveOrCopyUntyped(CATBaseUnknown_var& ioV) noexcept;
  // Steals the same interface, else queries for this handle's interface.
  void MoveOrCast(CATBaseUnknown_var& ioV);
  void Reset() {
    CATBaseUnknown* old = _Pointer;
    _Pointer = nullptr;
    _Typed = nullptr;
    if (old) old->Release();
  }
  void* _Typed = nullptr;
  const IID* _IID = nullptr;
  Upcast _Upcast = nullptr;
};

inline int CATBaseUnknown_var::IsSameComponent(const CATBaseUnknown* iA, const CATBaseUnknown* iB) {
  if (!iA || !iB) return iA == iB;
  return (iA->_principal ? iA->_principal : iA) == (iB->_principal ? iB->_principal : iB);
}

// Handles (of any interface) and pointers compare equal when they reach the same
// component, or are both null. Templates over the exact handle types, so that no
// comparison is ambiguous with the handles' conversions to pointers.
template <class A>
using CATKDNHandle = std::enable_if_t<std::is_base_of_v<CATBaseUnknown_var, A>, int>;
template <class A, class B>
using CATKDNHandlePair =
    std::enable_if_t<std::is_base_of_v<CATBaseUnknown_var, A> && std::is_base_of_v<CATBaseUnknown_var, B>, int>;
template <class A, class B, CATKDNHandlePair<A, B> = 0>
inline bool operator==(const A& iA, const B& iB) {
  return CATBaseUnknown_var::IsSameComponent(iA.operator->(), iB.operator->());
}
template <class A, class B, CATKDNHandlePair<A, B> = 0>
inline bool operator!=(const A& iA, const B& iB) {
  return !CATBaseUnknown_var::IsSameComponent(iA.operator->(), iB.operator->());
}
template <class A, CATKDNHandle<A> = 0>
inline bool operator==(const A& iA, CATBaseUnknown* iB) {
  return CATBaseUnknown_var::IsSameComponent(iA.operator->(), iB);
}
template <class A, CATKDNHandle<A> = 0>
inline bool operator!=(const A& iA, CATBaseUnknown* iB) {
  return !CATBaseUnknown_var::IsSameComponent(iA.operator->(), iB);
}

// The null handle.
extern const CATBaseUnknown_var NULL_var;

#endif
