// The attribute dialog driven by the server: a changed field sent to the
// server's dialog method and the dialog replaced by the successor built from
// the answer, the dialog information asked of the server, its control values
// applied to the corresponding-part choice.

#include "KDNAttrsDialog.h"

#include <memory>
#include <utility>

#include "CATDlgCombo.h"
#include "CATDlgUtility.h"
#include "CATErrorMacros.h"
#include "KDNAttrsDialogValues.h"
#include "KDNDebugUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobalConstants.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaDataSourceValue.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNUpdateDialogForms.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Keys of the two values kept under usUPDINFO_DLG_CHANGED_ATTRIBUTE in the update context.
// AttributeModifiedCallback writes both, and SetCtrlAttrValuesFromServer reads the changed
// attribute back by the same key.
const CATUnicodeString usCHANGED_ATTR = "changedAttr";
const CATUnicodeString usNEW_ATTR_VAL = "newAttrVal";

// The update context's "Dlg-ServerCallbackActive" is "false" while the guard
// lives and "true" again however the scope is left.
class ServerCallbackInactiveScope {
 public:
  // The guard keeps its own interface pointer, so the context can still be reached when the
  // destructor runs.
  explicit ServerCallbackInactiveScope(const KDNIPdmUpdCtx_var& spIPdmUpdCtx) : m_spIPdmUpdCtx(spIPdmUpdCtx) {
    Set("false");
  }
  // Writes a fixed "true" and does not restore an earlier state, so these scopes must not be
  // nested: the inner one would switch the callbacks on while the outer one still lives.
  ~ServerCallbackInactiveScope() { Set("true"); }
  // A copy would set the state to "true" at its own end, before the original scope is finished.
  ServerCallbackInactiveScope(const ServerCallbackInactiveScope&) = delete;
  ServerCallbackInactiveScope& operator=(const ServerCallbackInactiveScope&) = delete;

 private:
  void Set(const char* pcState) {
    const HRESULT hr = m_spIPdmUpdCtx->SetUpdInfoAttr(usUPDINFO_DLG_SRV_CB_ACTIVE, pcState);
    // A failure is only traced and forgotten, since this also runs from the destructor, where
    // nobody could receive a result.
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->SetUpdInfoAttr");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
};

// Shows the failure a call left (an error of its own, or an internal one).
void ShowFailure(HRESULT hr, const char* pcCall) {
  if (SUCCEEDED(hr)) return;
  KDN_CHECK_HR_TRACE(hr, pcCall);
  // Falls back on the last recorded CATIA error for this result; PromptCaughtDialogError shows it,
  // releases it and clears the last error.
  PromptCaughtDialogError(CATError::CATGetLastError(hr));
}

}  // namespace

