// Linking PDM tree nodes with CATIA products over real nodes: the instance
// and reference entries of the load registry, reference-level work once per
// part number and run, the temporary load, a failed link reported once, and
// the instance properties that stay CATIA's when CAD is master.

#include <algorithm>

#include "CATIMovable.h"
#include "CATMathTransformation.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSyncTestFixture.h"
#include "KDNSyncUtilTestAccess.h"

namespace sync_link_test {

// PDM: TOP.CATProduct holding A.CATPart twice (A.1 by R1, A.2 by R2) and
// B.CATPart once (B.1 by R3). CATIA: the same, and L.1 whose file is missing.
class SyncLinkTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    LoadPdm(
        "FT (CATProduct file TOP.CATProduct, pn=TOP, KdnVersion=1, KdnPdmFileObjInfo=TOP/CATProduct)\n"
        "FT -[CAD:A.1]-> FA (CATPart file A.CATPart, pn=A, KdnVersion=1, KdnPdmFileObjInfo=A/CATPart)\n"
        "FT -[CAD:A.2]-> FA\n"
        "FT -[CAD:B.1]-> FB (CATPart file B.CATPart, pn=B, KdnVersion=1, KdnPdmFileObjInfo=B/CATPart)\n"
        "FT -[CAD:L.1]-> FL (CATPart file lost.CATPart, pn=LOST, KdnVersion=1, KdnPdmFileObjInfo=LOST/CATPart)\n");
    ShowInWindow("FT");
    BuildCatia(
        "TOP.CATProduct\n"
        "  A.1 A.CATPart\n"
        "  A.2 A.CATPart\n"
        "  B.1 B.CATPart\n"
        "  L.1 lost.CATPart missing\n");
    m_pBomHt = NewTable();
    m_pNonBomHt = NewTable();
  }
  void TearDown() override {
    DeleteTable(m_pBomHt);
    DeleteTable(m_pNonBomHt);
    SyncTest::TearDown();
  }
  static CATHashTabKDNHashTableStringValue* NewTable() {
    return new CATHashTabKDNHashTableStringValue(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 64);
  }
  static void DeleteTable(CATHashTabKDNHashTableStringValue*& pHt) {
    if (!pHt) return;
    kdn_test::ForgetError(KDNHashTableUtil::RemoveAll(pHt, TRUE));
    delete pHt;
    pHt = nullptr;
  }
  // Links the pairs (relation key, instance name) as one level's matching
  // hands them over.
  HRESULT Link(const std::vector<std::pair<const char*, const char*>>& iPairs, bool bTables = true,
               unsigned char bAddTemporary = FALSE, unsigned char bUseBomStructure = FALSE) {
    CATListValCATBaseUnknown_var Rels, Products;
    for (const auto& Pair : iPairs) {
      Rels.Append(Rep(Pair.first));
      Products.Append(Product(Pair.second));
    }
    return KDNSyncUtilTestAccess::LinkCorrespondingProdStrucNodes(&m_spLoadCtx, bTables ? m_pBomHt : nullptr,
                                                                  bTables ? m_pNonBomHt : nullptr, Rels, Products,
                                                                  bAddTemporary, bUseBomStructure);
  }
  static std::string Keys(const CATHashTabKDNHashTableStringValue* pHt) {
    CATListValCATUnicodeString Values;
    kdn_test::ForgetError(KDNHashTableUtil::ValuesToStringList(pHt, &Values));
    std::string Text;
    for (int i = 1; i <= Values.Size(); i++) Text += (i > 1 ? "|" : "") + Values[i].ConvertToStdString();
    return Text;
  }
  // The original instance names the links recorded, by instance.
  std::string OriginalNames() {
    std::string Text;
    for (const char* pcName : {"A.1", "A.2", "B.1"}) {
      CATUnicodeString usName;
      const KDNIPsnNode_var spPsn(Product(pcName));
      kdn_test::ForgetError(spPsn->GetOriginalInstanceName(&usName));
      Text += std::string(pcName) + "=" + usName.ConvertToStdString() + " ";
    }
    return Text;
  }
  CATHashTabKDNHashTableStringValue* m_pBomHt = nullptr;
  CATHashTabKDNHashTableStringValue* m_pNonBomHt = nullptr;
};

