// The child matching: a product's direct children against the structure
// relations of its tree node, by instance name, over real tree nodes and
// stand-in documents.

#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNSyncATestSupport.h"

namespace sync_compare_test {

using namespace kdn_sync_a_test;

// PDM: TOP.CATProduct with A.1 (A), B.1 (B), the multi-quantity M.1/M.2 (M)
// and G.1 (G). CATIA: TOP holding A.1, B.1, M.1, M.2, X.1 (X, unknown to PDM),
// Emb.1 (a component defined inside TOP) and Lost.1 (no such file).
class SyncCompareTest : public SyncATest {
 protected:
  void SetUp() override {
    SyncATest::SetUp();
    const std::string Multi =
        TreeRel("R3", "FT", "FM", KdnInfoXml({{"CatiaInstanceNames", "{M.1}{M.2}"}, {"CatiaMatrixIndices", "{1}{2}"}}),
                "CAD Structure");
    Pdm(FileObj("FT", "CATProduct", "TOP.CATProduct", "TOP") + FileObj("FA", "CATPart", "A.CATPart", "A") +
            FileObj("FB", "CATPart", "B.CATPart", "B") + FileObj("FM", "CATPart", "M.CATPart", "M") +
            FileObj("FG", "CATPart", "G.CATPart", "G") + FileRel("R1", "FT", "FA", "A.1") +
            FileRel("R2", "FT", "FB", "B.1") + Multi + FileRel("R4", "FT", "FG", "G.1"),
        "FT", {"FT", "FA", "FB", "FM", "FG", "R1", "R2", "R3", "R4"});
    for (const char* Pn : {"A", "B", "M", "X", "S"}) WritePart(Pn);
    WriteDoc("TOP.CATProduct", "CATProduct",
             "product\t1\tTOP\n"
             "product\t2\tEMB\n"
             "instance\t1\tA.1\tfile\tA.CATPart\t\n"
             "instance\t1\tB.1\tfile\tB.CATPart\t\n"
             "instance\t1\tM.1\tfile\tM.CATPart\t\n"
             "instance\t1\tM.2\tfile\tM.CATPart\t\n"
             "instance\t1\tX.1\tfile\tX.CATPart\t\n"
             "instance\t1\tEmb.1\tembedded\t2\t\n"
             "instance\t2\tS.1\tfile\tS.CATPart\t\n"
             "instance\t1\tLost.1\tfile\tlost.CATPart\t\n");
    m_spTop = Open("TOP.CATProduct");
    ASSERT_TRUE(!!m_spTop);
  }
  void TearDown() override {
    m_spTop = NULL_var;
    SyncATest::TearDown();
  }
  // The four lists as "fitting rels / fitting products / surplus rels /
  // surplus products".
  std::string Compare(const CATIProduct_var& spProduct, unsigned char bBomMode = FALSE,
                      unsigned char bAddTemporary = FALSE, HRESULT* pHr = nullptr) {
    CATListValCATBaseUnknown_var FitRels, FitPsn, SurRels, SurPsn;
    FitRels.Append(m_spTop);  // emptied first
    SurPsn.Append(m_spTop);
    const HRESULT hr = KDNSyncUtilTestAccess::CompareDirectProdStrucChildren(Rep("FT"), spProduct, &FitRels, &FitPsn,
                                                                            &SurRels, &SurPsn, bBomMode, bAddTemporary);
    if (pHr)
      *pHr = hr;
    else
      EXPECT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
    EXPECT_EQ(FitRels.Size(), FitPsn.Size());
    return Names(FitRels) + " / " + Names(FitPsn) + " / " + Names(SurRels) + " / " + Names(SurPsn);
  }
  CATIProduct_var m_spTop;
};

TEST_F(SyncCompareTest, ChildrenFitTheRelationsCarryingTheirInstanceNames) {
  // The multi-quantity relation fits both of its instances and stays a
  // candidate: once among the surplus relations. The embedded component is
  // in no list, the broken link and the unknown child are surplus.
  EXPECT_EQ("R1|R2|R3|R3 / A.1|B.1|M.1|M.2 / R3|R4 / X.1|Lost.1", Compare(m_spTop));

  // Renamed in CATIA: the child no longer fits, its relation is surplus.
  const CATIProduct_var spB1 = ChildNamed(m_spTop, "B.1");
  ASSERT_EQ(S_OK, spB1->SetPrdInstanceName("B.7"));
  EXPECT_EQ("R1|R3|R3 / A.1|M.1|M.2 / R2|R3|R4 / B.7|X.1|Lost.1", Compare(m_spTop));
  // Only one instance of the multi-quantity relation left.
  ASSERT_EQ(S_OK, m_spTop->RemoveProduct(ChildNamed(m_spTop, "M.2")));
  EXPECT_EQ("R1|R3 / A.1|M.1 / R2|R3|R4 / B.7|X.1|Lost.1", Compare(m_spTop));
}

TEST_F(SyncCompareTest, AProductWithoutChildrenLeavesEveryRelationSurplus) {
  const CATIProduct_var spA = ChildNamed(m_spTop, "A.1")->GetReferenceProduct();
  ASSERT_TRUE(!!spA);
  EXPECT_EQ(" /  / R1|R2|R3|R4 / ", Compare(spA));
}

TEST_F(SyncCompareTest, WrongArgumentsFailBeforeAnythingIsRead) {
  CATListValCATBaseUnknown_var L1, L2, L3, L4;
  const unsigned char bFalse = FALSE;
  struct Row {
    CATListValCATBaseUnknown_var *p1, *p2, *p3, *p4;
    KDNIRepNode_var spRep;
    const char* expected;
  } Rows[] = {
      {nullptr, &L2, &L3, &L4, Rep("FT"), "AssertionFailedERR_1003 pFittingKdnRelNodes != NULL"},
      {&L1, nullptr, &L3, &L4, Rep("FT"), "AssertionFailedERR_1003 pFittingPsnNodes != NULL"},
      {&L1, &L2, nullptr, &L4, Rep("FT"), "AssertionFailedERR_1003 pSurplusKdnRelNodes != NULL"},
      {&L1, &L2, &L3, nullptr, Rep("FT"), "AssertionFailedERR_1003 pSurplusPsnNodes != NULL"},
      // A relation node is no object node.
      {&L1, &L2, &L3, &L4, Rep("R1"), "AssertionFailedERR_1003 bRepresentsObject"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.expected);
    EXPECT_EQ(r.expected, ErrorOf(KDNSyncUtilTestAccess::CompareDirectProdStrucChildren(r.spRep, m_spTop, r.p1, r.p2,
                                                                                          r.p3, r.p4, bFalse, bFalse)));
  }
}

TEST_F(SyncCompareTest, TheChildrenComeWithTheirMatchingAndOwnInstanceNames) {
  CATListValCATBaseUnknown_var Children;
  CATListValCATUnicodeString Names1, Names2;
  Names1.Append("old");
  for (int iRound = 1; iRound <= 2; iRound++) {
    ASSERT_EQ(S_OK, KDNSyncUtilTestAccess::GetDirectChildrenAndInstanceNames(m_spTop, &Children, &Names1, &Names2));
    EXPECT_EQ("A.1|B.1|M.1|M.2|X.1|Emb.1|Lost.1", Names(Children)) << "one entry per child, round " << iRound;
    ASSERT_EQ(Children.Size(), Names1.Size());
    ASSERT_EQ(Children.Size(), Names2.Size());
    EXPECT_EQ("A.1", std::string(Names1[1].ConvertToChar()));
    EXPECT_EQ("Lost.1", std::string(Names2[7].ConvertToChar()));
  }
  EXPECT_EQ("AssertionFailedERR_1003 pDirectChildInstanceNames != NULL",
            ErrorOf(KDNSyncUtilTestAccess::GetDirectChildrenAndInstanceNames(m_spTop, &Children, NULL, &Names2)));
}

}  // namespace sync_compare_test
