// The sync-to-BOM request after the upload: the CAD-to-BOM mapping the user
// confirmed for the window's assembly goes to the session's method once the
// files are on the server, the method's answer reaches the information list
// and the mapping is cleared.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATCommandSelector.h"
#include "CATDlgMultiList.h"
#include "CATDlgNotifyDriver.h"
#include "CATError.h"
#include "CATDlgWidgetDriver.h"
#include "CATDocumentServices.h"
#include "KDNDocUtil.h"
#include "KDNAlignCadAndBomDialog.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNSyncBomChildDialog.h"
#include "KDNSyncToBom.h"
#include "KDNTestRootProduct.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNUpdateTaskTestFixture.h"
#include "PsnToBom.h"
#include "PsnToBomChild.h"

namespace {

#define UPDBOM_FILE ", KdnHasFile=true, KdnIsEditAllowed=true, KdnLastUpdate=2026-01-02T03:04:05, @generation=2"
const char* const kUpdBomPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDBOM_FILE ")\n"
    "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDBOM_FILE ")\n";
const char* const kUpdBomCatia =
    "ASM.CATProduct\n"
    "  Leaf.1 LEAF.CATPart\n";

class UpdSyncToBom : public UpdTaskPeerTest {
 protected:
  bool Batch() const override { return false; }
  void SetUp() override {
    UpdTaskPeerTest::SetUp();
    Session({{"NativeFileAttribute", "native_file"},
             {"DeleteOrphanFilesAtUpdate", "false"},
             {"SyncToBomOnUpdateMethod", "KdnSyncToBomOnUpdate"}});
    g_KDNSyncToBom.Clear();
    m_pPeer->SetResponse("UpdatePdmFileData", "<response><function name=\"updatePdmFileData\"/></response>");
  }
  void TearDown() override {
    g_KDNSyncToBom.Clear();
    UpdTaskPeerTest::TearDown();
  }
  // The texts of the calls of an action, in order.
  std::vector<std::string> Requests(const std::string& iAction) const {
    std::vector<std::string> Texts;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action == iAction)
        for (const auto& Request : Call.requests) Texts.push_back(Request.text);
    return Texts;
  }
  // The structure loaded, a mapping record of its root (confirmed or not)
  // and a modified leaf; the run that uploads it.
  KDNIUpdatePdmMgr_var MappedRun(bool bConfirmed) {
    const CATIProduct_var spRoot = LoadStructure(kUpdBomPdm, kUpdBomCatia, "FA");
    EXPECT_TRUE(!!spRoot);
    if (!spRoot) return KDNIUpdatePdmMgr_var();
    PsnToBom* pRecord = nullptr;
    EXPECT_EQ(S_OK, g_KDNSyncToBom.AddPsnToBom(spRoot, CATListValCATUnicodeString(), TRUE, &pRecord));
    if (pRecord) pRecord->SetPartPdmKey("P-ASM");
    g_KDNSyncToBom.SetMappingRoot(spRoot);
    g_KDNSyncToBom.SetSyncToBomVisible(bConfirmed ? TRUE : FALSE);
    EXPECT_NE(nullptr, Modify("LEAF.CATPart"));
    return Manager(spRoot);
  }
  // The journal's actions in order.
  std::string Actions() const {
    std::string Text;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) Text += Call.action + " ";
    return Text;
  }
};

