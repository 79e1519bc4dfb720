// Listing folders and finding files along the folder list of a variable.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "CATDirectory.h"
#include "CATGetFilePathFromOfficialVariable.h"

namespace {

// Gives each test a fresh folder of its own. GoogleTest builds a new fixture object per test and
// runs SetUp before the body and TearDown after it, even when an assertion in the body fails, so
// files from one test can't change what another one lists or finds.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char acTemplate[] = "/tmp/cat-directory-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so the template has to be a writable array
    // and not a string literal. The returned pointer refers to that local array, which is why the
    // path is copied into m_Dir before SetUp returns.
    const char* pcDir = mkdtemp(acTemplate);
    ASSERT_NE(pcDir, nullptr);
    m_Dir = pcDir;
  }
  void TearDown() override {
    // With an error code argument remove_all reports failure without throwing, so a cleanup
    // problem doesn't fail the test. It removes symbolic links themselves and doesn't follow them.
    std::error_code ignored;
    std::filesystem::remove_all(m_Dir, ignored);
  }
  // Creates the missing parent folders first, because ofstream doesn't: "two/prog.exe" makes "two"
  // and then the file. The temporary stream is closed at the end of its statement, so the file is
  // complete when the path is returned.
  std::string MakeFile(const std::string& iRelative) {
    const std::string path = m_Dir + "/" + iRelative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "x";
    return path;
  }
  std::string MakeFolder(const std::string& iRelative) {
    const std::string path = m_Dir + "/" + iRelative;
    std::filesystem::create_directories(path);
    return path;
  }
  std::string m_Dir;
};

// ---- CATOpenDirectory, CATReadDirectory, CATCloseDirectory ----

using CATDirectoryTest = TempFolderTest;

// A link is judged by what it points to: the link to a folder opens, the link to a file fails like
// the file itself.
TEST_F(CATDirectoryTest, OpensOnlyFolders) {
  MakeFile("file.txt");
  MakeFolder("sub");
  std::filesystem::create_directory_symlink(m_Dir + "/sub", m_Dir + "/link-to-sub");
  std::filesystem::create_symlink(m_Dir + "/file.txt", m_Dir + "/link-to-file");
  struct {
    std::string path;
    CATLibStatus expected;
  } cases[] = {
      {m_Dir, CATLibSuccess},
      {m_Dir + "/", CATLibSuccess},
      {m_Dir + "/sub", CATLibSuccess},
      {m_Dir + "/link-to-sub", CATLibSuccess},
      {m_Dir + "/file.txt", CATLibError},
      {m_Dir + "/link-to-file", CATLibError},
      {m_Dir + "/missing", CATLibError},
      {"", CATLibError},
  };
  for (const auto& c : cases) {
    // A new object per case, so IsOpen can only reflect the open just tried and not an earlier
    // success.
    CATDirectory dir;
    EXPECT_EQ(CATOpenDirectory(c.path.c_str(), &dir), c.expected) << c.path;
    EXPECT_EQ(dir.IsOpen(), c.expected == CATLibSuccess) << c.path;
  }
  CATDirectory dir;
  EXPECT_EQ(CATOpenDirectory(nullptr, &dir), CATLibError);
  EXPECT_EQ(CATOpenDirectory(m_Dir.c_str(), nullptr), CATLibError);
}

TEST_F(CATDirectoryTest, ReadsEveryEntryOnceWithoutDotsThenReportsTheEnd) {
  MakeFile("a.CATPart");
  MakeFile("with blank.CATProduct");
  MakeFile(".hidden");
  // A legal name that merely begins with two dots. Skipping entries by prefix instead of comparing
  // the whole name with "." and ".." would lose it, and ".hidden" too.
  MakeFile("..twice");
  MakeFolder("sub");
  MakeFile("sub/not-listed");

  CATDirectory dir;
  ASSERT_EQ(CATOpenDirectory(m_Dir.c_str(), &dir), CATLibSuccess);
  std::set<std::string> names;
  CATDirectoryEntry entry;
  int endOfDir = 0;
  int reads = 0;
  // The end is reported as success with endOfDir set to 1, not as an error. The loop also stops on
  // a failed read, and the check of endOfDir after it tells the two apart.
  while (CATReadDirectory(&dir, &entry, &endOfDir) == CATLibSuccess && !endOfDir) {
    EXPECT_TRUE(names.insert(entry.name).second) << "delivered twice: " << entry.name;
    // Bounds the loop, so a listing that never reports its end fails here instead of hanging the
    // run.
    ASSERT_LT(++reads, 100);
  }
  EXPECT_EQ(endOfDir, 1);
  EXPECT_STREQ(entry.name, "");
  // Comparing sets keeps the test independent of the order of entries, which the file system
  // decides.
  EXPECT_EQ(names, (std::set<std::string>{"a.CATPart", "with blank.CATProduct", ".hidden", "..twice", "sub"}));
  // The end stays the end.
  EXPECT_EQ(CATReadDirectory(&dir, &entry, &endOfDir), CATLibSuccess);
  EXPECT_EQ(endOfDir, 1);
  EXPECT_EQ(CATCloseDirectory(&dir), CATLibSuccess);
  EXPECT_FALSE(dir.IsOpen());
}

