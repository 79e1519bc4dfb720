// Path strings and file existence of KDNFileUtil.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "CATError.h"
#include "KDNFileUtil.h"
#include "KDNTestSupport.h"

using kdn_test::Narrow;

namespace {

// Checks how KDNFileUtil takes path strings apart, joins them, and tells whether a file exists.
// The path tests work on text alone and need no such files on disk, while the last test builds a
// temporary folder with files, links and a subfolder. Outputs are preset to values that cannot be
// a right answer, so a result that was not written, or was written when it should not be, shows
// up.
TEST(FileUtilPaths, NamesFoldersAndExtensions) {
  struct Row {
    const char* pcPath;
    const char* pcDirectory;
    const char* pcFileName;
    const char* pcWithoutExtension;
    // Null and "" differ: "/x/part." has an extension that is empty and the call succeeds, while
    // "part" has none and the call fails.
    const char* pcExtension;  // null: no extension
  };
  const Row Rows[] = {
      {"/x/exmap/part.CATPart", "/x/exmap", "part.CATPart", "/x/exmap/part", "CATPart"},
      {"part", "", "part", "part", nullptr},
      {"/x/v1.2/part", "/x/v1.2", "part", "/x/v1", "2/part"},  // the last dot may lie in a folder
      {"/x/part.", "/x", "part.", "/x/part", ""},
      {"/x/", "/x", "", "/x/", nullptr},
      {"C:\\data\\Wälzlager.CATProduct", "C:\\data", "Wälzlager.CATProduct", "C:\\data\\Wälzlager", "CATProduct"},
      {"", "", "", "", nullptr},
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.pcPath);
    // Preset so that the failing rows can show that the output keeps its old value.
    CATUnicodeString usDirectory, usFileName, usWithout, usExtension = "untouched";
    ASSERT_EQ(S_OK, KDNFileUtil::GetDirPathFromPathString(row.pcPath, &usDirectory));
    ASSERT_EQ(S_OK, KDNFileUtil::GetFileNameFromPathString(row.pcPath, &usFileName));
    ASSERT_EQ(S_OK, KDNFileUtil::GetFileNameWithoutExtension(row.pcPath, &usWithout));
    const HRESULT hr = KDNFileUtil::GetFileExtensionFromFileName(row.pcPath, &usExtension);
    EXPECT_EQ(row.pcDirectory, Narrow(usDirectory));
    EXPECT_EQ(row.pcFileName, Narrow(usFileName));
    EXPECT_EQ(row.pcWithoutExtension, Narrow(usWithout));
    if (row.pcExtension) {
      EXPECT_EQ(S_OK, hr);
      EXPECT_EQ(row.pcExtension, Narrow(usExtension));
      EXPECT_TRUE(KDNFileUtil::FileHasExtension(row.pcPath, row.pcExtension));
    } else {
      EXPECT_TRUE(FAILED(hr));
      EXPECT_EQ(nullptr, CATError::CATGetLastError(hr)) << "not finding an extension is a plain failure";
      EXPECT_EQ("untouched", Narrow(usExtension));
    }
  }
  // Case counts, and the extension is given without its dot, as the two calls here show.
  EXPECT_FALSE(KDNFileUtil::FileHasExtension("a.catpart", "CATPart"));
  EXPECT_FALSE(KDNFileUtil::FileHasExtension("a.CATPart", ".CATPart"));
}

TEST(FileUtilPaths, APathIsTheFolderASeparatorAndTheName) {
  const char* const Rows[][3] = {
      {"/x/exmap", "part.CATPart", "/x/exmap/part.CATPart"},
      {"/x/exmap/", "part.CATPart", "/x/exmap/part.CATPart"},  // no second separator
      {"", "part.CATPart", "part.CATPart"},
      {"/", "a", "/a"},
      {"C:\\data\\", "a", "C:\\data\\/a"},  // only the platform's separator counts
      {"/Maß", "Wälzlager.CATPart", "/Maß/Wälzlager.CATPart"},
  };
  for (const auto& row : Rows) {
    SCOPED_TRACE(row[0]);
    // Old content that must be replaced, not added to.
    CATUnicodeString usPath = "stale";
    ASSERT_EQ(S_OK, KDNFileUtil::MakePath(row[0], row[1], &usPath));
    EXPECT_EQ(row[2], Narrow(usPath));
  }
  // The result may replace the folder it is made of.
  CATUnicodeString usFolder = "/x";
  // Input and output are the same string here, so MakePath must not clear or write the output
  // before it has read the folder.
  ASSERT_EQ(S_OK, KDNFileUtil::MakePath(usFolder, "y", &usFolder));
  EXPECT_EQ("/x/y", Narrow(usFolder));
  // An empty name is refused, and the output keeps the "/x/y" of the call before.
  const HRESULT hr = KDNFileUtil::MakePath("/x", CATUnicodeString(), &usFolder);
  EXPECT_TRUE(FAILED(hr));
  kdn_test::ForgetError(hr);
  EXPECT_EQ("/x/y", Narrow(usFolder));
}

