// Process state: the user options of the settings repository "KDNOptions",
// the read-once switches and the visibility of the load options.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CATDlgNotifyDriver.h"
#include "CATSettingRepository.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"

namespace {

using Getter = HRESULT (*)(CATBoolean*);

// One row for each option that is read from the repository once and then kept, so the same checks
// can run over all of them.
struct CachedOption {
  // The name of the setting in the repository, also printed when a check fails, to show which row
  // it was.
  const char* Key;
  Getter Get;
  HRESULT (*Set)(const CATBoolean&);
  CATBoolean Default;
  // Tells what a setter call before the first read does. True: the set value counts as read and
  // the repository is not asked. False: the first read still takes the repository's value and
  // overwrites the set one.
  bool SetterFixesValue;
};

const std::vector<CachedOption> kCachedOptions = {
    {"UseActivateDeactivate", &KDNGlobVarsUtil::GetActivateDeactivateEnabled,
     &KDNGlobVarsUtil::SetActivateDeactivateEnabled, TRUE, false},
    {"UseHideShow", &KDNGlobVarsUtil::GetHideShowEnabled, &KDNGlobVarsUtil::SetHideShowEnabled, FALSE, false},
    {"UseBothLoadOptions", &KDNGlobVarsUtil::GetBothActivDeactivHideShowEnabled,
     &KDNGlobVarsUtil::SetBothActivDeactivHideShowEnabled, TRUE, false},
    {"UseShowCATDrawings", &KDNGlobVarsUtil::GetShowCATDrawings, &KDNGlobVarsUtil::SetShowCATDrawings, TRUE, true},
    {"UseShowLoadWithDrawing", &KDNGlobVarsUtil::GetShowLoadWithDrawing, &KDNGlobVarsUtil::SetShowLoadWithDrawing,
     TRUE, true},
    {"UseShowLoadWithLink", &KDNGlobVarsUtil::GetShowLoadWithLinks, &KDNGlobVarsUtil::SetShowLoadWithLinks, TRUE,
     true},
    {"UseShowRelations", &KDNGlobVarsUtil::GetShowRelations, &KDNGlobVarsUtil::SetShowRelations, FALSE, true},
    {"UseTakeOverDialogSearchSettings", &KDNGlobVarsUtil::GetTakeOverDialogSearchSettings,
     &KDNGlobVarsUtil::SetTakeOverDialogSearchSettings, FALSE, true},
};

// These getters ask the repository at each call. They therefore follow later changes, and they
// fail when there is no repository.
const std::vector<std::pair<const char*, Getter>> kUncachedOptions = {
    {"CATProcessOpenLinkedDocuments", &KDNGlobVarsUtil::GetCATProcessOpenLinkedDocuments},
    {"CopyPosition", &KDNGlobVarsUtil::GetCopyPosition},
    {"LoadWithLinksCurrent", &KDNGlobVarsUtil::GetLoadWithLinksCurrent},
    {"LoadWithLinksRecurse", &KDNGlobVarsUtil::GetLoadWithLinksRecurse},
    {"OpenLinkedDocuments", &KDNGlobVarsUtil::GetOpenLinkedDocuments},
};

// Each test has a settings folder of its own (repositories are kept per
// folder for the process).
class GlobVarsOptions : public KDNGlobVarsTest {
 protected:
  // The base SetUp has to run first, because m_Folder comes from it. The old path is copied into a
  // string, since the pointer from getenv may become invalid once the variable is changed.
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    const char* pOld = getenv("CATUserSettingPath");
    m_bHadSettingPath = pOld != nullptr;
    if (pOld) m_OldSettingPath = pOld;
    m_Settings = m_Folder / "settings";
    std::filesystem::create_directory(m_Settings);
    setenv("CATUserSettingPath", m_Settings.c_str(), 1);
  }
  // The variables are put back before the base TearDown. A variable that was not set before is
  // removed again, not set to an empty text.
  void TearDown() override {
    if (m_bHadSettingPath)
      setenv("CATUserSettingPath", m_OldSettingPath.c_str(), 1);
    else
      unsetenv("CATUserSettingPath");
    // m_bHadHome is true only after NoRepository has removed an existing HOME. In the other tests
    // HOME was not touched and is left alone here.
    if (m_bHadHome) setenv("HOME", m_OldHome.c_str(), 1);
    KDNGlobVarsTest::TearDown();
  }

