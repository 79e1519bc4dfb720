// The configuration id in the store's answers: every object of every answer
// that carries objects has the KdnInfo entry "KdnConfigId", the id of its
// item, the same for all its generations (seeded ones and those a revise or
// a new version makes) and another for every other item.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "StoreTestFixture.h"

namespace {

using store_test::Answer;

class PeerStoreConfigIdsTest : public store_test::StoreTest {
 protected:
  // The demo store with a second, current generation DEMO-T131 of the
  // saddle, seeded with the saddle's configuration.
  void SetUp() override {
    StoreTest::SetUp();
    std::string Fixture = peer_test::ReadAll(store_test::DemoFixture());
    const std::string Saddle = "<item key=\"DEMO-T130\" class=\"CAD Part\"";
    const size_t iSaddle = Fixture.find(Saddle);
    ASSERT_NE(iSaddle, std::string::npos);
    const size_t iSaddleEnd = Fixture.find("</item>", iSaddle) + 7;
    std::string Second = Fixture.substr(iSaddle, iSaddleEnd - iSaddle);
    Second.replace(0, Saddle.size(),
                   "<item key=\"DEMO-T131\" class=\"CAD Part\" config=\"DEMO-T130\" generation=\"2\"");
    Fixture.insert(iSaddleEnd, "\n  " + Second);
    Fixture.insert(iSaddle + Saddle.size(), " current=\"false\"");
    peer_test::WriteAll(m_Root + "/generations.xml", Fixture);
    ASSERT_EQ(Admin({"seed", m_Root + "/generations.xml"}), 0) << m_AdminOutput;
  }

