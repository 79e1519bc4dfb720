// What PDM holds after an update that makes new items, through the host
// against the peer on its SQLite store seeded from the demo fixture. The
// demo site shows no create form during the update
// ("ShowCreateDialogsDuringUpdate" "false") and keeps a CATIA file's part
// number in `item_number` ("CatiaCadFilePartNumberAttr"): a new part
// inserted into the checked-out bike, and the ten documents the
// duplicate-structure road makes, are stored with their numbers there. The
// store dump shows them, a query by the number finds the item (in the query
// dialog and through a macro's query object), a fresh session loads what was
// made, and the duplicate dialog's look-up of the numbers PDM has refuses
// them a second time.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace kdn_host_new_item_numbers {

using kdn_host_test::ActionOf;
using kdn_host_test::HasText;
using kdn_host_test::LinesStartingWith;

const char* const kQueryWindow = "PDM Query (logged in as demo, database: DemoDB)";

class HostNewItemNumbers : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture())); }

  // Logged in, the structure of the CAD product iNumber loaded from the
  // query dialog, the dialog closed, then the lines.
  kdn_host_test::ProgramRun RunLoaded(const std::string& iNumber, const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = kdn_host_test::DemoStructureLoaded(m_Store.PasswordFile(), "CAD Product", iNumber);
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  // The store's items of the class the query dialog finds by iNumber
  // (shown with "dump dialog KDNQueryDialog"), then the macro's query
  // object by the same number and the item's number as the macro reads it
  // ("macro call found GetAttrValueFromPdm item_number").
  static std::vector<std::string> FoundByNumber(const std::string& iClass, const std::string& iNumber) {
    return {"header KDNGenWksQueryCmdHdr",
            "dialog KDNQueryDialog select KDNQueryList \"" + iClass + "\"",
            "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/" + iClass + "/item_number\" " + iNumber,
            "dialog KDNQueryDialog press OK",
            "dump dialog KDNQueryDialog",
            "close KDNQueryDialog",
            "macro new KDNScriptTool t",
            "macro call t SetKdnToolbarActive false",
            "macro new KDNScriptQueryObj q",
            "macro call q SetType \"" + iClass + "\"",
            "macro call q AddAttribute item_number " + iNumber,
            "macro call q Execute",
            "macro get q ResultCount",
            "macro new KDNScriptObjNode found",
            "macro call q GetResult 1 found",
            "macro call found GetAttrValueFromPdm item_number",
            "macro release found",
            "macro release q",
            "macro release t"};
  }
  // Logged in, the bike loaded, the road's lines; then the root product of
  // the session document iDocument updated to PDM through the update dialog,
  // the information list, the store's items and their attributes, the
  // object of the class iClass found by iNumber (FoundByNumber) and the
  // state the session is left in.
  kdn_host_test::ProgramRun RunUpdated(const std::vector<std::string>& iRoad, const std::string& iDocument,
                                       const std::string& iClass, const std::string& iNumber) const {
    std::vector<std::string> Lines = iRoad;
    Lines.insert(Lines.end(), {"select product " + iDocument + " .", "header KDNGenWksUpdatePdmCmdHdr",
                               "dialog KDNUpdateParamsDialog press UpdateButton",
                               "dialog KDNUpdateParamsDialog press CloseButton", "dump infolist",
                               "dump store item attr"});
    const std::vector<std::string> Found = FoundByNumber(iClass, iNumber);
    Lines.insert(Lines.end(), Found.begin(), Found.end());
    Lines.push_back("dump state");
    return RunLoaded("BIKE-100", Lines);
  }
  // The bike's structure renamed to "NEW-" numbers in the duplicate dialog,
  // and OK pressed.
  static std::vector<std::string> DuplicatedToNew() {
    return {"contextmenu product Bike.CATProduct . \"PDM/Duplicate structure\"",
            "dialog KDNDuplicateStructureDialog set EditorSourceRule *",
            "dialog KDNDuplicateStructureDialog set EditorTargetRule NEW-*",
            "dialog KDNDuplicateStructureDialog press PBApplyRule", "dialog KDNDuplicateStructureDialog press OK"};
  }
  // The key of the store's item whose item_number is iNumber (empty when
  // none has it).
  static std::string KeyOfNumber(const std::vector<std::string>& iAttributes, const std::string& iNumber) {
    for (const std::string& Line : iAttributes) {
      const std::string Tail = " item_number = " + iNumber;
      if (Line.size() > Tail.size() && Line.compare(Line.size() - Tail.size(), Tail.size(), Tail) == 0)
        return Line.substr(7, Line.size() - Tail.size() - 7);  // "  attr KEY item_number = NUMBER"
    }
    return std::string();
  }
  // The query dialog's result list shows the number in its first row, and
  // the macro found one object carrying it.
  static void ExpectFound(const std::string& iOutput, const std::string& iNumber) {
    const std::vector<std::string> Dialog = ActionOf(iOutput, "dump dialog KDNQueryDialog");
    const bool bRow = std::any_of(Dialog.begin(), Dialog.end(), [&](const std::string& iLine) {
      return iLine.find("row 0 [\"" + iNumber + "\" icon I_KdnPdmObject16x16, \"" + iNumber + "\"") !=
             std::string::npos;
    });
    EXPECT_TRUE(bRow) << iOutput;
    EXPECT_TRUE(HasText(ActionOf(iOutput, "macro get q ResultCount"), "  out ResultCount: 1")) << iOutput;
    EXPECT_TRUE(HasText(ActionOf(iOutput, "macro call found GetAttrValueFromPdm item_number"),
                        "  out Value: " + iNumber))
        << iOutput;
  }

  kdn_host_test::DemoStore m_Store;
};

