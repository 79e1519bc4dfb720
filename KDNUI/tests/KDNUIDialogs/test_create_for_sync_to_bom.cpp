// The create dialogs of the synchronisation to the BOM: the part classes
// they offer, the hand-over from the class list to the new part's form, and
// control given back to the action dialog that opened them on every way out
// that makes no part, in whichever order the dialogs end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../KDNUIBase/KDNFormFrameTestSupport.h"
#include "CATCommandSelector.h"
#include "CATDlgNotifyDriver.h"
#include "CATError.h"
#include "KDNCreateForSyncToBomDialog.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSyncBomActionDialog.h"
#include "PsnToBom.h"

namespace create_for_sync_to_bom_test {

using namespace kdn_formframe_test;

// Two part classes that may be created (one with a form of one field, one
// with an empty form), a part class that may not, and a creatable class that
// is no part class.
const char* const kCfsSchema =
    "<partClasses><partClassName name=\"CFS_Assembly\" canHaveSubParts=\"true\"/>"
    "<partClassName name=\"CFS_Piece\" canHaveSubParts=\"false\"/>"
    "<partClassName name=\"CFS_Bare\" canHaveSubParts=\"false\"/></partClasses>"
    "<object name=\"CFS_Note\" displayName=\"Note\" icon=\"I_KdnPdmObject\"><action name=\"Create\"/>"
    "<form name=\"Create\"><formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
    "</form></object>"
    "<object name=\"CFS_Assembly\" displayName=\"Assembly\" icon=\"I_KdnPdmObject\"><action name=\"Query\"/></object>"
    "<object name=\"CFS_Piece\" displayName=\"Piece\" icon=\"I_KdnPdmObject\"><action name=\"Create\"/>"
    "<form name=\"Create\"><formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
    "</form></object>"
    "<object name=\"CFS_Bare\" displayName=\"Bare\" icon=\"I_KdnPdmObject\"><action name=\"Create\"/>"
    "<form name=\"Create\"/></object>";

class CreateForSyncToBomTest : public FormFrameTest {
 protected:
  void SetUp() override {
    FormFrameTest::SetUp();
    Install(kCfsSchema);
  }
  void Install(const char* pcElements) {
    kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
    Xml.Add(pcElements);
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
  }
  void TearDown() override {
    for (const char* pcName : {"KDNCreateDialog", "KDNCreateClassAttrsDialog", "KDNSyncBomActionDialog"})
      while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog(pcName)) pLive->RequestDelayedDestruction();
    RunEnds();
    FormFrameTest::TearDown();
  }
  // An action dialog as the create dialogs see it: hidden, as it is while
  // a dialog it opened is open.
  static KDNSyncBomActionDialog* HiddenActionDialog() {
    KDNSyncBomActionDialog* pAction = new KDNSyncBomActionDialog(nullptr, nullptr, nullptr, "CAD-1", "");
    pAction->SetVisibility(CATDlgHide);
    return pAction;
  }
  static std::vector<std::string> Rows(KDNCreateDialog* pDialog) {
    std::vector<std::string> Rows;
    for (int i = 1; i <= pDialog->GetListOfClassNames().Size(); i++)
      Rows.push_back(pDialog->GetListOfClassNames()[i].ConvertToChar());
    return Rows;
  }
  static void RunEnds() { (void)CATCommandSelector::DestroyPending(); }
};

// Only the part classes with the action "Create", in the schema's order:
// neither the creatable class that is no part class nor the part class that
// may not be created. With no creatable part class the list is empty and OK
// insensitive, whatever other class may be created.
TEST_F(CreateForSyncToBomTest, OnlyThePartClassesThatMayBeCreatedAreOffered) {
  struct Case {
    const char* pcName;
    const char* pcSchema;
    std::vector<std::string> rows;
    CATULong ok;
  };
  const std::vector<Case> Cases = {
      {"creatable part classes", kCfsSchema, {"CFS_Piece", "CFS_Bare"}, CATDlgEnable},
      {"none creatable",
       "<partClasses><partClassName name=\"CFS_Assembly\" canHaveSubParts=\"true\"/></partClasses>"
       "<object name=\"CFS_Assembly\" displayName=\"Assembly\" icon=\"I_KdnPdmObject\"><action name=\"Query\"/>"
       "</object><object name=\"CFS_Note\" displayName=\"Note\" icon=\"I_KdnPdmObject\"><action name=\"Create\"/>"
       "<form name=\"Create\"/></object>",
       {},
       CATDlgDisable},
  };
  for (const Case& C : Cases) {
    Install(C.pcSchema);
    KDNSyncBomActionDialog* pAction = HiddenActionDialog();
    KDNCreateForSyncToBomDialog* pDialog = new KDNCreateForSyncToBomDialog(pAction);
    pDialog->Build();
    ASSERT_FALSE(pDialog->IsBeingDestroyed()) << C.pcName;
    EXPECT_EQ(Rows(pDialog), C.rows) << C.pcName;
    EXPECT_EQ(pDialog->GetButtonSensitivity("OK"), C.ok) << C.pcName;
    EXPECT_NE(CATDlgWidgetDriver::FindWidget(pDialog, "Part classes"), nullptr) << C.pcName;
    pDialog->RequestDelayedDestruction();
    pAction->RequestDelayedDestruction();
    RunEnds();
  }
}

