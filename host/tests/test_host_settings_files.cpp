// Settings files that cannot be read whole, administrator's options the
// connector cannot take, CATIA's own settings missing and options that
// cannot be saved, against the demo and BOM stores: each time the session
// works on, and the user reads one plain message that names the file or the
// setting and why.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_settings_files_test {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kHeader = "KDNSettingRepository 1\n";

std::vector<std::string> Boxes(const std::string& iOutput) { return LinesStartingWith(iOutput, {"  box "}); }
std::vector<std::string> Boxes(const std::vector<std::string>& iAction) {
  std::vector<std::string> Found;
  for (const std::string& Line : iAction)
    if (Line.rfind("  box ", 0) == 0) Found.push_back(Line);
  return Found;
}

std::string OneLine(const std::vector<std::string>& iAction, const std::string& iPrefix) {
  std::vector<std::string> Found;
  for (const std::string& Line : iAction)
    if (Line.rfind(iPrefix, 0) == 0) Found.push_back(Line);
  return Found.size() == 1 ? Found[0] : "(" + std::to_string(Found.size()) + " lines " + iPrefix + ")";
}

class HostSettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    UseFolders("");
  }
  // Settings folders of their own (one per row of a table).
  void UseFolders(const std::string& iSuffix) {
    m_Settings = m_Store.Root() + "/settings" + iSuffix;
    m_Admin = m_Store.Root() + "/admin" + iSuffix;
    m_SettingPath = m_Settings;
    std::filesystem::create_directories(m_Settings);
    std::filesystem::create_directories(m_Admin);
  }
  // The demo user logged in, BIKE-100 loaded from the query dialog, then
  // iThen; the settings folders named first.
  kdn_host_test::ProgramRun RunLoad(const std::vector<std::string>& iThen = {}) const {
    std::vector<std::string> Lines = {"set CATUserSettingPath " + m_SettingPath,
                                      "set CATReferenceSettingPath " + m_Admin};
    const std::vector<std::string> Load =
        kdn_host_test::DemoStructureLoaded(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), Load.begin(), Load.end());
    Lines.insert(Lines.end(), iThen.begin(), iThen.end());
    return m_Store.RunHost(Lines);
  }
  static std::string Loaded(const kdn_host_test::ProgramRun& iRun) {
    return OneLine(ActionOf(iRun.output, "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 "
                                         "LoadStructure"),
                   "= ");
  }

  kdn_host_test::DemoStore m_Store;
  std::string m_Settings, m_Admin;
  std::string m_SettingPath;
};

