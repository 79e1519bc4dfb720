// The main node's builders and child-structure comparison, the child
// product nodes (from an instance, a removed child's relation, a file
// object; the relation a child of a 2D CATProduct was copied from) and the
// processing of a part's children.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KDNChildPsnNodeForSync.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadManager.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncPartChildrenTestAccess.h"
#include "KDNSynchronizePartState.h"
#include "KDNTestSupport.h"
#include "SyncNodesFakes.h"

class KDNMainPsnNodeForSyncTestAccess {
 public:
  static HRESULT CheckChildren(const KDNMainPsnNodeForSync& Node, const KDNIPsnNode_var& spPsn, unsigned char bBom,
                               unsigned char* pbChanges, CATListValCATUnicodeString* pActions) {
    return Node.CheckForChildStructureChanges(spPsn, bBom, pbChanges, pActions);
  }
};

namespace kdn_sync_nodes_main_child_test {

using kdn_test::Outcome;

// A child node whose copied-from relation the test reads.
class ChildNode : public KDNChildPsnNodeForSync {
 public:
  explicit ChildNode(unsigned char bUseBomPartStructure = FALSE)
      : KDNChildPsnNodeForSync("auxPsnNodeForSync", KDNIPdmUpdCtx_var(), bUseBomPartStructure) {}
  std::string CopiedFrom() const { return m_us2DProductCopyFromRelId.ConvertToStdString(); }
};

// A non-BOM session with the relation classes of the structures, unless the
// test stores another.
inline KDNSessionAttrs NodeSession(const char* iUseBom = "false", const char* iSeparateRelations = "false") {
  return {{"UseBomPartStructure", iUseBom},
          {"CatiaDocStructRelType", "Doc Structure"},
          {"BomPartStructRelType", "Part BOM"},
          {"KdnPartToCadDocRelation", "Part Document"},
          {"UseSeparateRelationsForInstances", iSeparateRelations},
          {"CATPartType", "CAD Part"},
          {"CATProductType", "CAD Assembly"},
          {"CATDrawingType", "CAD Drawing"},
          {"CatalogType", "CAD Catalog"},
          {"CATProcessType", "CAD Process"}};
}

class SyncNodesMainChild : public SyncNodesTest {
 protected:
  void SetUp() override {
    SyncNodesTest::SetUp();
    ASSERT_EQ(S_OK, KDNStoreSession(NodeSession()));
  }
  static std::string Records(KDNCatiaNodeForSync& Node) {
    KDNPdmNodeForSync *pPart = nullptr, *pFile = nullptr, *pFileRel = nullptr;
    EXPECT_EQ(S_OK, Node.GetPdmNodesForSync(&pPart, &pFile, &pFileRel));
    return "file " + Record(*pFile) + "; rel " + Record(*pFileRel);
  }
  // The messages of the batch lists, emptied: "E:" errors, "W:" warnings,
  // "I:" informations, in that order.
  static std::string TakeMessages() {
    CATListValCATUnicodeString Errors, Warnings, Infos;
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);
    std::string Text;
    for (int i = 1; i <= Errors.Size(); i++) Text += "E:" + Str(Errors[i]) + "\n";
    for (int i = 1; i <= Warnings.Size(); i++) Text += "W:" + Str(Warnings[i]) + "\n";
    for (int i = 1; i <= Infos.Size(); i++) Text += "I:" + Str(Infos[i]) + "\n";
    return Text;
  }
};

