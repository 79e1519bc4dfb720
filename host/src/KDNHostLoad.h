#ifndef KDNHostLoad_h
#define KDNHostLoad_h
// What the host adds to the interactive session for the loads: the actions
//
//   dump registry   prints the load registry, one line per entry
//                   ("  registry TABLE: KEY -> VALUE")
//   expect file PATH
//                   succeeds when a regular file lies at the path in the
//                   exchange folder, else fails naming it; an absolute path,
//                   a ".." step or a link out of the folder is refused
//
// and, for "wait file PATH" (KDNHostInteractive), the same check of a path
// and of the file at it.
//
// (KDNHostScript checks the words, KDNHostInteractive dispatches the verb.)

#include <iosfwd>
#include <string>
#include <vector>

#include "KDNHostSession.h"

struct KDNHostScriptLine;

class KDNHostLoad {
 public:
  // Whether the line is one of the actions above.
  static bool IsLoadLine(const std::string& iVerb, const std::vector<std::string>& iArguments);
  // What is wrong with its words ("" when nothing).
  static std::string CheckLine(const std::string& iVerb, const std::vector<std::string>& iArguments);
  static KDNHostOutcome Run(const KDNHostScriptLine& iLine, std::ostream& out);
  // What is wrong with a path of the exchange folder ("" when nothing): an
  // absolute path or a ".." step.
  static std::string CheckExchangePath(const std::string& iPath);
  // Whether a regular file lies at the path in the exchange folder (not
  // through a link out of it), and the summary saying so or why not.
  static KDNHostOutcome ExchangeFile(const std::string& iPath);
};

#endif
