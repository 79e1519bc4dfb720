// The identity of a tree node (its rep key, the default-node test, the look-up
// of its own key in its container) and its bindings to its container and to
// the frame window that shows it.

#include <string>

#include "CATFrmWindow.h"
#include "KDNDebugUtil.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"

namespace {

// The rep keys of the default root node's tree nodes begin with this.
const char* const kRepNodeDefaultNodePrefix = "DEFAULT_ROOT_NODE-Rep-";

// The key of a node through its node attributes.
HRESULT RepNodeKeyOf(const CATBaseUnknown_var& spNode, CATUnicodeString* pusKey) {
  // Converting the handle asks the node for its attributes interface; a node that does not offer
  // it gives a null handle, which the next check catches before GetKey is called through it.
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::RepNodeKeyOf");
  KDNINodeAttributes_var spINodeAttributes(spNode);
  KDN_CHECK_VAR(spINodeAttributes);
  HRESULT hr = spINodeAttributes->GetKey(pusKey);
  KDN_CHECK_HR(hr, "spINodeAttributes->GetKey");
  KDN_RETURN_OK;
}

}  // namespace

// The key is asked of the node attributes of the implementing object on each call and not kept
// here, so a changed key is seen at once. The caller must pass a non-null string; GetRepNodeKey
// checks its own argument before it comes here.
HRESULT KDNERepNodeOnRepNode::ReadOwnKey(CATUnicodeString* pusKey) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::ReadOwnKey");
  KDNINodeAttributes_var spINodeAttributesOnThis(GetImpl());
  KDN_CHECK_VAR(spINodeAttributesOnThis);
  HRESULT hr = spINodeAttributesOnThis->GetKey(pusKey);
  KDN_CHECK_HR(hr, "spINodeAttributesOnThis->GetKey");
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::GetRepNodeKey(CATUnicodeString* pusRepNodeKey) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetRepNodeKey");
  KDN_CHECK_ASSERT(pusRepNodeKey != NULL);
  HRESULT hr = ReadOwnKey(pusRepNodeKey);
  KDN_CHECK_HR(hr, "ReadOwnKey");
  KDN_RETURN_OK;
}

// Compares the key texts and not the objects: two different node objects whose keys are equal
// count as the same rep node.
HRESULT KDNERepNodeOnRepNode::HasSameRepNodeKey(const KDNIRepNode_var& spIRepNodeOnOtherNode,
                                                CATBoolean* pbSameRepNodeKey) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::HasSameRepNodeKey");
  KDN_CHECK_VAR(spIRepNodeOnOtherNode);
  KDN_CHECK_ASSERT(pbSameRepNodeKey != NULL);
  // The flag is written after both keys were read, so the caller's value stands until then.
  CATUnicodeString usKey, usOtherKey;
  HRESULT hr = ReadOwnKey(&usKey);
  KDN_CHECK_HR(hr, "ReadOwnKey");
  hr = RepNodeKeyOf(spIRepNodeOnOtherNode, &usOtherKey);
  KDN_CHECK_HR(hr, "RepNodeKeyOf");
  *pbSameRepNodeKey = usKey == usOtherKey ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// A pure prefix test on the node's own key. "DEFAULT_ROOT_NODE-Rep-7" begins with the 22 units of
// the prefix and gives TRUE; "DEFAULT_ROOT_NODE" has 17 units and gives FALSE.
HRESULT KDNERepNodeOnRepNode::IsRepDefaultNode(CATBoolean* pbIsRepDefaultNode) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::IsRepDefaultNode");
  // Checked, although the callers always pass a flag: a null one would crash.
  KDN_CHECK_ASSERT(pbIsRepDefaultNode != NULL);
  *pbIsRepDefaultNode = FALSE;
  // The flag is already FALSE here, so a key that cannot be read leaves the node as not the
  // default one.
  CATUnicodeString usKey;
  HRESULT hr = ReadOwnKey(&usKey);
  KDN_CHECK_HR(hr, "ReadOwnKey");
  // The prefix is made once and compared in place, without a copy of the
  // key's beginning: every tree update asks this of its start nodes.
  static const CATUnicodeString usPrefix(kRepNodeDefaultNodePrefix);
  const std::u16string& KeyUnits = usKey.GetUnits();
  const std::u16string& PrefixUnits = usPrefix.GetUnits();
  // A key equal to the prefix, with nothing behind it, passes too. The length test spares the
  // comparison for shorter keys.
  if (KeyUnits.size() >= PrefixUnits.size() && KeyUnits.compare(0, PrefixUnits.size(), PrefixUnits) == 0)
    *pbIsRepDefaultNode = TRUE;
  KDN_RETURN_OK;
}

