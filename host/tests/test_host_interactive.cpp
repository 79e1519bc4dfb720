// The host's interactive session, run in-process against commands, dialogs
// and a header of the platform that this test program registers by class
// name: every interactive verb, what the loop printed after each, a box
// nobody answered taking its safe default, and "wait async" failing at its
// deadline. The test commands publish their events through the session's own
// event publisher.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCallbackManager.h"
#include "CATCommand.h"
#include "CATCommandCreation.h"
#include "CATCommandHeader.h"
#include "CATDlgDialog.h"
#include "CATDlgDocument.h"
#include "CATDlgNotify.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNEventPublisherObject.h"
#include "KDNHost.h"
#include "KDNHostScript.h"
#include "KDNHostTestSupport.h"
#include "KDNSessionStateNotif.h"

namespace {

using kdn_host_test::CannedPeer;
using kdn_host_test::LinesStartingWith;

// ---- the session event publisher ----

// The test commands publish through the session's own publisher, which the
// host made by its class name.
void Publish(const char* iEvent) {
  if (KDNEventPublisherObject* pPublisher = GetEventPublisherObject())
    GetDefaultCallbackManager(pPublisher)->DispatchCallbacks(iEvent);
}

// ---- a running request that ends when it is cancelled ----

int g_iCancelled = 0;

class HostTestRequest : public KDNGVFakeAsyncRequest {
 public:
  HRESULT CancelPdmRequest() override {
    g_iCancelled++;
    KDNGlobVarsUtil::SetAsyncPdmRequest(NULL_var, "HostTestRequest::CancelPdmRequest");
    Publish(KDNSessionStateNotif::AsyncPdmRequestEnd());
    return S_OK;
  }
};

void RegisterRequest() {
  HostTestRequest* pRequest = new HostTestRequest();
  KDNIAsyncPdmRequest_var spRequest(pRequest);
  pRequest->Release();
  KDNGlobVarsUtil::SetAsyncPdmRequest(spRequest, "HostTestCmd");
  Publish(KDNSessionStateNotif::AsyncPdmRequestBegin());
}

void EndRequest(CATCommand*, int, void*) {
  KDNGlobVarsUtil::SetAsyncPdmRequest(NULL_var, "HostTestCmd");
  Publish(KDNSessionStateNotif::AsyncPdmRequestEnd());
}

// ---- the test command: what it does is chosen by its argument ----

enum HostTestMode {
  kModeEnds = 0,          // activated, ends at once
  kModeAsks = 1,          // asks a question; "Yes" gets a second box
  kModeDialog = 2,        // shows the dialog HostTestDlg: OK ends it, Apply hides it
  kModeRequest = 3,       // registers a request that runs until it is cancelled
  kModeShortRequest = 4,  // registers a request that ends 300 ms later
  kModeHeaderOff = 5,     // makes the header HostTestHdr unavailable
  kModeLogin = 6,         // the login succeeded
};

const char* ModeName(int iMode) {
  static const char* const Names[] = {"HostTestEnds",   "HostTestAsks",      "HostTestDialogCmd", "HostTestRequest",
                                      "HostTestShort",  "HostTestHeaderOff", "HostTestLogin"};
  return iMode >= 0 && iMode <= kModeLogin ? Names[iMode] : "HostTestCmd";
}

class HostTestCmd;

// The dialog of the test command: OK ends the command with it, Apply hides
// it.
class HostTestDlg : public CATDlgDialog {
 public:
  HostTestDlg(CATDialog* iParent, HostTestCmd* iOwner) : CATDlgDialog(iParent, "HostTestDlg"), m_pOwner(iOwner) {
    AddAnalyseNotificationCB(this, GetDiaOKNotification(), (CATCommandMethod)&HostTestDlg::OnOK, nullptr);
    AddAnalyseNotificationCB(this, GetDiaAPPLYNotification(), (CATCommandMethod)&HostTestDlg::OnApply, nullptr);
  }
  void OnOK(CATCommand*, CATNotification*, CATCommandClientData);
  void OnApply(CATCommand*, CATNotification*, CATCommandClientData) { SetVisibility(CATDlgHide); }

 private:
  HostTestCmd* m_pOwner;
};

class HostTestCmd : public CATCommand {
 public:
  explicit HostTestCmd(int iMode) : CATCommand(nullptr, ModeName(iMode)), m_iMode(iMode) {
    RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  }

