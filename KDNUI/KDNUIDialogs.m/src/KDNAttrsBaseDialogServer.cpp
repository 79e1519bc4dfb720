// The attribute dialogs' server-driven field updates: the callbacks on the
// fields a server method updates, the typing and leaving of such an editor,
// a changed field sent to the server, and the forms of the server's answers
// the dialogs keep.

#include "KDNAttrsBaseDialog.h"

#include <utility>

#include "CATDlgCheckButton.h"
#include "CATDlgCombo.h"
#include "CATDlgEditor.h"
#include "CATDlgUtility.h"
#include "CATErrorMacros.h"
#include "KDNAttrsDialogValues.h"
#include "KDNDebugUtil.h"
#include "KDNDialogExchangeTables.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobalConstants.h"
#include "KDNModifDlgAttrValInfo.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The callback's method on this dialog, dispatched through the virtual table.
template <class Method>
CATCommandMethod AsCommandMethod(Method iMethod) {
  // Converts a pointer to a member of this class into one of the command base class. That is valid
  // as long as the callback is invoked on an object that really has the method, which holds here
  // because the dialogs register their own methods on themselves.
  return static_cast<CATCommandMethod>(iMethod);
}

}  // namespace

// The base version names no successor dialog, so AttributeModifiedCallback leaves the server's
// forms with this dialog. An override that returns another dialog makes that one their owner. The
// forms passed in still belong to the caller during the call, so an override must not delete them.
KDNAttrsBaseDialog* KDNAttrsBaseDialog::UpdateFromServerMethod(KDNSchemaElementBase*, KDNINodeAttributes_var&,
                                                               KDNINodeAttributes_var&, KDNSchemaElementBase*,
                                                               KDNINodeAttributes_var&, KDNINodeAttributes_var&) {
  KDN_TRACE_LINE("KDNAttrsBaseDialog::UpdateFromServerMethod: dummy implementation");
  return nullptr;
}

