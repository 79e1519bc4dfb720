#ifndef KDNENodeOnNode_h
#define KDNENodeOnNode_h
// Data extension of the late type "KDNNode" implementing KDNINode: the
// description string and the PDM class of any node. A PDM node answers
// through its KDNIPdmNode, a tree node through its KDNIRepNode; any other
// node answers "?". Both operations ask the node itself, so they give the
// same answer whichever node interface they are reached through; the
// extensions implementing KDNIPdmNode and KDNIRepNode derive from this class
// and keep its two operations.

#include "CATMetaClass.h"
#include "KDNINode.h"
#include "KDNNodePool.h"

class KDNENodeOnNode : public KDNINode {
  CATDeclareClass;
  KDN_NODE_POOL_OPERATORS

 public:
  KDNENodeOnNode();
  ~KDNENodeOnNode() override;

  // The text describing the node (single-line form); "?" when the node is
  // neither a PDM node nor a tree node, or when their answer fails (traced).
  // A null output is an assertion error; otherwise always a success.
  HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) override;
  // The name of the node's PDM class, with the same rules.
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override;

 private:
  KDNENodeOnNode(const KDNENodeOnNode&) = delete;
  KDNENodeOnNode& operator=(const KDNENodeOnNode&) = delete;
};

#endif
