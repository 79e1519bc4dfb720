// The BOM node group: one main product node or one drawing of a part
// synchronisation, with its key; and the group of a drawing.

#include "KDNBomPsnNodeGroup.h"

#include "KDNBomGroupingThrown.h"
#include "CATListPtrKDNSynchronizePartState.h"
#include "CATListValKDNBomPsnNodeGroup.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNStringUtil.h"
#include "KDNSynchronizePartState.h"
#include "KDNTraceUtil.h"

// Describes one unit of a synchronisation, held either as a product node or as a drawing editor,
// and identifies it by file name and BOM flag. The constructors throw when a required interface is
// missing, so code that makes a group needs a handler, as the drawing function at the end has.
// That function makes the group, lets it fill a new part state, and appends group and state to
// their lists only after this has succeeded. Which of the two handles is set decides how the state
// is built.
KDNBomPsnNodeGroup::KDNBomPsnNodeGroup(const CATIProduct_var& spIProductOnMainPsnNode,
                                       unsigned char bUseBomPartStructure)
    : m_bUseBomPartStructure(bUseBomPartStructure) {
  KDN_DEBUG_SCOPE("KDNBomPsnNodeGroup::KDNBomPsnNodeGroup");
  KDN_CHECK_VAR_THROW(spIProductOnMainPsnNode);
  m_usUseBomPartStructure = KDNTraceUtil::GetBooleanString(m_bUseBomPartStructure);
  m_spIProductOnMainPsnNode = spIProductOnMainPsnNode;
  const KDNIPsnNode_var spPsnNodeOnMainNode(spIProductOnMainPsnNode);
  KDN_CHECK_VAR_THROW(spPsnNodeOnMainNode);
  CATUnicodeString usNodeType;
  KDN_CHECK_HR_THROW(spPsnNodeOnMainNode->GetPsnNodeType(&usNodeType, &m_usMainPsnNodeFileName, NULL, NULL),
                     "spPsnNodeOnMainNode->GetPsnNodeType");
  m_usKey = KDNStringUtil::JoinTwo(m_usMainPsnNodeFileName, u'-', m_usUseBomPartStructure);
  CATIProduct_var spIProductOnReference;
  HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnMainPsnNode, &spIProductOnReference, FALSE, FALSE,
                                                   FALSE);
  if (FAILED(hr) || !spIProductOnReference) {
    KDNErrorUtil::ForgetError(hr);
    spIProductOnReference = spIProductOnMainPsnNode;
  }
  m_usMainNodePartNumber = spIProductOnReference->GetPartNumber();
  KDN_TRACE_LINE("KDNBomPsnNodeGroup::KDNBomPsnNodeGroup -> '", m_usMainPsnNodeFileName, "', part number:'",
                 m_usMainNodePartNumber, "', BOM:", m_usUseBomPartStructure, ", key:", m_usKey);
}

// The BOM flag comes from the session, not from the caller. No part number is set for a drawing,
// so GetMainNodePartNumber has none to give.
KDNBomPsnNodeGroup::KDNBomPsnNodeGroup(const CATIEditor_var& spIEditorOnCatDrw)
    : m_bUseBomPartStructure(KDNPdmSessionUtil::UseBomPartStructure()) {
  KDN_DEBUG_SCOPE("KDNBomPsnNodeGroup::KDNBomPsnNodeGroup");
  KDN_CHECK_VAR_THROW(spIEditorOnCatDrw);
  m_usUseBomPartStructure = KDNTraceUtil::GetBooleanString(m_bUseBomPartStructure);
  m_spIEditorOnCatDrw = spIEditorOnCatDrw;
  // Stands in when the file name cannot be read: that failure is traced and forgotten, and the
  // group is still made with a name and a key.
  m_usMainPsnNodeFileName = "Drawing";
  CATUnicodeString usFileName;
  const HRESULT hr = KDNFileUtil::GetFileName(spIEditorOnCatDrw, &usFileName, NULL);
  if (SUCCEEDED(hr)) {
    m_usMainPsnNodeFileName = usFileName;
  } else {
    KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::GetFileName");
    KDNErrorUtil::ForgetError(hr);
  }
  // Has to follow the name lookup, because the key is put together from the final name:
  // "X.CATDrawing" gives "X.CATDrawing-" followed by the flag's text.
  m_usKey = KDNStringUtil::JoinTwo(m_usMainPsnNodeFileName, u'-', m_usUseBomPartStructure);
  KDN_TRACE_LINE("KDNBomPsnNodeGroup::KDNBomPsnNodeGroup -> '", m_usMainPsnNodeFileName, "', BOM:",
                 m_usUseBomPartStructure, ", key:", m_usKey);
}

// Copies are memberwise: a copy has its own strings, while its handles refer to the same product
// or editor as the original.
KDNBomPsnNodeGroup::KDNBomPsnNodeGroup(const KDNBomPsnNodeGroup& iOther) = default;
KDNBomPsnNodeGroup& KDNBomPsnNodeGroup::operator=(const KDNBomPsnNodeGroup& iOther) = default;
KDNBomPsnNodeGroup::~KDNBomPsnNodeGroup() = default;

// Compares the key alone. Two instances of one file with the same BOM flag are equal, and the same
// file with the other flag is a different group; the part number plays no role.
int KDNBomPsnNodeGroup::operator==(const KDNBomPsnNodeGroup& iOther) const { return m_usKey == iOther.m_usKey; }
int KDNBomPsnNodeGroup::operator!=(const KDNBomPsnNodeGroup& iOther) const { return !(*this == iOther); }

