// The "2DProduct" check box of a synchronisation dialog on a loaded
// structure (ASM with its leaf in PDM): when it is offered, and what
// checking and unchecking change in the load registry and the session's
// 2D CATProduct, read back from the registry itself.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CATDlgCheckButton.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgUtility.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadManager.h"
#include "KDNSyncToPdmDialogTestFixture.h"

namespace {

// The registry's flags of a product: "aux=<0|1|->, was=<0|1|->, 2d=<0|1>".
std::string S2dFlags(const CATIProduct_var& spIProduct) {
  unsigned char bAux = FALSE, bIsSet = FALSE, bWas = FALSE, b2D = FALSE;
  const HRESULT hrAux = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spIProduct, &bAux, NULL, FALSE);
  (void)g_KDNLoadManager.Get2DCatProdChildWasBomNode(spIProduct, &bIsSet, &bWas);
  (void)g_KDNLoadManager.GetIs2DCatProduct(spIProduct, &b2D);
  CATError::CATCleanLastError();
  return std::string("aux=") + (SUCCEEDED(hrAux) ? (bAux ? "1" : "0") : "-") + ", was=" +
         (bIsSet ? (bWas ? "1" : "0") : "-") + ", 2d=" + (b2D ? "1" : "0");
}

bool S2dIsSessionProduct(const CATIProduct_var& spIProduct) {
  CATIProduct_var spIProductOn2D;
  const HRESULT hr = KDNGlobVarsUtil::Get2DCatProduct(&spIProductOn2D);
  CATError::CATCleanLastError();
  return SUCCEEDED(hr) && !!spIProductOn2D && spIProductOn2D == spIProduct;
}

}  // namespace

