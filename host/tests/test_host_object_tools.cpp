// The commands on PDM objects of a PDM window, as a user runs them through
// its context menu and headers, against the peer on its SQLite store: the
// bike found in the query dialog, shown in a new PDM window and expanded one
// level there. Add temporary loads the bike a second time as temporary
// copies (prefix TMP1_, its folder gone with the command); compare structure
// shows the differences between the copied bike and the frame in a window of
// its own; copy attributes takes one node only; the CATIA link check reports
// on the document of the current window: no links for the bike, and for a
// tube linked to the frame skeleton and to a missing file which linked
// documents could not be opened and which are in PDM without having been
// loaded from there; for the tube loaded from PDM with its links, that the
// skeleton was loaded from PDM too.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kToolWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";
const char* const kToolExpand = "\"Expand/Consists of\"";

class HostObjectTools : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_Store.PasswordFile();
    const std::string Actions = "<contextAction name=\"AddTemp\" usedIn=\"PdmWindow|QueryDialog\"/>"
                                "<contextAction name=\"CopyAttributes\" usedIn=\"PdmWindow\"/>"
                                "<contextAction name=\"CompareStructure\" usedIn=\"PdmWindow\"/>"
                                "<contextAction name=\"Expand\" usedIn=\"PdmWindow\"/>";
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Product", Actions));
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Part", Actions));
    // CATIA's own settings a new product document is made under.
    m_Settings = m_Store.Root() + "/settings";
    std::filesystem::create_directories(m_Settings);
    kdn_test::WriteFile(m_Settings + "/ProductStructure.settings", "KDNSettingRepository 1\nint\tIdentType\t1\n");
    kdn_test::WriteFile(m_Settings + "/PartDocument.settings", "KDNSettingRepository 1\nint\tNewPartPanelMode\t1\n");
  }
  // The set-up lines, the bike shown in a new PDM window and expanded one
  // level, then the lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines,
                                const std::vector<std::string>& iSetup = {}) const {
    std::vector<std::string> Lines = {"set CATUserSettingPath " + m_Settings};
    Lines.insert(Lines.end(), iSetup.begin(), iSetup.end());
    const std::vector<std::string> Shown =
        kdn_host_test::DemoObjectInNewPdmWindow(m_PasswordFile, "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), Shown.begin(), Shown.end());
    Lines.push_back(std::string("contextmenu pdm ") + kToolWindow + " BIKE-100 " + kToolExpand);
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  std::string ExchangeFolder() const { return m_Store.Root() + "/xmap"; }

  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
  std::string m_Settings;
};

TEST_F(HostObjectTools, AddTemporaryLoadsTheStructureAgainAsPrefixedCopiesAndItsFolderGoes) {
  const std::string W = kToolWindow;
  const kdn_host_test::ProgramRun R =
      Run({"contextmenu pdm " + W + " BIKE-100 \"Add temporarily\"", "dump xmap", "dump product", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "contextmenu pdm " + W + " BIKE-100 \"Add temporarily\""),
            (std::vector<std::string>{"> contextmenu pdm " + W + " BIKE-100 \"Add temporarily\"",
                                      "  command started: KDNAddTempCmd", "  command ended: KDNAddTempCmd",
                                      "= ok: \"Add temporarily\" picked in the context menu of BIKE-100 in " +
                                          W.substr(1, W.size() - 2) + ": 5 products loaded (TMP1_BIKE-100.CATProduct)"}));
  // The assemblies are new documents of the session, the part is the
  // server's file under the prefix; the folder the download went through
  // is gone with the command. What the command saved there is the user's
  // alone, as the downloaded file is.
  EXPECT_EQ(ActionOf(R.output, "dump xmap"),
            (std::vector<std::string>{"> dump xmap", "  KDNUsedAttrVals.xml 217 0600 6ed3b23c32dae6b0",
                                      "  TMP1_BIKE-100.CATProduct 60 0600 21f7c63c37595874",
                                      "  TMP1_Saddle.CATPart 82 0600 bd6a47796905da4f",
                                      "= ok: 3 entries in the exchange folder " + ExchangeFolder()}))
      << R.output;
  EXPECT_FALSE(std::filesystem::exists(ExchangeFolder() + "/TMP1"));
  // The copies open read-only as their parts do while nobody has them
  // checked out (the site's documents are read-only until a check-out).
  EXPECT_EQ(ActionOf(R.output, "dump product"),
            (std::vector<std::string>{
                "> dump product", "  TMP1_BIKE-100 (TMP1_BIKE-100.CATProduct) read-only dirty Temp",
                "    Saddle.1 -> TMP1_SADDLE-130 (TMP1_Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) read-only dirty rel=DEMO-R130 Temp",
                "    WheelAssy.2 -> TMP1_WHEEL-120 (TMP1_BIKE-100.CATProduct) @(1 0 0 0 1 0 0 0 1 500 0 0) read-only dirty rel=DEMO-R121 Temp",
                "    WheelAssy.1 -> TMP1_WHEEL-120 (TMP1_BIKE-100.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) read-only dirty rel=DEMO-R120 Temp",
                "    FrameAssy.1 -> TMP1_FRAME-110 (TMP1_BIKE-100.CATProduct) read-only dirty rel=DEMO-R110 Temp",
                "= ok: 5 products in the tree of TMP1_BIKE-100.CATProduct"}))
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
}

// From the query dialog's result line the whole structure is expanded and
// loaded again as temporary copies.
TEST_F(HostObjectTools, AddTemporaryFromTheQueryDialogLoadsTheWholeStructure) {
  std::vector<std::string> Lines = {"set CATUserSettingPath " + m_Settings};
  const std::vector<std::string> Found = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), Found.begin(), Found.end());
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 AddTemp",
                             "dump product", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(
      ActionOf(R.output, "dump product"),
      (std::vector<std::string>{
          "> dump product", "  TMP1_BIKE-100 (TMP1_BIKE-100.CATProduct) read-only dirty Temp",
          "    Saddle.1 -> TMP1_SADDLE-130 (TMP1_Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) read-only dirty rel=DEMO-R130 Temp",
          "    WheelAssy.2 -> TMP1_WHEEL-120 (TMP1_BIKE-100.CATProduct) @(1 0 0 0 1 0 0 0 1 500 0 0) read-only dirty rel=DEMO-R121 Temp",
          "      Hub.1 -> TMP1_HUB-122 (TMP1_Hub.CATPart) read-only dirty rel=DEMO-R123 Temp",
          "      Rim.1 -> TMP1_RIM-121 (TMP1_Rim.CATPart) read-only dirty rel=DEMO-R122 Temp",
          "    WheelAssy.1 -> TMP1_WHEEL-120 (TMP1_BIKE-100.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) read-only dirty rel=DEMO-R120 Temp",
          "      Hub.1 -> TMP1_HUB-122 (TMP1_Hub.CATPart) read-only dirty rel=DEMO-R123 Temp",
          "      Rim.1 -> TMP1_RIM-121 (TMP1_Rim.CATPart) read-only dirty rel=DEMO-R122 Temp",
          "    FrameAssy.1 -> TMP1_FRAME-110 (TMP1_BIKE-100.CATProduct) read-only dirty rel=DEMO-R110 Temp",
          "      ForkAssy.1 -> TMP1_FORK-115 (TMP1_BIKE-100.CATProduct) @(1 0 0 0 1 0 0 0 1 400 0 0) read-only dirty rel=DEMO-R114 Temp",
          "        Lug.2 -> TMP1_LUG-112 (TMP1_Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 100) read-only dirty rel=DEMO-R118 Temp",
          "        Blade.2 -> TMP1_BLADE-116 (TMP1_Blade.CATPart) @(1 0 0 0 1 0 0 0 1 0 50 0) read-only dirty rel=DEMO-R117 Temp",
          "        Blade.1 -> TMP1_BLADE-116 (TMP1_Blade.CATPart) @(1 0 0 0 1 0 0 0 1 0 -50 0) read-only dirty rel=DEMO-R116 Temp",
          "      Lug.1 -> TMP1_LUG-112 (TMP1_Lug.CATPart) @(1 0 0 0 1 0 0 0 1 0 100 0) read-only dirty rel=DEMO-R113 Temp",
          "      Tube.2 -> TMP1_TUBE-111 (TMP1_Tube.CATPart) @(1 0 0 0 1 0 0 0 1 0 200 0) read-only dirty rel=DEMO-R112 Temp",
          "      Tube.1 -> TMP1_TUBE-111 (TMP1_Tube.CATPart) read-only dirty rel=DEMO-R111 Temp",
          "= ok: 16 products in the tree of TMP1_BIKE-100.CATProduct"}))
      << R.output;
  EXPECT_FALSE(std::filesystem::exists(ExchangeFolder() + "/TMP1"));
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

