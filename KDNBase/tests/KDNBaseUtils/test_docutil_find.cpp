// The document services' look-ups in the session: by file name (also under
// the exchange folder), by CATIA file node (and the look-ups of expansion and
// loading that stand on it), by root part number, the filtered list of
// product-structure documents (start-up folders on Linux, temporary files,
// cgr), and the product node of a path with its load decision.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CATDocumentType.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNGlobalConstants.h"
#include "KDNExpandUtil.h"
#include "KDNFakeNodes.h"
#include "KDNFileNameTestNode.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNFileUtil.h"
#include "KDNIPsnNode.h"
#include "KDNLoadRegistryTestFixture.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"

// The private look-ups of the document services.
class KDNDocUtilTestAccess {
 public:
  static HRESULT GetAllCATPartDocumentsInSession(CATListPtrCATDocument* pDocuments) {
    return KDNDocUtil::GetAllCATPartDocumentsInSession(pDocuments);
  }
};

namespace {

using kdn_test::Outcome;

// Shape documents of a type that only the PDM session names.
class ShapeDocType : public CATDocumentType {
 public:
  HRESULT InitNew(CATDocument&) override { return S_OK; }
  HRESULT Read(CATDocument&, const CATDocumentRecords&, const CATUnicodeString&) override { return S_OK; }
  HRESULT Write(CATDocument&, CATDocumentRecords&) override { return S_OK; }
};

class DocUtilFind : public KDNDocUtilTest {
 protected:
  void TearDown() override {
    unsetenv("CATStartupPath");
    KDNDocUtilTest::TearDown();
  }
  static std::vector<std::string> FileNames(const CATListPtrCATDocument& Documents) {
    std::vector<std::string> Names;
    for (int i = 1; i <= Documents.Size(); i++) Names.push_back(kdn_test::Narrow(Documents[i]->DisplayName()));
    return Names;
  }
};

TEST_F(DocUtilFind, ByFileNameAlsoUnderTheExchangeFolder) {
  CATDocument* pPart = SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
  CATDocument* pOther = SavedDoc("Part", OtherPath("Nut.CATPart"), "Nut");
  struct Row {
    std::string name;
    CATDocument* expected;
  };
  const Row Rows[] = {
      {ExMapPath("Bolt.CATPart"), pPart},
      {"Bolt.CATPart", pPart},
      {OtherPath("Bolt.CATPart"), pPart},  // another folder: its exchange-folder copy
      {"Nut.CATPart", pOther},
      {"bolt.CATPart", nullptr},  // file names are compared exactly
      {"Washer.CATPart", nullptr},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(Outcome(KDNDocUtil::GetDocumentPtrInSession(CATUnicodeString(r.name.c_str()), &pDocument)),
              r.expected ? "ok" : "fail");
    EXPECT_EQ(pDocument, r.expected);
  }
}

// By CATIA file node; and the look-ups of expansion and loading, which answer
// "none open" with success.
TEST_F(DocUtilFind, ByCatiaFileNodeAndTheSeamsThatStandOnIt) {
  CATDocument* pPart = SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
  const KDNIPdmObjNode_var spOpen = KDNFileNameTestNode::Make("Bolt.CATPart");
  const KDNIPdmObjNode_var spClosed = KDNFileNameTestNode::Make("Nut.CATPart");
  const KDNIPdmObjNode_var spNameless = KDNFileNameTestNode::Make("");

  CATDocument* pDocument = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::GetDocumentPtrInSession(spOpen, &pDocument)), "ok");
  EXPECT_EQ(pDocument, pPart);
  pDocument = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::GetDocumentPtrInSession(spClosed, &pDocument)),
            "HResultFailedERR_1001 GetDocumentPtrInSession");
  EXPECT_EQ(Outcome(KDNDocUtil::GetDocumentPtrInSession(KDNIPdmObjNode_var(), &pDocument)),
            "NoInterfaceERR_1002 spIPdmObjNodeOnCatiaFile");

  EXPECT_NE(Outcome(KDNDocUtil::GetDocumentPtrInSession(spNameless, &pDocument)), "ok")
      << "a node without file name cannot be searched for";

  const KDNExpandUtil::LoadFilesServices& Load = KDNExpandUtil::LoadFilesServices::Get();
  EXPECT_EQ(Outcome(Load.GetDocumentInSession(ExMapPath("Bolt.CATPart").c_str(), &pDocument)), "ok");
  EXPECT_EQ(pDocument, pPart);
  EXPECT_EQ(Outcome(Load.GetDocumentInSession(ExMapPath("Nut.CATPart").c_str(), &pDocument)), "ok");
  EXPECT_EQ(pDocument, nullptr);

  unsigned char bFoundAsCgr = 7;
  EXPECT_EQ(Outcome(KDNFileUtil::FindDocumentInSession(OtherPath("Bolt.CATPart").c_str(), &pDocument, 1, &bFoundAsCgr)),
            "ok");
  EXPECT_EQ(pDocument, pPart);
  EXPECT_EQ(bFoundAsCgr, 0);
  EXPECT_EQ(Outcome(KDNFileUtil::FindDocumentInSession("Nut.CATPart", &pDocument, 0, nullptr)), "ok");
  EXPECT_EQ(pDocument, nullptr);
  CATIProduct_var spRoot;
  EXPECT_EQ(Outcome(KDNDocUtil::GetDocumentRootProduct(*pPart, &spRoot)), "ok");
  EXPECT_EQ(spRoot->GetPartNumber(), "Bolt");
  EXPECT_EQ(Outcome(KDNDocUtil::GetDocumentRootProduct(*NewDoc("Drawing"), &spRoot)), "fail");
}

