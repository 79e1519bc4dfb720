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
};

#endif
