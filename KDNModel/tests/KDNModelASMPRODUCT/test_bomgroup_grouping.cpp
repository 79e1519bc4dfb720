// The grouping of loaded product structures into BOM node groups with one
// part synchronisation state each (real product node data, documents in the
// exchange folder, marks in the load registry): which groups come out in
// which order for BOM, non-BOM and mixed trees, linked documents and a link
// cycle, and the refusals, which leave the registry as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIExternalLink.h"
#include "CATISpecObject.h"
#include "CATIProduct.h"
#include "CATListPtrKDNSynchronizePartState.h"
#include "CATListValKDNBomPsnNodeGroup.h"
#include "KDNBomPsnNodeGroup.h"
#include "KDNCatiaNodeForSync.h"
#include "CATListPtrKDNCatiaNodeForSync.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNSynchronizePartState.h"
#include "KDNTestSupport.h"

namespace kdn_bomgroup_grouping_test {

using kdn_test::Narrow;

struct BomGroupStates {
  CATListPtrKDNSynchronizePartState List;
  ~BomGroupStates() {
    for (int i = 1; i <= List.Size(); i++) delete List[i];
  }
};

class BomGroupGrouping : public kdn_psn_fixture::PsnNodeTest {
 protected:
  void SetUp() override {
    kdn_psn_fixture::PsnNodeTest::SetUp();
    UseFileSession("<object name=\"CAD Assembly\" displayName=\"CAD Assembly\" icon=\"I_KdnDocument\"/>", true);
    std::filesystem::create_directories(m_ExMap);
    KDNIPdmNodeCont_var spCont;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont));
    m_pGlobal = KDNGVInstallGlobal<KDNGVFakeGlobal>();
    m_pGlobal->m_spPdmNodeCont = spCont;
  }
  void TearDown() override {
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    m_spRoot = NULL_var;
    KDNIPdmNodeCont_var spCont;
    if (SUCCEEDED(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont))) spCont->Cleanup();
    g_KDNLoadManager.CleanAllHashtables();
    kdn_psn_fixture::PsnNodeTest::TearDown();
  }
  void Write(const std::string& iName, const std::string& iType, const std::string& iContent) const {
    std::ofstream(m_ExMap / iName, std::ios::binary) << "CATStandInDocument\t1\t" << iType << "\n"
                                                      << iContent << "end\n";
  }
  void Open(const std::string& iName) {
    CATDocument* pRoot = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::Open((m_ExMap / iName).string().c_str(), pRoot));
    m_spRoot = kdn_psn_fixture::PsnRootOf(pRoot);
    ASSERT_TRUE(!!m_spRoot);
  }
  CATIProduct_var Child(const char* iPath) const {
    CATIProduct_var spNode = m_spRoot;
    std::string Path = iPath;
    size_t At = 0;
    while (!!spNode && At <= Path.size()) {
      const size_t Next = Path.find('/', At);
      const std::string Name = Path.substr(At, Next == std::string::npos ? std::string::npos : Next - At);
      spNode = KDNTestChildNamed(spNode, Name.c_str());
      if (Next == std::string::npos) break;
      At = Next + 1;
    }
    return spNode;
  }
  // The groups' keys in order and, per state, its mode and main part number;
  // or the error.
  std::string Group(unsigned char bUseBom, unsigned char bPartNumberRequired = TRUE) {
    CATListValKDNBomPsnNodeGroup Groups;
    BomGroupStates States;
    CATHashTabKDNHashTableStringValue PartNumbers(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 100);
    unsigned char bBroken = FALSE;
    const HRESULT hr = GetBomPsnNodeGroupInformation(KDNIPdmUpdCtx_var(), m_spRoot, &Groups, &States.List,
                                                     &PartNumbers, &bBroken, TRUE, bUseBom, FALSE,
                                                     bPartNumberRequired, NULL, TRUE, bUseBom, TRUE);
    KDNHashTableUtil::RemoveAll(&PartNumbers, TRUE);
    std::string Out;
    for (int i = 1; i <= Groups.Size(); i++) Out += Narrow(Groups[i].GetKey()) + " ";
    if (Groups.Size() != States.List.Size()) Out += "[groups and states differ] ";
    for (int i = 1; i <= States.List.Size() && i <= Groups.Size(); i++) {
      if (States.List[i]->UseBomPartStructure() != Groups[i].UseBomPartStructure() ||
          States.List[i]->GetMainNodePartNumber() != Groups[i].GetMainNodePartNumber())
        Out += "[state " + std::to_string(i) + " is not its group's] ";
    }
    if (bBroken) Out += "broken ";
    if (FAILED(hr)) Out += "-> " + kdn_test::ErrorKey(hr);
    return Out;
  }
  void AuxMark(const char* iPath, unsigned char bValue) {
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(*iPath ? Child(iPath) : m_spRoot, bValue, "", FALSE))
        << iPath;
  }
  std::string Marks(const std::vector<const char*>& iPaths) {
    std::string Out;
    for (const char* pcPath : iPaths) {
      unsigned char bMark = FALSE;
      const CATIProduct_var spNode = *pcPath ? Child(pcPath) : m_spRoot;
      const HRESULT hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spNode, &bMark, NULL, FALSE);
      kdn_test::ForgetError(hr);
      Out += std::string(pcPath) + "=" + (FAILED(hr) ? "-" : bMark ? "aux" : "bom") + " ";
    }
    return Out;
  }

  void BomGroupWriteStructure(const std::string& iNotInPdm = "", const std::string& iNoPartNumber = "",
                              const std::string& iRootExtra = "",
                              const std::string& iSubInstances = "instance\t1\tB.1\tfile\tB.CATPart\t\n") {
    Write("A.CATPart", "CATPart", "product\t1\tA\n");
    Write("B.CATPart", "CATPart", "product\t1\tB\n");
    const bool bWithC = iSubInstances.find("C.CATPart") != std::string::npos;
    if (bWithC) Write("C.CATPart", "CATPart", "product\t1\tC\n");
    Write("BP.CATPart", "CATPart", iNoPartNumber == "BP.CATPart" ? "product\t1\t\n" : "product\t1\tBP\n");
    Write("SUB.CATProduct", "CATProduct", "product\t1\tSUB\n" + iSubInstances);
    Write("ROOT.CATProduct", "CATProduct",
          "product\t1\tROOT\ninstance\t1\tA.1\tfile\tA.CATPart\t\ninstance\t1\tA.2\tfile\tA.CATPart\t\n"
          "instance\t1\tSub.1\tfile\tSUB.CATProduct\t\ninstance\t1\tBp.1\tfile\tBP.CATPart\t\n" +
              iRootExtra);
    Open("ROOT.CATProduct");
    for (const char* pcName : {"A.CATPart", "B.CATPart", "BP.CATPart", "SUB.CATProduct", "ROOT.CATProduct"})
      if (iNotInPdm != pcName) InPdm(pcName);
    if (bWithC && iNotInPdm != "C.CATPart") InPdm("C.CATPart");
  }
  // Links the document to a PDM file object as a load leaves it
  // (downloaded, unmodified).
  void InPdm(const std::string& iName) {
    const std::string PartNumber = iName.substr(0, iName.find('.'));
    const bool bProduct = iName.find(".CATProduct") != std::string::npos;
    const std::string Key = "F-" + PartNumber;
    ReadIntoGlobalContainer(kdn_model_pdm_test::ObjectXml(
        Key.c_str(), bProduct ? "CAD Assembly" : "CAD Part",
        kdn_model_pdm_test::KdnInfoXml({{"CatiaFileName", iName},
                                        {"CatiaPartNumber", PartNumber},
                                        {"KdnPdmFileObjInfo", PartNumber + (bProduct ? "/CAD Assembly" : "/CAD Part")},
                                        {"KdnHasFile", "true"},
                                        {"KdnFileCreatedBy", "someone"},
                                        {"KdnIsEditAllowed", "true"}})));
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddCatiaFilePdmItem(GlobalPdmNode(Key.c_str()), nullptr, PartNumber.c_str(),
                                                         KDNIPdmNode_var(), nullptr))
        << iName;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation(iName.c_str(), "2026-01-01T00:00:00")) << iName;
  }

  CATDocument* OpenAlso(const std::string& iName) const {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::Open((m_ExMap / iName).string().c_str(), pDocument)) << iName;
    return pDocument;
  }
  CATDocument* RootDocument() const {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, Psn(m_spRoot)->GetReferenceDocumentPtr(&pDocument, FALSE));
    return pDocument;
  }
  std::string InfoList() const {
    std::string Out;
    for (const std::string& Line : m_pGlobal->m_InfoList) Out += Line + "\n";
    return Out;
  }

  KDNGVFakeGlobal* m_pGlobal = nullptr;
  CATIProduct_var m_spRoot;
};

