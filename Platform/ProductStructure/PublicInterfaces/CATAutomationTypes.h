#ifndef CATAutomationTypes_h
#define CATAutomationTypes_h
// The value types of CATIA automation as the stand-in gives them: strings
// (CATBSTR), numbers (CATLONG), booleans (CAT_VARIANT_BOOL, -1 true, 0 false)
// and variants (CATVariant, here only a 16-bit integer or a string).
//
// Strings. A CATBSTR is a new UTF-16 buffer that its receiver frees with
// CATFreeString (null is the empty string). CATConvertToBSTR makes one from a
// CATUnicodeString, CATBuildFromBSTR reads one back. Automation calls never
// keep the strings passed in; strings they hand out belong to the caller.

#include "CATIADocument.h"
#include "CATUnicodeString.h"

typedef char16_t* CATBSTR;
typedef int CATLONG;

HRESULT CATConvertToBSTR(const CATUnicodeString& iString, CATBSTR* oBSTR);
CATUnicodeString CATBuildFromBSTR(const CATBSTR iBSTR);
void CATFreeString(CATBSTR iBSTR);

// A variant: the kind of value and the value.
enum CATVariantKind { CATVariantEmpty = 0, CATVariantShort = 2, CATVariantString = 8 };
struct CATVariant {
  CATVariantKind vt = CATVariantEmpty;
  short iVal = 0;
  CATUnicodeString strVal;
};
// A variant holding the 16-bit integer (item indexes are passed so).
CATVariant CATShortVariant(short iValue);

#endif
