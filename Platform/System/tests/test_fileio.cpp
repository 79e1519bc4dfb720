// Reading whole regular files and replacing files whole: the helpers, and the
// settings, catalogue and dictionary readers and the settings writer that go
// through them.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CATFileIO.h"
#include "CATMetaClass.h"
#include "CATMsgCatalog.h"
#include "CATSettingRepository.h"
#include "TSTInterfaces.h"
#include "CATSystemTestSupport.h"

namespace fileio_tests {

using cat_test::ReturnsWithoutAWriter;
using cat_test::ScopedEnv;

namespace fs = std::filesystem;


// A fresh folder for each test, under the usual file creation mask.
class FileIOTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/kdn_fileio_XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    _root = name;
    // The mask applies to the whole process. Fixing it at 022 makes the modes checked below
    // independent of the shell that started the tests; TearDown puts the old one back.
    _oldMask = ::umask(022);
  }
  void TearDown() override {
    ::umask(_oldMask);
    // With an error_code, remove_all reports a failure instead of throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(_root, ec);
  }

  std::string File(const std::string& iName) const { return _root + "/" + iName; }
  // Reads through a plain stream, not through the helper under test, so that a fault in the helper
  // cannot hide itself. A missing file and an empty one both give an empty string.
  static std::string ReadAll(const std::string& iPath) {
    std::ifstream in(iPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void WriteAll(const std::string& iPath, const std::string& iContent) {
    std::ofstream out(iPath, std::ios::binary | std::ios::trunc);
    out << iContent;
  }
  // lstat describes a link itself, not its target. The failure value 0xFFFF lies outside the 07777
  // mask, so it cannot be mistaken for a real mode.
  static unsigned ModeOf(const std::string& iPath) {
    struct stat st;
    return ::lstat(iPath.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0xFFFFu;
  }
  // The set sorts the names, since a directory is iterated in no particular order. Names starting
  // with a dot are included, which is how a temporary file left behind shows up.
  std::vector<std::string> Listing(const std::string& iFolder = std::string()) const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(iFolder.empty() ? _root : iFolder))
      names.insert(e.path().filename().string());
    return std::vector<std::string>(names.begin(), names.end());
  }

  std::string _root;
  mode_t _oldMask = 022;
};

TEST_F(FileIOTest, RegularFilesAreReadWhole) {
  // The length is given because the text holds a zero byte, where construction from a bare literal
  // would stop after the first letter.
  const std::string binary("a\0b\r\n\xFF", 6);
  const std::string large(200000, 'L');
  WriteAll(File("binary"), binary);
  WriteAll(File("empty"), "");
  WriteAll(File("large"), large);
  fs::create_directory(File("folder"));
  ASSERT_EQ(0, ::symlink(File("binary").c_str(), File("link").c_str()));
  // The size limit is inclusive: 200000 bytes pass with a limit of 200000 and are refused with
  // 199999. A link is read through by default and gives ELOOP when links are not to be followed.
  struct Case {
    const char* name;
    std::size_t maxBytes;
    bool followLinks;
    int error;
    std::string content;
  } cases[] = {
      {"binary", SIZE_MAX, true, 0, binary},
      {"empty", SIZE_MAX, true, 0, ""},
      {"large", SIZE_MAX, true, 0, large},
      {"large", large.size(), true, 0, large},
      {"large", large.size() - 1, true, CATFileTooLarge, ""},
      {"missing", SIZE_MAX, true, ENOENT, ""},
      {"folder", SIZE_MAX, true, CATFileNotRegular, ""},
      {"link", SIZE_MAX, true, 0, binary},
      {"link", SIZE_MAX, false, ELOOP, ""},
  };
  for (const Case& c : cases) {
    // Starting with old text shows that failures empty the output, so callers cannot take
    // leftovers for file content.
    std::string content = "stale";
    EXPECT_EQ(c.error, CATReadRegularFile(File(c.name), content, c.maxBytes, c.followLinks)) << c.name;
    EXPECT_EQ(c.content, content) << c.name;
  }
  std::string content;
  EXPECT_EQ(ENOENT, CATReadRegularFile("", content));
  EXPECT_EQ("not a regular file", CATFileErrorText(CATFileNotRegular));
}

