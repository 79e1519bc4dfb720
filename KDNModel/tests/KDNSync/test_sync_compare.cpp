// The child matching: a product's direct children against the structure
// relations of its tree node, by instance name, over real tree nodes and
// stand-in documents.

#include "KDNArchiveManager.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNLoadManager.h"
#include "KDNSyncTestFixture.h"
#include "KDNSyncUtilTestAccess.h"

namespace sync_compare_test {

// Instance names of products, or PDM keys of tree nodes, joined by "|".
std::string Names(const CATListValCATBaseUnknown_var& Nodes) {
  std::string Text;
  for (int i = 1; i <= Nodes.Size(); i++) {
    const CATIProduct_var spProduct(Nodes[i]);
    CATListValCATBaseUnknown_var One;
    One.Append(Nodes[i]);
    Text += (i > 1 ? "|" : "") + (!!spProduct ? kdn_sync_test::InstanceNameOf(spProduct) : kdn_rep_tree_test::PdmKeys(One));
  }
  return Text;
}

// PDM: TOP.CATProduct with A.1 (A), B.1 (B), the multi-quantity M.1/M.2 (M)
// and G.1 (G). CATIA: TOP holding A.1, B.1, M.1, M.2, X.1 (X, unknown to PDM),
// Emb.1 (a component defined inside TOP) and Lost.1 (no such file).
class SyncCompareTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    LoadPdm(
        "FT (CATProduct file TOP.CATProduct, pn=TOP)\n"
        "FT -[CAD:A.1]-> FA (CATPart file A.CATPart, pn=A)\n"
        "FT -[CAD:B.1]-> FB (CATPart file B.CATPart, pn=B)\n"
        "FT -[CAD:M.1,M.2]-> FM (CATPart file M.CATPart, pn=M)\n"
        "FT -[CAD:G.1]-> FG (CATPart file G.CATPart, pn=G)\n");
    ShowInWindow("FT");
  }
  // The CATIA side, with iMore lines for further children of TOP.
  void Build(const std::string& iMore = "") {
    BuildCatia(
        "TOP.CATProduct\n"
        "  A.1 A.CATPart\n"
        "  B.1 B.CATPart\n"
        "  M.1 M.CATPart\n"
        "  M.2 M.CATPart\n"
        "  X.1 X.CATPart\n"
        "  Emb.1 embedded EMB\n"
        "    S.1 S.CATPart\n"
        "  Lost.1 lost.CATPart missing\n" +
        iMore);
  }
  // The four lists as "fitting rels / fitting products / surplus rels /
  // surplus products".
  std::string Compare(const CATIProduct_var& spProduct, unsigned char bBomMode = FALSE,
                      unsigned char bAddTemporary = FALSE, HRESULT* pHr = nullptr) {
    CATListValCATBaseUnknown_var FitRels, FitPsn, SurRels, SurPsn;
    FitRels.Append(m_spRoot);  // emptied first
    SurPsn.Append(m_spRoot);
    const HRESULT hr = KDNSyncUtilTestAccess::CompareDirectProdStrucChildren(Rep("FT"), spProduct, &FitRels, &FitPsn,
                                                                            &SurRels, &SurPsn, bBomMode, bAddTemporary);
    if (pHr)
      *pHr = hr;
    else
      EXPECT_EQ("ok", kdn_test::Outcome(hr));
    EXPECT_EQ(FitRels.Size(), FitPsn.Size());
    return Names(FitRels) + " / " + Names(FitPsn) + " / " + Names(SurRels) + " / " + Names(SurPsn);
  }
};

TEST_F(SyncCompareTest, ChildrenFitTheRelationsCarryingTheirInstanceNames) {
  Build();
  // The multi-quantity relation fits both of its instances and stays a
  // candidate: once among the surplus relations. The embedded component is
  // in no list, the broken link and the unknown child are surplus.
  EXPECT_EQ("R1|R2|R3|R3 / A.1|B.1|M.1|M.2 / R3|R4 / X.1|Lost.1", Compare(m_spRoot));

  // Renamed in CATIA: the child no longer fits, its relation is surplus.
  ASSERT_EQ(S_OK, Product("B.1")->SetPrdInstanceName("B.7"));
  EXPECT_EQ("R1|R3|R3 / A.1|M.1|M.2 / R2|R3|R4 / B.7|X.1|Lost.1", Compare(m_spRoot));
  // Only one instance of the multi-quantity relation left.
  ASSERT_EQ(S_OK, m_spRoot->RemoveProduct(Product("M.2")));
  EXPECT_EQ("R1|R3 / A.1|M.1 / R2|R3|R4 / B.7|X.1|Lost.1", Compare(m_spRoot));
}

