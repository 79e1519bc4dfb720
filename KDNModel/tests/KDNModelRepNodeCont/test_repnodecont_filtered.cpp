// The filtered-model update: the documents of a structure's parts hung below
// them along the schema's filtered-models PDM tree, the product files grown
// along the file-to-file relation in the sessions that ask for it, the parts
// without CATIA file, one advance of the action index per call and the
// container's switches left as they were; and the main file of a part, which is
// none of its auxiliary files, and a part with two main files, which has none;
// and one part expanded to its files.

#include <cstring>
#include <initializer_list>
#include <string>

#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNRepTreeTestSupport.h"
#include "KDNRepTreeUtil.h"
#include "KDNTraceUtil.h"

namespace repnodecont_filtered_test {

using kdn_rep_tree_test::PrintTrees;
using kdn_rep_tree_test::Relations;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

const KDNNodeRelationInfo kBomDown("Part BOM", "LEFT_TO_RIGHT");

// The filtered-models tree of both part classes has two top levels of the same
// class and direction, one per document class; each names its documents as
// the parts' main CATIA files.
const char* const kModelsTree =
    "<pdmTree name=\"Models\">"
    "<pdmTreeRel class=\"Part Document\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"ProductDoc\">"
    "<pdmTreeObjPartToFileInfo partClass=\"Assembly|Component\" fileClass=\"ProductDoc\" fileType=\"Main\"/>"
    "</pdmTreeObj></pdmTreeRel>"
    "<pdmTreeRel class=\"Part Document\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"PartDoc\">"
    "<pdmTreeObjPartToFileInfo partClass=\"Assembly|Component\" fileClass=\"PartDoc\" fileType=\"Main\"/>"
    "</pdmTreeObj></pdmTreeRel></pdmTree>";

// T has the parts A and B; T's document is the product file TP, which holds
// the part file SP; A's document is the part file AP; B has none.
// Every object carries its PDM information (the marks of main files go there).
std::string Obj(const std::string& iKey, const std::string& iClass) {
  return TreeObj(iKey, iClass, kdn_model_pdm_test::KdnInfoXml({{"CatiaPartNumber", iKey}}));
}
const std::string kStructure = Obj("T", "Assembly") + Obj("A", "Assembly") + Obj("B", "Component") +
                               TreeRel("R1", "T", "A") + TreeRel("R2", "T", "B");
const std::string kDocuments = Obj("TP", "ProductDoc") + Obj("AP", "PartDoc") + Obj("SP", "PartDoc") +
                               TreeRel("D1", "T", "TP", "", "Part Document") +
                               TreeRel("D2", "A", "AP", "", "Part Document") +
                               TreeRel("S1", "TP", "SP", "", "CAD Structure");

class RepFilteredTest : public RepTreeTest {
 protected:
  void SetUp() override {
    RepTreeTest::SetUp();
    const std::string Models = "<getFilteredModelsForPart><pdmTreeRef name=\"Models\"/></getFilteredModelsForPart>";
    kdn_current_schema_test::SchemaXml Xml = kdn_model_pdm_test::PdmSchemaXml(
        std::string(kModelsTree) +
        "<object name=\"ProductDoc\" displayName=\"ProductDoc\" icon=\"I_KdnDoc\"/>"
        "<object name=\"PartDoc\" displayName=\"PartDoc\" icon=\"I_KdnDoc\"/>"
        "<relation name=\"CAD Structure\" displayName=\"CAD Structure\" icon=\"I_KdnCad\" createAllowed=\"true\" "
        "expandAllowed=\"true\"/>");
    Xml.Replace("icon=\"I_KdnAssembly\"/>", "icon=\"I_KdnAssembly\">" + Models + "</object>")
        .Replace("icon=\"I_KdnComponent\"/>", "icon=\"I_KdnComponent\">" + Models + "</object>");
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(Xml)));
  }

  // A schema whose part class "Assembly" is filtered to its files through the
  // tree "Files": the relation "Part Document" to objects of iTreeObjClass,
  // the roles of the files as iFileInfos say, each class of iDocs declared.
  void InstallFilesTree(const std::string& iTreeObjClass, const std::string& iFileInfos,
                        std::initializer_list<const char*> iDocs) {
    const std::string Files = "<getFilteredModelsForPart><pdmTreeRef name=\"Files\"/></getFilteredModelsForPart>";
    std::string Objects;
    for (const char* pcDoc : iDocs)
      Objects += std::string("<object name=\"") + pcDoc + "\" displayName=\"" + pcDoc + "\" icon=\"I_KdnDoc\"/>";
    kdn_current_schema_test::SchemaXml Xml = kdn_model_pdm_test::PdmSchemaXml(
        "<pdmTree name=\"Files\"><pdmTreeRel class=\"Part Document\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"" +
        iTreeObjClass + "\">" + iFileInfos + "</pdmTreeObj></pdmTreeRel></pdmTree>" + Objects);
    Xml.Replace("icon=\"I_KdnAssembly\"/>", "icon=\"I_KdnAssembly\">" + Files + "</object>");
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(Xml)));
  }

  // The session: BOM or not, with non-BOM 3D CAD documents and archives as
  // asked; the document classes are the CATIA file classes.
  void Session(bool bBom, bool bNonBom3D, bool bArchives) {
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", "CAD Structure"},
                                     {"CadDocStructMainClass", "CAD Structure"},
                                     {"UseBomPartStructure", bBom ? "true" : "false"},
                                     {"BomPartStructRelType", "Part BOM"},
                                     {"UseNonBom3DCadDocs", bNonBom3D ? "true" : "false"},
                                     {"UseArchives", bArchives ? "true" : "false"},
                                     {"CATProductType", "ProductDoc"},
                                     {"CATPartType", "PartDoc"},
                                     {"CATDrawingType", "DrawingDoc"}}));
  }

  // A container showing T with its BOM; then the documents read into the
  // graph (what the filtered-models answer does), stamped current.
  KDNIRepNodeCont_var StructureWithDocumentsRead() {
    const KDNIRepNodeCont_var spCont = NewCont();
    EXPECT_EQ(S_OK, Read(kStructure));
    const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
    EXPECT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, FALSE, NULL, NULL, TRUE));
    EXPECT_EQ(S_OK, Read(kDocuments));
    return spCont;
  }
};

