// The structure load from a PDM window, as a user walks it, through the host
// against the peer on its SQLite store: the bike found in the query dialog
// and shown in a new PDM window, expanded there, then loaded from its node's
// context menu and from the load-structure header on the selected node; the
// demo schema offers the load in the PDM window for its CATIA file classes
// as in the query dialog. Then a load
// that meets a file of its structure already open in another version asks
// whether to go on: No leaves the session as it was, Yes loads. Each run ends
// in a clean state; the peer's journal and the exchange folder are compared
// with what the store holds. The query dialog's load with links brings the
// linked part with the structure's one download: with the structure's one
// expansion on a site whose structure and model links share a main relation
// class, with one more for the model links on the demo site; a linked
// document open in another version is passed over and the structure loads.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kRoadsWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";

// The CATIA files and set-aside files of the store's exchange folder (no
// request, answer or record files), sorted.
std::vector<std::string> ExchangeFiles(const std::string& iStoreRoot) {
  std::vector<std::string> Names;
  std::error_code Ignored;
  for (const auto& Entry : std::filesystem::directory_iterator(iStoreRoot + "/xmap", Ignored)) {
    const std::string Name = Entry.path().filename().string();
    if (Name.find(".CAT") != std::string::npos || Name.rfind("KDNBACKUP_", 0) == 0) Names.push_back(Name);
  }
  std::sort(Names.begin(), Names.end());
  return Names;
}

// The peer's journal holds one run per request, in order, each "soap
// ACTION" or "file ACTION" as expected.
void ExpectJournal(const kdn_host_test::DemoStore& iStore, const std::vector<std::string>& iExpected) {
  const std::string Journal = iStore.Admin({"journal"}).output;
  std::vector<std::string> Runs;
  for (const std::string& Line : kdn_host_test::Lines(Journal))
    if (Line.rfind("== run ", 0) == 0) Runs.push_back(Line);
  ASSERT_EQ(Runs.size(), iExpected.size()) << Journal;
  for (size_t i = 0; i < Runs.size(); ++i)
    EXPECT_NE(Runs[i].find(" " + iExpected[i] + "#"), std::string::npos) << Runs[i];
}

class HostLoadRoads : public ::testing::Test {
 public:
  void SetUp() override { ASSERT_TRUE(Seed(kdn_host_test::DemoStore::DemoFixture())); }
  // The store seeded; the product class also offers the multi-level
  // expansion in the PDM window, through which the user shows the structure
  // the window's load brings.
  bool Seed(const std::string& iFixture) {
    if (!m_Store.Seed(iFixture)) return false;
    m_PasswordFile = m_Store.Root() + "/password.txt";
    kdn_test::WritePrivateFile(m_PasswordFile, "demo-Passw0rd");
    return m_Store.AddToObjectClass("CAD Product", "<contextAction name=\"MultipleExpand\" usedIn=\"PdmWindow\"/>");
  }
  // Logged in through the dialog, the bike found in the query dialog and
  // shown in a new PDM window, expanded there unless bExpanded is false.
  std::vector<std::string> BikeInPdmWindow(bool bExpanded = true) const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
                               "dialog KDNQueryDialog press OpenInNewPdmWindowButton"});
    if (bExpanded)
      Lines.push_back(std::string("contextmenu pdm ") + kRoadsWindow + " BIKE-100 \"Expand all levels/Consists of\"");
    return Lines;
  }
  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

const std::vector<std::string> kBikeFiles = {"Bike.CATProduct", "Blade.CATPart", "ForkAssy.CATProduct",
                                             "FrameAssy.CATProduct", "Hub.CATPart", "Lug.CATPart", "Rim.CATPart",
                                             "Saddle.CATPart", "Tube.CATPart", "WheelAssy.CATProduct"};

// Road B: the bike's node in the PDM window loads its whole structure: one
// multi-level expansion (the user's, in the window: the load asks no more),
// one download run, every file downloaded and
// recorded, the registry filled under the bike's part number only, nothing
// in the information list, a clean state.
void ExpectWholeBikeLoaded(const HostLoadRoads& iTest, const kdn_host_test::ProgramRun& iRun) {
  ASSERT_EQ(iRun.iExitCode, 0) << iRun.output;
  ExpectJournal(iTest.m_Store,
                {"soap Login", "soap GetPdmSessionInformation", "soap Query", "soap MultiExpand", "file download"});
  EXPECT_EQ(ExchangeFiles(iTest.m_Store.Root()), kBikeFiles);
  const std::string Record = kdn_host_test::ReadBytes(iTest.m_Store.Root() + "/xmap/KDNDownloadedFiles.xml");
  for (const std::string& Name : kBikeFiles) EXPECT_NE(Record.find("\"" + Name + "\""), std::string::npos) << Name;
  EXPECT_EQ(LinesStartingWith(iRun.output, {"  registry InstanceInfoToPdmRel: "}).size(), 13u) << iRun.output;
  EXPECT_EQ(LinesStartingWith(iRun.output, {"  registry PartNumberToPdmFile: "}).size(), 10u);
  const std::vector<std::string> Links = LinesStartingWith(iRun.output, {"  registry LinksSetForPartNumber: "});
  ASSERT_EQ(Links.size(), 1u) << iRun.output;
  EXPECT_EQ(Links[0].rfind("  registry LinksSetForPartNumber: BIKE-100 -> [DEMO-P100, ", 0), 0u) << Links[0];
  EXPECT_EQ(LinesStartingWith(iRun.output, {"  2. ", "= ok: 2 windows"}),
            (std::vector<std::string>{"  2. \"Bike.CATProduct\" current 800x600", "= ok: 2 windows, 1 PDM window"}));
  EXPECT_EQ(ActionOf(iRun.output, "dump infolist").back(), "= ok: the information list is empty") << iRun.output;
  EXPECT_EQ(ActionOf(iRun.output, "dump state").back(), "= ok: clean state") << iRun.output;
}

