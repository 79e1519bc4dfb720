// The driver of the tree synchronisation on small structures whose
// documents are all present: the early ends of a call, the bounds of the
// walk and the process state it leaves behind.

#include <fstream>

#include "CATDocumentServices.h"
#include "CATErrorMacros.h"
#include "CATExternalLinkObject.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNSyncTestFixture.h"
#include "KDNSyncUtilTestAccess.h"
#include "../KDNModelRepNodeCont/KDNRepTreeProductTestSupport.h"

namespace sync_driver_test {

// PDM: TOP.CATProduct -R1 "A.1"-> A.CATPart, -R2 "L.1"-> lost.CATPart.
// CATIA: TOP holding A.1 and L.1, whose file is missing (a broken link).
class SyncDriverTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    LoadPdm(
        "FT (CATProduct file TOP.CATProduct, pn=TOP, KdnVersion=1, KdnPdmFileObjInfo=TOP/CATProduct)\n"
        "FT -[CAD:A.1]-> FA (CATPart file A.CATPart, pn=A, KdnVersion=1, KdnPdmFileObjInfo=A/CATPart)\n"
        "FT -[CAD:L.1]-> FL (CATPart file lost.CATPart, pn=LOST, KdnVersion=1, KdnPdmFileObjInfo=LOST/CATPart)\n");
    ShowInWindow("FT");
    BuildCatia(
        "TOP.CATProduct\n"
        "  A.1 A.CATPart\n"
        "  L.1 lost.CATPart missing\n");
    m_spA1 = Product("A.1");
    m_spL1 = Product("L.1");
    ASSERT_TRUE(!!m_spA1 && !!m_spL1 && !m_spL1->GetReferenceProduct());
  }
  void TearDown() override {
    KDNSyncUtilTestAccess::SetSynchronizeTreesProbe(nullptr);
    KDNSyncUtilTestAccess::MaxSynchronizeDepth() = 1000;
    m_spA1 = m_spL1 = NULL_var;
    SyncTest::TearDown();
  }
  // The driver called as the open command calls it (no tables, the default
  // process context, no synchronisation context) for the tree node of iKey.
  HRESULT SyncAsOpen(const std::string& iKey, CATIProduct_var* pspProduct) {
    KDNIRepNode_var spRep = Rep(iKey);
    unsigned char bReset = FALSE;
    const unsigned char bNotProcessed = FALSE;
    return KDNSyncUtil::SynchronizeTrees(&m_spLoadCtx, NULL, NULL, &spRep, pspProduct, &bReset, TRUE, TRUE, FALSE,
                                         CATUnicodeString(), KDNPdmSessionUtil::UseBomPartStructure(), FALSE,
                                         KDN_CONTEXT_PROCESS_DEFAULT, bNotProcessed);
  }
  // Whether the load registry knows a CATIA file of the part number (a link
  // registers the file it made).
  static bool FileRegistered(const char* iPartNumber) {
    KDNIPdmNode_var spIPdmNode;
    const HRESULT hr = g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, iPartNumber, &spIPdmNode, LINK_INFO_DEFAULT);
    kdn_test::ForgetError(hr);
    return SUCCEEDED(hr) && !!spIPdmNode;
  }
  CATIProduct_var m_spA1, m_spL1;
};

TEST_F(SyncDriverTest, WrongArgumentsFailInTheirOrder) {
  KDNILoadCtx_var spNoCtx;
  KDNIRepNode_var spRep = Rep("FT"), spNoRep;
  CATIProduct_var spTop = m_spRoot, spNoProduct;
  unsigned char bReset = FALSE;
  const unsigned char bFalse = FALSE;
  struct Row {
    KDNILoadCtx_var* pCtx;
    KDNIRepNode_var* pRep;
    CATIProduct_var* pProduct;
    const char* expected;
  } Rows[] = {
      {nullptr, &spRep, &spTop, "AssertionFailedERR_1003 pspILoadCtx != NULL"},
      {&spNoCtx, &spRep, &spTop, "NoInterfaceERR_1002 *pspILoadCtx"},
      {&m_spLoadCtx, nullptr, &spTop, "AssertionFailedERR_1003 pspIRepNodeOnKdnNode != NULL"},
      {&m_spLoadCtx, &spNoRep, &spTop, "AssertionFailedERR_1003 !!*pspIRepNodeOnKdnNode"},
      {&m_spLoadCtx, &spRep, nullptr, "AssertionFailedERR_1003 pspIProductOnPsnNode != NULL"},
      {&m_spLoadCtx, &spRep, &spNoProduct, "AssertionFailedERR_1003 !!*pspIProductOnPsnNode"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.expected);
    EXPECT_EQ(r.expected, kdn_test::Outcome(KDNSyncUtil::SynchronizeTrees(r.pCtx, NULL, NULL, r.pRep, r.pProduct, &bReset, TRUE,
                                                                TRUE, FALSE, "", FALSE, FALSE,
                                                                KDN_CONTEXT_PROCESS_DEFAULT, bFalse)));
  }
}

