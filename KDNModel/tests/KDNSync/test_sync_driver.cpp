// The driver of the tree synchronisation on small structures whose
// documents are all present: the early ends of a call, the bounds of the
// walk and the process state it leaves behind.

#include "CATErrorMacros.h"
#include "CATInternalError.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNSyncATestSupport.h"

namespace sync_driver_test {

using namespace kdn_sync_a_test;

// PDM: TOP.CATProduct -R1 "A.1"-> A.CATPart, -R2 "L.1"-> lost.CATPart.
// CATIA: TOP holding A.1 and L.1, whose file is missing (a broken link).
class SyncDriverTest : public SyncATest {
 protected:
  void SetUp() override {
    SyncATest::SetUp();
    Pdm(FileObj("FT", "CATProduct", "TOP.CATProduct", "TOP") + FileObj("FA", "CATPart", "A.CATPart", "A") +
            FileObj("FL", "CATPart", "lost.CATPart", "LOST") + FileRel("R1", "FT", "FA", "A.1") +
            FileRel("R2", "FT", "FL", "L.1"),
        "FT", {"FT", "FA", "FL", "R1", "R2"});
    WritePart("A");
    WriteDoc("TOP.CATProduct", "CATProduct",
             "product\t1\tTOP\n"
             "instance\t1\tA.1\tfile\tA.CATPart\t\n"
             "instance\t1\tL.1\tfile\tlost.CATPart\t\n");
    m_spTop = Open("TOP.CATProduct");
    ASSERT_TRUE(!!m_spTop);
    m_spA1 = ChildNamed(m_spTop, "A.1");
    m_spL1 = ChildNamed(m_spTop, "L.1");
    ASSERT_TRUE(!!m_spA1 && !!m_spL1 && !m_spL1->GetReferenceProduct());
  }
  void TearDown() override {
    KDNSyncUtilTestAccess::SetSynchronizeTreesProbe(nullptr);
    KDNSyncUtilTestAccess::MaxSynchronizeDepth() = 1000;
    m_spTop = m_spA1 = m_spL1 = NULL_var;
    SyncATest::TearDown();
  }
  // Whether the load registry knows a CATIA file of the part number (a link
  // registers the file it made).
  static bool FileRegistered(const char* iPartNumber) {
    KDNIPdmNode_var spIPdmNode;
    const HRESULT hr = g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, iPartNumber, &spIPdmNode, LINK_INFO_DEFAULT);
    kdn_test::ForgetError(hr);
    return SUCCEEDED(hr) && !!spIPdmNode;
  }
  CATIProduct_var m_spTop, m_spA1, m_spL1;
};

TEST_F(SyncDriverTest, WrongArgumentsFailInTheirOrder) {
  KDNILoadCtx_var spNoCtx;
  KDNIRepNode_var spRep = Rep("FT"), spNoRep;
  CATIProduct_var spTop = m_spTop, spNoProduct;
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
      {&LoadCtx(), nullptr, &spTop, "AssertionFailedERR_1003 pspIRepNodeOnKdnNode != NULL"},
      {&LoadCtx(), &spNoRep, &spTop, "AssertionFailedERR_1003 !!*pspIRepNodeOnKdnNode"},
      {&LoadCtx(), &spRep, nullptr, "AssertionFailedERR_1003 pspIProductOnPsnNode != NULL"},
      {&LoadCtx(), &spRep, &spNoProduct, "AssertionFailedERR_1003 !!*pspIProductOnPsnNode"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.expected);
    EXPECT_EQ(r.expected, ErrorOf(KDNSyncUtil::SynchronizeTrees(r.pCtx, NULL, NULL, r.pRep, r.pProduct, &bReset, TRUE,
                                                                TRUE, FALSE, "", FALSE, FALSE,
                                                                KDN_CONTEXT_PROCESS_DEFAULT, bFalse)));
  }
}

TEST_F(SyncDriverTest, AFileAlreadyLoadedInAnotherVersionEndsTheCallBeforeAnythingIsDone) {
  ASSERT_EQ(S_OK, LoadCtx()->SetNvAttr("FilesAlreadyInSession", "TOP.CATProduct", "7"));
  CATIProduct_var spProduct = m_spTop;
  ASSERT_EQ("ok", kdn_test::Outcome(SyncAsOpen("FT", &spProduct)));
  EXPECT_TRUE(spProduct == m_spTop);
  EXPECT_FALSE(FileRegistered("TOP"));
  EXPECT_FALSE(FileRegistered("A")) << "the children are not linked";
  EXPECT_TRUE(InfoList().empty());
}

TEST_F(SyncDriverTest, AFatherThatProcessesOnlyItsDirectChildrenStopsTheCallForAChild) {
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetProcessOnlyDirectChildNodes(m_spTop, TRUE));
  for (CATIProduct_var spChild : {m_spA1, m_spL1}) {
    const CATIProduct_var spBefore = spChild;
    ASSERT_EQ("ok", kdn_test::Outcome(SyncAsOpen(spChild == m_spA1 ? "FA" : "FL", &spChild)));
    EXPECT_TRUE(spChild == spBefore);
    EXPECT_FALSE(FileRegistered(spChild == m_spA1 ? "A" : "LOST"));
  }
  EXPECT_TRUE(InfoList().empty()) << "the broken child is not even looked at";
}

