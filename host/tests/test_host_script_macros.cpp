// Macros against the peer on its SQLite store seeded from the demo fixture,
// as CATIA's automation runs them: the script tool handed out only while
// logged in; a macro that queries the bike, claims it, loads its structure,
// changes a property, updates PDM and unclaims it; the failures a macro
// meets (an update that cannot run, external programs that fail or cannot
// start, lookups of objects the session does not hold, objects of the wrong
// type); and object nodes whose answers do not depend on what was asked
// before.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_script_macros {

using kdn_host_test::ActionOf;
using kdn_host_test::HasText;

class HostScriptMacros : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pStore.reset(new kdn_host_test::DemoStore());
    ASSERT_TRUE(m_pStore->SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_pStore->PasswordFile();
  }
  // Logged in through the login dialog; the script tool t; the script
  // action begun; the bike found by a query object and bound to "bike".
  std::vector<std::string> BikeFound() const {
    std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_PasswordFile);
    Lines.insert(Lines.end(), {"macro new KDNScriptTool t", "macro call t SetKdnToolbarActive false",
                               "macro new KDNScriptQueryObj q", "macro call q SetType \"CAD Product\"",
                               "macro call q AddAttribute item_number BIKE-100", "macro call q Execute",
                               "macro new KDNScriptObjNode bike", "macro call q GetResult 1 bike"});
    return Lines;
  }
  std::string Lock(const std::string& iOutput, const std::string& iEcho, int iNth) const {
    for (const std::string& Line : ActionOf(iOutput, iEcho, iNth))
      if (Line.find(" locked by ") != std::string::npos) return Line;
    return "";
  }
  std::unique_ptr<kdn_host_test::DemoStore> m_pStore;
  std::string m_PasswordFile;
};

// The macro's road: query, claim, load, change, update, unclaim. The store
// holds the lock only between claim and unclaim, the vault gets the bike's
// new file, nothing is left set aside and the session is clean.
TEST_F(HostScriptMacros, AMacroClaimsLoadsChangesUpdatesAndUnclaimsTheBike) {
  const std::map<std::string, std::string> Before = m_pStore->LatestVersions();
  std::vector<std::string> Lines = BikeFound();
  Lines.insert(Lines.end(),
               {"dump store", "dump vault", "macro get bike ChildrenCount", "macro get bike CanBeClaimed",
                "macro get bike CanBeUnclaimed", "macro get bike IsEditAllowed", "macro call bike Claim", "dump store",
                "macro get bike CanBeClaimed", "macro get bike CanBeUnclaimed", "macro get bike IsEditAllowed",
                "macro call bike Load AsSaved false false", "macro get bike IsLoadedInSession",
                "macro get bike ChildrenCount", "macro get bike Product p", "dump product",
                "edit product Bike.CATProduct . DescriptionRef \"Touring bike\"", "macro call t CatProductIsModified p",
                "macro call t UpdateActiveWindowToPdm", "macro call bike Unclaim", "macro call t SetKdnToolbarActive true",
                "dump store", "dump vault", "dump xmap", "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Lock(Run.output, "dump store", 1), "") << Run.output;
  EXPECT_EQ(Lock(Run.output, "dump store", 2), "  item DEMO-P100 CAD Product generation 1 current locked by demo files 1")
      << Run.output;
  EXPECT_EQ(Lock(Run.output, "dump store", 3), "") << Run.output;
  const std::vector<std::string> Claim = ActionOf(Run.output, "macro call bike Claim");
  EXPECT_EQ(Claim, (std::vector<std::string>{"> macro call bike Claim", "  out HasError: 0", "  out HasWarning: 0",
                                             "  out Messages: ", "= ok: bike.Claim: S_OK"}));
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro get bike IsLoadedInSession"), "  out IsLoadedInSession: -1"));
  // The rights follow the claim, each read from its own information of the
  // object: free to claim before, free to unclaim and to edit after.
  const struct {
    const char* pcProperty;
    const char* pcBefore;
    const char* pcAfter;
  } Rights[] = {{"CanBeClaimed", "-1", "0"}, {"CanBeUnclaimed", "0", "-1"}, {"IsEditAllowed", "0", "-1"}};
  for (const auto& Right : Rights) {
    const std::string Get = std::string("macro get bike ") + Right.pcProperty;
    const std::string Out = std::string("  out ") + Right.pcProperty + ": ";
    EXPECT_TRUE(HasText(ActionOf(Run.output, Get, 1), Out + Right.pcBefore)) << Get << "\n" << Run.output;
    EXPECT_TRUE(HasText(ActionOf(Run.output, Get, 2), Out + Right.pcAfter)) << Get << "\n" << Run.output;
  }
  // The children asked for before the claim are those the session knew
  // then; the claim forgets them, and after the load they are read anew.
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro get bike ChildrenCount", 1), "  out ChildrenCount: 0")) << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro get bike ChildrenCount", 2), "  out ChildrenCount: 5")) << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro get bike Product p"), "  result p: product"));
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call t CatProductIsModified p"), "  out IsModified: -1"));
  // The update ran within the call, without a person's press.
  const std::vector<std::string> Update = ActionOf(Run.output, "macro call t UpdateActiveWindowToPdm");
  EXPECT_TRUE(HasText(Update, "  out HasError: 0")) << Run.output;
  EXPECT_FALSE(HasText(Update, "KDNUpdateParamsDialog")) << Run.output;
  const std::map<std::string, std::string> After = m_pStore->LatestVersions();
  ASSERT_EQ(After.count("DEMO-P100 Bike.CATProduct"), 1u);
  EXPECT_NE(After.at("DEMO-P100 Bike.CATProduct"), Before.at("DEMO-P100 Bike.CATProduct"));
  EXPECT_EQ(After.at("DEMO-T130 Saddle.CATPart"), Before.at("DEMO-T130 Saddle.CATPart"));
  EXPECT_FALSE(HasText(ActionOf(Run.output, "dump xmap"), "KDNBACKUP_")) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call t SetKdnToolbarActive false"), "ScriptActionBegin"));
}

