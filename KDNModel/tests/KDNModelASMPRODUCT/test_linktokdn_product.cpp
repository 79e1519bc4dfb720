// The link of a CATIA product to PDM: the part number for link, the walk
// down a PDM window's tree to the node of a product instance, and the round
// trip product -> PDM part -> tree node -> product over a real product
// document, the real load registry and a real PDM window tree.

#include <cstdint>
#include <filesystem>
#include <string>

#include "../../KDNModelASMPRODUCT.m/LocalInterfaces/KDNELinkToKdnOnASMPRODUCT.h"
#include "../KDNModelRepNodeCont/KDNRepTreeTestSupport.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
#include "CATListValKDNPartInstanceInfo.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToPsn.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNLoadManager.h"
#include "KDNPartInstanceInfo.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncWalkAnswers.h"

namespace linktokdn_product_test {

using kdn_model_pdm_test::KdnInfoXml;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

// A PDM window over TOP (PN TOP) -RA "Sub.1"-> SUB (PN SUB) -RC "Leaf.1"-> LEAF
// (PN LEAF), in a BOM session; a product document whose root product is TOP.
class LinkToKdnTest : public RepTreeTest {
 protected:
  void SetUp() override {
    RepTreeTest::SetUp();
    g_KDNLoadManager.Init();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"},
                                     {"BomPartStructRelType", "Part BOM"},
                                     {"CatiaDocStructRelType", "Part Document"},
                                     {"CadDocStructMainClass", "Part Document"},
                                     {"UseNonBom3DCadDocs", "false"}}));
    auto Part = [](const char* iKey, const char* iPartNumber) {
      return TreeObj(iKey, "Assembly", KdnInfoXml({{"CatiaPartNumber", iPartNumber}}));
    };
    ASSERT_EQ(S_OK, Read(Part("TOP", "TOP") + Part("SUB", "SUB") + Part("LEAF", "LEAF") +
                         TreeRel("RA", "TOP", "SUB", KdnInfoXml({{"CatiaInstanceName", "Sub.1"}})) +
                         TreeRel("RC", "SUB", "LEAF", KdnInfoXml({{"CatiaInstanceName", "Leaf.1"}}))));
    m_spCont = NewCont();
    const CATListValKDNNodeRelationInfo Bom = kdn_rep_tree_test::Relations({{"Part BOM", "LEFT_TO_RIGHT"}});
    Stamp({"TOP", "SUB", "LEAF", "RA", "RC"});
    ASSERT_EQ(S_OK, m_spCont->UpdateRepTrees(Pdm("TOP"), &Bom, FALSE, NULL, NULL, TRUE));

    ASSERT_TRUE(SUCCEEDED(CATDocumentServices::New("Product", m_pDocument)));
    CATIDocRoots_var spRoots(m_pDocument);
    ASSERT_TRUE(!!spRoots);
    CATListValCATBaseUnknown_var* pRoots = spRoots->GiveDocRoots();
    ASSERT_TRUE(pRoots && pRoots->Size() > 0);
    m_spRoot = (*pRoots)[1];
    delete pRoots;
    ASSERT_TRUE(!!m_spRoot);
    m_spRoot->SetPartNumber("TOP");
  }
  void TearDown() override {
    m_spRoot = NULL_var;
    if (m_pDocument) CATDocumentServices::Remove(*m_pDocument);
    m_pDocument = nullptr;
    m_spCont = NULL_var;
    g_KDNLoadManager.Init();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    RepTreeTest::TearDown();
  }
  static KDNELinkToKdnOnASMPRODUCT* Ext(const CATIProduct_var& spProduct) {
    KDNILinkToKdn_var spLink(spProduct);
    KDNILinkToKdn* pLink = spLink;
    return dynamic_cast<KDNELinkToKdnOnASMPRODUCT*>(pLink);
  }
  static std::string KeyOfRep(const KDNIRepNode_var& spRep) {
    CATListValCATBaseUnknown_var One;
    One.Append(spRep);
    return kdn_rep_tree_test::PdmKeys(One);
  }
  static KDNPartInstanceInfo Level(const char* iParentPartNumber, const char* iInstanceName) {
    KDNPartInstanceInfo Info;
    Info.SetInstanceInfo(iParentPartNumber, iInstanceName, FALSE);
    return Info;
  }

  KDNIRepNodeCont_var m_spCont;
  CATDocument* m_pDocument = nullptr;
  CATIProduct_var m_spRoot;
};