  CATStatusChangeRC Activate(CATCommand*, CATNotification*) override {
    CATDialog* pWindow = CATApplicationFrame::GetFrame()->GetApplicationDocument();
    switch (m_iMode) {
      case kModeAsks: {
        CATDlgNotify* pBox = new CATDlgNotify(pWindow, "HostTestBox", CATDlgNfyYesNo | CATDlgNfyQuestion);
        if (pBox->DisplayBlocked("Go on with the test?", "Host test") == 3) {
          CATDlgNotify* pDone = new CATDlgNotify(pWindow, "HostTestDone", CATDlgNfyOK | CATDlgNfyInformation);
          pDone->DisplayBlocked("Done.", "Host test");
          pDone->RequestDelayedDestruction();
        }
        pBox->RequestDelayedDestruction();
        break;
      }
      case kModeDialog:
        m_pDialog = new HostTestDlg(pWindow, this);
        m_pDialog->SetVisibility(CATDlgShow);
        return CATStatusChangeRCCompleted;  // stays active until OK
      case kModeRequest:
        RegisterRequest();
        break;
      case kModeShortRequest:
        RegisterRequest();
        CATApplication::MainApplication()->AddTimeOut(300, nullptr, nullptr, &EndRequest);
        break;
      case kModeHeaderOff: {
        CATCommandHeader* pHeader = nullptr;
        if (SUCCEEDED(CATAfrGetCommandHeader("HostTestHdr", pHeader))) pHeader->BecomeUnavailable();
        break;
      }
      case kModeLogin:
        KDNGlobVarsUtil::SetLoginOk(TRUE);
        Publish(KDNSessionStateNotif::LoginOK());
        break;
      default:
        break;
    }
    RequestDelayedDestruction();
    return CATStatusChangeRCCompleted;
  }

  CATStatusChangeRC Cancel(CATCommand*, CATNotification*) override {
    End();
    return CATStatusChangeRCCompleted;
  }

  void End() {
    if (m_pDialog) m_pDialog->RequestDelayedDestruction();
    RequestDelayedDestruction();
  }


 private:
  int m_iMode;
  HostTestDlg* m_pDialog = nullptr;
};

void HostTestDlg::OnOK(CATCommand*, CATNotification*, CATCommandClientData) { m_pOwner->End(); }

CATCommand* fctCreateHostTestCmd(void* iArgument) {
  return new HostTestCmd(iArgument ? *static_cast<int*>(iArgument) : kModeEnds);
}

}  // namespace

CATImplementCommandCreation(HostTestCmd);

namespace {

// The lines a user reads of the actions: the action lines, the outcomes and
// what the loop printed (two blanks in front), without the set-up lines.
std::vector<std::string> ActionLines(const std::string& iOutput) {
  std::vector<std::string> Lines;
  bool bActions = false;
  for (const std::string& Line : kdn_host_test::Lines(iOutput)) {
    if (Line.rfind("> ", 0) == 0) bActions = true;
    if (bActions) Lines.push_back(Line);
  }
  return Lines;
}

class HostInteractive : public ::testing::Test {
 protected:
  void SetUp() override {
    int iAvailable = kModeEnds;
    m_iHeaderArgument = iAvailable;
    m_pHeader = new CATCommandHeader("HostTestHdr", "", "HostTestCmd", &m_iHeaderArgument);
    g_iCancelled = 0;
  }
  void TearDown() override {
    KDNGlobVarsUtil::SetAsyncPdmRequest(NULL_var, "test");
    KDNGlobVarsUtil::SetLoginOk(FALSE);
    m_pHeader->Release();
    CATCommandHeader::TakeStateChanges();
  }
  // bVerbose: with the internals (commands, dialogs by name, events).
  int Run(const std::vector<std::string>& iActions, std::string* pOutput, bool bVerbose = true) {
    std::ostringstream Out;
    const int iExit = KDNHost::Run(m_Peer.WriteScript(iActions), Out, bVerbose);
    *pOutput = Out.str();
    return iExit;
  }

