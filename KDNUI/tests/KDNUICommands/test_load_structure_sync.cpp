// The structure load's product-tree synchronisation on real PDM trees and
// real stand-in documents: the tree linked, the process state given back on
// every exit (a thrown failure included), the registry flags of ordinary and
// temporary loads, the file-name warning, the window of an insert; and the
// version conflict checks against the structure and the session.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATCommandCreation.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATIRedrawEvent.h"
#include "KDNDocUtil.h"
#include "KDNLoadSyncTestFixture.h"

namespace {

using kdn_test::Outcome;

const char* const kLssSyncPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM)\n"
    "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB)\n"
    "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF)\n";
const char* const kLssSyncCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n";

// Runs the step and catches what it throws: "ok", "thrown <key>" or the
// returned error's key.
std::string LssRun(LssCmd* pCmd, KDNIRepNode_var* pspRep, CATIEditor_var* pspEditor, unsigned char bOpened,
                   const CATIProduct_var& spProduct) {
  std::string Result;
  CATTry {
    const HRESULT hr = pCmd->SynchronizePsnTree(pspRep, pspEditor, bOpened, spProduct);
    if (SUCCEEDED(hr)) {
      Result = "ok";
    } else {
      CATError* pError = CATError::CATGetLastError(hr);
      Result = pError ? pError->GetMsgId() : "failed";
      if (pError) pError->Release();
    }
  }
  CATCatch(CATError, pError) {
    Result = std::string("thrown ") + (pError ? pError->GetMsgId() : "?");
    if (pError) pError->Release();
  }
  CATCatchOthers { Result = "thrown"; }
  CATEndTry;
  return Result;
}

class LoadSyncTree : public LoadSyncTest {};

// The refresh command in the window of the synchronised structure reads the
// structure's file data again and redraws CATIA's tree below the root.
TEST_F(LoadSyncTree, TheRefreshOfTheProductWindowRedrawsItsTree) {
  Pdm(kLssSyncPdm);
  KDNIRepNode_var spRoot = Show("FA");
  CATDocument* pDocument = nullptr;
  const CATIProduct_var spProduct = Catia(kLssSyncCatia, &pDocument);
  ASSERT_TRUE(!!spProduct);
  CATIEditor_var spEditor(pDocument);
  ASSERT_TRUE(!!spEditor);
  EXPECT_EQ("ok", LssRun(Cmd(spRoot), &spRoot, &spEditor, FALSE, CATIProduct_var()));
  CATFrmWindow* pWindow = spEditor->GetEditor()->CreateDefaultWindow();
  ASSERT_TRUE(pWindow);
  ASSERT_EQ(S_OK, KDNDocUtil::SetCurrentFrmWindowPtr(pWindow));
  m_pPeer->SetResponse("UpdatePdmFileData", "<response><function name=\"updatePdmFileData\"/></response>");
  const CATIRedrawEvent_var spLeafRedraw(kdn_sync_test::ProductAt(spProduct, "Sub.1/Leaf.1"));
  ASSERT_TRUE(!!spLeafRedraw);
  const int iLeafRedraws = spLeafRedraw->GetRedrawCount();
  const size_t iCalls = m_pPeer->Journal().size();
  EXPECT_NE(nullptr, CATCreateCommandByName("KDNRefreshCmd", nullptr));
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_LT(iLeafRedraws, spLeafRedraw->GetRedrawCount());
  const auto Journal = m_pPeer->Journal();
  ASSERT_LT(iCalls, Journal.size());
  EXPECT_EQ("UpdatePdmFileData", Journal.back().action);
}