TEST_F(UpdSyncToBom, TheConfirmedMappingGoesToTheMethodAfterTheUpload) {
  m_pPeer->SetResponse("getMethodResult",
                       "<response><function name=\"getMethodResult\">"
                       "<o><a name=\"Class\">Warning</a><a name=\"OBID\">Part P-ASM: 2 BOM lines &amp; more</a></o>"
                       "<o><a name=\"Class\">Information</a><a name=\"OBID\">BOM of ASM updated</a></o>"
                       "</function></response>");
  const KDNIUpdatePdmMgr_var spMgr = MappedRun(true);
  ASSERT_TRUE(!!spMgr);
  (void)spMgr->SendUpdatesToPdm();
  m_pPeer->WaitForRuns();

  const std::vector<std::string> Sent = Requests("getMethodResult");
  ASSERT_EQ(1u, Sent.size()) << Actions() << InfoList();
  EXPECT_LT(Actions().find("upload"), Actions().find("getMethodResult")) << Actions();
  // The body goes as the value of "MethodItemBody", escaped once.
  EXPECT_NE(std::string::npos, Sent[0].find("<a name=\"Method\">KdnSyncToBomOnUpdate</a>")) << Sent[0];
  EXPECT_NE(std::string::npos,
            Sent[0].find("<a name=\"MethodItemBody\">&lt;syncToBom&gt;&lt;syncToBomList&gt;&lt;psnToBom CAD = "
                         "&quot;FA&quot; Part = &quot;P-ASM&quot;  handleChildMapping = &quot;true&quot;&gt;"
                         "&lt;PartNumber&gt;ASM&lt;/PartNumber&gt;"))
      << Sent[0];
  EXPECT_NE(std::string::npos, Sent[0].find("&lt;/psnToBom&gt;&lt;/syncToBomList&gt;&lt;/syncToBom&gt;</a>"))
      << Sent[0];
  const std::string Infos = InfoList();
  EXPECT_NE(std::string::npos, Infos.find("Part P-ASM: 2 BOM lines & more")) << Infos;
  EXPECT_NE(std::string::npos, Infos.find("BOM of ASM updated")) << Infos;
  EXPECT_EQ(0, g_KDNSyncToBom.GetPsnToBomList().Size()) << "the mapping was sent: it is cleared";
  EXPECT_FALSE(g_KDNSyncToBom.GetSyncToBomVisible());
}

// Components whose files PDM does not hold yet are told in words after the
// mapping's answer. The user added a part under the assembly. The align
// dialog, built as the update dialog builds it, maps the window's products:
// at first only the children linked to PDM, which leaves the added part out;
// with "show all" checked every child, also the added part, whose CATIA
// file PDM does not hold. OK confirms the mapping for the update.
TEST_F(UpdSyncToBom, NewElementsOfTheMappingAreToldInWords) {
  m_pPeer->SetResponse("getMethodResult", "<response><function name=\"getMethodResult\"/></response>");
  m_pPeer->SetResponse("SyncForBomGetPartsForCadSet",
                       "<response><function name=\"syncForBomGetPartsForCadSet\">"
                       "<t cadid=\"FA\" usePart=\"1\"><p partId=\"P-ASM\"/></t>"
                       "<t cadid=\"FL\" usePart=\"0\"/></function></response>");
  const CATIProduct_var spRoot = LoadStructure(kUpdBomPdm, kUpdBomCatia, "FA");
  ASSERT_TRUE(!!spRoot);
  ASSERT_NE(nullptr, Modify("LEAF.CATPart"));
  CATDocument* pNew = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pNew));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pNew, ExMapFile("NEW.CATPart").c_str()));
  CATIProduct_var spNewRoot;
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pNew, &spNewRoot));
  spNewRoot->SetPartNumber("NEW");
  ASSERT_TRUE(!!spRoot->AddProduct(spNewRoot));
  const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
  ASSERT_TRUE(!!spMgr);

  KDNAlignCadAndBomDialog* pAlign = new KDNAlignCadAndBomDialog(nullptr, 0x2000000);
  CATBoolean bShow = FALSE;
  ASSERT_EQ(S_OK, pAlign->Build(&bShow)) << InfoList();
  ASSERT_TRUE(bShow) << InfoList();
  pAlign->SetVisibility(CATDlgShow);
  EXPECT_FALSE(g_KDNSyncToBom.GetNewElementsDetected()) << "the added part is no linked child";
  CATDlgDialog* pShown = CATDlgWidgetDriver::FindLiveDialog("KDNAlignCadAndBomDialog");
  ASSERT_NE(nullptr, pShown);
  CATDialog* pShowAll = CATDlgWidgetDriver::FindWidget(pShown, "KDNAlignDialogEditorFrame/ShowAllCB");
  ASSERT_NE(nullptr, pShowAll);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pShowAll, true)) << CATDlgWidgetDriver::LastError();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pShown, "OK")) << CATDlgWidgetDriver::LastError();
  CATCommandSelector::DestroyPending();
  ASSERT_TRUE(g_KDNSyncToBom.GetSyncToBomVisible()) << InfoList();
  (void)Boxes();
  (void)spMgr->SendUpdatesToPdm();
  m_pPeer->WaitForRuns();
  ASSERT_EQ(1u, Requests("getMethodResult").size()) << Actions() << InfoList();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         "BOM synchronisation: Some components of the structure have no CATIA file in PDM yet, so the BOM "
                         "synchronisation could not take them into account. Update PDM with them and synchronise the BOM "
                         "again."}));
}

