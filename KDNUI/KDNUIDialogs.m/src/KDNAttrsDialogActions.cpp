// The attribute dialog's OK, Apply and Cancel.

#include "KDNAttrsDialog.h"

#include "CATDlgCombo.h"
#include "CATErrorMacros.h"
#include "KDNAttrsDialogValues.h"
#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Unless the schema setting "Upd-SaveDlgAttrValues" says "false".
bool SaveDialogValuesWanted() {
  CATUnicodeString usValue;
  return !(KDNSchemaUtil::SettingExists("Upd-SaveDlgAttrValues", &usValue) && usValue == "false");
}


// A failed write shown through the caught-error display.
void ShowWriteFailure(HRESULT hr, const char* pcCall) {
  if (SUCCEEDED(hr)) return;
  KDN_CHECK_HR_TRACE(hr, pcCall);
  PromptCaughtDialogError(CATError::CATGetLastError(hr));
}

}  // namespace

void KDNAttrsDialog::OkPressed(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::OkPressed");
  if (IsBeingDestroyed()) return;
  CATTry {
    // The reconnect choice of the update-parameters dialog.
    if (KDNGlobVarsUtil::UpdateParameterIsSet("ReconnectForDialog")) {
      CATUnicodeString usReconnect = "false";
      KDN_CHECK_HR_THROW(KDNGlobVarsUtil::GetUpdateParameter("ReconnectForDialog", &usReconnect),
                         "KDNGlobVarsUtil::GetUpdateParameter");
      KDN_CHECK_HR_THROW(KDNGlobVarsUtil::SetUpdateParameter("Reconnect", usReconnect, "KDNAttrsDialog::OkPressed"),
                         "KDNGlobVarsUtil::SetUpdateParameter");
    }

    // A dialog without its object form fails here ("pFormAttrListCont != NULL").
    KDNFormValues Values;
    KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::GetAllDialogContainerAttributes(m_pFormAttrListCont, &Values.Names,
                                                                           &Values.Values, nullptr, nullptr,
                                                                           nullptr, FALSE),
                       "KDNUserInterfaceUtil::GetAllDialogContainerAttributes");

    if (SaveDialogValuesWanted()) {
      KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
      const HRESULT hr = SaveDialogAttributeValues(m_pFormAttrListCont, m_pFormAttrListContPart, &spIPdmUpdCtx);
      if (FAILED(hr)) {
        KDN_TRACE("SaveDialogAttributeValues not successful !");
        KDNErrorUtil::ForgetError(hr);
      }
    }

    // A corresponding part asked for needs a part form, unless the server
    // drives the dialog.
    CATDlgCombo* pCombo = nullptr;
    if (KDNSchemaUtil::GetDynDlgServerMethod() == "") {
      const HRESULT hrCombo = GetCorrespondingPartComboBoxPtr(&pCombo);
      if (FAILED(hrCombo)) {
        KDNErrorUtil::ForgetError(hrCombo);
        pCombo = nullptr;
      }
    }
    if (pCombo) {
      int iNoPartIndex = -1;
      KDN_CHECK_HR_THROW(GetRelevantIndicesForSelectCorrespondingPart(nullptr, &iNoPartIndex, nullptr, nullptr,
                                                                      nullptr, nullptr),
                         "GetRelevantIndicesForSelectCorrespondingPart");
      if (m_SelectedIndex != iNoPartIndex && !m_pFormAttrListContPart) {
        CATUnicodeString usLine;
        const int iSelected = pCombo->GetSelect();
        if (iSelected >= 0) pCombo->GetLine(usLine, iSelected);
        CATThrow(KDNMessageUtil::NoPartDialogDefined(usLine));
      }
    }

    // The values go into CATIA only once the action accepted them: a
    // refused OK leaves the product, the drawing and their dirty flags as
    // they were.
    unsigned char bKeepDialog = FALSE;
    m_bAcceptedValuesWritten = false;
    KDN_CHECK_HR_THROW(PerformAction(Values.Names, Values.Values, &bKeepDialog, nullptr), "PerformAction");
    WriteAcceptedValuesIntoCatia();

    if (!bKeepDialog) RequestDelayedDestruction();
  }
  CATCatch(CATError, pError) { PromptCaughtDialogError(pError); }
  CATCatchOthers { PromptCaughtDialogError(nullptr); }
  CATEndTry;
}

