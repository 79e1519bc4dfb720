// Auxiliary CATIA files: the children of a part's main product whose file
// is a non-BOM file that the main file references in PDM get "IsAuxFile" in
// the load registry. Real PDM graph, PDM window tree, stand-in documents
// saved in the exchange folder and the real load registry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNSyncLocalFixture.h"
#include "KDNSyncUtilTestAccess.h"

namespace sync_auxfiles_test {

using kdn_model_pdm_test::Entries;
using kdn_model_pdm_test::KdnInfoXml;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;
using kdn_test::Outcome;

// The schema: the model tests' classes, the CATIA file classes, and the
// part files of an "Assembly": its "Part Document" relations to CATProducts
// give the main file.
kdn_current_schema_test::SchemaXml AuxFilesSchemaXml() {
  kdn_current_schema_test::SchemaXml Xml = kdn_rep_tree_test::CadFilesSchemaXml();
  Xml.Replace("<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_KdnAssembly\"/>",
              "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_KdnAssembly\">"
              "<getFilteredModelsForPart><pdmTreeRef name=\"PartFiles\"/></getFilteredModelsForPart></object>");
  Xml.Add(
      "<pdmTree name=\"PartFiles\" displayName=\"PartFiles\"><pdmTreeRel class=\"Part Document\" "
      "direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"CATProduct|CATPart\"><pdmTreeObjPartToFileInfo "
      "fileType=\"Main\" partClass=\"Assembly\" fileClass=\"CATProduct\"/></pdmTreeObj></pdmTreeRel></pdmTree>");
  return Xml;
}

// A relation of that class carrying an (empty) KdnInfo.
std::string Rel(const char* iKey, const char* iLeft, const char* iRight, const char*, const char* iClass) {
  return TreeRel(iKey, iLeft, iRight, KdnInfoXml({}), iClass);
}

std::string File(const char* iKey, const char* iClass, const char* iFileName, const Entries& iMore = {}) {
  Entries Info = {{"CatiaFileName", iFileName}};
  for (const auto& Entry : iMore) Info.push_back(Entry);
  return TreeObj(iKey, iClass, KdnInfoXml(Info));
}

// PDM (a BOM session that uses 2D CATProducts): the assembly TOP -B1-> the
// part P, whose main file F (MAIN.CATProduct, a 2D CATProduct) holds by
// "CAD Structure":
//   A1 AUX.CATPart    also held by the file G (no 2D CATProduct): non-BOM
//   A2 AUX.CATPart    a second object of that file name, non-BOM as well
//   D1 BOM.CATPart    held only by F: a BOM file
//   N1                a document that is no CATIA file
// CATIA: MAIN holding AUX.1, BOM.1, OTHER.1 (a file PDM does not reference
// from F) and NEW.1 (a document never saved).
class SyncAuxFilesTest : public SyncRepTreeTest {
 protected:
  void SetUp() override {
    SyncRepTreeTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(AuxFilesSchemaXml())));
    BomSession(true);
  }
  static void BomSession(bool iUse2DCatProduct) {
    Session({{"UseBomPartStructure", "true"},
             {"BomPartStructRelType", "Part BOM"},
             {"KdnPartToCadDocRelation", "Part Document"},
             {"Use2DCatProduct", iUse2DCatProduct ? "true" : "false"},
             {"2DCatPrdAttribute", "KdnIs2DCatPrd"}});
  }
  void TearDown() override {
    m_spMain = NULL_var;
    SyncRepTreeTest::TearDown();
  }
  void BuildPdm(bool iWithMainFile) {
    std::string Body = TreeObj("TOP", "Assembly", KdnInfoXml({{"CatiaPartNumber", "TOP"}})) +
                       TreeObj("P", "Assembly", KdnInfoXml({{"CatiaPartNumber", "MAIN"}})) +
                       TreeRel("B1", "TOP", "P", KdnInfoXml({{"CatiaInstanceName", "MAIN.1"}}), "Part BOM");
    if (iWithMainFile)
      Body += File("F", "CATProduct", "MAIN.CATProduct", {{"KdnIs2DCatPrd", "true"}}) +
              File("G", "CATProduct", "OTHERMAIN.CATProduct") + File("A1", "CATPart", "AUX.CATPart") +
              File("A2", "CATPart", "AUX.CATPart") + File("D1", "CATPart", "BOM.CATPart") +
              TreeObj("N1", "Document", KdnInfoXml({{"CatiaPartNumber", "N1"}})) + Rel("PD", "P", "F", "", "Part Document") +
              Rel("S1", "F", "A1", "", "CAD Structure") + Rel("S2", "F", "A2", "", "CAD Structure") +
              Rel("S3", "F", "D1", "", "CAD Structure") + Rel("S4", "F", "N1", "", "CAD Structure") +
              Rel("S5", "G", "A1", "", "CAD Structure");
    ASSERT_EQ(S_OK, Read(Body));
    std::vector<std::string> Keys = {"TOP", "P", "B1"};
    if (iWithMainFile)
      for (const char* pcKey : {"F", "G", "A1", "A2", "D1", "N1", "PD", "S1", "S2", "S3", "S4", "S5"})
        Keys.push_back(pcKey);
    const std::string Expected = iWithMainFile ? "TOP\n  B1 [Part BOM >]\n    P\n      PD [Part Document >]\n        F\n"
                                               : "TOP\n  B1 [Part BOM >]\n    P\n";
    ASSERT_EQ(Expected, Tree("TOP", Keys, {"Part BOM", "Part Document"}));
  }
  void BuildCatia() {
    const std::string Folder = m_Schema.ExMapDir() + "/";
    m_spMain = NewProduct("MAIN", &m_pMainDoc);
    for (const char* pcName : {"AUX", "BOM", "OTHER"}) {
      CATDocument* pDocument = nullptr;
      ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
      kdn_rep_tree_test::RootOf(pDocument)->SetPartNumber(pcName);
      ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (Folder + pcName + ".CATPart").c_str()));
      ASSERT_TRUE(!!m_spMain->AddProduct(kdn_rep_tree_test::RootOf(pDocument)));
    }
    CATDocument* pNew = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pNew));
    kdn_rep_tree_test::RootOf(pNew)->SetPartNumber("NEW");
    ASSERT_TRUE(!!m_spMain->AddProduct(kdn_rep_tree_test::RootOf(pNew)));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*m_pMainDoc, (Folder + "MAIN.CATProduct").c_str()));
  }
  // "<instance>=<IsAuxFile>" for each child of MAIN ("-" when the registry
  // holds nothing for its reference).
  std::string Marks() {
    std::string Text;
    CATListValCATBaseUnknown_var* pChildren = m_spMain->GetChildren("CATIProduct");
    for (int i = 1; pChildren && i <= pChildren->Size(); i++) {
      const CATIProduct_var spChild((*pChildren)[i]);
      CATUnicodeString usName;
      spChild->GetPrdInstanceName(usName);
      unsigned char bIsAuxFile = 9;
      const HRESULT hr = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spChild, &bIsAuxFile, NULL, FALSE);
      if (FAILED(hr)) kdn_test::ErrorTextOf(hr, "");
      Text += (i > 1 ? " " : "") + std::string(usName.ConvertToChar()) + "=" +
              (FAILED(hr) ? "-" : (bIsAuxFile ? "1" : "0"));
    }
    delete pChildren;
    return Text;
  }
  std::string Mark(const char* iKey) {
    return Outcome(KDNSyncUtilTestAccess::MarkAuxiliaryNodes(Node(iKey), m_spMain));
  }

  CATDocument* m_pMainDoc = nullptr;
  CATIProduct_var m_spMain;
};