// The script tool and the other objects are handed out only while a PDM
// session is logged in (a batch session here); each hand-out asks again. A
// macro that marks its action and lets the script tool go without ending
// it leaves the program's commands available again.
TEST_F(HostScriptMacros, TheObjectsAreHandedOutOnlyWhileLoggedIn) {
  kdn_test::EnvGuard Env;
  Env.Set("KDN_HOST_MACRO_PW", "demo-Passw0rd");
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(
      {"fails macro new KDNScriptTool t", "fails macro new KDNScriptQueryObj q",
       "login demo env:KDN_HOST_MACRO_PW DemoDB", "macro new KDNScriptTool t", "macro new KDNScriptObjNode o",
       "macro new KDNScriptQueryObj q", "macro new KDNScriptRelNode r", "macro call t GetLoginInformation",
       "expect available KDNGenWksAboutCmdHdr", "macro call t SetKdnToolbarActive false",
       "expect unavailable KDNGenWksAboutCmdHdr", "macro release t", "expect available KDNGenWksAboutCmdHdr",
       "logout", "fails macro new KDNScriptTool t2", "fails macro new KDNNoSuchType x"});
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  for (const char* pcLateType : {"KDNScriptTool t", "KDNScriptQueryObj q"})
    EXPECT_EQ(ActionOf(Run.output, std::string("fails macro new ") + pcLateType).back(),
              std::string("= failed as expected: no ") + std::string(pcLateType).substr(0, std::string(pcLateType).find(' ')) +
                  " for the macro (E_FAIL): it is handed out only while a PDM session is logged in")
        << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "macro new KDNScriptTool t").back(), "= ok: t is a new KDNScriptApi");
  EXPECT_EQ(ActionOf(Run.output, "macro new KDNScriptObjNode o").back(), "= ok: o is a new KDNScriptObjNode");
  EXPECT_EQ(ActionOf(Run.output, "macro new KDNScriptRelNode r").back(), "= ok: r is a new KDNScriptRelNode");
  EXPECT_EQ(ActionOf(Run.output, "macro call t GetLoginInformation"),
            (std::vector<std::string>{"> macro call t GetLoginInformation", "  out AutoNameRule: ", "  out Database: DemoDB",
                                      "  out User: demo", "= ok: t.GetLoginInformation: S_OK"}));
  EXPECT_TRUE(HasText(ActionOf(Run.output, "fails macro new KDNScriptTool t2"), "only while a PDM session"));
  EXPECT_TRUE(HasText(ActionOf(Run.output, "fails macro new KDNNoSuchType x"), "makes no object"));
}

// The session's facts and the named texts a macro shares with the program:
// a setting the server returned at login and one it did not; the server's
// version ("NONE" from a server that reports none) beside the client's; a
// text never set reads empty, a set one reads back, a second set replaces
// it, and an empty name or value is refused.
TEST_F(HostScriptMacros, SessionFactsAndSharedTextsReachTheMacro) {
  std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_PasswordFile);
  Lines.insert(Lines.end(), {"macro new KDNScriptTool t", "macro call t GetSessionSetting CatiaFileType",
                             "fails macro call t GetSessionSetting NoSuchSessionSetting", "macro call t GetKdnVersion",
                             "macro call t GetInfoAttr Stage", "macro call t SetInfoAttr Stage first",
                             "macro call t SetInfoAttr Stage second", "macro call t GetInfoAttr Stage",
                             "fails macro call t SetInfoAttr Stage \"\"", "fails macro call t SetInfoAttr \"\" x",
                             "macro call t GetInfoAttr Stage", "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call t GetSessionSetting CatiaFileType"), "  out Value: CAD"))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "fails macro call t GetSessionSetting NoSuchSessionSetting").back().rfind(
                "= failed as expected", 0),
            0u)
      << Run.output;
  const std::vector<std::string> Version = ActionOf(Run.output, "macro call t GetKdnVersion");
  EXPECT_TRUE(HasText(Version, "  out ServerVersion: NONE")) << Run.output;
  const auto Holds = [](const std::vector<std::string>& iLines, const std::string& iLine) {
    return std::find(iLines.begin(), iLines.end(), iLine) != iLines.end();
  };
  EXPECT_TRUE(HasText(Version, "  out ClientVersion: ")) << Run.output;
  EXPECT_FALSE(Holds(Version, "  out ClientVersion: ")) << "the client's version is never empty\n" << Run.output;
  EXPECT_TRUE(Holds(ActionOf(Run.output, "macro call t GetInfoAttr Stage", 1), "  out Value: ")) << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call t GetInfoAttr Stage", 2), "  out Value: second")) << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call t GetInfoAttr Stage", 3), "  out Value: second")) << Run.output;
  for (const char* pcRefused : {"fails macro call t SetInfoAttr Stage \"\"", "fails macro call t SetInfoAttr \"\" x"})
    EXPECT_EQ(ActionOf(Run.output, pcRefused).back().rfind("= failed as expected", 0), 0u) << pcRefused << "\n"
                                                                                         << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// What a macro meets when a call cannot do its work: each fails with a