TEST_F(SyncDriverTest, AFileAlreadyLoadedInAnotherVersionEndsTheCallBeforeAnythingIsDone) {
  ASSERT_EQ(S_OK, m_spLoadCtx->SetNvAttr("FilesAlreadyInSession", "TOP.CATProduct", "7"));
  CATIProduct_var spProduct = m_spRoot;
  ASSERT_EQ("ok", kdn_test::Outcome(SyncAsOpen("FT", &spProduct)));
  EXPECT_TRUE(spProduct == m_spRoot);
  EXPECT_FALSE(FileRegistered("TOP"));
  EXPECT_FALSE(FileRegistered("A")) << "the children are not linked";
  EXPECT_EQ("", InfoList());
}

TEST_F(SyncDriverTest, AFatherThatProcessesOnlyItsDirectChildrenStopsTheCallForAChild) {
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetProcessOnlyDirectChildNodes(m_spRoot, TRUE));
  for (CATIProduct_var spChild : {m_spA1, m_spL1}) {
    const CATIProduct_var spBefore = spChild;
    ASSERT_EQ("ok", kdn_test::Outcome(SyncAsOpen(spChild == m_spA1 ? "FA" : "FL", &spChild)));
    EXPECT_TRUE(spChild == spBefore);
    EXPECT_FALSE(FileRegistered(spChild == m_spA1 ? "A" : "LOST"));
  }
  EXPECT_EQ("", InfoList()) << "the broken child is not even looked at";
}

// The load registry is asked about the father at every call: a father
// flagged after one walk stops the next.
TEST_F(SyncDriverTest, TheNextWalkAsksAgainWhetherAFatherProcessesOnlyItsDirectChildren) {
  CATIProduct_var spA1 = m_spA1;
  ASSERT_EQ("ok", kdn_test::Outcome(SyncAsOpen("FA", &spA1)));
  EXPECT_TRUE(FileRegistered("A"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetProcessOnlyDirectChildNodes(m_spRoot, TRUE));
  CATIProduct_var spL1 = m_spL1;
  ASSERT_EQ("ok", kdn_test::Outcome(SyncAsOpen("FL", &spL1)));
  EXPECT_TRUE(spL1 == m_spL1);
  EXPECT_FALSE(FileRegistered("LOST"));
  EXPECT_EQ("", InfoList()) << "the broken child is not even looked at";
}

// The broken child below a product has its links refreshed by the
// product's own call, also when that call does not descend to the child.
TEST_F(SyncDriverTest, ABrokenChildIsRefreshedByItsFathersCall) {
  KDNIRepNode_var spRep = Rep("FT");
  CATIProduct_var spProduct = m_spRoot;
  unsigned char bReset = FALSE;
  const unsigned char bNotProcessed = FALSE;
  const int iBefore = CATExternalLinkObject::GetResetCount(m_pRootDocument);
  ASSERT_EQ("ok", kdn_test::Outcome(KDNSyncUtil::SynchronizeTrees(
                      &m_spLoadCtx, NULL, NULL, &spRep, &spProduct, &bReset, TRUE, TRUE, FALSE, CATUnicodeString(),
                      KDNPdmSessionUtil::UseBomPartStructure(), TRUE, KDN_CONTEXT_PROCESS_DEFAULT, bNotProcessed)));
  EXPECT_EQ(iBefore + 1, CATExternalLinkObject::GetResetCount(m_pRootDocument));
}

// A CATIA part number that differs from PDM's is corrected when the node
// pair is linked, or when the site asks for it at every load; the corrected
// document counts as modified.
TEST_F(SyncDriverTest, APartNumberThatDiffersFromPdmIsCorrectedWhenLinkedOrAsTheSettingSays) {
  const CATIProduct_var spRef = m_spA1->GetReferenceProduct();
  ASSERT_TRUE(!!spRef);
  CATDocument* pDocA = nullptr;
  ASSERT_EQ(S_OK, KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spRef, &pDocA, FALSE, FALSE));
  // The part number of A after one call, and whether its document was
  // marked as modified.
  auto SyncA = [&](unsigned char bLinkThisNode, unsigned char bAddTemporary = FALSE, const char* pcPrefix = "") {
    spRef->SetPartNumber("A-OLD");
    pDocA->SetDirty(FALSE);
    KDNIRepNode_var spRep = Rep("FA");
    CATIProduct_var spProduct = m_spA1;
    unsigned char bReset = FALSE;
    const unsigned char bNotProcessed = FALSE;
    const std::string Result = kdn_test::Outcome(
        KDNSyncUtil::SynchronizeTrees(&m_spLoadCtx, NULL, NULL, &spRep, &spProduct, &bReset, bLinkThisNode, TRUE,
                                      bAddTemporary, pcPrefix, KDNPdmSessionUtil::UseBomPartStructure(), FALSE,
                                      KDN_CONTEXT_PROCESS_DEFAULT, bNotProcessed));
    return Result + " " + kdn_test::Narrow(spRef->GetPartNumber()) + (pDocA->IsDirty() ? " modified" : "");
  };
  EXPECT_EQ("ok A modified", SyncA(TRUE));
  EXPECT_EQ("ok A-OLD", SyncA(FALSE)) << "an unlinked node keeps its part number without the setting";
  // A temporary copy carries its prefix before the part number from PDM.
  EXPECT_EQ("ok TMP1_A modified", SyncA(TRUE, TRUE, "TMP1_"));
  UseSettings({{"SetPartNumberAtLoad", "NoVisuCATParts"}});
  EXPECT_EQ("ok A-OLD", SyncA(FALSE)) << "the setting's values are compared exactly";
}

