// The numeric locale of the C run-time.

#include "CATNumericLocale.h"

#include <clocale>

// Queries, sets and probes the process-wide LC_NUMERIC locale; the search for a comma locale
// switches it briefly, so other threads formatting numbers meanwhile would see the change.
std::string CATGetNumericLocale() {
  // A null locale only queries; the name is copied because a later setlocale may overwrite its
  // buffer.
  const char* name = std::setlocale(LC_NUMERIC, nullptr);
  return name ? std::string(name) : std::string("C");
}

bool CATSetNumericLocale(const char* iName) {
  if (!iName) return false;
  return std::setlocale(LC_NUMERIC, iName) != nullptr;
}

char CATGetDecimalPoint() {
  const lconv* conv = std::localeconv();
  return (conv && conv->decimal_point && conv->decimal_point[0]) ? conv->decimal_point[0] : '.';
}

std::string CATFindDecimalCommaLocale() {
  static const char* const kCandidates[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8",
                                            "fr_FR.utf8",  "fr_FR",      "nl_NL.UTF-8", "it_IT.UTF-8"};
  std::string saved = CATGetNumericLocale();
  std::string found;
  for (const char* name : kCandidates) {
    // A failed setlocale leaves the locale unchanged, so there is nothing to restore here.
    if (!std::setlocale(LC_NUMERIC, name)) continue;
    bool comma = CATGetDecimalPoint() == ',';
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (comma) {
      found = name;
      break;
    }
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
  return found;
}