// The file record says whether the child's file exists and how it stands to
// the part; the file-relation record, for a non-BOM child or a node outside
// BOM mode, whether its structure relation exists, is moved, and its expand
// mode.
TEST_F(SyncNodesMainChild, AChildInstancesRecordsFollowItsFileAndStructureRelation) {
  const KDNIPdmNode_var spParentFile = SyncNdObj::Make("F-ASM");
  struct Row {
    const char* what;
    bool file;
    bool related;
    const char* relation;  // nullptr: none; else its expand mode ("" none, "~" an empty one)
    CATBoolean moved;
    unsigned char bomNode;
    KDNBomType bomType;
    const char* expected;
    bool marked = false;  // the load registry marks the part-to-file relation of the file for deletion
  };
  const Row Rows[] = {
      {"file not in PDM", false, false, nullptr, FALSE, FALSE, KDN_BOM_TYPE_NONBOM,
       "file NOT_IN_PDM CAD Part||none; rel NOT_IN_PDM Doc Structure|-|none"},
      {"file related to the part", true, true, nullptr, FALSE, FALSE, KDN_BOM_TYPE_NONBOM,
       "file EXISTING CAD Part Doc|RELATED_TO_PART|F-C; rel NOT_IN_PDM Doc Structure|-|none"},
      {"file not related", true, false, nullptr, FALSE, FALSE, KDN_BOM_TYPE_NONBOM,
       "file EXISTING CAD Part Doc|NOT_RELATED_TO_PART|F-C; rel NOT_IN_PDM Doc Structure|-|none"},
      {"relation with an expand mode", true, false, "Shallow", FALSE, FALSE, KDN_BOM_TYPE_NONBOM,
       "file EXISTING CAD Part Doc|NOT_RELATED_TO_PART|F-C; rel EXISTING Doc Structure|Shallow|R-C"},
      {"moved relation", true, false, "Shallow", TRUE, FALSE, KDN_BOM_TYPE_NONBOM,
       "file EXISTING CAD Part Doc|NOT_RELATED_TO_PART|F-C; rel TO_BE_MOVED Doc Structure|Shallow|R-C"},
      {"relation without expand mode", true, false, "", FALSE, FALSE, KDN_BOM_TYPE_NONBOM,
       "file EXISTING CAD Part Doc|NOT_RELATED_TO_PART|F-C; rel EXISTING Doc Structure|-|R-C"},
      {"relation with an empty expand mode", true, false, "~", FALSE, FALSE, KDN_BOM_TYPE_NONBOM,
       "file EXISTING CAD Part Doc|NOT_RELATED_TO_PART|F-C; rel EXISTING Doc Structure|-|R-C"},
      {"BOM child of a BOM node", true, false, "Shallow", FALSE, TRUE, KDN_BOM_TYPE_BOM,
       "file EXISTING CAD Part Doc|NOT_RELATED_TO_PART|F-C; rel INVALID ||none"},
      {"non-BOM child of a BOM node", true, false, "Shallow", FALSE, TRUE, KDN_BOM_TYPE_NONBOM,
       "file EXISTING CAD Part Doc|NOT_RELATED_TO_PART|F-C; rel EXISTING Doc Structure|Shallow|R-C"},
      {"BOM child of a non-BOM node", true, false, "Shallow", FALSE, FALSE, KDN_BOM_TYPE_BOM,
       "file EXISTING CAD Part Doc|NOT_RELATED_TO_PART|F-C; rel EXISTING Doc Structure|Shallow|R-C"},
      {"part-to-file relation to delete", true, false, nullptr, FALSE, TRUE, KDN_BOM_TYPE_BOM,
       "file EXISTING CAD Part Doc|REMOVE_PART_TO_FILE_RELATION|F-C; rel INVALID ||none", true},
      {"related, part-to-file relation to delete", true, true, nullptr, FALSE, TRUE, KDN_BOM_TYPE_BOM,
       "file EXISTING CAD Part Doc|RELATED_TO_PART|F-C; rel INVALID ||none", true},
  };
  for (const Row& Row : Rows) {
    SyncNdProduct* pChild = nullptr;
    const CATIProduct_var spChild = SyncNdProduct::Make("C", &pChild);
    pChild->m_BomType = Row.bomType;
    if (Row.file) pChild->m_spFile = SyncNdObj::Make("F-C", "CAD Part Doc");
    if (Row.relation) {
      SyncNdRel* pRel = nullptr;
      pChild->m_spStrucRel = SyncNdRel::Make("R-C", "Doc Structure", spParentFile, pChild->m_spFile, &pRel);
      if (std::string(Row.relation) == "~")
        pRel->m_KdnInfo["KdnExpandMode"] = "";
      else if (*Row.relation)
        pRel->m_KdnInfo["KdnExpandMode"] = Row.relation;
      pChild->m_bStrucRelMoved = Row.moved;
    }
    CATListValCATUnicodeString RelatedKeys;
    RelatedKeys.Append("F-OTHER");
    if (Row.related) RelatedKeys.Append("F-C");
    if (Row.marked) ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartToFileRelToDelete(KDNFakeRepNode::Make("F-C")));
    ChildNode Node(Row.bomNode);
    EXPECT_EQ("ok", Outcome(Node.BuildFromChildPsnNode(spChild, RelatedKeys, FALSE))) << Row.what;
    ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePartToFileRelToDeleteEntry("F-C", FALSE));
    EXPECT_EQ(Row.expected, Records(Node)) << Row.what;
    EXPECT_TRUE(Node.GetPsnNode() == spChild) << Row.what;
    EXPECT_EQ(0, pChild->m_iFather2DAsked) << Row.what << ": the link is asked with the default link info";
    EXPECT_EQ("", Node.CopiedFrom()) << Row.what;
  }
}

// Failures of the build: no product, an unreadable BOM information, no PDM
// node type for a file not in PDM, a structure relation whose information
// cannot be read.
TEST_F(SyncNodesMainChild, AChildBuildFailsWhenItsProductOrItsDataAreMissing) {
  ChildNode NoProduct;
  EXPECT_EQ("NoInterfaceERR_1002 spIProductOnChild",
            Outcome(NoProduct.BuildFromChildPsnNode(CATIProduct_var(), CATListValCATUnicodeString(), FALSE)));
  SyncNdProduct* pChild = nullptr;
  const CATIProduct_var spChild = SyncNdProduct::Make("C", &pChild);
  pChild->m_bBomInfoFails = true;
  ChildNode NoBomInfo;
  EXPECT_EQ("HResultFailedERR_1001 spIPsnNode->GetPdmBomInfo",
            Outcome(NoBomInfo.BuildFromChildPsnNode(spChild, CATListValCATUnicodeString(), FALSE)));
  pChild->m_bBomInfoFails = false;
  pChild->m_pcPdmNodeType = nullptr;
  ChildNode NoPdmNodeType;
  const std::string Result =
      Outcome(NoPdmNodeType.BuildFromChildPsnNode(spChild, CATListValCATUnicodeString(), FALSE));
  EXPECT_EQ(0u, Result.find("HResultFailedERR_1001")) << Result;
  pChild->m_pcPdmNodeType = "CAD Part";
  pChild->m_BomType = KDN_BOM_TYPE_NONBOM;
  pChild->m_spFile = SyncNdObj::Make("F-C", "CAD Part Doc");
  SyncNdRel* pRel = nullptr;
  pChild->m_spStrucRel = SyncNdRel::Make("R-C", "Doc Structure", SyncNdObj::Make("F-ASM"), pChild->m_spFile, &pRel);
  pRel->m_bKdnInfoFails = true;
  ChildNode UnreadableRelation;
  EXPECT_EQ("HResultFailedERR_1001 spIPdmNodeOnRelation->GetKdnInfoAttr",
            Outcome(UnreadableRelation.BuildFromChildPsnNode(spChild, CATListValCATUnicodeString(), FALSE)));
}