TEST_F(SyncDriverTest, TheSettingNoVisuCATPartsCorrectsThePartNumberOfAnUnlinkedNode) {
  const CATIProduct_var spRef = m_spA1->GetReferenceProduct();
  ASSERT_TRUE(!!spRef);
  spRef->SetPartNumber("A-OLD");
  UseSettings({{"SetPartNumberAtLoad", "noVisuCATParts"}});
  KDNIRepNode_var spRep = Rep("FA");
  CATIProduct_var spProduct = m_spA1;
  unsigned char bReset = FALSE;
  const unsigned char bNotProcessed = FALSE;
  ASSERT_EQ("ok", kdn_test::Outcome(KDNSyncUtil::SynchronizeTrees(
                      &m_spLoadCtx, NULL, NULL, &spRep, &spProduct, &bReset, FALSE, TRUE, FALSE, CATUnicodeString(),
                      KDNPdmSessionUtil::UseBomPartStructure(), FALSE, KDN_CONTEXT_PROCESS_DEFAULT, bNotProcessed)));
  EXPECT_EQ("A", kdn_test::Narrow(spRef->GetPartNumber()));
}

// A product whose document link stays broken: the user learns which file,
// the node is left as it is and its children are not synchronised.
TEST_F(SyncDriverTest, ABrokenProductThatCannotBeRepairedIsReportedAndLeftAlone) {
  struct Row {
    const char* cadIsMaster;
    const char* repairSetting;  // "UseCadIsMasterRepairInstance", null: absent
    bool replacementTried;
  } Rows[] = {{"false", nullptr, true}, {"true", nullptr, false}, {"true", "TRUE", true}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.cadIsMaster) + " " + (r.repairSetting ? r.repairSetting : "-"));
    Session({{"UseCadIsMaster", r.cadIsMaster}});
    if (r.repairSetting) UseSettings({{"UseCadIsMasterRepairInstance", r.repairSetting}});
    g_KDNLoadManager.CleanAllHashtables();
    m_pGlobal->m_InfoList.clear();
    CATIProduct_var spProduct = m_spL1;
    ASSERT_EQ("ok", kdn_test::Outcome(SyncAsOpen("FL", &spProduct)));
    EXPECT_TRUE(spProduct == m_spL1);
    EXPECT_EQ("M1:" , InfoList().substr(0, 3)) << InfoList();
    EXPECT_NE(std::string::npos, InfoList().find("lost.CATPart")) << InfoList();
    EXPECT_NE(std::string::npos, InfoList().find("L.1")) << InfoList();
    // A replacement that was tried registers the PDM file whatever its result.
    EXPECT_EQ(r.replacementTried, FileRegistered("LOST"));
  }
  EXPECT_EQ("TOP [CATProduct]\n  A.1 -> A [CATPart]\n  L.1 -> ? [BrokenLink]\n", ProductTree());
}

