// Auxiliary CATIA files: the children of a part's main product whose file
// is a non-BOM file that the main file references in PDM get "IsAuxFile" in
// the load registry. A PDM window's tree over the real graph, stand-in
// documents in the exchange folder and the real load registry.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KDNILinkToKdn.h"
#include "KDNRepTreeUtil.h"
#include "KDNSyncTestFixture.h"
#include "KDNSyncUtil.h"
#include "KDNSyncUtilTestAccess.h"

namespace sync_auxfiles_test {

using kdn_test::Outcome;

// PDM (a BOM session): the assembly TOP -B1 "MAIN.1"-> the part P, whose
// main file F (MAIN.CATProduct, a 2D CATProduct) holds by "CAD Structure":
//   A1 AUX.CATPart    also held by G (no 2D CATProduct): non-BOM
//   A2 AUX.CATPart    a second object of that file name
//   D1 BOM.CATPart    held only by F: a BOM file while 2D CATProducts count
//   N1                a document that is no CATIA file
// CATIA: MAIN holding AUX.1, BOM.1 and OTHER.1 (a file PDM does not
// reference from F).
class SyncAuxFilesTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    // The part files of an "Assembly": its "Part Document" relations to
    // CATProducts give the main file.
    UsePartMainFiles();
    BomSession(true);
  }
  void BomSession(bool iUse2DCatProduct) {
    Session({{"UseBomPartStructure", "true"},
             {"Use2DCatProduct", iUse2DCatProduct ? "true" : "false"},
             {"2DCatPrdAttribute", "KdnIs2DCatPrd"}});
  }
  void Build(bool iWithMainFile, const std::string& iMorePdm = "") {
    std::string Pdm =
        "TOP (Assembly, pn=TOP)\n"
        "TOP -[BOM:MAIN.1 | key=B1]-> P (Assembly, pn=MAIN)\n";
    if (iWithMainFile)
      Pdm +=
          "P -[DOC | key=PD]-> F (CATProduct file MAIN.CATProduct, KdnIs2DCatPrd=true)\n"
          "F -[CAD | key=S1]-> A1 (CATPart file AUX.CATPart, pn=AUX)\n"
          "F -[CAD | key=S2]-> A2 (CATPart file AUX.CATPart, pn=AUX)\n"
          "F -[CAD | key=S3]-> D1 (CATPart file BOM.CATPart, pn=BOM)\n"
          "F -[CAD | key=S4]-> N1 (Document)\n"
          "G (CATProduct file OTHERMAIN.CATProduct)\n"
          "G -[CAD | key=S5]-> A1\n";
    LoadPdm(Pdm + iMorePdm);
    ShowInWindow("TOP");
    BuildCatia(
        "MAIN.CATProduct\n"
        "  AUX.1 AUX.CATPart\n"
        "  BOM.1 BOM.CATPart\n"
        "  OTHER.1 OTHER.CATPart\n");
  }
  std::string Mark(const KDNIRepNode_var& iRepNode) {
    return Outcome(KDNSyncUtilTestAccess::MarkAuxiliaryNodes(iRepNode, m_spRoot));
  }
};