// The loaded root synchronised, given by its editor or as a product: every
// tree node linked to its product, the command's root product set, the
// process state as before; a BOM child synchronised later with a product of
// its own leaves the root as the load's result.
TEST_F(LoadSyncTree, TheLoadedTreeIsLinkedAndTheStateGivenBack) {
  Pdm(kLssSyncPdm);
  KDNIRepNode_var spRoot = Show("FA");
  CATDocument* pDocument = nullptr;
  const CATIProduct_var spProduct = Catia(kLssSyncCatia, &pDocument);
  ASSERT_TRUE(!!spProduct);
  LssCmd* pCmd = Cmd(spRoot);
  const std::string Before = State();
  EXPECT_EQ("contexts=[] write=0 drawing=0 pn=", Before);

  CATIEditor_var spEditor(pDocument);
  ASSERT_TRUE(!!spEditor);
  // CATIA's tree is redrawn for the root and every product below it.
  const CATIRedrawEvent_var spRootRedraw(spProduct);
  const CATIRedrawEvent_var spLeafRedraw(kdn_sync_test::ProductAt(spProduct, "Sub.1/Leaf.1"));
  ASSERT_TRUE(!!spRootRedraw && !!spLeafRedraw);
  const int iRootRedraws = spRootRedraw->GetRedrawCount();
  const int iLeafRedraws = spLeafRedraw->GetRedrawCount();
  EXPECT_EQ("ok", LssRun(pCmd, &spRoot, &spEditor, FALSE, CATIProduct_var()));
  EXPECT_EQ(Before, State());
  EXPECT_LT(iRootRedraws, spRootRedraw->GetRedrawCount());
  EXPECT_LT(iLeafRedraws, spLeafRedraw->GetRedrawCount());
  EXPECT_EQ("ASM", LinkedPart(Rep("FA")));
  EXPECT_EQ("SUB", LinkedPart(Rep("FS")));
  EXPECT_EQ("LEAF", LinkedPart(Rep("FL")));
  ASSERT_TRUE(!!pCmd->GetRootPsnNode());
  EXPECT_TRUE(pCmd->GetRootPsnNode() == spProduct);
  EXPECT_EQ("", InfoList());

  // The second call of a load: a BOM child with its product.
  KDNIRepNode_var spSub = Rep("FS");
  const CATIProduct_var spSubProduct = kdn_sync_test::ProductAt(spProduct, "Sub.1");
  ASSERT_TRUE(!!spSubProduct);
  EXPECT_EQ("ok", LssRun(pCmd, &spSub, nullptr, FALSE, spSubProduct));
  EXPECT_TRUE(pCmd->GetRootPsnNode() == spProduct) << "the load's root stays its result";
  EXPECT_EQ(Before, State());

  // A command that synchronised nothing before takes the product it is given.
  LssCmd* pOther = Cmd(spRoot);
  EXPECT_EQ("ok", LssRun(pOther, &spRoot, nullptr, FALSE, spProduct));
  ASSERT_TRUE(!!pOther->GetRootPsnNode());
  EXPECT_TRUE(pOther->GetRootPsnNode() == spProduct);
}

// A root document of a V4 model is not synchronised: the step ends at once
// with success and leaves the command's root empty.
// A V4 model, and a document of a type the session names a generic shape,
// have no product tree to synchronise: the step ends before it touches the
// command, the PDM tree or the process state.
TEST_F(LoadSyncTree, AModelDocumentIsNotSynchronised) {
  struct Row {
    const char* pcType;
    const char* pcGenericShape;
  };
  const Row Rows[] = {{"model", ""}, {"cgr", "cgr"}};
  for (const Row& Case : Rows) {
    SCOPED_TRACE(Case.pcType);
    Session({{"GenericShapeExtension3", Case.pcGenericShape}});
    ASSERT_EQ(Case.pcGenericShape, usGENERICSHAPE_3.ConvertToStdString());
    Pdm(kLssSyncPdm);
    KDNIRepNode_var spRoot = Show("FA");
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New(Case.pcType, pDocument));
    CATIEditor_var spEditor(pDocument);
    ASSERT_TRUE(!!spEditor);
    LssCmd* pCmd = Cmd(spRoot);
    EXPECT_EQ("ok", LssRun(pCmd, &spRoot, &spEditor, FALSE, CATIProduct_var()));
    EXPECT_TRUE(!pCmd->GetRootPsnNode());
    EXPECT_EQ("-", LinkedPart(spRoot));
    EXPECT_EQ("contexts=[] write=0 drawing=0 pn=", State());
  }
  // The extensions outlive a reconfiguration of the session.
  usGENERICSHAPE_3 = CATUnicodeString();
}

