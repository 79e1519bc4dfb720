// The update-PDM command up to its hand-over: the mode it asks for and CATIA's
// window kept disabled only while a modal run goes on (and enabled again on
// every end), the refusal while an asynchronous request runs, the process
// check's marks, and the before-update program started with its arguments
// as an argument vector, whose exit code decides whether the run goes on.
// The update run is a recording stand-in put in place of the real one.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCommandCreation.h"
#include "CATCommandSelector.h"
#include "CATDlgNotifyDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATFrmDesktop.h"
#include "KDNCftResultMessage.h"
#include "KDNContextUtil.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNMessageUtil.h"
#include "KDNRecordingProgramTestSupport.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNUpdatePdmCmd.h"
#include "KDNUpdatePdmCmdTestAccess.h"
#include "KDNUpdatePdmData.h"
#include "KDNUpdatePdmMgrTestBase.h"

CATCommand* fctCreateKDNUpdatePdmCmd(void* pArgument);

namespace {

// The run: notes each Execute with whether CATIA's window was enabled then.
class UpdCmdTestRun : public KDNUpdatePdmMgrTestBase {
  CATDeclareClass;

 public:
  HRESULT Execute() override {
    const CATFrmDesktop::Handle hWindow = CATFrmDesktop::GetActiveWindow();
    m_Calls.push_back(hWindow == 0 ? "Execute" : CATFrmDesktop::IsWindowEnabled(hWindow) ? "Execute, window enabled"
                                                                                         : "Execute, window disabled");
    return m_hrExecute;
  }
  KDNIPdmUpdCtx_var GetDestructingContext() override { return m_spDestructingContext; }
  void SetCalledByScript(CATBoolean bCalledByScript) override { m_bCalledByScript = bCalledByScript; }

  std::vector<std::string> m_Calls;
  HRESULT m_hrExecute = S_OK;
  KDNIPdmUpdCtx_var m_spDestructingContext;
  CATBoolean m_bCalledByScript = FALSE;
};

CATImplementClass(UpdCmdTestRun, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIUpdatePdmMgr, UpdCmdTestRun);

// A running request whose action the test names.
class UpdCmdTestRequest : public KDNGVFakeAsyncRequest {
 public:
  explicit UpdCmdTestRequest(const char* pcAction) : m_usAction(pcAction) {}
  HRESULT GetAction(CATUnicodeString* pusAction) override {
    *pusAction = m_usAction;
    return S_OK;
  }
  CATUnicodeString m_usAction;
};

// The before-update program: notes its arguments and ends with the code the
// test sets.
using UpdCmdTestProgram = kdn_test::RecordingProgram;

class UpdateCmdTest : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    CATDlgNotifyDriver::Reset();
    CATCommandSelector::TakeRecord();
  }
  void TearDown() override {
    KDNSystemCallTestAccess::Install(nullptr);
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "");
    CATCommandSelector::DestroyPending();
    CATApplication::MainApplication()->RunUntilIdle();
    CATCommandSelector::TakeRecord();
    for (UpdCmdTestRun* pRun : m_Runs) pRun->Release();
    m_Runs.clear();
    CATApplicationFrame::DeleteFrame();
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsTest::TearDown();
  }
  void Settings(const std::vector<std::pair<const char*, const char*>>& iSettings) {
    std::string Text = "<settings>";
    for (const auto& Setting : iSettings)
      Text += std::string("<setting name=\"") + Setting.first + "\" value=\"" + Setting.second + "\"/>";
    m_SchemaXml.Add(Text + "</settings>");
    InstallSchema();
  }
  // The command with the recording run in place of the real one.
  KDNUpdatePdmCmd* NewCommand(unsigned char bNewUpdateProcess, unsigned char bRunAsCommand,
                              unsigned char bCalledByScript) {
    KDNUpdatePdmCmd* pCmd = new KDNUpdatePdmCmd(&m_Data, bNewUpdateProcess, bRunAsCommand, bCalledByScript);
    EXPECT_TRUE(!!KDNUpdatePdmCmdTestAccess::Run(pCmd)) << "no update run was made";
    KDNUpdatePdmCmdTestAccess::SetRun(pCmd, KDNIUpdatePdmMgr_var(NewRun()));
    return pCmd;
  }
  UpdCmdTestRun* NewRun() {
    m_Runs.push_back(new UpdCmdTestRun());
    return m_Runs.back();
  }
  UpdCmdTestRun* LastRun() const { return m_Runs.back(); }
  static bool WindowEnabled() { return CATFrmDesktop::IsWindowEnabled(CATFrmDesktop::GetActiveWindow()); }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> Titles;
    for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
      Titles.push_back(Box.title.ConvertToStdString() + ": " + Box.text.ConvertToStdString());
    return Titles;
  }
  static void End(KDNUpdatePdmCmd* pCmd) {
    pCmd->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
  }

  KDNUpdatePdmData m_Data{KDN_PDM_UPDATE_TYPE_NEW_PRODUCT, KDNISynchronizePartManager_var()};
  std::vector<UpdCmdTestRun*> m_Runs;
};

