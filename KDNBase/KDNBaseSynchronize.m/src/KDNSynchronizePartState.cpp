// The frame of a part synchronisation state: its main node and its flags.

#include "KDNSynchronizePartState.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNTraceUtil.h"

KDNSynchronizePartState::KDNSynchronizePartState(KDNIPdmUpdCtx_var spIPdmUpdCtx, unsigned char bUseBomPartStructure)
    : m_spIPdmUpdCtx(spIPdmUpdCtx),
      m_bUseBomPartStructure(bUseBomPartStructure),
      m_bDuplicateStructureContext(FALSE) {}

KDNSynchronizePartState::~KDNSynchronizePartState() = default;

HRESULT KDNSynchronizePartState::BuildStructure(const CATIProduct_var& spIProductOnMainPsnNode,
                                                const CATIEditor_var& spIEditorOnCatDrw,
                                                unsigned char bPartNumberRequired) {
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::BuildStructure");
  KDN_CHECK_ASSERT(!!spIProductOnMainPsnNode != !!spIEditorOnCatDrw);
  CATUnicodeString usPartNumber;
  if (!!spIProductOnMainPsnNode) {
    usPartNumber = spIProductOnMainPsnNode->GetPartNumber();
    if (usPartNumber.IsNull()) {
      if (bPartNumberRequired) return KDNErrorUtil::AssertionFailedReturn("!usPartNumber.IsNull()", __FILE__, __LINE__);
      KDN_TRACE("no part number on '", KDNTraceUtil::GetNodeString(spIProductOnMainPsnNode), "'");
    }
  }
  m_spIProductOnMainPsnNode = spIProductOnMainPsnNode;
  m_spIEditorOnCatDrw = spIEditorOnCatDrw;
  m_usMainNodePartNumber = usPartNumber;
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::SetContextInformation(unsigned char bDuplicateStructureContext) {
  m_bDuplicateStructureContext = bDuplicateStructureContext;
  KDN_RETURN_OK;
}
