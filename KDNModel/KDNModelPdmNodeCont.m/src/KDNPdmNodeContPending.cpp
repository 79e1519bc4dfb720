// Operations of the PDM node container not built yet: they answer
// E_NOTIMPL and change nothing.

#include "KDNEPdmNodeContOnPdmNodeCont.h"

// E_NOTIMPL is a failure code, so FAILED() is true for it. Neither list is emptied or filled, so
// entries a caller passed in are still there afterwards and only the HRESULT tells that nothing
// was read.
HRESULT KDNEPdmNodeContOnPdmNodeCont::UpdatePdmGraph(const CATIDOMElement_var&, CATListValCATBaseUnknown_var*,
                                                     CATListValCATBaseUnknown_var*, const CATUnicodeString&,
                                                     CATBoolean, CATBoolean) {
  // No CATError is created with the code, so callers that trace a failure need a fallback text, as
  // AsSavedTraceFailure has.
  return E_NOTIMPL;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::UpdatePdmGraph(const CATIDOMDocument_var&, CATListValCATBaseUnknown_var*,
                                                     CATListValCATBaseUnknown_var*, const CATUnicodeString&,
                                                     CATBoolean, CATBoolean) {
  return E_NOTIMPL;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::UpdatePdmGraph(const CATUnicodeString&, CATListValCATBaseUnknown_var*,
                                                     CATListValCATBaseUnknown_var*, const CATUnicodeString&,
                                                     CATBoolean, CATBoolean) {
  return E_NOTIMPL;
}

// The pointer is not dereferenced: null gets the same answer, and a node passed in stays bound to
// its element.
HRESULT KDNEPdmNodeContOnPdmNodeCont::RefreshPdmNode(KDNIPdmNode_var*) { return E_NOTIMPL; }

HRESULT KDNEPdmNodeContOnPdmNodeCont::CreateRelationInPdmGraph(const CATUnicodeString&, const KDNIPdmObjNode_var&,
                                                               const KDNIPdmObjNode_var&,
                                                               const CATListValCATBaseUnknown_var&,
                                                               KDNDialogAttributeList*) {
  return E_NOTIMPL;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::RemoveNodeFromPdmGraph(KDNIPdmNode_var*, CATBoolean, CATBoolean, CATBoolean,
                                                             CATIDOMDocument_var*) {
  return E_NOTIMPL;
}

// The key is not looked up, so an unknown or empty key cannot be told from a registered one by the
// result.
HRESULT KDNEPdmNodeContOnPdmNodeCont::RemoveNodeFromPdmGraph(const CATUnicodeString&, CATBoolean, CATBoolean,
                                                             CATBoolean, CATIDOMDocument_var*) {
  return E_NOTIMPL;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::ToXml(CATUnicodeString*) { return E_NOTIMPL; }

// Leaves m_bDefaultRootNodeExists as it is; CleanUpPdmNodeContainer resets that flag itself,
// without calling this.
HRESULT KDNEPdmNodeContOnPdmNodeCont::RemoveDefaultRootNode() { return E_NOTIMPL; }

