// The editor of the program's Tools/Options page as the platform's manager of
// the pages makes it: only by its own name, as a settings editor.

#include <gtest/gtest.h>

#include <string>

#include "CATDlgDialog.h"
#include "CATDlgToolsOptionsFrame.h"
#include "CATDlgWidgetDriver.h"
#include "CATIUserSettings.h"
#include "CATUserSettingsManager.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNOptPropertyPageSettingCtrl.h"
#include "KDNPropertyPageEdt.h"
#include "KDNSessionDialog.h"
#include "KDNTestSupport.h"

namespace property_page_editor_test {

class PropertyPageEditor : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    KDNSessionDialog::ResetSessionStatics();
    KDNResetOptPropertyPageSettingCtrl();
    m_Env.Set("CATUserSettingPath", (m_Folder / "settings").string());
  }
  void TearDown() override {
    KDNResetOptPropertyPageSettingCtrl();
    KDNSessionDialog::ResetSessionStatics();
    KDNGlobVarsTest::TearDown();
  }
  kdn_test::EnvGuard m_Env;
};

TEST_F(PropertyPageEditor, TheManagerMakesItByItsNameOnly) {
  CATIUserSettings* pEditor = nullptr;
  ASSERT_EQ(CATUserSettingsManager::CreateEditor("KDNPropertyPageEdt", &pEditor), S_OK);
  ASSERT_NE(pEditor, nullptr);
  EXPECT_NE(dynamic_cast<KDNPropertyPageEdt*>(pEditor), nullptr);
  // Without a frame there is no page: loading and cancelling touch nothing.
  pEditor->SetUserSettingsValue(nullptr);
  pEditor->CancelModification(nullptr);
  pEditor->Release();
  for (const char* pcName : {"KDNPropertyPageEdtX", "KDNPropertyEditor", "KDN", ""}) {
    SCOPED_TRACE(pcName);
    CATIUserSettings* pOther = nullptr;
    EXPECT_EQ(CATUserSettingsManager::CreateEditor(pcName, &pOther), E_FAIL);
    EXPECT_EQ(pOther, nullptr);
  }
  KDNPropertyPageEdtFactory Factory;
  EXPECT_TRUE(Factory.IsFactoryOf("KDNPropertyPageEdt"));
  EXPECT_FALSE(Factory.IsFactoryOf("kdnpropertypageedt"));
  // An interface the editor does not offer gives nothing.
  EXPECT_EQ(Factory.CreateObject("KDNNoSuchInterface"), nullptr);
}

// The page the editor builds: a column of option groups, each a Tools/Options
// group whose controls stand in the group's options frame, the rows of the
// relation and related-item groups going on from the list-view group's.
TEST_F(PropertyPageEditor, ThePageIsAColumnOfOptionGroups) {
  CATIUserSettings* pEditor = nullptr;
  ASSERT_EQ(CATUserSettingsManager::CreateEditor("KDNPropertyPageEdt", &pEditor), S_OK);
  CATDlgDialog* pHost = new CATDlgDialog(nullptr, "HostOfPage");
  pEditor->BuildEditor(pHost);
  struct Case {
    const char* pcControl;
    const char* pcGroup;
    int iRow;
  };
  for (const Case& C : {Case{"CbTakeOverDialogSearchSettings", "ListView", 0}, Case{"PbListViewCust", "ListView", 1},
                        Case{"CbShowRelations", "ShowRelations", 2}, Case{"CbShowCATDrawings", "ShowRelatedItems", 3},
                        Case{"CbShowLoadWithLinksCATPrd", "ShowRelatedItems", 4},
                        Case{"CbShowLoadWithDrawing", "ShowRelatedItems", 5}, Case{"CbCopyPosition", "CopyPosition", 0},
                        Case{"LbVersion", "KDNVersion", 1}}) {
    SCOPED_TRACE(C.pcControl);
    CATDialog* pControl = CATDlgWidgetDriver::FindWidget(pHost, C.pcControl);
    ASSERT_NE(pControl, nullptr);
    EXPECT_EQ(pControl->GetGridConstraints().row, C.iRow);
    EXPECT_EQ(pControl->GetGridConstraints().column, C.pcControl[0] == 'L' ? 0 : 1);
    ASSERT_NE(pControl->GetFather(), nullptr);
    const CATDlgToolsOptionsFrame* pGroup = dynamic_cast<CATDlgToolsOptionsFrame*>(pControl->GetFather()->GetFather());
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->GetOptionsFrame(), pControl->GetFather());
    EXPECT_EQ(std::string(pGroup->GetName().CastToCharPtr()), C.pcGroup);
    EXPECT_EQ(std::string(pGroup->GetIconName().CastToCharPtr()), C.pcGroup[0] == 'K' ? "KDN_Tlb_About" : "");
    EXPECT_EQ(pGroup->GetStyle(), static_cast<CATDlgStyle>(C.pcGroup[0] == 'K' ? 0 : 0x2));
  }
  // The version lines are plain labels.
  EXPECT_EQ(CATDlgWidgetDriver::FindWidget(pHost, "LbProductName")->GetStyle(), static_cast<CATDlgStyle>(0x100000));
  pEditor->Release();
  pHost->RequestDelayedDestruction();
}

}  // namespace property_page_editor_test