// The root ASM in a session with 2D CATProducts, its own state current.
class Sync2DProductTest : public SyncChoiceTest {
 protected:
  void SetUp() override {
    SyncChoiceTest::SetUp();
    if (HasFatalFailure()) return;
    Use2D(true);
    m_pRootState = std::make_unique<KDNSynchronizePartState>(m_spCtx, FALSE);
    ASSERT_EQ(S_OK, m_pRootState->BuildStructure(m_spRoot, CATIEditor_var(), FALSE));
    ASSERT_EQ(S_OK, m_pRootState->GetMainPsnNodeForSyncPtr(&m_pRoot));
    ASSERT_EQ(S_OK, m_pRoot->SetCorrespondingPartPdmClassName("SyncPart"));
    ASSERT_EQ(S_OK, m_pMain->SetCorrespondingPartPdmClassName("SyncPart"));
    m_pMgr->m_pState = m_pRootState.get();
  }
  void TearDown() override {
    KDNGlobVarsUtil::Set2DCatProduct(NULL_var);
    for (const CATIProduct_var& spIProduct : {CATIProduct_var(m_spRoot), Leaf()}) {
      (void)g_KDNLoadManager.UnsetPsnReferenceIsAuxFile(spIProduct);
      (void)g_KDNLoadManager.Unset2DCatProdChildWasBomNode(spIProduct);
      (void)g_KDNLoadManager.SetIs2DCatProduct(spIProduct, FALSE);
    }
    CATError::CATCleanLastError();
    m_pMgr->m_pState = m_pState;
    SyncChoiceTest::TearDown();
    m_pRootState.reset();
  }
  void Use2D(bool bOn) {
    Session({{"CATPartType", "SyncCad"},
             {"CATProductType", "SyncCad"},
             {"UseBomPartStructure", "true"},
             {"Use2DCatProduct", bOn ? "true" : "false"},
             {"2DCatPrdAttribute", "Kdn2DCatProduct"}});
  }
  // A register dialog for the node as the manager opens it, its box offered
  // or not by the build: the dialog that stands for the node (the first
  // corresponding-part choice may have replaced the one built).
  KDNCreateClassAttrsDialog* OpenFor(KDNCatiaNodeForSync* pNode, CATDlgCheckButton** ppBox) {
    KDNSyncToPdmAttrsDialog* pReplacement = nullptr;
    KDNCreateClassAttrsDialog* pDialog =
        BuildFirst("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, pNode, &pReplacement);
    if (pReplacement) pDialog = dynamic_cast<KDNCreateClassAttrsDialog*>(pReplacement);
    EXPECT_NE(nullptr, pDialog);
    if (!pDialog) return nullptr;
    pDialog->SetVisibility(CATDlgShow);
    *ppBox = dynamic_cast<CATDlgCheckButton*>(CATDlgWidgetDriver::FindWidget(pDialog, "sy_2d"));
    return pDialog;
  }
  static bool Sensitive(CATDlgCheckButton* pBox) { return pBox->GetSensitivity() != CATDlgDisable; }
  static bool Checked(CATDlgCheckButton* pBox) { return (pBox->GetState() & CATDlgCheck) != 0; }
  // The request the root's synchronisation state would send now.
  std::string Request() const {
    CATUnicodeString usXml;
    const HRESULT hr = m_pRootState->ToXml(&usXml, FALSE, FALSE);
    CATError::CATCleanLastError();
    return SUCCEEDED(hr) ? usXml.ConvertToStdString() : "failed";
  }

  std::unique_ptr<KDNSynchronizePartState> m_pRootState;
  KDNMainPsnNodeForSync* m_pRoot = nullptr;
};

// Offered only for a root product whose reference is an auxiliary file and
// whose children are in PDM; the session's own 2D CATProduct is shown
// checked and cannot be unmarked here. Where it is not offered the person
// cannot use it, and a session without 2D CATProducts wires nothing.
TEST_F(Sync2DProductTest, TheBoxIsOfferedForAnAuxiliaryRootWithItsChildrenInPdm) {
  const struct {
    const char* pcCase;
    bool bUse2D, bRoot, bAux, bCurrent;
    bool bSensitive, bChecked, bWired;
  } Cases[] = {
      {"no 2D session", false, true, true, false, true, false, false},
      {"the leaf", true, false, true, false, false, false, false},
      {"not auxiliary", true, true, false, false, false, false, false},
      {"offered", true, true, true, false, true, false, true},
      {"the session's", true, true, true, true, false, true, true},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcCase);
    Use2D(Case.bUse2D);
    const CATIProduct_var spIProduct = Case.bRoot ? CATIProduct_var(m_spRoot) : Leaf();
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(spIProduct, Case.bAux, "", FALSE));
    KDNGlobVarsUtil::Set2DCatProduct(Case.bCurrent ? spIProduct : CATIProduct_var());
    CATDlgCheckButton* pBox = nullptr;
    KDNCreateClassAttrsDialog* pDialog = OpenFor(Case.bRoot ? m_pRoot : m_pMain, &pBox);
    ASSERT_NE(nullptr, pBox);
    EXPECT_EQ(Case.bSensitive, Sensitive(pBox));
    EXPECT_EQ(Case.bChecked, Checked(pBox));
    if (Case.bSensitive) {
      ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pBox, true)) << CATDlgWidgetDriver::LastError();
      EXPECT_EQ(Case.bWired, S2dIsSessionProduct(spIProduct));
    }
    KDNGlobVarsUtil::Set2DCatProduct(NULL_var);
    (void)g_KDNLoadManager.UnsetPsnReferenceIsAuxFile(spIProduct);
    (void)g_KDNLoadManager.Unset2DCatProdChildWasBomNode(Leaf());
    (void)g_KDNLoadManager.UnsetPsnReferenceIsAuxFile(Leaf());
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// Checking marks the product and makes its former BOM child an auxiliary
// file, recording that it was a BOM node; unchecking puts back exactly the
// children so recorded and removes the records. A child that became an
// auxiliary file later (no record) keeps its mark. The part's current
// synchronisation state follows each change: the marked product's children
// go as its auxiliary nodes, and no longer once it is unmarked.
TEST_F(Sync2DProductTest, CheckingMarksTheChildrenAndUncheckingPutsBackTheRecordedOnes) {
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(m_spRoot, TRUE, "", FALSE));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(Leaf(), FALSE, "", FALSE));
  CATDlgCheckButton* pBox = nullptr;
  OpenFor(m_pRoot, &pBox);
  ASSERT_NE(nullptr, pBox);
  const std::string Before = Request();

  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pBox, true)) << CATDlgWidgetDriver::LastError();
  EXPECT_TRUE(S2dIsSessionProduct(m_spRoot));
  EXPECT_EQ("aux=1, was=-, 2d=1", S2dFlags(m_spRoot));
  EXPECT_EQ("aux=1, was=1, 2d=0", S2dFlags(Leaf()));
  const std::string LeafLine = "<a name=\"CatiaPartNumber\">LEAF</a>";
  EXPECT_EQ(std::string::npos, Before.find(LeafLine)) << Before;
  const std::string Marked = Request();
  EXPECT_NE(std::string::npos, Marked.find("<auxPsnNodesForSync><auxPsnNodeForSync ><psnNode modified=\"false\" "
                                           "activated=\"true\" ><catiaProperties>" + LeafLine))
      << Marked;

  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pBox, false)) << CATDlgWidgetDriver::LastError();
  EXPECT_FALSE(S2dIsSessionProduct(m_spRoot));
  EXPECT_EQ("aux=1, was=-, 2d=0", S2dFlags(m_spRoot));
  EXPECT_EQ("aux=0, was=-, 2d=0", S2dFlags(Leaf()));
  EXPECT_EQ(Before, Request());

  // Marked again; the child's record then lost (it counts as a child that
  // was an auxiliary file of its own).
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pBox, true)) << CATDlgWidgetDriver::LastError();
  ASSERT_EQ(S_OK, g_KDNLoadManager.Unset2DCatProdChildWasBomNode(Leaf()));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pBox, false)) << CATDlgWidgetDriver::LastError();
  EXPECT_EQ("aux=1, was=-, 2d=0", S2dFlags(Leaf()));
  EXPECT_FALSE(S2dIsSessionProduct(m_spRoot));
}

