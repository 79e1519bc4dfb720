// The PDM data of a drawing document: its file name, the originated-from pair
// kept with the document's object, and a drawing that was never loaded from
// PDM.

#include <gtest/gtest.h>

#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "KDNIDrawing.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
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

}  // namespace kdn_drawing_test