const std::vector<std::string> kRoadsDumps = {"dump windows", "dump registry", "dump infolist", "dump state"};

// The entry of the node's context menu, as the user right-clicks it.
TEST_F(HostLoadRoads, TheNodesContextMenuLoadsTheWholeStructure) {
  std::vector<std::string> Lines = BikeInPdmWindow();
  Lines.push_back(std::string("contextmenu pdm ") + kRoadsWindow + " BIKE-100 \"Load structure\"");
  Lines.insert(Lines.end(), kRoadsDumps.begin(), kRoadsDumps.end());
  ExpectWholeBikeLoaded(*this, m_Store.RunHost(Lines));
}

// The window's load-structure header on the selected node, as the
// workshop's toolbar offers it.
TEST_F(HostLoadRoads, TheLoadStructureHeaderLoadsTheSelectedNodesStructure) {
  std::vector<std::string> Lines = BikeInPdmWindow();
  Lines.insert(Lines.end(), {std::string("select pdm ") + kRoadsWindow + " BIKE-100",
                             "header KDNPdmWksCtxLoadStructureCmdHdr"});
  Lines.insert(Lines.end(), kRoadsDumps.begin(), kRoadsDumps.end());
  ExpectWholeBikeLoaded(*this, m_Store.RunHost(Lines));
}

// The header on the bike's node the user never expanded: the load expands
// the structure below it first (the one multi-level expansion the user's
// would have been) and loads it whole, never the bike's file alone with its
// children as broken links; the window then shows the structure it loaded.
TEST_F(HostLoadRoads, TheLoadStructureHeaderOnANodeNeverExpandedExpandsItFirst) {
  std::vector<std::string> Lines = BikeInPdmWindow(false);
  Lines.insert(Lines.end(), {std::string("select pdm ") + kRoadsWindow + " BIKE-100",
                             "header KDNPdmWksCtxLoadStructureCmdHdr", "dump product",
                             std::string("dump tree ") + kRoadsWindow});
  Lines.insert(Lines.end(), kRoadsDumps.begin(), kRoadsDumps.end());
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ExpectWholeBikeLoaded(*this, Run);
  EXPECT_EQ(ActionOf(Run.output, "header KDNPdmWksCtxLoadStructureCmdHdr").back(),
            "= ok: \"Load structure\" picked: 16 products loaded (Bike.CATProduct), 10 files downloaded")
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump product").back(), "= ok: 16 products in the tree of Bike.CATProduct")
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, std::string("dump tree ") + kRoadsWindow).back(),
            "= ok: 1 root, 17 nodes shown in BIKE-100 (logged in as demo, database: DemoDB)")
      << Run.output;
}

// The demo store with a trike holding the hub in its second version (a file
// of the same name as the bike's hub).
std::string TrikeFixture() {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  const size_t iRelations = Fixture.find("  <relation key=\"DEMO-R110\"");
  if (iRelations == std::string::npos) return std::string();
  Fixture.insert(iRelations,
                 "  <item key=\"DEMO-P200\" class=\"CAD Product\">\n"
                 "    <a name=\"item_number\">TRIKE-200</a><a name=\"name\">Trike</a>"
                 "<a name=\"state\">Preliminary</a>\n"
                 "    <info name=\"CatiaPartNumber\">TRIKE-200</info>\n"
                 "    <file name=\"Trike.CATProduct\">CATStandInDocument\t1\tCATProduct\nproduct\t1\tTRIKE-200\n"
                 "pprop\t1\tnomenclature\tTrike\ninstance\t1\tHub.1\tfile\tHub.CATPart\t\nend\n</file>\n"
                 "  </item>\n"
                 "  <item key=\"DEMO-T222\" class=\"CAD Part\" generation=\"2\">\n"
                 "    <a name=\"item_number\">HUB-122</a><a name=\"name\">Hub</a><a name=\"state\">Preliminary</a>\n"
                 "    <info name=\"CatiaPartNumber\">HUB-122</info>\n"
                 "    <file name=\"Hub.CATPart\">CATStandInDocument\t1\tCATPart\nproduct\t1\tHUB-122\n"
                 "pprop\t1\tnomenclature\tHub second version\nend\n</file>\n"
                 "  </item>\n"
                 "  <relation key=\"DEMO-R200\" class=\"CAD Structure\" left=\"DEMO-P200\" right=\"DEMO-T222\" "
                 "instance=\"Hub.1\" offset=\"0 0 0\"/>\n");
  return Fixture;
}

