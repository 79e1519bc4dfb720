#ifndef KDNPdmObjNode_h
#define KDNPdmObjNode_h
// The late type "KDNPdmObjNode" (base late type "KDNPdmNode"): PDM object nodes.

#include "KDNPdmNode.h"

class KDNPdmObjNode : public KDNPdmNode {
  CATDeclareClass;

 public:
  KDNPdmObjNode();
  ~KDNPdmObjNode() override;
};

#endif