// One damaged file a row: the user's options file or the administrator's,
// damaged in one way each, or the settings folder a plain file. The load
// works, and exactly one box names the file and says why; the file is left
// as it was.
TEST_F(HostSettingsFiles, EachDamagedFileIsToldOnceAndTheLoadWorks) {
  struct Row {
    const char* label;
    bool admin;
    std::function<void(const std::string&)> make;
    const char* why;
  };
  auto Content = [](const std::string& iText) {
    return [iText](const std::string& iPath) { kdn_test::WriteFile(iPath, iText); };
  };
  const std::string H = kHeader;
  const std::vector<Row> Rows = {
      {"empty", false, Content(""), "the file is empty"},
      {"CRLF", false, Content("KDNSettingRepository 1\r\nint\tCopyPosition\t1\r\n"), "Windows line ends"},
      {"blank line", false, Content(H + "int\tCopyPosition\t1\n\n"), "line 3 is empty"},
      {"header without line feed", false, Content("KDNSettingRepository 1"), "its first line has no line feed"},
      {"last line without line feed", false, Content(H + "int\tCopyPosition\t1"), "line 2 has no line feed"},
      {"integer out of range", false, Content(H + "int\tCopyPosition\t99999999999\n"),
       "is out of the range of the type int"},
      {"invalid UTF-8", false, Content(H + "CATUnicodeString\tDmuClearance\t\xC3(\n"), "not UTF-8"},
      {"NUL in a name", false, Content(H + std::string("int\tCopy\0Position\t1\n", 20)),
       "setting name that is empty or holds a control character"},
      {"unknown type", false, Content(H + "long\tCopyPosition\t1\n"), "the unknown type \"long\""},
      {"setting twice", false, Content(H + "int\tCopyPosition\t1\nint\tCopyPosition\t0\n"),
       "gives the setting \"CopyPosition\" a second time"},
      {"binary", false, Content(std::string("\x7F" "ELF\x02\x01\x01\0\0\0\n", 11)),
       "does not begin with the line \"KDNSettingRepository 1\""},
      {"FIFO", false, [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      {"folder", false, [](const std::string& p) { std::filesystem::create_directories(p); }, "not a regular file"},
      {"link to /dev/zero", false, [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "not a regular file"},
      {"256 MiB", false,
       [](const std::string& p) {
         kdn_test::WriteFile(p, kHeader);
         ASSERT_EQ(truncate(p.c_str(), off_t(256) << 20), 0);
       },
       "larger than 64 MiB"},
      {"lock twice", true, Content(H + "int\tCopyPosition\t1\nlocked\tCopyPosition\nlocked\tCopyPosition\n"),
       "locks the setting \"CopyPosition\" a second time"},
      {"lock with an empty name", true, Content(H + "locked\t\n"), "a lock whose setting name is empty"},
      {"lock with three fields", true, Content(H + "locked\tCopyPosition\tUseHideShow\n"),
       "a lock that does not name exactly one setting"},
      {"administrator's unknown type", true, Content(H + "long\tCopyPosition\t1\n"), "the unknown type \"long\""},
      {"the settings folder a file", false,
       [](const std::string& p) {
         const std::string Folder = std::filesystem::path(p).parent_path().string();
         std::filesystem::remove_all(Folder);
         kdn_test::WriteFile(Folder, "not a folder");
       },
       "the settings folder that should hold it is not a folder"},
  };
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.label);
    UseFolders(std::to_string(++iRow));
    const std::string File = (r.admin ? m_Admin : m_Settings) + "/KDNOptions.settings";
    r.make(File);
    const kdn_host_test::ProgramRun R = RunLoad({"dump settings"});
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_NE(Loaded(R).find("products loaded (Bike.CATProduct)"), std::string::npos) << R.output;
    // One box for the file; where the folder is a file, each repository
    // read from it has its own.
    std::vector<std::string> Shown;
    for (const std::string& Box : Boxes(R.output)) {
      EXPECT_EQ(Box.find("  box warning \"Warning 168"), 0u) << Box;
      if (Box.find(File) != std::string::npos) Shown.push_back(Box);
    }
    ASSERT_EQ(Shown.size(), 1u) << R.output;
    EXPECT_NE(Shown[0].find(r.why), std::string::npos) << Shown[0];
    EXPECT_NE(Shown[0].find(r.admin ? "The administrator's settings file" : "Your settings file"), std::string::npos)
        << Shown[0];
    EXPECT_EQ(Shown[0].find("nternal"), std::string::npos) << Shown[0];
  }
}

// The administrator's locked options the connector cannot take, one a row:
// each is refused with one box naming it and why; the page then shows one
// load mode, the one the next load reads, and greys no control of the
// refused option; the load works.
TEST_F(HostSettingsFiles, LockedOptionsTheConnectorCannotTakeAreRefusedByName) {
  struct Row {
    const char* label;
    std::string admin;
    std::vector<std::string> refused;
    const char* why;
    const char* radioOn;  // the load mode the page and the load follow
    const char* loads;
  };
  const char* const kActivate = "activate/deactivate on";
  const std::vector<Row> Rows = {
      {"a load mode of 7", "int\tUseHideShow\t7\nlocked\tUseHideShow\n", {"UseHideShow"},
       "7 is neither 0 (off) nor 1 (on)", "RbActivateDeactivate", kActivate},
      {"two load modes locked on",
       "int\tUseHideShow\t1\nint\tUseActivateDeactivate\t1\nlocked\tUseHideShow\nlocked\tUseActivateDeactivate\n",
       {"UseActivateDeactivate", "UseHideShow"}, "more than one load mode is locked on", "RbActivateDeactivate",
       kActivate},
      {"every load mode locked off",
       "int\tUseHideShow\t0\nint\tUseActivateDeactivate\t0\nint\tUseBothLoadOptions\t0\nint\tUseNoChangeLoad\t0\n"
       "locked\tUseHideShow\nlocked\tUseActivateDeactivate\nlocked\tUseBothLoadOptions\nlocked\tUseNoChangeLoad\n",
       {"UseBothLoadOptions", "UseActivateDeactivate", "UseHideShow", "UseNoChangeLoad"},
       "every load mode is locked off", "RbActivateDeactivate", kActivate},
      {"a clearance that is no number", "CATUnicodeString\tDmuClearance\tabc\nlocked\tDmuClearance\n",
       {"DmuClearance"}, "\"abc\" is no number", "RbActivateDeactivate", kActivate},
      {"a negative clearance", "CATUnicodeString\tDmuClearance\t-1e308\nlocked\tDmuClearance\n", {"DmuClearance"},
       "\"-1e308\" is negative", "RbActivateDeactivate", kActivate},
      {"show relations as text", "CATUnicodeString\tUseShowRelations\t1\nlocked\tUseShowRelations\n",
       {"UseShowRelations"}, "it is not given as a whole number (type int)", "RbActivateDeactivate", kActivate},
      {"a lock without a value", "locked\tCopyPosition\n", {"CopyPosition"}, "it is locked without a value",
       "RbActivateDeactivate", kActivate},
      {"one load mode locked on is kept", "int\tUseHideShow\t1\nlocked\tUseHideShow\n", {}, "", "RbHideShow",
       "hide/show on"},
      // The list views of the customization "Std", shown as the query
      // dialog of the load reads them.
      {"list views that are no list views", "CATUnicodeString\tStd\t<Std><class name = \"CAD Part\">\nlocked\tStd\n",
       {"Std"}, "its text holds no list views the connector can read", "RbActivateDeactivate", kActivate},
      {"list views as a whole number", "int\tStd\t5\nlocked\tStd\n", {"Std"},
       "it is not given as a text (type CATUnicodeString) holding list views", "RbActivateDeactivate", kActivate},
  };
  const std::string D = "KDNOptionsDialog ";
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.label);
    UseFolders("-locked" + std::to_string(++iRow));
    kdn_test::WriteFile(m_Admin + "/KDNOptions.settings", kHeader + r.admin);
    // The user chose activate/deactivate before: the refused locks leave it.
    kdn_test::WriteFile(m_Settings + "/KDNOptions.settings",
                        std::string(kHeader) + "int\tUseActivateDeactivate\t1\nint\tUseBothLoadOptions\t0\n"
                                               "int\tUseHideShow\t0\nint\tUseNoChangeLoad\t0\n");
    const kdn_host_test::ProgramRun R =
        RunLoad({"header KDNGenWksOptionsCmdHdr", "dump dialog KDNOptionsDialog", "dump settings",
                 "dialog KDNOptionsDialog press Cancel"});
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_NE(Loaded(R).find("products loaded (Bike.CATProduct)"), std::string::npos) << R.output;
    const std::vector<std::string> Shown = Boxes(R.output);
    ASSERT_EQ(Shown.size(), r.refused.size()) << R.output;
    for (size_t i = 0; i < Shown.size(); i++) {
      EXPECT_NE(Shown[i].find("The administrator's option \"" + r.refused[i] + "\" in \"" + m_Admin +
                              "/KDNOptions.settings\" is not used: "),
                std::string::npos)
          << Shown[i];
      EXPECT_NE(Shown[i].find(r.why), std::string::npos) << Shown[i];
    }
    const std::vector<std::string> Page = ActionOf(R.output, "dump dialog KDNOptionsDialog");
    std::vector<std::string> On;
    for (const char* pcRadio : {"RbBothLoadOptions", "RbActivateDeactivate", "RbHideShow", "RbNoChangeLoad"})
      if (OneLine(Page, std::string("          radio \"") + pcRadio + "\"").find(": on") != std::string::npos)
        On.push_back(pcRadio);
    EXPECT_EQ(On, std::vector<std::string>{r.radioOn}) << R.output;
    EXPECT_NE(OneLine(ActionOf(R.output, "dump settings"), "  loads:").find(r.loads), std::string::npos) << R.output;
    for (const std::string& Key : r.refused)
      for (const std::string& Line : Page)
        if (Line.find("lock \"") != std::string::npos && Line.find(Key) != std::string::npos)
          EXPECT_EQ(Line.find(": locked"), std::string::npos) << Line;
  }
}