const char* const kPartsWithDocuments =
    "T\n"
    "  R1 [Part BOM >]\n"
    "    A\n"
    "      D2 [Part Document >]\n"
    "        AP\n"
    "  R2 [Part BOM >]\n"
    "    B\n"
    "  D1 [Part Document >]\n"
    "    TP\n";

const char* const kProductFileGrown =
    "T\n"
    "  R1 [Part BOM >]\n"
    "    A\n"
    "      D2 [Part Document >]\n"
    "        AP\n"
    "  R2 [Part BOM >]\n"
    "    B\n"
    "  D1 [Part Document >]\n"
    "    TP\n"
    "      S1 [CAD Structure >]\n"
    "        SP\n";

TEST_F(RepFilteredTest, DocumentsHangBelowThePartsAndProductFilesGrowOnlyInTheSessionsThatAskForIt) {
  struct Case {
    const char* name;
    bool bBom, bNonBom3D, bArchives, bCollect;
    const char* tree;
    bool bKeepList;  // the caller's list untouched
  };
  const Case Cases[] = {
      // Outside BOM mode the structure relations are file-to-file ones: T
      // alone is a part here.
      {"no BOM", false, true, true, true,
       "T\n  R1 [Part BOM >]\n    A\n  R2 [Part BOM >]\n    B\n  D1 [Part Document >]\n    TP\n", true},
      {"BOM only", true, false, false, true, kPartsWithDocuments, true},
      {"BOM, non-BOM 3D, new nodes", true, true, false, false, kProductFileGrown, true},
      {"BOM, non-BOM 3D, all files", true, true, false, true, kProductFileGrown, false},
      {"BOM, archives, all files", true, false, true, true, kProductFileGrown, false},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    Session(c.bBom, c.bNonBom3D, c.bArchives);
    const KDNIRepNodeCont_var spCont = StructureWithDocumentsRead();
    KDNIRepNode_var spRoot = RepOf(spCont, "T");
    CATListValCATUnicodeString PartsWithoutFile;
    PartsWithoutFile.Append("keep");
    const int iIndexBefore = KDNGlobVarsUtil::GetCurrentActionIndex();
    ASSERT_EQ(S_OK, spCont->UpdateRepTreeAfterGetFilteredModels(&spRoot, c.bCollect ? TRUE : FALSE,
                                                                 &PartsWithoutFile));
    EXPECT_EQ(iIndexBefore + 1, KDNGlobVarsUtil::GetCurrentActionIndex()) << "one advance per call";
    EXPECT_EQ(c.tree, PrintTrees(spCont));
    // B alone has no document: one label (the caller's entry replaced).
    ASSERT_EQ(1, PartsWithoutFile.Size());
    EXPECT_EQ(c.bKeepList, PartsWithoutFile[1] == "keep") << PartsWithoutFile[1].ConvertToChar();
    EXPECT_EQ(S_OK, spCont->Cleanup());
  }
}

