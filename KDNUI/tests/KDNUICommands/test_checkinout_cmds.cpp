// The check-out and check-in commands made by class name with the nodes a
// dialog or a run hands over, against the PDM peer: which objects are sent,
// what is asked, what a command driven by code leaves alone, the marks of
// new generations, and the authoring levels compared by their numbers.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "CATDlgNotifyDriver.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "KDNInfoListGlobal.h"
#include "CATIEditor.h"
#include "CATIRedrawEvent.h"
#include "KDNAsyncUpdateSteps.h"
#include "KDNCheckInCmd.h"
#include "KDNCheckOutCmd.h"
#include "KDNCmdCreationArgs.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadSyncTestFixture.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNVisUtil.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNIPdmUpdCtx.h"
#include "CATListValKDNSelectedNodeInfo.h"

namespace {

// F1 editable already, F2 without check-out permission, F3 to check out as
// a new generation, F4 a plain one.
const char* const kCioObjects =
    "F1 (CATPart file ONE.CATPart, pn=ONE, KdnIsEditAllowed=true, KdnIsCheckOutAllowed=true)\n"
    "F2 (CATPart file TWO.CATPart, pn=TWO, KdnIsEditAllowed=false, KdnIsCheckOutAllowed=false)\n"
    "F3 (CATPart file THREE.CATPart, pn=THREE, KdnIsEditAllowed=false, KdnIsCheckOutAllowed=true, "
    "KdnClaimAsNewGeneration=true)\n"
    "F4 (CATPart file FOUR.CATPart, pn=FOUR, KdnIsEditAllowed=false, KdnIsCheckOutAllowed=true)\n";

// The callback programs of a check-in or check-out ("/opt/cb/..."): their
// argument vectors are recorded and they end with the exit code set; every
// other start (the PDM client) runs the peer.
class CioCallbackPrograms : public KDNSystemUtil::InProcessProgram {
 public:
  unsigned long Run(const std::vector<std::string>& iArguments, const std::atomic<bool>& iEnd) override {
    if (iArguments.empty() || iArguments[0].rfind("/opt/cb/", 0) != 0)
      return kdn_peer_test::InProcessPeer(m_PeerFolder).Run(iArguments, iEnd);
    std::lock_guard<std::mutex> Lock(m_Mutex);
    m_Runs.push_back(iArguments);
    return m_iExitCode;
  }
  void Reset(const std::string& iPeerFolder) {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    m_PeerFolder = iPeerFolder;
    m_Runs.clear();
  }
  // The callback starts so far; with bWait, once every run has ended.
  std::vector<std::vector<std::string>> Runs(bool bWait = false) {
    if (bWait) KDNSystemCallTestAccess::WaitForRuns();
    std::lock_guard<std::mutex> Lock(m_Mutex);
    return m_Runs;
  }
  std::atomic<unsigned long> m_iExitCode{0};

 private:
  std::mutex m_Mutex;
  std::string m_PeerFolder;
  std::vector<std::vector<std::string>> m_Runs;
};

class CheckInOutCmds : public LoadSyncTest {
 protected:
  void SetUp() override {
    LoadSyncTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Pdm(kCioObjects));
  }
  void TearDown() override {
    for (CATCommand* pCmd : m_Made) pCmd->RequestDelayedDestruction();
    m_Made.clear();
    LoadSyncTest::TearDown();
  }
  std::string Settings() const override { return m_sSettings; }
  std::string MoreSchema() const override { return m_sSwitches; }
  // The session's own information list, which a new command empties.
  KDNGVFakeGlobal* NewGlobal() const override { return KDNInfoListGlobal::New(); }
  bool HasInfoList() const { return static_cast<KDNInfoListGlobal*>(m_pGlobal)->List() != nullptr; }
  void Reload() { ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches())); }

  // The command of the class for the nodes, as a dialog (bRunAsCommand) or
  // a run that drives it makes it.
  KDNCmd* Make(const char* pcClass, const std::vector<std::string>& iKeys, bool bRunAsCommand) {
    KDNCmdCreationArgs Args;
    for (const std::string& Key : iKeys) Args.PdmNodes.Append(CATBaseUnknown_var(Node(Key)));
    Args.bRunAsCommand = bRunAsCommand;
    Args.bFromQueryDialog = bRunAsCommand;
    KDNCmd* pCmd = dynamic_cast<KDNCmd*>(Args.CreateCommand(pcClass));
    if (pCmd) m_Made.push_back(pCmd);
    return pCmd;
  }
  // The server locks or releases what it is sent.
  void Answers(const char* pcAction, const char* pcFunction, const std::string& iObjects) {
    const kdn_sync_test::PdmTreeText Tree = kdn_sync_test::ReadPdmTreeText(iObjects);
    ASSERT_EQ("", Tree.Error);
    m_pPeer->SetResponse(pcAction, kdn_sync_test::PdmResponseText(Tree, pcFunction));
  }
  // The request texts of the action sent so far.
  std::vector<std::string> Sent(const std::string& iAction) const {
    std::vector<std::string> Texts;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action == iAction)
        for (const auto& Request : Call.requests) Texts.push_back(Request.text);
    return Texts;
  }
  static bool Names(const std::string& iRequest, const std::string& iKey) {
    return iRequest.find(">" + iKey + "<") != std::string::npos || iRequest.find("\"" + iKey + "\"") != std::string::npos;
  }
  bool Marked(const std::string& iKey) const {
    CATBoolean bMarked = FALSE, bExists = FALSE;
    const HRESULT hr = Node(iKey)->GetKdnInfoAttr("KdnCreateNewVersion", &bMarked, FALSE, &bExists);
    CATError::CATCleanLastError();
    return SUCCEEDED(hr) && bExists && bMarked;
  }
  std::string m_sSettings;
  std::string m_sSwitches;
  std::vector<CATCommand*> m_Made;
};

