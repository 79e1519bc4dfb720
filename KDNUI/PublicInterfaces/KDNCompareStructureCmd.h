#ifndef KDNCompareStructureCmd_h
#define KDNCompareStructureCmd_h
// The comparison of two structures shown in PDM windows: the node the user
// copied beforehand (the rep-node clipboard) against the node selected when
// the command starts. The result is a difference tree in a new PDM window
// of the compare-structure kind, below a root for the selected node:
// instances found only below the selected node are the additional ones,
// those found only below the copied node's counterpart (the node showing
// its PDM object as a root of a regular PDM window) the missing ones,
// instances of the same part in another version and, when the schema's
// kdnCompareStructureWindow asks for it, the identical ones, each in its
// colour.
//
// Nothing copied, more than one node copied, or not exactly one object node
// selected (relation nodes do not count): an information and no window.
// Made by class name ("KDNCompareStructureCmd") from the PDM window's
// context menu. Main thread only.

#include "KDNCmd.h"
#include "KDNIRepNode.h"

class KDNCompareStructureCmd : public KDNCmd {
 public:
  KDNCompareStructureCmd();
  ~KDNCompareStructureCmd() override;

  HRESULT Execute() override;
  // The tree node that shows the clipboard node's PDM object as a root in a
  // regular PDM window (the last one found), other than the clipboard node
  // itself; the information "SelectRootNodes" when there is none.
  HRESULT GetRepNodeInOriginalWindow(const KDNIRepNode_var& spIRepNodeOnClipboardNode,
                                     KDNIRepNode_var* pspIRepNodeInOriginalWindow);
};

#endif
