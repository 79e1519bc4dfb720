// The document services' loaded parts: whether the file of a CATIA file node
// or of a part is loaded (with its product, its registry nodes and the part's
// drawings), the PDM parts of the session's product documents, and the
// CATParts shown from the CGR cache.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATListValCATBaseUnknown_var.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHtUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSessionTestSupport.h"

namespace {

using kdn_test::Outcome;

const KDNSessionAttrs kDocLpSession = {{"CatiaFileType", "CAD"},
                                       {"CATPartType", "CAD Part"},
                                       {"CATProductType", "CAD Assembly"},
                                       {"CATDrawingType", "CAD Drawing"},
                                       {"IndependentNativeFileName", "true"}};

std::string DocLpKey(const CATBaseUnknown_var &spNode) {
  CATUnicodeString usKey;
  const KDNINodeAttributes_var spAttributes(spNode);
  if (!spAttributes)
    return "<null>";
  spAttributes->GetKey(&usKey);
  return kdn_test::Narrow(usKey);
}
std::string DocLpKeys(const CATListValCATBaseUnknown_var &Nodes) {
  std::string Text;
  for (int i = 1; i <= Nodes.Size(); i++)
    Text += (i > 1 ? "," : "") + DocLpKey(Nodes[i]);
  return Text;
}

class DocUtilLoadedParts : public KDNDocUtilTest {
protected:
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    g_KDNLoadManager.CleanAllHashtables();
    m_SchemaXml.Add("<partClasses baseClassName=\"Part\"><partClassName "
                    "name=\"Assembly\" canHaveSubParts=\"true\"/>"
                    "</partClasses>");
    InstallSchema();
    ASSERT_EQ(S_OK, KDNStoreSession(kDocLpSession));
  }
  void TearDown() override {
    g_KDNLoadManager.CleanAllHashtables();
    KDNFakePdmNodeCont::Clear();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNDocUtilTest::TearDown();
  }
  // A CATIA file node known to the PDM node container; registered when asked
  // (by PDM object name, with a part number also by file name; with a part
  // node and no part number its part by PDM object name).
  static KDNIPdmObjNode_var
  FileNode(const char *iKey, const char *iFileName, const char *iClass,
           bool bRegister, const char *iPartNumber = "",
           const KDNIPdmObjNode_var &spPart = NULL_var) {
    const std::string Name = iFileName;
    std::map<std::string, std::string> Info = {
        {KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), iFileName},
        {"KdnPdmFileObjInfo", Name.substr(0, Name.rfind('.')) + "/" + iClass}};
    const KDNIPdmObjNode_var spNode = KDNDocUtilTestNode(iKey, iClass, Info);
    KDNFakePdmNodeCont::AddNode(iKey, spNode);
    if (bRegister)
      EXPECT_EQ(Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(
                    KDNIPdmNode_var(spNode), NULL, iPartNumber,
                    KDNIPdmNode_var(spPart), NULL)),
                "ok");
    return spNode;
  }
  static KDNIPdmObjNode_var PartNode(const char *iKey,
                                     const char *iDescription = "") {
    const KDNIPdmObjNode_var spNode =
        KDNDocUtilTestNode(iKey, "Assembly", {}, iDescription);
    KDNFakePdmNodeCont::AddNode(iKey, spNode);
    return spNode;
  }
};

// ---- CorrespondingFileIsLoadedInSession ----

