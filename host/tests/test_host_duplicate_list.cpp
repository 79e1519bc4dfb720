// Duplicating a structure without the structure dialog, in the product-node
// list, through the host against the peer on its SQLite store: the bike
// loaded, the user right-clicks a wheel in the product tree and picks "Duplicate structure"; the list of
// the wheel's products opens, OK opens one attributes window per product
// (its register form), and the last window's OK hands the renamed structure
// to the update in duplicate-structure mode. A cancel at any window leaves
// every product as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace duplicate_list_host_test {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

class HostDuplicateList : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    // The list's variant: the demo site's structure dialog switched off.
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Fixture, "useStructureDialog=\"true\"",
                                                      "useStructureDialog=\"false\""));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToObjectClasses(
        {"CAD Part", "CAD Product"},
        kdn_host_test::DemoStore::ContextActions({"DuplicateStructure"}) +
            "<form name=\"Register\"><formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" "
            "mode=\"update\" required=\"true\"/></form>"));
  }
  // Logged in, the bike loaded from the query dialog's result line, then
  // the lines.
  kdn_host_test::ProgramRun RunLoaded(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(),
                 {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                  "close KDNQueryDialog", "dump product Bike.CATProduct"});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::DemoStore m_Store;
};

const char* const kPick = "contextmenu product Bike.CATProduct WheelAssy.1 \"PDM/Duplicate structure\"";

std::vector<std::string> DupStructureStoreItems(const kdn_host_test::DemoStore& iStore) {
  return LinesStartingWith(iStore.Admin({"dump"}).output, {"item ", "consistent"});
}

// The wheel and its two parts listed, all checked; an empty number and a
// number given twice are refused and the window stays for another; the last OK renames the three
// products and the update makes their new objects, each created from its
// source; the old objects stay.
TEST_F(HostDuplicateList, TheWheelIsDuplicatedThroughTheListAndItsWindows) {
  const std::vector<std::string> Before = DupStructureStoreItems(m_Store);
  const kdn_host_test::ProgramRun R =
      RunLoaded({kPick, "dump dialog KDNPsnNodeListDialog", "dialog KDNPsnNodeListDialog press OK",
                 "dump dialog KDNPsnNodeAttrsDialog", "dialog KDNPsnNodeAttrsDialog set item_number \"\"",
                 "dialog KDNPsnNodeAttrsDialog press OK", "dialog KDNPsnNodeAttrsDialog set item_number WHEEL-220",
                 "dialog KDNPsnNodeAttrsDialog press OK", "dialog KDNPsnNodeAttrsDialog set item_number WHEEL-220",
                 "dialog KDNPsnNodeAttrsDialog press OK", "dialog KDNPsnNodeAttrsDialog set item_number RIM-221",
                 "dialog KDNPsnNodeAttrsDialog press OK", "dialog KDNPsnNodeAttrsDialog set item_number HUB-222",
                 "dialog KDNPsnNodeAttrsDialog press OK", "dump product Bike.CATProduct", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNPsnNodeListDialog"),
            (std::vector<std::string>{"> dump dialog KDNPsnNodeListDialog",
                                      "  dialog \"KDNPsnNodeListDialog\": \"Duplicate structure\"",
                                      "    frame \"MainFrame\": \"Products to duplicate\"",
                                      "      container \"Container\"", "        frame \"InnerFrame\"",
                                      "          check \"\": on",
                                      "          editor \"SingleLineEditor\" read-only: \"WHEEL-120\"",
                                      "          check \"\": on",
                                      "          editor \"SingleLineEditor\" read-only: \"RIM-121\"",
                                      "          check \"\": on",
                                      "          editor \"SingleLineEditor\" read-only: \"HUB-122\"",
                                      "= ok: 9 widgets in \"Duplicate structure\""}))
      << R.output;
  // The first window: the wheel's register form with its number.
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog \"KDNPsnNodeAttrsDialog\"", "          editor \"item_number\""}),
            (std::vector<std::string>{"  dialog \"KDNPsnNodeAttrsDialog\": \"New values ( WHEEL-120 )\"",
                                      "          editor \"item_number\": \"WHEEL-120\""}));
  // An empty number and a number given twice are refused; the window stays.
  const std::vector<std::string> Boxes = LinesStartingWith(R.output, {"  box "});
  ASSERT_EQ(Boxes.size(), 2u) << R.output;
  EXPECT_EQ(Boxes[0],
            "  box information \"Information 1207\": The key attribute \"Number\" is not in the dialog. -> OK (no "
            "answer queued: the safe default)");
  EXPECT_NE(Boxes[1].find("The part number \"WHEEL-220\" is already the new part number of another product"),
            std::string::npos)
      << Boxes[1];
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: OK pressed in \"New values"}),
            (std::vector<std::string>{
                "= ok: OK pressed in \"New values ( WHEEL-120 )\"",
                "= ok: OK pressed in \"New values ( WHEEL-120 )\" (\"New values ( RIM-121 )\" opened in its place)",
                "= ok: OK pressed in \"New values ( RIM-121 )\"",
                "= ok: OK pressed in \"New values ( RIM-121 )\" (\"New values ( HUB-122 )\" opened in its place)",
                "= ok: OK pressed in \"New values ( HUB-122 )\": RIM-221, HUB-222 and WHEEL-220 checked out, 3 "
                "documents created in PDM"}))
      << R.output;
  const std::vector<std::string> Product = ActionOf(R.output, "dump product Bike.CATProduct", 2);
  for (const char* pcLine :
       {"    WheelAssy.1 -> WHEEL-220 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) rel=DEMO-R120 file=N-000003",
        "      Rim.1 -> RIM-221 (Rim.CATPart) rel=R-000001 file=N-000001",
        "      Hub.1 -> HUB-222 (Hub.CATPart) rel=R-000002 file=N-000002",
        "    Saddle.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) read-only rel=DEMO-R130 "
        "file=DEMO-T130"})
    EXPECT_NE(std::find(Product.begin(), Product.end(), pcLine), Product.end()) << pcLine << "\n" << R.output;
  // Three new objects; the sources stay.
  const std::vector<std::string> After = DupStructureStoreItems(m_Store);
  EXPECT_EQ(After.size(), Before.size() + 3);
  for (const std::string& Line : Before) EXPECT_NE(std::find(After.begin(), After.end(), Line), After.end()) << Line;
  // Each new object was made from its source.
  const std::string Journal = m_Store.Admin({"journal"}).output;
  for (const char* pcSource : {"DEMO-P120", "DEMO-T121", "DEMO-T122"})
    EXPECT_NE(Journal.find(std::string("createdFromId=\"") + pcSource + "\" includePart=\"false\" includeDrawing=\"false\""),
              std::string::npos)
        << pcSource;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A site whose schema names a dynamic-dialog method: the server gives each
