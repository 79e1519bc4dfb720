// The host's dumps of a load's results against the demo store: the product
// tree of an opened structure (instances, part numbers, the shared parts and
// the second level of sub-assemblies), the process state that a finished
// action must leave clean, the exchange folder's files with the set-aside
// ones, and "expect file" kept inside the exchange folder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CATError.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHostDumps.h"
#include "KDNHostOutput.h"
#include "KDNHostScript.h"
#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// Checks the host's dump and "expect file" words at three levels. The HostDumps tests seed a demo
// store, run a whole host script with RunHost and compare the printed lines and the exit code. The
// state test calls KDNHostDumps::Run inside the test process, because it sets the process-wide
// state itself through KDNGlobVarsUtil and must release it before and after. The script test stops
// at KDNHostScript::Parse and needs no store. GoogleTest builds a new fixture object for each
// TEST_F, so files placed in one test's exchange folder belong to that test's own store object.
class HostDumps : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_Store.Seed(kdn_host_test::DemoStore::DemoFixture())); }
  std::string XMap() const { return m_Store.Root() + "/xmap"; }
  kdn_host_test::DemoStore m_Store;
};

TEST_F(HostDumps, TheProductTreeOfTheCurrentOrANamedDocument) {
  const kdn_host_test::ProgramRun Run =
      m_Store.RunHost({"login demo demo-Passw0rd DemoDB", "query \"CAD Product\" item_number=BIKE-100",
                       "expand item_number=BIKE-100 \"CAD Structure\" 3", "download item_number=BIKE-100",
                       "local open item_number=BIKE-100", "dump product", "dump product Hub.CATPart",
                       "dump product " + XMap() + "/ForkAssy.CATProduct"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // Each instance where its document's file places it.
  EXPECT_EQ(ActionOf(Run.output, "dump product"), kdn_host_test::DemoBikeProductDump())
      << Run.output;
  // A document the structure loaded, by its file name and by its path.
  EXPECT_EQ(ActionOf(Run.output, "dump product Hub.CATPart"),
            (std::vector<std::string>{"> dump product Hub.CATPart", "  HUB-122 (Hub.CATPart)",
                                      "= ok: 1 product in the tree of Hub.CATPart"}));
  // The tree asked for by its full path is checked by its summary line alone, which names the
  // document by file name without the folder. The vector must match exactly, so no other dump of
  // this run may report 4 products.
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: 4 products"}),
            (std::vector<std::string>{"= ok: 4 products in the tree of ForkAssy.CATProduct"}));
}

TEST_F(HostDumps, AProductTreeThatIsNotThereFailsTheAction) {
  // Lines are the actions added after the common login and download; pcFailure is the whole
  // failure line the run must print.
  struct Row {
    std::vector<std::string> Lines;
    const char* pcFailure;
  } Rows[] = {
      {{"dump product"}, "= FAILED: there is no current window with a document"},
      {{"local open item_number=BIKE-100", "dump product Rim.CATPart"},
       "= FAILED: no document Rim.CATPart is in the session"},
  };
  for (const Row& r : Rows) {
    // This common part downloads the bike but opens nothing, so in the first row the file has been
    // fetched and there is still no window to dump. Unlike the test above, it has no "expand"
    // before the download.
    std::vector<std::string> Lines = {"login demo demo-Passw0rd DemoDB", "query \"CAD Product\" item_number=BIKE-100",
                                      "download item_number=BIKE-100"};
    Lines.insert(Lines.end(), r.Lines.begin(), r.Lines.end());
    const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
    EXPECT_EQ(Run.iExitCode, 1) << Run.output;
    // The comparison is with a list of one, so the login, query, download and open before the dump
    // must not fail either.
    EXPECT_EQ(LinesStartingWith(Run.output, {"= FAILED"}), std::vector<std::string>{r.pcFailure}) << Run.output;
  }
}

// The state a load must leave: printed line by line, and the reading leaves
// the synchronisation-context stack as it was (its own reader would push a
// context on an empty stack).
TEST(HostDumpsState, TheStateIsPrintedAndTheContextStackLeftAsItWas) {
  // The state is process-wide and an earlier test may have left some of it set. An ASSERT that
  // fails below returns before the release at the end, so the clean dump cannot rely on that one.
  KDNGlobVarsUtil::ReleaseProcessState();
  // The state's parts are internals: printed with the verbose switch.
  const KDNHostOutput::Scope Verbose(true);
  const KDNHostScriptLine Line{1, "dump", {"state"}};
  std::ostringstream Clean;
  // Run gives its result in two places: the detail lines go to the stream, the summary into the
  // outcome's text.
  const KDNHostOutcome First = KDNHostDumps::Run(Line, Clean);
  EXPECT_TRUE(First.bSucceeded);
  EXPECT_EQ(First.text, "clean state");
  EXPECT_EQ(Clean.str(),
            "  synchronisation contexts: none pushed\n"
            "  write switch: off\n"
            "  part number being loaded: none\n"
            "  drawing-related 3D file: no\n"
            "  commands: none live\n"
            "  asynchronous request: none registered\n");

  // Two contexts are pushed so that their order shows: the dump lists the outer one first, while
  // popping returns the inner one first. The second name contains a space and is expected in
  // quotes, the first without.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext("usLOAD_STRUCTURE"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext("inner context"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetWritePsnNodeStdProps(TRUE));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("BIKE-100"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetIsDrawingRelated3DFile(TRUE));
  // The second pass must print exactly what the first did, which shows that reading the state
  // changes none of it.
  for (int i = 0; i < 2; i++) {
    std::ostringstream Out;
    const KDNHostOutcome Dirty = KDNHostDumps::Run(Line, Out);
    EXPECT_EQ(Dirty.text,
              "not clean: a context pushed, the write switch on, a part number being loaded, the drawing-related flag "
              "set");
    EXPECT_EQ(Out.str(),
              "  synchronisation contexts: pushed usLOAD_STRUCTURE, \"inner context\"\n"
              "  write switch: on\n"
              "  part number being loaded: BIKE-100\n"
              "  drawing-related 3D file: yes\n"
              "  commands: none live\n"
              "  asynchronous request: none registered\n");
  }
  // Without the switch the summary alone says what is left.
  {
    const KDNHostOutput::Scope Quiet(false);
    std::ostringstream Out;
    EXPECT_EQ(KDNHostDumps::Run(Line, Out).text,
              "not clean: a context pushed, the write switch on, a part number being loaded, the drawing-related flag "
              "set");
    EXPECT_EQ(Out.str(), "");
  }
  CATUnicodeString usContext;
  // After three dumps of the pushed state the two contexts must still come off in reverse order,
  // and a third pop must fail. A context that a dump had pushed or popped would break this
  // sequence.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PopSynchronizeContext(&usContext));
  EXPECT_EQ(usContext.ConvertToStdString(), "inner context");
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PopSynchronizeContext(&usContext));
  EXPECT_EQ(usContext.ConvertToStdString(), "usLOAD_STRUCTURE");
  EXPECT_TRUE(FAILED(KDNGlobVarsUtil::PopSynchronizeContext(&usContext)));
  // The failed pop was expected, so the last error is cleared and not left for later tests in this
  // process.
  CATError::CATCleanLastError();
  // The pops removed the contexts only; the write switch, the part number and the drawing flag are
  // still set until this call.
  KDNGlobVarsUtil::ReleaseProcessState();
}