const char* const kRoadsLoad =
    "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure";

// A load whose structure holds a file already open in another version: the
// user is asked whether to go on. No: nothing is asked of the peer after the
// expansion, nothing downloaded, opened or registered. Yes: the trike is
// loaded on the hub already open, which stays as it was, with a warning;
// a hub the user opened on its own keeps its window and its file.
TEST_F(HostLoadRoads, AFileOpenInAnotherVersionAsksWhetherToGoOn) {
  const std::string Question = "  box question \"\": Other versions of these items are already loaded:\n"
                               "HUB-122 has version 2; version 1 is loaded.\n -> ";
  struct Row {
    const char* pcCase;
    const char* pcAnswer;
    bool bHubAlone;                    // the hub's structure loaded first, else the bike's
    std::vector<std::string> Journal;  // after the first load and the trike's query
    std::vector<std::string> Files;    // added to the first load's
    std::vector<std::string> Tree;     // the product tree shown last
    std::string InfoList;              // the last line of the information list's dump
    std::vector<std::string> Windows;  // the windows' dump
  } Rows[] = {
      {"No", "No", false, {"soap MultiExpand"}, {}, {}, "= ok: the information list is empty",
       {"  1. \"Bike.CATProduct\" current 800x600", "= ok: 1 window"}},
      {"Yes",
       "Yes",
       false,
       {"soap MultiExpand", "file download"},
       {"Trike.CATProduct"},
       {"> dump product", "  TRIKE-200 (Trike.CATProduct) read-only dirty file=DEMO-P200",
        "    Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R200 file=DEMO-T122",
        "= ok: 2 products in the tree of Trike.CATProduct"},
       "= ok: the information list is shown, 3 lines",
       {"  1. \"Bike.CATProduct\" 800x600", "  2. \"Trike.CATProduct\" current 800x600", "= ok: 2 windows"}},
      {"Yes, the hub open on its own",
       "Yes",
       true,
       {"soap MultiExpand", "file download"},
       {"Trike.CATProduct"},
       {"> dump product", "  TRIKE-200 (Trike.CATProduct) read-only dirty file=DEMO-P200",
        "    Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=DEMO-R200 file=DEMO-T122",
        "= ok: 2 products in the tree of Trike.CATProduct"},
       "= ok: the information list is shown, 3 lines",
       {"  1. \"Hub.CATPart\" 800x600", "  2. \"Trike.CATProduct\" current 800x600", "= ok: 2 windows"}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    const std::string Fixture = TrikeFixture();
    ASSERT_FALSE(Fixture.empty());
    kdn_host_test::DemoStore Store;
    ASSERT_TRUE(Store.Seed(Fixture));
    const std::string PasswordFile = Store.Root() + "/password.txt";
    kdn_test::WritePrivateFile(PasswordFile, "demo-Passw0rd");
    std::vector<std::string> Lines;
    if (r.bHubAlone) {
      // Row 0 is the hub's first version, the one the bike holds.
      Lines = kdn_host_test::DemoObjectFound(PasswordFile, "CAD Part", "HUB-122");
      Lines.insert(Lines.end(),
                   {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 LoadStructure",
                    "dialog KDNQueryDialog select KDNQueryList \"CAD Product\""});
    } else {
      Lines = kdn_host_test::DemoObjectFound(PasswordFile, "CAD Product", "BIKE-100");
      Lines.push_back(kRoadsLoad);
    }
    Lines.insert(Lines.end(),
                 {"dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" TRIKE-200",
                  "dialog KDNQueryDialog press OK", std::string("answer ") + r.pcAnswer, kRoadsLoad, "dump product",
                  "dump registry", "dump windows", "dump infolist", "dump state"});
    const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_NE(Run.output.find(Question + r.pcAnswer + "\n"), std::string::npos) << Run.output;
    // The peer's runs: the first load, the trike's query, then what the
    // answer let through.
    std::vector<std::string> Expected = {"soap Login", "soap GetPdmSessionInformation", "soap Query"};
    if (!r.bHubAlone) Expected.push_back("soap MultiExpand");
    Expected.insert(Expected.end(), {"file download", "soap Query"});
    Expected.insert(Expected.end(), r.Journal.begin(), r.Journal.end());
    ExpectJournal(Store, Expected);
    // The exchange folder: the first load's files (the hub unchanged) and
    // what the answer let in; no file set aside.
    std::vector<std::string> Files = r.bHubAlone ? std::vector<std::string>{"Hub.CATPart"} : kBikeFiles;
    Files.insert(Files.end(), r.Files.begin(), r.Files.end());
    std::sort(Files.begin(), Files.end());
    EXPECT_EQ(ExchangeFiles(Store.Root()), Files);
    EXPECT_NE(kdn_host_test::ReadBytes(Store.Root() + "/xmap/Hub.CATPart").find("nomenclature\tHub\n"),
              std::string::npos);
    const std::string Record = kdn_host_test::ReadBytes(Store.Root() + "/xmap/KDNDownloadedFiles.xml");
    EXPECT_EQ(Record.find("Trike.CATProduct") != std::string::npos, !r.Files.empty()) << Record;
    // No: the bike's tree stays the one shown; nothing of the trike is in
    // the registry.
    const std::vector<std::string> Tree = ActionOf(Run.output, "dump product");
    if (r.Tree.empty()) {
      ASSERT_FALSE(Tree.empty());
      EXPECT_EQ(Tree.back(), "= ok: 16 products in the tree of Bike.CATProduct") << Run.output;
      EXPECT_EQ(Run.output.find("DEMO-P200"), std::string::npos) << Run.output;
    } else {
      EXPECT_EQ(Tree, r.Tree) << Run.output;
      EXPECT_NE(Run.output.find("  | HUB-122 is to be loaded in version 2, but version 1 is already loaded.\n"),
                std::string::npos)
          << Run.output;
    }
    // The documents the session kept keep their windows.
    const std::vector<std::string> Windows = ActionOf(Run.output, "dump windows");
    EXPECT_EQ(std::vector<std::string>(Windows.begin() + (Windows.empty() ? 0 : 1), Windows.end()), r.Windows)
        << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump infolist").back(), r.InfoList) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  }
}
}  // namespace

// The bike's structure loaded from the query dialog in a store of its own
// seeded from the fixture, then the product tree, the information list and
// the state dumped. iPrepare readies the store before the run (its schema,
// the user's settings) and gives lines that come before the login.
kdn_host_test::ProgramRun BikeLoadedFrom(
    const std::string& iFixture,
    const std::function<std::vector<std::string>(const kdn_host_test::DemoStore&)>& iPrepare = nullptr,
    const std::vector<std::string>& iDumps = {"dump product", "dump infolist", "dump state"}) {
  kdn_host_test::DemoStore Store;
  if (!Store.SeedWithPassword(iFixture)) return kdn_host_test::ProgramRun();
  std::vector<std::string> Lines = iPrepare ? iPrepare(Store) : std::vector<std::string>();
  const std::vector<std::string> Loaded =
      kdn_host_test::DemoStructureLoaded(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), Loaded.begin(), Loaded.end());
  Lines.insert(Lines.end(), iDumps.begin(), iDumps.end());
  return Store.RunHost(Lines);
}