// Beside the bike loaded from PDM, its whole structure of CATProduct files is
// added again from the query dialog: the copies open as the current document,
// the assemblies new ones under the prefix, the parts' files downloaded
// under it; the loaded bike, its files and the download record stay as they
// were, nothing is shown, and PDM holds what it held before.
TEST_F(HostObjectTools, AddTemporaryBesideTheLoadedStructureLeavesItAndPdmAsTheyWere) {
  // What PDM holds, the user's login session left aside.
  const auto Held = [this]() {
    std::vector<std::string> Held;
    for (const std::string& Line : kdn_host_test::Lines(m_Store.Admin({"dump"}).output))
      if (Line.rfind("session of ", 0) != 0) Held.push_back(Line);
    return Held;
  };
  const std::vector<std::string> HeldBefore = Held();
  std::vector<std::string> Lines = {"set CATUserSettingPath " + m_Settings};
  const std::vector<std::string> Loaded =
      kdn_host_test::DemoStructureLoaded(m_PasswordFile, "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), Loaded.begin(), Loaded.end());
  Lines.insert(Lines.end(),
               {"dump product Bike.CATProduct", "dump xmap", "header KDNGenWksQueryCmdHdr",
                "dialog KDNQueryDialog select KDNQueryList \"CAD Product\"",
                "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" BIKE-100",
                "dialog KDNQueryDialog press OK",
                "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 AddTemp",
                "dump product", "dump product Bike.CATProduct", "dump xmap", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 AddTemp")
                .back(),
            "= ok: \"Add temporarily\" chosen in the menu of row 0 (BIKE-100) of the list in \"PDM Query (logged in "
            "as demo, database: DemoDB)\": 16 products loaded (TMP1_BIKE-100.CATProduct)")
      << R.output;
  const std::vector<std::string> Copies = ActionOf(R.output, "dump product");
  ASSERT_EQ(Copies.size(), 18u) << R.output;
  EXPECT_EQ(Copies[1], "  TMP1_BIKE-100 (TMP1_BIKE-100.CATProduct) read-only dirty Temp");
  EXPECT_EQ(Copies[9], "    FrameAssy.1 -> TMP1_FRAME-110 (TMP1_BIKE-100.CATProduct) read-only dirty rel=DEMO-R110 Temp");
  EXPECT_EQ(Copies[16], "      Tube.1 -> TMP1_TUBE-111 (TMP1_Tube.CATPart) read-only dirty rel=DEMO-R111 Temp");
  // The loaded bike keeps its documents and its links to PDM.
  const std::vector<std::string> BikeBefore = ActionOf(R.output, "dump product Bike.CATProduct");
  ASSERT_EQ(BikeBefore.size(), 18u) << R.output;
  EXPECT_EQ(BikeBefore[1], "  BIKE-100 (Bike.CATProduct) read-only file=DEMO-P100");
  EXPECT_EQ(ActionOf(R.output, "dump product Bike.CATProduct", 2), BikeBefore) << R.output;
  // The exchange folder: what the load left, unchanged, and the copies of
  // the six parts' files and the new root, no copy of a CATProduct file.
  std::vector<std::string> XmapBefore = ActionOf(R.output, "dump xmap");
  std::vector<std::string> XmapAfter = ActionOf(R.output, "dump xmap", 2);
  ASSERT_FALSE(XmapBefore.empty());
  ASSERT_FALSE(XmapAfter.empty());
  XmapBefore.pop_back();
  XmapAfter.pop_back();
  std::vector<std::string> Kept, Temporary;
  for (const std::string& Line : XmapAfter) (Line.rfind("  TMP1", 0) == 0 ? Temporary : Kept).push_back(Line);
  EXPECT_EQ(Kept, XmapBefore) << R.output;
  std::vector<std::string> TemporaryNames;
  for (const std::string& Line : Temporary) TemporaryNames.push_back(Line.substr(2, Line.find(' ', 2) - 2));
  EXPECT_EQ(TemporaryNames,
            (std::vector<std::string>{"TMP1_BIKE-100.CATProduct", "TMP1_Blade.CATPart", "TMP1_Hub.CATPart",
                                      "TMP1_Lug.CATPart", "TMP1_Rim.CATPart", "TMP1_Saddle.CATPart",
                                      "TMP1_Tube.CATPart"}))
      << R.output;
  EXPECT_FALSE(std::filesystem::exists(ExchangeFolder() + "/TMP1"));
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_EQ(R.output.find("1178"), std::string::npos) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(Held(), HeldBefore);
}

// The folder of the copies lies in the exchange folder whatever the prefix
// says, and one left behind by an earlier session is not reused.
TEST_F(HostObjectTools, TheTemporaryFolderIsANewSinglePathComponentOfTheExchangeFolder) {
  struct Case {
    std::string prefix;       // KDN_ADDTEMP_PREFIX ("" none)
    bool bLeftOver;           // a folder TMP1 is there already
    std::string part;         // the part's copy
  } Cases[] = {
      {"", true, "TMP2_Saddle.CATPart"},
      {"../escaped", false, "TMP1_Saddle.CATPart"},
      {"COPY", false, "COPY1_Saddle.CATPart"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.prefix + (c.bLeftOver ? " left over" : ""));
    std::error_code Ignored;
    std::filesystem::remove_all(ExchangeFolder(), Ignored);
    std::filesystem::create_directories(ExchangeFolder());
    std::filesystem::remove_all(m_Store.Root() + "/escaped1", Ignored);
    if (c.bLeftOver) std::filesystem::create_directories(ExchangeFolder() + "/TMP1/kept");
    std::vector<std::string> Setup;
    if (!c.prefix.empty()) Setup.push_back("set KDN_ADDTEMP_PREFIX " + c.prefix);
    const kdn_host_test::ProgramRun R =
        Run({"contextmenu pdm " + std::string(kToolWindow) + " BIKE-100 \"Add temporarily\""}, Setup);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_TRUE(std::filesystem::exists(ExchangeFolder() + "/" + c.part)) << R.output;
    EXPECT_FALSE(std::filesystem::exists(m_Store.Root() + "/escaped1"));
    // A left-over folder stays as it was; the command's own is gone.
    EXPECT_EQ(std::filesystem::exists(ExchangeFolder() + "/TMP1/kept"), c.bLeftOver);
    EXPECT_FALSE(std::filesystem::exists(ExchangeFolder() + "/TMP2"));
  }
}

TEST_F(HostObjectTools, CompareStructureShowsTheDifferencesInAWindowOfItsOwn) {
  const std::string W = kToolWindow;
  const std::string F = "\"FRAME-110 (logged in as demo, database: DemoDB)\"";
  const kdn_host_test::ProgramRun R =
      Run({"contextmenu pdm " + W + " BIKE-100 \"Compare structure\"", "select pdm " + W + " BIKE-100",
           "edit copy", "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" FRAME-110",
           "dialog KDNQueryDialog press OK", "dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
           "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
           "contextmenu pdm " + F + " FRAME-110 " + kToolExpand,
           "contextmenu pdm " + F + " FRAME-110 \"Compare structure\"", "dump windows",
           "dump tree \"FRAME-110 (logged in as demo, database: DemoDB)#2\"", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // Nothing copied yet: the user is told, no window opens.
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{
                "  box information \"Information 1225\": The clipboard is empty. -> OK (no answer queued: the safe default)"}));
  EXPECT_EQ(ActionOf(R.output, "dump windows"),
            (std::vector<std::string>{
                "> dump windows", "  1. " + W + " 800x600", "  2. " + F + " 800x600", "  3. " + F + " current 800x600",
                "  pdm 1. " + W + " KDN_PDM_WINDOW_TYPE_REGULAR, 1 root",
                "  pdm 2. " + F + " KDN_PDM_WINDOW_TYPE_REGULAR, 1 root",
                "  pdm 3. " + F + " KDN_PDM_WINDOW_TYPE_COMPARE_STRUCTURE, 1 root", "= ok: 3 windows, 3 PDM windows"}));
  // Below the selected frame: its children are the additional nodes (green,
  // 246), the copied bike's the missing ones (red, 247).
  EXPECT_EQ(ActionOf(R.output, "dump tree \"FRAME-110 (logged in as demo, database: DemoDB)#2\""),
            (std::vector<std::string>{
                "> dump tree \"FRAME-110 (logged in as demo, database: DemoDB)#2\"",
                "  FRAME-110 {I_KdnPdmObject} #254", "    Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject} #246",
                "    Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject} #246",
                "    Consists of (CAD Structure) / LUG-112 {I_KdnPdmObject} #246",
                "    Consists of (CAD Structure) / FORK-115 {I_KdnPdmObject} #246",
                "    Consists of (CAD Structure) / FRAME-110 {I_KdnPdmObject} #247",
                "      Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject} #247",
                "      Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject} #247",
                "      Consists of (CAD Structure) / LUG-112 {I_KdnPdmObject} #247",
                "      Consists of (CAD Structure) / FORK-115 {I_KdnPdmObject} #247",
                "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject} #247",
                "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject} #247",
                "    Consists of (CAD Structure) / SADDLE-130 {I_KdnPdmObject} #247",
                "    Consists of (CAD Structure) / BELL-140 {I_KdnPdmObject} #247",
                "= ok: 1 root, 14 nodes shown in FRAME-110 (logged in as demo, database: DemoDB)#2"}))
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

TEST_F(HostObjectTools, CompareStructureNeedsOneSelectedObjectNodeAndACopyShownAsARoot) {
  const std::string W = kToolWindow;
  struct Case {
    std::vector<std::string> lines;
    std::string box;
    int iExitCode;
  } Cases[] = {
      // Two object nodes selected.
      {{"select pdm " + W + " BIKE-100", "edit copy",
        "select pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130",
        "select more pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" BELL-140",
        "header KDNPdmWksCtxCompareStructureCmdHdr"},
       "  box information \"Information 1037\": This action works on one node only. -> OK (no answer queued: the safe "
       "default)",
       0},
      // The copied part is shown below the bike only: no root to compare.
      {{"select pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130", "edit copy",
        "select pdm " + W + " BIKE-100", "header KDNPdmWksCtxCompareStructureCmdHdr"},
       "  box information \"Information 1255\": Please select root nodes only. -> OK (no answer queued: the safe "
       "default)",
       1},
      // The copied part is a root only in the window of an earlier comparison.
      {{"select pdm " + W + " BIKE-100", "edit copy",
        "select pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130",
        "header KDNPdmWksCtxCompareStructureCmdHdr",
        "select pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130", "edit copy",
        "select pdm " + W + " BIKE-100", "header KDNPdmWksCtxCompareStructureCmdHdr"},
       "  box information \"Information 1255\": Please select root nodes only. -> OK (no answer queued: the safe "
       "default)",
       1},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.lines.back());
    std::vector<std::string> Lines = c.lines;
    Lines.push_back("dump windows");
    const kdn_host_test::ProgramRun R = Run(Lines);
    ASSERT_EQ(R.iExitCode, c.iExitCode) << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"  box "}), (std::vector<std::string>{c.box})) << R.output;
    // No window was made.
    EXPECT_EQ(LinesStartingWith(R.output, {"  pdm "}).size(), c.iExitCode == 0 ? 1u : 0u) << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"= FAILED"}).size(), c.iExitCode == 0 ? 0u : 1u) << R.output;
  }
}