  // Every object of the answer carries "KdnConfigId": its key, or for the
  // keys of iOfOther the configuration named there. The answer holds
  // objects; iStep names the request.
  static void ExpectConfigIds(const Answer& iAnswer, const std::string& iStep,
                              const std::map<std::string, std::string>& iOfOther = {}) {
    EXPECT_TRUE(iAnswer.errors.empty()) << iStep << ": " << (iAnswer.errors.empty() ? "" : iAnswer.errors[0]);
    EXPECT_FALSE(iAnswer.objects.empty()) << iStep;
    for (const std::string& Key : iAnswer.objects) {
      const auto& Info = iAnswer.info.at(Key);
      const auto It = Info.find("KdnConfigId");
      ASSERT_NE(It, Info.end()) << iStep << ": " << Key << " has no configuration id";
      const auto Other = iOfOther.find(Key);
      EXPECT_EQ(It->second, Other == iOfOther.end() ? Key : Other->second) << iStep << ": " << Key;
    }
  }
  static std::string ExpandNode(const std::string& iKey, const std::string& iClass) {
    return "<o><a name=\"id\">" + iKey + "</a><a name=\"itemtype\">" + iClass +
           "</a><r><a name=\"itemtype\">CAD Structure</a><a name=\"relationship\">CAD Structure</a>"
           "<a name=\"ExpectedObjectClass\"></a><a name=\"AdditionalInfo\"></a></r></o>";
  }
};

TEST_F(PeerStoreConfigIdsTest, EveryObjectOfEveryAnswerCarriesItsItemsConfiguration) {
  const std::string S = Login();
  ASSERT_FALSE(S.empty());
  const std::map<std::string, std::string> Saddle = {{"DEMO-T131", "DEMO-T130"}};

  // The reading answers: every current object, the structure, objects by key
  // (both saddle generations), the structure handed in from outside.
  const Answer All = Call("Query", "query", "<o><a name=\"itemtype\">*</a><d></d></o>", S);
  ExpectConfigIds(All, "query", Saddle);
  std::set<std::string> Distinct;
  for (const std::string& Key : All.objects) {
    const auto& Info = All.info.at(Key);
    if (Info.count("KdnConfigId")) Distinct.insert(Info.at("KdnConfigId"));
  }
  EXPECT_EQ(Distinct.size(), All.objects.size()) << "one configuration per item";
  ExpectConfigIds(Call("Expand", "expand", ExpandNode("DEMO-P100", "CAD Product"), S, "ExpandLevels=0"), "expand");
  ExpectConfigIds(Call("MultiExpand", "multiExpand", ExpandNode("DEMO-P100", "CAD Product"), S), "multiExpand");
  const Answer Generations =
      Call("getPdmObjects", "getPdmObjects",
           "<o><a name=\"Class\">CAD Part</a><a name=\"PdmKeys\">DEMO-T130|DEMO-T131</a>"
           "<a name=\"AttributesToRetrieve\">item_number</a></o>",
           S);
  EXPECT_EQ(Generations.objects, (std::vector<std::string>{"DEMO-T130", "DEMO-T131"}));
  ExpectConfigIds(Generations, "getPdmObjects", Saddle);
  Request("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request cadClient=\"CATIA\" customization=\"Std\">\n"
          "<function name=\"GetPdmStructureForToCatia\" information=\"KdnToCatia.xml\" sessionId=\"" + S +
          "\"><pdmStructure><structure key=\"DEMO-P100\" mode=\"Current\"/></pdmStructure></function></request>\n");
  Run(SoapAs("GetPdmStructureForToCatia", "demo", store_test::kDemoPassword));
  ExpectConfigIds(store_test::Read(InXmap("KDNGetPdmStructureForToCatiaResponse.xml")), "GetPdmStructureForToCatia");

  // The writing answers: a new item is a configuration of its own; the
  // relation's answer, the update and the file data carry both kinds.
  ExpectConfigIds(Call("CheckOut", "checkOut", Node("DEMO-P110", "CAD Product"), S), "checkOut");
  const Answer Created = Call("CreateItem", "createItem",
                              "<o><a name=\"itemtype\">CAD Part</a><d><a name=\"item_number\">BELL-141</a></d>"
                              "<catiaProperties><a name=\"CatiaPartNumber\">BELL-141</a></catiaProperties></o>",
                              S);
  ExpectConfigIds(Created, "createItem");
  ASSERT_EQ(Created.objects.size(), 1u);
  const std::string Bell = Created.objects[0];
  ExpectConfigIds(Call("CreateRelation", "createRelation",
                       "<o action=\"createRelation\"><a name=\"Class\">CAD Structure</a><a name=\"Class1\">CAD Product"
                       "</a><a name=\"Left\">DEMO-P110</a><a name=\"Class2\">CAD Part</a><a name=\"Right\">" +
                           Bell + "</a></o>",
                       S),
                  "createRelation");
  ExpectConfigIds(Call("UpdateItem", "updateItem",
                       "<o><a name=\"itemtype\">CAD Part</a><a name=\"id\">" + Bell +
                           "</a><d><a name=\"name\">Bell</a></d></o>",
                       S),
                  "updateItem");
  ExpectConfigIds(Call("UpdatePdmFileData", "updatePdmFileData",
                       "<filesToDelete></filesToDelete><o><a name=\"itemtype\">CAD Product</a><a name=\"id\">DEMO-P110"
                       "</a><d><a name=\"state\">In Work</a></d></o>",
                       S),
                  "updatePdmFileData");

  // Later generations keep the configuration of the first.
  const Answer Revised = Call("Revise", "revise", Node("DEMO-P110", "CAD Product"), S);
  ASSERT_EQ(Revised.objects.size(), 1u);
  const std::string Second = Revised.objects[0];
  ExpectConfigIds(Revised, "revise", {{Second, "DEMO-P110"}});
  const Answer Versioned = Call("CreateNewVersion", "createNewVersion", Node(Second, "CAD Product"), S);
  ASSERT_EQ(Versioned.objects.size(), 1u);
  const std::string Third = Versioned.objects[0];
  EXPECT_NE(Third, Second);
  ExpectConfigIds(Versioned, "createNewVersion", {{Third, "DEMO-P110"}});
  ExpectConfigIds(Call("CheckIn", "checkIn", Node(Third, "CAD Product"), S), "checkIn", {{Third, "DEMO-P110"}});
  ExpectConfigIds(Call("getPdmObjects", "getPdmObjects",
                       "<o><a name=\"Class\">CAD Product</a><a name=\"PdmKeys\">DEMO-P110|" + Second + "|" + Third +
                           "</a><a name=\"AttributesToRetrieve\">item_number</a></o>",
                       S),
                  "getPdmObjects of the generations", {{Second, "DEMO-P110"}, {Third, "DEMO-P110"}});
}

}  // namespace