// The product file grows by the nodes of this answer only, whatever the
// window considers otherwise; the window keeps its own choice.
TEST_F(RepFilteredTest, TheProductFileGrowsByTheAnswersNodesOnlyAndTheWindowKeepsItsChoice) {
  Session(true, true, false);
  const KDNIRepNodeCont_var spCont = NewCont();
  // An older file below TP, read before the answer.
  ASSERT_EQ(S_OK, Read(kStructure + Obj("TP", "ProductDoc") + Obj("SQ", "PartDoc") +
                       TreeRel("S2", "TP", "SQ", "", "CAD Structure")));
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, FALSE, NULL, NULL, TRUE));
  ASSERT_EQ(S_OK, Read(kDocuments));
  ASSERT_EQ(S_OK, spCont->SetPdmNodesToConsider(ALL_NODES));
  KDNIRepNode_var spRoot = RepOf(spCont, "T");
  ASSERT_EQ(S_OK, spCont->UpdateRepTreeAfterGetFilteredModels(&spRoot, FALSE, NULL));
  EXPECT_EQ(kProductFileGrown, PrintTrees(spCont));
  KDNNodesToRetrieve Considered = ONLY_CURRENT_NODES;
  ASSERT_EQ(S_OK, spCont->GetPdmNodesToConsider(&Considered));
  EXPECT_EQ(ALL_NODES, Considered);
  EXPECT_EQ(S_OK, spCont->Cleanup());
}

// The files of a list of parts in list order; a part without files is
// named once however often it is listed, and the flag is only ever cleared.
TEST_F(RepFilteredTest, PartsWithoutFilesAreNamedOnceAndTheFlagIsOnlyCleared) {
  Session(true, false, false);
  const KDNIRepNodeCont_var spCont = StructureWithDocumentsRead();
  KDNIRepNode_var spRoot = RepOf(spCont, "T");
  ASSERT_EQ(S_OK, spCont->UpdateRepTreeAfterGetFilteredModels(&spRoot, FALSE, NULL));
  ASSERT_EQ(kPartsWithDocuments, PrintTrees(spCont));
  const KDNIRepNode_var spA = RepOf(spCont, "A"), spB = RepOf(spCont, "B");
  CATListValCATBaseUnknown_var Parts;
  for (const KDNIRepNode_var& spPart : {spB, spA, spB, spRoot}) Parts.Append(CATBaseUnknown_var(spPart));
  CATListValCATBaseUnknown_var FileRepNodes;
  FileRepNodes.Append(CATBaseUnknown_var(spRoot));
  CATListValCATUnicodeString Labels;
  Labels.Append("stale");
  unsigned char bFilesExist = TRUE;
  HRESULT hr = KDNRepTreeUtil::GetAllRelatedCatiaFileNodes(Parts, &FileRepNodes, &bFilesExist, &Labels);
  ASSERT_EQ(S_OK, hr) << ErrorOf(hr);
  EXPECT_EQ("AP|TP", kdn_rep_tree_test::PdmKeys(FileRepNodes));
  EXPECT_FALSE(bFilesExist);
  ASSERT_EQ(1, Labels.Size());
  EXPECT_EQ(std::string(KDNTraceUtil::GetNodeString(spB).ConvertToChar()), Labels[1].ConvertToChar());
  // Every part with files: the flag as the caller set it.
  Parts.RemoveAll();
  Parts.Append(CATBaseUnknown_var(spA));
  bFilesExist = TRUE;
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetAllRelatedCatiaFileNodes(Parts, &FileRepNodes, &bFilesExist, &Labels));
  EXPECT_EQ("AP", kdn_rep_tree_test::PdmKeys(FileRepNodes));
  EXPECT_TRUE(bFilesExist);
  EXPECT_EQ(0, Labels.Size());
  // A node whose files cannot be searched (a document has no files tree) is
  // told in the information list; the parts after it are still collected,
  // and it is neither named nor does it clear the flag.
  KDNGlobVarsUtil::SetUseBatchMode();
  CATListValCATUnicodeString Errors, Warnings, Infos;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
  Parts.RemoveAll();
  Parts.Append(CATBaseUnknown_var(RepOf(spCont, "AP")));
  Parts.Append(CATBaseUnknown_var(spA));
  hr = KDNRepTreeUtil::GetAllRelatedCatiaFileNodes(Parts, &FileRepNodes, &bFilesExist, &Labels);
  EXPECT_EQ(S_OK, hr) << ErrorOf(hr);
  EXPECT_EQ("AP", kdn_rep_tree_test::PdmKeys(FileRepNodes));
  EXPECT_TRUE(bFilesExist);
  EXPECT_EQ(0, Labels.Size());
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
  ASSERT_EQ(1, Errors.Size() + Warnings.Size() + Infos.Size());
  const CATListValCATUnicodeString& Told = Errors.Size() ? Errors : Warnings.Size() ? Warnings : Infos;
  EXPECT_NE(-1, Told[1].SearchSubString("PartDoc")) << Told[1].ConvertToChar();
  KDNGlobVarsUtil::UnSetUseBatchMode();
  EXPECT_EQ(S_OK, spCont->Cleanup());
}

