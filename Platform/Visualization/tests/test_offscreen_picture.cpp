// Pictures of representations written off screen: a JPEG file that replaces
// an earlier one, and nothing written for what cannot be pictured.

#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "CATOffScreenPicture.h"
#include "CATRep.h"

namespace offscreen_picture_test {

std::string Read(const std::string& iPath) {
  std::ifstream In(iPath, std::ios::binary);
  if (!In) return "<none>";
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

TEST(OffScreenPicture, APictureIsAJpegFileThatReplacesTheOldOne) {
  // The process id in the name keeps test processes running at the same time off each other's
  // file.
  const std::string Path = ::testing::TempDir() + "offscreen_picture_test_" + std::to_string(::getpid()) + ".jpg";
  { std::ofstream(Path, std::ios::binary) << "an earlier picture"; }
  CAT3DBagRep* pRep = new CAT3DBagRep();
  // The write count is static, so only its growth from this value is checked.
  const int Before = CATOffScreenPicture::GetWriteCount();
  EXPECT_EQ(S_OK, CATOffScreenPicture::WriteJpeg(pRep, 150, 150, Path.c_str()));
  EXPECT_EQ(Before + 1, CATOffScreenPicture::GetWriteCount());
  const std::string Bytes = Read(Path);
  // Must stop the test on failure: with fewer than two bytes, size() - 2 below would wrap and
  // substr would throw.
  ASSERT_GT(Bytes.size(), 4u);
  // A JPEG stream starts with the marker FF D8 and ends with FF D9.
  EXPECT_EQ("\xFF\xD8\xFF", Bytes.substr(0, 3));
  EXPECT_EQ("\xFF\xD9", Bytes.substr(Bytes.size() - 2));

  { std::ofstream(Path, std::ios::binary) << "an earlier picture"; }
  EXPECT_EQ(E_INVALIDARG, CATOffScreenPicture::WriteJpeg(nullptr, 150, 150, Path.c_str()));
  EXPECT_EQ(E_INVALIDARG, CATOffScreenPicture::WriteJpeg(pRep, 0, 150, Path.c_str()));
  EXPECT_EQ(E_INVALIDARG, CATOffScreenPicture::WriteJpeg(pRep, 150, 150, ""));
  // The arguments are valid here and the folder is what fails, hence E_FAIL and not E_INVALIDARG.
  EXPECT_EQ(E_FAIL, CATOffScreenPicture::WriteJpeg(pRep, 150, 150, "/nonexistent-folder-kdn/x.jpg"));
  EXPECT_EQ("an earlier picture", Read(Path));
  EXPECT_EQ(Before + 1, CATOffScreenPicture::GetWriteCount());
  pRep->Release();
  std::remove(Path.c_str());
}

}  // namespace offscreen_picture_test