// Who made the command and the two settings decide the mode and whether the
// window is disabled while the run's Execute goes on; after it the window is
// enabled again, and only a command run as a command ends itself.
TEST_F(UpdateCmdTest, TheModeAndTheWindowFollowTheCreatorAndTheSettings) {
  struct Row {
    const char* pcName;
    unsigned char bNew, bRunAsCommand, bScript;
    const char* pcModal;       // "UseModalUpdateCmd", "" missing
    const char* pcDeactivate;  // "DeActivateWindowAtUpdate", "" missing
    int iMode;                 // the mode asked for, -1 none
    const char* pcExecute;
  };
  const Row Rows[] = {
      {"header, modal, window disabled", TRUE, TRUE, FALSE, "", "true", 1, "Execute, window disabled"},
      {"header, modal, window kept", TRUE, TRUE, FALSE, "", "", 1, "Execute, window enabled"},
      {"header, not modal", TRUE, TRUE, FALSE, "false", "true", 0, "Execute, window enabled"},
      {"header, modal in any letter case", TRUE, TRUE, FALSE, "TRUE", "TRUE", 1, "Execute, window disabled"},
      {"synchronise-part re-entry", FALSE, TRUE, FALSE, "", "true", 0, "Execute, window enabled"},
      {"script", TRUE, FALSE, TRUE, "", "true", -1, "Execute, window enabled"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    std::vector<std::pair<const char*, const char*>> Values;
    if (*r.pcModal) Values.push_back({"UseModalUpdateCmd", r.pcModal});
    if (*r.pcDeactivate) Values.push_back({"DeActivateWindowAtUpdate", r.pcDeactivate});
    m_SchemaXml = kdn_current_schema_test::SchemaXml();
    m_SchemaXml.Replace("/tmp/kdn-minimal-xmap", m_ExMap.string()).Add(kSessionSettings);
    Settings(Values);
    CATApplicationFrame::CreateFrame();
    KDNUpdatePdmCmd* pCmd = NewCommand(r.bNew, r.bRunAsCommand, r.bScript);
    EXPECT_EQ(pCmd->GetRequestedStatusChange(), r.iMode);
    EXPECT_TRUE(WindowEnabled()) << "disabled before the command runs";
    EXPECT_EQ(pCmd->Execute(), S_OK);
    EXPECT_EQ(LastRun()->m_Calls, std::vector<std::string>{r.pcExecute});
    EXPECT_TRUE(WindowEnabled()) << "left disabled after the run";
    EXPECT_EQ(pCmd->IsDestructionRequested(), r.bRunAsCommand ? TRUE : FALSE);
    End(pCmd);
    CATApplicationFrame::DeleteFrame();
  }
}

// A run that fails still enables the window, and the failure is the
// command's.
TEST_F(UpdateCmdTest, AFailedRunEnablesTheWindowAndFailsTheCommand) {
  Settings({{"DeActivateWindowAtUpdate", "true"}});
  CATApplicationFrame::CreateFrame();
  KDNUpdatePdmCmd* pCmd = NewCommand(TRUE, TRUE, FALSE);
  LastRun()->m_hrExecute = E_FAIL;
  EXPECT_TRUE(FAILED(pCmd->Execute()));
  CATError::CATCleanLastError();
  EXPECT_EQ(LastRun()->m_Calls, std::vector<std::string>{"Execute, window disabled"});
  EXPECT_TRUE(WindowEnabled());
  End(pCmd);
}

// Picked while an asynchronous request runs, the command answers at once with
// the information that an update still runs and ends; its window was never
// disabled and its run never started. A script's command runs beside the
// request of its own script action only.
TEST_F(UpdateCmdTest, ARunningRequestIsAnsweredWithTheMessageAndTheCommandEnds) {
  Settings({{"DeActivateWindowAtUpdate", "true"}});
  CATApplicationFrame::CreateFrame();
  UpdCmdTestRequest* pRequest = new UpdCmdTestRequest("upload");
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(pRequest), "test");
  pRequest->Release();

  KDNUpdatePdmCmd* pCmd = static_cast<KDNUpdatePdmCmd*>(fctCreateKDNUpdatePdmCmd(&m_Data));
  ASSERT_NE(pCmd, nullptr);
  KDNUpdatePdmCmdTestAccess::SetRun(pCmd, KDNIUpdatePdmMgr_var(NewRun()));
  CATApplication::MainApplication()->RunUntilIdle();
  const std::vector<std::string> Shown = Boxes();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_NE(Shown[0].find("1200"), std::string::npos) << Shown[0];
  EXPECT_TRUE(LastRun()->m_Calls.empty());
  EXPECT_TRUE(WindowEnabled());
  std::vector<std::string> Record;
  for (const CATCommandSelector::Event& Event : CATCommandSelector::TakeRecord())
    Record.push_back(std::string(Event.kind == CATCommandSelector::Event::Ended ? "ended " : "started ") +
                     Event.command);
  EXPECT_EQ(Record, (std::vector<std::string>{"started KDNUpdatePdmCmd", "ended KDNUpdatePdmCmd"}));

  // Called directly by a script: refused the same way beside another action.
  KDNUpdatePdmCmd* pScriptCmd = NewCommand(TRUE, FALSE, TRUE);
  const HRESULT hr = pScriptCmd->Execute();
  ASSERT_TRUE(FAILED(hr));
  CATError* pError = CATError::CATGetLastError(hr);
  ASSERT_NE(pError, nullptr);
  EXPECT_EQ(pError->GetId(), 1200);
  pError->Release();
  EXPECT_TRUE(LastRun()->m_Calls.empty());
  End(pScriptCmd);

  pRequest = new UpdCmdTestRequest("UserScripAction");
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(pRequest), "test");
  pRequest->Release();
  pScriptCmd = NewCommand(TRUE, FALSE, TRUE);
  EXPECT_EQ(pScriptCmd->Execute(), S_OK);
  EXPECT_EQ(LastRun()->m_Calls, std::vector<std::string>{"Execute, window enabled"});
  End(pScriptCmd);
}

