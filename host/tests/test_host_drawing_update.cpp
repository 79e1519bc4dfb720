// A drawing parameter the designer changes in the open drawing reaches PDM
// with "update PDM" on the drawing's window, against the peer on its SQLite
// store seeded from the demo fixture, whose drawing carries the drawing
// attribute "Title": the update finds the drawing's PDM file object in the
// load registry, sends the changed parameter before it uploads the drawing,
// and the store then holds the new value. A drawing whose drawn product is
// modified in the session is not updated before that product.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_drawing_update {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

TEST(HostDrawingUpdate, AChangedDrawingParameterGoesToPdmBeforeTheDrawingIsUploaded) {
  kdn_host_test::DemoStore Store;
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceFile(
      Fixture, "Bike.CATDrawing", kdn_host_test::NewDocumentBytes("Drawing", Store.Root() + "/empty.CATDrawing")));
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
      Fixture, "<info name=\"CatiaPartNumber\">BIKE-100-DRW</info>",
      "<info name=\"CatiaPartNumber\">BIKE-100-DRW</info><info name=\"CatiaDrwAttrNames\">{Title}</info>"
      "<info name=\"CatiaDrwAttrValues\">{Bike drawing}</info>"));
  ASSERT_TRUE(Store.SeedWithPassword(Fixture));
  ASSERT_TRUE(Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Drawing", "BIKE-100-DRW");
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Drawing/AttributeList\" 0 Open",
                             "close KDNQueryDialog", "checkout item_number=BIKE-100-DRW",
                             "edit drawing Bike.CATDrawing Title \"Bike <revised>\"", "header KDNGenWksUpdatePdmCmdHdr",
                             "dialog KDNUpdateParamsDialog press UpdateButton", "dump store info", "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "edit drawing Bike.CATDrawing Title \"Bike <revised>\""),
            (std::vector<std::string>{"> edit drawing Bike.CATDrawing Title \"Bike <revised>\"",
                                      "= ok: Title of Bike.CATDrawing set to \"Bike <revised>\"; it is modified"}));
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: \"Update\" pressed"}),
            (std::vector<std::string>{"= ok: \"Update\" pressed in \"Update PDM\": 1 document updated in PDM"}))
      << Run.output;
  // The changed parameter first, then the drawing's file and its file data.
  const std::string Journal = Store.Admin({"journal"}).output;
  EXPECT_EQ(Store.RunsAfter(" CheckOut#"),
            (std::vector<std::string>{"soap UpdatePdmFileData", "file upload", "soap UpdatePdmFileData"}))
      << Journal;
  const size_t iFirst = Journal.find("<function name=\"updatePdmFileData\"");
  ASSERT_NE(iFirst, std::string::npos) << Journal;
  const std::string First = Journal.substr(iFirst, Journal.find("</function>", iFirst) - iFirst);
  EXPECT_NE(First.find("information=\"UpdateBeforeFileUpload\""), std::string::npos) << First;
  EXPECT_NE(First.find("<a name=\"id\">DEMO-D100</a><catiaProperties><a name=\"CatiaDrwAttrNames\">{Title}</a>"
                       "<a name=\"CatiaDrwAttrValues\">{Bike &lt;revised&gt;}</a></catiaProperties>"),
            std::string::npos)
      << First;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  info DEMO-D100 CatiaDrwAttrValues"}),
            (std::vector<std::string>{"  info DEMO-D100 CatiaDrwAttrValues = {Bike <revised>}"}))
      << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean state", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"})
      << Run.output;
}

}  // namespace host_drawing_update

