// Document thumbnails: the internal errors of a missing document or type, and
// success without a picture where nothing can be pictured.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CATDocument.h"
#include "KDNTestSupport.h"
#include "KDNThumbnailUtil.h"

namespace {

class ThumbnailTestDoc : public CATDocument {
 public:
  explicit ThumbnailTestDoc(const std::string& iStorageName) : CATDocument(iStorageName.c_str(), "display") {}
};

TEST(ThumbnailTest, EveryTypedDocumentSucceedsAndNoPictureIsWritten) {
  kdn_test::TempFolder Folder("kdn-thumbnail");
  const std::string Existing = (Folder / "Old.CATPart_thumb.jpg").string();
  kdn_test::WriteFile(Existing, "an earlier picture");
  for (const char* Name : {"Bracket.CATPart", "Asm.CATProduct", "Sheet.CATDrawing", "Shape.cgr", "Old.model",
                           "Plant.CATProcess", "Parts.catalog", "Old.CATPart"}) {
    ThumbnailTestDoc* pDoc = new ThumbnailTestDoc((Folder / Name).string());
    EXPECT_EQ(kdn_test::Outcome(KDNThumbnailUtil::CreateThumbnail(pDoc)), "ok") << Name;
    pDoc->Release();
  }
  EXPECT_EQ(kdn_test::ReadFile(Existing), "an earlier picture");
  int Files = 0;
  for (const auto& Entry : std::filesystem::directory_iterator(Folder.Path())) Files += Entry.is_regular_file();
  EXPECT_EQ(Files, 1) << "no picture written";
}

TEST(ThumbnailTest, ADocumentWithoutTypeIsAnInternalError) {
  EXPECT_EQ(kdn_test::Outcome(KDNThumbnailUtil::CreateThumbnail(nullptr)),
            kdn_test::kAssertionFailed + "pOpenedDoc != NULL");
  for (const char* Name : {"/tmp/no-extension", "/tmp/folder.d/no-extension", ""}) {
    ThumbnailTestDoc* pDoc = new ThumbnailTestDoc(Name);
    EXPECT_EQ(kdn_test::Outcome(KDNThumbnailUtil::CreateThumbnail(pDoc)), kdn_test::kAssertionFailed + "usDocType != \"\"")
        << Name;
    pDoc->Release();
  }
}

}  // namespace