// A removed child: the relation to delete and its file, no product, the
// instance information kept; the part record stays as constructed.
TEST_F(SyncNodesMainChild, ARemovedChildIsBuiltFromItsRelation) {
  const KDNIPdmNode_var spParent = SyncNdObj::Make("F-ASM"), spFile = SyncNdObj::Make("F-R", "CAD Part Doc");
  const KDNIPdmRelNode_var spRel = SyncNdRel::Make("R-R", "Doc Structure", spParent, spFile);
  ChildNode Node;
  EXPECT_EQ("ok", Outcome(Node.BuildFromKdnFileStrucRel(spRel, "ASM|R.1|R")));
  EXPECT_EQ("file EXISTING ||F-R; rel TO_BE_DELETED ||R-R", Records(Node));
  KDNPdmNodeForSync* pPart = nullptr;
  ASSERT_EQ(S_OK, Node.GetPdmNodesForSync(&pPart, nullptr, nullptr));
  EXPECT_EQ("INVALID ||none", Record(*pPart));
  EXPECT_TRUE(!Node.GetPsnNode());
  EXPECT_EQ("ASM|R.1|R", Str(Node.GetInstanceInformation()));

  ChildNode NoRelation;
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmRelNodeOnFileStrucRel",
            Outcome(NoRelation.BuildFromKdnFileStrucRel(KDNIPdmRelNode_var(), "ASM|R.1|R")));
  ChildNode FromFile;
  EXPECT_EQ("ok", Outcome(FromFile.BuildFromAuxKdnFileNode(spFile)));
  EXPECT_EQ("file EXISTING ||F-R; rel INVALID ||none", Records(FromFile));
}

// The identity of child nodes: the same product, never a node without one.
TEST_F(SyncNodesMainChild, ChildNodesAreEqualByTheirProduct) {
  const CATIProduct_var spA = SyncNdProduct::Make("A"), spB = SyncNdProduct::Make("B");
  ChildNode A1, A2, B, Removed;
  ASSERT_EQ(S_OK, A1.BuildFromChildPsnNode(spA, CATListValCATUnicodeString(), FALSE));
  ASSERT_EQ(S_OK, A2.BuildFromChildPsnNode(spA, CATListValCATUnicodeString(), FALSE));
  ASSERT_EQ(S_OK, B.BuildFromChildPsnNode(spB, CATListValCATUnicodeString(), FALSE));
  EXPECT_EQ(1, A1 == A2);
  EXPECT_EQ(0, A1 != A2);
  EXPECT_EQ(0, A1 == B);
  EXPECT_EQ(0, Removed == Removed);
  EXPECT_EQ(1, Removed != Removed);
  EXPECT_EQ("psnNode", Str(A1.GetCatiaNodeXmlTag()));
  EXPECT_EQ(Str(KDNPdmSessionUtil::GetCatiaPartNumberAttr()), Str(A1.GetIdentifyingCatiaAttributeXmlTag()));
}

// A child of a 2D CATProduct without structure relation finds the relation
// it was copied from: among the document-structure relations of its file
// when no part is related to the file, among the BOM relations of the part
// when one is; by its instance name or its composed path. Two parts on the
// file, or two different relations for one name, give a message and no
// relation; the node is built all the same.
TEST_F(SyncNodesMainChild, A2DCatProductChildFindsTheRelationItWasCopiedFrom) {
  ASSERT_EQ(S_OK, KDNStoreSession(NodeSession("true", "true")));
  struct Row {
    const char* what;
    int parts;                   // parts related to the file
    const char* names[2];        // names recorded on the two relations (nullptr: no relation)
    bool sameRelationTwice;      // the first relation is listed twice
    bool strucRelExists;         // the child's own structure relation exists
    const char* expected;        // the copied-from key
    const char* message;         // part of the message text expected ("" none)
  };
  const Row Rows[] = {
      {"by instance name, no part", 0, {"Other.1", "C.1"}, false, false, "R2", ""},
      {"by instance name, one part", 1, {"C.1", nullptr}, false, false, "R1", ""},
      {"by composed path", 0, {"Sub.1!SUB:C.1", nullptr}, false, false, "R1", ""},
      {"no match", 0, {"Other.1", nullptr}, false, false, "", ""},
      {"two parts on the file", 2, {"C.1", nullptr}, false, false, "", "More than one part is related to"},
      {"one name on two relations", 0, {"C.1", "C.1"}, false, false, "", "I:The instance name \"C.1\" occurs"},
      {"one relation met twice", 0, {"C.1", nullptr}, true, false, "R1", ""},
      {"own structure relation exists", 0, {"C.1", nullptr}, false, true, "", ""},
  };
  for (const Row& Row : Rows) {
    SyncNdObj* pFile = nullptr;
    const KDNIPdmNode_var spFile = SyncNdObj::Make("F-C", "CAD Part Doc", &pFile);
    SyncNdObj* pPart = nullptr;
    const KDNIPdmNode_var spPart1 = SyncNdObj::Make("P-1", "Component", &pPart), spPart2 = SyncNdObj::Make("P-2");
    const KDNIPdmNode_var spSource = SyncNdObj::Make("F-SOURCE");
    for (int i = 0; i < Row.parts; i++)
      pFile->m_LeftNodes["Part Document"].push_back(
          {CATBaseUnknown_var(SyncNdRel::Make(i ? "PD-2" : "PD-1", "Part Document", i ? spPart2 : spPart1, spFile)),
           CATBaseUnknown_var(i ? spPart2 : spPart1)});
    auto& Searched = Row.parts == 1 ? pPart->m_LeftNodes["Part BOM"] : pFile->m_LeftNodes["Doc Structure"];
    for (int i = 0; i < 2; i++) {
      if (!Row.names[i]) continue;
      SyncNdRel* pRel = nullptr;
      const KDNIPdmRelNode_var spRel =
          SyncNdRel::Make(i ? "R2" : "R1", Row.parts == 1 ? "Part BOM" : "Doc Structure", spSource,
                          Row.parts == 1 ? spPart1 : spFile, &pRel);
      pRel->m_KdnInfo["OrigCatiaInstanceName"] = Row.names[i];
      Searched.push_back({CATBaseUnknown_var(spRel), CATBaseUnknown_var(spSource)});
      if (Row.sameRelationTwice) Searched.push_back({CATBaseUnknown_var(spRel), CATBaseUnknown_var(spSource)});
    }
    SyncNdProduct* pChild = nullptr;
    const CATIProduct_var spChild = SyncNdProduct::Make("C", &pChild);
    pChild->m_spFile = spFile;
    pChild->m_usInstancePath = "Sub.1!SUB:C.1";
    if (Row.strucRelExists) pChild->m_spStrucRel = SyncNdRel::Make("R-OWN", "Doc Structure", spSource, spFile);
    ChildNode Node(TRUE);
    EXPECT_EQ("ok", Outcome(Node.BuildFromChildPsnNode(spChild, CATListValCATUnicodeString(), TRUE))) << Row.what;
    EXPECT_EQ(Row.expected, Node.CopiedFrom()) << Row.what;
    EXPECT_EQ(1, pChild->m_iFather2DAsked) << Row.what << ": the link is asked as a child of a 2D CATProduct";
    const std::string Messages = TakeMessages();
    if (*Row.message)
      EXPECT_NE(std::string::npos, Messages.find(Row.message)) << Row.what << "\n" << Messages;
    else
      EXPECT_EQ("", Messages) << Row.what;
    // The fakes hold each other: break the rings.
    pFile->m_LeftNodes.clear();
    pPart->m_LeftNodes.clear();
  }
}