// message (or hands the program's own result back) and the session stays
// clean.
TEST_F(HostScriptMacros, FailedCallsSayWhyAndLeaveTheSessionClean) {
  const std::string Program = m_pStore->Root() + "/custom.sh";
  kdn_test::WriteFile(Program, "#!/bin/sh\nprintf 'answer of %s' \"$1\" > \"" + m_pStore->Root() +
                                   "/xmap/KdnCustomClientResponse.txt\"\nexit 3\n");
  ASSERT_EQ(::chmod(Program.c_str(), 0700), 0);
  std::vector<std::string> Lines = BikeFound();
  Lines.insert(Lines.end(),
               {// No window of a CATIA document: the update cannot run.
                "fails macro call t UpdateActiveWindowToPdm", "macro call bike Load AsSaved false false",
                // Changed but not claimed: the update says it did not update.
                "edit product Bike.CATProduct . DescriptionRef \"Touring bike\"", "macro call t UpdateActiveWindowToPdm",
                "macro product root Bike.CATProduct .",
                "macro call t CallExternalExePsn root " + m_pStore->Root() + " custom.sh \"first second\"",
                "fails macro call t CallExternalExePsn root " + m_pStore->Root() + " missing.sh \"\"",
                "fails macro call t CallExternalExePsn root " + m_pStore->Root() + " ../custom.sh \"\"",
                // A key the session does not hold: the wrapper keeps its node.
                "fails macro call t GetPdmObjNode NO-SUCH-KEY bike", "macro call bike GetAttrValueFromPdm item_number",
                "fails macro call t GetPdmObjNode DEMO-R110 bike",
                // An object of another type where an object node belongs.
                "fails macro call q GetResult 1 q",
                // An index beyond the results, or below the first.
                "fails macro call q GetResult 2 bike", "fails macro call q GetResult 0 bike",
                "fails macro call bike Load current false false",
                "macro call bike GetAttrValueFromPdm NoSuchAttribute", "fails macro call bike GetAttrValueFromPdm \"\"",
                "macro call t GetPsnNodeAttrValueFromPdm root NoSuchAttribute",
                "macro call t SetKdnToolbarActive true", "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "fails macro call t UpdateActiveWindowToPdm").back(),
            "= failed as expected: UpdateActiveWindowToPdm: PDM cannot be updated: the current window shows no "
            "CATIA part, product or drawing.")
      << Run.output;
  const std::vector<std::string> ReadOnly = ActionOf(Run.output, "macro call t UpdateActiveWindowToPdm");
  EXPECT_TRUE(HasText(ReadOnly, "  out HasWarning: -1")) << Run.output;
  EXPECT_TRUE(HasText(ReadOnly, "only read-only files are modified")) << Run.output;
  const std::vector<std::string> Ran =
      ActionOf(Run.output, "macro call t CallExternalExePsn root " + m_pStore->Root() + " custom.sh \"first second\"");
  EXPECT_TRUE(HasText(Ran, "  out Value: answer of first")) << Run.output;
  EXPECT_TRUE(HasText(Ran, "  out ReturnCode: 3")) << Run.output;
  EXPECT_TRUE(HasText(Ran, "AsyncPdmRequestEnd")) << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "fails macro call t CallExternalExePsn root " + m_pStore->Root() +
                                                      " missing.sh \"\""),
                             "could not be started"))
      << Run.output;
  // A program named with a folder is refused in words, and nothing starts.
  EXPECT_EQ(ActionOf(Run.output, "fails macro call t CallExternalExePsn root " + m_pStore->Root() + " ../custom.sh \"\"")
                .back(),
            "= failed as expected: CallExternalExePsn: The program \"../custom.sh\" is refused: name it as a file of the "
            "folder \"" + m_pStore->Root() + "\", without a folder of its own. Nothing was started.")
      << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "fails macro call t GetPdmObjNode NO-SUCH-KEY bike"),
                             "= failed as expected: GetPdmObjNode: "))
      << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call bike GetAttrValueFromPdm item_number"),
                             "  out Value: BIKE-100"))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "fails macro call q GetResult 1 q").back(),
            "= failed as expected: GetResult: q is no KDNScriptObjNode (it is a KDNScriptQueryObj)");
  // One above the results and 0 are both outside them.
  for (const char* pcIndex : {"2", "0"})
    EXPECT_EQ(ActionOf(Run.output, std::string("fails macro call q GetResult ") + pcIndex + " bike").back(),
              "= failed as expected: GetResult: Internal error: the program met a state it does not expect. The "
              "trace names it.")
        << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "fails macro call bike Load current false false").back(),
            "= failed as expected: Load: E_FAIL");
  EXPECT_EQ(ActionOf(Run.output, "macro call bike GetAttrValueFromPdm NoSuchAttribute").back(),
            "= ok: bike.GetAttrValueFromPdm: S_FALSE");
  // An empty attribute name is refused.
  EXPECT_TRUE(HasText(ActionOf(Run.output, "fails macro call bike GetAttrValueFromPdm \"\""),
                      "= failed as expected: GetAttrValueFromPdm: "))
      << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call t GetPsnNodeAttrValueFromPdm root NoSuchAttribute"),
                             "  out Message: Attribute not found"))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// A query object as a macro uses it: a condition given twice keeps its last