// While the session holds another 2D CATProduct, checking changes nothing,
// the box does not claim the mark and the user is told which product holds
// it; unchecking a product that is not the session's changes nothing
// either.
TEST_F(Sync2DProductTest, AnotherSessionProductIsNeitherReplacedNorCleared) {
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(m_spRoot, TRUE, "", FALSE));
  CATDlgCheckButton* pBox = nullptr;
  KDNCreateClassAttrsDialog* pDialog = OpenFor(m_pRoot, &pBox);
  ASSERT_NE(nullptr, pBox);
  KDNGlobVarsUtil::Set2DCatProduct(Leaf());
  const std::string Before = S2dFlags(Leaf());
  CATDlgNotifyDriver::Reset();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pBox, true)) << CATDlgWidgetDriver::LastError();
  EXPECT_FALSE(Checked(pBox));
  const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_NE(std::string::npos, Shown[0].text.ConvertToStdString().find(
                                   "is already the 2D product of this session: only one product can be marked"))
      << Shown[0].text.ConvertToStdString();
  EXPECT_TRUE(S2dIsSessionProduct(Leaf()));
  EXPECT_EQ(Before, S2dFlags(Leaf()));
  EXPECT_EQ("aux=1, was=-, 2d=0", S2dFlags(m_spRoot));

  pBox->SetState(CATDlgCheck, 0);
  EXPECT_EQ(0u, kdn_test::Outcome(pDialog->SelectIs2DProductCallback(pBox)).rfind(
                    "KDNMessageUtil.Another2DProductIsMarked_1795", 0));
  EXPECT_FALSE(Checked(pBox));
  pBox->SetState(CATDlgUncheck, 0);
  EXPECT_EQ(S_OK, pDialog->SelectIs2DProductCallback(pBox));
  EXPECT_TRUE(S2dIsSessionProduct(Leaf()));
  EXPECT_EQ(Before, S2dFlags(Leaf()));
}

// Cancelling the dialog of a marked product undoes the mark: the session's
// 2D CATProduct is cleared, the product is no longer one, the child
// recorded as a former BOM node is a BOM node again and loses its record.
// A child without a record keeps its auxiliary-file mark. A drawing that
// waited to be related to a part is no longer waiting.
TEST_F(Sync2DProductTest, CancelUndoesTheMarkAndPutsBackOnlyRecordedChildren) {
  for (const bool bRecorded : {true, false}) {
    SCOPED_TRACE(bRecorded ? "child recorded" : "child without record");
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(m_spRoot, TRUE, "", FALSE));
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(Leaf(), FALSE, "", FALSE));
    CATDlgCheckButton* pBox = nullptr;
    KDNCreateClassAttrsDialog* pDialog = OpenFor(m_pRoot, &pBox);
    ASSERT_NE(nullptr, pBox);
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pBox, true)) << CATDlgWidgetDriver::LastError();
    ASSERT_EQ("aux=1, was=1, 2d=0", S2dFlags(Leaf()));
    if (!bRecorded) ASSERT_EQ(S_OK, g_KDNLoadManager.Unset2DCatProdChildWasBomNode(Leaf()));
    m_pMgr->m_Calls.clear();
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetRelateToPartInformation(KDNIPdmObjNode_var(Node("PX")), KDNIPdmObjNode_var(),
                                                               CATListValCATBaseUnknown_var()));

    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "Cancel")) << CATDlgWidgetDriver::LastError();
    EXPECT_TRUE(pDialog->IsBeingDestroyed());
    CATBoolean bRelateToPart = TRUE;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetRelateToPartInformation(&bRelateToPart));
    EXPECT_FALSE(bRelateToPart);
    KDNGlobVarsUtil::ClearRelateToPartInformation();
    ASSERT_GE(m_pMgr->m_Calls.size(), 2u);
    EXPECT_EQ("cancel", m_pMgr->m_Calls[0]);
    EXPECT_FALSE(S2dIsSessionProduct(m_spRoot));
    EXPECT_EQ("aux=1, was=-, 2d=0", S2dFlags(m_spRoot));
    EXPECT_EQ(bRecorded ? "aux=0, was=-, 2d=0" : "aux=1, was=-, 2d=0", S2dFlags(Leaf()));
    CATApplication::MainApplication()->RunUntilIdle();
    (void)g_KDNLoadManager.UnsetPsnReferenceIsAuxFile(Leaf());
  }
}