// Lines of the user's options file that cannot be read, told at the start,
// stay in the file through the options' OK, unchanged and without a word;
// one whose option the options page gives its value (a missing option
// written with its default) is replaced by that value. The next session is
// told of the lines kept once more.
TEST_F(HostSettingsFiles, UnreadableLinesStayInTheFileThroughTheOptionsOk) {
  struct Row {
    const char* label;
    std::string file;
    std::vector<std::string> kept;  // lines the file holds after OK
    std::string last;               // what the file ends with
    const char* why;                // the start's box
  };
  const std::string H = kHeader;
  const std::vector<Row> Rows = {
      {"another program's setting", H + "int\tCopyPosition\t1\nlong\tSomeoneElsesSetting\t5\nint\tUseHideShow\t1\n",
       {"int\tCopyPosition\t1\n", "int\tUseHideShow\t1\n"}, "\nlong\tSomeoneElsesSetting\t5\n",
       "line 3 has the unknown type \"long\""},
      {"a last line cut off", H + "int\tCopyPosition\t1\nint\tSomeoneElsesSetting\t12",
       {"int\tCopyPosition\t1\n"}, "\nint\tSomeoneElsesSetting\t12", "line 3 has no line feed"},
      {"an option's value that is no number", H + "int\tCopyPosition\tyes\nlong\tSomeoneElsesSetting\t5\n",
       {"int\tCopyPosition\t0\n"}, "\nlong\tSomeoneElsesSetting\t5\n", "\"yes\" is no whole number"},
  };
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.label);
    UseFolders("-kept" + std::to_string(++iRow));
    const std::string File = m_Settings + "/KDNOptions.settings";
    kdn_test::WriteFile(File, r.file);
    const kdn_host_test::ProgramRun R =
        RunLoad({"header KDNGenWksOptionsCmdHdr", "dialog KDNOptionsDialog press OK", "dump settings"});
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Shown = Boxes(R.output);
    ASSERT_EQ(Shown.size(), 1u) << R.output;
    EXPECT_NE(Shown[0].find("Your settings file \"" + File + "\" could not be read completely: "), std::string::npos)
        << Shown[0];
    EXPECT_NE(Shown[0].find(r.why), std::string::npos) << Shown[0];
    EXPECT_EQ(Boxes(ActionOf(R.output, "dialog KDNOptionsDialog press OK")).size(), 0u)
        << R.output;
    const std::string Saved = kdn_host_test::ReadBytes(File);
    EXPECT_NE(Saved.find("int\tUseActivateDeactivate\t"), std::string::npos) << "the options were saved: " << Saved;
    for (const std::string& Line : r.kept) EXPECT_NE(Saved.find("\n" + Line), std::string::npos) << Line << Saved;
    EXPECT_EQ(Saved.find("CopyPosition\tyes"), std::string::npos) << "replaced by the value saved: " << Saved;
    ASSERT_GE(Saved.size(), r.last.size());
    EXPECT_EQ(Saved.substr(Saved.size() - r.last.size()), r.last) << Saved;
    // Kept, so told again.
    const kdn_host_test::ProgramRun Next = RunLoad({"dump settings"});
    ASSERT_EQ(Next.iExitCode, 0) << Next.output;
    const std::vector<std::string> Again = Boxes(Next.output);
    ASSERT_EQ(Again.size(), 1u) << Next.output;
    EXPECT_NE(Again[0].find("Your settings file \"" + File + "\" could not be read completely: "), std::string::npos)
        << Again[0];
  }
}