// The part found from its own rep node and from the relation above it; only
// a child whose file is a non-BOM CATIA file of the main file is marked (a
// file name held by two PDM objects is one entry); the others are left as
// the registry has them. Without 2D CATProducts every file below the main
// file is non-BOM.
TEST_F(SyncAuxFilesTest, OnlyChildrenOfNonBomFilesOfTheMainFileAreMarked) {
  Build(true);
  const std::string Before = Registry();
  struct Row {
    const char* key;
    bool use2DCatProduct;
    const char* registry;
  } rows[] = {
      {"P", true, "MAIN:\nAUX.1: IsAuxFile\nBOM.1:\nOTHER.1:\n"},
      {"B1", true, "MAIN:\nAUX.1: IsAuxFile\nBOM.1:\nOTHER.1:\n"},
      {"P", false, "MAIN:\nAUX.1: IsAuxFile\nBOM.1: IsAuxFile\nOTHER.1:\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.key) + (row.use2DCatProduct ? " with 2D CATProducts" : ""));
    BomSession(row.use2DCatProduct);
    g_KDNLoadManager.CleanAllHashtables();
    ASSERT_EQ(Before, Registry());
    EXPECT_EQ("ok", Mark(Rep(row.key)));
    EXPECT_EQ(row.registry, Registry());
  }
}

// The child matching of a BOM level records for each child linked to a
// CATIA file of PDM whether that file is a non-BOM file: the update sends
// such a child as an auxiliary file of its part. A child linked to no file
// keeps what the registry has.
TEST_F(SyncAuxFilesTest, TheBomMatchingMarksAChildByTheFileItIsLinkedTo) {
  Build(true);
  for (const auto& Link : std::vector<std::pair<const char*, const char*>>{{"A1", "AUX"}, {"D1", "BOM"}})
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(Pdm(Link.first), nullptr, Link.second,
                                                                 KDNIPdmNode_var(), nullptr)))
        << Link.first;
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(Product("BOM.1"), TRUE, CATUnicodeString(), FALSE));
  CATListValCATBaseUnknown_var FitRels, FitPsn, SurRels, SurPsn;
  const unsigned char bBomMode = TRUE, bAddTemporary = FALSE;
  EXPECT_EQ("ok", Outcome(KDNSyncUtilTestAccess::CompareDirectProdStrucChildren(
                      Rep("P"), m_spRoot, &FitRels, &FitPsn, &SurRels, &SurPsn, bBomMode, bAddTemporary)));
  EXPECT_EQ("MAIN:\nAUX.1: IsAuxFile file=A1\nBOM.1: file=D1\nOTHER.1:\n", Registry());
}

// Linked as files below a 2D CATProduct, a child is recorded as an
// auxiliary file only when no part holds its document: BOM.CATPart, which
// the part Q holds, stays a file of its own part.
TEST_F(SyncAuxFilesTest, BelowA2DCatProductOnlyADocumentNoPartHoldsIsAnAuxiliaryFile) {
  Build(true, "Q (Assembly, pn=Q)\nQ -[DOC | key=QD]-> D1\n");
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIs2DCatProduct(m_spRoot, TRUE));
  CATListValCATBaseUnknown_var Rels, Products;
  for (const auto& Pair : std::vector<std::pair<const char*, const char*>>{{"S1", "AUX.1"}, {"S3", "BOM.1"}}) {
    Rels.Append(Rep(Pair.first));
    Products.Append(CATBaseUnknown_var(Product(Pair.second)));
  }
  const unsigned char bUseBomStructure = FALSE;
  EXPECT_EQ("ok", Outcome(KDNSyncUtilTestAccess::LinkCorrespondingProdStrucNodes(&m_spLoadCtx, nullptr, nullptr, Rels,
                                                                                  Products, FALSE, bUseBomStructure)));
  EXPECT_EQ("MAIN: 2DCatProduct\nAUX.1: rel=S1 IsAuxFile file=A1\nBOM.1: rel=S3 file=D1\nOTHER.1:\n", Registry());
}

