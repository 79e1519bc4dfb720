// The original-geometry command made by class name as its product header
// makes it, against the PDM peer: an assembly in a CATIA window whose
// bracket the session read from a cache folder while the exchange folder
// holds only its placeholder, registered as the file services leave one (an
// empty file stamped with the PDM time, with the keys its download needs),
// beside a real file of the exchange folder. Picked on the
// assembly, the command fetches the bracket's original in one download,
// stamps it and keeps the real file; picked again, it asks nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CATCSO.h"
#include "CATCommandCreation.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATPathElement.h"
#include "KDNDocUtil.h"
#include "KDNFileUtil.h"
#include "KDNPdmPropertiesTestFixture.h"
#include "KDNPlaceholderFileManager.h"
#include "KDNSchemaUtil.h"

namespace original_geometry_cmd_test {

using kdn_pdmprops_test::PdmPropertiesTest;
using kdn_test::Narrow;
using kdn_test::Outcome;

const char* const kPdmDate = "2024-01-15T10:30:00";

class OriginalGeometryCmd : public PdmPropertiesTest {
 protected:
  void AdjustSchema(kdn_current_schema_test::SchemaXml& Xml) override {
    Xml.Add("<object name=\"CATPart\" displayName=\"CATPart\" icon=\"I_Kdn\"/>");
  }
  KDNSessionAttrs Session() const override {
    KDNSessionAttrs Attributes = PdmPropertiesTest::Session();
    for (const auto& Attribute : KDNSessionAttrs{{"CreateThumbnailsFromTypes", "CATPart|CATProduct"},
                                                 {"CATDesignTableType", "DesignTable"},
                                                 {"CATDesignTableFileRelType", "DesignTableRel"},
                                                 {"CATProcessType", "CATProcess"},
                                                 {"CatalogType", "Catalog"}})
      Attributes.push_back(Attribute);
    return Attributes;
  }
  void SetUp() override {
    PdmPropertiesTest::SetUp();
    // The register the base library's start-up makes.
    if (!g_PlaceholderFileManager) {
      g_PlaceholderFileManager = new KDNPlaceholderFileManager();
      m_bOwnManager = true;
    }
    CATUnicodeString usExMap;
    ASSERT_EQ(S_OK, KDNSchemaUtil::GetExMapPath(&usExMap));
    m_ExMap = Narrow(usExMap);
  }
  void TearDown() override {
    for (auto It = m_Documents.rbegin(); It != m_Documents.rend(); ++It) CATDocumentServices::Remove(**It);
    if (!m_Cache.empty()) {
      std::remove((m_Cache + "/Bracket.CATPart").c_str());
      ::rmdir(m_Cache.c_str());
    }
    if (m_bOwnManager) {
      delete g_PlaceholderFileManager;
      g_PlaceholderFileManager = nullptr;
    }
    PdmPropertiesTest::TearDown();
  }
  // The CATIA file object of the file in the session's graph.
  static std::string FileObject(const std::string& iKey, const std::string& iFileName) {
    return kdn_response_xml::ObjectXml(
        iKey, "CATPart",
        kdn_response_xml::KdnInfoXml({{"CatiaFileName", iFileName},
                                      {"KdnFileObjectId", "F-" + iKey},
                                      {"KdnLastUpdate", kPdmDate}}));
  }
  // A part document saved into the folder under the name.
  CATIProduct_var PartIn(const std::string& iFolder, const std::string& iFileName, const std::string& iPartNumber) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
    if (!pDocument) return CATIProduct_var();
    m_Documents.push_back(pDocument);
    CATIProduct_var spRoot;
    EXPECT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pDocument, &spRoot));
    if (!!spRoot) spRoot->SetPartNumber(iPartNumber.c_str());
    EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (iFolder + "/" + iFileName).c_str()));
    return spRoot;
  }
  // The assembly of the bracket and the real part in the current window,
  // its root (or the bracket's instance) selected in CATIA's tree.
  void AssemblySelected(bool bBracketSelected = false) {
    const std::string Cache = m_ExMap + "-cache";
    ASSERT_EQ(0, ::mkdir(Cache.c_str(), 0700));
    m_Cache = Cache;
    const CATIProduct_var spBracket = PartIn(Cache, "Bracket.CATPart", "BRACKET-1");
    const CATIProduct_var spReal = PartIn(m_ExMap, "Real.CATPart", "REAL-1");
    ASSERT_TRUE(!!spBracket && !!spReal);
    CATDocument* pAssembly = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pAssembly));
    m_Documents.push_back(pAssembly);
    CATFrmWindow* pWindow = CATIEditor_var(pAssembly)->GetEditor()->CreateDefaultWindow();
    ASSERT_TRUE(pWindow);
    CATIProduct_var spRoot;
    ASSERT_EQ(S_OK, KDNDocUtil::GetRootProductFromEditor(pWindow->GetEditor(), &spRoot));
    const CATIProduct_var spBracketInstance = spRoot->AddProduct(spBracket);
    ASSERT_TRUE(!!spBracketInstance);
    ASSERT_TRUE(!!spRoot->AddProduct(spReal));
    CATPathElement* pPath = new CATPathElement();
    pPath->AddChildElement(spRoot);
    if (bBracketSelected) pPath->AddChildElement(spBracketInstance);
    pWindow->GetEditor()->GetCSO()->AddElement(pPath);
    pPath->Release();
  }
  std::string ExMapFile(const std::string& iName) const { return kdn_test::ReadFile(m_ExMap + "/" + iName); }
  long long MTime(const std::string& iName) const {
    struct stat Status;
    return ::stat((m_ExMap + "/" + iName).c_str(), &Status) == 0 ? static_cast<long long>(Status.st_mtime) : -1;
  }
  std::vector<std::string> Downloads() {
    std::vector<std::string> Lists;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.program == "file") {
        std::string List;
        for (const auto& Transfer : Call.transfers) List += Transfer.file + " " + Transfer.result + ";";
        Lists.push_back(List);
      }
    return Lists;
  }

  std::string m_ExMap, m_Cache;
  std::vector<CATDocument*> m_Documents;
  bool m_bOwnManager = false;
};

