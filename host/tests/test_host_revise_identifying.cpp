// A revise where the revision is one of the identifying attributes, driven
// as the user drives it against the peer: the bike's structure loaded, the
// saddle revised from its PDM window. The server names the new revision's
// file after the revision and tells the previous name; the session's saddle
// document is renamed to it, the bike's instance follows it, the new
// revision is loaded in its place and its file uploaded to it, and the
// session keeps one saddle document.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kSaddleWindow = "\"SADDLE-130 (logged in as demo, database: DemoDB)\"";

// The document lines of the iNth "dump documents" whose file name begins
// with iStart.
std::vector<std::string> DocumentsNamed(const std::string& iOutput, int iNth, const std::string& iStart) {
  std::vector<std::string> Result;
  for (const std::string& Line : ActionOf(iOutput, "dump documents", iNth))
    if (Line.rfind("  " + iStart, 0) == 0) Result.push_back(Line);
  return Result;
}

// The lines of the action's output that hold the text.
std::vector<std::string> LinesHolding(const std::vector<std::string>& iLines, const std::string& iText) {
  std::vector<std::string> Result;
  for (const std::string& Line : iLines)
    if (Line.find(iText) != std::string::npos) Result.push_back(Line);
  return Result;
}

TEST(HostReviseIdentifying, TheRevisedSaddleIsRenamedReloadedAndUploadedAndTheBikeFollowsIt) {
  kdn_host_test::DemoStore Store;
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Fixture,
                                                    "<session name=\"IdentifyingAttributes\" value=\"item_number\"/>",
                                                    "<session name=\"IdentifyingAttributes\" "
                                                    "value=\"item_number|revision\"/>"));
  ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"RevisionAttribute", "revision"}}));
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
      Fixture, "<a name=\"item_number\">SADDLE-130</a>",
      "<a name=\"item_number\">SADDLE-130</a><a name=\"revision\">A</a>"
      "<info name=\"KdnIsReviseAllowed\">true</info>"));
  ASSERT_TRUE(Store.SeedWithPassword(Fixture));
  ASSERT_TRUE(Store.AddToObjectClasses({"CAD Product", "CAD Part"},
                                       kdn_host_test::DemoStore::ContextActions({"Revise"}, "PdmWindow|QueryDialog")));

  const std::string W = kSaddleWindow;
  const std::string Revise = "contextmenu pdm " + W + " SADDLE-130 Revise";
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "dialog KDNQueryDialog select KDNQueryList \"CAD Part\"",
                "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" SADDLE-130",
                "dialog KDNQueryDialog press OK", "dialog KDNQueryDialog row \"OuterResultFrame/CAD Part/AttributeList\" 0",
                "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "close KDNQueryDialog", "dump documents",
                "select pdm " + W + " SADDLE-130", "answer Yes", Revise, "dump infolist", "dump documents",
                "dump product Bike.CATProduct", "dump vault", "dump journal upload", "dump store", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;

  // Before: the saddle the bike's load opened.
  EXPECT_EQ(DocumentsNamed(R.output, 1, "Saddle"), std::vector<std::string>{"  Saddle.CATPart read-only, no window"})
      << R.output;

  // The revise, confirmed once, runs to its end: the new revision checked
  // out and loaded in a window of its own, nothing left in the information
  // list (the refused reload's "version 1 is already loaded" is gone).
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{"  box question \"Revise\": Do you really want to revise:"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, Revise).back(),
            "= ok: Revise picked in the context menu of SADDLE-130 in SADDLE-130 (logged in as demo, database: "
            "DemoDB): SADDLE-130 checked out, 1 product loaded (Saddle_B.CATPart)")
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist").back(), "= ok: the information list is empty") << R.output;

  // One saddle document, renamed to the new revision's file, writable (the
  // new revision is checked out) and saved; the bike's instance points at
  // it and is linked to the new revision's file object.
  EXPECT_EQ(DocumentsNamed(R.output, 2, "Saddle"), std::vector<std::string>{"  Saddle_B.CATPart, 1 window"})
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump documents", 2).back(), "= ok: 10 documents in the session");
  EXPECT_EQ(LinesHolding(ActionOf(R.output, "dump product Bike.CATProduct"), "Saddle.1"),
            std::vector<std::string>{"    Saddle.1 -> SADDLE-130 (Saddle_B.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) "
                                     "rel=DEMO-R130 file=N-000001"})
      << R.output;

  // PDM: the old revision keeps its file, the new one holds the renamed
  // document, uploaded once after the revise under its new name.
  const std::vector<std::string> Vault = ActionOf(R.output, "dump vault");
  EXPECT_EQ(LinesHolding(Vault, "Saddle").size(), 2u) << R.output;
  EXPECT_EQ(LinesHolding(Vault, "file DEMO-T130 Saddle.CATPart version 1 ").size(), 1u) << R.output;
  EXPECT_EQ(LinesHolding(Vault, "file N-000001 Saddle_B.CATPart version 1 ").size(), 1u) << R.output;
  const std::vector<std::string> Journal = ActionOf(R.output, "dump journal upload");
  EXPECT_EQ(LinesHolding(Journal, "  run "),
            (std::vector<std::string>{"  run 1 soap Login#1 ended exit 0",
                                      "  run 2 soap GetPdmSessionInformation#1 ended exit 0",
                                      "  run 3 soap Query#1 ended exit 0", "  run 4 soap MultiExpand#1 ended exit 0",
                                      "  run 5 file download#1 ended exit 0", "  run 6 soap Query#2 ended exit 0",
                                      "  run 7 soap Revise#1 ended exit 0", "  run 8 file upload#1 ended exit 0",
                                      "  run 9 soap UpdatePdmFileData#1 ended exit 0"}))
      << R.output;
  EXPECT_EQ(LinesHolding(Journal, "fileName=").size(), 1u);
  EXPECT_EQ(LinesHolding(Journal, "fileName=\"Saddle_B.CATPart\" result=\"OK\"").size(), 1u) << R.output;

  const std::vector<std::string> StoreLines = ActionOf(R.output, "dump store");
  EXPECT_EQ(LinesHolding(StoreLines, "DEMO-T130"),
            (std::vector<std::string>{"  item DEMO-T130 CAD Part generation 1 files 1",
                                      "  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T130"}));
  EXPECT_EQ(LinesHolding(StoreLines, "N-000001"),
            std::vector<std::string>{"  item N-000001 CAD Part generation 2 current locked by demo files 1"});
  EXPECT_EQ(StoreLines.back(), "= ok: 31 lines of the store, consistent");
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace
