// The user options on the main road against the demo store: the options
// dialog from its header, the load mode and the released-cache mode chosen,
// OK and Cancel, a fresh settings folder, and the columns of the query
// dialog's results edited in the session dialog (the list views), stored
// with the options and read back by a later session.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_options_test {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The lines of an action's output that begin with the prefix.
std::vector<std::string> OptionLines(const std::vector<std::string>& iAction, const std::string& iPrefix) {
  std::vector<std::string> Found;
  for (const std::string& Line : iAction)
    if (Line.rfind(iPrefix, 0) == 0) Found.push_back(Line);
  return Found;
}

std::string OneLine(const std::vector<std::string>& iAction, const std::string& iPrefix) {
  const std::vector<std::string> Found = OptionLines(iAction, iPrefix);
  return Found.size() == 1 ? Found[0] : "(" + std::to_string(Found.size()) + " lines " + iPrefix + ")";
}

class HostOptions : public ::testing::Test {
 protected:
  // iFixtureChange: a change of the demo fixture before the store is seeded.
  void Seed(const std::vector<std::pair<std::string, std::string>>& iReplacements) {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    for (const auto& r : iReplacements) {
      const size_t iAt = Fixture.find(r.first);
      ASSERT_NE(iAt, std::string::npos) << r.first;
      Fixture.replace(iAt, r.first.size(), r.second);
    }
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    m_Settings = m_Store.Root() + "/settings";
  }
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iThen) const {
    std::vector<std::string> Lines = {"set CATUserSettingPath " + m_Settings};
    const std::vector<std::string> Login = kdn_host_test::DemoLoggedIn(m_Store.PasswordFile());
    Lines.insert(Lines.end(), Login.begin(), Login.end());
    Lines.insert(Lines.end(), iThen.begin(), iThen.end());
    return m_Store.RunHost(Lines);
  }
  std::string SettingsFile() const { return kdn_host_test::ReadBytes(m_Settings + "/KDNOptions.settings"); }

  kdn_host_test::DemoStore m_Store;
  std::string m_Settings;
};

