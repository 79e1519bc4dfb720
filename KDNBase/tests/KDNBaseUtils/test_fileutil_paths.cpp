// Path comparison, environment references in configured paths, read-only
// file types, names joined to folders, and copying, moving and renaming
// files without losing the file that was there.

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CATError.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

using kdn_test::Narrow;
using kdn_test::Outcome;

namespace {

namespace fs = std::filesystem;

class FileUtilFileOps : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFolder = std::make_unique<kdn_test::TempFolder>("kdn-fileutil-paths");
    m_Dir = m_pFolder->Path();
    ASSERT_FALSE(m_Dir.empty());
  }
  std::string PathOf(const std::string& iName) const { return (m_Dir / iName).string(); }
  void Write(const std::string& iName, const std::string& iContent) const {
    kdn_test::WriteFile(PathOf(iName), iContent);
  }
  std::string Read(const std::string& iName) const { return kdn_test::ReadFile(PathOf(iName)); }

  std::unique_ptr<kdn_test::TempFolder> m_pFolder;
  fs::path m_Dir;
};

TEST(FileUtilPathCompare, FoldersGetOneSeparatorAndFullPathsMustBeIdentical) {
  struct Row {
    const char* pcPath1;
    const char* pcPath2;
    unsigned char bDirEqual;
    unsigned char bFullEqual;
  };
  const Row Rows[] = {
      {"/data/xmap", "/data/xmap/", 1, 0},  // one trailing separator is added, not doubled
      {"/data/xmap", "/Data/xmap", 0, 0},   // case counts
      {"", "", 1, 1},
      {"", "/", 1, 0},
      {"/data\\x", "/data/x", 0, 0},  // a backslash is an ordinary character here
      {"/data/x//", "/data/x/", 0, 0},
      {"/a/../b", "/b", 0, 0},  // no normalisation
      {"/dir/a.txt", "/dir/a.txt", 1, 1},
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(std::string(row.pcPath1) + " | " + row.pcPath2);
    unsigned char bEqual = 7;
    EXPECT_EQ(S_OK, KDNFileUtil::CompareDirPath(row.pcPath1, row.pcPath2, &bEqual));
    EXPECT_EQ(row.bDirEqual, bEqual);
    EXPECT_EQ(row.bDirEqual != 0, KDNFileUtil::DirPathsEqual(CATUnicodeString(row.pcPath1).GetUnits(),
                                                             CATUnicodeString(row.pcPath2).GetUnits()));
    bEqual = 7;
    EXPECT_EQ(S_OK, KDNFileUtil::CompareFullPath(row.pcPath1, row.pcPath2, &bEqual));
    EXPECT_EQ(row.bFullEqual, bEqual);
  }
  EXPECT_EQ("fail", Outcome(KDNFileUtil::CompareDirPath("a", "a", nullptr)));
  EXPECT_EQ("fail", Outcome(KDNFileUtil::CompareFullPath("a", "a", nullptr)));
  EXPECT_EQ(8092, KDNFileUtil::GetSysCallLimit());
}

TEST(FileUtilResolvePath, ReferencesAreExpandedAndBadOnesKeepWhatWasDone) {
  setenv("KDN_RP_A", "/opt/a", 1);
  setenv("KDN_RP_B", "${KDN_RP_A}/b", 1);
  setenv("KDN_RP_SELF", "x${KDN_RP_SELF}", 1);
  unsetenv("KDN_RP_UNDEF");
  struct Row {
    const char* pcIn;
    const char* pcOutcome;
    const char* pcOut;
  };
  const Row Rows[] = {
      {"${KDN_RP_A}/xmap", "ok", "/opt/a/xmap"},
      {"${KDN_RP_B}/xmap", "ok", "/opt/a/b/xmap"},  // a value's own reference is expanded in turn
      {"${}xmap", "ok", "xmap"},
      {"/plain/path", "ok", "/plain/path"},
      {"${KDN_RP_A}${KDN_RP_UNDEF}/x", "KDNMessageUtil.EnvVarNotDefined_1013", "/opt/a${KDN_RP_UNDEF}/x"},
      {"//srv/C$/x", "AssertionFailedERR_1003 OpenPos == DollarPos + 1", "//srv/C$/x"},
      {"{a}${KDN_RP_A}", "AssertionFailedERR_1003 OpenPos == DollarPos + 1", "{a}${KDN_RP_A}"},
      {"${KDN_RP_A", "AssertionFailedERR_1003 (ClosePos == -1) || (OpenPos >= ClosePos)", "${KDN_RP_A"},
      // A value that names itself would expand for ever: the rounds are bounded.
      {"${KDN_RP_SELF}", "AssertionFailedERR_1003 iRound < kFuPathResolveRounds", nullptr},
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.pcIn);
    CATUnicodeString usPath = row.pcIn;
    const HRESULT hr = KDNFileUtil::ResolvePath(&usPath);
    const std::string Result = Outcome(hr);
    EXPECT_EQ(0u, Result.find(row.pcOutcome)) << Result;
    if (row.pcOut) { EXPECT_EQ(row.pcOut, Narrow(usPath)); }
  }
  unsetenv("KDN_RP_A");
  unsetenv("KDN_RP_B");
  unsetenv("KDN_RP_SELF");
}

