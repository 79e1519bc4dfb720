#ifndef CATMetaClass_h
#define CATMetaClass_h
// Metaclasses, class registration and the dictionary.
//
// Every registered class (implementation, data or code extension) and every
// interface has one CATMetaClass. Registration happens in static initialisers
// (CATImplementClass, CATImplementBOA, CATImplementInterface); the registries are
// function-local statics, so the order of initialisation across files and
// libraries does not matter.
//
// Late types. An implementation class defines the late type of its own name (or
// the name given as its fourth argument); its base class, when registered, is its
// base late type. Extensions name the late type they extend.
//
// Dictionary. Text files "*.dico" in the folders of the environment variable
// "CATDictionaryPath" (':'-separated), else in "../resources/dictionary" beside
// the directory holding this library. One entry per line:
//     <late type or class> <interface or "CATICreateInstance"> <library>
// '#' starts a comment. The library is named without "lib" and ".so" and is looked
// for in the directory of this library, then through the loader's search path.
// When a query or an instantiation misses and the dictionary names a library not
// yet loaded for that late type, the library is loaded and the request repeated.

#include <type_traits>

#include "CATBaseUnknown.h"

enum CATClassKind {
  CATClassKind_Implementation = 1,
  CATClassKind_DataExtension = 2,
  CATClassKind_CodeExtension = 4,
  CATClassKind_Interface = 8
};

extern const CLSID CLSID_CATMetaClass;

class CATMetaClass {
 public:
  CATMetaClass(const IID* iClassId, const char* iClassName, CATMetaClass* iBase,
               CATMetaClass* iBase2, int iKind);

  const IID& GetClassId() const { return *_classId; }
  const char* IsA() const { return _name; }
  const char* GetClassName() const { return _name; }
  int GetTypeOfClass() const { return _kind; }
  CATMetaClass* GetMetaObjectOfBaseClass() const { return _base; }
  CATMetaClass* GetMetaObjectOfBaseClass2() const { return _base2; }

  // The late type: the extended late type of an extension, the late type an
  // implementation defines; null for interfaces and unregistered classes.
  const char* GetLateType() const { return _lateType; }
  void SetLateType(const char* iLateType) { _lateType = iLateType; }

  void SetFWname(const char* iName) { _fwName = iName; }
  const char* GetFWname() const { return _fwName; }

  // The alias of an automation interface: the type name under which macros
  // see it (set by CATImplementAutomationInterface); null for every other
  // metaclass.
  void SetAlias(const char* iAlias) { _alias = iAlias; }
  const char* GetAlias() const { return _alias; }

  // Kind-of test over this class and its bases (class and late-type names).
  int IsAKindOf(const char* iName) const;

 private:
  const IID* _classId;
  const char* _name;
  CATMetaClass* _base;
  CATMetaClass* _base2;
  int _kind;
  const char* _lateType = nullptr;
  const char* _fwName = nullptr;
  const char* _alias = nullptr;
};

// ---- registration (called by the macros below) ----

typedef CATBaseUnknown* (*CATCreateFunction)();
typedef void* (*CATInterfaceCaster)(CATBaseUnknown*);

// Registers a class with its metaclass and factory (null when it cannot be
// created by name).
void CATRegisterClass(CATMetaClass* iMeta, CATCreateFunction iCreate);
// Declares that iMeta's class implements the interface iid; iCast turns an object
// of that class into the interface pointer.
void CATRegisterClassInterface(CATMetaClass* iMeta, const IID& iid, CATInterfaceCaster iCast);

// Enters an extension class (data or code) as an extension of one more late
// type than the one it was registered with; its metaclass keeps that first
// one as its late type. Ignored for implementations and interfaces.
void CATRegisterClassExtension(CATMetaClass* iMeta, const char* iLateType);

// Enters an interface (or class) metaclass in the dictionary of identifiers.
void AddDictionary(const IID& iId, const CLSID& iClsid, const char* iClassName,
                   const char* iKey, const char* iLibName, CATMetaClass* iMeta,
                   const char* iS1, const char* iS2, int i1, int i2, int i3,
                   const char* iS3);

class CATFillDictionary {
 public:
  CATFillDictionary(const IID& iId, const CLSID& iClsid, CATMetaClass* iMeta, const char* iLib);
};

// Looks up a registered interface or class by identifier or name; null if none.
CATMetaClass* CATGetMetaClassOfIID(const IID& iId);
CATMetaClass* CATGetMetaClassByName(const char* iName);

