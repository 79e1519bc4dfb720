// The command base on the stand-in's loop and selector: a command's life from
// activation to its end, the refusal while an asynchronous request is
// registered, the session clean-up that waits for the request, and the one
// rule by which a caught error reaches the user.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCallbackManager.h"
#include "CATCommandSelector.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgUtility.h"
#include "CATSettingRepository.h"
#include "KDNCacheModeUtil.h"
#include "KDNCmd.h"
#include "KDNCommandCompletedNotif.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNInfoListDialog.h"
#include "KDNInformation.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNWarning.h"

namespace {

// One log shared by the commands and the tests; as a function-local static it exists from its
// first use, and commands still write to it from their destructors.
std::vector<std::string>& Log() {
  static std::vector<std::string> s_Log;
  return s_Log;
}

// A small command: Execute answers what it is told and notes each step.
class LifeCmd : public KDNCmd {
 public:
  LifeCmd(const char* iName, HRESULT iResult, bool iRunBesideRequest = false)
      : KDNCmd(iName, FALSE, FALSE, FALSE, TRUE), m_Name(iName), m_Result(iResult), m_bRunBesideRequest(iRunBesideRequest) {}
  // Marks the real destruction, which comes later than the request for it; the expected logs rely
  // on that difference.
  ~LifeCmd() override { Log().push_back(m_Name + " destroyed"); }
  HRESULT Execute() override {
    Log().push_back(m_Name + " executed");
    return m_Result;
  }
  CATStatusChangeRC Cancel(CATCommand* iFrom, CATNotification* iNotification) override {
    Log().push_back(m_Name + " cancelled");
    return KDNCmd::Cancel(iFrom, iNotification);
  }
  // Start casts this member to CATSubscriberMethod, so the parameter list has to stay that of a
  // callback: the cast hides a mismatch from the compiler.
  void OnCompleted(CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) {
    Log().push_back(m_Name + " completed");
  }

 protected:
  // S_OK lets the command go on although a request is registered; otherwise the base class
  // decides, and it refuses.
  HRESULT DealWithAsyncPdmRequestActivation() override {
    return m_bRunBesideRequest ? S_OK : KDNCmd::DealWithAsyncPdmRequestActivation();
  }

 private:
  std::string m_Name;
  HRESULT m_Result;
  bool m_bRunBesideRequest;
};

// A command made as a header makes it: queued for activation in exclusive
// mode; its completion noted.
LifeCmd* Start(const char* iName, HRESULT iResult, bool iRunBesideRequest = false) {
  // The command subscribes to its own completion, and does so before activation is requested, so
  // that a completion in the first loop run is not missed.
  LifeCmd* pCmd = new LifeCmd(iName, iResult, iRunBesideRequest);
  ::AddCallback(pCmd, pCmd, KDNCommandCompletedNotif::GetNotificationName(),
                (CATSubscriberMethod)&LifeCmd::OnCompleted, nullptr);
  // This only queues the activation: Execute runs in the next RunLoop. The returned pointer is
  // borrowed and goes stale once the loop has destroyed the command.
  pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}

void RunLoop() { CATApplication::MainApplication()->RunUntilIdle(); }

// Taking the record empties it, so each call covers what happened since the previous one, for
// example "started A, ended A".
std::string Record() {
  std::string Text;
  for (const CATCommandSelector::Event& Event : CATCommandSelector::TakeRecord()) {
    if (!Text.empty()) Text += ", ";
    Text += Event.kind == CATCommandSelector::Event::Started     ? "started "
            : Event.kind == CATCommandSelector::Event::Cancelled ? "cancelled "
                                                                 : "ended ";
    Text += Event.command;
  }
  return Text;
}

std::string Joined(const std::vector<std::string>& iLines) {
  std::string Text;
  for (const std::string& Line : iLines) Text += (Text.empty() ? "" : ", ") + Line;
  return Text;
}

// Gives "title: text" for each box, joined by " | ". The boxes are used up, so a later "" means
// that no new one appeared.
std::string Boxes() {
  std::string Text;
  for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes()) {
    if (!Text.empty()) Text += " | ";
    Text += Box.title.ConvertToChar();
    Text += ": ";
    Text += Box.text.ConvertToChar();
  }
  return Text;
}