TEST_F(FileIOTest, AFifoIsRefusedWithoutWaitingForAWriter) {
  const std::string fifo = File("planted");
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  int error = 0;
  // A plain open of a FIFO for reading blocks until some process opens it for writing. The reader
  // has to come back without that and report that the file is not a regular one.
  EXPECT_TRUE(ReturnsWithoutAWriter(fifo, [&] {
    std::string content;
    error = CATReadRegularFile(fifo, content);
  }));
  EXPECT_EQ(CATFileNotRegular, error);
}

TEST_F(FileIOTest, ReplacedFilesAreForTheirOwnerOnly) {
  // The mode of the file replaced is kept only when it allows less.
  struct Case {
    unsigned before;  // 0: no file before
    unsigned after;
  } cases[] = {{0, 0600}, {0644, 0600}, {0666, 0600}, {0600, 0600}, {0640, 0600}, {0400, 0400}, {0200, 0200}};
  // The resulting mode is the old one limited to 0600: 0640 gives 0600, while 0400 stays 0400.
  // With no file before, it is 0600.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    const std::string target = File("target");
    std::error_code ec;
    fs::remove(target, ec);
    if (c.before) {
      WriteAll(target, "old");
      // chmod is not subject to the creation mask, so 0666 really is set here, where WriteAll
      // alone would give 0644.
      ASSERT_EQ(0, ::chmod(target.c_str(), c.before));
    }
    EXPECT_EQ(0, CATReplaceFile(target, "new content"));
    EXPECT_EQ(c.after, ModeOf(target));
    EXPECT_EQ(std::vector<std::string>{"target"}, Listing());
  }
  EXPECT_EQ("new content", ReadAll(File("target")));
}

TEST_F(FileIOTest, AStaleTemporaryFileIsTakenOverByTheNextWrite) {
  const std::string target = File("data.xml");
  const std::string temporary = CATReplaceFileTemporaryPath(target);
  // The name is derived from the target alone, which is what lets a later writer find and clear
  // what an earlier one left. It lies in the target's folder, so the final rename stays within one
  // file system.
  EXPECT_EQ(File(".data.xml.saving.tmp"), temporary);
  // This is the target of the planted link. Its content is checked in each round, because writing
  // through the link would overwrite it.
  WriteAll(File("outside"), "outside");
  // What a writer killed half-way leaves behind, in every form the name may
  // take meanwhile: a partial file open to all, a link, a FIFO.
  const std::function<void()> leftovers[] = {
      [&] {
        WriteAll(temporary, "<partial");
        ::chmod(temporary.c_str(), 0666);
      },
      [&] { ASSERT_EQ(0, ::symlink(File("outside").c_str(), temporary.c_str())); },
      [&] { ASSERT_EQ(0, ::mkfifo(temporary.c_str(), 0644)); },
  };
  int round = 0;
  for (const auto& leave : leftovers) {
    SCOPED_TRACE(round);
    leave();
    const std::string content = "<r>" + std::to_string(++round) + "</r>";
    // The FIFO could block a writer too, since opening one for writing waits for a reader. The
    // leftover also must not pass on its 0666 mode, as the mode check below shows.
    bool returned = ReturnsWithoutAWriter(temporary, [&] { EXPECT_EQ(0, CATReplaceFile(target, content)); });
    EXPECT_TRUE(returned);
    EXPECT_EQ(content, ReadAll(target));
    EXPECT_EQ(0600u, ModeOf(target));
    EXPECT_EQ((std::vector<std::string>{"data.xml", "outside"}), Listing());
    EXPECT_EQ("outside", ReadAll(File("outside")));
  }
}

TEST_F(FileIOTest, AFailedReplacementKeepsTheOldFileAndLeavesNoTemporaryFile) {
  // A folder in the file's place: the rename fails.
  fs::create_directory(File("taken"));
  // rename cannot put a file over a folder, so the failure comes only at the last step, when the
  // temporary file already exists and has to be removed.
  EXPECT_EQ(EISDIR, CATReplaceFile(File("taken"), "x"));
  EXPECT_TRUE(fs::is_directory(File("taken")));
  EXPECT_EQ(std::vector<std::string>{"taken"}, Listing());
  // No folder to write in.
  EXPECT_EQ(ENOENT, CATReplaceFile(File("missing/file"), "x"));
  // No name.
  for (const char* path : {"", "/", "dir/", ".", ".."}) EXPECT_EQ(EINVAL, CATReplaceFile(path, "x")) << path;
  EXPECT_EQ(std::vector<std::string>{"taken"}, Listing());
}