// The main product's child structure against the one recorded at load: the
// flag only ever set, one text per added then per removed instance, in the
// forms of the BOM flag.
TEST_F(SyncNodesMainChild, TheMainNodeComparesTheChildStructureWithTheOneAtLoad) {
  KDNMainPsnNodeForSync Node(KDNIPdmUpdCtx_var(), FALSE);
  SyncNdProduct* pMain = nullptr;
  const CATIProduct_var spMain = SyncNdProduct::Make("ASM", &pMain);
  const KDNIPsnNode_var spPsn(spMain);
  unsigned char bChanges = FALSE;
  CATListValCATUnicodeString Actions;
  EXPECT_EQ("ok", Outcome(KDNMainPsnNodeForSyncTestAccess::CheckChildren(Node, spPsn, TRUE, &bChanges, &Actions)));
  EXPECT_FALSE(bChanges);
  EXPECT_EQ(0, Actions.Size());
  bChanges = 7;
  EXPECT_EQ(S_OK, KDNMainPsnNodeForSyncTestAccess::CheckChildren(Node, spPsn, TRUE, &bChanges, nullptr));
  EXPECT_EQ(7, bChanges) << "no change leaves the caller's flag";

  pMain->m_AddedInstances.Append("A.1");
  pMain->m_AddedInstances.Append("B.1");
  pMain->m_RemovedInstances.Append("R.1");
  const struct {
    unsigned char bom;
    const char* texts;
  } Rows[] = {{TRUE, "AddSubPartPdmRelation (A.1)|AddSubPartPdmRelation (B.1)|RemoveSubPartPdmRelation (R.1)|"},
              {FALSE,
               "AddSubStructurePdmRelation (A.1)|AddSubStructurePdmRelation (B.1)|"
               "RemoveSubStructurePdmRelation (R.1)|"}};
  for (const auto& Row : Rows) {
    bChanges = FALSE;
    CATListValCATUnicodeString Texts;
    Texts.Append("earlier");
    EXPECT_EQ(S_OK, KDNMainPsnNodeForSyncTestAccess::CheckChildren(Node, spPsn, Row.bom, &bChanges, &Texts));
    EXPECT_TRUE(bChanges);
    std::string Joined;
    for (int i = 2; i <= Texts.Size(); i++) Joined += Str(Texts[i]) + "|";
    EXPECT_EQ("earlier", Str(Texts[1]));
    EXPECT_EQ(Row.texts, Joined);
  }
  bChanges = FALSE;
  EXPECT_EQ(S_OK, KDNMainPsnNodeForSyncTestAccess::CheckChildren(Node, spPsn, TRUE, &bChanges, nullptr));
  EXPECT_TRUE(bChanges) << "without texts only the flag";
  EXPECT_EQ("NoInterfaceERR_1002 spIPsnNode",
            Outcome(KDNMainPsnNodeForSyncTestAccess::CheckChildren(Node, KDNIPsnNode_var(), TRUE, &bChanges, nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 pbStructureChangesExist != NULL",
            Outcome(KDNMainPsnNodeForSyncTestAccess::CheckChildren(Node, spPsn, TRUE, nullptr, nullptr)));
}

// The main node's file record: not in PDM with the class of the product's
// type; existing, related to the part or not; not related and its
// part-to-file relation marked for deletion by the load registry (a related
// file stays related). A null product changes nothing.
TEST_F(SyncNodesMainChild, TheMainProductsFileRecord) {
  const struct {
    const char* what;
    const char* nodeType;
    bool file;
    bool related;
    bool marked;  // the load registry marks the part-to-file relation for deletion
    const char* expected;
  } Rows[] = {
      {"part not in PDM", "CATPart", false, false, false, "NOT_IN_PDM CAD Part||none"},
      {"assembly not in PDM", "CATProduct", false, false, false, "NOT_IN_PDM CAD Assembly||none"},
      {"file related", "CATPart", true, true, false, "EXISTING CAD Part|RELATED_TO_PART|F-M"},
      {"file not related", "CATPart", true, false, false, "EXISTING CAD Part|NOT_RELATED_TO_PART|F-M"},
      {"relation to delete", "CATPart", true, false, true, "EXISTING CAD Part|REMOVE_PART_TO_FILE_RELATION|F-M"},
      {"related, relation to delete", "CATPart", true, true, true, "EXISTING CAD Part|RELATED_TO_PART|F-M"},
  };
  for (const auto& Row : Rows) {
    SyncNdProduct* pMain = nullptr;
    const CATIProduct_var spMain = SyncNdProduct::Make("M", &pMain);
    pMain->m_pcNodeType = Row.nodeType;
    if (Row.file) pMain->m_spFile = SyncNdObj::Make("F-M", "CAD Part");
    CATListValCATUnicodeString RelatedKeys;
    if (Row.related) RelatedKeys.Append("F-M");
    if (Row.marked) ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartToFileRelToDelete(KDNFakeRepNode::Make("F-M")));
    KDNMainPsnNodeForSync Node(KDNIPdmUpdCtx_var(), FALSE);
    EXPECT_EQ("ok", Outcome(Node.BuildFromMainPsnNode(spMain, RelatedKeys))) << Row.what;
    ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePartToFileRelToDeleteEntry("F-M", FALSE));
    KDNPdmNodeForSync *pPart = nullptr, *pFile = nullptr;
    ASSERT_EQ(S_OK, Node.GetPdmNodesForSync(&pPart, &pFile));
    EXPECT_EQ(Row.expected, Record(*pFile)) << Row.what;
    EXPECT_TRUE(Node.GetPsnNode() == spMain);
    EXPECT_EQ(0, pMain->m_iFather2DAsked);
  }
  KDNMainPsnNodeForSync Node(KDNIPdmUpdCtx_var(), FALSE);
  EXPECT_EQ("NoInterfaceERR_1002 spIProductOnMainPsnNode",
            Outcome(Node.BuildFromMainPsnNode(CATIProduct_var(), CATListValCATUnicodeString())));
  KDNPdmNodeForSync *pPart = nullptr, *pFile = nullptr;
  EXPECT_EQ(S_OK, Node.GetPdmNodesForSync(nullptr, nullptr));
  ASSERT_EQ(S_OK, Node.GetPdmNodesForSync(&pPart, &pFile));
  EXPECT_EQ("INVALID ||none", Record(*pFile));
  EXPECT_TRUE(!Node.GetPsnNode());
}

