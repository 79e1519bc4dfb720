#ifndef KDNPdmRelNode_h
#define KDNPdmRelNode_h
// The late type "KDNPdmRelNode" (base late type "KDNPdmNode"): PDM relation nodes.

#include "KDNPdmNode.h"

class KDNPdmRelNode : public KDNPdmNode {
  CATDeclareClass;

 public:
  KDNPdmRelNode();
  ~KDNPdmRelNode() override;
};

#endif
