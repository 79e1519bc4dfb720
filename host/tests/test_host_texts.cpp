// The texts a person reads on the demo's road are plain English: every
// declared command header's title, the context menus of the demo's PDM window
// (the bike and a part below it), and every widget of the dialogs the road
// opens (the login, query and information-list dialogs). A text that is a
// catalogue key, a header identifier or the name of the widget that shows it
// (the toolkit shows a widget's name when nothing gives it a title) fails.
// The failure messages of the road's mistakes say what went wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;

// Every key of every installation catalogue but those whose text is the
// key itself ("User" = "User").
std::set<std::string> CatalogueKeys() {
  std::set<std::string> Keys;
  const std::regex Entry(R"re(^\s*([A-Za-z0-9._-]+)\s*=\s*"([^"]*)")re");
  for (const auto& File : std::filesystem::directory_iterator(kdn_test::SourceDir() + "/resources/msgcatalog")) {
    std::ifstream In(File.path());
    std::string Line;
    std::smatch Match;
    while (std::getline(In, Line))
      if (std::regex_search(Line, Match, Entry) && Match[1] != Match[2]) Keys.insert(Match[1]);
  }
  return Keys;
}

// Whether a text reads like an identifier: one word of letters, digits and
// "_" or "." with a capital after a small letter, an underscore or a dot
// inside ("KDNLoginUser", "item_number", "KDNUI.Title").
bool LooksLikeAnIdentifier(const std::string& iText) {
  if (iText.empty()) return false;
  bool bCamel = false, bJoined = false;
  for (size_t i = 0; i < iText.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(iText[i]);
    if (!std::isalnum(c) && c != '_' && c != '.') return false;
    if ((c == '_' || c == '.') && i > 0 && i + 1 < iText.size()) bJoined = true;
    if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(iText[i - 1]))) bCamel = true;
  }
  return bCamel || bJoined;
}

std::string Trimmed(const std::string& iText) {
  const size_t b = iText.find_first_not_of(' '), e = iText.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : iText.substr(b, e - b + 1);
}