// In BOM mode an existing file not related to the part is related to it;
// one related already, or whose part-to-file relation the load registry
// marks for deletion, needs no relation: the server removes that one.
TEST_F(SyncNodesMainChild, ABomNodesFileIsRelatedToThePartUnlessItsRelationIsToBeRemoved) {
  ASSERT_EQ(S_OK, KDNStoreSession(NodeSession("true")));
  const struct {
    const char* what;
    bool related;
    bool marked;
    bool relate;  // the relate text expected
  } Rows[] = {{"not related", false, false, true},
              {"related", true, false, false},
              {"relation to delete", false, true, false}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.what);
    CATListValCATUnicodeString RelatedKeys;
    if (Row.related) RelatedKeys.Append("F-C");
    if (Row.marked) ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartToFileRelToDelete(KDNFakeRepNode::Make("F-C")));
    SyncNdProduct* pProduct = nullptr;
    const CATIProduct_var spProduct = SyncNdProduct::Make("C", &pProduct);
    pProduct->m_BomType = KDN_BOM_TYPE_BOM;
    SyncNdObj* pFile = nullptr;
    pProduct->m_spFile = SyncNdObj::Make("F-C", "CAD Part", &pFile);
    pFile->m_KdnInfo["CatiaPartNumber"] = "C";

    ChildNode Child(TRUE);
    ASSERT_EQ("ok", Outcome(Child.BuildFromChildPsnNode(spProduct, RelatedKeys, FALSE)));
    KDNMainPsnNodeForSync Main(KDNIPdmUpdCtx_var(), TRUE);
    ASSERT_EQ("ok", Outcome(Main.BuildFromMainPsnNode(spProduct, RelatedKeys)));
    ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePartToFileRelToDeleteEntry("F-C", FALSE));
    KDNPdmNodeForSync* pFileRecord = nullptr;
    ASSERT_EQ(S_OK, Child.GetPdmNodesForSync(nullptr, &pFileRecord, nullptr));
    const std::string Relate =
        Row.relate ? "RelatePdmFileObjectToPart (" + Str(pFileRecord->GetPdmNodeDescriptionString()) + ")" : "";

    // The relate texts among the node's texts.
    const auto RelateTexts = [](const CATListValCATUnicodeString& Actions) {
      std::string Texts;
      for (int i = 1; i <= Actions.Size(); i++)
        if (Str(Actions[i]).find("RelatePdmFileObjectToPart") == 0) Texts += Str(Actions[i]);
      return Texts;
    };
    unsigned char bNeeded = 7;
    CATListValCATUnicodeString Actions;
    ASSERT_EQ("ok", Outcome(Child.NeedsPdmUpdate(&bNeeded, &Actions, nullptr, nullptr)));
    EXPECT_EQ(Row.relate, bNeeded == TRUE) << "child";
    EXPECT_EQ(Relate, RelateTexts(Actions)) << "child";
    EXPECT_EQ(Row.relate ? 1 : 0, Actions.Size()) << "child";
    Actions.RemoveAll();
    ASSERT_EQ("ok", Outcome(Main.NeedsPdmUpdate(TRUE, &bNeeded, &Actions, nullptr, nullptr)));
    EXPECT_EQ(Relate, RelateTexts(Actions)) << "main";
  }
}

// The children of the main product become nodes tagged "auxPsnNodeForSync",
// of the BOM type the 2D flag asks for; a rebuild replaces them (the old
// nodes are destroyed: the leak check of the sanitizer build sees them
// otherwise). A dirty child whose reference cannot be loaded fails the
// processing with message 1117; the nodes built before it stay.
TEST_F(SyncNodesMainChild, ReprocessingTheChildrenRebuildsTheirNodes) {
  SyncNdProduct* pMain = nullptr;
  const CATIProduct_var spMain = SyncNdProduct::Make("ASM", &pMain);
  SyncNdProduct *pC1 = nullptr, *pC2 = nullptr;
  const CATIProduct_var spC1 = SyncNdProduct::Make("C1", &pC1), spC2 = SyncNdProduct::Make("C2", &pC2);
  pC1->m_spFile = SyncNdObj::Make("F-C1", "CAD Part");
  pMain->m_Children.Append(spC1);
  pMain->m_Children.Append(spC2);
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
  KDNSyncPartChildrenTestAccess::RelatedKeys(State).Append("F-C1");
  CATListPtrKDNCatiaNodeForSync& Children = KDNSyncPartChildrenTestAccess::Children(State);
  const struct {
    unsigned char b2D;
    KDNBomType wanted;
  } Rows[] = {{FALSE, KDN_BOM_TYPE_NONBOM}, {TRUE, KDN_BOM_TYPE_ALL}, {FALSE, KDN_BOM_TYPE_NONBOM}};
  for (const auto& Row : Rows) {
    EXPECT_EQ("ok", Outcome(State.ReProcessChildPsnNodes(KDNIPsnNode_var(spMain), Row.b2D)));
    EXPECT_EQ(Row.wanted, pMain->m_WantedBomType);
    ASSERT_EQ(2, Children.Size()) << "the nodes of the previous build are replaced";
    EXPECT_TRUE(Children[1]->GetPsnNode() == spC1);
    EXPECT_TRUE(Children[2]->GetPsnNode() == spC2);
    EXPECT_EQ("file EXISTING CAD Part|RELATED_TO_PART|F-C1; rel NOT_IN_PDM Doc Structure|-|none",
              Records(*Children[1]));
    EXPECT_FALSE(Children[1]->UseBomPartStructure());
  }

  pC1->m_bDirty = TRUE;
  EXPECT_EQ("ok", Outcome(State.ReProcessChildPsnNodes(KDNIPsnNode_var(spMain), FALSE)))
      << "a dirty child whose reference is at hand";
  pC2->m_bDirty = TRUE;
  pC2->m_bNoReference = true;
  const std::string Result = Outcome(State.ReProcessChildPsnNodes(KDNIPsnNode_var(spMain), FALSE));
  EXPECT_EQ(0u, Result.find("HResultFailedERR_1001")) << Result;
  ASSERT_EQ(1, Children.Size()) << "the node built before the failure stays";
  EXPECT_TRUE(Children[1]->GetPsnNode() == spC1);
  const std::string Messages = TakeMessages();
  EXPECT_NE(std::string::npos, Messages.find("E:")) << Messages;

  EXPECT_EQ("NoInterfaceERR_1002 spIPsnNodeOnMainPsnNode",
            Outcome(State.ReProcessChildPsnNodes(KDNIPsnNode_var(), FALSE)));
}