TEST_F(HostObjectTools, CopyAttributesTakesOneNodeAndSaysSoForSeveral) {
  const std::string W = kToolWindow;
  const kdn_host_test::ProgramRun R =
      Run({"select pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130",
           "select more pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" BELL-140",
           "header KDNPdmWksCtxCopyAttributesCmdHdr",
           "select pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130",
           "header KDNPdmWksCtxCopyAttributesCmdHdr", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "header KDNPdmWksCtxCopyAttributesCmdHdr"),
            (std::vector<std::string>{
                "> header KDNPdmWksCtxCopyAttributesCmdHdr", "  command started: KDNCopyAttributesCmd",
                "  command ended: KDNCopyAttributesCmd",
                "  box information \"Information 1037\": This action works on one node only. -> OK (no answer queued: "
                "the safe default)",
                "= ok: \"Copy attributes\" picked"}));
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}).size(), 1u) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

// The check's header is declared by the add-in of the part and drawing
// workbenches only; the product window's workbench declares none, not even
// while a part is made UI-active in it ("activate product" on the tube:
// "no header KDNModWksCheckCadLinksCmdHdr is declared"). So the check of the
// bike's window is made by its class.
TEST_F(HostObjectTools, TheCadLinkCheckReportsOnTheCurrentWindowsDocument) {
  const std::string W = kToolWindow;
  const kdn_host_test::ProgramRun R =
      Run({"contextmenu pdm " + W + " BIKE-100 \"Load structure\"", "command KDNCheckCadLinksCmd",
           "dump infolist", "dump windows", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "command KDNCheckCadLinksCmd"),
            (std::vector<std::string>{"> command KDNCheckCadLinksCmd", "  command started: KDNCheckCadLinksCmd",
                                      "  command ended: KDNCheckCadLinksCmd", "  dialog built: KDNInfoListDialog",
                                      "  dialog shown: KDNInfoListDialog", "= ok: KDNCheckCadLinksCmd made"}));
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Information:", "  | There are no CATIA links.", "  | ",
                                      "= ok: the information list is shown, 3 lines"}));
  // The product window stays open.
  EXPECT_EQ(LinesStartingWith(R.output, {"  2. \"Bike.CATProduct\" current"}).size(), 1u) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