class HostTexts : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture())); }

  // The problem of one shown text, empty when it reads as plain English.
  std::string Problem(const std::string& iShown, const std::string& iWidgetName) const {
    const std::string Text = Trimmed(iShown);
    if (Text.empty()) return std::string();
    if (m_Keys.count(Text)) return "the catalogue key " + Text;
    if (Text == Trimmed(iWidgetName) && LooksLikeAnIdentifier(Text)) return "the widget name " + Text;
    if (LooksLikeAnIdentifier(Text)) return "the identifier " + Text;
    return std::string();
  }

  // What is wrong with the texts the output shows: the widgets of the
  // dialogs dumped by iDialogs, the entries of the menus dumped by iMenus
  // and the titles of the declared headers ("dump headers"); "" when all
  // read as plain English. Counts the headers and the other texts.
  std::string ShownTextProblems(const std::string& iOutput, const std::vector<std::string>& iDialogs,
                                const std::vector<std::string>& iMenus, int* oHeaders, int* oTexts) const {
    *oHeaders = 0;
    *oTexts = 0;
    std::ostringstream Problems;
    // The dialogs: what each widget shows after the colon, and the column
    // titles of the lists ("kind "name" ...: "text"").
    const std::regex Widget(
        R"re(^\s+(dialog|label|button|frame|check|radio|item|submenu|box) "([^"]*)"[^:]*(: "(.*)")?$)re");
    const std::regex Columns(R"re(columns \[(.*?)\](;|$))re");
    // A window's OK and Cancel titles ("dialog "name" buttons [OK "text", ...]").
    const std::regex Buttons(R"re(^\s+dialog "[^"]*"[^:]* buttons \[(.*?)\])re");
    const std::regex Quoted(R"re("((?:[^"\\]|\\.)*)")re");
    for (const std::string& Dialog : iDialogs) {
      const char* pcDialog = Dialog.c_str();
      const std::vector<std::string> Lines = ActionOf(iOutput, Dialog);
      if (Lines.size() <= 2) Problems << "\n  " << Dialog << " shows nothing";
      for (const std::string& Line : Lines) {
        std::smatch Match;
        // A hidden widget shows nothing.
        if (Line.find("\" hidden") != std::string::npos) continue;
        if (std::regex_match(Line, Match, Widget)) {
          const std::string Shown = Match[4].matched ? std::string(Match[4]) : std::string();
          // A window, button or box without a title shows its name.
          const std::string Kind = Match[1];
          const std::string Text =
              Shown.empty() && (Kind == "dialog" || Kind == "button" || Kind == "box") ? std::string(Match[2]) : Shown;
          ++*oTexts;
          const std::string Why = Problem(Text, Match[2]);
          if (!Why.empty()) Problems << "\n  " << pcDialog << ": " << Line << ": " << Why;
        }
        if (std::regex_search(Line, Match, Buttons)) {
          const std::string List = Match[1];
          for (std::sregex_iterator It(List.begin(), List.end(), Quoted), End; It != End; ++It) {
            ++*oTexts;
            const std::string Why = Problem((*It)[1], "");
            if (!Why.empty()) Problems << "\n  " << pcDialog << " button: " << Why;
          }
        }
        if (std::regex_search(Line, Match, Columns)) {
          const std::string List = Match[1];
          for (std::sregex_iterator It(List.begin(), List.end(), Quoted), End; It != End; ++It) {
            ++*oTexts;
            const std::string Why = Problem((*It)[1], "");
            if (!Why.empty()) Problems << "\n  " << pcDialog << " column: " << Why;
          }
        }
      }
    }
    // Every declared header: its title ("(no title)" shows the identifier).
    const std::regex Header(R"re(^  (.+?) (\(no title\)|"(.*)"): (un)?available, .*$)re");
    std::set<std::string> Ids;
    for (const std::string& Line : ActionOf(iOutput, "dump headers")) {
      std::smatch Match;
      if (!std::regex_match(Line, Match, Header)) continue;
      ++*oHeaders;
      Ids.insert(Match[1]);
      if (!Match[3].matched) {
        Problems << "\n  header " << Match[1] << " has no title: its identifier shows";
        continue;
      }
      const std::string Why = Problem(Match[3], Match[1]);
      if (!Why.empty()) Problems << "\n  header " << Match[1] << ": " << Why;
    }
    // The context menus.
    const std::regex Entry(R"re(^\s+"(.*)"/?( \(.*\))?$)re");
    for (const std::string& Menu : iMenus) {
      const std::vector<std::string> Lines = ActionOf(iOutput, Menu);
      if (Lines.size() <= 2) Problems << "\n  " << Menu << " shows nothing";
      for (const std::string& Line : Lines) {
        std::smatch Match;
        if (!std::regex_match(Line, Match, Entry)) continue;
        ++*oTexts;
        // An entry without a title shows its header's identifier.
        const std::string Text = Match[1];
        if (Ids.count(Text)) {
          Problems << "\n  " << Menu << ": " << Line << ": the header identifier " << Text;
          continue;
        }
        const std::string Why = Problem(Text, "");
        if (!Why.empty()) Problems << "\n  " << Menu << ": " << Line << ": " << Why;
      }
    }
    return Problems.str();
  }

  kdn_host_test::DemoStore m_Store;
  const std::set<std::string> m_Keys = CatalogueKeys();
};

TEST_F(HostTexts, EveryHeaderMenuEntryAndDialogTextOfTheDemoRoadIsPlainEnglish) {
  const std::string W = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";
  std::vector<std::string> Script = {"header KDNGenWksLoginCmdHdr",
                                     "dialog KDNLoginDialog set KDNLoginUser demo",
                                     "dialog KDNLoginDialog set KDNLoginPassword @" + m_Store.PasswordFile(),
                                     "dialog KDNLoginDialog set LoginDatabase DemoDB",
                                     "dump dialog KDNLoginDialog",
                                     "dialog KDNLoginDialog press OK",
                                     "header KDNGenWksQueryCmdHdr",
                                     "dialog KDNQueryDialog select KDNQueryList \"CAD Product\"",
                                     "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" "
                                     "BIKE-100",
                                     "dialog KDNQueryDialog press OK",
                                     "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 "
                                     "LoadStructure",
                                     "dump dialog KDNQueryDialog",
                                     "dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
                                     "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
                                     "dump menu pdm " + W + " BIKE-100",
                                     "contextmenu pdm " + W + " BIKE-100 \"Load structure\"",
                                     "dump menu product Bike.CATProduct Saddle.1",
                                     "dump headers"};
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;

  int iHeaders = 0, iTexts = 0;
  EXPECT_EQ("", ShownTextProblems(Run.output, {"dump dialog KDNLoginDialog", "dump dialog KDNQueryDialog"},
                                  {"dump menu pdm " + W + " BIKE-100", "dump menu product Bike.CATProduct Saddle.1"},
                                  &iHeaders, &iTexts))
      << Run.output;
  EXPECT_GT(iHeaders, 90) << Run.output;
  EXPECT_GT(iTexts, 40) << Run.output;

  // The texts the issue names, as the user reads them.
  EXPECT_NE(Run.output.find("  dialog \"KDNLoginDialog\": \"Log in to PDM\"\n"), std::string::npos) << Run.output;
  // Each label reads its text without a blank after it (its widget keeps
  // one in its name).
  for (const char* pcLabel : {"User", "Password", "Database"})
    EXPECT_NE(Run.output.find(std::string("      label \"") + pcLabel + " \": \"" + pcLabel + "\"\n"), std::string::npos)
        << pcLabel << "\n"
        << Run.output;
  // OK runs the query, Cancel closes the dialog: their titles say so.
  EXPECT_NE(Run.output.find("  dialog \"KDNQueryDialog\" buttons [OK \"Query\", Cancel \"Close\"]: "),
            std::string::npos)
      << Run.output;
  EXPECT_NE(Run.output.find("\n  \"Load structure\"\n"), std::string::npos) << Run.output;
  // The expand entries read as the relation reads from the end it is
  // expanded from, not as their headers' identifiers.
  EXPECT_NE(Run.output.find("\n  SingleExpandArasCAD Structure-> \"Consists of\": available"), std::string::npos)
      << Run.output;
  EXPECT_NE(Run.output.find("= ok: \"Load structure\" picked in the context menu of BIKE-100"), std::string::npos)
      << Run.output;
  EXPECT_EQ(Run.output.find("SubMenuStr"), std::string::npos) << Run.output;
}

// The BOM road: the root part found in the query dialog and loaded with its
// bill of materials, shown in a PDM window.
TEST_F(HostTexts, TheBomRoadsHeadersMenuAndDialogsArePlainEnglish) {
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(Store.SeedBom());
  const std::string W = "\"ROBOT-100 (logged in as demo, database: DemoDB)\"";
  std::vector<std::string> Script = Store.PartFound("Assembly", "ROBOT-100");
  Script.insert(Script.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"), "dump dialog KDNQueryDialog",
                               "dialog KDNQueryDialog row \"OuterResultFrame/Assembly/AttributeList\" 0",
                               "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
                               "dump menu pdm " + W + " ROBOT-100", "dump headers"});
  const kdn_host_test::ProgramRun Run = Store.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  int iHeaders = 0, iTexts = 0;
  EXPECT_EQ("", ShownTextProblems(Run.output, {"dump dialog KDNQueryDialog"}, {"dump menu pdm " + W + " ROBOT-100"},
                                  &iHeaders, &iTexts))
      << Run.output;
  EXPECT_GT(iHeaders, 90) << Run.output;
  EXPECT_GT(iTexts, 20) << Run.output;
  EXPECT_NE(Run.output.find("\n  MultiExpandArasPart BOM-> \"Components\": available"), std::string::npos)
      << Run.output;
}

// The checker itself: identifiers and keys fail, plain texts pass.
TEST_F(HostTexts, TheCheckerTellsKeysAndNamesFromPlainTexts) {
  struct Case {
    const char* pcText;
    const char* pcWidget;
    bool bPlain;
  } Cases[] = {
      {"User ", "User ", true},
      {"Log in to PDM", "", true},
      {"BIKE-100", "", true},
      {"Number", "item_number", true},
      {"OK", "OK", true},
      {"1 level", "", true},
      {"KDNLoginUser ", "KDNLoginUser ", false},
      {"item_number", "", false},
      {"KDNLoadStructureSubMenuStr", "", false},
      {"OpenInNewPdmWindowButton", "OpenInNewPdmWindowButton", false},
      {"Levels1", "", false},
  };
  for (const Case& c : Cases) EXPECT_EQ(c.bPlain, Problem(c.pcText, c.pcWidget).empty()) << c.pcText;
}

}  // namespace

namespace {

// The failures of the road's mistakes say what went wrong and what to do.
TEST(HostFailureTexts, ARefusedLoginAnUnknownDatabaseOrClassAndAnUnsetProgramVariableSaySo) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.Seed(kdn_host_test::DemoStore::DemoFixture()));
  kdn_test::EnvGuard Env;
  Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");
  Env.Set("KDN_HOST_TEST_WRONG", "demo-Passw0rX");
  struct Case {
    std::vector<std::string> lines;
    std::string failure;
    std::string told = "";  // a line the action shows before it fails ("": none asked)
  } Cases[] = {
      // A refused login fails as such; the server's reason is in the
      // information list of the action.
      {{"login demo env:KDN_HOST_TEST_WRONG DemoDB"}, "= FAILED: Login failed: ",
       "  error: Error from the PDM server: The user name or password is wrong."},
      {{"login demo env:KDN_HOST_TEST_PASSWORD NoSuchDB"}, "= FAILED: Login failed: ",
       "  error: Error from the PDM server: The database NoSuchDB does not exist on this server; choose one of: "
       "DemoDB."},
      // A class the schema does not know is no empty result.
      {{"login demo env:KDN_HOST_TEST_PASSWORD DemoDB", "query \"CAD Thing\" item_number=BIKE-100"},
       "= FAILED: the schema has no class \"CAD Thing\" (its classes: CAD, Document, \"CAD Product\", \"CAD Part\", \"CAD "
       "Drawing\"): nothing was asked"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.lines.back());
    const kdn_host_test::ProgramRun Run = Store.RunHost(c.lines);
    EXPECT_EQ(Run.iExitCode, 1) << Run.output;
    const std::vector<std::string> Action = ActionOf(Run.output, c.lines.back());
    ASSERT_FALSE(Action.empty()) << Run.output;
    EXPECT_EQ(Action.back(), c.failure) << Run.output;
    if (!c.told.empty())
      EXPECT_NE(std::find(Action.begin(), Action.end(), c.told), Action.end()) << Run.output;
  }

  // The program variable the schema names, unset: the session cannot start
  // and says which variable to set.
  Env.Unset("KDN_TEST_SOAP_CLIENT");
  Env.Unset("CATDLLPath");
  const std::string Script = Store.Root() + "/no-client.kdn";
  kdn_test::WriteFile(Script,
                      "schema " + Store.Root() + "/KDNSchema.xml\nlogin demo env:KDN_HOST_TEST_PASSWORD DemoDB\n");
  const kdn_host_test::ProgramRun NoClient =
      kdn_host_test::RunProgram({kdn_host_test::HostProgram(), Script}, Store.Root() + "/no-client.txt", Store.Root());
  EXPECT_EQ(NoClient.iExitCode, 2) << NoClient.output;
  EXPECT_NE(NoClient.output.find("The environment variable or setting \"KDN_TEST_SOAP_CLIENT\" is not defined."),
            std::string::npos)
      << NoClient.output;
}

// A site whose exchange folder is missing: every action that needs it says
// which folder is missing (never an internal error), nothing is written
// anywhere else, and once the folder is made the same session setup works.
TEST(HostFailureTexts, AMissingExchangeFolderIsNamedByEveryRefusedAction) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.Seed(kdn_host_test::DemoStore::DemoFixture()));
  kdn_test::EnvGuard Env;
  Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");
  const std::string Missing = Store.Root() + "/no-xmap";
  const std::string Login = "login demo env:KDN_HOST_TEST_PASSWORD DemoDB";
  const std::string Refused = "The exchange folder \"" + Missing + "\" does not exist.";
  const std::vector<std::string> Lines = {"set KDN_XMAP " + Missing, "attempt " + Login, "attempt " + Login};
  kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
  EXPECT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> First = ActionOf(Run.output, Lines[1]);
  ASSERT_FALSE(First.empty()) << Run.output;
  EXPECT_EQ(First.back(), "= ok: attempted, it failed: " + Refused) << Run.output;
  // The second login is refused for the same reason, and says so.
  const size_t iSecond = Run.output.find("> " + Lines[2], Run.output.find("> " + Lines[1]) + 1);
  ASSERT_NE(iSecond, std::string::npos) << Run.output;
  EXPECT_NE(Run.output.find("= ok: attempted, it failed: " + Refused, iSecond), std::string::npos) << Run.output;
  EXPECT_EQ(Run.output.find("Internal error"), std::string::npos) << Run.output;
  // No request went out: no request file in the folders the session knows.
  for (const std::string& Folder : {Store.Root(), Store.Root() + "/xmap"})
    EXPECT_FALSE(std::filesystem::exists(Folder + "/KdnRequest.xml")) << Folder;
  EXPECT_FALSE(std::filesystem::exists(Missing));

  ASSERT_TRUE(std::filesystem::create_directory(Missing));
  Run = Store.RunHost({"set KDN_XMAP " + Missing, Login});
  EXPECT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(Run.output.find(Refused), std::string::npos) << Run.output;
  const std::vector<std::string> Fixed = ActionOf(Run.output, Login);
  ASSERT_FALSE(Fixed.empty()) << Run.output;
  EXPECT_NE(Fixed.back().find("logged in"), std::string::npos) << Run.output;
}