class CommandBase : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    // Work left over from earlier is run first, because it can itself write to the selector's
    // record and to the log, which are emptied next.
    RunLoop();
    CATCommandSelector::TakeRecord();
    CATDlgNotifyDriver::Reset();
    Log().clear();
  }
  void TearDown() override {
    // The request goes before the loop runs again, and the active command is destroyed while frame
    // and session state still exist.
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "");
    if (CATCommand* pActive = CATCommandSelector::GetActiveCommand()) pActive->RequestDelayedDestruction();
    RunLoop();
    CATApplicationFrame::DeleteFrame();
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsTest::TearDown();
  }
};

// ---- life cycle -------------------------------------------------------------

struct LifeCase {
  const char* name;
  void (*run)();
  const char* log;     // what the commands did, in order
  const char* record;  // what the selector did
};

const LifeCase kLifeCases[] = {
    {"activate: executed and completed, alive until it ends",
     [] {
       // S_OK completes the command but leaves it active: there is no "A destroyed" here, and the
       // test has to end it afterwards.
       Start("A", S_OK);
       RunLoop();
     },
     "A executed, A completed", "started A"},
    {"a new exclusive command cancels the active one",
     [] {
       // The result 1 is a success code other than S_OK: the command stays active as unfinished
       // and sends no completion, which the log shows by lacking "A completed".
       Start("A", 1);
       RunLoop();
       // A is cancelled before B executes, but its destructor runs only after B has completed. The
       // selector already records "ended A" before "started B", so its "ended" does not mean
       // deleted.
       Start("B", S_OK);
       RunLoop();
     },
     "A executed, A cancelled, B executed, B completed, A destroyed", "started A, cancelled A, ended A, started B"},
    {"cancel ends the command, destroyed only back in the loop",
     [] {
       LifeCmd* pCmd = Start("A", 1);
       RunLoop();
       // Called directly and not by the selector, so the record has "ended A" without "cancelled
       // A". The pointer is still good on the next line because deletion waits for the loop.
       pCmd->Cancel(nullptr, nullptr);
       Log().push_back(pCmd->IsDestructionRequested() ? "requested" : "not requested");
       RunLoop();
     },
     "A executed, A cancelled, requested, A destroyed", "started A, ended A"},
    {"incomplete command ends itself later, without completion",
     [] {
       LifeCmd* pCmd = Start("A", 1);
       RunLoop();
       pCmd->RequestDelayedDestruction();
       RunLoop();
     },
     "A executed, A destroyed", "started A, ended A"},
    {"delayed destruction requested twice destroys once",
     [] {
       LifeCmd* pCmd = Start("A", 1);
       RunLoop();
       pCmd->RequestDelayedDestruction();
       // The second request must not add an entry: the pending count stays 1. The loop then runs
       // twice, so a second destruction would have its chance to show in the log.
       pCmd->RequestDelayedDestruction();
       Log().push_back(CATCommandSelector::GetPendingDestructionCount() == 1 ? "one pending" : "wrong count");
       RunLoop();
       RunLoop();
     },
     "A executed, one pending, A destroyed", "started A, ended A"},
    {"a failed Execute ends the command without completion",
     [] {
       Start("A", E_FAIL);
       RunLoop();
     },
     "A executed, A destroyed", "started A, ended A"},
};