// A mapping the user did not confirm is not sent, and cleared all the same.
TEST_F(UpdSyncToBom, AMappingNotConfirmedIsNotSent) {
  const KDNIUpdatePdmMgr_var spMgr = MappedRun(false);
  ASSERT_TRUE(!!spMgr);
  (void)spMgr->SendUpdatesToPdm();
  m_pPeer->WaitForRuns();
  EXPECT_NE(std::string::npos, Actions().find("upload")) << Actions();
  EXPECT_TRUE(Requests("getMethodResult").empty()) << Actions();
  EXPECT_EQ(0, g_KDNSyncToBom.GetPsnToBomList().Size());
}

// A mapping confirmed for another assembly (here a product below the
// updated one) sends none of its records with this update, and is cleared.
TEST_F(UpdSyncToBom, AMappingOfAnotherAssemblySendsNoRecordsAndIsCleared) {
  m_pPeer->SetResponse("getMethodResult", "<response><function name=\"getMethodResult\"/></response>");
  const KDNIUpdatePdmMgr_var spMgr = MappedRun(true);
  ASSERT_TRUE(!!spMgr);
  const CATIProduct_var spOther = KDNTestChildNamed(g_KDNSyncToBom.GetMappingRoot(), "Leaf.1");
  ASSERT_TRUE(!!spOther);
  g_KDNSyncToBom.SetMappingRoot(spOther);
  (void)spMgr->SendUpdatesToPdm();
  m_pPeer->WaitForRuns();
  EXPECT_NE(std::string::npos, Actions().find("upload")) << Actions();
  const std::vector<std::string> Sent = Requests("getMethodResult");
  ASSERT_EQ(1u, Sent.size()) << Actions();
  EXPECT_NE(std::string::npos,
            Sent[0].find("&lt;syncToBom&gt;&lt;syncToBomList&gt;&lt;/syncToBomList&gt;&lt;/syncToBom&gt;"))
      << Sent[0];
  EXPECT_EQ(0, g_KDNSyncToBom.GetPsnToBomList().Size());
}

// A part in front is no assembly to map: the upload sends no mapping, and the
// mapping keeps what it holds.
TEST_F(UpdSyncToBom, APartInFrontSendsNoMappingAndKeepsIt) {
  const CATIProduct_var spRoot =
      LoadStructure("FL (CATPart file LEAF.CATPart, pn=LEAF" UPDBOM_FILE ")\n", "LEAF.CATPart\n", "FL");
  ASSERT_TRUE(!!spRoot);
  PsnToBom* pRecord = nullptr;
  ASSERT_EQ(S_OK, g_KDNSyncToBom.AddPsnToBom(spRoot, CATListValCATUnicodeString(), TRUE, &pRecord));
  if (pRecord) pRecord->SetPartPdmKey("P-LEAF");
  g_KDNSyncToBom.SetMappingRoot(spRoot);
  g_KDNSyncToBom.SetSyncToBomVisible(TRUE);
  ASSERT_NE(nullptr, Modify("LEAF.CATPart"));
  const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
  ASSERT_TRUE(!!spMgr);
  (void)spMgr->SendUpdatesToPdm();
  m_pPeer->WaitForRuns();
  EXPECT_NE(std::string::npos, Actions().find("upload")) << Actions() << InfoList();
  EXPECT_TRUE(Requests("getMethodResult").empty()) << Actions();
  EXPECT_EQ(1, g_KDNSyncToBom.GetPsnToBomList().Size());
  EXPECT_TRUE(g_KDNSyncToBom.GetSyncToBomVisible());
}

// An asynchronous upload: the mapping goes once the chain has the files and
// their data on the server, not when the upload starts.
class UpdSyncToBomAsync : public UpdSyncToBom {
 protected:
  std::string MoreSchema() const override { return "<asyncPdmRequest value=\"true\"/>"; }
  // An update of the loaded structure with a confirmed mapping, its chain
  // run to its end.
  void RunTheChain(bool bByScript);
};

