// The store's answer to the structure an outside client asks CATIA to load
// ("GetPdmStructureForToCatia"): the structure document names the root and
// the expand mode; the answer names the root and the mode and holds the root,
// the whole structure below it and its relations, as the expansions read
// them; a document that names nothing the store holds is refused with an
// error message and no root.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIDOMDocument.h"
#include "KDNPdmPeerXml.h"
#include "StoreTestFixture.h"

namespace {

using store_test::Answer;
using store_test::Read;
using store_test::ReadAll;

class PeerStoreToCatiaTest : public store_test::StoreTest {
 protected:
  // The request as the connector sends it: the file name as information,
  // the extra attributes on the function, the document inside pdmStructure.
  Answer Structure(const std::string& iDocument, const std::string& iSession, const std::string& iExtra = "",
                   int* oExit = nullptr) {
    Request("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request cadClient=\"CATIA\" customization=\"Std\">\n"
            "<function name=\"GetPdmStructureForToCatia\" information=\"KdnToCatia.xml\" sessionId=\"" +
            iSession + "\"" + iExtra + "><pdmStructure>" + iDocument + "</pdmStructure></function></request>\n");
    std::remove(InXmap("KDNGetPdmStructureForToCatiaResponse.xml").c_str());
    const int iExit = Run(SoapAs("GetPdmStructureForToCatia", "demo", store_test::kDemoPassword));
    if (oExit) *oExit = iExit;
    return Read(InXmap("KDNGetPdmStructureForToCatiaResponse.xml"));
  }
  // The attribute of the single element of that tag in the answer ("-" when
  // there is none).
  std::string Side(const char* pcTag, const char* pcAttribute) {
    CATIDOMDocument_var Document;
    std::string Problem;
    const std::string Path = InXmap("KDNGetPdmStructureForToCatiaResponse.xml");
    if (!KDNPdmPeerParse(ReadAll(Path), Path, Document, Problem)) return "unreadable";
    CATIDOMElement_var Root;
    Document->GetDocumentElement(Root);
    std::vector<std::string> Values;
    for (const CATIDOMElement_var& f : KDNPdmPeerChildren(Root, "function"))
      for (const CATIDOMElement_var& e : KDNPdmPeerChildren(f, pcTag)) Values.push_back(KDNPdmPeerAttribute(e, pcAttribute));
    if (Values.empty()) return "-";
    return Values.size() == 1 ? Values[0] : "several";
  }
};

// The bike as the document names it: the root first, then the structure
// below it as an expansion of all levels reads it; the mode as sent, none
// when the document gives none; the relation classes the document names.
TEST_F(PeerStoreToCatiaTest, TheDocumentsRootAndItsWholeStructureAreAnswered) {
  const std::string Session = Login();
  const Answer Bike = Structure("<structure key=\"DEMO-P100\" mode=\"Current\"/>", Session);
  ASSERT_TRUE(Bike.parsed);
  EXPECT_TRUE(Bike.errors.empty());
  EXPECT_EQ(Side("rootNode", "key"), "DEMO-P100");
  EXPECT_EQ(Side("expandInfo", "mode"), "Current");
  ASSERT_EQ(Bike.objects.size(), 11u);
  EXPECT_EQ(Bike.objects[0], "DEMO-P100");
  EXPECT_EQ(Bike.relations.size(), 14u);
  // The same objects and relations as the expansion of all levels.
  const Answer All = Call("Expand", "expand",
                          "<o><a name=\"id\">DEMO-P100</a><a name=\"itemtype\">CAD Product</a><r><a name=\"itemtype\">"
                          "CAD Structure</a><a name=\"relationship\">CAD Structure</a></r></o>",
                          Session, "ExpandLevels=0");
  EXPECT_EQ(std::vector<std::string>(Bike.objects.begin() + 1, Bike.objects.end()), All.objects);
  EXPECT_EQ(Bike.relations, All.relations);
  EXPECT_EQ(Bike.info.at("DEMO-R121").at("CatiaInstanceName"), "WheelAssy.2");
  EXPECT_EQ(Bike.info.at("DEMO-P100").at("CatiaFileName"), "Bike.CATProduct");

  // No mode: no expandInfo. A sub-assembly as root, sessionless as the
  // external API asks.
  const Answer Wheel = Structure("<Item key=\"DEMO-P120\"/>", "");
  EXPECT_EQ(Side("expandInfo", "mode"), "-");
  EXPECT_EQ(Side("rootNode", "key"), "DEMO-P120");
  EXPECT_EQ(Wheel.objects, (std::vector<std::string>{"DEMO-P120", "DEMO-T121", "DEMO-T122"}));

  // A relation class of the document's choice: the tube's links only.
  const Answer Links = Structure("<structure key=\"DEMO-T111\" relation=\"CAD Link\"/>", Session,
                                 " UseAmlAttributes=\"true\"");
  EXPECT_EQ(Links.objects.size(), 2u);
  EXPECT_EQ(Links.relations.size(), 1u);
}

// What the store cannot answer: an error message, no root, nothing read.
TEST_F(PeerStoreToCatiaTest, ADocumentNamingNothingTheStoreHoldsIsRefused) {
  const std::string Session = Login();
  struct {
    const char* what;
    std::string document;
    std::string error;
  } Cases[] = {
      {"unknown root", "<structure key=\"NOPE\"/>", "The object NOPE does not exist."},
      {"no root", "<structure mode=\"AsSaved\"/>", "The structure document names no root object."},
      {"two elements", "<structure key=\"DEMO-P100\"/><structure key=\"DEMO-P120\"/>",
       "The structure document must consist of one element; it has 2."},
      {"only text", "DEMO-P100", "The structure document must consist of one element; it has 0."},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.what);
    int iExit = 1;
    const Answer Refused = Structure(c.document, Session, "", &iExit);
    EXPECT_EQ(iExit, 0);
    EXPECT_EQ(Refused.errors, std::vector<std::string>{c.error});
    EXPECT_TRUE(Refused.objects.empty());
    EXPECT_EQ(Side("rootNode", "key"), "-");
  }
}

}  // namespace
