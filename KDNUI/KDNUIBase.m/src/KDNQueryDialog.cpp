// The session's query dialog.

#include "KDNQueryDialog.h"

#include "CATIDOMDocument.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

// The third argument names the base for the object modeler and has to match the C++ base class,
// CATDlgDialog.
CATImplementClass(KDNQueryDialog, Implementation, CATDlgDialog, CATNull);

// Passes its arguments on to CATDlgDialog and does nothing more; Build is a separate call after
// construction.
KDNQueryDialog::KDNQueryDialog(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDlgDialog(iParent, iName, iStyle) {}

KDNQueryDialog::~KDNQueryDialog() {}

HRESULT KDNQueryDialog::Build() {
  KDN_DEBUG_SCOPE("KDNQueryDialog::Build");
  return S_OK;
}

HRESULT KDNQueryDialog::ClearAllResults() {
  KDN_DEBUG_SCOPE("KDNQueryDialog::ClearAllResults");
  return S_OK;
}

HRESULT KDNQueryDialog::UpdateWithQueryResponse(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                                unsigned char bCountOnly) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::UpdateWithQueryResponse");
  // The response has to be there before the dialog is shown.
  KDN_CHECK_ASSERT(spIDOMDocumentOnResponse != NULL_var);
  KDN_TRACE(bCountOnly ? "count" : "query", " answered");
  // Shown for a count as well as for a full query: bCountOnly changes the trace text and not the
  // course of the method.
  SetVisibility(CATDlgShow);
  return S_OK;
}

HRESULT KDNQueryDialog::AddLinesToActiveList(const CATListValCATBaseUnknown_var&) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::AddLinesToActiveList");
  return S_OK;
}

HRESULT KDNQueryDialog::RemoveLinesFromActiveList(const CATListValCATBaseUnknown_var&, bool) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::RemoveLinesFromActiveList");
  return S_OK;
}

HRESULT KDNQueryDialog::RefreshQueryResultList() {
  KDN_DEBUG_SCOPE("KDNQueryDialog::RefreshQueryResultList");
  return S_OK;
}