// A load that brings in an assembly its parent's document does not hold:
// the bike's document lacks the frame, whose fork's document holds an
// instance PDM does not know (Extra.1, of the saddle's part, which has a
// representation). The frame is put in from its document with its direct
// children only (the site's "EnableFixLoadNonBomChild" "false": no second
// pass below it). With the site's "EnableOccurenceHideShowAtLoad" the load
// goes on down the fork and, as the user's load option says (the options
// page's four choices, each stored as the page stores it), deactivates and
// hides the unknown instance, only hides it or only deactivates it, while
// the saddle's own instance in the bike stays active and shown. Without the
// site's setting the unknown instance stays as its document holds it.
TEST_F(HostLoadRoads, TheLoadDeactivatesAndHidesWhatPdmDoesNotKnowBelowAnAddedAssembly) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
      Fixture, "instance\t1\tFrameAssy.1\tfile\tFrameAssy.CATProduct\t\n", ""));
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
      Fixture, "instance\t1\tLug.2\tfile\tLug.CATPart\t\t1 0 0 0 1 0 0 0 1 0 0 100\n",
      "instance\t1\tLug.2\tfile\tLug.CATPart\t\t1 0 0 0 1 0 0 0 1 0 0 100\n"
      "instance\t1\tExtra.1\tfile\tSaddle.CATPart\t\t1 0 0 0 1 0 0 0 1 0 0 200\n"));
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Fixture, "pprop\t1\tnomenclature\tSaddle\n",
                                                    "pprop\t1\tnomenclature\tSaddle\nshape\t1\tDefault\t0\tSaddle.CATPart\n"));
  const std::string kExtra = "        Extra.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 200)";
  const std::string kSaddle =
      "    Saddle.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) read-only rel=DEMO-R130 file=DEMO-T130";
  struct Row {
    bool bSiteSetting;
    const char* pcLoadMode;  // the option the user chose
    const char* pcExtra;     // what the unknown instance shows
    const char* pcHidden;    // the load-option buttons the site hides
  } Rows[] = {{true, "UseBothLoadOptions", " deactivated hidden", ""},
              {true, "UseHideShow", " hidden", ""},
              {true, "UseActivateDeactivate", " deactivated", ""},
              {true, "UseNoChangeLoad", "", ""},
              {false, "UseBothLoadOptions", "", ""},
              // One choice left besides none: it is taken, whatever the user
              // stored; a choice whose button is hidden is not read.
              {true, "UseNoChangeLoad", " hidden", "Both Deactivate"},
              {true, "UseBothLoadOptions", " deactivated", "Both Hide"},
              // No choice at all: activation only; only none left: nothing.
              {true, "UseNoChangeLoad", " deactivated", "Both Deactivate Hide None"},
              {true, "UseBothLoadOptions", "", "Both Deactivate Hide"}};
  for (const Row& R : Rows) {
    SCOPED_TRACE(std::string(R.bSiteSetting ? "with" : "without") + " the site's setting, " + R.pcLoadMode +
                 ", hidden buttons: " + R.pcHidden);
    const kdn_host_test::ProgramRun Run =
        BikeLoadedFrom(Fixture, [&R](const kdn_host_test::DemoStore& Store) {
          std::string SiteSettings = "<setting name=\"EnableFixLoadNonBomChild\" value=\"false\"/>";
          if (R.bSiteSetting) SiteSettings += "<setting name=\"EnableOccurenceHideShowAtLoad\" value=\"true\"/>";
          std::string Buttons;
          const std::string Hidden = std::string(" ") + R.pcHidden + " ";
          for (const char* pcButton : {"Both", "Deactivate", "Hide", "None"}) {
            const bool bShown = Hidden.find(std::string(" ") + pcButton + " ") == std::string::npos;
            Buttons += std::string("<option name=\"LoadPdmStructures-") + pcButton + "\" show=\"" +
                       (bShown ? "true" : "false") + "\"/>";
          }
          EXPECT_TRUE(Store.AddToSchema("<settings>" + SiteSettings + "</settings><options>" + Buttons + "</options>"));
          const std::string Settings = Store.Root() + "/settings";
          std::filesystem::create_directories(Settings);
          std::string Options = "KDNSettingRepository 1\n";
          for (const char* pcMode : {"UseBothLoadOptions", "UseActivateDeactivate", "UseHideShow", "UseNoChangeLoad"})
            Options += std::string("int\t") + pcMode + "\t" + (std::string(pcMode) == R.pcLoadMode ? "1" : "0") + "\n";
          kdn_test::WriteFile(Settings + "/KDNOptions.settings", Options);
          return std::vector<std::string>{"set CATUserSettingPath " + Settings};
        });
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_EQ(LinesStartingWith(Run.output, {"        Extra.1 ", "    Saddle.1 "}),
              (std::vector<std::string>{kSaddle, kExtra + R.pcExtra + " read-only file=DEMO-T130"}))
        << Run.output;
    // The instances PDM knows below the fork stay active and shown.
    for (const std::string& Line : LinesStartingWith(Run.output, {"        Blade.", "        Lug.2 "})) {
      EXPECT_EQ(Line.find(" deactivated"), std::string::npos) << Line;
      EXPECT_EQ(Line.find(" hidden"), std::string::npos) << Line;
    }
    EXPECT_EQ(LinesStartingWith(Run.output, {"        Blade.", "        Lug.2 "}).size(), 3u) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump infolist").back(), "= ok: the information list is empty") << Run.output;
  }
}

