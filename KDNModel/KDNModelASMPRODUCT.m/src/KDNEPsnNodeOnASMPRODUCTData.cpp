// The small stores of the product node data: the caches' resets, the redraw
// of the node, the messages the PDM server returned for it, the XML of its
// create or attribute dialog, the CATIA data the update retrieved for it, its
// origin and its state marks, and selecting it in its editor.

#include "CATCSO.h"
#include "CATFrmEditor.h"
#include "CATIRedrawEvent.h"
#include "CATPathElement.h"
#include "KDNDebugUtil.h"
#include "KDNEPsnNodeOnASMPRODUCT.h"
#include "KDNErrorUtil.h"
#include "KDNPsnTreeUtil.h"

// ---- caches and redraw ----

HRESULT KDNEPsnNodeOnASMPRODUCT::InvalidateCacheInformation() {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::InvalidateCacheInformation");
  m_bSpecialBehaviorCacheInvalid = TRUE;
  m_bNeedsSpecialBehavior = FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::ResetCachedTypeAndFilename() {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::ResetCachedTypeAndFilename");
  m_uiCachedTypeContextId = 0;
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::Refresh(CATBoolean bIncludeAllChildren) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::Refresh");
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  CATIRedrawEvent_var spIRedrawEventOnThis(spIProductOnThis);
  KDN_CHECK_VAR(spIRedrawEventOnThis);
  spIRedrawEventOnThis->Redraw();
  if (bIncludeAllChildren) {
    CATListValCATBaseUnknown_var* pAllChildren = spIProductOnThis->GetAllChildren("CATIProduct");
    for (int i = 1; pAllChildren && i <= pAllChildren->Size(); i++) {
      CATIRedrawEvent_var spIRedrawEventOnChild((*pAllChildren)[i]);
      if (!!spIRedrawEventOnChild) spIRedrawEventOnChild->Redraw();
    }
    delete pAllChildren;
  }
  KDN_RETURN_OK;
}

// ---- messages from the PDM server ----

HRESULT KDNEPsnNodeOnASMPRODUCT::AddMessagesFromPdm(const CATListValKDNPdmMessage& MessagesFromPdm) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::AddMessagesFromPdm");
  m_MessagesFromPdmList.Append(MessagesFromPdm);
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetMessagesFromPdm(CATListValKDNPdmMessage* pMessagesFromPdm) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetMessagesFromPdm");
  KDN_CHECK_ASSERT(pMessagesFromPdm != NULL);
  *pMessagesFromPdm = m_MessagesFromPdmList;
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::DeleteMessagesFromPdm() {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::DeleteMessagesFromPdm");
  m_MessagesFromPdmList.RemoveAll();
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::AddDesTabMessagesFromPdm(const CATListValKDNPdmMessage& MessagesFromPdm) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::AddDesTabMessagesFromPdm");
  m_DesTabMessagesFromPdmList.Append(MessagesFromPdm);
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetDesTabMessagesFromPdm(CATListValKDNPdmMessage* pMessagesFromPdm) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetDesTabMessagesFromPdm");
  KDN_CHECK_ASSERT(pMessagesFromPdm != NULL);
  *pMessagesFromPdm = m_DesTabMessagesFromPdmList;
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::DeleteDesTabMessagesFromPdm() {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::DeleteDesTabMessagesFromPdm");
  m_DesTabMessagesFromPdmList.RemoveAll();
  KDN_RETURN_OK;
}

// ---- dialog XML ----

HRESULT KDNEPsnNodeOnASMPRODUCT::SetDialogXmlString(const CATUnicodeString& usDialogXmlString) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetDialogXmlString");
  KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SetDialogXmlString -> ", "changing m_usDialogXmlString from '",
                 m_usDialogXmlString, "' to '", usDialogXmlString, "'");
  m_usDialogXmlString = usDialogXmlString;
  KDN_RETURN_OK;
}

// An instance without XML of its own answers with its reference's.
HRESULT KDNEPsnNodeOnASMPRODUCT::GetDialogXmlString(CATUnicodeString* pusDialogXmlString) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetDialogXmlString");
  KDN_CHECK_ASSERT(pusDialogXmlString != NULL);
  *pusDialogXmlString = m_usDialogXmlString;
  KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetDialogXmlString -> ", "got m_usDialogXmlString '", m_usDialogXmlString,
                 "'");
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  if (m_usDialogXmlString.GetLengthInChar() == 0 && spIProductOnThis->IsReference() != S_OK) {
    CATIProduct_var spIProductOnThisRef;
    const HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnThis, &spIProductOnThisRef, FALSE, FALSE, FALSE);
    if (SUCCEEDED(hr) && !!spIProductOnThisRef) {
      KDNIPsnNode_var spIPsnNodeOnThisRef(spIProductOnThisRef);
      KDN_CHECK_VAR(spIPsnNodeOnThisRef);
      const HRESULT hrRef = spIPsnNodeOnThisRef->GetDialogXmlString(pusDialogXmlString);
      KDN_CHECK_HR_TRACE(hrRef, "spIPsnNodeOnThisRef->GetDialogXmlString");
      KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetDialogXmlString -> ", "*pusDialogXmlString from reference:'",
                     *pusDialogXmlString, "'");
    } else {
      KDN_TRACE("could not retrieve reference node !");
    }
  }
  KDN_RETURN_OK;
}