// product's window its form and proposes the new number, which the window
// shows when it opens; Cancel leaves every product as it was.
TEST_F(HostDuplicateList, TheServersProposedNumberIsShownInTheWindow) {
  ASSERT_TRUE(m_Store.UseDynamicDialogMethod(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"callServerMethod\"/>"
      "<dialogs><dialog key=\"Primary\" class=\"CAD Product\"><form name=\"Register\">"
      "<formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"
      "<dlgValues><o><a name=\"item_number\">WHEEL-PROPOSED</a></o></dlgValues></dialog></dialogs>"
      "</response>"));
  const std::string Peer = m_Store.Root() + "/peer";
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.begin(), "set KDN_PDM_PEER_DIR " + Peer);
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "dump product Bike.CATProduct", kPick, "dialog KDNPsnNodeListDialog press OK",
                "dump dialog KDNPsnNodeAttrsDialog", "dialog KDNPsnNodeAttrsDialog press Cancel",
                "dump product Bike.CATProduct", "dump state"});
  const std::vector<std::string> Before = DupStructureStoreItems(m_Store);
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog \"KDNPsnNodeAttrsDialog\"", "          editor \"item_number\""}),
            (std::vector<std::string>{"  dialog \"KDNPsnNodeAttrsDialog\": \"New values ( WHEEL-120 )\"",
                                      "          editor \"item_number\": \"WHEEL-PROPOSED\""}))
      << R.output;
  EXPECT_FALSE(LinesStartingWith(m_Store.Admin({"journal"}).output, {"<function name=\"callServerMethod\""}).empty());
  EXPECT_EQ(ActionOf(R.output, "dump product Bike.CATProduct", 1), ActionOf(R.output, "dump product Bike.CATProduct", 2))
      << R.output;
  EXPECT_EQ(DupStructureStoreItems(m_Store), Before);
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// Cancel in the second window ends the sequence: no product is renamed,
// nothing reaches PDM, and no request of the session carries a duplication
// attribute or a new number of the cancelled windows.
TEST_F(HostDuplicateList, ACancelledSequenceLeavesTheProductsAsTheyWere) {
  const std::vector<std::string> Before = DupStructureStoreItems(m_Store);
  const kdn_host_test::ProgramRun R =
      RunLoaded({kPick, "dialog KDNPsnNodeListDialog press OK", "dialog KDNPsnNodeAttrsDialog set item_number WHEEL-220",
                 "dialog KDNPsnNodeAttrsDialog press OK", "dialog KDNPsnNodeAttrsDialog press Cancel",
                 "dump product Bike.CATProduct", "dump registry", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_NE(ActionOf(R.output, "dialog KDNPsnNodeAttrsDialog press Cancel").size(), 0u);
  EXPECT_TRUE(LinesStartingWith(R.output, {"  dialog built: KDNUpdateParamsDialog"}).empty()) << R.output;
  // The product tree is the one the load left.
  std::vector<std::string> Loaded = ActionOf(R.output, "dump product Bike.CATProduct", 1);
  std::vector<std::string> Cancelled = ActionOf(R.output, "dump product Bike.CATProduct", 2);
  ASSERT_FALSE(Loaded.empty());
  Loaded.erase(Loaded.begin());
  Cancelled.erase(Cancelled.begin());
  EXPECT_EQ(Cancelled, Loaded) << R.output;
  EXPECT_EQ(DupStructureStoreItems(m_Store), Before);
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_EQ(Journal.find("createdFromId"), std::string::npos);
  EXPECT_EQ(Journal.find("WHEEL-220"), std::string::npos);
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The products of the wheel as the load left them, without the echo and the
// summary of the dump.
std::vector<std::string> DupListProductLines(const kdn_host_test::ProgramRun& iRun, int iOccurrence) {
  std::vector<std::string> Lines = ActionOf(iRun.output, "dump product Bike.CATProduct", iOccurrence);
  if (Lines.size() >= 2) Lines = std::vector<std::string>(Lines.begin() + 1, Lines.end() - 1);
  return Lines;
}

// The three windows of the wheel confirmed with the new numbers: the update
// in duplicate-structure mode starts (and fails, with the last OK, on the
// stores of the roads below).
std::vector<std::string> DupListWheelConfirmed() {
  return {kPick,
          "dialog KDNPsnNodeListDialog press OK",
          "dialog KDNPsnNodeAttrsDialog set item_number WHEEL-220",
          "dialog KDNPsnNodeAttrsDialog press OK",
          "dialog KDNPsnNodeAttrsDialog set item_number RIM-221",
          "dialog KDNPsnNodeAttrsDialog press OK",
          "dialog KDNPsnNodeAttrsDialog set item_number HUB-222",
          "fails dialog KDNPsnNodeAttrsDialog press OK"};
}

// The server refuses the rim's copy: the run has started (its dialog shows
// the failure) and ends when the user closes it. Nothing was copied: every
// product has its number, its PDM file and its unmodified document back,
// and carries nothing of the duplication for a later synchronisation.
TEST_F(HostDuplicateList, ARunThatFailsAfterItStartedGivesEveryNumberBack) {
  ASSERT_EQ(m_Store.Admin({"inject", "SynchronizePart", "syncStatus = RIM-221 | FAILED | The copy was refused"})
                .iExitCode,
            0);
  const std::vector<std::string> Before = DupStructureStoreItems(m_Store);
  std::vector<std::string> Lines = DupListWheelConfirmed();
  Lines.insert(Lines.end(), {"dump product Bike.CATProduct", "dump requestattrs Bike.CATProduct",
                             "dump dialog KDNUpdateParamsDialog", "dialog KDNUpdateParamsDialog press CloseButton",
                             "dump product Bike.CATProduct", "dump requestattrs Bike.CATProduct", "dump state"});
  const kdn_host_test::ProgramRun R = RunLoaded(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // While the run is open, the products carry their new numbers and the
  // duplication's attributes.
  const std::vector<std::string> Waiting = DupListProductLines(R, 2);
  EXPECT_NE(std::find(Waiting.begin(), Waiting.end(),
                      "    WheelAssy.1 -> WHEEL-220 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) read-only dirty "
                      "rel=DEMO-R120"),
            Waiting.end())
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump requestattrs Bike.CATProduct", 1),
            (std::vector<std::string>{
                "> dump requestattrs Bike.CATProduct",
                "  WHEEL-220: createdFromId=DEMO-P120 includeDrawing=false includePart=false",
                "  RIM-221: createdFromId=DEMO-T121 includeDrawing=false includePart=false, dialog values",
                "  HUB-222: createdFromId=DEMO-T122 includeDrawing=false includePart=false, dialog values",
                "= ok: 3 products of Bike.CATProduct with request attributes or dialog values"}))
      << R.output;
  const std::vector<std::string> Dialog = ActionOf(R.output, "dump dialog KDNUpdateParamsDialog");
  EXPECT_NE(std::find(Dialog.begin(), Dialog.end(),
                      "      editor \"UpdateText\" read-only: \"The copy was refused\\n \\n\\nErrors:\\nThe PDM update "
                      "could not be completed.\\n\""),
            Dialog.end())
      << R.output;
  // Closed: the tree the load left, nothing of the duplication on it.
  EXPECT_EQ(DupListProductLines(R, 3), DupListProductLines(R, 1)) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump requestattrs Bike.CATProduct", 2),
            (std::vector<std::string>{"> dump requestattrs Bike.CATProduct",
                                      "= ok: 0 products of Bike.CATProduct with request attributes or dialog values"}))
      << R.output;
  EXPECT_EQ(DupStructureStoreItems(m_Store), Before);
  EXPECT_NE(m_Store.Admin({"journal"}).output.find("createdFromId=\"DEMO-T121\""), std::string::npos);
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The server refuses the wheel's copy after the rim and the hub were
// copied: the two copies keep their new numbers, files and what the
// duplication gave them; the wheel has its own number back and nothing of
// the duplication.
TEST_F(HostDuplicateList, TheCopiesARunMadeBeforeItFailedKeepTheirNumbers) {
  ASSERT_EQ(m_Store.Admin({"inject", "SynchronizePart", "syncStatus = WHEEL-220 | FAILED | The copy was refused"})
                .iExitCode,
            0);
  const std::vector<std::string> Before = DupStructureStoreItems(m_Store);
  std::vector<std::string> Lines = DupListWheelConfirmed();
  Lines.insert(Lines.end(),
               {"dialog KDNUpdateParamsDialog press CloseButton", "dump product Bike.CATProduct",
                "dump requestattrs Bike.CATProduct", "dump state"});
  const kdn_host_test::ProgramRun R = RunLoaded(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Closed = DupListProductLines(R, 2);
  for (const char* pcLine :
       {"    WheelAssy.1 -> WHEEL-120 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) read-only rel=DEMO-R120 "
        "file=DEMO-P120",
        "      Rim.1 -> RIM-221 (Rim.CATPart) rel=DEMO-R122 file=N-000001",
        "      Hub.1 -> HUB-222 (Hub.CATPart) rel=DEMO-R123 file=N-000002"})
    EXPECT_NE(std::find(Closed.begin(), Closed.end(), pcLine), Closed.end()) << pcLine << "\n" << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump requestattrs Bike.CATProduct"),
            (std::vector<std::string>{
                "> dump requestattrs Bike.CATProduct",
                "  RIM-221: createdFromId=DEMO-T121 includeDrawing=false includePart=false, dialog values",
                "  HUB-222: createdFromId=DEMO-T122 includeDrawing=false includePart=false, dialog values",
                "= ok: 2 products of Bike.CATProduct with request attributes or dialog values"}))
      << R.output;
  EXPECT_EQ(DupStructureStoreItems(m_Store).size(), Before.size() + 2);
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

const char* const kPickBike = "contextmenu product Bike.CATProduct . \"PDM/Duplicate structure\"";

// The bike duplicated with its drawing: the schema offers the include-drawing
// column and starts with the root alone checked; the session names the
// relation from drawings to what they draw.
class HostDuplicateListDrawing : public HostDuplicateList {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
        Fixture, {{"CatiaDocToDrwRelType", "CAD Drawing Link"}}));
    // The list's variant: the demo site's structure dialog switched off.
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Fixture, "useStructureDialog=\"true\"",
                                                      "useStructureDialog=\"false\""));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    const std::string Register =
        "<form name=\"Register\"><formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" "
        "mode=\"update\" required=\"true\"/></form>";
    ASSERT_TRUE(m_Store.AddToObjectClasses(
        {"CAD Part", "CAD Product"}, kdn_host_test::DemoStore::ContextActions({"DuplicateStructure"}) + Register));
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Drawing", Register));
    ASSERT_TRUE(m_Store.AddToSchema("<duplicateStructureDialog onlySelectRootNode=\"true\" includeDrawings=\"true\"/>"));
  }
  // The bike duplicated with its drawing as BIKE-200 and BIKE-200-DRW. What
  // the user reads and what PDM holds afterwards: the OK's message, no box,
  // an empty information list, the new bike and the new drawing with its
  // file in the store, a clean state.
  kdn_host_test::ProgramRun DuplicateTheBikeWithItsDrawing() {
    const kdn_host_test::ProgramRun R = RunLoaded(
        {kPickBike, "dialog KDNPsnNodeListDialog check IncludeDrw#1 on", "dialog KDNPsnNodeListDialog press OK",
         "dialog KDNPsnNodeAttrsDialog set item_number BIKE-200", "dialog KDNPsnNodeAttrsDialog press OK",
         "dialog KDNPsnNodeAttrsDialog set item_number BIKE-200-DRW", "dialog KDNPsnNodeAttrsDialog press OK",
         "dump registry", "dump store item", "dump infolist", "dump state"});
    EXPECT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Ok = ActionOf(R.output, "dialog KDNPsnNodeAttrsDialog press OK", 2);
    EXPECT_FALSE(Ok.empty()) << R.output;
    if (!Ok.empty())
      EXPECT_EQ(Ok.back(),
                "= ok: OK pressed in \"New values ( Bike.CATDrawing )\": BIKE-200 and BIKE-200-DRW checked out, "
                "1 document created in PDM")
          << R.output;
    EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump infolist"),
              (std::vector<std::string>{"> dump infolist", "= ok: the information list is empty"}))
        << R.output;
    const std::vector<std::string> Store = ActionOf(R.output, "dump store item");
    EXPECT_NE(std::find(Store.begin(), Store.end(),
                        "  item N-000001 CAD Product generation 1 current locked by demo files 1"),
              Store.end())
        << R.output;
    // The new drawing is named by its number and its file is stored with it.
    EXPECT_NE(std::find(Store.begin(), Store.end(),
                        "  item N-000002 CAD Drawing generation 1 current locked by demo files 1"),
              Store.end())
        << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
    return R;
  }
};