// Expanding one part to its files follows every relation of its
// filtered-models tree below that part only; a part without documents stays
// as it is, and a node that shows no part is refused.
TEST_F(RepFilteredTest, APartExpandedToItsFilesShowsThemBelowItself) {
  Session(true, false, false);
  const KDNIRepNodeCont_var spCont = StructureWithDocumentsRead();
  const char* const kStructureOnly = "T\n  R1 [Part BOM >]\n    A\n  R2 [Part BOM >]\n    B\n";
  ASSERT_EQ(kStructureOnly, PrintTrees(spCont));
  // The documents read are the current nodes of the first expansion.
  KDNIRepNode_var spA = RepOf(spCont, "A");
  ASSERT_EQ("ok", kdn_test::Outcome(KDNRepTreeUtil::ExpandToRelatedFiles(&spA)));
  const char* const kWithFilesOfA =
      "T\n  R1 [Part BOM >]\n    A\n      D2 [Part Document >]\n        AP\n  R2 [Part BOM >]\n    B\n";
  EXPECT_EQ(kWithFilesOfA, PrintTrees(spCont));
  KDNIRepNode_var spB = RepOf(spCont, "B");
  ASSERT_EQ("ok", kdn_test::Outcome(KDNRepTreeUtil::ExpandToRelatedFiles(&spB)));
  EXPECT_EQ(kWithFilesOfA, PrintTrees(spCont));
  KDNIRepNode_var spAP = RepOf(spCont, "AP");
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(KDNRepTreeUtil::ExpandToRelatedFiles(&spAP)));
  KDNIRepNode_var spNone;
  EXPECT_EQ("NoInterfaceERR_1002", kdn_test::ErrorKey(KDNRepTreeUtil::ExpandToRelatedFiles(&spNone)));
  EXPECT_EQ(S_OK, spCont->Cleanup());
}

TEST_F(RepFilteredTest, OnlyTheCollectingCallReachesAProductFileShownBefore) {
  Session(true, true, false);
  const KDNIRepNodeCont_var spCont = StructureWithDocumentsRead();
  KDNIRepNode_var spRoot = RepOf(spCont, "T");
  // TP is shown already, without its structure.
  const CATListValKDNNodeRelationInfo Docs = Relations({KDNNodeRelationInfo("Part Document", "LEFT_TO_RIGHT")});
  Stamp({"D1", "TP"});
  ASSERT_EQ(S_OK, spCont->UpdateRepTree(spRoot, &Docs, TRUE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));
  Stamp({"D2", "AP", "S1", "SP"});
  ASSERT_EQ(S_OK, spCont->UpdateRepTreeAfterGetFilteredModels(&spRoot, FALSE, NULL));
  EXPECT_EQ(kPartsWithDocuments, PrintTrees(spCont)) << "TP was not made by this update";
  Stamp({"S1", "SP"});
  ASSERT_EQ(S_OK, spCont->UpdateRepTreeAfterGetFilteredModels(&spRoot, TRUE, NULL));
  EXPECT_EQ(kProductFileGrown, PrintTrees(spCont));
}