  // The repository of the options page (which writes it).
  CATSettingRepository* Options() { return CATSettingRepository::GetRepository("KDNOptions"); }
  // WriteSetting returns 1 on success. The getters see the value without SaveRepository, because
  // they use the same repository object of this settings folder.
  void WriteInt(const char* iKey, int iValue) { ASSERT_EQ(1, Options()->WriteSetting(iKey, &iValue)); }

  // No repository: no settings folder is known at all (the test's HOME and
  // CATUserSettingPath are brought back by the fixture).
  void NoRepository() {
    // HOME is copied before unsetenv, as TearDown needs the text later. Both variables must go,
    // otherwise a settings folder could still be found.
    const char* pHome = getenv("HOME");
    m_OldHome = pHome ? pHome : "";
    m_bHadHome = pHome != nullptr;
    unsetenv("HOME");
    unsetenv("CATUserSettingPath");
    ASSERT_EQ(Options(), nullptr);
  }
  bool m_bHadHome = false;
  std::string m_OldHome;

  std::filesystem::path m_Settings;
  bool m_bHadSettingPath = false;
  std::string m_OldSettingPath;
};

TEST_F(GlobVarsOptions, WithoutRepositoryCachedOptionsTakeTheirDefaultsAndUncachedOnesFail) {
  NoRepository();
  for (const CachedOption& Option : kCachedOptions) {
    // 7 is neither TRUE nor FALSE, so it shows whether a getter has written its output at all.
    CATBoolean bValue = 7;
    EXPECT_EQ(S_OK, Option.Get(&bValue)) << Option.Key;
    EXPECT_EQ(bValue, Option.Default) << Option.Key;
  }
  double dClearance = 7;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetDmuClearance(&dClearance));
  EXPECT_EQ(dClearance, 0.0);
  for (const auto& Option : kUncachedOptions) {
    CATBoolean bValue = 7;
    const HRESULT hr = Option.second(&bValue);
    EXPECT_EQ(hr, E_FAIL) << Option.first;
    EXPECT_EQ(KDNGVErrorOf(hr), "") << Option.first;
    // On failure the output keeps its old content. A caller that ignores the result must give the
    // variable a value beforehand.
    EXPECT_EQ(bValue, 7) << Option.first;
  }
  CATBoolean b1 = 7, b2 = 7, b3 = 7;
  EXPECT_EQ(E_FAIL, KDNGlobVarsUtil::GetDuplicateStructure(&b1, &b2, &b3));
}

// A damaged options file: what can be read is read, the rest keeps its
// default, every getter answers (a load reads them all), and the user is
// told once which file could not be read and why.
TEST_F(GlobVarsOptions, ADamagedFileGivesWhatCanBeReadAndIsToldOnce) {
  std::ofstream(m_Settings / "KDNOptions.settings")
      << "KDNSettingRepository 1\nint\tLoadWithLinksRecurse\t1\nint\tCopyPosition\t2147483648\n\n";
  // Boxes left from earlier are dropped, so the count of one below belongs to this file alone.
  CATDlgNotifyDriver::TakeShownBoxes();
  CATBoolean bRecurse = FALSE, bCopy = 7;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetLoadWithLinksRecurse(&bRecurse));
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetCopyPosition(&bCopy));
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetOpenLinkedDocuments(&bCopy));
  EXPECT_TRUE(bRecurse);
  EXPECT_FALSE(bCopy);
  CATBoolean b1 = 7, b2 = 7, b3 = 7;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetDuplicateStructure(&b1, &b2, &b3));
  // DuplicateStructure is not in the file, so its first mode is chosen, as with an undamaged
  // repository that lacks the key.
  EXPECT_TRUE(b1);
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  // Four getters have used the damaged repository by now, yet there is one box.
  ASSERT_EQ(Boxes.size(), 1u);
  const std::string Text = Boxes[0].text.ConvertToStdString();
  EXPECT_NE(Text.find((m_Settings / "KDNOptions.settings").string()), std::string::npos) << Text;
  EXPECT_NE(Text.find("line 3 (the setting \"CopyPosition\"): 2147483648 is out of the range of the type int; "
                      "2 lines could not be read"),
            std::string::npos)
      << Text;
  // Leaving out the first letter finds both "Internal" and "internal": the user must get the
  // reason, not the wording of an internal error.
  EXPECT_EQ(Text.find("nternal"), std::string::npos) << Text;
}