TEST_F(LinkToKdnTest, TheWalkDownTheWindowReachesTheRelationNodeOfTheInstanceOrFailsPlainly) {
  KDNELinkToKdnOnASMPRODUCT* pExt = Ext(m_spRoot);
  ASSERT_NE(nullptr, pExt);
  struct Row {
    const char* name;
    std::vector<std::pair<const char*, const char*>> path;
    const char* target;  // "" for a plain failure
  } Rows[] = {
      {"empty path: the root itself", {}, "TOP"},
      {"one level", {{"TOP", "Sub.1"}}, "RA"},
      {"two levels", {{"TOP", "Sub.1"}, {"SUB", "Leaf.1"}}, "RC"},
      {"parent part number differs", {{"OTHER", "Sub.1"}}, ""},
      {"instance name unknown (renamed in CATIA)", {{"TOP", "Sub.9"}}, ""},
      {"second level under the wrong parent", {{"TOP", "Sub.1"}, {"TOP", "Leaf.1"}}, ""},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    CATListValKDNPartInstanceInfo Path;
    for (const auto& Entry : r.path) Path.Append(Level(Entry.first, Entry.second));
    KDNIRepNode_var spTarget;
    const HRESULT hr = pExt->GetTargetProdStrucRepNode(RepOf(m_spCont, "TOP"), Path, &spTarget);
    if (*r.target) {
      ASSERT_EQ(S_OK, hr);
      EXPECT_EQ(r.target, KeyOfRep(spTarget));
    } else {
      EXPECT_TRUE(FAILED(hr));
      EXPECT_FALSE(HasError(hr)) << "not finding a node is no internal error";
    }
  }
}

// A non-BOM level starts at the part's main CATIA file, or at the part
// itself when it has none, and reads that node's part number like a BOM
// level: under another parent part the instance is not found, which is no
// fault.
TEST_F(LinkToKdnTest, ANonBomLevelReadsThePartNumberOfItsStartNode) {
  const std::string Models = "<getFilteredModelsForPart><pdmTreeRef name=\"Models\"/></getFilteredModelsForPart>";
  kdn_current_schema_test::SchemaXml Xml = kdn_model_pdm_test::PdmSchemaXml(
      "<pdmTree name=\"Models\">"
      "<pdmTreeRel class=\"Part Document\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"ProductDoc\">"
      "<pdmTreeObjPartToFileInfo partClass=\"Assembly|Component\" fileClass=\"ProductDoc\" fileType=\"Main\"/>"
      "</pdmTreeObj></pdmTreeRel></pdmTree>"
      "<object name=\"ProductDoc\" displayName=\"ProductDoc\" icon=\"I_KdnDoc\"/>");
  Xml.Replace("icon=\"I_KdnAssembly\"/>", "icon=\"I_KdnAssembly\">" + Models + "</object>");
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(Xml)));
  // Non-BOM CATIA documents in a BOM session: the file structure exists.
  KDNPdmSessionUtil::ReleaseSessionState();
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"},
                                   {"BomPartStructRelType", "Part BOM"},
                                   {"CatiaDocStructRelType", "CAD Structure"},
                                   {"CadDocStructMainClass", "CAD Structure"},
                                   {"KdnPartToCadDocRelation", "Part Document"},
                                   {"UseNonBom3DCadDocs", "true"}}));
  ASSERT_EQ(S_OK, Read(TreeObj("NB", "Assembly", KdnInfoXml({{"CatiaPartNumber", "NB"}}))));
  const KDNIRepNodeCont_var spCont = NewCont();
  const KDNIRepNode_var spPart = Rep(spCont, Pdm("NB"));
  ASSERT_TRUE(!!spPart);
  KDNELinkToKdnOnASMPRODUCT* pExt = Ext(m_spRoot);
  ASSERT_NE(nullptr, pExt);
  KDNPartInstanceInfo NonBom;
  NonBom.SetInstanceInfo("OTHER", "Sub.1", TRUE);
  KDNIRepNode_var spChild;
  const HRESULT hr = pExt->ExpandToChildPart(spPart, NonBom, &spChild);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_FALSE(HasError(hr)) << "not finding a node is no internal error";
}

