// The rename rule of the duplicate-structure dialog: a search pattern and a
// replacement pattern with "*" as wildcard applied to a part number.

#include <gtest/gtest.h>

#include <string>

#include "KDNStringUtil.h"
#include "KDNTestSupport.h"

using kdn_test::ErrorTextOf;
using kdn_test::Narrow;

namespace {

TEST(KDNStringUtilWildcard, RenameRules) {
  struct Case {
    const char* search;
    const char* source;
    const char* replace;
    const char* result;  // nullptr: the rule does not fit
  } const cases[] = {
      // Prefix, suffix and infix rules.
      {"AB*", "AB123", "XY*", "XY123"},
      {"*-01", "P100-01", "*-02", "P100-02"},
      {"*", "123", "N-*", "N-123"},
      {"A*B", "A1B", "X*", "X1"},
      {"*X*", "aXb", "P*Q*", "PaQb"},
      {"AB*CD", "AB12CD", "Z*Y", "Z12Y"},
      {"AB*", "AB", "XY*", "XY"},  // the wildcard may stand for nothing
      {"*", "", "N-*", "N-"},
      // Literal rules: the whole source must match.
      {"ABC", "ABC", "XYZ", "XYZ"},
      {"ABC", "ABCD", "XYZ", nullptr},
      {"ABC", "XABC", "XYZ", nullptr},
      // An empty search pattern gives the empty text.
      {"", "anything", "X*", ""},
      // The first literal segment must start the source.
      {"AB*", "CAB1", "XY*", nullptr},
      // The replacement must have as many wildcards.
      {"A*B*", "A1B2", "X*", nullptr},
      {"*", "123", "N-", nullptr},
      {"AB", "AB", "X*", nullptr},
      // Only the first occurrence after a wildcard is tried.
      {"*A", "xAyA", "*B", nullptr},
      {"*A*", "xAyA", "*B*", "xByA"},
      // Non-ASCII texts.
      {"\xc3\x84*", "\xc3\x84\xe2\x82\xac", "\xc3\x96*", "\xc3\x96\xe2\x82\xac"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.search) + " -> " + c.replace + " on " + c.source);
    CATUnicodeString usTarget = "untouched";
    const HRESULT hr = KDNStringUtil::ReplaceWithWildcard(c.search, c.source, c.replace, &usTarget);
    if (c.result) {
      EXPECT_EQ(hr, S_OK);
      EXPECT_EQ(Narrow(usTarget), c.result);
    } else {
      EXPECT_EQ(ErrorTextOf(hr, "plain failure"), "plain failure");
      EXPECT_EQ(Narrow(usTarget), "untouched");
    }
  }
  EXPECT_EQ(ErrorTextOf(KDNStringUtil::ReplaceWithWildcard("*", "a", "*", nullptr)),
            "AssertionFailedERR_1003 pusTargetString != NULL");
}

}  // namespace