TEST_F(CommandBase, LifeCycleOnTheLoopAndSelector) {
  for (const LifeCase& Case : kLifeCases) {
    SCOPED_TRACE(Case.name);
    Log().clear();
    Case.run();
    EXPECT_EQ(Joined(Log()), Case.log);
    EXPECT_EQ(Record(), Case.record);
    // A command left active, as in the first case, would otherwise be cancelled by the next case's
    // command and put "cancelled A" into that case's record.
    if (CATCommand* pActive = CATCommandSelector::GetActiveCommand()) pActive->RequestDelayedDestruction();
    RunLoop();
    CATCommandSelector::TakeRecord();
  }
}

// ---- a registered asynchronous request ---------------------------------------

TEST_F(CommandBase, RefusedWhileARequestIsRegisteredUnlessTheCommandMayRunBesideIt) {
  KDNGVFakeAsyncRequest* pRequest = KDNGVFakeAsyncRequest::New();
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(pRequest), "test");
  // The creator's reference is given up only once the request is registered; pRequest is not used
  // after this.
  pRequest->Release();

  Start("Refused", S_OK);
  RunLoop();
  // A refused command neither executes nor completes, yet it is still destroyed, so the one who
  // started it has nothing to clean up.
  EXPECT_EQ(Joined(Log()), "Refused destroyed");
  EXPECT_EQ(Boxes(), "Information 1290: A PDM request is still running in the background. Please wait until it has "
                     "finished.");

  Log().clear();
  Start("Beside", S_OK, true);
  RunLoop();
  EXPECT_EQ(Joined(Log()), "Beside executed, Beside completed");
  EXPECT_EQ(Boxes(), "");

  // The request has ended: the same command runs.
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "test");
  Log().clear();
  Start("Again", S_OK);
  RunLoop();
  // Beside has completed but is still the active command, so starting Again cancels it first; that
  // is why its name opens the expected log.
  EXPECT_EQ(Joined(Log()), "Beside cancelled, Again executed, Again completed, Beside destroyed");
}

// A starting command that asks for it empties the session's information list,
// unless the process runs in batch mode or the switch says the list is kept
// (as while the PDM-properties frame applies its values).
TEST_F(CommandBase, AStartingCommandEmptiesTheInformationListWhenAllowed) {
  struct ListCase {
    const char* name;
    unsigned char bCommandAsks;
    bool batch;
    CATBoolean bSwitch;
    int deletions;
  };
  const ListCase kCases[] = {
      {"asked, interactive, switch on", TRUE, false, TRUE, 1},
      {"not asked", FALSE, false, TRUE, 0},
      {"batch mode", TRUE, true, TRUE, 0},
      {"switch off", TRUE, false, FALSE, 0},
  };
  for (const ListCase& Case : kCases) {
    SCOPED_TRACE(Case.name);
    // Released before the row sets up its own state, so that batch mode, the switch and the
    // deletion count do not carry over from the row before.
    KDNGlobVarsUtil::ReleaseProcessState();
    KDNGVFakeGlobal* pGlobal = KDNGVInstallGlobal();
    KDNInfoListDialog* pInfoList = new KDNInfoListDialog();
    ASSERT_EQ(S_OK, pInfoList->Build());
    pGlobal->m_pInfoListDialog = pInfoList;
    if (Case.batch) KDNGlobVarsUtil::SetUseBatchMode();
    KDNGlobVarsUtil::SetEmptyInfoListDialogBeforeNewCommand(Case.bSwitch);

    class ListCmd : public KDNCmd {
     public:
      // The third argument of KDNCmd is the request to empty the list; LifeCmd passes FALSE there.
      explicit ListCmd(unsigned char bEmpty) : KDNCmd("ListCmd", FALSE, bEmpty, FALSE, TRUE) {}
      HRESULT Execute() override { return S_OK; }
    };
    ListCmd* pCmd = new ListCmd(Case.bCommandAsks);
    // Checked before any loop run: the constructor of KDNCmd empties the list, not the activation,
    // and this command is never activated.
    EXPECT_EQ(pGlobal->m_InfoListDeletions, Case.deletions);

    pCmd->RequestDelayedDestruction();
    // The session object lets go of the list before it is destroyed, so that no dangling pointer
    // is left there for commands ended in the same loop run.
    pGlobal->m_pInfoListDialog = nullptr;
    pInfoList->RequestDelayedDestruction();
    RunLoop();
  }
}