// A schema file that is missing, is no well-formed XML, lacks a required
// setting or has an element without a value it must give: the session does
// not start, and says why in plain words (the element and the value).
TEST(HostFailureTexts, ASchemaFileThatCannotBeReadSaysWhy) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.Seed(kdn_host_test::DemoStore::DemoFixture()));
  const std::string Schema = kdn_test::ReadFile(Store.Root() + "/KDNSchema.xml");
  std::string NoKey = Schema;
  const size_t iKey = NoKey.find("<keyAttribute");
  ASSERT_NE(iKey, std::string::npos);
  NoKey.erase(iKey, NoKey.find('>', iKey) + 1 - iKey);
  kdn_test::WriteFile(Store.Root() + "/nokey.xml", NoKey);
  // Cut inside an attribute value.
  const size_t iCut = Schema.find("=\"", Schema.find("<keyAttribute")) + 3;
  kdn_test::WriteFile(Store.Root() + "/cut.xml", Schema.substr(0, iCut));
  // An element without a value it must give: a class without its icon, a
  // context action without its name.
  const std::string Part = "<object name=\"CAD Part\" displayName=\"CAD Part\" ";
  std::string NoIcon = Schema;
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(NoIcon, Part + "icon=\"", Part + "nxIcon=\""));
  kdn_test::WriteFile(Store.Root() + "/noicon.xml", NoIcon);
  std::string NoActionName = Schema;
  ASSERT_TRUE(
      kdn_host_test::DemoStore::ReplaceText(NoActionName, "<contextAction name=\"CheckOut\"", "<contextAction"));
  kdn_test::WriteFile(Store.Root() + "/noactionname.xml", NoActionName);
  const struct {
    const char* pcFile;
    std::string start;  // the start of the reason
  } Cases[] = {
      {"none.xml", "The file \"" + Store.Root() + "/none.xml\" does not exist."},
      {"cut.xml", "The XML file \"" + Store.Root() + "/cut.xml\" is damaged and cannot be read: "},
      {"nokey.xml", "The schema file could not be read: The XML element or attribute \"keyAttribute\" is missing."},
      {"noicon.xml", "The schema file could not be read: The PDM schema's \"object\" element \"CAD Part\" gives no "
                     "value for \"icon\", which it must give. Please ask your administrator to add it."},
      {"noactionname.xml", "The schema file could not be read: The PDM schema has a \"contextAction\" element without "
                           "a value for \"name\", which it must give. Please ask your administrator to add it."},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.pcFile);
    const std::string Script = Store.Root() + "/schema-" + c.pcFile + ".kdn";
    kdn_test::WriteFile(Script, "schema " + Store.Root() + "/" + c.pcFile + "\nset KDN_TEST_SOAP_CLIENT " +
                                    Store.Root() + "/bin/KdnArasSoapClient.exe\nset KDN_TEST_FILE_CLIENT " +
                                    Store.Root() + "/bin/KdnArasFileClient.exe\nlogin demo secret DemoDB\n");
    const kdn_host_test::ProgramRun Run =
        kdn_host_test::RunProgram({kdn_host_test::HostProgram(), Script}, Script + ".txt", Store.Root());
    EXPECT_EQ(Run.iExitCode, 2) << Run.output;
    const std::string Said = "kdn-host: the session could not start: " + c.start;
    EXPECT_NE(Run.output.find(Said), std::string::npos) << Run.output;
    EXPECT_EQ(Run.output.find("CATXMLParser."), std::string::npos) << Run.output;
    EXPECT_EQ(Run.output.find("Internal error"), std::string::npos) << Run.output;
  }
}

