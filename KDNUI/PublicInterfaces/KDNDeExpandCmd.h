#ifndef KDNDeExpandCmd_h
#define KDNDeExpandCmd_h
// The de-expand command of the PDM window's context menu: collapses the
// selected tree nodes, or their children, in the PDM windows. It never asks
// the PDM server and leaves the session's PDM graph as it is.
//
// The mode is read from the schema's "deExpand" element at every run
// ("legacyMode", "onlyChildNodes"; only the value "true" switches one on;
// without a readable schema the legacy mode). Legacy mode: every selected
// node is collapsed itself. Otherwise the children of each selected node are
// collapsed; a node without children is collapsed itself, unless
// "onlyChildNodes" leaves it alone. Collapsing a node asks its tree
// container to de-expand it (a root loses its sub-trees, a relation or the
// relation above an object stops being shown below its parent object).
// The windows whose trees changed are redrawn once at the end of the run.
// An empty selection collapses nothing and succeeds.

#include "KDNCmd.h"
#include "KDNIRepNode.h"

class KDNDeExpandCmd : public KDNCmd {
 public:
  KDNDeExpandCmd();
  ~KDNDeExpandCmd() override;

  // DeExpand; the command ends itself after a success, a failure goes to
  // the framework (the error DeExpand left, else "HResultFailedERR_1001").
  HRESULT Execute() override;

 protected:
  // Runs whatever the cached attributes are: answers FALSE.
  unsigned char CheckCachedCatiaAttributes() override;

 private:
  KDNDeExpandCmd(const KDNDeExpandCmd&) = delete;
  KDNDeExpandCmd& operator=(const KDNDeExpandCmd&) = delete;

  class DeExpandWindows;

  HRESULT DeExpand();
  // The node de-expanded by its tree container, whose window is redrawn at
  // the end of the run.
  static HRESULT Collapse(const KDNIRepNode_var& spIRepNode, DeExpandWindows& ioWindows);
};

#endif