// A synchronisation that fails is thrown to the load's handler after the
// context stack, the write switch and the drawing-related flag got back what
// they held before the step.
TEST_F(LoadSyncTree, AFailedSynchronisationGivesTheProcessStateBack) {
  Pdm(kLssSyncPdm);
  Show("FA");
  const CATIProduct_var spProduct = Catia(kLssSyncCatia);
  LssCmd* pCmd = Cmd();
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext(usNEW_KDN_NODE));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetIsDrawingRelated3DFile(TRUE));
  const std::string Before = State();
  EXPECT_EQ("contexts=[newKdnNode] write=0 drawing=1 pn=", Before);
  // No tree node for the root: the tree synchronisation refuses.
  KDNIRepNode_var spNone;
  const std::string Result = LssRun(pCmd, &spNone, nullptr, FALSE, spProduct);
  EXPECT_EQ(0u, Result.find("thrown")) << Result;
  EXPECT_EQ(Before, State());
  // A null editor without a product is refused before anything is changed.
  CATIEditor_var spNoEditor;
  EXPECT_EQ(0u, LssRun(pCmd, &spNone, &spNoEditor, FALSE, CATIProduct_var()).find("thrown"));
  EXPECT_EQ(Before, State());
  // A failure returned after the push (the root's tree node missing in a
  // session of 2D CATProducts) gives the state back as well.
  Session({{"UseBomPartStructure", "true"}, {"Use2DCatProduct", "true"}});
  EXPECT_EQ("NoInterfaceERR_1002", LssRun(pCmd, &spNone, nullptr, FALSE, spProduct));
  EXPECT_EQ(Before, State());
}

// The registry after an ordinary load: the created-at-load marks consumed,
// the temporary sets emptied, the child instances recorded; after a temporary load: the root and every
// reference below it left out of the update, the marks kept for the load
// that created them, no child instances recorded.
TEST_F(LoadSyncTree, OrdinaryAndTemporaryLoadsMarkTheRegistry) {
  Pdm(kLssSyncPdm);
  KDNIRepNode_var spRoot = Show("FA");
  for (bool bTemp : {false, true}) {
    SCOPED_TRACE(bTemp ? "temporary" : "ordinary");
    g_KDNLoadManager.CleanAllHashtables();
    const CATIProduct_var spProduct = Catia(kLssSyncCatia);
    const CATIProduct_var spLeafRef = kdn_sync_test::ProductAt(spProduct, "Sub.1/Leaf.1")->GetReferenceProduct();
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetCreatedAtLoad(spProduct, TRUE));
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetCreatedAtLoad(spLeafRef, TRUE));
    // A mark of the registry's temporary sets, left from before.
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPartNumberIsProcessed("OTHER", TRUE));
    LssCmd* pCmd = Cmd(spRoot);
    pCmd->m_bAddTempMode = bTemp ? TRUE : FALSE;
    EXPECT_EQ("ok", LssRun(pCmd, &spRoot, nullptr, FALSE, spProduct));
    // The synchronisation ends by emptying the temporary sets.
    unsigned char bProcessed = TRUE;
    EXPECT_EQ(S_OK, g_KDNLoadManager.GetPartNumberIsProcessed("OTHER", &bProcessed));
    EXPECT_FALSE(bProcessed);
    const std::string Registry = kdn_sync_test::PrintLoadRegistry(spProduct);
    if (bTemp) {
      EXPECT_NE(std::string::npos, Registry.find("ASM: IgnoreAtUpdateRef")) << Registry;
      EXPECT_NE(std::string::npos, Registry.find("Sub.1: IgnoreAtUpdateInst rel=R1 IgnoreAtUpdateRef")) << Registry;
      EXPECT_NE(std::string::npos, Registry.find("Sub.1/Leaf.1: IgnoreAtUpdateInst rel=R2 IgnoreAtUpdateRef")) << Registry;
    } else {
      EXPECT_EQ(std::string::npos, Registry.find("IgnoreAtUpdateRef")) << Registry;
      EXPECT_EQ(std::string::npos, Registry.find("CreatedAtLoad")) << Registry;
    }
    // The children as loaded, which a later update compares with: recorded
    // by an ordinary load only.
    for (const char* pcPartNumber : {"ASM", "SUB"}) {
      CATListValCATUnicodeString Infos;
      const HRESULT hr = g_KDNLoadManager.GetChildInstanceInfosAtLoad(pcPartNumber, &Infos, FALSE, nullptr);
      CATError::CATCleanLastError();
      EXPECT_EQ(bTemp ? 0 : 1, SUCCEEDED(hr) ? Infos.Size() : 0) << pcPartNumber;
    }
    EXPECT_EQ("contexts=[] write=0 drawing=0 pn=", State());
    Delete_Session("kdn-load-sync-test");
  }
}

