// The store's CAD models of a set of parts ("getFilteredModelsForPartSet")
// on the BOM store: the documents the request's PDM tree reaches from each
// part, each once, then the part-to-document relations; the tree's classes
// and direction decide; a set cut into numbered parts is answered part by
// part.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreTestFixture.h"

namespace {

using store_test::Answer;

// The request record of the parts as the connector writes it: the parts
// (key, class) of one PDM tree, then the tree.
std::string PartSet(const std::vector<std::pair<std::string, std::string>>& iParts,
                    const std::string& iDirection = "LEFT_TO_RIGHT",
                    const std::string& iClasses = "{ CAD Product CAD Part }") {
  std::string Xml = "<partToFileInfo><partToFilePdmTreeInfo pdmTreeName=\"Part Models\">";
  for (const auto& Part : iParts)
    Xml += "<o><a name=\"id\">" + Part.first + "</a><a name=\"itemtype\">" + Part.second + "</a></o>";
  return Xml + "<pdmTree name=\"Part Models\"><pdmTreeRel class=\"Part Document\" direction=\"" + iDirection +
         "\" relationship=\"Part Document\"><pdmTreeObj class=\"" + iClasses +
         "\"></pdmTreeObj></pdmTreeRel><pdmTreeAsciiString value=\"-\"/></pdmTree></partToFilePdmTreeInfo>"
         "</partToFileInfo>";
}

std::string Keys(const std::vector<std::string>& iKeys) {
  std::string Text;
  for (const std::string& Key : iKeys) Text += (Text.empty() ? "" : " ") + Key;
  return Text;
}

class PeerStoreFilteredModelsTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ASSERT_EQ(Admin({"seed", store_test::SourceDir() + "/KDNPdmPeer/fixtures/bom.xml"}), 0) << m_AdminOutput;
  }
  Answer Models(const std::string& iPayload, const std::string& iSession, int* oExit = nullptr) {
    return Call("GetFilteredModelsForPartSet", "getFilteredModelsForPartSet", iPayload, iSession, "ignoreRepType",
                oExit);
  }
};

// Each part's documents once (the bolt is asked for twice), then the
// relations; a part without document and one the store does not hold add
// nothing; the documents carry what the load reads of a file.
TEST_F(PeerStoreFilteredModelsTest, ThePartsDocumentsThenTheirRelations) {
  const std::string Session = Login();
  int Exit = -1;
  Answer A = Models(PartSet({{"BOM-A100", "Assembly"},
                             {"BOM-K112", "Component"},
                             {"BOM-K122", "Component"},
                             {"BOM-K112", "Component"},
                             {"BOM-X999", "Component"},
                             {"BOM-A120", "Assembly"}}),
                    Session, &Exit);
  EXPECT_EQ(Exit, 0);
  ASSERT_TRUE(A.parsed);
  EXPECT_EQ(Keys(A.objects), "BOM-C100 BOM-C112 BOM-C120");
  EXPECT_EQ(Keys(A.relations), "BOM-M100 BOM-M112 BOM-M120");
  EXPECT_TRUE(A.errors.empty());
  EXPECT_EQ(A.info["BOM-M112"]["Left"], "BOM-K112");
  EXPECT_EQ(A.info["BOM-M112"]["Right"], "BOM-C112");
  EXPECT_EQ(A.info["BOM-C112"]["CatiaFileName"], "Bolt.CATPart");
  EXPECT_EQ(A.info["BOM-C112"]["CatiaPartNumber"], "BOLT-112");
  EXPECT_EQ(A.info["BOM-C112"]["KdnHasFile"], "true");
  EXPECT_FALSE(A.info["BOM-C112"]["KdnLastUpdate"].empty());
}

// The tree decides: its object classes filter the documents, its direction
// reads the relation from the other end; an empty set and a part without
// documents give an answer without objects.
TEST_F(PeerStoreFilteredModelsTest, TheTreesClassesAndDirectionDecide) {
  const std::string Session = Login();
  struct Case {
    const char* name;
    std::string payload;
    const char* objects;
  } Cases[] = {
      {"parts only", PartSet({{"BOM-A100", "Assembly"}, {"BOM-K111", "Component"}}, "LEFT_TO_RIGHT", "{ CAD Part }"),
       "BOM-C111"},
      {"documents back to their parts", PartSet({{"BOM-C112", "CAD Part"}}, "RIGHT_TO_LEFT", "{ Assembly Component }"),
       "BOM-K112"},
      {"no parts", PartSet({}), ""},
      {"a part without document", PartSet({{"BOM-K122", "Component"}}), ""},
      {"no record", "", ""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.name);
    int Exit = -1;
    Answer A = Models(C.payload, Session, &Exit);
    EXPECT_EQ(Exit, 0);
    ASSERT_TRUE(A.parsed);
    EXPECT_EQ(Keys(A.objects), C.objects);
    EXPECT_EQ(A.relations.size(), A.objects.size());
    EXPECT_TRUE(A.errors.empty());
  }
}