// The container must have been bound with SetRepNodeContainer first. What comes back is the node
// the container files under this key, which need not be this object; the flag tells whether there
// is one.
HRESULT KDNERepNodeOnRepNode::GetRepNodeByKey(KDNIRepNode_var* pspIRepNode, CATBoolean* pbNodeExists) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetRepNodeByKey");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  KDN_CHECK_ASSERT(pbNodeExists != NULL);
  KDN_CHECK_VAR(m_spIRepNodeCont);
  CATUnicodeString usKey;
  HRESULT hr = ReadOwnKey(&usKey);
  KDN_CHECK_HR(hr, "ReadOwnKey");
  hr = m_spIRepNodeCont->GetRepNodeByKey(usKey, pspIRepNode, pbNodeExists);
  KDN_CHECK_HR(hr, "m_spIRepNodeCont->GetRepNodeByKey");
  KDN_RETURN_OK;
}

// A null container is refused, so this call can replace the binding but not clear it.
HRESULT KDNERepNodeOnRepNode::SetRepNodeContainer(const KDNIRepNodeCont_var& spIRepNodeCont) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::SetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  m_spIRepNodeCont = spIRepNodeCont;
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::GetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetRepNodeContainer");
  KDN_CHECK_ASSERT(pspIRepNodeCont != NULL);
  KDN_CHECK_VAR(m_spIRepNodeCont);
  *pspIRepNodeCont = m_spIRepNodeCont;
  KDN_RETURN_OK;
}

// Goes through GetRepNodeContainer so that an unbound node is caught there and GetId is not called
// through a null handle.
HRESULT KDNERepNodeOnRepNode::GetContainerId(int* piContainerId) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetContainerId");
  KDNIRepNodeCont_var spIRepNodeCont;
  HRESULT hr = GetRepNodeContainer(&spIRepNodeCont);
  KDN_CHECK_HR(hr, "GetRepNodeContainer");
  hr = spIRepNodeCont->GetId(piContainerId);
  KDN_CHECK_HR(hr, "spIRepNodeCont->GetId");
  KDN_RETURN_OK;
}

// Stores the plain pointer without taking a reference, so the binding does not keep the window
// alive. Null is accepted and clears the binding, after which the two getters below return E_FAIL.
HRESULT KDNERepNodeOnRepNode::SetFrmWindowPtr(CATFrmWindow* pFrmWindow) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::SetFrmWindowPtr");
  m_pFrmWindow = pFrmWindow;
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::GetFrmWindowPtr(CATFrmWindow** ppFrmWindow) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetFrmWindowPtr");
  KDN_CHECK_ASSERT(ppFrmWindow != NULL);
  // The caller must start with a null pointer, so that a pointer it already holds is not
  // overwritten.
  KDN_CHECK_ASSERT(*ppFrmWindow == NULL);
  // Having no window is an ordinary state, for instance for a node of the query dialog;
  // FrmWindowPtrExists answers the same question without a failure code.
  if (!m_pFrmWindow) return E_FAIL;
  *ppFrmWindow = m_pFrmWindow;
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::FrmWindowPtrExists(CATBoolean* pbFrmWindowPtrExists) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::FrmWindowPtrExists");
  KDN_CHECK_ASSERT(pbFrmWindowPtrExists != NULL);
  *pbFrmWindowPtrExists = m_pFrmWindow ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// The editor is not stored here but asked of the bound window on each call, and handed on as the
// window returns it.
HRESULT KDNERepNodeOnRepNode::GetFrmEditorPtr(CATFrmEditor** ppFrmEditor) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetFrmEditorPtr");
  KDN_CHECK_ASSERT(ppFrmEditor != NULL);
  KDN_CHECK_ASSERT(*ppFrmEditor == NULL);
  if (!m_pFrmWindow) return E_FAIL;
  *ppFrmEditor = m_pFrmWindow->GetEditor();
  KDN_RETURN_OK;
}
