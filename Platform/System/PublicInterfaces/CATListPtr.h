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

#define CATLISTP_DECLARE(Type) typedef CATListPtr<Type> CATListPtr##Type;
// Kept for sources written with a separate definition line; nothing to do.
#define CATLISTP_DEFINE(Type)

#endif
