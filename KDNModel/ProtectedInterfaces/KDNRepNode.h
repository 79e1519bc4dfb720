#ifndef KDNRepNode_h
#define KDNRepNode_h
// The late type "KDNRepNode" (base late type "KDNNode"): one tree node of a
// PDM window, standing for one PDM object or relation node. The
// implementation carries nothing of its own; the tree node's state lives in
// its data extension (KDNIRepNode), its key and XML element in its node
// attributes, its links to its PDM node ("PdmToRep") and to its parent and
// children ("RepToRep") in its node relations. Tree nodes are made only by
// the tree-node container of their window, by name.

#include "KDNNode.h"

class KDNRepNode : public KDNNode {
  CATDeclareClass;

 public:
  KDNRepNode();
  ~KDNRepNode() override;
};

#endif
