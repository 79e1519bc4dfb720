#ifndef KDNHostDecoration_h
#define KDNHostDecoration_h
// What CATIA's product tree shows of a document's products:
//
//   dump decoration [DOC]  the product tree of the current window's document,
//                          or of the session document DOC, as the navigator
//                          shows it after a refresh: one line a node, two
//                          blanks more a level, with its text, icon, masks,
//                          short help and marks
//
// (KDNHostDumps checks and dispatches the line.)

#include <iosfwd>
#include <string>

#include "KDNHostSession.h"

class KDNHostDecoration {
 public:
  static KDNHostOutcome Run(const std::string& iDocument, std::ostream& out);
};

#endif
