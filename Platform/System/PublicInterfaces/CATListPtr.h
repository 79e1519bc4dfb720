#ifndef CATListPtr_h
#define CATListPtr_h
// Pointer list: an ordered, 1-based list of pointers to T that never owns,
// copies or destroys the objects pointed to. It is the raw collection of T*
// (all operations in CATRawColl.h).
//
// A list for a class Foo is named CATListPtrFoo:
//   CATLISTP_DECLARE(Foo)      // typedef CATListPtr<Foo> CATListPtrFoo;

#include "CATRawColl.h"

template <class T>
using CATListPtr = CATRawColl<T*>;

// The named lists are classes (not typedefs), so that headers can declare them
// with "class CATListPtrKDNFoo;" without including them.
#define CATLISTP_DECLARE(Type)                                                  \
  class CATListPtr##Type : public CATListPtr<Type> {                            \
   public:                                                                      \
    using CATListPtr<Type>::CATListPtr;                                         \
    CATListPtr##Type() = default;                                               \
    CATListPtr##Type(const CATListPtr<Type>& iOther) : CATListPtr<Type>(iOther) {} \
  };
// Kept for sources written with a separate definition line; nothing to do.
#define CATLISTP_DEFINE(Type)

#endif
