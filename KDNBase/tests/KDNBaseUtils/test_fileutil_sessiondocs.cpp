// Documents of the session behind files: the look-up by file name (another
// folder is told to the user), through cgr documents, and the source names of
// cgr files.

#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATListOfCATUnicodeString.h"
#include "CATSessionServices.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilExMapTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNTestSupport.h"

namespace fileutil_sessiondocs_tests {

using namespace kdn_exmap_test;
using kdn_test::Outcome;

class SessionDocsTest : public ExMapTest {
 protected:
  void SetUp() override {
    ExMapTest::SetUp();
    KDNGlobVarsUtil::SetUseBatchMode();
    fs::create_directory(m_Folder / "elsewhere");
  }
  void TearDown() override {
    Delete_Session("CATIA_SESSION");
    KDNGlobVarsUtil::DeleteGlobalInfoListDialog();
    KDNGlobVarsUtil::UnSetUseBatchMode();
    ExMapTest::TearDown();
  }
  CATDocument* Document(const char* iType, const fs::path& iPath) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New(iType, pDocument));
    EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, iPath.string().c_str()));
    return pDocument;
  }
  static int Informations() {
    CATListValCATUnicodeString Errors, Warnings, Infos;
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);
    return Infos.Size();
  }
  // The storage name of the document found (or "<none>"), its cgr flag and
  // the number of informations given by the call (reading them empties the
  // list).
  std::string Find(const fs::path& iPath, unsigned char bCgr) {
    CATDocument* pDocument = nullptr;
    unsigned char bThroughCgr = 7;
    const std::string sOutcome =
        Outcome(KDNFileUtil::FindDocumentInSession(iPath.string().c_str(), &pDocument, bCgr, &bThroughCgr));
    if (sOutcome != "ok") return sOutcome;
    return (pDocument ? fs::path(pDocument->StorageName().ConvertToStdString()).lexically_relative(m_Folder).string()
                      : std::string("<none>")) +
           (bThroughCgr ? " cgr" : "") + " " + std::to_string(Informations());
  }
};

TEST_F(SessionDocsTest, DocumentsAreFoundByFileNameAndThroughCgr) {
  Document("cgr", m_Folder / "elsewhere" / "Bracket.CATPart.cgr");
  Document("Part", m_Folder / "elsewhere" / "Shaft.CATPart");
  Document("Part", ExMapFile("Shaft.CATPart"));
  Document("Part", ExMapFile("Bolt.CATPart"));

  EXPECT_EQ("<none> 0", Find(ExMapFile("Bracket.CATPart"), 0));
  EXPECT_EQ("elsewhere/Bracket.CATPart.cgr cgr 0", Find(ExMapFile("Bracket.CATPart"), 1));
  EXPECT_EQ("exchange folder/Bolt.CATPart 0", Find(ExMapFile("Bolt.CATPart"), 1));
  // The first document of the name wins; its other folder is told.
  EXPECT_EQ("elsewhere/Shaft.CATPart 1", Find(ExMapFile("Shaft.CATPart"), 0));
  // A cgr document passed on the way (its source name is another file's)
  // leaves the document found by its own name an ordinary match: no cgr
  // flag, and its other folder is told.
  EXPECT_EQ("elsewhere/Shaft.CATPart 1", Find(ExMapFile("Shaft.CATPart"), 1));
  EXPECT_EQ("<none> 0", Find(ExMapFile("Nut.CATPart"), 1));
  // A cgr document without a source name is found by its own name only.
  Document("cgr", m_Folder / "elsewhere" / "Gear.cgr");
  EXPECT_EQ("<none> 0", Find(ExMapFile("Gear"), 1));
  EXPECT_EQ("elsewhere/Gear.cgr 1", Find(ExMapFile("Gear.cgr"), 1));
  unsigned char bThroughCgr = 7;
  EXPECT_EQ(kdn_test::kAssertionFailed + "ppDocument != NULL",
            Outcome(KDNFileUtil::FindDocumentInSession(ExMapFile("Bolt.CATPart").string().c_str(), nullptr, 1,
                                                       &bThroughCgr)));
}

TEST(FileUtilCgrNames, TheSourceNameOfACgrFile) {
  const struct {
    const char* pcCgr;
    const char* pcSource;  // null: none
  } Rows[] = {{"Bracket.CATPart.cgr", "Bracket.CATPart"},
              {"a.CATPart.b.CATPart.cgr", "a.CATPart.b.CATPart"},
              {"old.model.cgr", "old.model"},
              {"Bracket.cgr", nullptr},
              {"bracket.catpart.cgr", nullptr}};
  for (const auto& Row : Rows) {
    CATUnicodeString usSource = "unchanged";
    const HRESULT hr = KDNFileUtil::GetCatGeomDocFileNameFromCgrFileName(Row.pcCgr, &usSource);
    EXPECT_EQ(Row.pcSource ? "ok" : "fail", Outcome(hr)) << Row.pcCgr;
    EXPECT_EQ(Row.pcSource ? Row.pcSource : "unchanged", usSource.ConvertToStdString()) << Row.pcCgr;
  }
}

}  // namespace fileutil_sessiondocs_tests