// value; the results fill an array the macro dimensions from the count (an
// array of another size is refused and stays unfilled), each element an
// object node of one result, in result order; a query the server refuses is
// no failure of the call: the macro reads the server's message and flags and
// finds no results.
TEST_F(HostScriptMacros, AQueryObjectsConditionsResultsAndRefusal) {
  ASSERT_EQ(m_pStore->Admin({"inject", "Query#3", "error = The query service is not available."}).iExitCode, 0);
  std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_PasswordFile);
  Lines.insert(Lines.end(),
               {"macro new KDNScriptTool t", "macro call t SetKdnToolbarActive false", "macro new KDNScriptQueryObj q",
                "macro call q SetType \"CAD Part\"", "macro call q AddAttribute item_number NOTHING-0",
                "macro call q AddAttribute item_number SADDLE-130", "macro call q Execute", "macro get q ResultCount",
                "macro new KDNScriptObjNode s", "macro call q GetResult 1 s",
                "macro call s GetAttrValueFromPdm item_number", "macro new KDNScriptQueryObj all",
                "macro call all SetType \"CAD Product\"", "macro call all AddAttribute item_number \"*\"",
                "macro call all Execute", "macro get all ResultCount",
                "fails macro call all GetQueryResultArray wrong[2]",
                "macro call all GetQueryResultArray products[4]", "macro new KDNScriptQueryObj none",
                "fails macro call none Execute", "fails macro call none SetType \"\"",
                "macro call none SetType \"CAD Part\"", "fails macro call none Execute"});
  for (int i = 1; i <= 4; ++i)
    Lines.push_back("macro call products." + std::to_string(i) + " GetAttrValueFromPdm item_number");
  Lines.insert(Lines.end(), {"macro call q Execute", "macro get q ResultCount", "macro call t SetKdnToolbarActive true",
                             "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro get q ResultCount", 1), "  out ResultCount: 1")) << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call s GetAttrValueFromPdm item_number"),
                      "  out Value: SADDLE-130"))
      << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro get all ResultCount"), "  out ResultCount: 4")) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "fails macro call all GetQueryResultArray wrong[2]"),
            (std::vector<std::string>{"> fails macro call all GetQueryResultArray wrong[2]",
                                      "= failed as expected: GetQueryResultArray: Internal error: a step of the "
                                      "program failed. The trace names the step."}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "macro call all GetQueryResultArray products[4]"),
            (std::vector<std::string>{"> macro call all GetQueryResultArray products[4]",
                                      "  element products.1: KDNScriptObjNode", "  element products.2: KDNScriptObjNode",
                                      "  element products.3: KDNScriptObjNode", "  element products.4: KDNScriptObjNode",
                                      "= ok: all.GetQueryResultArray: S_OK"}))
      << Run.output;
  const char* const Numbers[] = {"BIKE-100", "FRAME-110", "FORK-115", "WHEEL-120"};
  for (int i = 1; i <= 4; ++i)
    EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call products." + std::to_string(i) +
                                                 " GetAttrValueFromPdm item_number"),
                        std::string("  out Value: ") + Numbers[i - 1]))
        << Run.output;
  // A query without type or without a condition is refused before anything
  // is sent (the server's refusal below is still the third query); an empty
  // type is refused.
  for (int iNth : {1, 2})
    EXPECT_TRUE(HasText(ActionOf(Run.output, "fails macro call none Execute", iNth), "= failed as expected: Execute: "))
        << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "fails macro call none SetType \"\""), "= failed as expected: SetType: "))
      << Run.output;
  // The refused query: success, the server's words, the error flag, no
  // results left of the earlier run.
  const std::vector<std::string> Refused = ActionOf(Run.output, "macro call q Execute", 2);
  EXPECT_TRUE(HasText(Refused, "  out HasError: -1")) << Run.output;
  EXPECT_TRUE(HasText(Refused, "The query service is not available.")) << Run.output;
  EXPECT_EQ(Refused.back(), "= ok: q.Execute: S_OK") << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro get q ResultCount", 2), "  out ResultCount: 0")) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// A macro loads the bike's drawing: where the drawing's class offers "Open"