// A fresh settings folder: opening the options writes every option with its
// default (nothing is saved yet). Hide/show and the released cache only are
// chosen and kept with OK; the process state the next load reads follows at
// once, and the load runs. A later Cancel of other choices brings back
// exactly what was stored.
TEST_F(HostOptions, ChosenLoadAndCacheModesAreKeptByOkAndRestoredByCancel) {
  Seed({{"<session name=\"CadCacheFileItemProperty\" value=\"\"/>",
         "<session name=\"CadCacheFileItemProperty\" value=\"cgr_file\"/>"}});
  const std::vector<std::string> Load = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  std::vector<std::string> Lines = {"dump settings", "header KDNGenWksOptionsCmdHdr", "dump dialog KDNOptionsDialog",
                                    "dump settings", "dialog KDNOptionsDialog choose ActivateDeactivate RbHideShow",
                                    "dialog KDNOptionsDialog choose ReleasedCache RbReleasedCacheOnly",
                                    "dialog KDNOptionsDialog press OK", "dump settings"};
  Lines.insert(Lines.end(), Load.begin() + 5, Load.end());
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "dump registry", "dump xmap", "header KDNGenWksOptionsCmdHdr",
                "expect field KDNOptionsDialog RbHideShow on", "expect field KDNOptionsDialog RbReleasedCacheOnly on",
                "dialog KDNOptionsDialog choose ActivateDeactivate RbActivateDeactivate",
                "dialog KDNOptionsDialog choose ReleasedCache RbReleasedCacheAndNative", "dump settings",
                "dialog KDNOptionsDialog press Cancel", "dump settings", "dump state"});
  const kdn_host_test::ProgramRun R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;

  // Before the options were opened nothing is stored.
  const std::vector<std::string> Before = ActionOf(R.output, "dump settings", 1);
  EXPECT_EQ(OneLine(Before, "= ok:"), "= ok: 0 options set in KDNOptions, not saved") << R.output;
  // Opened: the defaults, one load mode (the first the schema offers).
  const std::vector<std::string> Seeded = ActionOf(R.output, "dump settings", 2);
  EXPECT_EQ(OptionLines(Seeded, "  Use"),
            (std::vector<std::string>{"  UseTakeOverDialogSearchSettings = 0", "  UseShowRelations = 0",
                                      "  UseNoChangeLoad = 0", "  UseHideShow = 0", "  UseActivateDeactivate = 1",
                                      "  UseBothLoadOptions = 0", "  UseShowCATDrawings = 1",
                                      "  UseShowLoadWithLink = 1", "  UseShowLoadWithDrawing = 1",
                                      "  UsePbListViewCust = 1"}))
      << R.output;
  EXPECT_EQ(OneLine(Seeded, "  ReleasedCacheMode"), "  ReleasedCacheMode = 1");
  EXPECT_EQ(OneLine(Seeded, "  DuplicateStructure"), "  DuplicateStructure = 1");
  EXPECT_EQ(OneLine(Seeded, "  DmuClearance"), "  DmuClearance = \"0\"");
  EXPECT_EQ(OneLine(Seeded, "= ok:"), "= ok: 18 options set in KDNOptions, not saved");
  const std::vector<std::string> Page = ActionOf(R.output, "dump dialog KDNOptionsDialog");
  // Each option group holds its controls in its options frame.
  const std::string InGroup = "          ";
  EXPECT_EQ(OneLine(Page, InGroup + "radio \"RbActivateDeactivate\""), InGroup + "radio \"RbActivateDeactivate\": on");
  EXPECT_EQ(OneLine(Page, InGroup + "radio \"RbReleasedCacheOff\""), InGroup + "radio \"RbReleasedCacheOff\": on");
  // The page names the module, its version and the CATIA level it was made for.
  EXPECT_EQ(OneLine(Page, InGroup + "label \"Version: "), InGroup + "label \"Version: 20.0.12\": \"Version: 20.0.12\"");
  EXPECT_EQ(OneLine(Page, InGroup + "label \"CATIA Level: "),
            InGroup + "label \"CATIA Level: V5R36\": \"CATIA Level: V5R36\"");

  // OK: one load mode stored, the process state follows, the file holds it.
  const std::vector<std::string> Kept = ActionOf(R.output, "dump settings", 3);
  EXPECT_EQ(OptionLines(Kept, "  UseNoChangeLoad"), std::vector<std::string>{"  UseNoChangeLoad = 0"});
  EXPECT_EQ(OneLine(Kept, "  UseHideShow"), "  UseHideShow = 1");
  EXPECT_EQ(OneLine(Kept, "  UseActivateDeactivate"), "  UseActivateDeactivate = 0");
  EXPECT_EQ(OneLine(Kept, "  UseBothLoadOptions"), "  UseBothLoadOptions = 0");
  EXPECT_EQ(OneLine(Kept, "  ReleasedCacheMode"), "  ReleasedCacheMode = 4");
  EXPECT_EQ(OneLine(Kept, "  loads:"), "  loads: both load options off, activate/deactivate off, hide/show on");
  EXPECT_NE(OneLine(Kept, "= ok:").find(", saved in "), std::string::npos) << R.output;

  // The load after it ran with those options: its files and registry.
  const std::vector<std::string> Loaded =
      ActionOf(R.output, "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure");
  EXPECT_NE(OneLine(Loaded, "= ok:").find("products loaded (Bike.CATProduct)"), std::string::npos) << R.output;
  EXPECT_NE(OneLine(ActionOf(R.output, "dump registry"), "= ok:").find("entries"), std::string::npos) << R.output;
  EXPECT_NE(OneLine(ActionOf(R.output, "dump xmap"), "  Bike.CATProduct "), "(0 lines   Bike.CATProduct )")
      << R.output;

  // Changed, then cancelled: exactly what OK stored, in memory and on disk.
  const std::vector<std::string> Changed = ActionOf(R.output, "dump settings", 4);
  EXPECT_EQ(OneLine(Changed, "  UseActivateDeactivate"), "  UseActivateDeactivate = 1");
  EXPECT_EQ(OneLine(Changed, "  UseHideShow"), "  UseHideShow = 0");
  EXPECT_EQ(OneLine(Changed, "  ReleasedCacheMode"), "  ReleasedCacheMode = 2");
  const std::vector<std::string> Restored = ActionOf(R.output, "dump settings", 5);
  auto Body = [](const std::vector<std::string>& iAction) {
    std::vector<std::string> Lines(iAction.begin() + 1, iAction.end());
    return Lines;
  };
  EXPECT_EQ(Body(Restored), Body(Kept)) << R.output;
  const std::string File = SettingsFile();
  for (const char* pcLine : {"int\tUseHideShow\t1\n", "int\tUseActivateDeactivate\t0\n", "int\tUseBothLoadOptions\t0\n",
                             "int\tUseNoChangeLoad\t0\n", "int\tReleasedCacheMode\t4\n"})
    EXPECT_NE(File.find(pcLine), std::string::npos) << pcLine << File;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean", "= ok: not clean"}), std::vector<std::string>{"= ok: clean state"})
      << R.output;
}

