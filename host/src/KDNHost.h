#ifndef KDNHost_h
#define KDNHost_h
// The headless host: plays the CATIA session for a script of user actions,
// in batch mode, or as an interactive session when the script drives
// commands, dialogs or boxes (KDNHostInteractive.h).
//
//   kdn-host [--verbose] SCRIPT
//
// It prints what the user sees; --verbose, or the script's set-up line
// "verbose on", adds the session's internals (KDNHostOutput.h).
//
// It applies the script's set-up lines (the schema file and environment
// settings); for an interactive session it makes the frame, the application
// window, the layout and the loop. It starts the base library, reads the
// schema, loads the communication and model libraries through the
// dictionary (by creating the communication component and a PDM node
// container) and, for an interactive session, makes the session event
// publisher. It runs the actions in order, printing each action line, the
// information list it produced (interactive: what the loop showed the user
// after it) and a one-line summary, and shuts the base library down. The
// first failed action ends the run: its user message is printed and the
// remaining actions are skipped. A line written "fails ACTION ..." expects
// its action to fail: the run goes on when it does and stops when it
// succeeds.
//
// Exit codes: 0 every action succeeded; 1 an action failed; 2 the script
// could not be run (it cannot be read, a line is wrong, or the start-up or
// the schema failed).
//
// Environment settings a script makes hold for its run only: they are put
// back when Run returns.

#include <iosfwd>
#include <string>
#include <vector>

class KDNHostConsole;

class KDNHost {
 public:
  enum ExitCode { kSucceeded = 0, kActionFailed = 1, kNotRun = 2 };

  // The program: its arguments without the program name.
  static int Main(const std::vector<std::string>& iArguments, std::ostream& out, std::ostream& err);

  // Runs the script file; what a user reads goes to out (with bVerbose, or
  // the script's "verbose on", the internals too).
  static int Run(const std::string& iScriptPath, std::ostream& out, bool bVerbose = false);

 private:
  // pConsole: out is the program's standard output, which a run without
  // the internals keeps for the transcript alone.
  static int RunScript(const std::string& iScriptPath, std::ostream& out, bool bVerbose, KDNHostConsole* pConsole);
};

#endif
