// The life of a dialog as a script sees it, run in-process against a dialog
// of the program's dialog base that this test program registers as a
// command: the buttons its style gives and their sensitivity, presses a
// person could not make failing the run, Apply, Cancel and the close box,
// the end carried out later, and a dialog that replaces itself with a
// successor of its name (followed) or whose successor cannot be made (the
// old one stays).

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATCommandCreation.h"
#include "CATDlgDocument.h"
#include "CATDlgEditor.h"
#include "CATDlgNotify.h"
#include "CATDlgPushButton.h"
#include "KDNDialog.h"
#include "KDNHost.h"
#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::CannedPeer;

int g_HostLifeGeneration = 0;

// OK and Cancel (OK insensitive until the name is typed), a name editor, a
// push button "Next" that replaces the dialog by a successor of its name,
// and "Broken" whose successor cannot be made: the dialog stays and says so.
class HostLifeDlg : public KDNDialog {
 public:
  explicit HostLifeDlg(CATDialog* iParent)
      : KDNDialog(iParent, "HostLifeDlg", CATDlgWndBtnOKCancel, NULL_var), m_iGeneration(++g_HostLifeGeneration) {
    SetTitle(("Generation " + std::to_string(m_iGeneration)).c_str());
    m_pName = new CATDlgEditor(this, "name");
    CATDlgPushButton* pNext = new CATDlgPushButton(this, "Next");
    CATDlgPushButton* pBroken = new CATDlgPushButton(this, "Broken");
    SetOKSensitivity(CATDlgDisable);
    Callback(m_pName, m_pName->GetEditModifyNotification(), &HostLifeDlg::OnName);
    Callback(pNext, pNext->GetPushBActivateNotification(), &HostLifeDlg::OnNext);
    Callback(pBroken, pBroken->GetPushBActivateNotification(), &HostLifeDlg::OnBroken);
    Callback(this, GetDiaOKNotification(), &HostLifeDlg::OnFinish);
    Callback(this, GetDiaCANCELNotification(), &HostLifeDlg::OnFinish);
    Callback(this, GetWindCloseNotification(), &HostLifeDlg::OnFinish);
    SetVisibility(CATDlgShow);
  }

 private:
  typedef void (HostLifeDlg::*Method)(CATCommand*, CATNotification*, CATCommandClientData);
  void Callback(CATCommand* iPublisher, CATNotification* iNotification, Method iMethod) {
    AddCallbackId(AddAnalyseNotificationCB(iPublisher, iNotification, (CATCommandMethod)iMethod, NULL));
  }
  void OnName(CATCommand*, CATNotification*, CATCommandClientData) {
    SetOKSensitivity(m_pName->GetText() == "" ? CATDlgDisable : CATDlgEnable);
  }
  void OnNext(CATCommand*, CATNotification*, CATCommandClientData) {
    new HostLifeDlg(GetFather());
    RequestDelayedDestruction();
  }
  void OnBroken(CATCommand*, CATNotification*, CATCommandClientData) {
    CATDlgNotify* pBox = new CATDlgNotify(GetFather(), "Error", CATDlgNfyOK | CATDlgNfyError);
    pBox->DisplayBlocked("The dialog could not be updated; its values are kept.", "Error");
    pBox->RequestDelayedDestruction();
  }
  void OnFinish(CATCommand*, CATNotification*, CATCommandClientData) {
    SetVisibility(CATDlgHide);
    RequestDelayedDestruction();
  }

  int m_iGeneration;
  CATDlgEditor* m_pName;
};

class HostLifeCmd : public CATCommand {
 public:
  HostLifeCmd() : CATCommand(nullptr, "HostLifeCmd") { RequestStatusChange(CATCommandMsgRequestExclusiveMode); }
  CATStatusChangeRC Activate(CATCommand*, CATNotification*) override {
    new HostLifeDlg(CATApplicationFrame::GetFrame()->GetApplicationDocument());
    RequestDelayedDestruction();
    return CATStatusChangeRCCompleted;
  }
};

CATCommand* fctCreateHostLifeCmd(void*) { return new HostLifeCmd(); }

}  // namespace

CATImplementCommandCreation(HostLifeCmd);

