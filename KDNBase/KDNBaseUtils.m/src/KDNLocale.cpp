// Numeric locale "C" for the life of a scope.

#include "KDNLocale.h"

#include "CATNumericLocale.h"
#include "KDNDebugUtil.h"

// The constructor saves the current numeric locale before setting "C" and the destructor restores
// it, so scopes must end in reverse order; the flag limits tracing to the first construction.
unsigned char KDNLocale::s_bAlreadyLogged = 0;

KDNLocale::KDNLocale() : m_SavedNumericLocale(CATGetNumericLocale().c_str()) {
  if (!s_bAlreadyLogged) {
    s_bAlreadyLogged = 1;
    KDN_TRACE_LINE("KDNLocale::KDNLocale -> decimal point '", m_SavedNumericLocale, "'");
  }
  CATSetNumericLocale("C");
}

KDNLocale::~KDNLocale() { CATSetNumericLocale(m_SavedNumericLocale.CastToCharPtr()); }

void KDNLocale::ResetForTests() { s_bAlreadyLogged = 0; }