TEST_F(DocUtilLoadedParts,
       AFileNodeOfALoadedPartGivesItsProductAndItsRegistryNodes) {
  const KDNIPdmObjNode_var spPart = PartNode("P-BOLT");
  const KDNIPdmObjNode_var spFile =
      FileNode("F-BOLT", "Bolt.CATPart", "CAD Part", false);
  CATDocument *pBolt = SavedDoc("Part", ExMapPath("Bolt.CATPart"));
  KDNDocUtilTestProduct *pRoot =
      KDNDocUtilTestProduct::BecomeRootOf(pBolt, "Bolt");
  pRoot->m_spPartNode = spPart;
  pRoot->m_spFileNode = spFile;

  unsigned char bLoaded = 7;
  CATIProduct_var spProduct;
  CATDocument *pDocument = NULL;
  KDNIPdmObjNode_var spLinkedFile, spLinkedPart, spMain;
  CATListValCATBaseUnknown_var Drawings;
  Drawings.Append(CATBaseUnknown_var(spPart));
  CATListPtrCATDocument DrawingDocs;
  DrawingDocs.Append(pBolt);
  ASSERT_EQ(Outcome(KDNDocUtil::CorrespondingFileIsLoadedInSession(
                spFile, &bLoaded, &spProduct, &pDocument, &spLinkedFile,
                &spLinkedPart, &spMain, &Drawings, &DrawingDocs)),
            "ok");
  EXPECT_EQ(bLoaded, 1);
  EXPECT_EQ(pDocument, pBolt);
  EXPECT_EQ(kdn_test::Narrow(spProduct->GetPartNumber()), "Bolt");
  EXPECT_EQ(DocLpKey(spLinkedFile), "F-BOLT");
  EXPECT_EQ(DocLpKey(spLinkedPart), "P-BOLT");
  EXPECT_EQ(DocLpKey(spMain), "F-BOLT");
  EXPECT_EQ(Drawings.Size(), 0) << "a file node has no auxiliary drawings";
  EXPECT_EQ(DrawingDocs.Size(), 0);

  // Its correspondence has a part but no file: asking for the file fails,
  // asking for the part alone does not.
  pRoot->m_spFileNode = NULL_var;
  KDNIPdmObjNode_var spOnlyPart;
  EXPECT_EQ(Outcome(KDNDocUtil::CorrespondingFileIsLoadedInSession(
                spFile, &bLoaded, NULL, NULL, &spLinkedFile, &spOnlyPart, NULL,
                NULL, NULL)),
            "NoInterfaceERR_1002 *pspIPdmObjNodeOnLinkedFile");
  EXPECT_EQ(
      Outcome(KDNDocUtil::CorrespondingFileIsLoadedInSession(
          spFile, &bLoaded, NULL, NULL, NULL, &spOnlyPart, NULL, NULL, NULL)),
      "ok");
  EXPECT_EQ(DocLpKey(spOnlyPart), "P-BOLT");
}

TEST_F(DocUtilLoadedParts,
       ALoadedDrawingIsLinkedThroughTheRegistryByItsPdmObjectName) {
  const KDNIPdmObjNode_var spPart = PartNode("P-SHEET");
  const KDNIPdmObjNode_var spFile =
      FileNode("F-SHEET", "Sheet.CATDrawing", "CAD Drawing", true, "", spPart);
  CATDocument *pSheet = SavedDoc("Drawing", ExMapPath("Sheet.CATDrawing"));
  unsigned char bLoaded = 0;
  CATIProduct_var spProduct;
  KDNIPdmObjNode_var spLinkedFile, spLinkedPart;
  CATDocument *pDocument = NULL;
  ASSERT_EQ(Outcome(KDNDocUtil::CorrespondingFileIsLoadedInSession(
                spFile, &bLoaded, &spProduct, &pDocument, &spLinkedFile,
                &spLinkedPart, NULL, NULL, NULL)),
            "ok");
  EXPECT_EQ(bLoaded, 1);
  EXPECT_EQ(pDocument, pSheet);
  EXPECT_TRUE(!spProduct) << "a drawing has no root product";
  EXPECT_EQ(DocLpKey(spLinkedFile), "F-SHEET");
  EXPECT_EQ(DocLpKey(spLinkedPart), "P-SHEET");

  // Not loaded: FALSE, the outputs untouched; a node of no file class fails.
  const KDNIPdmObjNode_var spOther =
      FileNode("F-NUT", "Nut.CATPart", "CAD Part", false);
  KDNIPdmObjNode_var spMain;
  CATDocument *pUntouched = pSheet;
  EXPECT_EQ(Outcome(KDNDocUtil::CorrespondingFileIsLoadedInSession(
                spOther, &bLoaded, NULL, &pUntouched, NULL, NULL, &spMain, NULL,
                NULL)),
            "ok");
  EXPECT_EQ(bLoaded, 0);
  EXPECT_EQ(pUntouched, pSheet);
  EXPECT_EQ(DocLpKey(spMain), "F-NUT");
  const KDNIPdmObjNode_var spItem = KDNDocUtilTestNode("I-1", "Item");
  EXPECT_EQ(Outcome(KDNDocUtil::CorrespondingFileIsLoadedInSession(
                spItem, &bLoaded, NULL, NULL, NULL, NULL, NULL, NULL, NULL)),
            kdn_test::kAssertionFailed + "bIsCatiaFileNode");
  EXPECT_EQ(Outcome(KDNDocUtil::CorrespondingFileIsLoadedInSession(
                spItem, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)),
            kdn_test::kAssertionFailed + "pbIsLoaded != NULL");
}

