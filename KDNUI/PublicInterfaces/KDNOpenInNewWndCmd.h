#ifndef KDNOpenInNewWndCmd_h
#define KDNOpenInNewWndCmd_h
// The open-in-new-window command: the PDM objects selected in a PDM window,
// with the tree shown below each of them, copied into a new PDM window of
// their own. Nothing is sent to the PDM server: the new window is built from
// the session's PDM graph and the source window's trees, which stay as they
// were. Relation nodes of the selection are left out; with nothing (or only
// relations) selected the new window opens empty.
//
// Made by class name ("KDNOpenInNewWndCmd") from the PDM window's context
// entry. Runs as a command and ends itself; a failure after the new window
// opened leaves that window open. Main thread only.

#include "KDNCmd.h"

class KDNOpenInNewWndCmd : public KDNCmd {
 public:
  KDNOpenInNewWndCmd();
  ~KDNOpenInNewWndCmd() override;
  KDNOpenInNewWndCmd(const KDNOpenInNewWndCmd&) = delete;
  KDNOpenInNewWndCmd& operator=(const KDNOpenInNewWndCmd&) = delete;

  HRESULT Execute() override;
};

#endif
