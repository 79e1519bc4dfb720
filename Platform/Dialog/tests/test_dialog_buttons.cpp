// The buttons of a dialog window by its style, what a person can press
// (shown, enabled, not ending) and why not, the catalogue names of a
// window's class tree, a child frame that ends alone, and a notification
// sent on to the father.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATDlgDialog.h"
#include "CATDlgFile.h"
#include "CATDlgFrame.h"
#include "CATDlgWidgetDriver.h"
#include "CATNotification.h"

namespace {

class StyleTestDialog : public CATDlgDialog {
 public:
  StyleTestDialog(CATDlgStyle iStyle) : CATDlgDialog(nullptr, "TSTStyleDialog", iStyle) {
    const CATCommandMethod method = (CATCommandMethod)&StyleTestDialog::OnButton;
    for (CATNotification* pNotification : {GetDiaOKNotification(), GetDiaAPPLYNotification(),
                                           GetDiaCANCELNotification(), GetDiaCLOSENotification(),
                                           GetWindCloseNotification(), GetDiaMDICLOSENotification()})
      AddAnalyseNotificationCB(this, pNotification, method, nullptr);
  }
  void OnButton(CATCommand*, CATNotification*, CATCommandClientData) { ++presses; }
  int presses = 0;
};

const char* const kButtons[] = {"OK", "Apply", "Cancel", "Close", "WindowClose", "MDIClose"};

// The buttons a person can press, joined by ",".
std::string Pressable(StyleTestDialog* pDialog) {
  std::string text;
  for (const char* button : kButtons) {
    const int before = pDialog->presses;
    const HRESULT hr = pDialog->FireNotification(button);
    const bool pressed = hr == S_OK && pDialog->presses == before + 1;
    EXPECT_EQ(pressed, pDialog->WhyNotPressable(button) == "") << button;
    if (pressed) text += (text.empty() ? "" : ",") + std::string(button);
  }
  return text;
}

class DialogButtonsTest : public ::testing::Test {
 protected:
  void TearDown() override { CATApplication::MainApplication()->RunUntilIdle(); }
};

TEST(DialogButtons, TheStyleDecidesWhichButtonsExist) {
  struct Row {
    CATDlgStyle style;
    const char* buttons;
  };
  for (const Row& row : std::vector<Row>{
           {CATDlgWndBtnOKCancel, "OK,Cancel,WindowClose,MDIClose"},
           {CATDlgWndBtnOKCancel | 0x40001ULL, "OK,Cancel,WindowClose,MDIClose"},
           {CATDlgWndBtnOKApplyCancel | 0x40001ULL, "OK,Apply,Cancel,WindowClose,MDIClose"},
           {CATDlgWndBtnClose, "Close,WindowClose,MDIClose"},
           {CATDlgWndBtnClose | CATDlgWndBtnOKCancel, "OK,Cancel,Close,WindowClose,MDIClose"},
           {CATDlgWndModal, "OK,Apply,Cancel,Close,WindowClose,MDIClose"},
           {0, "OK,Apply,Cancel,Close,WindowClose,MDIClose"},
       }) {
    SCOPED_TRACE(row.style);
    StyleTestDialog* pDialog = new StyleTestDialog(row.style);
    pDialog->SetVisibility(CATDlgShow);
    EXPECT_EQ(row.buttons, Pressable(pDialog));
    EXPECT_EQ(row.style, pDialog->GetStyle()) << "the other bits are kept";
    for (const char* button : kButtons)
      EXPECT_EQ(pDialog->HasButton(button) ? CATDlgEnable : 0UL, pDialog->GetButtonSensitivity(button)) << button;
    pDialog->Release();
  }
}

TEST_F(DialogButtonsTest, NothingIsPressedOnAHiddenOrEndingWindowNorOnADisabledButton) {
  StyleTestDialog* pDialog = new StyleTestDialog(CATDlgWndBtnOKApplyCancel);
  EXPECT_EQ("", Pressable(pDialog)) << "a hidden window shows nothing to press";
  EXPECT_EQ(E_ACCESSDENIED, pDialog->FireNotification("OK"));
  EXPECT_EQ("TSTStyleDialog is hidden", pDialog->WhyNotPressable("OK"));
  pDialog->SetVisibility(CATDlgShow);
  pDialog->SetOKSensitivity(CATDlgDisable);
  pDialog->SetAPPLYSensitivity(CATDlgDisable);
  EXPECT_EQ("Cancel,WindowClose,MDIClose", Pressable(pDialog));
  EXPECT_EQ("OK of TSTStyleDialog is insensitive", pDialog->WhyNotPressable("OK"));
  EXPECT_EQ("TSTStyleDialog has no button Close", pDialog->WhyNotPressable("Close"));
  EXPECT_EQ("there is no button Help", pDialog->WhyNotPressable("Help"));
  EXPECT_EQ(E_INVALIDARG, pDialog->FireNotification("Close"));
  pDialog->SetOKSensitivity(CATDlgEnable);
  EXPECT_EQ("OK,Cancel,WindowClose,MDIClose", Pressable(pDialog));

  // Asked to end: the program can still use it, a person reaches nothing.
  pDialog->RequestDelayedDestruction();
  EXPECT_EQ("", Pressable(pDialog));
  EXPECT_EQ(E_ACCESSDENIED, pDialog->FireNotification("WindowClose"));
  EXPECT_EQ("TSTStyleDialog is closing", pDialog->WhyNotPressable("Cancel"));
  pDialog->SetTitle("still usable");
  EXPECT_EQ("still usable", pDialog->GetTitle());
}

// Return presses the default button, as a person's press would (refused
// while OK is insensitive); a window without one does nothing on Return.
TEST_F(DialogButtonsTest, ReturnPressesTheDefaultButtonOnly) {
  StyleTestDialog* pDialog = new StyleTestDialog(CATDlgWndBtnOKCancel);
  pDialog->SetVisibility(CATDlgShow);
  EXPECT_EQ(nullptr, pDialog->GetDefaultButtonName());
  EXPECT_EQ(E_INVALIDARG, CATDlgWidgetDriver::PressReturn(pDialog));
  EXPECT_EQ("TSTStyleDialog has no default button", CATDlgWidgetDriver::LastError());
  pDialog->SetDefaultButton(0x123);
  EXPECT_EQ(nullptr, pDialog->GetDefaultButtonName());
  pDialog->SetDefaultButton(CATDlgWndOK);
  EXPECT_STREQ("OK", pDialog->GetDefaultButtonName());
  pDialog->SetOKSensitivity(CATDlgDisable);
  EXPECT_EQ(E_ACCESSDENIED, CATDlgWidgetDriver::PressReturn(pDialog));
  EXPECT_EQ(0, pDialog->presses);
  pDialog->SetOKSensitivity(CATDlgEnable);
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::PressReturn(pDialog));
  EXPECT_EQ(1, pDialog->presses);
  pDialog->Release();
}

