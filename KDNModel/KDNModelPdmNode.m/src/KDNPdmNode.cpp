// The late type "KDNPdmNode" and its factory.

#include "KDNPdmNode.h"

#include <new>

#include "KDNECreateInstanceOnPdmNode.h"

CATImplementClass(KDNPdmNode, Implementation, KDNNode, CATNull);
// Ties the factory to the late type, so that a node can be created through CATICreateInstance by
// its type name.
CATImplementClass(KDNECreateInstanceOnPdmNode, CodeExtension, CATBaseUnknown, KDNPdmNode);
CATImplementBOA(CATICreateInstance, KDNECreateInstanceOnPdmNode);

KDNPdmNode::KDNPdmNode() {}

KDNPdmNode::~KDNPdmNode() {}

KDNECreateInstanceOnPdmNode::KDNECreateInstanceOnPdmNode() {}

KDNECreateInstanceOnPdmNode::~KDNECreateInstanceOnPdmNode() {}

HRESULT KDNECreateInstanceOnPdmNode::CreateInstance(void** oppv) {
  if (!oppv) return E_POINTER;
  // Nothrow turns a failed allocation into a return code; the caller's pointer is then left unset.
  KDNPdmNode* pNode = new (std::nothrow) KDNPdmNode();
  if (!pNode) return E_OUTOFMEMORY;
  *oppv = static_cast<CATBaseUnknown*>(pNode);
  return S_OK;
}