TEST(FileUtilReadOnly, VisualisationAndGenericShapeTypesAreReadOnly) {
  struct Row {
    const char* pcName;
    int iReadOnly;  // -1: the call fails
  };
  // With no generic-shape extension set, the empty extension matches them.
  const Row BeforeLogin[] = {{"x.cgr", 1}, {"x.model", 1}, {"x.", 1}, {"x.CGR", 0}, {"x.CATPart", 0},
                             {"x.CATShape", 0}, {"noext", -1}};
  for (const Row& row : BeforeLogin) {
    SCOPED_TRACE(row.pcName);
    unsigned char bReadOnly = 7;
    const HRESULT hr = KDNFileUtil::IsReadOnlyFile(row.pcName, &bReadOnly);
    if (row.iReadOnly < 0) {
      EXPECT_EQ("HResultFailedERR_1001 KDNFileUtil::GetFileExtensionFromFileName", Outcome(hr));
    } else {
      EXPECT_EQ(S_OK, hr);
      EXPECT_EQ(row.iReadOnly, bReadOnly);
    }
  }
  usGENERICSHAPE_2 = "jt";
  usGENERICSHAPE_1 = "CATShape";
  usGENERICSHAPE_3 = "stp";
  usGENERICSHAPE_4 = "igs";
  usGENERICSHAPE_5 = "wrl";
  const Row AfterLogin[] = {{"x.jt", 1}, {"x.", 0}, {"x.CATShape", 0}, {"x.JT", 0}};
  for (const Row& row : AfterLogin) {
    SCOPED_TRACE(row.pcName);
    unsigned char bReadOnly = 7;
    EXPECT_EQ(S_OK, KDNFileUtil::IsReadOnlyFile(row.pcName, &bReadOnly));
    EXPECT_EQ(row.iReadOnly, bReadOnly);
  }
  // Other types are read-only where the session defines them as derived
  // files; "CATShape" is left to these definitions even as a generic shape.
  ASSERT_EQ(S_OK, KDNStoreSession({{"DerivedFiles", "CATDrawing|pdf|PdfFile"}}));
  const Row Derived[] = {{"x.pdf", 1}, {"x.PDF", 0}, {"x.CATShape", 0}, {"x.CATPart", 0}};
  for (const Row& row : Derived) {
    SCOPED_TRACE(row.pcName);
    unsigned char bReadOnly = 7;
    EXPECT_EQ(S_OK, KDNFileUtil::IsReadOnlyFile(row.pcName, &bReadOnly));
    EXPECT_EQ(row.iReadOnly, bReadOnly);
  }
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  usGENERICSHAPE_1 = usGENERICSHAPE_2 = usGENERICSHAPE_3 = usGENERICSHAPE_4 = usGENERICSHAPE_5 = "";
}

