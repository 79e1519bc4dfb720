// The clipboard button of a synchronisation's register dialog: the values
// of the object on the PDM clipboard go into the part form when the file is
// registered with its part, into the file's own form otherwise. Its OK
// marks the drawing it registers modified, so that the run uploads it.

#include <gtest/gtest.h>

#include <string>

#include "CATApplication.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATDlgNotifyDriver.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToPdmDialogTestFixture.h"
#include "KDNUserInterfaceUtil.h"

namespace create_class_attrs_clipboard_test {

class CreateClassAttrsClipboard : public SyncToPdmDialogTest {
 protected:
  void SetUp() override {
    SyncToPdmDialogTest::SetUp();
    if (HasFatalFailure()) return;
    // An object of the session with a value for both forms' fields.
    ASSERT_EQ("ok", kdn_test::Outcome(kdn_sync_test::ReadPdmTree(kdn_sync_test::ReadPdmTreeText(
                        "CB (SyncPart, pn=CB-1, @sy_number=from-clip, @sy_name=clip-name)\n"))));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetClipboardPdmNode(Node("CB")));
  }
  void TearDown() override {
    KDNGlobVarsUtil::SetClipboardPdmNode(NULL_var);
    KDNErrorUtil::ForgetError(KDNUserInterfaceUtil::EmptyInfoListDialog());
    SyncToPdmDialogTest::TearDown();
  }
  std::string Shown(CATDlgDialog* pDialog, const char* pcField) {
    CATDialog* pWidget = CATDlgWidgetDriver::FindWidget(pDialog, pcField);
    return pWidget ? CATDlgWidgetDriver::ShownValue(pWidget) : "no field";
  }
};

TEST_F(CreateClassAttrsClipboard, TheClipboardFillsThePartFormBesideIt) {
  for (const bool bPartForm : {true, false}) {
    SCOPED_TRACE(bPartForm ? "with the part form" : "the file's form alone");
    KDNCreateClassAttrsDialog* pDialog =
        new KDNCreateClassAttrsDialog("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, "test", m_spCtx);
    ASSERT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", m_pMain));
    ASSERT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, NULL_var)));
    KDNSchemaForm* pPartForm = nullptr;
    if (bPartForm) ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncPart", "Create", &pPartForm));
    ASSERT_EQ("ok", kdn_test::Outcome(pDialog->Build(nullptr, FALSE, NULL_var, NULL_var, nullptr, nullptr, pPartForm,
                                                     NULL_var, NULL_var)));
    pDialog->SetVisibility(CATDlgShow);
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(CATDlgWidgetDriver::FindWidget(pDialog, "Insert from clipboard")))
        << CATDlgWidgetDriver::LastError();
    EXPECT_FALSE(pDialog->IsBeingDestroyed());
    if (bPartForm) {
      EXPECT_EQ("from-clip", Shown(pDialog, "sy_number"));
      EXPECT_EQ("", Shown(pDialog, "sy_name"));
    } else {
      EXPECT_EQ("clip-name", Shown(pDialog, "sy_name"));
    }
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// The drawing the dialog registers counts as modified once OK hands its
// answer on.
TEST_F(CreateClassAttrsClipboard, OkMarksTheDrawingItRegistersModified) {
  KDNGlobVarsUtil::UnSetUseBatchMode();
  KDNMainPsnNodeForSync* pDrawingNode = NewDrawingNode();
  ASSERT_NE(nullptr, pDrawingNode);
  CATDocument* pDrawing = m_pNewDrawing;
  ASSERT_EQ(S_OK, m_pState->SetDialogToUserInfo(TRUE, "SyncItem"));
  KDNDocUtil::SetDirty(FALSE, pDrawing);
  m_pMgr->m_pNodeWithoutInfo = pDrawingNode;
  KDNCreateClassAttrsDialog* pDialog = Open("SyncItem", KDNCreateClassAttrsDialog::CREATE_OBJECT, false);
  ASSERT_EQ(S_OK, Set(pDialog, "sy_number", "D-1"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
  unsigned char bModified = FALSE;
  ASSERT_EQ(S_OK, KDNDocUtil::DocumentIsModifiedInSession(pDrawing, &bModified));
  EXPECT_TRUE(bModified);
  CATApplication::MainApplication()->RunUntilIdle();
}

}  // namespace create_class_attrs_clipboard_test

namespace create_class_attrs_part_form_test {

// The part form's number is required here.
class CreateClassAttrsPartForm : public SyncToPdmDialogTest {
 protected:
  std::string MoreSchema() const override {
    std::string Xml = SyncToPdmDialogTest::MoreSchema();
    const std::string Part = "<object name=\"SyncPart\" displayName=\"SyncPart\" icon=\"I_Kdn\"><form name=\"Create\">"
                             "<formAttribute name=\"sy_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/>";
    const size_t iAt = Xml.find(Part);
    if (iAt != std::string::npos)
      Xml.replace(iAt, Part.size(),
                  "<object name=\"SyncPart\" displayName=\"SyncPart\" icon=\"I_Kdn\"><form name=\"Create\">"
                  "<formAttribute name=\"sy_number\" widgetType=\"SingleLineEditor\" mode=\"update\" "
                  "required=\"true\"/>");
    return Xml;
  }
};

// OK checks the part form beside the file's form: an empty required field
// there is named to the user and nothing goes to the run; filled, the
// answer goes and the run continues.
TEST_F(CreateClassAttrsPartForm, ARequiredFieldOfThePartFormIsCheckedAtOk) {
  KDNGlobVarsUtil::UnSetUseBatchMode();
  for (const char* pcNumber : {"", "P-7"}) {
    SCOPED_TRACE(*pcNumber ? "filled" : "empty");
    CATDlgNotifyDriver::Reset();
    m_pMgr->m_Calls.clear();
    KDNCreateClassAttrsDialog* pDialog =
        new KDNCreateClassAttrsDialog("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, "test", m_spCtx);
    ASSERT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", m_pMain));
    ASSERT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, NULL_var)));
    KDNSchemaForm* pPartForm = nullptr;
    ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncPart", "Create", &pPartForm));
    ASSERT_EQ("ok", kdn_test::Outcome(pDialog->Build(nullptr, FALSE, NULL_var, NULL_var, nullptr, nullptr, pPartForm,
                                                     NULL_var, NULL_var)));
    pDialog->SetVisibility(CATDlgShow);
    ASSERT_EQ(S_OK, Set(pDialog, "sy_name", "file-name"));
    if (*pcNumber) ASSERT_EQ(S_OK, Set(pDialog, "sy_number", pcNumber));
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
    const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
    if (*pcNumber) {
      EXPECT_TRUE(Boxes.empty());
      ASSERT_FALSE(m_pMgr->m_Calls.empty());
      EXPECT_EQ(0u, m_pMgr->m_Calls.back().find("continue")) << m_pMgr->m_Calls.back();
    } else {
      ASSERT_EQ(1u, Boxes.size());
      EXPECT_NE(std::string::npos, Boxes[0].text.ConvertToStdString().find("sy_number"))
          << Boxes[0].text.ConvertToStdString();
      EXPECT_TRUE(m_pMgr->m_Calls.empty());
      EXPECT_FALSE(pDialog->IsBeingDestroyed());
      // The buttons are usable again for the next try.
      EXPECT_EQ(static_cast<CATULong>(CATDlgEnable), pDialog->GetButtonSensitivity("Cancel"));
    }
    if (!pDialog->IsBeingDestroyed()) pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    KDNErrorUtil::ForgetError(KDNUserInterfaceUtil::EmptyInfoListDialog());
  }
}

}  // namespace create_class_attrs_part_form_test
