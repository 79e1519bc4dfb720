// The store's part-number proposals ("fetchPartnumber"): the next free
// number of each numbering of the requested class, beyond the store's items
// and the request's product and siblings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreTestFixture.h"

namespace {

class PeerStorePartNumbersTest : public store_test::StoreTest {
 protected:
  // The part numbers proposed (joined by "|") and the Count of the answer
  // for a product of the class and part number, beside siblings of those
  // part numbers.
  std::string Proposed(const std::string& iSession, const std::string& iClass, const std::string& iPartNumber,
                       const std::vector<std::string>& iSiblings, std::string* pusCount = nullptr) {
    auto Product = [](const std::string& iNumber, const std::string& iMore) {
      return "<o><catiaProperties><a name=\"CatiaPartNumber\">" + iNumber + "</a></catiaProperties>" + iMore + "</o>";
    };
    std::string Siblings;
    for (const std::string& Number : iSiblings) Siblings += Product(Number, "");
    Call("FetchPartnumber", "fetchPartnumber",
         Product(iPartNumber, "<a name = \"Class\" >" + iClass + "</a>") + "<context></context><siblings>" + Siblings +
             "</siblings>",
         iSession);
    const std::string Text = peer_test::ReadAll(InXmap("KDNFetchPartnumberResponse.xml"));
    std::string Numbers;
    for (int i = 0;; i++) {
      const std::string Open = "<Partnumber_" + std::to_string(i) + ">";
      const size_t At = Text.find(Open);
      if (At == std::string::npos) break;
      const size_t Begin = At + Open.size();
      Numbers += (i ? "|" : "") + Text.substr(Begin, Text.find('<', Begin) - Begin);
      EXPECT_NE(Text.find("<Class_" + std::to_string(i) + ">" + iClass + "<"), std::string::npos) << Text;
    }
    if (pusCount) {
      const size_t At = Text.find("<Count>") + 7;
      *pusCount = Text.substr(At, Text.find('<', At) - At);
    }
    return Numbers;
  }
};

TEST_F(PeerStorePartNumbersTest, EachNumberingOfTheClassProposesItsNextFreeNumber) {
  const std::string Session = Login();
  std::string Count;
  // The store's order; a sibling and the product itself hold higher numbers.
  EXPECT_EQ(Proposed(Session, "CAD Part", "BELL-199", {"RIM-129", "HUB-0999"}, &Count),
            "TUBE-112|LUG-113|BLADE-117|RIM-130|HUB-1000|SADDLE-131|BELL-200|SKELETON-151");
  EXPECT_EQ(Count, "8");
  // The drawing's part number ends in no digit; an unknown class has none.
  for (const char* pcClass : {"CAD Drawing", "Nothing"}) {
    EXPECT_EQ(Proposed(Session, pcClass, "X-1", {}, &Count), "") << pcClass;
    EXPECT_EQ(Count, "0");
  }
  // A server claiming more than it sends.
  ASSERT_EQ(Admin({"inject", "FetchPartnumber", "fetchCount = 2147483647"}), 0) << m_AdminOutput;
  EXPECT_EQ(Proposed(Session, "CAD Part", "", {}, &Count),
            "TUBE-112|LUG-113|BLADE-117|RIM-122|HUB-123|SADDLE-131|BELL-141|SKELETON-151");
  EXPECT_EQ(Count, "2147483647");
}

}  // namespace