// A product whose type cannot be read (here: the registry calls its part an
// archive root without naming the archive) is no broken product: it is not
// reported as one that could not be refreshed, and the call goes on with its
// children, whose listing fails on the same archive information.
TEST_F(SyncDriverTest, AProductWhoseTypeCannotBeReadIsNotTakenForABrokenOne) {
  Session({{"UseArchives", "true"}});
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot("A", TRUE, "A.rvq"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePsnNodeRefAttr(m_spA1, "RvqArchiveFileName", FALSE, TRUE));
  CATUnicodeString usType;
  const HRESULT hrType = KDNIPsnNode_var(m_spA1)->GetPsnNodeType(&usType, NULL, NULL, NULL);
  kdn_test::ForgetError(hrType);
  ASSERT_TRUE(FAILED(hrType)) << "the fixture makes the type read fail";
  CATIProduct_var spProduct = m_spA1;
  EXPECT_EQ("HResultFailedERR_1001 pRefNvSetAttr->GetValue", kdn_test::Outcome(SyncAsOpen("FA", &spProduct)));
  EXPECT_EQ("", InfoList());
}

// A broken instance keeps the name it had at the load as its original
// name, also when it is left broken without a replacement: the later
// rename checks compare against it.
TEST_F(SyncDriverTest, ABrokenInstanceLeftAloneRemembersItsInstanceName) {
  Session({{"UseCadIsMaster", "true"}});
  CATUnicodeString usOriginal = "untouched";
  ASSERT_EQ(S_OK, KDNIPsnNode_var(m_spL1)->GetOriginalInstanceName(&usOriginal));
  EXPECT_EQ("", kdn_test::Narrow(usOriginal)) << "nothing remembered before the load";
  CATIProduct_var spProduct = m_spL1;
  ASSERT_EQ("ok", kdn_test::Outcome(SyncAsOpen("FL", &spProduct)));
  ASSERT_TRUE(spProduct == m_spL1) << "not replaced";
  ASSERT_EQ(S_OK, KDNIPsnNode_var(m_spL1)->GetOriginalInstanceName(&usOriginal));
  EXPECT_EQ("L.1", kdn_test::Narrow(usOriginal));
}

// After its children, the father's call sets a child whose link stays
// broken aside for the update; the healthy child stays in it.
TEST_F(SyncDriverTest, AChildThatStaysBrokenIsLeftOutOfTheUpdate) {
  CATIProduct_var spProduct = m_spRoot;
  ASSERT_EQ("ok", kdn_test::Outcome(SyncAsOpen("FT", &spProduct)));
  const std::string Text = Registry();
  EXPECT_NE(std::string::npos, Text.find("L.1: IgnoreAtUpdateInst")) << Text;
  EXPECT_EQ(std::string::npos, Text.find("A.1: IgnoreAtUpdateInst")) << Text;
}

int g_iThrowAtDepth = 0;
int g_iDeepestCall = 0;
// The fault: an error thrown by a step below the driver, where the real
// steps only return theirs.
void ThrowingProbe(const CATIProduct_var&, int iDepth) {
  if (iDepth > g_iDeepestCall) g_iDeepestCall = iDepth;
  if (iDepth == g_iThrowAtDepth)
    CATThrow(KDNErrorUtil::NewInternalError(KDNErrorUtil::AssertionFailedKey, "injected", __FILE__, __LINE__));
}