// Levels compare by their numbers: "V5R9" is older than "V5R36", which a
// comparison of the texts gets wrong; texts without numbers compare as texts.
TEST(CheckOutLevels, LevelsCompareByTheirNumbers) {
  struct Case {
    const char* file;
    const char* catia;
    bool older;
  };
  for (const Case& c : std::vector<Case>{{"V5R9", "V5R36", true},
                                         {"V5R36", "V5R36", false},
                                         {"V5R40", "V5R36", false},
                                         {"V5R36SP2", "V5R36", false},
                                         {"V4R99", "V5R1", true},
                                         {"V6R2013", "V5R36", false},
                                         {"abc", "abd", true},
                                         {"abd", "abc", false}})
    EXPECT_EQ(c.older, KDNCheckOutCmd::LevelIsOlder(c.file, c.catia)) << c.file << " vs " << c.catia;
}

// Either command starts the script information afresh when it is made: what
// a macro or an earlier update left there is gone before the command runs.
TEST_F(CheckInOutCmds, EitherCommandEmptiesTheScriptInformationWhenMade) {
  for (const char* pcClass : {"KDNCheckOutCmd", "KDNCheckInCmd"}) {
    SCOPED_TRACE(pcClass);
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetScriptInfoAttr("RootNodeId", "F4"));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetScriptInfoAttr("MacroChoice", "keep?"));
    ASSERT_NE(nullptr, Make(pcClass, {"F4"}, false));
    CATUnicodeString usAll;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetScriptInfoAttrsString(&usAll));
    EXPECT_EQ("", usAll.ConvertToStdString());
  }
}

// A check-out the update run drives: it asks for no activation, shows no
// box even where the settings ask, keeps the run's information list, sends
// only what may be checked out (the editable and the refused are left
// alone without a word), marks the new generation once it is checked out,
// and a second Execute does nothing.
TEST_F(CheckInOutCmds, ACheckOutDrivenByCodeIsNeitherActivatedNorAsks) {
  m_sSettings = Setting("ClaimUnclaimAskUser", "true");
  ASSERT_NO_FATAL_FAILURE(Reload());
  ASSERT_NO_FATAL_FAILURE(Pdm(kCioObjects));
  ASSERT_NO_FATAL_FAILURE(Answers("CheckOut", "checkOut",
                                  "F3 (CATPart file THREE.CATPart, pn=THREE, KdnIsEditAllowed=true)\n"
                                  "F4 (CATPart file FOUR.CATPart, pn=FOUR, KdnIsEditAllowed=true)\n"));
  m_pGlobal->m_InfoList.push_back("I:the run's own entry");
  KDNCmd* pCmd = Make("KDNCheckOutCmd", {"F1", "F2", "F3", "F4"}, false);
  ASSERT_NE(nullptr, pCmd);
  EXPECT_EQ(-1, pCmd->GetRequestedStatusChange()) << "not activated";
  EXPECT_EQ("ok", ErrorKey(pCmd->Execute())) << InfoList();
  const std::vector<std::string> Requests = Sent("CheckOut");
  ASSERT_EQ(1u, Requests.size());
  EXPECT_TRUE(Names(Requests[0], "F3") && Names(Requests[0], "F4")) << Requests[0];
  EXPECT_FALSE(Names(Requests[0], "F1") || Names(Requests[0], "F2")) << Requests[0];
  EXPECT_TRUE(Boxes().empty());
  EXPECT_NE(std::string::npos, InfoList().find("the run's own entry")) << InfoList();
  EXPECT_TRUE(Marked("F3"));
  EXPECT_FALSE(Marked("F4"));
  EXPECT_EQ("ok", ErrorKey(pCmd->Execute()));
  EXPECT_EQ(1u, Sent("CheckOut").size()) << "a command runs once";
}