// The options page writes the repository; the getters read what it wrote.
TEST_F(GlobVarsOptions, OptionsWrittenByTheOptionsPageAreRead) {
  // Cached options test non-zero, uncached ones test equal to 1.
  WriteInt("UseHideShow", 5);
  WriteInt("UseActivateDeactivate", 0);
  // 2 is the value that separates the two rules: it is not zero, but an uncached option is on only
  // at 1, so CopyPosition reads as FALSE. The cached UseHideShow with 5 reads as TRUE.
  WriteInt("CopyPosition", 2);
  WriteInt("OpenLinkedDocuments", 1);
  // The clearance is stored as text, not as a number; its getter turns "0.25" into the double
  // 0.25.
  ASSERT_EQ(1, Options()->WriteSetting("DmuClearance", CATUnicodeString("0.25")));
  ASSERT_EQ(S_OK, Options()->SaveRepository());
  EXPECT_NE(std::filesystem::file_size(m_Settings / "KDNOptions.settings"), 0u);

  CATBoolean bValue = FALSE;
  KDNGlobVarsUtil::GetHideShowEnabled(&bValue);
  EXPECT_EQ(bValue, TRUE);
  KDNGlobVarsUtil::GetActivateDeactivateEnabled(&bValue);
  EXPECT_EQ(bValue, FALSE);
  // The output is set to the opposite of the expected value before the call, so an output left
  // unwritten would fail the check.
  bValue = TRUE;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetCopyPosition(&bValue));
  EXPECT_EQ(bValue, FALSE);
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetOpenLinkedDocuments(&bValue));
  EXPECT_EQ(bValue, TRUE);
  // Absent: FALSE with success.
  bValue = TRUE;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetLoadWithLinksRecurse(&bValue));
  EXPECT_EQ(bValue, FALSE);
  double dClearance = 0;
  KDNGlobVarsUtil::GetDmuClearance(&dClearance);
  EXPECT_EQ(dClearance, 0.25);

  // Later changes reach the uncached options at once, the cached ones never.
  WriteInt("CopyPosition", 1);
  // UseHideShow was first read while it was 5, and that TRUE is kept. The 0 written here does not
  // show in the getter below.
  WriteInt("UseHideShow", 0);
  ASSERT_EQ(1, Options()->WriteSetting("DmuClearance", CATUnicodeString("0.5")));
  KDNGlobVarsUtil::GetCopyPosition(&bValue);
  EXPECT_EQ(bValue, TRUE);
  KDNGlobVarsUtil::GetHideShowEnabled(&bValue);
  EXPECT_EQ(bValue, TRUE);
  KDNGlobVarsUtil::GetDmuClearance(&dClearance);
  EXPECT_EQ(dClearance, 0.25);

  // A key of another type is not read: the default.
  ASSERT_EQ(1, Options()->WriteSetting("UseShowRelations", CATUnicodeString("1")));
  // This is the first read of UseShowRelations in the test, so the repository is really asked.
  // bValue is still TRUE from the check before, so FALSE must come from this call.
  KDNGlobVarsUtil::GetShowRelations(&bValue);
  EXPECT_EQ(bValue, FALSE);
}

