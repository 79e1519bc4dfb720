// Locks of settings (their controls greyed while the administrator locked the
// setting, a person refused) and tab containers with their pages (the first
// page shown, a page chosen by a person with the container's notification).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATDlgCheckButton.h"
#include "CATDlgDialog.h"
#include "CATDlgFrame.h"
#include "CATDlgLock.h"
#include "CATDlgTabContainer.h"
#include "CATDlgWidgetDriver.h"
#include "CATSettingInfo.h"

namespace {

int g_TabSelects = 0;

class LocksTabsDialog : public CATDlgDialog {
 public:
  LocksTabsDialog() : CATDlgDialog(nullptr, "TSTLocksTabsDialog") {}
  void OnTab(CATCommand*, CATNotification*, CATCommandClientData) { g_TabSelects++; }
};

class LocksTabsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    dialog->Release();
    CATApplication::MainApplication()->RunUntilIdle();
  }
  LocksTabsDialog* dialog = new LocksTabsDialog();
};

TEST_F(LocksTabsTest, ALockedSettingGreysItsControlsAndAPersonIsRefused) {
  dialog->SetVisibility(CATDlgShow);
  CATDlgFrame* pFrame = new CATDlgFrame(dialog, "Options");
  struct Case {
    const char* name;
    bool locked;
    bool given;  // null info
  };
  for (const Case& c : {Case{"Free", false, true}, Case{"Fixed", true, true}, Case{"Unknown", false, false}}) {
    SCOPED_TRACE(c.name);
    CATSettingInfo info;
    info.Set(c.name, c.locked, c.locked);
    CATDlgLock* pLock = new CATDlgLock(pFrame, (std::string("Id") + c.name).c_str(), c.given ? &info : nullptr);
    CATDlgCheckButton* pFirst = new CATDlgCheckButton(pFrame, (std::string("Cb") + c.name).c_str());
    CATDlgCheckButton* pSecond = new CATDlgCheckButton(pFrame, (std::string("Cb2") + c.name).c_str());
    pLock->AddAssociatedDialog(pFirst);
    pLock->AddAssociatedDialog(pSecond);
    pLock->AddAssociatedDialog(nullptr);
    EXPECT_EQ(pLock->IsLocked() != FALSE, c.locked);
    EXPECT_EQ(pLock->GetAssociatedDialogs(), (std::vector<CATDialog*>{pFirst, pSecond}));
    for (CATDlgCheckButton* pButton : {pFirst, pSecond}) {
      EXPECT_EQ(pButton->GetSensitivity(), c.locked ? CATDlgDisable : CATDlgEnable);
      EXPECT_EQ(CATDlgWidgetDriver::Check(pButton, true), c.locked ? E_ACCESSDENIED : S_OK);
      EXPECT_EQ(pButton->GetState(), c.locked ? CATDlgUncheck : CATDlgCheck);
    }
  }
  const std::string dump = CATDlgWidgetDriver::Dump(pFrame);
  EXPECT_NE(dump.find("lock \"IdFixed\": locked [\"CbFixed\", \"Cb2Fixed\"]"), std::string::npos) << dump;
  EXPECT_NE(dump.find("lock \"IdFree\": unlocked [\"CbFree\", \"Cb2Free\"]"), std::string::npos) << dump;
}

TEST_F(LocksTabsTest, TheFirstPageIsShownUntilAPersonChoosesAnother) {
  dialog->SetVisibility(CATDlgShow);
  CATDlgTabContainer* pTabs = new CATDlgTabContainer(dialog, "Tabs");
  EXPECT_EQ(pTabs->GetSelectedPage(), nullptr);
  CATDlgTabPage* pFirst = new CATDlgTabPage(pTabs, "First");
  pFirst->SetTitle("Columns");
  CATDlgTabPage* pSecond = new CATDlgTabPage(pTabs, "Second");
  dialog->AddAnalyseNotificationCB(pTabs, pTabs->GetTabSelectNotification(),
                                   static_cast<CATCommandMethod>(&LocksTabsDialog::OnTab), nullptr);
  g_TabSelects = 0;
  EXPECT_TRUE(pFirst->IsSelected());
  EXPECT_FALSE(pSecond->IsSelected());
  pTabs->SetSelectedPage(pSecond);
  EXPECT_EQ(g_TabSelects, 0) << "the program's change sends nothing unless asked";
  EXPECT_EQ(CATDlgWidgetDriver::Choose(pFirst), S_OK);
  EXPECT_TRUE(pFirst->IsSelected());
  EXPECT_EQ(g_TabSelects, 1);
  EXPECT_EQ(CATDlgWidgetDriver::Choose(pFirst), S_OK);
  EXPECT_EQ(g_TabSelects, 1) << "the page shown already";
  const std::string dump = CATDlgWidgetDriver::Dump(pTabs);
  EXPECT_EQ(dump, "tabs \"Tabs\"\n  tab \"First\": \"Columns\" shown\n  tab \"Second\"\n");
  // The page shown gone: the first page left is shown.
  pFirst->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(pTabs->GetSelectedPage(), pSecond);
}

}  // namespace