// The structure of every row:
//   ROOT (ROOT.CATProduct)
//     A.1   -> A   (A.CATPart)      a part used twice
//     A.2   -> A
//     Sub.1 -> SUB (SUB.CATProduct)
//       B.1 -> B   (B.CATPart)
//     Bp.1  -> BP  (BP.CATPart)
// and the marks, session attributes and changes of the row.
TEST_F(BomGroupGrouping, TheGroupsOfLoadedTreesInTheirOrder) {
  struct Row {
    const char* what;
    std::vector<std::pair<std::string, std::string>> session;  // besides the file session's
    std::vector<std::pair<const char*, unsigned char>> marks;   // auxiliary-file marks before the walk
    unsigned char bUseBom;
    // "dirty:<path>", "temp:<path>" (the root without path), "new:<file never in PDM>",
    // "nopn:<file without part number>", "onlydirect:" (the root processes only itself) or ""
    const char* change;
    const char* expected;
  };
  const std::vector<Row> Rows{
      {"BOM tree: children before fathers, a shared part once", {}, {}, TRUE, "",
       "A.CATPart-TRUE B.CATPart-TRUE SUB.CATProduct-TRUE BP.CATPart-TRUE ROOT.CATProduct-TRUE "},
      {"non-BOM session", {{"UseBomPartStructure", "false"}}, {}, FALSE, "",
       "A.CATPart-FALSE B.CATPart-FALSE SUB.CATProduct-FALSE BP.CATPart-FALSE ROOT.CATProduct-FALSE "},
      {"a non-BOM part in a BOM tree is left out", {}, {{"Sub.1/B.1", TRUE}}, TRUE, "",
       "A.CATPart-TRUE SUB.CATProduct-TRUE BP.CATPart-TRUE ROOT.CATProduct-TRUE "},
      {"with non-BOM CAD documents its father runs again in non-BOM mode", {{"UseNonBom3DCadDocs", "true"}},
       {{"Sub.1/B.1", TRUE}}, TRUE, "",
       "A.CATPart-TRUE B.CATPart-FALSE SUB.CATProduct-FALSE SUB.CATProduct-TRUE BP.CATPart-TRUE "
       "ROOT.CATProduct-TRUE "},
      {"a BOM CATPart in a non-BOM tree whose file PDM has is no part of its own",
       {{"AllowBomInNonBomStructure", "true"}}, {{"", TRUE}, {"A.1", TRUE}, {"Sub.1", TRUE}, {"Sub.1/B.1", TRUE}},
       FALSE, "", "A.CATPart-FALSE B.CATPart-FALSE SUB.CATProduct-FALSE ROOT.CATProduct-FALSE "},
      {"... modified: refused", {{"AllowBomInNonBomStructure", "true"}},
       {{"", TRUE}, {"A.1", TRUE}, {"Sub.1", TRUE}, {"Sub.1/B.1", TRUE}}, FALSE, "dirty:Bp.1",
       "A.CATPart-FALSE B.CATPart-FALSE SUB.CATProduct-FALSE -> KDNMessageUtil.NodeInBomChangedNoUpdateError_1204"},
      {"... modified where the session allows updating BOM parts there",
       {{"AllowBomInNonBomStructure", "true"}, {"BomInNonBomAllowUpdateOfBom", "true"}},
       {{"", TRUE}, {"A.1", TRUE}, {"Sub.1", TRUE}, {"Sub.1/B.1", TRUE}}, FALSE, "dirty:Bp.1",
       "A.CATPart-FALSE B.CATPart-FALSE SUB.CATProduct-FALSE ROOT.CATProduct-FALSE "},
      {"with 2D CATProducts the BOM child in the non-BOM tree gets its BOM group",
       {{"AllowBomInNonBomStructure", "true"}, {"Use2DCatProduct", "true"}},
       {{"", TRUE}, {"A.1", TRUE}, {"Sub.1", TRUE}, {"Sub.1/B.1", TRUE}}, FALSE, "",
       "A.CATPart-FALSE B.CATPart-FALSE SUB.CATProduct-FALSE BP.CATPart-TRUE ROOT.CATProduct-FALSE "},
      {"... without part number: grouped all the same (sending it is refused later), the mark it set undone",
       {{"AllowBomInNonBomStructure", "true"}, {"Use2DCatProduct", "true"}},
       {{"", TRUE}, {"A.1", TRUE}, {"Sub.1", TRUE}, {"Sub.1/B.1", TRUE}}, FALSE, "nopn:BP.CATPart",
       "A.CATPart-FALSE B.CATPart-FALSE SUB.CATProduct-FALSE BP.CATPart-TRUE ROOT.CATProduct-FALSE "},
      {"a root the registry limits to its direct children groups itself alone", {}, {}, TRUE, "onlydirect:",
       "ROOT.CATProduct-TRUE "},
      {"a temporary node refuses the tree before anything is grouped", {}, {}, TRUE, "temp:Sub.1/B.1",
       "-> KDNMessageUtil.TempNodeInStructureNoUpdateError_1049"},
      {"... the root itself too", {}, {}, TRUE, "temp:", "-> KDNMessageUtil.TempNodeInStructureNoUpdateError_1049"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.what);
    KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
    for (const auto& a : r.session) {
      bool bReplaced = false;
      for (auto& Existing : Attrs)
        if (Existing.first == a.first) Existing.second = a.second, bReplaced = true;
      if (!bReplaced) Attrs.push_back(a);
    }
    StoreSession(Attrs);
    const std::string Change = r.change;
    BomGroupWriteStructure(Change.rfind("new:", 0) == 0 ? Change.substr(4) : "",
                           Change.rfind("nopn:", 0) == 0 ? Change.substr(5) : "");
    // Every document is a BOM part's unless the row marks it.
    const std::vector<const char*> Paths{"", "A.1", "Sub.1", "Sub.1/B.1", "Bp.1"};
    for (const char* pcPath : Paths) AuxMark(pcPath, FALSE);
    for (const auto& m : r.marks) AuxMark(m.first, m.second);
    if (Change.rfind("dirty:", 0) == 0) {
      CATDocument* pDocument = nullptr;
      ASSERT_EQ(S_OK, Psn(Child(Change.substr(6).c_str()))->GetReferenceDocumentPtr(&pDocument, FALSE));
      pDocument->SetDirty(TRUE);
    } else if (Change.rfind("temp:", 0) == 0) {
      const std::string TempPath = Change.substr(5);
      ASSERT_EQ(S_OK, g_KDNLoadManager.SetIsTempNode(TempPath.empty() ? m_spRoot : Child(TempPath.c_str()), TRUE,
                                                     FALSE));
    } else if (Change == "onlydirect:") {
      ASSERT_EQ(S_OK, g_KDNLoadManager.SetProcessOnlyDirectChildNodes(m_spRoot, TRUE));
    }
    const std::string Before = Marks(Paths);
    EXPECT_EQ(r.expected, Group(r.bUseBom));
    EXPECT_EQ(Before, Marks(Paths)) << "the registry's marks";
    m_spRoot = NULL_var;
    Delete_Session("psn-node-test");
    g_KDNLoadManager.CleanAllHashtables();
  }
}