// A product whose document link stays broken: the user learns which file,
// the node is left as it is and its children are not synchronised.
TEST_F(SyncDriverTest, ABrokenProductThatCannotBeRepairedIsReportedAndLeftAlone) {
  struct Row {
    const char* cadIsMaster;
    const char* repairSetting;  // "UseCadIsMasterRepairInstance", null: absent
    bool replacementTried;
  } Rows[] = {{"false", nullptr, true}, {"true", nullptr, false}, {"true", "TRUE", true}, {"true", "yes", false}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.cadIsMaster) + " " + (r.repairSetting ? r.repairSetting : "-"));
    Session({{"UseCadIsMaster", r.cadIsMaster}});
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_rep_tree_test::CadFilesSchemaXml().Add(
        r.repairSetting ? std::string("<settings><setting name=\"UseCadIsMasterRepairInstance\" value=\"") +
                              r.repairSetting + "\"/></settings>"
                        : std::string()))));
    g_KDNLoadManager.CleanAllHashtables();
    const size_t iBefore = InfoList().size();
    CATIProduct_var spProduct = m_spL1;
    ASSERT_EQ("ok", kdn_test::Outcome(SyncAsOpen("FL", &spProduct)));
    EXPECT_TRUE(spProduct == m_spL1);
    const std::vector<std::string> Info = InfoList();
    ASSERT_EQ(iBefore + 1, Info.size());
    EXPECT_NE(std::string::npos, Info.back().find("lost.CATPart")) << Info.back();
    EXPECT_NE(std::string::npos, Info.back().find("L.1")) << Info.back();
    // A replacement that was tried registers the PDM file whatever its result.
    EXPECT_EQ(r.replacementTried, FileRegistered("LOST"));
  }
}


// The process state a load command sets around the walk, as it stands.
std::string ProcessState() {
  CATBoolean bWrite = FALSE;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetWritePsnNodeStdProps(&bWrite));
  CATUnicodeString usContext;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetSynchronizeContext(&usContext));
  return std::string(bWrite ? "write " : "no-write ") + usContext.ConvertToChar();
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
  g_iThrowAtDepth = 1;
  g_iDeepestCall = 0;
  // What the load command does around its call.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext(usLOAD_STRUCTURE));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetWritePsnNodeStdProps(TRUE));
  CATIProduct_var spProduct = m_spTop;
  HRESULT hr = S_OK;
  CATTry {
    hr = SyncAsOpen("FT", &spProduct);
  }
  CATCatch(CATError, pError) {
    pError->Release();
    ADD_FAILURE() << "thrown out of the driver";
  }
  CATEndTry;
  EXPECT_EQ("AssertionFailedERR_1003 injected", ErrorOf(hr));
  EXPECT_EQ("write loadStructure", ProcessState()) << "nothing of the walk's own left on the stack";
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::SetWritePsnNodeStdProps(FALSE));
  EXPECT_EQ("loadStructure", DrainContexts());
  EXPECT_EQ("no-write none", ProcessState());
  DrainContexts();

  // The next walk starts at the outermost level again.
  g_iThrowAtDepth = 0;
  g_iDeepestCall = 0;
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetProcessOnlyDirectChildNodes(m_spTop, TRUE));
  CATIProduct_var spA1 = m_spA1;
  EXPECT_EQ("ok", kdn_test::Outcome(SyncAsOpen("FA", &spA1)));
  EXPECT_EQ(1, g_iDeepestCall);
}

TEST_F(SyncDriverTest, AWalkDeeperThanTheBoundEndsWithAMessageOfItsOwn) {
  KDNSyncUtilTestAccess::MaxSynchronizeDepth() = 0;
  CATIProduct_var spProduct = m_spA1;
  const HRESULT hr = SyncAsOpen("FA", &spProduct);
  EXPECT_EQ("KDNMessageUtil.SyncStructureTooDeep_1472", kdn_test::ErrorKey(hr));
  kdn_test::ForgetError(hr);
}

// The product structure never holds a reference below itself, whichever way
// an instance comes in: added, or read from a file that links back.
TEST_F(SyncDriverTest, TheProductStructureRefusesAReferenceBelowItself) {
  WriteDoc("SUB.CATProduct", "CATProduct", "product\t1\tSUB\ninstance\t1\tA.1\tfile\tA.CATPart\t\n");
  const CATIProduct_var spSub = Open("SUB.CATProduct");
  const CATIProduct_var spSub1 = m_spTop->AddProduct(spSub);
  ASSERT_TRUE(!!spSub1);
  EXPECT_FALSE(!!m_spTop->AddProduct(m_spTop)) << "itself";
  EXPECT_FALSE(!!spSub->AddProduct(m_spTop)) << "its father";
  EXPECT_FALSE(!!spSub1->AddProduct(m_spTop)) << "through an instance";
  // Files linking to each other: the link back stays broken.
  WriteDoc("X.CATProduct", "CATProduct", "product\t1\tX\ninstance\t1\tY.1\tfile\tY.CATProduct\t\n");
  WriteDoc("Y.CATProduct", "CATProduct", "product\t1\tY\ninstance\t1\tX.1\tfile\tX.CATProduct\t\n");
  const CATIProduct_var spX = Open("X.CATProduct");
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