TEST_F(CATDirectoryTest, ClosedOrMissingArgumentsFail) {
  CATDirectory dir;
  CATDirectoryEntry entry;
  int endOfDir = 7;
  EXPECT_EQ(CATReadDirectory(&dir, &entry, &endOfDir), CATLibError) << "never opened";
  EXPECT_EQ(CATCloseDirectory(&dir), CATLibError) << "never opened";
  // The folder is opened before the null arguments are tried, so those failures can't come from a
  // closed directory.
  ASSERT_EQ(CATOpenDirectory(m_Dir.c_str(), &dir), CATLibSuccess);
  EXPECT_EQ(CATReadDirectory(&dir, nullptr, &endOfDir), CATLibError);
  EXPECT_EQ(CATReadDirectory(&dir, &entry, nullptr), CATLibError);
  EXPECT_EQ(CATReadDirectory(nullptr, &entry, &endOfDir), CATLibError);
  EXPECT_EQ(CATCloseDirectory(&dir), CATLibSuccess);
  EXPECT_EQ(CATCloseDirectory(&dir), CATLibError) << "closed twice";
  EXPECT_EQ(CATReadDirectory(&dir, &entry, &endOfDir), CATLibError) << "read after close";
  EXPECT_EQ(CATCloseDirectory(nullptr), CATLibError);
}

TEST_F(CATDirectoryTest, ReopeningAndLeavingOpenReleaseTheListing) {
  // Opened again while open, and left open at the end of the scope: the
  // leak checker sees no listing left behind.
  MakeFolder("sub");
  CATDirectory dir;
  ASSERT_EQ(CATOpenDirectory(m_Dir.c_str(), &dir), CATLibSuccess);
  ASSERT_EQ(CATOpenDirectory((m_Dir + "/sub").c_str(), &dir), CATLibSuccess);
  CATDirectoryEntry entry;
  int endOfDir = 0;
  EXPECT_EQ(CATReadDirectory(&dir, &entry, &endOfDir), CATLibSuccess);
  EXPECT_EQ(endOfDir, 1) << "the second folder is the one listed, and it is empty";
  // The object still holds the listing of "sub" at this point, so the failed open must also give
  // up the earlier listing.
  EXPECT_EQ(CATOpenDirectory((m_Dir + "/missing").c_str(), &dir), CATLibError);
  EXPECT_FALSE(dir.IsOpen()) << "a failed open leaves nothing open";
}

TEST_F(CATDirectoryTest, UnreadableFolderDoesNotOpen) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  const std::string locked = MakeFolder("locked");
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  CATDirectory dir;
  EXPECT_EQ(CATOpenDirectory(locked.c_str(), &dir), CATLibError);
  // Gives the owner access again, so that TearDown can open the folder while removing the tree.
  chmod(locked.c_str(), 0700);
}

// ---- CATCreateDirectory, CATDeleteDirectory ----