// Creates a component of the late type iLateType (loading its library through
// the dictionary when needed) and queries it for iid. On success *oppv holds one
// reference; the creation reference is released. A late type that no class
// implements but that data extensions extend gives a bare component of that
// late type, whose interfaces are those of its extensions.
HRESULT CATInstantiateComponent(const char* iLateType, const IID& iid, void** oppv);

// Loads a library by name (see above); false if it cannot be loaded.
bool CATLoadLibraryByName(const char* iLibName);

// Re-reads the dictionary files (for tests that change CATDictionaryPath).
void CATReloadDictionary();

// Loads every library the dictionary names for the late type iLateType (its
// entries of any interface) that is not loaded yet; whether one was loaded.
// The object modeler calls it before it makes a document of a program's own
// type, so that the program's extensions of that late type are there before
// the modeler's own extensions of "CATDocument" could answer for them.
//
// Extensions of every component: an extension registered for the late type
// "CATBaseUnknown" answers its interfaces on every component whose own late
// types (and their bases) do not.
bool CATLoadLibrariesOfLateType(const char* iLateType);

// ---- macros ----

#define CATNull 0
#define CATKDNInternalStr(x) #x

// Inside a class derived from CATBaseUnknown.
#define CATDeclareClass                                  \
 public:                                                 \
  static CATMetaClass* MetaObject();                     \
  static const char* ClassName();                        \
  CATMetaClass* GetMetaObject() const override;          \
  const char* IsA() const override;                      \
  int IsAKindOf(const char* iName) const override

namespace CATComponentDetail {
template <class T>
CATBaseUnknown* Create() {
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    return new T();
  else
    return nullptr;
}
template <class T>
constexpr CATCreateFunction Factory() {
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    return &Create<T>;
  else
    return nullptr;
}
const char* ExtendedName(const char* iToken);
CATMetaClass* MakeClassMeta(const char* iName, int iKind, CATMetaClass* iBase,
                            const char* iExtended, CATCreateFunction iCreate);
}  // namespace CATComponentDetail

// CATImplementClass(Class, Implementation|DataExtension|CodeExtension, BaseClass, LateType)
// For an implementation, LateType is CATNull (the late type is the class name) or
// the name of the late type it defines. For an extension, the late type extended.
// A class with a public default constructor can be created by name (extensions
// must have one; a class of a source's unnamed namespace may never ask its own
// name, hence ClassName may stay unused); CATImplementClassNotCreatable registers a class whose creation
// function returns null.
#define CATKDNImplementClassWith(Class, Kind, Base, Extended, Factory)                      \
  CATMetaClass* Class::MetaObject() {                                                      \
    static CATMetaClass* meta = CATComponentDetail::MakeClassMeta(                         \
        #Class, CATClassKind_##Kind, Base::MetaObject(),                                   \
        CATComponentDetail::ExtendedName(CATKDNInternalStr(Extended)), Factory);           \
    return meta;                                                                           \
  }                                                                                        \
  [[maybe_unused]] const char* Class::ClassName() { return #Class; }                       \
  CATMetaClass* Class::GetMetaObject() const { return Class::MetaObject(); }               \
  const char* Class::IsA() const { return #Class; }                                        \
  int Class::IsAKindOf(const char* iName) const { return Class::MetaObject()->IsAKindOf(iName); } \
  static CATMetaClass* const CATKDNRegistered_##Class = Class::MetaObject()

#define CATImplementClass(Class, Kind, Base, Extended) \
  CATKDNImplementClassWith(Class, Kind, Base, Extended, CATComponentDetail::Factory<Class>())

#define CATImplementClassNotCreatable(Class, Kind, Base, Extended) \
  CATKDNImplementClassWith(Class, Kind, Base, Extended, nullptr)

// Declares Class (an extension, registered by CATImplementClass) an extension
// of the late type LateType as well.
#define CATAddClassExtension(Class, LateType)                  \
  static const int CATKDNAddExtension_##Class##_##LateType =    \
      (CATRegisterClassExtension(Class::MetaObject(), #LateType), 0)

// Declares that Class (derived from Interface) implements Interface.
#define CATImplementBOA(Interface, Class)                                                  \
  static const int CATKDNBOA_##Interface##_##Class = (CATRegisterClassInterface(           \
      Class::MetaObject(), IID_##Interface,                                                \
      [](CATBaseUnknown* p) -> void* {                                                     \
        Class* c = dynamic_cast<Class*>(p);                                                \
        return c ? static_cast<void*>(static_cast<Interface*>(c)) : nullptr;               \
      }), 0)

// The same, named as the interface-forwarding declarations of the platform.
#define CATImplementTIE(Interface, Class) CATImplementBOA(Interface, Class)

#endif
