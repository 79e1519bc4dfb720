// The late type "KDNNode" and its factory.

#include "KDNNode.h"

#include <new>

#include "KDNECreateInstanceOnNode.h"

CATImplementClass(KDNNode, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(KDNECreateInstanceOnNode, CodeExtension, CATBaseUnknown, KDNNode);
CATImplementBOA(CATICreateInstance, KDNECreateInstanceOnNode);

KDNNode::KDNNode() {}

KDNNode::~KDNNode() {}

KDNECreateInstanceOnNode::KDNECreateInstanceOnNode() {}

KDNECreateInstanceOnNode::~KDNECreateInstanceOnNode() {}

HRESULT KDNECreateInstanceOnNode::CreateInstance(void** oppv) {
  if (!oppv) return E_POINTER;
  KDNNode* pNode = new (std::nothrow) KDNNode();
  if (!pNode) return E_OUTOFMEMORY;
  *oppv = static_cast<CATBaseUnknown*>(pNode);
  return S_OK;
}