// Whether a file node's CATIA file is loaded in the version the PDM graph
// holds: another version loaded is refused with the warning only when the
// version is checked; what is loaded is handed out either way.
TEST_F(DocUtilLoadedParts, AFileLoadedInAnotherVersionIsRefusedOnlyWhenTheVersionIsChecked) {
  const KDNIPdmObjNode_var spPart = PartNode("P-BOLT");
  const KDNIPdmObjNode_var spFile = FileNode("F-BOLT-2", "Bolt.CATPart", "CAD Part", false);
  const KDNIPdmObjNode_var spLoadedVersion = FileNode("F-BOLT-1", "Bolt.CATPart", "CAD Part", false);
  CATDocument *pBolt = SavedDoc("Part", ExMapPath("Bolt.CATPart"));
  KDNDocUtilTestProduct *pRoot = KDNDocUtilTestProduct::BecomeRootOf(pBolt, "Bolt");
  pRoot->m_spPartNode = spPart;
  pRoot->m_spFileNode = spLoadedVersion;

  struct Row {
    const char *name;
    unsigned char bCheckVersion;
    bool bRefused;
  } Rows[] = {{"version not checked", FALSE, false}, {"version checked", TRUE, true}};
  for (const Row &r : Rows) {
    SCOPED_TRACE(r.name);
    unsigned char bLoaded = 7;
    CATIProduct_var spProduct;
    CATDocument *pDocument = NULL;
    KDNIPdmObjNode_var spMain;
    const std::string Result = Outcome(KDNPsnTreeUtil::PsnNodeIsLoadedInCorrectVersion(
        spFile, &bLoaded, &spProduct, &pDocument, TRUE, r.bCheckVersion, &spMain, NULL, NULL));
    EXPECT_EQ(r.bRefused, Result.find("KDNMessageUtil.LoadedInDifferentVersion_1161") == 0) << Result;
    EXPECT_EQ(r.bRefused ? "" : "ok", r.bRefused ? "" : Result);
    EXPECT_EQ(bLoaded, r.bRefused ? 0 : 1);
    EXPECT_EQ(pDocument, pBolt) << "what is loaded, also when refused";
    EXPECT_TRUE(!!spProduct);
    EXPECT_EQ(DocLpKey(spMain), "F-BOLT-2");
  }

  // The loaded version itself passes; a node that is no CATIA file is refused
  // when the kind is checked.
  unsigned char bLoaded = 0;
  EXPECT_EQ(Outcome(KDNPsnTreeUtil::PsnNodeIsLoadedInCorrectVersion(spLoadedVersion, &bLoaded, NULL, NULL, TRUE,
                                                                    TRUE, NULL, NULL, NULL)),
            "ok");
  EXPECT_EQ(bLoaded, 1);
  bLoaded = 7;
  const std::string Kind = Outcome(
      KDNPsnTreeUtil::PsnNodeIsLoadedInCorrectVersion(spPart, &bLoaded, NULL, NULL, TRUE, TRUE, NULL, NULL, NULL));
  EXPECT_EQ(0u, Kind.find("KDNMessageUtil.ActionPossibleOnlyForFiles_1160")) << Kind;
  EXPECT_EQ(bLoaded, 0);
}

// ---- GetLoadedPartsInSession ----