// An options file that gives only some of the four load keys: the page
// shows the mode the keys there hold (the one the session loads with), and
// OK saves that mode as one value, without a word; with none at 1, the
// first mode the schema offers.
TEST_F(HostOptions, APartOfTheLoadModeIsShownAndSavedAsTheFileHoldsIt) {
  Seed({});
  struct Row {
    const char* label;
    std::string file;
    const char* radio;  // the one load-mode button on
    const char* loads;
    const char* saved;  // the four keys as saved: both, activate/deactivate, hide/show, no change
  };
  const std::string H = "KDNSettingRepository 1\n";
  const Row Rows[] = {
      {"hide/show alone", H + "int\tUseHideShow\t1\n", "RbHideShow",
       "both load options off, activate/deactivate off, hide/show on", "0010"},
      {"no change, hide/show off", H + "int\tUseHideShow\t0\nint\tUseNoChangeLoad\t1\n", "RbNoChangeLoad",
       "both load options off, activate/deactivate off, hide/show off", "0001"},
      {"no load key at 1", H + "int\tUseHideShow\t0\n", "RbActivateDeactivate",
       "both load options off, activate/deactivate on, hide/show off", "0100"},
  };
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.label);
    m_Settings = m_Store.Root() + "/settings-load" + std::to_string(++iRow);
    std::filesystem::create_directories(m_Settings);
    kdn_test::WriteFile(m_Settings + "/KDNOptions.settings", r.file);
    const kdn_host_test::ProgramRun R = Run({"header KDNGenWksOptionsCmdHdr", "dump dialog KDNOptionsDialog",
                                             "dialog KDNOptionsDialog press OK", "dump settings"});
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Page = ActionOf(R.output, "dump dialog KDNOptionsDialog");
    std::vector<std::string> On;
    for (const char* pcRadio : {"RbBothLoadOptions", "RbActivateDeactivate", "RbHideShow", "RbNoChangeLoad"})
      for (const std::string& Line : OptionLines(Page, std::string("          radio \"") + pcRadio + "\""))
        if (Line.find(": on") != std::string::npos) On.push_back(Line);
    EXPECT_EQ(On, std::vector<std::string>{std::string("          radio \"") + r.radio + "\": on"}) << R.output;
    EXPECT_EQ(OptionLines(ActionOf(R.output, "dialog KDNOptionsDialog press OK"), "  box").size(), 0u) << R.output;
    const std::vector<std::string> Saved = ActionOf(R.output, "dump settings");
    EXPECT_EQ(OneLine(Saved, "  loads:"), std::string("  loads: ") + r.loads) << R.output;
    const std::string File = SettingsFile();
    const char* const Keys[4] = {"UseBothLoadOptions", "UseActivateDeactivate", "UseHideShow", "UseNoChangeLoad"};
    for (int i = 0; i < 4; i++)
      EXPECT_NE(File.find(std::string("int\t") + Keys[i] + "\t" + r.saved[i] + "\n"), std::string::npos)
          << Keys[i] << "\n" << File;
  }
}