// The node's BOM flag: in BOM mode a non-BOM child's node leaves the BOM
// structure unless "DisableCreateNonBomCATPartFix" is "true"; outside BOM
// mode it is always FALSE.
TEST_F(SyncNodesMainChild, TheBomFlagOfAChildNode) {
  SyncNdProduct* pMain = nullptr;
  const CATIProduct_var spMain = SyncNdProduct::Make("ASM", &pMain);
  SyncNdProduct *pNonBom = nullptr, *pBom = nullptr;
  const CATIProduct_var spNonBom = SyncNdProduct::Make("N", &pNonBom), spBom = SyncNdProduct::Make("B", &pBom);
  pBom->m_BomType = KDN_BOM_TYPE_BOM;
  pMain->m_Children.Append(spNonBom);
  pMain->m_Children.Append(spBom);
  const struct {
    const char* what;
    unsigned char stateBom;
    const char* setting;  // nullptr: none
    unsigned char nonBomFlag, bomFlag;
  } Rows[] = {
      {"BOM mode", TRUE, nullptr, FALSE, TRUE},
      {"BOM mode with the fix disabled", TRUE, "true", TRUE, TRUE},
      {"BOM mode with another setting value", TRUE, "false", FALSE, TRUE},
      {"outside BOM mode", FALSE, nullptr, FALSE, FALSE},
  };
  const kdn_current_schema_test::SchemaXml BaseSchema = m_SchemaXml;
  for (const auto& Row : Rows) {
    m_SchemaXml = BaseSchema;
    if (Row.setting)
      m_SchemaXml.Add(std::string("<settings><setting name=\"DisableCreateNonBomCATPartFix\" value=\"") +
                      Row.setting + "\"/></settings>");
    InstallSchema();
    KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), Row.stateBom);
    ASSERT_EQ("ok", Outcome(State.ReProcessChildPsnNodes(KDNIPsnNode_var(spMain), TRUE))) << Row.what;
    CATListPtrKDNCatiaNodeForSync& Children = KDNSyncPartChildrenTestAccess::Children(State);
    ASSERT_EQ(2, Children.Size()) << Row.what;
    EXPECT_EQ(Row.nonBomFlag, Children[1]->UseBomPartStructure()) << Row.what;
    EXPECT_EQ(Row.bomFlag, Children[2]->UseBomPartStructure()) << Row.what;
  }
}

// While the part's structure is duplicated, its removed children are not
// looked at, whether all children or only the removed ones are processed;
// otherwise they are.
TEST_F(SyncNodesMainChild, RemovedChildrenAreLeftOutWhileTheStructureIsDuplicated) {
  SyncNdProduct* pMain = nullptr;
  const CATIProduct_var spMain = SyncNdProduct::Make("ASM", &pMain);
  pMain->m_Children.Append(SyncNdProduct::Make("C1"));
  const struct {
    const char* what;
    bool duplicated;
    unsigned char onlyDeleted;
    int childrenBuilt, removedAsked;
  } Rows[] = {
      {"all children, duplicated", true, FALSE, 1, 0},
      {"removed children only, duplicated", true, TRUE, 0, 0},
      {"all children", false, FALSE, 1, 1},
      {"removed children only", false, TRUE, 0, 1},
  };
  for (const auto& Row : Rows) {
    pMain->m_iChildListsAsked = 0;
    const KDNIPdmUpdCtx_var spCtx = SyncNdUpdCtx::Make(Row.duplicated ? CATBaseUnknown_var(spMain) : NULL_var);
    KDNSynchronizePartState State(spCtx, FALSE);
    EXPECT_EQ("ok", Outcome(KDNSyncPartChildrenTestAccess::Process(State, KDNIPsnNode_var(spMain), KDN_BOM_TYPE_NONBOM,
                                                                   Row.onlyDeleted)))
        << Row.what;
    EXPECT_EQ(Row.childrenBuilt, KDNSyncPartChildrenTestAccess::Children(State).Size()) << Row.what;
    EXPECT_EQ(Row.removedAsked, pMain->m_iChildListsAsked) << Row.what;
  }
}

