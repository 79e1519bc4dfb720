#ifndef KDNHighlightCmd_h
#define KDNHighlightCmd_h
// The highlight command: the tree nodes selected in a PDM window are
// highlighted where CATIA shows them (their product instances, in the
// window that holds them), or, without such a selection, the products
// selected in CATIA's product tree are highlighted in a PDM window (their
// product-structure nodes in BOM mode, else their CATIA-file nodes). It
// changes only highlight sets, the current window and the view's centre;
// when nothing could be found it says so.
//
// Made by class name ("KDNHighlightCmd") from the context entries of the
// PDM window and of the product tree. Main thread only.

#include "KDNCmd.h"

class KDNHighlightCmd : public KDNCmd {
 public:
  KDNHighlightCmd();
  ~KDNHighlightCmd() override;
  KDNHighlightCmd(const KDNHighlightCmd&) = delete;
  KDNHighlightCmd& operator=(const KDNHighlightCmd&) = delete;

  HRESULT Execute() override;

 protected:
  unsigned char CheckCachedCatiaAttributes() override;
};

#endif