// In a multishape session the marks of products updated in a context are
// cleared below the loaded root; outside one they are left alone.
TEST_F(LoadSyncTree, MultishapeMarksBelowTheRootAreClearedInAMultishapeSession) {
  Pdm(kLssSyncPdm);
  KDNIRepNode_var spRoot = Show("FA");
  for (bool bMultishape : {false, true}) {
    SCOPED_TRACE(bMultishape ? "multishape session" : "no multishape");
    Session({{"UseMultishape", bMultishape ? "true" : "false"}});
    g_KDNLoadManager.CleanAllHashtables();
    const CATIProduct_var spProduct = Catia(kLssSyncCatia);
    const KDNIPsnNode_var spLeaf = kdn_sync_test::ProductAt(spProduct, "Sub.1/Leaf.1");
    ASSERT_TRUE(!!spLeaf);
    ASSERT_EQ(S_OK, spLeaf->MultishapeSetUpdatedInContext("ASM", FALSE));
    EXPECT_EQ("ok", LssRun(Cmd(spRoot), &spRoot, nullptr, FALSE, spProduct));
    CATUnicodeString usMark;
    EXPECT_EQ(S_OK, spLeaf->MultishapeGetUpdatedInContext(&usMark, FALSE));
    EXPECT_EQ(bMultishape ? "" : "ASM", usMark.ConvertToStdString());
    Delete_Session("kdn-load-sync-test");
  }
}

// A root loaded as the 3D file of a drawing that PDM names a 2D CATProduct
// is marked so in the registry, in a session of 2D CATProducts (a BOM
// session) only; a root that is either of the two alone is not.
TEST_F(LoadSyncTree, ADrawingRelated2DCatProductRootIsMarkedInTheRegistry) {
  struct Row {
    const char* pcKey;
    const char* pcUse2DCatProduct;
    const char* pcInfo;
    const char* pcMark;
  };
  const Row Rows[] = {
      {"F1", "true", ", IsDrawingRelated3DFile=true, KdnIs2DCatPrd=true", "true"},
      {"F2", "false", ", IsDrawingRelated3DFile=true, KdnIs2DCatPrd=true", "-"},
      {"F3", "true", ", KdnIs2DCatPrd=true", "-"},
      {"F4", "true", ", IsDrawingRelated3DFile=true", "-"},
      {"F5", "true", ", IsDrawingRelated3DFile=false, KdnIs2DCatPrd=true", "-"},
  };
  for (const Row& Case : Rows) {
    SCOPED_TRACE(Case.pcKey);
    Session({{"UseBomPartStructure", "true"}, {"Use2DCatProduct", Case.pcUse2DCatProduct}});
    g_KDNLoadManager.CleanAllHashtables();
    const std::string Name = std::string("P") + Case.pcKey;
    Pdm(std::string(Case.pcKey) + " (CATProduct file " + Name + ".CATProduct, pn=" + Name + Case.pcInfo + ")\n");
    KDNIRepNode_var spRoot = Show(Case.pcKey);
    ASSERT_TRUE(!!spRoot);
    const CATIProduct_var spProduct = Catia(Name + ".CATProduct\n");
    ASSERT_TRUE(!!spProduct);
    EXPECT_EQ("ok", LssRun(Cmd(spRoot), &spRoot, nullptr, FALSE, spProduct));
    CATUnicodeString usMark;
    const HRESULT hr = g_KDNLoadManager.GetPsnNodeRefAttr(CATUnicodeString(Name.c_str()), "Is2DCatProduct", &usMark, TRUE);
    CATError::CATCleanLastError();
    EXPECT_EQ(Case.pcMark, SUCCEEDED(hr) && usMark != "" ? usMark.ConvertToStdString() : std::string("-"));
    EXPECT_EQ("contexts=[] write=0 drawing=0 pn=", State());
  }
}

