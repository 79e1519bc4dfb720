// Message catalogues: finding the files, their format, parameters, defaults,
// the cache, and error messages built from catalogues.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CATError.h"
#include "CATMsgCatalog.h"
#include "CATRscCatalog.h"

namespace {

namespace fs = std::filesystem;

// A temporary catalogue folder named by "CATMsgCatalogPath" for each test.
class CATMsgCatalogTest : public ::testing::Test {
 protected:
  // The old state of the variable is stored before anything that can fail. A failing ASSERT leaves
  // SetUp at once and the test body is skipped, but GoogleTest still runs TearDown, which needs
  // _hadPath and _oldPath.
  void SetUp() override {
    const char* old = std::getenv("CATMsgCatalogPath");
    _hadPath = old != nullptr;
    if (old) _oldPath = old;
    // mkdtemp writes the final name over the six X characters, so this must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/kdn_msgcat_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    _root = pattern;
    fs::create_directories(_root / "first");
    fs::create_directories(_root / "second");
    // "first" stands before "second" in the path; the search order test relies on this.
    UsePath((_root / "first").string() + ":" + (_root / "second").string());
  }
  void TearDown() override {
    // A variable that was unset must be unset again, not set to an empty text, hence the flag
    // beside the saved string.
    if (_hadPath)
      setenv("CATMsgCatalogPath", _oldPath.c_str(), 1);
    else
      unsetenv("CATMsgCatalogPath");
    CATMsgCatalog::ResetCache();
    // With an error code remove_all does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::error_code ec;
    fs::remove_all(_root, ec);
  }

  // Catalogues already asked for stay remembered, found or not, so a new path goes together with a
  // reset of the cache.
  void UsePath(const std::string& path) {
    setenv("CATMsgCatalogPath", path.c_str(), 1);
    CATMsgCatalog::ResetCache();
  }
  // Leaves the cache alone: rewriting a catalogue that was already asked for shows only after
  // ResetCache. The folder must exist, as the stream creates none. Binary mode keeps the bytes as
  // given, and the stream closes on return, so the file is complete before the next lookup.
  void Write(const std::string& folder, const std::string& name, const std::string& content) {
    std::ofstream out(_root / folder / (name + ".CATNls"), std::ios::binary | std::ios::trunc);
    out << content;
  }
  // The default is a visible word so that a missing key ("DEFAULT") can be told from a key whose
  // text is empty ("").
  static std::string Build(const char* catalog, const char* key, const CATUnicodeString* params = nullptr,
                           int count = 0, const char* def = "DEFAULT") {
    return CATMsgCatalog::BuildMessage(catalog, key, params, count, def).ConvertToStdString();
  }