// A check-out a dialog makes runs as a command: it asks for its activation;
// the new generation forces the confirmation, and declining it sends
// nothing and leaves no mark on the object.
TEST_F(CheckInOutCmds, ADeclinedNewGenerationLeavesNoMark) {
  KDNCmd* pCmd = Make("KDNCheckOutCmd", {"F3"}, true);
  ASSERT_NE(nullptr, pCmd);
  EXPECT_EQ(0, pCmd->GetRequestedStatusChange()) << "activated (exclusive mode)";
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  EXPECT_EQ("ok", ErrorKey(pCmd->Execute())) << InfoList();
  const std::vector<std::string> Shown = Boxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_NE(std::string::npos, Shown[0].find("new generation")) << Shown[0];
  EXPECT_TRUE(Sent("CheckOut").empty());
  EXPECT_FALSE(Marked("F3"));
}

// Objects in a state the site warns about ("WarnClaimStates", the state
// read from the attribute the session names) are listed in a question
// before the check-out: No checks nothing out, Yes checks it out. A state
// not in the list asks nothing.
TEST_F(CheckInOutCmds, AReleasedObjectIsAskedAboutBeforeTheCheckOut) {
  m_sSettings = Setting("WarnClaimStates", "Released|Obsolete");
  // The question lists the objects by their descriptions.
  m_sSwitches = "<object name=\"Sheet\" displayName=\"Sheet\" icon=\"I_Kdn\">"
                "<description><descAttribute name=\"item_number\"/></description></object>";
  ASSERT_NO_FATAL_FAILURE(Reload());
  ASSERT_NO_FATAL_FAILURE(Session({{"CADFilesStateAttr", "state"}}));
  ASSERT_NO_FATAL_FAILURE(
      Pdm("R1 (Sheet file DONE.CATPart, pn=DONE, @item_number=DONE, @state=Released, KdnIsEditAllowed=false, "
          "KdnIsCheckOutAllowed=true)\n"
          "R2 (Sheet file WIP.CATPart, pn=WIP, @item_number=WIP, @state=Preliminary, KdnIsEditAllowed=false, "
          "KdnIsCheckOutAllowed=true)\n"));
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int answer;
    size_t boxes;  // the questions shown
    bool sent;     // a check-out request went out
  };
  // In this order: a check-out that went out leaves its object editable.
  for (const Case& c : std::vector<Case>{{"not released", {"R2"}, CATDlgNotifyDriver::No, 0u, true},
                                         {"released, No", {"R1"}, CATDlgNotifyDriver::No, 1u, false},
                                         {"released, Yes", {"R1"}, CATDlgNotifyDriver::Yes, 1u, true}}) {
    SCOPED_TRACE(c.name);
    const size_t iSentBefore = Sent("CheckOut").size();
    // The server locks what it is sent.
    ASSERT_NO_FATAL_FAILURE(Answers("CheckOut", "checkOut",
                                    c.keys[0] == "R1"
                                        ? "R1 (Sheet file DONE.CATPart, pn=DONE, KdnIsEditAllowed=true)\n"
                                        : "R2 (Sheet file WIP.CATPart, pn=WIP, KdnIsEditAllowed=true)\n"));
    KDNCmd* pCmd = Make("KDNCheckOutCmd", c.keys, true);
    ASSERT_NE(nullptr, pCmd);
    if (c.boxes > 0) CATDlgNotifyDriver::QueueAnswer(c.answer);
    EXPECT_EQ("ok", ErrorKey(pCmd->Execute())) << InfoList();
    const std::vector<std::string> Shown = Boxes();
    ASSERT_EQ(c.boxes, Shown.size());
    if (c.boxes > 0) {
      EXPECT_NE(std::string::npos, Shown[0].find("released")) << Shown[0];
      EXPECT_NE(std::string::npos, Shown[0].find("DONE")) << Shown[0];
    }
    const std::vector<std::string> Requests = Sent("CheckOut");
    ASSERT_EQ(iSentBefore + (c.sent ? 1u : 0u), Requests.size());
    if (c.sent)
      for (const std::string& Key : c.keys) EXPECT_TRUE(Names(Requests.back(), Key)) << Requests.back();
  }
}

// Nothing left to check out or in: the command fails with the message of
// the kind, and nothing is sent.
TEST_F(CheckInOutCmds, NothingToCheckOutOrInFailsWithItsMessage) {
  KDNCmd* pOut = Make("KDNCheckOutCmd", {"F1", "F2"}, false);
  ASSERT_NE(nullptr, pOut);
  EXPECT_EQ("KDNMessageUtil.LockNotAllowed_1131", ErrorKey(pOut->Execute()));
  // Nobody has checked out any of these.
  KDNCmd* pIn = Make("KDNCheckInCmd", {"F2", "F4"}, false);
  ASSERT_NE(nullptr, pIn);
  EXPECT_EQ("KDNMessageUtil.UnlockNotAllowed_1132", ErrorKey(pIn->Execute()));
  EXPECT_TRUE(Sent("CheckOut").empty());
  EXPECT_TRUE(Sent("CheckIn").empty());
  EXPECT_TRUE(Boxes().empty());
}

