// Chapters, descriptions and keywords of catalog documents.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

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

// A catalog saved and opened again has its chapters, keywords, descriptions
// and values back; a file with a record out of place is no catalog.
TEST_F(CatalogObjects, ChaptersAreWrittenToTheFileAndReadBack) {
  char folder[] = "/tmp/ctl_catalogXXXXXX";
  ASSERT_NE(nullptr, ::mkdtemp(folder));
  const std::string path = std::string(folder) + "/Screws.catalog";
  CATDocument* pCatalog = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Catalog", pCatalog));
  CATICatalogChapter_var spScrews = CATCatalogModel::AddChapter(*pCatalog, "Screws");
  CATICatalogKeyword* pKeyword = nullptr;
  ASSERT_EQ(S_OK, spScrews->AddKeyword("CadId", "String", &pKeyword));
  pKeyword->SetVisible(TRUE);
  pKeyword->Release();
  ASSERT_EQ(S_OK, spScrews->AddKeyword("Size\tmm", "Length", nullptr));
  CATICatalogDescription_var spM4 = CATCatalogModel::AddDescription(spScrews, "M4", "CATPart", "C:\\cat\\M4.CATPart");
  spM4->SetValueFromString("CadId", "K1");
  spM4->SetValueFromString("Size\tmm", "4\n%");
  CATCatalogModel::SetExcluded(CATCatalogModel::AddDescription(spScrews, "old", "", ""), TRUE);
  CATCatalogModel::AddChapter(*pCatalog, "Empty");
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pCatalog, path.c_str(), "catalog", FALSE));
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pCatalog));

  pCatalog = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::Open(path.c_str(), pCatalog, FALSE));
  CATInit_var spInit(pCatalog);
  CATICatalogChapterFactory_var spFactory(spInit->GetRootContainer("CATICatalogChapterFactory"));
  ASSERT_TRUE(!!spFactory);
  CATListValCATICatalogChapter_var* pChapters = spFactory->ListChapters();
  ASSERT_NE(nullptr, pChapters);
  std::string seen;
  for (int i = 1; i <= pChapters->Size(); ++i) {
    CATICatalogChapter_var spChapter = (*pChapters)[i];
    seen += "[" + spChapter->GetChapterName().ConvertToStdString();
    CATListValCATICatalogKeyword_var* pKeywords = nullptr;
    EXPECT_EQ(S_OK, spChapter->ListKeywords(pKeywords));
    for (int k = 1; pKeywords && k <= pKeywords->Size(); ++k)
      seen += " " + (*pKeywords)[k]->GetKeywordName().ConvertToStdString() + ":" +
              (*pKeywords)[k]->GetKeywordType().ConvertToStdString() + ((*pKeywords)[k]->IsVisible() ? "+" : "-");
    delete pKeywords;
    CATListValCATICatalogDescription_var* pDescriptions = spChapter->ListDescriptions();
    for (int d = 1; d <= pDescriptions->Size(); ++d) {
      CATICatalogDescription_var spDescription = (*pDescriptions)[d];
      CATUnicodeString usCad, usSize;
      spDescription->GetValueAsString("CadId", usCad);
      spDescription->GetValueAsString("Size\tmm", usSize);
      seen += " {" + spDescription->GetName().ConvertToStdString() + " " +
              CATCatalogModel::GetDocumentPath(spDescription).ConvertToStdString() + " " +
              std::to_string(spDescription->IsExcluded()) + " " + usCad.ConvertToStdString() + " " +
              usSize.ConvertToStdString() + "}";
    }
    delete pDescriptions;
    seen += "]";
  }
  delete pChapters;
  EXPECT_EQ("[Screws CadId:String+ Size\tmm:Length- {M4 C:\\cat\\M4.CATPart 0 K1 4\n%} {old  1  }][Empty]", seen);
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pCatalog));

  // Records out of place: a keyword before any chapter, a value of a keyword
  // the chapter lacks.
  for (const char* bad : {"keyword\tCadId\tString\t0\n",
                          "chapter\tA\ndescription\tM4\tCATPart\tM4.CATPart\t0\nvalue\tNone\tx\n"}) {
    SCOPED_TRACE(bad);
    const std::string badPath = std::string(folder) + "/Bad.catalog";
    std::ofstream(badPath) << "CATStandInDocument\t1\tcatalog\n" << bad << "end\n";
    CATDocument* pBad = nullptr;
    EXPECT_EQ(E_FAIL, CATDocumentServices::Open(badPath.c_str(), pBad, FALSE));
    EXPECT_EQ(nullptr, pBad);
    std::remove(badPath.c_str());
  }
  std::remove(path.c_str());
  ::rmdir(folder);
}

}  // namespace ctl_test
