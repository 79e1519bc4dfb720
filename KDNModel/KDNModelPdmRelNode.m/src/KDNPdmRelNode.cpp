// The late type "KDNPdmRelNode" and its factory.

#include "KDNPdmRelNode.h"

#include <new>

#include "KDNECreateInstanceOnPdmRelNode.h"

// Registers the node type under KDNPdmNode and ties a stateless code extension to it, whose
// CreateInstance allocates one new node per call.
CATImplementClass(KDNPdmRelNode, Implementation, KDNPdmNode, CATNull);
CATImplementClass(KDNECreateInstanceOnPdmRelNode, CodeExtension, CATBaseUnknown, KDNPdmRelNode);
CATImplementBOA(CATICreateInstance, KDNECreateInstanceOnPdmRelNode);

KDNPdmRelNode::KDNPdmRelNode() {}

KDNPdmRelNode::~KDNPdmRelNode() {}

KDNECreateInstanceOnPdmRelNode::KDNECreateInstanceOnPdmRelNode() {}

KDNECreateInstanceOnPdmRelNode::~KDNECreateInstanceOnPdmRelNode() {}

HRESULT KDNECreateInstanceOnPdmRelNode::CreateInstance(void** oppv) {
  if (!oppv) return E_POINTER;
  // With nothrow, a failed allocation gives null, so it leaves as E_OUTOFMEMORY with *oppv
  // unchanged.
  KDNPdmRelNode* pNode = new (std::nothrow) KDNPdmRelNode();
  if (!pNode) return E_OUTOFMEMORY;
  *oppv = static_cast<CATBaseUnknown*>(pNode);
  // No Release here: the new node's initial reference passes to the caller.
  return S_OK;
}
