#ifndef KDNNode_h
#define KDNNode_h
// The late type "KDNNode", base of every node of the model (information nodes,
// PDM nodes, tree nodes). Its implementation carries nothing of its own: a
// node's data and behaviour come from the extensions of its late type and of
// the base late types. Nodes are made by name (CATInstantiateComponent) and
// reached through their interfaces only.
//
// CATBaseUnknown is a virtual base, as it is for the interfaces, so that a
// derived implementation may implement interfaces itself.

#include "CATMetaClass.h"
#include "KDNNodePool.h"

class KDNNode : public virtual CATBaseUnknown {
  CATDeclareClass;
  KDN_NODE_POOL_OPERATORS

 public:
  KDNNode();
  ~KDNNode() override;

 private:
  KDNNode(const KDNNode&) = delete;
  KDNNode& operator=(const KDNNode&) = delete;
};

#endif