// Handles a changed field: reads its name and value through the client data, records both in the
// update context and has ReplaceFromServerAnswer ask the server. If that succeeds, this dialog has
// a successor and its own destruction is requested before control returns here.
void KDNAttrsDialog::AttributeModifiedCallback(CATCommand* iSender, CATNotification* iNotification,
                                               CATCommandClientData iData) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::AttributeModifiedCallback");
  // Destruction is only requested, not carried out at once, so field notifications can still
  // arrive at a dialog that was already replaced. Without this test each of them could start
  // another server request and another successor.
  if (m_bRequestDelayedDestructionCalled || IsBeingDestroyed()) {
    KDN_TRACE("RequestDelayedDestruction has been called, not processing any more callbacks");
    return;
  }
  if (!iSender || !iNotification || !iData) {
    KDN_TRACE("no sender, notification or client data");
    return;
  }
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  if (!spIPdmUpdCtx) {
    KDN_TRACE("no update context: the server is not asked");
    return;
  }
  CATUnicodeString usCallbackState;
  HRESULT hr = spIPdmUpdCtx->GetUpdInfoAttr(usUPDINFO_DLG_SRV_CB_ACTIVE, &usCallbackState);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->GetUpdInfoAttr");
    KDNErrorUtil::ForgetError(hr);
    // An unreadable state counts as active: only the exact text "false" stops the callback, so a
    // context in which the state was never set still reaches the server.
    usCallbackState = "";
  }
  if (usCallbackState == "false") {
    KDN_TRACE("server callback not active: another dialog is being rebuilt");
    return;
  }
  // Both buttons are enabled before the server is asked, so they stay usable when the request
  // fails and this dialog remains.
  SetOKSensitivity(CATDlgEnable);
  SetAPPLYSensitivity(CATDlgEnable);

  CATTry {
    CATUnicodeString usServerMethod, usAttrName, usAttrValue, usPrimaryClass, usSecondaryClass;
    KDNFormAttrListCont* pFormAttrListCont = nullptr;
    hr = GetModifDlgAttrValInfo(iData, &usServerMethod, &pFormAttrListCont, &usAttrName, &usAttrValue,
                                &usPrimaryClass, &usSecondaryClass, TRUE);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "GetModifDlgAttrValInfo");
      KDNErrorUtil::ForgetError(hr);
    }
    spIPdmUpdCtx->PrintUpdInfoAttrs(usUPDINFO_DLG_PREFIX, "KDNAttrsDialog::AttributeModifiedCallback (begin)");
    for (const auto& Pair : {std::make_pair(usCHANGED_ATTR, usAttrName), std::make_pair(usNEW_ATTR_VAL, usAttrValue)}) {
      // Has to happen before the request, because SetCtrlAttrValuesFromServer looks up the changed
      // attribute in the context when it decides whether to force the callback. A failure for one
      // of the pairs does not keep the other from being stored.
      hr = spIPdmUpdCtx->SetNvAttr(usUPDINFO_DLG_CHANGED_ATTRIBUTE, Pair.first, Pair.second);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->SetNvAttr");
        KDNErrorUtil::ForgetError(hr);
      }
    }
    m_usCurrentModifiedAttributeName = usAttrName;
    m_usCurrentModifiedAttributeValue = usAttrValue;
    ReplaceFromServerAnswer("AttributeModified", usPrimaryClass, usSecondaryClass);
  }
  // Errors raised during the request are shown here and do not travel on into the code that
  // dispatches notifications.
  CATCatch(CATError, pError) { PromptCaughtDialogError(pError); }
  CATCatchOthers { PromptCaughtDialogError(nullptr); }
  CATEndTry;
  // Uses the local pointer and not the dialog's own, which holds the context even though this
  // dialog may have been given up by now.
  spIPdmUpdCtx->PrintUpdInfoAttrs(usUPDINFO_DLG_PREFIX, "KDNAttrsDialog::AttributeModifiedCallback (end)");
}

// Asks the server for the forms, builds a successor dialog from them and hands over to it. If
// there is no context, the request fails or the server supplied nothing, the present dialog stays.
// OnReplaced is called only when a successor has really taken over.
void KDNAttrsDialog::ReplaceFromServerAnswer(const CATUnicodeString& usContext, const CATUnicodeString& usPrimaryClass,
                                             const CATUnicodeString& usSecondaryClass,
                                             const std::function<void(KDNAttrsBaseDialog*)>& OnReplaced) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::ReplaceFromServerAnswer");
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  if (!spIPdmUpdCtx) {
    KDN_TRACE("no update context: the server is not asked");
    return;
  }
  // Forms built from the server's answer, owned until a dialog takes them.
  std::unique_ptr<KDNSchemaElementBase> PrimaryForm, SecondaryForm;
  CATTry {
    KDNSchemaForm* pPrimaryForm = nullptr;
    KDNSchemaForm* pSecondaryForm = nullptr;
    unsigned char bRetrievedFromServer = FALSE;
    KDNINodeAttributes_var spPrimaryDlgVals, spPrimaryCtrlVals, spSecondaryDlgVals, spSecondaryCtrlVals;
    const HRESULT hr = GetDialogInformation(usContext, usPrimaryClass, usSecondaryClass, &pPrimaryForm,
                                            &bRetrievedFromServer, &spPrimaryDlgVals, &spPrimaryCtrlVals,
                                            &pSecondaryForm, &spSecondaryDlgVals, &spSecondaryCtrlVals);
    if (bRetrievedFromServer) {
      // Ownership is taken only for forms that came from the server. Otherwise
      // GetDialogInformation may return a form it does not give away, and deleting that one here
      // would destroy an object still in use elsewhere.
      PrimaryForm.reset(pPrimaryForm);
      SecondaryForm.reset(pSecondaryForm);
    }
    // A failed request is shown; the dialog stays as it is.
    ShowFailure(hr, "GetDialogInformation");
    if (SUCCEEDED(hr) && !bRetrievedFromServer) KDN_TRACE("!bRetrievedFromServer -> returning");

    if (SUCCEEDED(hr) && bRetrievedFromServer) {
      KDN_TRACE("creating new dialog from server");
      KDNAttrsBaseDialog* pSuccessor = nullptr;
      {
        // Field notifications fired while the successor is built are
        // ignored by every dialog of this update context.
        ServerCallbackInactiveScope Inactive(spIPdmUpdCtx);
        // The successor gets plain pointers while the two owners keep the forms. If the build
        // throws, the forms are still held here and reach the hand-over at the end of the method.
        pSuccessor = UpdateFromServerMethod(PrimaryForm.get(), spPrimaryDlgVals, spPrimaryCtrlVals,
                                            SecondaryForm.get(), spSecondaryDlgVals, spSecondaryCtrlVals);
      }
      // The guard's block has ended, so callbacks are active again before OnReplaced runs. From
      // this call on the forms belong to ReplaceByServerSuccessor; both owners are then empty, and
      // the final hand-over below passes only null pointers.
      ReplaceByServerSuccessor(pSuccessor, PrimaryForm.release(), SecondaryForm.release(), OnReplaced);
    }
  }
  CATCatch(CATError, pError) { PromptCaughtDialogError(pError); }
  CATCatchOthers { PromptCaughtDialogError(nullptr); }
  CATEndTry;
  // Forms not handed over (a throw on the way) stay with this dialog.
  HandOverServerSchemaForms(nullptr, PrimaryForm.release(), SecondaryForm.release());
}

