// The PDM data of a drawing document: its file name, the originated-from pair
// kept with the document's object, a drawing that was never loaded from PDM,
// and one the load registry links to its PDM file object.

#include <gtest/gtest.h>

#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIDrawing.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

namespace kdn_drawing_test {

class DrawingTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (CATDocument* pDocument : m_Documents) (void)CATDocumentServices::Remove(*pDocument);
  }
  CATDocument* NewDrawing(const std::string& iName) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New("Drawing", pDocument));
    if (!pDocument) return nullptr;
    m_Documents.push_back(pDocument);
    EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (m_Root.Path() + "/" + iName).c_str()));
    return pDocument;
  }
  kdn_test::TempFolder m_Root{"kdn-drawing"};
  std::vector<CATDocument*> m_Documents;
};

TEST_F(DrawingTest, FileNameAndOriginatedFromPairPerDocument) {
  CATDocument* pFirst = NewDrawing("A-100.CATDrawing");
  CATDocument* pSecond = NewDrawing("B-200.CATDrawing");
  ASSERT_TRUE(pFirst && pSecond);
  KDNIDrawing_var spFirst(pFirst), spSecond(pSecond);
  ASSERT_TRUE(!!spFirst && !!spSecond);

  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, spFirst->GetDocumentPtr(&pDocument));
  EXPECT_EQ(pFirst, pDocument);
  CATUnicodeString usName;
  ASSERT_EQ(S_OK, spFirst->GetFileName(&usName));
  EXPECT_EQ("A-100.CATDrawing", kdn_test::Narrow(usName));

  // Empty until set; kept per document; a null output is skipped.
  CATUnicodeString usCad = "x", usPart = "y";
  ASSERT_EQ(S_OK, spFirst->GetOriginatedFrom(&usCad, &usPart));
  EXPECT_EQ("", kdn_test::Narrow(usCad) + kdn_test::Narrow(usPart));
  ASSERT_EQ(S_OK, spFirst->SetOriginatedFrom("CAD-1", "PART-1"));
  ASSERT_EQ(S_OK, KDNIDrawing_var(pFirst)->GetOriginatedFrom(&usCad, NULL));
  EXPECT_EQ("CAD-1", kdn_test::Narrow(usCad));
  ASSERT_EQ(S_OK, spFirst->GetOriginatedFrom(NULL, &usPart));
  EXPECT_EQ("PART-1", kdn_test::Narrow(usPart));
  ASSERT_EQ(S_OK, spSecond->GetOriginatedFrom(&usCad, &usPart));
  EXPECT_EQ("", kdn_test::Narrow(usCad) + kdn_test::Narrow(usPart));

  // Other documents are no drawings.
  CATDocument* pPart = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pPart));
  m_Documents.push_back(pPart);
  EXPECT_TRUE(!KDNIDrawing_var(pPart));

  // Required outputs.
  EXPECT_TRUE(FAILED(spFirst->GetFileName(NULL)));
  EXPECT_TRUE(FAILED(spFirst->GetDocumentPtr(NULL)));
}