// Below a father the node behaviours skip, a child of a session that keeps
// legacy embedded instances is looked up by its own name when its path of
// names fits no relation: it fits the relation of that
// name even when another child fitted it already, and both are paired with
// it.
TEST_F(SyncCompareTest, AChildBelowASkippedFatherFitsTheRelationOfItsOwnName) {
  m_SchemaXml.Replace(kSessionSettings,
                      "<sessionSettings><supportLegacyEmbeddedInstances value=\"true\"/></sessionSettings>");
  UseBehaviors("<catiaNodeBehavior catiaNodeType=\"CATProduct\" partNumberPrefix=\"SU\" behavior=\"SkipNode\"/>");
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  Build(
      "  Sub.1 SUB.CATProduct\n"
      "    B.1 B.CATPart\n");
  EXPECT_EQ("R1|R2|R3|R3|R2 / A.1|B.1|M.1|M.2|B.1 / R3|R4 / X.1|Lost.1", Compare(m_spRoot));
}

TEST_F(SyncCompareTest, AProductWithoutChildrenLeavesEveryRelationSurplus) {
  Build();
  const CATIProduct_var spA = Product("A.1")->GetReferenceProduct();
  ASSERT_TRUE(!!spA);
  EXPECT_EQ(" /  / R1|R2|R3|R4 / ", Compare(spA));
}

// A file node without structure relations below it has no candidates,
// whatever its product holds in CATIA; the lists the caller handed in are
// emptied all the same. Once PDM gives the file a relation, that relation is
// compared as any other.
TEST_F(SyncCompareTest, AFileWithoutRelationsHasNoCandidates) {
  Build();
  auto CompareFile = [&](const std::string& iFile, const CATIProduct_var& spProduct) {
    CATListValCATBaseUnknown_var FitRels, FitPsn, SurRels, SurPsn;
    FitRels.Append(m_spRoot);
    FitPsn.Append(m_spRoot);
    SurRels.Append(m_spRoot);
    SurPsn.Append(m_spRoot);
    const unsigned char bFalse = FALSE;
    EXPECT_EQ("ok", kdn_test::Outcome(KDNSyncUtilTestAccess::CompareDirectProdStrucChildren(
                        Rep(iFile), spProduct, &FitRels, &FitPsn, &SurRels, &SurPsn, bFalse, bFalse)));
    return Names(FitRels) + " / " + Names(FitPsn) + " / " + Names(SurRels) + " / " + Names(SurPsn);
  };
  const CATIProduct_var spA = Product("A.1")->GetReferenceProduct();
  ASSERT_TRUE(!!spA);
  EXPECT_EQ(" /  /  / ", CompareFile("FA", spA));
  // The CATIA children of a product whose file has no relations are surplus.
  EXPECT_EQ(" /  /  / A.1|B.1|M.1|M.2|X.1|Lost.1", CompareFile("FA", m_spRoot));

  // The window shows the file's new relation below it.
  LoadPdm("FA -[CAD:S.1 | key=R7]-> FS (CATPart file S.CATPart, pn=S)\n");
  ShowInWindow("FA");
  EXPECT_EQ(" /  / R7 / ", CompareFile("FA", spA)) << Window();
}

TEST_F(SyncCompareTest, WrongArgumentsFailBeforeAnythingIsRead) {
  Build();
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
    EXPECT_EQ(r.expected, kdn_test::Outcome(KDNSyncUtilTestAccess::CompareDirectProdStrucChildren(
                              r.spRep, m_spRoot, r.p1, r.p2, r.p3, r.p4, bFalse, bFalse)));
  }
}