// In BOM mode a non-BOM product that is no CATPart's root stands for a 2D
// CATProduct when the session uses one: its BOM children whose files PDM
// has (and whose instance the load knows no structure relation for) become
// auxiliary files, and stay so after the walk; a child whose file PDM does
// not have stays a BOM part, a grandchild is not looked at. Without 2D
// CATProducts such a product ends its walk and marks nothing.
TEST_F(BomGroupGrouping, The2DCatProductsChildrenWithFilesInPdmBecomeAuxiliaryFiles) {
  const struct {
    const char* what;
    const char* use2D;
    const char* marks;
  } Rows[] = {
      {"2D CATProducts", "true", "=aux A.1=aux Sub.1=aux Sub.1/B.1=bom Bp.1=bom "},
      {"no 2D CATProducts", "false", "=aux A.1=bom Sub.1=bom Sub.1/B.1=bom Bp.1=bom "},
  };
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.what);
    KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
    Attrs.push_back({"Use2DCatProduct", r.use2D});
    StoreSession(Attrs);
    BomGroupWriteStructure("BP.CATPart");
    const std::vector<const char*> Paths{"", "A.1", "Sub.1", "Sub.1/B.1", "Bp.1"};
    for (const char* pcPath : Paths) AuxMark(pcPath, FALSE);
    AuxMark("", TRUE);
    Group(TRUE);
    EXPECT_EQ(r.marks, Marks(Paths));
    m_spRoot = NULL_var;
    Delete_Session("psn-node-test");
    g_KDNLoadManager.CleanAllHashtables();
  }
}