// Registers the callbacks that lead from a changed field to AttributeModifiedCallback. Without a
// schema form or a server method there is nobody to ask, and the method succeeds without
// registering anything. Both class names are stored in the record of each field and come back when
// its callback runs.
HRESULT KDNAttrsBaseDialog::SetUpdateFormCallbacks(KDNFormAttrListCont* pFormAttrListCont,
                                                   const CATUnicodeString& usPrimaryInternalClassName,
                                                   const CATUnicodeString& usSecondaryInternalClassName) {
  KDN_DEBUG_SCOPE("KDNAttrsBaseDialog::SetUpdateFormCallbacks");
  KDN_CHECK_ASSERT(pFormAttrListCont != NULL);
  KDNSchemaForm* pSchemaForm = nullptr;
  const HRESULT hrForm = pFormAttrListCont->GetSchemaFormPtr(&pSchemaForm);
  if (FAILED(hrForm) || !pSchemaForm) {
    KDNErrorUtil::ForgetError(hrForm);
    KDN_TRACE("no schema form: no update callbacks");
    KDN_RETURN_OK;
  }
  if (KDNSchemaUtil::GetDynDlgServerMethod() == "") {
    KDN_TRACE("no dynamic-dialog server method: no update callbacks");
    KDN_RETURN_OK;
  }
  CATListPtrKDNDialogElementContainer Fields;
  KDN_CHECK_HR(pFormAttrListCont->GetListOfDialogElements(&Fields), "KDNFormAttrListCont::GetListOfDialogElements");

  for (int i = 1; i <= Fields.Size(); ++i) {
    KDNDialogElementContainer* pField = Fields[i];
    KDN_CHECK_ASSERT(pField != NULL);
    // Output fields are not edited by the user, so even a field marked for updates gets no
    // callback in that mode.
    if (!pField->GetUpdateFormIfModified() || pField->GetMode() == "output") continue;
    CATDialog* pDialog = pField->GetDialogElement();
    KDN_CHECK_ASSERT(pDialog != NULL);
    const CATUnicodeString& usWidgetType = pField->GetWidgetType();
    CATDlgEditor* pEditor = nullptr;
    CATNotification* pModified = nullptr;
    // The widget type picks the cast and the notification. If the real class does not match the
    // type, pModified stays null and the field is traced and skipped below, just like an unknown
    // type.
    if (usWidgetType == "SingleLineEditor" || usWidgetType == "MultiLineEditor") {
      pEditor = dynamic_cast<CATDlgEditor*>(pDialog);
      if (pEditor) pModified = pEditor->GetEditModifyNotification();
    } else if (usWidgetType == "ComboBox" || usWidgetType == "ComboBoxDate") {
      if (CATDlgCombo* pCombo = dynamic_cast<CATDlgCombo*>(pDialog)) pModified = pCombo->GetComboSelectNotification();
    } else if (usWidgetType == "SingleCheckBox") {
      if (CATDlgCheckButton* pCheck = dynamic_cast<CATDlgCheckButton*>(pDialog))
        pModified = pCheck->GetChkBModifyNotification();
    }
    if (!pModified) {
      KDN_TRACE("widget type '", usWidgetType, "' of '", pField->GetName(), "' not supported for update callbacks");
      continue;
    }
    // The dialog owns the record, while the callbacks hold its raw address as client data. Growth
    // of the vector moves the unique_ptr but not the record, so earlier addresses stay valid.
    // Removing a record while its callback is registered would leave a dangling pointer.
    m_ModifDlgAttrValInfos.push_back(std::make_unique<KDNModifDlgAttrValInfo>(
        pFormAttrListCont, pField, usPrimaryInternalClassName, usSecondaryInternalClassName));
    KDNModifDlgAttrValInfo* pRecord = m_ModifDlgAttrValInfos.back().get();
    AddCallbackId(AddAnalyseNotificationCB(pDialog, pModified,
                                           AsCommandMethod(&KDNAttrsBaseDialog::AttributeModifiedCallback), pRecord));
    // Text in an editor changes key by key, so editors also need the typing and leaving callbacks;
    // combos and check boxes manage with the one notification.
    if (pEditor) {
      // The input callback gets one data pointer and has no this, so the field carries the dialog.
      // It is set before the callback is registered, because SetInputCallback does nothing without
      // it.
      pField->SetAttrsBaseDialogForInputCallback(this);
      pEditor->SetInputCallback(&KDNAttrsBaseDialog::SetInputCallback, pField);
      AddCallbackId(AddAnalyseNotificationCB(pEditor, pEditor->GetEditFocusOutNotification(),
                                             AsCommandMethod(&KDNAttrsBaseDialog::AttributeFocusOutCallback),
                                             pRecord));
    }
  }
  KDN_RETURN_OK;
}

// Blocks OK and Apply while an editor shows text that the field does not hold yet. It runs without
// a this pointer and reaches the dialog through the field in iData.
int KDNAttrsBaseDialog::SetInputCallback(const CATUnicodeString& usTypedText, void* iData) {
  KDNDialogElementContainer* pField = static_cast<KDNDialogElementContainer*>(iData);
  if (!pField) return 0;
  KDNAttrsBaseDialog* pDialog = pField->GetAttrsBaseDialogForInputCallback();
  if (!pDialog) return 0;
  CATBoolean bEqual = FALSE;
  // GetValue gives the value held by the field, not the text in the widget. If the field holds "A"
  // and the user types "AB", the two differ and the buttons are disabled.
  const HRESULT hr = KDNStringUtil::CompareMultiLineStrings(pField->GetValue(), usTypedText, &bEqual);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return 0;
  }
  // Equal text does not enable the buttons again: going back from "AB" to "A" leaves them disabled
  // until AttributeFocusOutCallback runs.
  if (!bEqual) {
    pDialog->SetOKSensitivity(CATDlgDisable);
    pDialog->SetAPPLYSensitivity(CATDlgDisable);
  }
  return 0;
}

