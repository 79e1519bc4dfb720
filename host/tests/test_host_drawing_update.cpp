// A drawing parameter the designer changes in the open drawing reaches PDM
// with "update PDM" on the drawing's window, against the peer on its SQLite
// store seeded from the demo fixture, whose drawing carries the drawing
// attribute "Title": the update finds the drawing's PDM file object in the
// load registry, sends the changed parameter before it uploads the drawing,
// and the store then holds the new value.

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