// the drawing opens in a window of its own; where it does not, nothing opens
// and the call says so (its error flag set, the reason in its messages)
// instead of reporting a load that did not happen.
TEST_F(HostScriptMacros, ADrawingLoadsOnlyWhereItsClassMayBeOpened) {
  for (const bool bOpen : {false, true}) {
    SCOPED_TRACE(bOpen ? "with Open" : "without Open");
    // The demo site offers "Open" on its drawings; the other site does not.
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    if (!bOpen)
      ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
          Fixture, "<contextAction name=\"Open\" usedIn=\"PdmWindow|QueryDialog\"/>\n    <!-- A new document", 
          "<!-- A new document"));
    m_pStore.reset(new kdn_host_test::DemoStore());
    ASSERT_TRUE(m_pStore->SeedWithPassword(Fixture));
    m_PasswordFile = m_pStore->PasswordFile();
    std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_PasswordFile);
    Lines.insert(Lines.end(), {"macro new KDNScriptTool t", "macro call t SetKdnToolbarActive false",
                               "macro new KDNScriptQueryObj q", "macro call q SetType \"CAD Drawing\"",
                               "macro call q AddAttribute item_number BIKE-100-DRW", "macro call q Execute",
                               "macro new KDNScriptObjNode drawing", "macro call q GetResult 1 drawing",
                               "macro call drawing Load AsSaved false false", "dump windows",
                               "macro call t SetKdnToolbarActive true", "dump state"});
    const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    const std::vector<std::string> Load = ActionOf(Run.output, "macro call drawing Load AsSaved false false");
    EXPECT_EQ(Load.back(), "= ok: drawing.Load: S_OK") << Run.output;
    EXPECT_EQ(HasText(Load, "  out HasError: -1"), !bOpen) << Run.output;
    EXPECT_EQ(HasText(Load, "was not loaded: PDM does not let its class \"CAD Drawing\" be opened."), !bOpen)
        << Run.output;
    EXPECT_EQ(HasText(ActionOf(Run.output, "dump windows"), "Bike.CATDrawing"), bOpen) << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
  }
}

// A macro loads the saddle, a CATPart, and takes its part: the part of the
// loaded document, which leads back to the saddle. The bike, a CATProduct,
// has no part.
TEST_F(HostScriptMacros, AMacroTakesThePartOfALoadedCatPart) {
  std::vector<std::string> Lines = BikeFound();
  Lines.insert(Lines.end(), {"macro new KDNScriptQueryObj qp", "macro call qp SetType \"CAD Part\"",
                             "macro call qp AddAttribute item_number SADDLE-130", "macro call qp Execute",
                             "macro new KDNScriptObjNode saddle", "macro call qp GetResult 1 saddle",
                             "macro call saddle Load AsSaved false false", "macro get saddle IsCATPart",
                             "macro get saddle Part pt", "macro call t CatPartIsModified pt",
                             "macro call t GetPartAttrValueFromPdm pt item_number",
                             "fails macro call t GetPartAttrValueFromPdm nothing item_number",
                             "macro new KDNScriptObjNode found", "macro call t GetPdmObjNodeByPart pt found",
                             "macro call found GetAttrValueFromPdm item_number", "macro call t SetPdmData pt",
                             "macro call bike Load AsSaved false false",
                             "macro get bike Part none", "macro call t SetKdnToolbarActive true", "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro get saddle IsCATPart"), "  out IsCATPart: -1")) << Run.output;
  const std::vector<std::string> Part = ActionOf(Run.output, "macro get saddle Part pt");
  EXPECT_TRUE(HasText(Part, "  result pt: part")) << Run.output;
  EXPECT_FALSE(HasText(Part, "Internal error")) << Run.output;
  EXPECT_FALSE(HasText(ActionOf(Run.output, "macro get bike Part none"), "  result none: part")) << Run.output;
  // The part leads to its PDM object as its product does: not modified,
  // its attribute read from PDM, the wrapper bound to the saddle; its PDM
  // data go into its properties.
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call t CatPartIsModified pt"), "  out IsModified: 0")) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "macro call t GetPartAttrValueFromPdm pt item_number"),
            (std::vector<std::string>{"> macro call t GetPartAttrValueFromPdm pt item_number", "  out Message: ",
                                      "  out Value: SADDLE-130", "= ok: t.GetPartAttrValueFromPdm: S_OK"}))
      << Run.output;
  // No part at all: the part is missing (not a broken condition), and the
  // outputs stay unwritten.
  const std::vector<std::string> NoPart =
      ActionOf(Run.output, "fails macro call t GetPartAttrValueFromPdm nothing item_number");
  EXPECT_TRUE(HasText(NoPart, "Internal error: a part of the program needed here is missing.")) << Run.output;
  EXPECT_FALSE(HasText(NoPart, "  out ")) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "macro call t GetPdmObjNodeByPart pt found").back(),
            "= ok: t.GetPdmObjNodeByPart: S_OK");
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call found GetAttrValueFromPdm item_number"),
                      "  out Value: SADDLE-130"))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "macro call t SetPdmData pt").back(), "= ok: t.SetPdmData: S_OK") << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The tube's design table, loaded with the tube: the tube's object node has