TEST_F(RepFilteredTest, TheContainersSwitchesComeBackAndTheNextUpdateAdvancesTheIndexAgain) {
  Session(true, true, false);
  const KDNIRepNodeCont_var spCont = StructureWithDocumentsRead();
  KDNIRepNode_var spRoot = RepOf(spCont, "T");
  ASSERT_EQ(S_OK, spCont->SetPdmNodesToConsider(MOST_RECENTLY_UPDATED_NODES));
  ASSERT_EQ(S_OK, spCont->UpdateRepTreeAfterGetFilteredModels(&spRoot, TRUE, NULL));
  KDNNodesToRetrieve Mode = ALL_NODES;
  ASSERT_EQ(S_OK, spCont->GetPdmNodesToConsider(&Mode));
  EXPECT_EQ(MOST_RECENTLY_UPDATED_NODES, Mode);
  const int iIndexBefore = KDNGlobVarsUtil::GetCurrentActionIndex();
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
  ASSERT_EQ(S_OK, spCont->UpdateRepTree(spRoot, &Down, TRUE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));
  EXPECT_EQ(iIndexBefore + 1, KDNGlobVarsUtil::GetCurrentActionIndex());

  // A failure after the switch was turned off still advances the index once
  // and turns it back on: a relation node is no CATProduct question.
  KDNIRepNode_var spRelation = RepOf(spCont, "R1");
  const HRESULT hr = KDNRepTreeUtil::RepresentsCatProductNode(spRelation, NULL);
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(hr));
  unsigned char bIsProduct = 2;
  EXPECT_EQ("NoInterfaceERR_1002", kdn_test::ErrorKey(KDNRepTreeUtil::RepresentsCatProductNode(spRelation, &bIsProduct)));
  EXPECT_EQ(2, bIsProduct) << "no answer written";
  ASSERT_EQ(S_OK, KDNRepTreeUtil::RepresentsCatProductNode(RepOf(spCont, "TP"), &bIsProduct));
  EXPECT_TRUE(bIsProduct);
  ASSERT_EQ(S_OK, KDNRepTreeUtil::RepresentsCatProductNode(RepOf(spCont, "AP"), &bIsProduct));
  EXPECT_FALSE(bIsProduct);

  KDNIRepNode_var spNone;
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(spCont->UpdateRepTreeAfterGetFilteredModels(NULL, TRUE, NULL)));
  EXPECT_EQ("NoInterfaceERR_1002", kdn_test::ErrorKey(spCont->UpdateRepTreeAfterGetFilteredModels(&spNone, TRUE, NULL)));
}

// A document class that is both a main and an auxiliary file class of a
// part: the part's main file (marked as such when it is its only one) is no
// auxiliary file, and the part's files name it once.
TEST_F(RepFilteredTest, TheMainFileIsNoAuxiliaryFileOfItsPart) {
  ASSERT_NO_FATAL_FAILURE(InstallFilesTree(
      "PartDoc|ProductDoc",
      "<pdmTreeObjPartToFileInfo partClass=\"Assembly\" fileClass=\"PartDoc\" fileType=\"Main\"/>"
      "<pdmTreeObjPartToFileInfo partClass=\"Assembly\" fileClass=\"PartDoc|ProductDoc\" fileType=\"Auxiliary\"/>",
      {"ProductDoc", "PartDoc"}));
  Session(false, false, false);
  ASSERT_EQ(S_OK, Read(Obj("A", "Assembly") + Obj("AP", "PartDoc") + Obj("AQ", "ProductDoc") +
                       TreeRel("D1", "A", "AP", "", "Part Document") + TreeRel("D2", "A", "AQ", "", "Part Document")));
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATListValKDNNodeRelationInfo Docs = Relations({{"Part Document", "LEFT_TO_RIGHT"}});
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("A"), &Docs, FALSE, NULL, NULL, TRUE));
  ASSERT_EQ("A\n  D1 [Part Document >]\n    AP\n  D2 [Part Document >]\n    AQ\n", PrintTrees(spCont));

  unsigned char bExist = FALSE;
  CATListValCATBaseUnknown_var FileRepNodes;
  HRESULT hr =
      KDNRepTreeUtil::RelatedAuxiliaryCatiaFileNodesExist(RepOf(spCont, "A"), &bExist, &FileRepNodes, NULL, FALSE);
  ASSERT_EQ(S_OK, hr) << ErrorOf(hr);
  EXPECT_TRUE(bExist);
  EXPECT_EQ("AQ", kdn_rep_tree_test::PdmKeys(FileRepNodes));
  // The one main file found is marked in the PDM graph, and so is its part.
  auto Marked = [&](const char* pcKey, const char* pcEntry) {
    CATUnicodeString usValue;
    CATBoolean bExists = FALSE;
    const HRESULT hrRead = Pdm(pcKey)->GetKdnInfoAttr(pcEntry, &usValue, FALSE, &bExists, TRUE);
    KDNErrorUtil::ForgetError(hrRead);
    return SUCCEEDED(hrRead) && bExists && usValue == "true";
  };
  EXPECT_TRUE(Marked("AP", "KdnIsMainCatiaFile"));
  EXPECT_FALSE(Marked("AQ", "KdnIsMainCatiaFile"));
  EXPECT_TRUE(Marked("A", "KdnMainCatiaFileIsMarked"));
  hr = KDNRepTreeUtil::RelatedCatiaFileNodesExist(RepOf(spCont, "A"), &bExist, &FileRepNodes);
  ASSERT_EQ(S_OK, hr) << ErrorOf(hr);
  EXPECT_EQ("AQ|AP", kdn_rep_tree_test::PdmKeys(FileRepNodes));
  ASSERT_EQ(S_OK, spCont->Cleanup());
}