// A drawing never loaded from PDM: no PDM file belongs to it, and it counts
// as changed (an update has to send it).
TEST_F(DrawingTest, ADrawingNotLoadedFromPdmHasNoPdmFileAndCountsAsChanged) {
  // The session names the PDM class of CATIA drawings.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CATDrawingType", "CATDrawing"}}));
  CATDocument* pDrawing = NewDrawing("C-300.CATDrawing");
  ASSERT_TRUE(pDrawing);
  const KDNIDrawing_var spDrawing(pDrawing);
  ASSERT_TRUE(!!spDrawing);
  CATBoolean bExists = TRUE;
  KDNIPdmNode_var spFile;
  const HRESULT hr = spDrawing->CatiaFilePdmNodeExists(KDNIPdmUpdCtx_var(), &bExists, &spFile);
  ASSERT_EQ(S_OK, hr) << kdn_test::ErrorTextOf(hr);
  EXPECT_FALSE(bExists);
  EXPECT_TRUE(!spFile);
  CATBoolean bDirty = FALSE;
  ASSERT_EQ(S_OK, spDrawing->DocumentIsDirty(KDNIPdmUpdCtx_var(), &bDirty));
  EXPECT_TRUE(bDirty);
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// A drawing downloaded into the exchange folder, linked by the load registry
// to its PDM file object under the name the drawing's file gives.
class LoadedDrawingTest : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    ResetState();
    m_SchemaXml.Add("<object name=\"CAD Drawing\" displayName=\"CAD Drawing\" icon=\"I_KdnDocument\"/>");
    InstallSchema();
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"},
                                     {"CatiaFileType", "CAD"},
                                     {"CATPartType", "CAD Part"},
                                     {"CATPartCheckInOutFormat", "Native CATPart"},
                                     {"CATProductType", "CAD Assembly"},
                                     {"CATProductCheckInOutFormat", "Native CATProduct"},
                                     {"CATDrawingType", "CAD Drawing"},
                                     {"CATDrawingCheckInOutFormat", "Native CATDrawing"},
                                     {"CatiaDocStructRelType", "CAD Structure"}}));
  }
  void TearDown() override {
    for (CATDocument* pDocument : m_Documents) (void)CATDocumentServices::Remove(*pDocument);
    ResetState();
    KDNGlobVarsTest::TearDown();
  }
  static void ResetState() {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    g_KDNLoadManager.CleanAllHashtables();
  }
  // The drawing saved in the exchange folder and recorded as downloaded.
  CATDocument* DownloadedDrawing(const std::string& iName) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New("Drawing", pDocument));
    if (!pDocument) return nullptr;
    m_Documents.push_back(pDocument);
    EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, ExMapFile(iName).string().c_str()));
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation(iName.c_str(), "2026-01-01"));
    return pDocument;
  }
  // The PDM file object "F-<name>" read into the session's PDM graph and
  // linked as a load links it; iHasFile is its "KdnHasFile" entry.
  static KDNIPdmNode_var LinkFileObject(const std::string& iName, const std::string& iObjInfo, const char* iHasFile) {
    const std::string Key = "F-" + iName;
    KDNIPdmNodeCont_var spCont;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont));
    if (!spCont) return KDNIPdmNode_var();
    const std::string Body =
        "<o><a name=\"id\">" + Key + "</a><a name=\"itemtype\">CAD Drawing</a>"
        "<a name=\"KdnInfo\" type=\"GenericNameValueList\">"
        "<v name=\"" + kdn_test::Narrow(KDNPdmSessionUtil::GetFileNameAttr()) + "\">" + iName + "</v>"
        "<v name=\"KdnHasFile\">" + iHasFile + "</v>"
        "<v name=\"KdnPdmFileObjInfo\">" + iObjInfo + "</v></a></o>";
    CATIDOMElement_var spRoot = kdn_test::ParseRoot(("<response><function>" + Body + "</function></response>").c_str());
    EXPECT_EQ(S_OK, spCont->UpdatePdmGraph(spRoot, NULL, NULL, "function", FALSE, TRUE));
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    EXPECT_EQ(S_OK, spCont->GetPdmNodeByKey(Key.c_str(), &spNode, &bFound));
    if (!bFound || !spNode) return KDNIPdmNode_var();
    const HRESULT hr = g_KDNLoadManager.AddCatiaFilePdmItem(spNode, nullptr, "", KDNIPdmNode_var(), nullptr);
    EXPECT_EQ(S_OK, hr) << kdn_test::ErrorTextOf(hr);
    return spNode;
  }
  std::vector<CATDocument*> m_Documents;
};