// A BOM product with non-BOM children is walked once more in non-BOM mode;
// before that the load registry learns its PDM node type, unless it holds
// one already.
TEST_F(BomGroupGrouping, TheNonBomPassOfAProductKeepsItsPdmNodeTypeInTheRegistry) {
  for (const char* pcStored : {"", "Kept Type"}) {
    SCOPED_TRACE(*pcStored ? "a type stored before" : "no type stored");
    KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
    Attrs.push_back({"UseNonBom3DCadDocs", "true"});
    StoreSession(Attrs);
    BomGroupWriteStructure();
    const std::vector<const char*> Paths{"", "A.1", "Sub.1", "Sub.1/B.1", "Bp.1"};
    for (const char* pcPath : Paths) AuxMark(pcPath, FALSE);
    AuxMark("Sub.1/B.1", TRUE);
    const CATIProduct_var spSub = Child("Sub.1");
    ASSERT_TRUE(!!spSub);
    if (*pcStored) ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(spSub, pcStored, TRUE));
    CATUnicodeString usAsked;
    ASSERT_EQ(S_OK, Psn(spSub)->GetPdmNodeType(&usAsked, NULL, NULL, NULL, TRUE, KDNContextProcess(0)));
    ASSERT_FALSE(usAsked.IsNull());
    EXPECT_EQ("A.CATPart-TRUE B.CATPart-FALSE SUB.CATProduct-FALSE SUB.CATProduct-TRUE BP.CATPart-TRUE "
              "ROOT.CATProduct-TRUE ",
              Group(TRUE));
    CATUnicodeString usStored;
    EXPECT_EQ(S_OK, g_KDNLoadManager.GetPdmNodeType(spSub, &usStored, FALSE));
    EXPECT_EQ(*pcStored ? std::string(pcStored) : Narrow(usAsked), Narrow(usStored));
    m_spRoot = NULL_var;
    Delete_Session("psn-node-test");
    g_KDNLoadManager.CleanAllHashtables();
  }
}

// With "UpdateLinkedFiles" the CATParts and CATProducts a document links to
// are grouped after its children: a contextual link only when the document
// is in the session, design tables and other file types never. Two
// documents without part numbers that link to each other are each walked
// once, and the cycle is reported once.
TEST_F(BomGroupGrouping, LinkedDocumentsAreGroupedOnceAndACycleIsReported) {
  m_SchemaXml.Add("<settings><setting name=\"UpdateLinkedFiles\" value=\"true\"/></settings>");
  InstallSchema();
  Write("L.CATPart", "CATPart", "product\t1\tL\n");
  Write("T.CATPart", "CATPart", "product\t1\tT\n");
  Write("C1.CATPart", "CATPart", "product\t1\t\n");
  Write("C2.CATPart", "CATPart", "product\t1\t\n");
  BomGroupWriteStructure();
  for (const char* pcPath : {"", "A.1", "Sub.1", "Sub.1/B.1", "Bp.1"}) AuxMark(pcPath, FALSE);
  OpenAlso("L.CATPart");
  OpenAlso("T.CATPart");
  CATDocument* pC1 = OpenAlso("C1.CATPart");
  CATDocument* pC2 = OpenAlso("C2.CATPart");
  CATDocument* pRoot = RootDocument();
  pRoot->AddLink("Contextual", (m_ExMap / "L.CATPart").string().c_str());
  pRoot->AddLink("Contextual", (m_ExMap / "NotLoaded.CATPart").string().c_str());
  pRoot->AddLink("DesignTable", (m_ExMap / "T.CATPart").string().c_str());
  pRoot->AddLink("Design", (m_ExMap / "ROOT.CATDrawing").string().c_str());
  pRoot->AddLink("Design", (m_ExMap / "C1.CATPart").string().c_str());
  pC1->AddLink("Design", (m_ExMap / "C2.CATPart").string().c_str());
  pC2->AddLink("Design", (m_ExMap / "C1.CATPart").string().c_str());
  EXPECT_EQ("A.CATPart-TRUE B.CATPart-TRUE SUB.CATProduct-TRUE BP.CATPart-TRUE L.CATPart-TRUE C2.CATPart-TRUE "
            "C1.CATPart-TRUE ROOT.CATProduct-TRUE ",
            Group(TRUE, FALSE));
  const std::string Info = InfoList();
  EXPECT_EQ(1u, m_pGlobal->m_InfoList.size()) << Info;
  EXPECT_NE(std::string::npos, Info.find("lead back to it")) << Info;
  CATDocument* pNotLoaded = nullptr;
  EXPECT_TRUE(FAILED(CATDocumentServices::GetDocumentInSession((m_ExMap / "NotLoaded.CATPart").string().c_str(),
                                                               pNotLoaded)));
}

// The links of these tests seen as specification objects: a link of the
// kind "Product+Asm" points to a product that an assembly aggregates, which
// makes it a link of the product structure.
bool BomGroupLinkIsAsm(const CATBaseUnknown* pLinkExtension) {
  CATIExternalLink_var spLink(pLinkExtension->GetImpl());
  return !!spLink && spLink->GetKind() == "Product+Asm";
}

class BomGroupLinkFather : public CATISpecObject {
  CATDeclareClass;

 public:
  BomGroupLinkFather() = default;
  CATUnicodeString GetName() override { return "father"; }
  CATUnicodeString GetDisplayName() override { return "father"; }
  CATUnicodeString GetType() override { return "Father"; }
  CATISpecObject* GetFather() override { return nullptr; }
};
CATImplementClass(BomGroupLinkFather, Implementation, CATBaseUnknown, CATNull);

class BomGroupLinkSpecObjectExt : public CATISpecObject {
  CATDeclareClass;

 public:
  BomGroupLinkSpecObjectExt() = default;
  CATUnicodeString GetName() override { return "link"; }
  CATUnicodeString GetDisplayName() override { return "link"; }
  CATUnicodeString GetType() override { return BomGroupLinkIsAsm(this) ? "ASMPRODUCT" : ""; }
  // A new father for the caller, who releases it.
  CATISpecObject* GetFather() override { return BomGroupLinkIsAsm(this) ? new BomGroupLinkFather() : nullptr; }
};
CATImplementClass(BomGroupLinkSpecObjectExt, DataExtension, CATBaseUnknown, CATOmbExternalLink);
CATImplementBOA(CATISpecObject, BomGroupLinkSpecObjectExt);

// A product-structure link of the grouped document is followed only where
// the schema says so, and never opens the document it points to.
class BomGroupProductStructureLinks : public BomGroupGrouping, public ::testing::WithParamInterface<bool> {};