TEST_F(LinkToKdnTest, ThePartNumberForLinkFollowsRenamesAndTheNumberSetAtLoad) {
  const KDNILinkToKdn_var spLink(m_spRoot);
  ASSERT_TRUE(!!spLink);
  struct Step {
    const char* name;
    const char* rename;  // nullptr: keep
    const char* setAtLoad;
    const char* expected;
    CATBoolean changed;
  } Steps[] = {
      {"first read", nullptr, nullptr, "TOP", FALSE},
      {"read again", nullptr, nullptr, "TOP", FALSE},
      {"renamed in CATIA", "TOP2", nullptr, "TOP2", TRUE},
      {"read after the rename", nullptr, nullptr, "TOP2", FALSE},
      {"loaded under the current number", nullptr, "TOP2", "TOP2", FALSE},
      // The number set at load differs from the product's: changed on every
      // read until it is set again.
      {"renamed after load", "TOP3", nullptr, "TOP3", TRUE},
      {"read again after load", nullptr, nullptr, "TOP3", TRUE},
      // Loaded under another number: the product is renamed to it, which
      // the next read sees as a rename.
      {"loaded under another number", nullptr, "TOP4", "TOP4", TRUE},
      {"read after the load renamed it", nullptr, nullptr, "TOP4", FALSE},
  };
  for (const Step& s : Steps) {
    SCOPED_TRACE(s.name);
    if (s.rename) m_spRoot->SetPartNumber(s.rename);
    if (s.setAtLoad) ASSERT_EQ(S_OK, spLink->SetCatiaPartNumberForLink(s.setAtLoad));
    CATUnicodeString usPartNumber;
    CATBoolean bChanged = 2;
    ASSERT_EQ(S_OK, spLink->GetCatiaPartNumberForLink(&usPartNumber, FALSE, &bChanged));
    EXPECT_EQ(s.expected, usPartNumber.ConvertToStdString());
    EXPECT_EQ(s.changed, bChanged);
    EXPECT_EQ(s.expected, m_spRoot->GetPartNumber().ConvertToStdString()) << "the product's own part number";
  }
  // Required outputs and arguments.
  EXPECT_TRUE(FAILED(spLink->GetCatiaPartNumberForLink(NULL, FALSE, NULL)));
  EXPECT_TRUE(FAILED(spLink->SetCatiaPartNumberForLink("")));
}