// The file-name test: a file that carries the part number (equal, letter
// case aside, or as its prefix) is unchanged; another name is changed
// outside BOM mode, and in BOM mode unless the PDM file of the product has
// that name.
TEST_F(LoadSyncTree, TheFileNameTestComparesWithThePartNumber) {
  const CATIProduct_var spProduct = Catia(
      "ASM.CATProduct\n"
      "  A.1 AB-100.CATPart\n"
      "  B.1 ab-100.CATPart pn=AB-100\n"
      "  C.1 AB-100_1.CATPart pn=AB-100\n"
      "  D.1 100-AB.CATPart pn=AB-100\n"
      "  E.1 XAB-100.CATPart pn=AB-100\n");
  LssCmd* pCmd = Cmd();
  struct Row {
    const char* pcInstance;
    bool bBom;
    bool bChanged;
  };
  const Row Rows[] = {{"A.1", false, false}, {"B.1", false, false}, {"C.1", false, false}, {"D.1", false, true},
                      {"E.1", false, true},  {"A.1", true, false},  {"D.1", true, true}};
  for (const Row& Case : Rows) {
    SCOPED_TRACE(std::string(Case.pcInstance) + (Case.bBom ? " BOM" : ""));
    Session({{"UseBomPartStructure", Case.bBom ? "true" : "false"}});
    CATIProduct_var spReference = kdn_sync_test::ProductAt(spProduct, Case.pcInstance)->GetReferenceProduct();
    unsigned char bChanged = 2;
    EXPECT_EQ("ok", Outcome(pCmd->CheckIfFileNameHasBeenChangedByCATIA(spReference, &bChanged)));
    EXPECT_EQ(Case.bChanged, bChanged != 0);
  }
  CATIProduct_var spNone;
  unsigned char bChanged = 2;
  EXPECT_NE("ok", Outcome(pCmd->CheckIfFileNameHasBeenChangedByCATIA(spNone, &bChanged)));
}

// The warning "InvalidFileNameHasBeenChangedByCATIA" names the expected file
// (part number and document type) and the file on disk, once per reference
// the load created; none with independent native file names. (Outside BOM
// mode only the root is a reference of the BOM: its children are not
// tested.)
TEST_F(LoadSyncTree, ARootCreatedUnderAnotherNameIsReportedOnce) {
  Pdm("FA (CATProduct file 100-AB.CATProduct, pn=AB-100)\n"
      "FA -[CAD:D.1]-> FD (CATPart file 9-CD.CATPart, pn=CD-9)\n");
  KDNIRepNode_var spRoot = Show("FA");
  for (bool bIndependent : {false, true}) {
    SCOPED_TRACE(bIndependent ? "independent names" : "names from the part number");
    Session({{"IndependentNativeFileName", bIndependent ? "true" : "false"}});
    m_pGlobal->m_InfoList.clear();
    g_KDNLoadManager.CleanAllHashtables();
    const CATIProduct_var spProduct = Catia("100-AB.CATProduct pn=AB-100\n  D.1 9-CD.CATPart pn=CD-9\n");
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetCreatedAtLoad(spProduct, TRUE));
    LssCmd* pCmd = Cmd(spRoot);
    EXPECT_EQ("ok", LssRun(pCmd, &spRoot, nullptr, FALSE, spProduct));
    const std::string Info = InfoList();
    if (bIndependent) {
      EXPECT_EQ("", Info);
    } else {
      ASSERT_EQ(1u, m_pGlobal->m_InfoList.size()) << Info;
      EXPECT_NE(std::string::npos, Info.find("AB-100.CATProduct")) << Info;
      EXPECT_NE(std::string::npos, Info.find("100-AB.CATProduct")) << Info;
    }
    unsigned char bCreated = TRUE;
    EXPECT_EQ(S_OK, g_KDNLoadManager.GetCreatedAtLoad(spProduct, &bCreated));
    EXPECT_FALSE(bCreated);
    // Synchronised again: the mark is consumed, no second warning.
    m_pGlobal->m_InfoList.clear();
    EXPECT_EQ("ok", LssRun(pCmd, &spRoot, nullptr, FALSE, spProduct));
    EXPECT_EQ("", InfoList());
    Delete_Session("kdn-load-sync-test");
  }
}