// The bike's document names the saddle by a file that is not there (a
// document saved when the saddle's file had another name): the load opens
// the bike with a broken link, replaces the broken instance by the saddle's
// document from PDM and tells the user so.
TEST_F(HostLoadRoads, ABrokenInstanceIsReplacedByItsDocumentFromPdm) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Fixture, "Saddle.1\tfile\tSaddle.CATPart",
                                                    "Saddle.1\tfile\tSaddleOld.CATPart"));
  const kdn_host_test::ProgramRun Run = BikeLoadedFrom(Fixture);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"    Saddle.1 "}),
            (std::vector<std::string>{"    Saddle.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) read-only "
                                      "rel=DEMO-R130 file=DEMO-T130"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump product").back(), "= ok: 16 products in the tree of Bike.CATProduct");
  EXPECT_EQ(ActionOf(Run.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Information:",
                                      "  | The instance \"Saddle.1\" of \"BIKE-100\" was replaced.", "  | ",
                                      "= ok: the information list is shown, 3 lines"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// With CAD as master, the bike's document holds an instance PDM does not
// know (Extra.1, of the saddle's part) while PDM holds a part the bike's
// document lacks and that has no CATIA file (the bell): the load matches
// the unknown instance against the files of PDM's surplus children, passes
// over the bell, which has none, and completes; the unknown instance stays.
// CATIA is not changed for the bell: its instance is only registered under
// the bike with its relation, to be taken into the next update.
TEST_F(HostLoadRoads, WithCadAsMasterAPdmPartWithoutFileIsPassedOverWhenChildrenAreMatchedByFile) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
      Fixture, "instance\t1\tSaddle.1\tfile\tSaddle.CATPart\t\t1 0 0 0 1 0 0 0 1 0 0 600\n",
      "instance\t1\tSaddle.1\tfile\tSaddle.CATPart\t\t1 0 0 0 1 0 0 0 1 0 0 600\n"
      "instance\t1\tExtra.1\tfile\tSaddle.CATPart\t\t1 0 0 0 1 0 0 0 1 0 0 700\n"));
  ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"UseCadIsMaster", "true"}}));
  const kdn_host_test::ProgramRun Run =
      BikeLoadedFrom(Fixture, nullptr, {"dump product", "dump registry", "dump infolist", "dump state"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  registry InstanceInfoToPdmRel: BIKE-100/Bell.1 ",
                                           "  registry PersInstAttrNvSet: BIKE-100/Bell.1 "}),
            (std::vector<std::string>{"  registry InstanceInfoToPdmRel: BIKE-100/Bell.1 -> DEMO-R140",
                                      "  registry PersInstAttrNvSet: BIKE-100/Bell.1 -> {IgnoreAtUpdateInst=false}"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"    Bell.1 "}).size(), 0u) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"    Saddle.1 ", "    Extra.1 "}),
            (std::vector<std::string>{"    Saddle.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) read-only "
                                      "rel=DEMO-R130 file=DEMO-T130",
                                      "    Extra.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 700) read-only "
                                      "file=DEMO-T130"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump product").back(), "= ok: 17 products in the tree of Bike.CATProduct");
  EXPECT_EQ(ActionOf(Run.output, "dump infolist").back(), "= ok: the information list is empty") << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// PDM names the bike's own part number as the saddle's CATIA part number, and
// the bike's document lacks the saddle: the load tells the user that the
// saddle carries its parent's part number, and that its document could not
// be put below the bike (it would hold the bike itself); the rest of the bike
// loads.
TEST_F(HostLoadRoads, AChildWithItsParentsPartNumberIsReported) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
      Fixture, "instance\t1\tSaddle.1\tfile\tSaddle.CATPart\t\t1 0 0 0 1 0 0 0 1 0 0 600\n", ""));
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Fixture, "<info name=\"CatiaPartNumber\">SADDLE-130</info>",
                                                    "<info name=\"CatiaPartNumber\">BIKE-100</info>"));
  const kdn_host_test::ProgramRun Run = BikeLoadedFrom(Fixture);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Warnings:",
                                      "  | The part number \"BIKE-100\" of \"SADDLE-130\" equals the part number of its "
                                      "parent.",
                                      "  | The document \"Saddle.CATPart\" could not be attached to \"BIKE-100\".",
                                      "  | ", "= ok: the information list is shown, 4 lines"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"    Saddle.1 "}).size(), 0u) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump product").back(), "= ok: 15 products in the tree of Bike.CATProduct");
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// Two result lines of one CATIA part number but two PDM objects (a second
// bike that PDM gives the bike's part number) loaded together: the user is
// told that more than one version of the item is selected, and nothing is
// expanded, downloaded or registered; the dialog shows its normal title.
TEST_F(HostLoadRoads, TwoVersionsOfOneItemAreNotLoadedTogether) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  const size_t iRelations = Fixture.find("  <relation key=\"DEMO-R110\"");
  ASSERT_NE(iRelations, std::string::npos);
  Fixture.insert(iRelations,
                 "  <item key=\"DEMO-P101\" class=\"CAD Product\">\n"
                 "    <a name=\"item_number\">BIKE-101</a><a name=\"name\">Bike</a><a name=\"state\">Preliminary</a>\n"
                 "    <info name=\"CatiaPartNumber\">BIKE-100</info>\n"
                 "    <file name=\"Bike2.CATProduct\">CATStandInDocument\t1\tCATProduct\nproduct\t1\tBIKE-100\nend\n"
                 "</file>\n"
                 "  </item>\n");
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(Fixture));
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-10*");
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0,1",
                             "fails dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 "
                             "LoadStructure",
                             "dump dialog KDNQueryDialog",
                             "close KDNQueryDialog", "dump registry", "dump infolist", "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(kdn_host_test::HasText(
      ActionOf(Run.output,
               "fails dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure"),
      "box error \"Error 1281\": More than one version of \"BIKE-100\" is selected."))
      << Run.output;
  // The dialog shows its normal title again.
  EXPECT_TRUE(kdn_host_test::HasText(ActionOf(Run.output, "dump dialog KDNQueryDialog"),
                                     "  dialog \"KDNQueryDialog\" buttons [OK \"Query\", Cancel \"Close\"]: "
                                     "\"PDM Query (logged in as demo, database: DemoDB)\""))
      << Run.output;
  ExpectJournal(Store, {"soap Login", "soap GetPdmSessionInformation", "soap Query"});
  EXPECT_EQ(ExchangeFiles(Store.Root()), std::vector<std::string>{}) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump registry").back(), "= ok: 0 registry entries") << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump infolist").back(), "= ok: the information list is empty") << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The query dialog's load with links, "Load with links" ticked, brings the
