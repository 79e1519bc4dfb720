#ifndef KDNTempOpenCmd_h
#define KDNTempOpenCmd_h
// The temporary open: the CATIA file of a PDM object opened for viewing,
// apart from the session's regular loads. It is the open command in the
// temporary-download mode of the load base (KDNLoadCmd.h) from its
// construction to its end: its files are fetched through a folder
// <prefix><n> of its own in the exchange folder, opened as
// <prefix><n>_<file name> from the exchange folder, and neither recorded in
// the download record nor registered in the load registry; n is the
// session's next add-temporary number (shared with the add-temporary
// command), the prefix the schema's add-temporary prefix ("TMP": TMP3_). The
// folder goes when the command is destroyed (not while tracing is on); the
// prefixed files stay, since the documents opened from them stay open.
//
// Made by class name ("KDNTempOpenCmd"): with a header's argument (or none)
// it opens the node selected in the current PDM window and runs as a
// command; with a dialog's KDNCmdCreationArgs it takes the record's node and
// its run-as-command flag. Made by code (the add-temporary-to-CATIA command):
// not run as a command, the creator calls Execute and ends it. Main thread
// only.

#include "KDNIRepNode.h"
#include "KDNOpenCmd.h"

class KDNTempOpenCmd : public KDNOpenCmd {
  CATDeclareClass;

 public:
  // As a header makes it: the selected node, run as a command.
  explicit KDNTempOpenCmd(const char* iName = "KDNTempOpenCmd");
  // Made by code on the start node (null: the selection).
  KDNTempOpenCmd(const KDNIRepNode_var& spIRepNodeOnStartNode, const unsigned char& bRunAsCommand,
                 const char* iName = "KDNTempOpenCmd");
  // Removes the temporary folder.
  ~KDNTempOpenCmd() override;
  KDNTempOpenCmd(const KDNTempOpenCmd&) = delete;
  KDNTempOpenCmd& operator=(const KDNTempOpenCmd&) = delete;
};

#endif