TEST_F(DocUtilLoadedParts,
       LoadedPartsComeOnceAndARootWithoutPartHidesItsChildren) {
  const KDNIPdmObjNode_var spTop = PartNode("P-TOP", "Motor");
  const KDNIPdmObjNode_var spGear = PartNode("P-GEAR", "Axle");
  const KDNIPdmObjNode_var spShaft = PartNode("P-SHAFT", "Axle");
  const KDNIPdmObjNode_var spHidden = PartNode("P-HIDDEN", "Aaa");
  KDNDocUtilTestProduct *pGearChild = KDNDocUtilTestProduct::Make("Gear");
  pGearChild->m_spPartNode = spGear;
  KDNDocUtilTestProduct *pLooseChild = KDNDocUtilTestProduct::Make("Loose");
  KDNDocUtilTestProduct *pShaftChild = KDNDocUtilTestProduct::Make("Shaft");
  pShaftChild->m_spPartNode = spShaft;
  KDNDocUtilTestProduct *pTop =
      KDNDocUtilTestProduct::BecomeRootOf(NewDoc("Product"), "Top");
  pTop->m_spPartNode = spTop;
  pTop->m_ChildNodes = {
      CATBaseUnknown_var(static_cast<CATIProduct *>(pGearChild)),
      CATBaseUnknown_var(static_cast<CATIProduct *>(pLooseChild)),
      CATBaseUnknown_var(static_cast<CATIProduct *>(pShaftChild))};
  KDNDocUtilTestProduct::BecomeRootOf(NewDoc("Part"), "Gear")->m_spPartNode =
      spGear;
  KDNDocUtilTestProduct *pOrphan =
      KDNDocUtilTestProduct::BecomeRootOf(NewDoc("Product"), "Orphan");
  KDNDocUtilTestProduct *pHiddenChild = KDNDocUtilTestProduct::Make("Hidden");
  pHiddenChild->m_spPartNode = spHidden;
  pOrphan->m_ChildNodes = {
      CATBaseUnknown_var(static_cast<CATIProduct *>(pHiddenChild))};
  NewDoc("Drawing");
  for (KDNDocUtilTestProduct *p :
       {pGearChild, pLooseChild, pShaftChild, pHiddenChild})
    p->Release();

  CATListValCATBaseUnknown_var Parts;
  Parts.Append(CATBaseUnknown_var(spHidden));
  ASSERT_EQ(Outcome(KDNDocUtil::GetLoadedPartsInSession(&Parts, FALSE)), "ok");
  const std::string Unsorted = DocLpKeys(Parts);
  EXPECT_EQ(Parts.Size(), 3) << Unsorted;
  EXPECT_EQ(Unsorted.find("P-HIDDEN"), std::string::npos) << Unsorted;

  // Sorted by description; the two "Axle" parts in the table's order.
  ASSERT_EQ(Outcome(KDNDocUtil::GetLoadedPartsInSession(&Parts, TRUE)), "ok");
  const std::string GearFirst = "P-GEAR,P-SHAFT,P-TOP",
                    ShaftFirst = "P-SHAFT,P-GEAR,P-TOP";
  EXPECT_EQ(DocLpKeys(Parts), Unsorted.find("P-GEAR") < Unsorted.find("P-SHAFT")
                                  ? GearFirst
                                  : ShaftFirst);
  EXPECT_EQ(Outcome(KDNDocUtil::GetLoadedPartsInSession(NULL, TRUE)),
            kdn_test::kAssertionFailed + "pLoadedPartPdmNodes != NULL");

  // A part whose file carries the temporary prefix is loaded in the session
  // too.
  CATDocument *pTempDoc = SavedDoc("Part", ExMapPath("TMP1_Start.CATPart"));
  KDNDocUtilTestProduct::BecomeRootOf(pTempDoc, "Start")->m_spPartNode =
      PartNode("P-START", "Bracket");
  ASSERT_EQ(Outcome(KDNDocUtil::GetLoadedPartsInSession(&Parts, FALSE)), "ok");
  EXPECT_NE(DocLpKeys(Parts).find("P-START"), std::string::npos)
      << DocLpKeys(Parts);
}

// ---- GetPartsInVisuMode ----