// A part stands for its own part number and its main file's name; a part
// without a main file for its part number alone.
TEST_F(RepFilteredTest, APartGivesItsPartNumberAndItsMainFilesName) {
  ASSERT_NO_FATAL_FAILURE(InstallFilesTree(
      "PartDoc|ProductDoc",
      "<pdmTreeObjPartToFileInfo partClass=\"Assembly\" fileClass=\"PartDoc\" fileType=\"Main\"/>"
      "<pdmTreeObjPartToFileInfo partClass=\"Assembly\" fileClass=\"ProductDoc\" fileType=\"Auxiliary\"/>",
      {"ProductDoc", "PartDoc"}));
  Session(false, false, false);
  using kdn_model_pdm_test::KdnInfoXml;
  ASSERT_EQ(S_OK, Read(TreeObj("A", "Assembly", KdnInfoXml({{"CatiaPartNumber", "PN-A"}})) +
                       TreeObj("B", "Assembly", KdnInfoXml({{"CatiaPartNumber", "PN-B"}})) +
                       TreeObj("AP", "PartDoc",
                               KdnInfoXml({{"CatiaFileName", "ap.CATPart"}, {"CatiaPartNumber", "PN-AP"}})) +
                       TreeObj("AQ", "ProductDoc",
                               KdnInfoXml({{"CatiaFileName", "aq.CATProduct"}, {"CatiaPartNumber", "PN-AQ"}})) +
                       TreeRel("D1", "A", "AQ", "", "Part Document") + TreeRel("D2", "A", "AP", "", "Part Document")));
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATListValKDNNodeRelationInfo Docs = Relations({{"Part Document", "LEFT_TO_RIGHT"}});
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("A"), &Docs, FALSE, NULL, NULL, TRUE));
  Stamp({"B"});
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("B"), &Docs, FALSE, NULL, NULL, TRUE));
  ASSERT_EQ("A\n  D1 [Part Document >]\n    AQ\n  D2 [Part Document >]\n    AP\nB\n", PrintTrees(spCont));
  const struct {
    const char* pcKey;
    const char* pcExpected;
  } Rows[] = {{"A", "PN-A|ap.CATPart"}, {"B", "PN-B|"}, {"D1", "PN-AQ|aq.CATProduct"}};
  for (const auto& Row : Rows) {
    CATUnicodeString usPartNumber, usFileName = "before";
    const HRESULT hr = KDNRepTreeUtil::GetPartNumberAndFileName(RepOf(spCont, Row.pcKey), &usPartNumber, &usFileName);
    ASSERT_EQ(S_OK, hr) << Row.pcKey << " " << ErrorOf(hr);
    EXPECT_EQ(Row.pcExpected, std::string(usPartNumber.ConvertToChar()) + "|" + usFileName.ConvertToChar())
        << Row.pcKey;
  }
  ASSERT_EQ(S_OK, spCont->Cleanup());
}

