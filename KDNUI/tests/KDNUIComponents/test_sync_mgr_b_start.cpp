// The start of a synchronisation run on a loaded structure: the groups and
// states of the root (a second retrieval lists every part once), the order
// of neighbouring groups of one part number, the second (non-BOM) grouping
// of a BOM product with non-BOM children (held-back CATParts in the legacy
// order among them), the auxiliary-file marks of a 2D CATProduct's
// children, the refusal of a structure of CAD documents whose files belong
// to parts in BOM mode, and the groups a drawing window brings (its linked
// products or the session's 2D CATProduct), and the one group of a catalog
// or process window.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATTaskController.h"
#include "KDNBomPsnNodeGroup.h"
#include "KDNContextUtil.h"
#include "KDNDocUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadManager.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNSyncPartMgrTestAccess.h"
#include "KDNSynchronizePartState.h"
#include "KDNTestRootProduct.h"
#include "KDNUpdateRunTestFixture.h"
#include "KDNUserInterfaceUtil.h"

namespace {

using MgrBStartAccess = KDNSyncPartMgrTestAccess;

const char* const kMgrBStartPdm = "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE
                                  ")\n"
                                  "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" UPDRUN_FILE
                                  ")\n"
                                  "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
const char* const kMgrBStartCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n";

class MgrBStart : public KDNUpdateRunTest {
 protected:
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Load(kMgrBStartPdm, kMgrBStartCatia, "FA"));
    ASSERT_EQ(S_OK, KDNContextUtil::CreateContext("test_sync_mgr_b_start", &m_spContext));
    ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateSynchronizePartManager(
                        m_spContext, KDNIPdmUpdCtx_var(), &m_spMgr, m_spRoot, TRUE, FALSE, FALSE)));
    m_pMgr = MgrBStartAccess::From(m_spMgr);
    ASSERT_NE(nullptr, m_pMgr);
  }
  void TearDown() override {
    m_spMgr = NULL_var;
    KDNUpdateRunTest::TearDown();
  }
  // The groups' part numbers, and whether each state has the group's.
  std::string Lists() const {
    std::string Out;
    CATListValKDNBomPsnNodeGroup& Groups = MgrBStartAccess::Groups(*m_pMgr);
    CATListPtrKDNSynchronizePartState& States = MgrBStartAccess::States(*m_pMgr);
    for (int i = 1; i <= Groups.Size(); i++) {
      Out += Groups[i].GetMainNodePartNumber().ConvertToStdString();
      if (i > States.Size() || !States[i]) Out += "(no state)";
      Out += " ";
    }
    return Out + "| " + std::to_string(States.Size()) + " states";
  }

  KDNIPdmUpdCtx_var m_spContext;
  KDNISynchronizePartManager_var m_spMgr;
  KDNESynchronizePartManagerOnSyncPartMgr* m_pMgr = nullptr;
};

// The root's groups with one state each; a retrieval made again (the first
// was not marked done, as after a failure or a refusal, which leaves its
// state failed) starts from empty lists: every part is listed once, with a
// new state.
TEST_F(MgrBStart, EveryRetrievalStartsFromEmptyLists) {
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  EXPECT_TRUE(MgrBStartAccess::InfoRetrieved(*m_pMgr));
  const std::string Once = Lists();
  EXPECT_NE(std::string::npos, Once.find("LEAF")) << Once;
  EXPECT_EQ(std::string::npos, Once.find("no state")) << Once;
  CATListPtrKDNSynchronizePartState& States = MgrBStartAccess::States(*m_pMgr);
  for (int i = 1; i <= States.Size(); i++) States[i]->SetTransactionStatus(KDN_TRANSACTION_STATUS_FAILED);
  MgrBStartAccess::InfoRetrieved(*m_pMgr) = FALSE;
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  EXPECT_EQ(Once, Lists());
  for (int i = 1; i <= States.Size(); i++) {
    KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
    ASSERT_EQ(S_OK, States[i]->GetTransactionStatus(&Status));
    EXPECT_NE(KDN_TRANSACTION_STATUS_FAILED, Status) << "state " << i << " is left from the first retrieval";
  }
}

