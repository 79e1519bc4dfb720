#ifndef CATMacForIUnknown_h
#define CATMacForIUnknown_h
// Declaring interfaces and their handles.
//
//   class ExportedByX KDNINode : public CATBaseUnknown {   // virtual base, see below
//     CATDeclareInterface;
//    public:
//     virtual HRESULT GetPdmClass(CATUnicodeString* o) = 0;
//   };
//   CATDeclareHandler(KDNINode, CATBaseUnknown);
//
// and in one source file:
//   CATImplementInterface(KDNINode, CATBaseUnknown);
//   CATImplementHandler(KDNINode, CATBaseUnknown);
//
// Interfaces derive from CATBaseUnknown virtually (write "public virtual
// CATBaseUnknown"), so that one class can implement several of them.
//
// CATImplementInterface makes the interface's metaclass on first use (kind 8,
// framework "External"), enters it in the dictionary of identifiers and, at load
// time, constructs one CATFillDictionary object for it.

#include "CATMetaClass.h"

#define CATDeclareInterface               \
 public:                                  \
  static CATMetaClass* MetaObject();      \
  static const IID& ClassId();            \
  static const char* ClassName();         \
  static CATMetaClass* meta_object

#define CATImplementInterface(Interface, Base) CATKDNImplementInterfaceAliased(Interface, Base, nullptr)

// An automation interface (one derived from CATIABase): as above, and its
// metaclass carries the automation name, the type name macros see, as its
// alias.
#define CATImplementAutomationInterface(Interface, Base, AutomationName) \
  CATKDNImplementInterfaceAliased(Interface, Base, AutomationName)

#define CATKDNImplementInterfaceAliased(Interface, Base, Alias)                                  \
  CATMetaClass* Interface::meta_object = nullptr;                                                \
  CATMetaClass* Interface::MetaObject() {                                                        \
    if (meta_object) return meta_object;                                                         \
    meta_object = new CATMetaClass(&IID_##Interface, #Interface, Base::MetaObject(), nullptr,    \
                                   CATClassKind_Interface);                                      \
    AddDictionary(IID_##Interface, CLSID_CATMetaClass, #Interface, "MetaObject", nullptr,       \
                  meta_object, nullptr, nullptr, 1, 0, 2, nullptr);                              \
    meta_object->SetFWname("External");                                                          \
    meta_object->SetAlias(Alias);                                                                \
    return meta_object;                                                                          \
  }                                                                                              \
  const IID& Interface::ClassId() { return MetaObject()->GetClassId(); }                         \
  const char* Interface::ClassName() { return MetaObject()->GetClassName(); }                    \
  static CATFillDictionary CATKDNFill_##Interface(IID_##Interface, CLSID_CATMetaClass,          \
                                                  Interface::MetaObject(), nullptr)

// The typed handle X_var. Base is accepted for symmetry with the interface
// declaration; every handle derives from CATBaseUnknown_var.
#define CATDeclareHandler(Interface, Base)                                                       \
  class Interface##_var : public CATBaseUnknown_var {                                            \
   public:                                                                                       \
    Interface##_var() { Init(); }                                                                \
    Interface##_var(std::nullptr_t) { Init(); }                                                  \
    Interface##_var(Interface* iP) { Init(); __CastTo(iP); }                                     \
    Interface##_var(CATBaseUnknown* iP) { Init(); __CastTo(iP); }                                \
    Interface##_var(const Interface##_var& iV) : CATBaseUnknown_var() { Init(); CastFrom(iV); }         \
    Interface##_var(const CATBaseUnknown_var& iV) { Init(); CastFrom(iV); }                       \
    Interface##_var(Interface##_var&& iV) noexcept { Init(); MoveFrom(iV); }                     \
    Interface##_var& operator=(Interface##_var&& iV) noexcept { MoveFrom(iV); return *this; }    \
    Interface##_var& operator=(std::nullptr_t) { __CastTo(nullptr); return *this; }             \
    Interface##_var& operator=(Interface* iP) { __CastTo(iP); return *this; }                    \
    Interface##_var& operator=(CATBaseUnknown* iP) { __CastTo(iP); return *this; }               \
    Interface##_var& operator=(const Interface##_var& iV) { CastFrom(iV); return *this; }   \
    Interface##_var& operator=(const CATBaseUnknown_var& iV) { CastFrom(iV); return *this; }   \
    Interface* operator->() const { return static_cast<Interface*>(TypedPointer()); }            \
    /* A handle on an object that implements the interface itself (by       */                  \
    /* inheritance, its query answering that very pointer): no query made.  */                  \
    static Interface##_var OfImplementation(Interface* iP) {                                     \
      Interface##_var v;                                                                         \
      v.HoldImplemented(iP, iP ? static_cast<CATBaseUnknown*>(iP) : nullptr);                    \
      return v;                                                                                  \
    }                                                                                            \
    operator Interface*() const { return static_cast<Interface*>(TypedPointer()); }              \
    /* Against a raw pointer of the same interface: exact, so never ambiguous. */                \
    friend bool operator==(const Interface##_var& iA, Interface* iB) {                           \
      return IsSameComponent(iA._Pointer, iB ? static_cast<const CATBaseUnknown*>(iB) : nullptr); \
    }                                                                                            \
    friend bool operator!=(const Interface##_var& iA, Interface* iB) { return !(iA == iB); }     \
                                                                                                 \
   private:                                                                                      \
    void Init() {                                                                                \
      SetType(IID_##Interface,                                                                   \
              [](void* p) -> CATBaseUnknown* { return static_cast<Interface*>(p); });            \
    }                                                                                            \
    void __CastTo(IUnknown* iP) { CastTo(iP, IID_##Interface); }                                \
  }

// Kept for symmetry with the platform's declarations; the handle is complete in
// its declaration.
#define CATImplementHandler(Interface, Base) \
  static_assert(sizeof(Interface##_var) > 0, "handle declared")

#endif
