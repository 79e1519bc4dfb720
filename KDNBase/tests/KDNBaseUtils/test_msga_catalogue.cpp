// The installation's message catalogues against the sources: every key the
// code uses exists in its catalogue, every catalogue key is used by the code,
// and no catalogue holds a key twice.
//
// Keys used by the code, found in the sources of the frameworks (the
// top-level folders "KDN*" of KDN_SOURCE_DIR, without tests):
// - literals "KDNMessageUtil.<Name>" (user messages made with their key);
// - literals "<Name>_<number>" with a number of the user messages (1004 to
//   1311), given to the typed factories, which put "KDNMessageUtil." in front;
// - literals "<Name>ERR_<number>" of the internal errors;
// - the keys of CATMsgCatalog::BuildMessage calls whose catalogue and key can
//   be read from the source: string literals, or constants and variables
//   assigned string literals in the same file (then in any file, unless the
//   file declares the name as a range loop's variable).
// A catalogue key counts as used when it, or the key without
// "KDNMessageUtil.", occurs as a string literal anywhere in the sources, or
// when it is one of the keys the code builds at run time (kRunTimeKeys). The
// schema's display-name catalogues are keyed by the schema file, so only the
// keys the code asks for directly are checked there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& iPath) {
  std::ifstream In(iPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

fs::path SourceDir() {
  const char* pcDir = std::getenv("KDN_SOURCE_DIR");
  return pcDir ? fs::path(pcDir) : fs::path(".");
}

// ---- C++ sources ----------------------------------------------------------

// A source file without its comments; its string literals decoded, each with
// its offset in the stripped code, where it stands as "" (empty quotes) so
// that code scans do not see into literals.
struct SourceFile {
  std::string path;
  std::string code;
  std::vector<std::pair<size_t, std::string>> literals;
};

SourceFile StripSource(const std::string& iPath, const std::string& iText) {
  SourceFile File;
  File.path = iPath;
  std::string& Code = File.code;
  size_t i = 0;
  const size_t n = iText.size();
  while (i < n) {
    const char c = iText[i];
    if ((c == '/' && i + 1 < n && iText[i + 1] == '/') || (c == '#' && iText.compare(i, 8, "#include") == 0)) {
      // A comment, or an include whose file name is no message key.
      while (i < n && iText[i] != '\n') i++;
    } else if (c == '/' && i + 1 < n && iText[i + 1] == '*') {
      const size_t End = iText.find("*/", i + 2);
      i = End == std::string::npos ? n : End + 2;
      Code += ' ';
    } else if (c == 'R' && i + 1 < n && iText[i + 1] == '"' &&
               (i == 0 || !isalnum(static_cast<unsigned char>(iText[i - 1])))) {
      // Raw literal R"delim( ... )delim".
      const size_t Open = iText.find('(', i + 2);
      const std::string Delim = iText.substr(i + 2, Open - i - 2);
      const std::string Close = ")" + Delim + "\"";
      const size_t End = iText.find(Close, Open);
      File.literals.emplace_back(Code.size(), iText.substr(Open + 1, End - Open - 1));
      Code += "\"\"";
      i = End + Close.size();
    } else if (c == '"') {
      std::string Literal;
      i++;
      while (i < n && iText[i] != '"') {
        if (iText[i] == '\\' && i + 1 < n) {
          const char e = iText[i + 1];
          Literal += e == 'n' ? '\n' : e == 't' ? '\t' : e;
          i += 2;
        } else {
          Literal += iText[i++];
        }
      }
      i++;
      // Adjacent literals (blanks and line breaks between them) are one literal.
      const bool bAdjacent = !File.literals.empty() && File.literals.back().first + 2 <= Code.size() &&
                             Code.find_first_not_of(" \n", File.literals.back().first + 2) == std::string::npos;
      if (bAdjacent) {
        File.literals.back().second += Literal;
      } else {
        File.literals.emplace_back(Code.size(), Literal);
        Code += "\"\"";
      }
    } else if (c == '\'') {
      // A character literal, '"' included.
      Code += c;
      i++;
      while (i < n && iText[i] != '\'') {
        if (iText[i] == '\\') Code += iText[i++];
        if (i < n) Code += iText[i++];
      }
      if (i < n) Code += iText[i++];
    } else {
      if (!isspace(static_cast<unsigned char>(c)) || Code.empty() || Code.back() != ' ' || c == '\n')
        Code += isspace(static_cast<unsigned char>(c)) && c != '\n' ? ' ' : c;
      i++;
    }
  }
  return File;
}

// Every file of the frameworks and of the platform stand-in (whose errors
// read their texts from catalogues of the installation too), tests, fuzzers
// and build folders left out.
std::vector<SourceFile> ReadSources() {
  std::vector<SourceFile> Files;
  for (const auto& Framework : fs::directory_iterator(SourceDir())) {
    const std::string Name = Framework.path().filename().string();
    if (!Framework.is_directory() || (Name.rfind("KDN", 0) != 0 && Name != "Platform")) continue;
    for (auto It = fs::recursive_directory_iterator(Framework.path()); It != fs::recursive_directory_iterator(); ++It) {
      const std::string Leaf = It->path().filename().string();
      if (It->is_directory() && (Leaf == "tests" || Leaf == "fuzz" || Leaf.rfind("build", 0) == 0)) {
        It.disable_recursion_pending();
        continue;
      }
      const std::string Ext = It->path().extension().string();
      if (It->is_regular_file() && (Ext == ".cpp" || Ext == ".h"))
        Files.push_back(StripSource(fs::relative(It->path(), SourceDir()).string(), ReadFile(It->path())));
    }
  }
  return Files;
}

bool IsIdentChar(char c) { return isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The literals of File between the offsets [iBegin, iEnd) of its code.
std::vector<std::string> LiteralsIn(const SourceFile& File, size_t iBegin, size_t iEnd) {
  std::vector<std::string> Out;
  for (const auto& [Offset, Text] : File.literals)
    if (Offset >= iBegin && Offset < iEnd) Out.push_back(Text);
  return Out;
}

// The assignments and initialisations "<name> = <expression>;" of a file:
// name -> the code ranges of the expressions.
using Assignments = std::map<std::string, std::vector<std::pair<size_t, size_t>>>;

Assignments FindAssignments(const SourceFile& File) {
  Assignments Out;
  const std::string& Code = File.code;
  for (size_t i = 1; i + 1 < Code.size(); i++) {
    if (Code[i] != '=' || Code[i + 1] == '=' || std::string("=!<>+-*/%&|^").find(Code[i - 1]) != std::string::npos)
      continue;
    size_t e = i;
    while (e > 0 && Code[e - 1] == ' ') e--;
    size_t b = e;
    while (b > 0 && IsIdentChar(Code[b - 1])) b--;
    if (b == e) continue;
    const size_t End = Code.find(';', i);
    if (End == std::string::npos) continue;
    Out[Code.substr(b, e - b)].emplace_back(i + 1, End);
  }
  return Out;
}

struct Sources {
  std::vector<SourceFile> files;
  std::vector<Assignments> assignments;  // per file
  Assignments all;                       // over all files, ranges of file index in `owner`
  std::map<std::string, std::vector<size_t>> owner;
};

// The texts an expression of file iFile can have: its literals, and those of
// the expressions assigned to the names it uses (in the file, else anywhere).
void Resolve(const Sources& S, size_t iFile, size_t iBegin, size_t iEnd, int iDepth, std::set<std::string>& Out) {
  for (const auto& Literal : LiteralsIn(S.files[iFile], iBegin, iEnd)) Out.insert(Literal);
  if (iDepth > 3) return;
  const std::string& Code = S.files[iFile].code;
  for (size_t i = iBegin; i < iEnd;) {
    if (!IsIdentChar(Code[i]) || isdigit(static_cast<unsigned char>(Code[i]))) {
      i++;
      continue;
    }
    size_t j = i;
    while (j < iEnd && IsIdentChar(Code[j])) j++;
    const std::string Name = Code.substr(i, j - i);
    i = j;
    if (j < iEnd && Code[j] == '(') continue;  // a call
    auto Own = S.assignments[iFile].find(Name);
    if (Own != S.assignments[iFile].end()) {
      for (const auto& [b, e] : Own->second) Resolve(S, iFile, b, e, iDepth + 1, Out);
      continue;
    }
    // Defined in another file (a shared constant), unless this file declares
    // the name itself as the variable of a range loop ("Name : list").
    if (std::regex_search(Code, std::regex("[&* ]" + Name + " *:[^:]"))) continue;
    auto Global = S.all.find(Name);
    if (Global == S.all.end()) continue;
    const auto& Owners = S.owner.at(Name);
    for (size_t k = 0; k < Global->second.size(); k++)
      Resolve(S, Owners[k], Global->second[k].first, Global->second[k].second, iDepth + 1, Out);
  }
}

// ---- catalogues -----------------------------------------------------------

struct Catalogue {
  std::map<std::string, int> keys;  // key -> number of entries
};

// The keys of a catalogue file: entries "Key = "text" ... ;" outside comments.
Catalogue ReadCatalogue(const std::string& iText) {
  Catalogue Out;
  size_t i = 0;
  const size_t n = iText.size();
  auto SkipSpace = [&] {
    for (;;) {
      while (i < n && isspace(static_cast<unsigned char>(iText[i]))) i++;
      if (i + 1 < n && iText[i] == '/' && iText[i + 1] == '/') {
        while (i < n && iText[i] != '\n') i++;
      } else {
        return;
      }
    }
  };
  while (i < n) {
    SkipSpace();
    const size_t KeyBegin = i;
    while (i < n && (IsIdentChar(iText[i]) || iText[i] == '.' || iText[i] == '-')) i++;
    const std::string Key = iText.substr(KeyBegin, i - KeyBegin);
    SkipSpace();
    bool bValid = !Key.empty() && i < n && iText[i] == '=';
    if (bValid) {
      i++;
      SkipSpace();
      bool bText = false;
      while (i < n && iText[i] == '"') {
        bText = true;
        for (i++; i < n && iText[i] != '"'; i++)
          if (iText[i] == '\\') i++;
        i++;
        SkipSpace();
      }
      bValid = bText && i < n && iText[i] == ';';
      if (bValid) {
        i++;
        Out.keys[Key]++;
        continue;
      }
    }
    // Not an entry: skip the line.
    while (i < n && iText[i] != '\n') i++;
  }
  return Out;
}

// The keys the code builds at run time, which no literal of the sources
// spells out: a key made of the catalogue's own name and a fixed ending, in
// a catalogue whose name the sources give (the name of the window that asks
// for it). Each names the source that builds it, which must hold the ending
// as a literal: a declaration the code no longer follows fails.
struct RunTimeKey {
  const char* pcEnding;
  const char* pcBuiltIn;
};
const RunTimeKey kRunTimeKeys[] = {
    // The class heading of an attribute dialog: the dialog's name and
    // ".Label", in the dialog's catalogue, with the class's display name.
    {".Label", "KDNUI/KDNUIDialogs.m/src/KDNAttrsDialogBuild.cpp"},
};

bool IsSchemaCatalogue(const std::string& iName) { return iName.rfind("KDNSchemaDisplayNames_", 0) == 0; }

struct Findings {
  std::map<std::string, Catalogue> catalogues;         // by catalogue name
  std::map<std::string, std::set<std::string>> used;   // catalogue -> keys the code uses
  std::map<std::string, std::set<std::string>> where;  // "catalogue/key" -> files
  std::set<std::string> literals;                      // every literal of the sources
  std::map<std::string, std::set<std::string>> fileLiterals;  // source path -> its literals
  std::set<std::string> unknownCatalogues;
};

Findings Scan() {
  Findings F;
  const fs::path CatalogueDir = SourceDir() / "resources" / "msgcatalog";
  for (const auto& Entry : fs::directory_iterator(CatalogueDir))
    if (Entry.path().extension() == ".CATNls")
      F.catalogues[Entry.path().stem().string()] = ReadCatalogue(ReadFile(Entry.path()));

  Sources S;
  S.files = ReadSources();
  for (size_t f = 0; f < S.files.size(); f++) {
    S.assignments.push_back(FindAssignments(S.files[f]));
    for (const auto& [Name, Ranges] : S.assignments.back())
      for (const auto& Range : Ranges) {
        S.all[Name].push_back(Range);
        S.owner[Name].push_back(f);
      }
  }

  auto Use = [&](const std::string& iCatalogue, const std::string& iKey, const std::string& iFile) {
    F.used[iCatalogue].insert(iKey);
    F.where[iCatalogue + "/" + iKey].insert(iFile);
  };
  const std::regex UserKey("KDNMessageUtil\\.[A-Za-z0-9_]+");
  const std::regex TypedName("[A-Za-z][A-Za-z0-9]*_([0-9]{4})");
  const std::regex InternalKey("[A-Za-z]+ERR_[0-9]{4}");
  for (size_t f = 0; f < S.files.size(); f++) {
    const SourceFile& File = S.files[f];
    for (const auto& [Offset, Text] : File.literals) {
      F.literals.insert(Text);
      F.fileLiterals[File.path].insert(Text);
      std::smatch m;
      if (std::regex_match(Text, UserKey)) {
        Use("KDNUserMessages", Text, File.path);
      } else if (std::regex_match(Text, InternalKey)) {
        Use("KDNDebugErrors", Text, File.path);
      } else if (std::regex_match(Text, m, TypedName)) {
        const int Number = std::stoi(m[1]);
        if (Number >= 1004 && Number <= 1311) Use("KDNUserMessages", "KDNMessageUtil." + Text, File.path);
      }
    }
    // BuildMessage(<catalogue>, <key>, ...) and GetCurrentSchemaNlsString(<key>, ...).
    for (const char* Call : {"BuildMessage(", "GetCurrentSchemaNlsString("}) {
      const bool bSchemaKey = std::string(Call) == "GetCurrentSchemaNlsString(";
      for (size_t At = File.code.find(Call); At != std::string::npos; At = File.code.find(Call, At + 1)) {
        if (At > 0 && IsIdentChar(File.code[At - 1])) continue;
        // The first arguments at parenthesis depth 0.
        std::vector<std::pair<size_t, size_t>> Arguments;
        size_t Begin = At + std::string(Call).size();
        int Depth = 0;
        for (size_t i = Begin; i < File.code.size(); i++) {
          const char c = File.code[i];
          if (c == '(' || c == '{' || c == '[') Depth++;
          if ((c == ')' || c == '}' || c == ']') && Depth-- == 0) {
            Arguments.emplace_back(Begin, i);
            break;
          }
          if (c == ',' && Depth == 0) {
            Arguments.emplace_back(Begin, i);
            Begin = i + 1;
          }
        }
        if (Arguments.size() < (bSchemaKey ? 1u : 2u)) continue;  // a declaration or a prose mention
        std::set<std::string> Catalogues, Keys;
        if (bSchemaKey) {
          Catalogues.insert("KDNSchemaDisplayNames_Aras_Std");
          // Only keys written in the call itself: the schema file supplies the others.
          for (const auto& Key : LiteralsIn(File, Arguments[0].first, Arguments[0].second)) Keys.insert(Key);
        } else {
          Resolve(S, f, Arguments[0].first, Arguments[0].second, 0, Catalogues);
          Resolve(S, f, Arguments[1].first, Arguments[1].second, 0, Keys);
        }
        for (const auto& Catalogue : Catalogues) {
          if (!F.catalogues.count(Catalogue)) {
            if (!Catalogue.empty() && Catalogue.back() != '_')
              F.unknownCatalogues.insert(Catalogue + " in " + File.path);
            continue;
          }
          for (const auto& Key : Keys) Use(Catalogue, Key, File.path);
        }
      }
    }
  }
  return F;
}

}  // namespace

class MsgaCatalogueTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_Findings = new Findings(Scan()); }
  static void TearDownTestSuite() {
    delete s_Findings;
    s_Findings = nullptr;
  }
  static Findings* s_Findings;
};

