// The late type "KDNRepNode", its factory, the construction and destruction
// of its data extension, the node colour and the two KDNINode answers.

#include "KDNRepNode.h"

#include <new>

#include "KDNDebugUtil.h"
#include "KDNECreateInstanceOnRepNode.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"

CATImplementClass(KDNRepNode, Implementation, KDNNode, CATNull);
CATImplementClass(KDNECreateInstanceOnRepNode, CodeExtension, CATBaseUnknown, KDNRepNode);
CATImplementBOA(CATICreateInstance, KDNECreateInstanceOnRepNode);
CATImplementClass(KDNERepNodeOnRepNode, DataExtension, CATBaseUnknown, KDNRepNode);
CATImplementBOA(KDNIRepNode, KDNERepNodeOnRepNode);

// ---- the late type and its factory ----

KDNRepNode::KDNRepNode() {}

KDNRepNode::~KDNRepNode() {}

KDNECreateInstanceOnRepNode::KDNECreateInstanceOnRepNode() {}

KDNECreateInstanceOnRepNode::~KDNECreateInstanceOnRepNode() {}

HRESULT KDNECreateInstanceOnRepNode::CreateInstance(void** oppv) {
  if (!oppv) return E_POINTER;
  KDNRepNode* pNode = new (std::nothrow) KDNRepNode();
  if (!pNode) return E_OUTOFMEMORY;
  *oppv = static_cast<CATBaseUnknown*>(pNode);
  return S_OK;
}

// ---- the extension ----

KDNERepNodeOnRepNode::KDNERepNodeOnRepNode()
    : m_pFrmWindow(NULL),
      m_bMarkForRemoval(FALSE),
      m_QueryDlgCtxMenuInfoSetHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                 KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_SMALL)),
      m_QueryDlgCtxSubMenuInfoSetHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                    KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_SMALL)),
      m_PdmWndCtxMenuInfoSetHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                               KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_SMALL)),
      m_PdmWndCtxSubMenuInfoSetHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                  KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_SMALL)),
      m_bUseCachedDataAtUpdate(TRUE),
      m_bIsMarked(FALSE),
      m_NodeColor(0),
      m_bRefreshIcon(FALSE) {}

KDNERepNodeOnRepNode::~KDNERepNodeOnRepNode() {
  // The window is not the node's: only the pointer goes. The node is not
  // unlinked here; its container does that when it removes the node.
  m_pFrmWindow = NULL;
  // The sets own their values.
  KDNHashTableUtil::RemoveAll(&m_PdmWndCtxSubMenuInfoSetHt, 1);
  KDNHashTableUtil::RemoveAll(&m_PdmWndCtxMenuInfoSetHt, 1);
  KDNHashTableUtil::RemoveAll(&m_QueryDlgCtxSubMenuInfoSetHt, 1);
  KDNHashTableUtil::RemoveAll(&m_QueryDlgCtxMenuInfoSetHt, 1);
}

HRESULT KDNERepNodeOnRepNode::GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) {
  return KDNENodeOnNode::GetNodeDescriptionString(pusNodeDescriptionString);
}

HRESULT KDNERepNodeOnRepNode::GetPdmClass(CATUnicodeString* pusPdmClass) {
  return KDNENodeOnNode::GetPdmClass(pusPdmClass);
}

// ---- node colour: plain accessors ----

void KDNERepNodeOnRepNode::SetNodeColor(int iNodeColor) { m_NodeColor = iNodeColor; }

int KDNERepNodeOnRepNode::GetNodeColor() { return m_NodeColor; }

// ---- the icon-refresh flag, read by the navigator ----

HRESULT KDNERepNodeOnRepNode::GetRefreshIcon(CATBoolean* pbRefreshIcon) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetRefreshIcon");
  KDN_CHECK_ASSERT(pbRefreshIcon != NULL);
  *pbRefreshIcon = m_bRefreshIcon;
  KDN_RETURN_OK;
}
