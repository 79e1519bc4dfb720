// Dialog windows without a user interface: the application window that
// parents every dialog and box, buttons pressed by name, delayed destruction
// of a dialog with its children and their time-outs, and the record of what
// the user would see.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATDlgDialog.h"
#include "CATDlgDialogDriver.h"
#include "CATDlgDocument.h"
#include "CATDlgNotify.h"
#include "CATDlgNotifyDriver.h"

namespace {

std::vector<std::string> g_DialogLog;

std::string DialogLogText() {
  std::string text;
  for (const std::string& line : g_DialogLog) text += (text.empty() ? "" : ", ") + line;
  g_DialogLog.clear();
  return text;
}

std::string DialogEventsText() {
  static const char* const kKinds[] = {"made", "shown", "hidden", "ended"};
  std::string text;
  for (const CATDlgDialogDriver::Event& event : CATDlgDialogDriver::TakeEvents())
    text += std::string(text.empty() ? "" : ", ") + kKinds[event.kind] + " " + event.name.CastToCharPtr();
  return text;
}

// A dialog that subscribes to its own buttons, as the program's dialogs do;
// its Cancel ends it (and goes on using itself).
class ButtonsTestDialog : public CATDlgDialog {
 public:
  ButtonsTestDialog(CATDialog* iParent, const char* iName) : CATDlgDialog(iParent, iName) {
    const CATCommandMethod method = (CATCommandMethod)&ButtonsTestDialog::OnButton;
    AddAnalyseNotificationCB(this, GetDiaOKNotification(), method, (void*)"OK");
    AddAnalyseNotificationCB(this, GetDiaAPPLYNotification(), method, (void*)"Apply");
    AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), method, (void*)"Cancel");
    AddAnalyseNotificationCB(this, GetDiaCLOSENotification(), method, (void*)"Close");
    AddAnalyseNotificationCB(this, GetWindCloseNotification(), method, (void*)"WindowClose");
  }
  ~ButtonsTestDialog() override { g_DialogLog.push_back(std::string(GetName().CastToCharPtr()) + " destroyed"); }
  void OnButton(CATCommand* iPublisher, CATNotification*, CATCommandClientData iData) {
    const std::string button = static_cast<const char*>(iData);
    g_DialogLog.push_back(button + (iPublisher == this ? "" : " from elsewhere"));
    if (button == "Cancel") {
      SetVisibility(CATDlgHide);
      RequestDelayedDestruction();
      RequestDelayedDestruction();
      g_DialogLog.push_back("still " + std::string(GetName().CastToCharPtr()));
    }
  }
};

class DialogWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop->RunUntilIdle();
    CATApplicationFrame::CreateFrame();
    CATDlgDialogDriver::TakeEvents();
    CATDlgNotifyDriver::Reset();
    g_DialogLog.clear();
  }
  void TearDown() override {
    CATApplicationFrame::DeleteFrame();
    loop->RunUntilIdle();
    CATDlgDialogDriver::TakeEvents();
    CATDlgNotifyDriver::Reset();
  }
  static CATDlgDocument* Window() { return CATApplicationFrame::GetFrame()->GetApplicationDocument(); }

  CATApplication* loop = CATApplication::MainApplication();
};

TEST_F(DialogWindowsTest, ButtonsArePressedByNameOnAShownWindowWithTheButtonEnabled) {
  ButtonsTestDialog* pDialog = new ButtonsTestDialog(Window(), "TSTButtonsDialog");
  ASSERT_EQ(pDialog, CATDlgDialogDriver::FindDialog("TSTButtonsDialog"));
  EXPECT_EQ(E_ACCESSDENIED, pDialog->FireNotification("OK")) << "a hidden window cannot be pressed";
  pDialog->SetVisibility(CATDlgShow);
  pDialog->SetAPPLYSensitivity(CATDlgDisable);
  struct Row {
    const char* button;
    HRESULT result;
    const char* log;
  };
  for (const Row& row : std::vector<Row>{{"OK", S_OK, "OK"},
                                         {"Apply", E_ACCESSDENIED, ""},
                                         {"Close", S_OK, "Close"},
                                         {"WindowClose", S_OK, "WindowClose"},
                                         {"ok", E_INVALIDARG, ""},
                                         {"Help", E_INVALIDARG, ""},
                                         {"Cancel", S_OK, "Cancel, still TSTButtonsDialog"}}) {
    SCOPED_TRACE(row.button);
    EXPECT_EQ(row.result, pDialog->FireNotification(row.button));
    EXPECT_EQ(DialogLogText(), row.log);
  }
  EXPECT_EQ(CATDlgEnable, pDialog->GetButtonSensitivity("OK"));
  EXPECT_EQ(CATDlgDisable, pDialog->GetButtonSensitivity("Apply"));
  // Ended by its Cancel, it is still there until the loop runs.
  EXPECT_EQ(1, Window()->GetChildCount());
  loop->RunUntilIdle();
  EXPECT_EQ(DialogLogText(), "TSTButtonsDialog destroyed");
  EXPECT_EQ(0, Window()->GetChildCount());
  EXPECT_EQ(nullptr, CATDlgDialogDriver::FindDialog("TSTButtonsDialog"));
  EXPECT_EQ(DialogEventsText(), "made TSTButtonsDialog, shown TSTButtonsDialog, hidden TSTButtonsDialog, ended "
                                "TSTButtonsDialog");
}

