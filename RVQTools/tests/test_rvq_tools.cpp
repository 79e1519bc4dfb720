// rvq_zip and rvq_unzip: packing and unpacking through the real programs,
// and hostile archives (made here with libzip) that must leave the target
// folder and everything around it untouched.

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RVQArchiveTool.h"

// Runs the packer and the unpacker on files in a temporary folder and judges them by exit code,
// error text and what is on disk afterwards. Some calls spawn the built programs through
// RunProgram, others call ZipMain and UnzipMain in this process, which lets a test pass its own
// limits or a callback. The fixture makes a new root folder for a test, with a target folder and a
// neighbour that must stay untouched. Refusals are checked by comparing file bytes or a Snapshot
// taken before the run with the state after it. Spawned runs share one errors.txt, so its text
// belongs to the latest run only.
extern char** environ;

namespace {

using RVQArchiveTool::UnpackLimits;

// A missing file and an empty one both give an empty string, so tests that care whether a file
// exists ask access or lstat instead.
std::string ReadFile(const std::string& iPath) {
  std::ifstream in(iPath, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A failed assertion ends only this function; the calling test is marked as failed but runs on.
void WriteFile(const std::string& iPath, const std::string& iContent) {
  std::ofstream out(iPath, std::ios::binary | std::ios::trunc);
  out << iContent;
  ASSERT_TRUE(out.good()) << iPath;
}

// The programs are looked for beside the running test binary, so the folder the tests are started
// from does not matter.
std::string ProgramFolder() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return ".";
  // readlink writes no terminating null, so the string is built from the returned length.
  std::string self(buffer, static_cast<size_t>(n));
  return self.substr(0, self.rfind('/'));
}

// Runs a program of the build (bin folder) with the arguments, in iFolder,
// its error output into iErrors; its exit code, or -1.
int RunProgram(const std::string& iProgram, const std::vector<std::string>& iArguments, const std::string& iFolder,
               const std::string& iErrors) {
  const std::string path = ProgramFolder() + "/" + iProgram;
  // The program's own path comes first because argv[0] is the program name, which both mains skip.
  std::vector<std::string> all{path};
  all.insert(all.end(), iArguments.begin(), iArguments.end());
  std::vector<char*> argv;
  // argv points into the strings of "all", so that vector must not grow or change until the spawn
  // is done.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order they were added: the child changes its folder first, so a
  // relative iErrors would be resolved inside iFolder. Relative arguments of the program are
  // resolved there too.
  posix_spawn_file_actions_addchdir_np(&actions, iFolder.c_str());
  // O_TRUNC empties the error file at the start of a run, so a message left by an earlier command
  // cannot satisfy a later check.
  posix_spawn_file_actions_addopen(&actions, 2, iErrors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  // The arguments reach the program without a shell, so stars, brackets and $(...) arrive as plain
  // characters. posix_spawn reports failure through its return value.
  const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  // A child ended by a signal has no exit code and gives -1, which cannot be confused with a real
  // code (0 to 255).
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Every entry below a folder: relative path -> kind and content (links by
// their target), to compare before and after.
void Snapshot(const std::string& iFolder, const std::string& iPrefix, std::map<std::string, std::string>& oEntries) {
  DIR* dir = opendir(iFolder.c_str());
  // A folder that cannot be opened adds nothing, so in the result it looks the same as an empty
  // one.
  if (!dir) return;
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    // Following these two entries would make the recursion endless or lead it out of the folder.
    if (name == "." || name == "..") continue;
    const std::string path = iFolder + "/" + name;
    struct stat st {};
    // lstat describes a link itself. With stat, a link to a folder would be walked into and a
    // replaced link could go unnoticed.
    lstat(path.c_str(), &st);
    if (S_ISLNK(st.st_mode)) {
      char target[4096];
      const ssize_t n = readlink(path.c_str(), target, sizeof(target));
      oEntries[iPrefix + name] = "link:" + std::string(target, n > 0 ? static_cast<size_t>(n) : 0);
    } else if (S_ISDIR(st.st_mode)) {
      oEntries[iPrefix + name] = "dir";
      // The prefix grows with the depth: victim.txt in the folder "outside" gets the key
      // "outside/victim.txt". The "link:", "dir" and "file:" marks keep a link distinct from a
      // file whose content equals the link's target.
      Snapshot(path, iPrefix + name + "/", oEntries);
    } else {
      oEntries[iPrefix + name] = "file:" + ReadFile(path);
    }
  }
  closedir(dir);
}

std::map<std::string, std::string> Snapshot(const std::string& iFolder) {
  std::map<std::string, std::string> entries;
  Snapshot(iFolder, "", entries);
  return entries;
}

// Filled by brace lists in member order: {"good.txt", "fine"} is a stored entry without Unix
// attributes, and a third value of true deflates it.
struct Entry {
  std::string name;
  std::string content;
  bool deflate = false;
  // Unix file type and mode in the external attributes (0: none set).
  unsigned int unixMode = 0;
};

// An archive made with libzip, holding exactly these entries.
void MakeArchive(const std::string& iPath, const std::vector<Entry>& iEntries) {
  int error = 0;
  // ZIP_TRUNCATE drops an archive already at this path, so a test can reuse one path for case
  // after case.
  zip_t* za = zip_open(iPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(za, nullptr);
  for (const Entry& e : iEntries) {
    // The last argument 0 leaves the buffer with the caller. libzip reads it only in zip_close, so
    // iEntries must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(za, e.content.data(), e.content.size(), 0);
    ASSERT_NE(source, nullptr);
    // Without ZIP_FL_OVERWRITE, adding a name the archive already holds fails, so clashing entries
    // must differ in their folder, as a/x.CATPart and b/x.CATPart do. Once added, the source
    // belongs to the archive.
    const zip_int64_t index = zip_file_add(za, e.name.c_str(), source, ZIP_FL_ENC_RAW);
    ASSERT_GE(index, 0) << e.name << ": " << zip_strerror(za);
    const zip_uint64_t i = static_cast<zip_uint64_t>(index);
    ASSERT_EQ(zip_set_file_compression(za, i, e.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0), 0);
    if (e.unixMode != 0) {
      // For Unix entries the mode sits in the upper 16 bits of the attributes: S_IFLNK | 0777 is
      // 0xA1FF and is stored as 0xA1FF0000.
      ASSERT_EQ(zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, zip_uint32_t(e.unixMode) << 16), 0);
    }
  }
  // The entries are compressed and written here, so errors in the data or the path show up only at
  // this call.
  ASSERT_EQ(zip_close(za), 0) << zip_strerror(za);
}

// googletest builds a new fixture object for each test, so no test sees the files of another.
// _folder is the unpacking target; _outside stands beside it to show writes that escape the
// target.
class RVQTools : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "rvqtools.XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs the writable buffer, and the pattern
    // holds the real path only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _root = pattern;
    _folder = _root + "/xmap";
    _outside = _root + "/outside";
    ASSERT_EQ(mkdir(_folder.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(_outside.c_str(), 0700), 0);
    WriteFile(_outside + "/victim.txt", "the user's own file");
    // The target starts with a file of its own, so an unpacking that replaces or removes existing
    // content changes the snapshot.
    WriteFile(_folder + "/KDNDownloadedFiles.xml", "<root/>");
  }
  void TearDown() override {
    // FTW_DEPTH visits the content before its folder, as remove only deletes empty folders.
    // FTW_PHYS does not follow the links some tests create, so only the links themselves are
    // removed.
    nftw(
        _root.c_str(), [](const char* iPath, const struct stat*, int, struct FTW*) { return remove(iPath); }, 16,
        FTW_DEPTH | FTW_PHYS);
  }
  // Holds the output of the last Zip or Unzip only; direct calls of ZipMain and UnzipMain write to
  // the stream they are given.
  std::string Errors() const { return ReadFile(_root + "/errors.txt"); }
  int Zip(const std::vector<std::string>& iArguments) {
    return RunProgram("rvq_zip", iArguments, _root, _root + "/errors.txt");
  }
  int Unzip(const std::vector<std::string>& iArguments) {
    return RunProgram("rvq_unzip", iArguments, _root, _root + "/errors.txt");
  }

  std::string _root, _folder, _outside;
};

TEST_F(RVQTools, PackAndUnpackRoundTripThroughThePrograms) {
  ASSERT_EQ(mkdir((_root + "/a").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((_root + "/b").c_str(), 0700), 0);
  // The explicit length 12 keeps the null byte inside the binary content (6 + 1 + 4 + 1 bytes);
  // built from the bare literal, the string would end after "binary".
  const std::map<std::string, std::string> files{
      {"a/PN1.xml", "<RVQArchive/>"},
      {"a/RVQArchive.dtd", "<!ELEMENT RVQArchive (Root)>"},
      {"b/Part [1] ä.CATPart", std::string("binary\0data\xff", 12)},
      {"b/$(touch pwned).CATPart", "shell text stays a name"},
      {"b/*.txt", "a star"}};
  for (const auto& [path, content] : files) WriteFile(_root + "/" + path, content);
  // An even time stamp survives the archive's two-second resolution.
  const struct timespec times[2] = {{UTIME_OMIT, UTIME_OMIT}, {1700000000, 0}};
  // UTIME_OMIT leaves the access time alone; only the modification time is set, and it is compared
  // again after unpacking.
  ASSERT_EQ(utimensat(AT_FDCWD, (_root + "/a/PN1.xml").c_str(), times, 0), 0);

  const std::string archive = _root + "/PN1.RVQArchive";
  ASSERT_EQ(Zip({"-0", "-q", "-j", archive, _root + "/a/PN1.xml", _root + "/a/RVQArchive.dtd",
                 _root + "/b/Part [1] ä.CATPart"}),
            0)
      << Errors();
  // A further command adds to the archive.
  ASSERT_EQ(Zip({"-0", "-q", "-j", archive, "b/$(touch pwned).CATPart", "b/*.txt"}), 0) << Errors();

  int error = 0;
  zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(za, nullptr);
  ASSERT_EQ(zip_get_num_entries(za, 0), 5);
  // Three entries come from the first command and two from the second. With -j no name may keep
  // its folder, and with -0 all five must be stored uncompressed.
  for (zip_uint64_t i = 0; i < 5; ++i) {
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(za, i, 0, &st), 0);
    EXPECT_EQ(std::string(st.name).find('/'), std::string::npos) << st.name;
    EXPECT_EQ(st.comp_method, ZIP_CM_STORE) << st.name;
  }
  // The archive was only read, so it is closed without writing anything.
  zip_discard(za);

  ASSERT_EQ(Unzip({"-o", "-j", "-q", "-d", _folder, archive}), 0) << Errors();
  std::map<std::string, std::string> expected{{"KDNDownloadedFiles.xml", "file:<root/>"}};
  for (const auto& [path, content] : files) expected[path.substr(2)] = "file:" + content;
  EXPECT_EQ(Snapshot(_folder), expected);  // no temporary file left either
  struct stat st {};
  ASSERT_EQ(lstat((_folder + "/PN1.xml").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_mtime, 1700000000);
  // No shell ever saw a name.
  EXPECT_NE(access((_root + "/pwned").c_str(), F_OK), 0);
}

TEST_F(RVQTools, ZipRefusesAndLeavesTheArchiveAsItWas) {
  ASSERT_EQ(mkdir((_root + "/a").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((_root + "/b").c_str(), 0700), 0);
  WriteFile(_root + "/a/x.txt", "a");
  WriteFile(_root + "/b/x.txt", "b");
  WriteFile(_root + "/a/y.txt", "y");
  WriteFile(_root + "/a/keep.txt", "k");
  WriteFile(_root + "/a/back\\slash.txt", "bs");
  const std::string archive = _root + "/PN.RVQArchive";

  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int exitCode;
  };
  const std::string a = _root + "/a/";
  // Several cases put the valid y.txt before the bad argument, so an archive that was extended
  // file by file would no longer match its old bytes. The codes group the causes: 2 for the
  // command line, 4 for an input that is no readable plain file, 5 for a name that is refused.
  const std::vector<Case> cases{
      {"two files of one bare name", {"-0", "-q", "-j", archive, a + "x.txt", _root + "/b/x.txt"}, 5},
      {"a name the archive holds", {"-0", "-q", "-j", archive, a + "y.txt", a + "keep.txt"}, 5},
      {"a missing file", {"-0", "-q", "-j", archive, a + "y.txt", a + "missing.txt"}, 4},
      {"a folder", {"-0", "-q", "-j", archive, a + "y.txt", _root + "/b"}, 4},
      {"a wildcard is no file", {"-0", "-q", "-j", archive, a + "?.txt"}, 4},
      {"a backslash in the name", {"-0", "-q", "-j", archive, a + "back\\slash.txt"}, 5},
      {"the archive itself", {"-0", "-q", "-j", archive, archive}, 5},
      {"an unknown option", {"-0", "-q", "-j", "-r", archive, a + "y.txt"}, 2},
      {"no file", {"-0", "-q", "-j", archive}, 2},
  };
  // The archive must exist before its bytes are recorded, and keep.txt in it creates the clash the
  // second case relies on.
  ASSERT_EQ(Zip({"-0", "-q", "-j", archive, a + "keep.txt"}), 0) << Errors();
  const std::string before = ReadFile(archive);
  for (const Case& c : cases) {
    std::ostringstream errors;
    const std::vector<std::string> arguments = c.arguments;
    EXPECT_EQ(RVQArchiveTool::ZipMain(arguments, errors), c.exitCode) << c.what << ": " << errors.str();
    EXPECT_FALSE(errors.str().empty()) << c.what;
    // Comparing the bytes also catches an archive that was rewritten with the same entries.
    EXPECT_EQ(ReadFile(archive), before) << c.what;
  }
  // Refused before the archive is made: none is left behind.
  std::ostringstream errors;
  const std::string fresh = _root + "/fresh.RVQArchive";
  EXPECT_EQ(RVQArchiveTool::ZipMain({"-0", "-q", "-j", fresh, a + "y.txt", a + "missing.txt"}, errors), 4);
  EXPECT_NE(access(fresh.c_str(), F_OK), 0);
}

TEST_F(RVQTools, MoveIntoTheArchiveDeletesTheFileOnlyOnceItIsPacked) {
  // The command line a saved PDM window is packed with: the file, named
  // after the document plus ".tmp", moves into a new archive.
  const std::string member = _root + "/Fenster Ü & <1>.KDNDoc.tmp";
  const std::string content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><kdnDoc version=\"1.0\"/>\n\n";
  WriteFile(member, content);
  const std::string archive = _root + "/Fenster Ü & <1>.KDNDoc";
  ASSERT_EQ(Zip({"-q", "-j", "-m", archive, member}), 0) << Errors();
  EXPECT_NE(access(member.c_str(), F_OK), 0) << "the file was moved, not copied";
  ASSERT_EQ(Unzip({"-o", "-j", "-q", "-d", _folder, archive}), 0) << Errors();
  EXPECT_EQ(ReadFile(_folder + "/Fenster Ü & <1>.KDNDoc.tmp"), content);

  // Without -m the files stay where they are.
  WriteFile(_root + "/kept.txt", "kept");
  ASSERT_EQ(Zip({"-q", "-j", _root + "/other.zip", _root + "/kept.txt"}), 0) << Errors();
  EXPECT_EQ(ReadFile(_root + "/kept.txt"), "kept");

  // Whatever refuses or fails the packing leaves every file in place.
  WriteFile(_root + "/x.txt", "x");
  // Plain text where an archive is expected: the packer must report code 3 and leave this file as
  // it is.
  WriteFile(_root + "/placeholder.KDNDoc", "<dummy/>\n\n");
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int exitCode;
  };
  // x.txt is a valid input in every case, so it is the file that would vanish if -m deleted before
  // the packing had succeeded.
  const std::vector<Case> cases{
      {"a second file is missing", {"-q", "-j", "-m", _root + "/new.zip", _root + "/x.txt", _root + "/none.txt"}, 4},
      {"the archive holds the name", {"-q", "-j", "-m", archive, _root + "/x.txt", _root + "/kept.txt"}, 5},
      {"the archive is no archive", {"-q", "-j", "-m", _root + "/placeholder.KDNDoc", _root + "/x.txt"}, 3},
      {"the archive cannot be written", {"-q", "-j", "-m", _root + "/no/such/folder.zip", _root + "/x.txt"}, 7},
  };
  // "the archive holds the name": put a member x.txt there first.
  ASSERT_EQ(mkdir((_root + "/d").c_str(), 0700), 0);
  WriteFile(_root + "/d/x.txt", "old x");
  // This has to run before the loop: the bare name x.txt from folder d is what makes the second
  // case clash.
  ASSERT_EQ(Zip({"-q", "-j", archive, _root + "/d/x.txt"}), 0) << Errors();
  for (const Case& c : cases) {
    const std::string archiveBefore = ReadFile(archive);
    std::ostringstream errors;
    EXPECT_EQ(RVQArchiveTool::ZipMain(c.arguments, errors), c.exitCode) << c.what << ": " << errors.str();
    EXPECT_EQ(ReadFile(_root + "/x.txt"), "x") << c.what;
    EXPECT_EQ(ReadFile(_root + "/kept.txt"), "kept") << c.what;
    EXPECT_EQ(ReadFile(archive), archiveBefore) << c.what;
  }
  EXPECT_EQ(ReadFile(_root + "/placeholder.KDNDoc"), "<dummy/>\n\n");
  EXPECT_NE(access((_root + "/new.zip").c_str(), F_OK), 0);

  // A link is packed with its target's content, but neither the link nor
  // its target is deleted: the run reports it.
  ASSERT_EQ(symlink("outside/victim.txt", (_root + "/link.txt").c_str()), 0);
  std::ostringstream errors;
  // Code 7 does not mean that nothing was packed: the archive is written, as the last check of
  // this test shows, and only the deletion is refused.
  EXPECT_EQ(RVQArchiveTool::ZipMain({"-q", "-j", "-m", _root + "/links.zip", _root + "/link.txt"}, errors), 7);
  EXPECT_NE(errors.str().find("not deleted"), std::string::npos) << errors.str();
  EXPECT_EQ(ReadFile(_outside + "/victim.txt"), "the user's own file");
  struct stat st {};
  EXPECT_EQ(lstat((_root + "/link.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_FALSE(ReadFile(_root + "/links.zip").empty());
}

// A file written to while it was packed holds more than the archive: it is
// kept and reported, the files that did not change go.
TEST_F(RVQTools, MoveKeepsAFileThatChangedWhileItWasPacked) {
  // The callbacks below capture these paths by reference, so both must outlive the list of cases.
  const std::string growing = _root + "/growing.txt", steady = _root + "/steady.txt";
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Case> cases{
      {"appended", [&] { std::ofstream(growing, std::ios::app) << " and more"; }},
      // Same size, only the time differs.
      {"rewritten in place", [&] {
         // Opening with in and out does not truncate, so "the first part" becomes "Xhe first
         // part", still 14 bytes.
         std::ofstream(growing, std::ios::in | std::ios::out) << "X";
         // Sets the modification time to one second after the epoch. Without it, a write within
         // the same clock tick could leave the time unchanged, and nothing but the content would
         // differ.
         const struct timespec times[2] = {{0, UTIME_OMIT}, {1, 0}};
         utimensat(AT_FDCWD, growing.c_str(), times, 0);
       }},
  };
  for (const Case& c : cases) {
    // Both files are written anew, since the previous round altered the one and moved the other
    // away.
    WriteFile(growing, "the first part");
    WriteFile(steady, "steady");
    const std::string archive = _root + "/moved.zip";
    // An archive left from the previous round already holds steady.txt, and packing that name
    // again would be refused with code 5.
    unlink(archive.c_str());
    std::ostringstream errors;
    // The callback makes its change during the run. The result is 7 because one file had to be
    // kept, although the archive itself is complete enough to unpack below.
    EXPECT_EQ(RVQArchiveTool::ZipMain({"-q", "-j", "-m", archive, growing, steady}, errors, c.change), 7) << c.what;
    EXPECT_NE(errors.str().find("changed while it was packed"), std::string::npos) << c.what << ": " << errors.str();
    // This piece is common to "the first part and more" and "Xhe first part", so one check serves
    // both cases.
    EXPECT_NE(ReadFile(growing).find("irst part"), std::string::npos) << c.what;
    EXPECT_NE(access(steady.c_str(), F_OK), 0) << c.what << ": the steady file moved into the archive";
    // -o is needed in the second round, where steady.txt from the first is already in the folder.
    ASSERT_EQ(Unzip({"-o", "-j", "-q", "-d", _folder, archive}), 0) << Errors();
    EXPECT_EQ(ReadFile(_folder + "/steady.txt"), "steady") << c.what;
  }
}

TEST_F(RVQTools, UnzipRefusesHostileArchivesAndWritesNothing) {
  // Comes first in the archives below, so an unpacker that wrote entries before checking the rest
  // would leave good.txt behind.
  const Entry good{"good.txt", "fine"};
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    int exitCode;
  };
  // 64 MiB of zeros, which deflate shrinks to a tiny fraction, so the archive itself stays small.
  const std::string bomb(64u << 20, '\0');
  // Although -j cuts folders off, a name that climbs with ".." is refused rather than shortened to
  // its last part. Bookkeeping names are refused in any letter case and also below a folder. The
  // control character literal is split in two because "\x01b" would be read as the single
  // character 0x1B.
  const std::vector<Case> cases{
      {"parent folder", {good, {"../evil.txt", "x"}}, 5},
      {"parent folder after a folder", {good, {"sub/../../outside/victim.txt", "x"}}, 5},
      {"parent folder, Windows separators", {good, {"sub\\..\\..\\evil.txt", "x"}}, 5},
      {"absolute name", {good, {"/tmp/rvq-absolute.txt", "x"}}, 5},
      {"drive name", {good, {"C:\\evil.txt", "x"}}, 5},
      {"separator left after the folders are cut", {good, {"sub\\evil.txt", "x"}}, 5},
      {"a dot as the name", {good, {"sub/.", "x"}}, 5},
      {"control character", {good, {"a\x01" "b.txt", "x"}}, 5},
      {"link", {good, {"link.CATPart", "../outside/victim.txt", false, S_IFLNK | 0777}}, 5},
      {"FIFO", {good, {"pipe.CATPart", "", false, S_IFIFO | 0644}}, 5},
      {"file named like a folder", {good, {"dir/", "x", false, S_IFREG | 0644}}, 5},
      {"duplicate bare names", {good, {"a/x.CATPart", "1"}, {"b/x.CATPart", "2"}}, 5},
      {"downloaded-files record", {good, {"KDNDownloadedFiles.xml", "<root/>"}}, 5},
      {"saved session below a folder", {good, {"sub/kdnsessioncontent.kdn", "x"}}, 5},
      {"request of a parallel request", {good, {"KdnRequest_3.xml", "x"}}, 5},
      {"response", {good, {"KDNQueryResponse.xml", "x"}}, 5},
      {"transfer list", {good, {"FilesToTransfer.txt", "x"}}, 5},
      {"backup", {good, {"KDNBACKUP_Part1.CATPart", "x"}}, 5},
      {"zip bomb", {good, {"bomb.CATPart", bomb, true}}, 6},
  };
  const std::string archive = _root + "/hostile.RVQArchive";
  const auto folderBefore = Snapshot(_folder);
  // Taken before the first archive and the first spawned run exist, so the two files these add to
  // the root are erased from the later snapshot before comparing.
  const auto rootBefore = Snapshot(_root);
  for (const Case& c : cases) {
    MakeArchive(archive, c.entries);
    EXPECT_EQ(Unzip({"-o", "-j", "-q", "-d", _folder, archive}), c.exitCode) << c.what << ": " << Errors();
    EXPECT_FALSE(Errors().empty()) << c.what;
    // Checked per case so that a failure names the entry that caused it; the surroundings are
    // compared once after the loop.
    EXPECT_EQ(Snapshot(_folder), folderBefore) << c.what;
  }
  // Nothing appeared or changed beside the folder, nor at the absolute name.
  auto rootAfter = Snapshot(_root);
  rootAfter.erase("errors.txt");
  rootAfter.erase("hostile.RVQArchive");
  EXPECT_EQ(rootAfter, rootBefore);
  EXPECT_NE(access("/tmp/rvq-absolute.txt", F_OK), 0);
}

TEST_F(RVQTools, UnzipLimitsOnCountAndSize) {
  const std::string archive = _root + "/many.RVQArchive";
  std::vector<Entry> entries;
  for (int i = 0; i < 5; ++i) entries.push_back({"f" + std::to_string(i) + ".txt", std::string(1000, 'x')});
  MakeArchive(archive, entries);
  const auto before = Snapshot(_folder);

  UnpackLimits count;
  // Five entries against a limit of four.
  count.maxEntries = 4;
  UnpackLimits total;
  // The entries hold 5 x 1000 = 5000 bytes. Four of them would fit into 4500, so the snapshot also
  // proves that those four are not left behind.
  total.maxTotalBytes = 4500;
  UnpackLimits ratio;
  // With the floor at 100 bytes the ratio counts for an entry of 1000, and a ratio of 1 allows no
  // expansion at all.
  ratio.ratioFloorBytes = 100;
  ratio.maxRatio = 1;
  // The ratio limit is left out here: these entries are stored, so they do not expand. It is tried
  // on the deflated archive made after the loop.
  for (const UnpackLimits& limits : {count, total}) {
    std::ostringstream errors;
    EXPECT_EQ(RVQArchiveTool::UnzipMain({"-o", "-j", "-q", "-d", _folder, archive}, errors, limits), 6)
        << errors.str();
    EXPECT_EQ(Snapshot(_folder), before);
  }
  MakeArchive(archive, {{"packed.txt", std::string(1000, 'x'), true}});
  std::ostringstream errors;
  EXPECT_EQ(RVQArchiveTool::UnzipMain({"-o", "-j", "-q", "-d", _folder, archive}, errors, ratio), 6) << errors.str();
  EXPECT_EQ(Snapshot(_folder), before);
  // Within the limits the same archive unpacks.
  EXPECT_EQ(RVQArchiveTool::UnzipMain({"-o", "-j", "-q", "-d", _folder, archive}, errors), 0) << errors.str();
  EXPECT_EQ(ReadFile(_folder + "/packed.txt"), std::string(1000, 'x'));
}

// Many entries, each below the size from which one entry's ratio counts,
// that expand the archive as a whole far beyond the ratio (the limits
// scaled down: 64 entries of 64 KiB of zeros, floor 1 MiB, ratio 200).
TEST_F(RVQTools, UnzipLimitsTheExpansionOfTheWholeArchive) {
  const std::string archive = _root + "/bomb.RVQArchive";
  std::vector<Entry> entries;
  for (int i = 0; i < 64; ++i)
    entries.push_back({"z" + std::to_string(i) + ".CATPart", std::string(64u << 10, '\0'), true});
  MakeArchive(archive, entries);
  const auto before = Snapshot(_folder);
  UnpackLimits limits;
  // One entry of 65536 bytes stays below this floor of 1048576, but the 64 together make 4 MiB and
  // pass it.
  limits.ratioFloorBytes = 1u << 20;
  limits.maxRatio = 200;
  std::ostringstream errors;
  EXPECT_EQ(RVQArchiveTool::UnzipMain({"-o", "-j", "-q", "-d", _folder, archive}, errors, limits), 6) << errors.str();
  // The wording tells the limit on the whole archive apart from the one on a single entry, as both
  // end with code 6.
  EXPECT_NE(errors.str().find("as a whole"), std::string::npos) << errors.str();
  EXPECT_EQ(Snapshot(_folder), before);

  // Below the floor together, or stored: unpacked.
  entries.resize(8);
  MakeArchive(archive, entries);
  EXPECT_EQ(RVQArchiveTool::UnzipMain({"-o", "-j", "-q", "-d", _folder, archive}, errors, limits), 0) << errors.str();
  for (Entry& e : entries) e.deflate = false;
  // 32 entries make 2 MiB, above the floor again, but stored data does not expand. The resize adds
  // empty entries that the next line fills.
  entries.resize(32);
  for (int i = 8; i < 32; ++i) entries[i] = {"s" + std::to_string(i) + ".CATPart", std::string(64u << 10, 's')};
  MakeArchive(archive, entries);
  EXPECT_EQ(RVQArchiveTool::UnzipMain({"-o", "-j", "-q", "-d", _folder, archive}, errors, limits), 0) << errors.str();
}

TEST_F(RVQTools, ExistingFilesLinksAndFolders) {
  const std::string archive = _root + "/PN.RVQArchive";
  MakeArchive(archive, {{"x.CATPart", "new"}, {"y.CATPart", "new y"}});
  WriteFile(_folder + "/x.CATPart", "locally changed");

  // Without -o an existing file refuses the whole archive.
  EXPECT_EQ(Unzip({"-j", "-q", "-d", _folder, archive}), 5) << Errors();
  EXPECT_EQ(ReadFile(_folder + "/x.CATPart"), "locally changed");
  // y.CATPart had no conflict of its own; its absence shows that the refusal covers the archive as
  // a whole.
  EXPECT_NE(access((_folder + "/y.CATPart").c_str(), F_OK), 0);

  // With -o a link of the name is replaced by the file, its target untouched.
  ASSERT_EQ(unlink((_folder + "/x.CATPart").c_str()), 0);
  ASSERT_EQ(symlink("../outside/victim.txt", (_folder + "/x.CATPart").c_str()), 0);
  EXPECT_EQ(Unzip({"-o", "-j", "-q", "-d", _folder, archive}), 0) << Errors();
  struct stat st {};
  // lstat is needed here: stat would follow a remaining link and report a regular file either way.
  ASSERT_EQ(lstat((_folder + "/x.CATPart").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(ReadFile(_folder + "/x.CATPart"), "new");
  EXPECT_EQ(ReadFile(_outside + "/victim.txt"), "the user's own file");

  // A folder in the way refuses the archive, also with -o.
  ASSERT_EQ(unlink((_folder + "/y.CATPart").c_str()), 0);
  ASSERT_EQ(mkdir((_folder + "/y.CATPart").c_str(), 0700), 0);
  // x.CATPart precedes the blocked y.CATPart in the archive, so its unchanged text shows that
  // nothing was replaced before the conflict was found.
  WriteFile(_folder + "/x.CATPart", "changed again");
  EXPECT_EQ(Unzip({"-o", "-j", "-q", "-d", _folder, archive}), 5) << Errors();
  EXPECT_EQ(ReadFile(_folder + "/x.CATPart"), "changed again");
}

TEST_F(RVQTools, BrokenArchivesAndWildcardNames) {
  const std::string archive = _root + "/PN1.RVQArchive";
  // The entries are stored, not deflated, so their bytes appear unchanged in the archive file and
  // can be searched for below.
  MakeArchive(archive, {{"a.CATPart", std::string(4000, 'a')}, {"b.CATPart", std::string(4000, 'b')}});
  const std::string whole = ReadFile(archive);
  const auto before = Snapshot(_folder);

  // unzip would take "PN[1]" as a pattern and unpack PN1.RVQArchive.
  EXPECT_EQ(Unzip({"-o", "-j", "-q", "-d", _folder, _root + "/PN[1].RVQArchive"}), 3);
  // The name is not completed with an extension either: PN1 does not lead to PN1.RVQArchive.
  EXPECT_EQ(Unzip({"-o", "-j", "-q", "-d", _folder, _root + "/PN1"}), 3);

  std::string damaged = whole;
  // Changes one byte inside the data of the second entry. Sizes and structure stay valid and the
  // first entry is intact, so the fault shows only when the second one is read.
  damaged[whole.find(std::string(100, 'b')) + 50] = 'c';  // checksum no longer matches
  // Half of the file lacks the central directory, which a zip archive keeps at its end.
  const std::vector<std::pair<const char*, std::string>> broken{
      {"truncated", whole.substr(0, whole.size() / 2)},
      {"checksum", damaged},
      {"no archive", "just text"},
  };
  for (const auto& [what, bytes] : broken) {
    WriteFile(archive, bytes);
    EXPECT_EQ(Unzip({"-o", "-j", "-q", "-d", _folder, archive}), 3) << what << ": " << Errors();
    EXPECT_EQ(Snapshot(_folder), before) << what;  // no temporary file left
  }
  // Command line errors give 2: here -d is missing, and in the next call a member name follows the
  // archive, which is not accepted as a selection.
  EXPECT_EQ(Unzip({"-o", "-j", "-q", _folder, archive}), 2);
  EXPECT_EQ(Unzip({"-o", "-j", "-q", "-d", _folder, archive, "a.CATPart"}), 2);
}

// Needs no files, so it runs without the fixture. The names cover changed letter case, numbered
// variants, prefixes, suffixes and leading dots.
TEST(RVQToolNames, BookkeepingNames) {
  for (const char* name : {"KDNDownloadedFiles.xml", "kdnusedattrvals.XML", "KDNSessionContent.kdn", "KdnRequest.xml",
                           "KdnRequest_12.xml", "KDNExpandRequest_2.xml", "KDNLoginResponse.xml", "downloadResult.xml",
                           "AsyncPdmRequestRunning", "KdnToCatia.xml", "KDNBACKUP_Part1.CATPart",
                           ".KDNDownloadedFiles.xml.saving.tmp", "KDNRename.log", "Part1.CATPart.KDNSETASIDE",
                           ".KDNUnpack.4711.aBc123", ".KDNRename.4711.aBc123", ".KDNRename.commit",
                           ".rvq_unzip.12.3.tmp", ".ROOT.RVQArchive.packing.tmp",
                           "FilesToTransfer.txt", "UPLOADRESULT.xml", "part1.catpart.KdnSetAside",
                           "KdnCustomClientResponse.txt", "OnBeforeClaimCB.txt", "OnAfterClaimCB.txt",
                           "OnBeforeUnlaimCB.txt", "onafterunlaimcb.TXT", "_SynchronizePartState.xml"})
    EXPECT_TRUE(RVQArchiveTool::IsBookkeepingName(name)) << name;
  // Near misses that an overly broad pattern would catch: "MyResponse.xml" lacks the prefix,
  // "KDNResponse.txt" has another extension, and "KDNDownloadedFiles.xml.bak" goes on after a
  // listed name.
  for (const char* name : {"Part1.CATPart", "RVQArchive.dtd", "PN1.xml", "MyResponse.xml", "KDNResponse.txt",
                           "Request.xml", "BACKUP_x.CATPart", "KDNDownloadedFiles.xml.bak", "OnBeforeClaim.txt",
                           "_Part1.CATPart", "Other.CATPart"})
    EXPECT_FALSE(RVQArchiveTool::IsBookkeepingName(name)) << name;
}

}  // namespace
