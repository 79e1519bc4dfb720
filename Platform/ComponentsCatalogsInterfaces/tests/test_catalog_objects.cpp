// Chapters, descriptions and keywords of catalog documents.

#include <gtest/gtest.h>

#include "CATCatalogModel.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATICatalogChapterFactory.h"
#include "CATIDocId.h"
#include "CATInit.h"
#include "CATSession.h"

namespace ctl_test {

class CatalogObjects : public ::testing::Test {
 protected:
  void TearDown() override { Delete_Session("test"); }
};

TEST_F(CatalogObjects, ChaptersHoldKeywordsAndDescriptionsOfReferencedDocuments) {
  CATDocument* pCatalog = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Catalog", pCatalog));
  CATICatalogChapter_var spChapter = CATCatalogModel::AddChapter(*pCatalog, "Screws");
  ASSERT_TRUE(!!spChapter);
  CATICatalogKeyword* pKeyword = nullptr;
  ASSERT_EQ(S_OK, spChapter->AddKeyword("CadId", "String", &pKeyword));
  EXPECT_FALSE(pKeyword->IsVisible());
  pKeyword->SetVisible(TRUE);
  pKeyword->Release();
  EXPECT_EQ(E_FAIL, spChapter->AddKeyword("CadId", "String", nullptr));
  CATICatalogDescription_var spDescription =
      CATCatalogModel::AddDescription(spChapter, "M4", "CATPart", "/cat/M4.CATPart");
  EXPECT_EQ(S_OK, spDescription->SetValueFromString("CadId", "K1"));
  EXPECT_EQ(E_FAIL, spDescription->SetValueFromString("Other", "x"));
  CATUnicodeString usValue;
  EXPECT_EQ(E_FAIL, spDescription->GetValueAsString("Other", usValue));
  CATIDocId* pDocId = nullptr;
  ASSERT_EQ(S_OK, spDescription->GetDocumentId(pDocId));
  CATUnicodeString usType, usPath;
  pDocId->GetType(usType);
  pDocId->GetIdentifier(usPath);
  pDocId->Release();
  EXPECT_EQ("CATPart /cat/M4.CATPart", usType.ConvertToStdString() + " " + usPath.ConvertToStdString());
  CATICatalogChapter* pBack = nullptr;
  ASSERT_EQ(S_OK, spDescription->GetChapter(pBack));
  EXPECT_EQ("Screws", pBack->GetChapterName().ConvertToStdString());
  pBack->Release();

  // The chapters through the document's root container.
  CATInit_var spInit(pCatalog);
  CATICatalogChapterFactory_var spFactory(spInit->GetRootContainer("CATICatalogChapterFactory"));
  ASSERT_TRUE(!!spFactory);
  CATListValCATICatalogChapter_var* pChapters = spFactory->ListChapters();
  ASSERT_NE(nullptr, pChapters);
  EXPECT_EQ(1, pChapters->Size());
  delete pChapters;
  CATCatalogModel::SetKeywordsListable(spChapter, FALSE);
  CATListValCATICatalogKeyword_var* pKeywords = nullptr;
  EXPECT_EQ(E_FAIL, spChapter->ListKeywords(pKeywords));
  EXPECT_EQ(nullptr, pKeywords);
}

}  // namespace ctl_test