// Another program changes the options file while the session runs (here
// the file was read cut off, as while another program was still writing
// it, and the session saved it once since): the next options OK does not
// write over the other program's file; the user is told where and why, and
// the session keeps the options chosen.
TEST_F(HostSettingsFiles, OptionsAreNotSavedOverAFileAnotherProgramChanged) {
  const std::string File = m_Settings + "/KDNOptions.settings";
  const std::string CutOff = std::string(kHeader) + "int\tCopyPosition\t1\nCATUnicode";
  const std::string Theirs = std::string(kHeader) + "int\tCopyPosition\t1\nCATUnicodeString\tTheirs\tcomplete\n";
  kdn_test::WriteFile(File, CutOff);
  const std::string Flag = m_Store.Root() + "/xmap/other-program-wrote";
  std::thread Other([&] {
    // The session's first OK has saved the file: the other program then
    // writes its own.
    for (int i = 0; i < 1200 && kdn_host_test::ReadBytes(File) == CutOff; i++) ::usleep(50 * 1000);
    kdn_test::WriteFile(File, Theirs);
    kdn_test::WriteFile(Flag, "written");
  });
  const kdn_host_test::ProgramRun R =
      RunLoad({"header KDNGenWksOptionsCmdHdr", "dialog KDNOptionsDialog press OK", "wait file other-program-wrote 60",
               "header KDNGenWksOptionsCmdHdr", "dialog KDNOptionsDialog check CbShowRelations on",
               "attempt dialog KDNOptionsDialog press OK", "dump settings"});
  Other.join();
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Shown = Boxes(R.output);
  ASSERT_EQ(Shown.size(), 2u) << R.output;
  EXPECT_NE(Shown[0].find("line 3 has no line feed"), std::string::npos) << Shown[0];
  const std::vector<std::string> Saved =
      Boxes(ActionOf(R.output, "attempt dialog KDNOptionsDialog press OK"));
  ASSERT_EQ(Saved.size(), 1u) << R.output;
  EXPECT_NE(Saved[0].find("Your options could not be saved in \"" + File + "\": another program changed the file "
                          "after this session read it, and it is kept as it is"),
            std::string::npos)
      << Saved[0];
  EXPECT_EQ(kdn_host_test::ReadBytes(File), Theirs);
  EXPECT_EQ(OneLine(ActionOf(R.output, "dump settings"), "  UseShowRelations"), "  UseShowRelations = 1") << R.output;
}