// A missing output pointer has to give a failed HRESULT, not a crash. The inputs are otherwise
// valid, so the null is the only reason to fail.
TEST(FileUtilPaths, NullOutputsAreRefused) {
  HRESULT hr = KDNFileUtil::GetFileNameWithoutExtension("a.b", NULL);
  EXPECT_TRUE(FAILED(hr));
  kdn_test::ForgetError(hr);
  hr = KDNFileUtil::GetFileExtensionFromFileName("a.b", NULL);
  EXPECT_TRUE(FAILED(hr));
  kdn_test::ForgetError(hr);
  hr = KDNFileUtil::FileExists("/tmp", NULL);
  EXPECT_TRUE(FAILED(hr));
  kdn_test::ForgetError(hr);
}

TEST(FileUtilFiles, ExistenceAndSize) {
  const kdn_test::TempFolder Folder("kdn-fileutil");
  const std::string dir = Folder.Path();
  // Stops the test if there is no folder: with an empty dir the paths below would become
  // "/seven.txt" and the like, in the root folder.
  ASSERT_FALSE(dir.empty());
  {
    // Seven characters without a line end, hence the size 7 expected below. The stream is a
    // temporary, so the file is closed and complete when the statement ends.
    std::ofstream(dir + "/seven.txt") << "1234567";
    std::ofstream(dir + "/empty.txt");
  }
  std::filesystem::create_directory(dir + "/folder");
  ASSERT_EQ(0, symlink((dir + "/seven.txt").c_str(), (dir + "/link.txt").c_str()));
  // The target is never created, so the link itself exists but leads nowhere and must count as
  // missing.
  ASSERT_EQ(0, symlink((dir + "/gone.txt").c_str(), (dir + "/dangling.txt").c_str()));

  struct Row {
    std::string path;
    unsigned char bExists;
    unsigned int Size;
    HRESULT hr;
  };
  // Links are followed: link.txt reports the 7 bytes of its target. A folder exists on disk but is
  // not a file, so the answer for it is 0.
  const Row Rows[] = {
      {dir + "/seven.txt", 1, 7, S_OK}, {dir + "/empty.txt", 1, 0, S_OK}, {dir + "/link.txt", 1, 7, S_OK},
      {dir + "/dangling.txt", 0, 99, S_OK}, {dir + "/folder", 0, 99, S_OK}, {dir + "/missing.txt", 0, 99, S_OK},
      {"seven.txt", 0, 99, S_OK},  // taken from the working folder, where it is not
      {dir + "/folder/../seven.txt", 1, 7, S_OK},
      // A path without a real path is a failure, the answer already "missing".
      {"", 0, 99, E_FAIL},
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.path);
    // 7 is neither of the two answers, so the check fails if the flag is left unwritten, even on
    // the row that returns E_FAIL.
    unsigned char bExists = 7;
    unsigned int Size = 99;
    ASSERT_EQ(row.hr, KDNFileUtil::FileExists(row.path.c_str(), &bExists, &Size));
    EXPECT_EQ(row.bExists, bExists);
    EXPECT_EQ(row.Size, Size) << "the size is written only for an existing file";
    bExists = 7;
    // The size output may be left out, and the result and the flag must then be the same as with
    // it.
    ASSERT_EQ(row.hr, KDNFileUtil::FileExists(row.path.c_str(), &bExists));
    EXPECT_EQ(row.bExists, bExists);
  }
}

}  // namespace