int g_DialogTimeOutsFired = 0;
void DialogTestTimeOut(CATCommand*, int, void*) { ++g_DialogTimeOutsFired; }

TEST_F(DialogWindowsTest, ADialogEndsWithItsChildrenAndTheirTimeOuts) {
  ButtonsTestDialog* pParent = new ButtonsTestDialog(Window(), "TSTParentDialog");
  ButtonsTestDialog* pChild = new ButtonsTestDialog(pParent, "TSTChildDialog");
  ButtonsTestDialog* pEnding = new ButtonsTestDialog(pParent, "TSTEndingDialog");
  CATDlgNotify* pBox = new CATDlgNotify(Window(), "TSTBox", CATDlgNfyOK);
  ASSERT_EQ(2, Window()->GetChildCount());
  EXPECT_EQ(pParent, Window()->GetChildFromChildNumber(1));
  EXPECT_EQ(pBox, Window()->GetChildFromChildNumber(2));
  EXPECT_EQ(nullptr, Window()->GetChildFromChildNumber(3));
  EXPECT_EQ(nullptr, Window()->GetChildFromChildNumber(0));
  EXPECT_EQ(pChild, pParent->GetChildFromChildNumber(1));
  EXPECT_EQ(pParent, pChild->GetFather());
  EXPECT_EQ(pChild, CATDlgDialogDriver::FindDialog("TSTChildDialog")) << "found below the first level too";

  // A time-out of the child (the hidden login's, say) must die with it.
  loop->AddTimeOut(0, pChild, nullptr, &DialogTestTimeOut);
  pEnding->RequestDelayedDestruction();
  pParent->RequestDelayedDestruction();
  g_DialogTimeOutsFired = 0;
  loop->RunUntilIdle();
  EXPECT_EQ(0, g_DialogTimeOutsFired);
  EXPECT_EQ(loop->GetTimeOutCount(), 0);
  EXPECT_EQ(DialogLogText(), "TSTEndingDialog destroyed, TSTChildDialog destroyed, TSTParentDialog destroyed");
  EXPECT_EQ(1, Window()->GetChildCount());

  // A message box answers at once and never runs the loop: nothing due
  // fires, nothing asked to end goes, while it is shown.
  ButtonsTestDialog* pOther = new ButtonsTestDialog(Window(), "TSTOtherDialog");
  pOther->RequestDelayedDestruction();
  loop->AddTimeOut(0, nullptr, nullptr, &DialogTestTimeOut);
  EXPECT_EQ(CATDlgNotifyDriver::OK, pBox->DisplayBlocked("text", "title"));
  EXPECT_EQ(0, g_DialogTimeOutsFired);
  EXPECT_EQ(DialogLogText(), "");
  pBox->RequestDelayedDestruction();
  loop->RunUntilIdle();
  EXPECT_EQ(1, g_DialogTimeOutsFired);
  EXPECT_EQ(DialogLogText(), "TSTOtherDialog destroyed");
  EXPECT_EQ(0, Window()->GetChildCount());
}

TEST_F(DialogWindowsTest, TheFrameEndsTheDialogsLeftUnderItsWindowAndABatchDialogHasNone) {
  new ButtonsTestDialog(Window(), "TSTLeftDialog");
  CATApplicationFrame::DeleteFrame();
  EXPECT_EQ(DialogLogText(), "TSTLeftDialog destroyed");
  EXPECT_EQ(nullptr, CATDlgDialogDriver::FindDialog("TSTLeftDialog"));

  // Without frame (batch mode) a dialog is made without parent.
  ButtonsTestDialog* pBatch = new ButtonsTestDialog(nullptr, "TSTBatchDialog");
  EXPECT_EQ(nullptr, pBatch->GetFather());
  EXPECT_EQ(nullptr, CATDlgDialogDriver::FindDialog("TSTBatchDialog"));
  pBatch->RequestDelayedDestruction();
  loop->RunUntilIdle();
  EXPECT_EQ(DialogLogText(), "TSTBatchDialog destroyed");
  EXPECT_EQ(DialogEventsText(), "made TSTLeftDialog, ended TSTLeftDialog, made TSTBatchDialog, ended TSTBatchDialog");
}

}  // namespace