// Nothing to check: without any window, and in the PDM window (a document
// that is no part, drawing or product), the command ends at once, shows no
// information list and no box.
TEST_F(HostObjectTools, TheCadLinkCheckWithoutADocumentToCheckDoesNothing) {
  const std::vector<std::string> Ended = {"> command KDNCheckCadLinksCmd", "  command started: KDNCheckCadLinksCmd",
                                          "  command ended: KDNCheckCadLinksCmd", "= ok: KDNCheckCadLinksCmd made"};
  std::vector<std::string> NoWindow = kdn_host_test::DemoLoggedIn(m_PasswordFile);
  NoWindow.insert(NoWindow.end(), {"dump windows", "command KDNCheckCadLinksCmd", "dump state"});
  const kdn_host_test::ProgramRun Alone = m_Store.RunHost(NoWindow);
  ASSERT_EQ(Alone.iExitCode, 0) << Alone.output;
  EXPECT_EQ(ActionOf(Alone.output, "dump windows").back(), "= ok: 0 windows") << Alone.output;
  EXPECT_EQ(ActionOf(Alone.output, "command KDNCheckCadLinksCmd"), Ended) << Alone.output;
  EXPECT_EQ(LinesStartingWith(Alone.output, {"= ok: clean state"}).size(), 1u) << Alone.output;
  const kdn_host_test::ProgramRun InPdmWindow = Run({"command KDNCheckCadLinksCmd", "dump state"});
  ASSERT_EQ(InPdmWindow.iExitCode, 0) << InPdmWindow.output;
  EXPECT_EQ(ActionOf(InPdmWindow.output, "command KDNCheckCadLinksCmd"), Ended) << InPdmWindow.output;
  EXPECT_TRUE(LinesStartingWith(InPdmWindow.output, {"  box "}).empty()) << InPdmWindow.output;
  EXPECT_EQ(LinesStartingWith(InPdmWindow.output, {"= ok: clean state"}).size(), 1u) << InPdmWindow.output;
}