// The site's list: a parts column, switched on by "true" in any letter case,
// and every line starting checked.
class HostDuplicateListParts : public HostDuplicateList {
 protected:
  void SetUp() override {
    HostDuplicateList::SetUp();
    ASSERT_TRUE(m_Store.AddToSchema("<duplicateStructureDialog includeParts=\"True\" onlySelectRootNode=\"yes\"/>"));
  }
};

TEST_F(HostDuplicateListParts, TheListHasAPartsColumnAndEveryLineStartsChecked) {
  const kdn_host_test::ProgramRun R = RunLoaded(
      {"contextmenu product Bike.CATProduct . \"PDM/Duplicate structure\"", "dump dialog KDNPsnNodeListDialog"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> List = ActionOf(R.output, "dump dialog KDNPsnNodeListDialog");
  ASSERT_GE(List.size(), 10u) << R.output;
  EXPECT_EQ(std::vector<std::string>(List.begin() + 6, List.begin() + 10),
            (std::vector<std::string>{"          label \"PrtColumnTitleLabel\": \"Part\"", "          check \"\": on",
                                      "          editor \"SingleLineEditor\" read-only: \"BIKE-100\"",
                                      "          check \"IncludePrt\": off"}))
      << R.output;
  const auto Count = [&List](const std::string& iLine) {
    return std::count(List.begin(), List.end(), "          " + iLine);
  };
  EXPECT_EQ(Count("check \"\": on"), 10) << R.output;
  EXPECT_EQ(Count("check \"\": off"), 0) << R.output;
  EXPECT_EQ(Count("check \"IncludePrt\": off"), 10) << R.output;
  EXPECT_EQ(Count("label \"DrwColumnTitleLabel\": \"Drawing\""), 0) << R.output;
}

// The user leaves the rim out with its own box after checking its part box:
// the part box greys but keeps its tick, which a new check of the line
// brings back; left out again, the rim is not duplicated. PDM holds copies
// of the wheel and the hub only.
TEST_F(HostDuplicateListParts, ALineLeftOutIsNotDuplicatedAndKeepsItsBoxForALaterCheck) {
  const std::vector<std::string> Before = DupStructureStoreItems(m_Store);
  const kdn_host_test::ProgramRun R = RunLoaded(
      {kPick, "dialog KDNPsnNodeListDialog check IncludePrt#2 on", "dialog KDNPsnNodeListDialog check \"#2\" off",
       "expect insensitive KDNPsnNodeListDialog IncludePrt#2", "expect field KDNPsnNodeListDialog IncludePrt#2 on",
       "dialog KDNPsnNodeListDialog check \"#2\" on", "expect sensitive KDNPsnNodeListDialog IncludePrt#2",
       "expect field KDNPsnNodeListDialog IncludePrt#2 on", "dialog KDNPsnNodeListDialog check InnerFrame/#2 off",
       "dump dialog KDNPsnNodeListDialog", "dialog KDNPsnNodeListDialog press OK",
       "dialog KDNPsnNodeAttrsDialog set item_number WHEEL-220", "dialog KDNPsnNodeAttrsDialog press OK",
       "dialog KDNPsnNodeAttrsDialog set item_number HUB-222", "dialog KDNPsnNodeAttrsDialog press OK",
       "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> List = ActionOf(R.output, "dump dialog KDNPsnNodeListDialog");
  const std::vector<std::string> RimLeftOut = {"          check \"\": off",
                                               "          editor \"SingleLineEditor\" read-only: \"RIM-121\"",
                                               "          check \"IncludePrt\" insensitive: on"};
  EXPECT_NE(std::search(List.begin(), List.end(), RimLeftOut.begin(), RimLeftOut.end()), List.end()) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: OK pressed in \"New values"}),
            (std::vector<std::string>{
                "= ok: OK pressed in \"New values ( WHEEL-120 )\" (\"New values ( HUB-122 )\" opened in its place)",
                "= ok: OK pressed in \"New values ( HUB-122 )\": HUB-222 and WHEEL-220 checked out, 2 documents "
                "created in PDM"}))
      << R.output;
  EXPECT_EQ(DupStructureStoreItems(m_Store).size(), Before.size() + 2) << m_Store.Admin({"dump"}).output;
  const std::string Journal = m_Store.Admin({"journal"}).output;
  for (const char* pcSource : {"DEMO-P120", "DEMO-T122"})
    EXPECT_NE(Journal.find(std::string("createdFromId=\"") + pcSource + "\" includePart=\"false\""), std::string::npos)
        << pcSource;
  EXPECT_EQ(Journal.find("createdFromId=\"DEMO-T121\""), std::string::npos);
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}


// OK with the bike's include-drawing box checked: the drawing of the bike
// comes in one download, opens in a window of its own and is registered;
// its own window follows the bike's. A cancel there leaves the products as
// they were; the drawing stays open.
TEST_F(HostDuplicateListDrawing, TheDrawingOfTheBikeComesWithIt) {
  const kdn_host_test::ProgramRun R =
      RunLoaded({"dump windows", kPickBike, "dump dialog KDNPsnNodeListDialog",
                 "dialog KDNPsnNodeListDialog check IncludeDrw#1 on", "dialog KDNPsnNodeListDialog press OK",
                 "dump windows", "dump registry", "dump dialog KDNPsnNodeAttrsDialog",
                 "dialog KDNPsnNodeAttrsDialog set item_number BIKE-200", "dialog KDNPsnNodeAttrsDialog press OK",
                 "dump dialog KDNPsnNodeAttrsDialog", "dialog KDNPsnNodeAttrsDialog press Cancel",
                 "dump product Bike.CATProduct", "dump windows", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // Only the root starts checked; a line's include-drawing box can be
  // checked only while the line is.
  const std::vector<std::string> List = ActionOf(R.output, "dump dialog KDNPsnNodeListDialog");
  ASSERT_GE(List.size(), 14u) << R.output;
  EXPECT_EQ(std::vector<std::string>(List.begin() + 5, List.begin() + 14),
            (std::vector<std::string>{"          label \"EmptyLabel2\": \"     \"",
                                      "          label \"DrwColumnTitleLabel\": \"Drawing\"",
                                      "          check \"\": on",
                                      "          editor \"SingleLineEditor\" read-only: \"BIKE-100\"",
                                      "          check \"IncludeDrw\": off", "          check \"\": off",
                                      "          editor \"SingleLineEditor\" read-only: \"FRAME-110\"",
                                      "          check \"IncludeDrw\" insensitive: off",
                                      "          check \"\": off"}))
      << R.output;
  // One expand of the drawing relation and one download after the load's.
  EXPECT_EQ(m_Store.RunsAfter(" Query#"),
            (std::vector<std::string>{"soap MultiExpand", "file download", "soap Expand", "file download"}))
      << m_Store.Admin({"journal"}).output;
  EXPECT_EQ(ActionOf(R.output, "dump windows", 2),
            (std::vector<std::string>{"> dump windows", "  1. \"Bike.CATProduct\" 800x600",
                                      "  2. \"Bike.CATDrawing\" current 800x600", "= ok: 2 windows"}))
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  registry PdmObjNameToPdmFile: Bike/CAD Drawing"}),
            std::vector<std::string>{"  registry PdmObjNameToPdmFile: Bike/CAD Drawing -> DEMO-D100"})
      << R.output;
  // The bike's window, then the drawing's, with the drawing's number.
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog \"KDNPsnNodeAttrsDialog\"", "          editor \"item_number\""}),
            (std::vector<std::string>{"  dialog \"KDNPsnNodeAttrsDialog\": \"New values ( BIKE-100 )\"",
                                      "          editor \"item_number\": \"BIKE-100\"",
                                      "  dialog \"KDNPsnNodeAttrsDialog\": \"New values ( Bike.CATDrawing )\"",
                                      "          editor \"item_number\": \"BIKE-100-DRW\""}))
      << R.output;
  // Cancelled: the products as the load left them; the drawing stays open.
  std::vector<std::string> Loaded = ActionOf(R.output, "dump product Bike.CATProduct", 1);
  std::vector<std::string> Cancelled = ActionOf(R.output, "dump product Bike.CATProduct", 2);
  ASSERT_FALSE(Loaded.empty());
  EXPECT_EQ(std::vector<std::string>(Cancelled.begin() + 1, Cancelled.end()),
            std::vector<std::string>(Loaded.begin() + 1, Loaded.end()))
      << R.output;
  EXPECT_EQ(m_Store.Admin({"journal"}).output.find("BIKE-200"), std::string::npos);
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// OK on both windows: the run duplicates the bike in duplicate-structure
// mode from the bike's window (the drawing's window had come in front of
// it) and takes the drawing along as its related drawing: PDM holds a copy
// of each under the numbers entered, the drawing's made from the bike's
// drawing and drawing the bike's copy.
TEST_F(HostDuplicateListDrawing, TheDrawingIsDuplicatedWithTheBike) {
  const kdn_host_test::ProgramRun R = DuplicateTheBikeWithItsDrawing();
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_NE(Journal.find("<partNumber>BIKE-200</partNumber><mainPsnNodeForSync isBom=\"false\"  "
                         "createdFromId=\"DEMO-P100\""),
            std::string::npos)
      << Journal;
  EXPECT_NE(Journal.find("<function name=\"createItem\" information=\"-\" createdFromId=\"DEMO-D100\" "
                         "orig3DGeoIds=\"N-000001\""),
            std::string::npos)
      << Journal;
  EXPECT_NE(Journal.find("<d class=\"CAD Drawing\" form=\"Register\" ><a name=\"item_number\">BIKE-200-DRW</a></d>"),
            std::string::npos)
      << Journal;
  EXPECT_EQ(LinesStartingWith(R.output, {"  registry PdmObjNameToPdmFile: Bike/"}),
            (std::vector<std::string>{"  registry PdmObjNameToPdmFile: Bike/CAD Product -> N-000001",
                                      "  registry PdmObjNameToPdmFile: Bike/CAD Drawing -> N-000002"}))
      << R.output;
}

