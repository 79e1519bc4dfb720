// The dialog base: an end asked for once with the hook called every time,
// what a person can still do with a dialog that is ending, the update
// context handed out, the callbacks the dialog set, entered values recorded
// as recently used values, the field callbacks' client record and the
// catalogue chain.

#include <gtest/gtest.h>

#include <string>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgWidgetDriver.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNDialog.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNModifDlgAttrValInfo.h"
#include "KDNTestSupport.h"

namespace kdn_dialog_base_test {

int g_Destroyed = 0;

// A dialog whose pointer an owner keeps: the hook clears it.
class TSTBaseDialog : public KDNDialog {
 public:
  TSTBaseDialog(CATDialog* iParent, KDNIPdmUpdCtx_var spCtx, TSTBaseDialog** ppOwnerPointer = nullptr)
      : KDNDialog(iParent, "TSTBaseDialog", CATDlgWndBtnOKCancel, spCtx), m_ppOwnerPointer(ppOwnerPointer) {
    if (m_ppOwnerPointer) *m_ppOwnerPointer = this;
    AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(), (CATCommandMethod)&TSTBaseDialog::OnOK, NULL));
    AddCallbackId(
        AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), (CATCommandMethod)&TSTBaseDialog::OnCancel, NULL));
    AddCallbackId(0);
  }
  void UnregisterDialogPointer() override {
    ++m_iUnregistered;
    if (m_ppOwnerPointer) *m_ppOwnerPointer = nullptr;
  }
  void OnOK(CATCommand*, CATNotification*, CATCommandClientData) { ++m_iOK; }
  void OnCancel(CATCommand*, CATNotification*, CATCommandClientData) {
    RequestDelayedDestruction();
    RequestDelayedDestruction();
    m_bStillUsable = IsBeingDestroyed() && GetTitle() == "";
  }
  int m_iUnregistered = 0;
  int m_iOK = 0;
  bool m_bStillUsable = false;

 protected:
  ~TSTBaseDialog() override { ++g_Destroyed; }

 private:
  TSTBaseDialog** m_ppOwnerPointer;
};

class DialogBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CATApplicationFrame::CreateFrame();
    g_Destroyed = 0;
  }
  void TearDown() override {
    CATApplicationFrame::DeleteFrame();
    CATApplication::MainApplication()->RunUntilIdle();
  }
  static CATDialog* Window() { return CATApplicationFrame::GetFrame()->GetApplicationDocument(); }
};

TEST_F(DialogBaseTest, TheEndIsAskedOnceTheHookEveryTimeAndAPersonReachesNothingOfAnEndingDialog) {
  TSTBaseDialog* pOwnerPointer = nullptr;
  TSTBaseDialog* pDialog = new TSTBaseDialog(Window(), NULL_var, &pOwnerPointer);
  pDialog->SetVisibility(CATDlgShow);
  ASSERT_EQ(pDialog, CATDlgWidgetDriver::FindLiveDialog("TSTBaseDialog"));
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK"));
  EXPECT_EQ(1, pDialog->m_iOK);
  EXPECT_EQ(E_INVALIDARG, CATDlgWidgetDriver::Press(pDialog, "Apply")) << "the style gives no Apply";

  // Cancel asks for the end twice: the hook runs twice, the toolkit is asked
  // once, the dialog goes on working until the loop ends it.
  EXPECT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "Cancel"));
  EXPECT_EQ(2, pDialog->m_iUnregistered);
  EXPECT_TRUE(pDialog->m_bStillUsable);
  EXPECT_EQ(nullptr, pOwnerPointer);
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("TSTBaseDialog"));
  EXPECT_EQ(E_ACCESSDENIED, pDialog->FireNotification("OK")) << "a person cannot press a button of it any more";
  EXPECT_EQ(1, pDialog->m_iOK);
  pDialog->RequestDelayedDestruction();
  EXPECT_EQ(3, pDialog->m_iUnregistered);
  EXPECT_EQ(0, g_Destroyed);
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(1, g_Destroyed);
  EXPECT_EQ(0, Window()->GetChildCount());
}

TEST_F(DialogBaseTest, TheUpdateContextIsHandedOutWhileTheDialogLives) {
  TSTBaseDialog* pWithout = new TSTBaseDialog(Window(), NULL_var);
  EXPECT_TRUE(pWithout->GetPdmUpdateContextIntf() == NULL_var);
  EXPECT_EQ(0, pWithout->IsBeingDestroyed());
  pWithout->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(1, g_Destroyed);
}

TEST_F(DialogBaseTest, EachDialogClassPutsItsCatalogueFirst) {
  TSTBaseDialog* pDialog = new TSTBaseDialog(nullptr, NULL_var);
  std::string Chain;
  for (int iLevel = 0; iLevel < 4; ++iLevel) Chain += std::string(pDialog->GetResourceFilename(iLevel).CastToCharPtr()) + ";";
  EXPECT_EQ("KDNDialog;CATDlgDialog;CATDialog;;", Chain);
  pDialog->RequestDelayedDestruction();
}