TEST_P(BomGroupProductStructureLinks, AreFollowedOnlyWhereTheSchemaSaysSo) {
  const bool bFollow = GetParam();
  m_SchemaXml.Add(std::string("<settings><setting name=\"UpdateLinkedFiles\" value=\"true\"/>") +
                  (bFollow ? "<setting name=\"UseProductStrucureMML\" value=\"true\"/>" : "") + "</settings>");
  InstallSchema();
  Write("PS.CATPart", "CATPart", "product\t1\tPS\n");
  Write("SHUT.CATPart", "CATPart", "product\t1\tSHUT\n");
  BomGroupWriteStructure();
  for (const char* pcPath : {"", "A.1", "Sub.1", "Sub.1/B.1", "Bp.1"}) AuxMark(pcPath, FALSE);
  OpenAlso("PS.CATPart");
  CATDocument* pRoot = RootDocument();
  pRoot->AddLink("Product+Asm", (m_ExMap / "PS.CATPart").string().c_str());
  pRoot->AddLink("Product+Asm", (m_ExMap / "SHUT.CATPart").string().c_str());
  EXPECT_EQ(std::string("A.CATPart-TRUE B.CATPart-TRUE SUB.CATProduct-TRUE BP.CATPart-TRUE ") +
                (bFollow ? "PS.CATPart-TRUE " : "") + "ROOT.CATProduct-TRUE ",
            Group(TRUE, FALSE));
  CATDocument* pShut = nullptr;
  EXPECT_TRUE(
      FAILED(CATDocumentServices::GetDocumentInSession((m_ExMap / "SHUT.CATPart").string().c_str(), pShut)));
}

INSTANTIATE_TEST_SUITE_P(Setting, BomGroupProductStructureLinks, ::testing::Bool());

// A link of the grouped document itself that is neither contextual nor of
// the product structure opens the CATPart it points to, which is then
// grouped with the document.
TEST_F(BomGroupGrouping, ADesignLinkOfTheDocumentOpensTheLinkedCatPart) {
  m_SchemaXml.Add("<settings><setting name=\"UpdateLinkedFiles\" value=\"true\"/></settings>");
  InstallSchema();
  Write("CL.CATPart", "CATPart", "product\t1\tCL\n");
  BomGroupWriteStructure();
  for (const char* pcPath : {"", "A.1", "Sub.1", "Sub.1/B.1", "Bp.1"}) AuxMark(pcPath, FALSE);
  RootDocument()->AddLink("Design", (m_ExMap / "CL.CATPart").string().c_str());
  EXPECT_EQ("A.CATPart-TRUE B.CATPart-TRUE SUB.CATProduct-TRUE BP.CATPart-TRUE CL.CATPart-TRUE ROOT.CATProduct-TRUE ",
            Group(TRUE, FALSE));
  CATDocument* pDocument = nullptr;
  EXPECT_TRUE(SUCCEEDED(
      CATDocumentServices::GetDocumentInSession((m_ExMap / "CL.CATPart").string().c_str(), pDocument)));
}

// With structure archives in use, a linked document that is content of an
// archive is left out unless it is the archive's root (grouped as the
// archive); one outside any archive is grouped as before.
TEST_F(BomGroupGrouping, ALinkedArchiveContentIsGroupedOnlyAsTheArchiveRoot) {
  m_SchemaXml.Add("<settings><setting name=\"UpdateLinkedFiles\" value=\"true\"/></settings>");
  InstallSchema();
  KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
  Attrs.push_back({"UseArchives", "true"});
  Attrs.push_back({"RVQArchiveType", "CAD Archive"});
  Attrs.push_back({"RVQArchiveCheckInOutFormat", "Native RVQArchive"});
  StoreSession(Attrs);
  Write("IN.CATPart", "CATPart", "product\t1\tIN\n");
  Write("TOP.CATPart", "CATPart", "product\t1\tTOP\n");
  Write("OUT.CATPart", "CATPart", "product\t1\tOUT\n");
  BomGroupWriteStructure();
  for (const char* pcPath : {"", "A.1", "Sub.1", "Sub.1/B.1", "Bp.1"}) AuxMark(pcPath, FALSE);
  const CATIProduct_var spContent = kdn_psn_fixture::PsnRootOf(OpenAlso("IN.CATPart"));
  const CATIProduct_var spArchiveRoot = kdn_psn_fixture::PsnRootOf(OpenAlso("TOP.CATPart"));
  OpenAlso("OUT.CATPart");
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent(spContent, TRUE, "PACK.RVQArchive"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(spArchiveRoot, TRUE, "PACK.RVQArchive"));
  CATDocument* pRoot = RootDocument();
  for (const char* pcName : {"IN.CATPart", "TOP.CATPart", "OUT.CATPart"})
    pRoot->AddLink("Design", (m_ExMap / pcName).string().c_str());
  EXPECT_EQ("PACK.RVQArchive-FALSE OUT.CATPart-FALSE ROOT.CATProduct-FALSE ", Group(FALSE));
}

// A broken link is reported in the information list and gets no group; the
// rest of the tree is grouped. The report is a warning where the schema
// allows broken links at new products (its default), an error otherwise.
TEST_F(BomGroupGrouping, ABrokenLinkIsReportedAndLeftOut) {
  BomGroupWriteStructure("", "", "instance\t1\tGone.1\tfile\tGONE.CATPart\t\n");
  for (const char* pcPath : {"", "A.1", "Sub.1", "Sub.1/B.1", "Bp.1"}) AuxMark(pcPath, FALSE);
  EXPECT_EQ("A.CATPart-TRUE B.CATPart-TRUE SUB.CATProduct-TRUE BP.CATPart-TRUE ROOT.CATProduct-TRUE broken ",
            Group(TRUE));
  EXPECT_EQ(1u, m_pGlobal->m_InfoList.size()) << InfoList();
  EXPECT_EQ(std::vector<std::string>{"warning"}, m_pGlobal->m_InfoListMessageKinds) << InfoList();

  // A temporary node refuses the tree before the broken link is looked for.
  m_pGlobal->m_InfoList.clear();
  m_pGlobal->m_InfoListMessageKinds.clear();
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIsTempNode(Child("Sub.1"), TRUE, FALSE));
  EXPECT_EQ("-> KDNMessageUtil.TempNodeInStructureNoUpdateError_1049", Group(TRUE));
  EXPECT_EQ(0u, m_pGlobal->m_InfoList.size()) << InfoList();
}

