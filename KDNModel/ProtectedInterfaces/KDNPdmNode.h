#ifndef KDNPdmNode_h
#define KDNPdmNode_h
// The late type "KDNPdmNode" (base late type "KDNNode"), base of the PDM object
// and relation nodes; it has no instances of its own.

#include "KDNNode.h"

class KDNPdmNode : public KDNNode {
  CATDeclareClass;

 public:
  KDNPdmNode();
  ~KDNPdmNode() override;
};

#endif