  CannedPeer m_Peer;
  int m_iHeaderArgument = 0;
  CATCommandHeader* m_pHeader = nullptr;
};

// Each verb and what the loop printed after it: commands started, cancelled
// and ended, a dialog built, shown, hidden and destroyed, boxes with their
// answers (a box nobody answered takes its safe default and says so), a
// header picked and its change, the session events and the checks of the
// session state.
TEST_F(HostInteractive, EachVerbAndWhatTheLoopPrinted) {
  std::string Output;
  const int iExit = Run({"expect loggedout", "command HostTestCmd 6", "expect loggedin",
                         "answer Yes", "command HostTestCmd 1", "command HostTestCmd 1",
                         "command HostTestCmd 2", "dialog HostTestDlg press Apply",
                         "command HostTestCmd 2", "dialog HostTestDlg press OK",
                         "header HostTestHdr", "command HostTestCmd 5", "expect unavailable HostTestHdr",
                         "dump events"},
                        &Output);
  EXPECT_EQ(iExit, KDNHost::kSucceeded) << Output;
  const std::vector<std::string> Expected = {
      "> expect loggedout",
      "= ok: the session is logged out",
      "> command HostTestCmd 6",
      "  command started: HostTestLogin",
      "  command ended: HostTestLogin",
      "  event: KDNSessionStateNotif::LoginOK",
      "= ok: HostTestCmd made: logged in",
      "> expect loggedin",
      "= ok: the session is logged in",
      "> answer Yes",
      "= ok: Yes queued for the next box (1 answer queued)",
      "> command HostTestCmd 1",
      "  command started: HostTestAsks",
      "  command ended: HostTestAsks",
      "  box question \"Host test\": Go on with the test? -> Yes",
      "  box information \"Host test\": Done. -> OK (no answer queued: the safe default)",
      "= ok: HostTestCmd made",
      "> command HostTestCmd 1",
      "  command started: HostTestAsks",
      "  command ended: HostTestAsks",
      "  box question \"Host test\": Go on with the test? -> No (no answer queued: the safe default)",
      "= ok: HostTestCmd made",
      "> command HostTestCmd 2",
      "  command started: HostTestDialogCmd",
      "  dialog built: HostTestDlg",
      "  dialog shown: HostTestDlg",
      "= ok: HostTestCmd made",
      "> dialog HostTestDlg press Apply",
      "  dialog hidden: HostTestDlg",
      "= ok: Apply pressed in HostTestDlg",
      // A new exclusive command cancels the active one, which ends its dialog.
      "> command HostTestCmd 2",
      "  command cancelled: HostTestDialogCmd",
      "  command ended: HostTestDialogCmd",
      "  command started: HostTestDialogCmd",
      "  dialog built: HostTestDlg",
      "  dialog shown: HostTestDlg",
      "  dialog destroyed: HostTestDlg",
      "= ok: HostTestCmd made",
      "> dialog HostTestDlg press OK",
      "  command ended: HostTestDialogCmd",
      "  dialog destroyed: HostTestDlg",
      "= ok: OK pressed in HostTestDlg",
      "> header HostTestHdr",
      "  command started: HostTestEnds",
      "  command ended: HostTestEnds",
      "= ok: HostTestHdr picked",
      "> command HostTestCmd 5",
      "  command started: HostTestHeaderOff",
      "  command ended: HostTestHeaderOff",
      "  header HostTestHdr: unavailable",
      "= ok: HostTestCmd made",
      "> expect unavailable HostTestHdr",
      "= ok: HostTestHdr is unavailable",
      "> dump events",
      "  1. KDNSessionStateNotif::LoginOK",
      "= ok: 1 event since the start",
      "kdn-host: 14 of 14 actions succeeded",
  };
  EXPECT_EQ(ActionLines(Output), Expected) << Output;
}

// The same session as the user sees it, without the verbose switch: the
// boxes, the dialog opening and closing (by its name: it has no title), the
// header greyed (by its identifier: it has no title either); no command,
// dialog event or session event.
TEST_F(HostInteractive, WhatTheUserSawOfEachVerb) {
  std::string Output;
  const int iExit = Run({"expect loggedout", "command HostTestCmd 6", "expect loggedin",
                         "answer Yes", "command HostTestCmd 1", "command HostTestCmd 1",
                         "command HostTestCmd 2", "dialog HostTestDlg press Apply",
                         "command HostTestCmd 2", "dialog HostTestDlg press OK",
                         "header HostTestHdr", "command HostTestCmd 5", "expect unavailable HostTestHdr",
                         "dump events"},
                        &Output, false);
  EXPECT_EQ(iExit, KDNHost::kSucceeded) << Output;
  EXPECT_EQ(ActionLines(Output),
            (std::vector<std::string>{
                "> expect loggedout",
                "= ok: the session is logged out",
                "> command HostTestCmd 6",
                "= ok: HostTestCmd made: logged in",
                "> expect loggedin",
                "= ok: the session is logged in",
                "> answer Yes",
                "= ok: Yes queued for the next box (1 answer queued)",
                "> command HostTestCmd 1",
                "  box question \"Host test\": Go on with the test? -> Yes",
                "  box information \"Host test\": Done. -> OK (no answer queued: the safe default)",
                "= ok: HostTestCmd made",
                "> command HostTestCmd 1",
                "  box question \"Host test\": Go on with the test? -> No (no answer queued: the safe default)",
                "= ok: HostTestCmd made",
                "> command HostTestCmd 2",
                "  dialog HostTestDlg opened",
                "= ok: HostTestCmd made",
                "> dialog HostTestDlg press Apply",
                "  dialog HostTestDlg closed",
                "= ok: Apply pressed in HostTestDlg",
                // The hidden dialog's end, as the new command's dialog opens,
                // closes nothing the user sees.
                "> command HostTestCmd 2",
                "  dialog HostTestDlg opened",
                "= ok: HostTestCmd made",
                "> dialog HostTestDlg press OK",
                "  dialog HostTestDlg closed",
                "= ok: OK pressed in HostTestDlg",
                "> header HostTestHdr",
                "= ok: HostTestHdr picked",
                "> command HostTestCmd 5",
                "  HostTestHdr: unavailable",
                "= ok: HostTestCmd made",
                "> expect unavailable HostTestHdr",
                "= ok: HostTestHdr is unavailable",
                "> dump events",
                "  1. KDNSessionStateNotif::LoginOK",
                "= ok: 1 event since the start",
                "kdn-host: 14 of 14 actions succeeded",
            }))
      << Output;
}

// A running request: "wait async" runs the loop in real time until it has
// ended; "cancel async" cancels it; waiting with nothing registered returns
// at once.
TEST_F(HostInteractive, WaitForAndCancelARequest) {
  std::string Output;
  const int iExit = Run({"command HostTestCmd 4", "wait async 10", "command HostTestCmd 3", "cancel async",
                         "wait async"},
                        &Output);
  EXPECT_EQ(iExit, KDNHost::kSucceeded) << Output;
  EXPECT_EQ(LinesStartingWith(Output, {"> ", "= ", "  event"}),
            (std::vector<std::string>{"> command HostTestCmd 4",
                                      "  event: KDNSessionStateNotif::AsyncPdmRequestBegin",
                                      "= ok: HostTestCmd made",
                                      "> wait async 10",
                                      "  event: KDNSessionStateNotif::AsyncPdmRequestEnd",
                                      "= ok: the asynchronous request has ended",
                                      "> command HostTestCmd 3",
                                      "  event: KDNSessionStateNotif::AsyncPdmRequestBegin",
                                      "= ok: HostTestCmd made",
                                      "> cancel async",
                                      "  event: KDNSessionStateNotif::AsyncPdmRequestEnd",
                                      "= ok: the asynchronous request was cancelled",
                                      "> wait async",
                                      "= ok: no asynchronous request is running"}))
      << Output;
  EXPECT_EQ(g_iCancelled, 1);
}

// An action that fails ends the run with exit code 1 and its message: the
// user could not do what the script asks, or the session is not as the
// script expects; "wait async" fails at its deadline while the request still
// runs.
TEST_F(HostInteractive, ActionsThatFail) {
  struct Row {
    std::vector<std::string> Actions;
    const char* pcFailure;
  } Rows[] = {
      {{"command HostTestCmd 5", "header HostTestHdr"},
       "= FAILED: the header HostTestHdr is unavailable: the user cannot pick it"},
      {{"header HostTestNoHdr"}, "= FAILED: no header HostTestNoHdr is declared"},
      {{"command HostTestNoCmd 1"}, "= FAILED: no command of the class HostTestNoCmd can be made"},
      {{"command HostTestCmd 2", "dialog HostTestDlg press Apply", "dialog HostTestDlg press OK"},
       "= FAILED: OK of the dialog HostTestDlg cannot be pressed: the dialog is hidden or the button disabled"},
      {{"dialog HostTestDlg press OK"}, "= FAILED: no dialog HostTestDlg is open"},
      {{"expect loggedin"}, "= FAILED: expected the session logged in, it is logged out"},
      {{"expect unavailable HostTestHdr"}, "= FAILED: expected HostTestHdr unavailable, it is available"},
      {{"cancel async"}, "= FAILED: no asynchronous request is running"},
      {{"command HostTestCmd 3", "wait async 1"}, "= FAILED: asynchronous request still running after 1 s"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.Actions.back());
    std::string Output;
    EXPECT_EQ(Run(r.Actions, &Output), KDNHost::kActionFailed) << Output;
    const std::vector<std::string> Outcomes = LinesStartingWith(Output, {"= "});
    ASSERT_FALSE(Outcomes.empty()) << Output;
    EXPECT_EQ(Outcomes.back(), r.pcFailure) << Output;
    KDNGlobVarsUtil::SetAsyncPdmRequest(NULL_var, "test");
    m_pHeader->BecomeAvailable();
  }
}

}  // namespace
