// The CATIA files a part consists of: the referenced-file node, the list the
// state collects of them (each part number once), and the PDM keys of the
// CATIA-file objects related to the part.

#include <gtest/gtest.h>

#include <string>

#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "SyncRefFilesTestSupport.h"
#include "SyncStateFakes.h"

namespace sync_rf {

using kdn_test::Outcome;
using Access = KDNSyncRefFilesTestAccess;

// A main node standing for that product, its file record EXISTING with the
// file node when one is given.
class SyncRfMainNode : public KDNMainPsnNodeForSync {
 public:
  SyncRfMainNode(const CATIProduct_var& spProduct, const KDNIPdmNode_var& spFile)
      : KDNMainPsnNodeForSync(KDNIPdmUpdCtx_var(), FALSE) {
    m_spIProduct = spProduct;
    if (!!spFile) m_FilePdmNodeForSync.SetStatus(KDN_PDM_STATUS_EXISTING, "CAD Part", "", spFile);
  }
};

// A product of a clean document that offers no link to PDM.
class SyncRfUnlinkedProduct : public KDNProductFake, public KDNStubPsnNode {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber) {
    return KDNProductFake::Hold(new SyncRfUnlinkedProduct(), iPartNumber);
  }
  HRESULT DocumentIsDirty(CATBoolean* pbIsDirty) override { return kdn_test::Answer(pbIsDirty, 0); }
};
CATImplementClass(SyncRfUnlinkedProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, SyncRfUnlinkedProduct);
CATImplementBOA(KDNIPsnNode, SyncRfUnlinkedProduct);

std::string Key(const KDNPdmNodeForSync& Record) {
  KDNIPdmNode_var spNode;
  return Record.PdmNodeExists() && SUCCEEDED(Record.GetPdmNode(&spNode)) ? spNode->GetPdmKey().ConvertToStdString()
                                                                          : "-";
}

class SyncRefFiles : public SyncRfTest {
 protected:
  // The part numbers of the list's products and the keys of their file
  // records: "M:F-M A:F-A".
  static std::string Files(const CATListValKDNRefCatiaFileNodeForSync& List) {
    std::string s;
    for (int i = 1; i <= List.Size(); i++)
      s += (s.empty() ? "" : " ") + Access::Product(List[i])->GetPartNumber().ConvertToStdString() + ":" +
           Key(Access::FileRecord(List[i]));
    return s;
  }
};

TEST_F(SyncRefFiles, ANodeTakesTheProductAndTheFileRecordAndEqualsByItsPdmFile) {
  KDNRefCatiaFileNodeForSync Node{KDNIPdmUpdCtx_var()};
  KDNPdmNodeForSync FileRecord("filePdmNodeForSync");
  EXPECT_EQ("NoInterfaceERR_1002 spIProduct", Outcome(Node.Build(CATIProduct_var(), FileRecord)));

  // Without a PDM file the node equals nothing, a copy of itself included.
  const CATIProduct_var spProduct = SyncRfProduct::Make("P");
  ASSERT_EQ(S_OK, Node.Build(spProduct, FileRecord));
  EXPECT_TRUE(Access::Product(Node) == spProduct);
  EXPECT_EQ(KDN_PDM_STATUS_INVALID, Access::FileRecord(Node).GetPdmStatus());
  CATListValKDNRefCatiaFileNodeForSync List;
  List.Append(Node);
  EXPECT_EQ(0, List.Locate(Node));
  EXPECT_FALSE(Node == KDNRefCatiaFileNodeForSync(Node));
  List.RemoveValue(Node);
  EXPECT_EQ(1, List.Size());
  KDNIPdmNode_var spNode;
  EXPECT_NE("ok", Outcome(Node.GetPdmNode(&spNode)));
  EXPECT_EQ("AssertionFailedERR_1003 pspIPdmNode != NULL", Outcome(Node.GetPdmNode(nullptr)));

  // The record's status, class and node are taken over; the same PDM file
  // makes two nodes equal whatever their products.
  const KDNIPdmNode_var spFile = SyncRfObjNode::Make("F-1");
  ASSERT_EQ(S_OK, FileRecord.SetStatus(KDN_PDM_STATUS_EXISTING, "CAD Part", "info", spFile));
  ASSERT_EQ(S_OK, Node.Build(spProduct, FileRecord));
  EXPECT_EQ(KDN_PDM_STATUS_EXISTING, Access::FileRecord(Node).GetPdmStatus());
  EXPECT_EQ("CAD Part", Access::FileRecord(Node).GetPdmClassString().ConvertToStdString());
  ASSERT_EQ(S_OK, Node.GetPdmNode(&spNode));
  EXPECT_TRUE(spNode == spFile);
  KDNRefCatiaFileNodeForSync Other{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, Other.Build(SyncRfProduct::Make("Q"), FileRecord));
  EXPECT_TRUE(Node == Other);
  List.Append(Other);
  EXPECT_EQ(2, List.Locate(Node));

  EXPECT_EQ("NoInterfaceERR_1002 spIProduct", Outcome(Node.RenameDesignTablesFromPdm(CATIProduct_var())));
  EXPECT_EQ(S_OK, Node.RenameDesignTablesFromPdm(spProduct)) << "nothing named by PDM";
}