// Neighbouring positions of one part number change places, each position
// with the lists as they stand by then: a run of three comes out second,
// third, first. A position whose state's part number is not its group's is
// never moved; lists of different sizes are left alone.
TEST_F(MgrBStart, NeighboursOfOnePartNumberChangePlaces) {
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  CATListValKDNBomPsnNodeGroup& Groups = MgrBStartAccess::Groups(*m_pMgr);
  CATListPtrKDNSynchronizePartState& States = MgrBStartAccess::States(*m_pMgr);
  int iLeaf = 0, iSub = 0;
  for (int i = 1; i <= Groups.Size(); i++) {
    if (Groups[i].GetMainNodePartNumber() == "LEAF") iLeaf = i;
    if (Groups[i].GetMainNodePartNumber() == "SUB") iSub = i;
  }
  ASSERT_TRUE(iLeaf > 0 && iSub > 0) << Lists();
  const KDNBomPsnNodeGroup Leaf = Groups[iLeaf], Sub = Groups[iSub];
  for (int i = 1; i <= States.Size(); i++) delete States[i];
  States.RemoveAll();
  Groups.RemoveAll();

  struct Row {
    const char* name;
    const char* groups;  // L for LEAF, S for SUB
    const char* states;  // the states' part numbers, one letter each (x: none)
    bool bExtraGroup;
    const char* expected;  // the states in their new order, by position before
  } Rows[] = {
      {"three of one", "LLL", "LLL", false, "2 3 1"},        {"two runs", "LLSS", "LLSS", false, "2 1 4 3"},
      {"not neighbours", "LSL", "LSL", false, "1 2 3"},      {"state of another part", "LLL", "LxL", false, "1 2 3"},
      {"lists of different sizes", "LL", "LL", true, "1 2"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    std::vector<KDNSynchronizePartState*> Made;
    for (size_t i = 0; r.groups[i]; i++) {
      Groups.Append(r.groups[i] == 'L' ? Leaf : Sub);
      auto* pState = new KDNSynchronizePartState(m_spContext, FALSE);
      if (r.states[i] != 'x') ASSERT_EQ(S_OK, pState->SetPartNumber(r.states[i] == 'L' ? "LEAF" : "SUB"));
      States.Append(pState);
      Made.push_back(pState);
    }
    if (r.bExtraGroup) Groups.Append(Leaf);
    EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->ReorderListsIfNecessary()));
    std::string Order;
    for (int i = 1; i <= States.Size(); i++)
      for (size_t k = 0; k < Made.size(); k++)
        if (States[i] == Made[k]) Order += (Order.empty() ? "" : " ") + std::to_string(k + 1);
    EXPECT_EQ(r.expected, Order);
    for (int i = 1; i <= States.Size(); i++)
      EXPECT_EQ(States[i]->GetPartNumber() == "SUB" ? "SUB" : "LEAF",
                Groups[i].GetMainNodePartNumber().ConvertToStdString())
          << "the groups move with their states";
    for (KDNSynchronizePartState* pState : Made) delete pState;
    States.RemoveAll();
    Groups.RemoveAll();
  }
}