// one design-table relation, which binds the macro's relation node (its end
// is the table) or fills an array of one; an index beyond it is refused.
TEST_F(HostScriptMacros, TheTubesDesignTableIsReachedThroughItsObjectNode) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceFile(
      Fixture, "Tube.CATPart", kdn_host_test::NewDocumentBytes("Part", m_pStore->Root() + "/Tube.CATPart")));
  ASSERT_TRUE(kdn_host_test::DemoStore::AddTubeDesignTable(
      Fixture, "<info name=\"CatiaPartNumber\">TUBE-TABLE</info>\n    <file name=\"TubeTable.csv\">size;length\nS;200\n</file>"));
  m_pStore.reset(new kdn_host_test::DemoStore());
  ASSERT_TRUE(m_pStore->SeedWithPassword(Fixture));
  m_PasswordFile = m_pStore->PasswordFile();
  std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_PasswordFile);
  Lines.insert(Lines.end(), {"macro new KDNScriptTool t", "macro call t SetKdnToolbarActive false",
                             "macro new KDNScriptQueryObj q", "macro call q SetType \"CAD Part\"",
                             "macro call q AddAttribute item_number TUBE-111", "macro call q Execute",
                             "macro new KDNScriptObjNode tube", "macro call q GetResult 1 tube",
                             "macro call tube Load AsSaved false false", "macro get tube DesignTableRelationCount",
                             "macro new KDNScriptRelNode rel", "macro call tube GetDesignTableRelation 1 rel",
                             "fails macro call tube GetDesignTableRelation 2 rel", "macro new KDNScriptObjNode table",
                             "macro call rel GetChildObjNode table", "macro call table GetAttrValueFromPdm item_number",
                             "macro call tube GetPdmDesignTableRelations dts[1]",
                             "fails macro call tube GetPdmDesignTableRelations few[2]",
                             "macro call t SetKdnToolbarActive true", "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro get tube DesignTableRelationCount"),
                      "  out DesignTableRelationCount: 1"))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "macro call tube GetDesignTableRelation 1 rel").back(),
            "= ok: tube.GetDesignTableRelation: S_OK");
  EXPECT_EQ(ActionOf(Run.output, "fails macro call tube GetDesignTableRelation 2 rel").back().rfind(
                "= failed as expected: GetDesignTableRelation: ", 0),
            0u)
      << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call table GetAttrValueFromPdm item_number"), "  out Value: TUBE-TABLE"))
      << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call tube GetPdmDesignTableRelations dts[1]"),
                      "  element dts.1: KDNScriptRelNode"))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "fails macro call tube GetPdmDesignTableRelations few[2]").back(),
            "= failed as expected: GetPdmDesignTableRelations: E_FAIL");
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The object node answers ChildrenCount and GetPdmChildren from the
// structure children whatever was asked before, and GetChild right after a
// by-class count from that count's relations; indexes outside 1 to the
// count and arrays of another size are refused; a relation node binds a
// macro's object to its ends.
TEST_F(HostScriptMacros, ObjectNodeAnswersDoNotDependOnWhatWasAskedBefore) {
  std::vector<std::string> Lines = BikeFound();
  Lines.insert(Lines.end(),
               {"macro get bike IsLoadedInSession", "macro call bike Load AsSaved false false",
                "macro get bike IsLoadedInSession", "macro call bike GetChildNodeCountForRel \"CAD Structure\"",
                "macro get bike ChildrenCount", "macro call bike GetParentNodeCountForRel \"CAD Structure\"",
                "macro get bike ChildrenCount",
                "macro new KDNScriptRelNode rel", "fails macro call bike GetChild 6 rel", "fails macro call bike GetChild 0 rel",
                "macro call bike GetChild 5 rel", "macro call rel GetAttrValueFromPdm NoSuchAttribute",
                "fails macro call rel GetAttrValueFromPdm \"\"", "macro new KDNScriptObjNode end",
                "macro call rel GetChildObjNode end", "fails macro call rel GetChildObjNode rel",
                "macro call end GetAttrValueFromPdm item_number", "macro call rel GetParentObjNode end",
                "macro call end GetAttrValueFromPdm item_number", "fails macro call bike GetPdmChildren few[2]",
                "macro call bike GetPdmChildren all[5]", "macro call all.1 GetChildObjNode end",
                "macro call end GetAttrValueFromPdm item_number",
                "macro call end GetParentNodeCountForRel \"CAD Structure\"", "macro call end GetChild 1 rel",
                "macro new KDNScriptObjNode above", "macro call rel GetParentObjNode above",
                "macro call above GetAttrValueFromPdm item_number", "fails macro call end GetChild 2 rel",
                "macro call end GetParentNodesForRel \"CAD Structure\" up[1]", "macro new KDNScriptObjNode top",
                "macro call up.1 GetParentObjNode top", "macro call top GetAttrValueFromPdm item_number",
                "macro get top IsCATProduct", "macro call bike GetChildNodesForRel \"CAD Structure\" kids[5]",
                "fails macro call bike GetChildNodesForRel \"CAD Structure\" few[4]", "macro new KDNScriptObjNode kid",
                "macro call kids.1 GetChildObjNode kid", "macro call kid GetAttrValueFromPdm item_number",
                "macro window w", "macro call t SetWindowTitle \"Bike by macro\" w",
                "dump windows", "macro call t UnsetWindowTitle w", "dump windows",
                "macro call t SetKdnToolbarActive true", "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  // The bike found by the query is loaded only once Load has run.
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro get bike IsLoadedInSession", 1), "  out IsLoadedInSession: 0"))
      << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro get bike IsLoadedInSession", 2), "  out IsLoadedInSession: -1"));
  // A by-class count before the children and a parents' count after them
  // leave the children as they are.
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call bike GetChildNodeCountForRel \"CAD Structure\""),
                             "  out Count: 5"))
      << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro get bike ChildrenCount", 1), "  out ChildrenCount: 5"));
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call bike GetParentNodeCountForRel \"CAD Structure\""),
                             "  out Count: 0"));
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro get bike ChildrenCount", 2), "  out ChildrenCount: 5"));
  EXPECT_TRUE(HasText(ActionOf(Run.output, "fails macro call bike GetChild 0 rel"), "= failed as expected: GetChild: "));
  // A relation without the attribute answers S_FALSE and an empty value; a
  // name is required.
  EXPECT_EQ(ActionOf(Run.output, "macro call rel GetAttrValueFromPdm NoSuchAttribute"),
            (std::vector<std::string>{"> macro call rel GetAttrValueFromPdm NoSuchAttribute", "  out Value: ",
                                      "= ok: rel.GetAttrValueFromPdm: S_FALSE"}))
      << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "fails macro call rel GetAttrValueFromPdm \"\""),
                      "= failed as expected: GetAttrValueFromPdm: "))
      << Run.output;
  // Only an object node can stand for an end: a relation node is refused.
  EXPECT_TRUE(HasText(ActionOf(Run.output, "fails macro call rel GetChildObjNode rel"),
                      "= failed as expected: GetChildObjNode: "))
      << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call end GetAttrValueFromPdm item_number", 2),
                             "  out Value: BIKE-100"))
      << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call end GetAttrValueFromPdm item_number", 3),
                             "  out Value: FRAME-110"))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "fails macro call bike GetPdmChildren few[2]").back(),
            "= failed as expected: GetPdmChildren: E_FAIL");
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call bike GetPdmChildren all[5]"), "  element all.5: KDNScriptRelNode"));
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call end GetParentNodeCountForRel \"CAD Structure\""),
                             "  out Count: 1"));
  // The parents' count is what GetChild then indexes: its one relation leads
  // up to the bike, a second index is refused.
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call above GetAttrValueFromPdm item_number"), "  out Value: BIKE-100"))
      << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "fails macro call end GetChild 2 rel"), "= failed as expected: GetChild: "))
      << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call top GetAttrValueFromPdm item_number"), "  out Value: BIKE-100"))
      << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro get top IsCATProduct"), "  out IsCATProduct: -1")) << Run.output;
  // The children of a named relation class fill an array of their number,
  // and only one of that number.
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call bike GetChildNodesForRel \"CAD Structure\" kids[5]"),
                      "  element kids.5: KDNScriptRelNode"))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "fails macro call bike GetChildNodesForRel \"CAD Structure\" few[4]").back(),
            "= failed as expected: GetChildNodesForRel: E_FAIL");
  EXPECT_TRUE(HasText(ActionOf(Run.output, "macro call kid GetAttrValueFromPdm item_number"), "  out Value: FRAME-110"))
      << Run.output;
  EXPECT_TRUE(HasText(ActionOf(Run.output, "dump windows", 1), "Bike by macro")) << Run.output;
  EXPECT_FALSE(HasText(ActionOf(Run.output, "dump windows", 2), "Bike by macro")) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// A claim the server refuses with its reason (another user holds the bike)