TEST_F(OriginalGeometryCmd, ThePlaceholdersOriginalIsDownloadedOnceAndRealFilesAreKept) {
  Seed(FileObject("CAD-B", "Bracket.CATPart") + FileObject("CAD-R", "Real.CATPart"));
  ASSERT_NO_FATAL_FAILURE(AssemblySelected());
  const std::string Real = ExMapFile("Real.CATPart");
  // The bracket's file is a placeholder, as a catalog or the released cache
  // leaves it.
  ASSERT_EQ("ok", Outcome(KDNFileUtil::MakePlaceholderFile((m_ExMap + "/Bracket.CATPart").c_str(), "CAD-B", "F-CAD-B",
                                                          kPdmDate)));
  ASSERT_EQ("", ExMapFile("Bracket.CATPart"));
  const long long Stamp = MTime("Bracket.CATPart");
  m_pPeer->SetServerFile("Bracket.CATPart", "the bracket's original geometry");

  ASSERT_NE(nullptr, CATCreateCommandByName("KDNGetOriginalGeometryCmd", nullptr));
  RunLoop();
  m_pPeer->WaitForRuns();
  EXPECT_EQ(std::vector<std::string>(), Boxes());
  EXPECT_EQ("the bracket's original geometry", ExMapFile("Bracket.CATPart"));
  EXPECT_EQ(Stamp, MTime("Bracket.CATPart")) << "the original carries the PDM time";
  EXPECT_EQ(Real, ExMapFile("Real.CATPart"));
  ASSERT_EQ(1u, Downloads().size());
  EXPECT_NE(Downloads()[0].find("Bracket.CATPart"), std::string::npos) << Downloads()[0];
  EXPECT_EQ(Downloads()[0].find("Real.CATPart"), std::string::npos) << Downloads()[0];
  CATUnicodeString usRequest;
  EXPECT_FALSE(g_PlaceholderFileManager->IsPlaceholderFile((m_ExMap + "/Bracket.CATPart").c_str(), &usRequest));

  // Nothing is left to fetch: picked again, the command asks nothing.
  ASSERT_NE(nullptr, CATCreateCommandByName("KDNGetOriginalGeometryCmd", nullptr));
  RunLoop();
  m_pPeer->WaitForRuns();
  EXPECT_EQ(1u, Downloads().size());
  EXPECT_EQ(std::vector<std::string>(), Boxes());
}

// The bracket's instance picked on its own: a part has nothing below it, its
// own file is the one fetched.
TEST_F(OriginalGeometryCmd, APickedPartFetchesItsOwnOriginal) {
  Seed(FileObject("CAD-B", "Bracket.CATPart") + FileObject("CAD-R", "Real.CATPart"));
  ASSERT_NO_FATAL_FAILURE(AssemblySelected(true));
  ASSERT_EQ("ok", Outcome(KDNFileUtil::MakePlaceholderFile((m_ExMap + "/Bracket.CATPart").c_str(), "CAD-B", "F-CAD-B",
                                                          kPdmDate)));
  m_pPeer->SetServerFile("Bracket.CATPart", "the bracket's original geometry");

  ASSERT_NE(nullptr, CATCreateCommandByName("KDNGetOriginalGeometryCmd", nullptr));
  RunLoop();
  m_pPeer->WaitForRuns();
  EXPECT_EQ(std::vector<std::string>(), Boxes());
  EXPECT_EQ("the bracket's original geometry", ExMapFile("Bracket.CATPart"));
  ASSERT_EQ(1u, Downloads().size());
  EXPECT_NE(Downloads()[0].find("Bracket.CATPart"), std::string::npos) << Downloads()[0];

  // Nothing picked: a placeholder in the folder stays one, and nobody is
  // told anything.
  ASSERT_EQ(0, std::remove((m_ExMap + "/Bracket.CATPart").c_str()));
  ASSERT_EQ("ok", Outcome(KDNFileUtil::MakePlaceholderFile((m_ExMap + "/Bracket.CATPart").c_str(), "CAD-B", "F-CAD-B",
                                                          kPdmDate)));
  ASSERT_TRUE(CATFrmEditor::GetCurrentEditor());
  CATFrmEditor::GetCurrentEditor()->GetCSO()->Empty();
  ASSERT_NE(nullptr, CATCreateCommandByName("KDNGetOriginalGeometryCmd", nullptr));
  RunLoop();
  m_pPeer->WaitForRuns();
  EXPECT_EQ(std::vector<std::string>(), Boxes());
  EXPECT_EQ(1u, Downloads().size());
  EXPECT_EQ("", ExMapFile("Bracket.CATPart"));
}

}  // namespace original_geometry_cmd_test