TEST_F(BomGroupGrouping, ABrokenLinkIsAnErrorWhereTheSchemaForbidsIt) {
  m_SchemaXml.Add("<allowBrokenLinkAtNewProduct value=\"false\"/>");
  InstallSchema();
  BomGroupWriteStructure("", "", "instance\t1\tGone.1\tfile\tGONE.CATPart\t\n");
  for (const char* pcPath : {"", "A.1", "Sub.1", "Sub.1/B.1", "Bp.1"}) AuxMark(pcPath, FALSE);
  EXPECT_EQ("A.CATPart-TRUE B.CATPart-TRUE SUB.CATProduct-TRUE BP.CATPart-TRUE ROOT.CATProduct-TRUE broken ",
            Group(TRUE));
  EXPECT_EQ(1u, m_pGlobal->m_InfoList.size()) << InfoList();
  EXPECT_EQ(std::vector<std::string>{"error"}, m_pGlobal->m_InfoListMessageKinds) << InfoList();
}

// Groups of one document are equal whatever instance they were made from;
// the BOM flag makes a second group of the same document; the list keeps
// copies and compares by key.
TEST_F(BomGroupGrouping, GroupKeysAndTheGroupList) {
  BomGroupWriteStructure();
  const KDNBomPsnNodeGroup A1(Child("A.1"), TRUE), A2(Child("A.2"), TRUE), A1NonBom(Child("A.1"), FALSE);
  EXPECT_EQ("A.CATPart-TRUE", Narrow(A1.GetKey()));
  EXPECT_EQ("A.CATPart-FALSE", Narrow(A1NonBom.GetKey()));
  EXPECT_EQ("A", Narrow(A1.GetMainNodePartNumber()));
  EXPECT_TRUE(A1 == A2);
  EXPECT_TRUE(A1 != A1NonBom);
  CATUnicodeString usFileName;
  EXPECT_EQ(S_OK, A1.GetMainPsnNodeFileName(&usFileName));
  EXPECT_EQ("A.CATPart", Narrow(usFileName));
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(A1.GetMainPsnNodeFileName(NULL)));
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(A1.GetSynchronizePartState(NULL, TRUE)));
  EXPECT_EQ(S_OK, A1.Print(FALSE));

  CATListValKDNBomPsnNodeGroup List;
  List.Append(A1);
  List.Append(A1NonBom);
  const CATListValKDNBomPsnNodeGroup Copy(List);
  const KDNBomPsnNodeGroup Sub(Child("Sub.1"), TRUE);
  EXPECT_EQ(0, List.RemoveValue(Sub));
  EXPECT_EQ(2, List.Size());
  EXPECT_EQ(1, List.Locate(A2));
  EXPECT_TRUE(Copy == List);
  EXPECT_EQ(2, List.RemoveValue(A1NonBom));
  EXPECT_TRUE(Copy != List);

  EXPECT_THROW((KDNBomPsnNodeGroup{CATIProduct_var(), TRUE}), CATError::ThrowSmartPtr);
  EXPECT_THROW((KDNBomPsnNodeGroup{CATIEditor_var()}), CATError::ThrowSmartPtr);
}

// The states of a tree come in the order of its groups, one per group; a
// drawing gives one state of its own, keyed by its file name.
TEST_F(BomGroupGrouping, TheStatesOfATreeAndOfADrawing) {
  BomGroupWriteStructure();
  for (const char* pcPath : {"", "A.1", "Sub.1", "Sub.1/B.1", "Bp.1"}) AuxMark(pcPath, FALSE);
  BomGroupStates States;
  ASSERT_EQ(S_OK, GetSyncPartStateList(KDNIPdmUpdCtx_var(), m_spRoot, &States.List, TRUE));
  std::string PartNumbers;
  for (int i = 1; i <= States.List.Size(); i++)
    PartNumbers += Narrow(States.List[i]->GetMainNodePartNumber()) + (States.List[i]->UseBomPartStructure() ? "+" : "-") + " ";
  EXPECT_EQ("A+ B+ SUB+ BP+ ROOT+ ", PartNumbers);
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(GetSyncPartStateList(KDNIPdmUpdCtx_var(), m_spRoot, NULL, TRUE)));

  Write("ROOT.CATDrawing", "CATDrawing", "");
  CATDocument* pDrawing = OpenAlso("ROOT.CATDrawing");
  ASSERT_NE(nullptr, pDrawing);
  const CATIEditor_var spIEditorOnCatDrw(pDrawing);
  const KDNBomPsnNodeGroup Drawing(spIEditorOnCatDrw);
  EXPECT_EQ("ROOT.CATDrawing-TRUE", Narrow(Drawing.GetKey()));
  EXPECT_EQ("", Narrow(Drawing.GetMainNodePartNumber()));
  BomGroupStates DrawingStates;
  ASSERT_EQ(S_OK, GetSyncPartStateList(KDNIPdmUpdCtx_var(), spIEditorOnCatDrw, &DrawingStates.List));
  ASSERT_EQ(1, DrawingStates.List.Size());
  EXPECT_TRUE(DrawingStates.List[1]->GetEditorOnCatDrw() == spIEditorOnCatDrw);
  EXPECT_TRUE(!DrawingStates.List[1]->GetProductOnMainPsnNode());
}