// The process check marks the command's start and end on the run's
// destructing context; a command without a run, or a run without that
// context, fails at once.
TEST_F(UpdateCmdTest, TheProcessCheckMarksStartAndEndOnTheDestructingContext) {
  Settings({{"PdmUpdateProcessCheck", "true"}});
  KDNUpdatePdmCmd* pCmd = NewCommand(TRUE, FALSE, FALSE);
  HRESULT hr = pCmd->Execute();
  EXPECT_TRUE(FAILED(hr)) << "no destructing context";
  CATError::CATCleanLastError();
  EXPECT_TRUE(LastRun()->m_Calls.empty());

  ASSERT_EQ(S_OK, KDNContextUtil::CreateContext("test", &LastRun()->m_spDestructingContext, FALSE));
  EXPECT_EQ(pCmd->Execute(), S_OK);
  CATUnicodeString usMark;
  ASSERT_EQ(S_OK, LastRun()->m_spDestructingContext->GetAttr("UpdatePdmCmd Execute", &usMark));
  EXPECT_EQ(usMark.ConvertToStdString(), "end");
  EXPECT_EQ(LastRun()->m_Calls, std::vector<std::string>{"Execute"});
  End(pCmd);

  KDNUpdatePdmCmd* pWithout = new KDNUpdatePdmCmd(nullptr, TRUE, FALSE, FALSE);
  hr = pWithout->Execute();
  ASSERT_TRUE(FAILED(hr));
  CATError* pError = CATError::CATGetLastError(hr);
  ASSERT_NE(pError, nullptr);
  EXPECT_EQ(pError->GetId(), 1002);
  pError->Release();
  End(pWithout);
}