// The check-in sends the checked-out objects the server allows, and the
// answer's permissions reach the session's graph.
TEST_F(CheckInOutCmds, TheCheckInSendsTheAllowedCheckedOutObjects) {
  ASSERT_NO_FATAL_FAILURE(
      Pdm("G1 (CATPart file G1.CATPart, pn=G1, KdnIsEditAllowed=true, KdnIsCheckedOutBy=demo, KdnIsCheckInAllowed=true)\n"
          "G2 (CATPart file G2.CATPart, pn=G2, KdnIsEditAllowed=false, KdnIsCheckedOutBy=other, "
          "KdnIsCheckInAllowed=false)\n"
          // Allowed, but nobody has it checked out: nothing to check in.
          "G3 (CATPart file G3.CATPart, pn=G3, KdnIsEditAllowed=false, KdnIsCheckedOutBy=, "
          "KdnIsCheckInAllowed=true)\n"
          "G4 (CATPart file G4.CATPart, pn=G4, KdnIsEditAllowed=true, KdnIsCheckedOutBy=demo)\n"));
  // The documents of the objects the answer names follow it: G1 asked for,
  // G4 checked in with it by the server.
  CATDocument* pG1 = nullptr;
  CATDocument* pG4 = nullptr;
  ASSERT_FALSE(!Catia("G1.CATPart\n", &pG1));
  ASSERT_FALSE(!Catia("G4.CATPart\n", &pG4));
  ASSERT_TRUE(pG1 && pG4);
  pG1->SetReadOnly(FALSE);
  pG4->SetReadOnly(FALSE);
  ASSERT_NO_FATAL_FAILURE(
      Answers("CheckIn", "checkIn",
              "G1 (CATPart file G1.CATPart, pn=G1, KdnIsEditAllowed=false, KdnIsCheckedOutBy=)\n"
              "G4 (CATPart file G4.CATPart, pn=G4, KdnIsEditAllowed=false, KdnIsCheckedOutBy=)\n"));
  KDNCmd* pCmd = Make("KDNCheckInCmd", {"G1", "G2", "G3"}, false);
  ASSERT_NE(nullptr, pCmd);
  EXPECT_EQ("ok", ErrorKey(pCmd->Execute())) << InfoList();
  const std::vector<std::string> Requests = Sent("CheckIn");
  ASSERT_EQ(1u, Requests.size());
  EXPECT_TRUE(Names(Requests[0], "G1")) << Requests[0];
  EXPECT_FALSE(Names(Requests[0], "G2")) << Requests[0];
  EXPECT_FALSE(Names(Requests[0], "G3")) << Requests[0];
  CATBoolean bEdit = TRUE, bExists = FALSE;
  ASSERT_EQ(S_OK, Node("G1")->GetKdnInfoAttr("KdnIsEditAllowed", &bEdit, FALSE, &bExists));
  EXPECT_TRUE(bExists);
  EXPECT_FALSE(bEdit);
  EXPECT_TRUE(pG1->IsReadOnly());
  EXPECT_TRUE(pG4->IsReadOnly()) << "the answer checked G4 in as well";
}