TEST_F(UpdSyncToBomAsync, TheMappingGoesAtTheEndOfTheChain) { RunTheChain(false); }

// A run of a script sends the file data at once: the chain ends with the
// upload's answer, and the mapping goes then.
TEST_F(UpdSyncToBomAsync, TheMappingGoesWhenTheChainEndsWithTheUpload) { RunTheChain(true); }

void UpdSyncToBomAsync::RunTheChain(bool bByScript) {
  m_pPeer->SetResponse("getMethodResult",
                       "<response><function name=\"getMethodResult\">"
                       "<o><a name=\"Class\">Information</a><a name=\"OBID\">BOM of ASM updated</a></o>"
                       "</function></response>");
  const KDNIUpdatePdmMgr_var spMgr = MappedRun(true);
  ASSERT_TRUE(!!spMgr);
  spMgr->SetCalledByScript(bByScript ? TRUE : FALSE);
  // The answers are applied only to a session that is logged in.
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  (void)spMgr->SendUpdatesToPdm();
  EXPECT_TRUE(spMgr->AsyncPdmRequestUpload());
  EXPECT_TRUE(Requests("getMethodResult").empty()) << "not while the upload runs: " << Actions();
  EXPECT_TRUE(KDNUserInterfaceUtil::AsyncPdmRequestIsRunning("", FALSE)) << InfoList();
  for (int i = 0; i < 50 && KDNUserInterfaceUtil::AsyncPdmRequestIsRunning("", FALSE); i++) {
    m_pPeer->WaitForRuns();
    CATApplication::MainApplication()->RunFor(200);
  }
  EXPECT_FALSE(KDNUserInterfaceUtil::AsyncPdmRequestIsRunning("", FALSE)) << Actions();
  const std::string Order = Actions();
  std::string Shown;
  for (const std::string& Box : Boxes()) Shown += Box + "\n";
  ASSERT_EQ(1u, Requests("getMethodResult").size()) << Order << InfoList() << Shown;
  EXPECT_LT(Order.find(bByScript ? "upload" : "UpdatePdmFileData"), Order.find("getMethodResult")) << Order;
  EXPECT_NE(std::string::npos, InfoList().find("BOM of ASM updated")) << InfoList();
  EXPECT_EQ(0, g_KDNSyncToBom.GetPsnToBomList().Size());
}

}  // namespace

// The schema's column widths of the align dialog and of the BOM child dialog
// it opens on a double click: a number of one or more sets the column's width
// in characters; zero, a text without a number and a negative number hide the
// column. Each width steers its own column.
class UpdSyncToBomWidths : public UpdSyncToBom {
 protected:
  std::string MoreSchema() const override {
    return "<interactiveSyncToBom><alignDlgColumnWidth state=\"12\" fileName=\"0\" catiaPartnumber=\"wide\" "
           "relatedPart=\"-3\"/><childDlgColumnWidth state=\"5\" document=\"6\" catiaQty=\"7\" partBom=\"8\" "
           "access=\"0\" part=\"none\"/></interactiveSyncToBom>";
  }
};