TEST_F(DocUtilFind, ProductStructureDocumentsByLocationPrefixAndType) {
  const std::string Startup = (m_Folder / "startup").string();
  std::filesystem::create_directories(m_Folder / "startup");
  std::filesystem::create_directories(m_Folder / "startupx");
  SavedDoc("Part", ExMapPath("A.CATPart"), "A");
  SavedDoc("Product", Startup + "/B.CATProduct", "B");
  SavedDoc("Part", (m_Folder / "startupx" / "C.CATPart").string(), "C");
  SavedDoc("Part", ExMapPath("TMP1_D.CATPart"), "D");
  SavedDoc("Part", ExMapPath("tmpE.CATPart"), "E");
  SavedDoc("Part", ExMapPath("TMP"), "F");
  SavedDoc("cgr", ExMapPath("G.cgr"), "G");
  SavedDoc("Drawing", ExMapPath("H.CATDrawing"));
  SavedDoc("Process", ExMapPath("I.CATProcess"));
  SavedDoc("model", ExMapPath("J.model"), "J");
  // Empty entries (doubled and trailing ':') leave out nothing.
  setenv("CATStartupPath", ("::" + Startup + ":").c_str(), 1);

  struct Row {
    unsigned char all, startup, cgr;
    std::vector<std::string> expected;
  };
  const Row Rows[] = {
      {1, 0, 0, {"A.CATPart", "B.CATProduct", "C.CATPart", "TMP1_D.CATPart", "tmpE.CATPart", "TMP", "J.model"}},
      {1, 0, 1,
       {"A.CATPart", "B.CATProduct", "C.CATPart", "TMP1_D.CATPart", "tmpE.CATPart", "TMP", "G.cgr", "J.model"}},
      {0, 0, 0, {"A.CATPart", "C.CATPart", "tmpE.CATPart", "TMP", "J.model"}},
      {0, 1, 0, {"A.CATPart", "B.CATProduct", "C.CATPart", "tmpE.CATPart", "TMP", "J.model"}},
      {0, 1, 1, {"A.CATPart", "B.CATProduct", "C.CATPart", "tmpE.CATPart", "TMP", "G.cgr", "J.model"}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::to_string(r.all) + std::to_string(r.startup) + std::to_string(r.cgr));
    CATListPtrCATDocument Documents;
    EXPECT_EQ(Outcome(KDNDocUtil::GetPsnDocumentsInSession(&Documents, r.all, r.startup, r.cgr)), "ok");
    EXPECT_EQ(FileNames(Documents), r.expected);
  }
  // Without the variable no document counts as a start-up document; the list
  // is appended to.
  unsetenv("CATStartupPath");
  CATListPtrCATDocument Documents;
  EXPECT_EQ(Outcome(KDNDocUtil::GetPsnDocumentsInSession(&Documents, 0, 0, 0)), "ok");
  EXPECT_EQ(Outcome(KDNDocUtil::GetPsnDocumentsInSession(&Documents, 0, 0, 0)), "ok");
  EXPECT_EQ(Documents.Size(), 12);

  // A shape document counts once the session names its type a generic shape.
  CATDocumentType::Register("stp", nullptr, new ShapeDocType());
  SavedDoc("stp", ExMapPath("K.stp"));
  struct ShapeTypes {
    ShapeTypes() { usGENERICSHAPE_2 = "stp"; }
    ~ShapeTypes() { usGENERICSHAPE_2 = ""; }
  };
  for (const bool bNamed : {false, true}) {
    SCOPED_TRACE(bNamed ? "named" : "not named");
    std::unique_ptr<ShapeTypes> pShapes(bNamed ? new ShapeTypes : nullptr);
    CATListPtrCATDocument Shapes;
    EXPECT_EQ(Outcome(KDNDocUtil::GetPsnDocumentsInSession(&Shapes, 1, 1, 1)), "ok");
    const std::vector<std::string> Names = FileNames(Shapes);
    EXPECT_EQ(std::count(Names.begin(), Names.end(), "K.stp"), bNamed ? 1 : 0);
  }
}