// The messages a command collected are shown once it has finished its work;
// a command still waiting for the user shows nothing yet.
TEST_F(CommandBase, TheMessagesOfAFinishedCommandAreShown) {
  struct ShowCase {
    const char* name;
    HRESULT result;
    bool shown;
  };
  const ShowCase kCases[] = {
      {"finished", S_OK, true},
      {"still waiting", 1, false},
  };
  for (const ShowCase& Case : kCases) {
    SCOPED_TRACE(Case.name);
    KDNGlobVarsUtil::ReleaseProcessState();
    KDNGVFakeGlobal* pGlobal = KDNGVInstallGlobal();
    KDNInfoListDialog* pInfoList = new KDNInfoListDialog();
    ASSERT_EQ(S_OK, pInfoList->Build());
    pGlobal->m_pInfoListDialog = pInfoList;

    class TellingCmd : public KDNCmd {
     public:
      TellingCmd(KDNInfoListDialog* pList, HRESULT iResult)
          : KDNCmd("TellingCmd", FALSE, FALSE, FALSE, TRUE), m_pList(pList), m_Result(iResult) {}
      HRESULT Execute() override {
        // The message arrives while Execute is still running; whether the list appears is decided
        // from the result afterwards.
        EXPECT_EQ(S_OK, m_pList->AddMessage("The part was checked in.", KDN_MESSAGE_TYPE_INFORMATION));
        return m_Result;
      }

     private:
      KDNInfoListDialog* m_pList;
      HRESULT m_Result;
    };
    TellingCmd* pCmd = new TellingCmd(pInfoList, Case.result);
    pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
    RunLoop();
    EXPECT_EQ(Case.shown, pInfoList->GetVisibility() == CATDlgShow);

    if (CATCommand* pActive = CATCommandSelector::GetActiveCommand()) pActive->RequestDelayedDestruction();
    pGlobal->m_pInfoListDialog = nullptr;
    pInfoList->RequestDelayedDestruction();
    RunLoop();
    CATCommandSelector::TakeRecord();
  }
}

TEST_F(CommandBase, SessionIsCleanedOnlyWhenNothingIsOpenAndNoRequestIsRegistered) {
  CATApplicationFrame::CreateFrame();
  // The verified part number serves as a marker: cleaning the session empties the load manager, so
  // its absence shows that a cleaning took place.
  ASSERT_EQ(g_KDNLoadManager.AddVerifiedPsnPartnumberById("PART-1"), S_OK);

  KDNGVFakeAsyncRequest* pRequest = KDNGVFakeAsyncRequest::New();
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(pRequest), "test");
  pRequest->Release();
  KDNCmd::CleanSessionIfNeeded();
  EXPECT_TRUE(g_KDNLoadManager.IsPartnumberVerifiedById("PART-1")) << "emptied under a running request";

  // Nor through a command activated meanwhile, which is then refused.
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  // The login is on here, so the registered request is the only reason left for the part number to
  // survive.
  Start("Refused", S_OK);
  RunLoop();
  EXPECT_TRUE(g_KDNLoadManager.IsPartnumberVerifiedById("PART-1"));

  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "test");
  // With the request gone, the open-dialog count of 1 is now the one thing that holds the cleaning
  // back.
  KDNUserInterfaceUtil::AddQueryExpandDialogCount();
  KDNCmd::CleanSessionIfNeeded();
  EXPECT_TRUE(g_KDNLoadManager.IsPartnumberVerifiedById("PART-1")) << "emptied with a query-expand dialog open";

  KDNUserInterfaceUtil::RemoveQueryExpandDialogCount();
  KDNCmd::CleanSessionIfNeeded();
  EXPECT_FALSE(g_KDNLoadManager.IsPartnumberVerifiedById("PART-1"));

  // A command that starts cleans the session first, while logged in only.
  ASSERT_EQ(g_KDNLoadManager.AddVerifiedPsnPartnumberById("PART-1"), S_OK);
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  Start("LoggedOut", S_OK);
  RunLoop();
  EXPECT_TRUE(g_KDNLoadManager.IsPartnumberVerifiedById("PART-1")) << "emptied without a login";
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  Start("LoggedIn", S_OK);
  RunLoop();
  EXPECT_FALSE(g_KDNLoadManager.IsPartnumberVerifiedById("PART-1")) << "kept by a starting command";
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  // Discards the box shown for the refused command, which this test does not check.
  CATDlgNotifyDriver::Reset();
}

