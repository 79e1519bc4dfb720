// Relate to part through the host against the peer on its BOM store, as a
// user runs it: a new CATPart in the current window, the part found in the
// query dialog, checked out there (the entry follows the edit right) and
// "Relate to part" picked from its result line's context menu, or from the
// part's node in a PDM window. The store before and after, the product tree
// after, and the session left clean: the relate-to-part state lives only as
// long as the update it was set for.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_relate_part {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

class HostRelatePart : public ::testing::Test {
 protected:
  void SetUp() override { Prepare(m_Store); }
  static void Prepare(kdn_host_test::BomStore& ioStore,
                      const std::string& iFixture = kdn_host_test::BomStore::BomFixture()) {
    ASSERT_TRUE(ioStore.SeedBom(iFixture));
    ASSERT_TRUE(ioStore.AddToObjectClasses(kdn_host_test::BomStore::PartClasses(),
                                           kdn_host_test::DemoStore::ContextActions(
                                               {"RelateToPart", "RelateNonBomToPart"}, "PdmWindow|QueryDialog")));
    // A new CATIA file of a part is registered through its class's form.
    ASSERT_TRUE(ioStore.AddToObjectClass("CAD Part", "<form name=\"Register\"><formAttribute name=\"name\" "
                                                     "widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
    ASSERT_TRUE(ioStore.AddToObjectClass("Component", "<form name=\"Create\"><formAttribute name=\"name\" "
                                                      "widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
    ASSERT_TRUE(ioStore.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
  }
  // A new CATPart current, the part of the class found in the query dialog
  // and checked out there, the store dumped; then the lines.
  kdn_host_test::ProgramRun Run(const std::string& iClass, const std::string& iNumber,
                                const std::vector<std::string>& iLines) const {
    return RunOn(m_Store, iClass, iNumber, iLines);
  }
  static kdn_host_test::ProgramRun RunOn(const kdn_host_test::BomStore& iStore, const std::string& iClass,
                                         const std::string& iNumber, const std::vector<std::string>& iLines) {
    std::vector<std::string> Lines = iStore.PartFound(iClass, iNumber);
    Lines.insert(Lines.end(), {"local new Part", Menu(iClass, "CheckOut"), "dialog KDNQueryDialog press OK",
                               "dump store"});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return iStore.RunHost(Lines);
  }
  static std::string Menu(const std::string& iClass, const std::string& iItem) {
    return "dialog KDNQueryDialog menu \"OuterResultFrame/" + iClass + "/AttributeList\" 0 " + iItem;
  }
  kdn_host_test::BomStore m_Store;
};

// The lines of the iNth store dump (without echo and summary).
std::vector<std::string> RelStore(const std::string& iOutput, int iNth) {
  std::vector<std::string> Lines = ActionOf(iOutput, "dump store", iNth);
  if (Lines.size() >= 2) Lines = std::vector<std::string>(Lines.begin() + 1, Lines.end() - 1);
  return Lines;
}

// The lines of After that Before lacks, in order.
std::vector<std::string> RelAdded(const std::vector<std::string>& iBefore, const std::vector<std::string>& iAfter) {
  std::vector<std::string> Added;
  for (const std::string& Line : iAfter)
    if (std::find(iBefore.begin(), iBefore.end(), Line) == iBefore.end()) Added.push_back(Line);
  return Added;
}

// The washer, a part without CATIA file: the user agrees that the new
// CATPart becomes its file; the CATPart takes the washer's part number and
// file name, the update run's create dialog shows the washer's values, and
// its OK relates the uploaded file to the washer (no new part). The state
// is gone once the update ended.
TEST_F(HostRelatePart, TheCatPartBecomesTheFileOfThePartFromTheQueryDialog) {
  const kdn_host_test::ProgramRun R =
      Run("Component", "WASHER-122",
          {"answer Yes", Menu("Component", "RelateToPart"), "dump dialog KDNCreateClassAttrsDialog",
           "dialog KDNCreateClassAttrsDialog press OK", "dump store", "dump product", "expect file WASHER-122.CATPart",
           "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::string Echo = "dialog KDNQueryDialog menu OuterResultFrame/Component/AttributeList 0 RelateToPart";
  EXPECT_EQ(ActionOf(R.output, Echo),
            (std::vector<std::string>{
                "> " + Echo, "  notification contextual-line of AttributeList",
                "  notification activate of RelateToPart", "  command started: KDNRelateToPartCmd",
                "  command ended: KDNRelateToPartCmd", "  dialog built: KDNInfoListDialog",
                "  dialog built: KDNCreateClassAttrsDialog", "  dialog built: KDNCreateClassAttrsDialog",
                "  dialog shown: KDNCreateClassAttrsDialog", "  dialog destroyed: KDNCreateClassAttrsDialog",
                "  dialog destroyed: KDNInfoListDialog",
                "  box question \"\": The document of the current window becomes the CATIA file of the part and "
                "replaces the part's CATIA file in PDM. Go on? -> Yes",
                "= ok: \"Relate to part\" chosen in the menu of row 0 (WASHER-122) of the list in "
                "\"PDM Query (logged in as demo, database: DemoDB)\": 1 product loaded (WASHER-122.CATPart)"}))
      << R.output;
  // The create dialog holds the washer's own values, shown as the part in
  // PDM has them (not to be edited here).
  const std::vector<std::string> Dialog = ActionOf(R.output, "dump dialog KDNCreateClassAttrsDialog");
  EXPECT_NE(std::find(Dialog.begin(), Dialog.end(), "          editor \"name\" read-only: \"Washer\""), Dialog.end())
      << R.output;
  EXPECT_EQ(RelAdded(RelStore(R.output, 1), RelStore(R.output, 2)),
            (std::vector<std::string>{"  item N-000001 CAD Part generation 1 current locked by demo files 1",
                                      "  relation R-000001 Part Document BOM-K122 -> N-000001"}))
      << R.output;
  EXPECT_EQ(RelStore(R.output, 2).size(), RelStore(R.output, 1).size() + 2) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump product"),
            (std::vector<std::string>{"> dump product", "  WASHER-122 (WASHER-122.CATPart) file=N-000001",
                                      "= ok: 1 product in the tree of WASHER-122.CATPart"}))
      << R.output;
  EXPECT_EQ(m_Store.RunsAfter("Query#2"),
            (std::vector<std::string>{"soap GetFilteredModelsForPartSet", "soap SynchronizePart", "file upload",
                                      "soap UpdatePdmFileData"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump(true)) << R.output;
}

// What refuses the relation, each before anything is changed: the user's
// No (the server sends no CAD filter attributes, so No ends it), a part
// used in a BOM, a part class that has sub-parts, a part whose CATIA file is
// open in the session, and the PDM window made
// current by picking the entry there. The message is the user's, the store
// is as it was, no update request goes out, the CATPart keeps its name and
// no state is left.
TEST_F(HostRelatePart, ARefusedOrDeclinedRelationChangesNothing) {
  struct Case {
    const char* pcName;
    const char* pcClass;
    const char* pcNumber;
    std::vector<std::string> lines;
    const char* pcBox;
  };
  const std::string PlateWindow = "\"PLATE-121 (logged in as demo, database: DemoDB)\"";
  const std::vector<Case> Cases = {
      {"declined", "Component", "WASHER-122",
       {"answer No", Menu("Component", "RelateToPart")},
       "  box question \"\": The document of the current window becomes the CATIA file of the part and replaces the "
       "part's CATIA file in PDM. Go on? -> No"},
      {"used in a BOM", "Component", "PLATE-121",
       {"attempt " + Menu("Component", "RelateToPart")},
       "  box information \"Information 1167\": The action is not possible, because the part is used by:"},
      {"part class with sub-parts", "Assembly", "ARM-110",
       {"attempt " + Menu("Assembly", "RelateToPart")},
       "  box information \"Information 1166\": CATParts cannot be related to parts of the type \"Assembly\"."},
      {"its CATIA file open", "Component", "LINK-111",
       {"query \"CAD Part\" item_number=LINK-111", "download id=BOM-C111", "open id=BOM-C111",
        "attempt " + Menu("Component", "RelateToPart")},
       "  box information \"Information 1169\": Please close the CATIA window of \"LINK-111\" first. -> OK (no answer "
       "queued: the safe default)"},
      {"PDM window current", "Component", "PLATE-121",
       {"dialog KDNQueryDialog row \"OuterResultFrame/Component/AttributeList\" 0",
        "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
        "attempt contextmenu pdm " + PlateWindow + " PLATE-121 \"Relate to part\""},
       "  box information \"Information 1165\": The active window shows neither a CATPart nor a drawing. -> OK (no "
       "answer queued: the safe default)"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    kdn_host_test::BomStore Store;
    Prepare(Store);
    std::vector<std::string> Lines = c.lines;
    Lines.insert(Lines.end(), {"dump store", "dump product Part2.CATPart", "dump state"});
    const kdn_host_test::ProgramRun R = RunOn(Store, c.pcClass, c.pcNumber, Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Boxes = LinesStartingWith(R.output, {"  box "});
    ASSERT_EQ(Boxes.size(), 1u) << R.output;
    EXPECT_EQ(Boxes[0].rfind(c.pcBox, 0), 0u) << Boxes[0];
    EXPECT_EQ(RelStore(R.output, 2), RelStore(R.output, 1)) << R.output;
    // Besides the look-ups of the check (and the query and download that
    // open the CATIA file), nothing goes out.
    for (const std::string& Request : Store.RunsAfter("Query#2"))
      EXPECT_TRUE(Request == "soap GetFilteredModelsForPartSet" || Request == "soap Expand" ||
                  Request == "soap Query" || Request == "file download")
          << Request << "\n"
          << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump product Part2.CATPart"),
              (std::vector<std::string>{"> dump product Part2.CATPart", "  Part2 (Part2.CATPart)",
                                        "= ok: 1 product in the tree of Part2.CATPart"}))
        << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump()) << R.output;
  }
}

// The user relates the CATPart to the washer but closes the update run's
// create dialog: nothing is synchronised, and the run is over. The next
// update, of another new CATPart, must not take the washer for its part: it
// creates a part of its own, and the washer keeps no file.
TEST_F(HostRelatePart, AnUpdateAfterAnUnfinishedRelateRelatesNothing) {
  const kdn_host_test::ProgramRun R = Run(
      "Component", "WASHER-122",
      {"answer Yes", Menu("Component", "RelateToPart"), "fails close KDNCreateClassAttrsDialog", "dump state",
       "local new Part", "header KDNGenWksUpdatePdmCmdHdr", "dialog KDNUpdateParamsDialog press UpdateButton",
       "dump dialog KDNCreateClassAttrsDialog", "dialog KDNCreateClassAttrsDialog set name#2 Spacer",
       "dialog KDNCreateClassAttrsDialog press OK", "dump store", "dump product", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state", 1), kdn_host_test::CleanStateDump()) << R.output;
  // The new part's create dialog starts empty: nothing of the washer.
  const std::vector<std::string> Dialog = ActionOf(R.output, "dump dialog KDNCreateClassAttrsDialog");
  EXPECT_EQ(std::count(Dialog.begin(), Dialog.end(), "          editor \"name\": \"\""), 2) << R.output;
  EXPECT_EQ(RelAdded(RelStore(R.output, 1), RelStore(R.output, 2)),
            (std::vector<std::string>{"  item N-000001 Component generation 1 current locked by demo",
                                      "  item N-000002 CAD Part generation 1 current locked by demo files 1",
                                      "  relation R-000001 Part Document N-000001 -> N-000002"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump product"),
            (std::vector<std::string>{"> dump product", "  Part3 (Part3.CATPart) file=N-000002",
                                      "= ok: 1 product in the tree of Part3.CATPart"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state", 2), kdn_host_test::CleanStateDump(true)) << R.output;
}

// The server sends the CAD filter attributes: the question offers No for a
// further CAD document. The CATPart is registered as a CAD document of its
// own name (its representation type as the session's filter gives it,
// empty), takes the washer's part number, and the update run relates the
// registered document to the washer; the washer's part is not made again.
TEST_F(HostRelatePart, WithTheCadFilterNoRelatesTheCatPartAsAFurtherCadDocument) {
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
      Fixture, {{"RepTypeAttribute", "rep_type"}, {"Default3DRepType", "Design"},
                {"CatiaCadFilePartNumberAttr", "item_number"}}));
  kdn_host_test::BomStore Store;
  Prepare(Store, Fixture);
  const kdn_host_test::ProgramRun R =
      RunOn(Store, "Component", "WASHER-122",
            {"answer No", Menu("Component", "RelateToPart"), "dump store", "dump product", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{"  box question \"\": Shall the document of the current window replace the "
                                      "part's CATIA file in PDM? Answer No to relate it to the part as a further CAD "
                                      "document. -> No"}))
      << R.output;
  EXPECT_EQ(RelAdded(RelStore(R.output, 1), RelStore(R.output, 2)),
            (std::vector<std::string>{"  item N-000001 CAD Part generation 1 current locked by demo files 1",
                                      "  relation R-000001 Part Document BOM-K122 -> N-000001"}))
      << R.output;
  EXPECT_EQ(Store.RunsAfter("Query#2"),
            (std::vector<std::string>{"soap GetFilteredModelsForPartSet", "soap CreateItem", "soap SynchronizePart",
                                      "file upload", "soap UpdatePdmFileData"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump product"),
            (std::vector<std::string>{"> dump product", "  WASHER-122 (Part2.CATPart) file=N-000001",
                                      "= ok: 1 product in the tree of Part2.CATPart"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state"), kdn_host_test::CleanStateDump(true)) << R.output;

  // The session names the filter but no representation-type attribute: the
  // user is warned, and the document is registered all the same.
  std::string NoRepType = kdn_host_test::BomStore::BomFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
      NoRepType, {{"RepTypeAttribute", ""}, {"Default3DRepType", "Design"}, {"CatiaCadFilePartNumberAttr", "item_number"}}));
  kdn_host_test::BomStore Bare;
  Prepare(Bare, NoRepType);
  const kdn_host_test::ProgramRun W =
      RunOn(Bare, "Component", "WASHER-122", {"answer No", Menu("Component", "RelateToPart"), "dump infolist"});
  ASSERT_EQ(W.iExitCode, 0) << W.output;
  EXPECT_TRUE(kdn_host_test::HasText(ActionOf(W.output, "dump infolist"), "RepTypeAttribute")) << W.output;
  const std::vector<std::string> Sent = Bare.RunsAfter("Query#2");
  EXPECT_NE(std::find(Sent.begin(), Sent.end(), "soap CreateItem"), Sent.end()) << W.output;
}

}  // namespace host_relate_part
