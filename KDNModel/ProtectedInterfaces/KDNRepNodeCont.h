#ifndef KDNRepNodeCont_h
#define KDNRepNodeCont_h
// The late type "KDNRepNodeCont": the tree-node container of one PDM window
// (or of a window-less working set of tree nodes). The implementation
// carries nothing of its own; the container proper is its data extension
// (KDNIRepNodeCont). Made by name only.

#include "CATMetaClass.h"

class KDNRepNodeCont : public virtual CATBaseUnknown {
  CATDeclareClass;

 public:
  KDNRepNodeCont();
  ~KDNRepNodeCont() override;

 private:
  KDNRepNodeCont(const KDNRepNodeCont&) = delete;
  KDNRepNodeCont& operator=(const KDNRepNodeCont&) = delete;
};

#endif