TEST_F(DocUtilLoadedParts, CgrDocumentsGiveTheFileNodesOfTheirOriginalParts) {
  const KDNIPdmObjNode_var spBolt =
      FileNode("F-BOLT", "Bolt.CATPart", "CAD Part", true, "PN-BOLT");
  FileNode("F-NUT", "Nut.CATPart", "CAD Part", false);
  const auto CachePath = [&](const char *iFolder, const char *iName) {
    const std::filesystem::path Folder = m_Folder / "cache" / iFolder / "parts";
    std::filesystem::create_directories(Folder);
    return (Folder / (std::string(iName) + ".2026-01-01-10.00.00.cgr"))
        .string();
  };
  SavedDoc("cgr", CachePath("#02", "Bolt.CATPart"));
  SavedDoc(
      "cgr",
      CachePath("#03", "Bolt.CATPart")); // the same file name again: one entry
  SavedDoc("cgr", CachePath("#02", "Nut.CATPart")); // unknown to the registry
  SavedDoc("cgr", CachePath("nodrive", "Disc.CATPart")); // no cache path
  SavedDoc("Part", ExMapPath("Bolt.CATPart"));           // opened normally
  // A cgr document whose file carries the temporary prefix is left out,
  // though the registry knows its original file.
  FileNode("F-PIN", "TMP1_Pin.CATPart", "CAD Part", true, "PN-PIN");
  SavedDoc("cgr", CachePath("#02", "TMP1_Pin.CATPart"));
  // Known to the registry, but no cgr document by its name: the extension
  // is the file name's own and compared with its letter case.
  FileNode("F-WASHER", "Washer.CATPart", "CAD Part", true, "PN-WASHER");
  const std::filesystem::path Dotted = m_Folder / "cache" / "#02" / "v1.cgr";
  std::filesystem::create_directories(Dotted);
  SavedDoc("cgr", (Dotted / "Washer.CATPart").string());
  SavedDoc("cgr", (m_Folder / "cache" / "#02" / "parts" / "Washer.CATPart.2026-01-01-10.00.00.CGR").string());

  kdn_test::OwningTable<CATHashTabKDNHashTableCatBaseUnknownValue,
                        KDNHashTableCatBaseUnknownValue>
      Table;
  ASSERT_EQ(Outcome(KDNDocUtil::GetPartsInVisuMode(&Table)), "ok");
  int iPosition = 0, iCount = 0;
  while (KDNHashTableCatBaseUnknownValue *pValue = Table.Next(iPosition)) {
    iCount++;
    EXPECT_EQ(kdn_test::Narrow(pValue->GetKey()), "Bolt.CATPart");
    EXPECT_EQ(DocLpKey(pValue->GetValue()), "F-BOLT");
  }
  EXPECT_EQ(iCount, 1);
  EXPECT_EQ(Outcome(KDNDocUtil::GetPartsInVisuMode(NULL)),
            kdn_test::kAssertionFailed + "pCatPartInVisuModePdmNodeHt != NULL");
  // A document whose file name has no extension ends the search.
  SavedDoc("Part", (m_Folder / "Untitled").string());
  EXPECT_EQ(Outcome(KDNDocUtil::GetPartsInVisuMode(&Table)),
            "HResultFailedERR_1001 KDNFileUtil::GetFileExtensionFromFileName");
}

// A session without a cgr document shows no CATPart in visualisation mode;
// a document that tells no type fails the search whether a cgr document is
// there or not.
TEST_F(DocUtilLoadedParts, VisuModePartsOfSessionsWithoutCgrDocumentsOrTypes) {
  FileNode("F-BOLT", "Bolt.CATPart", "CAD Part", true, "PN-BOLT");
  SavedDoc("Part", ExMapPath("Bolt.CATPart"));
  SavedDoc("Product", ExMapPath("Top.CATProduct"));
  // A folder named like a cgr file holds no cgr document.
  const std::filesystem::path Dotted = m_Folder / "cache.cgr";
  std::filesystem::create_directories(Dotted);
  SavedDoc("Part", (Dotted / "Bolt.CATPart").string());
  kdn_test::OwningTable<CATHashTabKDNHashTableCatBaseUnknownValue, KDNHashTableCatBaseUnknownValue> Table;
  ASSERT_EQ(Outcome(KDNDocUtil::GetPartsInVisuMode(&Table)), "ok");
  int iPosition = 0;
  EXPECT_EQ(Table.Next(iPosition), nullptr);

  CATDocument* pUntyped = SavedDoc("Part", ExMapPath("Nut.CATPart"));
  ASSERT_NE(pUntyped, nullptr);
  pUntyped->SetHasDocId(FALSE);
  EXPECT_NE(Outcome(KDNDocUtil::GetPartsInVisuMode(&Table)), "ok");
  const std::filesystem::path Folder = m_Folder / "cache" / "#02" / "parts";
  std::filesystem::create_directories(Folder);
  SavedDoc("cgr", (Folder / "Bolt.CATPart.2026-01-01-10.00.00.cgr").string());
  EXPECT_NE(Outcome(KDNDocUtil::GetPartsInVisuMode(&Table)), "ok");
  pUntyped->SetHasDocId(TRUE);
  ASSERT_EQ(Outcome(KDNDocUtil::GetPartsInVisuMode(&Table)), "ok");
  iPosition = 0;
  KDNHashTableCatBaseUnknownValue* pValue = Table.Next(iPosition);
  ASSERT_NE(pValue, nullptr);
  EXPECT_EQ(kdn_test::Narrow(pValue->GetKey()), "Bolt.CATPart");
}

} // namespace
