// The editor of the program's Tools/Options page as the platform's manager of
// the pages makes it: only by its own name, as a settings editor.

#include <gtest/gtest.h>

#include <string>

#include "CATDlgDialog.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgToolsOptionsFrame.h"
#include "CATDlgWidgetDriver.h"
#include "CATIUserSettings.h"
#include "CATSettingRepository.h"
#include "CATUserSettingsManager.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIOptPropertyPageSettingAtt.h"
#include "KDNOptPropertyPageSettingCtrl.h"
#include "KDNPropertyPageDlg.h"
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
                        Case{"Orvel Desk CATIA V5 Module", "KDNVersion", 0}}) {
    SCOPED_TRACE(C.pcControl);
    CATDialog* pControl = CATDlgWidgetDriver::FindWidget(pHost, C.pcControl);
    ASSERT_NE(pControl, nullptr);
    EXPECT_EQ(pControl->GetGridConstraints().row, C.iRow);
    EXPECT_EQ(pControl->GetGridConstraints().column, C.pcGroup[0] == 'K' ? 0 : 1);
    ASSERT_NE(pControl->GetFather(), nullptr);
    const CATDlgToolsOptionsFrame* pGroup = dynamic_cast<CATDlgToolsOptionsFrame*>(pControl->GetFather()->GetFather());
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->GetOptionsFrame(), pControl->GetFather());
    EXPECT_EQ(std::string(pGroup->GetName().CastToCharPtr()), C.pcGroup);
    EXPECT_EQ(std::string(pGroup->GetIconName().CastToCharPtr()), C.pcGroup[0] == 'K' ? "KDN_Tlb_About" : "");
    EXPECT_EQ(pGroup->GetStyle(), static_cast<CATDlgStyle>(C.pcGroup[0] == 'K' ? 0 : 0x2));
  }
  // The version lines are plain labels.
  EXPECT_EQ(CATDlgWidgetDriver::FindWidget(pHost, "Orvel Desk CATIA V5 Module")->GetStyle(),
            static_cast<CATDlgStyle>(0x100000));
  pEditor->Release();
  pHost->RequestDelayedDestruction();
}

