#ifndef KDNHostServe_h
#define KDNHostServe_h
// The host serving its session to programs outside it:
//
//   serve [SECONDS]
//
// keeps the session (logged in by the lines before) running with its
// backbone receiver declared on the bus (the folder of KDN_BACKBONE_BUS),
// so that a sender started elsewhere reaches it, until the host is told to
// stop (SIGTERM or SIGINT) or SECONDS (default 600, at most 3600) have
// passed. What the requests do is printed as the user would see it while
// the host serves. Without a running receiver the action fails.

#include <functional>
#include <iosfwd>

#include "KDNHostSession.h"

struct KDNHostScriptLine;

class KDNHostServe {
 public:
  // iSettle prints what the loop did meanwhile.
  static KDNHostOutcome Run(const KDNHostScriptLine& iLine, std::ostream& out,
                            const std::function<void(std::ostream&)>& iSettle);
};

#endif
