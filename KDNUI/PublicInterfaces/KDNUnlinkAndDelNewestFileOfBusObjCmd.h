#ifndef KDNUnlinkAndDelNewestFileOfBusObjCmd_h
#define KDNUnlinkAndDelNewestFileOfBusObjCmd_h
// The unlink-and-delete-newest-file command: removes the selected relations
// of a PDM window on the PDM server ("delete") and then deletes the newest
// file of each business object at their far ends ("delNewestFileOfBusObj").
//
// Made by the PDM window's context header; it works on the selected
// relation nodes and on the relations above selected object nodes. Objects
// that are not at their latest version, or whose version cannot be read,
// keep their files (an information names them); their relations are
// unlinked all the same. The one confirmation lists every relation that
// goes and every object whose newest file goes. The newest files are
// deleted only after the unlink succeeded: a failed or refused unlink is the
// command's failure, and no file is touched. Without any relation nothing is
// asked or sent. The command ends itself on every exit.

#include "KDNCmd.h"

class KDNUnlinkAndDelNewestFileOfBusObjCmd : public KDNCmd {
 public:
  // Asks CATIA to activate the command.
  KDNUnlinkAndDelNewestFileOfBusObjCmd();
  ~KDNUnlinkAndDelNewestFileOfBusObjCmd() override;

  HRESULT Execute() override;

 private:
  KDNUnlinkAndDelNewestFileOfBusObjCmd(const KDNUnlinkAndDelNewestFileOfBusObjCmd&) = delete;
  KDNUnlinkAndDelNewestFileOfBusObjCmd& operator=(const KDNUnlinkAndDelNewestFileOfBusObjCmd&) = delete;
};

#endif