// ---- CATIA data retrieved by the update ----

HRESULT KDNEPsnNodeOnASMPRODUCT::SetRetrievedCatiaInfo(const KDNRetrievedCatiaInfo& RetrievedCatiaInfo) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetRetrievedCatiaInfo");
  KDN_TRACE("'", m_usCachedPartNumber, "'");
  m_RetrievedCatiaInfo = RetrievedCatiaInfo;
  m_bRetrievedCatiaInfoIsSet = TRUE;
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::RetrievedCatiaInfoIsSet(CATBoolean* pbRetrievedCatiaInfoIsSet,
                                                         KDNRetrievedCatiaInfo* pRetrievedCatiaInfoObj) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::RetrievedCatiaInfoIsSet");
  KDN_CHECK_ASSERT(pbRetrievedCatiaInfoIsSet != NULL);
  KDN_CHECK_ASSERT(pRetrievedCatiaInfoObj != NULL);
  KDN_TRACE("'", m_usCachedPartNumber, "'");
  *pbRetrievedCatiaInfoIsSet = m_bRetrievedCatiaInfoIsSet;
  *pRetrievedCatiaInfoObj = m_RetrievedCatiaInfo;
  KDN_RETURN_OK;
}

// The record holds a document and placements it does not own: once the update
// that retrieved them has ended they may be gone, so nothing of it is kept.
HRESULT KDNEPsnNodeOnASMPRODUCT::ClearRetrievedCatiaInfo() {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::ClearRetrievedCatiaInfo");
  KDN_TRACE("'", m_usCachedPartNumber, "'");
  m_RetrievedCatiaInfo = KDNRetrievedCatiaInfo();
  m_bRetrievedCatiaInfoIsSet = FALSE;
  KDN_RETURN_OK;
}

// ---- origin and state marks ----

HRESULT KDNEPsnNodeOnASMPRODUCT::SetOriginatedFrom(const CATUnicodeString& usOriginatedFromCad,
                                                   const CATUnicodeString& usOriginatedFromPart,
                                                   CATBoolean bOriginatedFromDupStructure) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetOriginatedFrom");
  m_usOriginatedFromCad = usOriginatedFromCad;
  m_usOriginatedFromPart = usOriginatedFromPart;
  m_bOriginatedFromDupStructure = bOriginatedFromDupStructure;
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetOriginatedFrom(CATUnicodeString* pusOriginatedFromCad,
                                                   CATUnicodeString* pusOriginatedFromPart,
                                                   CATBoolean* pbOriginatedFromDupStructure) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetOriginatedFrom");
  if (pusOriginatedFromCad) *pusOriginatedFromCad = m_usOriginatedFromCad;
  if (pusOriginatedFromPart) *pusOriginatedFromPart = m_usOriginatedFromPart;
  if (pbOriginatedFromDupStructure) *pbOriginatedFromDupStructure = m_bOriginatedFromDupStructure;
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetReferenceCatiaAttrsChecked(CATBoolean bChecked) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetReferenceCatiaAttrsChecked");
  m_bReferenceCatiaAttrsChecked = bChecked;
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetReferenceCatiaAttrsChecked(CATBoolean* pbChecked) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetReferenceCatiaAttrsChecked");
  KDN_CHECK_ASSERT(pbChecked != NULL);
  *pbChecked = m_bReferenceCatiaAttrsChecked;
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::SetSkippedAtUpdate(const CATBoolean& bSkippedAtUpdate) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SetSkippedAtUpdate");
  m_bSkippedAtUpdate = bSkippedAtUpdate;
  KDN_RETURN_OK;
}

CATBoolean KDNEPsnNodeOnASMPRODUCT::GetSkippedAtUpdate() {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetSkippedAtUpdate");
  return m_bSkippedAtUpdate;
}

// ---- selection ----

HRESULT KDNEPsnNodeOnASMPRODUCT::Select(const CATBoolean& bEmptySelection) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::Select");
  CATFrmEditor* pFrmEditor = NULL;
  CATPathElement* pPathElementOnPsnNode = NULL;
  const HRESULT hr = GetEditorAndPathElement(&pFrmEditor, &pPathElementOnPsnNode);
  if (FAILED(hr)) return hr;
  CATCSO* pCSO = pFrmEditor->GetCSO();
  if (pCSO == NULL) pPathElementOnPsnNode->Release();
  KDN_CHECK_ASSERT(pCSO != NULL);
  // Both changes are announced to the selection's listeners.
  if (bEmptySelection) pCSO->Empty(1);
  pCSO->AddElement(pPathElementOnPsnNode, 1);
  pPathElementOnPsnNode->Release();
  KDN_RETURN_OK;
}
