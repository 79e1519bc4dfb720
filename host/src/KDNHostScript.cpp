// Reading the host's script.

#include "KDNHostScript.h"

#include <cctype>
#include <initializer_list>
#include <sstream>

#include "KDNHostApi.h"
#include "KDNHostBomMapping.h"
#include "KDNHostDesign.h"
#include "KDNHostDialogs.h"
#include "KDNHostDumps.h"
#include "KDNHostEdit.h"
#include "KDNHostLoad.h"
#include "KDNHostLocal.h"
#include "KDNHostMacro.h"
#include "KDNHostPdmWindows.h"
#include "KDNHostProcessDoc.h"
#include "KDNHostProducts.h"
#include "KDNHostProgress.h"

namespace {

// The mask printed in place of a password written into the script.
const char* const kPasswordMask = "********";
// A password taken from the environment is written as this prefix and the
// variable's name; the name is no secret and is printed.
const char* const kEnvPrefix = "env:";

struct VerbRule {
  const char* pcVerb;
  bool bSetup;
  // An action of the interactive session: a script holding one runs with
  // the frame, the application window and the event loop.
  bool bInteractive;
  int iMinArguments;
  int iMaxArguments;  // -1: no limit
  const char* pcUsage;
};

const VerbRule kVerbs[] = {
    {"schema", true, false, 1, 1, "schema FILE"},
    {"set", true, false, 2, 2, "set NAME VALUE"},
    {"verbose", true, false, 1, 1, "verbose on|off"},
    {"login", false, false, 2, 3, "login USER PASSWORD [DATABASE]"},
    {"query", false, false, 1, -1, "query CLASS [ATTRIBUTE=VALUE ...]"},
    {"expand", false, false, 2, 3, "expand OBJECT RELATION [LEVELS]"},
    {"download", false, false, 1, 1, "download OBJECT"},
    {"open", false, false, 1, 1, "open OBJECT"},
    {"checkout", false, false, 1, 1, "checkout OBJECT"},
    {"checkin", false, false, 1, 1, "checkin OBJECT"},
    {"drawing", false, false, 3, 3, "drawing OBJECT PARAMETER VALUE"},
    {"logout", false, false, 0, 0, "logout"},
    {"command", false, true, 1, 2, "command CLASS [ARGUMENT]"},
    {"header", false, true, 1, 1, "header ID"},
    {"dialog", false, true, 2, -1, "dialog NAME set|commit|select|type|check|choose|row|activate|cell|press|help FIELD ..."},
    {"window", false, true, 2, 2, "window NAME hide|minimize|restore|activate"},
    {"close", false, true, 1, 1, "close NAME"},
    {"relogin", false, true, 1, 1, "relogin @FILE"},
    {"answer", false, true, 1, 1, "answer OK|Yes|No|Cancel"},
    {"wait", false, true, 1, 3,
     "wait async [SECONDS] | wait file PATH [SECONDS] | wait command [SECONDS] | wait idle [SECONDS] | wait SECONDS"},
    {"cancel", false, true, 1, 1, "cancel async"},
    {"serve", false, true, 0, 1, "serve [SECONDS]"},
    {"expect", false, true, 1, 2, "expect loggedin|loggedout|available ID|unavailable ID"},
    {"dump", false, true, 1, 1, "dump infolist|events|headers|toolbars"},
    {"api", false, true, 1, -1, "api VERB ..."},
    {"local", false, true, 1, 2, "local state|close [DOCUMENT]|open OBJECT|new Part|Drawing|Product|Process"},
    {"script", false, true, 1, 1, "script begin|end"},
    {"select", false, true, 3, -1, "select [more] pdm WINDOW NODE ... | select [more] product DOC PATH"},
    {"contextmenu", false, true, 4, -1, "contextmenu pdm WINDOW NODE ... ITEM | contextmenu product DOC PATH ITEM"},
    {"edit", false, true, 1, 5, "edit copy|paste|delete|properties|product DOC PATH PROPERTY VALUE|insert DOC PATH SOURCE|new DOC PATH Part|Product|remove DOC PATH|flexible DOC PATH on|off|designtable DOC SHEET|drawing DOC PARAMETER VALUE"},
    {"activate", false, true, 3, 3, "activate product DOC PATH"},
    {"move", false, true, 5, 5, "move DOC PATH X Y Z"},
    {"process", false, true, 3, 4, "process insert DOC SOURCE|resource DOC NAME ICON"},
    {"dirty", false, true, 1, 1, "dirty DOC"},
    {"progress", false, true, 1, 1, "progress interrupt"},
    {"macro", false, false, 2, -1, "macro new|product|document|window|call|get|release ..."},
    {"tools", false, true, 2, 2, "tools options PAGE"},
};

const VerbRule* FindVerb(const std::string& iVerb) {
  for (const VerbRule& Rule : kVerbs)
    if (iVerb == Rule.pcVerb) return &Rule;
  return nullptr;
}

bool IsVariableName(const std::string& iName) {
  if (iName.empty() || std::isdigit(static_cast<unsigned char>(iName[0]))) return false;
  for (const char c : iName)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

bool IsLevelCount(const std::string& iText) {
  if (iText.empty() || iText.size() > 2) return false;
  for (const char c : iText)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return std::stoi(iText) >= 1;
}

bool IsWholeNumber(const std::string& iText, int iMin, int iMax) {
  if (iText.empty() || iText.size() > 9) return false;
  for (const char c : iText)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  const int iValue = std::stoi(iText);
  return iValue >= iMin && iValue <= iMax;
}

bool IsOneOf(const std::string& iWord, std::initializer_list<const char*> iWords) {
  for (const char* pcWord : iWords)
    if (iWord == pcWord) return true;
  return false;
}

std::string LineError(int iLine, const std::string& iWhat) { return "line " + std::to_string(iLine) + ": " + iWhat; }

// What is wrong with the words of a known verb ("" when nothing).
std::string CheckArguments(const VerbRule& Rule, const std::vector<std::string>& iArguments) {
  if (KDNHostProducts::IsProductLine(Rule.pcVerb, iArguments)) return KDNHostProducts::CheckLine(Rule.pcVerb, iArguments);
  if (KDNHostPdmWindows::IsPdmWindowLine(Rule.pcVerb, iArguments))
    return KDNHostPdmWindows::CheckLine(Rule.pcVerb, iArguments);
  if (KDNHostDialogs::IsDialogLine(Rule.pcVerb, iArguments)) return KDNHostDialogs::CheckLine(Rule.pcVerb, iArguments);
  if (KDNHostLoad::IsLoadLine(Rule.pcVerb, iArguments)) return KDNHostLoad::CheckLine(Rule.pcVerb, iArguments);
  if (KDNHostBomMapping::IsBomMappingLine(Rule.pcVerb, iArguments)) return KDNHostBomMapping::CheckLine(iArguments);
  if (KDNHostDumps::IsDumpLine(Rule.pcVerb, iArguments)) return KDNHostDumps::CheckLine(iArguments);
  if (KDNHostDesign::IsDesignLine(Rule.pcVerb, iArguments)) return KDNHostDesign::CheckLine(Rule.pcVerb, iArguments);
  if (KDNHostEdit::IsEditLine(Rule.pcVerb)) return KDNHostEdit::CheckLine(iArguments);
  if (KDNHostProcessDoc::IsProcessLine(Rule.pcVerb)) return KDNHostProcessDoc::CheckLine(iArguments);
  if (KDNHostProgress::IsProgressLine(Rule.pcVerb)) return KDNHostProgress::CheckLine(iArguments);
  if (std::string(Rule.pcVerb) == "macro") return KDNHostMacro::CheckLine(iArguments);
  const int iCount = static_cast<int>(iArguments.size());
  if (iCount < Rule.iMinArguments || (Rule.iMaxArguments >= 0 && iCount > Rule.iMaxArguments))
    return std::string("usage: ") + Rule.pcUsage;
  const std::string Verb = Rule.pcVerb;
  if (Verb == "tools" && (iArguments[0] != "options" || iArguments[1].empty())) return "usage: tools options PAGE";
  if (Verb == "verbose" && !IsOneOf(iArguments[0], {"on", "off"})) return std::string("usage: ") + Rule.pcUsage;
  if (Verb == "set" && !IsVariableName(iArguments[0]))
    return "\"" + iArguments[0] + "\" is no name of an environment setting";
  if (Verb == "login") {
    if (iArguments[0].empty()) return "the user is empty";
    const std::string& Password = iArguments[1];
    if (Password.rfind(kEnvPrefix, 0) == 0 && !IsVariableName(Password.substr(4)))
      return "the password's environment setting has no valid name";
  }
  if (Verb == "query") {
    for (size_t i = 1; i < iArguments.size(); i++) {
      const size_t iEquals = iArguments[i].find('=');
      if (iEquals == std::string::npos || iEquals == 0)
        return "\"" + iArguments[i] + "\" is no ATTRIBUTE=VALUE criterion";
    }
  }
  if (Verb == "expand" && iArguments.size() == 3 && !IsLevelCount(iArguments[2]))
    return "the number of levels must be a whole number from 1 to 99";
  if (Verb == "command" && iArguments.size() == 2) {
    // Its argument is an update request, which only its headers hand over.
    if (iArguments[0] == "KDNUpdatePdmCmd")
      return "KDNUpdatePdmCmd takes no whole number: pick its header (header KDNGenWksUpdatePdmCmdHdr)";
    const std::string& Argument = iArguments[1];
    const bool bNegative = !Argument.empty() && Argument[0] == '-';
    if (!IsWholeNumber(bNegative ? Argument.substr(1) : Argument, 0, 999999999))
      return "the argument of a command must be a whole number";
  }
  if (Verb == "answer" && !IsOneOf(iArguments[0], {"OK", "Yes", "No", "Cancel"}))
    return std::string("usage: ") + Rule.pcUsage;
  if (Verb == "wait" && iArguments.size() == 1 && IsWholeNumber(iArguments[0], 1, 3600)) return std::string();
  if (Verb == "wait") {
    const bool bFile = iArguments[0] == "file";
    if ((iArguments[0] != "async" && iArguments[0] != "command" && iArguments[0] != "idle" && !bFile) ||
        (bFile && iArguments.size() < 2) ||
        (!bFile && iArguments.size() > 2))
      return std::string("usage: ") + Rule.pcUsage;
    if (bFile) {
      const std::string Problem = KDNHostLoad::CheckExchangePath(iArguments[1]);
      if (!Problem.empty()) return "wait file " + Problem;
    }
    const size_t iSeconds = bFile ? 2 : 1;
    if (iArguments.size() > iSeconds && !IsWholeNumber(iArguments[iSeconds], 1, 3600))
      return "the seconds to wait must be a whole number from 1 to 3600";
  }
  if (Verb == "serve" && !iArguments.empty() && !IsWholeNumber(iArguments[0], 1, 3600))
    return std::string("usage: ") + Rule.pcUsage;
  if (Verb == "cancel" && iArguments[0] != "async") return std::string("usage: ") + Rule.pcUsage;
  if (Verb == "expect") {
    const bool bState = IsOneOf(iArguments[0], {"loggedin", "loggedout"});
    const bool bHeader = IsOneOf(iArguments[0], {"available", "unavailable"});
    if ((bState && iArguments.size() != 1) || (bHeader && iArguments.size() != 2) || (!bState && !bHeader))
      return std::string("usage: ") + Rule.pcUsage;
  }
  if (Verb == "dump" && !IsOneOf(iArguments[0], {"infolist", "events", "headers", "toolbars"})) return std::string("usage: ") + Rule.pcUsage;
  if (Verb == "api") return KDNHostApi::CheckArguments(iArguments);
  if (Verb == "local") return KDNHostLocal::CheckArguments(iArguments);
  if (Verb == "script" && !IsOneOf(iArguments[0], {"begin", "end"})) return std::string("usage: ") + Rule.pcUsage;
  return "";
}

}  // namespace

bool KDNHostScript::IsSetupVerb(const std::string& iVerb) {
  const VerbRule* pRule = FindVerb(iVerb);
  return pRule && pRule->bSetup;
}

bool KDNHostScript::IsActionVerb(const std::string& iVerb) {
  const VerbRule* pRule = FindVerb(iVerb);
  return pRule && !pRule->bSetup;
}

std::vector<std::string> KDNHostScript::Verbs() {
  std::vector<std::string> Verbs;
  for (const VerbRule& Rule : kVerbs) Verbs.push_back(Rule.pcVerb);
  return Verbs;
}

bool KDNHostScript::IsInteractiveVerb(const std::string& iVerb) {
  const VerbRule* pRule = FindVerb(iVerb);
  return pRule && pRule->bInteractive;
}

bool KDNHostScript::IsInteractiveLine(const KDNHostScriptLine& iLine) {
  return IsInteractiveVerb(iLine.verb) || KDNHostPdmWindows::IsPdmWindowLine(iLine.verb, iLine.arguments);
}

bool KDNHostScript::IsInteractive() const {
  for (const KDNHostScriptLine& Line : m_Actions)
    if (IsInteractiveLine(Line)) return true;
  return false;
}

bool KDNHostScript::IsVerbose() const {
  bool bVerbose = false;
  for (const KDNHostScriptLine& Line : m_Setup)
    if (Line.verb == "verbose") bVerbose = Line.arguments[0] == "on";
  return bVerbose;
}

bool KDNHostScript::SplitWords(const std::string& iLine, std::vector<std::string>* pWords, std::string* pError) {
  pWords->clear();
  // Words reach the library and the environment as C texts, which would end
  // at a NUL: a line holding one is refused rather than cut.
  if (iLine.find('\0') != std::string::npos) {
    *pError = "the line holds a NUL character";
    return false;
  }
  size_t i = 0;
  const size_t n = iLine.size();
  while (i < n) {
    const char c = iLine[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      i++;
      continue;
    }
    if (c == '#') break;
    std::string Word;
    if (c == '"') {
      i++;
      bool bClosed = false;
      while (i < n) {
        if (iLine[i] == '"') {
          if (i + 1 < n && iLine[i + 1] == '"') {
            Word += '"';
            i += 2;
            continue;
          }
          i++;
          bClosed = true;
          break;
        }
        Word += iLine[i++];
      }
      if (!bClosed) {
        *pError = "a quote is not closed";
        return false;
      }
      if (i < n && iLine[i] != ' ' && iLine[i] != '\t' && iLine[i] != '\r') {
        *pError = "a closing quote must end its word";
        return false;
      }
    } else {
      while (i < n && iLine[i] != ' ' && iLine[i] != '\t' && iLine[i] != '\r') Word += iLine[i++];
    }
    pWords->push_back(Word);
  }
  return true;
}

std::string KDNHostScript::ProductPathSeen(const std::string& iPath) {
  return iPath == "." ? std::string("the root product") : Quote(iPath);
}

std::string KDNHostScript::Quote(const std::string& iWord) {
  bool bQuote = iWord.empty();
  for (const char c : iWord)
    if (c == ' ' || c == '\t' || c == '"' || c == '#' || c == '\r') bQuote = true;
  if (!bQuote) return iWord;
  std::string Quoted = "\"";
  for (const char c : iWord) {
    if (c == '"') Quoted += '"';
    Quoted += c;
  }
  return Quoted + "\"";
}

std::string KDNHostScriptLine::Echo() const {
  std::string Text = (bExpectFailure ? "fails " : bAttempt ? "attempt " : "") + verb;
  for (size_t i = 0; i < arguments.size(); i++) {
    Text += ' ';
    if ((verb == "login" && i == 1 && arguments[i].rfind(kEnvPrefix, 0) != 0) ||
        KDNHostDialogs::MasksArgument(verb, arguments, i))
      Text += kPasswordMask;
    else
      Text += KDNHostScript::Quote(arguments[i]);
  }
  return Text;
}

bool KDNHostScript::Parse(const std::string& iText, std::string* pError) {
  m_Setup.clear();
  m_Actions.clear();
  std::istringstream In(iText);
  std::string Line;
  int iLineNumber = 0;
  while (std::getline(In, Line)) {
    iLineNumber++;
    std::vector<std::string> Words;
    std::string Problem;
    if (!SplitWords(Line, &Words, &Problem)) {
      *pError = LineError(iLineNumber, Problem);
      return false;
    }
    if (Words.empty()) continue;
    KDNHostScriptLine Parsed;
    Parsed.iLineNumber = iLineNumber;
    // "fails ACTION ...": the action, expected to fail; "attempt ACTION ...":
    // the action, whose failure the run goes on after.
    const bool bExpectFailure = Words[0] == "fails", bAttempt = Words[0] == "attempt";
    if ((bExpectFailure || bAttempt) && (Words.size() < 2 || !IsActionVerb(Words[1]))) {
      *pError = LineError(iLineNumber, bExpectFailure ? "usage: fails ACTION ... (an action, expected to fail)"
                                                      : "usage: attempt ACTION ... (an action, which may fail)");
      return false;
    }
    Parsed.bExpectFailure = bExpectFailure;
    Parsed.bAttempt = bAttempt;
    const size_t iVerb = (bExpectFailure || bAttempt) ? 1 : 0;
    Parsed.verb = Words[iVerb];
    Parsed.arguments.assign(Words.begin() + iVerb + 1, Words.end());
    const VerbRule* pRule = FindVerb(Parsed.verb);
    if (!pRule) {
      // The verb only: a mistyped verb may stand before a password.
      *pError = LineError(iLineNumber, "unknown action \"" + Parsed.verb + "\"");
      return false;
    }
    Problem = CheckArguments(*pRule, Parsed.arguments);
    if (Problem.empty() && Parsed.verb == "api") Problem = KDNHostApi::CheckPasswordSource(Parsed.arguments, m_Setup);
    if (!Problem.empty()) {
      *pError = LineError(iLineNumber, Problem);
      return false;
    }
    if (pRule->bSetup && Parsed.bAttempt) {
      *pError = LineError(iLineNumber, "\"" + Parsed.verb + "\" is no action to attempt");
      return false;
    }
    if (pRule->bSetup) {
      if (!m_Actions.empty()) {
        *pError = LineError(iLineNumber, "\"" + Parsed.verb + "\" must come before the first action");
        return false;
      }
      m_Setup.push_back(Parsed);
    } else {
      m_Actions.push_back(Parsed);
    }
  }
  return true;
}