TEST_F(UpdSyncToBomWidths, TheAlignDialogSizesAndHidesItsColumnsAsTheSchemaSays) {
  m_pPeer->SetResponse("SyncForBomGetPartsForCadSet",
                       "<response><function name=\"syncForBomGetPartsForCadSet\">"
                       "<t cadid=\"FA\" usePart=\"1\"><p partId=\"P-ASM\"/></t>"
                       "<t cadid=\"FL\" usePart=\"0\"/></function></response>");
  const CATIProduct_var spRoot = LoadStructure(kUpdBomPdm, kUpdBomCatia, "FA");
  ASSERT_TRUE(!!spRoot);
  const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
  ASSERT_TRUE(!!spMgr);

  KDNAlignCadAndBomDialog* pAlign = new KDNAlignCadAndBomDialog(nullptr, 0x2000000);
  CATBoolean bShow = FALSE;
  ASSERT_EQ(S_OK, pAlign->Build(&bShow)) << InfoList();
  CATDlgMultiList* pList = dynamic_cast<CATDlgMultiList*>(
      CATDlgWidgetDriver::FindWidget(pAlign, "KDNAlignDialogEditorFrame/MappedDocList"));
  ASSERT_NE(nullptr, pList);
  EXPECT_EQ(12, pList->GetColumnTextWidth(1));
  EXPECT_EQ(static_cast<CATULong>(CATDlgShow), pList->GetColumnVisibility(1));
  for (int iColumn : {0, 2, 3, 4})
    EXPECT_EQ(static_cast<CATULong>(CATDlgHide), pList->GetColumnVisibility(iColumn)) << "column " << iColumn;

  // The child dialog of the assembly's record, built as a double click on its
  // line builds it.
  PsnToBom* pRecord = nullptr;
  ASSERT_EQ(S_OK, g_KDNSyncToBom.GetPsnToBomByCad("FA", &pRecord)) << InfoList();
  ASSERT_NE(nullptr, pRecord);
  KDNSyncBomChildDialog* pChild = new KDNSyncBomChildDialog(pRecord, pAlign);
  (void)pChild->Build();
  CATError::CATCleanLastError();
  CATDlgMultiList* pChildren = dynamic_cast<CATDlgMultiList*>(
      CATDlgWidgetDriver::FindWidget(pChild, "KDNSyncBomChildDialogEditorFrame/KDNSyncBomChildDialogChildrenList"));
  ASSERT_NE(nullptr, pChildren);
  const int Widths[] = {5, 6, 7, 8};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(Widths[i], pChildren->GetColumnTextWidth(i + 2)) << "column " << i + 2;
    EXPECT_EQ(static_cast<CATULong>(CATDlgShow), pChildren->GetColumnVisibility(i + 2)) << "column " << i + 2;
  }
  for (int iColumn : {0, 1, 6, 7})
    EXPECT_EQ(static_cast<CATULong>(CATDlgHide), pChildren->GetColumnVisibility(iColumn)) << "column " << iColumn;
  pChild->RequestDelayedDestruction();
  pAlign->RequestDelayedDestruction();
  CATCommandSelector::DestroyPending();
}

// The child dialog over the loaded assembly FA, whose one CATIA child is
// the leaf: the align dialog built, the assembly's record found; each test
// adds the children it needs to the record and reads a column of the lines.
class UpdSyncToBomChild : public UpdSyncToBom {
 protected:
  void SetUp() override {
    UpdSyncToBom::SetUp();
    m_pPeer->SetResponse("SyncForBomGetPartsForCadSet",
                         "<response><function name=\"syncForBomGetPartsForCadSet\">"
                         "<o><a name=\"id\">P-ASM</a><a name=\"itemtype\">Assembly</a></o>"
                         "<t cadid=\"FA\" usePart=\"1\"><p partId=\"P-ASM\"/></t>"
                         "<t cadid=\"FL\" usePart=\"0\"/></function></response>");
    m_spRoot = LoadStructure(kUpdBomPdm, kUpdBomCatia, "FA");
    ASSERT_TRUE(!!m_spRoot);
    ASSERT_TRUE(!!Manager(m_spRoot));
    m_pAlign = new KDNAlignCadAndBomDialog(nullptr, 0x2000000);
    CATBoolean bShow = FALSE;
    ASSERT_EQ(S_OK, m_pAlign->Build(&bShow)) << InfoList();
    ASSERT_EQ(S_OK, g_KDNSyncToBom.GetPsnToBomByCad("FA", &m_pRecord)) << InfoList();
    ASSERT_NE(nullptr, m_pRecord);
    CATListValCATBaseUnknown_var* pChildren = m_spRoot->GetChildren();
    ASSERT_NE(nullptr, pChildren);
    m_spLeaf = pChildren->Size() == 1 ? CATIProduct_var((*pChildren)[1]) : CATIProduct_var();
    delete pChildren;
    ASSERT_TRUE(!!m_spLeaf);
  }
  void TearDown() override {
    if (m_pChild) m_pChild->RequestDelayedDestruction();
    if (m_pAlign) m_pAlign->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
    m_spLeaf = NULL_var;
    m_spRoot = NULL_var;
    UpdSyncToBom::TearDown();
  }
  // The child dialog built over the record: its build's result.
  HRESULT BuildChildDialog() {
    m_pChild = new KDNSyncBomChildDialog(m_pRecord, m_pAlign);
    const HRESULT hr = m_pChild->Build();
    CATError::CATCleanLastError();
    return hr;
  }
  // The column's text on every line of the dialog's list.
  std::vector<std::string> Column(int iColumn) const {
    CATDlgMultiList* pLines = dynamic_cast<CATDlgMultiList*>(CATDlgWidgetDriver::FindWidget(
        m_pChild, "KDNSyncBomChildDialogEditorFrame/KDNSyncBomChildDialogChildrenList"));
    std::vector<std::string> Texts;
    if (!pLines) return {"<no list>"};
    for (int iRow = 0; iRow < pLines->GetLineCount(); iRow++) {
      CATUnicodeString usText;
      pLines->GetColumnItem(iColumn, usText, iRow);
      Texts.push_back(usText.ConvertToStdString());
    }
    return Texts;
  }