namespace host_drawing_update {

// "update PDM" on the drawing's window while the product it draws is
// modified in the session: the user is told to update that product first,
// the update of the drawing does not start (nothing is checked out or
// uploaded), and the product's window becomes the current one. A site that
// turns the check off ("UpdDrw-CheckLinked3DFiles" false) updates the
// drawing's window at once: the drawing is not checked out, so nothing is
// sent and the user reads that only read-only files are modified.
class HostDrawingLinked3D : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture())); }
  kdn_host_test::ProgramRun Run() const {
    std::vector<std::string> Lines = kdn_host_test::DemoBikeWithItsDrawingOpen(m_Store.PasswordFile());
    Lines.insert(Lines.end(), {"move Bike.CATProduct Saddle.1 0 10 620", "dump windows",
                               "header KDNGenWksUpdatePdmCmdHdr", "dump windows", "dump state"});
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::DemoStore m_Store;
};

TEST_F(HostDrawingLinked3D, AModifiedProductOfTheDrawingIsUpdatedFirst) {
  const kdn_host_test::ProgramRun R = Run();
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump windows"),
            (std::vector<std::string>{"> dump windows", "  1. \"Bike.CATProduct\" 800x600",
                                      "  2. \"Bike.CATDrawing\" current 800x600", "= ok: 2 windows"}));
  EXPECT_EQ(ActionOf(R.output, "header KDNGenWksUpdatePdmCmdHdr"),
            (std::vector<std::string>{
                "> header KDNGenWksUpdatePdmCmdHdr", "  command started: KDNUpdatePdmCmd",
                "  command ended: KDNUpdatePdmCmd", "  dialog built: KDNUpdateParamsDialog",
                "  dialog destroyed: KDNUpdateParamsDialog",
                "  box information \"Modified 3D documents\": Update these 3D documents of the drawing first:",
                "BIKE-100 -> OK (no answer queued: the safe default)", "= ok: \"Update PDM\" picked"}))
      << R.output;
  EXPECT_EQ(m_Store.RunsAfter("download#"), std::vector<std::string>()) << m_Store.Admin({"journal"}).output;
  EXPECT_EQ(ActionOf(R.output, "dump windows", 2),
            (std::vector<std::string>{"> dump windows", "  1. \"Bike.CATProduct\" current 800x600",
                                      "  2. \"Bike.CATDrawing\" 800x600", "= ok: 2 windows"}));
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

TEST_F(HostDrawingLinked3D, WithTheCheckOffTheDrawingsWindowIsUpdated) {
  ASSERT_TRUE(m_Store.AddToSchema(
      "<settings><setting name=\"UpdDrw-CheckLinked3DFiles\" value=\"false\"/></settings>"));
  const kdn_host_test::ProgramRun R = Run();
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The run goes on to what it finds: the drawing, not checked out, is
  // read-only, and PDM is not updated.
  const std::vector<std::string> Boxes = LinesStartingWith(R.output, {"  box "});
  ASSERT_EQ(Boxes.size(), 1u) << R.output;
  EXPECT_EQ(Boxes[0], "  box warning \"Warning 1069\": PDM is not updated, because only read-only files are modified:")
      << R.output;
  EXPECT_EQ(m_Store.RunsAfter("download#"), std::vector<std::string>()) << m_Store.Admin({"journal"}).output;
  EXPECT_EQ(ActionOf(R.output, "dump windows", 2),
            (std::vector<std::string>{"> dump windows", "  1. \"Bike.CATProduct\" 800x600",
                                      "  2. \"Bike.CATDrawing\" current 800x600", "= ok: 2 windows"}));
}

// The setting is read whatever its letter case: "TRUE" keeps the check on.
TEST_F(HostDrawingLinked3D, TheSettingInAnyLetterCaseKeepsTheCheck) {
  ASSERT_TRUE(m_Store.AddToSchema(
      "<settings><setting name=\"UpdDrw-CheckLinked3DFiles\" value=\"TRUE\"/></settings>"));
  const kdn_host_test::ProgramRun R = Run();
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{
                "  box information \"Modified 3D documents\": Update these 3D documents of the drawing first:"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump windows", 2),
            (std::vector<std::string>{"> dump windows", "  1. \"Bike.CATProduct\" current 800x600",
                                      "  2. \"Bike.CATDrawing\" 800x600", "= ok: 2 windows"}));
}

}  // namespace host_drawing_update