// The three options of related items ask for a restart: the page says so
// the first time one of them changes, once, and stores every change all the
// same.
TEST_F(HostOptions, TheRestartWarningComesOnceAndTheValuesAreStoredAllTheSame) {
  Seed({});
  const kdn_host_test::ProgramRun R =
      Run({"header KDNGenWksOptionsCmdHdr", "dialog KDNOptionsDialog check CbShowCATDrawings off",
           "dialog KDNOptionsDialog check CbShowLoadWithLinksCATPrd off",
           "dialog KDNOptionsDialog check CbShowRelations on", "dump settings"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> First = ActionOf(R.output, "dialog KDNOptionsDialog check CbShowCATDrawings off");
  EXPECT_EQ(OptionLines(First, "  box ").size(), 1u) << R.output;
  EXPECT_EQ(OptionLines(ActionOf(R.output, "dialog KDNOptionsDialog check CbShowLoadWithLinksCATPrd off"), "  box ")
                .size(),
            0u)
      << R.output;
  EXPECT_EQ(OptionLines(ActionOf(R.output, "dialog KDNOptionsDialog check CbShowRelations on"), "  box ").size(), 0u)
      << "no restart for the relations" << R.output;
  const std::vector<std::string> Stored = ActionOf(R.output, "dump settings");
  EXPECT_EQ(OneLine(Stored, "  UseShowCATDrawings"), "  UseShowCATDrawings = 0") << R.output;
  EXPECT_EQ(OneLine(Stored, "  UseShowLoadWithLink"), "  UseShowLoadWithLink = 0") << R.output;
  EXPECT_EQ(OneLine(Stored, "  UseShowRelations"), "  UseShowRelations = 1") << R.output;
}

// The columns of the query dialog's results follow the list view edited in
// the session dialog (opened from the options page): a column taken out,
// one moved up; the query dialog is made anew with them. OK stores the list
// views under the customization (one with a blank: the stored text has the
// program's own root), and a later session reads them back, a column whose
// name holds braces whole. Cancel drops the changes.
TEST_F(HostOptions, QueryColumnsFollowTheEditedListViewAndAreStoredWithTheOptions) {
  Seed({{"customization=\"Std\"", "customization=\"My Custom\""},
        {"<a name=\"item_number\">TUBE-111</a>", "<a name=\"item_number\">TUBE-111</a><a name=\"Mass {kg}\">1.2</a>"}});
  const std::string Results = "\"OuterResultFrame/CAD Part/AttributeList\"";
  const std::vector<std::string> Query = {"header KDNGenWksQueryCmdHdr",
                                          "dialog KDNQueryDialog select KDNQueryList \"CAD Part\""};
  std::vector<std::string> Lines = Query;
  Lines.insert(Lines.end(), {"expect field KDNQueryDialog KDNQueryList \"CAD Part\"", "header KDNGenWksOptionsCmdHdr",
                             "dialog KDNOptionsDialog press PbListViewCust",
                             "dialog KDNSessionDialog select Classes \"CAD Part\"",
                             "dialog KDNSessionDialog select pSelectListAttributesCustom \"#1\"",
                             "dialog KDNSessionDialog press RemoveButton",
                             "dialog KDNSessionDialog select pSelectListAttributesCustom \"#2\"",
                             "dialog KDNSessionDialog press UpButton", "dump dialog KDNSessionDialog",
                             "dialog KDNSessionDialog press Close", "dialog KDNOptionsDialog press OK"});
  Lines.insert(Lines.end(), Query.begin(), Query.end());
  Lines.insert(Lines.end(), {"dump dialog KDNQueryDialog", "dump settings", "dump state"});
  const kdn_host_test::ProgramRun R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;

  const std::vector<std::string> Session = ActionOf(R.output, "dump dialog KDNSessionDialog");
  EXPECT_EQ(OneLine(Session, "            list \"pSelectListAttributes\""),
            "            list \"pSelectListAttributes\": [\"name\"]")
      << R.output;
  const std::string Columns = OneLine(Session, "            list \"pSelectListAttributesCustom\"");
  EXPECT_NE(Columns.find("\"Mass {kg}\""), std::string::npos) << R.output;
  // The query dialog is built again for the new columns.
  const std::vector<std::string> Again = ActionOf(R.output, "header KDNGenWksQueryCmdHdr", 2);
  EXPECT_NE(std::find(Again.begin(), Again.end(), "  dialog built: KDNQueryDialog"), Again.end()) << R.output;
  const std::vector<std::string> Dialog = ActionOf(R.output, "dump dialog KDNQueryDialog");
  const std::string Shown = OneLine(Dialog, "          multilist \"AttributeList\": columns [\"    \", \"item_number\", \"Mass");
  EXPECT_EQ(OptionLines(Dialog, "          multilist \"AttributeList\": columns [\"    \", \"item_number\", \"Mass {kg}\"")
                .size(),
            1u)
      << R.output;
  EXPECT_EQ(Shown, "          multilist \"AttributeList\": columns [\"    \", \"item_number\", \"Mass {kg}\", \"state\"]");
  // Stored under the customization, with a root of the program's own.
  const std::string Stored = OneLine(ActionOf(R.output, "dump settings"), "  list views of \"My Custom\" = ");
  EXPECT_EQ(Stored.find("  list views of \"My Custom\" = <KDNListViews><class name = \""), 0u) << R.output;
  EXPECT_NE(Stored.find("<v>Mass {kg}</v>"), std::string::npos) << Stored;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean", "= ok: not clean"}), std::vector<std::string>{"= ok: clean state"})
      << R.output;

  // A later session reads them back; a Cancel after an edit drops the edit.
  std::vector<std::string> Later = Query;
  Later.insert(Later.end(), {"dump dialog KDNQueryDialog", "header KDNGenWksOptionsCmdHdr",
                             "dialog KDNOptionsDialog press PbListViewCust",
                             "dialog KDNSessionDialog select Classes \"CAD Part\"",
                             "dialog KDNSessionDialog select pSelectListAttributesCustom \"#0\"",
                             "dialog KDNSessionDialog press RemoveButton", "dialog KDNSessionDialog press Close",
                             "dialog KDNOptionsDialog press Cancel"});
  Later.insert(Later.end(), Query.begin(), Query.end());
  Later.insert(Later.end(), {"dump dialog KDNQueryDialog", "dump settings"});
  const kdn_host_test::ProgramRun L = Run(Later);
  ASSERT_EQ(L.iExitCode, 0) << L.output;
  for (int iDump : {1, 2}) {
    SCOPED_TRACE(iDump);
    const std::vector<std::string> Read = ActionOf(L.output, "dump dialog KDNQueryDialog", iDump);
    EXPECT_EQ(OneLine(Read, "          multilist \"AttributeList\": columns [\"    \", \"item_number\", \"Mass {kg}\""),
              OneLine(Dialog, "          multilist \"AttributeList\": columns [\"    \", \"item_number\", \"Mass {kg}\""))
        << L.output;
  }
  EXPECT_EQ(OneLine(ActionOf(L.output, "dump settings"), "  list views of \"My Custom\" = "), Stored) << L.output;
}

// Opened from the menu, with no options commit to follow, the session
// dialog stores its edits when it is closed.
TEST_F(HostOptions, TheSessionDialogOfTheMenuStoresItsEditsAtClose) {
  Seed({{"customization=\"Std\"", "customization=\"My Custom\""}});
  const kdn_host_test::ProgramRun R =
      Run({"header KDNGenWksSessionCmdHdr", "dialog KDNSessionDialog select Classes \"CAD Part\"",
           "dialog KDNSessionDialog select pSelectListAttributesCustom \"#0\"",
           "dialog KDNSessionDialog press RemoveButton", "dump settings", "dialog KDNSessionDialog press Close",
           "dump settings"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // Nothing stored while it is open; at Close the removed column is stored
  // and the options saved.
  EXPECT_EQ(OneLine(ActionOf(R.output, "dump settings", 1), "  list views of \"My Custom\""),
            "  list views of \"My Custom\": not set")
      << R.output;
  const std::vector<std::string> After = ActionOf(R.output, "dump settings", 2);
  const std::string Stored = OneLine(After, "  list views of \"My Custom\" = ");
  EXPECT_NE(Stored.find("<a name = \"ATTRIBUTES\" type = \"CATListOfCATUnicodeString\"><v>item_number</v>"),
            std::string::npos)
      << R.output;
  EXPECT_NE(After.back().find("saved in"), std::string::npos) << R.output;
}

// The session dialog's editing: attributes added after the column selected,
// in their order; a column moved down; Reset all (asked first) brings back
// the defaults of every class, and the query dialog follows it too.
TEST_F(HostOptions, SessionDialogAddsAfterTheSelectedColumnAndResetsAll) {
  Seed({});
  const std::string Custom = "dialog KDNSessionDialog select pSelectListAttributesCustom ";
  const std::vector<std::string> Lines = {
      "header KDNGenWksQueryCmdHdr", "header KDNGenWksOptionsCmdHdr", "dialog KDNOptionsDialog press PbListViewCust",
      "dialog KDNSessionDialog select Classes \"CAD Part\"", Custom + "\"#0\"",
      "dialog KDNSessionDialog press RemoveButton", Custom + "\"#1\"", "dialog KDNSessionDialog press RemoveButton",
      "expect field KDNSessionDialog pSelectListAttributes \"\"",
      "dialog KDNSessionDialog select pSelectListAttributes \"#0,#1\"", Custom + "\"#0\"",
      "dialog KDNSessionDialog press AddButton", "dump dialog KDNSessionDialog", Custom + "\"#0\"",
      "dialog KDNSessionDialog press DownButton", "dump dialog KDNSessionDialog", "answer Yes",
      "dialog KDNSessionDialog press ResetAll", "dump dialog KDNSessionDialog",
      "dialog KDNSessionDialog select Classes \"CAD Part\"", "dump dialog KDNSessionDialog", Custom + "\"#0\"",
      "dialog KDNSessionDialog press RemoveButton", Custom + "\"#0\"",
      "dialog KDNSessionDialog select pSelectListAttributes \"#0\"", "dialog KDNSessionDialog press AddButton",
      "dump dialog KDNSessionDialog", "dialog KDNSessionDialog press Close", "dialog KDNOptionsDialog press Cancel",
      "header KDNGenWksQueryCmdHdr",
      "dump state"};
  const kdn_host_test::ProgramRun R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::string Columns = "            list \"pSelectListAttributesCustom\"";
  const std::string Offered = "            list \"pSelectListAttributes\"";
  const std::vector<std::string> Added = ActionOf(R.output, "dump dialog KDNSessionDialog", 1);
  EXPECT_EQ(OneLine(Added, Columns), Columns + ": [\"Name\", \"Number\", \"State\"]") << R.output;
  EXPECT_EQ(OneLine(Added, Offered), Offered + ": []") << R.output;
  const std::vector<std::string> Down = ActionOf(R.output, "dump dialog KDNSessionDialog", 2);
  EXPECT_EQ(OneLine(Down, Columns), Columns + ": [\"Number\", \"Name\"*, \"State\"]") << R.output;
  const std::vector<std::string> Reset = ActionOf(R.output, "dialog KDNSessionDialog press ResetAll");
  EXPECT_EQ(OptionLines(Reset, "  box question").size(), 1u) << R.output;
  // Reset: both lists empty until a class is selected again; the read-only
  // line keeps the class last selected.
  EXPECT_EQ(OneLine(ActionOf(R.output, "dump dialog KDNSessionDialog", 3), Columns), Columns + ": []") << R.output;
  const std::string ClassLine = "            editor \"pSelectedClassCustom\"";
  EXPECT_EQ(OneLine(ActionOf(R.output, "dump dialog KDNSessionDialog", 3), ClassLine), ClassLine + " read-only: \"CAD Part\"")
      << R.output;
  EXPECT_EQ(OneLine(ActionOf(R.output, "dump dialog KDNSessionDialog", 4), Columns),
            Columns + ": [\"Number\", \"Name\", \"State\"]")
      << R.output;
  // A column selected and then an attribute: the column's selection goes,
  // so the attribute is added at the end.
  EXPECT_EQ(OneLine(ActionOf(R.output, "dump dialog KDNSessionDialog", 5), Columns),
            Columns + ": [\"Name\", \"State\", \"Number\"]")
      << R.output;
  const std::vector<std::string> Again = ActionOf(R.output, "header KDNGenWksQueryCmdHdr", 2);
  EXPECT_NE(std::find(Again.begin(), Again.end(), "  dialog built: KDNQueryDialog"), Again.end()) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean", "= ok: not clean"}), std::vector<std::string>{"= ok: clean state"})
      << R.output;
}

// The session header of the general workshop opens the list views on their
// own: a column removed there and the dialog closed, the query dialog is
// built again without it. The options window reads its plain title.
TEST_F(HostOptions, TheSessionHeaderOpensTheListViews) {
  Seed({});
  const std::vector<std::string> Query = {"header KDNGenWksQueryCmdHdr",
                                          "dialog KDNQueryDialog select KDNQueryList \"CAD Part\""};
  std::vector<std::string> Lines = Query;
  Lines.insert(Lines.end(), {"dump dialog KDNQueryDialog", "header KDNGenWksSessionCmdHdr",
                             "dialog KDNSessionDialog select Classes \"CAD Part\"",
                             "dialog KDNSessionDialog select pSelectListAttributesCustom \"#1\"",
                             "dialog KDNSessionDialog press RemoveButton", "dump dialog KDNSessionDialog",
                             "dialog KDNSessionDialog press Close"});
  Lines.insert(Lines.end(), Query.begin(), Query.end());
  Lines.insert(Lines.end(), {"dump dialog KDNQueryDialog", "header KDNGenWksOptionsCmdHdr",
                             "dump dialog KDNOptionsDialog", "dialog KDNOptionsDialog press Cancel", "dump state"});
  const kdn_host_test::ProgramRun R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Picked = ActionOf(R.output, "header KDNGenWksSessionCmdHdr");
  EXPECT_NE(std::find(Picked.begin(), Picked.end(), "  command started: KDNSessionCmd"), Picked.end()) << R.output;
  EXPECT_NE(std::find(Picked.begin(), Picked.end(), "  dialog shown: KDNSessionDialog"), Picked.end()) << R.output;
  const std::vector<std::string> Session = ActionOf(R.output, "dump dialog KDNSessionDialog");
  ASSERT_GE(Session.size(), 2u) << R.output;
  EXPECT_EQ(Session[1], "  dialog \"KDNSessionDialog\": \"List views\"") << R.output;
  EXPECT_EQ(OneLine(Session, "            list \"pSelectListAttributesCustom\""),
            "            list \"pSelectListAttributesCustom\": [\"Number\", \"State\"]")
      << R.output;
  // The result list of the CAD parts: the line below its frame.
  const auto PartColumns = [](const std::vector<std::string>& iDump) {
    const auto Frame = std::find(iDump.begin(), iDump.end(), "        frame \"CAD Part\"");
    return Frame == iDump.end() || Frame + 1 == iDump.end() ? std::string("(no results of CAD Part)") : *(Frame + 1);
  };
  const std::string Results = "          multilist \"AttributeList\": columns ";
  EXPECT_EQ(PartColumns(ActionOf(R.output, "dump dialog KDNQueryDialog", 1)),
            Results + "[\"    \", \"Number\", \"Name\", \"State\"]")
      << R.output;
  const std::vector<std::string> Again = ActionOf(R.output, "header KDNGenWksQueryCmdHdr", 2);
  EXPECT_NE(std::find(Again.begin(), Again.end(), "  dialog built: KDNQueryDialog"), Again.end()) << R.output;
  EXPECT_EQ(PartColumns(ActionOf(R.output, "dump dialog KDNQueryDialog", 2)),
            Results + "[\"    \", \"Number\", \"State\"]")
      << R.output;
  const std::vector<std::string> Options = ActionOf(R.output, "dump dialog KDNOptionsDialog");
  ASSERT_GE(Options.size(), 2u) << R.output;
  EXPECT_EQ(Options[1], "  dialog \"KDNOptionsDialog\": \"PDM options\"") << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean", "= ok: not clean"}), std::vector<std::string>{"= ok: clean state"})
      << R.output;
}

// A class that offers the query but whose schema entry lacks its form
// "Query": the session dialog does not open, and the user reads which class
// lacks which form.
TEST_F(HostOptions, TheListViewsOfASchemaLackingAQueryFormDoNotOpenAndSaySo) {
  Seed({});
  const std::string Path = m_Store.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(Path);
  const size_t iClass = Schema.find("<object name=\"Document\"");
  ASSERT_NE(iClass, std::string::npos);
  const std::string Form = "<form name=\"Query\">";
  const size_t iForm = Schema.find(Form, iClass);
  ASSERT_NE(iForm, std::string::npos);
  Schema.replace(iForm, Form.size(), "<form name=\"QueryOfOldSites\">");
  kdn_test::WriteFile(Path, Schema);
  // From CATIA's options before the login, which refuses such a schema
  // itself.
  const kdn_host_test::ProgramRun R =
      m_Store.RunHost({"set CATUserSettingPath " + m_Settings, "tools options KDNPropertyPageEdt",
                       "fails dialog CATToolsOptionsDialog press PbListViewCust", "dialog CATToolsOptionsDialog press Cancel",
                       "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Opened = ActionOf(R.output, "fails dialog CATToolsOptionsDialog press PbListViewCust");
  const std::vector<std::string> Boxes = OptionLines(Opened, "  box");
  ASSERT_EQ(Boxes.size(), 1u) << R.output;
  EXPECT_NE(Boxes[0].find("The PDM schema gives the class \"Document\" no form \"Query\""), std::string::npos)
      << Boxes[0];
  EXPECT_EQ(std::find(Opened.begin(), Opened.end(), "  dialog shown: KDNSessionDialog"), Opened.end()) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean", "= ok: not clean"}), std::vector<std::string>{"= ok: clean state"})
      << R.output;
}

// The Preview button of the session dialog shows the selected class's
// columns as they are now (one just taken out) as the titles of an empty
// list, in a window of its own that OK ends; without a class selected it
// opens nothing. After the options were cancelled it shows the columns as
// they are stored.
TEST_F(HostOptions, ThePreviewShowsTheColumnsOfTheSelectedClass) {
  Seed({});
  const kdn_host_test::ProgramRun R =
      Run({"header KDNGenWksSessionCmdHdr", "dialog KDNSessionDialog press PreviewButton",
           "dialog KDNSessionDialog select Classes \"CAD Part\"",
           "dialog KDNSessionDialog select pSelectListAttributesCustom \"#1\"",
           "dialog KDNSessionDialog press RemoveButton", "dialog KDNSessionDialog press PreviewButton",
           "dump dialog KDNReadAttributesDialog", "dialog KDNReadAttributesDialog press OK",
           "header KDNGenWksOptionsCmdHdr", "dialog KDNOptionsDialog press Cancel",
           "dialog KDNSessionDialog press PreviewButton", "dump dialog KDNReadAttributesDialog",
           "close KDNReadAttributesDialog", "dialog KDNSessionDialog press Close", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Nothing = ActionOf(R.output, "dialog KDNSessionDialog press PreviewButton", 1);
  EXPECT_EQ(OptionLines(Nothing, "  dialog shown: KDNReadAttributesDialog").size(), 0u) << R.output;
  const std::vector<std::string> Opened = ActionOf(R.output, "dialog KDNSessionDialog press PreviewButton", 2);
  EXPECT_EQ(OptionLines(Opened, "  dialog shown: KDNReadAttributesDialog").size(), 1u) << R.output;
  const std::vector<std::string> Preview = ActionOf(R.output, "dump dialog KDNReadAttributesDialog");
  ASSERT_GE(Preview.size(), 2u) << R.output;
  EXPECT_EQ(Preview[1], "  dialog \"KDNReadAttributesDialog\": \"Columns of the list view\"") << R.output;
  EXPECT_EQ(OneLine(Preview, "      multilist \"AttributeList\""),
            "      multilist \"AttributeList\": columns [\"Number\", \"State\"]")
      << R.output;
  const std::vector<std::string> Ended = ActionOf(R.output, "dialog KDNReadAttributesDialog press OK");
  EXPECT_EQ(OptionLines(Ended, "  dialog destroyed: KDNReadAttributesDialog").size(), 1u) << R.output;
  // The options cancelled while the session dialog is open: the column
  // taken out was not stored, and the preview shows the columns as stored.
  EXPECT_EQ(OneLine(ActionOf(R.output, "dump dialog KDNReadAttributesDialog", 2), "      multilist \"AttributeList\""),
            "      multilist \"AttributeList\": columns [\"Number\", \"Name\", \"State\"]")
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean", "= ok: not clean"}), std::vector<std::string>{"= ok: clean state"})
      << R.output;
}

// List views stored for the customization that cannot be read are kept as
// they are: an OK without changes of the columns says nothing (also after an
// Up of the first column, which moves nothing); one after a change in the
// session dialog saves the other options and tells the user that the column
// changes were not stored, and why.
TEST_F(HostOptions, ColumnChangesThatCannotBeStoredAreToldAndTheStoredTextKept) {
  Seed({});
  std::filesystem::create_directories(m_Settings);
  kdn_test::WriteFile(m_Settings + "/KDNOptions.settings",
                      "KDNSettingRepository 1\nCATUnicodeString\tStd\t<Std><class name = \"CAD Part\">\n");
  const std::vector<std::string> Lines = {
      "header KDNGenWksOptionsCmdHdr", "dialog KDNOptionsDialog press PbListViewCust",
      "dialog KDNSessionDialog select Classes \"CAD Part\"",
      "dialog KDNSessionDialog select pSelectListAttributesCustom \"#0\"", "dialog KDNSessionDialog press UpButton",
      "dialog KDNSessionDialog press Close", "dialog KDNOptionsDialog press OK", "header KDNGenWksOptionsCmdHdr",
      "dialog KDNOptionsDialog check CbCopyPosition on", "dialog KDNOptionsDialog press PbListViewCust",
      "dialog KDNSessionDialog select Classes \"CAD Part\"",
      "dialog KDNSessionDialog select pSelectListAttributesCustom \"#1\"",
      "dialog KDNSessionDialog press RemoveButton", "dialog KDNSessionDialog press Close",
      "dialog KDNOptionsDialog press OK", "dump settings", "dump state"};
  const kdn_host_test::ProgramRun R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Quiet = ActionOf(R.output, "dialog KDNOptionsDialog press OK", 1);
  EXPECT_EQ(OptionLines(Quiet, "  box").size(), 0u) << R.output;
  const std::vector<std::string> Told = ActionOf(R.output, "dialog KDNOptionsDialog press OK", 2);
  const std::vector<std::string> Boxes = OptionLines(Told, "  box");
  ASSERT_EQ(Boxes.size(), 1u) << R.output;
  EXPECT_NE(Boxes[0].find("Your changes of the list views were not stored: the list views stored in your user "
                          "options for the customization \"Std\" cannot be read"),
            std::string::npos)
      << Boxes[0];
  EXPECT_EQ(Boxes[0].find("nternal"), std::string::npos) << Boxes[0];
  const std::vector<std::string> Settings = ActionOf(R.output, "dump settings");
  EXPECT_EQ(OneLine(Settings, "  CopyPosition"), "  CopyPosition = 1") << R.output;
  EXPECT_EQ(OneLine(Settings, "  list views of \"Std\" = "),
            "  list views of \"Std\" = <Std><class name = \"CAD Part\">")
      << R.output;
  EXPECT_NE(OneLine(Settings, "= ok:").find(", saved in "), std::string::npos) << R.output;
}

// Stored list views whose names and display texts do not pair: Add and
// Remove move nothing and report the failed condition as an internal error
// (the host stops at the error shown).
TEST_F(HostOptions, ListsThatDoNotPairMoveNothingAndSaySo) {
  struct Row {
    const char* pcList;
    const char* pcButton;
  } const Rows[] = {{"pSelectListAttributes", "AddButton"}, {"pSelectListAttributesCustom", "RemoveButton"}};
  Seed({});
  std::filesystem::create_directories(m_Settings);
  const std::string List = " type = \"CATListOfCATUnicodeString\">";
  kdn_test::WriteFile(m_Settings + "/KDNOptions.settings",
                      "KDNSettingRepository 1\nCATUnicodeString\tStd\t<Std><class name = \"CAD Part\">"
                      "<a name = \"ATTRIBUTESCUSTOM\"" + List + "<v>item_number</v><v>state</v></a>"
                      "<a name = \"ATTRIBUTESCUSTOMDISPLAY\"" + List + "<v>Number</v></a>"
                      "<a name = \"ATTRIBUTES\"" + List + "<v>name</v><v>owner</v></a>"
                      "<a name = \"ATTRIBUTESDISPLAY\"" + List + "<v>Name</v></a></class></Std>\n");
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcButton);
    const std::string Press = std::string("dialog KDNSessionDialog press ") + r.pcButton;
    const kdn_host_test::ProgramRun R =
        Run({"header KDNGenWksOptionsCmdHdr", "dialog KDNOptionsDialog press PbListViewCust",
             "dialog KDNSessionDialog select Classes \"CAD Part\"",
             std::string("dialog KDNSessionDialog select ") + r.pcList + " \"#0\"", Press});
    const std::vector<std::string> Boxes = OptionLines(ActionOf(R.output, Press), "  box error");
    ASSERT_EQ(Boxes.size(), 1u) << R.output;
    EXPECT_NE(Boxes[0].find("Internal error 1003"), std::string::npos) << Boxes[0];
  }
}

}  // namespace host_options_test