// ---- the caught-error prompt ----------------------------------------------------

CATError* NewError(const char* iKind, CATErrorId iId) {
  const std::string Key = std::string("KDNMessageUtil.TestMessage_") + std::to_string(iId);
  if (std::string(iKind) == "warning") return new KDNWarning(iId, Key.c_str(), "KDNUserMessages");
  if (std::string(iKind) == "information") return new KDNInformation(iId, Key.c_str(), "KDNUserMessages");
  // An internal error ignores iId, so its title carries 1003 in the table, whatever number the row
  // has. The caller owns the new error and releases it.
  if (std::string(iKind) == "internal")
    return KDNErrorUtil::NewInternalError(KDNErrorUtil::AssertionFailedKey, "p != NULL", "file.cpp", 7);
  return new KDNError(iId, Key.c_str(), "KDNUserMessages");
}

struct PromptCase {
  const char* kind;
  bool promptInternal;
  bool silentCode;  // return code 0xE0000001
  bool batch;
  const char* title;  // of the box; "" for none
  size_t batchErrors, batchWarnings, batchInformations;
};

// Row order matters: numbers count up from 1400 with each row, so the first three titles hold
// 1400, 1401 and 1402. A row put before them shifts those numbers.
const PromptCase kPromptCases[] = {
    {"error", false, false, false, "Error 1400", 0, 0, 0},
    {"warning", false, false, false, "Warning 1401", 0, 0, 0},
    {"information", false, false, false, "Information 1402", 0, 0, 0},
    {"internal", false, false, false, "", 0, 0, 0},
    {"internal", true, false, false, "Internal error 1003. Please notify your administrator.", 0, 0, 0},
    {"internal", true, true, false, "", 0, 0, 0},
    {"internal", false, false, true, "", 1, 0, 0},
    {"warning", false, false, true, "", 0, 1, 0},
    {"information", false, false, true, "", 0, 0, 1},
};

TEST_F(CommandBase, CaughtErrorPromptRules) {
  CATErrorId Id = 1400;
  for (const PromptCase& Case : kPromptCases) {
    SCOPED_TRACE(std::string(Case.kind) + (Case.promptInternal ? " prompting" : "") +
                 (Case.silentCode ? " silent code" : "") + (Case.batch ? " batch" : ""));
    KDNGlobVarsUtil::ReleaseProcessState();
    KDNGlobVarsUtil::SetPromptInternalErrors(Case.promptInternal ? TRUE : FALSE);
    if (Case.batch) KDNGlobVarsUtil::SetUseBatchMode();
    CATError* pError = NewError(Case.kind, Id++);
    // The silent code wins over the switch: the sixth row prompts internal errors and still
    // expects no box.
    if (Case.silentCode) pError->SetReturnCode(static_cast<HRESULT>(0xE0000001));
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();

    const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
    if (*Case.title) {
      ASSERT_EQ(Shown.size(), 1u);
      EXPECT_EQ(std::string(Shown[0].title.ConvertToChar()), Case.title);
      const std::string Kind = Case.kind;
      const CATDlgStyle Icon = Kind == "warning"       ? CATDlgNfyWarning
                               : Kind == "information" ? CATDlgNfyInformation
                                                       : CATDlgNfyError;
      // The box's style is the kind's: warning, information or error.
      EXPECT_EQ(Shown[0].style, Icon) << "the box style";
    } else {
      EXPECT_TRUE(Shown.empty());
    }
    CATListValCATUnicodeString Errors, Warnings, Informations;
    // Read in interactive rows too, where all three lists have to be empty: a message goes into a
    // box or into a list, not both, and in the fourth and sixth rows into neither.
    ASSERT_EQ(KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations), S_OK);
    EXPECT_EQ(static_cast<size_t>(Errors.Size()), Case.batchErrors);
    EXPECT_EQ(static_cast<size_t>(Warnings.Size()), Case.batchWarnings);
    EXPECT_EQ(static_cast<size_t>(Informations.Size()), Case.batchInformations);
  }
}