// The start puts neighbours of one part number in their new order only in a
// session with the BOM part structure that also uses non-BOM 3D CAD
// documents; otherwise the lists keep their order.
TEST_F(MgrBStart, TheStartReordersOnlyInBomModeWithNonBomCadDocuments) {
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  CATListValKDNBomPsnNodeGroup& Groups = MgrBStartAccess::Groups(*m_pMgr);
  CATListPtrKDNSynchronizePartState& States = MgrBStartAccess::States(*m_pMgr);
  int iLeaf = 0;
  for (int i = 1; i <= Groups.Size(); i++)
    if (Groups[i].GetMainNodePartNumber() == "LEAF") iLeaf = i;
  ASSERT_GT(iLeaf, 0) << Lists();
  const KDNBomPsnNodeGroup Leaf = Groups[iLeaf];
  for (int i = 1; i <= States.Size(); i++) delete States[i];
  States.RemoveAll();
  Groups.RemoveAll();

  const struct {
    const char* name;
    const char* bom;
    const char* nonBomDocs;
    const char* expected;
  } Rows[] = {
      {"BOM with non-BOM 3D CAD documents", "true", "true", "2 3 1"},
      {"BOM alone", "true", "false", "1 2 3"},
      {"non-BOM 3D CAD documents without BOM", "false", "true", "1 2 3"},
  };
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.name);
    ASSERT_NO_FATAL_FAILURE(Session({{"UseBomPartStructure", r.bom}, {"UseNonBom3DCadDocs", r.nonBomDocs}}));
    std::vector<KDNSynchronizePartState*> Made;
    for (int i = 0; i < 3; i++) {
      Groups.Append(Leaf);
      auto* pState = new KDNSynchronizePartState(m_spContext, FALSE);
      ASSERT_EQ(S_OK, pState->SetPartNumber("LEAF"));
      States.Append(pState);
      Made.push_back(pState);
    }
    MgrBStartAccess::InfoRetrieved(*m_pMgr) = TRUE;
    // Only the order matters here: the walk that follows may find these
    // states unfit.
    kdn_test::ForgetError(m_pMgr->InitProcessing(nullptr));
    std::string Order;
    for (int i = 1; i <= States.Size(); i++)
      for (size_t k = 0; k < Made.size(); k++)
        if (States[i] == Made[k]) Order += (Order.empty() ? "" : " ") + std::to_string(k + 1);
    EXPECT_EQ(r.expected, Order);
    MgrBStartAccess::CurrentState(*m_pMgr) = nullptr;
    MgrBStartAccess::StateIndex(*m_pMgr) = 0;
    for (KDNSynchronizePartState* pState : Made) delete pState;
    States.RemoveAll();
    Groups.RemoveAll();
  }
}

// In BOM mode a BOM product whose children are non-BOM documents is grouped
// twice when the session keeps non-BOM 3D CAD documents: its non-BOM pass
// gives the children and the product their non-BOM groups (children first),
// then comes the product's BOM group. Without them the non-BOM children are
// no part of the walk. In the legacy order of auxiliary files a non-BOM
// CATPart below a non-BOM product is held back and still gets its group
// below a BOM root, unless the site switches that off.
struct MgrBStartNonBomRow {
  const char* name;
  const char* nonBomDocs;
  const char* settings;  // of the schema
  const char* expected;  // the groups' keys in list order
};
const MgrBStartNonBomRow kMgrBStartNonBomRows[] = {
    {"with non-BOM 3D CAD documents", "true", "",
     "LEAF.CATPart-FALSE SUB.CATProduct-FALSE ASM.CATProduct-FALSE ASM.CATProduct-TRUE"},
    {"without them", "false", "", "ASM.CATProduct-TRUE"},
    {"legacy order", "true", "<setting name=\"UseLegacyAuxCreateOrder\" value=\"true\"/>",
     "LEAF.CATPart-FALSE SUB.CATProduct-FALSE ASM.CATProduct-FALSE ASM.CATProduct-TRUE"},
    {"legacy order without held-back groups", "true",
     "<setting name=\"UseLegacyAuxCreateOrder\" value=\"true\"/>"
     "<setting name=\"DisableCreateNonBomCATPartFix\" value=\"true\"/>",
     "SUB.CATProduct-FALSE ASM.CATProduct-FALSE ASM.CATProduct-TRUE"},
};

void PrintTo(const MgrBStartNonBomRow& iRow, std::ostream* pOut) { *pOut << iRow.name; }