// Every way out that makes no part shows the action dialog again, once: the
// class list cancelled; the form cancelled after OK handed over to it (the
// hand-over itself gives nothing back). An action dialog that ends first
// ends the dialog it opened, which then hands it nothing.
TEST_F(CreateForSyncToBomTest, EveryWayOutWithoutAPartGivesTheActionDialogBack) {
  // The class list cancelled.
  {
    KDNSyncBomActionDialog* pAction = HiddenActionDialog();
    KDNCreateForSyncToBomDialog* pDialog = new KDNCreateForSyncToBomDialog(pAction);
    pDialog->Build();
    pDialog->SetVisibility(CATDlgShow);
    ASSERT_EQ(S_OK, pDialog->FireNotification("Cancel"));
    EXPECT_TRUE(pDialog->IsBeingDestroyed());
    EXPECT_EQ(pAction->GetVisibility(), CATDlgShow);
    RunEnds();
    pAction->RequestDelayedDestruction();
    RunEnds();
  }
  // OK on the piece: its form opens, the list ends, the action dialog stays
  // hidden; Cancel of the form gives it back.
  {
    KDNSyncBomActionDialog* pAction = HiddenActionDialog();
    KDNCreateForSyncToBomDialog* pDialog = new KDNCreateForSyncToBomDialog(pAction);
    pDialog->Build();
    pDialog->SetVisibility(CATDlgShow);
    ASSERT_EQ(S_OK, pDialog->FireNotification("OK"));
    EXPECT_TRUE(pDialog->IsBeingDestroyed());
    RunEnds();
    KDNCreateClassAttrsForSyncToBomDialog* pForm = dynamic_cast<KDNCreateClassAttrsForSyncToBomDialog*>(
        CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
    ASSERT_NE(pForm, nullptr);
    EXPECT_EQ(std::string(pForm->GetInternalClassName().ConvertToChar()), "CFS_Piece");
    EXPECT_EQ(pForm->GetCreationType(), KDNCreateClassAttrsDialog::CREATE_OBJECT);
    EXPECT_TRUE(!pForm->GetPdmUpdateContextIntf());
    EXPECT_EQ(pForm->GetVisibility(), CATDlgShow);
    EXPECT_EQ(pAction->GetVisibility(), CATDlgHide);
    EXPECT_EQ(pForm->GetSyncBomActionDialog(), pAction);
    ASSERT_EQ(S_OK, pForm->FireNotification("Cancel"));
    EXPECT_EQ(pAction->GetVisibility(), CATDlgShow);
    RunEnds();
    EXPECT_EQ(CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"), nullptr);
    pAction->RequestDelayedDestruction();
    RunEnds();
  }
  // The action dialog ends first, with the class list and then with the
  // form open: it ends them; they hand nothing back to it.
  for (bool bForm : {false, true}) {
    KDNSyncBomActionDialog* pAction = HiddenActionDialog();
    KDNCreateForSyncToBomDialog* pDialog = new KDNCreateForSyncToBomDialog(pAction);
    pDialog->Build();
    pDialog->SetVisibility(CATDlgShow);
    KDNDialog* pOpen = pDialog;
    if (bForm) {
      ASSERT_EQ(S_OK, pDialog->FireNotification("OK"));
      RunEnds();
      pOpen = dynamic_cast<KDNDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
      ASSERT_NE(pOpen, nullptr);
    }
    pAction->RequestDelayedDestruction();
    EXPECT_TRUE(pOpen->IsBeingDestroyed()) << bForm;
    EXPECT_EQ(pAction->GetVisibility(), CATDlgHide) << bForm;
    RunEnds();
    EXPECT_EQ(CATDlgWidgetDriver::FindLiveDialog("KDNCreateDialog"), nullptr) << bForm;
    EXPECT_EQ(CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"), nullptr) << bForm;
  }
}

// A line that is neither a CATIA child nor a BOM child has no choices, and a
// CATIA child whose own record is missing has none either: the build fails
// as a failed call naming what is missing, which the user reads when
// internal errors are shown, and nothing is shown of the dialog.
TEST_F(CreateForSyncToBomTest, ALineWithoutKeysOrRecordsFailsTheActionDialogsBuild) {
  struct Row {
    const char* pcCadKey;
    const char* pcPartKey;
    const char* pcFailedCall;
  };
  const Row Rows[] = {
      {"", "", "KDNSyncBomActionDialog::Build This should never happen"},
      {"CAD-MISSING", "PART-1", "g_KDNSyncToBom.GetPsnToBomByCad"},
      {"CAD-MISSING", "", "g_KDNSyncToBom.GetPsnToBomByCad"},
  };
  PsnToBom Parent{CATIProduct_var(), CATListValCATUnicodeString()};
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  for (const Row& Case : Rows) {
    KDNSyncBomActionDialog* pAction = new KDNSyncBomActionDialog(nullptr, &Parent, nullptr, Case.pcCadKey,
                                                                 Case.pcPartKey);
    const HRESULT hr = pAction->Build();
    EXPECT_TRUE(FAILED(hr)) << Case.pcFailedCall;
    CATError* pError = CATError::CATGetLastError(hr);
    ASSERT_NE(pError, nullptr) << Case.pcFailedCall;
    EXPECT_NE(pError->GetNLSMessage().ConvertToStdString().find(std::string("the call ") + Case.pcFailedCall +
                                                                " failed"),
              std::string::npos)
        << pError->GetNLSMessage().ConvertToStdString();
    pError->Release();
    CATError::CATCleanLastError();
    EXPECT_NE(pAction->GetVisibility(), CATDlgShow) << Case.pcFailedCall;
    pAction->RequestDelayedDestruction();
    RunEnds();
  }
  KDNGlobVarsUtil::SetPromptInternalErrors(FALSE);
}

}  // namespace create_for_sync_to_bom_test