// A tree with a level below its documents, as a site keeps parts of no BOM
// in the CAD structure of a part's document: the weld below the arm's
// document is reached through the document (both relations answered), the
// nested level's classes filter its ends, and a document without structure
// adds nothing more.
TEST_F(PeerStoreFilteredModelsTest, NestedTreeLevelsAreFollowedFromTheObjectsTheyBelongTo) {
  std::string Fixture = peer_test::ReadAll(store_test::SourceDir() + "/KDNPdmPeer/fixtures/bom.xml");
  const size_t iRelations = Fixture.find("<relation key=\"BOM-B110\"");
  ASSERT_NE(iRelations, std::string::npos);
  Fixture.insert(iRelations,
                 "<item key=\"BOM-C113\" class=\"CAD Part\"><a name=\"item_number\">WELD-113</a>"
                 "<info name=\"CatiaPartNumber\">WELD-113</info><file name=\"Weld.CATPart\">CATStandInDocument\t1\t"
                 "CATPart\nproduct\t1\tWELD-113\nend\n</file></item>\n  "
                 "<relation key=\"BOM-S113\" class=\"CAD Structure\" left=\"BOM-C110\" right=\"BOM-C113\" "
                 "instance=\"Weld.1\" offset=\"0 0 0\"/>\n  ");
  peer_test::WriteAll(m_Root + "/weld.xml", Fixture);
  ASSERT_EQ(Admin({"seed", m_Root + "/weld.xml"}), 0) << m_AdminOutput;
  const std::string Session = Login();
  const auto Nested = [](const std::string& iParts, const std::string& iNestedClasses) {
    std::string Xml = "<partToFileInfo><partToFilePdmTreeInfo pdmTreeName=\"Part Models\">" + iParts +
                      "<pdmTree name=\"Part Models\"><pdmTreeRel class=\"Part Document\" direction=\"LEFT_TO_RIGHT\" "
                      "relationship=\"Part Document\"><pdmTreeObj class=\"{ CAD Product CAD Part }\">"
                      "<pdmTreeRel class=\"CAD Structure\" direction=\"LEFT_TO_RIGHT\" relationship=\"CAD Structure\">"
                      "<pdmTreeObj class=\"" +
                      iNestedClasses + "\"></pdmTreeObj></pdmTreeRel></pdmTreeObj></pdmTreeRel></pdmTree>";
    return Xml + "</partToFilePdmTreeInfo></partToFileInfo>";
  };
  const std::string Arm = "<o><a name=\"id\">BOM-A110</a><a name=\"itemtype\">Assembly</a></o>";
  const std::string Link = "<o><a name=\"id\">BOM-K111</a><a name=\"itemtype\">Component</a></o>";
  const struct {
    const char* name;
    std::string payload;
    const char* objects;
    const char* relations;
  } Cases[] = {
      {"the weld below the arm's document", Nested(Arm + Link, "{ CAD Part }"), "BOM-C110 BOM-C113 BOM-C111",
       "BOM-M110 BOM-S113 BOM-M111"},
      {"the nested level's classes filter", Nested(Arm, "{ CAD Product }"), "BOM-C110", "BOM-M110"},
      {"the flat tree stops at the documents", PartSet({{"BOM-A110", "Assembly"}}), "BOM-C110", "BOM-M110"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.name);
    int Exit = -1;
    const Answer A = Models(C.payload, Session, &Exit);
    EXPECT_EQ(Exit, 0);
    ASSERT_TRUE(A.parsed);
    EXPECT_EQ(Keys(A.objects), C.objects);
    EXPECT_EQ(Keys(A.relations), C.relations);
    EXPECT_TRUE(A.errors.empty());
  }
}

// A set cut into numbered parts: each response from its own request, in one
// run; without a valid session nothing is answered.
TEST_F(PeerStoreFilteredModelsTest, NumberedPartsAreAnsweredEachFromItsRequest) {
  const std::string Session = Login();
  const std::string Parts[] = {PartSet({{"BOM-A110", "Assembly"}}), PartSet({}),
                               PartSet({{"BOM-K111", "Component"}, {"BOM-K121", "Component"}})};
  for (int Part = 1; Part <= 3; ++Part)
    Request(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request cadClient=\"CATIA\" customization=\"Std\">\n"
        "<function name=\"getFilteredModelsForPartSet\" information=\"-\" sessionId=\"" +
            Session + "\" >" + Parts[Part - 1] + "</function></request>\n",
        "KdnRequest_" + std::to_string(Part) + ".xml");
  std::vector<std::string> Arguments = SoapAs("GetFilteredModelsForPartSet", "demo", store_test::kDemoPassword);
  Arguments[12] = "3";
  EXPECT_EQ(Run(Arguments), 0);
  const char* const Expected[] = {"BOM-C110", "", "BOM-C111 BOM-C121"};
  for (int Part = 1; Part <= 3; ++Part) {
    SCOPED_TRACE(Part);
    const Answer A =
        store_test::Read(InXmap("KDNGetFilteredModelsForPartSetResponse_" + std::to_string(Part) + ".xml"));
    ASSERT_TRUE(A.parsed);
    EXPECT_EQ(Keys(A.objects), Expected[Part - 1]);
  }

  const Answer Expired = Models(PartSet({{"BOM-A110", "Assembly"}}), "no-such-session");
  EXPECT_EQ(Expired.faultString, "SESSION_TIMEOUT");
  EXPECT_TRUE(Expired.objects.empty());
}

}  // namespace
