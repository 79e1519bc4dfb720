#ifndef CATNumericLocale_h
#define CATNumericLocale_h
// The numeric locale of the C run-time (LC_NUMERIC): it decides the decimal
// point that printf- and scanf-style conversions of numbers use.
//
// Scope objects that convert numbers save CATGetNumericLocale(), switch to "C"
// with CATSetNumericLocale and restore the saved name afterwards.

#include <string>

// Name of the numeric locale in force (a copy; "C" when the query fails).
std::string CATGetNumericLocale();
// Switches the numeric locale; false (and nothing changed) for a name the
// system does not know. A null name is refused.
bool CATSetNumericLocale(const char* iName);
// The decimal point of the numeric locale in force.
char CATGetDecimalPoint();
// For tests: the name of an installed locale whose decimal point is ',', or ""
// when none of the usual ones is installed. Changes nothing.
std::string CATFindDecimalCommaLocale();

#endif