// The OK and Cancel titles a dialog gives: in the window's dump line while
// the window has the button; the buttons keep their names for a press.
TEST_F(DialogButtonsTest, TheTitlesGivenToOkAndCancelShowInTheDumpOfTheWindow) {
  StyleTestDialog* pDialog = new StyleTestDialog(CATDlgWndBtnOKCancel);
  pDialog->SetTitle("Find");
  EXPECT_EQ("dialog \"TSTStyleDialog\" hidden: \"Find\"\n", CATDlgWidgetDriver::Dump(pDialog));
  EXPECT_EQ(CATUnicodeString(), pDialog->GetButtonTitle("OK"));
  pDialog->SetOKTitle("Query");
  pDialog->SetCANCELTitle("Close");
  pDialog->SetVisibility(CATDlgShow);
  EXPECT_EQ("dialog \"TSTStyleDialog\" buttons [OK \"Query\", Cancel \"Close\"]: \"Find\"\n",
            CATDlgWidgetDriver::Dump(pDialog));
  pDialog->SetOKTitle("Run query");
  EXPECT_EQ("Run query", pDialog->GetButtonTitle("OK"));
  EXPECT_EQ(CATUnicodeString(), pDialog->GetButtonTitle("Apply"));
  EXPECT_EQ("OK,Cancel,WindowClose,MDIClose", Pressable(pDialog));
  pDialog->RequestDelayedDestruction();

  // A title for a button the window does not have shows nowhere.
  StyleTestDialog* pClosing = new StyleTestDialog(CATDlgWndBtnClose);
  pClosing->SetOKTitle("Query");
  EXPECT_EQ("dialog \"TSTStyleDialog\" hidden\n", CATDlgWidgetDriver::Dump(pClosing));
  pClosing->RequestDelayedDestruction();
}

class CatalogueTestDialog : public CATDlgDialog {
 public:
  CatalogueTestDialog() : CATDlgDialog(nullptr, "TSTCatalogueDialog") {}
  CATString GetResourceFilename(int iLevel) const override {
    return iLevel == 0 ? CATString("TSTCatalogueDialog") : CATDlgDialog::GetResourceFilename(iLevel - 1);
  }
};