// 2 selects the second mode and 3 the third. Every other value tried, 0 and 7 included, falls back
// to the first, as does a missing key, so there is no state with no mode or with two.
TEST_F(GlobVarsOptions, DuplicateStructureSelectsExactlyOneMode) {
  const std::vector<std::pair<int, std::vector<CATBoolean>>> Cases = {
      {1, {TRUE, FALSE, FALSE}}, {0, {TRUE, FALSE, FALSE}}, {7, {TRUE, FALSE, FALSE}},
      {2, {FALSE, TRUE, FALSE}}, {3, {FALSE, FALSE, TRUE}},
  };
  CATBoolean b1 = 0, b2 = 0, b3 = 0;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetDuplicateStructure(&b1, &b2, &b3));
  EXPECT_EQ((std::vector<CATBoolean>{b1, b2, b3}), (std::vector<CATBoolean>{TRUE, FALSE, FALSE}));
  for (const auto& Case : Cases) {
    // The option is not cached, so each value written in this loop takes effect without a new
    // process state.
    WriteInt("DuplicateStructure", Case.first);
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetDuplicateStructure(&b1, &b2, &b3));
    EXPECT_EQ((std::vector<CATBoolean>{b1, b2, b3}), Case.second) << Case.first;
  }
  EXPECT_EQ(KDNGVErrorOf(KDNGlobVarsUtil::GetDuplicateStructure(&b1, nullptr, &b3)),
            "AssertionFailedERR_1003 pbDrawingsInSession != NULL");
}

TEST_F(GlobVarsOptions, SettersFixTheValueOnlyWhereTheyMarkItRead) {
  for (const CachedOption& Option : kCachedOptions) {
    // The repository gets the opposite of the default and the setter the default, so the first
    // read shows which one won. UseHideShow: repository 1, set FALSE, read TRUE. UseShowRelations:
    // repository 1, set FALSE, read FALSE.
    WriteInt(Option.Key, Option.Default ? 0 : 1);
    ASSERT_EQ(S_OK, Option.Set(Option.Default));
    CATBoolean bValue = 7;
    Option.Get(&bValue);
    // A setter that fixes the value wins over the repository; the others are
    // replaced by the first read.
    EXPECT_EQ(bValue, Option.SetterFixesValue ? Option.Default : !Option.Default) << Option.Key;
    // After the first read every setter holds.
    Option.Set(Option.Default);
    Option.Get(&bValue);
    EXPECT_EQ(bValue, Option.Default) << Option.Key;
    EXPECT_EQ(KDNGVErrorOf(Option.Get(nullptr)), "AssertionFailedERR_1003 pbValue != NULL") << Option.Key;
  }
  ASSERT_EQ(1, Options()->WriteSetting("DmuClearance", CATUnicodeString("0.75")));
  // The clearance behaves like the options whose setter does not fix the value: 2.5 set before the
  // first read gives way to the stored 0.75, while 2.5 set after it holds.
  KDNGlobVarsUtil::SetDmuClearance(2.5);
  double dClearance = 0;
  KDNGlobVarsUtil::GetDmuClearance(&dClearance);
  EXPECT_EQ(dClearance, 0.75);
  KDNGlobVarsUtil::SetDmuClearance(2.5);
  KDNGlobVarsUtil::GetDmuClearance(&dClearance);
  EXPECT_EQ(dClearance, 2.5);
}

// The whole value is compared without regard to case: "on", "ON" and "On" switch it on, while
// "ON1" does not, although it starts with the right letters.
TEST_F(GlobVarsOptions, UsePX1IsReadOnceFromTheEnvironment) {
  const std::vector<std::pair<const char*, CATBoolean>> Cases = {
      {"on", TRUE}, {"ON", TRUE}, {"On", TRUE}, {nullptr, FALSE}, {"", FALSE}, {"ON1", FALSE}, {"yes", FALSE}};
  for (const auto& Case : Cases) {
    // Without this the result of the first case would be kept, and all later cases would read
    // TRUE.
    KDNGlobVarsUtil::ReleaseProcessState();
    SetVar("KDN_USE_PX1", Case.first);
    CATBoolean bValue = 7;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetUsePX1(&bValue));
    EXPECT_EQ(bValue, Case.second) << (Case.first ? Case.first : "(unset)");
  }
  // Kept for the process.
  SetVar("KDN_USE_PX1", "ON");
  // The last case, "yes", has left FALSE as the kept value, so the variable set to "ON" just now
  // has no effect.
  CATBoolean bValue = 7;
  KDNGlobVarsUtil::GetUsePX1(&bValue);
  EXPECT_EQ(bValue, FALSE);
  // The variable belongs to the whole process and is removed so that it does not reach later
  // tests.
  SetVar("KDN_USE_PX1", nullptr);
}

