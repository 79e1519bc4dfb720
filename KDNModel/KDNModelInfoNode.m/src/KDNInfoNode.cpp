// The late type "KDNInfoNode" and its factory.

#include "KDNInfoNode.h"

#include <new>

#include "KDNECreateInstanceOnInfoNode.h"

CATImplementClass(KDNInfoNode, Implementation, KDNNode, CATNull);
CATImplementClass(KDNECreateInstanceOnInfoNode, CodeExtension, CATBaseUnknown, KDNInfoNode);
CATImplementBOA(CATICreateInstance, KDNECreateInstanceOnInfoNode);

KDNInfoNode::KDNInfoNode() {}

KDNInfoNode::~KDNInfoNode() {}

KDNECreateInstanceOnInfoNode::KDNECreateInstanceOnInfoNode() {}

KDNECreateInstanceOnInfoNode::~KDNECreateInstanceOnInfoNode() {}

HRESULT KDNECreateInstanceOnInfoNode::CreateInstance(void** oppv) {
  if (!oppv) return E_POINTER;
  KDNInfoNode* pNode = new (std::nothrow) KDNInfoNode();
  if (!pNode) return E_OUTOFMEMORY;
  *oppv = static_cast<CATBaseUnknown*>(pNode);
  return S_OK;
}