TEST(HostFailureTexts, AStoreWhoseFolderIsMissingSaysSo) {
  kdn_host_test::DemoStore Store;
  const std::string Missing = Store.Root() + "/no-such-folder/peer.db";
  const std::string Fixture = kdn_test::SourceDir() + "/KDNPdmPeer/fixtures/demo.xml";
  const kdn_host_test::ProgramRun Seed = kdn_host_test::RunProgram(
      {kdn_host_test::ProgramDir() + "/KDNPdmPeer", "admin", "sqlite:" + Missing, "seed", Fixture},
      Store.Root() + "/seed.txt");
  EXPECT_EQ(Seed.iExitCode, 1) << Seed.output;
  EXPECT_NE(Seed.output.find("the store " + Missing + " cannot be made: the folder " + Store.Root() +
                             "/no-such-folder does not exist; make the folder first"),
            std::string::npos)
      << Seed.output;
  const kdn_host_test::ProgramRun Dump = kdn_host_test::RunProgram(
      {kdn_host_test::ProgramDir() + "/KDNPdmPeer", "admin", "sqlite:" + Store.Root() + "/none.db", "dump"},
      Store.Root() + "/dump.txt");
  EXPECT_EQ(Dump.iExitCode, 1) << Dump.output;
  EXPECT_NE(Dump.output.find("no store at " + Store.Root() + "/none.db; seed one first"), std::string::npos)
      << Dump.output;
}

}  // namespace