void KDNAttrsDialog::WriteAcceptedValuesIntoCatia() {
  if (m_bAcceptedValuesWritten) return;
  m_bAcceptedValuesWritten = true;
  // A failed copy into CATIA does not undo the accepted action; the user
  // is told (CATIA and PDM now differ) and the dialog closes as usual.
  if (!!m_spDialogProduct) ShowWriteFailure(SaveDialogAttributeValuesInCATProduct(), "SaveDialogAttributeValuesInCATProduct");
  if (!!m_spDialogDrwEditor) ShowWriteFailure(SaveDialogAttributeValuesInCATDrawing(), "SaveDialogAttributeValuesInCATDrawing");
}

void KDNAttrsDialog::ApplyPressed(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::ApplyPressed");
  if (IsBeingDestroyed()) return;
  CATTry {
    // A dialog without its object form fails here ("pFormAttrListCont != NULL").
    KDNFormValues Values;
    KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::GetAllDialogContainerAttributes(m_pFormAttrListCont, &Values.Names,
                                                                           &Values.Values, nullptr, nullptr,
                                                                           nullptr, FALSE),
                       "KDNUserInterfaceUtil::GetAllDialogContainerAttributes");
    if (SaveDialogValuesWanted()) {
      KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
      const HRESULT hr = SaveDialogAttributeValues(m_pFormAttrListCont, m_pFormAttrListContPart, &spIPdmUpdCtx);
      KDN_CHECK_HR_TRACE(hr, "SaveDialogAttributeValues");
      if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    }
    KDN_CHECK_HR_THROW(PerformAction(Values.Names, Values.Values, nullptr, nullptr), "PerformAction");
  }
  CATCatch(CATError, pError) { PromptCaughtDialogError(pError); }
  CATEndTry;
}

void KDNAttrsDialog::Cancel(CATCommand*, CATNotification* iNotification, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::Cancel");
  // A second close before the loop ends the dialog changes nothing.
  if (IsBeingDestroyed()) return;
  CATTry { KDN_CHECK_HR_THROW(CancelAction(iNotification), "CancelAction"); }
  CATCatch(CATError, pError) { PromptCaughtDialogError(pError); }
  CATEndTry;
  RequestDelayedDestruction();
  if (GetFather() && iNotification) SendNotification(GetFather(), iNotification);
}

HRESULT KDNAttrsDialog::CancelAction(CATNotification*) {
  KDN_TRACE_LINE("KDNAttrsDialog::CancelAction: nothing to do");
  KDN_RETURN_OK;
}

HRESULT KDNAttrsDialog::SaveDialogAttributeValues(KDNFormAttrListCont* pFormAttrListCont, KDNFormAttrListCont*,
                                                  KDNIPdmUpdCtx_var* pspIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::SaveDialogAttributeValues");
  KDN_CHECK_ASSERT(pFormAttrListCont != NULL);
  KDN_CHECK_ASSERT(pspIPdmUpdCtx != NULL);
  KDN_TRACE("not implemented for this dialog");
  KDN_RETURN_OK;
}

void KDNAttrsDialog::ReqDelDestrWrapper() {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::ReqDelDestrWrapper");
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  if (!!spIPdmUpdCtx) spIPdmUpdCtx->PrintUpdInfoAttrs(usUPDINFO_DLG_PREFIX, "KDNAttrsDialog::ReqDelDestrWrapper");
  RequestDelayedDestruction();
  m_bRequestDelayedDestructionCalled = true;
}