// Counterpart of SetInputCallback. It enables both buttons without comparing any text, and does
// not look at its client data.
void KDNAttrsBaseDialog::AttributeFocusOutCallback(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNAttrsBaseDialog::AttributeFocusOutCallback");
  SetOKSensitivity(CATDlgEnable);
  SetAPPLYSensitivity(CATDlgEnable);
}

// Unpacks the record given as client data and brings the field up to date with its widget. The
// server method, the form and the primary class are required outputs; the attribute name and value
// may be null.
HRESULT KDNAttrsBaseDialog::GetModifDlgAttrValInfo(CATCommandClientData iData,
                                                   CATUnicodeString* pusServerMethodForUpdate,
                                                   KDNFormAttrListCont** ppFormAttrListCont,
                                                   CATUnicodeString* pusModifiedAttributeName,
                                                   CATUnicodeString* pusModifiedAttributeValue,
                                                   CATUnicodeString* pusPrimaryInternalClassName,
                                                   CATUnicodeString* pusSecondaryInternalClassName,
                                                   unsigned char bTrace) {
  KDN_DEBUG_SCOPE("KDNAttrsBaseDialog::GetModifDlgAttrValInfo");
  KDN_CHECK_ASSERT(pusServerMethodForUpdate != NULL);
  KDN_CHECK_ASSERT(ppFormAttrListCont != NULL);
  KDN_CHECK_ASSERT(pusPrimaryInternalClassName != NULL);
  const KDNModifDlgAttrValInfo* pRecord = static_cast<const KDNModifDlgAttrValInfo*>(iData);
  // Null client data counts as success with all outputs untouched. A caller must therefore preset
  // its form pointer and test it, as AttributeModifiedCallback does.
  if (!pRecord) KDN_RETURN_OK;
  *pusServerMethodForUpdate = KDNSchemaUtil::GetDynDlgServerMethod();
  KDNDialogElementContainer* pField = nullptr;
  KDN_CHECK_HR(pRecord->GetPtrs(ppFormAttrListCont, &pField, pusPrimaryInternalClassName,
                                pusSecondaryInternalClassName),
               "KDNModifDlgAttrValInfo::GetPtrs");
  unsigned char bFilled = TRUE;
  CATUnicodeString usUnfilled;
  // The widget's content has to be moved into the field first, or GetValue below would deliver the
  // value from before the change. bFilled and usUnfilled are not evaluated, so an unfilled field
  // does not stop the update at this point.
  KDN_CHECK_HR_THROW(KDNDialogUtil::UpdateValueFromWidget(pField, &bFilled, &usUnfilled, FALSE),
                     "KDNDialogUtil::UpdateValueFromWidget");
  if (pusModifiedAttributeName) *pusModifiedAttributeName = pField->GetName();
  if (pusModifiedAttributeValue) *pusModifiedAttributeValue = pField->GetValue();
  // The value is passed through TraceableValue instead of being traced directly; keep that when
  // extending the trace.
  if (bTrace && KDNDebugUtil::IsTraceOn()) {
    KDN_TRACE("server method '", *pusServerMethodForUpdate, "', attribute '", pField->GetName(), "' = '",
              pField->TraceableValue(pField->GetValue()), "', classes '", *pusPrimaryInternalClassName, "' and '",
              pusSecondaryInternalClassName ? *pusSecondaryInternalClassName : CATUnicodeString(), "'");
    // Whether the form is modified, and which identifying and other
    // attributes changed: for the trace only.
    unsigned char bModified = FALSE, bRequiredFilled = TRUE;
    CATListValCATUnicodeString ChangedIdentifying, ChangedNonIdentifying;
    const HRESULT hrModified = (*ppFormAttrListCont)->DialogIsModified(&bModified, &bRequiredFilled,
                                                                       &ChangedIdentifying, &ChangedNonIdentifying);
    // A failure is traced and forgotten here, since the outputs are already set and the server
    // update does not depend on this check.
    if (FAILED(hrModified)) {
      KDN_CHECK_HR_TRACE_FORGET(hrModified, "KDNFormAttrListCont::DialogIsModified");
    } else {
      CATUnicodeString usIdentifying, usNonIdentifying;
      // Joins the names with commas and no trailing one: "A" and "B" become "A,B", and an empty
      // list gives an empty string.
      for (int i = 1; i <= ChangedIdentifying.Size(); ++i) {
        if (i > 1) usIdentifying.Append(",");
        usIdentifying.Append(ChangedIdentifying[i]);
      }
      for (int i = 1; i <= ChangedNonIdentifying.Size(); ++i) {
        if (i > 1) usNonIdentifying.Append(",");
        usNonIdentifying.Append(ChangedNonIdentifying[i]);
      }
      KDN_TRACE("form modified: ", bModified ? "TRUE" : "FALSE", ", changed identifying attributes '", usIdentifying,
                "', changed other attributes '", usNonIdentifying, "'");
    }
  }
  KDN_RETURN_OK;
}

