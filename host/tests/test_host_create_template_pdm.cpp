// A part made as its CATPart from a template kept in PDM ("templateFiles"
// with "loadFrom" "PDM"), against the peer on its SQLite store: the session
// names the attribute that marks a template ("TemplateAttribute") and the
// attribute of a CAD file's part number; OK of the part's form queries the
// CATPart class for the marked file of the template's name, downloads it and
// copies it under the new part number, open in a window of its own. A
// template name PDM has no file of is told, and nothing is made.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostCreateTestSupport.h"
#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_create_template_pdm {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kPdmTemplateText =
    "CATStandInDocument\t1\tCATPart\nproduct\t1\tTEMPLATE-PART\npprop\t1\tnomenclature\tPart template\nend\n";

class HostCreateTemplatePdm : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddObjectClasses(Fixture, {"Bracket"}));
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
        Fixture, {{"TemplateAttribute", Marker()}, {"DefaultCatPrtTemplateFileName", "Template.CATPart"}}));
    // The template: a CAD part marked as one, named as its file.
    const size_t iRelation = Fixture.find("<relation key=");
    ASSERT_NE(iRelation, std::string::npos);
    Fixture.insert(iRelation, std::string("<item key=\"DEMO-X900\" class=\"CAD Part\">\n"
                                          "    <a name=\"item_number\">Template</a><a name=\"name\">Part template</a>"
                                          "<a name=\"is_template\">yes</a>\n"
                                          "    <file name=\"Template.CATPart\">") +
                                  kPdmTemplateText + "</file>\n  </item>\n  ");
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToSchema(kdn_host_test::BracketTemplateSchema("PDM", {})));
    ASSERT_TRUE(m_Store.AddToObjectClass("Bracket", "<action name=\"Create\"/>"));
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Part", kdn_host_test::CadPartTemplateForm()));
  }
  std::string XmapFile(const std::string& iName) const { return m_Store.Root() + "/xmap/" + iName; }
  // The session's template marker: the attribute and its value.
  virtual std::string Marker() const { return "is_template|yes"; }

  kdn_host_test::DemoStore m_Store;
};

TEST_F(HostCreateTemplatePdm, APartIsMadeFromTheTemplateKeptInPdm) {
  std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_Store.PasswordFile());
  Lines.insert(Lines.end(), {"open pdmwindow", "header KDNGenWksCreateCmdHdr",
                             "dialog KDNCreateDialog select KDNCreateList Bracket", "dialog KDNCreateDialog press OK",
                             "dialog KDNCreateClassAttrsDialog set cad_file BRACKET-7",
                             "dialog KDNCreateClassAttrsDialog set cad_template Missing.CATPart",
                             "fails dialog KDNCreateClassAttrsDialog press OK",
                             "dialog KDNCreateClassAttrsDialog set cad_template Template.CATPart",
                             "dialog KDNCreateClassAttrsDialog press OK", "dump product", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // A template PDM does not hold is told; the dialog stays with the values.
  const std::vector<std::string> Boxes = LinesStartingWith(R.output, {"  box "});
  ASSERT_EQ(Boxes.size(), 1u) << R.output;
  EXPECT_NE(Boxes[0].find("1155"), std::string::npos) << Boxes[0];
  EXPECT_NE(Boxes[0].find("Missing.CATPart"), std::string::npos) << Boxes[0];
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog destroyed: KDNCreateClassAttrsDialog"}).size(), 1u) << R.output;
  // Each OK queried the part class for the marked file of the template's
  // name; only the second found one and downloaded it.
  const std::string Journal = m_Store.Admin({"journal"}).output;
  const std::vector<std::string> Queries = LinesStartingWith(Journal, {"<function name=\"query\""});
  ASSERT_EQ(Queries.size(), 2u) << Journal;
  for (const char* pcPart : {"CAD Part", "<a name=\"is_template\">yes</a>", "<a name=\"item_number\">Missing</a>"})
    EXPECT_NE(Queries[0].find(pcPart), std::string::npos) << pcPart << "\n" << Queries[0];
  EXPECT_NE(Queries[1].find("<a name=\"item_number\">Template</a>"), std::string::npos) << Queries[1];
  EXPECT_EQ(kdn_test::ReadFile(XmapFile("BRACKET-7.CATPart")), kPdmTemplateText);
  EXPECT_EQ(ActionOf(R.output, "dump product").at(1).rfind("  BRACKET-7 (BRACKET-7.CATPart)", 0), 0u) << R.output;
  EXPECT_TRUE(LinesStartingWith(Journal, {"<function name=\"createItem\""}).empty()) << Journal;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A session whose template marker lacks its value (no "|"): OK asks PDM
// for no template, makes nothing, tells the user and leaves the dialog
// open.
class HostCreateTemplateBadMarker : public HostCreateTemplatePdm {
 protected:
  std::string Marker() const override { return "is_template"; }
};

TEST_F(HostCreateTemplateBadMarker, NoTemplateIsAskedForWithoutTheMarkersValue) {
  std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_Store.PasswordFile());
  Lines.insert(Lines.end(), {"open pdmwindow", "header KDNGenWksCreateCmdHdr",
                             "dialog KDNCreateDialog select KDNCreateList Bracket", "dialog KDNCreateDialog press OK",
                             "dialog KDNCreateClassAttrsDialog set cad_file BRACKET-7",
                             "dialog KDNCreateClassAttrsDialog set cad_template Template.CATPart",
                             "fails dialog KDNCreateClassAttrsDialog press OK", "dump infolist"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_TRUE(LinesStartingWith(Journal, {"<function name=\"query\""}).empty()) << Journal;
  EXPECT_TRUE(LinesStartingWith(Journal, {"<function name=\"createItem\""}).empty()) << Journal;
  EXPECT_FALSE(std::filesystem::exists(XmapFile("BRACKET-7.CATPart")));
  // The user is told, and the dialog keeps the values for another try.
  const std::vector<std::string> Ok = ActionOf(R.output, "fails dialog KDNCreateClassAttrsDialog press OK");
  EXPECT_TRUE(kdn_host_test::HasText(Ok, "  box error \"Internal error 1003.")) << R.output;
  EXPECT_FALSE(kdn_host_test::HasText(Ok, "dialog destroyed")) << R.output;
}

}  // namespace host_create_template_pdm
