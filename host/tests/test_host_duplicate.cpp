// The duplicate command through the host against the peer on its SQLite
// store: a CAD part of the demo, shown in a PDM window or loaded with the
// bike, duplicated from the place a user picks it (the PDM window's context
// entries, the product tree's header). The demo schema gives the CAD part
// its duplicate entries in the PDM window and the form a new CATIA file is
// registered with.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kDuplicateSaddleWindow = "\"SADDLE-130 (logged in as demo, database: DemoDB)\"";

class HostDuplicate : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Seed(m_Store)); }
  // The demo site's register forms; its structure dialog switched off, so
  // that the PDM window's "Duplicate structure" opens the product list.
  static void Seed(kdn_host_test::DemoStore& Store) {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Fixture, "useStructureDialog=\"true\"",
                                                      "useStructureDialog=\"false\""));
    ASSERT_TRUE(Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(Store.AddToObjectClass(
        "CAD Part", kdn_host_test::DemoStore::ContextActions({"Duplicate", "DuplicateStructure"})));
  }
  // Logged in, the bike loaded from the query dialog's result line, then
  // the lines.
  kdn_host_test::ProgramRun RunLoaded(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                               "dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
                               "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "close KDNQueryDialog"});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  std::vector<std::string> StoreItems() const { return StoreItems(m_Store); }
  static std::vector<std::string> StoreItems(const kdn_host_test::DemoStore& Store) {
    return LinesStartingWith(Store.Admin({"dump"}).output, {"item ", "consistent"});
  }
  kdn_host_test::DemoStore m_Store;
};

// The saddle loaded with the bike and picked in the product tree: the
// duplicate hands the saddle's reference to the update, whose register form
// asks for the new object's number; the server keeps a new CAD part with the
// saddle's file, the product tree's saddle is linked to it, the old object
// stays as it was, and nothing is left live.
TEST_F(HostDuplicate, APartPickedInTheProductTreeBecomesANewPdmObject) {
  const std::vector<std::string> Before = StoreItems();
  const kdn_host_test::ProgramRun R =
      RunLoaded({"select product Bike.CATProduct Saddle.1", "header KDNGenWksCtxDuplicateCmdHdr",
                 "dump dialog KDNCreateClassAttrsDialog", "dialog KDNCreateClassAttrsDialog set item_number SADDLE-131",
                 "dialog KDNCreateClassAttrsDialog press OK", "dump product Bike.CATProduct", "dump journal",
                 "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "header KDNGenWksCtxDuplicateCmdHdr"),
            (std::vector<std::string>{"> header KDNGenWksCtxDuplicateCmdHdr", "  command started: KDNDuplicateCmd",
                                      "  command ended: KDNDuplicateCmd", "  dialog built: KDNInfoListDialog",
                                      "  dialog built: KDNCreateClassAttrsDialog",
                                      "  dialog shown: KDNCreateClassAttrsDialog",
                                      "  dialog destroyed: KDNInfoListDialog", "= ok: \"Duplicate\" picked"}))
      << R.output;
  // The form shows the source's number until the user gives the new one.
  EXPECT_EQ(LinesStartingWith(R.output, {"          editor \"item_number\""}),
            std::vector<std::string>{"          editor \"item_number\": \"SADDLE-130\""});
  EXPECT_EQ(LinesStartingWith(R.output, {"    Saddle.1 -> "}),
            std::vector<std::string>{"    Saddle.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) "
                                     "rel=DEMO-R130 file=N-000001"})
      << R.output;
  std::vector<std::string> After = Before;
  After.insert(After.end() - 1, "item N-000001 CAD Part generation 1 current locked by demo files 1");
  EXPECT_EQ(StoreItems(), After);
  EXPECT_EQ(m_Store.RunsAfter(" download#"),
            (std::vector<std::string>{"soap SynchronizePart", "file upload", "soap UpdatePdmFileData"}));
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_NE(Journal.find("<d class=\"CAD Part\"><a name=\"item_number\">SADDLE-131</a>"),
            std::string::npos)
      << Journal;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump(true)) << R.output;
}

