#ifndef KDNInfoNode_h
#define KDNInfoNode_h
// The late type "KDNInfoNode" (base late type "KDNNode"): information nodes.

#include "KDNNode.h"

class KDNInfoNode : public KDNNode {
  CATDeclareClass;

 public:
  KDNInfoNode();
  ~KDNInfoNode() override;
};

#endif
