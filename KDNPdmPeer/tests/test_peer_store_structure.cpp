// The store's answers to the update of sub-component relations and to the
// pre-processing of a CAD structure.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "StoreTestFixture.h"

namespace peer_store_structure {

using store_test::Answer;

class PeerStoreStructureTest : public store_test::StoreTest {
 protected:
  std::string Dump() {
    Admin({"dump"});
    return m_AdminOutput;
  }
  // The text of the answer file of the action.
  std::string AnswerText(const std::string& iAction) {
    std::ifstream In(InXmap("KDN" + iAction + "Response.xml"));
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }
};

// The relation from the bike to the saddle moves only to a version that
// exists and only for a sub-component the bike has; a refusal moves
// nothing. Without information every relation already points at a current
// generation: nothing moves, and the answer still says "OK".
TEST_F(PeerStoreStructureTest, RelationsMoveOnlyToVersionsThatExist) {
  const std::string Session = Login();
  const std::string Before = Dump();
  struct Case {
    std::string information;
    std::vector<std::string> errors;
    std::string returnText;
  } const Cases[] = {
      {"SADDLE-130|7", {"The object SADDLE-130 has no version 7."}, ""},
      {"SADDLE-130|", {"The object SADDLE-130 has no version (none given)."}, ""},
      {"PEDAL-999|1", {"The object BIKE-100 has no sub-component PEDAL-999."}, ""},
      {"SADDLE-130|1", {}, "OK"},
      {"-", {}, "OK"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.information);
    Answer A = Call("UpdateSubCmpRels", "updateSubCmpRels", Node("DEMO-P100", "CAD Product"), Session, c.information);
    EXPECT_EQ(A.errors, c.errors);
    EXPECT_EQ(A.returnText, c.returnText);
    EXPECT_EQ(A.relations, std::vector<std::string>{});
  }
  EXPECT_EQ(Dump(), Before);
  Answer Unknown = Call("UpdateSubCmpRels", "updateSubCmpRels", Node("DEMO-X999", "CAD Product"), Session);
  EXPECT_EQ(Unknown.errors, std::vector<std::string>{"The object DEMO-X999 does not exist."});
}

// The verdict: a part of the payload checked out by another user makes the
// structure invalid, named in the answer's diagnostics; the user's own lock
// and parts the store does not know do not. Part numbers are found in both
// payload forms.
TEST_F(PeerStoreStructureTest, AStructureWithAPartLockedByAnotherUserIsInvalid) {
  const std::string Other = Login("other", store_test::kOtherPassword);
  ASSERT_EQ(Call("CheckOut", "checkOut", Node("DEMO-T130", "CAD Part"), Other, "-", nullptr, "other",
                 store_test::kOtherPassword)
                .errors,
            std::vector<std::string>{});
  const std::string Session = Login();
  struct Case {
    std::string payload;
    std::string verdict;
    std::vector<std::string> errors;
  } const Cases[] = {
      {"<psnNodeGroups><psnNodeGroup><partNumber>BIKE-100</partNumber><auxPsnNodesForSync><psnNode><catiaProperties>"
       "<a name=\"CatiaPartNumber\">SADDLE-130</a></catiaProperties></psnNode></auxPsnNodesForSync></psnNodeGroup>"
       "</psnNodeGroups>",
       "false",
       {"The part SADDLE-130 is checked out by other: the structure cannot be updated."}},
      {"<CreateRelation><a name = \"ParentPartnumber\">BIKE-100</a><a name = \"ChildPartnumber\">SADDLE-130</a>"
       "</CreateRelation>",
       "false",
       {"The part SADDLE-130 is checked out by other: the structure cannot be updated."}},
      {"<CreatePdmObject><a name = \"CadPartNumber\">NEW-1</a><a name = \"CadFileType\">CATPart</a>"
       "</CreatePdmObject><CreateRelation><a name = \"ParentPartnumber\">BIKE-100</a></CreateRelation>",
       "true",
       {}},
      {"", "true", {}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.payload);
    Answer A = Call("PreProcessCadStructure", "PreProcessCadStructure", c.payload, Session);
    EXPECT_EQ(A.errors, c.errors);
    const std::string Text = AnswerText("PreProcessCadStructure");
    EXPECT_NE(Text.find("<resultSuccess>" + c.verdict + "</resultSuccess>"), std::string::npos) << Text;
    EXPECT_EQ(Text.find("<fileNameInfo>SADDLE-130|||LockedBy|other</fileNameInfo>") != std::string::npos,
              c.verdict == "false")
        << Text;
  }
}

}  // namespace peer_store_structure