// A part with two main files: no main file at all, no mark written, and the
// two files with their parents handed out; the session's "CheckBomCadRepType"
// "true" turns that into the user message naming the part.
TEST_F(RepFilteredTest, APartWithTwoMainFilesHasNoneAndIsAnErrorOnlyWhenTheSessionChecks) {
  ASSERT_NO_FATAL_FAILURE(InstallFilesTree(
      "PartDoc", "<pdmTreeObjPartToFileInfo partClass=\"Assembly\" fileClass=\"PartDoc\" fileType=\"Main\"/>",
      {"PartDoc"}));
  ASSERT_EQ(S_OK, Read(Obj("A", "Assembly") + Obj("AP", "PartDoc") + Obj("AQ", "PartDoc") +
                       TreeRel("D1", "A", "AP", "", "Part Document") + TreeRel("D2", "A", "AQ", "", "Part Document")));
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATListValKDNNodeRelationInfo Docs = Relations({{"Part Document", "LEFT_TO_RIGHT"}});
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("A"), &Docs, FALSE, NULL, NULL, TRUE));
  ASSERT_EQ("A\n  D1 [Part Document >]\n    AP\n  D2 [Part Document >]\n    AQ\n", PrintTrees(spCont));
  auto Marked = [&](const char* pcKey, const char* pcEntry) {
    CATUnicodeString usValue;
    CATBoolean bExists = FALSE;
    const HRESULT hr = Pdm(pcKey)->GetKdnInfoAttr(pcEntry, &usValue, FALSE, &bExists, TRUE);
    KDNErrorUtil::ForgetError(hr);
    return SUCCEEDED(hr) && bExists && usValue == "true";
  };

  const struct {
    const char* pcCheck;  // "CheckBomCadRepType"; nullptr: not in the session
    const char* pcOutcome;
  } Rows[] = {
      {nullptr, ""},
      {"false", ""},
      {"true", "KDNMessageUtil.MoreThanOnePartRelatedToFile_1274 "},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcCheck ? Row.pcCheck : "no setting");
    KDNSessionAttrs Settings = {{"CatiaDocStructRelType", "CAD Structure"},
                                {"UseBomPartStructure", "false"},
                                {"UseNonBom3DCadDocs", "false"},
                                {"CATPartType", "PartDoc"},
                                {"CATDrawingType", "DrawingDoc"}};
    if (Row.pcCheck) Settings.push_back({"CheckBomCadRepType", Row.pcCheck});
    ASSERT_EQ(S_OK, KDNStoreSession(Settings));
    unsigned char bExists = TRUE;
    KDNIRepNode_var spIRepNodeOnMainFile = RepOf(spCont, "A");
    CATListValCATBaseUnknown_var MainFiles, Parents;
    const HRESULT hr = KDNRepTreeUtil::RelatedMainCatiaFileNodeExists(RepOf(spCont, "A"), &bExists,
                                                                      &spIRepNodeOnMainFile, &MainFiles, &Parents);
    // The message's key, and the part it names first.
    const std::string Outcome = ErrorOf(hr);
    EXPECT_EQ(std::string(Row.pcOutcome), Outcome.substr(0, std::strlen(Row.pcOutcome))) << Outcome;
    EXPECT_EQ(Row.pcOutcome[0] == 0, SUCCEEDED(hr)) << Outcome;
    if (Row.pcOutcome[0]) EXPECT_NE(std::string::npos, Outcome.find(" A")) << Outcome;
    EXPECT_FALSE(bExists);
    EXPECT_TRUE(spIRepNodeOnMainFile == NULL_var);
    EXPECT_EQ("AP|AQ", kdn_rep_tree_test::PdmKeys(MainFiles));
    EXPECT_EQ("D1|D2", kdn_rep_tree_test::PdmKeys(Parents));
    EXPECT_FALSE(Marked("AP", "KdnIsMainCatiaFile"));
    EXPECT_FALSE(Marked("AQ", "KdnIsMainCatiaFile"));
    EXPECT_FALSE(Marked("A", "KdnMainCatiaFileIsMarked"));

    // The searches of all and of the auxiliary files go on without a main
    // file; the message is not lost with it but stands, once per search, in
    // the information list.
    KDNGlobVarsUtil::SetUseBatchMode();
    CATListValCATUnicodeString Errors, Warnings, Infos;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
    unsigned char bAuxExist = TRUE;
    CATListValCATBaseUnknown_var AuxFiles;
    HRESULT hrAux = KDNRepTreeUtil::RelatedAuxiliaryCatiaFileNodesExist(RepOf(spCont, "A"), &bAuxExist, &AuxFiles,
                                                                       NULL, FALSE);
    EXPECT_EQ(S_OK, hrAux) << ErrorOf(hrAux);
    EXPECT_FALSE(bAuxExist);
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
    const int iTold = Row.pcOutcome[0] ? 1 : 0;
    ASSERT_EQ(iTold, Errors.Size()) << "auxiliary files";
    if (iTold) EXPECT_NE(-1, Errors[1].SearchSubString("A")) << Errors[1].ConvertToChar();
    EXPECT_EQ(0, Warnings.Size() + Infos.Size());
    unsigned char bAnyExist = TRUE;
    CATListValCATBaseUnknown_var AllFiles;
    hrAux = KDNRepTreeUtil::RelatedCatiaFileNodesExist(RepOf(spCont, "A"), &bAnyExist, &AllFiles);
    EXPECT_EQ(S_OK, hrAux) << ErrorOf(hrAux);
    EXPECT_FALSE(bAnyExist);
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
    EXPECT_EQ(iTold, Errors.Size()) << "all files";
    KDNGlobVarsUtil::UnSetUseBatchMode();
  }
  ASSERT_EQ(S_OK, spCont->Cleanup());
}