  fs::path _root;
  bool _hadPath = false;
  std::string _oldPath;
};

TEST_F(CATMsgCatalogTest, ParametersAreReplacedOnceEach) {
  Write("first", "MsgParams",
        "Two = \"Copy /p1 to /p2.\";\n"
        "Ten = \"/p10-/p1\";\n"
        "Missing = \"Has /p1 and /p3 and /p0 and /px\";\n"
        "Repeat = \"/p1/p1\";\n");
  CATUnicodeString two[2] = {"a.CATPart", "b.CATPart"};
  EXPECT_EQ(Build("MsgParams", "Two", two, 2), "Copy a.CATPart to b.CATPart.");

  // The digits of a marker are read as one number: /p10 takes the tenth element, "ten". Stopping
  // at the first digit would give "one0-one".
  CATUnicodeString ten[10] = {"one", "2", "3", "4", "5", "6", "7", "8", "9", "ten"};
  EXPECT_EQ(Build("MsgParams", "Ten", ten, 10), "ten-one") << "/p10 is not /p1 followed by 0";

  // With two parameters only /p1 and /p2 can be filled. /p3 is past the count, /p0 is below the
  // first number and /px has no number, so all three stay as written.
  EXPECT_EQ(Build("MsgParams", "Missing", two, 2), "Has a.CATPart and /p3 and /p0 and /px");
  EXPECT_EQ(Build("MsgParams", "Missing"), "Has /p1 and /p3 and /p0 and /px") << "no parameters given";

  // A parameter holding "/p2" is not searched again.
  CATUnicodeString tricky[2] = {"/p2", "X"};
  // A second pass over the result would turn the inserted "/p2" into "X" and give "Copy X to X.".
  EXPECT_EQ(Build("MsgParams", "Two", tricky, 2), "Copy /p2 to X.");
  EXPECT_EQ(Build("MsgParams", "Repeat", tricky, 1), "/p2/p2");

  // Non-ASCII parameters and texts survive as UTF-8.
  Write("first", "MsgUtf8", "Umlaut = \"Größe: /p1\";\n");
  CATUnicodeString value("Ä€");
  EXPECT_EQ(Build("MsgUtf8", "Umlaut", &value, 1), "Größe: Ä€");
}

TEST_F(CATMsgCatalogTest, MissingKeyCatalogueOrBadNameGivesTheDefault) {
  Write("first", "MsgSome", "Known = \"known\";\n");
  // A catalogue outside the search folders, reachable only through a path name.
  std::ofstream(_root / "Outside.CATNls") << "Known = \"outside\";\n";

  // Asked first to show that the catalogue is found, so the defaults for the unknown keys below
  // come from the keys alone.
  EXPECT_EQ(Build("MsgSome", "Known"), "known");
  EXPECT_EQ(Build("MsgSome", "Unknown"), "DEFAULT");
  EXPECT_EQ(Build("MsgSome", "known"), "DEFAULT") << "keys compare with case";
  EXPECT_EQ(Build("MsgNoSuchCatalogue", "Known"), "DEFAULT");
  // Joined to the folder "first", "../Outside" would reach the Outside.CATNls written above, which
  // does hold Known. DEFAULT therefore means that the name is refused, not that no file was there.
  for (const char* bad : {"../Outside", "first/../../Outside", "", ".", ".."})
    EXPECT_EQ(Build(bad, "Known"), "DEFAULT") << bad;
  EXPECT_EQ(CATMsgCatalog::BuildMessage("MsgSome", "Unknown").ConvertToStdString(), "")
      << "the default default is empty";
  EXPECT_EQ(CATMsgCatalog::HasMessage("MsgSome", "Known"), 1);
  EXPECT_EQ(CATMsgCatalog::HasMessage("MsgSome", "Unknown"), 0);
  EXPECT_EQ(CATMsgCatalog::HasMessage("MsgNoSuchCatalogue", "Known"), 0);
}

TEST_F(CATMsgCatalogTest, TheKeysOfACatalogueAreListedInOrder) {
  Write("first", "MsgKeys", "Zeta = \"z\";\nAlpha = \"a\";\nMid.Help = \"m\";\n");
  // Starts with an entry of its own to show that the call replaces the content of the vector
  // instead of adding to it.
  std::vector<CATUnicodeString> keys = {"left over"};
  CATMsgCatalog::GetCatalogKeys("MsgKeys", &keys);
  std::vector<std::string> names;
  for (const CATUnicodeString& key : keys) names.push_back(key.ConvertToStdString());
  // Sorted by name; the file has them as Zeta, Alpha, Mid.Help.
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Mid.Help", "Zeta"}));
  // The vector still holds three keys here, so a catalogue that is not found must empty it too.
  CATMsgCatalog::GetCatalogKeys("MsgNoSuchCatalogue", &keys);
  EXPECT_TRUE(keys.empty());
  CATMsgCatalog::GetCatalogKeys("../MsgKeys", &keys);
  EXPECT_TRUE(keys.empty()) << "a name, never a path";
}

// A resource catalogue is the ".CATRsc" file of the same name, beside the
// texts and apart from them.
TEST_F(CATMsgCatalogTest, ResourcesComeFromTheirOwnFileOfTheName) {
  Write("first", "MsgDialog", "State.Icon = \"a text\";\n");
  std::ofstream(_root / "second" / "MsgDialog.CATRsc") << "// icons\nState.Icon = \"I_State\";\n";
  // "first" has only the .CATNls of this name, and that does not end the search: the resource file
  // is found in "second".
  EXPECT_EQ(CATRscCatalog::BuildResource("MsgDialog", "State.Icon").ConvertToStdString(), "I_State");
  EXPECT_EQ(Build("MsgDialog", "State.Icon"), "a text");
  EXPECT_EQ(CATRscCatalog::BuildResource("MsgDialog", "Other.Icon", "none").ConvertToStdString(), "none");
  EXPECT_EQ(CATRscCatalog::BuildResource("MsgNoSuchCatalogue", "State.Icon").ConvertToStdString(), "");
  // From "first" this path would lead to the existing resource file, so the empty answer shows
  // that paths are refused here as well.
  EXPECT_EQ(CATRscCatalog::BuildResource("../second/MsgDialog", "State.Icon").ConvertToStdString(), "");
}

TEST_F(CATMsgCatalogTest, FileFormat) {
  // Good and faulty entries share one file to show that a faulty one costs only itself: the After
  // keys follow broken entries and must still be read. Unterminated has to stay last, because a
  // text may span lines and an open quote could take in the entries after it.
  Write("first", "MsgFormat",
        "\xEF\xBB\xBF// a comment line\n"
        "Plain = \"plain\"; // trailing comment\n"
        "Escapes = \"say \\\"hi\\\" \\\\ done\\nnext\\tTab\";\n"
        "Url = \"see http://host/x // not a comment\";\n"
        "Joined = \"part one, \" \"part two\";\n"
        "Spans.Lines = \"first line\n"
        "second line\";\n"
        "Broken line without equals\n"
        "NoSemicolon = \"lost\"\n"
        "After.Broken_1 = \"kept\";\n"
        "Twice = \"old\";\n"
        "Twice = \"new\";\n"
        "  Spaced-Key_2   =   \"spaced\"   ;\n"
        "Empty = \"\";\n"
        "\"CAD Structure\" = \"CAD structure\";\n"
        "\"Say \\\"hi\\\"\" = \"quoted\";\n"
        "\"Two\nlines\" = \"lost\";\n"
        "\"\" = \"lost\";\n"
        "After.Quoted = \"kept\";\n"
        "Unterminated = \"never closed;\n");
  // Entries that must be dropped expect DEFAULT. For the quoted key broken over two lines both the
  // joined key and the rest on its second line are tried, so that neither half slips in as a key.
  // Of the two Twice entries the later one counts.
  struct Case {
    const char* key;
    const char* text;
  } cases[] = {
      {"Plain", "plain"},
      {"Escapes", "say \"hi\" \\ done\nnext\tTab"},
      {"Url", "see http://host/x // not a comment"},
      {"Joined", "part one, part two"},
      {"Spans.Lines", "first line\nsecond line"},
      {"NoSemicolon", "DEFAULT"},
      {"After.Broken_1", "kept"},
      {"Twice", "new"},
      {"Spaced-Key_2", "spaced"},
      {"Empty", ""},
      // A key in quotes holds blanks and escapes, on one line.
      {"CAD Structure", "CAD structure"},
      {"Say \"hi\"", "quoted"},
      {"Two\nlines", "DEFAULT"},
      {"lines\"", "DEFAULT"},
      {"", "DEFAULT"},
      {"After.Quoted", "kept"},
      {"Unterminated", "DEFAULT"},
  };
  for (const Case& c : cases) EXPECT_EQ(Build("MsgFormat", c.key), c.text) << c.key;
}

TEST_F(CATMsgCatalogTest, SearchOrderAndDefaultFolder) {
  Write("second", "MsgOrder", "Where = \"second\";\n");
  EXPECT_EQ(Build("MsgOrder", "Where"), "second");

  // The first folder holding the file wins; the file is taken whole (its
  // missing keys are not looked up in later folders).
  Write("first", "MsgOrder", "Other = \"first\";\n");
  // MsgOrder was already read from "second"; without the reset that copy would go on answering and
  // the new file in "first" would not be seen.
  CATMsgCatalog::ResetCache();
  EXPECT_EQ(Build("MsgOrder", "Where"), "DEFAULT");
  EXPECT_EQ(Build("MsgOrder", "Other"), "first");

  // Empty components are skipped.
  UsePath("::" + (_root / "second").string() + ":");
  // The path has three empty components, two in front and one behind. "first" is no longer on it,
  // so its MsgOrder does not hide this one.
  EXPECT_EQ(Build("MsgOrder", "Where"), "second");

  // Without the variable, the installation folder beside the library is used;
  // it holds no catalogue of that name.
  unsetenv("CATMsgCatalogPath");
  // UsePath can only set the variable, so for the unset case the reset is done by hand.
  CATMsgCatalog::ResetCache();
  EXPECT_EQ(Build("MsgOrder", "Where"), "DEFAULT");
}

TEST_F(CATMsgCatalogTest, CatalogueIsReadOnceUntilReset) {
  Write("first", "MsgCache", "Key = \"before\";\n");
  EXPECT_EQ(Build("MsgCache", "Key"), "before");
  // Asked before the file exists, so that the miss itself gets into the cache.
  EXPECT_EQ(Build("MsgCacheLater", "Key"), "DEFAULT");

  Write("first", "MsgCache", "Key = \"after\";\n");
  Write("first", "MsgCacheLater", "Key = \"now there\";\n");
  EXPECT_EQ(Build("MsgCache", "Key"), "before");
  EXPECT_EQ(Build("MsgCacheLater", "Key"), "DEFAULT") << "a missing catalogue is remembered too";

  CATMsgCatalog::ResetCache();
  EXPECT_EQ(Build("MsgCache", "Key"), "after");
  EXPECT_EQ(Build("MsgCacheLater", "Key"), "now there");
}

TEST_F(CATMsgCatalogTest, ErrorMessagesFromTheCatalogue) {
  // An error's text stands either whole under its identifier or in parts under the identifier with
  // .Request, .Diagnostic and .Advice added.
  Write("first", "MsgErrors",
        "HResultFailedERR_1001 = \"Call /p1 failed (line /p2 of /p3)\";\n"
        "Split_1.Request = \"Could not open /p1.\";\n"
        "Split_1.Diagnostic = \"The file /p1 is locked.\";\n"
        "Split_1.Advice = \"Close /p1 elsewhere.\";\n"
        "OnlyDiag_2.Diagnostic = \"Only /p1\";\n");

  CATError whole("HResultFailedERR_1001", "MsgErrors");
  // The first argument is the number of strings that follow, and they fill /p1, /p2 and /p3 in
  // order; the line number is passed as text too.
  whole.SetNLSParameters(3, "KDNFoo::Bar", "12", "/src/foo.cpp");
  EXPECT_EQ(whole.GetNLSMessage().ConvertToStdString(), "Call KDNFoo::Bar failed (line 12 of /src/foo.cpp)");

  CATError split("Split_1", "MsgErrors");
  split.SetNLSParameters(1, "a.CATPart");
  // The parts are joined in the order request, diagnostic, advice, with a line break between them.
  EXPECT_EQ(split.GetNLSMessage().ConvertToStdString(),
            "Could not open a.CATPart.\nThe file a.CATPart is locked.\nClose a.CATPart elsewhere.");
  // A part with parameters of its own uses them; the others keep the common ones.
  split.SetNLSDiagnosticParams(1, "b.CATPart");
  EXPECT_EQ(split.GetNLSRequest().ConvertToStdString(), "Could not open a.CATPart.");
  EXPECT_EQ(split.GetNLSDiagnostic().ConvertToStdString(), "The file b.CATPart is locked.");
  EXPECT_EQ(split.GetNLSAdvice().ConvertToStdString(), "Close a.CATPart elsewhere.");

  CATError onlyDiag("OnlyDiag_2", "MsgErrors");
  onlyDiag.SetNLSParameters(1, "x");
  // Parts that are absent leave no empty lines around the one that is there.
  EXPECT_EQ(onlyDiag.GetNLSMessage().ConvertToStdString(), "Only x");
  EXPECT_EQ(onlyDiag.GetNLSRequest().ConvertToStdString(), "");

  CATError unknown("NotThere_3", "MsgErrors");
  unknown.SetNLSParameters(2, "p", "q");
  // Without any text in the catalogue the message falls back to the identifier with its parameters
  // in brackets, so what is known of the error is not lost.
  EXPECT_EQ(unknown.GetNLSMessage().ConvertToStdString(), "NotThere_3 (p, q)");
}

}  // namespace
