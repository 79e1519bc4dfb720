#ifndef KDNAddTempCmd_h
#define KDNAddTempCmd_h
// The add-temporary command: the structure below a PDM node loaded into the
// session a second time, as temporary copies beside documents of the same
// PDM objects that may already be open. It is the load-all-structure
// command in the temporary-download mode of the load base (KDNLoadCmd.h):
// every file is downloaded under the name prefix <prefix><n>_ through a
// folder <prefix><n> of its own in the exchange folder, n the session's next
// add-temporary number (shared with the temporary open); the folder goes
// with the command.
//
// Made by class name ("KDNAddTempCmd"): with a header's argument (or none)
// it starts at the node selected in the current PDM window and runs as a
// command; with a dialog's KDNCmdCreationArgs it takes the record's node and
// its run-as-command flag. Main thread only.

#include "KDNIRepNode.h"
#include "KDNLoadAllStructureCmd.h"

class KDNAddTempCmd : public KDNLoadAllStructureCmd {
  CATDeclareClass;

 public:
  // As a header makes it: the selected node, run as a command.
  explicit KDNAddTempCmd(const char* iName = "KDNAddTempCmd");
  // Made by code on the start node.
  KDNAddTempCmd(const KDNIRepNode_var& spIRepNodeOnStartNode, const unsigned char& bRunAsCommand,
                const char* iName = "KDNAddTempCmd");
  ~KDNAddTempCmd() override;
  KDNAddTempCmd(const KDNAddTempCmd&) = delete;
  KDNAddTempCmd& operator=(const KDNAddTempCmd&) = delete;
};

#endif