// What a change on the page stores, read back through the setting
// controller: every check button its own key, the clearance as typed (0 for
// a text that is no number), the drawings a duplication takes as one choice
// of three; the restart warning comes once per page, before the first of the
// related-item changes, and both changes are stored. The released-cache
// group is not built without a login.
TEST_F(PropertyPageEditor, EachChangeIsStoredAtOnce) {
  CATIUserSettings* pEditor = nullptr;
  ASSERT_EQ(CATUserSettingsManager::CreateEditor("KDNPropertyPageEdt", &pEditor), S_OK);
  CATDlgDialog* pHost = new CATDlgDialog(nullptr, "HostOfPage");
  pEditor->BuildEditor(pHost);
  pEditor->SetUserSettingsValue(nullptr);
  pHost->SetVisibility(CATDlgShow);
  void* pInterface = nullptr;
  ASSERT_EQ(GetKDNOptPropertyPageSettingCtrl(IID_KDNIOptPropertyPageSettingAtt, &pInterface), S_OK);
  KDNIOptPropertyPageSettingAtt* pAtt = static_cast<KDNIOptPropertyPageSettingAtt*>(pInterface);
  const auto Widget = [pHost](const char* pcName) { return CATDlgWidgetDriver::FindWidget(pHost, pcName); };
  EXPECT_EQ(Widget("ReleasedCache"), nullptr) << "no login";
  EXPECT_EQ(Widget("RbReleasedCacheOff"), nullptr) << "no login";
  (void)CATDlgNotifyDriver::TakeShownBoxes();

  using IntGetter = HRESULT (KDNIOptPropertyPageSettingAtt::*)(int&);
  using ByteGetter = HRESULT (KDNIOptPropertyPageSettingAtt::*)(unsigned char&);
  struct Row {
    const char* pcButton;
    IntGetter pInt;
    ByteGetter pByte;
  };
  const Row Rows[] = {
      {"CbTakeOverDialogSearchSettings", &KDNIOptPropertyPageSettingAtt::GetUseTakeOverDialogSearchSettings, nullptr},
      {"CbShowRelations", &KDNIOptPropertyPageSettingAtt::GetUseShowRelations, nullptr},
      {"CbShowCATDrawings", &KDNIOptPropertyPageSettingAtt::GetUseShowCATDrawings, nullptr},
      {"CbShowLoadWithLinksCATPrd", &KDNIOptPropertyPageSettingAtt::GetUseShowLoadWithLink, nullptr},
      {"CbShowLoadWithDrawing", &KDNIOptPropertyPageSettingAtt::GetUseShowLoadWithDrawing, nullptr},
      {"CbCopyPosition", nullptr, &KDNIOptPropertyPageSettingAtt::GetCopyPosition},
      {"CbLoadRecurse", nullptr, &KDNIOptPropertyPageSettingAtt::GetLoadWithLinksRecurse},
      {"CbOpenLinkedDocumentsOf3dFiles", nullptr, &KDNIOptPropertyPageSettingAtt::GetOpenLinkedDocuments},
      {"CbCATProcessOpenLinkedDocuments", nullptr, &KDNIOptPropertyPageSettingAtt::GetCATProcessOpenLinkedDocuments},
  };
  const auto Stored = [pAtt](const Row& R) {
    if (R.pInt) {
      int iValue = -1;
      return SUCCEEDED((pAtt->*R.pInt)(iValue)) ? iValue : -1;
    }
    unsigned char bValue = 2;
    return SUCCEEDED((pAtt->*R.pByte)(bValue)) ? static_cast<int>(bValue) : -1;
  };
  // Each button turned over and back again, from what the page showed.
  for (int iPass = 1; iPass <= 2; iPass++) {
    for (const Row& R : Rows) {
      SCOPED_TRACE(std::string(R.pcButton) + " pass " + std::to_string(iPass));
      ASSERT_NE(Widget(R.pcButton), nullptr);
      const bool bOn = CATDlgWidgetDriver::ShownValue(Widget(R.pcButton)) != "on";
      EXPECT_EQ(Stored(R), bOn ? 0 : 1) << "the page shows the stored value";
      ASSERT_EQ(CATDlgWidgetDriver::Check(Widget(R.pcButton), bOn), S_OK);
      EXPECT_EQ(Stored(R), bOn ? 1 : 0);
    }
    // One warning, at the first related-item change, on this page.
    const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
    EXPECT_EQ(Shown.size(), iPass == 1 ? 1u : 0u);
  }

  for (const std::pair<const char*, double>& Typed :
       {std::pair<const char*, double>{"0.5", 0.5}, {"abc", 0.0}, {"2", 2.0}, {"", 0.0}}) {
    SCOPED_TRACE(Typed.first);
    ASSERT_EQ(CATDlgWidgetDriver::Type(Widget("IdEdtDmuClearance"), Typed.first), S_OK);
    (void)CATDlgWidgetDriver::Commit();
    double dValue = -1.0;
    ASSERT_EQ(pAtt->GetDmuClearance(dValue), S_OK);
    EXPECT_DOUBLE_EQ(dValue, Typed.second);
  }

  const char* const Duplicates[] = {"RbNoDrawings", "RbDrawingsInSession", "RbRelatedDrawings"};
  for (int iChosen : {2, 1, 0}) {
    SCOPED_TRACE(Duplicates[iChosen]);
    ASSERT_EQ(CATDlgWidgetDriver::Choose(Widget(Duplicates[iChosen])), S_OK);
    unsigned char b[3] = {9, 9, 9};
    ASSERT_EQ(pAtt->GetDuplicateStructure(b[0], b[1], b[2]), S_OK);
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(b[i], i == iChosen ? 1 : 0) << i;
      EXPECT_EQ(CATDlgWidgetDriver::ShownValue(Widget(Duplicates[i])), i == iChosen ? "on" : "off") << i;
    }
  }
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
  pAtt->Release();
  pEditor->Release();
  pHost->RequestDelayedDestruction();
}

// The schema can take the choice of the drawings a duplication takes away
// from the user: the page then has no group for it. Only "true" in any
// letter case does so.
TEST_F(PropertyPageEditor, TheSchemaCanLeaveOutTheDuplicationGroup) {
  const kdn_current_schema_test::SchemaXml Minimal = m_SchemaXml;
  const struct {
    const char* pcDuplicateStructure;  // null: no such element
    bool bGroupShown;
  } Cases[] = {{nullptr, true},
               {"<duplicateStructure disableSettings=\"true\"/>", false},
               {"<duplicateStructure disableSettings=\"TRUE\"/>", false},
               {"<duplicateStructure disableSettings=\"1\"/>", true},
               {"<duplicateStructure disableSettings=\"false\" useStructureDialog=\"true\"/>", true}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcDuplicateStructure ? Case.pcDuplicateStructure : "no element");
    m_SchemaXml = Minimal;
    if (Case.pcDuplicateStructure) m_SchemaXml.Add(Case.pcDuplicateStructure);
    InstallSchema();
    KDNResetOptPropertyPageSettingCtrl();
    CATIUserSettings* pEditor = nullptr;
    ASSERT_EQ(CATUserSettingsManager::CreateEditor("KDNPropertyPageEdt", &pEditor), S_OK);
    CATDlgDialog* pHost = new CATDlgDialog(nullptr, "HostOfPage");
    pEditor->BuildEditor(pHost);
    pEditor->SetUserSettingsValue(nullptr);
    for (const char* pcName : {"DuplicateStructure", "RbNoDrawings", "RbDrawingsInSession", "RbRelatedDrawings"})
      EXPECT_EQ(CATDlgWidgetDriver::FindWidget(pHost, pcName) != nullptr, Case.bGroupShown) << pcName;
    // The other groups stay.
    EXPECT_NE(CATDlgWidgetDriver::FindWidget(pHost, "CbCopyPosition"), nullptr);
    pEditor->Release();
    pHost->RequestDelayedDestruction();
  }
}

