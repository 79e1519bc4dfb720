// The PDM session configuration dialog: the session's values in its form,
// the form's values sent to the PDM server.

#include "KDNPdmSessionConfigDialog.h"

#include "CATDlgUtility.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "KDNAttrsDialogValues.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNICommunicationServices.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNPdmSessionUtil.h"
#include "KDNQueryDialog.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

// Lets the user edit the PDM session's configuration in a form. Build fills the fields with the
// session's current values, and PerformAction sends the entered ones to the PDM server. The
// autoname rule is also kept in the session: it is set before the request and put back if the
// request cannot be made or fails. Once the server has accepted, the window titles are refreshed,
// and trouble from then on is only traced.
CATImplementClass(KDNPdmSessionConfigDialog, Implementation, CATDlgDialog, CATNull);

namespace {

const CATDlgStyle s_PdmSessionConfigDialogStyle = 0x8040201;
const char* const s_AutonameRuleAttr = "kdnAutonameRule";
}  // namespace

KDNPdmSessionConfigDialog::KDNPdmSessionConfigDialog()
    : KDNAttrsDialog("KDNPdmSessionConfigDialog", KDNIPdmUpdCtx_var(), s_PdmSessionConfigDialogStyle) {}

KDNPdmSessionConfigDialog::~KDNPdmSessionConfigDialog() {
  KDN_TRACE_LINE("KDNPdmSessionConfigDialog::~KDNPdmSessionConfigDialog");
}

// Two levels are answered here and the rest by CATDlgDialog, counted from 0 again: level 3 asks it
// for its level 1.
CATString KDNPdmSessionConfigDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNPdmSessionConfigDialog";
  if (iLevel == 1) return "KDNAttrsDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

// On failure the message is shown and the dialog asks for its own destruction, so a caller that
// gets a failure code must not go on using it.
HRESULT KDNPdmSessionConfigDialog::Build(KDNSchemaForm* pSchemaForm) {
  KDN_DEBUG_SCOPE("KDNPdmSessionConfigDialog::Build");
  const HRESULT hr = BuildAndFill(pSchemaForm);
  if (FAILED(hr)) {
    PromptCaughtDialogError(CATError::CATGetLastError(hr));
    RequestDelayedDestruction();
  }
  return hr;
}

// The base class has to build the form first, since the names of its fields decide which session
// values are asked for.
HRESULT KDNPdmSessionConfigDialog::BuildAndFill(KDNSchemaForm* pSchemaForm) {
  KDN_DEBUG_SCOPE("KDNPdmSessionConfigDialog::BuildAndFill");
  KDN_CHECK_ASSERT(pSchemaForm != NULL);
  HRESULT hr = KDNAttrsDialog::Build(pSchemaForm, NULL);
  KDN_CHECK_HR(hr, "KDNAttrsDialog::Build");
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  CATListValCATUnicodeString AttrNames, FieldValues, SessionValues;
  // Only the names are used further; the field values come along with them and are replaced by the
  // session's.
  hr = m_pFormAttrListCont->GetDialogAttributeValues(&AttrNames, &FieldValues);
  KDN_CHECK_HR(hr, "m_pFormAttrListCont->GetDialogAttributeValues");
  hr = KDNPdmSessionUtil::GetPdmSessionStringAttributes(AttrNames, &SessionValues);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttributes");
  hr = m_pFormAttrListCont->SetDialogAttributeValues(AttrNames, SessionValues, CATUnicodeString());
  KDN_CHECK_HR(hr, "m_pFormAttrListCont->SetDialogAttributeValues");
  KDN_RETURN_OK;
}