// The before-update program gets the configured line's words and then each
// value as an argument of its own; the run starts only after exit code 0,
// and the window stays disabled while the program runs.
TEST_F(UpdateCmdTest, TheBeforeUpdateProgramDecidesWhetherTheRunStarts) {
  UpdCmdTestProgram Program;
  KDNSystemCallTestAccess::Install(&Program);
  Settings({{"OnBeforeUpdateCB", "&quot;/opt/cb tools/before.sh&quot; --site A"},
            {"DeActivateWindowAtUpdate", "true"}});
  CATApplicationFrame::CreateFrame();
  // The part of the current window lies in a folder whose name holds a blank.
  std::filesystem::create_directories(m_Folder / "my parts");
  const std::string PartPath = (m_Folder / "my parts" / "wheel.CATPart").string();
  CATDocument* pPart = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pPart));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pPart, PartPath.c_str()));
  ASSERT_TRUE(CATIEditor_var(pPart)->GetEditor()->CreateDefaultWindow());
  for (const unsigned long iExitCode : {0ul, 3ul}) {
    SCOPED_TRACE(iExitCode);
    Program.m_iExitCode = iExitCode;
    // Picked by the user: the loop activates the command, which starts the
    // program and waits for its end.
    NewCommand(TRUE, TRUE, FALSE);
    CATApplication::MainApplication()->RunUntilIdle();
    CATCommandSelector::TakeRecord();
    EXPECT_TRUE(LastRun()->m_Calls.empty()) << "the run started before the program ended";
    EXPECT_FALSE(WindowEnabled()) << "the update waits modally for its program";
    bool bEnded = false;
    for (int i = 0; i < 100 && !bEnded; i++) {
      CATApplication::MainApplication()->RunFor(50);
      for (const CATCommandSelector::Event& Event : CATCommandSelector::TakeRecord())
        bEnded = bEnded || Event.kind == CATCommandSelector::Event::Ended;
    }
    ASSERT_TRUE(bEnded);
    if (iExitCode == 0) {
      EXPECT_EQ(LastRun()->m_Calls, std::vector<std::string>{"Execute, window disabled"});
      EXPECT_TRUE(Boxes().empty());
    } else {
      EXPECT_TRUE(LastRun()->m_Calls.empty());
      const std::vector<std::string> Shown = Boxes();
      ASSERT_EQ(Shown.size(), 1u);
      EXPECT_NE(Shown[0].find("1292"), std::string::npos) << Shown[0];
      EXPECT_NE(Shown[0].find('3'), std::string::npos) << Shown[0];
    }
    EXPECT_TRUE(WindowEnabled());
  }
  KDNSystemCallTestAccess::WaitForRuns();
  const std::vector<std::string> Expected = {"/opt/cb tools/before.sh", "--site", "A", "-r", "OnBeforeUpdateCB",
                                             "-f", PartPath};
  EXPECT_EQ(Program.Runs(), (std::vector<std::vector<std::string>>{Expected, Expected}));
  CATApplicationFrame::DeleteFrame();
  CATDocumentServices::Remove(*pPart);
}