// tube's link to the frame skeleton with the structure's one download run.
// On a site whose document structure and model links are kinds of one main
// relation class, the query dialog's expansion of the bike brings the link
// at once and the load asks PDM for nothing more. On the demo site, whose
// main class is the document-structure relation itself, the query sees no
// link: the load asks for the structure's model links (one expansion) as
// the PDM window's load with links does. With the user option
// "OpenLinkedDocuments" on, the skeleton opens in a window of its own; off,
// its file is only downloaded.
TEST_F(HostLoadRoads, TheQueryDialogsLoadWithLinksBringsTheLinkedPartWithTheStructure) {
  const struct {
    bool bMainClassSite;  // links and structure kinds of one main class
    bool bOpenLinkedDocuments;
    const char* pcLoaded;  // what the menu's summary says PDM loaded
    std::vector<std::string> Windows;
  } Rows[] = {
      {true, true, "16 products loaded (Bike.CATProduct), 1 product loaded (Skeleton.CATPart), 11 files downloaded",
       {"  1. \"Skeleton.CATPart\" 800x600", "  2. \"Bike.CATProduct\" current 800x600", "= ok: 2 windows"}},
      {true, false, "16 products loaded (Bike.CATProduct), 11 files downloaded",
       {"  1. \"Bike.CATProduct\" current 800x600", "= ok: 1 window"}},
      {false, true, "16 products loaded (Bike.CATProduct), 1 product loaded (Skeleton.CATPart), 11 files downloaded",
       {"  1. \"Skeleton.CATPart\" 800x600", "  2. \"Bike.CATProduct\" current 800x600", "= ok: 2 windows"}},
      {false, false, "16 products loaded (Bike.CATProduct), 11 files downloaded",
       {"  1. \"Bike.CATProduct\" current 800x600", "= ok: 1 window"}},
  };
  for (const auto& r : Rows) {
    SCOPED_TRACE(std::string(r.bMainClassSite ? "main-class site, " : "demo site, ") +
                 (r.bOpenLinkedDocuments ? "linked documents opened" : "linked documents not opened"));
    std::string Fixture = r.bMainClassSite ? kdn_host_test::DemoStore::DocumentRelationFixture()
                                           : kdn_host_test::DemoStore::DemoFixture();
    ASSERT_FALSE(Fixture.empty());
    // The query dialog offers the load with links.
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
        Fixture, "<updateCatiaLinksInPdm value=\"true\"/>",
        "<updateCatiaLinksInPdm value=\"true\"/>\n    <showLoadWithLinkInQuery value=\"true\"/>"));
    kdn_host_test::DemoStore Store;
    ASSERT_TRUE(Store.SeedWithPassword(Fixture));
    std::vector<std::string> Lines = {kdn_host_test::OpenLinkedDocumentsSetting(Store.Root(), r.bOpenLinkedDocuments)};
    const std::vector<std::string> Found =
        kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), Found.begin(), Found.end());
    const std::string Load = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure";
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog check \"OuterLinkFrame/CAD Product/Load with links\" on", Load,
                               "close KDNQueryDialog", "dump windows", "dump registry", "dump infolist", "dump state"});
    const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, Load).back(),
              std::string("= ok: \"Load structure\" chosen in the menu of row 0 (BIKE-100) of the list in \"PDM Query "
                          "(logged in as demo, database: DemoDB)\": ") +
                  r.pcLoaded)
        << Run.output;
    std::vector<std::string> Runs = {"soap Login", "soap GetPdmSessionInformation", "soap Query", "soap MultiExpand"};
    if (!r.bMainClassSite) Runs.push_back("soap Expand");
    Runs.push_back("file download");
    ExpectJournal(Store, Runs);
    std::vector<std::string> Files = kBikeFiles;
    Files.push_back("Skeleton.CATPart");
    std::sort(Files.begin(), Files.end());
    EXPECT_EQ(ExchangeFiles(Store.Root()), Files);
    EXPECT_NE(kdn_host_test::ReadBytes(Store.Root() + "/xmap/KDNDownloadedFiles.xml").find("\"Skeleton.CATPart\""),
              std::string::npos);
    std::vector<std::string> Windows = ActionOf(Run.output, "dump windows");
    Windows.erase(Windows.begin());
    EXPECT_EQ(Windows, r.Windows) << Run.output;
    // On the main-class site the bike's structure is the bike's own and the
    // skeleton, when loaded, a structure of its own; on the demo site the
    // skeleton is the bike's linked part, registered with it as the PDM
    // window's load with links registers it.
    std::vector<std::string> Sets;
    for (const std::string& Line : LinesStartingWith(Run.output, {"  registry LinksSetForPartNumber: "}))
      Sets.push_back(Line.substr(0, Line.find(" -> ")) + (Line.find("DEMO-T150") != std::string::npos ? " with" : "") +
                     (Line.find("DEMO-P100") != std::string::npos ? " bike" : ""));
    std::sort(Sets.begin(), Sets.end());
    std::vector<std::string> ExpectedSets = {"  registry LinksSetForPartNumber: BIKE-100 bike"};
    if (!r.bMainClassSite)
      ExpectedSets = {"  registry LinksSetForPartNumber: BIKE-100 with bike"};
    else if (r.bOpenLinkedDocuments)
      ExpectedSets.push_back("  registry LinksSetForPartNumber: SKELETON-150 with");
    EXPECT_EQ(Sets, ExpectedSets) << Run.output;
    EXPECT_EQ(LinesStartingWith(Run.output, {"  registry PartNumberToPdmFile: SKELETON-150 -> "}),
              (r.bOpenLinkedDocuments || !r.bMainClassSite
                   ? std::vector<std::string>{"  registry PartNumberToPdmFile: SKELETON-150 -> DEMO-T150"}
                   : std::vector<std::string>{}))
        << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump infolist").back(), "= ok: the information list is empty") << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  }
}