// A catch without an error object: told only while tracing is on, in a box
// or, in batch mode, in the information list.
TEST_F(CommandBase, AnUnknownCaughtErrorIsToldOnlyWhileTracing) {
  const struct {
    const char* name;
    const char* tracing;  // KDN_DEBUG, null: off
    bool batch;
    size_t boxes, batchErrors;
  } Rows[] = {
      {"not tracing", nullptr, false, 0, 0},
      {"not tracing, batch", nullptr, true, 0, 0},
      {"tracing", "ON", false, 1, 0},
      {"tracing, batch", "ON", true, 0, 1},
      {"tracing at level 2", "ON2", false, 1, 0},
      {"tracing at level 2, batch", "ON2", true, 0, 1},
  };
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.name);
    KDNGlobVarsUtil::ReleaseProcessState();
    if (r.batch)
      KDNGlobVarsUtil::SetUseBatchMode();
    else
      KDNGlobVarsUtil::UnSetUseBatchMode();
    if (r.tracing) StartTracing(r.tracing);
    KDNCmd::PromptCaughtError(nullptr, "KDNSomeCmd.cpp", 42);
    // Tracing is switched off before the first assertion, since a failing ASSERT leaves the test
    // at once and would keep it on for later tests.
    if (r.tracing) StartTracing(nullptr);
    const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
    ASSERT_EQ(Shown.size(), r.boxes);
    if (r.boxes) {
      EXPECT_EQ(std::string(Shown[0].title.ConvertToChar()), "Unknown Error:");
      EXPECT_EQ(std::string(Shown[0].text.ConvertToChar()), "Unknown Error in line 42 of file KDNSomeCmd.cpp");
      EXPECT_EQ(Shown[0].style & CATDlgNfyError, CATDlgNfyError);
    }
    CATListValCATUnicodeString Errors, Warnings, Informations;
    ASSERT_EQ(KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations), S_OK);
    ASSERT_EQ(static_cast<size_t>(Errors.Size()), r.batchErrors);
    // Errors[1] is the first entry, as CATIA lists count from 1; find allows for further text
    // around the sentence.
    if (r.batchErrors)
      EXPECT_NE(Errors[1].ConvertToStdString().find("Unknown Error: Unknown Error in line 42 of file KDNSomeCmd.cpp"),
                std::string::npos)
          << Errors[1].ConvertToStdString();
  }
}