// The tube's CATIA links point to the frame skeleton and to a file that is
// nowhere. The check sorts what they point to: the missing file and a
// skeleton not downloaded cannot be opened; a skeleton downloaded but never
// loaded from PDM is found in PDM by its part number: the list window shows
// its file object, the document the check opened is closed again and so is
// the tube's window (the user is to load the tube again from PDM).
TEST(HostObjectToolsLinks, TheCadLinkCheckSortsTheLinkedDocuments) {
  const struct {
    const char* pcName;
    std::vector<std::string> Skeleton;  // what the user does with the skeleton first
    std::vector<std::string> Report;    // the information list after the check ("@": the store)
    std::string Windows;                // the summary of "dump windows"
  } Cases[] = {
      {"skeleton not downloaded",
       {},
       {"> dump infolist", "  | Information:", "  | Result of the check of the CATIA links:",
        "  | The following linked documents could not be opened:", "  | @/xmap/Skeleton.CATPart, ",
        "  | @/xmap/Missing.CATPart", "  | ", "  | ", "= ok: the information list is shown, 7 lines"},
       "= ok: 1 window"},
      {"skeleton downloaded, not loaded from PDM",
       {"query \"CAD Part\" item_number=SKELETON-150", "download item_number=SKELETON-150"},
       {"> dump infolist", "  | Information:", "  | Result of the check of the CATIA links:",
        "  | The following linked documents could not be opened:", "  | @/xmap/Missing.CATPart", "  | ",
        "  | The document \"@/xmap/Tube.CATPart\" links to documents that exist in PDM but were not loaded from "
        "PDM:",
        "  | Skeleton.CATPart", "  | Its window has been closed.", "  | ",
        "= ok: the information list is shown, 9 lines"},
       "= ok: 0 windows"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcName);
    kdn_host_test::DemoStore Store;
    ASSERT_TRUE(Store.SeedWithLinkedTube({"Skeleton.CATPart", "Missing.CATPart"}));
    kdn_test::EnvGuard Env;
    Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");
    std::vector<std::string> Lines = {"login demo env:KDN_HOST_TEST_PASSWORD DemoDB",
                                      "query \"CAD Part\" item_number=TUBE-111", "download item_number=TUBE-111",
                                      "local open item_number=TUBE-111"};
    Lines.insert(Lines.end(), Case.Skeleton.begin(), Case.Skeleton.end());
    Lines.insert(Lines.end(), {"header KDNModWksCheckCadLinksCmdHdr", "dump infolist", "dump windows", "dump state"});
    const bool bListed = Case.Windows == "= ok: 0 windows";
    if (bListed) Lines.push_back("dump dialog KDNQueryExpandDialog");
    const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    std::vector<std::string> Report = ActionOf(R.output, "dump infolist");
    for (std::string& Line : Report) Line = kdn_host_test::ReplacedAll(Line, Store.Root(), "@");
    EXPECT_EQ(Report, Case.Report) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump windows").back(), Case.Windows) << R.output;
    std::vector<std::string> Check = {"> header KDNModWksCheckCadLinksCmdHdr",
                                      "  command started: KDNCheckCadLinksCmd",
                                      "  command ended: KDNCheckCadLinksCmd"};
    // The list's columns come from an unshown session dialog's Build.
    if (bListed)
      Check.insert(Check.end(), {"  dialog built: KDNQueryExpandDialog", "  dialog built: KDNSessionDialog",
                                 "  dialog shown: KDNQueryExpandDialog"});
    Check.insert(Check.end(), {"  dialog built: KDNInfoListDialog", "  dialog shown: KDNInfoListDialog"});
    if (bListed) Check.push_back("  dialog destroyed: KDNSessionDialog");
    Check.push_back("= ok: \"Check CATIA links\" picked");
    EXPECT_EQ(ActionOf(R.output, "header KDNModWksCheckCadLinksCmdHdr"), Check) << R.output;
    if (bListed) {
      // The list window shows the skeleton's file object.
      std::string Listed;
      for (const std::string& Line : ActionOf(R.output, "dump dialog KDNQueryExpandDialog")) Listed += Line + "\n";
      EXPECT_NE(Listed.find("SKELETON-150"), std::string::npos) << Listed;
    }
    EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
    EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  }
}

