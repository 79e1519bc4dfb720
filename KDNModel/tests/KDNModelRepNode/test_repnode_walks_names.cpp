// The name of the relationship a relation node shows, by the direction in
// which it shows it, and the display text of a schema relationship.

#include "../../KDNModelRepNode.m/LocalInterfaces/KDNERepNodeOnRepNode.h"
#include "CATMsgCatalog.h"
#include "KDNSchema.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaRelationship.h"
#include "KDNSchemaUtil.h"
#include "KDNTestSupport.h"
#include "test_repnode_walks_fixture.h"

namespace repwalk_test {

// "Doc Link" reads both ways (the left-to-right display name is a key of the
// test catalogue: "StructureTree" is "Struktur"); "One Way" has only a
// left-to-right relationship, whose display name the catalogue lacks.
class RepWalkNamesTest : public RepWalkTest {
 protected:
  // The path is set before the cache is reset, and both come before the base set-up, so that a
  // catalogue text looked up from then on is searched in the two directories joined here by ":".
  void SetUp() override {
    m_Env.Set("CATMsgCatalogPath",
              kdn_test::SchemaFixtureDir() + ":" + kdn_test::SourceDir() + "/resources/msgcatalog");
    CATMsgCatalog::ResetCache();
    RepWalkTest::SetUp();
  }
  // The node handles are members and would otherwise live until the fixture object is destroyed,
  // which is after the base tear-down. The cache is reset last so that texts read through this
  // fixture's path do not reach the next test.
  void TearDown() override {
    m_spTop = NULL_var;
    m_spTopPdm = NULL_var;
    RepWalkTest::TearDown();
    CATMsgCatalog::ResetCache();
  }

  // A relation node of the class shown with the direction, bound to the
  // schema as a server response binds it.
  KDNIRepNode_var RelRep(const KDNIRepNodeCont_var& spCont, const std::string& iKey, const std::string& iClass,
                         const char* iDirection, bool bBind = true) {
    // The top object is made by the first call and shared by later ones. It belongs to the
    // container of that first call, so one test must pass the same container every time.
    if (!m_spTop) {
      m_spTopPdm = Object("TOP");
      m_spTop = Rep(spCont, m_spTopPdm);
    }
    // The right-hand object takes its key from the relation: "R1" gives "R1-O". Keys must
    // therefore differ within a test. No tree node is made for that object.
    CATBaseUnknown_var spRel = Relation(iKey, m_spTopPdm, Object(iKey + "-O"), iClass);
    if (bBind) EXPECT_EQ(S_OK, KDNSchemaUtil::UpdateNodeSchemaPtr(&spRel)) << iKey;
    return Rep(spCont, spRel, m_spTop, KDNNodeRelationInfo(iClass.c_str(), iDirection));
  }
  // The raw pointer holds no reference of its own, so it is usable only while something else keeps
  // the node alive.
  static KDNERepNodeOnRepNode* Ext(const KDNIRepNode_var& spRep) {
    KDNIRepNode* pIRep = spRep;
    return dynamic_cast<KDNERepNodeOnRepNode*>(pIRep);
  }

