// Document thumbnails: pictures of the documents with a 3D representation,
// success without a picture where nothing can be pictured, and the internal
// errors of a missing document or type.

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

// Whether the file is a JPEG image: its start-of-image and end-of-image
// markers.
bool IsJpeg(const std::string& iPath) {
  const std::string Bytes = kdn_test::ReadFile(iPath);
  return Bytes.size() > 4 && Bytes.compare(0, 3, "\xFF\xD8\xFF") == 0 &&
         Bytes.compare(Bytes.size() - 2, 2, "\xFF\xD9") == 0;
}

// Every typed document succeeds; a drawing (its active sheet) and the types
// with a 3D representation get a JPEG picture beside the file (an earlier one
// replaced), the others none (an earlier one left as it was).
TEST(ThumbnailTest, DocumentsWithA3DRepresentationArePictured) {
  kdn_test::TempFolder Folder("kdn-thumbnail");
  const std::string Existing = (Folder / "Plant.CATProcess_thumb.jpg").string();
  kdn_test::WriteFile(Existing, "an earlier picture");
  const std::string Replaced = (Folder / "Shape.cgr_thumb.jpg").string();
  kdn_test::WriteFile(Replaced, "an earlier picture");
  struct Case {
    const char* pcName;
    bool bPictured;
    bool bWithRoot = false;
  };
  // A product is pictured by its first root object; one without roots is not.
  ThumbnailTestDoc* pRoot = new ThumbnailTestDoc((Folder / "Root.CATPart").string());
  for (const Case& C : {Case{"Bracket.CATPart", true}, Case{"Asm.CATProduct", false},
                        Case{"Frame.CATProduct", true, true}, Case{"Sheet.CATDrawing", true}, Case{"Shape.cgr", true},
                        Case{"Old.model", true}, Case{"Plant.CATProcess", false}, Case{"Parts.catalog", false}}) {
    ThumbnailTestDoc* pDoc = new ThumbnailTestDoc((Folder / C.pcName).string());
    if (C.bWithRoot) pDoc->AddRoot(pRoot);
    EXPECT_EQ(kdn_test::Outcome(KDNThumbnailUtil::CreateThumbnail(pDoc)), "ok") << C.pcName;
    const std::string Picture = (Folder / C.pcName).string() + "_thumb.jpg";
    EXPECT_EQ(C.bPictured, IsJpeg(Picture)) << C.pcName;
    if (!C.bPictured && Picture != Existing) EXPECT_FALSE(std::filesystem::exists(Picture)) << C.pcName;
    pDoc->Release();
  }
  pRoot->Release();
  EXPECT_EQ(kdn_test::ReadFile(Existing), "an earlier picture");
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