// CATIA's own settings folder without "ProductStructure" and "PartDocument":
// the BOM store's load tells which setting is missing, in which file, and
// what it stops; a damaged "ProductStructure.settings" whose setting can
// still be read is told and the load makes the washer's document.
TEST(HostCatiaSettings, AMissingCatiaSettingIsNamedAndADamagedOneIsTold) {
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(Store.SeedBom());
  std::filesystem::remove(Store.Settings() + "/ProductStructure.settings");
  std::filesystem::remove(Store.Settings() + "/PartDocument.settings");
  std::vector<std::string> Lines = Store.PartFound("Assembly", "ROBOT-100");
  Lines.push_back("attempt " + kdn_host_test::BomStore::LoadFromResultList("Assembly"));
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::string Out = R.output;
  EXPECT_EQ(Out.find("nternal error"), std::string::npos) << Out;
  EXPECT_NE(Out.find("CATIA's setting \"IdentType\" is missing: the settings file \"" + Store.Settings() +
                     "/ProductStructure.settings\" does not give it, so the new CATIA document \"WASHER-122.CATPart\" "
                     "cannot be made."),
            std::string::npos)
      << Out;

  kdn_test::WriteFile(Store.Settings() + "/ProductStructure.settings",
                      std::string(kHeader) + "int\tIdentType\t1\n\n");
  kdn_test::WriteFile(Store.Settings() + "/PartDocument.settings",
                      std::string(kHeader) + "int\tNewPartPanelMode\t1\n");
  Lines.back() = kdn_host_test::BomStore::LoadFromResultList("Assembly");
  const kdn_host_test::ProgramRun D = Store.RunHost(Lines);
  ASSERT_EQ(D.iExitCode, 0) << D.output;
  const std::vector<std::string> Shown = Boxes(D.output);
  ASSERT_EQ(Shown.size(), 1u) << D.output;
  EXPECT_NE(Shown[0].find("Your settings file \"" + Store.Settings() + "/ProductStructure.settings\" could not be "
                          "read completely: line 3 is empty"),
            std::string::npos)
      << Shown[0];
  EXPECT_NE(kdn_host_test::ReadBytes(Store.Root() + "/xmap/WASHER-122.CATPart"), "") << D.output;
}

// Options OK when the settings folder cannot hold the file: the user is
// told where and why the options were not saved; the session keeps them.
TEST_F(HostSettingsFiles, OptionsThatCannotBeSavedAreTold) {
  std::filesystem::remove_all(m_Settings);
  kdn_test::WriteFile(m_Settings, "not a folder");
  const kdn_host_test::ProgramRun R =
      RunLoad({"header KDNGenWksOptionsCmdHdr", "dialog KDNOptionsDialog check CbCopyPosition on",
               "attempt dialog KDNOptionsDialog press OK", "dump settings"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Saved = LinesStartingWith(R.output, {"  box error"});
  ASSERT_EQ(Saved.size(), 1u) << R.output;
  EXPECT_NE(Saved[0].find("Your options could not be saved in \"" + m_Settings + "/KDNOptions.settings\": the "
                          "settings folder \"" + m_Settings + "\" is a file, not a folder."),
            std::string::npos)
      << Saved[0];
  EXPECT_EQ(OneLine(ActionOf(R.output, "dump settings"), "  CopyPosition"), "  CopyPosition = 1") << R.output;
}

}  // namespace host_settings_files_test