TEST_F(SyncLinkTest, EachInstanceIsLinkedAndEachReferenceOncePerRun) {
  // An instance the user hid is shown by its link, as the load options
  // allow (here both).
  CATIProduct_var spA2 = Product("A.2");
  ASSERT_EQ(S_OK, KDNPsnTreeUtil::SetShowFlag(FALSE, &spA2));
  ASSERT_NE(std::string::npos, ProductTree().find("  A.2 -> A [CATPart] hidden\n")) << ProductTree();
  ASSERT_EQ("ok", kdn_test::Outcome(Link({{"R1", "A.1"}, {"R2", "A.2"}, {"R3", "B.1"}})));
  EXPECT_NE(std::string::npos, ProductTree().find("  A.2 -> A [CATPart]\n")) << ProductTree();
  EXPECT_EQ(
      "TOP:\n"
      "A.1: rel=R1 file=FA\n"
      "A.2: rel=R2 file=FA\n"
      "B.1: rel=R3 file=FB\n"
      "L.1:\n",
      Registry());
  EXPECT_EQ("", Keys(m_pBomHt));
  EXPECT_EQ("A|B", Keys(m_pNonBomHt)) << "the non-BOM table";
  EXPECT_EQ("A.1=A.1 A.2=A.2 B.1=B.1 ", OriginalNames());
  EXPECT_EQ("", InfoList());

  // A second level of the same run: the reference-level work of A is not
  // done again (the file registration removed meanwhile stays removed).
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanAllHashtables());
  ASSERT_EQ("ok", kdn_test::Outcome(Link({{"R1", "A.1"}, {"R3", "B.1"}})));
  EXPECT_EQ(
      "TOP:\n"
      "A.1: rel=R1\n"
      "A.2:\n"
      "B.1: rel=R3\n"
      "L.1:\n",
      Registry());
  // Without the run's tables every link does it.
  ASSERT_EQ("ok", kdn_test::Outcome(Link({{"R1", "A.1"}}, false)));
  EXPECT_EQ("A.1: rel=R1 file=FA\n", Registry().substr(5, 20));

  // The same part number as a BOM node of the same run has a table of its
  // own: its reference information is set again.
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanAllHashtables());
  ASSERT_EQ("ok", kdn_test::Outcome(Link({{"R1", "A.1"}}, true, TRUE, TRUE)));
  EXPECT_EQ("A", Keys(m_pBomHt)) << "the BOM table";
  EXPECT_NE(std::string::npos, Registry().find("A.1: IgnoreAtUpdateInst rel=R1 IgnoreAtUpdateRef Temp\n"))
      << Registry();
}

TEST_F(SyncLinkTest, ATemporaryLoadFlagsInstanceAndReferenceAndRegistersNoFile) {
  ASSERT_EQ("ok", kdn_test::Outcome(Link({{"R1", "A.1"}, {"R3", "B.1"}}, true, TRUE)));
  EXPECT_EQ(
      "TOP:\n"
      "A.1: IgnoreAtUpdateInst rel=R1 IgnoreAtUpdateRef Temp\n"
      "A.2: IgnoreAtUpdateRef Temp\n"
      "B.1: IgnoreAtUpdateInst rel=R3 IgnoreAtUpdateRef Temp\n"
      "L.1:\n",
      Registry());
}

// The part number a broken instance is known by cannot be read: its link
// fails, is reported once, and the other pairs are linked all the same.
TEST_F(SyncLinkTest, ALinkWhosePartNumberCannotBeReadFailsAndIsReportedOnce) {
  ASSERT_EQ("ok", kdn_test::Outcome(Link({{"R4", "L.1"}, {"R3", "B.1"}}, true, TRUE)));
  const std::string Info = InfoList();
  EXPECT_EQ(0u, Info.find("M1:TOP/L.1 could not be linked with CAD Structure (")) << Info;
  EXPECT_EQ(1, std::count(Info.begin(), Info.end(), '\n')) << "told once: " << Info;
  EXPECT_NE(std::string::npos, Info.find("could not be linked")) << Info;
  EXPECT_EQ(std::string::npos, Info.find(".cpp")) << "the reason names no place in the code: " << Info;
  EXPECT_EQ("B", Keys(m_pNonBomHt)) << "no reference-level work under an empty part number";
  EXPECT_NE(std::string::npos, Registry().find("B.1: IgnoreAtUpdateInst rel=R3")) << Registry();
}