class MgrBStartNonBom : public MgrBStart, public ::testing::WithParamInterface<MgrBStartNonBomRow> {
 protected:
  std::string MoreSettings() const override { return GetParam().settings; }
};

TEST_P(MgrBStartNonBom, ABomProductWithNonBomChildrenIsAlsoGroupedAsNonBom) {
  const MgrBStartNonBomRow& r = GetParam();
  CATListValCATBaseUnknown_var* pAll = m_spRoot->GetAllChildren();
  ASSERT_NE(nullptr, pAll);
  std::vector<CATIProduct_var> NonBom;
  for (int i = 1; i <= pAll->Size(); i++)
    if (CATIProduct_var spChild = (*pAll)[i]; !!spChild) NonBom.push_back(spChild);
  delete pAll;
  ASSERT_EQ(2u, NonBom.size());
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(m_spRoot, FALSE, "", FALSE));
  for (const CATIProduct_var& spChild : NonBom)
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(spChild, TRUE, "", FALSE));
  ASSERT_NO_FATAL_FAILURE(Session({{"UseBomPartStructure", "true"}, {"UseNonBom3DCadDocs", r.nonBomDocs}}));

  EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  CATListValKDNBomPsnNodeGroup& Groups = MgrBStartAccess::Groups(*m_pMgr);
  std::string Keys;
  for (int i = 1; i <= Groups.Size(); i++) Keys += (Keys.empty() ? "" : " ") + Groups[i].GetKey().ConvertToStdString();
  EXPECT_EQ(r.expected, Keys);
  EXPECT_EQ(Groups.Size(), MgrBStartAccess::States(*m_pMgr).Size());
  for (const CATIProduct_var& spProduct : {m_spRoot, NonBom[0], NonBom[1]})
    ASSERT_EQ(S_OK, g_KDNLoadManager.UnsetPsnReferenceIsAuxFile(spProduct));
}

INSTANTIATE_TEST_SUITE_P(Rows, MgrBStartNonBom, ::testing::ValuesIn(kMgrBStartNonBomRows),
                         [](const ::testing::TestParamInfo<MgrBStartNonBomRow>& i) {
                           std::string Name;
                           for (const char* p = i.param.name; *p; p++)
                             if (std::isalnum(static_cast<unsigned char>(*p))) Name += *p;
                           return Name;
                         });

// In BOM mode a non-BOM product that is no CATPart is a 2D CATProduct when
// the session has them: those of its BOM children with a CATIA file in PDM
// that the load registry knows no structure relation for become auxiliary
// files, and stay so; a child whose instance PDM relates keeps its mark.
// Without 2D CATProducts such a product is no part of the grouping.
TEST_F(MgrBStart, TheUnrelatedBomChildrenOfA2DCatProductBecomeAuxiliaryFiles) {
  CATListValCATBaseUnknown_var* pChildren = m_spRoot->GetChildren();
  ASSERT_TRUE(pChildren && pChildren->Size() == 1);
  const CATIProduct_var spSub = (*pChildren)[1];
  delete pChildren;
  pChildren = spSub->GetReferenceProduct()->GetChildren();
  ASSERT_TRUE(pChildren && pChildren->Size() == 1);
  const CATIProduct_var spLeafReference = CATIProduct_var((*pChildren)[1])->GetReferenceProduct();
  delete pChildren;
  // A second instance of the part, straight below the root: PDM relates it
  // to nothing.
  const CATIProduct_var spLeaf = m_spRoot->AddProduct(spLeafReference);
  ASSERT_TRUE(!!spLeaf);
  const auto Mark = [](const CATIProduct_var& spProduct) {
    unsigned char bAux = FALSE;
    EXPECT_EQ(S_OK, g_KDNLoadManager.GetPsnReferenceIsAuxFile(spProduct, &bAux, nullptr, FALSE));
    return bAux ? "auxiliary" : "BOM";
  };
  for (const bool b2D : {true, false}) {
    SCOPED_TRACE(b2D ? "2D CATProducts" : "none");
    ASSERT_NO_FATAL_FAILURE(Session({{"UseBomPartStructure", "true"}, {"Use2DCatProduct", b2D ? "true" : "false"}}));
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(m_spRoot, TRUE, "", FALSE));
    for (const CATIProduct_var& spChild : {spSub, spLeaf})
      ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(spChild, FALSE, "", FALSE));
    CATListPtrKDNSynchronizePartState States;
    EXPECT_EQ("ok", kdn_test::Outcome(GetSyncPartStateList(m_spContext, m_spRoot, &States, FALSE)));
    for (int i = 1; i <= States.Size(); i++) delete States[i];
    EXPECT_STREQ(b2D ? "auxiliary" : "BOM", Mark(spLeaf));
    EXPECT_STREQ("BOM", Mark(spSub));
  }
  for (const CATIProduct_var& spProduct : {m_spRoot, spSub, spLeaf})
    ASSERT_EQ(S_OK, g_KDNLoadManager.UnsetPsnReferenceIsAuxFile(spProduct));
}