TEST_F(SyncRefFiles, ANodeSortsTheDesignTablesOfADirtyDocument) {
  SyncRfProduct* pProduct = nullptr;
  const CATIProduct_var spProduct = SyncRfProduct::Make("P", &pProduct);
  WriteExMapFile("Sheet.xls", "x");
  pProduct->AddTable(ExMapFile("Sheet.xls").string());
  KDNRefCatiaFileNodeForSync Node{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, Node.Build(spProduct, KDNPdmNodeForSync("filePdmNodeForSync")));
  EXPECT_EQ(0, Access::List(Access::Mgr(Node), 0).Size()) << "not dirty";
  pProduct->m_bDirty = true;
  ASSERT_EQ(S_OK, Node.Build(spProduct, KDNPdmNodeForSync("filePdmNodeForSync")));
  EXPECT_EQ(1, Access::List(Access::Mgr(Node), 0).Size()) << "a new design table";
  EXPECT_EQ("NoInterfaceERR_1002 spPsnNode",
            Outcome(Node.Build(SyncStBareProduct::Make("Bare"), KDNPdmNodeForSync("filePdmNodeForSync"))));
}

// The main file, then the files of the child product nodes when the session
// works in BOM mode or the schema asks for them, each part number once.
TEST_F(SyncRefFiles, TheListHoldsTheMainFileAndTheChildFilesOncePerPartNumber) {
  const struct {
    const char* setting;  // "HandleAuxFilesAtUpdate", nullptr: absent
    bool bom;
    const char* files;
  } Rows[] = {{nullptr, false, "M:F-M"},
              {"false", false, "M:F-M"},
              {"", false, "M:F-M"},
              {"TRUE", false, "M:F-M"},
              {"true", false, "M:F-M A:F-A1 B:-"},
              {nullptr, true, "M:F-M A:F-A1 B:-"}};
  for (const auto& Row : Rows) {
    const std::string Case = std::string(Row.setting ? Row.setting : "(absent)") + (Row.bom ? " BOM" : "");
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseDesignTables", "true"}, {"UseBomPartStructure", Row.bom ? "true" : ""}}));
    m_SchemaXml = kdn_current_schema_test::SchemaXml();
    m_SchemaXml.Replace("/tmp/kdn-minimal-xmap", m_ExMap.string()).Add(kSessionSettings);
    if (Row.setting)
      m_SchemaXml.Add(std::string("<settings><setting name=\"HandleAuxFilesAtUpdate\" value=\"") + Row.setting +
                      "\"/></settings>");
    InstallSchema();

    KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), Row.bom ? TRUE : FALSE);
    Access::SetMainNode(State, SyncRfMainNode(SyncRfProduct::Make("M"), SyncRfObjNode::Make("F-M")));
    const auto Aux = [&](const CATIProduct_var& spProduct, const char* iFileKey) {
      SyncStNode* pNode = new SyncStNode();
      pNode->Product(spProduct);
      KDNPdmNodeForSync* pFile = nullptr;
      pNode->GetPdmNodesForSync(nullptr, &pFile, nullptr);
      if (iFileKey) pFile->SetStatus(KDN_PDM_STATUS_EXISTING, "CAD Part", "", SyncRfObjNode::Make(iFileKey));
      Access::AddAuxNode(State, pNode);
    };
    Aux(SyncRfProduct::Make("A"), "F-A1");
    Aux(CATIProduct_var(), "F-X");  // a removed child: no product
    Aux(SyncRfProduct::Make("A"), "F-A2");
    Aux(SyncRfProduct::Make("M"), "F-M2");
    Aux(SyncRfProduct::Make("B"), nullptr);
    CATListValKDNRefCatiaFileNodeForSync List;
    List.Append(KDNRefCatiaFileNodeForSync(KDNIPdmUpdCtx_var()));
    ASSERT_EQ(S_OK, Access::RefFiles(State, &List)) << Case;
    EXPECT_EQ(Row.files, Files(List)) << Case;
  }
}