TEST_F(DocUtilFind, ProductStructureDocumentByPartNumberTakesTheFirst) {
  NewDoc("Drawing");
  CATDocument* pCgr = NewDoc("cgr", "Shared");
  CATDocument* pFirst = NewDoc("Part", "Shared");
  CATDocument* pSecond = NewDoc("Product", "Shared");
  NewDoc("Part", "Other");

  CATIProduct_var spRoot;
  CATDocument* pDocument = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::GetPsnDocumentInSession("Shared", &spRoot, &pDocument)), "ok");
  EXPECT_EQ(pDocument, pFirst) << "the cgr document is no product-structure document here";
  EXPECT_EQ(spRoot, RootOf(pFirst));
  EXPECT_EQ(Outcome(KDNDocUtil::GetPsnDocumentInSession("shared", &spRoot)), "fail");

  // A given list is searched in its own order.
  CATListPtrCATDocument Given;
  Given.Append(pCgr);
  Given.Append(pSecond);
  Given.Append(pFirst);
  pDocument = nullptr;
  EXPECT_EQ(Outcome(KDNDocUtil::GetPsnDocumentInSession("Shared", &spRoot, &pDocument, &Given)), "ok");
  EXPECT_EQ(pDocument, pCgr);
  CATListPtrCATDocument WithoutCgr;
  WithoutCgr.Append(pSecond);
  EXPECT_EQ(Outcome(KDNDocUtil::GetPsnDocumentInSession("Shared", &spRoot, &pDocument, &WithoutCgr)), "ok");
  EXPECT_EQ(pDocument, pSecond);
}

TEST_F(DocUtilFind, AllPartDocumentsAndTheTraceDump) {
  CATDocument* pA = NewDoc("Part", "A");
  NewDoc("Product", "B");
  CATDocument* pC = NewDoc("Part", "C");
  NewDoc("Drawing");
  CATListPtrCATDocument Parts;
  Parts.Append(pC);
  EXPECT_EQ(Outcome(KDNDocUtilTestAccess::GetAllCATPartDocumentsInSession(&Parts)), "ok");
  ASSERT_EQ(Parts.Size(), 2) << "the list is emptied first";
  EXPECT_EQ(Parts[1], pA);
  EXPECT_EQ(Parts[2], pC);

  StartTracing("ON3");
  EXPECT_EQ(Outcome(KDNDocUtil::PrintCatiaDocumentInSessionInfo()), "ok");
  const std::string Trace = Output();
  EXPECT_NE(Trace.find(", usDocType:CATProduct"), std::string::npos);
  EXPECT_NE(Trace.find(", usDocType:CATDrawing"), std::string::npos);
  EXPECT_NE(Trace.find("    no document root product"), std::string::npos);
}