// With independent native file names the server may give the object another
// part number while its file keeps the name it had at load: the product,
// renamed to the new number, is then no change of its part number for link.
// Only the PDM file that carries the new number under the old file name
// makes it so; outside independent names the rename stays a change.
TEST_F(LinkToKdnTest, ARenameWhoseFileKeepsItsIndependentNameIsNoChange) {
  const std::filesystem::path Folder =
      std::filesystem::temp_directory_path() /
      ("kdn-linkindependent-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  struct Row {
    const char* name;
    const char* independent;
    const char* pdmFileName;  // the file name PDM holds for the new number
    CATBoolean changed;        // on the read after the rename was seen
  } Rows[] = {
      {"independent names, the file keeps the name of the load", "true", "TOP.CATProduct", FALSE},
      {"independent names, the file renamed as well", "true", "TOP2.CATProduct", TRUE},
      {"names from the part number", "false", "TOP.CATProduct", TRUE},
  };
  // PDM's class of CATProduct files (only the file object below is read
  // under this schema).
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml(
      "<object name=\"CATProduct\" displayName=\"CATProduct\" icon=\"I_KdnDocument\"/>"))));
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    iRow++;
    // The session's CATIA file classes are read anew.
    KDNPdmSessionUtil::ReleaseSessionState();
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"},
                                     {"BomPartStructRelType", "Part BOM"},
                                     {"CatiaDocStructRelType", "Part Document"},
                                     {"CadDocStructMainClass", "Part Document"},
                                     {"UseNonBom3DCadDocs", "false"},
                                     {"CATProductType", "CATProduct"},
                                     {"CATPartType", "CATPart"},
                                     {"CATDrawingType", "CATDrawing"},
                                     {"IndependentNativeFileName", r.independent}}));
    g_KDNLoadManager.Init();
    const std::string Key = "FT" + std::to_string(iRow);
    ASSERT_EQ(S_OK, Read(TreeObj(Key.c_str(), "CATProduct",
                                 KdnInfoXml({{"CatiaFileName", r.pdmFileName},
                                             {"CatiaPartNumber", "TOP2"},
                                             {"KdnPdmFileObjInfo", "TOP2/CATProduct"},
                                             {"KdnHasFile", "true"}}))));
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddCatiaFilePdmItem(Pdm(Key), nullptr, "TOP2", KDNIPdmNode_var(), nullptr));

    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pDocument));
    CATIDocRoots_var spRoots(pDocument);
    ASSERT_TRUE(!!spRoots);
    CATListValCATBaseUnknown_var* pRoots = spRoots->GiveDocRoots();
    ASSERT_TRUE(pRoots && pRoots->Size() > 0);
    CATIProduct_var spProduct = (*pRoots)[1];
    delete pRoots;
    ASSERT_TRUE(!!spProduct);
    spProduct->SetPartNumber("TOP");
    const std::filesystem::path RowFolder = Folder / std::to_string(iRow);
    std::filesystem::create_directories(RowFolder);
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (RowFolder / "TOP.CATProduct").string().c_str()));

    const KDNILinkToKdn_var spLink(spProduct);
    ASSERT_TRUE(!!spLink);
    ASSERT_EQ(S_OK, spLink->SetCatiaPartNumberForLink("TOP"));
    CATUnicodeString usPartNumber;
    CATBoolean bChanged = 2;
    ASSERT_EQ(S_OK, spLink->GetCatiaPartNumberForLink(&usPartNumber, FALSE, &bChanged));
    EXPECT_EQ("TOP", usPartNumber.ConvertToStdString());
    EXPECT_EQ(FALSE, bChanged);
    // The server's new number reaches the product.
    spProduct->SetPartNumber("TOP2");
    ASSERT_EQ(S_OK, spLink->GetCatiaPartNumberForLink(&usPartNumber, FALSE, &bChanged));
    EXPECT_EQ("TOP2", usPartNumber.ConvertToStdString());
    EXPECT_EQ(TRUE, bChanged) << "the rename itself is seen once";
    bChanged = 2;
    ASSERT_EQ(S_OK, spLink->GetCatiaPartNumberForLink(&usPartNumber, FALSE, &bChanged));
    EXPECT_EQ("TOP2", usPartNumber.ConvertToStdString());
    EXPECT_EQ(r.changed, bChanged);
    spProduct = NULL_var;
    CATDocumentServices::Remove(*pDocument);
  }
  std::error_code Ignored;
  std::filesystem::remove_all(Folder, Ignored);
}