// A wheel picked in the product tree is duplicated as one node: the update
// is the wheel's alone, its rim (changed, read-only) and hub are no part of
// it, and the new object is the wheel's.
TEST_F(HostDuplicate, AProductIsDuplicatedWithoutItsChildren) {
  const std::vector<std::string> Before = StoreItems();
  const std::string Header = "header KDNGenWksCtxDuplicateCmdHdr";
  const kdn_host_test::ProgramRun R =
      RunLoaded({"dirty Rim.CATPart", "select product Bike.CATProduct WheelAssy.1", Header,
                 "dialog KDNCreateClassAttrsDialog set item_number WHEEL-121", "answer Yes",
                 "dialog KDNCreateClassAttrsDialog press OK", "dump product Bike.CATProduct", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The update is the wheel's: its form comes first, nothing is asked of the
  // rim before it.
  EXPECT_EQ(ActionOf(R.output, Header),
            (std::vector<std::string>{"> " + Header, "  command started: KDNDuplicateCmd",
                                      "  command ended: KDNDuplicateCmd", "  dialog built: KDNInfoListDialog",
                                      "  dialog built: KDNCreateClassAttrsDialog",
                                      "  dialog shown: KDNCreateClassAttrsDialog",
                                      "  dialog destroyed: KDNInfoListDialog", "= ok: \"Duplicate\" picked"}))
      << R.output;
  std::vector<std::string> After = Before;
  After.insert(After.end() - 1, "item N-000001 CAD Product generation 1 current locked by demo files 1");
  EXPECT_EQ(StoreItems(), After) << R.output;
  EXPECT_EQ(m_Store.RunsAfter(" download#"),
            (std::vector<std::string>{"soap SynchronizePart", "file upload", "soap UpdatePdmFileData"}));
  EXPECT_EQ(LinesStartingWith(R.output, {"      Hub.1 -> "}),
            (std::vector<std::string>{"      Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R123 file=DEMO-T122",
                                      "      Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R123 file=DEMO-T122"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump(true)) << R.output;
}

// The saddle changed and not saved: the duplicate asks first whether to
// duplicate it with its changes. No leaves everything as it was: no register
// form, nothing sent, nothing new in the store; Yes goes on to the form.
TEST_F(HostDuplicate, AModifiedPartIsDuplicatedOnlyWhenTheUserSaysSo) {
  const std::string Asked =
      "  box question \"\": The document has changes that are not saved. Duplicate it with these changes?";
  for (const char* pcAnswer : {"No", "Yes"}) {
    SCOPED_TRACE(pcAnswer);
    const std::vector<std::string> Before = StoreItems();
    const kdn_host_test::ProgramRun R =
        RunLoaded({"edit product Bike.CATProduct Saddle.1 Nomenclature Seat", "select product Bike.CATProduct Saddle.1",
                   std::string("answer ") + pcAnswer, "header KDNGenWksCtxDuplicateCmdHdr", "dump state"});
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Action = ActionOf(R.output, "header KDNGenWksCtxDuplicateCmdHdr");
    const std::vector<std::string> Boxes = LinesStartingWith(R.output, {"  box "});
    ASSERT_EQ(Boxes.size(), 1u) << R.output;
    EXPECT_EQ(Boxes[0].rfind(Asked, 0), 0u) << Boxes[0];
    const bool bFormShown = std::find(Action.begin(), Action.end(), "  dialog shown: KDNCreateClassAttrsDialog") !=
                            Action.end();
    EXPECT_EQ(bFormShown, std::string(pcAnswer) == "Yes") << R.output;
    EXPECT_EQ(StoreItems(), Before) << "nothing was created";
    const std::vector<std::string> Runs = m_Store.RunsAfter("no mark");
    EXPECT_EQ(std::count(Runs.begin(), Runs.end(), "soap SynchronizePart"), 0) << "nothing was sent";
    EXPECT_EQ(std::count(Runs.begin(), Runs.end(), "file upload"), 0) << "nothing was sent";
    if (!bFormShown) EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// Asked whether to duplicate in the document's own window
// ("DuplicateAskForNewWindow"): No duplicates a copy of the saddle, made in
// the exchange folder under a new name (a UUID, of the characters a file
// name may hold) and opened in a window of its own, which becomes current;
// the new PDM object takes the copy's file, the saddle's own object and file
// stay as they were.
TEST_F(HostDuplicate, ACopyInANewWindowIsDuplicatedWhenTheUserAnswersNo) {
  ASSERT_TRUE(m_Store.AddToSchema("<settings><setting name=\"DuplicateAskForNewWindow\" value=\"true\"/></settings>"));
  const std::string Saddle = "file DEMO-T130 Saddle.CATPart version 1";
  const std::vector<std::string> SaddleBefore = LinesStartingWith(m_Store.Admin({"dump"}).output, {Saddle});
  ASSERT_EQ(SaddleBefore.size(), 1u);
  const kdn_host_test::ProgramRun R =
      RunLoaded({"select product Bike.CATProduct Saddle.1", "answer No", "header KDNGenWksCtxDuplicateCmdHdr",
                 "dialog KDNCreateClassAttrsDialog set item_number SADDLE-131",
                 "dialog KDNCreateClassAttrsDialog press OK", "dump windows", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Asked = LinesStartingWith(R.output, {"  box question "});
  EXPECT_EQ(Asked, std::vector<std::string>{"  box question \"Duplicate\": Duplicate the document in its own window? "
                                            "Answer No to duplicate a copy of it in a new window. -> No"})
      << R.output;
  const std::string Dump = m_Store.Admin({"dump"}).output;
  const std::vector<std::string> NewFile = LinesStartingWith(Dump, {"file N-000001 "});
  ASSERT_EQ(NewFile.size(), 1u) << Dump;
  std::smatch Match;
  const std::regex Copy("file N-000001 ([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})\\.CATPart version 1 "
                        "sha256 ([0-9a-f]+) latest");
  ASSERT_TRUE(std::regex_match(NewFile[0], Match, Copy)) << NewFile[0];
  // The copy's bytes are the saddle's.
  EXPECT_NE(SaddleBefore[0].find(Match[2].str()), std::string::npos) << SaddleBefore[0];
  EXPECT_EQ(LinesStartingWith(Dump, {Saddle}), SaddleBefore);
  const std::vector<std::string> Windows = ActionOf(R.output, "dump windows");
  EXPECT_NE(std::find(Windows.begin(), Windows.end(), "  3. \"" + Match[1].str() + ".CATPart\" current 800x600"),
            Windows.end())
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A session whose server post-processes the update information
// ("CustomMethod_PostProcUpdateInfo") shows the update's parameters dialog.
// The duplicate starts that update at once (the register form follows),
// unless the site says "DuplicateCmdStartImmediately" "false": then the
// dialog waits for the user and nothing more happens.
TEST(HostDuplicateUpdateDialog, TheUpdateStartsAtOnceUnlessTheSiteSaysNot) {
  for (const char* pcStart : {"", "true", "false"}) {
    SCOPED_TRACE(std::string("DuplicateCmdStartImmediately ") + pcStart);
    kdn_host_test::DemoStore Store;
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
        Fixture, {{"CustomMethod_PostProcUpdateInfo", "KdnPostProcUpdateInfo"}}));
    ASSERT_TRUE(Store.SeedWithPassword(Fixture));
    if (*pcStart)
      ASSERT_TRUE(Store.AddToSchema(std::string("<settings><setting name=\"DuplicateCmdStartImmediately\" value=\"") +
                                    pcStart + "\"/></settings>"));
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                               "close KDNQueryDialog", "select product Bike.CATProduct Saddle.1",
                               "header KDNGenWksCtxDuplicateCmdHdr"});
    const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    std::vector<std::string> Expected = {"> header KDNGenWksCtxDuplicateCmdHdr", "  command started: KDNDuplicateCmd",
                                         "  command ended: KDNDuplicateCmd", "  dialog built: KDNUpdateParamsDialog",
                                         "  dialog shown: KDNUpdateParamsDialog"};
    if (std::string(pcStart) != "false")
      Expected.insert(Expected.end(),
                      {"  dialog built: KDNCreateClassAttrsDialog", "  dialog shown: KDNCreateClassAttrsDialog"});
    Expected.push_back("= ok: \"Duplicate\" picked");
    EXPECT_EQ(ActionOf(R.output, "header KDNGenWksCtxDuplicateCmdHdr"), Expected) << R.output;
  }
}

// The PDM window's entries: the saddle not loaded is refused with the
// information to load it first (the command still ends normally); once
// loaded its duplicate entry opens the
// update's register form; the structure entry opens the list of the
// products to duplicate. Nothing is sent in any of them.
TEST_F(HostDuplicate, ThePdmWindowsEntries) {
  struct Case {
    bool loaded;
    const char* entry;
    bool fails;
    std::vector<std::string> shown;
  } const Cases[] = {
      {false, "Duplicate", false,
       {"  box information \"Information 1163\": \"SADDLE-130\" cannot be duplicated. Please load it first. -> OK (no "
        "answer queued: the safe default)"}},
      {true, "Duplicate", false, {"  dialog shown: KDNCreateClassAttrsDialog"}},
      {true, "\"Duplicate structure\"", false,
       {"  dialog shown: KDNPsnNodeListDialog"}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.entry) + (c.loaded ? " loaded" : ""));
    const std::string Pick = std::string(c.fails ? "fails " : "") + "contextmenu pdm " + kDuplicateSaddleWindow + " SADDLE-130 " + c.entry;
    const std::vector<std::string> Before = StoreItems();
    std::vector<std::string> Lines;
    if (c.loaded) {
      // The bike loaded, then the saddle found in the query dialog and
      // shown in a PDM window of its own.
      Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
      Lines.insert(Lines.end(),
                   {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                    "dialog KDNQueryDialog select KDNQueryList \"CAD Part\"",
                    "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" SADDLE-130",
                    "dialog KDNQueryDialog press OK", "dialog KDNQueryDialog row \"OuterResultFrame/CAD Part/AttributeList\" 0",
                    "dialog KDNQueryDialog press OpenInNewPdmWindowButton"});
    } else {
      Lines = kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Part", "SADDLE-130");
    }
    Lines.insert(Lines.end(), {Pick, "dump infolist", "dump state"});
    const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Action = ActionOf(R.output, Pick);
    for (const std::string& Line : c.shown)
      EXPECT_NE(std::find(Action.begin(), Action.end(), Line), Action.end()) << Line << "\n" << R.output;
    EXPECT_EQ(StoreItems(), Before) << "nothing was created";
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

}  // namespace

namespace {

// The bike's drawing opened and duplicated from the model workbench's
// header in its window, or picked in a PDM window that shows it (its window
// then becomes the current one): the update's register form for the
// drawing, then a new CAD drawing in the store, named by the server after
// its number; the drawing in the window takes that name, is saved under it
// and sent as the new object's file, the old drawing kept as it was; the
// run's post-update actions were left out through its context, and the
// session is clean.
TEST_F(HostDuplicate, ADrawingIsDuplicatedFromItsWindow) {
  const std::string W = "\"BIKE-100-DRW (logged in as demo, database: DemoDB)\"";
  struct Row {
    const char* pcWhere;
    std::string header;
    std::vector<std::string> before;  // after login, before the download
    std::vector<std::string> pick;    // after the drawing was opened
    std::string drawingWindow;        // the drawing's window in "dump windows"
  } const Rows[] = {
      {"its window", "header KDNModWksDuplicateCmdHdr", {}, {}, "  1."},
      {"a PDM window",
       "header KDNPdmWksCtxDuplicateCmdHdr",
       {"header KDNGenWksQueryCmdHdr", "dialog KDNQueryDialog select KDNQueryList \"CAD Drawing\"",
        "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Drawing/item_number\" BIKE-100-DRW",
        "dialog KDNQueryDialog press OK", "dialog KDNQueryDialog row \"OuterResultFrame/CAD Drawing/AttributeList\" 0",
        "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "close KDNQueryDialog"},
       {"window " + W + " activate", "select pdm " + W + " BIKE-100-DRW"},
       "  2."},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcWhere);
    // Each row on a store of its own, seeded as the fixture's.
    kdn_host_test::DemoStore Store;
    ASSERT_NO_FATAL_FAILURE(Seed(Store));
    ASSERT_TRUE(Store.AddToObjectClass("CAD Drawing", "<form name=\"Register\"><formAttribute name=\"item_number\" "
                                                      "widgetType=\"SingleLineEditor\" mode=\"update\" required=\"true\"/></form>"));
    const std::vector<std::string> Before = StoreItems(Store);
    std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(Store.PasswordFile());
    Lines.insert(Lines.end(), r.before.begin(), r.before.end());
    Lines.insert(Lines.end(), {"query \"CAD Drawing\" item_number=BIKE-100-DRW", "download item_number=BIKE-100-DRW",
                               "local open item_number=BIKE-100-DRW"});
    Lines.insert(Lines.end(), r.pick.begin(), r.pick.end());
    Lines.insert(Lines.end(), {r.header, "dialog KDNAuxNodeCreateDialog set item_number BIKE-101-DRW",
                               "dialog KDNAuxNodeCreateDialog press OK", "dump infolist", "dump windows", "dump vault",
                               "dump store item", "dump store", "dump state"});
    const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(ActionOf(R.output, r.header),
              (std::vector<std::string>{"> " + r.header, "  command started: KDNDuplicateCmd",
                                        "  command ended: KDNDuplicateCmd", "  dialog built: KDNInfoListDialog",
                                        "  dialog built: KDNAuxNodeCreateDialog",
                                        "  dialog shown: KDNAuxNodeCreateDialog",
                                        "  dialog destroyed: KDNInfoListDialog", "= ok: \"Duplicate\" picked"}))
        << R.output;
    EXPECT_EQ(ActionOf(R.output, "dialog KDNAuxNodeCreateDialog press OK").back(),
              "= ok: OK pressed in \"Register the file in PDM\": BIKE-101-DRW checked out")
        << R.output;
    // The store the user reads holds the new drawing item beside the old one.
    const std::vector<std::string> Shown = ActionOf(R.output, "dump store item");
    EXPECT_NE(
        std::find(Shown.begin(), Shown.end(), "  item N-000001 CAD Drawing generation 1 current locked by demo files 1"),
        Shown.end())
        << R.output;
    EXPECT_NE(std::find(Shown.begin(), Shown.end(), "  item DEMO-D100 CAD Drawing generation 1 current files 1"),
              Shown.end())
        << R.output;
    // The new drawing item holds the drawing's file under its own name; the
    // source keeps its file.
    std::vector<std::string> After = Before;
    After.insert(After.end() - 1, "item N-000001 CAD Drawing generation 1 current locked by demo files 1");
    EXPECT_EQ(StoreItems(Store), After) << Store.Admin({"dump"}).output;
    EXPECT_EQ(ActionOf(R.output, "dump store").back(), "= ok: 31 lines of the store, consistent") << R.output;
    const std::vector<std::string> Vault = LinesStartingWith(R.output, {"  file DEMO-D100 ", "  file N-000001 "});
    ASSERT_EQ(Vault.size(), 2u) << R.output;
    EXPECT_EQ(Vault[0].rfind("  file DEMO-D100 Bike.CATDrawing version 1 sha256 ", 0), 0u) << R.output;
    EXPECT_EQ(Vault[1].rfind("  file N-000001 BIKE-101-DRW.CATDrawing version 1 sha256 ", 0), 0u) << R.output;
    // The same drawing: it had no change to lose.
    EXPECT_EQ(Vault[0].substr(Vault[0].find(" sha256 ")), Vault[1].substr(Vault[1].find(" sha256 "))) << R.output;
    EXPECT_EQ(Store.RunsAfter(" download#"),
              (std::vector<std::string>{"soap SynchronizePart", "file upload", "soap UpdatePdmFileData"}));
    // The drawing's window, under the new name, is the current one.
    std::vector<std::string> Windows = ActionOf(R.output, "dump windows");
    EXPECT_NE(std::find(Windows.begin(), Windows.end(), r.drawingWindow + " \"BIKE-101-DRW.CATDrawing\" current 800x600"),
              Windows.end())
        << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"  | "}),
              (std::vector<std::string>{"  | Uploaded files:", "  | BIKE-101-DRW.CATDrawing", "  | "}))
        << R.output;
    EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// The drawing changed and not saved: the duplicate asks first whether to
// duplicate it with its changes. No leaves everything as it was: no
// register form, nothing sent, nothing new in the store; Yes goes on to the
// form.
TEST_F(HostDuplicate, AModifiedDrawingIsDuplicatedOnlyWhenTheUserSaysSo) {
  ASSERT_TRUE(m_Store.AddToObjectClass("CAD Drawing", "<form name=\"Register\"><formAttribute name=\"item_number\" "
                                                      "widgetType=\"SingleLineEditor\" mode=\"update\" required=\"true\"/></form>"));
  const std::string Asked =
      "  box question \"\": The document has changes that are not saved. Duplicate it with these changes?";
  for (const char* pcAnswer : {"No", "Yes"}) {
    SCOPED_TRACE(pcAnswer);
    const std::vector<std::string> Before = StoreItems();
    std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_Store.PasswordFile());
    Lines.insert(Lines.end(), {"query \"CAD Drawing\" item_number=BIKE-100-DRW", "download item_number=BIKE-100-DRW",
                               "local open item_number=BIKE-100-DRW", "dirty Bike.CATDrawing",
                               std::string("answer ") + pcAnswer, "header KDNModWksDuplicateCmdHdr", "dump state"});
    const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Action = ActionOf(R.output, "header KDNModWksDuplicateCmdHdr");
    const std::vector<std::string> Boxes = LinesStartingWith(R.output, {"  box "});
    ASSERT_EQ(Boxes.size(), 1u) << R.output;
    EXPECT_EQ(Boxes[0].rfind(Asked, 0), 0u) << Boxes[0];
    const bool bFormShown =
        std::find(Action.begin(), Action.end(), "  dialog shown: KDNAuxNodeCreateDialog") != Action.end();
    EXPECT_EQ(bFormShown, std::string(pcAnswer) == "Yes") << R.output;
    EXPECT_EQ(StoreItems(), Before) << "nothing was created";
    const std::vector<std::string> Runs = m_Store.RunsAfter(" download#");
    EXPECT_EQ(std::count(Runs.begin(), Runs.end(), "soap SynchronizePart"), 0) << "nothing was sent";
    EXPECT_EQ(std::count(Runs.begin(), Runs.end(), "file upload"), 0) << "nothing was sent";
    if (!bFormShown) EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// The name the server gives the new drawing is taken in the exchange folder
// by a folder (as good as a full or read-only folder for the file; the test
// runs where permissions may not hold): the drawing cannot be saved under
// it. The user reads in the information list that the drawing was not
// saved; nothing is sent for it, the drawing in the window keeps its name,
// and the session is clean.
TEST_F(HostDuplicate, ADrawingThatCannotTakeItsNewNameIsListedAsNotSaved) {
  ASSERT_TRUE(m_Store.AddToObjectClass("CAD Drawing", "<form name=\"Register\"><formAttribute name=\"item_number\" "
                                                      "widgetType=\"SingleLineEditor\" mode=\"update\" required=\"true\"/></form>"));
  std::filesystem::create_directories(m_Store.Root() + "/xmap/BIKE-101-DRW.CATDrawing");
  std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_Store.PasswordFile());
  Lines.insert(Lines.end(), {"query \"CAD Drawing\" item_number=BIKE-100-DRW", "download item_number=BIKE-100-DRW",
                             "local open item_number=BIKE-100-DRW", "header KDNModWksDuplicateCmdHdr",
                             "dialog KDNAuxNodeCreateDialog set item_number BIKE-101-DRW",
                             "dialog KDNAuxNodeCreateDialog press OK", "dump infolist", "dump windows", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Documents that could not be saved:",
                                      "  | BIKE-101-DRW.CATDrawing", "  | Please contact your administrator.", "  | ",
                                      "= ok: the information list is shown, 4 lines"}))
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  1. "}),
            std::vector<std::string>{"  1. \"Bike.CATDrawing\" current 800x600"})
      << R.output;
  EXPECT_EQ(m_Store.RunsAfter(" download#"), std::vector<std::string>{"soap SynchronizePart"});
  EXPECT_TRUE(std::filesystem::is_directory(m_Store.Root() + "/xmap/BIKE-101-DRW.CATDrawing"));
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace
