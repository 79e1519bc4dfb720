// Settings repositories: typed values, presence, the file on disk and its safe replacement.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "CATSettingInfo.h"
#include "CATSettingRepository.h"
#include "CATUnicodeString.h"

namespace fs = std::filesystem;

namespace {

// A fresh settings folder for each test, named by CATUserSettingPath.
class SettingsTest : public ::testing::Test {
 protected:
  // Each test gets its own root folder. GetRepository hands out the same object again for a folder
  // and name already used in this process, so a shared folder would carry values from test to
  // test.
  void SetUp() override {
    char name[] = "/tmp/kdn_settings_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    _root = name;
    // Both variables are saved before UseFolder sets the first one; otherwise TearDown would
    // restore the test's own value.
    SaveEnv("CATUserSettingPath", &_hadPath, &_oldPath);
    SaveEnv("HOME", &_hadHome, &_oldHome);
    UseFolder(_root + "/settings");
  }
  void TearDown() override {
    RestoreEnv("CATUserSettingPath", _hadPath, _oldPath);
    RestoreEnv("HOME", _hadHome, _oldHome);
    // The overload with an error code does not throw, so a failed removal cannot end TearDown with
    // an exception.
    std::error_code ec;
    fs::remove_all(_root, ec);
  }

  // Only the variable and the remembered path change. The folder is not created here, which the
  // tests of missing folders rely on.
  void UseFolder(const std::string& iFolder) {
    _folder = iFolder;
    setenv("CATUserSettingPath", iFolder.c_str(), 1);
  }
  std::string FileOf(const char* iName) const { return _folder + "/" + iName + ".settings"; }
  // A file that cannot be opened gives an empty string, so comparing with "" does not tell a
  // missing file from an empty one.
  static std::string ReadAll(const std::string& iPath) {
    std::ifstream in(iPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Missing parent folders are made first, and an existing file is truncated and written in place,
  // unlike a save of the repository, which puts a new file there.
  static void WriteAll(const std::string& iPath, const std::string& iContent) {
    fs::create_directories(fs::path(iPath).parent_path());
    std::ofstream out(iPath, std::ios::binary | std::ios::trunc);
    out << iContent;
  }
  // Opens the file of iName again as another folder's repository, as a new
  // process would: the saved file copied into a folder not used before.
  CATSettingRepository* Reopen(const char* iName) {
    // The path has to be taken before UseFolder changes _folder, as FileOf builds on it.
    std::string source = FileOf(iName);
    UseFolder(_root + "/reopened" + std::to_string(++_reopened));
    WriteAll(FileOf(iName), ReadAll(source));
    return CATSettingRepository::GetRepository(iName);
  }
  // The order of a directory listing is unspecified, so the callers compare it with a list of a
  // single name.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(_folder)) names.push_back(e.path().filename().string());
    return names;
  }

  std::string _root;
  std::string _folder;

  // An unset variable is recorded in oHad and leaves oOld alone, so RestoreEnv can unset it again
  // instead of setting it to an empty value.
  static void SaveEnv(const char* iName, bool* oHad, std::string* oOld) {
    const char* v = std::getenv(iName);
    *oHad = v != nullptr;
    if (v) *oOld = v;
  }
  static void RestoreEnv(const char* iName, bool iHad, const std::string& iOld) {
    if (iHad)
      setenv(iName, iOld.c_str(), 1);
    else
      unsetenv(iName);
  }
 private:
  bool _hadPath = false, _hadHome = false;
  std::string _oldPath, _oldHome;
  int _reopened = 0;
};

// UTF-16 units can hold a lone surrogate, which valid UTF-8 cannot express.
CATUnicodeString FromUnits(std::u16string_view iUnits) { return CATUnicodeString(iUnits); }

TEST_F(SettingsTest, MissingFileGivesEmptyRepositoryAndNoFileUntilSaved) {
  // Several levels of this folder are missing, so the first save has to create the whole chain.
  UseFolder(_root + "/not/yet/there");
  CATSettingRepository* rep = CATSettingRepository::GetRepository("KDNOptions", 0, 1, nullptr);
  ASSERT_NE(rep, nullptr);
  EXPECT_STREQ(rep->GetName(), "KDNOptions");
  EXPECT_EQ(rep->IsPresent("UseHideShow", "int"), 0);
  EXPECT_EQ(rep->IsPresent("UseHideShow"), 0);
  // The start value is no default of the call, so it shows that a read returning 0 leaves the
  // caller's variable alone.
  int value = 17;
  EXPECT_EQ(rep->ReadSetting("UseHideShow", &value), 0);
  EXPECT_EQ(value, 17) << "nothing read, nothing changed";
  EXPECT_FALSE(fs::exists(_folder)) << "reading creates nothing";

  // The first call passed further arguments and this one relies on the defaults, yet both must
  // give the same object.
  EXPECT_EQ(CATSettingRepository::GetRepository("KDNOptions"), rep) << "one repository per name";
  int one = 1;
  EXPECT_EQ(rep->WriteSetting("UseHideShow", &one, 1, 0), 1);
  EXPECT_FALSE(fs::exists(FileOf("KDNOptions"))) << "writing stays in memory";
  EXPECT_EQ(rep->SaveRepository(), S_OK);
  EXPECT_TRUE(fs::is_regular_file(FileOf("KDNOptions")));
  // The mask keeps just the permission bits: the folder must have mode 0700 and the file 0600, so
  // other users have no access to either.
  EXPECT_EQ(fs::status(_folder).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(FileOf("KDNOptions")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// The folder is chosen anew at each GetRepository call: CATUserSettingPath if it is set and not
// empty, else a folder below HOME, else none, which gives a null pointer.
TEST_F(SettingsTest, HomeFolderWhenNoSettingPath) {
  unsetenv("CATUserSettingPath");
  setenv("HOME", _root.c_str(), 1);
  CATSettingRepository* rep = CATSettingRepository::GetRepository("KDNOptions");
  ASSERT_NE(rep, nullptr);
  int v = 3;
  ASSERT_EQ(rep->WriteSetting("CopyPosition", &v), 1);
  ASSERT_EQ(rep->SaveRepository(), S_OK);
  EXPECT_TRUE(fs::is_regular_file(_root + "/.config/KDNConnector/settings/KDNOptions.settings"));

  setenv("CATUserSettingPath", "", 1);
  // The same pointer as before shows that the lookup went back to the folder below HOME.
  EXPECT_EQ(CATSettingRepository::GetRepository("KDNOptions"), rep) << "an empty setting path counts as unset";
  unsetenv("CATUserSettingPath");
  unsetenv("HOME");
  EXPECT_EQ(CATSettingRepository::GetRepository("KDNOptions"), nullptr) << "no folder, no repository";
}

TEST_F(SettingsTest, RepositoryNamesMustBeSinglePathComponents) {
  // The cast gives the list one element type; a bare nullptr beside string literals would not let
  // it be deduced.
  for (const char* bad : {(const char*)nullptr, "", ".", "..", "../KDNOptions", "a/b", "a\\b", "a\nb"})
    EXPECT_EQ(CATSettingRepository::GetRepository(bad), nullptr) << (bad ? bad : "(null)");
  // From the folder _root/settings, the name "../KDNOptions" would lead to this file if it were
  // accepted.
  EXPECT_FALSE(fs::exists(_root + "/KDNOptions.settings"));
}

// Values at the edge of each type are written, saved and read back through a second repository, so
// that the text form in the file has to carry them without loss.
TEST_F(SettingsTest, EveryTypeSurvivesSavingAndReading) {
  CATSettingRepository* rep = CATSettingRepository::GetRepository("KDNOptions");
  ASSERT_NE(rep, nullptr);

  // Several texts look like parts of the file format: tabs, line ends, escapes such as \x41 and
  // the header line itself. They must come back as text and not be interpreted.
  const std::vector<CATUnicodeString> texts = {
      "",
      "0.25",
      "line one\nline two\r\nline three\n",
      "tab\there\tand\\t not a tab, \\ backslash \\\\ two",
      "\\x41 \\u0041 \\n are literal text",
      "KDNSettingRepository 1",
      "  leading and trailing blanks  ",
      "<list><a name=\"x\">&amp; &lt;</a></list>",
      "controls \x01\x02\x1F\x7F end",
      "\xC3\xBC" "ber stra\xC3\x9F" "e \xE2\x82\xAC \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80",
      FromUnits(u"lone \xD800 high and \xDC01 low surrogates, pair \xD83D\xDE00"),
      CATUnicodeString(std::string(100000, 'x').c_str()),
  };
  // A successful write returns the number of values stored.
  ASSERT_EQ(rep->WriteSetting("Texts", texts.data(), static_cast<int>(texts.size())), (int)texts.size());
  ASSERT_EQ(rep->WriteSetting("DmuClearance", CATUnicodeString("0.25"), 0), 1);
  const int ints[] = {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  ASSERT_EQ(rep->WriteSetting("Ints", ints, 5, 0), 5);
  const short shorts[] = {std::numeric_limits<short>::min(), 0, std::numeric_limits<short>::max()};
  ASSERT_EQ(rep->WriteSetting("Shorts", shorts, 3), 3);
  const unsigned int uints[] = {0u, std::numeric_limits<unsigned int>::max()};
  ASSERT_EQ(rep->WriteSetting("UInts", uints, 2), 2);
  const double doubles[] = {0.1, -0.0, 1e308, 5e-324, -2.5, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  ASSERT_EQ(rep->WriteSetting("Doubles", doubles, 7), 7);
  const float floats[] = {0.1f, -3.25f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()};
  ASSERT_EQ(rep->WriteSetting("Floats", floats, 4), 4);
  // The 5 shows that a CATBoolean keeps its number and is not reduced to TRUE.
  const CATBoolean booleans[] = {FALSE, TRUE, 5};
  ASSERT_EQ(rep->WriteSetting("Booleans", booleans, 3), 3);
  // Names may hold any text too.
  const int one = 1;
  const char* oddName = "name with\ttab, new\nline, back\\slash and \xC3\xA9";
  ASSERT_EQ(rep->WriteSetting(oddName, &one), 1);
  ASSERT_EQ(rep->SaveRepository(), S_OK);

  CATSettingRepository* again = Reopen("KDNOptions");
  ASSERT_NE(again, nullptr);
  // Another object is needed here: the old one would answer from memory and prove nothing about
  // the file.
  ASSERT_NE(again, rep);

  // Two more places than stored values are offered, so a read that ran past the stored ones would
  // overwrite "untouched".
  std::vector<CATUnicodeString> textsBack(texts.size() + 2, CATUnicodeString("untouched"));
  EXPECT_EQ(again->IsPresent("Texts", "CATUnicodeString"), (int)texts.size());
  ASSERT_EQ(again->ReadSetting("Texts", textsBack.data(), (int)textsBack.size()), (int)texts.size());
  for (size_t i = 0; i < texts.size(); ++i)
    EXPECT_TRUE(textsBack[i].GetUnits() == texts[i].GetUnits()) << "text " << i;
  EXPECT_EQ(textsBack[texts.size()], "untouched") << "only as many values as stored are written";
  CATUnicodeString single;
  EXPECT_EQ(again->ReadSetting("DmuClearance", single), 1);
  EXPECT_EQ(single, "0.25");

  int intsBack[5] = {};
  EXPECT_EQ(again->ReadSetting("Ints", intsBack, 5), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(intsBack[i], ints[i]);
  int firstOnly = 9;
  // With the default count of 1, a setting of five values gives its first one and returns 1, not
  // 5.
  EXPECT_EQ(again->ReadSetting("Ints", &firstOnly), 1);
  EXPECT_EQ(firstOnly, 0);
  short shortsBack[3] = {};
  EXPECT_EQ(again->ReadSetting("Shorts", shortsBack, 3), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shortsBack[i], shorts[i]);
  unsigned int uintsBack[2] = {};
  EXPECT_EQ(again->ReadSetting("UInts", uintsBack, 2), 2);
  EXPECT_EQ(uintsBack[1], uints[1]);
  double doublesBack[7] = {};
  EXPECT_EQ(again->ReadSetting("Doubles", doublesBack, 7), 7);
  // The loop stops before index 6, because a NaN is not equal to itself and needs isnan.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(doublesBack[i], doubles[i]) << "double " << i;
  // Equality cannot tell -0.0 from 0.0, so the sign is checked separately.
  EXPECT_TRUE(std::signbit(doublesBack[1]));
  EXPECT_TRUE(std::isnan(doublesBack[6]));
  float floatsBack[4] = {};
  EXPECT_EQ(again->ReadSetting("Floats", floatsBack, 4), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(floatsBack[i], floats[i]) << "float " << i;
  CATBoolean booleansBack[3] = {};
  EXPECT_EQ(again->ReadSetting("Booleans", booleansBack, 3), 3);
  EXPECT_EQ(booleansBack[0], FALSE);
  EXPECT_EQ(booleansBack[1], TRUE);
  EXPECT_EQ(booleansBack[2], 5);
  int oddBack = 0;
  EXPECT_EQ(again->ReadSetting(oddName, &oddBack), 1);
  EXPECT_EQ(oddBack, 1);

  // One line per setting: nothing of the values breaks the line structure.
  std::string content = ReadAll(FileOf("KDNOptions"));
  // One header line and nine settings. The line feeds inside the texts and inside the odd name
  // must be escaped, or the count would be higher.
  EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 1 + 9);
}

TEST_F(SettingsTest, PresenceAndReadingFollowTheType) {
  CATSettingRepository* rep = CATSettingRepository::GetRepository("KDNOptions");
  ASSERT_NE(rep, nullptr);
  int five = 5;
  ASSERT_EQ(rep->WriteSetting("UseHideShow", &five), 1);

  // A null type matches any type. A type name must match exactly: "Int" and the empty string find
  // nothing.
  struct {
    const char* type;
    int expected;
  } presence[] = {{"int", 1}, {nullptr, 1}, {"CATUnicodeString", 0}, {"short", 0}, {"double", 0}, {"Int", 0}, {"", 0}};
  for (const auto& p : presence)
    EXPECT_EQ(rep->IsPresent("UseHideShow", p.type), p.expected) << (p.type ? p.type : "(any)");
  // A name that is null or empty gives -1, which callers can tell from the 0 of a setting that is
  // absent.
  EXPECT_EQ(rep->IsPresent(nullptr, "int"), -1);
  EXPECT_EQ(rep->IsPresent("", "int"), -1);

  CATUnicodeString text("untouched");
  // A setting of another type also gives -1 and leaves the output alone; there is no conversion
  // from int to text.
  EXPECT_EQ(rep->ReadSetting("UseHideShow", text), -1);
  EXPECT_EQ(text, "untouched");
  double d = 7.5;
  EXPECT_EQ(rep->ReadSetting("UseHideShow", &d), -1);
  EXPECT_EQ(d, 7.5);

  // Bad arguments.
  int v = 3;
  EXPECT_EQ(rep->ReadSetting("UseHideShow", &v, 0), -1);
  EXPECT_EQ(rep->ReadSetting("UseHideShow", static_cast<int*>(nullptr)), -1);
  EXPECT_EQ(rep->ReadSetting(nullptr, &v), -1);
  EXPECT_EQ(rep->WriteSetting("", &v), -1);
  EXPECT_EQ(rep->WriteSetting("X", &v, 0, 0), -1);
  EXPECT_EQ(rep->WriteSetting("X", static_cast<const int*>(nullptr)), -1);
  // The refused writes above must not leave an empty setting behind.
  EXPECT_EQ(rep->IsPresent("X"), 0);
  EXPECT_EQ(v, 3);

  // A write replaces the setting, type included.
  ASSERT_EQ(rep->WriteSetting("UseHideShow", CATUnicodeString("on")), 1);
  EXPECT_EQ(rep->IsPresent("UseHideShow", "int"), 0);
  EXPECT_EQ(rep->IsPresent("UseHideShow", "CATUnicodeString"), 1);
  // The old int value must be gone, not hidden behind the new text.
  EXPECT_EQ(rep->ReadSetting("UseHideShow", &v), -1);
}

TEST_F(SettingsTest, CommitAndRollback) {
  CATSettingRepository* rep = CATSettingRepository::GetRepository("KDNOptions");
  ASSERT_NE(rep, nullptr);
  int v = 1;
  rep->WriteSetting("A", &v);
  v = 2;
  rep->WriteSetting("B", &v);
  // Nothing was committed so far, so the state to return to is the empty one found at reading.
  EXPECT_EQ(rep->Rollback(), S_OK);
  EXPECT_EQ(rep->IsPresent("A"), 0) << "back to the repository as it was read";
  // The value written is still 2, and the Commit makes it the state that the next Rollback returns
  // to.
  rep->WriteSetting("A", &v);
  EXPECT_EQ(rep->Commit(), S_OK);
  v = 3;
  rep->WriteSetting("A", &v);
  rep->WriteSetting("C", &v);
  EXPECT_EQ(rep->Rollback(), S_OK);
  int read = 0;
  EXPECT_EQ(rep->ReadSetting("A", &read), 1);
  // The 3 written after the Commit is dropped, and so is the setting C, which did not exist then.
  EXPECT_EQ(read, 2);
  EXPECT_EQ(rep->IsPresent("C"), 0);
}

TEST_F(SettingsTest, SavingReplacesTheFileByRenaming) {
  CATSettingRepository* rep = CATSettingRepository::GetRepository("KDNOptions");
  ASSERT_NE(rep, nullptr);
  int v = 1;
  rep->WriteSetting("A", &v);
  ASSERT_EQ(rep->SaveRepository(), S_OK);
  std::string first = ReadAll(FileOf("KDNOptions"));
  // A second name of the old file keeps the old content: the file was replaced, not rewritten.
  std::string keeper = _root + "/keeper";
  // A hard link names the same inode. Writing into the old file would change keeper too, while a
  // rename leaves it with the first content.
  ASSERT_EQ(link(FileOf("KDNOptions").c_str(), keeper.c_str()), 0);
  v = 2;
  rep->WriteSetting("A", &v);
  ASSERT_EQ(rep->SaveRepository(), S_OK);
  EXPECT_EQ(ReadAll(keeper), first);
  EXPECT_NE(ReadAll(FileOf("KDNOptions")), first);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"KDNOptions.settings"}) << "no temporary file left";
}

TEST_F(SettingsTest, FailedSaveIsReportedAndLeavesNothingBehind) {
  CATSettingRepository* rep = CATSettingRepository::GetRepository("KDNOptions");
  ASSERT_NE(rep, nullptr);
  int v = 1;
  rep->WriteSetting("A", &v);
  // The file's place is taken by a folder: the rename cannot succeed.
  fs::create_directories(FileOf("KDNOptions"));
  // A rename cannot put a regular file in the place of a folder, so the failure comes after the
  // new content was written under a temporary name.
  EXPECT_EQ(rep->SaveRepository(), E_FAIL);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"KDNOptions.settings"}) << "the temporary file is removed";

  // The settings folder's place is taken by a file after the repository was read.
  UseFolder(_root + "/plainfile");
  CATSettingRepository* other = CATSettingRepository::GetRepository("KDNOptions");
  ASSERT_NE(other, nullptr);
  // The folder did not exist when the repository was read, so no read problem arises and the save
  // is the first step to meet the plain file.
  WriteAll(_folder, "x");
  other->WriteSetting("A", &v);
  EXPECT_EQ(other->SaveRepository(), E_FAIL);
  EXPECT_NE(other->GetSaveError().ConvertToStdString().find("is a file, not a folder"), std::string::npos)
      << other->GetSaveError().ConvertToStdString();
  EXPECT_EQ(ReadAll(_folder), "x");
}

// A damaged file is read as far as it can be: the sound lines are taken, the
// damaged ones left out, and the repository says once which file it could not
// read whole and why. The file itself stays as it was; a save writes back
// every line that could not be read, unchanged (an empty one is dropped, a
// line cut off stays the last), and a file of which nothing was read is not
// replaced.
TEST_F(SettingsTest, DamagedFileIsReadAsFarAsItCanBe) {
  const std::string header = "KDNSettingRepository 1\n";
  // What a save writes: the file as it was, or nothing at all.
  const std::string asRead = "(as read)", refused = "(not replaced)";
  // Case.saved holds either the exact content expected after a save or one of the two marker texts
  // above, which the last check of the loop translates back to the original content.
  struct Case {
    std::string content;
    const char* why;  // a part of the reason given
    bool soundLineRead;  // "int Good 5" is read
    std::string saved;  // the file after a save that changed nothing
  };
  // Contents with zero bytes are built with an explicit length, such as 21 for two lines of 11 and
  // 10 bytes; a plain literal would end at the zero. When lines are written back, the sound
  // settings come first and the kept lines follow in their old order.
  const Case cases[] = {
      {"", "the file is empty", false, header},
      {"KDNSettingRepository 2\nint\tGood\t5\n", "does not begin with the line", false, refused},
      {"int\tGood\t5\n", "does not begin with the line", false, refused},
      {std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10), "does not begin with the line", false, refused},
      {"KDNSettingRepository 1", "its first line has no line feed", false, header},
      {"KDNSettingRepository 1\r\nint\tGood\t5\r\n", "Windows line ends", true, header + "int\tGood\t5\n"},
      {header + "int\tGood\t5\nint\tA\t1", "line 3 has no line feed", true, asRead},
      {header + "int\tGood\t5\nint\tA\n", "line 3 gives the setting \"A\" no value", true, asRead},
      {header + "int\tGood\t5\nint\t\t1\n", "line 3 has a setting name that is empty", true, asRead},
      {header + std::string("int\tGood\t5\nint\tA\0B\t1\n", 21), "line 3 has a setting name that is empty or holds a control", true, asRead},
      {header + "int\tGood\t5\nlong\tA\t1\n", "line 3 has the unknown type \"long\"", true, asRead},
      {header + "long\tSomeoneElsesSetting\t5\nint\tGood\t5\n", "line 2 has the unknown type \"long\"", true,
       header + "int\tGood\t5\nlong\tSomeoneElsesSetting\t5\n"},
      {header + "int\tGood\t5\nint\tA\t1x\n", "\"1x\" is no whole number", true, asRead},
      {header + "int\tGood\t5\nint\tA\t+1\n", "\"+1\" is no whole number", true, asRead},
      {header + "int\tGood\t5\nint\tA\t2147483648\n", "2147483648 is out of the range of the type int", true, asRead},
      {header + "int\tGood\t5\nshort\tA\t40000\n", "out of the range of the type short", true, asRead},
      {header + "int\tGood\t5\nunsigned int\tA\t-1\n", "out of the range", true, asRead},
      {header + "int\tGood\t5\nCATBoolean\tA\t256\n", "out of the range", true, asRead},
      {header + "int\tGood\t5\ndouble\tA\t1e400\n", "no number of the type double", true, asRead},
      {header + "int\tGood\t5\nCATUnicodeString\tA\tbad \\q escape\n", "bad escape", true, asRead},
      {header + "int\tGood\t5\nCATUnicodeString\tA\tcut \\x4\n", "bad escape", true, asRead},
      {header + "int\tGood\t5\nCATUnicodeString\tA\traw \x01 control\n", "control character", true, asRead},
      {header + "int\tGood\t5\nCATUnicodeString\tA\tbad \xC3 utf-8\n", "not UTF-8", true, asRead},
      {header + "int\tGood\t5\nCATUnicodeString\tA\toverlong \xC0\xAF\n", "not UTF-8", true, asRead},
      {header + "int\tGood\t5\nint\tGood\t2\n", "line 3 gives the setting \"Good\" a second time", true, asRead},
      {header + "\nint\tGood\t5\n", "line 2 is empty", true, header + "int\tGood\t5\n"},
      {header + "int\tGood\t5\nlocked\tGood\n", "only the administrator's file", true, asRead},
      {header + "int\tGood\t5\n\n\n", "line 3 is empty; 2 lines could not be read", true, header + "int\tGood\t5\n"},
      {header + "int\tA\tx\nint\tGood\t5\nlong\tB\t1\nint\tC\t", "line 2 (the setting \"A\")", true,
       header + "int\tGood\t5\nint\tA\tx\nlong\tB\t1\nint\tC\t"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.content + "]");
    // A new folder for each case gives a repository not read before; with the same folder the
    // first case's object would come back.
    UseFolder(_root + "/damaged" + std::to_string(++n));
    WriteAll(FileOf("KDNOptions"), c.content);
    CATSettingRepository* rep = CATSettingRepository::GetRepository("KDNOptions");
    ASSERT_NE(rep, nullptr);
    // A file counts as one problem however many of its lines are damaged; the reason names the
    // first one and the number of lines.
    ASSERT_EQ(rep->GetReadProblemCount(), 1);
    CATUnicodeString file, why;
    // The flag starts as TRUE, so the FALSE expected below must have been written by the call.
    CATBoolean admin = TRUE;
    ASSERT_EQ(rep->GetReadProblem(0, file, why, admin), 0);
    EXPECT_EQ(file.ConvertToStdString(), FileOf("KDNOptions"));
    EXPECT_NE(why.ConvertToStdString().find(c.why), std::string::npos) << why.ConvertToStdString();
    EXPECT_FALSE(admin);
    int good = 0;
    EXPECT_EQ(rep->ReadSetting("Good", &good), c.soundLineRead ? 1 : 0);
    if (c.soundLineRead) EXPECT_EQ(good, 5);
    EXPECT_EQ(rep->IsPresent("A"), 0) << "a damaged line gives nothing";
    EXPECT_EQ(ReadAll(FileOf("KDNOptions")), c.content) << "the file stays as it was";
    // The only valid index is 0, and the next one gives -1.
    EXPECT_EQ(rep->GetReadProblem(1, file, why, admin), -1);
    EXPECT_EQ(rep->SaveRepository(), c.saved == refused ? E_FAIL : S_OK) << rep->GetSaveError().ConvertToStdString();
    // For both markers the file must still hold its old bytes: either the save wrote the same
    // content again or it replaced nothing.
    EXPECT_EQ(ReadAll(FileOf("KDNOptions")), c.saved == asRead || c.saved == refused ? c.content : c.saved);
  }

  // Files that cannot be read at all: a folder, a FIFO (never waited on), a
  // device behind a link, a file too large, one that may not be read, and a
  // settings folder that is a file. None gives a setting, none is replaced.
  struct Unreadable {
    const char* label;
    // Lambdas without captures convert to this pointer. An ASSERT inside one leaves just the
    // lambda, so the test goes on after it fails.
    void (*make)(const std::string& iPath);
    const char* why;
  };
  const Unreadable unreadable[] = {
      {"folder", [](const std::string& p) { fs::create_directories(p); }, "not a regular file"},
      {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      {"device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
      {"huge",
       [](const std::string& p) {
         WriteAll(p, "KDNSettingRepository 1\n");
         // 256 << 20 is 268435456 bytes, four times the limit of 64 MiB. truncate extends the file
         // with a hole, so on common file systems this needs hardly any disk space.
         ASSERT_EQ(truncate(p.c_str(), off_t(256) << 20), 0);
       },
       "larger than 64 MiB"},
  };
  for (const Unreadable& u : unreadable) {
    SCOPED_TRACE(u.label);
    UseFolder(_root + "/" + u.label);
    // mkfifo and create_symlink do not make parent folders, so the folder has to exist before make
    // runs.
    fs::create_directories(_folder);
    u.make(FileOf("KDNOptions"));
    CATSettingRepository* rep = CATSettingRepository::GetRepository("KDNOptions");
    ASSERT_NE(rep, nullptr);
    ASSERT_EQ(rep->GetReadProblemCount(), 1);
    CATUnicodeString file, why;
    CATBoolean admin = TRUE;
    ASSERT_EQ(rep->GetReadProblem(0, file, why, admin), 0);
    EXPECT_NE(why.ConvertToStdString().find(u.why), std::string::npos) << why.ConvertToStdString();
    int v = 1;
    // Writing only touches memory, so it succeeds although the save that follows must be refused.
    EXPECT_EQ(rep->WriteSetting("A", &v), 1) << "the session works on in memory";
    EXPECT_EQ(rep->SaveRepository(), E_FAIL) << "a file of which nothing was read is never replaced";
    EXPECT_NE(rep->GetSaveError().ConvertToStdString().find("kept as it is"), std::string::npos);
  }
  // The superuser reads files regardless of their mode bits, so mode 0 would cause no error there.
  if (geteuid() != 0) {
    UseFolder(_root + "/private");
    WriteAll(FileOf("KDNOptions"), header + "int\tGood\t5\n");
    ASSERT_EQ(chmod(FileOf("KDNOptions").c_str(), 0), 0);
    CATSettingRepository* rep = CATSettingRepository::GetRepository("KDNOptions");
    ASSERT_NE(rep, nullptr);
    CATUnicodeString file, why;
    CATBoolean admin = TRUE;
    ASSERT_EQ(rep->GetReadProblem(0, file, why, admin), 0);
    EXPECT_NE(why.ConvertToStdString().find("permission denied"), std::string::npos) << why.ConvertToStdString();
  }
  UseFolder(_root + "/plainfile");
  // The settings folder's own path becomes a regular file, so here the read already reports the
  // problem, not just a later save.
  WriteAll(_folder, "x");
  CATSettingRepository* inFile = CATSettingRepository::GetRepository("KDNOptions");
  ASSERT_NE(inFile, nullptr);
  CATUnicodeString file, why;
  CATBoolean admin = TRUE;
  ASSERT_EQ(inFile->GetReadProblem(0, file, why, admin), 0);
  EXPECT_NE(why.ConvertToStdString().find("not a folder"), std::string::npos) << why.ConvertToStdString();
  EXPECT_EQ(ReadAll(_folder), "x");

  // A file partly read is replaced by what the repository holds when saved.
  UseFolder(_root + "/partly");
  // One sound line is enough for the file to be replaced; the blank line at its end is dropped by
  // the save.
  WriteAll(FileOf("KDNOptions"), header + "int\tGood\t5\n\n");
  CATSettingRepository* partly = CATSettingRepository::GetRepository("KDNOptions");
  ASSERT_NE(partly, nullptr);
  ASSERT_EQ(partly->SaveRepository(), S_OK);
  // A successful save leaves no error text.
  EXPECT_EQ(partly->GetSaveError().ConvertToStdString(), "");
  EXPECT_EQ(ReadAll(FileOf("KDNOptions")), header + "int\tGood\t5\n");
}

// Another program rewrites the user's file after the repository read it (or
// after its last save), for instance while the repository was reading it:
// the save keeps the other program's file and says why; a file that still
// holds what was read or written, or that is gone, is saved.
TEST_F(SettingsTest, AFileChangedByAnotherProgramIsNotWrittenOver) {
  const std::string header = "KDNSettingRepository 1\n";
  const std::string theirs = header + "int\tCopyPosition\t1\nCATUnicodeString\tTheirs\tkept\n";
  struct Case {
    const char* label;
    const char* before;  // the file as read (null: none)
    bool saveFirst;      // the repository saves once before the other program writes
    // An empty string means that the other program does nothing, so the file stays as the
    // session's own save left it.
    const char* after;   // what the other program leaves (null: it removes the file)
    bool saved;
  };
  // The case with the same bytes shows that content decides and not the act of writing. The
  // pointers taken from theirs stay valid because it outlives the table.
  const Case cases[] = {
      {"read in part, then completed", "KDNSettingRepository 1\nint\tCopyPosition\t1\nCATUnicode", false,
       theirs.c_str(), false},
      {"rewritten", "KDNSettingRepository 1\nint\tCopyPosition\t0\n", false, theirs.c_str(), false},
      {"made where there was none", nullptr, false, theirs.c_str(), false},
      {"rewritten after the session's own save", "KDNSettingRepository 1\n", true, theirs.c_str(), false},
      {"rewritten with the same bytes", "KDNSettingRepository 1\nint\tCopyPosition\t0\n", false,
       "KDNSettingRepository 1\nint\tCopyPosition\t0\n", true},
      {"left as the session's own save wrote it", "KDNSettingRepository 1\n", true, "", true},
      {"removed", "KDNSettingRepository 1\nint\tCopyPosition\t0\n", false, nullptr, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    UseFolder(_root + "/changed" + std::to_string(++n));
    fs::create_directories(_folder);
    if (c.before) WriteAll(FileOf("KDNOptions"), c.before);
    CATSettingRepository* rep = CATSettingRepository::GetRepository("KDNOptions");
    ASSERT_NE(rep, nullptr);
    int v = 5;
    ASSERT_EQ(rep->WriteSetting("Mine", &v), 1);
    // After this save the state to compare with is what the repository wrote, no longer what it
    // first read.
    if (c.saveFirst) ASSERT_EQ(rep->SaveRepository(), S_OK);
    if (!c.after)
      fs::remove(FileOf("KDNOptions"));
    else if (*c.after)
      WriteAll(FileOf("KDNOptions"), c.after);
    // Taken after the other program's step and before the second save, this is the content that a
    // refused save must leave.
    const std::string onDisk = c.after ? ReadAll(FileOf("KDNOptions")) : std::string();
    // The new value 6 tells the second save from the first, which wrote 5.
    v = 6;
    ASSERT_EQ(rep->WriteSetting("Mine", &v), 1);
    EXPECT_EQ(rep->SaveRepository(), c.saved ? S_OK : E_FAIL);
    if (c.saved) {
      EXPECT_EQ(rep->GetSaveError().ConvertToStdString(), "");
      EXPECT_NE(ReadAll(FileOf("KDNOptions")).find("int\tMine\t6\n"), std::string::npos);
      // The save must remember its own output as the known content, or the repository would take
      // its own file for a foreign change.
      EXPECT_EQ(rep->SaveRepository(), S_OK) << "the file is the one it wrote";
    } else {
      EXPECT_EQ(ReadAll(FileOf("KDNOptions")), onDisk) << "the other program's file is kept";
      EXPECT_NE(rep->GetSaveError().ConvertToStdString().find("another program changed the file after this session "
                                                              "read it, and it is kept as it is"),
                std::string::npos)
          << rep->GetSaveError().ConvertToStdString();
      // A refused save must not discard what is in memory.
      int mine = 0;
      EXPECT_EQ(rep->ReadSetting("Mine", &mine), 1);
      EXPECT_EQ(mine, 6) << "the session keeps its values";
      // The refusal must also leave no temporary file in the folder.
      EXPECT_EQ(FolderEntries(), std::vector<std::string>{"KDNOptions.settings"});
    }
  }
}

TEST_F(SettingsTest, WritesAreSeenByEveryHolderAtOnce) {
  CATSettingRepository* a = CATSettingRepository::GetRepository("KDNOptions", 0, 1);
  CATSettingRepository* b = CATSettingRepository::GetRepository("KDNOptions");
  ASSERT_EQ(a, b);
  CATSettingRepository* other = CATSettingRepository::GetRepository("ProductStructure");
  ASSERT_NE(other, nullptr);
  ASSERT_NE(other, a);
  int v = 1;
  // No save or commit lies between this write and the checks, so the second holder sees it because
  // both pointers name one object.
  a->WriteSetting("IdentType", &v);
  EXPECT_EQ(b->IsPresent("IdentType", "int"), 1);
  EXPECT_EQ(other->IsPresent("IdentType"), 0) << "repositories are separate";
}

}  // namespace

namespace {

// The administrator's folder (CATReferenceSettingPath) beside the user's.
class AdminSettingsTest : public SettingsTest {
 protected:
  void SetUp() override {
    // The base class has to run first, because it creates _root, on which the administrator's
    // folder is built.
    SettingsTest::SetUp();
    SaveEnv("CATReferenceSettingPath", &_hadAdmin, &_oldAdmin);
    _adminFolder = _root + "/admin";
    setenv("CATReferenceSettingPath", _adminFolder.c_str(), 1);
  }
  void TearDown() override {
    // The variable is restored here because the base class knows only the two it saved itself.
    RestoreEnv("CATReferenceSettingPath", _hadAdmin, _oldAdmin);
    SettingsTest::TearDown();
  }
  void WriteAdmin(const char* iName, const std::string& iLines) {
    WriteAll(_adminFolder + "/" + iName + ".settings", "KDNSettingRepository 1\n" + iLines);
  }
  // An absent setting and one of another type both give -99, so no test may store that number.
  static int ReadInt(CATSettingRepository* iRep, const char* iName) {
    int v = -99;
    return iRep->ReadSetting(iName, &v) == 1 ? v : -99;
  }
  std::string _adminFolder;
  bool _hadAdmin = false;
  std::string _oldAdmin;
};

// The administrator's values show where the user has none; a locked one
// always, and the user cannot change it. GetInfo tells which; a reset gives
// back the administrator's values; the user's file never holds them.
TEST_F(AdminSettingsTest, AdministratorsValuesAndLocks) {
  // The user's file has a value of 7 for Locked, which must stay hidden behind the administrator's
  // 1, while the user's 5 for Mine wins over the 2 that is not locked.
  WriteAll(FileOf("KDNOptions"), "KDNSettingRepository 1\nint\tLocked\t7\nint\tMine\t5\nint\tOwn\t3\n");
  WriteAdmin("KDNOptions", "int\tLocked\t1\nint\tMine\t2\nint\tFallback\t4\nlocked\tLocked\nlocked\tNoValue\n");
  CATSettingRepository* rep = CATSettingRepository::GetRepository("KDNOptions");
  ASSERT_NE(rep, nullptr);
  struct Case {
    const char* name;
    int read;  // -99: none
    bool locked, adminValue;
    // A write to a locked setting reports 0 values, not the -1 of a bad argument.
    int written;  // what WriteSetting reports
  };
  // NoValue is locked although the administrator gives it no value: it reads as absent and still
  // cannot be written.
  const Case cases[] = {
      {"Locked", 1, true, true, 0},     {"Mine", 5, false, true, 1}, {"Fallback", 4, false, true, 1},
      {"NoValue", -99, true, false, 0}, {"Own", 3, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadInt(rep, c.name), c.read);
    EXPECT_EQ(rep->IsPresent(c.name, "int"), c.read == -99 ? 0 : 1);
    CATSettingInfo info;
    ASSERT_EQ(rep->GetInfo(c.name, &info), 0);
    EXPECT_EQ(info.GetSettingName().ConvertToStdString(), c.name);
    EXPECT_EQ(info.IsLocked() != FALSE, c.locked);
    EXPECT_EQ(info.HasAdminValue() != FALSE, c.adminValue);
    int v = 9;
    EXPECT_EQ(rep->WriteSetting(c.name, &v), c.written);
    // An accepted write shows at once as 9, also over an administrator's value; a locked setting
    // keeps what it gave before.
    EXPECT_EQ(ReadInt(rep, c.name), c.written ? 9 : c.read);
  }
  EXPECT_EQ(rep->GetInfo("", nullptr), -1);
  // A reset drops the user's values of what the administrator gives.
  EXPECT_EQ(rep->ResetToAdminValues(), S_OK);
  // Mine and Fallback were both 9 after the loop and return to the administrator's 2 and 4. Own
  // has no administrator's value, so its 9 stays.
  EXPECT_EQ(ReadInt(rep, "Mine"), 2);
  EXPECT_EQ(ReadInt(rep, "Fallback"), 4);
  EXPECT_EQ(ReadInt(rep, "Own"), 9);
  ASSERT_EQ(rep->SaveRepository(), S_OK);
  const std::string file = ReadAll(FileOf("KDNOptions"));
  // Fallback can be read as 4, but this value comes from the administrator's file and must not be
  // copied into the user's, where it would hide later changes by the administrator.
  EXPECT_EQ(file.find("Fallback"), std::string::npos) << file;
  EXPECT_NE(file.find("int\tOwn\t9\n"), std::string::npos) << file;
}

// A damaged administrator's file is read as far as it can be: its sound
// values and locks hold, its damaged lines give nothing, and the repository
// names the file. The user's file stays as it was.
TEST_F(AdminSettingsTest, DamagedAdministratorsFileIsReadAsFarAsItCanBe) {
  WriteAll(FileOf("KDNOptions"), "KDNSettingRepository 1\nint\tMine\t5\n");
  WriteAdmin("KDNOptions", "int\tLocked\tone\nint\tKept\t1\nlocked\tKept\nlocked\t\nlocked\tA\tB\nlocked\tKept\n");
  CATSettingRepository* rep = CATSettingRepository::GetRepository("KDNOptions");
  ASSERT_NE(rep, nullptr);
  ASSERT_EQ(rep->GetReadProblemCount(), 1);
  CATUnicodeString file, why;
  // The flag starts as FALSE here, the opposite of the expected answer, so the call must have set
  // it.
  CATBoolean admin = FALSE;
  ASSERT_EQ(rep->GetReadProblem(0, file, why, admin), 0);
  EXPECT_TRUE(admin);
  EXPECT_EQ(file.ConvertToStdString(), _adminFolder + "/KDNOptions.settings");
  EXPECT_EQ(why.ConvertToStdString(),
            "line 2 (the setting \"Locked\"): \"one\" is no whole number; 4 lines could not be read");
  EXPECT_EQ(ReadInt(rep, "Mine"), 5);
  EXPECT_EQ(ReadInt(rep, "Kept"), 1);
  CATSettingInfo info;
  ASSERT_EQ(rep->GetInfo("Kept", &info), 0);
  EXPECT_TRUE(info.IsLocked());
  EXPECT_EQ(rep->IsPresent("Locked"), 0);
  EXPECT_EQ(ReadAll(FileOf("KDNOptions")), "KDNSettingRepository 1\nint\tMine\t5\n");

  // A value the caller refuses: neither value nor lock any more.
  EXPECT_EQ(rep->RefuseAdminSetting("Kept"), 1);
  // The first refusal returned 1; a second finds nothing left to remove and returns 0, while an
  // empty name is a bad argument.
  EXPECT_EQ(rep->RefuseAdminSetting("Kept"), 0);
  EXPECT_EQ(rep->RefuseAdminSetting(""), -1);
  ASSERT_EQ(rep->GetInfo("Kept", &info), 0);
  EXPECT_FALSE(info.IsLocked());
  EXPECT_FALSE(info.HasAdminValue());
  EXPECT_EQ(rep->IsPresent("Kept"), 0);
  int v = 3;
  // With the lock gone, the user's write is accepted where it would have reported 0 before.
  EXPECT_EQ(rep->WriteSetting("Kept", &v), 1);
}

// The lines that could not be read stay in the file through every save
// until the repository gives their setting a value of its own (a write, or
// a reset for what the administrator gives); a Rollback of that write
// brings the line back. A value written replaces the line whatever type the
// line had.
TEST_F(AdminSettingsTest, UnreadableLinesStayUntilTheirSettingGetsAValue) {
  const std::string header = "KDNSettingRepository 1\n";
  // Of the six settings lines only the first one for C is sound. The second C is a duplicate, and
  // the others have a bad number, an unknown type or a bad escape.
  WriteAll(FileOf("KDNOptions"), header + "int\tA\tx\nlong\tB\t1\nint\tC\t2\nint\tC\t3\nlong\tD\t4\n"
                                           "CATUnicodeString\tE\t\\q\n");
  WriteAdmin("KDNOptions", "int\tD\t7\n");
  CATSettingRepository* rep = CATSettingRepository::GetRepository("KDNOptions");
  ASSERT_NE(rep, nullptr);
  int v = 9;
  ASSERT_EQ(rep->WriteSetting("A", &v), 1);
  ASSERT_EQ(rep->SaveRepository(), S_OK);
  // The write gave A a value, so its damaged line is gone. The duplicate of C stays, because C was
  // read and not written. The kept lines follow the sound settings in their old order.
  EXPECT_EQ(ReadAll(FileOf("KDNOptions")), header + "int\tA\t9\nint\tC\t2\nlong\tB\t1\nint\tC\t3\nlong\tD\t4\n"
                                                    "CATUnicodeString\tE\t\\q\n");
  // This fixes the state with A as 9 and the line of B still kept, to which the Rollback after the
  // write to B returns.
  ASSERT_EQ(rep->Commit(), S_OK);
  // Written, then rolled back: the line is back with the old state.
  ASSERT_EQ(rep->WriteSetting("B", CATUnicodeString("one")), 1);
  ASSERT_EQ(rep->Rollback(), S_OK);
  // The reset drops the user's line of what the administrator gives.
  ASSERT_EQ(rep->ResetToAdminValues(), S_OK);
  // The write replaces both the value 2 that was read and the duplicate line with 3.
  ASSERT_EQ(rep->WriteSetting("C", &v), 1);
  ASSERT_EQ(rep->SaveRepository(), S_OK);
  // The line of B is back after the Rollback, the line of D is gone because the administrator
  // gives D, and the line of E was never touched.
  const std::string saved = header + "int\tA\t9\nint\tC\t9\nlong\tB\t1\nCATUnicodeString\tE\t\\q\n";
  EXPECT_EQ(ReadAll(FileOf("KDNOptions")), saved);
  // A line the file no longer holds does not come back with a Rollback.
  ASSERT_EQ(rep->Rollback(), S_OK);
  // C is written again so that the file can differ from the last one only if the Rollback brought
  // back the line of D or the second line of C.
  ASSERT_EQ(rep->WriteSetting("C", &v), 1);
  ASSERT_EQ(rep->SaveRepository(), S_OK);
  EXPECT_EQ(ReadAll(FileOf("KDNOptions")), saved);
  // Read again, the lines kept are told again and their settings unset.
  CATSettingRepository* again = Reopen("KDNOptions");
  ASSERT_NE(again, nullptr);
  // The lines of B and E are still damaged in the copied file, and together they count as one
  // problem. The administrator's file is sound and adds none.
  ASSERT_EQ(again->GetReadProblemCount(), 1);
  EXPECT_EQ(again->IsPresent("B"), 0);
  EXPECT_EQ(ReadInt(again, "C"), 9);
}

}  // namespace