// Where BOM parts may sit in a non-BOM structure, the BOM children of a
// non-BOM product are auxiliary files of that product's own part while its
// state is built; the registry's marks are as before once the walk is done.
TEST_F(BomGroupGrouping, BomChildrenOfANonBomProductAreAuxiliaryNodesOfItsState) {
  KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
  Attrs.push_back({"AllowBomInNonBomStructure", "true"});
  Attrs.push_back({"Use2DCatProduct", "true"});
  StoreSession(Attrs);
  BomGroupWriteStructure();
  const std::vector<const char*> Paths{"", "A.1", "Sub.1", "Sub.1/B.1", "Bp.1"};
  for (const char* pcPath : Paths) AuxMark(pcPath, TRUE);
  AuxMark("Bp.1", FALSE);
  const std::string Before = Marks(Paths);
  CATListValKDNBomPsnNodeGroup Groups;
  BomGroupStates States;
  CATHashTabKDNHashTableStringValue PartNumbers(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 100);
  unsigned char bBroken = FALSE;
  ASSERT_EQ(S_OK, GetBomPsnNodeGroupInformation(KDNIPdmUpdCtx_var(), m_spRoot, &Groups, &States.List, &PartNumbers,
                                                &bBroken, TRUE, FALSE, FALSE, TRUE, NULL, TRUE, FALSE, TRUE));
  EXPECT_EQ(Before, Marks(Paths)) << "the registry's marks";
  KDNSynchronizePartState* pRootState = nullptr;
  for (int i = 1; i <= States.List.Size(); i++)
    if (Narrow(States.List[i]->GetMainNodePartNumber()) == "ROOT") pRootState = States.List[i];
  ASSERT_NE(nullptr, pRootState);
  CATListPtrKDNCatiaNodeForSync* pAuxNodes = nullptr;
  ASSERT_EQ(S_OK, pRootState->GetAuxPsnNodesForSyncPtrs(&pAuxNodes));
  ASSERT_NE(nullptr, pAuxNodes);
  std::string AuxPartNumbers;
  for (int i = 1; i <= pAuxNodes->Size(); i++) {
    const CATIProduct_var spAux = (*pAuxNodes)[i] ? (*pAuxNodes)[i]->GetPsnNode() : CATIProduct_var();
    if (!!spAux) AuxPartNumbers += Narrow(spAux->GetPartNumber()) + " ";
  }
  EXPECT_NE(std::string::npos, AuxPartNumbers.find("BP ")) << AuxPartNumbers;
}

// A child whose part number changed since its link recorded it makes its
// father's document modified, unless the father was renamed as well or the
// child is a multishape node, whichever of them comes first; a change is
// reported once.
TEST_F(BomGroupGrouping, RenamedChildrenMarkTheirFathersModified) {
  struct Row {
    const char* what;
    std::vector<const char*> renamed;
    const char* multishape;
    const char* expected;  // the modified documents (a renamed one is modified by its renaming)
    // The links hold the part numbers a load from PDM set, and the renamed
    // documents are saved before the marks are set.
    bool loaded = false;
    // The renamed documents are saved before the marks are set (the links
    // hold no part number from a load).
    bool saved = false;
    // The instances of SUB, when it holds more than B.1.
    const char* sub = "";
    // The marks are cleared and set once more: a change is reported once.
    bool secondPass = false;
  };
  const char* pcCBeforeB = "instance\t1\tC.1\tfile\tC.CATPart\t\ninstance\t1\tB.1\tfile\tB.CATPart\t\n";
  const char* pcCAfterB = "instance\t1\tB.1\tfile\tB.CATPart\t\ninstance\t1\tC.1\tfile\tC.CATPart\t\n";
  const std::vector<Row> Rows{
      {"nothing renamed", {}, "", ""},
      {"a renamed part marks its father", {"Sub.1/B.1"}, "", "B.CATPart SUB.CATProduct "},
      {"two renamed children of one father", {"A.1", "Bp.1"}, "", "A.CATPart BP.CATPart ROOT.CATProduct "},
      {"a renamed multishape child marks nothing", {"Sub.1/B.1"}, "Sub.1/B.1", "B.CATPart "},
      {"a renamed child of a renamed father marks nothing for it", {"Sub.1/B.1", "Sub.1"}, "", "ROOT.CATProduct ", true},
      {"a renamed father and its renamed children, C.1 placed before B.1", {"Sub.1", "Sub.1/B.1", "Sub.1/C.1"}, "",
       "ROOT.CATProduct ", false, true, pcCBeforeB, true},
      {"a renamed father and its renamed children, C.1 placed after B.1", {"Sub.1", "Sub.1/B.1", "Sub.1/C.1"}, "",
       "ROOT.CATProduct ", false, true, pcCAfterB, true},
      {"two renamed children of a father keeping its name", {"Sub.1/B.1", "Sub.1/C.1"}, "", "SUB.CATProduct ", false,
       true, pcCBeforeB, true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.what);
    KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
    if (*r.multishape) Attrs.push_back({"UseMultishape", "true"});
    StoreSession(Attrs);
    if (*r.sub)
      BomGroupWriteStructure("", "", "", r.sub);
    else
      BomGroupWriteStructure();
    // The links read the part numbers as a load leaves them read.
    CATListValCATBaseUnknown_var References;
    ASSERT_EQ(S_OK, Psn(m_spRoot)->GetAllReferenceChildNodes(&References, KDN_BOM_TYPE_ALL, NULL, KDNContextProcess(0),
                                                             FALSE));
    References.Append(m_spRoot);
    for (int i = 1; i <= References.Size(); i++) {
      CATUnicodeString usPartNumber;
      ASSERT_EQ(S_OK, KDNILinkToKdn_var(References[i])->GetCatiaPartNumberForLink(&usPartNumber, FALSE, NULL));
      if (r.loaded) ASSERT_EQ(S_OK, KDNILinkToKdn_var(References[i])->SetCatiaPartNumberForLink(usPartNumber));
    }
    for (const char* pcPath : r.renamed) Child(pcPath)->SetPartNumber(CATUnicodeString(pcPath) + "-NEW");
    if (r.loaded || r.saved)
      for (const char* pcPath : r.renamed) {
        CATDocument* pDocument = nullptr;
        ASSERT_EQ(S_OK, Psn(Child(pcPath))->GetReferenceDocumentPtr(&pDocument, FALSE));
        pDocument->SetDirty(FALSE);
      }
    if (*r.multishape) ASSERT_EQ(S_OK, Psn(Child(r.multishape))->SetIsMultishapeNode(TRUE));
    std::vector<std::string> Names{"A.CATPart", "B.CATPart", "BP.CATPart", "SUB.CATProduct", "ROOT.CATProduct"};
    if (*r.sub) Names.insert(Names.begin() + 2, "C.CATPart");
    // The modified documents, cleared after they are read when asked.
    const auto Modified = [&](bool bClear) {
      std::string Out;
      for (const std::string& Name : Names) {
        CATDocument* pDocument = nullptr;
        EXPECT_EQ(S_OK, CATDocumentServices::GetDocumentInSession((m_ExMap / Name).string().c_str(), pDocument));
        if (!pDocument) continue;
        if (pDocument->IsDirty()) Out += Name + " ";
        if (bClear) pDocument->SetDirty(FALSE);
      }
      return Out;
    };
    KDNIPsnNode_var spIPsnNodeOnRoot(m_spRoot);
    EXPECT_EQ(S_OK, SetToModifiedWhereNecessary(&spIPsnNodeOnRoot));
    EXPECT_EQ(r.expected, Modified(r.secondPass));
    if (r.secondPass) {
      EXPECT_EQ(S_OK, SetToModifiedWhereNecessary(&spIPsnNodeOnRoot));
      EXPECT_EQ("", Modified(false)) << "second pass";
    }
    m_spRoot = NULL_var;
    Delete_Session("psn-node-test");
    g_KDNLoadManager.CleanAllHashtables();
  }
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(SetToModifiedWhereNecessary(NULL)));
}