// The CATIA file of a reference is its file-structure node; a file that
// carries another part number than the product's, or none that PDM knows,
// differs. Doubt (no part number on the file) counts as equal.
TEST_F(LinkToKdnTest, AReferencesFileStructureNodeIsItsFileAndDiffersByItsPartNumber) {
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml(
      "<object name=\"CATProduct\" displayName=\"CATProduct\" icon=\"I_KdnDocument\"/>"))));
  // The session's CATIA file classes are read anew.
  KDNPdmSessionUtil::ReleaseSessionState();
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"},
                                   {"BomPartStructRelType", "Part BOM"},
                                   {"CatiaDocStructRelType", "Part Document"},
                                   {"CadDocStructMainClass", "Part Document"},
                                   {"UseNonBom3DCadDocs", "false"},
                                   {"CATProductType", "CATProduct"},
                                   {"CATPartType", "CATPart"},
                                   {"CATDrawingType", "CATDrawing"}}));
  struct Row {
    const char* name;
    const char* filePartNumber;  // nullptr: no file registered; "": none on the file
    CATBoolean exists;
    CATBoolean differs;
  } Rows[] = {
      {"no file in PDM", nullptr, FALSE, TRUE},
      {"the product's part number", "TOP", TRUE, FALSE},
      {"another part number", "OTHER", TRUE, TRUE},
      {"no part number on the file", "", TRUE, FALSE},
  };
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    g_KDNLoadManager.Init();
    const std::string Key = "FS" + std::to_string(++iRow);
    if (r.filePartNumber) {
      ASSERT_EQ(S_OK, Read(TreeObj(Key.c_str(), "CATProduct",
                                   KdnInfoXml({{"CatiaFileName", "TOP.CATProduct"},
                                               {"CatiaPartNumber", r.filePartNumber},
                                               {"KdnPdmFileObjInfo", "TOP/CATProduct"},
                                               {"KdnVersion", "1"},
                                               {"KdnHasFile", "true"}}))));
      ASSERT_EQ(S_OK, g_KDNLoadManager.AddCatiaFilePdmItem(Pdm(Key), nullptr, "TOP", KDNIPdmNode_var(), nullptr));
    }
    const KDNILinkToKdn_var spLink(m_spRoot);
    ASSERT_TRUE(!!spLink);
    CATBoolean bExists = 2, bDiffers = 2;
    KDNIPdmNode_var spFile;
    ASSERT_EQ(S_OK, spLink->FileStrucPdmNodeExists(&bExists, &spFile, &bDiffers));
    EXPECT_EQ(r.exists, bExists);
    EXPECT_EQ(r.differs, bDiffers);
    if (r.exists) {
      ASSERT_TRUE(!!spFile);
      EXPECT_EQ(Key, spFile->GetPdmKey().ConvertToStdString());
    }
  }
  const KDNILinkToKdn_var spLink(m_spRoot);
  EXPECT_TRUE(FAILED(spLink->FileStrucPdmNodeExists(NULL, NULL, NULL)));
}

