// The late type "KDNPdmObjNode" and its factory.

#include "KDNPdmObjNode.h"

#include <new>

#include "KDNECreateInstanceOnPdmObjNode.h"

// Registers the late type on top of KDNPdmNode and ties a factory to it as its CATICreateInstance
// implementation, whose CreateInstance makes each new node.
CATImplementClass(KDNPdmObjNode, Implementation, KDNPdmNode, CATNull);
CATImplementClass(KDNECreateInstanceOnPdmObjNode, CodeExtension, CATBaseUnknown, KDNPdmObjNode);
CATImplementBOA(CATICreateInstance, KDNECreateInstanceOnPdmObjNode);

KDNPdmObjNode::KDNPdmObjNode() {}

KDNPdmObjNode::~KDNPdmObjNode() {}

KDNECreateInstanceOnPdmObjNode::KDNECreateInstanceOnPdmObjNode() {}

KDNECreateInstanceOnPdmObjNode::~KDNECreateInstanceOnPdmObjNode() {}

HRESULT KDNECreateInstanceOnPdmObjNode::CreateInstance(void** oppv) {
  if (!oppv) return E_POINTER;
  // nothrow yields null on a failed allocation, so it is reported as an HRESULT, not thrown.
  KDNPdmObjNode* pNode = new (std::nothrow) KDNPdmObjNode();
  if (!pNode) return E_OUTOFMEMORY;
  *oppv = static_cast<CATBaseUnknown*>(pNode);
  return S_OK;
}
