#ifndef KDNHostProcessDoc_h
#define KDNHostProcessDoc_h
// What a process planner puts into the product list of a process document
// (a CATProcess the user made with "local new Process"):
//
//   process insert DOC SOURCE
//                  inserts the root product of the session document SOURCE
//                  (its file name or path) into the product list of the
//                  process document DOC; the list (part number
//                  "ProductList") is made at the first insert
//   process resource DOC NAME ICON
//                  inserts a new resource NAME, a component defined inside
//                  the process document, into its product list; the product
//                  tree shows it with ICON, the icon of its type
//
// Either makes the process document modified. (KDNHostScript checks the
// words, KDNHostInteractive dispatches the verb.)

#include <string>
#include <vector>

#include "KDNHostSession.h"

struct KDNHostScriptLine;

class KDNHostProcessDoc {
 public:
  static bool IsProcessLine(const std::string& iVerb) { return iVerb == "process"; }
  // What is wrong with the words ("" when nothing).
  static std::string CheckLine(const std::vector<std::string>& iArguments);
  static KDNHostOutcome Run(const KDNHostScriptLine& iLine);
};

#endif
