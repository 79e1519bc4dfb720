#ifndef KDNHostLocal_h
#define KDNHostLocal_h
// What the host adds to the interactive session for the local save and
// restore (the session's PDM graph is the one the session object of the
// application frame holds): the actions
//
//   local state     prints the windows' documents, the load registry and the
//                   PDM nodes of the session (two blanks in front of each line)
//   local close     the user closes every document of the session
//   local close DOCUMENT
//                   the user closes one document (File > Close): its
//                   windows close, it leaves the session with the documents
//                   only it used
//   local open OBJECT
//                   the user loads the downloaded CATIA file of the object (a
//                   PDM key, or ATTRIBUTE=VALUE matching one object of the
//                   session's graph): it opens in a window of its own and the
//                   load registry links it to the object, as a load does
//
// (KDNHostScript checks the words, KDNHostInteractive dispatches the verb.)

#include <iosfwd>
#include <string>
#include <vector>

#include "KDNHostSession.h"

struct KDNHostScriptLine;

class KDNHostLocal {
 public:
  // What is wrong with the words after "local" ("" when nothing).
  static std::string CheckArguments(const std::vector<std::string>& iArguments);
  static KDNHostOutcome Run(const KDNHostScriptLine& iLine, std::ostream& out);
  // The load registry, one line per entry ("  registry TABLE: KEY -> VALUE");
  // the number of entries.
  static size_t PrintRegistry(std::ostream& out);
};

#endif
