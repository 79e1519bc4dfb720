// The root files of the saved client session: the documents of CATIA's
// windows, and the documents saved before the file is written.

#include <string>
#include <vector>

#include "CATDocumentServices.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNSavedClientSession.h"

namespace savedsession_windows_test {

using kdn_test::Outcome;

class SavedSessionWindows : public KDNDocUtilTest {
 protected:
  HRESULT RootFiles(unsigned char bSaveDocuments, std::vector<std::string>* pFiles) {
    CATListValCATUnicodeString Files;
    const HRESULT hr = KDNSavedClientSession::GetRootFiles(bSaveDocuments, &Files);
    pFiles->clear();
    for (int i = 1; i <= Files.Size(); i++) pFiles->push_back(kdn_test::Narrow(Files[i]));
    return hr;
  }
};

TEST_F(SavedSessionWindows, TheWindowsDocumentsInWindowOrderAndOnlyPartsProductsAndDrawings) {
  Interactive();
  CATDocument* pBolt = SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
  CATDocument* pAssy = SavedDoc("Product", OtherPath("Assy.CATProduct"), "Assy");
  CATDocument* pProcess = NewDoc("Process");
  CATDocument* pNew = NewDoc("Part", "New");
  for (CATDocument* pDocument : {pBolt, pProcess, pAssy, pBolt, pNew}) ShowInWindow(pDocument);
  pBolt->SetDirty(TRUE);

  // Nothing saved: the names as they are, a new document's without folder.
  std::vector<std::string> Files;
  ASSERT_EQ("ok", Outcome(RootFiles(FALSE, &Files)));
  const std::string NewName = Storage(pNew);
  EXPECT_EQ((std::vector<std::string>{ExMapPath("Bolt.CATPart"), OtherPath("Assy.CATProduct"),
                                      ExMapPath("Bolt.CATPart"), NewName}),
            Files);
  EXPECT_TRUE(pBolt->IsDirty());
  EXPECT_FALSE(std::filesystem::exists(ExMapPath(NewName.c_str())));

  // Saved: the new document into the exchange folder first, then every
  // listed one.
  ASSERT_EQ("ok", Outcome(RootFiles(TRUE, &Files)));
  EXPECT_EQ(ExMapPath(NewName.c_str()), Storage(pNew));
  EXPECT_EQ((std::vector<std::string>{ExMapPath("Bolt.CATPart"), OtherPath("Assy.CATProduct"),
                                      ExMapPath("Bolt.CATPart"), ExMapPath(NewName.c_str())}),
            Files);
  EXPECT_FALSE(pBolt->IsDirty());
}

TEST_F(SavedSessionWindows, ANewDocumentNeverGoesOverAFileOfItsName) {
  Interactive();
  CATDocument* pNew = NewDoc("Part", "New");
  ShowInWindow(pNew);
  const std::string NewName = Storage(pNew);
  kdn_test::WriteFile(ExMapPath(NewName.c_str()), "the user's file");

  std::vector<std::string> Files;
  // The user reads which file name is taken, and where.
  EXPECT_EQ("KDNMessageUtil.CannotSaveInExMapExistingFile_1178 " + NewName, Outcome(RootFiles(TRUE, &Files)));
  EXPECT_EQ("the user's file", kdn_test::ReadFile(ExMapPath(NewName.c_str())));
  EXPECT_EQ(NewName, Storage(pNew)) << "the document stays unsaved";
}

TEST_F(SavedSessionWindows, ANewDocumentTheFolderDoesNotTakeIsNamedToTheUser) {
  Interactive();
  CATDocument* pNew = NewDoc("Part", "New");
  ShowInWindow(pNew);
  const std::string NewName = Storage(pNew);

  // The document's own persistence refuses the file: the user reads which.
  CATDocumentServices::FailNextSave();
  std::vector<std::string> Files;
  EXPECT_EQ("KDNMessageUtil.LocalSaveSessionNotSaved_1561 " + ExMapPath(NewName.c_str()),
            Outcome(RootFiles(TRUE, &Files)));
  EXPECT_FALSE(std::filesystem::exists(ExMapPath(NewName.c_str())));
  EXPECT_EQ(NewName, Storage(pNew)) << "the document stays unsaved";
}

TEST_F(SavedSessionWindows, WithoutAWindowLayoutThereAreNoWindowsToList) {
  std::vector<std::string> Files;
  EXPECT_EQ(kdn_test::kAssertionFailed + "pFrmLayout != NULL", Outcome(RootFiles(FALSE, &Files)));
}

}  // namespace savedsession_windows_test