// Every name that comes from outside is joined to a folder only when it names
// one entry of that folder; a refused name is reported with the name.
TEST(FileUtilComponentPath, OnlySinglePathComponentsAreJoined) {
  struct Row {
    const char* pcName;
    const char* pcPath;  // null: refused
  };
  const Row Rows[] = {
      {"Part1.CATPart", "/xmap/Part1.CATPart"},
      {"..", nullptr},
      {".", nullptr},
      {"", nullptr},
      {"../../etc/passwd", nullptr},
      {"/etc/passwd", nullptr},
      {"sub/Part1.CATPart", nullptr},
      {"..\\Part1.CATPart", nullptr},
      {"Part1\n.CATPart", nullptr},
      {".profile", "/xmap/.profile"},
      {"Wälzlager 1.CATPart", "/xmap/Wälzlager 1.CATPart"},
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.pcName);
    CATUnicodeString usPath = "untouched";
    const HRESULT hr = KDNFileUtil::MakeComponentPath("/xmap", row.pcName, &usPath);
    if (row.pcPath) {
      EXPECT_EQ(S_OK, hr);
      EXPECT_EQ(row.pcPath, Narrow(usPath));
    } else {
      EXPECT_EQ(std::string("AssertionFailedERR_1003 CATIsSinglePathComponent(\"") + row.pcName + "\")",
                Outcome(hr));
      EXPECT_EQ("untouched", Narrow(usPath));
    }
  }
}

TEST_F(FileUtilFileOps, CopyReplacesTheTargetWholeAndNeverCopiesAFileOntoItself) {
  Write("a.CATPart", "new content");
  Write("b.CATPart", "old content");
  chmod(PathOf("a.CATPart").c_str(), 0640);
  EXPECT_EQ(S_OK, KDNFileUtil::CopyFileW(PathOf("a.CATPart").c_str(), PathOf("b.CATPart").c_str()));
  EXPECT_EQ("new content", Read("b.CATPart"));
  EXPECT_EQ("new content", Read("a.CATPart"));
  struct stat Status;
  ASSERT_EQ(0, stat(PathOf("b.CATPart").c_str(), &Status));
  EXPECT_EQ(0640u, Status.st_mode & 0777);

  // The same file under other spellings: a copy would empty it.
  fs::create_symlink(PathOf("a.CATPart"), PathOf("alias.CATPart"));
  const std::string Aliases[] = {PathOf("a.CATPart"), (m_Dir / "." / "a.CATPart").string(),
                                 (m_Dir / "x" / ".." / "a.CATPart").string(), PathOf("alias.CATPart")};
  for (const std::string& Alias : Aliases) {
    SCOPED_TRACE(Alias);
    EXPECT_EQ(S_OK, KDNFileUtil::CopyFileW(PathOf("a.CATPart").c_str(), Alias.c_str()));
    EXPECT_EQ("new content", Read("a.CATPart"));
  }

  EXPECT_EQ(E_FAIL, KDNFileUtil::CopyFileW(PathOf("missing.CATPart").c_str(), PathOf("b.CATPart").c_str()));
  EXPECT_EQ(E_INVALIDARG, KDNFileUtil::CopyFileW("", PathOf("b.CATPart").c_str()));
  // A target without a name is tried like any other, and the copy fails.
  EXPECT_EQ(E_FAIL, KDNFileUtil::CopyFileW(PathOf("a.CATPart").c_str(), ""));
  EXPECT_EQ(E_FAIL, KDNFileUtil::CopyFileW(PathOf("a.CATPart").c_str(), PathOf("no/folder/b.CATPart").c_str()));
  EXPECT_EQ("new content", Read("b.CATPart"));
  // No temporary file is left behind.
  int iEntries = 0;
  for (const auto& Entry : fs::directory_iterator(m_Dir)) iEntries += Entry.path().filename().string()[0] == '.';
  EXPECT_EQ(0, iEntries);
}