// A registered asynchronous request makes the state not clean until it is
// cancelled.
TEST_F(HostDumps, ARunningAsynchronousRequestIsNoCleanState) {
  // The query is held back without end, so the request is still registered when the second "dump
  // state" runs. With a normal answer the result would depend on timing.
  ASSERT_EQ(m_Store.Admin({"inject", "Query", "delay = forever"}).iExitCode, 0);
  const std::string PasswordFile = m_Store.Root() + "/password.txt";
  kdn_test::WritePrivateFile(PasswordFile, "demo-Passw0rd");
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(
      {"command KDNLoginCmd", "dialog KDNLoginDialog set KDNLoginUser demo",
       "dialog KDNLoginDialog set KDNLoginPassword @" + PasswordFile, "dialog KDNLoginDialog set LoginDatabase DemoDB",
       "dialog KDNLoginDialog press OK", "dump state", "command KDNHostAsyncQueryCmd", "dump state", "cancel async",
       "dump state"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // The filter keeps two lines per dump, the request's detail line and the summary, so the six
  // lines read as three pairs: before the query, while it runs, after the cancel.
  EXPECT_EQ(LinesStartingWith(Run.output, {"  asynchronous request: ", "= ok: clean", "= ok: not clean"}),
            (std::vector<std::string>{"  asynchronous request: none registered", "= ok: clean state",
                                      "  asynchronous request: registered",
                                      "= ok: not clean: an asynchronous request registered",
                                      "  asynchronous request: none registered", "= ok: clean state"}))
      << Run.output;
}

TEST_F(HostDumps, TheExchangeFolderIsListedWithTheSetAsideFiles) {
  namespace fs = std::filesystem;
  // The contents fix the sizes expected below: "bytes of b" gives 10, "old b" gives 5 and the
  // empty a.txt gives 0.
  kdn_test::WriteFile(XMap() + "/b.CATPart", "bytes of b");
  kdn_test::WriteFile(XMap() + "/KDNBACKUP_b.CATPart", "old b");
  fs::create_directories(XMap() + "/sub");
  kdn_test::WriteFile(XMap() + "/sub/a.txt", "");
  // The modes are set explicitly because those of newly created files depend on the umask, and the
  // dump prints them.
  for (const char* pcName : {"/b.CATPart", "/KDNBACKUP_b.CATPart"}) ::chmod((XMap() + pcName).c_str(), 0600);
  ::chmod((XMap() + "/sub/a.txt").c_str(), 0640);
  // The link's target exists but lies outside the exchange folder. The dump shows the link without
  // size, mode or hash, yet counts it.
  fs::create_symlink(m_Store.Root() + "/peer.db", XMap() + "/out.db");
  const kdn_host_test::ProgramRun Run = m_Store.RunHost({"dump xmap"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // Entries are sorted by relative path with capitals before small letters, so KDNBACKUP_b.CATPart
  // precedes b.CATPart. The folder "sub" has no line of its own: two parts, one link and sub/a.txt
  // make the 4 entries.
  EXPECT_EQ(ActionOf(Run.output, "dump xmap"),
            (std::vector<std::string>{
                "> dump xmap",
                "  KDNBACKUP_b.CATPart 5 0600 " + KDNHostDumps::ShortHash("old b"),
                "  b.CATPart 10 0600 " + KDNHostDumps::ShortHash("bytes of b"),
                "  out.db link",
                "  sub/a.txt 0 0640 " + KDNHostDumps::ShortHash(""),
                "= ok: 4 entries in the exchange folder " + XMap() + ", 1 set aside (KDNBACKUP_)"}))
      << Run.output;
}

TEST_F(HostDumps, ExpectFileLooksOnlyInsideTheExchangeFolder) {
  namespace fs = std::filesystem;
  kdn_test::WriteFile(XMap() + "/Here.CATPart", "12345");
  fs::create_directories(XMap() + "/sub");
  kdn_test::WriteFile(XMap() + "/sub/Deep.CATPart", "1");
  // This file really exists, so the rows that name it cannot fail merely because nothing is there.
  kdn_test::WriteFile(m_Store.Root() + "/Outside.CATPart", "outside");
  fs::create_symlink(m_Store.Root() + "/Outside.CATPart", XMap() + "/Link.CATPart");
  // iExit is 0 when the file is found, 1 when the action runs and fails, and 2 when the script is
  // refused. Last is compared for 0 and 1 only.
  struct Row {
    std::string Line;
    int iExit;
    std::string Last;
  } Rows[] = {
      {"expect file Here.CATPart", 0, "= ok: " + XMap() + "/Here.CATPart exists (5 bytes)"},
      {"expect file sub/Deep.CATPart", 0, "= ok: " + XMap() + "/sub/Deep.CATPart exists (1 bytes)"},
      {"expect file Missing.CATPart", 1, "= FAILED: no file " + XMap() + "/Missing.CATPart"},
      {"expect file sub", 1, "= FAILED: no file " + XMap() + "/sub"},
      {"expect file Link.CATPart", 1, "= FAILED: " + XMap() + "/Link.CATPart leads out of the exchange folder"},
      // Refused before anything runs.
      {"expect file " + m_Store.Root() + "/Outside.CATPart", 2, ""},
      {"expect file ../Outside.CATPart", 2, ""},
      {"expect file sub/../../Outside.CATPart", 2, ""},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.Line);
    const kdn_host_test::ProgramRun Run = m_Store.RunHost({r.Line});
    EXPECT_EQ(Run.iExitCode, r.iExit) << Run.output;
    // A refused script is recognised by its usage message, not by a result line.
    if (r.iExit == 2) {
      EXPECT_NE(Run.output.find("expect file takes a path in the exchange folder"), std::string::npos) << Run.output;
    } else {
      // The prefix "= " matches success and failure alike, so this also proves that the one-line
      // script gave exactly one result.
      EXPECT_EQ(LinesStartingWith(Run.output, {"= "}), std::vector<std::string>{r.Last}) << Run.output;
    }
  }
}

TEST(HostDumpsScript, TheWordsOfTheDumpsAreChecked) {
  // An empty pcError means that the text must parse. An empty quoted name is refused with the same
  // usage line as one word too many.
  struct Row {
    const char* pcText;
    const char* pcError;
  } Rows[] = {
      {"dump product\n", ""},
      {"dump product Bike.CATProduct\n", ""},
      {"dump state\n", ""},
      {"dump xmap\n", ""},
      {"dump product A B\n", "line 1: usage: dump product [DOC]"},
      {"dump product \"\"\n", "line 1: usage: dump product [DOC]"},
      {"dump state now\n", "line 1: usage: dump state"},
      {"dump xmap all\n", "line 1: usage: dump xmap"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcText);
    KDNHostScript Script;
    std::string Error;
    // Parse must return true exactly in the rows without an expected error, and the error text
    // must then stay empty.
    EXPECT_EQ(Script.Parse(r.pcText, &Error), std::string(r.pcError).empty());
    EXPECT_EQ(Error, r.pcError);
    if (Error.empty()) EXPECT_TRUE(Script.IsInteractive());
  }
}

}  // namespace