// A check-in behind a before-callback program waits for its end: an exit
// code other than 0 sends nothing and tells the user the code; exit code 0
// checks the objects in, then starts the after-callback with its input file
// in the exchange folder. Either way the command ends.
TEST_F(CheckInOutCmds, TheCheckInWaitsForItsBeforeCallback) {
  // The callback programs are recorded, every other start goes to the peer.
  // It outlives the test: the peer's end waits for its runs.
  static CioCallbackPrograms Program;
  Program.Reset(m_pPeer->PeerFolder());
  KDNSystemCallTestAccess::Install(&Program);
  m_sSettings = Setting("OnBeforeUnclaimCB", "/opt/cb/before") + Setting("OnAfterUnclaimCB", "/opt/cb/after");
  ASSERT_NO_FATAL_FAILURE(Reload());
  ASSERT_NO_FATAL_FAILURE(
      Pdm("G1 (CATPart file G1.CATPart, pn=G1, KdnIsEditAllowed=true, KdnIsCheckedOutBy=demo, KdnIsCheckInAllowed=true)\n"));
  ASSERT_NO_FATAL_FAILURE(
      Answers("CheckIn", "checkIn", "G1 (CATPart file G1.CATPart, pn=G1, KdnIsEditAllowed=false, KdnIsCheckedOutBy=)\n"));
  const std::string InputFile = m_pPeer->ExchangeFolder() + "/OnAfterUnlaimCB.txt";
  struct Row {
    unsigned long iExitCode;
    size_t iRuns;      // programs started: the before-callback, then the after-callback
    size_t iCheckIns;  // check-in requests sent so far
  };
  // The refused run first: the object is still checked out for the second.
  const Row Rows[] = {{2ul, 1u, 0u}, {0ul, 3u, 1u}};
  for (const Row& Case : Rows) {
    SCOPED_TRACE(Case.iExitCode);
    Program.m_iExitCode = Case.iExitCode;
    CATDlgNotifyDriver::TakeShownBoxes();
    KDNCmdCreationArgs Args;
    Args.PdmNodes.Append(CATBaseUnknown_var(Node("G1")));
    KDNCmd* pCmd = dynamic_cast<KDNCmd*>(Args.CreateCommand("KDNCheckInCmd"));
    ASSERT_NE(nullptr, pCmd);
    const HRESULT hr = pCmd->Execute();
    EXPECT_TRUE(SUCCEEDED(hr)) << ErrorKey(hr);
    EXPECT_EQ(Case.iCheckIns == 0 ? 0u : Case.iCheckIns - 1, Sent("CheckIn").size()) << "sent before the program ended";
    std::vector<std::string> Shown;
    for (int i = 0; i < 100 && Program.Runs().size() < Case.iRuns; i++) CATApplication::MainApplication()->RunFor(50);
    // The continuation runs on the main loop after the program's end.
    for (int i = 0; i < 100 && Shown.empty() && Case.iExitCode != 0; i++) {
      CATApplication::MainApplication()->RunFor(50);
      for (const std::string& Box : Boxes()) Shown.push_back(Box);
    }
    CATApplication::MainApplication()->RunUntilIdle();
    for (const std::string& Box : Boxes()) Shown.push_back(Box);
    const std::vector<std::vector<std::string>> Runs = Program.Runs(true);
    ASSERT_EQ(Case.iRuns, Runs.size()) << ::testing::PrintToString(Runs);
    ASSERT_FALSE(Runs.back().empty());
    EXPECT_EQ(Case.iCheckIns, Sent("CheckIn").size());
    CATBoolean bEdit = FALSE, bExists = FALSE;
    ASSERT_EQ(S_OK, Node("G1")->GetKdnInfoAttr("KdnIsEditAllowed", &bEdit, FALSE, &bExists));
    EXPECT_EQ(Case.iExitCode != 0, bEdit != 0);
    if (Case.iExitCode != 0) {
      EXPECT_EQ("/opt/cb/before", Runs.back()[0]);
      ASSERT_EQ(1u, Shown.size());
      EXPECT_NE(std::string::npos, Shown[0].find("1292")) << Shown[0];
      EXPECT_NE(std::string::npos, Shown[0].find('2')) << Shown[0];
      EXPECT_FALSE(std::filesystem::exists(InputFile));
    } else {
      EXPECT_TRUE(Shown.empty()) << Shown.front();
      const std::vector<std::string> Expected = {"/opt/cb/after", "-r", "OnAfterUnclaimCB", "-inputFile", InputFile};
      EXPECT_EQ(Expected, Runs.back());
      EXPECT_TRUE(std::filesystem::exists(InputFile));
    }
    CATCommandSelector::DestroyPending();
  }
}

// After the server has checked the objects out, a step that fails (here
// the after-callback's input file, a folder in its way) is a warning: the
// command succeeds, the answer is in the graph, the user reads why the
// program did not run.
TEST_F(CheckInOutCmds, AFailureAfterTheServersAnswerIsAWarning) {
  m_sSettings = Setting("OnAfterClaimCB", "/bin/true");
  ASSERT_NO_FATAL_FAILURE(Reload());
  ASSERT_NO_FATAL_FAILURE(Pdm(kCioObjects));
  ASSERT_NO_FATAL_FAILURE(
      Answers("CheckOut", "checkOut", "F4 (CATPart file FOUR.CATPart, pn=FOUR, KdnIsEditAllowed=true)\n"));
  std::filesystem::create_directories(m_pPeer->ExchangeFolder() + "/OnAfterClaimCB.txt/in-the-way");
  KDNCmd* pCmd = Make("KDNCheckOutCmd", {"F4"}, false);
  ASSERT_NE(nullptr, pCmd);
  EXPECT_EQ("ok", ErrorKey(pCmd->Execute())) << InfoList();
  EXPECT_EQ(1u, Sent("CheckOut").size());
  CATBoolean bEdit = FALSE, bExists = FALSE;
  ASSERT_EQ(S_OK, Node("F4")->GetKdnInfoAttr("KdnIsEditAllowed", &bEdit, FALSE, &bExists));
  EXPECT_TRUE(bEdit);
  EXPECT_NE(std::string::npos, InfoList().find("The action was done in PDM")) << InfoList();
}