Findings* MsgaCatalogueTest::s_Findings = nullptr;

TEST_F(MsgaCatalogueTest, TheInstallationCataloguesAreThere) {
  for (const char* Name : {"KDNUserMessages", "KDNUserPrompts", "KDNSubMenu", "KDNDebugErrors"}) {
    ASSERT_TRUE(s_Findings->catalogues.count(Name)) << Name;
    EXPECT_FALSE(s_Findings->catalogues.at(Name).keys.empty()) << Name;
  }
  EXPECT_TRUE(s_Findings->catalogues.count("KDNSchemaDisplayNames_Aras_Std"));
  // The scan found the factories, and the keys chosen through variables.
  EXPECT_GT(s_Findings->used["KDNUserMessages"].size(), 100u);
  for (const char* Key : {"AuthoringToolVersionCheck", "AuthoringToolVersionCheckLock",
                          "AuthoringToolVersionCheckVersion", "AuthoringToolVersionCheckVersionTitle"})
    EXPECT_TRUE(s_Findings->used["KDNUserPrompts"].count(Key)) << Key;
}

TEST_F(MsgaCatalogueTest, EveryKeyTheCodeUsesIsInItsCatalogue) {
  std::ostringstream Missing;
  for (const auto& [Catalogue, Keys] : s_Findings->used)
    for (const auto& Key : Keys)
      if (!s_Findings->catalogues[Catalogue].keys.count(Key)) {
        Missing << "\n  " << Catalogue << ": " << Key << "  (used in";
        for (const auto& File : s_Findings->where[Catalogue + "/" + Key]) Missing << " " << File;
        Missing << ")";
      }
  EXPECT_EQ("", Missing.str()) << "keys missing from their catalogue";
  std::ostringstream Unknown;
  for (const auto& Name : s_Findings->unknownCatalogues) Unknown << "\n  " << Name;
  EXPECT_EQ("", Unknown.str()) << "catalogues that do not exist";
}

