#ifndef KDNCheckCadLinksCmd_h
#define KDNCheckCadLinksCmd_h
// The check of the CATIA links of the document the user works on against
// PDM: which linked documents were loaded from PDM, which are in PDM without
// having been loaded from there, and which could not be opened (the
// information list says so, KDNUserInterfaceUtil::ShowCadLinkInfo). The
// command picks the document of the current window: a part's or drawing's
// own document (the check may close its window), for a product window the
// document of the UI-active product's reference (the window stays). Any
// other window, or none, checks nothing.
//
// Made by class name ("KDNCheckCadLinksCmd") from the part and drawing
// workbench's header. Main thread only.

#include "KDNCmd.h"

class KDNCheckCadLinksCmd : public KDNCmd {
 public:
  KDNCheckCadLinksCmd();
  ~KDNCheckCadLinksCmd() override;

  HRESULT Execute() override;
};

#endif