TEST_F(DialogBaseTest, TheFieldCallbacksRecordHandsOutWhatItWasGiven) {
  KDNFormAttrListCont* pForm = reinterpret_cast<KDNFormAttrListCont*>(0x10);
  KDNDialogElementContainer* pField = reinterpret_cast<KDNDialogElementContainer*>(0x20);
  KDNModifDlgAttrValInfo Record(pForm, pField, "Part", "Document");
  KDNFormAttrListCont* pFormOut = nullptr;
  KDNDialogElementContainer* pFieldOut = nullptr;
  CATUnicodeString usPrimary, usSecondary = "untouched";
  EXPECT_EQ(S_OK, Record.GetPtrs(&pFormOut, &pFieldOut, &usPrimary));
  EXPECT_EQ(pForm, pFormOut);
  EXPECT_EQ(pField, pFieldOut);
  EXPECT_EQ("Part", usPrimary);
  EXPECT_EQ("untouched", usSecondary);
  EXPECT_EQ(S_OK, Record.GetPtrs(&pFormOut, &pFieldOut, &usPrimary, &usSecondary));
  EXPECT_EQ("Document", usSecondary);

  struct Row {
    const char* what;
    HRESULT hr;
    const char* error;
  };
  KDNModifDlgAttrValInfo NoField(pForm, nullptr, "Part", "");
  for (const Row& row : {Row{"no form out", Record.GetPtrs(nullptr, &pFieldOut, &usPrimary),
                             "AssertionFailedERR_1003 ppFormAttrListCont != NULL"},
                         Row{"no class out", Record.GetPtrs(&pFormOut, &pFieldOut, nullptr),
                             "AssertionFailedERR_1003 pusPrimaryInternalClassName != NULL"},
                         Row{"no field", NoField.GetPtrs(&pFormOut, &pFieldOut, &usPrimary),
                             "AssertionFailedERR_1003 *ppDialogElementContainer != NULL"}}) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.error, kdn_test::Outcome(row.hr).substr(0, std::string(row.error).size()));
  }
}

class DialogUsedValuesTest : public KDNGlobVarsTest {
 protected:
  static KDNAttributeValuesContainer* Single(const char* pcValue) {
    KDNAttributeValuesContainer* pValues = new KDNAttributeValuesContainer();
    pValues->SetIsSingleAttributeValue(TRUE, FALSE);
    pValues->SetAttributeValue(pcValue);
    return pValues;
  }
  static std::string Used(const char* pcName) {
    CATListValCATUnicodeString Values;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetUsedAttrValueList(pcName, &Values));
    std::string Joined;
    for (int i = 1; i <= Values.Size(); ++i) Joined += (i > 1 ? "|" : "") + Values[i].ConvertToStdString();
    return Joined;
  }
};

TEST_F(DialogUsedValuesTest, SingleValuesAreRecordedEmptyOnesTooValueSetsNot) {
  TSTBaseDialog* pDialog = new TSTBaseDialog(nullptr, NULL_var);
  KDNAttributeValuesContainer* pSet = new KDNAttributeValuesContainer();
  CATListValCATUnicodeString Set;
  Set.Append("a");
  pSet->SetIsAttributeValueSet(TRUE);
  pSet->SetAttributeValueSet(Set);
  CATListValCATUnicodeString Names;
  CATListPtrKDNAttributeValuesContainer Values;
  for (const char* pcName : {"Material", "Colour", "Tags"}) Names.Append(pcName);
  Values.Append(Single("S235"));
  Values.Append(Single(""));
  Values.Append(pSet);

  CATListValCATUnicodeString Two;
  Two.Append("Material");
  Two.Append("Colour");
  EXPECT_EQ("AssertionFailedERR_1003 AttrNamesList.Size() == AttrValuesList.Size()",
            kdn_test::Outcome(pDialog->AddDlgAttrValsToUsedAttrValInfo(Two, Values)).substr(0, 70));
  EXPECT_EQ("", Used("Material")) << "nothing recorded when the lists differ";

  EXPECT_EQ(S_OK, pDialog->AddDlgAttrValsToUsedAttrValInfo(Names, Values));
  EXPECT_EQ("S235", Used("Material"));
  EXPECT_EQ("@@@", Used("Colour"));
  EXPECT_EQ("", Used("Tags"));
  EXPECT_EQ(S_OK, pDialog->AddDlgAttrValsToUsedAttrValInfo(CATListValCATUnicodeString(),
                                                           CATListPtrKDNAttributeValuesContainer()));
  for (int i = 1; i <= Values.Size(); ++i) delete Values[i];
  pDialog->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

}  // namespace kdn_dialog_base_test