// Swap refuses positions outside the lists, lists of different sizes and a
// missing state.
TEST_F(MgrBStart, SwapRefusesWhatItCannotExchange) {
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  CATListValKDNBomPsnNodeGroup& Groups = MgrBStartAccess::Groups(*m_pMgr);
  CATListPtrKDNSynchronizePartState& States = MgrBStartAccess::States(*m_pMgr);
  ASSERT_GE(Groups.Size(), 2);
  const int iSize = Groups.Size();
  EXPECT_EQ(kdn_test::kAssertionFailed + "iIndex > 1", kdn_test::ErrorKeyAndFirst(m_pMgr->Swap(1)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "iIndex <= m_BomPsnNodeGroups.Size()",
            kdn_test::ErrorKeyAndFirst(m_pMgr->Swap(iSize + 1)));
  KDNSynchronizePartState* pFirst = States[1];
  States[1] = nullptr;
  EXPECT_EQ(kdn_test::kAssertionFailed + "pSavedSynchronizePartState != NULL",
            kdn_test::ErrorKeyAndFirst(m_pMgr->Swap(2)));
  States[1] = pFirst;
  Groups.Append(Groups[1]);
  EXPECT_EQ(kdn_test::kAssertionFailed + "m_BomPsnNodeGroups.Size() == m_SynchronizePartStateList.Size()",
            kdn_test::ErrorKeyAndFirst(m_pMgr->Swap(2)));
}

// In BOM mode, where BOM parts may stand in non-BOM structures, a structure
// of CAD documents (the registry marks them as auxiliary files) must not
// hold CATIA files that PDM attaches to parts: the retrieval is refused with
// the user message naming the part, the current state fails, and the lists
// count as not retrieved. Without attached parts the structure is retrieved.
TEST_F(MgrBStart, InBomModeAStructureWhoseFilesBelongToPartsIsRefused) {
  ASSERT_NO_FATAL_FAILURE(Session({{"UseBomPartStructure", "true"}, {"AllowBomInNonBomStructure", "true"}}));
  std::vector<CATIProduct_var> Products = {m_spRoot};
  for (size_t i = 0; i < Products.size(); i++) {
    CATListValCATBaseUnknown_var* pChildren = Products[i]->GetChildren();
    for (int k = 1; pChildren && k <= pChildren->Size(); k++) Products.push_back(CATIProduct_var((*pChildren)[k]));
    delete pChildren;
  }
  for (const CATIProduct_var& spProduct : Products)
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(spProduct, TRUE, "", FALSE));
  for (const bool bAttached : {false, true}) {
    SCOPED_TRACE(bAttached ? "a file attached to a part" : "no file attached");
    // The server's answer to the question which parts the files belong to.
    const kdn_sync_test::PdmTreeText Tree =
        kdn_sync_test::ReadPdmTreeText(bAttached ? "P1 (Assembly, pn=ASM)\nP1 -[DOC]-> FS\n" : "");
    ASSERT_EQ("", Tree.Error);
    m_pPeer->SetResponse("MultiExpand", kdn_sync_test::PdmResponseText(Tree, "multiExpand"));
    m_pPeer->SetResponse("Expand", kdn_sync_test::PdmResponseText(Tree, "expand"));
    MgrBStartAccess::InfoRetrieved(*m_pMgr) = FALSE;
    const HRESULT hr = m_pMgr->GetCurrentWindowBomNodeGroupInfo();
    if (!bAttached) {
      EXPECT_EQ("ok", kdn_test::Outcome(hr));
      EXPECT_TRUE(MgrBStartAccess::InfoRetrieved(*m_pMgr));
      continue;
    }
    EXPECT_EQ("KDNMessageUtil.BomUsedAsNonBomNoUpdateError_1205", kdn_test::ErrorKey(hr));
    EXPECT_FALSE(MgrBStartAccess::InfoRetrieved(*m_pMgr));
    CATListPtrKDNSynchronizePartState& States = MgrBStartAccess::States(*m_pMgr);
    ASSERT_GT(States.Size(), 0);
    KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
    ASSERT_EQ(S_OK, States[1]->GetTransactionStatus(&Status));
    EXPECT_EQ(KDN_TRANSACTION_STATUS_FAILED, Status);
  }
  for (const CATIProduct_var& spProduct : Products)
    KDNErrorUtil::ForgetError(g_KDNLoadManager.UnsetPsnReferenceIsAuxFile(spProduct));
}