// A structure relation found for an instance under its instance name is the
// instance's only when its child part carries the instance's part number, or
// the instance's original (multishape) part number.
TEST_F(LinkToKdnTest, AStructureRelationOfAnotherPartIsAcceptedOnlyByTheOriginalPartNumber) {
  KDNELinkToKdnOnASMPRODUCT* pExt = Ext(m_spRoot);
  ASSERT_NE(nullptr, pExt);
  const KDNIPdmRelNode_var spRelation(Pdm("RA"));  // its child part: SUB
  ASSERT_TRUE(!!spRelation);
  struct Row {
    const char* name;
    const char* partNumber;    // of the instance's reference
    const char* origPartNumber;  // multishape "OP"; nullptr: none
    bool accepted;
  } Rows[] = {
      {"same part number", "SUB", nullptr, true},
      {"another part number", "SUB2", nullptr, false},
      {"another part number, original part number of the child", "SUB3", "SUB", true},
      {"another part number, another original part number", "SUB4", "OTHER", false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    const CATIProduct_var spInstance = m_spRoot->AddProduct(CATUnicodeString(r.partNumber));
    ASSERT_TRUE(!!spInstance);
    if (r.origPartNumber) {
      const KDNIPsnNode_var spPsnNode(spInstance);
      ASSERT_TRUE(!!spPsnNode);
      ASSERT_EQ(S_OK, spPsnNode->SetMultishapeAttr("OP", r.origPartNumber, FALSE));
    }
    KDNIPdmRelNode_var spAccepted = spRelation;
    KDNIPdmObjNode_var spChild(Pdm("LEAF"));
    const HRESULT hr = pExt->GetKdnStructureNodes(spInstance, spRelation, &spAccepted, &spChild);
    if (r.accepted) {
      ASSERT_EQ(S_OK, hr);
      EXPECT_EQ("RA", KeyOf(spAccepted));
      EXPECT_EQ("SUB", KeyOf(spChild));
    } else {
      EXPECT_TRUE(FAILED(hr));
      EXPECT_FALSE(HasError(hr)) << "a relation of another part is no internal error";
      EXPECT_TRUE(!spAccepted && !spChild) << "nothing of the rejected relation is handed out";
    }
  }
}

// An instance finds the structure relation registered for its father's part
// number and its instance name, when the relation's child carries its part
// number; otherwise the PDM part of its own part number stands for it. A
// relation of another part hands nothing of itself out, also not to a caller
// whose handles still hold an earlier product's nodes.
TEST_F(LinkToKdnTest, AnInstanceIsFoundByItsStructureRelationElseByItsPart) {
  struct Row {
    const char* name;
    const char* partNumber;   // of the instance's reference
    bool bRelation;           // RA registered for the instance
    const char* registeredPart;  // part registered by part number; nullptr: none
    const char* expected;     // "node/part", "" for not found
  } Rows[] = {
      {"relation of its own part", "SUB", true, nullptr, "RA/SUB"},
      {"relation and part: the relation wins", "SUB", true, "SUB", "RA/SUB"},
      {"no relation: its part", "SUB", false, "SUB", "SUB/SUB"},
      {"relation of another part, no part of its own", "SUB2", true, nullptr, ""},
      {"nothing registered", "SUB", false, nullptr, ""},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    g_KDNLoadManager.Init();
    const CATIProduct_var spInstance = m_spRoot->AddProduct(CATUnicodeString(r.partNumber));
    ASSERT_TRUE(!!spInstance);
    if (r.bRelation)
      ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(Pdm("RA")), spInstance));
    if (r.registeredPart) ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(Pdm(r.registeredPart)));
    const KDNILinkToKdn_var spLink(spInstance);
    ASSERT_TRUE(!!spLink);

    const KDNIPdmNode_var spPreset(Pdm("LEAF"));
    CATBoolean bExists = 2;
    KDNIPdmNode_var spNode = spPreset;
    KDNIPdmObjNode_var spPart(spPreset);
    ASSERT_EQ(S_OK, spLink->ProdStrucPdmNodeExists(&bExists, &spNode, &spPart));
    const std::string Found = bExists ? KeyOf(spNode) + "/" + KeyOf(spPart) : std::string();
    EXPECT_EQ(r.expected, Found);
    EXPECT_EQ(*r.expected != 0, bExists == TRUE);
    if (!bExists) EXPECT_TRUE(spNode == spPreset) << "nothing found writes no node";

    // All corresponding nodes: the relation and its child, or the part
    // alone; nothing found empties the caller's handles.
    CATBoolean bExist = 2;
    KDNIPdmRelNode_var spRel(Pdm("RC"));
    KDNIPdmObjNode_var spObj(spPreset);
    ASSERT_EQ(S_OK, spLink->CorrespondingPdmNodesExist(&bExist, &spRel, &spObj, NULL));
    const std::string All =
        bExist ? (!spRel ? std::string("-") : KeyOf(spRel)) + "/" + (!spObj ? std::string("-") : KeyOf(spObj))
               : std::string();
    const std::string Expected = std::string(r.expected) == "SUB/SUB" ? "-/SUB" : r.expected;
    EXPECT_EQ(Expected, All);
    if (!bExist) EXPECT_TRUE(!spRel && !spObj) << "no earlier product's nodes are handed out";
  }
}