// The comparison the processing of the children made serves the main node's
// check right after, for the same product and flag, while nothing of the
// registry or the session's documents changed, and a later check while
// nothing changed at all (a mark written into a PDM node between the checks
// drops it); otherwise the check compares anew.
TEST_F(SyncNodesMainChild, TheChildComparisonOfTheProcessingServesTheNextCheckWhileNothingChanged) {
  SyncNdProduct *pMain = nullptr, *pOther = nullptr;
  const CATIProduct_var spMain = SyncNdProduct::Make("ASM", &pMain);
  const CATIProduct_var spOther = SyncNdProduct::Make("OTHER", &pOther);
  pMain->m_Children.Append(SyncNdProduct::Make("C1"));
  const KDNIPsnNode_var spPsn(spMain), spOtherPsn(spOther);
  const auto Check = [&](KDNMainPsnNodeForSync& Node, const KDNIPsnNode_var& spAsked, unsigned char bBom) {
    unsigned char bChanges = FALSE;
    CATListValCATUnicodeString Actions;
    EXPECT_EQ("ok", Outcome(KDNMainPsnNodeForSyncTestAccess::CheckChildren(Node, spAsked, bBom, &bChanges, &Actions)));
    std::string Text;
    for (int i = 1; i <= Actions.Size(); i++) Text += Actions[i].ConvertToStdString() + "|";
    return Text;
  };
  const std::string Kept = "RemoveSubStructurePdmRelation (ASM/At processing.1)|";
  const std::string Anew = "RemoveSubStructurePdmRelation (ASM/Now.1)|";
  const struct {
    const char* what;
    std::function<void()> between;
    const KDNIPsnNode_var* pAsked;
    unsigned char bBom;
    std::string first, second;
    std::function<void()> betweenChecks = [] {};
  } Rows[] = {
      {"nothing between", [] {}, &spPsn, FALSE, Kept, Kept},
      {"a mark between the checks", [] {}, &spPsn, FALSE, Kept, Anew,
       [] { KDNLoadManager::NotePdmNodeChange("SOME-NODE"); }},
      {"the other flag", [] {}, &spPsn, TRUE, "RemoveSubPartPdmRelation (ASM/Now.1)|", Anew},
      {"another product", [] {}, &spOtherPsn, FALSE, "", Anew},
      {"a change of the registry",
       [] {
         // A record it did not hold before.
         static int iWrite = 0;
         CATListValCATUnicodeString Infos;
         Infos.Append(CATUnicodeString(("ELSE/I" + std::to_string(++iWrite)).c_str()));
         ASSERT_EQ(S_OK, g_KDNLoadManager.SetChildInstanceInfosAtLoad("ELSE", Infos, 0));
       },
       &spPsn, FALSE, Anew, Anew},
      {"a change of the PDM graph", [] { KDNLoadManager::NotePdmGraphChange(); }, &spPsn, FALSE, Anew, Anew},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.what);
    KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
    pMain->m_RemovedInstances.RemoveAll();
    pMain->m_RemovedInstances.Append("ASM/At processing.1");
    ASSERT_EQ("ok", Outcome(KDNSyncPartChildrenTestAccess::Process(State, spPsn, KDN_BOM_TYPE_NONBOM, FALSE)));
    pMain->m_RemovedInstances.RemoveAll();
    pMain->m_RemovedInstances.Append("ASM/Now.1");
    Row.between();
    pMain->m_iChildListsAsked = pOther->m_iChildListsAsked = 0;
    KDNMainPsnNodeForSync& Main = KDNSyncPartChildrenTestAccess::Main(State);
    EXPECT_EQ(Row.first, Check(Main, *Row.pAsked, Row.bBom));
    EXPECT_EQ(Row.first == Kept ? 0 : 1, pMain->m_iChildListsAsked + pOther->m_iChildListsAsked);
    Row.betweenChecks();
    EXPECT_EQ(Row.second, Check(Main, spPsn, FALSE)) << "asked again";
  }
}

// In BOM mode the main node starts with the default part class; when there
// is none the node keeps the failure for the build to report instead of
// throwing out of the state's construction.
TEST_F(SyncNodesMainChild, AMainNodeWithoutDefaultPartClassKeepsTheFailure) {
  KDNMainPsnNodeForSync NonBom(KDNIPdmUpdCtx_var(), FALSE);
  EXPECT_EQ(S_OK, NonBom.GetConstructionResult());
  try {
    KDNMainPsnNodeForSync Bom(KDNIPdmUpdCtx_var(), TRUE);
    EXPECT_TRUE(FAILED(Bom.GetConstructionResult()));
    KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), TRUE);
  } catch (...) {
    ADD_FAILURE() << "the construction threw";
  }
}

// A drawing, catalog or process standing for a part, none of them loaded
// from PDM: the drawing's part record takes the session's default part class
// ("-" when it cannot be read), the catalog's and the process's stays as
// constructed; the file record is one to create of the document's class.
TEST_F(SyncNodesMainChild, ADocumentMainNodeNotInPdm) {
  const struct {
    const char* what;
    const char* defaultPartClass;  // nullptr: not sent
    const char *part, *file;
  } Rows[] = {
      {"drawing", "Component", "NOT_IN_PDM Component||none", "NOT_IN_PDM CAD Drawing||none"},
      {"drawing without default part class", nullptr, "NOT_IN_PDM -||none", "NOT_IN_PDM CAD Drawing||none"},
      {"catalog", "Component", "INVALID ||none", "NOT_IN_PDM CAD Catalog||none"},
      {"process", "Component", "INVALID ||none", "NOT_IN_PDM CAD Process||none"},
  };
  for (const auto& Row : Rows) {
    KDNClearTestSession();
    KDNGlobVarsUtil::SetUseBatchMode();
    KDNSessionAttrs Session = NodeSession();
    if (Row.defaultPartClass) Session.push_back({"DefaultPdmPartClass", Row.defaultPartClass});
    ASSERT_EQ(S_OK, KDNStoreSession(Session));
    KDNMainPsnNodeForSync Node(KDNIPdmUpdCtx_var(), FALSE);
    const std::string What = Row.what;
    if (What == "catalog")
      EXPECT_EQ("ok", Outcome(Node.BuildFromCatalogNode(Editor("Catalog", "K.catalog"))));
    else if (What == "process")
      EXPECT_EQ("ok", Outcome(Node.BuildFromCATProcessNode(Editor("Process", "L.CATProcess"))));
    else
      EXPECT_EQ("ok", Outcome(Node.BuildFromCatDrwNode(Editor("Drawing", "D.CATDrawing"))));
    KDNPdmNodeForSync *pPart = nullptr, *pFile = nullptr;
    ASSERT_EQ(S_OK, Node.GetPdmNodesForSync(&pPart, &pFile));
    EXPECT_EQ(Row.part, Record(*pPart)) << Row.what;
    EXPECT_EQ(Row.file, Record(*pFile)) << Row.what;
    CATUnicodeString usType;
    EXPECT_EQ(S_OK, Node.GetCatiaFileType(&usType));
    EXPECT_EQ(What == "catalog" ? "catalog" : What == "process" ? "CATProcess" : "CATDrawing", Str(usType));
    Delete_Session("test");
  }
}

