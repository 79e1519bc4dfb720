// host/README.md's verb reference against the host's script reader: every
// verb a script line may begin with has its entry, and every entry's example
// is a line the host takes, with the words its syntax spells out.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KDNHostScript.h"
#include "KDNTestSupport.h"

namespace {

struct ReferenceEntry {
  std::string heading;                // the heading's text
  std::vector<std::string> forms;     // its syntax, one per code span
  std::vector<std::string> examples;  // the script lines it shows
};

std::string ReadReadme() {
  std::ifstream In(kdn_test::SourceDir() + "/host/README.md", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

std::vector<std::string> CodeSpans(const std::string& iText) {
  std::vector<std::string> Spans;
  for (size_t iStart = iText.find('`'); iStart != std::string::npos; iStart = iText.find('`', iStart)) {
    const size_t iEnd = iText.find('`', iStart + 1);
    if (iEnd == std::string::npos) break;
    Spans.push_back(iText.substr(iStart + 1, iEnd - iStart - 1));
    iStart = iEnd + 1;
  }
  return Spans;
}

// The entries of the section "## Verb reference": a "#### " heading each,
// its examples the code span after "Example: " (the text's line breaks read
// as blanks) and the action lines ("> ...") of the blocks it shows.
std::vector<ReferenceEntry> ReferenceEntries(const std::string& iReadme) {
  std::vector<ReferenceEntry> Entries;
  const size_t iSection = iReadme.find("\n## Verb reference\n");
  if (iSection == std::string::npos) return Entries;
  std::istringstream In(iReadme.substr(iSection + 1));
  std::string Line, Body;
  bool bFirst = true;
  const auto Close = [&]() {
    if (Entries.empty()) return;
    const std::string Marker = "Example: `";
    for (size_t i = Body.find(Marker); i != std::string::npos; i = Body.find(Marker, i + 1)) {
      const size_t iEnd = Body.find('`', i + Marker.size());
      if (iEnd != std::string::npos) Entries.back().examples.push_back(Body.substr(i + Marker.size(), iEnd - i - Marker.size()));
    }
    Body.clear();
  };
  while (std::getline(In, Line)) {
    if (!bFirst && Line.rfind("## ", 0) == 0) break;
    bFirst = false;
    if (Line.rfind("#### ", 0) == 0) {
      Close();
      Entries.push_back(ReferenceEntry{Line.substr(5), CodeSpans(Line.substr(5)), {}});
      continue;
    }
    if (Line.rfind("### ", 0) == 0) {
      Close();
      continue;
    }
    if (Entries.empty()) continue;
    if (Line.rfind("    > ", 0) == 0) {
      // An example block: its action line up to the column of its notes.
      std::string Action = Line.substr(6);
      const size_t iNotes = Action.find("   ");
      Entries.back().examples.push_back(iNotes == std::string::npos ? Action : Action.substr(0, iNotes));
      continue;
    }
    Body += Line + " ";
  }
  Close();
  return Entries;
}

std::vector<std::string> Words(const std::string& iLine) {
  std::vector<std::string> Result;
  std::string Error;
  KDNHostScript::SplitWords(iLine, &Result, &Error);
  return Result;
}

// A word of a syntax that a line writes as it stands: lower-case letters
// only (not a placeholder, a choice "a|b" or an optional "[...]").
bool IsLiteral(const std::string& iWord) {
  if (iWord.empty()) return false;
  for (const char c : iWord)
    if (!std::islower(static_cast<unsigned char>(c))) return false;
  return true;
}

TEST(HostReadme, TheVerbReferenceHasAnEntryForEveryVerbAndEveryExampleReads) {
  const std::vector<ReferenceEntry> Entries = ReferenceEntries(ReadReadme());
  ASSERT_GT(Entries.size(), 50u) << "host/README.md has no verb reference";
  std::set<std::string> Documented;
  for (const ReferenceEntry& Entry : Entries) {
    SCOPED_TRACE(Entry.heading);
    ASSERT_FALSE(Entry.forms.empty()) << "a heading without its syntax";
    for (const std::string& Form : Entry.forms) {
      const std::vector<std::string> FormWords = Words(Form);
      ASSERT_FALSE(FormWords.empty());
      Documented.insert(FormWords[0]);
    }
    EXPECT_FALSE(Entry.examples.empty()) << "an entry without an example";
    for (const std::string& Example : Entry.examples) {
      SCOPED_TRACE(Example);
      // The example reads as a script line of the host.
      KDNHostScript Script;
      std::string Error;
      EXPECT_TRUE(Script.Parse(Example + "\n", &Error)) << Error;
      // It writes the words the syntax spells out, in that order.
      std::vector<std::string> Line = Words(Example);
      bool bMatched = false;
      for (const std::string& Form : Entry.forms) {
        const std::vector<std::string> FormWords = Words(Form);
        const bool bPrefix = FormWords[0] == "fails" || FormWords[0] == "attempt";
        std::vector<std::string> Action = Line;
        if (!bPrefix && !Action.empty() && (Action[0] == "fails" || Action[0] == "attempt")) Action.erase(Action.begin());
        if (Action.empty() || Action[0] != FormWords[0]) continue;
        size_t iNext = 1;
        bool bAll = true;
        for (size_t i = 1; i < FormWords.size() && bAll; i++) {
          if (!IsLiteral(FormWords[i])) continue;
          while (iNext < Action.size() && Action[iNext] != FormWords[i]) iNext++;
          bAll = iNext < Action.size();
          iNext++;
        }
        bMatched = bMatched || bAll;
      }
      EXPECT_TRUE(bMatched) << "the example is no line of its entry's syntax";
    }
  }
  // The prefixes and every verb the host takes have their entries; the
  // reference names no verb the host does not take.
  std::set<std::string> Taken = {"fails", "attempt"};
  for (const std::string& Verb : KDNHostScript::Verbs()) Taken.insert(Verb);
  for (const std::string& Verb : Taken) EXPECT_EQ(Documented.count(Verb), 1u) << "no entry for " << Verb;
  for (const std::string& Verb : Documented) EXPECT_EQ(Taken.count(Verb), 1u) << "the host takes no " << Verb;
}

}  // namespace
