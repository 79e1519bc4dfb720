// The process's shared copies of record texts: one copy per text, found
// again among many, whatever string object holds the text.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KDNSharedText.h"

namespace {

// A text built anew each time, so that no two calls share a string.
CATUnicodeString TextOf(const std::string& iText) { return CATUnicodeString(iText.c_str()); }

}  // namespace

// The checks of the first test, in a process of their own: the process keeps
// some thousands of texts at most, and other tests of this program may have
// taken them all.
static void FindManyTexts() {
  // Enough texts for the table to grow several times; texts alike at their
  // ends, of equal lengths and differing in one unit only.
  std::vector<std::string> Texts;
  for (int i = 0; i < 300; i++) Texts.push_back("shared text " + std::to_string(1000 + i));
  Texts.push_back("shared text 1000 ");
  Texts.push_back("Shared text 1000");
  Texts.push_back("\xC3\xA4 shared text");
  std::vector<const CATUnicodeString*> Copies;
  for (const std::string& Text : Texts) {
    SCOPED_TRACE(Text);
    const CATUnicodeString* pCopy = KDNSharedText::Find(TextOf(Text));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->ConvertToStdString(), Text);
    EXPECT_EQ(KDNSharedText::Find(TextOf(Text)), pCopy);
    Copies.push_back(pCopy);
  }
  for (size_t i = 0; i < Texts.size(); i++) {
    SCOPED_TRACE(Texts[i]);
    EXPECT_EQ(KDNSharedText::Find(TextOf(Texts[i])), Copies[i]);
    for (size_t j = 0; j < i; j++) ASSERT_NE(Copies[j], Copies[i]);
  }

  const KDNSharedText First(TextOf(Texts[0])), Again(TextOf(Texts[0])), Other(TextOf(Texts[1]));
  EXPECT_EQ(&First.Get(), Copies[0]);
  EXPECT_TRUE(First == Again);
  EXPECT_TRUE(First != Other);
  EXPECT_EQ(Other.Get().ConvertToStdString(), Texts[1]);
}

TEST(KDNSharedText, OneCopyPerTextFoundAgainAmongMany) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        FindManyTexts();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(KDNSharedText, TheEmptyTextEqualsAnEmptyRecordsText) {
  KDNSharedText Emptied(TextOf("shared text to empty"));
  Emptied.Set(CATUnicodeString());
  EXPECT_TRUE(Emptied.Get().GetUnits().empty());
  EXPECT_TRUE(Emptied == KDNSharedText());
  EXPECT_TRUE(Emptied == KDNSharedText(TextOf("")));
  EXPECT_TRUE(Emptied != KDNSharedText(TextOf("shared text to empty")));
  Emptied.Set(TextOf("shared text to empty"));
  EXPECT_TRUE(Emptied == KDNSharedText(TextOf("shared text to empty")));
}