  CATIProduct_var m_spRoot, m_spLeaf;
  KDNAlignCadAndBomDialog* m_pAlign = nullptr;
  KDNSyncBomChildDialog* m_pChild = nullptr;
  PsnToBom* m_pRecord = nullptr;
};

// A child that the mapping pairs with an existing BOM line reads "change
// quantity" in the BOM child dialog, and filling the dialog marks it for the
// quantity that the update sends, also when an earlier decision had taken
// the mark away.
TEST_F(UpdSyncToBomChild, TheChildDialogMarksAChildOfAnExistingBomLineForItsQuantity) {
  // The leaf paired with the assembly's CAD relation R1, without the mark.
  ASSERT_EQ(S_OK, m_pRecord->AddAutomaticMappedChild("LEAF.CATPart", "Leaf.1", m_spLeaf, "FL", "R1", 0, 0))
      << InfoList();
  const CATListPtrPsnToBomChild Automatic = m_pRecord->GetListOfAutomaticMappedChildren();
  ASSERT_EQ(1, Automatic.Size());
  PsnToBomChild* pLeaf = Automatic[1];
  ASSERT_EQ(0, pLeaf->GetUpdateQuantity());
  EXPECT_EQ(S_OK, BuildChildDialog()) << InfoList();
  EXPECT_EQ(Column(2), std::vector<std::string>{"Quantity changed"});
  EXPECT_EQ(1, pLeaf->GetUpdateQuantity());
}

// A fill that fails part way keeps the lines written before the failure: the
// CATIA child without a part is listed, the child whose part PDM does not
// know ends the fill with the internal error.
TEST_F(UpdSyncToBomChild, AFailedFillOfTheChildDialogKeepsTheLinesBeforeTheFailure) {
  ASSERT_EQ(S_OK, m_pRecord->AddUnMappedChild("OTHER.CATPart", "Other.1", m_spLeaf, "", "")) << InfoList();
  ASSERT_EQ(S_OK, m_pRecord->AddAutomaticMappedChild("GONE.CATPart", "Gone.1", m_spLeaf, "P-GONE", "", 0, 0))
      << InfoList();
  EXPECT_FALSE(SUCCEEDED(BuildChildDialog()));
  EXPECT_EQ(Column(3), std::vector<std::string>{"OTHER.CATPart"});
}

