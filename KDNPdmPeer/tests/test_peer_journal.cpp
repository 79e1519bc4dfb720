// The journal keeps the call's password out of every text it records, in
// whatever form an XML writer may have given it.

#include <gtest/gtest.h>

#include <string>

#include "KDNPdmPeerJournal.h"

namespace {

TEST(PeerJournalTest, ThePasswordIsMaskedPlainEscapedAndAsCharacterReferences) {
  KDNPdmPeerJournal Journal;
  Journal.SetSecret("p&ss<w\xC3\xB6rd");  // "p&ss<wörd"
  const struct {
    const char* text;
    const char* masked;
  } Cases[] = {
      {"<a>p&ss<w\xC3\xB6rd</a>", "<a>---</a>"},
      {"<a>p&amp;ss&lt;w\xC3\xB6rd</a>", "<a>---</a>"},
      {"<a>&#112;&#38;ss&#x3C;w&#246;rd</a>", "<a>---</a>"},
      {"<a>p&#x26;ss&lt;w&#xF6;rd and p&amp;ss&#60;w\xC3\xB6rd</a>", "<a>--- and ---</a>"},
      {"x=p&amp;ss&lt;w\xC3\xB6rdp&ss<w\xC3\xB6rd", "x=------"},
      // Not the password: a prefix, another character, a broken reference.
      {"<a>p&amp;ss&lt;w\xC3\xB6r</a>", "<a>p&amp;ss&lt;w\xC3\xB6r</a>"},
      {"<a>p&amp;ss&gt;w\xC3\xB6rd</a>", "<a>p&amp;ss&gt;w\xC3\xB6rd</a>"},
      {"<a>p&amp;ss&#x3C w\xC3\xB6rd</a>", "<a>p&amp;ss&#x3C w\xC3\xB6rd</a>"},
      {"<a>p&amp;ss&lt;w&#111;rd</a>", "<a>p&amp;ss&lt;w&#111;rd</a>"},
  };
  for (const auto& c : Cases) EXPECT_EQ(Journal.Masked(c.text, "request"), c.masked) << c.text;
  EXPECT_EQ(Journal.Entry().secretSeen, std::vector<std::string>{"request"});
}

TEST(PeerJournalTest, WithoutASecretNothingIsMasked) {
  KDNPdmPeerJournal Journal;
  EXPECT_EQ(Journal.Masked("<a>&#112;</a>", "request"), "<a>&#112;</a>");
  EXPECT_TRUE(Journal.Entry().secretSeen.empty());
}

}  // namespace
