// The instance name of a new structure relation, against the peer on its
// SQLite store: a site whose session names the relations' instance-name
// attribute, whose documents are its part classes and whose structure
// relation asks for the instance name in its "Create" form. The
// bike's saddle pasted onto the checked-out frame opens the relation's
// dialog with a free instance name proposed (the saddle's part number and
// the first number no relation of the frame carries); a name another
// relation of the frame already carries is refused with a message naming it
// and the dialog stays; a free name creates the relation with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"

namespace host_create_relation_names {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kNamesWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";

class HostCreateRelationNames : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"CatiaInstanceNameAttribute", "instance_name"}}));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Product", "<contextAction name=\"CheckOut\" usedIn=\"PdmWindow\"/>"
                                                        "<contextAction name=\"Expand\" usedIn=\"PdmWindow\"/>"));
    ASSERT_TRUE(m_Store.AddToRelationClass(
        "CAD Structure", "<form name=\"Create\"><formAttribute name=\"instance_name\" widgetType=\"SingleLineEditor\" "
                         "mode=\"update\"/></form>"));
    // The documents count as parts: a relation between two parts gets a
    // proposed name.
    ASSERT_TRUE(m_Store.AddToSchema("<attribute name=\"instance_name\" displayName=\"Instance name\"/>"
                                    "<partClasses baseClassName=\"CAD\"><partClassName name=\"CAD Product\" "
                                    "canHaveSubParts=\"true\"/><partClassName name=\"CAD Part\" "
                                    "canHaveSubParts=\"false\"/></partClasses>"));
  }
  // The bike in a PDM window, expanded one level, the frame checked out
  // and expanded (its relations are known), the saddle copied and pasted
  // onto the frame; then the lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    const std::string W = kNamesWindow;
    const std::string Frame = "BIKE-100 \"Consists of (CAD Structure)\" FRAME-110";
    std::vector<std::string> Lines =
        kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(),
                 {"dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
                  "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "close KDNQueryDialog",
                  "contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of\"",
                  "contextmenu pdm " + W + " " + Frame + " \"Check out\"",
                  "contextmenu pdm " + W + " " + Frame + " \"Expand/Consists of\"",
                  "select pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130", "edit copy",
                  "select pdm " + W + " " + Frame, "edit paste"});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::DemoStore m_Store;
};

TEST_F(HostCreateRelationNames, AFreeNameIsProposedAndANameInUseIsRefused) {
  const kdn_host_test::ProgramRun R =
      Run({"expect field KDNCreateClassAttrsDialog instance_name SADDLE-130.1",
           "dialog KDNCreateClassAttrsDialog set instance_name Tube.2", "dialog KDNCreateClassAttrsDialog press OK",
           "expect field KDNCreateClassAttrsDialog instance_name Tube.2",
           "dialog KDNCreateClassAttrsDialog set instance_name \"Saddle <front>\"",
           "dialog KDNCreateClassAttrsDialog press OK", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The first OK is refused: the frame's second tube carries the name.
  const std::vector<std::string> Refused = ActionOf(R.output, "dialog KDNCreateClassAttrsDialog press OK");
  const std::vector<std::string> Boxes = LinesStartingWith(R.output, {"  box "});
  ASSERT_EQ(Boxes.size(), 1u) << R.output;
  EXPECT_NE(Boxes[0].find("1040"), std::string::npos) << Boxes[0];
  EXPECT_NE(Boxes[0].find("Tube.2"), std::string::npos) << Boxes[0];
  EXPECT_NE(std::find(Refused.begin(), Refused.end(), Boxes[0]), Refused.end()) << R.output;
  // The second creates the one relation, with the name as typed.
  const std::string Journal = m_Store.Admin({"journal"}).output;
  const std::vector<std::string> Requests = LinesStartingWith(Journal, {"<function name=\"createRelation\""});
  ASSERT_EQ(Requests.size(), 1u) << Journal;
  EXPECT_NE(Requests[0].find("<a name=\"instance_name\">Saddle &lt;front&gt;</a>"), std::string::npos)
      << Requests[0];
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog destroyed: KDNCreateClassAttrsDialog"}).size(), 1u) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace host_create_relation_names