// Returns a reference into the group, valid only as long as the group lives and is not assigned
// to.
const CATUnicodeString& KDNBomPsnNodeGroup::GetMainNodePartNumber() const { return m_usMainNodePartNumber; }

HRESULT KDNBomPsnNodeGroup::GetMainPsnNodeFileName(CATUnicodeString* pusMainPsnNodeFileName) const {
  KDN_CHECK_ASSERT(pusMainPsnNodeFileName != NULL);
  *pusMainPsnNodeFileName = m_usMainPsnNodeFileName;
  KDN_RETURN_OK;
}

// Fills a state object that the caller made and still owns, also on failure. A product node takes
// precedence over a drawing, and a group with neither is an error.
HRESULT KDNBomPsnNodeGroup::GetSynchronizePartState(KDNSynchronizePartState* pSynchronizePartState,
                                                    unsigned char bPartNumberRequired) const {
  KDN_DEBUG_SCOPE("KDNBomPsnNodeGroup::GetSynchronizePartState");
  KDN_CHECK_ASSERT(pSynchronizePartState != NULL);
  if (!!m_spIProductOnMainPsnNode) {
    KDN_CHECK_HR(pSynchronizePartState->BuildStructure(m_spIProductOnMainPsnNode, NULL_var, bPartNumberRequired),
                 "pSynchronizePartState->BuildStructure");
    KDN_RETURN_OK;
  }
  KDN_CHECK_VAR(m_spIEditorOnCatDrw);
  // bPartNumberRequired is not used on this path: for a drawing the part number is always
  // required.
  KDN_CHECK_HR(pSynchronizePartState->BuildStructure(NULL_var, m_spIEditorOnCatDrw, TRUE),
               "pSynchronizePartState->BuildStructure");
  KDN_RETURN_OK;
}

// With bSummaryOnly, or for a drawing group, only the one line is written, as a drawing has no
// product node to print.
HRESULT KDNBomPsnNodeGroup::Print(unsigned char bSummaryOnly) const {
  KDN_DEBUG_SCOPE("KDNBomPsnNodeGroup::Print");
  KDN_TRACE_LINE("KDNBomPsnNodeGroup -> '", m_usMainNodePartNumber, "', '", m_usMainPsnNodeFileName, "', BOM:",
                 KDNTraceUtil::GetBooleanString(m_bUseBomPartStructure), ", key:'", m_usKey, "'");
  // The product-node data of the main node, the node alone.
  if (!bSummaryOnly && !!m_spIProductOnMainPsnNode)
    KDN_CHECK_HR(KDNTraceUtil::PrintPsnNodeInformation(KDNIPsnNode_var(m_spIProductOnMainPsnNode), FALSE, 0),
                 "KDNTraceUtil::PrintPsnNodeInformation");
  KDN_RETURN_OK;
}

// Adds one group and one state for the drawing, or neither if a step fails. The entries already in
// the lists are left alone.
HRESULT GetBomPsnNodeGroupInformation(KDNIPdmUpdCtx_var spIPdmUpdCtx, const CATIEditor_var& spIEditorOnCatDrw,
                                      CATListValKDNBomPsnNodeGroup* pBomPsnNodeGroups,
                                      CATListPtrKDNSynchronizePartState* pSynchronizePartStateList) {
  KDN_DEBUG_SCOPE("::GetBomPsnNodeGroupInformation");
  KDN_CHECK_VAR(spIEditorOnCatDrw);
  KDN_CHECK_ASSERT(pBomPsnNodeGroups != NULL);
  KDN_CHECK_ASSERT(pSynchronizePartStateList != NULL);
  try {
    // Made inside the try block because this constructor throws on a missing interface.
    const KDNBomPsnNodeGroup Group(spIEditorOnCatDrw);
    CATUnicodeString usComponentName;
    KDN_CHECK_HR(KDNInfoUtil::GetComponentName(spIEditorOnCatDrw, &usComponentName), "KDNInfoUtil::GetComponentName");
    // Catalogs and CATProcess documents are built without the BOM part structure whatever the
    // session says. This value goes to the state only; the group took its flag from the session
    // when it was made.
    const unsigned char bUseBomPartStructure =
        (usComponentName == "catalog" || usComponentName == "CATProcess") ? FALSE
                                                                           : KDNPdmSessionUtil::UseBomPartStructure();
    // The state is built before the group goes into the list, so that the
    // two lists stay parallel and no state is left without a holder.
    KDNSynchronizePartState* pSynchronizePartState = new KDNSynchronizePartState(spIPdmUpdCtx, bUseBomPartStructure);
    const HRESULT hr = Group.GetSynchronizePartState(pSynchronizePartState, TRUE);
    if (FAILED(hr)) {
      // Until it is appended the state belongs to this function, so it is deleted before the macro
      // below returns the failure.
      delete pSynchronizePartState;
      KDN_CHECK_HR(hr, "BomPsnNodeGroup.GetSynchronizePartState");
    }
    // Both lists grow together: the last group belongs to the last state, and the pointer stays in
    // the state list after this call.
    pBomPsnNodeGroups->Append(Group);
    pSynchronizePartStateList->Append(pSynchronizePartState);
  } catch (CATError::ThrowSmartPtr& Thrown) {
    // Turns the thrown error into a result, so callers need to test only the return value for it.
    return KDNBomGroupingResultOfThrown(Thrown, __FILE__, __LINE__);
  }
  KDN_RETURN_OK;
}