  kdn_test::EnvGuard m_Env;
  kdn_current_schema_test::CurrentSchema m_NamesSchema{kdn_model_pdm_test::PdmSchemaXml(
      "<relation name=\"Doc Link\" displayName=\"Doc Link\" icon=\"I_KdnDocLink\" "
      "createAllowed=\"true\" expandAllowed=\"true\">"
      "<leftToRightRelationship name=\"Documents\" displayName=\"StructureTree\"/>"
      "<rightToLeftRelationship name=\"Used By\"/></relation>"
      "<relation name=\"One Way\" displayName=\"One Way\" icon=\"I_KdnOneWay\" "
      "createAllowed=\"true\" expandAllowed=\"true\">"
      "<leftToRightRelationship name=\"Forward\" displayName=\"NoSuchKey\"/></relation>")};
  CATBaseUnknown_var m_spTopPdm;
  KDNIRepNode_var m_spTop;
};

// The method is called on the top node but answers for the relation node passed in, so one caller
// serves every row.
TEST_F(RepWalkNamesTest, TheRelationshipOfTheDirectionShownNamesTheRelationNode) {
  const KDNIRepNodeCont_var spCont = NewCont();
  struct {
    const char *Key, *Class, *Direction, *Expected;
  } Rows[] = {
      {"R1", "Doc Link", "LEFT_TO_RIGHT", "Struktur"},
      {"R2", "Doc Link", "RIGHT_TO_LEFT", "Used By"},
      {"R3", "One Way", "LEFT_TO_RIGHT", "Forward"},
      {"R4", "Doc Link", "UNDEFINED", "RELATIONSHIP_UNDEFINED"},
      {"R5", "One Way", "RIGHT_TO_LEFT", "AssertionFailedERR_1003 pRightToLeft != NULL"},
  };
  for (const auto& R : Rows) {
    // This call must come before m_spTop is used below: the handle is null until RelRep has run
    // once.
    const KDNIRepNode_var spRel = RelRep(spCont, R.Key, R.Class, R.Direction);
    CATUnicodeString usName("before");
    const HRESULT hr = Ext(m_spTop)->GetRelationshipName(spRel, &usName);
    // Expected serves both outcomes: the name when the call succeeds, the error text when it
    // fails. R5 fails because "One Way" has no right-to-left relationship.
    EXPECT_EQ(R.Expected, SUCCEEDED(hr) ? usName.ConvertToStdString() : ErrorOf(hr)) << R.Key;
    if (FAILED(hr)) EXPECT_EQ("before", usName.ConvertToStdString()) << R.Key << ": written only on success";
  }

  // An object node, a relation node not bound to the schema, no output.
  CATUnicodeString usName("before");
  // The top node was made without a relation to show, so its list does not hold exactly one entry.
  EXPECT_EQ("AssertionFailedERR_1003 m_PdmRelationsToBeDisplayed.Size() == 1",
            ErrorOf(Ext(m_spTop)->GetRelationshipName(m_spTop, &usName)));
  EXPECT_EQ("AssertionFailedERR_1003 m_pSchemaRelation != NULL",
            ErrorOf(Ext(m_spTop)->GetRelationshipName(RelRep(spCont, "R6", "One Way", "LEFT_TO_RIGHT", false),
                                                      &usName)));
  EXPECT_EQ("before", usName.ConvertToStdString());
  // The same node failed the list check above; with a null output the other assertion appears,
  // which shows that the output pointer is checked first.
  EXPECT_EQ("AssertionFailedERR_1003 pusRelationshipName != NULL",
            ErrorOf(Ext(m_spTop)->GetRelationshipName(m_spTop, NULL)));
}

TEST_F(RepWalkNamesTest, ARelationshipShowsItsCatalogueTextElseItsName) {
  KDNSchema* pSchema = NULL;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
  KDNSchemaRelation *pDocLink = NULL, *pOneWay = NULL;
  ASSERT_EQ(S_OK, pSchema->GetRelationPtr("Doc Link", &pDocLink, CATUnicodeString()));
  ASSERT_EQ(S_OK, pSchema->GetRelationPtr("One Way", &pOneWay, CATUnicodeString()));
  const KDNIRepNodeCont_var spCont = NewCont();
  // Any tree node will do here: the texts depend on the relationship passed in, not on the node.
  KDNERepNodeOnRepNode* pExt = Ext(Rep(spCont, Object("A")));
  EXPECT_EQ("Struktur", pExt->GetSchemaRelationshipDisplayName(pDocLink->GetLeftToRightRelationshipPtr())
                            .ConvertToStdString());
  EXPECT_EQ("Used By", pExt->GetSchemaRelationshipDisplayName(pDocLink->GetRightToLeftRelationshipPtr())
                           .ConvertToStdString())
      << "no display name";
  EXPECT_EQ("Forward", pExt->GetSchemaRelationshipDisplayName(pOneWay->GetLeftToRightRelationshipPtr())
                           .ConvertToStdString())
      << "a key the catalogue lacks is never shown";
  // The method returns a string and no HRESULT, so a null relationship shows up as the text
  // "Error".
  EXPECT_EQ("Error", pExt->GetSchemaRelationshipDisplayName(NULL).ConvertToStdString());
}

}  // namespace repwalk_test