// The product tree after a check-out, when the session asks for it (a tree
// icon method): with a product window current only its product is redrawn,
// with another window current every product window; without the method
// nothing is.
TEST_F(CheckInOutCmds, TheProductTreeIsRefreshedAfterTheCheckOutWhenTheSessionAsks) {
  struct Row {
    const char* what;
    bool refresh;         // the session names a tree icon method
    int current;          // the current window: 1 the first assembly's, 2 the second's, 0 a part's
    const char* redrawn;  // the assemblies and parts redrawn
  };
  const Row Rows[] = {
      {"a product window current", true, 1, "ASM1 FOUR"},
      {"a part window current", true, 0, "ASM1 FOUR ASM2"},
      {"no tree refresh in the session", false, 1, ""},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.what);
    Session(r.refresh ? KDNSessionAttrs{{"CustomMethod_CadTreeIconInfo", "IconInfo"}} : KDNSessionAttrs{});
    ASSERT_NO_FATAL_FAILURE(Pdm(kCioObjects));
    CATDocument* pAsm1 = nullptr;
    CATDocument* pAsm2 = nullptr;
    CATDocument* pPart = nullptr;
    const CATIProduct_var spAsm1 = Catia("ASM1.CATProduct\n  Four.1 FOUR.CATPart\n", &pAsm1);
    const CATIProduct_var spAsm2 = Catia("ASM2.CATProduct\n", &pAsm2);
    ASSERT_FALSE(!Catia("ONE.CATPart\n", &pPart));
    ASSERT_TRUE(pAsm1 && pAsm2 && pPart && !!spAsm1 && !!spAsm2);
    CATFrmWindow* pWindows[3] = {};
    CATDocument* pDocuments[3] = {pPart, pAsm1, pAsm2};
    for (int i = 0; i < 3; i++) {
      pWindows[i] = CATIEditor_var(pDocuments[i])->GetEditor()->CreateDefaultWindow();
      ASSERT_NE(nullptr, pWindows[i]);
    }
    CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindows[r.current]);
    CATListValCATBaseUnknown_var Four;
    ASSERT_EQ(S_OK, KDNIPsnNode_var(spAsm1)->GetDirectChildren(&Four, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE,
                                                                 TRUE, KDN_CONTEXT_PROCESS_DEFAULT));
    ASSERT_EQ(1, Four.Size());
    const std::vector<std::pair<const char*, CATIRedrawEvent_var>> Watched = {
        {"ASM1", CATIRedrawEvent_var(spAsm1)}, {"FOUR", CATIRedrawEvent_var(Four[1])},
        {"ASM2", CATIRedrawEvent_var(spAsm2)}};
    std::vector<int> Before;
    for (const auto& W : Watched) {
      ASSERT_TRUE(!!W.second) << W.first;
      Before.push_back(W.second->GetRedrawCount());
    }
    ASSERT_NO_FATAL_FAILURE(
        Answers("CheckOut", "checkOut", "F4 (CATPart file FOUR.CATPart, pn=FOUR, KdnIsEditAllowed=true)\n"));
    KDNCmd* pCmd = Make("KDNCheckOutCmd", {"F4"}, false);
    ASSERT_NE(nullptr, pCmd);
    EXPECT_EQ("ok", ErrorKey(pCmd->Execute())) << InfoList();
    std::string Redrawn;
    for (size_t i = 0; i < Watched.size(); i++)
      if (Watched[i].second->GetRedrawCount() > Before[i])
        Redrawn += std::string(Redrawn.empty() ? "" : " ") + Watched[i].first;
    EXPECT_EQ(r.redrawn, Redrawn);
    for (CATDocument* pDocument : pDocuments) CATDocumentServices::Remove(*pDocument);
  }
}

