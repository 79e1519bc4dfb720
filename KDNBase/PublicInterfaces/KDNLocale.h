#ifndef KDNLocale_h
#define KDNLocale_h
// Scope object that switches the numeric locale to "C" while numbers are
// converted to or from text, so that "." is the decimal point:
//
//   {
//     KDNLocale locale;
//     usValue.BuildFromNum(dValue, "%.16g");
//   }  // the numeric locale in force before is back
//
// The first object of the process writes, through the trace gate, the line
// "KDNLocale::KDNLocale -> decimal point '<saved locale name>'"; later objects
// never write it, whether or not tracing was on for the first one.
// Nested objects restore in reverse order.

#include "CATString.h"

class KDNLocale {
 public:
  KDNLocale();
  ~KDNLocale();

  // Test only: the next object writes its line again.
  static void ResetForTests();

 private:
  KDNLocale(const KDNLocale&) = delete;
  KDNLocale& operator=(const KDNLocale&) = delete;

  CATString m_SavedNumericLocale;
  static unsigned char s_bAlreadyLogged;
};

#endif