TEST_F(FileIOTest, WritersOfOneFileTakeTurnsAndReadersSeeWholeFiles) {
  // Flushed to the disk or not, the rename alone shows readers whole files.
  for (const CATReplaceFlush flush : {CATReplaceDurable, CATReplaceUnflushed}) {
    SCOPED_TRACE(flush == CATReplaceDurable ? "flushed" : "not flushed");
    const std::string target = File(flush == CATReplaceDurable ? "shared" : "passing");
    // Each content is one letter repeated, so that a mixed or cut file shows.
    auto contentOf = [](int iWriter, int iRound) {
      // Length and letter identify the write: writer 2 in round 3 produces 23000 times the letter
      // c.
      return std::string(20000 + 1000 * iRound, static_cast<char>('a' + iWriter));
    };
    // The file must exist before the reader starts, otherwise an ENOENT in the first moments would
    // count as a broken read.
    ASSERT_EQ(0, CATReplaceFile(target, contentOf(0, 0), flush));
    std::atomic<bool> writing{true};
    std::atomic<int> failures{0}, broken{0}, lastError{0};
    std::thread reader([&] {
      while (writing) {
        std::string content;
        if (CATReadRegularFile(target, content) != 0 || content.empty() ||
            content.find_first_not_of(content[0]) != std::string::npos)
          ++broken;
      }
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < 6; ++w)
      writers.emplace_back([&, w] {
        for (int r = 0; r < 15; ++r)
          if (int error = CATReplaceFile(target, contentOf(w, r), flush)) {
            // The threads only record failures in atomics; the checks are made on the main thread
            // after the joins.
            ++failures;
            lastError = error;
          }
      });
    // The order matters: writers finish first, then the flag is cleared, then the reader is
    // joined. Joining the reader while the flag is still set would wait forever.
    for (std::thread& t : writers) t.join();
    writing = false;
    reader.join();
    EXPECT_EQ(0, failures.load()) << CATFileErrorText(lastError);
    EXPECT_EQ(0, broken.load());
    std::string last = ReadAll(target);
    ASSERT_FALSE(last.empty());
    // Each writer goes through its rounds in order, so the last replacement of all is some
    // writer's round 14. The first letter tells which writer, and the file must then be 34000
    // bytes of it.
    EXPECT_EQ(contentOf(last[0] - 'a', 14), last);
    fs::remove(target);
    EXPECT_TRUE(Listing().empty());
  }
}

TEST_F(FileIOTest, LongNamesGetShortenedTemporaryNames) {
  // "-first" makes a name of 246 characters; the leading dot and ".saving.tmp" would bring it to
  // 258, over the usual limit of 255. The two names differ only after character 240, so simply
  // cutting them could give both the same temporary file.
  const std::string stem(240, 'n');
  const std::string first = File(stem + "-first"), second = File(stem + "-second");
  const std::string firstTemporary = fs::path(CATReplaceFileTemporaryPath(first)).filename().string();
  EXPECT_LE(firstTemporary.size(), 255u);
  EXPECT_NE(firstTemporary, fs::path(CATReplaceFileTemporaryPath(second)).filename().string());
  EXPECT_EQ(0, CATReplaceFile(first, "1"));
  EXPECT_EQ(0, CATReplaceFile(second, "2"));
  EXPECT_EQ("1", ReadAll(first));
  EXPECT_EQ("2", ReadAll(second));
  EXPECT_EQ(2u, Listing().size());
}

// ---- the readers and writers over the helpers ----

TEST_F(FileIOTest, SettingsAreReadFromRegularFilesOnly) {
  ScopedEnv path("CATUserSettingPath", _root);
  ASSERT_EQ(0, ::mkfifo(File("FromFifo.settings").c_str(), 0600));
  CATSettingRepository* repository = reinterpret_cast<CATSettingRepository*>(1);
  EXPECT_TRUE(ReturnsWithoutAWriter(File("FromFifo.settings"),
                                    [&] { repository = CATSettingRepository::GetRepository("FromFifo"); }));
  // Nothing is read from it, and the repository says so.
  ASSERT_NE(nullptr, repository);
  // The repository is still handed out when its file cannot be read; the problem count is what
  // sets this case apart from a file that was read without trouble.
  EXPECT_EQ(1, repository->GetReadProblemCount());
  EXPECT_EQ(0, repository->IsPresent("A"));
  // A link to a regular file is followed.
  WriteAll(File("real"), "KDNSettingRepository 1\nint\tA\t1\n");
  ASSERT_EQ(0, ::symlink(File("real").c_str(), File("Linked.settings").c_str()));
  CATSettingRepository* linked = CATSettingRepository::GetRepository("Linked");
  ASSERT_NE(nullptr, linked);
  EXPECT_EQ(0, linked->GetReadProblemCount());
  EXPECT_EQ(1, linked->IsPresent("A"));
}

TEST_F(FileIOTest, SavedSettingsStayForTheirOwnerAndLeaveNoTemporaryFile) {
  ScopedEnv path("CATUserSettingPath", _root + "/settings");
  const std::string file = _root + "/settings/Saved.settings";
  fs::create_directory(_root + "/settings");
  WriteAll(file, "KDNSettingRepository 1\nint\tA\t1\n");
  ASSERT_EQ(0, ::chmod(file.c_str(), 0644));
  CATSettingRepository* repository = CATSettingRepository::GetRepository("Saved");
  ASSERT_NE(nullptr, repository);
  // A save killed before: its temporary file is still there.
  const std::string temporary = CATReplaceFileTemporaryPath(file);
  // The leftover breaks off before the value. The saved file must hold the complete new line and
  // nothing from this one.
  WriteAll(temporary, "KDNSettingRepository 1\nint\tA\t");
  int value = 2;
  repository->WriteSetting("A", &value);
  ASSERT_EQ(S_OK, repository->SaveRepository());
  EXPECT_EQ("KDNSettingRepository 1\nint\tA\t2\n", ReadAll(file));
  // The settings file started as 0644, so saving it has narrowed the mode to its owner.
  EXPECT_EQ(0600u, ModeOf(file));
  EXPECT_EQ(std::vector<std::string>{"Saved.settings"}, Listing(_root + "/settings"));
}

TEST_F(FileIOTest, CatalogueReaderPassesOverAFifo) {
  fs::create_directory(File("first"));
  fs::create_directory(File("second"));
  ScopedEnv path("CATMsgCatalogPath", File("first") + ":" + File("second"));
  // Catalogues read by earlier tests are dropped so that the new path takes effect; the reset at
  // the end keeps this test's catalogue from reaching later ones.
  CATMsgCatalog::ResetCache();
  ASSERT_EQ(0, ::mkfifo(File("first/Planted.CATNls").c_str(), 0600));
  WriteAll(File("second/Planted.CATNls"), "Key = \"from the second folder\";\n");
  std::string message;
  EXPECT_TRUE(ReturnsWithoutAWriter(File("first/Planted.CATNls"), [&] {
    message = CATMsgCatalog::BuildMessage("Planted", "Key", nullptr, 0, "DEFAULT").ConvertToStdString();
  }));
  // Getting DEFAULT here would mean that the search had stopped at the FIFO in the first folder
  // instead of going on to the second.
  EXPECT_EQ("from the second folder", message);
  CATMsgCatalog::ResetCache();
}

TEST_F(FileIOTest, DictionaryReaderPassesOverAFifo) {
  ScopedEnv path("CATDictionaryPath", _root);
  ASSERT_EQ(0, ::mkfifo(File("a-planted.dico").c_str(), 0600));
  WriteAll(File("b-real.dico"), "TSTLoadableNode CATICreateInstance CATSystemTestLoadable\n");
  // Makes the dictionary be read from the path just set. The instantiation below then succeeds
  // only if the FIFO did not keep the regular file beside it from being read.
  CATReloadDictionary();
  HRESULT hr = E_FAIL;
  TSTIName* name = nullptr;
  EXPECT_TRUE(ReturnsWithoutAWriter(File("a-planted.dico"), [&] {
    hr = CATInstantiateComponent("TSTLoadableNode", IID_TSTIName, reinterpret_cast<void**>(&name));
  }));
  EXPECT_EQ(S_OK, hr);
  if (name) name->Release();
  CATReloadDictionary();  // read again when next needed, from the folders of before
}

}  // namespace fileio_tests