// Linked as a BOM node, a part registers the design tables of its main
// CATIA file when the session uses design tables, so that an update finds
// their files again; linked as a file, a CATIA file registers its own.
TEST_F(SyncAuxFilesTest, ALinkRegistersTheDesignTablesOfItsCatiaFile) {
  Session({{"UseBomPartStructure", "true"},
           {"Use2DCatProduct", "true"},
           {"2DCatPrdAttribute", "KdnIs2DCatPrd"},
           {"UseDesignTables", "true"},
           {"CatiaDesignTableRelType", "DesignTab"},
           {"CATDesignTableType", "DesignTable"}});
  m_SchemaXml.Add(
      "<object name=\"DesignTable\" displayName=\"DesignTable\" icon=\"I_Kdn\"/>"
      "<relation name=\"DesignTab\" displayName=\"DesignTab\" icon=\"I_Kdn\" createAllowed=\"true\" "
      "expandAllowed=\"true\"/>");
  InstallSchema();
  Build(true,
        "F -[DesignTab | key=DT1]-> T (DesignTable file TAB.xls, KdnPdmFileObjInfo=TAB/xls)\n"
        "A1 -[DesignTab | key=DT2]-> T2 (DesignTable file TAB2.xls, KdnPdmFileObjInfo=TAB2/xls)\n");
  const auto Registered = [](const char* iName) {
    unsigned char bExists = FALSE;
    EXPECT_EQ(S_OK, g_KDNLoadManager.CheckPdmObjNameToFileLink(NULL_var, iName, &bExists, NULL, NULL,
                                                               LINK_INFO_DEFAULT));
    return bExists != FALSE;
  };
  struct Row {
    const char* rel;
    const char* product;
    unsigned char bom;
    const char* table;
  } const Rows[] = {{"B1", "", TRUE, "TAB/xls"}, {"S1", "AUX.1", FALSE, "TAB2/xls"}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.rel);
    EXPECT_FALSE(Registered(r.table));
    KDNIRepNode_var spRel = Rep(r.rel);
    CATIProduct_var spProduct = *r.product ? Product(r.product) : m_spRoot;
    const unsigned char bUseBomStructure = r.bom, bIsAuxFile = !r.bom;
    EXPECT_EQ("ok", Outcome(KDNSyncUtil::LinkKdnAndPsnNodes(&m_spLoadCtx, &spRel, &spProduct, nullptr, nullptr,
                                                            bUseBomStructure, bIsAuxFile, FALSE)));
    EXPECT_TRUE(Registered(r.table));
  }
}

// Linked as a BOM node, a part's main product is its part's own file: an
// auxiliary-file mark the registry had for it is taken back, so that an
// update does not send the part's main file as an auxiliary file.
TEST_F(SyncAuxFilesTest, LinkedAsABomNodeAPartsMainProductIsNoAuxiliaryFile) {
  Build(true);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(m_spRoot, TRUE, CATUnicodeString(), FALSE));
  const auto MainLine = [&] {
    const std::string Text = Registry();
    return Text.substr(0, Text.find('\n'));
  };
  ASSERT_NE(std::string::npos, MainLine().find("IsAuxFile")) << MainLine();
  KDNIRepNode_var spRel = Rep("B1");
  CATIProduct_var spProduct = m_spRoot;
  const unsigned char bUseBomStructure = TRUE, bIsAuxFile = FALSE;
  EXPECT_EQ("ok", Outcome(KDNSyncUtil::LinkKdnAndPsnNodes(&m_spLoadCtx, &spRel, &spProduct, nullptr, nullptr,
                                                          bUseBomStructure, bIsAuxFile, FALSE)));
  EXPECT_EQ(std::string::npos, MainLine().find("IsAuxFile")) << MainLine();
  EXPECT_NE(std::string::npos, MainLine().find("file=F")) << MainLine();
}