// A designer inserts a new part into the checked-out bike and updates PDM:
// the new document is stored under its part number, the query finds it, and
// a fresh session loads the bike with it.
TEST_F(HostNewItemNumbers, ANewPartInsertedIntoTheBikeIsStoredUnderItsNumber) {
  const kdn_host_test::ProgramRun R =
      RunUpdated({"select product Bike.CATProduct .", "header KDNGenWksClaimCmdHdr", "edit new Bike.CATProduct . Part"},
                 "Bike.CATProduct", "CAD Part", "Part2");
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "edit new Bike.CATProduct . Part").back(),
            "= ok: new Part Part2.1 -> Part2 (Part2.CATPart) inserted under the root product in Bike.CATProduct")
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: \"Update\" pressed"}),
            std::vector<std::string>{"= ok: \"Update\" pressed in \"Update PDM\": Part2 checked out, 1 document "
                                     "created in PDM, 1 document updated in PDM"})
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist").back(), "= ok: the information list is empty") << R.output;
  // The store: one new CAD part with its file, its number in item_number
  // and nothing else of its own.
  const std::vector<std::string> Store = ActionOf(R.output, "dump store item attr");
  EXPECT_EQ(LinesStartingWith(R.output, {"  item N-"}),
            std::vector<std::string>{"  item N-000001 CAD Part generation 1 current locked by demo files 1"})
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  attr N-"}), std::vector<std::string>{"  attr N-000001 item_number = Part2"})
      << R.output;
  EXPECT_EQ(KeyOfNumber(Store, "Part2"), "N-000001") << R.output;
  EXPECT_NE(Store.back().find(", consistent"), std::string::npos) << R.output;
  ExpectFound(R.output, "Part2");
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;

  // A fresh session loads the bike with the new part below it, linked to
  // its new document, and finds the part by its number.
  std::vector<std::string> Again = {"dump product Bike.CATProduct"};
  const std::vector<std::string> Found = FoundByNumber("CAD Part", "Part2");
  Again.insert(Again.end(), Found.begin(), Found.end());
  Again.push_back("dump state");
  const kdn_host_test::ProgramRun Fresh = RunLoaded("BIKE-100", Again);
  ASSERT_EQ(Fresh.iExitCode, 0) << Fresh.output;
  const std::vector<std::string> New = LinesStartingWith(Fresh.output, {"    Part2.1 "});
  ASSERT_EQ(New.size(), 1u) << Fresh.output;
  EXPECT_EQ(New[0].rfind("    Part2.1 -> Part2 (Part2.CATPart) ", 0), 0u) << New[0];
  EXPECT_NE(New[0].find(" file=N-000001"), std::string::npos) << New[0];
  EXPECT_EQ(ActionOf(Fresh.output, "dump product Bike.CATProduct").back(),
            "= ok: 17 products in the tree of Bike.CATProduct")
      << Fresh.output;
  ExpectFound(Fresh.output, "Part2");
  EXPECT_EQ(ActionOf(Fresh.output, "dump state").back(), "= ok: clean state") << Fresh.output;
}