// Completes the change of dialogs. HandOverServerSchemaForms decides by its result whether there
// is a successor, and it receives the forms in either case, so they must not be used or deleted
// here afterwards.
void KDNAttrsDialog::ReplaceByServerSuccessor(KDNAttrsBaseDialog* pSuccessor, KDNSchemaElementBase* pPrimarySchemaForm,
                                              KDNSchemaElementBase* pSecondarySchemaForm,
                                              const std::function<void(KDNAttrsBaseDialog*)>& OnReplaced) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::ReplaceByServerSuccessor");
  if (HandOverServerSchemaForms(pSuccessor, pPrimarySchemaForm, pSecondarySchemaForm)) {
    // Runs before this dialog asks for its own destruction, so the receiver can switch to the
    // successor while both dialogs exist. The callback is optional, and calling an empty
    // std::function would throw.
    if (OnReplaced) OnReplaced(pSuccessor);
    ReqDelDestrWrapper();
    return;
  }
  // No successor to hand over to: this dialog stays with the user's values,
  // so that nobody waits for a dialog that is gone.
  CATError* pMessage = KDNMessageUtil::DialogNotRebuiltFromServerWarning();
  KDN_CHECK_HR_TRACE(KDNPromptUtil::PromptKdnMessage(pMessage), "KDNPromptUtil::PromptKdnMessage");
  // The message is created for this one prompt, so the reference is given back here.
  if (pMessage) pMessage->Release();
}

