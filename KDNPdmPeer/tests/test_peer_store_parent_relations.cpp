// Relation classes that are kinds of a parent class: an expansion along the
// parent follows the kinds, their relations name the parent, and a fixture
// whose parent is no relation class of its own is refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreTestFixture.h"

namespace {

using store_test::Answer;

class PeerStoreParentRelationsTest : public store_test::StoreTest {
 protected:
  // The demo fixture with the structure and the model links as kinds of
  // the parent given.
  std::string Fixture(const std::string& iParent) const {
    std::string Text = store_test::ReadAll(store_test::DemoFixture());
    const std::string Structure = "<relationClass name=\"CAD Structure\" ", Link = "<relationClass name=\"CAD Link\" ";
    Text.replace(Text.find(Structure), Structure.size(),
                 "<relationClass name=\"CAD Document Relation\" left=\"CAD Product|CAD Part\" "
                 "right=\"CAD Product|CAD Part\" rightToLeft=\"CAD Document Used In\"/>\n"
                 "  <relationClass parent=\"" + iParent + "\" name=\"CAD Structure\" ");
    Text.replace(Text.find(Link), Link.size(), "<relationClass parent=\"" + iParent + "\" name=\"CAD Link\" ");
    return Text;
  }
  int SeedWith(const std::string& iFixture) {
    const std::string Path = m_Root + "/parent-fixture.xml";
    store_test::WriteAll(Path, iFixture);
    return Admin({"seed", Path});
  }
  static std::string ExpandAlong(const std::string& iKey, const std::string& iClass, const std::string& iRelation,
                                 const std::string& iRelationship) {
    return "<o><a name=\"id\">" + iKey + "</a><a name=\"itemtype\">" + iClass + "</a><r><a name=\"itemtype\">" +
           iRelation + "</a><a name=\"relationship\">" + iRelationship + "</a></r></o>";
  }
};

// Along the parent from the frame, one level: the structure below it and the
// tube's link to the skeleton, each relation naming the parent; along the
// parent's where-used direction from the skeleton: the tube by its link.
// Along a kind only that kind, as before.
TEST_F(PeerStoreParentRelationsTest, AnExpansionAlongTheParentFollowsItsKinds) {
  ASSERT_EQ(SeedWith(Fixture("CAD Document Relation")), 0) << m_AdminOutput;
  const std::string Session = Login();
  Answer Down = Call("Expand", "expand",
                     ExpandAlong("DEMO-P110", "CAD Product", "CAD Document Relation", "CAD Document Relation"), Session,
                     "ExpandLevels=2");
  EXPECT_EQ(Down.relations,
            (std::vector<std::string>{"DEMO-R111", "DEMO-R112", "DEMO-R113", "DEMO-R114", "DEMO-L111", "DEMO-R116",
                                      "DEMO-R117", "DEMO-R118"}));
  const std::string Response = store_test::ReadAll(InXmap("KDNExpandResponse.xml"));
  EXPECT_NE(Response.find("<a name=\"id\">DEMO-L111</a>"), std::string::npos);
  size_t iParents = 0;
  for (size_t At = Response.find("<parentClasses><class>CAD Document Relation</class></parentClasses></r>");
       At != std::string::npos; At = Response.find("<parentClasses>", At + 1))
    iParents++;
  EXPECT_EQ(iParents, Down.relations.size());

  Answer Up = Call("Expand", "expand",
                   ExpandAlong("DEMO-T150", "CAD Part", "CAD Document Relation", "CAD Document Used In"), Session);
  EXPECT_EQ(Up.objects, std::vector<std::string>{"DEMO-T111"});
  EXPECT_EQ(Up.relations, std::vector<std::string>{"DEMO-L111"});

  Answer Structure =
      Call("Expand", "expand", ExpandAlong("DEMO-P110", "CAD Product", "CAD Structure", "CAD Structure"), Session);
  EXPECT_EQ(Structure.relations, (std::vector<std::string>{"DEMO-R111", "DEMO-R112", "DEMO-R113", "DEMO-R114"}));
}

TEST_F(PeerStoreParentRelationsTest, AParentThatIsNoRelationClassIsRefused) {
  for (const char* pcParent : {"CAD Relation", "CAD Part"}) {
    SCOPED_TRACE(pcParent);
    EXPECT_EQ(SeedWith(Fixture(pcParent)), 1);
    EXPECT_NE(m_AdminOutput.find(std::string("the parent \"") + pcParent + "\" is no other relation class of the fixture"),
              std::string::npos)
        << m_AdminOutput;
  }
}

}  // namespace
