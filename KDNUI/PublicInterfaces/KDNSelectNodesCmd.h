#ifndef KDNSelectNodesCmd_h
#define KDNSelectNodesCmd_h
// The select-nodes command of the PDM window's context menu: opens the
// select-nodes dialog (KDNSelectNodesDialog, schema form "SelectChildNodes")
// for the whole tree of the picked node, that is below its root, with the
// part-number prefix field filled with the CATIA part number of the picked
// node's PDM object. Two picked nodes are refused ("NoMultiSelect_1037"); a
// picked object without part number, or a schema without the form, ends the
// command without a dialog.
//
// Made by class name ("KDNSelectNodesCmd") from the header
// KDNPdmWksCtxSelectNodesCmdHdr; runs as a command and ends itself once the
// dialog is shown. Main thread only.

#include "KDNCmd.h"

class KDNSelectNodesCmd : public KDNCmd {
 public:
  KDNSelectNodesCmd();
  ~KDNSelectNodesCmd() override;
  KDNSelectNodesCmd(const KDNSelectNodesCmd&) = delete;
  KDNSelectNodesCmd& operator=(const KDNSelectNodesCmd&) = delete;

  HRESULT Execute() override;
};

#endif