// Sends a changed field's form to the server and applies the answer. The form goes in as
// "Primary", and a secondary class, if given, adds a "Secondary" entry. The forms and values of
// the answer go to UpdateFromServerMethod, and the forms then pass to whichever dialog lives on.
// Errors are shown to the user here, because a notification callback has no caller to return them
// to.
void KDNAttrsBaseDialog::AttributeModifiedCallback(CATCommand*, CATNotification*, CATCommandClientData iData) {
  KDN_DEBUG_SCOPE("KDNAttrsBaseDialog::AttributeModifiedCallback");
  // A notification can still arrive after destruction was requested; no server call should start
  // for a dialog on its way out.
  if (IsBeingDestroyed() || !iData) return;
  // The tables belong to this one call: Input takes the request, Layout and Values the answer.
  // Forms that must live longer are taken out of Layout first.
  KDNDialogExchangeTables Local(10);
  CATTry {
    CATUnicodeString usServerMethod, usAttrName, usAttrValue, usPrimaryClass, usSecondaryClass;
    KDNFormAttrListCont* pFormAttrListCont = nullptr;
    KDN_CHECK_HR_THROW(GetModifDlgAttrValInfo(iData, &usServerMethod, &pFormAttrListCont, &usAttrName, &usAttrValue,
                                              &usPrimaryClass, &usSecondaryClass, TRUE),
                       "GetModifDlgAttrValInfo");
    KDN_CHECK_ASSERT_THROW(pFormAttrListCont != NULL);
    KDNSchemaForm* pSchemaFormFromClientDialog = nullptr;
    KDN_CHECK_HR_THROW(pFormAttrListCont->GetSchemaFormPtr(&pSchemaFormFromClientDialog),
                       "KDNFormAttrListCont::GetSchemaFormPtr");
    KDN_CHECK_ASSERT_THROW(pSchemaFormFromClientDialog != NULL);
    const CATUnicodeString usPdmClassForDialog = pSchemaFormFromClientDialog->GetContext();
    const CATUnicodeString usFormNameForDialog = pSchemaFormFromClientDialog->GetName();

    KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::AddDialogInfoEntryToHt("Primary", usPdmClassForDialog, usFormNameForDialog,
                                                                  pFormAttrListCont, &Local.Input, NULL_var),
                       "KDNUserInterfaceUtil::AddDialogInfoEntryToHt");
    if (usSecondaryClass != "")
      KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::AddDialogInfoEntryToHt("Secondary", usSecondaryClass, usFORMNAME_CREATE,
                                                                    pFormAttrListCont, &Local.Input, NULL_var),
                         "KDNUserInterfaceUtil::AddDialogInfoEntryToHt");
    KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::GetDialogInfoFromServer(Local.Input, &Local.Layout, &Local.Values, nullptr,
                                                                   nullptr, nullptr, nullptr),
                       "KDNUserInterfaceUtil::GetDialogInfoFromServer");

    KDNSchemaForm* pPrimaryForm = nullptr;
    KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::TakeDialogOutputLayoutForm(&Local.Layout, "Primary", &pPrimaryForm),
                       "KDNHtUtil::GetValue");
    std::unique_ptr<KDNSchemaElementBase> PrimaryForm(pPrimaryForm);
    KDNINodeAttributes_var spPrimaryDlgVals, spPrimaryCtrlVals, spSecondaryDlgVals, spSecondaryCtrlVals;
    KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::GetDialogOutputAttrValInfoFromHt(Local.Values, "Primary",
                                                                            &spPrimaryDlgVals, &spPrimaryCtrlVals),
                       "KDNUserInterfaceUtil::GetDialogOutputAttrValInfoFromHt");
    std::unique_ptr<KDNSchemaElementBase> SecondaryForm;
    if (usSecondaryClass != "") {
      // Runs under the same condition as the request entry, so "Secondary" is looked up only if it
      // was asked for. Otherwise the form and both value handles stay null, and
      // UpdateFromServerMethod has to cope with that.
      KDNSchemaForm* pSecondaryForm = nullptr;
      KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::TakeDialogOutputLayoutForm(&Local.Layout, "Secondary", &pSecondaryForm),
                         "KDNHtUtil::GetValue");
      // Owned before the next check can throw; otherwise an error while reading the values would
      // leak the form.
      SecondaryForm.reset(pSecondaryForm);
      KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::GetDialogOutputAttrValInfoFromHt(
                             Local.Values, "Secondary", &spSecondaryDlgVals, &spSecondaryCtrlVals),
                         "KDNUserInterfaceUtil::GetDialogOutputAttrValInfoFromHt");
    }

    KDNAttrsBaseDialog* pSuccessor = UpdateFromServerMethod(PrimaryForm.get(), spPrimaryDlgVals, spPrimaryCtrlVals,
                                                            SecondaryForm.get(), spSecondaryDlgVals,
                                                            spSecondaryCtrlVals);
    HandOverServerSchemaForms(pSuccessor, PrimaryForm.release(), SecondaryForm.release());
  }
  CATCatch(CATError, pError) { PromptCaughtDialogError(pError); }
  CATCatchOthers { PromptCaughtDialogError(nullptr); }
  CATEndTry;
}

