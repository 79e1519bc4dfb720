#ifndef KDNHostRequestAttrs_h
#define KDNHostRequestAttrs_h
// What the products of a document carry for their next synchronisation with
// PDM:
//
//   dump requestattrs [DOC]  each reference product of the current window's
//                            document, or of the session document DOC, that
//                            holds additional PDM-request attributes or
//                            dialog values: one line a product, its part
//                            number, then its attributes (NAME=VALUE, in name
//                            order) and "dialog values" when it holds any
//
// (KDNHostDumps checks and dispatches the line.)

#include <iosfwd>
#include <string>

#include "KDNHostSession.h"

class KDNHostRequestAttrs {
 public:
  static KDNHostOutcome Run(const std::string& iDocument, std::ostream& out);
};

#endif