// A drawing in the current window, linked to the structure, at a site that
// keeps CATIA links in PDM and may update a drawing's linked files.
class MgrBStartDrawing : public MgrBStart, public ::testing::WithParamInterface<bool> {
 protected:
  std::string MoreSettings() const override {
    return GetParam() ? "<setting name=\"UpdateLinkedFiles\" value=\"true\"/>" : "";
  }
  std::string MoreSchema() const override { return "<updateCatiaLinksInPdm value=\"true\"/>"; }
};

// With "UpdateLinkedFiles" the groups of the product the drawing links to in
// the session come first and its own group last, and the 2D CATProduct is
// not asked; without the setting its own group comes first, then, when the
// session uses 2D CATProducts, the groups of the session's 2D CATProduct,
// which the load registry then marks as one; else only its own group.
TEST_P(MgrBStartDrawing, ADrawingWindowBringsItsLinkedProductsOrThe2DCatProduct) {
  const bool bUpdateLinkedFiles = GetParam();
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  const std::string Structure = Lists();
  const std::string StructureGroups = Structure.substr(0, Structure.find("| "));
  const int iStructureStates = MgrBStartAccess::States(*m_pMgr).Size();
  ASSERT_GT(iStructureStates, 0) << Structure;
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDrawing));
  pDrawing->AddLink("Downstream", ExMapFile("ASM.CATProduct").c_str());
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, ExMapFile("D1.CATDrawing").c_str()));
  ASSERT_NE(nullptr, CATIEditor_var(pDrawing)->GetEditor()->CreateDefaultWindow());
  for (const bool bUse2DCatProduct : {false, true}) {
    SCOPED_TRACE(bUse2DCatProduct ? "session with 2D CATProducts" : "session without 2D CATProducts");
    // 2D CATProducts belong to sessions with the BOM part structure.
    ASSERT_NO_FATAL_FAILURE(Session({{"UseBomPartStructure", bUse2DCatProduct ? "true" : "false"},
                                     {"Use2DCatProduct", bUse2DCatProduct ? "true" : "false"}}));
    KDNGlobVarsUtil::Set2DCatProduct(m_spRoot);
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetIs2DCatProduct(m_spRoot, FALSE));
    KDNISynchronizePartManager_var spMgr;
    ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateSynchronizePartManager(
                        m_spContext, KDNIPdmUpdCtx_var(), &spMgr, CATIProduct_var(), TRUE, FALSE, FALSE)));
    KDNESynchronizePartManagerOnSyncPartMgr* pMgr = MgrBStartAccess::From(spMgr);
    ASSERT_NE(nullptr, pMgr);
    ASSERT_EQ("ok", kdn_test::Outcome(pMgr->GetCurrentWindowBomNodeGroupInfo()));
    const bool bStructureListed = bUpdateLinkedFiles || bUse2DCatProduct;
    // In BOM mode the structure of CAD documents is one group of its root.
    const std::string Expected = !bStructureListed ? "" : bUse2DCatProduct ? "ASM " : StructureGroups;
    const int iExpected = 1 + (!bStructureListed ? 0 : bUse2DCatProduct ? 1 : iStructureStates);
    CATListValKDNBomPsnNodeGroup& Groups = MgrBStartAccess::Groups(*pMgr);
    ASSERT_EQ(iExpected, Groups.Size());
    ASSERT_EQ(iExpected, MgrBStartAccess::States(*pMgr).Size());
    // The drawing's own group, and those of the structure in their order.
    const int iDrawing = bUpdateLinkedFiles ? iExpected : 1;
    KDNMainPsnNodeForSync* pMain = nullptr;
    ASSERT_EQ(S_OK, MgrBStartAccess::States(*pMgr)[iDrawing]->GetMainPsnNodeForSyncPtr(&pMain));
    ASSERT_NE(nullptr, pMain);
    EXPECT_TRUE(!!pMain->GetDrwDoc()) << "the drawing's group at " << iDrawing;
    CATListPtrKDNCatiaNodeForSync* pDrawingChildren = nullptr;
    ASSERT_EQ(S_OK, MgrBStartAccess::States(*pMgr)[iDrawing]->GetAuxPsnNodesForSyncPtrs(&pDrawingChildren));
    // Outside the BOM part structure the drawing's own state takes the child
    // product nodes of the product it links to only with "UpdateLinkedFiles".
    EXPECT_EQ(bUpdateLinkedFiles && !bUse2DCatProduct ? 1 : 0, pDrawingChildren->Size());
    std::string Listed;
    for (int i = 1; i <= Groups.Size(); i++)
      if (i != iDrawing) Listed += Groups[i].GetMainNodePartNumber().ConvertToStdString() + " ";
    EXPECT_EQ(Expected, Listed);
    unsigned char bIs2D = FALSE;
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetIs2DCatProduct(m_spRoot, &bIs2D));
    EXPECT_EQ(!bUpdateLinkedFiles && bUse2DCatProduct, static_cast<bool>(bIs2D));
    spMgr = NULL_var;
  }
  KDNGlobVarsUtil::Set2DCatProduct(CATIProduct_var());
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIs2DCatProduct(m_spRoot, FALSE));
  CATDocumentServices::Remove(*pDrawing);
}

