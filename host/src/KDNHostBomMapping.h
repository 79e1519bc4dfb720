#ifndef KDNHostBomMapping_h
#define KDNHostBomMapping_h
// What the host adds to the interactive session for the mapping of a CAD
// structure onto its parts' bill of materials, the one the align-CAD-and-BOM
// dialog builds and its child and action dialogs change, and the next update
// sends:
//
//   dump mapping    prints the process's mapping: the root it is built for and
//                   whether the user confirmed it, then one block per product
//                   (its part, its state as the align dialog shows it) with
//                   its CATIA children and the decisions on its BOM lines
//
// (KDNHostScript checks the words, KDNHostInteractive dispatches the verb.)

#include <iosfwd>
#include <string>
#include <vector>

#include "KDNHostSession.h"

struct KDNHostScriptLine;

class KDNHostBomMapping {
 public:
  // Whether the line is the action above.
  static bool IsBomMappingLine(const std::string& iVerb, const std::vector<std::string>& iArguments);
  // What is wrong with its words ("" when nothing).
  static std::string CheckLine(const std::vector<std::string>& iArguments);
  static KDNHostOutcome Run(const KDNHostScriptLine& iLine, std::ostream& out);
};

#endif
