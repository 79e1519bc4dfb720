// The editor of the program's Tools/Options page as the platform's manager of
// the pages makes it: only by its own name, as a settings editor.

#include <gtest/gtest.h>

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

}  // namespace property_page_editor_test