TEST_F(LinkToKdnTest, RoundTripFromTheProductToItsPdmPartAndTreeNodeAndBack) {
  // The registry links the part number to the PDM part, as a load does.
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(Pdm("TOP")));
  KDNELinkToKdnOnASMPRODUCT* pExt = Ext(m_spRoot);
  ASSERT_NE(nullptr, pExt);

  // Product -> PDM part.
  KDNIPdmObjNode_var spPart;
  ASSERT_EQ(S_OK, pExt->GetCorrespondingPartPdmObjNode(m_spRoot, &spPart));
  ASSERT_TRUE(!!spPart);
  EXPECT_EQ("TOP", KeyOf(spPart));

  // PDM part -> the tree node of the window that shows the product (the root
  // product: an empty path).
  KDNIRepNode_var spTreeNode;
  ASSERT_EQ(S_OK, pExt->GetTargetProdStrucRepNode(RepOf(m_spCont, "TOP"), CATListValKDNPartInstanceInfo(), &spTreeNode));
  EXPECT_EQ("TOP", KeyOfRep(spTreeNode));

  // Tree node -> the product, found in the loaded document by part number.
  const KDNILinkToPsn_var spBack(spTreeNode);
  ASSERT_TRUE(!!spBack);
  CATBoolean bExist = FALSE;
  CATListValCATBaseUnknown_var Products;
  ASSERT_EQ(S_OK, spBack->CorrespondingPsnNodesExist(&bExist, &Products, NULL));
  ASSERT_TRUE(bExist);
  ASSERT_EQ(1, Products.Size());
  EXPECT_TRUE(CATBaseUnknown_var(Products[1]) == CATBaseUnknown_var(m_spRoot));
  CATBoolean bOne = FALSE;
  CATIProduct_var spFirst;
  ASSERT_EQ(S_OK, spBack->CorrespondingPsnNodeExists(&bOne, &spFirst));
  EXPECT_TRUE(bOne);
  EXPECT_EQ(m_spRoot->GetPartNumber(), spFirst->GetPartNumber());

  // Renamed in CATIA: the product no longer finds its part, nor the tree
  // node the product.
  m_spRoot->SetPartNumber("RENAMED");
  KDNIPdmObjNode_var spNone;
  const HRESULT hr = pExt->GetCorrespondingPartPdmObjNode(m_spRoot, &spNone);
  EXPECT_TRUE(FAILED(hr) || !spNone);
  KDNErrorUtil::ForgetError(hr);
  bExist = TRUE;
  ASSERT_EQ(S_OK, spBack->CorrespondingPsnNodesExist(&bExist, NULL, NULL));
  EXPECT_FALSE(bExist);
}