TEST_F(SyncRefFiles, TheListFailsOnAMainNodeWithoutProductAndOnAnUnlinkedChild) {
  {
    // The main product's part number is read even when only the main file
    // is referenced: an unlinked main product fails after its file was added.
    KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
    Access::SetMainNode(State, SyncRfMainNode(SyncRfUnlinkedProduct::Make("Main"), SyncRfObjNode::Make("F-M")));
    CATListValKDNRefCatiaFileNodeForSync List;
    EXPECT_EQ("NoInterfaceERR_1002 spILinkToKdnOnMainPsnNode", Outcome(Access::RefFiles(State, &List)));
    EXPECT_EQ(1, List.Size());
  }
  m_SchemaXml.Add("<settings><setting name=\"HandleAuxFilesAtUpdate\" value=\"true\"/></settings>");
  InstallSchema();
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
  CATListValKDNRefCatiaFileNodeForSync List;
  EXPECT_EQ("AssertionFailedERR_1003 pRefCatiaFileNodesForSync != NULL", Outcome(Access::RefFiles(State, nullptr)));
  EXPECT_EQ("NoInterfaceERR_1002 spIProductOnMainPsnNode", Outcome(Access::RefFiles(State, &List)));

  // The files appended before the failure stay.
  Access::SetMainNode(State, SyncRfMainNode(SyncRfProduct::Make("M"), SyncRfObjNode::Make("F-M")));
  Access::AddAuxNode(State, &(new SyncStNode())->Product(SyncStUnlinkedProduct::Make("Part")));
  EXPECT_EQ("NoInterfaceERR_1002 spILinkToKdnOnAuxPsnNode", Outcome(Access::RefFiles(State, &List)));
  EXPECT_EQ("M:F-M", Files(List));
}

// The keys of the CATIA-file objects related to the part, in the order found.
TEST_F(SyncRefFiles, RelatedKeysOutsideBomModeAreTheRelatedCATPartsThenTheMainFile) {
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), FALSE);
  const auto Keys = [&State] {
    std::string s;
    const CATListValCATUnicodeString& List = Access::RelatedKeys(State);
    for (int i = 1; i <= List.Size(); i++) s += (s.empty() ? "" : " ") + List[i].ConvertToStdString();
    return s;
  };
  EXPECT_EQ("NoInterfaceERR_1002 spILinkToKdnOnPsnNodeRef", Outcome(Access::Related(State)));
  Access::SetMainProduct(State, SyncStUnlinkedProduct::Make("Part"));
  EXPECT_EQ("NoInterfaceERR_1002 spILinkToKdnOnPsnNodeRef", Outcome(Access::Related(State)));

  SyncRfProduct* pMain = nullptr;
  Access::SetMainProduct(State, SyncRfProduct::Make("M", &pMain));
  EXPECT_EQ(S_OK, Access::Related(State)) << "no PDM file";
  EXPECT_EQ("", Keys());

  SyncRfObjNode* pFile = nullptr;
  pMain->m_spFile = SyncRfObjNode::Make("F-M", nullptr, &pFile);
  pFile->m_RightNodes["Doc Struct"] = {CATBaseUnknown_var(SyncRfObjNode::Make("F-1")),
                                       CATBaseUnknown_var(SyncRfObjNode::Make("F-2"))};
  EXPECT_EQ(S_OK, Access::Related(State));
  EXPECT_EQ("F-1 F-2 F-M", Keys());
  // The list is only ever appended to.
  EXPECT_EQ(S_OK, Access::Related(State));
  EXPECT_EQ("F-1 F-2 F-M F-1 F-2 F-M", Keys());
}