// The registry finds the drawing by its name and the session's class of
// drawings; whether it is sent to PDM follows the PDM object's file and the
// state of the document.
TEST_F(LoadedDrawingTest, TheLinkedFileObjectAndWhetherTheDrawingIsSent) {
  CATDocument* pDrawing = DownloadedDrawing("A-100.CATDrawing");
  ASSERT_TRUE(pDrawing);
  const KDNIDrawing_var spDrawing(pDrawing);
  ASSERT_TRUE(!!spDrawing);
  CATUnicodeString usObjInfo;
  ASSERT_EQ(S_OK, spDrawing->GetPdmFileObjInfo(&usObjInfo));
  EXPECT_EQ("A-100/CAD Drawing", kdn_test::Narrow(usObjInfo));

  const KDNIPdmNode_var spFile = LinkFileObject("A-100.CATDrawing", "A-100/CAD Drawing", "false");
  ASSERT_TRUE(!!spFile);
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spFound;
  ASSERT_EQ(S_OK, spDrawing->CatiaFilePdmNodeExists(KDNIPdmUpdCtx_var(), &bExists, &spFound));
  EXPECT_TRUE(bExists);
  EXPECT_TRUE(spFound == spFile);
  bExists = FALSE;
  ASSERT_EQ(S_OK, spDrawing->CatiaFilePdmNodeExists(KDNIPdmUpdCtx_var(), &bExists, NULL));
  EXPECT_TRUE(bExists) << "the node output is optional";

  // Downloaded and unchanged, but its PDM object has no file yet: sent.
  CATBoolean bDirty = FALSE;
  HRESULT hr = spDrawing->DocumentIsDirty(KDNIPdmUpdCtx_var(), &bDirty);
  ASSERT_EQ(S_OK, hr) << kdn_test::ErrorTextOf(hr);
  EXPECT_TRUE(bDirty);

  // The PDM object has its file: the document's state decides.
  g_KDNLoadManager.CleanAllHashtables();
  ASSERT_TRUE(!!LinkFileObject("A-100.CATDrawing", "A-100/CAD Drawing", "true"));
  bDirty = TRUE;
  hr = spDrawing->DocumentIsDirty(KDNIPdmUpdCtx_var(), &bDirty);
  ASSERT_EQ(S_OK, hr) << kdn_test::ErrorTextOf(hr);
  EXPECT_FALSE(bDirty) << "unchanged since the download";
  pDrawing->SetDirty(TRUE);
  ASSERT_EQ(S_OK, spDrawing->DocumentIsDirty(KDNIPdmUpdCtx_var(), &bDirty));
  EXPECT_TRUE(bDirty) << "modified in the session";

  // A drawing the registry does not know is told of in a line of its own.
  CATDocument* pOther = DownloadedDrawing("B-200.CATDrawing");
  ASSERT_TRUE(pOther);
  StartTracing("ON3");
  ASSERT_EQ(S_OK, KDNIDrawing_var(pOther)->CatiaFilePdmNodeExists(KDNIPdmUpdCtx_var(), &bExists, NULL));
  EXPECT_FALSE(bExists);
  ASSERT_EQ(S_OK, KDNIDrawing_var(pOther)->SetOriginatedFrom("CAD-1", "PART-1"));
  const std::string Trace = Output();
  EXPECT_NE(std::string::npos, Trace.find("\nKDNEDrawingOnDrawing::CatiaFilePdmNodeExists -> "
                                          "no PDM object for CATDrawing 'B-200/CAD Drawing'"))
      << Trace;
  EXPECT_NE(std::string::npos, Trace.find("\nKDNEDrawingOnDrawing::SetOriginatedFrom -> (CAD/Part): '' / '' -> "
                                          "'CAD-1' / 'PART-1'"))
      << Trace;

  EXPECT_TRUE(FAILED(spDrawing->DocumentIsDirty(KDNIPdmUpdCtx_var(), NULL)));
  EXPECT_TRUE(FAILED(spDrawing->CatiaFilePdmNodeExists(KDNIPdmUpdCtx_var(), NULL, NULL)));
  EXPECT_TRUE(FAILED(spDrawing->GetPdmFileObjInfo(NULL)));
}

}  // namespace kdn_drawing_test
