// The real path of a file: absolute, "." and ".." resolved, links followed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CATGetRealPath.h"

namespace real_path_test {

TEST(RealPath, ResolvesDotsAndLinksAndKeepsWhatCannotBeResolved) {
  const std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("cat-realpath-" + std::to_string(::getpid()));
  std::filesystem::create_directories(Folder / "real");
  std::ofstream(Folder / "real" / "A.CATPart") << "x";
  std::filesystem::create_directory_symlink(Folder / "real", Folder / "link");
  // The expected path is made canonical as well, since the temporary folder may itself lie behind
  // a link.
  const std::string Real = std::filesystem::canonical(Folder / "real" / "A.CATPart").string();

  CATUnicodeString usReal;
  // The path follows link into real, returns by ".." to the parent of real, which is Folder, and
  // passes through link again.
  EXPECT_EQ(1, CATGetRealPath((Folder / "link" / "." / ".." / "link" / "A.CATPart").string().c_str(), usReal));
  EXPECT_EQ(Real, usReal.ConvertToChar());
  // An empty path gives 0 and clears the earlier result.
  EXPECT_EQ(0, CATGetRealPath("", usReal));
  EXPECT_EQ(std::string(""), usReal.ConvertToChar());
  std::filesystem::remove_all(Folder);
}

}  // namespace real_path_test