// The load-with-links group follows two schema settings: the current-link
// button shows (row 6, the others below it) only with
// "PropertyPageShowLodCurrentLink" "true", else it is hidden and the others
// move up a row; the button of linked documents names drawings only with
// "OpenDrawingWithRelatedUseLinkSetting" "true". Either button writes the
// same option.
TEST_F(PropertyPageEditor, TheLinkGroupFollowsTheSchemasLinkSettings) {
  const kdn_current_schema_test::SchemaXml Minimal = m_SchemaXml;
  const struct {
    const char* pcShowCurrent;  // the value of PropertyPageShowLodCurrentLink (null: not set)
    const char* pcUseLink;      // the value of OpenDrawingWithRelatedUseLinkSetting (null: not set)
    bool bCurrentShown;
    const char* pcLinkedButton;
  } Cases[] = {{nullptr, nullptr, false, "CbOpenLinkedDocumentsOf3dFiles"},
               {"true", nullptr, true, "CbOpenLinkedDocumentsOf3dFiles"},
               {"false", "true", false, "CbOpenLinkedDocuments"},
               {"true", "false", true, "CbOpenLinkedDocumentsOf3dFiles"}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::string(Case.pcShowCurrent ? Case.pcShowCurrent : "-") + " / " +
                 (Case.pcUseLink ? Case.pcUseLink : "-"));
    m_SchemaXml = Minimal;
    std::string Settings;
    if (Case.pcShowCurrent)
      Settings += std::string("<setting name=\"PropertyPageShowLodCurrentLink\" value=\"") + Case.pcShowCurrent +
                  "\"/>";
    if (Case.pcUseLink)
      Settings +=
          std::string("<setting name=\"OpenDrawingWithRelatedUseLinkSetting\" value=\"") + Case.pcUseLink + "\"/>";
    if (!Settings.empty()) m_SchemaXml.Add("<settings>" + Settings + "</settings>");
    InstallSchema();
    KDNResetOptPropertyPageSettingCtrl();
    CATIUserSettings* pEditor = nullptr;
    ASSERT_EQ(CATUserSettingsManager::CreateEditor("KDNPropertyPageEdt", &pEditor), S_OK);
    CATDlgDialog* pHost = new CATDlgDialog(nullptr, "HostOfPage");
    pEditor->BuildEditor(pHost);
    pEditor->SetUserSettingsValue(nullptr);
    pHost->SetVisibility(CATDlgShow);
    const auto Widget = [pHost](const char* pcName) { return CATDlgWidgetDriver::FindWidget(pHost, pcName); };
    CATDialog* pCurrent = Widget("CbLoadCurrent");
    ASSERT_NE(pCurrent, nullptr);
    EXPECT_EQ(pCurrent->GetVisibility(), Case.bCurrentShown ? CATULong(CATDlgShow) : CATULong(CATDlgHide));
    if (Case.bCurrentShown) EXPECT_EQ(pCurrent->GetGridConstraints().row, 6);
    const int iFirst = Case.bCurrentShown ? 7 : 6;
    const char* const Below[] = {"CbLoadRecurse", Case.pcLinkedButton, "CbCATProcessOpenLinkedDocuments"};
    for (int i = 0; i < 3; i++) {
      SCOPED_TRACE(Below[i]);
      ASSERT_NE(Widget(Below[i]), nullptr);
      EXPECT_EQ(Widget(Below[i])->GetGridConstraints().row, iFirst + i);
    }
    const char* const pcOther = std::string(Case.pcLinkedButton) == "CbOpenLinkedDocuments"
                                    ? "CbOpenLinkedDocumentsOf3dFiles"
                                    : "CbOpenLinkedDocuments";
    EXPECT_EQ(Widget(pcOther), nullptr);
    // The button, whatever its key, writes the linked-documents option.
    void* pInterface = nullptr;
    ASSERT_EQ(GetKDNOptPropertyPageSettingCtrl(IID_KDNIOptPropertyPageSettingAtt, &pInterface), S_OK);
    KDNIOptPropertyPageSettingAtt* pAtt = static_cast<KDNIOptPropertyPageSettingAtt*>(pInterface);
    const bool bOn = CATDlgWidgetDriver::ShownValue(Widget(Case.pcLinkedButton)) != "on";
    ASSERT_EQ(CATDlgWidgetDriver::Check(Widget(Case.pcLinkedButton), bOn), S_OK);
    unsigned char bStored = 2;
    ASSERT_EQ(pAtt->GetOpenLinkedDocuments(bStored), S_OK);
    EXPECT_EQ(bStored, bOn ? 1 : 0);
    pAtt->Release();
    pEditor->Release();
    pHost->RequestDelayedDestruction();
  }
}