// A part's auxiliary files leave out its own main file only: a file that
// is the main file of another part and hangs below this part too is one of
// this part's auxiliary files, whichever part was searched first. The
// combined search lists the auxiliary files, then the main file.
TEST_F(SyncAuxFilesTest, AnAuxiliaryFileIsLeftOutOnlyForThePartWhoseMainFileItIs) {
  m_SchemaXml.Replace(
      "<pdmTreeObjPartToFileInfo partClass=\"Component\" fileClass=\"CATPart\" fileType=\"Main\"/>",
      "<pdmTreeObjPartToFileInfo partClass=\"Component\" fileClass=\"CATPart\" fileType=\"Main\"/>"
      "<pdmTreeObjPartToFileInfo partClass=\"Component\" fileClass=\"CATProduct|CATPart\" fileType=\"Auxiliary\"/>");
  InstallSchema();
  LoadPdm(
      "TOP (Assembly, pn=TOP)\n"
      "TOP -[BOM:MAIN.1 | key=B1]-> P (Assembly, pn=MAIN)\n"
      "TOP -[BOM:COMP.1 | key=B2]-> C (Component, pn=COMP)\n"
      "P -[DOC | key=PD]-> F (CATProduct file MAIN.CATProduct)\n"
      "C -[DOC | key=CD]-> CF (CATPart file COMP.CATPart, pn=COMP)\n"
      "C -[DOC | key=CD2]-> F\n");
  ShowInWindow("TOP");
  using kdn_rep_tree_test::PdmKeys;
  for (const char* pcFirst : {"P", "C"}) {
    SCOPED_TRACE(std::string("main file searched first for ") + pcFirst);
    unsigned char bExists = FALSE;
    KDNIRepNode_var spMain;
    ASSERT_EQ("ok", Outcome(KDNRepTreeUtil::RelatedMainCatiaFileNodeExists(Rep(pcFirst), &bExists, &spMain, nullptr,
                                                                           nullptr)));
    EXPECT_TRUE(bExists);
    CATListValCATBaseUnknown_var Aux, Parents;
    EXPECT_EQ("ok", Outcome(KDNRepTreeUtil::RelatedAuxiliaryCatiaFileNodesExist(Rep("C"), &bExists, &Aux, &Parents,
                                                                                FALSE)));
    EXPECT_TRUE(bExists);
    EXPECT_EQ("F", PdmKeys(Aux));
    EXPECT_EQ("CD2", PdmKeys(Parents));
    CATListValCATBaseUnknown_var All;
    EXPECT_EQ("ok", Outcome(KDNRepTreeUtil::RelatedCatiaFileNodesExist(Rep("C"), &bExists, &All)));
    EXPECT_EQ("F|CF", PdmKeys(All));
  }
}