// In the bike's window the check is made for the part being edited there
// (the tube, made UI-active), not for the bike: the tube's links are sorted
// as in its own window, but the bike's window stays open.
TEST(HostObjectToolsLinks, AProductWindowChecksThePartBeingEditedAndStaysOpen) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithLinkedTube({"Skeleton.CATPart", "Missing.CATPart"}));
  ASSERT_TRUE(Store.AddToObjectClasses({"CAD Product", "CAD Part"}, kdn_host_test::DemoStore::ContextActions({"Expand"})));
  std::vector<std::string> Lines =
      kdn_host_test::DemoObjectInNewPdmWindow(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"query \"CAD Part\" item_number=SKELETON-150", "download item_number=SKELETON-150",
                             std::string("contextmenu pdm ") + kToolWindow + " BIKE-100 " + kToolExpand,
                             std::string("contextmenu pdm ") + kToolWindow +
                                 " BIKE-100 \"Consists of (CAD Structure)\" FRAME-110 " + kToolExpand,
                             std::string("contextmenu pdm ") + kToolWindow + " BIKE-100 \"Load structure\"",
                             "activate product Bike.CATProduct FrameAssy.1/Tube.1", "command KDNCheckCadLinksCmd",
                             "dump infolist", "dump windows", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  std::vector<std::string> Report = ActionOf(R.output, "dump infolist");
  for (std::string& Line : Report) Line = kdn_host_test::ReplacedAll(Line, Store.Root(), "@");
  EXPECT_EQ(Report, (std::vector<std::string>{
                        "> dump infolist", "  | Information:", "  | Result of the check of the CATIA links:",
                        "  | The following linked documents could not be opened:", "  | @/xmap/Missing.CATPart", "  | ",
                        "  | The document \"@/xmap/Tube.CATPart\" of the assembly links to documents that exist in PDM "
                        "but were not loaded from PDM:",
                        "  | Skeleton.CATPart", "  | ", "  | ", "= ok: the information list is shown, 9 lines"}))
      << R.output;
  const std::vector<std::string> Windows = ActionOf(R.output, "dump windows");
  EXPECT_EQ(std::count(Windows.begin(), Windows.end(), "  2. \"Bike.CATProduct\" current 800x600"), 1) << R.output;
  EXPECT_EQ(Windows.back(), "= ok: 2 windows, 1 PDM window") << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
}