// A broken instance that its replacement cannot repair is linked no
// further: it is switched off as the load options allow, and only its
// instance flag is recorded.
TEST_F(SyncLinkTest, ABrokenInstanceThatCannotBeReplacedIsSwitchedOff) {
  ASSERT_EQ("ok", kdn_test::Outcome(Link({{"R4", "L.1"}})));
  EXPECT_EQ(
      "TOP [CATProduct]\n"
      "  A.1 -> A [CATPart]\n"
      "  A.2 -> A [CATPart]\n"
      "  B.1 -> B [CATPart]\n"
      "  L.1 -> ? [BrokenLink] hidden\n",
      ProductTree());
  EXPECT_EQ("TOP:\nA.1:\nA.2:\nB.1:\nL.1:\n", Registry());
  EXPECT_EQ("", Keys(m_pNonBomHt)) << "no reference-level work";
}

// When CAD is master the broken instance is not PDM's to replace: it stays
// as it is, shown, and the link goes on with it.
TEST_F(SyncLinkTest, WhenCadIsMasterABrokenInstanceIsNotReplaced) {
  Session({{"UseCadIsMaster", "true"}});
  ASSERT_EQ("ok", kdn_test::Outcome(Link({{"R4", "L.1"}})));
  EXPECT_EQ(
      "TOP [CATProduct]\n"
      "  A.1 -> A [CATPart]\n"
      "  A.2 -> A [CATPart]\n"
      "  B.1 -> B [CATPart]\n"
      "  L.1 -> ? [BrokenLink]\n",
      ProductTree())
      << "not replaced, not hidden";
  EXPECT_NE(std::string::npos, Registry().find("L.1: rel=R4\n")) << "linked on: " << Registry();
}

TEST_F(SyncLinkTest, LinkingNothingDoesNothing) {
  ASSERT_EQ("ok", kdn_test::Outcome(Link({})));
  EXPECT_EQ("TOP:\nA.1:\nA.2:\nB.1:\nL.1:\n", Registry());
}

// The instance properties of a pair are PDM's unless CAD is master: linked
// during a structure load, the instance takes the position its relation
// carries only then.
class SyncLinkInstancePropsTest : public SyncTest {
 protected:
  // A.1's translation after its pair was linked during a structure load.
  std::string LinkedPosition(const char* pcCadIsMaster) {
    Session({{"UseCadIsMaster", pcCadIsMaster}});
    const char* const kElements[16] = {"11", "12", "13", "14", "21", "22", "23", "24",
                                       "31", "32", "33", "34", "41", "42", "43", "44"};
    const char* const kTexts[16] = {"1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1", "0", "5", "6", "7", "1"};
    std::string Matrix;
    for (int e = 0; e < 16; e++)
      Matrix += ", " + KDNPdmSessionUtil::GetCatiaMatrixAttr().ConvertToStdString() + kElements[e] + "=" + kTexts[e];
    LoadPdm(
        "FT (CATProduct file TOP.CATProduct, pn=TOP, KdnVersion=1, KdnPdmFileObjInfo=TOP/CATProduct)\n"
        "FT -[CAD | key=R1" + Matrix +
        "]-> FA (CATPart file A.CATPart, pn=A, KdnVersion=1, KdnPdmFileObjInfo=A/CATPart)\n");
    ShowInWindow("FT");
    BuildCatia(
        "TOP.CATProduct\n"
        "  A.1 A.CATPart\n");
    CATListValCATBaseUnknown_var Rels, Products;
    Rels.Append(Rep("R1"));
    Products.Append(Product("A.1"));
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext(usLOAD_STRUCTURE));
    EXPECT_EQ("ok", kdn_test::Outcome(KDNSyncUtilTestAccess::LinkCorrespondingProdStrucNodes(
                        &m_spLoadCtx, nullptr, nullptr, Rels, Products, FALSE, FALSE)));
    CATUnicodeString usContext;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::PopSynchronizeContext(&usContext));
    double c[12];
    CATIMovable_var(Product("A.1"))->GetPosition(NULL_var, TRUE).GetCoef(c);
    return std::to_string(static_cast<int>(c[9])) + " " + std::to_string(static_cast<int>(c[10])) + " " +
           std::to_string(static_cast<int>(c[11]));
  }
};

TEST_F(SyncLinkInstancePropsTest, PdmPlacesTheInstance) { EXPECT_EQ("5 6 7", LinkedPosition("false")); }

TEST_F(SyncLinkInstancePropsTest, WhenCadIsMasterTheInstanceKeepsItsPlace) {
  EXPECT_EQ("0 0 0", LinkedPosition("true"));
}

}  // namespace sync_link_test