// The main product is a 2D CATProduct when the session uses them and the
// load registry marks it, or when it is the process-wide one: its children
// are then built as children of a 2D CATProduct, after the instance-name
// check (whose failures on these products are only traced).
TEST_F(SyncNodesMainChild, TheChildrenOfA2DCatProductAreBuiltAsSuch) {
  SyncNdProduct* pMain = nullptr;
  const CATIProduct_var spMain = SyncNdProduct::Make("TWO-D", &pMain);
  pMain->m_pcNodeType = "CATProduct";
  SyncNdProduct* pChild = nullptr;
  pMain->m_Children.Append(SyncNdProduct::Make("C1", &pChild));
  const struct {
    const char* what;
    bool use2D, marked, processWide;
    int father2D;
  } Rows[] = {
      {"marked in the registry", true, true, false, 1},
      {"the process-wide 2D CATProduct", true, false, true, 1},
      {"neither", true, false, false, 0},
      {"marked, but the session uses no 2D CATProducts", false, true, true, 0},
  };
  for (const auto& Row : Rows) {
    KDNClearTestSession();
    KDNGlobVarsUtil::SetUseBatchMode();
    KDNSessionAttrs Session = NodeSession("true");
    Session.push_back({"Use2DCatProduct", Row.use2D ? "true" : "false"});
    ASSERT_EQ(S_OK, KDNStoreSession(Session));
    g_KDNLoadManager.CleanAllHashtables();
    if (Row.marked) ASSERT_EQ(S_OK, g_KDNLoadManager.SetIs2DCatProduct(spMain, TRUE)) << Row.what;
    KDNGlobVarsUtil::Set2DCatProduct(Row.processWide ? spMain : CATIProduct_var());
    KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), TRUE);
    pChild->m_iFather2DAsked = -1;
    EXPECT_EQ("ok", Outcome(State.ReProcessChildPsnNodes(KDNIPsnNode_var(spMain), TRUE))) << Row.what;
    EXPECT_EQ(1, KDNSyncPartChildrenTestAccess::Children(State).Size()) << Row.what;
    EXPECT_EQ(Row.father2D, pChild->m_iFather2DAsked) << Row.what;
    KDNGlobVarsUtil::Set2DCatProduct(CATIProduct_var());
    g_KDNLoadManager.CleanAllHashtables();
    TakeMessages();
  }
}

// A child whose structure relation has one of the session's special expand
// modes needs an update exactly when its parent, the state's main node, has a
// CATIA file in PDM that may be edited.
TEST_F(SyncNodesMainChild, ASpecialExpandModeNeedsAnUpdateWhenTheParentFileMayBeEdited) {
  KDNSessionAttrs Session = NodeSession();
  Session.push_back({"SpecialDocStructRelExpandModes", "Released|Latest"});
  ASSERT_EQ(S_OK, KDNStoreSession(Session));
  const struct {
    const char* what;
    bool parentFile;
    int editAllowed;  // -1: no entry
    unsigned char needed;
  } Rows[] = {
      {"parent file may be edited", true, 1, TRUE},
      {"parent file may not be edited", true, 0, FALSE},
      {"parent file not in PDM", false, 1, FALSE},
  };
  for (const auto& Row : Rows) {
    KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
    KDNMainPsnNodeForSync* pMain = nullptr;
    ASSERT_EQ(S_OK, State.GetMainPsnNodeForSyncPtr(&pMain));
    SyncNdObj* pParentFile = nullptr;
    const KDNIPdmNode_var spParentFile = SyncNdObj::Make("F-ASM", "CAD Assembly", &pParentFile);
    pParentFile->m_iEditAllowed = Row.editAllowed;
    if (Row.parentFile) {
      KDNPdmNodeForSync* pFile = nullptr;
      ASSERT_EQ(S_OK, pMain->GetPdmNodesForSync(nullptr, &pFile));
      ASSERT_EQ(S_OK, pFile->SetStatus(KDN_PDM_STATUS_EXISTING, "CAD Assembly", "", spParentFile));
    }
    SyncNdProduct* pChild = nullptr;
    const CATIProduct_var spChild = SyncNdProduct::Make("C", &pChild);
    SyncNdObj* pChildFile = nullptr;
    pChild->m_spFile = SyncNdObj::Make("F-C", "CAD Part", &pChildFile);
    pChildFile->m_KdnInfo[Str(KDNPdmSessionUtil::GetCatiaPartNumberAttr())] = "C";
    SyncNdRel* pRel = nullptr;
    pChild->m_spStrucRel = SyncNdRel::Make("R-C", "Doc Structure", spParentFile, pChild->m_spFile, &pRel);
    pRel->m_KdnInfo["KdnExpandMode"] = "Released";
    CATListValCATUnicodeString RelatedKeys;
    RelatedKeys.Append("F-C");
    ChildNode Node;
    ASSERT_EQ(S_OK, Node.BuildFromChildPsnNode(spChild, RelatedKeys, FALSE)) << Row.what;
    unsigned char bNeeded = 7, bCreate = 7;
    CATListValCATUnicodeString Actions;
    EXPECT_EQ("ok", Outcome(Node.NeedsPdmUpdate(&bNeeded, &Actions, &bCreate, &State))) << Row.what;
    EXPECT_EQ(Row.needed, bNeeded) << Row.what;
  }
}

}  // namespace kdn_sync_nodes_main_child_test
