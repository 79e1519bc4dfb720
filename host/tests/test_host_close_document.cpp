// Closing one document as CATIA's File > Close does, through the host
// against the peer on its SQLite store: a designer with the bike's structure
// and its drawing open closes the bike and goes on with the fork. The bike
// leaves the session with the documents of its structure; the drawing and
// the saddle, shown in windows of their own, stay; a part the bike still
// uses only loses its windows; a name the session does not hold is refused.
// What PDM holds does not change.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The lines "dump documents" printed as the action's iIndex-th run (from 0).
std::vector<std::string> DocumentsAt(const std::string& iOutput, int iIndex) {
  std::vector<std::string> Documents;
  int iSeen = -1;
  bool bIn = false;
  for (const std::string& Line : kdn_host_test::Lines(iOutput)) {
    if (Line.rfind("> ", 0) == 0) {
      bIn = Line == "> dump documents" && ++iSeen == iIndex;
      continue;
    }
    if (bIn && Line.rfind("  ", 0) == 0) Documents.push_back(Line);
  }
  return Documents;
}

TEST(HostCloseDocument, OneStructureClosesWithItsDocumentsAndTheDesignerGoesOnWithAnother) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  std::vector<std::string> Lines = kdn_host_test::DemoBikeWithItsDrawingOpen(Store.PasswordFile());
  const std::string LoadFork = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure";
  Lines.insert(Lines.end(),
               {"dump store item relation", "fails local close Nothing.CATPart", "local close Tube.CATPart",
                "dump documents", "local open item_number=SADDLE-130", "local close Bike.CATProduct", "dump documents",
                "dump windows",
                // The fork, part of the bike a moment ago, loaded on its own.
                "header KDNGenWksQueryCmdHdr", "dialog KDNQueryDialog select KDNQueryList \"CAD Product\"",
                "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" FORK-115",
                "dialog KDNQueryDialog press OK", LoadFork, "close KDNQueryDialog", "dump documents",
                "dump product ForkAssy.CATProduct", "local close Bike.CATDrawing", "local close Saddle.CATPart",
                "local close ForkAssy.CATProduct",
                "dump documents", "dump store item relation"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;

  struct Row {
    const char* action;
    const char* summary;
  };
  const Row Rows[] = {
      {"fails local close Nothing.CATPart", "= failed as expected: no document of the session is Nothing.CATPart"},
      {"local close Tube.CATPart", "= ok: Tube.CATPart stays loaded: another document uses it; its windows closed"},
      {"local close Bike.CATProduct",
       "= ok: Bike.CATProduct closed with 8 documents of its structure; Saddle.CATPart stays loaded (still in use)"},
      {"local close Bike.CATDrawing", "= ok: Bike.CATDrawing closed"},
      {"local close Saddle.CATPart", "= ok: Saddle.CATPart closed"},
      {"local close ForkAssy.CATProduct", "= ok: ForkAssy.CATProduct closed with 2 documents of its structure"},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.action);
    const std::vector<std::string> Action = ActionOf(Run.output, R.action);
    ASSERT_FALSE(Action.empty()) << Run.output;
    EXPECT_EQ(Action.back(), R.summary) << Run.output;
  }
  // The tube only lost its windows (it had none): the whole bike is there.
  const std::vector<std::string> Loaded = DocumentsAt(Run.output, 0);
  EXPECT_EQ(Loaded.size(), 11u) << Run.output;
  EXPECT_NE(std::find(Loaded.begin(), Loaded.end(), "  Tube.CATPart read-only, no window"), Loaded.end())
      << Run.output;
  // The bike gone with its structure; the drawing and the saddle, each in a
  // window of its own, stay.
  EXPECT_EQ(DocumentsAt(Run.output, 1),
            (std::vector<std::string>{"  Saddle.CATPart read-only, 1 window", "  Bike.CATDrawing, 1 window"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump windows").back(), "= ok: 2 windows") << Run.output;
  // The fork loads anew, its documents from the exchange folder.
  EXPECT_NE(ActionOf(Run.output, LoadFork, 2).back().find("4 products loaded (ForkAssy.CATProduct)"), std::string::npos)
      << Run.output;
  EXPECT_EQ(DocumentsAt(Run.output, 2),
            (std::vector<std::string>{"  Saddle.CATPart read-only, 1 window", "  Bike.CATDrawing, 1 window",
                                      "  ForkAssy.CATProduct read-only, 1 window",
                                      "  Blade.CATPart read-only, no window", "  Lug.CATPart read-only, no window"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"    Blade.1 -> ", "    Lug.2 -> "}).size(), 2u) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump documents", 4).back(), "= ok: 0 documents in the session") << Run.output;
  // Closing documents changes nothing in PDM.
  const std::vector<std::string> Before = ActionOf(Run.output, "dump store item relation", 1);
  const std::vector<std::string> After = ActionOf(Run.output, "dump store item relation", 2);
  ASSERT_GT(Before.size(), 2u) << Run.output;
  EXPECT_EQ(After, Before) << Run.output;
}

}  // namespace