INSTANTIATE_TEST_SUITE_P(UpdateLinkedFiles, MgrBStartDrawing, ::testing::Bool());

// A catalog or a process document in the current window: exactly the group
// of its document, also in a session with a 2D CATProduct, which only a
// drawing brings.
TEST_F(MgrBStart, ACatalogOrProcessWindowBringsItsOwnGroupOnly) {
  ASSERT_NO_FATAL_FAILURE(Session({{"UseBomPartStructure", "true"},
                                   {"Use2DCatProduct", "true"},
                                   {"CatalogType", "CAD Catalog"},
                                   {"CATProcessType", "CAD Process"}}));
  KDNGlobVarsUtil::Set2DCatProduct(m_spRoot);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIs2DCatProduct(m_spRoot, FALSE));
  for (const char* pcType : {"Catalog", "Process"}) {
    SCOPED_TRACE(pcType);
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New(pcType, pDocument));
    const std::string File = std::string(pcType) == "Catalog" ? "Parts.catalog" : "Line.CATProcess";
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, ExMapFile(File.c_str()).c_str()));
    ASSERT_NE(nullptr, CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow());
    KDNISynchronizePartManager_var spMgr;
    ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateSynchronizePartManager(
                        m_spContext, KDNIPdmUpdCtx_var(), &spMgr, CATIProduct_var(), TRUE, FALSE, FALSE)));
    KDNESynchronizePartManagerOnSyncPartMgr* pMgr = MgrBStartAccess::From(spMgr);
    ASSERT_NE(nullptr, pMgr);
    ASSERT_EQ("ok", kdn_test::Outcome(pMgr->GetCurrentWindowBomNodeGroupInfo()));
    ASSERT_EQ(1, MgrBStartAccess::Groups(*pMgr).Size());
    ASSERT_EQ(1, MgrBStartAccess::States(*pMgr).Size());
    KDNMainPsnNodeForSync* pMain = nullptr;
    ASSERT_EQ(S_OK, MgrBStartAccess::States(*pMgr)[1]->GetMainPsnNodeForSyncPtr(&pMain));
    ASSERT_NE(nullptr, pMain);
    EXPECT_TRUE(!pMain->GetPsnNode());
    EXPECT_TRUE(!pMain->GetDrwDoc());
    unsigned char bIs2D = TRUE;
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetIs2DCatProduct(m_spRoot, &bIs2D));
    EXPECT_FALSE(bIs2D);
    spMgr = NULL_var;
    CATDocumentServices::Remove(*pDocument);
  }
  KDNGlobVarsUtil::Set2DCatProduct(CATIProduct_var());
}