// With the legacy order the non-BOM CATParts of a non-BOM node are held
// back; a modified one whose file PDM has must be asked about: when PDM
// cannot be asked whether a part uses it, the walk ends with that failure
// instead of letting the update write it.
TEST_F(BomGroupGrouping, AHeldBackCatPartThatCannotBeCheckedEndsTheWalk) {
  m_SchemaXml.Add("<settings><setting name=\"UseLegacyAuxCreateOrder\" value=\"true\"/></settings>");
  InstallSchema();
  KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
  Attrs.push_back({"AllowBomInNonBomStructure", "true"});
  Attrs.push_back({"KdnPartToCadDocRelation", "Part Document"});
  StoreSession(Attrs);
  BomGroupWriteStructure();
  for (const char* pcPath : {"", "A.1", "Sub.1", "Sub.1/B.1"}) AuxMark(pcPath, TRUE);
  AuxMark("Bp.1", FALSE);
  const std::string Before = Marks({"", "A.1", "Sub.1", "Sub.1/B.1", "Bp.1"});
  EXPECT_EQ("SUB.CATProduct-FALSE ROOT.CATProduct-FALSE ", Group(FALSE)) << "held back, nothing modified";
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, Psn(Child("A.1"))->GetReferenceDocumentPtr(&pDocument, FALSE));
  pDocument->SetDirty(TRUE);
  const std::string Refused = Group(FALSE);
  EXPECT_EQ(0u, Refused.find("SUB.CATProduct-FALSE -> ")) << Refused;
  EXPECT_EQ(Before, Marks({"", "A.1", "Sub.1", "Sub.1/B.1", "Bp.1"}));
}

// The non-BOM pass of a BOM product with the legacy order: its non-BOM
// CATPart is held back and then grouped on its own in non-BOM mode, because
// the walk started at a BOM node; the site's switch
// "DisableCreateNonBomCATPartFix" leaves it without a group.
TEST_F(BomGroupGrouping, HeldBackCatPartsBelowABomRootGetTheirGroupUnlessTheSiteSwitchesItOff) {
  for (const bool bFixDisabled : {false, true}) {
    SCOPED_TRACE(bFixDisabled ? "fix disabled" : "fix on");
    std::string Settings = "<settings><setting name=\"UseLegacyAuxCreateOrder\" value=\"true\"/>";
    if (bFixDisabled) Settings += "<setting name=\"DisableCreateNonBomCATPartFix\" value=\"true\"/>";
    m_SchemaXml.Add(Settings + "</settings>");
    InstallSchema();
    KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
    Attrs.push_back({"UseNonBom3DCadDocs", "true"});
    StoreSession(Attrs);
    BomGroupWriteStructure();
    for (const char* pcPath : {"", "A.1", "Sub.1", "Bp.1"}) AuxMark(pcPath, FALSE);
    AuxMark("Sub.1/B.1", TRUE);
    EXPECT_EQ(bFixDisabled ? "A.CATPart-TRUE SUB.CATProduct-FALSE SUB.CATProduct-TRUE BP.CATPart-TRUE "
                             "ROOT.CATProduct-TRUE "
                           : "A.CATPart-TRUE B.CATPart-FALSE SUB.CATProduct-FALSE SUB.CATProduct-TRUE BP.CATPart-TRUE "
                             "ROOT.CATProduct-TRUE ",
              Group(TRUE));
    m_spRoot = NULL_var;
    Delete_Session("psn-node-test");
    g_KDNLoadManager.CleanAllHashtables();
    m_SchemaXml.Replace(Settings + "</settings>", "");
  }
}

// A part document used below two fathers is grouped once, where it is met
// first; its second father's group still comes after it.
TEST_F(BomGroupGrouping, ADocumentUnderTwoFathersIsGroupedOnce) {
  BomGroupWriteStructure("", "", "instance\t1\tB.2\tfile\tB.CATPart\t\n");
  for (const char* pcPath : {"", "A.1", "Sub.1", "Sub.1/B.1", "Bp.1"}) AuxMark(pcPath, FALSE);
  EXPECT_EQ("A.CATPart-TRUE B.CATPart-TRUE SUB.CATProduct-TRUE BP.CATPart-TRUE ROOT.CATProduct-TRUE ", Group(TRUE));
}

}  // namespace kdn_bomgroup_grouping_test