// The documents follow exactly the objects asked for that the answer names.
// The answer of the first check-out names the object asked for (FOUR) and
// one the user did not ask for (THREE, whose document stays read-only). The
// second asks for THREE and FOUR, and the answer names FOUR alone: THREE is
// read again from PDM, which has it checked out now, its document follows,
// and a warning names it.
TEST_F(CheckInOutCmds, TheDocumentsFollowOnlyTheRequestedObjectsTheAnswerNames) {
  CATDocument* pThree = nullptr;
  CATDocument* pFour = nullptr;
  ASSERT_FALSE(!Catia("THREE.CATPart\n", &pThree));
  ASSERT_FALSE(!Catia("FOUR.CATPart\n", &pFour));
  ASSERT_TRUE(pThree && pFour);
  pThree->SetReadOnly(TRUE);
  pFour->SetReadOnly(TRUE);
  ASSERT_NO_FATAL_FAILURE(Answers("CheckOut", "checkOut",
                                  "F3 (CATPart file THREE.CATPart, pn=THREE, KdnIsEditAllowed=true)\n"
                                  "F4 (CATPart file FOUR.CATPart, pn=FOUR, KdnIsEditAllowed=true)\n"));
  KDNCmd* pFirst = Make("KDNCheckOutCmd", {"F4"}, false);
  ASSERT_NE(nullptr, pFirst);
  EXPECT_EQ("ok", ErrorKey(pFirst->Execute())) << InfoList();
  EXPECT_FALSE(pFour->IsReadOnly());
  EXPECT_TRUE(pThree->IsReadOnly()) << "the user did not ask for THREE";
  EXPECT_TRUE(Sent("Query").empty());

  pFour->SetReadOnly(TRUE);
  ASSERT_NO_FATAL_FAILURE(Pdm("F3 (CATPart file THREE.CATPart, pn=THREE, KdnIsEditAllowed=false, "
                              "KdnIsCheckOutAllowed=true)\n"
                              "F4 (CATPart file FOUR.CATPart, pn=FOUR, KdnIsEditAllowed=false, "
                              "KdnIsCheckOutAllowed=true)\n"));
  ASSERT_NO_FATAL_FAILURE(
      Answers("CheckOut", "checkOut", "F4 (CATPart file FOUR.CATPart, pn=FOUR, KdnIsEditAllowed=true)\n"));
  ASSERT_NO_FATAL_FAILURE(
      Answers("Query", "query", "F3 (CATPart file THREE.CATPart, pn=THREE, KdnIsEditAllowed=true)\n"));
  KDNCmd* pSecond = Make("KDNCheckOutCmd", {"F3", "F4"}, false);
  ASSERT_NE(nullptr, pSecond);
  EXPECT_EQ("ok", ErrorKey(pSecond->Execute())) << InfoList();
  EXPECT_FALSE(pFour->IsReadOnly());
  EXPECT_FALSE(pThree->IsReadOnly()) << "read again: PDM has THREE checked out";
  const std::vector<std::string> Queries = Sent("Query");
  ASSERT_EQ(1u, Queries.size());
  EXPECT_TRUE(Names(Queries[0], "F3")) << Queries[0];
  EXPECT_NE(std::string::npos, InfoList().find("did not name these objects")) << InfoList();
}

// With the authoring-level check a file saved at an older level ("V5R9"
// under "V5R36") is asked about; No checks nothing out. Driven by code,
// nobody is asked: the old file is left out and named in an information,
// the others are checked out.
TEST_F(CheckInOutCmds, OldAuthoringLevelsAreAskedAboutOrLeftOut) {
  m_sSwitches = "<checkAuthoringToolVersion value=\"true\"/>";
  ASSERT_NO_FATAL_FAILURE(Reload());
  ASSERT_NO_FATAL_FAILURE(Session({{"AuthoringToolVersionAttr", "authoring_level"}}));
  // The running level for this test only.
  int iVersion = 0, iRelease = 0, iServicePack = 0, iHotFix = 0;
  CATUnicodeString usBuildDate;
  KDNGlobVarsUtil::GetCatiaInformation(&iVersion, &iRelease, &iServicePack, &iHotFix, &usBuildDate);
  struct LevelBack {
    int v, r, s, h;
    CATUnicodeString d;
    ~LevelBack() { KDNGlobVarsUtil::SetCatiaInformation(v, r, s, h, d); }
  } Back{iVersion, iRelease, iServicePack, iHotFix, usBuildDate};
  KDNGlobVarsUtil::SetCatiaInformation(5, 36, 0, 0, "");
  ASSERT_NO_FATAL_FAILURE(
      Pdm("H1 (CATPart file OLD.CATPart, pn=OLD, @authoring_level=V5R9, KdnIsEditAllowed=false, "
          "KdnIsCheckOutAllowed=true)\n"
          "H2 (CATPart file NEW.CATPart, pn=NEW, @authoring_level=V5R36, KdnIsEditAllowed=false, "
          "KdnIsCheckOutAllowed=true)\n"));
  ASSERT_NO_FATAL_FAILURE(
      Answers("CheckOut", "checkOut", "H2 (CATPart file NEW.CATPart, pn=NEW, KdnIsEditAllowed=true)\n"));
  KDNCmd* pAsked = Make("KDNCheckOutCmd", {"H1", "H2"}, true);
  ASSERT_NE(nullptr, pAsked);
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  EXPECT_EQ("ok", ErrorKey(pAsked->Execute())) << InfoList();
  const std::vector<std::string> Shown = Boxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_NE(std::string::npos, Shown[0].find("OLD.CATPart")) << Shown[0];
  EXPECT_EQ(std::string::npos, Shown[0].find("NEW.CATPart")) << Shown[0];
  EXPECT_TRUE(Sent("CheckOut").empty());

  KDNCmd* pDriven = Make("KDNCheckOutCmd", {"H1", "H2"}, false);
  ASSERT_NE(nullptr, pDriven);
  EXPECT_EQ("ok", ErrorKey(pDriven->Execute())) << InfoList();
  EXPECT_TRUE(Boxes().empty());
  const std::vector<std::string> Requests = Sent("CheckOut");
  ASSERT_EQ(1u, Requests.size());
  EXPECT_TRUE(Names(Requests[0], "H2")) << Requests[0];
  EXPECT_FALSE(Names(Requests[0], "H1")) << Requests[0];
  EXPECT_NE(std::string::npos, InfoList().find("OLD.CATPart")) << InfoList();
}

