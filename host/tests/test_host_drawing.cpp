// A drawing parameter the user changes in CATIA reaches PDM: the host and the
// peer as real processes against a SQLite store seeded from the demo fixture,
// whose drawing carries the drawing attribute "Title". The script downloads
// the drawing, checks it out, changes its parameter in the open drawing and
// saves it to PDM ("updatePdmFileData"); the store then holds the new value.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KDNTestSupport.h"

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

// The demo store whose drawing is a real drawing file and whose session uses
// design tables (a drawing's tables are related by "CAD DesignTableRel"),
// seeded; the sheet file "Sizes.xls" written beside it.
void DesignTableDrawingStore(kdn_host_test::DemoStore& Store,
                             const std::vector<std::pair<std::string, std::string>>& iMoreSession = {}) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceFile(
      Fixture, "Bike.CATDrawing", kdn_host_test::NewDocumentBytes("Drawing", Store.Root() + "/empty.CATDrawing")));
  ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
      Fixture, {{"UseDesignTables", "true"},
                {"CatiaDesignTableRelType", "CAD DesignTableRel"},
                {"CatiaDesignTableFileDocNumberAttr", "item_number"}}));
  ASSERT_TRUE(iMoreSession.empty() || kdn_host_test::DemoStore::AddSessionSettings(Fixture, iMoreSession));
  const size_t iClass = Fixture.find("<objectClass name=\"CAD Drawing\"");
  ASSERT_NE(iClass, std::string::npos);
  Fixture.insert(iClass, "<objectClass name=\"CAD DesignTable\" fileType=\"xls\"/>\n  "
                         "<relationClass name=\"CAD DesignTableRel\" left=\"CAD Drawing\" right=\"CAD DesignTable\" "
                         "leftToRight=\"CAD DesignTableRel\" rightToLeft=\"CAD DesignTable Of\"/>\n  ");
  ASSERT_TRUE(Store.SeedWithPassword(Fixture));
  ASSERT_TRUE(Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
  kdn_test::WriteFile(Store.Root() + "/Sizes.xls", "size;length\nS;200\n");
}

// Logged in, the drawing opened from the query dialog and checked out, the
// sheet "Sizes.xls" beside the store put into it as its design table, the
// update picked and started from its dialog; then the lines iThen.
std::vector<std::string> DesignTableDrawingUpdated(const kdn_host_test::DemoStore& Store,
                                                   const std::vector<std::string>& iThen) {
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Drawing", "BIKE-100-DRW");
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Drawing/AttributeList\" 0 Open",
                             "close KDNQueryDialog", "checkout item_number=BIKE-100-DRW",
                             "edit designtable Bike.CATDrawing " + Store.Root() + "/Sizes.xls",
                             "header KDNGenWksUpdatePdmCmdHdr", "dialog KDNUpdateParamsDialog press UpdateButton"});
  Lines.insert(Lines.end(), iThen.begin(), iThen.end());
  return Lines;
}

// A design table the designer puts into a drawing that PDM holds: update PDM
// on the drawing's window brings the drawing's design tables in step before
// the drawing is uploaded: the sheet becomes a new design-table item (its
// document number the sheet's name), related to the drawing's file object,
// and the sheet lies in the exchange folder under the item's file name. The
// session is left clean.
TEST(HostDrawing, ADesignTableOfTheDrawingReachesPdmWithTheUpdate) {
  kdn_host_test::DemoStore Store;
  ASSERT_NO_FATAL_FAILURE(DesignTableDrawingStore(Store));
  const std::string Sheet = Store.Root() + "/Sizes.xls";
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Drawing", "BIKE-100-DRW");
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Drawing/AttributeList\" 0 Open",
                             "close KDNQueryDialog", "checkout item_number=BIKE-100-DRW",
                             "edit designtable Bike.CATDrawing " + Sheet, "header KDNGenWksUpdatePdmCmdHdr",
                             "dump dialog KDNUpdateParamsDialog", "dialog KDNUpdateParamsDialog press UpdateButton",
                             "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::string Journal = Store.Admin({"journal"}).output;
  EXPECT_EQ(Store.RunsAfter(" CheckOut#"), (std::vector<std::string>{"soap CreateItem", "soap CreateRelation",
                                                                    "file upload", "soap UpdatePdmFileData"}))
      << Journal << Run.output;
  const std::string Dump = Store.Admin({"dump"}).output;
  const std::vector<std::string> Items = LinesStartingWith(Dump, {"item N-"});
  ASSERT_EQ(Items.size(), 1u) << Dump;
  const std::string Key = Items[0].substr(5, Items[0].find(' ', 5) - 5);
  EXPECT_NE(Items[0].find("CAD DesignTable"), std::string::npos) << Items[0];
  EXPECT_NE(Dump.find("\ninfo " + Key), std::string::npos) << Dump;
  EXPECT_FALSE(LinesStartingWith(Dump, {"relation "}).empty());
  bool bRelated = false;
  for (const std::string& Line : LinesStartingWith(Dump, {"relation "}))
    bRelated = bRelated || (Line.find("CAD DesignTableRel") != std::string::npos &&
                            Line.find("DEMO-D100") != std::string::npos && Line.find(Key) != std::string::npos);
  EXPECT_TRUE(bRelated) << Dump;
  EXPECT_EQ(kdn_host_test::ReadBytes(Store.Root() + "/xmap/Sizes.xls"), "size;length\nS;200\n");
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean state", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"})
      << Run.output;
}