// In BOM mode the parts below the root are checked too: a part the load
// created whose file carries neither its part number nor the name of its
// PDM file is reported, and its mark is consumed like the root's.
class LoadSyncBomTree : public LoadSyncTest {
 protected:
  std::string MoreSchema() const override {
    return "<pdmTree name=\"Models\" displayName=\"Models\">"
           "<pdmTreeRel class=\"Part Document\" direction=\"LEFT_TO_RIGHT\">"
           "<pdmTreeObj class=\"CATProduct|CATPart\">"
           "<pdmTreeObjPartToFileInfo partClass=\"Assembly\" fileClass=\"CATProduct\" fileType=\"Main\"/>"
           "<pdmTreeObjPartToFileInfo partClass=\"Component\" fileClass=\"CATPart\" fileType=\"Main\"/>"
           "</pdmTreeObj></pdmTreeRel></pdmTree>";
  }
  std::string PartObjectMore() const override {
    return "<getFilteredModelsForPart><pdmTreeRef name=\"Models\"/></getFilteredModelsForPart>";
  }
};

TEST_F(LoadSyncBomTree, APartBelowTheRootCreatedUnderAnotherNameIsReported) {
  for (bool bIndependent : {false, true}) {
    SCOPED_TRACE(bIndependent ? "independent names" : "names from the part number");
    Session({{"UseBomPartStructure", "true"}, {"IndependentNativeFileName", bIndependent ? "true" : "false"}});
    Pdm("A (Assembly, pn=ASM)\n"
        "A -[DOC:d]-> FA (CATProduct file ASM.CATProduct, pn=ASM)\n"
        "A -[BOM:D.1 | key=RD]-> D (Component, pn=CD-9)\n"
        "D -[DOC:d]-> FD (CATPart file CD-9.CATPart, pn=CD-9)\n");
    KDNIRepNode_var spRoot = Show("A");
    ASSERT_TRUE(!!spRoot);
    m_pGlobal->m_InfoList.clear();
    g_KDNLoadManager.CleanAllHashtables();
    const CATIProduct_var spProduct = Catia("ASM.CATProduct pn=ASM\n  D.1 9-CD.CATPart pn=CD-9\n");
    ASSERT_TRUE(!!spProduct);
    const CATIProduct_var spPartRef = kdn_sync_test::ProductAt(spProduct, "D.1")->GetReferenceProduct();
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetCreatedAtLoad(spPartRef, TRUE));
    EXPECT_EQ("ok", LssRun(Cmd(spRoot), &spRoot, nullptr, FALSE, spProduct));
    const std::string Info = InfoList();
    if (bIndependent) {
      EXPECT_EQ("", Info);
    } else {
      ASSERT_EQ(1u, m_pGlobal->m_InfoList.size()) << Info;
      EXPECT_NE(std::string::npos, Info.find("CD-9.CATPart")) << Info;
      EXPECT_NE(std::string::npos, Info.find("9-CD.CATPart")) << Info;
    }
    unsigned char bCreated = TRUE;
    EXPECT_EQ(S_OK, g_KDNLoadManager.GetCreatedAtLoad(spPartRef, &bCreated));
    EXPECT_FALSE(bCreated);
    Delete_Session("kdn-load-sync-test");
  }
}


// The window opened only to load an inserted document is deleted after the
// synchronisation of an insert (with "openInsertAndReplaceDocsInWindow");
// the window of the user's structure never is, even when the user made it
// current meanwhile, and the second call of a load deletes nothing.
class LoadSyncInsertWindow : public LoadSyncTest {
 protected:
  std::string MoreSchema() const override { return "<openInsertAndReplaceDocsInWindow value=\"true\"/>"; }
};