// The update run's check-in of the files it uploaded, the library's own
// step: without a running request the check-in command checks in at once,
// asking nothing even where the settings ask and leaving the run's
// information list alone; a check-in the user starts empties the list first.
TEST_F(CheckInOutCmds, TheUpdatesCheckInGoesThroughTheCommand) {
  m_sSettings = Setting("ClaimUnclaimAskUser", "true");
  ASSERT_NO_FATAL_FAILURE(Reload());
  ASSERT_NO_FATAL_FAILURE(
      Pdm("G1 (CATPart file G1.CATPart, pn=G1, KdnIsEditAllowed=true, KdnIsCheckedOutBy=demo, KdnIsCheckInAllowed=true)\n"));
  ASSERT_NO_FATAL_FAILURE(
      Answers("CheckIn", "checkIn", "G1 (CATPart file G1.CATPart, pn=G1, KdnIsEditAllowed=false, KdnIsCheckedOutBy=)\n"));
  ASSERT_EQ(S_OK, m_pGlobal->AddInformationToInfoListDialog("the run's own entry"));
  CATListValCATBaseUnknown_var Nodes;
  Nodes.Append(CATBaseUnknown_var(Node("G1")));
  EXPECT_EQ("ok", ErrorKey(KDNAsyncUpdateSteps::Get().ExecuteCheckIn(Nodes))) << InfoList();
  EXPECT_EQ(1u, Sent("CheckIn").size());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(HasInfoList()) << "the run's list stays";
  CATCommandSelector::DestroyPending();

  // A check-in the user starts is a new command: the earlier list goes
  // before it runs (with nothing left to check in, it then says so).
  KDNCmdCreationArgs Args;
  Args.PdmNodes = Nodes;
  Args.bRunAsCommand = true;
  Args.bFromQueryDialog = true;
  ASSERT_NE(nullptr, Args.CreateCommand("KDNCheckInCmd"));
  EXPECT_FALSE(HasInfoList());
  CATApplication::MainApplication()->RunUntilIdle();
  Boxes();
  CATCommandSelector::DestroyPending();
  EXPECT_EQ(1u, Sent("CheckIn").size());
}

// What the check-in and check-out act on when nothing is handed over: in a
// part window the part document itself, whatever is selected there; in a
// product window with nothing selected, nothing.
TEST_F(CheckInOutCmds, APartWindowSelectsItsOwnDocument) {
  ASSERT_NO_FATAL_FAILURE(Pdm(kCioObjects));
  CATDocument* pAsm = nullptr;
  CATDocument* pPart = nullptr;
  ASSERT_FALSE(!Catia("ASM1.CATProduct\n  Four.1 FOUR.CATPart\n", &pAsm));
  ASSERT_FALSE(!Catia("ONE.CATPart\n", &pPart));
  ASSERT_TRUE(pAsm && pPart);
  CATFrmWindow* pPartWindow = CATIEditor_var(pPart)->GetEditor()->CreateDefaultWindow();
  CATFrmWindow* pAsmWindow = CATIEditor_var(pAsm)->GetEditor()->CreateDefaultWindow();
  ASSERT_TRUE(pPartWindow && pAsmWindow);

  CATListValKDNSelectedNodeInfo Records;
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pPartWindow);
  ASSERT_EQ(S_OK, KDNVisUtil::GetSelectedNodes(&Records, FALSE, KDNIPdmUpdCtx_var()));
  ASSERT_EQ(1, Records.Size());
  unsigned char bCatia = FALSE;
  CATIProduct_var spProduct;
  ASSERT_EQ(S_OK, Records[1].WasSelectedInCatiaWindow(&bCatia, &spProduct, nullptr, nullptr, nullptr));
  EXPECT_TRUE(bCatia);
  ASSERT_FALSE(!spProduct);
  EXPECT_EQ("ONE", spProduct->GetPartNumber().ConvertToStdString());

  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pAsmWindow);
  ASSERT_EQ(S_OK, KDNVisUtil::GetSelectedNodes(&Records, FALSE, KDNIPdmUpdCtx_var()));
  EXPECT_EQ(0, Records.Size());
  for (CATDocument* pDocument : {pPart, pAsm}) CATDocumentServices::Remove(*pDocument);
}

}  // namespace