// Two relations carrying one instance name: outside CAD-is-master mode the
// comparison fails with the warning; with CAD as master the warning goes to
// the information list, the first relation keeps the name and the relations
// after it keep theirs.
TEST_F(SyncCompareTest, ARepeatedInstanceNameKeepsTheFirstRelationWhenCadIsMaster) {
  LoadPdm(
      "FT -[CAD:A.1 | key=R5]-> FB\n"
      "FT -[CAD:C.1 | key=R6]-> FC (CATPart file C.CATPart, pn=C)\n");
  ShowInWindow("FT");
  Build("  C.1 C.CATPart\n");
  HRESULT hr = S_OK;
  Compare(m_spRoot, FALSE, FALSE, &hr);
  EXPECT_EQ("KDNMessageUtil.InstanceNameOccursMoreThanOnce_1023", kdn_test::ErrorKey(hr));
  kdn_test::ForgetError(hr);

  Session({{"UseCadIsMaster", "true"}});
  EXPECT_EQ("R1|R2|R3|R3|R6 / A.1|B.1|M.1|M.2|C.1 / R3|R4|R5 / X.1|Lost.1", Compare(m_spRoot));
  ASSERT_EQ(1u, m_pGlobal->m_InfoList.size());
  EXPECT_NE(std::string::npos, m_pGlobal->m_InfoList[0].find("A.1")) << InfoList();
}

TEST_F(SyncCompareTest, TheChildrenComeWithTheirMatchingAndOwnInstanceNames) {
  Build();
  CATListValCATBaseUnknown_var Children;
  CATListValCATUnicodeString Names1, Names2;
  Names1.Append("old");
  for (int iRound = 1; iRound <= 2; iRound++) {
    ASSERT_EQ(S_OK, KDNSyncUtilTestAccess::GetDirectChildrenAndInstanceNames(m_spRoot, &Children, &Names1, &Names2));
    EXPECT_EQ("A.1|B.1|M.1|M.2|X.1|Emb.1|Lost.1", Names(Children)) << "one entry per child, round " << iRound;
    ASSERT_EQ(Children.Size(), Names1.Size());
    ASSERT_EQ(Children.Size(), Names2.Size());
    EXPECT_EQ("A.1", Names1[1].ConvertToStdString());
    EXPECT_EQ("Lost.1", Names2[7].ConvertToStdString());
  }
  EXPECT_EQ("AssertionFailedERR_1003 pDirectChildInstanceNames != NULL",
            kdn_test::Outcome(
                KDNSyncUtilTestAccess::GetDirectChildrenAndInstanceNames(m_spRoot, &Children, NULL, &Names2)));
}

// The lookup of one child: the relation carrying its instance name (one of
// the names of a multi-quantity relation), and a plain failure without an
// error for a name no relation carries.
TEST_F(SyncCompareTest, OneChildIsLookedUpByItsInstanceName) {
  Build();
  const int HtSize = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE);
  CATHashTabKDNHashTableCatBaseUnknownValue Ht(KDNHashTableCatBaseUnknownValue::Hash,
                                               KDNHashTableCatBaseUnknownValue::Compare, HtSize);
  struct EmptiedAtEnd {
    CATHashTabKDNHashTableValue* pHt;
    ~EmptiedAtEnd() { (void)KDNHashTableUtil::RemoveAll(pHt, TRUE); }
  } Owner{&Ht};
  CATListValCATUnicodeString ClassNames;
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::GetFileToFileRelationClassNames(&ClassNames, TRUE));
  CATListValCATBaseUnknown_var Rels, Objs;
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetAllDirectSubStructureNodes(Rep("FT"), ClassNames, &Rels, &Objs, &Ht, TRUE, NULL));

  KDNIRepNode_var spFound;
  EXPECT_EQ(S_OK, KDNSyncUtilTestAccess::FindFittingKdnNode(Product("M.2"), Ht, &spFound));
  CATListValCATBaseUnknown_var One;
  One.Append(spFound);
  EXPECT_EQ("R3", kdn_rep_tree_test::PdmKeys(One));
  spFound = NULL_var;
  EXPECT_EQ("fail", kdn_test::Outcome(KDNSyncUtilTestAccess::FindFittingKdnNode(Product("X.1"), Ht, &spFound)));
  EXPECT_TRUE(!spFound);
}

