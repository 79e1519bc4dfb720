// The store's answer to the server methods of macros: the one method it has
// reads an object's attributes from the store into the answer; a method it
// does not have is refused with a fault, which the client shows as the
// server's error.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "StoreTestFixture.h"

namespace {

using store_test::Answer;

class PeerStoreScriptMethodsTest : public store_test::StoreTest {
 protected:
  // The macro's request attributes as the client writes them.
  static std::string Attrs(const std::vector<std::pair<std::string, std::string>>& iAttrs) {
    std::string Text;
    for (const auto& a : iAttrs) Text += "<a name=\"" + a.first + "\" >" + a.second + "</a>";
    return Text;
  }
  Answer Method(const std::string& iSession, const std::string& iMethod, const std::string& iPayload,
                int* oExit = nullptr) {
    return Call("CallServerMethod", "callServerMethod", iPayload, iSession, "MethodType-SkriptApi|" + iMethod, oExit);
  }
  // The "a" children of the answer's "function", by name.
  std::map<std::string, std::string> Outputs() const {
    std::map<std::string, std::string> Values;
    CATIDOMDocument_var Document;
    std::string Problem;
    if (!KDNPdmPeerParse(store_test::ReadAll(InXmap("KDNCallServerMethodResponse.xml")), "answer", Document, Problem))
      return Values;
    CATIDOMElement_var Root;
    Document->GetDocumentElement(Root);
    for (const CATIDOMElement_var& f : KDNPdmPeerChildren(Root, "function"))
      for (const CATIDOMElement_var& a : KDNPdmPeerChildren(f, "a")) Values[KDNPdmPeerAttribute(a, "name")] = KDNPdmPeerText(a);
    return Values;
  }
};

// The bike's attributes as the store holds them, counted in an INFORMATION
// message; an older generation is answered with a WARNING besides; a
// request that names no object or an unknown one gets an ERROR and no
// attribute; the store is unchanged.
TEST_F(PeerStoreScriptMethodsTest, GetItemAttributesAnswersTheObjectsStoredAttributes) {
  const std::string Session = Login();
  Admin({"dump"});
  const std::string Before = m_AdminOutput;
  Answer Bike = Method(Session, "GetItemAttributes", Attrs({{"id", "DEMO-P100"}, {"purpose", "a &amp; b"}}));
  EXPECT_TRUE(Bike.errors.empty());
  EXPECT_EQ(Bike.warnings, std::vector<std::string>{"GetItemAttributes read 3 attributes of DEMO-P100."});
  EXPECT_EQ(Outputs(), (std::map<std::string, std::string>{{"id", "DEMO-P100"},
                                                           {"Class", "CAD Product"},
                                                           {"item_number", "BIKE-100"},
                                                           {"name", "Bike"},
                                                           {"state", "Preliminary"}}));
  Admin({"dump"});
  EXPECT_EQ(m_AdminOutput, Before);

  struct Case {
    const char* pcPayload;
    const char* pcError;
  } const Cases[] = {
      {"", "GetItemAttributes needs the request attribute \"id\" naming the object."},
      {"<a name=\"id\" >NO-SUCH</a>", "The object NO-SUCH does not exist."},
      {"<a name=\"id\" >&lt;X&gt; &amp; Y</a>", "The object <X> & Y does not exist."},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcPayload);
    Answer A = Method(Session, "GetItemAttributes", c.pcPayload);
    EXPECT_EQ(A.errors, std::vector<std::string>{c.pcError});
    EXPECT_TRUE(Outputs().empty());
  }

  // The saddle revised: its first generation is no longer current.
  Call("CheckOut", "checkOut", Node("DEMO-T130", "CAD Part"), Session);
  Answer Revised = Call("Revise", "revise", Node("DEMO-T130", "CAD Part"), Session);
  ASSERT_TRUE(Revised.errors.empty());
  Answer Old = Method(Session, "GetItemAttributes", Attrs({{"id", "DEMO-T130"}}));
  EXPECT_EQ(Old.warnings, (std::vector<std::string>{"The object DEMO-T130 is not the current generation.",
                                                    "GetItemAttributes read 3 attributes of DEMO-T130."}));
}

// A method the store does not have: a fault naming it, exit code 1; other
// kinds of server method are not the macros' and go on to the canned
// server.
TEST_F(PeerStoreScriptMethodsTest, AnUnknownMethodIsRefusedWithAFault) {
  const std::string Session = Login();
  for (const char* pcMethod : {"NoSuchMethod", "getitemattributes", ""}) {
    SCOPED_TRACE(pcMethod);
    int iExit = 0;
    Answer A = Method(Session, pcMethod, "<a name=\"id\" >DEMO-P100</a>", &iExit);
    EXPECT_EQ(iExit, 1);
    EXPECT_EQ(A.faultString, std::string("The PDM server has no method \"") + pcMethod + "\" for macros.");
  }
  int iExit = 0;
  Call("CallServerMethod", "callServerMethod", "<a name=\"id\" >DEMO-P100</a>", Session,
       "MethodType-DialogUpdate|GetItemAttributes", &iExit);
  EXPECT_NE(iExit, 0) << "no canned answer for it";
}

}  // namespace