// The tube and the skeleton it is linked to, both loaded from PDM: the
// tube's node in a PDM window, loaded through the load-with-links header,
// the skeleton opened by the load in a window of its own or, with the user
// option "OpenLinkedDocuments" off, only downloaded and registered. The check
// finds the skeleton loaded from PDM: the report names its file object as
// the one CATIA links will be created for; nothing is asked of the server,
// no list window opens and the tube's window stays. A skeleton the check
// opened itself is closed again; one the load opened stays.
TEST(HostObjectToolsLinks, TheCadLinkCheckFindsTheLinkedDocumentLoadedFromPdm) {
  const char* const kTubeWindow = "\"TUBE-111 (logged in as demo, database: DemoDB)\"";
  for (const bool bOpenLinkedDocuments : {true, false}) {
    SCOPED_TRACE(bOpenLinkedDocuments ? "skeleton opened by the load" : "skeleton only downloaded by the load");
    kdn_host_test::DemoStore Store;
    ASSERT_TRUE(Store.SeedWithLinkedTube({"Skeleton.CATPart"}));
    std::vector<std::string> Lines = {kdn_host_test::OpenLinkedDocumentsSetting(Store.Root(), bOpenLinkedDocuments)};
    const std::vector<std::string> Shown =
        kdn_host_test::DemoObjectInNewPdmWindow(Store.PasswordFile(), "CAD Part", "TUBE-111");
    Lines.insert(Lines.end(), Shown.begin(), Shown.end());
    Lines.insert(Lines.end(), {std::string("select pdm ") + kTubeWindow + " TUBE-111",
                               "header KDNPdmWksCtxLoadWithLinksCmdHdr", "window Tube.CATPart activate",
                               "header KDNModWksCheckCadLinksCmdHdr", "dump infolist", "dump windows", "dump state",
                               // Last: fails when the skeleton is not in the session.
                               "dump product Skeleton.CATPart"});
    const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, bOpenLinkedDocuments ? 0 : 1) << R.output;
    EXPECT_EQ(ActionOf(R.output, "header KDNModWksCheckCadLinksCmdHdr"),
              (std::vector<std::string>{"> header KDNModWksCheckCadLinksCmdHdr",
                                        "  command started: KDNCheckCadLinksCmd",
                                        "  command ended: KDNCheckCadLinksCmd", "  dialog built: KDNInfoListDialog",
                                        "  dialog shown: KDNInfoListDialog", "= ok: \"Check CATIA links\" picked"}));
    EXPECT_EQ(ActionOf(R.output, "dump infolist"),
              (std::vector<std::string>{"> dump infolist", "  | Information:",
                                        "  | Result of the check of the CATIA links:",
                                        "  | CATIA links will be created for:", "  | SKELETON-150", "  | ", "  | ",
                                        "= ok: the information list is shown, 6 lines"}))
        << R.output;
    EXPECT_TRUE(Store.RunsAfter(" file download#1 ").empty()) << R.output;
    const std::vector<std::string> Windows = ActionOf(R.output, "dump windows");
    EXPECT_EQ(LinesStartingWith(R.output, {"  3. \"Tube.CATPart\" current", "  2. \"Tube.CATPart\" current"}).size(), 1u)
        << R.output;
    EXPECT_EQ(Windows.back(), std::string("= ok: ") + (bOpenLinkedDocuments ? "3" : "2") + " windows, 1 PDM window");
    EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean state"}).size(), 1u) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump product Skeleton.CATPart").back(),
              bOpenLinkedDocuments ? "= ok: 1 product in the tree of Skeleton.CATPart"
                                   : "= FAILED: no document Skeleton.CATPart is in the session")
        << R.output;
    EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  }
}

}  // namespace