TEST_F(MsgaCatalogueTest, EveryCatalogueKeyIsUsedAndWrittenOnce) {
  std::ostringstream Unused, Twice;
  for (const auto& [Catalogue, Content] : s_Findings->catalogues) {
    for (const auto& [Key, Count] : Content.keys) {
      if (Count > 1) Twice << "\n  " << Catalogue << ": " << Key;
      if (IsSchemaCatalogue(Catalogue)) continue;
      const std::string Prefix = "KDNMessageUtil.";
      // The frame's own look-ups: a header's title under the catalogue's
      // name, its identifier and ".Title"; a window's title under "Title".
      const std::string HeaderPrefix = Catalogue + ".", TitleSuffix = ".Title";
      const bool bHeaderTitle =
          Key.size() > HeaderPrefix.size() + TitleSuffix.size() && Key.rfind(HeaderPrefix, 0) == 0 &&
          Key.compare(Key.size() - TitleSuffix.size(), TitleSuffix.size(), TitleSuffix) == 0 &&
          s_Findings->literals.count(
              Key.substr(HeaderPrefix.size(), Key.size() - HeaderPrefix.size() - TitleSuffix.size()));
      const bool bWindowTitle = Key == "Title" && s_Findings->literals.count(Catalogue);
      // A widget's title under the names from its window down to it and
      // ".Title", in the catalogue named after the window's class.
      bool bWidgetTitle = false;
      if (s_Findings->literals.count(Catalogue) && Key.size() > TitleSuffix.size() &&
          Key.compare(Key.size() - TitleSuffix.size(), TitleSuffix.size(), TitleSuffix) == 0) {
        bWidgetTitle = true;
        std::istringstream Path(Key.substr(0, Key.size() - TitleSuffix.size()));
        for (std::string Name; std::getline(Path, Name, '.');)
          if (!s_Findings->literals.count(Name)) bWidgetTitle = false;
      }
      bool bBuiltAtRunTime = false;
      for (const RunTimeKey& Built : kRunTimeKeys)
        if (Key == Catalogue + Built.pcEnding && s_Findings->literals.count(Catalogue)) bBuiltAtRunTime = true;
      const bool bUsed = s_Findings->literals.count(Key) || bHeaderTitle || bWindowTitle || bWidgetTitle ||
                         bBuiltAtRunTime ||
                         (Key.rfind(Prefix, 0) == 0 && s_Findings->literals.count(Key.substr(Prefix.size())));
      if (!bUsed) Unused << "\n  " << Catalogue << ": " << Key;
    }
  }
  EXPECT_EQ("", Unused.str()) << "catalogue keys no code uses";
  EXPECT_EQ("", Twice.str()) << "keys written twice";
}