TEST_F(LoadSyncInsertWindow, OnlyTheLoadsOwnWindowIsDeleted) {
  Pdm("FI (CATProduct file INS.CATProduct, pn=INS)\n"
      "FI -[CAD:P.1]-> FP (CATPart file P.CATPart, pn=P)\n");
  KDNIRepNode_var spRoot = Show("FI");
  struct Row {
    const char* pcCase;
    bool bUserWindowCurrent;
    unsigned char bOpenedForInsert;
    int iWindowsAfter;
  };
  const Row Rows[] = {{"the load's window is current", false, TRUE, 1},
                      {"the user's window is current", true, TRUE, 2},
                      {"not opened for the insert", false, FALSE, 2}};
  for (const Row& Case : Rows) {
    SCOPED_TRACE(Case.pcCase);
    CATDocument* pUser = nullptr;
    const CATIProduct_var spUser = Catia("USR.CATProduct\n  X.1 X.CATPart\n", &pUser);
    CATDocument* pInserted = nullptr;
    const CATIProduct_var spInserted = Catia("INS.CATProduct\n  P.1 P.CATPart\n", &pInserted);
    ASSERT_TRUE(pUser && pInserted);
    CATFrmWindow* pUserWindow = CATIEditor_var(pUser)->GetEditor()->CreateDefaultWindow();
    CATIEditor_var spInsertedEditor(pInserted);
    CATFrmWindow* pLoadWindow = spInsertedEditor->GetEditor()->CreateDefaultWindow();
    ASSERT_TRUE(pUserWindow && pLoadWindow);
    CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
    ASSERT_TRUE(pLayout != nullptr);
    if (Case.bUserWindowCurrent) pLayout->SetCurrentWindow(pUserWindow);
    LssCmd* pCmd = Cmd(spRoot);
    pCmd->m_spIProductOnSelectedNode = kdn_sync_test::ProductAt(spUser, "X.1");
    pCmd->m_bInsertMode = TRUE;
    EXPECT_EQ("ok", LssRun(pCmd, &spRoot, &spInsertedEditor, Case.bOpenedForInsert, CATIProduct_var()));
    EXPECT_EQ(Case.iWindowsAfter, pLayout->GetWindowCount());
    EXPECT_TRUE(pLayout->Contains(pUserWindow));
    Delete_Session("kdn-load-sync-test");
  }
}

// Without "openInsertAndReplaceDocsInWindow" the inserted document was not
// opened in a window of its own: no window is deleted.
TEST_F(LoadSyncTree, WithoutItsOwnWindowsSettingAnInsertDeletesNoWindow) {
  Pdm("FI (CATProduct file INS.CATProduct, pn=INS)\n"
      "FI -[CAD:P.1]-> FP (CATPart file P.CATPart, pn=P)\n");
  KDNIRepNode_var spRoot = Show("FI");
  CATDocument* pUser = nullptr;
  const CATIProduct_var spUser = Catia("USR.CATProduct\n  X.1 X.CATPart\n", &pUser);
  CATDocument* pInserted = nullptr;
  const CATIProduct_var spInserted = Catia("INS.CATProduct\n  P.1 P.CATPart\n", &pInserted);
  ASSERT_TRUE(pUser && pInserted);
  CATFrmWindow* pUserWindow = CATIEditor_var(pUser)->GetEditor()->CreateDefaultWindow();
  CATIEditor_var spInsertedEditor(pInserted);
  CATFrmWindow* pLoadWindow = spInsertedEditor->GetEditor()->CreateDefaultWindow();
  ASSERT_TRUE(pUserWindow && pLoadWindow);
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  ASSERT_TRUE(pLayout != nullptr);
  LssCmd* pCmd = Cmd(spRoot);
  pCmd->m_spIProductOnSelectedNode = kdn_sync_test::ProductAt(spUser, "X.1");
  pCmd->m_bInsertMode = TRUE;
  EXPECT_EQ("ok", LssRun(pCmd, &spRoot, &spInsertedEditor, TRUE, CATIProduct_var()));
  EXPECT_EQ(2, pLayout->GetWindowCount());
  EXPECT_TRUE(pLayout->Contains(pLoadWindow));
}

}  // namespace