TEST_F(SyncDriverTest, AnErrorThrownInsideTheWalkIsReturnedAndEveryPushedStateIsRestored) {
  KDNSyncUtilTestAccess::SetSynchronizeTreesProbe(&ThrowingProbe);
  // Thrown in the call for A.1, below the root's: the open command's walk,
  // with a context of its caller on the stack and the write switch set.
  g_iThrowAtDepth = 2;
  g_iDeepestCall = 0;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext("caller"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetWritePsnNodeStdProps(TRUE));
  CATIProduct_var spProduct = m_spRoot;
  HRESULT hr = S_OK;
  CATTry {
    hr = SyncAsOpen("FT", &spProduct);
  }
  CATCatch(CATError, pError) {
    pError->Release();
    ADD_FAILURE() << "thrown out of the driver";
  }
  CATEndTry;
  EXPECT_EQ("AssertionFailedERR_1003 injected", kdn_test::Outcome(hr));
  EXPECT_EQ(2, g_iDeepestCall);
  EXPECT_EQ("contexts=[caller] write=1 processed=0 attrs=0", ProcessState());
  CATUnicodeString usContext;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PopSynchronizeContext(&usContext));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetWritePsnNodeStdProps(FALSE));

  // Thrown in the load command's walk: its context goes, nothing else stays.
  g_iThrowAtDepth = 1;
  const kdn_sync_test::LoadOutcome Outcome = Load(Rep("FT"));
  EXPECT_FALSE(Outcome.bThrown);
  EXPECT_EQ("AssertionFailedERR_1003", Outcome.Error);
  EXPECT_EQ(kdn_sync_test::CleanProcessState(), ProcessState());

  // The next walk starts at the outermost level again.
  g_iThrowAtDepth = 0;
  g_iDeepestCall = 0;
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetProcessOnlyDirectChildNodes(m_spRoot, TRUE));
  CATIProduct_var spA1 = m_spA1;
  EXPECT_EQ("ok", kdn_test::Outcome(SyncAsOpen("FA", &spA1)));
  EXPECT_EQ(1, g_iDeepestCall);
}

TEST_F(SyncDriverTest, AWalkDeeperThanTheBoundEndsWithAMessageOfItsOwn) {
  // A.1 is one level below the root the walk starts with.
  KDNSyncUtilTestAccess::MaxSynchronizeDepth() = 1;
  EXPECT_EQ("ok", kdn_test::Outcome(SyncAsOpen("FT", &m_spRoot)));
  KDNSyncUtilTestAccess::MaxSynchronizeDepth() = 0;
  const HRESULT hr = SyncAsOpen("FT", &m_spRoot);
  EXPECT_EQ("KDNMessageUtil.SyncStructureTooDeep_1472", kdn_test::ErrorKey(hr));
  kdn_test::ForgetError(hr);
  EXPECT_EQ(kdn_sync_test::CleanProcessState(), ProcessState());
}

// The product structure never holds a reference below itself, whichever way
// an instance comes in: added, or read from a file that links back.
TEST_F(SyncDriverTest, TheProductStructureRefusesAReferenceBelowItself) {
  const CATIProduct_var spSub1 = m_spRoot->AddProduct(m_spA1->GetReferenceProduct());
  ASSERT_TRUE(!!spSub1);
  EXPECT_FALSE(!!m_spRoot->AddProduct(m_spRoot)) << "itself";
  EXPECT_FALSE(!!m_spA1->GetReferenceProduct()->AddProduct(m_spRoot)) << "its father";
  EXPECT_FALSE(!!spSub1->AddProduct(m_spRoot)) << "through an instance";
  // Files linking to each other: the link back stays broken.
  std::ofstream(m_ExMap / "X.CATProduct", std::ios::binary)
      << "CATStandInDocument\t1\tCATProduct\nproduct\t1\tX\ninstance\t1\tY.1\tfile\tY.CATProduct\t\nend\n";
  std::ofstream(m_ExMap / "Y.CATProduct", std::ios::binary)
      << "CATStandInDocument\t1\tCATProduct\nproduct\t1\tY\ninstance\t1\tX.1\tfile\tX.CATProduct\t\nend\n";
  CATDocument* pX = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open((m_ExMap / "X.CATProduct").string().c_str(), pX));
  const CATIProduct_var spX = kdn_rep_tree_test::RootOf(pX);
  ASSERT_TRUE(!!spX);
  CATListValCATBaseUnknown_var* pAll = spX->GetAllChildren("CATIProduct");
  ASSERT_TRUE(pAll != nullptr);
  EXPECT_LE(pAll->Size(), 2) << "Y.1 and at most X.1 below it";
  for (int i = 1; i <= pAll->Size(); i++) {
    const CATIProduct_var spBelow((*pAll)[i]);
    EXPECT_FALSE(spBelow->GetReferenceProduct() == spX) << "X below itself";
  }
  delete pAll;
}

}  // namespace sync_driver_test