// The box shows a message's text as the message holds it: its values are
// display texts already, so markup-like characters in a part number or a
// file name are shown as they are and not read as XML a second time.
TEST_F(CommandBase, CaughtErrorPromptShowsTheMessageTextAsItIs) {
  // The expected text repeats the input unchanged: "R&amp;D-100" must not turn into "R&D-100",
  // which a second reading as XML would make of it.
  for (const char* pcPartNumber : {"R&amp;D-100", "A&lt;B&gt;", "Tom &amp; Jerry &quot;1&quot;", "plain"}) {
    SCOPED_TRACE(pcPartNumber);
    KDNGlobVarsUtil::ReleaseProcessState();
    CATError* pError = KDNMessageUtil::PartNumberEqualToParentPartNumberWarning(pcPartNumber, "Bracket.1");
    ASSERT_NE(pError, nullptr);
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();
    const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(std::string(Shown[0].text.ConvertToChar()),
              std::string("The part number \"") + pcPartNumber + "\" of \"Bracket.1\" equals the part number of its parent.");
  }
}

TEST_F(CommandBase, AnErrorThrownByExecuteIsShownOnceAndEndsTheCommand) {
  class ThrowingCmd : public KDNCmd {
   public:
    ThrowingCmd() : KDNCmd("Thrower", FALSE, FALSE, FALSE, TRUE) {}
    ~ThrowingCmd() override { Log().push_back("Thrower destroyed"); }
    HRESULT Execute() override { KDN_RETURN_ERROR(new KDNWarning(1410, "KDNMessageUtil.Test_1410", "KDNUserMessages")); }
  };
  ThrowingCmd* pCmd = new ThrowingCmd();
  pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  RunLoop();
  const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(std::string(Shown[0].title.ConvertToChar()), "Warning 1410");
  // Even a warning given back as the error of Execute ends the command; no one requests its
  // destruction here.
  EXPECT_EQ(Joined(Log()), "Thrower destroyed");
}

}  // namespace

// ---- cache mode ------------------------------------------------------------------


namespace {

class CacheMode : public KDNGlobVarsTest {
 protected:
  void TearDown() override {
    // KDNCacheModeUtil remembers the mode, so it is reset before the next test reads it.
    KDNCacheModeUtil::ResetCacheModeForTests();
    KDNGlobVarsTest::TearDown();
  }
  static void SetCacheActivation(int iValue) {
    CATSettingRepository* pRepository = CATSettingRepository::GetRepository("CATIAV5Cache");
    ASSERT_NE(pRepository, nullptr);
    pRepository->WriteSetting("CacheActivation", &iValue);
    // The reset has to follow the write: a mode remembered from before would otherwise hide the
    // new value.
    KDNCacheModeUtil::ResetCacheModeForTests();
  }
};

TEST_F(CacheMode, OffLeavesTheListsAloneOnWithoutAWindowFindsNothing) {
  CATListValCATUnicodeString Names, Current, Pdm;
  CATListValCATBaseUnknown_var Nodes;
  // The list is seeded with one entry, so that leaving it alone and emptying it can be told apart:
  // size 1 with the mode off, 0 with it on.
  Names.Append("LEFT OVER");

  SetCacheActivation(0);
  EXPECT_EQ(KDNCacheModeUtil::CheckPsnTreeCatiaAttributes(&Names, &Current, &Pdm, &Nodes), S_OK);
  EXPECT_EQ(Names.Size(), 1) << "cache mode off emptied the lists";

  SetCacheActivation(1);
  EXPECT_TRUE(KDNCacheModeUtil::CacheModeOn());
  SetCacheActivation(0);
  SetCacheActivation(1);
  // Without a window the check still succeeds, and it empties Names although it finds nothing, so
  // the old entry is gone.
  EXPECT_EQ(KDNCacheModeUtil::CheckPsnTreeCatiaAttributes(&Names, &Current, &Pdm, &Nodes), S_OK);
  EXPECT_EQ(Names.Size(), 0);

  // A null list is reported by its parameter name, not skipped; the mode is on at this point.
  EXPECT_EQ(kdn_test::Outcome(KDNCacheModeUtil::CheckPsnTreeCatiaAttributes(&Names, &Current, nullptr, &Nodes)),
            kdn_test::kAssertionFailed + "pKdnNodeRefCatiaAttrValues != NULL");
}

}  // namespace