// Every key declared as built at run time is still built so: its source
// holds the key's ending.
TEST_F(MsgaCatalogueTest, TheKeysBuiltAtRunTimeAreBuiltWhereDeclared) {
  for (const RunTimeKey& Built : kRunTimeKeys) {
    const auto It = s_Findings->fileLiterals.find(Built.pcBuiltIn);
    ASSERT_NE(It, s_Findings->fileLiterals.end()) << Built.pcBuiltIn << " is no source of the frameworks";
    EXPECT_TRUE(It->second.count(Built.pcEnding)) << Built.pcBuiltIn << " no longer builds keys ending in "
                                                  << Built.pcEnding;
  }
}

// The scan itself, on a small sample.
TEST_F(MsgaCatalogueTest, ScanReadsEntriesAndLiteralsAsWritten) {
  const Catalogue C = ReadCatalogue(
      "// comment = \"not an entry\";\nA.b_1 = \"x // not a comment\";\nBad line\nC-d =\n \"one\" \"two\";\n"
      "E = \"quote \\\" inside\";\nA.b_1 = \"again\";\nF = no quotes;\n");
  EXPECT_EQ((std::map<std::string, int>{{"A.b_1", 2}, {"C-d", 1}, {"E", 1}}), C.keys);

  const SourceFile S =
      StripSource("x.cpp",
                  "// \"commented\"\nconst char* const kKey = \"K\" \"ey\"; /* \"no\" */ char q = '\"';\n"
                  "f(\"a\\\"b\", kKey);");
  std::vector<std::string> Literals;
  for (const auto& [Offset, Text] : S.literals) Literals.push_back(Text);
  EXPECT_EQ((std::vector<std::string>{"Key", "a\"b"}), Literals);
}