// Steps before the server's answer can fail the action, steps after it cannot, because the
// configuration is in force by then. The last two parameters are not used.
HRESULT KDNPdmSessionConfigDialog::PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                                                 const CATListPtrKDNAttributeValuesContainer& AttrValuesList,
                                                 unsigned char*, void*) {
  KDN_DEBUG_SCOPE("KDNPdmSessionConfigDialog::PerformAction");
  // Names and values are matched by position, so both lists must have the same length.
  KDN_CHECK_ASSERT(AttrNamesList.Size() == AttrValuesList.Size());
  KDNDialogObjContainer DialogObjContainer;
  DialogObjContainer.SetAttributeNamesList(AttrNamesList);
  DialogObjContainer.SetAttributeValuesList(AttrValuesList);
  DialogObjContainer.SetClass(m_usObjectClassName);

  CATUnicodeString usAutonameRule;
  HRESULT hr = DialogObjContainer.GetAttributeValueByName(s_AutonameRuleAttr, &usAutonameRule);
  if (FAILED(hr)) {
    // A form without fields has no rule: the rule is empty.
    KDN_CHECK_HR_TRACE(hr, "DialogObjContainer.GetAttributeValueByName");
    KDNErrorUtil::ForgetError(hr);
    usAutonameRule = "";
  }
  // The rule is the session's: a configuration the server does not take
  // leaves the one the session had.
  const CATUnicodeString usFormerRule = KDNPdmSessionUtil::GetCurrentAutonameRule();
  KDN_CHECK_HR(KDNPdmSessionUtil::SetAutonameRule(usAutonameRule), "KDNPdmSessionUtil::SetAutonameRule");

  // Missing template information is only traced, and the configuration is sent without it.
  hr = KDNSchemaUtil::AddTemplateFileInformation(&DialogObjContainer);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNSchemaUtil::AddTemplateFileInformation");
    KDNErrorUtil::ForgetError(hr);
  }

  // A failed step gets the former rule back, then is passed on under the
  // name of the call that failed.
  const auto FailKeepingTheRule = [&usFormerRule](HRESULT hrFailed, const char* pcCall) -> HRESULT {
    // Taken before the rule is put back, because SetAutonameRule may fail too and leave its own
    // error as the last one. The caller should get the error of the step that really failed.
    CATError* pError = CATError::CATGetLastError(hrFailed);
    // (A session without a rule gets back the empty rule it read as.)
    const HRESULT hrRule = KDNPdmSessionUtil::SetAutonameRule(usFormerRule);
    KDN_CHECK_HR_TRACE(hrRule, "KDNPdmSessionUtil::SetAutonameRule");
    // Passes the original error object on; without one, the bare code is returned.
    if (pError) return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
    KDN_CHECK_HR(hrFailed, pcCall);
    return hrFailed;
  };
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  hr = KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm);
  // A call that succeeds but yields no component becomes a failure, so it also takes the way that
  // restores the former rule.
  if (SUCCEEDED(hr) && !spICommunicationServicesOnComm) hr = E_FAIL;
  if (FAILED(hr)) return FailKeepingTheRule(hr, "KDNCommUtil::GetCommComponent");
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  // The last point at which the former rule can come back; beyond it the new one stays.
  hr = spICommunicationServicesOnComm->SetPdmSessionConfig(DialogObjContainer, &spIDOMDocumentOnResponse);
  if (FAILED(hr)) return FailKeepingTheRule(hr, "spICommunicationServicesOnComm->SetPdmSessionConfig");

  // The titles show the configuration context: they follow every
  // configuration the server took, also one that cleared it.
  CATUnicodeString usVariantFilterCondition;
  // The value serves the trace line only, so a failed read does not hold up the titles.
  hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("VariantFilterCondition", &usVariantFilterCondition, 0);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_TRACE("configuration context '", usVariantFilterCondition, "'");
  hr = UpdateWindowTitles();
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "UpdateWindowTitles");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}

// Refreshes the title of the query dialog, if there is one, and then of the KDNDoc windows. It
// stops at the first failure, so later windows may keep their old titles; PerformAction traces
// that and still succeeds.
HRESULT KDNPdmSessionConfigDialog::UpdateWindowTitles() {
  KDN_DEBUG_SCOPE("KDNPdmSessionConfigDialog::UpdateWindowTitles");
  KDNQueryDialog* pQueryDialog = NULL;
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetQueryDialogPtr(&pQueryDialog, FALSE), "KDNUserInterfaceUtil::GetQueryDialogPtr");
  // No query dialog is a normal case, and the windows are still updated.
  if (pQueryDialog) KDN_CHECK_HR(pQueryDialog->SetKdnTitle(), "pQueryDialog->SetKdnTitle");
  CATListPtrCATFrmWindow Windows;
  KDN_CHECK_HR(KDNVisUtil::GetCurrentWindowList(&Windows, "KDNDoc"), "KDNVisUtil::GetCurrentWindowList");
  for (int i = 1; i <= Windows.Size(); i++) {
    KDN_CHECK_ASSERT(Windows[i] != NULL);
    // The title is set through this interface, so a listed window that does not offer it counts as
    // an error.
    KDNIKdnFrmWindow_var spIKdnFrmWindow(Windows[i]);
    KDN_CHECK_VAR(spIKdnFrmWindow);
    KDN_CHECK_HR(KDNRepTreeUtil::UpdateKdnWindowTitle(spIKdnFrmWindow), "KDNRepTreeUtil::UpdateKdnWindowTitle");
  }
  KDN_RETURN_OK;
}