// The same duplicate on a site that checks its update processes: PDM holds
// the new bike and the new drawing registered for it as without the check,
// and the source drawing stays.
class HostDuplicateListDrawingChecked : public HostDuplicateListDrawing {
 protected:
  void SetUp() override {
    HostDuplicateListDrawing::SetUp();
    ASSERT_TRUE(m_Store.AddToSchema("<settings><setting name=\"PdmUpdateProcessCheck\" value=\"true\"/></settings>"));
  }
};

TEST_F(HostDuplicateListDrawingChecked, TheDrawingIsDuplicatedWithTheBike) {
  // The drawing, already in PDM when its own update runs, passes the process
  // check: the information list stays empty.
  const kdn_host_test::ProgramRun R = DuplicateTheBikeWithItsDrawing();
  const std::vector<std::string> Store = ActionOf(R.output, "dump store item");
  EXPECT_NE(std::find(Store.begin(), Store.end(), "  item DEMO-D100 CAD Drawing generation 1 current files 1"),
            Store.end())
      << "the source drawing stays\n" << R.output;
}

// The drawing's download fails: the bike is duplicated without it, and the
// information list names the drawing left out beside the transfer's error. No drawing window opens, nothing is registered for it.
TEST_F(HostDuplicateListDrawing, ADrawingThatCannotBeDownloadedIsNamedAndLeftOut) {
  ASSERT_EQ(m_Store.Admin({"inject", "download#2", "response = none"}).iExitCode, 0);
  const kdn_host_test::ProgramRun R =
      RunLoaded({kPickBike, "dialog KDNPsnNodeListDialog check IncludeDrw#1 on",
                 "fails dialog KDNPsnNodeListDialog press OK", "dump infolist", "dump windows", "dump registry",
                 "dump dialog KDNPsnNodeAttrsDialog",
                 "dialog KDNPsnNodeAttrsDialog press Cancel", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{
                "> dump infolist", "  | Warnings:",
                "  | These drawings are left out of the duplication, because they could not be downloaded: "
                "Bike.CATDrawing ",
                "  | ", "  | Errors:", "  | The file transfer program could not download the files.", "  | ",
                "= ok: the information list is shown, 6 lines"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump windows"),
            (std::vector<std::string>{"> dump windows", "  1. \"Bike.CATProduct\" current 800x600", "= ok: 1 window"}))
      << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  registry PdmObjNameToPdmFile: Bike/CAD Drawing"}).empty()) << R.output;
  // The bike's window alone: no window for the drawing follows it.
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog \"KDNPsnNodeAttrsDialog\""}),
            std::vector<std::string>{"  dialog \"KDNPsnNodeAttrsDialog\": \"New values ( BIKE-100 )\""})
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The drawings of the bike cannot be found (their relation's expansion
// fails): the bike is duplicated without them and the user reads why.
TEST_F(HostDuplicateListDrawing, ProductsWhoseDrawingsCannotBeFoundGoOnWithoutThem) {
  ASSERT_EQ(m_Store.Admin({"inject", "Expand", "error = the relation cannot be read"}).iExitCode, 0);
  const kdn_host_test::ProgramRun R =
      RunLoaded({kPickBike, "dialog KDNPsnNodeListDialog check IncludeDrw#1 on",
                 "fails dialog KDNPsnNodeListDialog press OK", "dump infolist", "dump windows",
                 "dump dialog KDNPsnNodeAttrsDialog",
                 "dialog KDNPsnNodeAttrsDialog press Cancel", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> List = ActionOf(R.output, "dump infolist");
  EXPECT_NE(std::find(List.begin(), List.end(),
                      "  | The related drawings of \"BIKE-100\" could not be found; it is duplicated without them."),
            List.end())
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump windows"),
            (std::vector<std::string>{"> dump windows", "  1. \"Bike.CATProduct\" current 800x600", "= ok: 1 window"}))
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog \"KDNPsnNodeAttrsDialog\""}),
            std::vector<std::string>{"  dialog \"KDNPsnNodeAttrsDialog\": \"New values ( BIKE-100 )\""})
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The site's list asks the server for control values per product: the
// peer's store answers the node-list call with those stored on the objects.
class HostDuplicateListControlValues : public HostDuplicateList {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Fixture, "useStructureDialog=\"true\"",
                                                      "useStructureDialog=\"false\""));
    // The wheel may not take its drawing along; the rim is always
    // duplicated and may not take its part along; the hub's "yes" forces
    // nothing.
    for (const auto& Values : std::vector<std::pair<std::string, std::string>>{
             {"WHEEL-120", "<info name=\"KdnCtrlValue.DuplicateDrawingAllowed\">false</info>"},
             {"RIM-121", "<info name=\"KdnCtrlValue.ForceDuplicate\">true</info>"
                         "<info name=\"KdnCtrlValue.DuplicatePartAllowed\">false</info>"},
             {"HUB-122", "<info name=\"KdnCtrlValue.ForceDuplicate\">yes</info>"}}) {
      const std::string Number = "<info name=\"CatiaPartNumber\">" + Values.first + "</info>";
      ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Fixture, Number, Number + Values.second)) << Values.first;
    }
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToObjectClasses(
        {"CAD Part", "CAD Product"},
        kdn_host_test::DemoStore::ContextActions({"DuplicateStructure"}) +
            "<form name=\"Register\"><formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" "
            "mode=\"update\" required=\"true\"/></form>"));
    ASSERT_TRUE(m_Store.AddToSchema("<duplicateStructureDialog onlySelectRootNode=\"true\" includeParts=\"true\" "
                                    "includeDrawings=\"true\" serverMethod=\"KdnDuplStrucInfo\"/>"));
  }
};