// Which paths GetPsnNodeFromPath loads into the session.
TEST_F(DocUtilFind, ProductNodeOfAPathLoadsOnlyUnknownPartsAndProducts) {
  // The registry is asked by the PDM object names of the session's classes.
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"}, {"CATPartType", "CAD Part"}}));
  const std::string Outside = FileOnly("Part", OtherPath("Outside.CATPart"), "Outside");
  const std::string Downloaded = FileOnly("Part", ExMapPath("Downloaded.CATPart"), "Downloaded");
  ASSERT_EQ(KDNGlobVarsUtil::SetDownloadedFileInformation("Downloaded.CATPart", "2026-01-01"), S_OK);
  const std::string Drawing = FileOnly("Drawing", OtherPath("Sheet.CATDrawing"));
  ASSERT_EQ(SessionCount(), 0);

  KDNIPsnNode_var spNode;
  EXPECT_EQ(Outcome(KDNDocUtil::GetPsnNodeFromPath(Drawing.c_str(), &spNode, 1)), "fail");
  EXPECT_EQ(Outcome(KDNDocUtil::GetPsnNodeFromPath(Downloaded.c_str(), &spNode, 1)), "fail");
  EXPECT_EQ(Outcome(KDNDocUtil::GetPsnNodeFromPath(Outside.c_str(), &spNode, 0)), "fail");
  EXPECT_EQ(SessionCount(), 0) << "nothing loaded";

  // Unknown to the registry and not a recorded download: loaded (it stays).
  EXPECT_NE(Outcome(KDNDocUtil::GetPsnNodeFromPath(Outside.c_str(), &spNode, 1)), "fail");
  EXPECT_EQ(SessionCount(), 1);
  EXPECT_EQ(Storage((*::ListDocuments())[1]), Outside);

  // A file the load registry knows as a PDM file (by its PDM object name) is
  // left to the load road: not loaded here.
  const std::string Known = FileOnly("Part", OtherPath("Known.CATPart"), "Known");
  KDNFakePdmNodeCont::AddNode("KNOWN-FILE", KDNDocUtilTestNode("KNOWN-FILE", "CAD Part"));
  ASSERT_EQ(S_OK, KDNLoadManagerTestAccess::Link(KDNLoadManagerTestAccess::PdmObjNameToFile, "Known/CAD Part", "KNOWN-FILE"));
  EXPECT_EQ(Outcome(KDNDocUtil::GetPsnNodeFromPath(Known.c_str(), &spNode, 1)), "fail");
  EXPECT_EQ(SessionCount(), 1) << "the registered file is not loaded";
  KDNFakePdmNodeCont::Clear();

  EXPECT_EQ(Outcome(KDNDocUtil::GetPsnNodeFromPath("", &spNode, 1)),
            kdn_test::kAssertionFailed + "usCatiaDocumentPath != \"\"");

  // Asked by file name, the file still needs its PDM object name: a part
  // whose PDM class the session does not know is not loaded.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"}, {"IndependentNativeFileName", "true"}}));
  const std::string Unmapped = FileOnly("Part", OtherPath("Unmapped.CATPart"), "Unmapped");
  const std::string UnmappedOutcome = Outcome(KDNDocUtil::GetPsnNodeFromPath(Unmapped.c_str(), &spNode, 1));
  EXPECT_NE(UnmappedOutcome, "ok");
  EXPECT_NE(UnmappedOutcome, "fail") << "a failed look-up carries its error";
  EXPECT_EQ(SessionCount(), 1) << "nothing more loaded";
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

}  // namespace