// The align dialog built and shown for the loaded assembly, with or without
// the session's validation method. The root's part may not be edited: its
// record is hidden, the dialog shows an empty list with OK pressable.
class UpdSyncToBomAlignOk : public UpdSyncToBom {
 protected:
  KDNAlignCadAndBomDialog* ShownAlignDialog(bool bValidationMethod) {
    KDNSessionAttrs Attrs = {{"NativeFileAttribute", "native_file"},
                             {"DeleteOrphanFilesAtUpdate", "false"},
                             {"SyncToBomOnUpdateMethod", "KdnSyncToBomOnUpdate"}};
    if (bValidationMethod) Attrs.push_back({"SyncToBomOnValidateMethod", "KdnSyncToBomOnValidate"});
    Session(Attrs);
    m_pPeer->SetResponse("SyncForBomGetPartsForCadSet",
                         "<response><function name=\"syncForBomGetPartsForCadSet\">"
                         "<o><a name=\"id\">P-ASM</a><a name=\"itemtype\">Assembly</a></o>"
                         "<t cadid=\"FA\" usePart=\"1\"><p partId=\"P-ASM\"/></t>"
                         "<t cadid=\"FL\" usePart=\"0\"/></function></response>");
    const CATIProduct_var spRoot = LoadStructure(kUpdBomPdm, kUpdBomCatia, "FA");
    EXPECT_TRUE(!!spRoot);
    if (!spRoot) return nullptr;
    m_spMgr = Manager(spRoot);
    EXPECT_TRUE(!!m_spMgr);
    KDNAlignCadAndBomDialog* pAlign = new KDNAlignCadAndBomDialog(nullptr, 0x2000000);
    CATBoolean bShow = FALSE;
    EXPECT_EQ(S_OK, pAlign->Build(&bShow)) << InfoList();
    EXPECT_TRUE(bShow) << InfoList();
    pAlign->SetVisibility(CATDlgShow);
    EXPECT_EQ(static_cast<CATULong>(CATDlgEnable), pAlign->GetButtonSensitivity("OK"));
    return pAlign;
  }
  KDNIUpdatePdmMgr_var m_spMgr;
};

// OK has the mapping validated by the session's validation method: the
// errors it answers reach the information list in the answer's order and
// keep the dialog open with the mapping unconfirmed; an answer without
// errors confirms the mapping for the update run and ends the dialog.
TEST_F(UpdSyncToBomAlignOk, TheMappingIsConfirmedOnlyOnceTheServerValidatesIt) {
  KDNAlignCadAndBomDialog* pAlign = ShownAlignDialog(true);
  ASSERT_NE(nullptr, pAlign);
  m_pPeer->SetResponse("getMethodResult",
                       "<response><function name=\"getMethodResult\">"
                       "<o><a name=\"Class\">Error</a><a name=\"OBID\">first problem</a></o>"
                       "<o><a name=\"Class\">Information</a><a name=\"OBID\">noted</a></o>"
                       "<o><a name=\"Class\">Error</a><a name=\"OBID\">second problem</a></o>"
                       "</function></response>");
  ASSERT_EQ(S_OK, pAlign->FireNotification("OK"));
  const std::vector<std::string> Sent = Requests("getMethodResult");
  ASSERT_EQ(1u, Sent.size()) << Actions();
  EXPECT_NE(std::string::npos, Sent[0].find("KdnSyncToBomOnValidate")) << Sent[0];
  EXPECT_NE(std::string::npos, Sent[0].find("syncToBom")) << Sent[0];
  const std::string Errors = InfoList();
  EXPECT_NE(std::string::npos, Errors.find("first problem")) << Errors;
  EXPECT_LT(Errors.find("first problem"), Errors.find("second problem")) << Errors;
  EXPECT_FALSE(pAlign->IsBeingDestroyed());
  EXPECT_FALSE(g_KDNSyncToBom.GetSyncToBomVisible());

  m_pPeer->SetResponse("getMethodResult",
                       "<response><function name=\"getMethodResult\">"
                       "<o><a name=\"Class\">Information</a><a name=\"OBID\">all fine</a></o>"
                       "</function></response>");
  ASSERT_EQ(S_OK, pAlign->FireNotification("OK"));
  EXPECT_EQ(2u, Requests("getMethodResult").size()) << Actions();
  EXPECT_TRUE(pAlign->IsBeingDestroyed());
  EXPECT_TRUE(g_KDNSyncToBom.GetSyncToBomVisible());
  CATCommandSelector::DestroyPending();
}