// is no failed call: the macro gets S_OK, the error flag and the server's
// text, and the lock stays the other user's.
TEST_F(HostScriptMacros, ARefusedClaimHandsTheServersReasonToTheMacro) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Fixture, "<item key=\"DEMO-P100\" class=\"CAD Product\"",
                                                    "<item key=\"DEMO-P100\" class=\"CAD Product\" lockedBy=\"other\""));
  m_pStore.reset(new kdn_host_test::DemoStore());
  ASSERT_TRUE(m_pStore->SeedWithPassword(Fixture));
  m_PasswordFile = m_pStore->PasswordFile();
  std::vector<std::string> Lines = BikeFound();
  Lines.insert(Lines.end(), {"macro call bike Claim", "macro call t SetKdnToolbarActive true", "dump store"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Claim = ActionOf(Run.output, "macro call bike Claim");
  EXPECT_TRUE(HasText(Claim, "  out HasError: -1")) << Run.output;
  EXPECT_TRUE(HasText(Claim, "    | Error from the PDM server: The object BIKE-100 is checked out by other.")) << Run.output;
  EXPECT_EQ(Claim.back(), "= ok: bike.Claim: S_OK") << Run.output;
  EXPECT_NE(Lock(Run.output, "dump store", 1).find("locked by other"), std::string::npos) << Run.output;
}

// The documents of the session lead a macro to their PDM objects: the
// loaded drawing is a drawing, open, with its document and without product;
// the document needs no saving yet and reads its attributes from PDM; the
// lookups by the document, by its file name (whatever the folder) and by the
// bike's product bind the macro's wrapper to the drawing and the bike; a
// file the session does not hold leaves the wrapper as it was, and a
// product's document is no drawing; a drawing closed since is read no more.
TEST_F(HostScriptMacros, TheSessionsDocumentsLeadToTheirPdmObjects) {
  std::vector<std::string> Lines = BikeFound();
  Lines.insert(Lines.end(),
               {"macro call bike Load AsSaved false false", "macro new KDNScriptQueryObj qd",
                "macro call qd SetType \"CAD Drawing\"", "macro call qd AddAttribute item_number BIKE-100-DRW",
                "macro call qd Execute", "macro new KDNScriptObjNode drawing", "macro call qd GetResult 1 drawing",
                "macro call drawing Load AsSaved false false", "macro get drawing IsCATDrawing",
                "macro get drawing IsCATProduct", "macro get drawing IsLoadedInSession", "macro get drawing Document d",
                "macro get drawing Product none", "macro get drawing CanBeClaimed",
                "macro call t CatDrawingIsModified d", "macro call t GetDrawingAttrValueFromPdm d item_number",
                "macro call t GetDrawingAttrValueFromPdm d NoSuchAttribute", "macro new KDNScriptObjNode found",
                "macro call t GetPdmObjNodeByDrawingDoc d found", "macro call found GetAttrValueFromPdm item_number",
                "macro call t GetPdmObjNodeByFileName /elsewhere/Bike.CATDrawing found",
                "macro call found GetAttrValueFromPdm item_number", "macro product root Bike.CATProduct .",
                "macro call t GetPdmObjNodeByProduct root found", "macro call found GetAttrValueFromPdm item_number",
                "fails macro call t GetPdmObjNodeByFileName /elsewhere/Unknown.CATPart found",
                "macro call found GetAttrValueFromPdm item_number", "macro document bd Bike.CATProduct",
                "fails macro call t GetDrawingAttrValueFromPdm bd item_number", "macro release root",
                "macro release bd", "local close",
                "fails macro call t GetDrawingAttrValueFromPdm d item_number",
                "macro call t SetKdnToolbarActive true", "dump state"});
  const kdn_host_test::ProgramRun Run = m_pStore->RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const auto Out = [&](const std::string& iEcho, int iNth = 1) { return ActionOf(Run.output, iEcho, iNth); };
  // What the drawing is: a drawing, open in the session, with its document
  // and without product.
  EXPECT_TRUE(HasText(Out("macro get drawing IsCATDrawing"), "  out IsCATDrawing: -1")) << Run.output;
  EXPECT_TRUE(HasText(Out("macro get drawing IsCATProduct"), "  out IsCATProduct: 0")) << Run.output;
  EXPECT_TRUE(HasText(Out("macro get drawing IsLoadedInSession"), "  out IsLoadedInSession: -1")) << Run.output;
  EXPECT_TRUE(HasText(Out("macro get drawing Document d"), "  result d: document")) << Run.output;
  EXPECT_TRUE(HasText(Out("macro get drawing Product none"), "  result: nothing")) << Run.output;
  EXPECT_TRUE(HasText(Out("macro get drawing CanBeClaimed"), "  out CanBeClaimed: -1")) << Run.output;
  // Its document: as loaded, no saving needed; its attribute read from PDM.
  EXPECT_TRUE(HasText(Out("macro call t CatDrawingIsModified d"), "  out IsModified: 0")) << Run.output;
  EXPECT_EQ(Out("macro call t GetDrawingAttrValueFromPdm d item_number"),
            (std::vector<std::string>{"> macro call t GetDrawingAttrValueFromPdm d item_number", "  out Message: ",
                                      "  out Value: BIKE-100-DRW", "= ok: t.GetDrawingAttrValueFromPdm: S_OK"}))
      << Run.output;
  EXPECT_EQ(Out("macro call t GetDrawingAttrValueFromPdm d NoSuchAttribute"),
            (std::vector<std::string>{"> macro call t GetDrawingAttrValueFromPdm d NoSuchAttribute",
                                      "  out Message: Attribute not found", "  out Value: ",
                                      "= ok: t.GetDrawingAttrValueFromPdm: S_FALSE"}))
      << Run.output;
  // The lookups bind the macro's wrapper: by the document, by the file name
  // in any folder, by the bike's product; a file the session does not hold
  // fails and the wrapper keeps the bike.
  const char* const Found = "macro call found GetAttrValueFromPdm item_number";
  EXPECT_EQ(Out("macro call t GetPdmObjNodeByDrawingDoc d found").back(), "= ok: t.GetPdmObjNodeByDrawingDoc: S_OK");
  EXPECT_TRUE(HasText(Out(Found, 1), "  out Value: BIKE-100-DRW")) << Run.output;
  EXPECT_EQ(Out("macro call t GetPdmObjNodeByFileName /elsewhere/Bike.CATDrawing found").back(),
            "= ok: t.GetPdmObjNodeByFileName: S_OK")
      << Run.output;
  EXPECT_TRUE(HasText(Out(Found, 2), "  out Value: BIKE-100-DRW")) << Run.output;
  EXPECT_TRUE(HasText(Out(Found, 3), "  out Value: BIKE-100")) << Run.output;
  EXPECT_EQ(Out("fails macro call t GetPdmObjNodeByFileName /elsewhere/Unknown.CATPart found").back().rfind(
                "= failed as expected: GetPdmObjNodeByFileName: ", 0),
            0u)
      << Run.output;
  EXPECT_TRUE(HasText(Out(Found, 4), "  out Value: BIKE-100")) << Run.output;
  // A product's document is no drawing.
  EXPECT_EQ(Out("fails macro call t GetDrawingAttrValueFromPdm bd item_number").back().rfind(
                "= failed as expected: GetDrawingAttrValueFromPdm: ", 0),
            0u)
      << Run.output;
  // The drawing the macro still holds once the session closed it is read no
  // more: a plain failure without a message.
  EXPECT_EQ(Out("fails macro call t GetDrawingAttrValueFromPdm d item_number"),
            (std::vector<std::string>{"> fails macro call t GetDrawingAttrValueFromPdm d item_number",
                                      "= failed as expected: GetDrawingAttrValueFromPdm: E_FAIL"}))
      << Run.output;
  EXPECT_EQ(Out("dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace host_script_macros
