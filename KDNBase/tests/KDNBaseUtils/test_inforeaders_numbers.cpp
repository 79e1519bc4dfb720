// The reader of numbers stored as text: what it takes and what it refuses,
// in the "C" locale and in a locale whose decimal separator is a comma.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "CATUnicodeString.h"
#include "KDNStringUtil.h"

namespace {

// The value counts only when read is 1; for refused text the output must stay as it was.
struct NumberCase {
  const char* text;
  int read;
  double value;
};

const NumberCase kNumberCases[] = {
    {"1000.5", 1, 1000.5},  {"-2.5e-3", 1, -0.0025}, {"+7", 1, 7},      {"0", 1, 0},
    {"  12.25\t", 1, 12.25}, {"1E3", 1, 1000},        {".5", 1, 0.5},    {"5.", 1, 5},
    {"", 0, 0},             {"   ", 0, 0},           {"nan", 0, 0},     {"NaN", 0, 0},
    {"inf", 0, 0},          {"-Infinity", 0, 0},     {"1e999", 0, 0},   {"12abc", 0, 0},
    {"1,5", 0, 0},          {"0x10", 0, 0},          {"1 2", 0, 0},     {"+-1", 0, 0},
    {"++1", 0, 0},          {"e5", 0, 0},            {"1e", 0, 0},      {"\xC2\xB9", 0, 0},
};

void ExpectTable() {
  for (const NumberCase& c : kNumberCases) {
    // No row has this value, so an output that was written by mistake, even with 0, is noticed.
    double dValue = -42.0;
    EXPECT_EQ(c.read, KDNStringUtil::ReadFiniteNumber(CATUnicodeString(c.text), &dValue)) << "'" << c.text << "'";
    if (c.read) {
      EXPECT_DOUBLE_EQ(c.value, dValue) << "'" << c.text << "'";
    } else {
      EXPECT_EQ(-42.0, dValue) << "refused text changed the output: '" << c.text << "'";
    }
  }
}

// Switches the numeric locale for the test and back.
class NumericLocale {
 public:
  explicit NumericLocale(const char* iName) {
    // With a null name setlocale only asks. The text it returns may be overwritten by the next
    // call, so it is copied before the switch.
    const char* pcCurrent = std::setlocale(LC_NUMERIC, nullptr);
    m_Saved = pcCurrent ? pcCurrent : "C";
    m_bSet = std::setlocale(LC_NUMERIC, iName) != nullptr;
  }
  // Restores the locale on every way out of the scope, also when an ASSERT returns early.
  ~NumericLocale() { std::setlocale(LC_NUMERIC, m_Saved.c_str()); }
  bool IsSet() const { return m_bSet; }

 private:
  std::string m_Saved;
  bool m_bSet = false;
};

}  // namespace

TEST(InfoReadersNumbers, ReadsDecimalNumbersAndRefusesEverythingElse) {
  NumericLocale Locale("C");
  ASSERT_TRUE(Locale.IsSet());
  ExpectTable();
  // Valid text without an output is refused, not read.
  EXPECT_EQ(0, KDNStringUtil::ReadFiniteNumber(CATUnicodeString("1"), nullptr));
}

// The first installed candidate decides and the rest are not tried. The whole table must hold
// unchanged: "1000.5" is still read and "1,5" still refused, though the C library's own reading
// would now follow the comma.
TEST(InfoReadersNumbers, TheDecimalPointHoldsInACommaLocale) {
  const char* const Candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"};
  for (const char* pcName : Candidates) {
    NumericLocale Locale(pcName);
    if (!Locale.IsSet()) continue;
    ASSERT_STREQ(",", std::localeconv()->decimal_point) << pcName;
    ExpectTable();
    return;
  }
  GTEST_SKIP() << "no locale with a decimal comma is installed";
}