// While a run keeps look-ups, the corresponding nodes of a product are asked
// once and given again until something they read changes: the registry's
// links, the product's part number, the PDM graph, and a node that enters
// its container after a look-up found its link without it.
TEST_F(LinkToKdnTest, KeptCorrespondingNodesFollowTheRegistryTheProductAndANodeThatArrives) {
  const KDNILinkToKdn_var spLink(m_spRoot);
  ASSERT_TRUE(!!spLink);
  auto PartOf = [&]() -> std::string {
    CATBoolean bExist = 2;
    KDNIPdmObjNode_var spPart;
    EXPECT_EQ(S_OK, spLink->CorrespondingPdmNodesExist(&bExist, NULL, &spPart, NULL));
    EXPECT_EQ(!!spPart, bExist == TRUE);
    CATBoolean bAny = 2;
    EXPECT_EQ(S_OK, spLink->CorrespondingPdmNodesExist(&bAny, NULL, NULL, NULL));
    EXPECT_EQ(bExist, bAny);
    return !spPart ? std::string() : KeyOf(spPart);
  };
  const KDNLoadManager::LookUpRun Run;
  EXPECT_EQ("", PartOf());
  EXPECT_EQ("", PartOf());
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(Pdm("TOP")));
  EXPECT_EQ("TOP", PartOf());
  EXPECT_EQ("TOP", PartOf());
  m_spRoot->SetPartNumber("RENAMED");
  EXPECT_EQ("", PartOf());
  m_spRoot->SetPartNumber("TOP");
  EXPECT_EQ("TOP", PartOf());

  // A part number linked to a node that is not in the container yet:
  // nothing found, then the node once it is read.
  CATBaseUnknown_var spLoose;
  ASSERT_EQ(S_OK, m_spPdmCont->CreatePdmObjNode("NEW", &spLoose, FALSE));
  const std::string NewXml = TreeObj("NEW", "Assembly", KdnInfoXml({{"CatiaPartNumber", "TOP2"}}));
  kdn_model_pdm_test::Rebind(spLoose, NewXml);
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(KDNIPdmNode_var(spLoose)));
  spLoose = NULL_var;
  m_spRoot->SetPartNumber("TOP2");
  EXPECT_EQ("", PartOf());
  EXPECT_EQ("", PartOf());
  ASSERT_EQ(S_OK, Read(NewXml));
  EXPECT_EQ("NEW", PartOf());
  EXPECT_EQ("NEW", PartOf());
}

// While the grouping walk keeps the links' answers, the product-structure
// node of a product is worked out once and given again until something it
// read changes; an answer of nothing found leaves the caller's handles as
// they were, as the answer worked out does.
TEST_F(LinkToKdnTest, TheWalksKeptStructureNodeFollowsTheRegistryAndTheProduct) {
  const KDNILinkToKdn_var spLink(m_spRoot);
  ASSERT_TRUE(!!spLink);
  const KDNIPdmNode_var spPreset(Pdm("SUB"));
  ASSERT_TRUE(!!spPreset);
  auto PartOf = [&]() -> std::string {
    CATBoolean bExists = 2;
    KDNIPdmNode_var spNode = spPreset;
    KDNIPdmObjNode_var spPart;
    EXPECT_EQ(S_OK, spLink->ProdStrucPdmNodeExists(&bExists, &spNode, &spPart));
    EXPECT_EQ(!!spPart, bExists == TRUE);
    if (!bExists) {
      EXPECT_TRUE(spNode == spPreset) << "nothing found writes no node";
      return std::string();
    }
    return KeyOf(spPart) + "/" + KeyOf(KDNIPdmObjNode_var(spNode));
  };
  const KDNLoadManager::LookUpRun Run;
  const KDNSyncWalkAnswers::Walk Walk;
  EXPECT_EQ("", PartOf());
  EXPECT_EQ("", PartOf());
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(Pdm("TOP")));
  EXPECT_EQ("TOP/TOP", PartOf());
  EXPECT_EQ("TOP/TOP", PartOf());
  m_spRoot->SetPartNumber("RENAMED");
  EXPECT_EQ("", PartOf());
  m_spRoot->SetPartNumber("TOP");
  EXPECT_EQ("TOP/TOP", PartOf());
  // The part number set at load drops what the walk kept.
  ASSERT_EQ(S_OK, spLink->SetCatiaPartNumberForLink("TOP"));
  EXPECT_EQ("TOP/TOP", PartOf());
  // The file node: none in this session, asked twice the same.
  for (int i = 0; i < 2; i++) {
    CATBoolean bFile = 2;
    KDNIPdmNode_var spFile = spPreset;
    EXPECT_EQ(S_OK, spLink->CatiaFilePdmNodeExists(&bFile, &spFile, FALSE));
    EXPECT_FALSE(bFile);
    EXPECT_TRUE(spFile == spPreset);
  }
}

}  // namespace linktokdn_product_test