// A new folder is its owner's alone; whatever lies at the path already, a
// dangling link included, makes the creation fail and stays as it was.
TEST_F(CATDirectoryTest, CreatesOnlyNewFoldersForTheOwner) {
  MakeFile("file.txt");
  MakeFolder("sub");
  std::filesystem::create_symlink(m_Dir + "/nowhere", m_Dir + "/dangling");
  // The mask is cleared so that the 0700 checked below must come from the call itself. Under a
  // mask of 077, a folder requested with 0777 would also end up as 0700 and the difference would
  // be hidden. The mask belongs to the whole process, so it is put back after the loop.
  const mode_t OldMask = ::umask(0);
  struct {
    std::string path;
    CATLibStatus expected;
  } cases[] = {
      {m_Dir + "/new", CATLibSuccess},     {m_Dir + "/file.txt", CATLibError}, {m_Dir + "/sub", CATLibError},
      {m_Dir + "/dangling", CATLibError},  {m_Dir + "/no/parent", CATLibError}, {"", CATLibError},
  };
  for (const auto& c : cases) EXPECT_EQ(CATCreateDirectory(c.path.c_str()), c.expected) << c.path;
  ::umask(OldMask);
  EXPECT_EQ(CATCreateDirectory(nullptr), CATLibError);
  struct stat Status;
  // lstat doesn't follow links, so this examines the very entry at the path.
  ASSERT_EQ(::lstat((m_Dir + "/new").c_str(), &Status), 0);
  EXPECT_TRUE(S_ISDIR(Status.st_mode));
  EXPECT_EQ(Status.st_mode & 07777, 0700u);
  EXPECT_FALSE(std::filesystem::exists(m_Dir + "/nowhere"));
  EXPECT_TRUE(std::filesystem::is_regular_file(m_Dir + "/file.txt"));
}

TEST_F(CATDirectoryTest, DeletesOnlyEmptyFolders) {
  MakeFile("full/a.CATPart");
  MakeFolder("empty");
  MakeFile("file.txt");
  std::filesystem::create_directory_symlink(m_Dir + "/empty", m_Dir + "/link-to-empty");
  // The order of the rows matters: the link is tried while its target still exists and is empty,
  // so it is refused for being a link and not for dangling.
  struct {
    std::string path;
    CATLibStatus expected;
  } cases[] = {
      {m_Dir + "/full", CATLibError},          {m_Dir + "/file.txt", CATLibError}, {m_Dir + "/missing", CATLibError},
      {m_Dir + "/link-to-empty", CATLibError}, {m_Dir + "/empty", CATLibSuccess},  {"", CATLibError},
  };
  for (const auto& c : cases) EXPECT_EQ(CATDeleteDirectory(c.path.c_str()), c.expected) << c.path;
  EXPECT_EQ(CATDeleteDirectory(nullptr), CATLibError);
  EXPECT_FALSE(std::filesystem::exists(m_Dir + "/empty"));
  EXPECT_TRUE(std::filesystem::exists(m_Dir + "/full/a.CATPart"));
  // is_symlink looks at the link itself, so it holds although the target has just been deleted.
  EXPECT_TRUE(std::filesystem::is_symlink(m_Dir + "/link-to-empty"));
}

// ---- CATGetFilePathFromOfficialVariable ----

class CATGetFilePathTest : public TempFolderTest {
 protected:
  // Saves the variable's previous state. The flag separates "undefined" from "defined but empty",
  // which m_Old alone can't do, and the text is copied because later setenv calls may invalidate
  // the pointer from getenv.
  void SetUp() override {
    TempFolderTest::SetUp();
    const char* pcOld = std::getenv(kVariable);
    m_bHadOld = pcOld != nullptr;
    if (pcOld) m_Old = pcOld;
  }
  void TearDown() override {
    if (m_bHadOld)
      setenv(kVariable, m_Old.c_str(), 1);
    else
      unsetenv(kVariable);
    TempFolderTest::TearDown();
  }
  // The answer as text: the path found, or "-1".
  static std::string Find(const char* pcName, int iSize = 4096) {
    // iSize is only the size told to the function, so callers must not pass more than these 4096
    // bytes.
    char acPath[4096];
    // Filled with non-zero bytes, so a terminator found afterwards was written by the call.
    std::memset(acPath, 'x', sizeof acPath);
    const int rc = CATGetFilePathFromOfficialVariable(kVariable, pcName, acPath, iSize);
    if (rc == 0) return acPath;
    EXPECT_EQ(rc, -1);
    EXPECT_STREQ(acPath, "") << "a failed search leaves an empty text";
    return "-1";
  }
  static constexpr const char* kVariable = "KDN_TEST_OFFICIAL_PATH";
  bool m_bHadOld = false;
  std::string m_Old;
};

