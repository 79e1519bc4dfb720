// A drawing parameter the user changes in CATIA reaches PDM: the host and the
// peer as real processes against a SQLite store seeded from the demo fixture,
// whose drawing carries the drawing attribute "Title". The script downloads
// the drawing, checks it out, changes its parameter in the open drawing and
// saves it to PDM ("updatePdmFileData"); the store then holds the new value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"

namespace {

using kdn_host_test::LinesStartingWith;

TEST(HostDrawing, AChangedDrawingParameterReachesTheStore) {
  kdn_host_test::DemoStore Store;
  // The demo fixture with a real drawing file and the drawing attribute
  // "Title" on the drawing.
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceFile(
      Fixture, "Bike.CATDrawing", kdn_host_test::NewDocumentBytes("Drawing", Store.Root() + "/empty.CATDrawing")));
  const std::string Old = "<info name=\"CatiaPartNumber\">BIKE-100-DRW</info>";
  const size_t iInfo = Fixture.find(Old);
  ASSERT_NE(iInfo, std::string::npos);
  Fixture.replace(iInfo, Old.size(),
                  Old + "<info name=\"CatiaDrwAttrNames\">{Title}</info>"
                        "<info name=\"CatiaDrwAttrValues\">{Bike drawing}</info>");
  ASSERT_TRUE(Store.Seed(Fixture));
  const kdn_host_test::ProgramRun Run = Store.RunHost({"login demo demo-Passw0rd DemoDB",
                                                      "query \"CAD Drawing\" item_number=BIKE-100-DRW",
                                                      "download item_number=BIKE-100-DRW",
                                                      "checkout item_number=BIKE-100-DRW",
                                                      "drawing item_number=BIKE-100-DRW Title \"Bike <revised>\"",
                                                      "logout"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: BIKE-100-DRW: "}),
            (std::vector<std::string>{"= ok: BIKE-100-DRW: Title set to \"Bike <revised>\" and sent to PDM, which "
                                      "holds \"Bike <revised>\""}))
      << Run.output;

  // The store keeps the drawing's new attribute value.
  const kdn_host_test::ProgramRun Dump = Store.Admin({"dump"});
  ASSERT_EQ(Dump.iExitCode, 0) << Dump.output;
  EXPECT_NE(Dump.output.find("\ninfo DEMO-D100 CatiaDrwAttrNames = {Title}\n"), std::string::npos) << Dump.output;
  EXPECT_NE(Dump.output.find("\ninfo DEMO-D100 CatiaDrwAttrValues = {Bike <revised>}\n"), std::string::npos)
      << Dump.output;
}

}  // namespace
