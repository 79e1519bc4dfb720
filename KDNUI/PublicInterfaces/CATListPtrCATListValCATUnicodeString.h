#ifndef CATListPtrCATListValCATUnicodeString_h
#define CATListPtrCATListValCATUnicodeString_h
// Pointer list of text lists (CATListPtr.h): rows of texts, each row a list
// that the list does not own.

#include "CATListOfCATUnicodeString.h"
#include "CATListPtr.h"

CATLISTP_DECLARE(CATListValCATUnicodeString)

#endif
