#ifndef KDNAboutCmd_h
#define KDNAboutCmd_h
// The about command: writes the type information of the selected product
// nodes to the trace and opens the about box, which then closes by itself.
// The test macro that development builds could run from here
// (KDN_TEST_SCRIPT_FUNCTIONALITY) is not part of this program: the variable
// is only traced.

#include "KDNCmd.h"

class KDNAboutCmd : public KDNCmd {
 public:
  KDNAboutCmd();
  ~KDNAboutCmd() override;

  HRESULT Execute() override;

  // The trace of the selected product nodes: a heading, then one line per
  // node with its type, component name and feature type. A selected
  // object that is not a product node ends the listing with the null-handle
  // error.
  HRESULT PrintSelectedNodesInformation();
};

#endif