// A run that fails after the program: its message is shown the standard way,
// the command ends and the window is enabled again.
TEST_F(UpdateCmdTest, ARunThatFailsAfterTheProgramShowsItsMessageAndEnds) {
  UpdCmdTestProgram Program;
  KDNSystemCallTestAccess::Install(&Program);
  Settings({{"OnBeforeUpdateCB", "/bin/cb"}, {"DeActivateWindowAtUpdate", "true"}});
  CATApplicationFrame::CreateFrame();
  NewCommand(TRUE, TRUE, FALSE);
  LastRun()->m_hrExecute =
      CATError::GetReturn(2, KDNMessageUtil::UpdateStillRunningInformation(), nullptr, __FILE__, __LINE__);
  CATApplication::MainApplication()->RunUntilIdle();
  bool bEnded = false;
  for (int i = 0; i < 100 && !bEnded; i++) {
    CATApplication::MainApplication()->RunFor(50);
    for (const CATCommandSelector::Event& Event : CATCommandSelector::TakeRecord())
      bEnded = bEnded || (Event.kind == CATCommandSelector::Event::Ended && Event.command == "KDNUpdatePdmCmd");
  }
  ASSERT_TRUE(bEnded);
  EXPECT_EQ(LastRun()->m_Calls, std::vector<std::string>{"Execute, window disabled"});
  const std::vector<std::string> Shown = Boxes();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_NE(Shown[0].find("1200"), std::string::npos) << Shown[0];
  EXPECT_TRUE(WindowEnabled());
  KDNSystemCallTestAccess::WaitForRuns();
}

// An empty program setting, the synchronise-part re-entry and the script
// start no program: the run starts at once.
TEST_F(UpdateCmdTest, NoProgramRunsWhenNoneIsConfiguredOrTheCommandIsNoNewUserUpdate) {
  UpdCmdTestProgram Program;
  KDNSystemCallTestAccess::Install(&Program);
  Settings({{"OnBeforeUpdateCB", ""}});
  KDNUpdatePdmCmd* pCmd = NewCommand(TRUE, TRUE, FALSE);
  EXPECT_EQ(pCmd->Execute(), S_OK);
  EXPECT_EQ(LastRun()->m_Calls, std::vector<std::string>{"Execute"});
  End(pCmd);

  m_SchemaXml = kdn_current_schema_test::SchemaXml();
  m_SchemaXml.Replace("/tmp/kdn-minimal-xmap", m_ExMap.string()).Add(kSessionSettings);
  Settings({{"OnBeforeUpdateCB", "/bin/cb"}});
  for (const bool bScript : {false, true}) {
    pCmd = bScript ? NewCommand(TRUE, FALSE, TRUE) : NewCommand(FALSE, TRUE, FALSE);
    EXPECT_EQ(pCmd->Execute(), S_OK);
    EXPECT_EQ(LastRun()->m_Calls, std::vector<std::string>{"Execute"});
    End(pCmd);
  }
  KDNSystemCallTestAccess::WaitForRuns();
  EXPECT_TRUE(Program.Runs().empty());
}

// A session saved locally before: the user is asked whether to go on (the
// saved session is then deleted); No ends the command before its run
// starts, and the saved session stays.
TEST_F(UpdateCmdTest, ALocallySavedSessionIsGivenUpOnlyWhenTheUserGoesOn) {
  const std::filesystem::path Saved = m_ExMap / "KDNSessionContent.kdn";
  const struct {
    int iAnswer;
    std::vector<std::string> Calls;
    bool bSavedAfter;
  } Rows[] = {{CATDlgNotifyDriver::No, {}, true}, {CATDlgNotifyDriver::Yes, {"Execute"}, false}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.iAnswer);
    WriteExMapFile("KDNSessionContent.kdn", "<KDN/>");
    CATDlgNotifyDriver::QueueAnswer(Row.iAnswer);
    KDNUpdatePdmCmd* pCmd = NewCommand(TRUE, TRUE, FALSE);
    EXPECT_EQ(pCmd->Execute(), S_OK);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(LastRun()->m_Calls, Row.Calls);
    EXPECT_EQ(std::filesystem::exists(Saved), Row.bSavedAfter);
    EXPECT_TRUE(pCmd->IsDestructionRequested());
    CATCommandSelector::DestroyPending();
  }
  std::filesystem::remove(Saved);
}

}  // namespace
