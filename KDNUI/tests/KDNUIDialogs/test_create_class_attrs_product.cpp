// The class-attributes dialog of a synchronisation is for the product (or
// drawing) of the node still without an answer: the part number of its
// reference, else the state's, stands below each form's heading, and OK
// writes the accepted values into that reference (through the schema's
// CATIA attribute mapping) before the run goes on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATDlgNotifyDriver.h"
#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToPdmDialogTestFixture.h"
#include "KDNUserInterfaceUtil.h"

namespace create_class_attrs_product_test {

class CreateClassAttrsProduct : public SyncToPdmDialogTest {
 protected:
  void SetUp() override {
    SyncToPdmDialogTest::SetUp();
    if (HasFatalFailure()) return;
    // "sy_name" of the file feeds the CAD document's nomenclature.
    Session({{"CATPartType", "SyncCad"}, {"CatiaNomenclature", "sy_name||File"}, {"CadNomenclature", "sy_name||File"}});
    KDNGlobVarsUtil::UnSetUseBatchMode();
  }
  void TearDown() override {
    KDNErrorUtil::ForgetError(KDNUserInterfaceUtil::EmptyInfoListDialog());
    SyncToPdmDialogTest::TearDown();
  }
  // The widgets below the dialog named so.
  static int CountNamed(const CATDialog* pParent, const std::string& Name) {
    int iCount = 0;
    for (int i = 1; i <= pParent->GetChildCount(); i++) {
      const CATDialog* pChild = pParent->GetChildFromChildNumber(i);
      if (!pChild) continue;
      if (pChild->GetName().GetStdString() == Name) iCount++;
      iCount += CountNamed(pChild, Name);
    }
    return iCount;
  }
  std::string Nomenclature() const {
    CATUnicodeString usNomenclature;
    const CATIPrdProperties_var spProperties(CATIProduct_var(Leaf())->GetReferenceProduct());
    if (!spProperties || FAILED(spProperties->GetNomenclature(usNomenclature))) return "fail";
    return usNomenclature.ConvertToStdString();
  }
};

// The line under the headings: the reference's part number of the node the
// manager names; a drawing node has no reference, so its line is the
// state's part number. The part form's heading gets the line as well.
// (The title of a class's dialog names the state's part number.)
TEST_F(CreateClassAttrsProduct, ThePartNumberLineIsTheReferencesElseTheStates) {
  m_pState->SetPartNumber("STATE-7");
  ASSERT_EQ(S_OK, m_pState->SetDialogToUserInfo(TRUE, "SyncItem"));
  KDNMainPsnNodeForSync* pDrawingNode = NewDrawingNode();
  ASSERT_NE(nullptr, pDrawingNode);
  const struct {
    const char* pcCase;
    int iType;
    const char* pcClass;
    KDNCatiaNodeForSync* pNode;
    bool bPartForm;
    const char *pcShown, *pcNotShown;
    int iLines;
  } Cases[] = {
      {"the leaf's file and its part", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, "", m_pMain, true, "LEAF",
       "STATE-7", 2},
      {"a class for the leaf", KDNCreateClassAttrsDialog::CREATE_OBJECT, "SyncItem", m_pMain, false, "LEAF", "STATE-7",
       1},
      {"a class for a drawing", KDNCreateClassAttrsDialog::CREATE_OBJECT, "SyncItem", pDrawingNode, false, "STATE-7",
       "LEAF", 1},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcCase);
    m_pMgr->m_pNodeWithoutInfo = Case.pNode;
    KDNCreateClassAttrsDialog* pDialog = new KDNCreateClassAttrsDialog(Case.pcClass, Case.iType, "test", m_spCtx);
    ASSERT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, NULL_var)));
    KDNSchemaForm* pPartForm = nullptr;
    if (Case.bPartForm) ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncPart", "Create", &pPartForm));
    ASSERT_EQ("ok", kdn_test::Outcome(pDialog->Build(nullptr, FALSE, NULL_var, NULL_var, nullptr, nullptr, pPartForm,
                                                     NULL_var, NULL_var)));
    EXPECT_EQ(Case.iLines, CountNamed(pDialog, Case.pcShown)) << "a line under each heading";
    EXPECT_EQ(0, CountNamed(pDialog, Case.pcNotShown));
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// OK puts the accepted name (as typed, markup and quotes included) into
// the leaf's reference, and the run goes on.
TEST_F(CreateClassAttrsProduct, OkWritesTheAcceptedValuesIntoTheReference) {
  const std::string Before = Nomenclature();
  ASSERT_NE("fail", Before);
  KDNCreateClassAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  ASSERT_EQ(S_OK, Set(pDialog, "sy_name", "A<b> & \"c\""));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
  for (const auto& Box : CATDlgNotifyDriver::TakeShownBoxes()) ADD_FAILURE() << Box.text.ConvertToStdString();
  EXPECT_EQ("A<b> & \"c\"", Nomenclature());
  ASSERT_FALSE(m_pMgr->m_Calls.empty());
  EXPECT_EQ(0u, m_pMgr->m_Calls.back().find("continue")) << m_pMgr->m_Calls.back();
  CATApplication::MainApplication()->RunUntilIdle();
}

// A state still named by a temporary part number (the counter's current one,
// or a drawing's "Drawing..." name) takes the part number the user entered
// in the CATIA part-number attribute before the run goes on; a real part
// number, or "Drawing" further in, is kept. Without that attribute in the
// form nothing is taken.
TEST_F(CreateClassAttrsProduct, ATemporaryPartNumberGivesWayToTheEnteredOne) {
  const std::string Temporary = KDNGlobVarsUtil::GetCurrentCreateNewPartNumber(FALSE).ConvertToStdString();
  const struct {
    const char* pcCase;
    std::string StatePartNumber;
    const char* pcPartNumberAttribute;
    std::string Expected;
  } Cases[] = {
      {"the temporary number", Temporary, "sy_name", "P-77"},
      {"a drawing's name", "Drawing3", "sy_name", "P-77"},
      {"a real part number", "PN-5", "sy_name", "PN-5"},
      {"Drawing not at the start", "MyDrawing", "sy_name", "MyDrawing"},
      {"the attribute is not in the form", "Drawing3", "sy_other", "Drawing3"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcCase);
    Session({{"CATPartType", "SyncCad"},
             {"CatiaNomenclature", "sy_name||File"},
             {"CadNomenclature", "sy_name||File"},
             {"catiaPartNumberAttribute", Case.pcPartNumberAttribute}});
    m_pMgr->m_Calls.clear();
    m_pMain->ClearDialogInformation();
    m_pState->SetPartNumber(Case.StatePartNumber.c_str());
    m_pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WAITING_FOR_USER);
    KDNCreateClassAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
    ASSERT_EQ(S_OK, Set(pDialog, "sy_name", "P-77"));
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
    for (const auto& Box : CATDlgNotifyDriver::TakeShownBoxes()) ADD_FAILURE() << Box.text.ConvertToStdString();
    EXPECT_EQ(Case.Expected, m_pState->GetPartNumber().ConvertToStdString());
    // The state works again when the run goes on.
    EXPECT_EQ((std::vector<std::string>{"continue, status 4"}), m_pMgr->m_Calls);
    if (!pDialog->IsBeingDestroyed()) pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

}  // namespace create_class_attrs_product_test
