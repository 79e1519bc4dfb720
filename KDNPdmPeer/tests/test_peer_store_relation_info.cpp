// The store's answers to the structure-file synchronisation and to the
// configuration information on relations, on the BOM store: what each
// records, and that a refused request changes nothing at all.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreTestFixture.h"

namespace {

using store_test::Answer;

class PeerStoreRelationInfoTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    std::string Fixture = ReadAll(store_test::SourceDir() + "/KDNPdmPeer/fixtures/bom.xml");
    const std::string Session = "<session name=\"UseBomPartStructure\"";
    Fixture.insert(Fixture.find(Session),
                   "<session name=\"SetConfigAtInstanceRelation\" value=\"SetInst\"/>"
                   "<session name=\"RemoveConfigAtInstanceRelation\" value=\"RemoveInst\"/>"
                   "<session name=\"SetConfigAtReferenceRelation\" value=\"SetRef\"/>");
    // The arm's BOM line may be changed, the base's may not.
    for (const auto& Line : {std::pair<std::string, std::string>{"BOM-B110", "true"}, {"BOM-B120", "false"}}) {
      const size_t iAt = Fixture.find("<relation key=\"" + Line.first + "\"");
      const size_t iEnd = Fixture.find("/>", iAt);
      Fixture.replace(iEnd, 2, "><info name=\"KdnIsEditAllowed\">" + Line.second + "</info></relation>");
    }
    const std::string Washer = "<item key=\"BOM-C120\" class=\"CAD Product\"";
    Fixture.insert(Fixture.find(Washer) + Washer.size(), " lockedBy=\"other\"");
    WriteAll(m_Root + "/relinfo.xml", Fixture);
    ASSERT_EQ(Admin({"seed", m_Root + "/relinfo.xml"}), 0) << m_AdminOutput;
  }
  std::string Dump() {
    Admin({"dump"});
    return m_AdminOutput;
  }
  static std::string Relation(const std::string& iKey) {
    return "<r><a name=\"itemtype\">Part BOM</a><a name=\"id\">" + iKey + "</a></r>";
  }
};

// The robot's structure file records its part and the part the file; the
// answer holds both and the relation between them. A request with one
// object the store refuses changes nothing, whatever the others.
TEST_F(PeerStoreRelationInfoTest, AStructureFileIsSyncedWithItsPartsAllOrNothing) {
  const std::string Session = Login();
  const std::string Before = Dump();
  struct Case {
    std::string payload, error;
  } const Refused[] = {
      {Node("BOM-C100", "CAD Product") + Node("BOM-C999", "CAD Product"), "The object BOM-C999 does not exist."},
      {Node("BOM-C100", "CAD Product") + Node("BOM-C120", "CAD Product"),
       "The object BASE-120 is checked out by other."},
      {Node("BOM-A100", "Assembly"), "The structure file ROBOT-100 belongs to no part."},
      {"", "The request names no structure file."},
  };
  for (const Case& c : Refused) {
    SCOPED_TRACE(c.error);
    const Answer A = Call("SyncForBomGetCadsForPartSet", "syncStrucFileToPart", c.payload, Session);
    EXPECT_EQ(A.errors, std::vector<std::string>{c.error});
    EXPECT_TRUE(A.objects.empty());
  }
  EXPECT_EQ(Dump(), Before);

  const Answer A = Call("SyncForBomGetCadsForPartSet", "syncStrucFileToPart", Node("BOM-C100", "CAD Product"), Session);
  EXPECT_TRUE(A.errors.empty());
  EXPECT_EQ(A.objects, (std::vector<std::string>{"BOM-C100", "BOM-A100"}));
  EXPECT_EQ(A.relations, std::vector<std::string>{"BOM-M100"});
  EXPECT_EQ(A.info.at("BOM-C100").at("KdnSyncedToParts"), "BOM-A100");
  EXPECT_EQ(A.info.at("BOM-A100").at("KdnSyncedStructureFile"), "BOM-C100");
}

// A set records the configuration object on the relations, a remove takes
// it away; an action the session does not name, a relation the user may
// not change, an unknown relation and a set without configuration object
// change nothing.
TEST_F(PeerStoreRelationInfoTest, ConfigurationInformationOnRelations) {
  const std::string Session = Login();
  const std::string Before = Dump();
  struct Case {
    std::string action, payload, error;
  } const Refused[] = {
      {"SetSomething", Node("BOM-A100", "Assembly") + Relation("BOM-B110"),
       "\"SetSomething\" is no configuration action of this session."},
      {"SetInst", Node("BOM-A100", "Assembly") + Relation("BOM-B110") + Relation("BOM-B120"),
       "The relation BOM-B120 may not be changed."},
      {"SetInst", Node("BOM-A100", "Assembly") + Relation("BOM-B999"), "The relation BOM-B999 does not exist."},
      {"SetInst", Relation("BOM-B110"), "The request must name one configuration object."},
      {"RemoveInst", "", "The request names no relation."},
  };
  for (const Case& c : Refused) {
    SCOPED_TRACE(c.error);
    const Answer A = Call("SetConfigInfoToRelations", "setConfigInfoToRelations", c.payload, Session, c.action);
    EXPECT_EQ(A.errors, std::vector<std::string>{c.error});
    EXPECT_TRUE(A.relations.empty());
  }
  EXPECT_EQ(Dump(), Before);

  Answer Set = Call("SetConfigInfoToRelations", "setConfigInfoToRelations",
                    Node("BOM-A100", "Assembly") + Relation("BOM-B110") + Relation("BOM-B110"), Session, "SetInst");
  EXPECT_TRUE(Set.errors.empty());
  EXPECT_EQ(Set.relations, std::vector<std::string>{"BOM-B110"});
  EXPECT_EQ(Set.info.at("BOM-B110").at("KdnInstanceConfiguration"), "BOM-A100");
  Answer Other = Call("SetConfigInfoToRelations", "setConfigInfoToRelations",
                      Node("BOM-A110", "Assembly") + Relation("BOM-B110"), Session, "SetRef");
  EXPECT_EQ(Other.info.at("BOM-B110").at("KdnReferenceConfiguration"), "BOM-A110");
  Answer Removed =
      Call("SetConfigInfoToRelations", "setConfigInfoToRelations", Relation("BOM-B110"), Session, "RemoveInst");
  EXPECT_TRUE(Removed.errors.empty());
  EXPECT_EQ(Removed.info.at("BOM-B110").count("KdnInstanceConfiguration"), 0u);
  EXPECT_EQ(Removed.info.at("BOM-B110").at("KdnReferenceConfiguration"), "BOM-A110");
}

}  // namespace