TEST_F(CATGetFilePathTest, FirstFolderOfTheListThatHoldsTheFile) {
  MakeFile("one/prog.exe");
  MakeFile("two/prog.exe");
  MakeFile("two/only-in-two");
  MakeFolder("one/folder-not-file");
  MakeFile(
      "one/"
      "dot-file");
  const std::string one = m_Dir + "/one", two = m_Dir + "/two";
  // The link lies in "one" but its target in "two"; the expected answer is the path of the link,
  // not the resolved target.
  std::filesystem::create_symlink(two + "/only-in-two", m_Dir + "/one/linked");

  // The third list splits into two empty entries, the missing folder, another empty entry, "two/"
  // and a last empty entry. The search passes over the first four, and the trailing slash of
  // "two/" isn't doubled in the answer.
  struct {
    std::string list;
    const char* name;
    std::string expected;
  } cases[] = {
      {one + ":" + two, "prog.exe", one + "/prog.exe"},
      {two + ":" + one, "prog.exe", two + "/prog.exe"},
      {"::" + m_Dir + "/missing::" + two + "/:", "prog.exe", two + "/prog.exe"},  // empty and missing entries
      {one + ":" + two, "only-in-two", two + "/only-in-two"},
      {one, "linked", one + "/linked"},            // a link to a file counts
      {one + ":" + two, "folder-not-file", "-1"},  // only files are found
      {one + ":" + two, "absent", "-1"},
      {"", "prog.exe", "-1"},
      // a name in a sub-folder of a listed folder: path components joined by '/'
      {m_Dir, "one/prog.exe", one + "/prog.exe"},
      {one, "two/prog.exe", "-1"},
      // names with a component that is not one path component are refused, even where the file exists
      {one, "../two/prog.exe", "-1"},
      {m_Dir, "one/../two/prog.exe", "-1"},
      {m_Dir, "one//prog.exe", "-1"},
      {m_Dir, "/one/prog.exe", "-1"},
      {m_Dir, "one/", "-1"},
      {m_Dir, "./one/prog.exe", "-1"},
      {one, "..", "-1"},
      {one, ".", "-1"},
      {one, "", "-1"},
      {one, "prog\\x", "-1"},
  };
  for (const auto& c : cases) {
    setenv(kVariable, c.list.c_str(), 1);
    EXPECT_EQ(Find(c.name), c.expected) << "list '" << c.list << "' name '" << c.name << "'";
  }
}

TEST_F(CATGetFilePathTest, UndefinedVariableNullArgumentsAndShortBuffers) {
  const std::string path = MakeFile("prog.exe");
  unsetenv(kVariable);
  EXPECT_EQ(Find("prog.exe"), "-1");

  setenv(kVariable, m_Dir.c_str(), 1);
  // size() leaves out the terminator, hence the added one: a path of 34 characters needs 35 bytes,
  // and 34 must be refused.
  const int exact = static_cast<int>(path.size()) + 1;
  EXPECT_EQ(Find("prog.exe", exact), path) << "room for the path and its terminator";
  EXPECT_EQ(Find("prog.exe", exact - 1), "-1") << "one byte short";

  char acPath[8];
  std::memset(acPath, 'x', sizeof acPath);
  // A size of 1 has room for the terminator alone, so the first byte becomes the empty text and
  // the second must keep its 'x'.
  EXPECT_EQ(CATGetFilePathFromOfficialVariable(kVariable, "prog.exe", acPath, 1), -1);
  EXPECT_EQ(acPath[0], '\0');
  EXPECT_EQ(acPath[1], 'x') << "nothing written beyond the given size";
  EXPECT_EQ(CATGetFilePathFromOfficialVariable(kVariable, "prog.exe", acPath, 0), -1);
  EXPECT_EQ(acPath[1], 'x');
  // The variable still names the folder that holds prog.exe and the stated size is ample, so the
  // null buffer is what makes this fail.
  EXPECT_EQ(CATGetFilePathFromOfficialVariable(kVariable, "prog.exe", nullptr, 4096), -1);
  EXPECT_EQ(CATGetFilePathFromOfficialVariable(kVariable, nullptr, acPath, sizeof acPath), -1);
  EXPECT_EQ(CATGetFilePathFromOfficialVariable(nullptr, "prog.exe", acPath, sizeof acPath), -1);
  EXPECT_EQ(CATGetFilePathFromOfficialVariable("", "prog.exe", acPath, sizeof acPath), -1);
}

}  // namespace