// A shape whose instance fits no relation while PDM knows its file under
// another part number: with "HandleCgrWithWrongPN" on (letter case ignored)
// the shape takes the part number PDM gives that file and stays surplus. A
// CATPart, a shape without a part number and a load with the setting off
// keep theirs.
TEST_F(SyncCompareTest, AShapeOfAKnownFileTakesThePdmPartNumberWhenTheSettingIsOn) {
  LoadPdm(
      "FT -[CAD:C.1 | key=R6]-> FC (cgr file SHAPE.cgr, pn=SHAPE)\n"
      "FT -[CAD:D.1 | key=R7]-> FD (CATPart file PART.CATPart, pn=PART)\n");
  ShowInWindow("FT");
  Build("  C.7 SHAPE.cgr pn=OLD\n  D.7 PART.CATPart pn=OLDPART\n");
  const auto PartNumbers = [&]() {
    return kdn_test::Narrow(Product("C.7")->GetPartNumber()) + " " + kdn_test::Narrow(Product("D.7")->GetPartNumber());
  };
  const std::string Lists = "R1|R2|R3|R3 / A.1|B.1|M.1|M.2 / R3|R4|R6|R7 / X.1|Lost.1|C.7|D.7";
  EXPECT_EQ(Lists, Compare(m_spRoot));
  EXPECT_EQ("OLD OLDPART", PartNumbers());

  // Only "true" in any letter case switches the correction on.
  UseSettings({{"HandleCgrWithWrongPN", "yes"}});
  EXPECT_EQ(Lists, Compare(m_spRoot));
  EXPECT_EQ("OLD OLDPART", PartNumbers());

  UseSettings({{"HandleCgrWithWrongPN", "TRUE"}});
  EXPECT_EQ(Lists, Compare(m_spRoot));
  EXPECT_EQ("SHAPE OLDPART", PartNumbers());

  Product("C.7")->SetPartNumber("");
  EXPECT_EQ(Lists, Compare(m_spRoot));
  EXPECT_EQ(" OLDPART", PartNumbers());
}

// A packed structure archive among the file objects below the node: its
// part number is recorded as the root of an archive with the archive file's
// name, so that an update packs the structure again. A child document that
// an earlier load took for archive content is no longer held so: the update
// sends it as a file of its own.
TEST_F(SyncCompareTest, AnArchiveBelowTheNodeMarksItsPartNumberAsArchiveRoot) {
  Session({{"RVQArchiveType", "Document"}});
  LoadPdm("FT -[CAD:P.1 | key=R8]-> FR (Document file PACK.rvq, pn=4711, ArchiveContentFileName=PACK.xml)\n");
  ShowInWindow("FT");
  WriteExMapFile("PACK.xml",
                 "<RVQArchive><Root><PartData><AttributeList><Attribute Name=\"FILENAME\">4711.CATProduct"
                 "</Attribute></AttributeList></PartData><Children/></Root></RVQArchive>");
  ASSERT_TRUE(g_KDNArchiveManager.Read(ExMapFile("PACK.xml").c_str()));
  Build();
  unsigned char bRoot = FALSE;
  CATUnicodeString usArchive;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot("4711", &bRoot, &usArchive));
  EXPECT_FALSE(bRoot);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent(Product("A.1"), TRUE, "OLD.rvq"));
  EXPECT_EQ("R1|R2|R3|R3 / A.1|B.1|M.1|M.2 / R3|R4|R8 / X.1|Lost.1", Compare(m_spRoot));
  unsigned char bContent = TRUE;
  CATUnicodeString usContentOf;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent(Product("A.1"), &bContent, &usContentOf));
  EXPECT_FALSE(bContent);
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot("4711", &bRoot, &usArchive));
  EXPECT_TRUE(bRoot);
  EXPECT_EQ("PACK.rvq", kdn_test::Narrow(usArchive));
  g_KDNArchiveManager.Empty();
}

