// Relation moves that contradict each other or the store, through the host
// against the peer on its SQLite store. The user replaces instances of the
// bike (or of the frame) from PDM and updates; the update's part
// synchronisation asks the server to move the instances' relations to the
// documents they now show. A request whose moves cannot all hold (one
// relation moved to two documents, moved and deleted, moved so that a
// document holds itself or a document above it, named with another class,
// or moved after another user re-pointed it) is refused whole: the user reads
// why, with the relation named, the store's relations are as before the
// update, a fresh load shows no broken link and the session is left clean.
// The contradicting records are the client's own with the peer's
// "requestEdit" applied (a client that sends what it should not); the other
// user's change is the peer's "relationRight".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace kdn_host_contradicting_moves {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The lines that replace the instance at PATH of the document DOC by the
// part NUMBER from the query-for-insert dialog (one instance only, when the
// part number is used by several).
std::vector<std::string> Replaced(const std::string& iDocument, const std::string& iPath, const std::string& iNumber) {
  return {"select product " + iDocument + " " + iPath,
          "header KDNGenWksCtxReplaceCmdHdr",
          "dialog KDNQueryForInsertDialog select KDNQueryList \"CAD Part\"",
          "dialog KDNQueryForInsertDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" " + iNumber,
          "dialog KDNQueryForInsertDialog press OK",
          "answer No",
          "dialog KDNQueryForInsertDialog activate \"OuterResultFrame/CAD Part/AttributeList\" 0"};
}

// The text as a dump shows it in quotes (a quote after a backslash).
std::string Quoted(const std::string& iText) {
  std::string Text;
  for (const char c : iText) Text += c == '"' ? std::string("\\\"") : std::string(1, c);
  return Text;
}

// The structure of the product NUMBER loaded and checked out, the store's
// relations dumped, the replacements made, PDM updated; then what the user
// and the store show.
kdn_host_test::ProgramRun RunUpdate(const kdn_host_test::DemoStore& iStore, const std::string& iNumber,
                                    const std::vector<std::string>& iReplacements) {
  std::vector<std::string> Lines = kdn_host_test::DemoStructureLoaded(iStore.PasswordFile(), "CAD Product", iNumber);
  Lines.insert(Lines.end(), {"checkout item_number=" + iNumber, "dump store relation"});
  Lines.insert(Lines.end(), iReplacements.begin(), iReplacements.end());
  // The update is refused: the press is a failed action.
  Lines.insert(Lines.end(), {"header KDNGenWksUpdatePdmCmdHdr", "fails dialog KDNUpdateParamsDialog press UpdateButton",
                             "dump dialog KDNUpdateParamsDialog", "dialog KDNUpdateParamsDialog press CloseButton",
                             "dump infolist", "dump store relation", "dump state"});
  return iStore.RunHost(Lines);
}