// The part found from its own rep node and from the relation above it; only
// a child whose file is a non-BOM CATIA file of the main file is marked (a
// file name held by two PDM objects is one entry); the others are left as
// the registry has them. Without 2D CATProducts every file below the main
// file is non-BOM.
TEST_F(SyncAuxFilesTest, OnlyChildrenOfNonBomFilesOfTheMainFileAreMarked) {
  BuildPdm(true);
  BuildCatia();
  ASSERT_EQ("AUX.1=- BOM.1=- OTHER.1=- NEW.1=-", Marks());
  struct Row {
    const char* key;
    bool use2DCatProduct;
    const char* marks;
  } rows[] = {
      {"P", true, "AUX.1=1 BOM.1=- OTHER.1=- NEW.1=-"},
      {"B1", true, "AUX.1=1 BOM.1=- OTHER.1=- NEW.1=-"},
      {"P", false, "AUX.1=1 BOM.1=1 OTHER.1=- NEW.1=-"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.key) + (row.use2DCatProduct ? " with 2D CATProducts" : ""));
    BomSession(row.use2DCatProduct);
    g_KDNLoadManager.CleanAllHashtables();
    EXPECT_EQ("ok", Mark(row.key));
    EXPECT_EQ(row.marks, Marks());
  }
}

TEST_F(SyncAuxFilesTest, APartWithoutMainFileMarksNothing) {
  BuildPdm(false);
  BuildCatia();
  const std::string Before = Marks();
  EXPECT_EQ("ok", Mark("P"));
  EXPECT_EQ(Before, Marks());
}

// The rep node must lead to a part: a relation with other than one child,
// or an object that is no part, is a shape error.
TEST_F(SyncAuxFilesTest, TheRepNodeMustLeadToOnePart) {
  BuildPdm(true);
  BuildCatia();
  EXPECT_EQ("AssertionFailedERR_1003 bRepresentsPdmPartNode", Mark("F"));
  EXPECT_EQ("AssertionFailedERR_1003 bRepresentsPdmPartNode", Mark("PD"));
  // A relation shown without its object (a relation's tree node gives at
  // most one object child, the newest).
  const KDNIRepNodeCont_var spOther = NewCont();
  const KDNIRepNode_var spBare = Rep(spOther, Pdm("B1"));
  KDNIRepNode_var spPart;
  EXPECT_EQ("AssertionFailedERR_1003 DirectChildren.Size() == 1",
            Outcome(KDNSyncUtilTestAccess::GetPartKdnNode(spBare, &spPart)));
  EXPECT_EQ("AssertionFailedERR_1003 DirectChildren.Size() == 1",
            Outcome(KDNSyncUtilTestAccess::MarkAuxiliaryNodes(spBare, m_spMain)));
  EXPECT_EQ("AssertionFailedERR_1003 pspIRepNodeOnPartKdnNode != NULL",
            Outcome(KDNSyncUtilTestAccess::GetPartKdnNode(Node("P"), nullptr)));
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNodeOnProdStrucKdnNode",
            Outcome(KDNSyncUtilTestAccess::MarkAuxiliaryNodes(KDNIRepNode_var(), m_spMain)));
  EXPECT_EQ("NoInterfaceERR_1002 spIProductOnMainPsnNode",
            Outcome(KDNSyncUtilTestAccess::MarkAuxiliaryNodes(Node("P"), CATIProduct_var())));
}

}  // namespace sync_auxfiles_test
