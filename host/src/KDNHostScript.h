#ifndef KDNHostScript_h
#define KDNHostScript_h
// The script the host runs: one user action or set-up line per text line.
//
//   # a comment (a word beginning with "#" ends the line)
//   schema KDNSchema.xml                      set-up: the schema file
//   set KDN_SOAP_TARGET_URL sqlite:peer.db    set-up: an environment setting
//   verbose on                                set-up: print the internals too
//   login demo env:KDN_DEMO_PASSWORD DEMO     actions, in order
//   query "CAD Document" item_number=P-100*
//   expand item_number=P-100 "CAD Structure" 3
//   fails checkout item_number=P-100          an action expected to fail
//
// Words are separated by blanks or tabs; a word in double quotes may hold
// blanks (a doubled quote inside stands for one quote). Set-up lines come
// before the first action. Every line is checked when the script is read, so
// that a mistake anywhere stops the run before anything is sent.
//
// The password of a login line never leaves this class in the clear: the
// echo of a line masks it, and parse errors name the line, not its text.

#include <string>
#include <vector>

struct KDNHostScriptLine {
  int iLineNumber = 0;
  // The verb ("schema", "set", "login", "query", ...), as written.
  std::string verb;
  // The words after the verb, unquoted.
  std::vector<std::string> arguments;
  // Written "fails VERB ...": the action is expected to fail; the run goes
  // on when it does and stops when it succeeds.
  bool bExpectFailure = false;
  // Written "attempt VERB ...": the run goes on when the action fails (what
  // a user does after a failure), its failure printed as the summary.
  bool bAttempt = false;

  // The line as the host prints it: verb and words, quoted where needed,
  // the password of a login masked.
  std::string Echo() const;
};

class KDNHostScript {
 public:
  // The verbs of set-up lines and of actions.
  static bool IsSetupVerb(const std::string& iVerb);
  static bool IsActionVerb(const std::string& iVerb);
  // The actions of the interactive session (command, header, dialog, answer,
  // wait, cancel, expect, dump, api).
  static bool IsInteractiveVerb(const std::string& iVerb);
  // Every verb a line may begin with (the set-up lines' first), without the
  // prefixes "fails" and "attempt".
  static std::vector<std::string> Verbs();
  // Whether the line is one of the interactive session's (its verb, or a
  // PDM-window line such as "open pdmwindow").
  static bool IsInteractiveLine(const KDNHostScriptLine& iLine);

  // Reads the script text. On failure returns false and *pError names the
  // line and what is wrong with it (never the line's text).
  bool Parse(const std::string& iText, std::string* pError);

  const std::vector<KDNHostScriptLine>& Setup() const { return m_Setup; }
  const std::vector<KDNHostScriptLine>& Actions() const { return m_Actions; }
  // Whether an action is one of the interactive session's: the whole script
  // then runs as an interactive session.
  bool IsInteractive() const;
  // Whether the set-up asks for the internals (its last "verbose" line says
  // "on").
  bool IsVerbose() const;

  // The words of one line (quotes removed, comment cut off). False with
  // *pError for an unterminated quote.
  static bool SplitWords(const std::string& iLine, std::vector<std::string>* pWords, std::string* pError);
  // One word as a script would write it: in quotes when it is empty or holds
  // blanks, quotes or "#".
  static std::string Quote(const std::string& iWord);
  // A product path of a script as the user sees it: "the root product" for
  // ".", else the path as Quote writes it.
  static std::string ProductPathSeen(const std::string& iPath);

 private:
  std::vector<KDNHostScriptLine> m_Setup;
  std::vector<KDNHostScriptLine> m_Actions;
};

#endif