TEST(HostContradictingMoves, AContradictingMoveIsRefusedWholeAndTheStoreStaysAsItWas) {
  std::vector<std::string> Bike = Replaced("Bike.CATProduct", "Saddle.1", "LUG-112");
  for (const std::string& Line : Replaced("Bike.CATProduct", "WheelAssy.2", "TUBE-111")) Bike.push_back(Line);
  const std::vector<std::string> Frame = Replaced("FrameAssy.CATProduct", "Tube.1", "SADDLE-130");
  struct Row {
    const char* what;
    std::string product;
    std::vector<std::string> replacements;
    std::string action, fault;
    // What the user reads.
    std::string message;
  };
  const Row Rows[] = {
      {"one relation moved to two documents", "BIKE-100", Bike, "SynchronizePart",
       "requestEdit = <a name=\"id\">DEMO-R121</a><a name=\"Left\">DEMO-P100</a><a name=\"Right\">DEMO-P120</a> | "
       "<a name=\"id\">DEMO-R130</a><a name=\"Left\">DEMO-P100</a><a name=\"Right\">DEMO-T130</a>",
       "The request moves the relation DEMO-R130 (instance \"Saddle.1\") to two documents, DEMO-T112 and DEMO-T111."},
      {"one relation moved and deleted", "BIKE-100", Bike, "SynchronizePart",
       "requestEdit = pdmStatus=\"TO_BE_MOVED\" pdmClass=\"CAD Structure\" pdmInfo=\"-\" ><pdmNode><a "
       "name=\"itemtype\">CAD Structure</a><a name=\"id\">DEMO-R121</a> | pdmStatus=\"TO_BE_DELETED\" pdmClass=\"CAD "
       "Structure\" pdmInfo=\"-\" ><pdmNode><a name=\"itemtype\">CAD Structure</a><a name=\"id\">DEMO-R130</a>",
       "The request both moves and deletes the relation DEMO-R130 (instance \"Saddle.1\")."},
      {"a relation moved to the document it starts at", "BIKE-100", Bike, "SynchronizePart",
       "requestEdit = <a name=\"itemtype\">CAD Part</a><a name=\"id\">DEMO-T112</a> | <a name=\"itemtype\">CAD "
       "Product</a><a name=\"id\">DEMO-P100</a>",
       "The request moves the relation DEMO-R130 (instance \"Saddle.1\") to DEMO-P100, the document it starts at: a "
       "document cannot hold itself."},
      {"the frame made to hold the bike", "FRAME-110", Frame, "SynchronizePart",
       "requestEdit = <a name=\"itemtype\">CAD Part</a><a name=\"id\">DEMO-T130</a> | <a name=\"itemtype\">CAD "
       "Product</a><a name=\"id\">DEMO-P100</a>",
       "The request moves the relation DEMO-R111 (instance \"Tube.1\") to DEMO-P100, which holds DEMO-P110 already: "
       "the structure would hold itself."},
      {"a move naming another class", "BIKE-100", Bike, "SynchronizePart",
       "requestEdit = pdmStatus=\"TO_BE_MOVED\" pdmClass=\"CAD Structure\" | pdmStatus=\"TO_BE_MOVED\" "
       "pdmClass=\"CAD Link\"",
       "The request moves the relation DEMO-R130 (instance \"Saddle.1\") as a \"CAD Link\" relation, but it is a "
       "\"CAD Structure\" relation."},
      {"a relation another user re-pointed meanwhile", "BIKE-100", Bike, "CheckOut#1",
       "relationRight = DEMO-R130 | DEMO-T121",
       "The request moves the relation DEMO-R130 (instance \"Saddle.1\") away from DEMO-T130, but in PDM it leads "
       "to DEMO-T121 now: it was changed since it was loaded. Load the structure again, then update it."},
  };
  for (const Row& Case : Rows) {
    SCOPED_TRACE(Case.what);
    kdn_host_test::DemoStore Store;
    ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    ASSERT_EQ(Store.Admin({"inject", Case.action, Case.fault}).iExitCode, 0);
    const kdn_host_test::ProgramRun R = RunUpdate(Store, Case.product, Case.replacements);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    // The user reads why in the update dialog, the relation named.
    const std::vector<std::string> Text = LinesStartingWith(R.output, {"      editor \"UpdateText\" read-only: "});
    ASSERT_EQ(Text.size(), 1u) << R.output;
    EXPECT_NE(Text[0].find(Quoted(Case.message) + "\\n"), std::string::npos) << Text[0];
    EXPECT_NE(Text[0].find("The PDM update could not be completed."), std::string::npos) << Text[0];
    EXPECT_EQ(R.output.find("document updated in PDM"), std::string::npos) << R.output;
    // The store's relations are those before the update, and consistent.
    const std::vector<std::string> Before = ActionOf(R.output, "dump store relation", 1);
    const std::vector<std::string> After = ActionOf(R.output, "dump store relation", 2);
    ASSERT_FALSE(Before.empty()) << R.output;
    EXPECT_EQ(Before, After) << R.output;
    EXPECT_NE(After.back().find(", consistent"), std::string::npos) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;

    // A fresh session loads the structure as PDM holds it, without a broken
    // link.
    std::vector<std::string> Fresh =
        kdn_host_test::DemoStructureLoaded(Store.PasswordFile(), "CAD Product", Case.product);
    Fresh.insert(Fresh.end(), {"dump product", "dump state"});
    const kdn_host_test::ProgramRun F = Store.RunHost(Fresh);
    ASSERT_EQ(F.iExitCode, 0) << F.output;
    EXPECT_EQ(F.output.find("broken link"), std::string::npos) << F.output;
    EXPECT_EQ(ActionOf(F.output, "dump state").back(), "= ok: clean state") << F.output;
  }
}

}  // namespace kdn_host_contradicting_moves