// A site that updates the documents a product's document links to with it.
class MgrBStartLinked : public MgrBStart {
 protected:
  std::string MoreSettings() const override { return "<setting name=\"UpdateLinkedFiles\" value=\"true\"/>"; }
};

// The part's document links to another CATPart of the session: only a link
// that is no design table and points to a CATPart or CATProduct of the
// session brings that document's group (ahead of the part's own, children
// before their parents; once however often it is reached); a link to a document that is not loaded
// brings nothing.
TEST_F(MgrBStartLinked, ADocumentLinkedFromAPartBringsItsGroup) {
  CATDocument* pOther = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pOther));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pOther, ExMapFile("OTHER.CATPart").c_str()));
  CATIProduct_var spOther;
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pOther, &spOther));
  spOther->SetPartNumber("OTHER");
  CATDocument* pLeaf = Document("LEAF.CATPart");
  ASSERT_NE(nullptr, pLeaf);
  const std::string Other = ExMapFile("OTHER.CATPart");
  pLeaf->AddLink("DesignTable", Other.c_str());
  pLeaf->AddLink("Design", (Other.substr(0, Other.rfind('/') + 1) + "GONE.CATPart").c_str());
  pLeaf->AddLink("Contextual", (Other.substr(0, Other.rfind('.')) + ".CATDrawing").c_str());
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  const std::string Unlinked = Lists();
  EXPECT_EQ(std::string::npos, Unlinked.find("OTHER")) << Unlinked;

  pLeaf->AddLink("Contextual", Other.c_str());
  pLeaf->AddLink("Design", Other.c_str());
  MgrBStartAccess::InfoRetrieved(*m_pMgr) = FALSE;
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  const std::string Linked = Lists();
  const std::string UnlinkedGroups = Unlinked.substr(0, Unlinked.find("| "));
  EXPECT_EQ("OTHER " + UnlinkedGroups, Linked.substr(0, Linked.find("| "))) << Linked;
  EXPECT_EQ(std::string::npos, Linked.find("no state")) << Linked;
  CATDocumentServices::Remove(*pOther);
}

}  // namespace