namespace {

class HostDialogLife : public ::testing::Test {
 protected:
  void SetUp() override { g_HostLifeGeneration = 0; }
  int Run(const std::vector<std::string>& iActions, std::string* pOutput) {
    std::ostringstream Out;
    const int iExit = KDNHost::Run(m_Peer.WriteScript(iActions), Out, true);
    *pOutput = Out.str();
    return iExit;
  }
  // The outcome line of the last action echoed as iEcho.
  static std::string OutcomeOf(const std::string& iOutput, const std::string& iEcho) {
    bool bIn = false;
    std::string Outcome;
    for (const std::string& Line : kdn_host_test::Lines(iOutput)) {
      if (Line == "> " + iEcho) bIn = true;
      if (bIn && Line.rfind("= ", 0) == 0) {
        Outcome = Line;
        bIn = false;
      }
    }
    return Outcome;
  }

  CannedPeer m_Peer;
};

TEST_F(HostDialogLife, APressAPersonCouldNotMakeFailsTheRun) {
  struct Row {
    std::vector<std::string> lines;  // after "command HostLifeCmd"
    bool succeeds;
    const char* outcome;  // of the last line
  };
  const std::vector<Row> Rows = {
      {{"dialog HostLifeDlg press Apply"}, false, "HostLifeDlg has no button Apply"},
      {{"dialog HostLifeDlg press Close"}, false, "HostLifeDlg has no button Close"},
      {{"dialog HostLifeDlg press OK"}, false, "OK of \"Generation 3\" cannot be pressed: the dialog is hidden"},
      // OK becomes sensitive when the name is left (its modify): no person
      // presses it while it is still insensitive.
      {{"dialog HostLifeDlg set name Bolt", "dialog HostLifeDlg press OK"}, false, "hidden or the button disabled"},
      {{"dialog HostLifeDlg set name Bolt", "dialog HostLifeDlg commit name", "dialog HostLifeDlg press OK"}, true,
       "OK pressed in \"Generation "},
      {{"dialog HostLifeDlg press Cancel"}, true, "Cancel pressed in \"Generation "},
      {{"close HostLifeDlg"}, true, "\" closed"},
      {{"close HostLifeDlg", "close HostLifeDlg"}, false, "no dialog HostLifeDlg is open"},
      {{"dialog HostLifeDlg press Cancel", "dialog HostLifeDlg set name x"}, false, "no dialog HostLifeDlg is open"},
  };
  for (const Row& row : Rows) {
    std::vector<std::string> Lines = {"command HostLifeCmd"};
    Lines.insert(Lines.end(), row.lines.begin(), row.lines.end());
    SCOPED_TRACE(Lines.back());
    std::string Output;
    const int iExit = Run(Lines, &Output);
    EXPECT_EQ(row.succeeds, iExit == KDNHost::kSucceeded) << Output;
    EXPECT_NE(OutcomeOf(Output, Lines.back()).find(row.outcome), std::string::npos) << Output;
  }
}

TEST_F(HostDialogLife, ADialogReplacedByItsSuccessorIsFollowedAndAFailedSuccessorKeepsTheOldOne) {
  std::string Output;
  const int iExit = Run({"command HostLifeCmd", "dialog HostLifeDlg set name first", "dialog HostLifeDlg press Next",
                         "fails dialog HostLifeDlg press Broken", "expect field HostLifeDlg name \"\"",
                         "dialog HostLifeDlg set name second", "dialog HostLifeDlg commit name",
                         "dialog HostLifeDlg press OK"},
                        &Output);
  EXPECT_EQ(KDNHost::kSucceeded, iExit) << Output;
  EXPECT_EQ("= ok: Next pressed in \"Generation 1\" (\"Generation 2\" opened in its place)",
            OutcomeOf(Output, "dialog HostLifeDlg press Next"))
      << Output;
  EXPECT_EQ("= failed as expected: Broken pressed in \"Generation 2\"; an error was shown: \"Error\": The dialog could "
            "not be updated; its values are kept.",
            OutcomeOf(Output, "fails dialog HostLifeDlg press Broken"))
      << Output;
  EXPECT_NE(Output.find("The dialog could not be updated; its values are kept."), std::string::npos) << Output;
  EXPECT_EQ(2, g_HostLifeGeneration) << "the successor took the later lines";
}

}  // namespace