// The driver's own call for a part's main product marks the auxiliary
// files below it, attaches the part's auxiliary files that CATIA lacks and
// records the main product's non-BOM reference children. The part-number check of a CATIA file node of a BOM load
// keeps the CATIA part number its document has, outside a BOM load it sets
// PDM's (checked here without the node's own link, which the site's
// "SetPartNumberAtLoad" asks for). With its own link in a BOM session the
// file node is registered as an auxiliary file under PDM's part number, and
// that registration gives the product PDM's part number: the check leaves
// it, the link sets it.
TEST_F(SyncAuxFilesTest, TheDriverMarksAPartsAuxiliaryFilesAndLeavesTheFilesPartNumberInABomLoad) {
  m_SchemaXml.Replace(
      "<pdmTreeObjPartToFileInfo partClass=\"Assembly\" fileClass=\"CATProduct\" fileType=\"Main\"/>",
      "<pdmTreeObjPartToFileInfo partClass=\"Assembly\" fileClass=\"CATProduct\" fileType=\"Main\"/>"
      "<pdmTreeObjPartToFileInfo partClass=\"Assembly\" fileClass=\"CATPart\" fileType=\"Auxiliary\"/>");
  InstallSchema();
  Build(true, "P -[DOC | key=PX]-> X (CATPart file X.CATPart, pn=X)\n");
  WriteExMapFile("X.CATPart", "CATStandInDocument\t1\tCATPart\nproduct\t1\tX\nend\n");
  auto Sync = [&](const char* iRepKey, const CATIProduct_var& iProduct, unsigned char bBomMode,
                  unsigned char bLinkThisNode) {
    KDNIRepNode_var spRep = Rep(iRepKey);
    CATIProduct_var spProduct = iProduct;
    unsigned char bReset = FALSE;
    const unsigned char bNotProcessed = FALSE;
    return Outcome(KDNSyncUtil::SynchronizeTrees(&m_spLoadCtx, NULL, NULL, &spRep, &spProduct, &bReset, bLinkThisNode,
                                                 FALSE, FALSE, CATUnicodeString(), bBomMode, FALSE,
                                                 KDN_CONTEXT_PROCESS_LOAD, bNotProcessed));
  };
  ASSERT_EQ("ok", Sync("P", m_spRoot, TRUE, TRUE));
  // The part's auxiliary file X, not in CATIA yet, is attached below the
  // main product, and the main product's non-BOM reference children are
  // recorded as the load found them.
  EXPECT_NE(std::string::npos, ProductTree().find("\n  X.1 -> X [CATPart]\n")) << ProductTree();
  CATListValCATUnicodeString Recorded;
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.GetNonBomRefChildPartNumbersAtLoad("MAIN", &Recorded)));
  std::string RecordedText;
  for (int i = 1; i <= Recorded.Size(); i++) RecordedText += kdn_test::Narrow(Recorded[i]) + " ";
  EXPECT_EQ("AUX ", RecordedText);
  const std::string Text = Registry();
  EXPECT_NE(std::string::npos, Text.find("AUX.1: IsAuxFile")) << Text;
  EXPECT_EQ(std::string::npos, Text.find("OTHER.1: IsAuxFile")) << Text;

  const CATIProduct_var spAux = Product("AUX.1");
  ASSERT_TRUE(!!spAux);
  const CATIProduct_var spAuxRef = spAux->GetReferenceProduct();
  ASSERT_TRUE(!!spAuxRef);
  spAuxRef->SetPartNumber("AUX-OLD");
  UseSettings({{"SetPartNumberAtLoad", "true"}});
  ASSERT_EQ("ok", Sync("A1", spAux, TRUE, FALSE));
  EXPECT_EQ("AUX-OLD", kdn_test::Narrow(spAuxRef->GetPartNumber())) << "a file node of a BOM load";
  ASSERT_EQ("ok", Sync("A1", spAux, FALSE, FALSE));
  EXPECT_EQ("AUX", kdn_test::Narrow(spAuxRef->GetPartNumber())) << "outside a BOM load";

  spAuxRef->SetPartNumber("AUX-OLD");
  ASSERT_EQ("ok", Sync("A1", spAux, TRUE, TRUE));
  EXPECT_EQ("AUX", kdn_test::Narrow(spAuxRef->GetPartNumber())) << "a file node of a BOM load, linked";
  CATUnicodeString usLinkPartNumber;
  ASSERT_EQ(S_OK, KDNILinkToKdn_var(spAux)->GetCatiaPartNumberForLink(&usLinkPartNumber, FALSE, NULL));
  EXPECT_EQ("AUX", kdn_test::Narrow(usLinkPartNumber));
  const std::string Linked = Registry();
  EXPECT_NE(std::string::npos, Linked.find("AUX.1: IsAuxFile file=A1")) << Linked;
}

TEST_F(SyncAuxFilesTest, APartWithoutMainFileMarksNothing) {
  Build(false);
  const std::string Before = Registry();
  EXPECT_EQ("ok", Mark(Rep("P")));
  EXPECT_EQ(Before, Registry());
}

// The rep node must lead to a part: an object that is no part, or a
// relation to one, is a shape error. (A relation's tree node always shows
// exactly one object: the newest.)
TEST_F(SyncAuxFilesTest, TheRepNodeMustLeadToOnePart) {
  Build(true);
  EXPECT_EQ("AssertionFailedERR_1003 bRepresentsPdmPartNode", Mark(Rep("F")));
  EXPECT_EQ("AssertionFailedERR_1003 bRepresentsPdmPartNode", Mark(Rep("PD")));
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNodeOnProdStrucKdnNode", Mark(KDNIRepNode_var()));
  EXPECT_EQ("NoInterfaceERR_1002 spIProductOnMainPsnNode",
            Outcome(KDNSyncUtilTestAccess::MarkAuxiliaryNodes(Rep("P"), CATIProduct_var())));
  EXPECT_EQ("AssertionFailedERR_1003 pspIRepNodeOnPartKdnNode != NULL",
            Outcome(KDNSyncUtilTestAccess::GetPartKdnNode(Rep("P"), nullptr)));
}

}  // namespace sync_auxfiles_test