TEST_F(SyncRefFiles, RelatedKeysInBomModeComeFromThePartOrFallBackToTheFile) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"},
                                   {"UseNonBom3DCadDocs", "true"},
                                   {"CATPartType", "CAD Part"},
                                   {"CATProductType", "CAD Product"},
                                   {"CATDrawingType", "CAD Drawing"},
                                   {"CatiaDocStructRelType", "Doc Struct"},
                                   {"KdnPartToCadDocRelation", "Part To Doc"}}));
  KDNSynchronizePartState State(KDNIPdmUpdCtx_var(), TRUE);
  SyncRfProduct* pMain = nullptr;
  Access::SetMainProduct(State, SyncRfProduct::Make("M", &pMain));
  pMain->m_BomType = KDN_BOM_TYPE_BOM;
  SyncRfObjNode* pMainFile = nullptr;
  pMain->m_spFile = SyncRfObjNode::Make("F-M", nullptr, &pMainFile);

  // No product-structure node: nothing, the main file not looked at.
  EXPECT_EQ(S_OK, Access::Related(State));
  EXPECT_EQ(0, Access::RelatedKeys(State).Size());
  EXPECT_FALSE(pMain->m_bFileAsked);

  // A structure node that is no part and has no part over the part-to-file
  // relation: the file's keys as outside BOM mode.
  SyncRfObjNode* pStructure = nullptr;
  pMain->m_spStructure = SyncRfObjNode::Make("S-1", nullptr, &pStructure);
  EXPECT_EQ(S_OK, Access::Related(State));
  ASSERT_EQ(1, pStructure->m_Asked.size());
  EXPECT_EQ("Part To Doc", pStructure->m_Asked[0]);
  // The part over the relation: the most recent, of any class; the related
  // CATPart files: all of them, of the CATPart class only.
  EXPECT_EQ("1 TRUE [] FALSE", pStructure->m_AskedHow[0]);
  EXPECT_TRUE(pMain->m_bFileAsked);
  ASSERT_EQ(1u, pMainFile->m_AskedHow.size());
  EXPECT_EQ("Doc Struct", pMainFile->m_Asked[0]);
  EXPECT_EQ("0 TRUE [CAD Part] TRUE", pMainFile->m_AskedHow[0]);
  ASSERT_EQ(1, Access::RelatedKeys(State).Size());
  EXPECT_EQ("F-M", Access::RelatedKeys(State)[1].ConvertToStdString());

  // A part, directly or as the part its structure node's document belongs
  // to: the CATIA files PDM relates to that part, the main file not asked.
  m_SchemaXml.Add(
      "<partClasses baseClassName=\"Assembly\"><partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
      "</partClasses>"
      "<pdmTree name=\"Models\" displayName=\"Models\"><pdmTreeRel class=\"Part To Doc\" direction=\"LEFT_TO_RIGHT\">"
      "<pdmTreeObj class=\"CAD Part\"/></pdmTreeRel></pdmTree>"
      "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_A\">"
      "<getFilteredModelsForPart><pdmTreeRef name=\"Models\"/></getFilteredModelsForPart></object>"
      "<object name=\"CAD Part\" displayName=\"CAD Part\" icon=\"I_O\"/>"
      "<relation name=\"Part To Doc\" displayName=\"Part To Doc\" icon=\"I_R\" createAllowed=\"true\" "
      "expandAllowed=\"true\"/>");
  InstallSchema();
  SyncRfObjNode* pPart = nullptr;
  const KDNIPdmNode_var spPart = SyncRfObjNode::Make("P-1", nullptr, &pPart);
  pPart->m_usClass = "Assembly";
  for (const char* pcKey : {"F-2", "F-1"}) {
    SyncRfObjNode* pRelated = nullptr;
    const KDNIPdmNode_var spRelated = SyncRfObjNode::Make(pcKey, nullptr, &pRelated);
    pRelated->m_usClass = "CAD Part";
    pPart->m_RightNodes["Part To Doc"].push_back(CATBaseUnknown_var(spRelated));
    pPart->m_RightRels["Part To Doc"].push_back(
        CATBaseUnknown_var(SyncRfRelNode::Make((std::string("R-") + pcKey).c_str(), spRelated)));
  }
  const struct {
    const char* what;
    bool structureIsPart;
  } Rows[] = {{"the structure node is the part", true}, {"the structure node's document belongs to the part", false}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.what);
    KDNSynchronizePartState PartState(KDNIPdmUpdCtx_var(), TRUE);
    SyncRfProduct* pProduct = nullptr;
    Access::SetMainProduct(PartState, SyncRfProduct::Make("M", &pProduct));
    pProduct->m_BomType = KDN_BOM_TYPE_BOM;
    pProduct->m_spFile = SyncRfObjNode::Make("F-M");
    if (Row.structureIsPart) {
      pProduct->m_spStructure = spPart;
    } else {
      SyncRfObjNode* pDocument = nullptr;
      pProduct->m_spStructure = SyncRfObjNode::Make("S-2", nullptr, &pDocument);
      pDocument->m_RightNodes["Part To Doc"] = {CATBaseUnknown_var(spPart)};
    }
    ASSERT_EQ("ok", Outcome(Access::Related(PartState)));
    const CATListValCATUnicodeString& Keys = Access::RelatedKeys(PartState);
    std::string Found;
    for (int i = 1; i <= Keys.Size(); i++) Found += (Found.empty() ? "" : " ") + Keys[i].ConvertToStdString();
    EXPECT_EQ("F-2 F-1", Found);
    EXPECT_FALSE(pProduct->m_bFileAsked);
  }
}

}  // namespace sync_rf