// The server's answer decides the lines: the forced rim starts checked and
// cannot be unchecked, the hub (no forcing value) starts unchecked as the
// site wants, and a product that may not take its part or drawing along
// has that box greyed. OK duplicates the wheel and the forced rim, not the
// hub: PDM holds two new objects, made from the wheel and the rim.
TEST_F(HostDuplicateListControlValues, TheServersControlValuesDecideTheLines) {
  const std::vector<std::string> Before = DupStructureStoreItems(m_Store);
  const kdn_host_test::ProgramRun R =
      RunLoaded({kPick, "dump dialog KDNPsnNodeListDialog", "dump infolist", "dialog KDNPsnNodeListDialog press OK",
                 "dialog KDNPsnNodeAttrsDialog set item_number WHEEL-220", "dialog KDNPsnNodeAttrsDialog press OK",
                 "dialog KDNPsnNodeAttrsDialog set item_number RIM-221", "dialog KDNPsnNodeAttrsDialog press OK",
                 "dump product Bike.CATProduct", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> List = ActionOf(R.output, "dump dialog KDNPsnNodeListDialog");
  ASSERT_GE(List.size(), 9u) << R.output;
  EXPECT_EQ(std::vector<std::string>(List.begin() + 9, List.end() - 1),
            (std::vector<std::string>{"          check \"\": on",
                                      "          editor \"SingleLineEditor\" read-only: \"WHEEL-120\"",
                                      "          check \"IncludePrt\": off",
                                      "          check \"IncludeDrw\" insensitive: off",
                                      "          check \"\" insensitive: on",
                                      "          editor \"SingleLineEditor\" read-only: \"RIM-121\"",
                                      "          check \"IncludePrt\" insensitive: off",
                                      "          check \"IncludeDrw\": off",
                                      "          check \"\": off",
                                      "          editor \"SingleLineEditor\" read-only: \"HUB-122\"",
                                      "          check \"IncludePrt\" insensitive: off",
                                      "          check \"IncludeDrw\" insensitive: off"}))
      << R.output;
  // The server's own message on the call reaches the user.
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Messages from the PDM server:", "  | ",
                                      "  | Information from the PDM server: The action \"KdnDuplStrucInfo\" ran on 3 "
                                      "nodes (ProcessMultipleNodes not given).",
                                      "  | ", "= ok: the information list is shown, 4 lines"}))
      << R.output;
  // One node-list call for the three products' objects.
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_NE(Journal.find("information=\"MethodType-NodelistInfo|KdnDuplStrucInfo\""), std::string::npos) << Journal;
  // The wheel, the list's root, is marked as such for the server.
  EXPECT_NE(Journal.find("<a name=\"KdnIsRootNode\">true</a></o><o><a name=\"id\">DEMO-T121</a>"),
            std::string::npos)
      << Journal;
  // The wheel's window, then the rim's; none for the hub.
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: OK pressed in \"New values"}),
            (std::vector<std::string>{
                "= ok: OK pressed in \"New values ( WHEEL-120 )\" (\"New values ( RIM-121 )\" opened in its place)",
                "= ok: OK pressed in \"New values ( RIM-121 )\": RIM-221 and WHEEL-220 checked out, 2 documents "
                "created in PDM"}))
      << R.output;
  const std::vector<std::string> After = DupStructureStoreItems(m_Store);
  EXPECT_EQ(After.size(), Before.size() + 2) << m_Store.Admin({"dump"}).output;
  for (const char* pcSource : {"DEMO-P120", "DEMO-T121"})
    EXPECT_NE(Journal.find(std::string("createdFromId=\"") + pcSource + "\""), std::string::npos) << pcSource;
  EXPECT_EQ(Journal.find("createdFromId=\"DEMO-T122\""), std::string::npos);
  const std::vector<std::string> Product = ActionOf(R.output, "dump product Bike.CATProduct", 2);
  // The wheel's copy holds the rim's copy and the hub itself.
  for (const char* pcLine :
       {"    WheelAssy.1 -> WHEEL-220 (WheelAssy.CATProduct) @(1 0 0 0 1 0 0 0 1 -500 0 0) rel=DEMO-R120 file=N-000002",
        "      Rim.1 -> RIM-221 (Rim.CATPart) rel=R-000001 file=N-000001",
        "      Hub.1 -> HUB-122 (Hub.CATPart) read-only rel=R-000002 file=DEMO-T122"})
    EXPECT_NE(std::find(Product.begin(), Product.end(), pcLine), Product.end()) << pcLine << "\n" << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The rim's part box, forbidden by the server, cannot be checked; the