// Fetches the dialog's forms and values, with two kinds of success. With *pbRetrievedFromServer
// TRUE the caller owns the returned forms; with FALSE the primary form may be set but is not the
// caller's to delete. The class names passed in are only traced: the request is made from the
// dialog's own class names and forms.
HRESULT KDNAttrsDialog::GetDialogInformation(const CATUnicodeString& usContext,
                                             const CATUnicodeString& usPrimaryInternalClassName,
                                             const CATUnicodeString& usSecondaryInternalClassName,
                                             KDNSchemaForm** ppSchemaForm, unsigned char* pbRetrievedFromServer,
                                             KDNINodeAttributes_var* pspINodeAttributesOnDlgAttrValueObjFromServer,
                                             KDNINodeAttributes_var* pspINodeAttributesOnCtrlAttrValueObjFromServer,
                                             KDNSchemaForm** ppSchemaForm2,
                                             KDNINodeAttributes_var* pspINodeAttributesOnDlgAttrValueObjFromServer2,
                                             KDNINodeAttributes_var* pspINodeAttributesOnCtrlAttrValueObjFromServer2) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::GetDialogInformation");
  // These three outputs are required. The control values and everything for the secondary form may
  // be null, which is why each of those is tested before it is written.
  KDN_CHECK_ASSERT(pbRetrievedFromServer != NULL);
  KDN_CHECK_ASSERT(ppSchemaForm != NULL);
  KDN_CHECK_ASSERT(pspINodeAttributesOnDlgAttrValueObjFromServer != NULL);
  KDN_TRACE("context '", usContext, "', classes '", usPrimaryInternalClassName, "' and '",
            usSecondaryInternalClassName, "'");
  KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  KDN_CHECK_VAR(spIPdmUpdCtx);
  // The reason of this request becomes the pending dialog-information
  // context, whatever the update context held before.
  {
    // Set before the early return for a missing class name, so the context is recorded even when
    // nothing is requested. A failure to store it does not stop the request.
    const HRESULT hr = spIPdmUpdCtx->SetUpdInfoAttr(usUPDINFO_DLG_INFO_CONTEXT, usContext);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->SetUpdInfoAttr");
      KDNErrorUtil::ForgetError(hr);
    }
  }

  *pbRetrievedFromServer = FALSE;
  *ppSchemaForm = nullptr;
  *pspINodeAttributesOnDlgAttrValueObjFromServer = NULL_var;
  // Clearing the outputs before the first step that can fail means that a caller who gets an error
  // sees no forms or values from an earlier call.
  if (pspINodeAttributesOnCtrlAttrValueObjFromServer) *pspINodeAttributesOnCtrlAttrValueObjFromServer = NULL_var;
  if (ppSchemaForm2) *ppSchemaForm2 = nullptr;
  if (pspINodeAttributesOnDlgAttrValueObjFromServer2) *pspINodeAttributesOnDlgAttrValueObjFromServer2 = NULL_var;
  if (pspINodeAttributesOnCtrlAttrValueObjFromServer2) *pspINodeAttributesOnCtrlAttrValueObjFromServer2 = NULL_var;

  // Without a class there is nothing to ask for. This is a success with the flag FALSE, which
  // makes ReplaceFromServerAnswer keep the present dialog.
  if (m_usInternalClassName == "") {
    KDN_TRACE("no internal class name: nothing retrieved");
    KDN_RETURN_OK;
  }
  unsigned char bIsCatiaFileType = FALSE;
  KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileType(m_usInternalClassName, &bIsCatiaFileType),
               "KDNPdmSessionUtil::IsCatiaFileType");
  KDNUpdateDialogFormsRequest Request;
  Request.usPrimaryClass = m_usInternalClassName;
  // CATIA files use the register form and other classes the create form. The secondary class gets
  // the create form in both cases.
  Request.usPrimaryFormName = bIsCatiaFileType ? usFORMNAME_REGISTER : usFORMNAME_CREATE;
  Request.pPrimaryFormAttrListCont = m_pFormAttrListCont;
  Request.usSecondaryClass = m_usInternalClassName2;
  Request.usSecondaryFormName = usFORMNAME_CREATE;
  Request.pSecondaryFormAttrListCont = m_pFormAttrListContPart;
  Request.bReturnRetrieveFailure = true;
  // The secondary answer is read when the caller wants its form or its dialog values. Asking for
  // the secondary control values alone does not switch this on.
  Request.bReadSecondaryAnswer = ppSchemaForm2 || pspINodeAttributesOnDlgAttrValueObjFromServer2;
  KDNUpdateDialogForms Forms;
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetUpdateDialogForms(spIPdmUpdCtx, Request, &Forms),
               "KDNUserInterfaceUtil::GetUpdateDialogForms");
  // The form is passed on as a plain pointer without ownership, and the value outputs stay null.
  if (!Forms.bRetrievedFromServer) {
    *ppSchemaForm = Forms.pPrimarySchemaForm;
    KDN_RETURN_OK;
  }
  *pspINodeAttributesOnDlgAttrValueObjFromServer = Forms.spPrimaryDlgAttrValues;
  if (pspINodeAttributesOnCtrlAttrValueObjFromServer)
    *pspINodeAttributesOnCtrlAttrValueObjFromServer = Forms.spPrimaryCtrlAttrValues;
  if (pspINodeAttributesOnDlgAttrValueObjFromServer2)
    *pspINodeAttributesOnDlgAttrValueObjFromServer2 = Forms.spSecondaryDlgAttrValues;
  if (pspINodeAttributesOnCtrlAttrValueObjFromServer2)
    *pspINodeAttributesOnCtrlAttrValueObjFromServer2 = Forms.spSecondaryCtrlAttrValues;
  // The caller owns the server's forms.
  *ppSchemaForm = Forms.PrimaryServerForm.release();
  // A caller that passes no place for the secondary form does not receive it; it then remains with
  // Forms, which ends with this method. The flag is set only after the release, so it never
  // promises ownership that has not been passed on.
  if (ppSchemaForm2) *ppSchemaForm2 = Forms.SecondaryServerForm.release();
  *pbRetrievedFromServer = TRUE;
  KDN_RETURN_OK;
}

