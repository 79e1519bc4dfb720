#ifndef KDNHostProducts_h
#define KDNHostProducts_h
// What the user does in CATIA's product tree:
//
//   select [more] product DOC PATH
//                  clicks the product at PATH of the document DOC (its file
//                  name or path; PATH "." for the root, else the instance
//                  names from the root joined by "/", as "edit product"
//                  takes it): the document's window becomes the current one
//                  and its selection holds the path to the product ("more":
//                  the product is added to the selection, a control click);
//                  the product tree's commands ("header ID") then work on
//                  the selected products
//
// (KDNHostScript checks the words, KDNHostInteractive dispatches the verb.)

#include <iosfwd>
#include <string>
#include <vector>

#include "KDNHostSession.h"

struct KDNHostScriptLine;

class KDNHostProducts {
 public:
  static bool IsProductLine(const std::string& iVerb, const std::vector<std::string>& iArguments);
  // What is wrong with its words ("" when nothing).
  static std::string CheckLine(const std::string& iVerb, const std::vector<std::string>& iArguments);
  static KDNHostOutcome Run(const KDNHostScriptLine& iLine, std::ostream& out);
};

#endif
