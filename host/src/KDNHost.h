#ifndef KDNHost_h
#define KDNHost_h
// The headless host: plays the interactive CATIA session for a script of user
// actions, in batch mode.
//
//   kdn-host SCRIPT
//
// It applies the script's set-up lines (the schema file and environment
// settings), starts the base library, reads the schema, loads the
// communication and model libraries through the dictionary (by creating the
// communication component and the session's PDM node container), runs the
// actions in order, printing
// each action line, the information list it produced and a one-line summary,
// and shuts the base library down. The first failed action ends the run: its
// user message is printed and the remaining actions are skipped.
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

class KDNHost {
 public:
  enum ExitCode { kSucceeded = 0, kActionFailed = 1, kNotRun = 2 };

  // The program: its arguments without the program name.
  static int Main(const std::vector<std::string>& iArguments, std::ostream& out, std::ostream& err);

  // Runs the script file; what a user reads goes to out.
  static int Run(const std::string& iScriptPath, std::ostream& out);
};

#endif