// The hosts ask the page whether relations are to be shown: the state of
// its check button as the user left it; without a place for the answer, or
// before the page is built, the page refuses.
TEST_F(PropertyPageEditor, TheShowRelationsStateIsTheCheckButtons) {
  CATDlgDialog* pHost = new CATDlgDialog(nullptr, "HostOfPage");
  KDNPropertyPageDlg* pPage = new KDNPropertyPageDlg(pHost);
  unsigned char bShow = 2;
  EXPECT_EQ(kdn_test::Outcome(pPage->GetShowRelationsState(&bShow)),
            "AssertionFailedERR_1003 m_pCbShowRelations != NULL");
  pPage->Build();
  pPage->ValueSettings(0);
  pHost->SetVisibility(CATDlgShow);
  EXPECT_EQ(kdn_test::Outcome(pPage->GetShowRelationsState(nullptr)),
            "AssertionFailedERR_1003 pbShowRelations != NULL");
  CATDialog* pButton = CATDlgWidgetDriver::FindWidget(pHost, "CbShowRelations");
  ASSERT_NE(pButton, nullptr);
  for (const bool bOn : {true, false, true}) {
    SCOPED_TRACE(bOn);
    ASSERT_EQ(CATDlgWidgetDriver::Check(pButton, bOn), S_OK);
    bShow = 2;
    EXPECT_EQ(pPage->GetShowRelationsState(&bShow), S_OK);
    EXPECT_EQ(bShow, bOn ? 1 : 0);
  }
  pHost->RequestDelayedDestruction();
}

// Cancel drops the list views the session holds: the next use reads them
// again from the settings, here as another session has stored them meanwhile.
TEST_F(PropertyPageEditor, CancelReadsTheListViewsAgainFromTheSettings) {
  ASSERT_EQ(KDNGlobVarsUtil::SetPdmCustomization("My Custom"), S_OK);
  CATSettingRepository* pOptions = CATSettingRepository::GetRepository("KDNOptions");
  ASSERT_NE(pOptions, nullptr);
  const auto Stored = [pOptions](const char* pcAttr) {
    const std::string Text = std::string("<KDNListViews><class name = \"Part\"><a name = \"ATTRIBUTESCUSTOM\" type = "
                                         "\"CATListOfCATUnicodeString\"><v>") +
                             pcAttr + "</v></a></class></KDNListViews>";
    ASSERT_EQ(pOptions->WriteSetting("My Custom", CATUnicodeString(Text.c_str())), 1);
    ASSERT_EQ(pOptions->Commit(), S_OK);
  };
  const auto Shown = [] {
    const CATListValCATUnicodeString Attrs = KDNSessionDialog::GetCustomAttributes("Part");
    return Attrs.Size() == 1 ? Attrs[1].ConvertToStdString() : std::string("(") + std::to_string(Attrs.Size()) + ")";
  };
  CATIUserSettings* pEditor = nullptr;
  ASSERT_EQ(CATUserSettingsManager::CreateEditor("KDNPropertyPageEdt", &pEditor), S_OK);
  CATDlgDialog* pHost = new CATDlgDialog(nullptr, "HostOfPage");
  pEditor->BuildEditor(pHost);
  pEditor->SetUserSettingsValue(nullptr);
  Stored("item_number");
  EXPECT_EQ(Shown(), "item_number");
  Stored("mass");
  EXPECT_EQ(Shown(), "item_number") << "the session keeps what it read";
  // An editor that was given no frame has no page: its cancel leaves the
  // list views the session read.
  CATIUserSettings* pWithoutPage = nullptr;
  ASSERT_EQ(CATUserSettingsManager::CreateEditor("KDNPropertyPageEdt", &pWithoutPage), S_OK);
  pWithoutPage->CancelModification(nullptr);
  EXPECT_EQ(Shown(), "item_number") << "an editor without a page";
  pWithoutPage->Release();
  pEditor->CancelModification(nullptr);
  EXPECT_EQ(Shown(), "mass");
  pEditor->Release();
  pHost->RequestDelayedDestruction();
}

}  // namespace property_page_editor_test
