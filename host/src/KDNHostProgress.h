#ifndef KDNHostProgress_h
#define KDNHostProgress_h
// What the host adds to the interactive session for progress windows: the
// action
//
//   progress interrupt
//                   the user presses the cancel button of the progress
//                   window of a task (a load's download): the window of
//                   the next task, or of the one running, answers that it
//                   was interrupted when the task asks it; the press is used
//                   up by the window that saw it
//
// (KDNHostScript checks the words, KDNHostInteractive dispatches the verb.)

#include <iosfwd>
#include <string>
#include <vector>

#include "KDNHostSession.h"

struct KDNHostScriptLine;

class KDNHostProgress {
 public:
  // Whether the line is the action above.
  static bool IsProgressLine(const std::string& iVerb);
  // What is wrong with its words ("" when nothing).
  static std::string CheckLine(const std::vector<std::string>& iArguments);
  static KDNHostOutcome Run(const KDNHostScriptLine& iLine, std::ostream& out);
};

#endif