// Takes ownership of the form. Null is ignored, so a missing secondary form can be passed without
// a test.
void KDNAttrsBaseDialog::TakeOverServerSchemaForm(KDNSchemaElementBase* pSchemaForm) {
  if (pSchemaForm) m_ServerSchemaForms.emplace_back(pSchemaForm);
}

// Gives both forms to one owner and returns whether that is the successor. The caller has already
// released its pointers, so each path must store them or they leak.
bool KDNAttrsBaseDialog::HandOverServerSchemaForms(KDNAttrsBaseDialog* pSuccessor,
                                                   KDNSchemaElementBase* pPrimarySchemaForm,
                                                   KDNSchemaElementBase* pSecondarySchemaForm) {
  // The forms stay here if there is no successor, if it is this same dialog, or if it is already
  // being destroyed, since such a dialog would soon take the forms down with it.
  const bool bTaken = pSuccessor && pSuccessor != this && !pSuccessor->IsBeingDestroyed();
  KDNAttrsBaseDialog* pOwner = bTaken ? pSuccessor : this;
  pOwner->TakeOverServerSchemaForm(pPrimarySchemaForm);
  pOwner->TakeOverServerSchemaForm(pSecondarySchemaForm);
  return bTaken;
}

// Moves the forms kept so far to another dialog, so that they outlive this one. Forms the
// successor already has are kept, and the new ones are added behind them.
void KDNAttrsBaseDialog::PassServerSchemaFormsTo(KDNAttrsBaseDialog* pSuccessor) {
  // The test against this is essential: appending to the vector that the loop walks through would
  // invalidate its iterators.
  if (!pSuccessor || pSuccessor == this) return;
  for (auto& Form : m_ServerSchemaForms) pSuccessor->m_ServerSchemaForms.push_back(std::move(Form));
  // After the moves the entries are null pointers; clearing drops these empty slots and deletes no
  // form.
  m_ServerSchemaForms.clear();
}