// A write the disk cannot take (here: beyond the file-size limit, as a full
// disk would refuse it) fails the copy, and the old target stays as it was.
TEST_F(FileUtilFileOps, ACopyTheDiskCannotTakeFailsAndKeepsTheOldTarget) {
  Write("big.CATPart", std::string(256 * 1024, 'b'));
  Write("target.CATPart", "the user's file");
  struct rlimit Old;
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &Old));
  struct rlimit Small = Old;
  Small.rlim_cur = 64 * 1024;
  void (*pOldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &Small));
  const HRESULT hrCopy = KDNFileUtil::CopyFileW(PathOf("big.CATPart").c_str(), PathOf("target.CATPart").c_str());
  const std::string AfterCopy = Read("target.CATPart");
  const HRESULT hrMove = KDNFileUtil::MoveFileW(PathOf("big.CATPart").c_str(), PathOf("target.CATPart").c_str());
  setrlimit(RLIMIT_FSIZE, &Old);
  signal(SIGXFSZ, pOldHandler);
  EXPECT_EQ(E_FAIL, hrCopy);
  EXPECT_TRUE(AfterCopy == "the user's file") << AfterCopy.size() << " bytes";
  // A move within one file system is a rename and writes nothing.
  EXPECT_EQ(S_OK, hrMove);
  EXPECT_EQ(256u * 1024u, Read("target.CATPart").size());
}

TEST_F(FileUtilFileOps, MoveReplacesInOneStepAndAFailedMoveKeepsTheTarget) {
  Write("download.tmp", "fresh");
  Write("Part1.CATPart", "old");
  EXPECT_EQ(S_OK, KDNFileUtil::MoveFileW(PathOf("download.tmp").c_str(), PathOf("Part1.CATPart").c_str()));
  EXPECT_EQ("fresh", Read("Part1.CATPart"));
  EXPECT_FALSE(fs::exists(PathOf("download.tmp")));
  EXPECT_EQ(S_OK, KDNFileUtil::MoveFileW(PathOf("Part1.CATPart").c_str(), PathOf("Part1.CATPart").c_str()));
  EXPECT_EQ("fresh", Read("Part1.CATPart"));
  // The target is not deleted before a move that cannot be made.
  EXPECT_EQ(E_FAIL, KDNFileUtil::MoveFileW(PathOf("missing.tmp").c_str(), PathOf("Part1.CATPart").c_str()));
  EXPECT_EQ("fresh", Read("Part1.CATPart"));
  // A link as target is replaced itself; the file it pointed to is untouched.
  Write("outside.txt", "outside");
  fs::create_symlink(PathOf("outside.txt"), PathOf("link.CATPart"));
  Write("new.tmp", "new");
  EXPECT_EQ(S_OK, KDNFileUtil::MoveFileW(PathOf("new.tmp").c_str(), PathOf("link.CATPart").c_str()));
  EXPECT_EQ("outside", Read("outside.txt"));
  EXPECT_FALSE(fs::is_symlink(PathOf("link.CATPart")));
}

TEST_F(FileUtilFileOps, RenameNeverReplacesAnEntryOfTheTargetName) {
  Write("KDNBACKUP_Part1.CATPart", "older backup");
  Write("Part1.CATPart", "current");
  fs::create_symlink(PathOf("nowhere"), PathOf("dangling.CATPart"));
  fs::create_directory(PathOf("folder.CATPart"));
  struct Row {
    const char* pcTarget;
    HRESULT hr;
  };
  const Row Rows[] = {{"KDNBACKUP_Part1.CATPart", E_FAIL}, {"dangling.CATPart", E_FAIL}, {"folder.CATPart", E_FAIL}};
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.pcTarget);
    EXPECT_EQ(row.hr, KDNFileUtil::RenameFileNoReplace(PathOf("Part1.CATPart").c_str(), PathOf(row.pcTarget).c_str()));
    EXPECT_EQ("current", Read("Part1.CATPart"));
  }
  EXPECT_EQ("older backup", Read("KDNBACKUP_Part1.CATPart"));
  EXPECT_TRUE(fs::is_symlink(PathOf("dangling.CATPart")));
  EXPECT_EQ(S_OK, KDNFileUtil::RenameFileNoReplace(PathOf("Part1.CATPart").c_str(), PathOf("Part2.CATPart").c_str()));
  EXPECT_EQ("current", Read("Part2.CATPart"));
  EXPECT_FALSE(fs::exists(PathOf("Part1.CATPart")));
  EXPECT_EQ(E_FAIL, KDNFileUtil::RenameFileNoReplace(PathOf("Part1.CATPart").c_str(), PathOf("Part3.CATPart").c_str()));
}

}  // namespace