TEST_F(DialogButtonsTest, ADialogClassPutsItsCatalogueBeforeThoseOfItsBases) {
  CatalogueTestDialog* pDialog = new CatalogueTestDialog();
  const CATDlgDialog* pBase = pDialog;
  std::string chain;
  for (int level = 0; level < 4; ++level) chain += std::string(pBase->GetResourceFilename(level).CastToCharPtr()) + ";";
  EXPECT_EQ("TSTCatalogueDialog;CATDlgDialog;CATDialog;;", chain);
  pDialog->Release();
}

// The father of a second window: it counts the Cancel notifications its
// child hands on.
class FatherTestDialog : public CATDlgDialog {
 public:
  FatherTestDialog() : CATDlgDialog(nullptr, "TSTFatherDialog") {}
  CATNotifPropagationMode AnalyseNotification(CATCommand* iSender, CATNotification* iNotification) override {
    ++received;
    return CATNotifDontTransmitToFather;
  }
  int received = 0;
};

TEST_F(DialogButtonsTest, AChildFrameEndsAloneAndANotificationGoesToTheFather) {
  FatherTestDialog* pFather = new FatherTestDialog();
  CATDlgDialog* pChild = new CATDlgDialog(pFather, "TSTChildDialog", CATDlgWndBtnOKCancel);
  CATDlgFrame* pFirst = new CATDlgFrame(pChild, "First");
  CATDlgFrame* pSecond = new CATDlgFrame(pChild, "Second");
  EXPECT_EQ(2, pChild->GetChildCount());

  // The frame asks for its end: it stays until the loop runs, then leaves
  // its dialog, which lives on.
  pFirst->RequestDelayedDestruction();
  EXPECT_EQ(2, pChild->GetChildCount());
  CATApplication::MainApplication()->RunUntilIdle();
  ASSERT_EQ(1, pChild->GetChildCount());
  EXPECT_EQ(pSecond, pChild->GetChildFromChildNumber(1));

  // A dialog hands its Cancel on to its father; without a father it goes
  // nowhere.
  pChild->SendNotification(pChild->GetFather(), pChild->GetDiaCANCELNotification());
  EXPECT_EQ(1, pFather->received);
  CATDlgDialog* pOrphan = new CATDlgDialog(nullptr, "TSTOrphanDialog");
  pOrphan->SendNotification(pOrphan->GetFather(), pOrphan->GetDiaCANCELNotification());
  EXPECT_EQ(1, pFather->received);
  pOrphan->RequestDelayedDestruction();
  pFather->RequestDelayedDestruction();
}

// A file selection opened from a dialog that hid itself is a window of its
// own: a person reaches its OK and Cancel, chooses the file it offers by its
// filters, and the widgets of the hidden dialog stay out of reach.
TEST_F(DialogButtonsTest, FileSelectionOfAHiddenDialog) {
  StyleTestDialog* pOwner = new StyleTestDialog(CATDlgWndBtnOKCancel);
  CATDlgFrame* pOwnerFrame = new CATDlgFrame(pOwner, "OwnerFrame");
  CATDlgFile* pFile = new CATDlgFile(pOwner, "TSTFileSelection", 0x200);
  const CATUnicodeString Descriptions[2] = {"Parts", "Products"};
  const CATUnicodeString Patterns[2] = {"*.CATPart", "*.CATProduct"};
  pFile->SetFilterStrings(Descriptions, Patterns, 2);
  ASSERT_EQ(2, pFile->GetFilterCount());
  EXPECT_EQ("*.CATProduct", pFile->GetFilterPattern(1).ConvertToStdString());
  EXPECT_EQ("", pFile->GetFilterPattern(2).ConvertToStdString());
  EXPECT_TRUE(pFile->HasButton("OK") && pFile->HasButton("Cancel") && !pFile->HasButton("Apply"));
  EXPECT_EQ(0x200u, pFile->GetStyle() & 0x200u);

  pOwner->SetVisibility(CATDlgHide);
  pFile->SetVisibility(CATDlgShow);
  EXPECT_TRUE(pFile->IsShownAndEnabled());
  EXPECT_FALSE(pOwnerFrame->IsShownAndEnabled());
  CATUnicodeString usChosen = "before";
  pFile->GetSelection(usChosen);
  EXPECT_EQ("", usChosen.ConvertToStdString());
  pFile->SetFileName("/home/me/a.CATPart");
  pFile->GetSelection(usChosen);
  EXPECT_EQ("/home/me/a.CATPart", usChosen.ConvertToStdString());
  pOwner->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

}  // namespace