// A files tree of two levels with two objects below its relation: the files
// are collected level by level in the tree's order, each object's own
// fitting nodes before what its relations reach below them.
TEST_F(RepFilteredTest, TheFilesOfAPartFollowTheTreeLevelByLevelInItsOrder) {
  const std::string Files = "<getFilteredModelsForPart><pdmTreeRef name=\"Files\"/></getFilteredModelsForPart>";
  kdn_current_schema_test::SchemaXml Xml = kdn_model_pdm_test::PdmSchemaXml(
      "<pdmTree name=\"Files\"><pdmTreeRel class=\"Part Document\" direction=\"LEFT_TO_RIGHT\">"
      "<pdmTreeObj class=\"ProductDoc\">"
      "<pdmTreeObjPartToFileInfo partClass=\"Assembly\" fileClass=\"ProductDoc\" fileType=\"Auxiliary\"/>"
      "<pdmTreeRel class=\"CAD Structure\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"PartDoc\">"
      "<pdmTreeObjPartToFileInfo partClass=\"Assembly\" fileClass=\"PartDoc\" fileType=\"Auxiliary\"/>"
      "</pdmTreeObj></pdmTreeRel></pdmTreeObj>"
      "<pdmTreeObj class=\"PartDoc\">"
      "<pdmTreeObjPartToFileInfo partClass=\"Assembly\" fileClass=\"PartDoc\" fileType=\"Auxiliary\"/>"
      "</pdmTreeObj></pdmTreeRel></pdmTree>"
      "<object name=\"ProductDoc\" displayName=\"ProductDoc\" icon=\"I_KdnDoc\"/>"
      "<object name=\"PartDoc\" displayName=\"PartDoc\" icon=\"I_KdnDoc\"/>"
      "<relation name=\"CAD Structure\" displayName=\"CAD Structure\" icon=\"I_KdnCad\" createAllowed=\"true\" "
      "expandAllowed=\"true\"/>");
  Xml.Replace("icon=\"I_KdnAssembly\"/>", "icon=\"I_KdnAssembly\">" + Files + "</object>");
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(Xml)));
  Session(false, false, false);
  ASSERT_EQ(S_OK, Read(Obj("A", "Assembly") + Obj("AQ", "ProductDoc") + Obj("SP", "PartDoc") + Obj("SQ", "PartDoc") +
                       Obj("AP", "PartDoc") + TreeRel("D1", "A", "AQ", "", "Part Document") +
                       TreeRel("S1", "AQ", "SP", "", "CAD Structure") + TreeRel("S2", "AQ", "SQ", "", "CAD Structure") +
                       TreeRel("D2", "A", "AP", "", "Part Document")));
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATListValKDNNodeRelationInfo Docs =
      Relations({{"Part Document", "LEFT_TO_RIGHT"}, {"CAD Structure", "LEFT_TO_RIGHT"}});
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("A"), &Docs, FALSE, NULL, NULL, TRUE));
  ASSERT_EQ("A\n  D1 [Part Document >]\n    AQ\n      S1 [CAD Structure >]\n        SP\n"
            "      S2 [CAD Structure >]\n        SQ\n  D2 [Part Document >]\n    AP\n",
            PrintTrees(spCont));

  unsigned char bExist = FALSE;
  CATListValCATBaseUnknown_var FileRepNodes;
  const HRESULT hr =
      KDNRepTreeUtil::RelatedAuxiliaryCatiaFileNodesExist(RepOf(spCont, "A"), &bExist, &FileRepNodes, NULL, FALSE);
  ASSERT_EQ(S_OK, hr) << ErrorOf(hr);
  EXPECT_TRUE(bExist);
  EXPECT_EQ("AQ|SP|SQ|AP", kdn_rep_tree_test::PdmKeys(FileRepNodes));
  ASSERT_EQ(S_OK, spCont->Cleanup());
}

}  // namespace repnodecont_filtered_test
