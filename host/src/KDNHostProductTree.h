#ifndef KDNHostProductTree_h
#define KDNHostProductTree_h
// What the user selects in the product tree of a CATIA window:
//
//   select product DOC PATH
//                  the user clicks the product at PATH of the session
//                  document DOC (as "edit product" names it: "." the root,
//                  else the instance names from the root joined by "/"):
//                  the document's window becomes the current one, then its
//                  selection holds the path from the root product down to it
//   select more product DOC PATH
//                  the same with the control key: the product is added to
//                  the window's selection
//
// (KDNHostScript checks the words, KDNHostInteractive dispatches the verb.)

#include <iosfwd>
#include <string>
#include <vector>

#include "KDNHostSession.h"

struct KDNHostScriptLine;

class KDNHostProductTree {
 public:
  static bool IsProductTreeLine(const std::string& iVerb, const std::vector<std::string>& iArguments);
  // What is wrong with its words ("" when nothing).
  static std::string CheckLine(const std::vector<std::string>& iArguments);
  static KDNHostOutcome Run(const KDNHostScriptLine& iLine, std::ostream& out);
};

#endif
