#ifndef KDNNotifClassMacros_h
#define KDNNotifClassMacros_h
// Registration of the notification classes: like CATImplementClass for an
// implementation, but the class cannot be created by name (no creation
// function), although it has a default constructor.

#include "CATMetaClass.h"

#define KDNImplementNotificationClass(Class, Base)                                                 \
  CATMetaClass* Class::MetaObject() {                                                              \
    static CATMetaClass* meta = CATComponentDetail::MakeClassMeta(                                 \
        #Class, CATClassKind_Implementation, Base::MetaObject(), nullptr, nullptr);                \
    return meta;                                                                                   \
  }                                                                                                \
  const char* Class::ClassName() { return #Class; }                                                \
  CATMetaClass* Class::GetMetaObject() const { return Class::MetaObject(); }                       \
  const char* Class::IsA() const { return #Class; }                                                \
  int Class::IsAKindOf(const char* iName) const { return Class::MetaObject()->IsAKindOf(iName); } \
  static CATMetaClass* const KDNRegistered_##Class = Class::MetaObject()

#endif
