// The store's PDM objects by key ("getPdmObjects"): the items of the asked
// class in the order of the keys, each once, and the keys without one in a
// single "objectsNotFound" text.

#include <gtest/gtest.h>

#include <string>

#include "StoreTestFixture.h"

namespace {

class PeerStorePdmObjectsTest : public store_test::StoreTest {
 protected:
  // The answer's text for the class and the "|"-joined keys.
  std::string AnswerText(const std::string& iSession, const std::string& iClass, const std::string& iKeys) {
    Call("getPdmObjects", "getPdmObjects",
         "<o><a name=\"Class\">" + iClass + "</a><a name=\"PdmKeys\">" + iKeys +
             "</a><a name=\"AttributesToRetrieve\">item_number</a></o>",
         iSession);
    return peer_test::ReadAll(InXmap("KDNgetPdmObjectsResponse.xml"));
  }
  // The keys of the answer's objects, joined by "|", and what it did not find.
  static std::string Found(const std::string& iText) {
    std::string Keys;
    const std::string Open = "<o><a name=\"id\">";
    for (size_t At = iText.find(Open); At != std::string::npos; At = iText.find(Open, At + 1)) {
      const size_t Begin = At + Open.size();
      Keys += (Keys.empty() ? "" : "|") + iText.substr(Begin, iText.find('<', Begin) - Begin);
    }
    const size_t NotFound = iText.find("<objectsNotFound>");
    if (NotFound != std::string::npos) {
      const size_t Begin = NotFound + 17;
      Keys += " not found " + iText.substr(Begin, iText.find('<', Begin) - Begin);
    }
    return Keys;
  }
};

TEST_F(PeerStorePdmObjectsTest, TheItemsOfTheClassByKeyAndTheKeysWithoutOne) {
  const std::string Session = Login();
  struct Case {
    const char* pcClass;
    const char* pcKeys;
    const char* pcFound;
  } Cases[] = {
      {"CAD Part", "DEMO-T112|DEMO-T111", "DEMO-T112|DEMO-T111"},
      // An item of another class is none of this one.
      {"CAD Part", "DEMO-T111|DEMO-P100|NOPE-1", "DEMO-T111 not found DEMO-P100|NOPE-1"},
      // A key asked twice is answered once; empty entries are no keys.
      {"CAD Part", "DEMO-T111||DEMO-T111", "DEMO-T111"},
      {"Nothing", "DEMO-T111", " not found DEMO-T111"},
  };
  for (const Case& c : Cases) EXPECT_EQ(Found(AnswerText(Session, c.pcClass, c.pcKeys)), c.pcFound) << c.pcKeys;
  // The object as the store holds it, its KdnInfo included.
  const std::string Text = AnswerText(Session, "CAD Part", "DEMO-T111");
  EXPECT_NE(Text.find("<a name=\"item_number\">TUBE-111</a>"), std::string::npos) << Text;
  EXPECT_NE(Text.find("<a name=\"KdnInfo\""), std::string::npos) << Text;
}

}  // namespace