// OK refuses while a record it checks still needs the user (a CATIA file
// inserted for a part the BOM does not hold): one information box says so,
// nothing is validated and the dialog stays with the mapping unconfirmed.
TEST_F(UpdSyncToBomAlignOk, OkWaitsWhileARecordStillNeedsTheUser) {
  KDNAlignCadAndBomDialog* pAlign = ShownAlignDialog(true);
  ASSERT_NE(nullptr, pAlign);
  PsnToBom* pRecord = nullptr;
  ASSERT_EQ(S_OK, g_KDNSyncToBom.GetPsnToBomByCad("FA", &pRecord)) << InfoList();
  ASSERT_NE(nullptr, pRecord);
  pRecord->SetReadOnlyIgnore(0);
  pRecord->AddPartForInsertCad("P-OTHER", KDNIPdmRelNode_var());
  ASSERT_EQ(PsnToBom::UserActionRequired, pRecord->GetMappingState());
  CATDlgNotifyDriver::Reset();
  ASSERT_EQ(S_OK, pAlign->FireNotification("OK"));
  const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_EQ(std::string("MsgNeedUserAction"), Shown[0].name.CastToCharPtr());
  EXPECT_EQ("Not all required actions are done", Shown[0].text.ConvertToStdString());
  EXPECT_EQ("KDN", Shown[0].title.ConvertToStdString());
  EXPECT_EQ(static_cast<CATDlgStyle>(0x4100200), Shown[0].style);
  EXPECT_TRUE(Requests("getMethodResult").empty()) << Actions();
  EXPECT_FALSE(pAlign->IsBeingDestroyed());
  EXPECT_FALSE(g_KDNSyncToBom.GetSyncToBomVisible());
  pAlign->RequestDelayedDestruction();
  CATCommandSelector::DestroyPending();
}

// A CATIA file inserted for a part of the BOM needs no more decisions, but the
// structure changed: OK tells the user to check it and repeat the update in
// one information box, and still confirms the mapping.
TEST_F(UpdSyncToBomAlignOk, OkAfterAnInsertedCatiaFileAsksToRepeatTheUpdate) {
  KDNAlignCadAndBomDialog* pAlign = ShownAlignDialog(false);
  ASSERT_NE(nullptr, pAlign);
  PsnToBom* pRecord = nullptr;
  ASSERT_EQ(S_OK, g_KDNSyncToBom.GetPsnToBomByCad("FA", &pRecord)) << InfoList();
  ASSERT_NE(nullptr, pRecord);
  KDNIPdmNodeCont_var spIPdmNodeCont;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont));
  KDNIPdmNode_var spIPdmNodeOnLeaf;
  CATBoolean bFound = FALSE;
  ASSERT_EQ(S_OK, spIPdmNodeCont->GetPdmNodeByKey("FL", &spIPdmNodeOnLeaf, &bFound));
  ASSERT_TRUE(!!KDNIPdmObjNode_var(spIPdmNodeOnLeaf));
  pRecord->SetReadOnlyIgnore(0);
  pRecord->AddPartBomChildNode(KDNIPdmObjNode_var(spIPdmNodeOnLeaf), KDNIPdmRelNode_var());
  pRecord->AddPartForInsertCad("FL", KDNIPdmRelNode_var());
  ASSERT_EQ(PsnToBom::CadInserted, pRecord->GetMappingState());
  CATDlgNotifyDriver::Reset();
  ASSERT_EQ(S_OK, pAlign->FireNotification("OK"));
  const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_EQ(std::string("MsgHasInsertedCAD"), Shown[0].name.CastToCharPtr());
  EXPECT_EQ("At least one CATIA file was inserted from Aras,\ncheck your CATIA structure and repeat the update",
            Shown[0].text.ConvertToStdString());
  EXPECT_EQ("KDN", Shown[0].title.ConvertToStdString());
  EXPECT_TRUE(pAlign->IsBeingDestroyed());
  EXPECT_TRUE(g_KDNSyncToBom.GetSyncToBomVisible());
  CATCommandSelector::DestroyPending();
}

// Without a validation method OK asks the server nothing, confirms the
// mapping and ends the dialog.
TEST_F(UpdSyncToBomAlignOk, WithoutAValidationMethodOkConfirmsAtOnce) {
  KDNAlignCadAndBomDialog* pAlign = ShownAlignDialog(false);
  ASSERT_NE(nullptr, pAlign);
  ASSERT_EQ(S_OK, pAlign->FireNotification("OK"));
  EXPECT_TRUE(Requests("getMethodResult").empty()) << Actions();
  EXPECT_TRUE(pAlign->IsBeingDestroyed());
  EXPECT_TRUE(g_KDNSyncToBom.GetSyncToBomVisible());
  CATCommandSelector::DestroyPending();
}