// The file-transfer program leaves the drawing's new design table out, naming
// its reason by a key the update's catalogue has no text for: the user reads
// which file was not uploaded in the information list, not a failed upload
// named by the key; the drawing goes up.
TEST(HostDrawing, ADesignTableTheTransferLeavesOutIsToldWithItsReason) {
  kdn_host_test::DemoStore Store;
  ASSERT_NO_FATAL_FAILURE(DesignTableDrawingStore(Store));
  ASSERT_EQ(Store.Admin({"inject", "upload", "skipUpload = Sizes.xls | SiteProgram.FileUnchanged"}).iExitCode,
            0);
  const kdn_host_test::ProgramRun Run =
      Store.RunHost(DesignTableDrawingUpdated(Store, {"dump dialog KDNUpdateParamsDialog", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::string Journal = Store.Admin({"journal"}).output;
  EXPECT_NE(Journal.find("result=\"SKIPPED\""), std::string::npos) << Journal;
  EXPECT_NE(Run.output.find("editor \"UpdateText\" read-only: \"Information:\\nFile Sizes.xls was not uploaded: the "
                            "file-transfer program left it out.\\n\\nUploaded files:\\nBike.CATDrawing\""),
            std::string::npos)
      << Run.output;
  EXPECT_EQ(Run.output.find("FileUnchanged"), std::string::npos) << Run.output;
  EXPECT_NE(Run.output.find("label \"StatusMessage\": \"The action succeeded.\""), std::string::npos) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean state", "= ok: not clean"}),
            std::vector<std::string>{"= ok: clean state"})
      << Run.output;
}

// A site that updates a drawing's linked files ("UpdateLinkedFiles") takes
// the drawing through the synchronisation of its parts; after it, the update
// brings the drawing's design tables in step only where the session gives
// flexible item information ("ClaimedIsNewGenAttr"): the sheet becomes a
// design-table item related to the drawing before the upload; without it the
// drawing goes up and no item is made.
TEST(HostDrawing, AfterTheSynchronisationTheDesignTablesFollowTheSessionsItemInformation) {
  struct Row {
    const char* pcCase;
    bool bFlexible;
    std::vector<std::string> Runs;
  } Rows[] = {
      {"flexible item information", true,
       {"soap CreateItem", "soap CreateRelation", "file upload", "soap UpdatePdmFileData"}},
      {"none", false, {"file upload", "soap UpdatePdmFileData"}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    kdn_host_test::DemoStore Store;
    std::vector<std::pair<std::string, std::string>> Session;
    if (r.bFlexible) Session.push_back({"ClaimedIsNewGenAttr", "is_new_generation"});
    ASSERT_NO_FATAL_FAILURE(DesignTableDrawingStore(Store, Session));
    ASSERT_TRUE(Store.AddToSchema("<settings><setting name=\"UpdateLinkedFiles\" value=\"true\"/></settings>"));
    const kdn_host_test::ProgramRun Run = Store.RunHost(DesignTableDrawingUpdated(Store, {"dump infolist", "dump state"}));
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_EQ(Store.RunsAfter(" CheckOut#"), r.Runs) << Store.Admin({"journal"}).output;
    const std::string Dump = Store.Admin({"dump"}).output;
    bool bRelated = false;
    for (const std::string& Line : LinesStartingWith(Dump, {"relation "}))
      bRelated = bRelated || (Line.find("CAD DesignTableRel") != std::string::npos &&
                              Line.find("DEMO-D100") != std::string::npos);
    EXPECT_EQ(r.bFlexible, bRelated) << Dump;
    EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
    EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: clean state", "= ok: not clean"}),
              std::vector<std::string>{"= ok: clean state"})
        << Run.output;
  }
}

}  // namespace