// The bike's structure duplicated under "NEW-" numbers and updated to PDM:
// each of the ten new documents is stored under its new number, the query
// finds the new bike, a fresh session loads it under its numbers, and the
// duplicate dialog's look-up finds the numbers taken.
TEST_F(HostNewItemNumbers, TheDuplicatedStructureIsStoredUnderItsNewNumbers) {
  const std::vector<std::string> NewNumbers = {"NEW-BIKE-100",  "NEW-FRAME-110", "NEW-TUBE-111",
                                               "NEW-LUG-112",   "NEW-FORK-115",  "NEW-BLADE-116",
                                               "NEW-WHEEL-120", "NEW-RIM-121",   "NEW-HUB-122",
                                               "NEW-SADDLE-130"};
  const kdn_host_test::ProgramRun R = RunUpdated(DuplicatedToNew(), "NEW-BIKE-100.CATProduct", "CAD Product",
                                                 "NEW-BIKE-100");
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: \"Update\" pressed"}),
            std::vector<std::string>{"= ok: \"Update\" pressed in \"Update PDM\": NEW-TUBE-111, NEW-LUG-112, "
                                     "NEW-BLADE-116 and 7 more checked out, 10 documents created in PDM"})
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist").back(), "= ok: the information list is empty") << R.output;
  // Ten new items, each with its file and one number of its own, in
  // item_number.
  const std::vector<std::string> Store = ActionOf(R.output, "dump store item attr");
  EXPECT_EQ(LinesStartingWith(R.output, {"  item N-"}).size(), 10u) << R.output;
  const std::vector<std::string> Numbers = LinesStartingWith(R.output, {"  attr N-"});
  EXPECT_EQ(Numbers.size(), 10u) << R.output;
  for (const std::string& Number : NewNumbers) {
    const std::string Key = KeyOfNumber(Store, Number);
    EXPECT_EQ(Key.rfind("N-", 0), 0u) << Number << "\n" << R.output;
    EXPECT_TRUE(HasText(Store, "  item " + Key + " CAD ")) << Number;
    EXPECT_TRUE(HasText(LinesStartingWith(R.output, {"  item " + Key + " "}), " locked by demo files 1")) << Number;
  }
  EXPECT_NE(Store.back().find(", consistent"), std::string::npos) << R.output;
  ExpectFound(R.output, "NEW-BIKE-100");
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;

  // Another workstation, whose exchange folder holds none of the new
  // files: duplicating the bike again to the same numbers is refused before
  // anything is saved, the dialog naming the numbers PDM has.
  std::error_code Ignored;
  for (const auto& Entry : std::filesystem::directory_iterator(m_Store.Root() + "/xmap", Ignored))
    if (Entry.path().filename().string().rfind("NEW-", 0) == 0) std::filesystem::remove(Entry.path(), Ignored);
  const std::string Ok = "dialog KDNDuplicateStructureDialog press OK";
  std::vector<std::string> Again = DuplicatedToNew();
  Again.insert(Again.end(), {"dialog KDNDuplicateStructureDialog press Cancel", "dump windows", "dump state"});
  const kdn_host_test::ProgramRun Twice = RunLoaded("BIKE-100", Again);
  ASSERT_EQ(Twice.iExitCode, 0) << Twice.output;
  EXPECT_EQ(ActionOf(Twice.output, Ok),
            (std::vector<std::string>{"> " + Ok,
                                      "  box information \"Information 1217\": These names already exist:",
                                      "NEW-TUBE-111, ", "NEW-LUG-112, ", "NEW-BLADE-116, ", "NEW-FORK-115, ",
                                      "NEW-FRAME-110, ", "NEW-RIM-121, ", "NEW-HUB-122, ", "NEW-WHEEL-120, ",
                                      "NEW-SADDLE-130, ", "NEW-BIKE-100",
                                      " -> OK (no answer queued: the safe default)",
                                      "= ok: OK pressed in \"Duplicate structure\": NEW-TUBE-111, NEW-LUG-112, "
                                      "NEW-BLADE-116 and 7 more checked out"}))
      << Twice.output;
  EXPECT_EQ(ActionOf(Twice.output, "dump windows").back(), "= ok: 1 window") << Twice.output;
  EXPECT_EQ(ActionOf(Twice.output, "dump state").back(), "= ok: clean state") << Twice.output;

  // A fresh session: the query finds the new bike, whose structure loads
  // with every product under its new number, each linked to its new
  // document.
  const kdn_host_test::ProgramRun Fresh =
      RunLoaded("NEW-BIKE-100", {"dump product NEW-BIKE-100.CATProduct", "dump state"});
  ASSERT_EQ(Fresh.iExitCode, 0) << Fresh.output;
  const std::vector<std::string> Tree = ActionOf(Fresh.output, "dump product NEW-BIKE-100.CATProduct");
  EXPECT_EQ(Tree.back(), "= ok: 16 products in the tree of NEW-BIKE-100.CATProduct") << Fresh.output;
  for (const std::string& Number : NewNumbers) {
    const bool bShown = std::any_of(Tree.begin(), Tree.end(), [&](const std::string& iLine) {
      return iLine.find(" " + Number + " (" + Number + ".CAT") != std::string::npos &&
             iLine.find(" file=" + KeyOfNumber(Store, Number)) != std::string::npos;
    });
    EXPECT_TRUE(bShown) << Number << "\n" << Fresh.output;
  }
  EXPECT_EQ(Fresh.output.find("DEMO-"), std::string::npos) << Fresh.output;
  EXPECT_EQ(ActionOf(Fresh.output, "dump state").back(), "= ok: clean state") << Fresh.output;
}

}  // namespace kdn_host_new_item_numbers