// Applies the control part of a server answer: an action and its data, which together choose the
// corresponding part. No control values or an empty action means nothing to do, and a failure
// while applying them is traced but not returned.
HRESULT KDNAttrsDialog::SetCtrlAttrValuesFromServer(const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObj) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::SetCtrlAttrValuesFromServer");
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  if (!spIPdmUpdCtx) return KDNErrorUtil::NoInterfaceReturn("m_spIPdmUpdCtx", __FILE__, __LINE__);
  if (!spINodeAttributesOnCtrlAttrValueObj) KDN_RETURN_OK;
  const CATUnicodeString usAction =
      KDNUserInterfaceUtil::GetServerMethodCtrlAttrValue(spINodeAttributesOnCtrlAttrValueObj, usSRVCTRL_ACTION);
  if (usAction == "") KDN_RETURN_OK;
  const CATUnicodeString usActionData =
      KDNUserInterfaceUtil::GetServerMethodCtrlAttrValue(spINodeAttributesOnCtrlAttrValueObj, usSRVCTRL_ACTION_DATA);
  const CATUnicodeString usChangedAttr = spIPdmUpdCtx->GetNvAttrVal(usUPDINFO_DLG_CHANGED_ATTRIBUTE, usCHANGED_ATTR,
                                                                    nullptr);
  // When the user picks the query entry, the field already shows what the server asks for, so no
  // change would be noticed and the callback would not run. Example: changed attribute
  // "KdnCorrespondingPart" with the query action gives TRUE; the same action after a change of
  // some other field gives FALSE. While m_bInUpdateAfterQuery is set, the query is not forced
  // again.
  const unsigned char bForce =
      (usAction == usQUERY_FOR_CORRESPONDING_PART && usChangedAttr == "KdnCorrespondingPart" && !m_bInUpdateAfterQuery)
          ? TRUE
          : FALSE;
  KDN_TRACE("action '", usAction, "', data '", usActionData, "', changed '", usChangedAttr, "', force ", bForce);
  const HRESULT hr = SetCorrespondingPartAndTriggerCallback(usAction, usActionData, bForce);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "SetCorrespondingPartAndTriggerCallback");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}

// Sets the choice and then runs the combo box callback as if the user had made it. Each failure on
// the way is traced or forgotten and the result is still success, so a choice that cannot be
// applied does not break the dialog.
HRESULT KDNAttrsDialog::SetCorrespondingPartAndTriggerCallback(const CATUnicodeString& usAction,
                                                               const CATUnicodeString& usActionData,
                                                               unsigned char bForce) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::SetCorrespondingPartAndTriggerCallback");
  unsigned char bChanged = FALSE;
  HRESULT hr = KDNUserInterfaceUtil::SetCorrespondingPart(usAction, usActionData, this, GetPdmUpdateContextIntf(),
                                                          &bChanged, bForce);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNUserInterfaceUtil::SetCorrespondingPart");
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  // An unchanged selection normally ends here. With bForce the callback runs all the same, which
  // repeats an action such as the query for an entry that is already selected.
  if (!bChanged && !bForce) KDN_RETURN_OK;
  CATDlgCombo* pCombo = nullptr;
  hr = GetCorrespondingPartComboBoxPtr(&pCombo);
  // A form without this combo box is allowed: the choice has been set and there is just no
  // callback to run.
  if (FAILED(hr) || !pCombo) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no corresponding-part combo box");
    KDN_RETURN_OK;
  }
  hr = TriggerCorrespondingPartCallbackMethod(pCombo);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "TriggerCorrespondingPartCallbackMethod");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}

HRESULT KDNAttrsDialog::PrintDataSourceInformation(KDNSchemaDataSource* pDataSource) {
  KDN_DEBUG_SCOPE("KDNAttrsDialog::PrintDataSourceInformation");
  if (!pDataSource) {
    KDN_TRACE("pDataSource == NULL, returning");
    KDN_RETURN_OK;
  }
  KDN_TRACE("data source from server:");
  const int iCount = pDataSource->GetValuesCount();
  // The values are numbered from 1 up to and including the count. An entry that cannot be read is
  // skipped, so one bad value does not hide the rest of the trace.
  for (int i = 1; i <= iCount; ++i) {
    KDNSchemaDataSourceValue* pValue = nullptr;
    HRESULT hr = pDataSource->GetValuePtr(i, &pValue);
    if (FAILED(hr) || !pValue) {
      KDN_CHECK_HR_TRACE(hr, "KDNSchemaDataSource::GetValuePtr");
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    CATUnicodeString usName, usDisplayName, usValue, usDisplayValue;
    hr = pValue->GetNamesAndValues(&usName, &usDisplayName, &usValue, &usDisplayValue);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNSchemaDataSourceValue::GetNamesAndValues");
      KDNErrorUtil::ForgetError(hr);
    }
    KDN_TRACE(i, "/", iCount, ": '", usName, "' '", usDisplayName, "' '", usValue, "' '", usDisplayValue, "'");
  }
  KDN_RETURN_OK;
}