// The query dialog's load with links on a site whose structure and model
// links share a main relation class, the user option "OpenLinkedDocuments"
// on, and the frame skeleton already open in its second version: the load
// of the linked skeleton (version 1) meets the version open in the session
// and is passed over, and the bike's structure is loaded all the same
// beside the skeleton's window.
TEST_F(HostLoadRoads, ALinkedDocumentOpenInAnotherVersionIsPassedOverAndTheStructureLoads) {
  std::string Fixture = kdn_host_test::DemoStore::DocumentRelationFixture();
  ASSERT_FALSE(Fixture.empty());
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
      Fixture, "<updateCatiaLinksInPdm value=\"true\"/>",
      "<updateCatiaLinksInPdm value=\"true\"/>\n    <showLoadWithLinkInQuery value=\"true\"/>"));
  const size_t iRelations = Fixture.find("  <relation key=\"DEMO-R110\"");
  ASSERT_NE(iRelations, std::string::npos);
  Fixture.insert(iRelations,
                 "  <item key=\"DEMO-T250\" class=\"CAD Part\" generation=\"2\">\n"
                 "    <a name=\"item_number\">SKELETON-150</a><a name=\"name\">Frame skeleton</a>"
                 "<a name=\"state\">Preliminary</a>\n"
                 "    <info name=\"CatiaPartNumber\">SKELETON-150</info>\n"
                 "    <file name=\"Skeleton.CATPart\">CATStandInDocument\t1\tCATPart\nproduct\t1\tSKELETON-150\n"
                 "pprop\t1\tnomenclature\tFrame skeleton second version\nend\n</file>\n"
                 "  </item>\n");
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(Fixture));
  std::vector<std::string> Lines = {kdn_host_test::OpenLinkedDocumentsSetting(Store.Root(), true)};
  const std::vector<std::string> Found =
      kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Part", "SKELETON-150");
  Lines.insert(Lines.end(), Found.begin(), Found.end());
  const std::string Load = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure";
  // Row 1 is the skeleton's second version.
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 1 LoadStructure",
                "dialog KDNQueryDialog select KDNQueryList \"CAD Product\"",
                "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" BIKE-100",
                "dialog KDNQueryDialog press OK",
                "dialog KDNQueryDialog check \"OuterLinkFrame/CAD Product/Load with links\" on", Load,
                "dump infolist", "close KDNQueryDialog", "dump windows", "dump state"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, Load).back(),
            "= ok: \"Load structure\" chosen in the menu of row 0 (BIKE-100) of the list in \"PDM Query (logged in "
            "as demo, database: DemoDB)\": 16 products loaded (Bike.CATProduct), 10 files downloaded")
      << Run.output;
  // The user reads that the skeleton stays in the version the session holds.
  EXPECT_EQ(ActionOf(Run.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Warnings:",
                                      "  | SKELETON-150 is to be loaded in version 1, but version 2 is already loaded.",
                                      "  | ", "= ok: the information list is shown, 3 lines"}))
      << Run.output;
  std::vector<std::string> Windows = ActionOf(Run.output, "dump windows");
  ASSERT_FALSE(Windows.empty()) << Run.output;
  Windows.erase(Windows.begin());
  EXPECT_EQ(Windows, (std::vector<std::string>{"  1. \"Skeleton.CATPart\" 800x600",
                                               "  2. \"Bike.CATProduct\" current 800x600", "= ok: 2 windows"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  // The open document's file still holds the second version: the bike's
  // load did not write the first version over it.
  const std::string Skeleton = kdn_test::ReadFile(Store.Root() + "/xmap/Skeleton.CATPart");
  EXPECT_NE(Skeleton.find("Frame skeleton second version"), std::string::npos) << Skeleton << Run.output;
}