// A child whose instance name fits no relation: when the session names an
// external CAD format and the schema checks the CAD owner, it fits the
// relation whose one object another authoring tool owns and carries the
// child's part number (letter case ignored); that relation is not surplus.
TEST_F(SyncCompareTest, AChildOfAnotherAuthoringToolFitsByItsPartNumber) {
  LoadPdm("FT -[CAD:N.1 | key=R9]-> FN (CATPart file NXPART.CATPart, pn=NXPART, @authoring_tool=NX)\n");
  ShowInWindow("FT");
  Build("  Z.5 NXPART.CATPart pn=nxpart\n");
  const std::string Unmatched = "R1|R2|R3|R3 / A.1|B.1|M.1|M.2 / R3|R4|R9 / X.1|Lost.1|Z.5";
  EXPECT_EQ(Unmatched, Compare(m_spRoot));
  Session({{"ExternalCadFormatAttr", "cad_format"}});
  EXPECT_EQ(Unmatched, Compare(m_spRoot)) << "the schema does not check the CAD owner";
  m_SchemaXml.Add("<checkForCadOwner value=\"true\"/>");
  InstallSchema();
  EXPECT_EQ("R1|R2|R3|R3|R9 / A.1|B.1|M.1|M.2|Z.5 / R3|R4 / X.1|Lost.1", Compare(m_spRoot));
}

// BOM mode: a temporary CATProduct made for a part's auxiliary files holds
// children that the load put there; they, and the temporary product itself,
// are left out of the comparison of its father.
class SyncCompareBomTest : public SyncTest {};

TEST_F(SyncCompareBomTest, AProductHeldForATemporaryCatProductIsLeftOut) {
  UsePartMainFiles();
  Session({{"UseBomPartStructure", "true"}});
  LoadPdm("PT (Assembly, pn=TOP)\nPT -[BOM:Q.1 | key=B1]-> PQ (Component, pn=Q)\n");
  ShowInWindow("PT");
  BuildCatia("TOP.CATProduct\n  Q.1 Q.CATPart\n  T.1 TEMP.CATProduct\n    X.1 X.CATPart\n  Y.1 Y.CATPart\n");
  const auto Compare = [&]() {
    CATListValCATBaseUnknown_var FitRels, FitPsn, SurRels, SurPsn;
    const unsigned char bBomMode = TRUE, bAddTemporary = FALSE;
    EXPECT_EQ("ok", kdn_test::Outcome(KDNSyncUtilTestAccess::CompareDirectProdStrucChildren(
                        Rep("PT"), m_spRoot, &FitRels, &FitPsn, &SurRels, &SurPsn, bBomMode, bAddTemporary)));
    return Names(FitRels) + " / " + Names(FitPsn) + " / " + Names(SurRels) + " / " + Names(SurPsn);
  };
  EXPECT_EQ("B1 / Q.1 /  / T.1|Y.1", Compare());
  CATListValCATBaseUnknown_var Held;
  Held.Append(Rep("B1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddChildPsnNodesForTempCatProd("TEMP", Held));
  EXPECT_EQ("B1 / Q.1 /  / Y.1", Compare());
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveTempCatProductEntry("TEMP", FALSE));
}

// Compared as a file structure, the unmatched children of a product that is
// part of the BOM are BOM children themselves and are left to the part
// structure; a structure added as a temporary copy does not ask the product
// and keeps them as surplus.
TEST_F(SyncCompareBomTest, InAFileComparisonTheBomChildrenOfABomProductAreSurplusOnlyForATemporaryCopy) {
  UsePartMainFiles();
  Session({{"UseBomPartStructure", "true"}});
  LoadPdm("PT (Assembly, pn=TOP)\nPT -[BOM:Q.1 | key=B1]-> PQ (Component, pn=Q)\n");
  ShowInWindow("PT");
  BuildCatia("TOP.CATProduct\n  Q.1 Q.CATPart\n  Y.1 Y.CATPart\n");
  const auto Compare = [&](unsigned char bAddTemporary) {
    CATListValCATBaseUnknown_var FitRels, FitPsn, SurRels, SurPsn;
    const unsigned char bBomMode = FALSE;
    EXPECT_EQ("ok", kdn_test::Outcome(KDNSyncUtilTestAccess::CompareDirectProdStrucChildren(
                        Rep("PT"), m_spRoot, &FitRels, &FitPsn, &SurRels, &SurPsn, bBomMode, bAddTemporary)));
    return Names(FitRels) + " / " + Names(FitPsn) + " / " + Names(SurRels) + " / " + Names(SurPsn);
  };
  EXPECT_EQ(" /  /  / ", Compare(FALSE));
  EXPECT_EQ(" /  /  / Q.1|Y.1", Compare(TRUE));
}

}  // namespace sync_compare_test