TEST_F(GlobVarsOptions, SchemaSwitchesAreReadOnce) {
  // Add extends m_SchemaXml in place. The copy lets the second schema start without the first
  // setting, so the name does not occur twice.
  const kdn_current_schema_test::SchemaXml Minimal = m_SchemaXml;
  m_SchemaXml.Add("<settings><setting name=\"CheckVisuNodeCatPropValsAtKdnActions\" value=\"TRUE\"/></settings>");
  InstallSchema();
  EXPECT_EQ(KDNGlobVarsUtil::CheckVisuNodeCatPropValsAtKdnActions(), TRUE);
  m_SchemaXml = Minimal;
  m_SchemaXml.Add("<settings><setting name=\"CheckVisuNodeCatPropValsAtKdnActions\" value=\"false\"/></settings>");
  InstallSchema();
  // The installed schema now says false, but the value read from the first one is kept until
  // ReleaseProcessState.
  EXPECT_EQ(KDNGlobVarsUtil::CheckVisuNodeCatPropValsAtKdnActions(), TRUE);

  KDNGlobVarsUtil::ReleaseProcessState();
  EXPECT_EQ(KDNGlobVarsUtil::CheckVisuNodeCatPropValsAtKdnActions(), FALSE);
  // The schema is removed before the state is released, so the next read finds no schema and has
  // to fall back to FALSE.
  RemoveCurrentSchema();
  KDNGlobVarsUtil::ReleaseProcessState();
  EXPECT_EQ(KDNGlobVarsUtil::CheckVisuNodeCatPropValsAtKdnActions(), FALSE);
  CATBoolean bOn = 7;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetConfigurableCatiaNodeBehaviorState(&bOn));
  EXPECT_EQ(bOn, FALSE);
}

TEST_F(GlobVarsOptions, LoadOptionVisibilityComesFromTheSchemaAtStartUp) {
  EXPECT_EQ(KDNGlobVarsUtil::GetHideShowRBVisible(), TRUE);
  // Three of the four load options are listed. The one for neither deactivating nor hiding is left
  // out on purpose of the check below, which expects it to stay visible.
  m_SchemaXml.Add("<options><option name=\"LoadPdmStructures-Deactivate\" show=\"false\"/>"
                  "<option name=\"LoadPdmStructures-Hide\" show=\"false\"/>"
                  "<option name=\"LoadPdmStructures-Both\" show=\"true\"/></options>");
  InstallSchema();
  // Installing the schema is not enough: InitializeProcessState is the step that carries the show
  // values over into the process state.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::InitializeProcessState());
  EXPECT_EQ((std::vector<CATBoolean>{KDNGlobVarsUtil::GetActivateDeactivateRBVisible(),
                                     KDNGlobVarsUtil::GetBothActivDeactivHideShowRBVisible(),
                                     KDNGlobVarsUtil::GetHideShowRBVisible(),
                                     KDNGlobVarsUtil::GetNonActivDeactivHideShowRBVisible()}),
            (std::vector<CATBoolean>{FALSE, TRUE, FALSE, TRUE}));
  KDNGlobVarsUtil::SetNonActivDeactivHideShowRBVisible(FALSE);
  EXPECT_EQ(KDNGlobVarsUtil::GetNonActivDeactivHideShowRBVisible(), FALSE);
  // Afterwards the visibility is TRUE again, although the installed schema still says false for
  // this option. The schema's values would return only with another InitializeProcessState.
  KDNGlobVarsUtil::ReleaseProcessState();
  EXPECT_EQ(KDNGlobVarsUtil::GetActivateDeactivateRBVisible(), TRUE);
}

}  // namespace
