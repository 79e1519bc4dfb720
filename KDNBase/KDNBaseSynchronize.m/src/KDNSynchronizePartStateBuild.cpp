// Building the structure of a part: its part number, main node, auxiliary
// and child nodes, referenced files and the status of its transaction.

#include "KDNSynchronizePartState.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNTraceUtil.h"

HRESULT KDNSynchronizePartState::BuildStructure(const CATIProduct_var& spIProductOnMainPsnNode,
                                                const CATIEditor_var& spIEditorOnCatDrw, unsigned char bLoad) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::BuildStructure");
  KDN_CHECK_ASSERT(!!spIProductOnMainPsnNode != !!spIEditorOnCatDrw);
  CATUnicodeString usPartNumber;
  if (!!spIProductOnMainPsnNode) {
    usPartNumber = spIProductOnMainPsnNode->GetPartNumber();
    if (usPartNumber.IsNull()) {
      if (bLoad) return KDNErrorUtil::AssertionFailedReturn("!usPartNumber.IsNull()", __FILE__, __LINE__);
      KDN_TRACE("no part number on '", KDNTraceUtil::GetNodeString(spIProductOnMainPsnNode), "'");
    }
  }
  m_spIProductOnMainPsnNode = spIProductOnMainPsnNode;
  m_spIEditorOnCatDrw = spIEditorOnCatDrw;
  m_usPartNumber = usPartNumber;
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::RebuildStructure() { return E_NOTIMPL; }

HRESULT KDNSynchronizePartState::LoadDirectChildNodes() { return E_NOTIMPL; }

HRESULT KDNSynchronizePartState::GetPartNumberFromMainPsnNode(const CATIProduct_var&, CATUnicodeString*,
                                                              unsigned char) {
  return E_NOTIMPL;
}

HRESULT KDNSynchronizePartState::GetPartNumberFromDrwNode(const CATIEditor_var&, CATUnicodeString*) {
  return E_NOTIMPL;
}