// wheel's, allowed, can: the wheel's copy is asked for with its part, the
// forced rim's without.
TEST_F(HostDuplicateListControlValues, AForbiddenIncludeBoxCannotBeChecked) {
  const kdn_host_test::ProgramRun R = RunLoaded(
      {kPick, "expect insensitive KDNPsnNodeListDialog IncludePrt#2", "expect sensitive KDNPsnNodeListDialog IncludePrt#1",
       "dialog KDNPsnNodeListDialog check IncludePrt#1 on",
       "dialog KDNPsnNodeListDialog press OK", "dialog KDNPsnNodeAttrsDialog set item_number WHEEL-220",
       "dialog KDNPsnNodeAttrsDialog press OK", "dialog KDNPsnNodeAttrsDialog set item_number RIM-221",
       "dialog KDNPsnNodeAttrsDialog press OK", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_NE(Journal.find("createdFromId=\"DEMO-P120\" includePart=\"true\""), std::string::npos) << Journal;
  EXPECT_NE(Journal.find("createdFromId=\"DEMO-T121\" includePart=\"false\""), std::string::npos) << Journal;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The rim, forced by the server, cannot be left out; the hub, unchecked,
// is taken in with its own box, which makes its boxes sensitive; the wheel
// checked again keeps its drawing box greyed. OK duplicates all three, the
// hub with its part.
TEST_F(HostDuplicateListControlValues, AnUncheckedLineIsTakenInAndAForcedOneCannotBeLeftOut) {
  const std::vector<std::string> Before = DupStructureStoreItems(m_Store);
  const kdn_host_test::ProgramRun R = RunLoaded(
      {kPick, "fails dialog KDNPsnNodeListDialog check \"#2\" off", "expect field KDNPsnNodeListDialog \"#2\" on",
       "dialog KDNPsnNodeListDialog check \"#3\" on", "expect sensitive KDNPsnNodeListDialog IncludePrt#3",
       "expect sensitive KDNPsnNodeListDialog IncludeDrw#3", "dialog KDNPsnNodeListDialog check IncludePrt#3 on",
       "dialog KDNPsnNodeListDialog check \"#1\" off", "dialog KDNPsnNodeListDialog check \"#1\" on",
       "expect sensitive KDNPsnNodeListDialog IncludePrt#1", "expect insensitive KDNPsnNodeListDialog IncludeDrw#1",
       "dialog KDNPsnNodeListDialog press OK", "dialog KDNPsnNodeAttrsDialog set item_number WHEEL-220",
       "dialog KDNPsnNodeAttrsDialog press OK", "dialog KDNPsnNodeAttrsDialog set item_number RIM-221",
       "dialog KDNPsnNodeAttrsDialog press OK", "dialog KDNPsnNodeAttrsDialog set item_number HUB-222",
       "dialog KDNPsnNodeAttrsDialog press OK", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "fails dialog KDNPsnNodeListDialog check \"#2\" off").back(),
            "= failed as expected: #2 is insensitive")
      << R.output;
  // The line's box is reported by the line's text, as the user reads it.
  EXPECT_EQ(ActionOf(R.output, "dialog KDNPsnNodeListDialog check \"#1\" off").back(),
            "= ok: the box of \"WHEEL-120\" off in \"Duplicate structure\"")
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: OK pressed in \"New values"}).back(),
            "= ok: OK pressed in \"New values ( HUB-122 )\": RIM-221, HUB-222 and WHEEL-220 checked out, 3 documents "
            "created in PDM")
      << R.output;
  EXPECT_EQ(DupStructureStoreItems(m_Store).size(), Before.size() + 3) << m_Store.Admin({"dump"}).output;
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_NE(Journal.find("createdFromId=\"DEMO-T122\" includePart=\"true\""), std::string::npos) << Journal;
  EXPECT_NE(Journal.find("createdFromId=\"DEMO-T121\""), std::string::npos) << Journal;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace duplicate_list_host_test
