// The information a server-driven dialog exchanges with the PDM server's
// dialog method: the dialog-update call for the dialogs of a request and its
// answer per dialog key, the context in which the dialog information of an
// update is asked for, and the node-list information of the
// duplicate-structure dialog.

#include "CATIDOMElement.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNHashTableCatBaseUnknownNvSetValue.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableSchemaElementBasePtrValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The named values of the key; a miss is traced and leaves the handle.
void DialogInfoTakeValues(const CATHashTabKDNHashTableCatBaseUnknownNvSetValue& Ht, const CATUnicodeString& usKey,
                          const char* pcName, KDNINodeAttributes_var* pspINodeAttributes) {
  // The scope carries the name of the method that calls the helper, so its trace lines appear
  // under that method; the other helpers here do the same.
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetDialogOutputAttrValInfoFromHt");
  CATBaseUnknown_var spBaseUnknownOnValues;
  // A miss is normal, as an answer may come without values, so the error is forgotten. The caller
  // tells a miss by the handle keeping the value it passed in.
  const HRESULT hr = KDNHtUtil::GetValue(Ht, usKey, pcName, &spBaseUnknownOnValues, TRUE);
  if (FAILED(hr) || !spBaseUnknownOnValues) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no values for '", pcName, "'");
    return;
  }
  *pspINodeAttributes = spBaseUnknownOnValues;
}

// The dialog elements of a dialog-update answer by dialog key; the table
// owns its values and empties itself at the end.
struct DialogInfoAnswerTable {
  CATHashTabKDNHashTableCatBaseUnknownValue Ht{KDNHashTableCatBaseUnknownValue::Hash,
                                               KDNHashTableCatBaseUnknownValue::Compare, 10};
  // Done in a destructor because GetDialogInfoFromServer has several early returns between the
  // server call and its end, each of which would otherwise leave the entries behind.
  ~DialogInfoAnswerTable() { KDNHashTableUtil::RemoveAll(&Ht, TRUE); }
};

// The request's part of one input entry: its schema form, the server method
// of the schema and the dialog XML string.
HRESULT DialogInfoReadRequestEntry(const CATHashTabKDNHashTableNvSetValue& DialogInputInfoHt,
                                   const CATUnicodeString& usKey, KDNSchemaForm** ppSchemaForm,
                                   CATUnicodeString* pusDialogXmlString) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetDialogInfoFromServer");
  CATUnicodeString usPdmClassForDialog, usFormNameForDialog;
  // The three names read here are those AddDialogInfoEntryToHt writes. An entry lacking one of
  // them fails the request, so a renamed value has to be changed in both methods.
  HRESULT hr = KDNHtUtil::GetValue(DialogInputInfoHt, usKey, "PdmClassForDialog", &usPdmClassForDialog);
  KDN_CHECK_HR(hr, "KDNHtUtil::GetValue");
  hr = KDNHtUtil::GetValue(DialogInputInfoHt, usKey, "FormNameForDialog", &usFormNameForDialog);
  KDN_CHECK_HR(hr, "KDNHtUtil::GetValue");
  hr = KDNHtUtil::GetValue(DialogInputInfoHt, usKey, "DialogXmlString", pusDialogXmlString);
  KDN_CHECK_HR(hr, "KDNHtUtil::GetValue");
  // The form is looked up in the schema and not made for the caller, which reads its context and
  // does not delete it.
  hr = KDNSchemaUtil::GetFormPtr(usPdmClassForDialog, usFormNameForDialog, ppSchemaForm);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetFormPtr");
  KDN_CHECK_ASSERT(*ppSchemaForm != NULL);
  KDN_RETURN_OK;
}

// The values of the answer in the trace, or that the answer has none; a
// failure to print them is traced.
void DialogInfoTraceValues(const KDNINodeAttributes_var& spINodeAttributes, const char* pcFound,
                           const char* pcNotFound) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetDialogInfoFromServer");
  if (!spINodeAttributes) {
    KDN_TRACE(pcNotFound);
    return;
  }
  KDN_TRACE(pcFound);
  // Printing the attributes is skipped without debug output; the line that says whether values
  // were found is traced before this test.
  if (!KDNDebugUtil::GetDebugStatus()) return;
  KDN_CHECK_HR_TRACE_FORGET(KDNTraceUtil::PrintKdnAttributes(CATBaseUnknown_var(spINodeAttributes), 1),
                            "KDNTraceUtil::PrintKdnAttributes");
}

// Stores the new form under the key, deleting the one it replaces (the
// table owns its forms). On failure the new form is deleted.
HRESULT DialogInfoStoreForm(CATHashTabKDNHashTableSchemaElementBasePtrValue* pDialogOutputLayoutInfoHt,
                            const CATUnicodeString& usKey, KDNSchemaForm* pNewSchemaForm) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetDialogInfoFromServer");
  KDNSchemaElementBase* pReplaced = NULL;
  // Looked up before the new form overwrites the entry, since the old pointer could not be reached
  // afterwards. A miss is the usual case for a key stored for the first time.
  HRESULT hr = KDNHtUtil::GetValue(*pDialogOutputLayoutInfoHt, usKey, &pReplaced);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) pReplaced = NULL;
  hr = KDNHtUtil::SetValue(usKey, pNewSchemaForm, pDialogOutputLayoutInfoHt);
  if (FAILED(hr)) {
    // The helper owns the new form from the call on, also when it fails, so the caller must not
    // delete it again.
    delete pNewSchemaForm;
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }
  // The old form goes only after the new one is in the table; had the storing failed, the table
  // would still point to the old one. The comparison keeps a form stored twice under its key from
  // being deleted while the table holds it.
  if (pReplaced && pReplaced != pNewSchemaForm) delete pReplaced;
  KDN_RETURN_OK;
}

// The control values of the answer applied to the update context: the
// server's action and its data ("" when it sends none), only when it sends an
// action. Failures are traced.
void DialogInfoApplyServerAction(const KDNINodeAttributes_var& spINodeAttributesOnCtrlValues,
                                 const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetDialogInfoFromServer");
  CATUnicodeString usActionFromServer;
  HRESULT hr = spINodeAttributesOnCtrlValues->GetStringAttributeValue(usSRVCTRL_ACTION, &usActionFromServer, FALSE,
                                                                      TRUE);
  // Without an action the context stays untouched, including any action data it already has.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return;
  }
  KDN_TRACE("setting 'SetCorrespondingPartValueFromServer' to '", usActionFromServer, "'");
  hr = spIPdmUpdCtx->SetUpdInfoAttr(usSRVCTRL_ACTION, usActionFromServer);
  KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->SetUpdInfoAttr");
  CATUnicodeString usActionDataFromServer;
  hr = spINodeAttributesOnCtrlValues->GetStringAttributeValue(usSRVCTRL_ACTION_DATA, &usActionDataFromServer, FALSE,
                                                              TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    // Action and data are written as a pair. Setting the empty text replaces the data of an
    // earlier action, which would otherwise be read together with the new one.
    usActionDataFromServer = "";
  }
  hr = spIPdmUpdCtx->SetUpdInfoAttr(usSRVCTRL_ACTION_DATA, usActionDataFromServer);
  KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->SetUpdInfoAttr");
}

}  // namespace

// Reads back what GetDialogInfoFromServer stored for one dialog key. Missing values still give
// success, so the caller passes null handles in and tests them afterwards.
HRESULT KDNUserInterfaceUtil::GetDialogOutputAttrValInfoFromHt(
    const CATHashTabKDNHashTableCatBaseUnknownNvSetValue& DialogOutputAttrValInfoHt,
    const CATUnicodeString& usDlgEntryKey, KDNINodeAttributes_var* pspINodeAttributesOnDlgAttrValueObj,
    KDNINodeAttributes_var* pspINodeAttributesOnCtrlAttrValueObj) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetDialogOutputAttrValInfoFromHt");
  KDN_CHECK_ASSERT(usDlgEntryKey.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pspINodeAttributesOnDlgAttrValueObj != NULL);
  DialogInfoTakeValues(DialogOutputAttrValInfoHt, usDlgEntryKey, "DlgAttrVals", pspINodeAttributesOnDlgAttrValueObj);
  // The control values are optional for the caller. They are also absent when the server call was
  // made without an update context, because they are not stored then.
  if (pspINodeAttributesOnCtrlAttrValueObj)
    DialogInfoTakeValues(DialogOutputAttrValInfoHt, usDlgEntryKey, "CtrlAttrVals",
                         pspINodeAttributesOnCtrlAttrValueObj);
  KDN_RETURN_OK;
}

// Determines the context in three ranks: a value left in the update context wins, then a source
// file for a duplicate, then "Init". Reading has a side effect, as the stored value is used up by
// the call.
HRESULT KDNUserInterfaceUtil::GetDialogInfoContext(KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                                                   CATUnicodeString* pusDialogInfoContext) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetDialogInfoContext");
  KDN_CHECK_ASSERT(pspIPdmUpdCtx != NULL);
  KDN_CHECK_ASSERT(pusDialogInfoContext != NULL);
  const KDNIPdmUpdCtx_var& spIPdmUpdCtx = *pspIPdmUpdCtx;
  KDN_CHECK_VAR(spIPdmUpdCtx);

  CATUnicodeString usDialogInfoContext("Init");
  CATUnicodeString usValue;
  // An attribute that was not set is normal and leaves the default, so the error is forgotten
  // whatever the result.
  HRESULT hr = spIPdmUpdCtx->GetUpdInfoAttr(usUPDINFO_DLG_INFO_CONTEXT, &usValue);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && usValue.GetLengthInChar() > 0) {
    KDN_TRACE("changing usDialogInfoContext from '", usDialogInfoContext, "' to '", usValue, "'");
    usDialogInfoContext = usValue;
    // Cleared so that the stored context holds for one request. If it was "X", this call gives "X"
    // and the next one finds an empty text and starts from "Init" again.
    hr = spIPdmUpdCtx->SetUpdInfoAttr(usUPDINFO_DLG_INFO_CONTEXT, "");
    KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->SetUpdInfoAttr");
  }

  CATBaseUnknown_var spSourceFilePdmNode;
  // Only the source file is of interest, hence the NULL for the other outputs. A failure is traced
  // and leaves the handle null, which counts as no duplicate.
  hr = spIPdmUpdCtx->GetPdmNodesForDuplicate(NULL, &spSourceFilePdmNode, NULL, NULL, NULL);
  KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->GetPdmNodesForDuplicate");
  // A stored context other than "Init" is kept even for a duplicate. With a source file, "Init"
  // becomes the duplicate context while a stored "X" remains "X".
  if (!!spSourceFilePdmNode && usDialogInfoContext == "Init") {
    KDN_TRACE("changing usDialogInfoContext from '", usDialogInfoContext, "' to '", usDYNDLG_CTX_SRV_DUPLICATE, "'");
    usDialogInfoContext = usDYNDLG_CTX_SRV_DUPLICATE;
  }
  *pusDialogInfoContext = usDialogInfoContext;
  KDN_RETURN_OK;
}

// Sends all dialogs of the input table in one server call and spreads the answer over the output
// tables by dialog key. Forms land in the layout table, which owns them until
// TakeDialogOutputLayoutForm or DeleteDialogOutputLayoutForms takes them out. A failure in the
// middle of the answer leaves the forms stored so far in the table, so the caller cleans up after
// an error too.
HRESULT KDNUserInterfaceUtil::GetDialogInfoFromServer(
    const CATHashTabKDNHashTableNvSetValue& DialogInputInfoHt,
    CATHashTabKDNHashTableSchemaElementBasePtrValue* pDialogOutputLayoutInfoHt,
    CATHashTabKDNHashTableCatBaseUnknownNvSetValue* pDialogOutputAttrValInfoHt,
    const CATHashTabKDNHashTableStringValue* pServerMethodAttrsHt, KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
    const CATHashTabKDNHashTableCatBaseUnknownValue* pPdmNodeHt,
    const CATHashTabKDNHashTableCatBaseUnknownListValue* pPdmNodeListHt) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetDialogInfoFromServer");
  KDN_CHECK_ASSERT(pDialogOutputLayoutInfoHt != NULL);
  KDN_CHECK_ASSERT(pDialogOutputAttrValInfoHt != NULL);
  KDNIPdmUpdCtx_var spIPdmUpdCtx;
  // The context may be left out by passing NULL; a pointer to a null handle is an error.
  if (pspIPdmUpdCtx) {
    spIPdmUpdCtx = *pspIPdmUpdCtx;
    KDN_CHECK_VAR(spIPdmUpdCtx);
  }
  KDN_TRACE("DialogInputInfoHt: ", DialogInputInfoHt.Size(), " dialogs");

  // The request: one dialog string per entry, all for one server method;
  // the context of each request's form is kept for its answer.
  CATUnicodeString usServerMethod;
  CATListValCATUnicodeString DialogXmlStrings;
  // Needed because the forms of the answer are new objects: by the time they are read, the context
  // of the request's form can be found only here, by key.
  CATHashTabKDNHashTableStringValue OriginalContextHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                      10);
  struct Emptied {
    CATHashTabKDNHashTableStringValue& Ht;
    ~Emptied() { KDNHashTableUtil::RemoveAll(&Ht, TRUE); }
  } OriginalContextHtEmptied{OriginalContextHt};
  HRESULT hr = S_OK;
  int iPosition = 0, iNumber = 0;
  // Next moves the position on by itself and returns null after the last entry; the order is that
  // of the table, not of insertion.
  while (const KDNHashTableNvSetValue* pEntry = DialogInputInfoHt.Next(iPosition)) {
    const CATUnicodeString& usKey = pEntry->GetKey();
    iNumber++;
    KDN_TRACE("request dialog key (", iNumber, "/", DialogInputInfoHt.Size(), "):'", usKey, "'");
    KDNSchemaForm* pSchemaForm = NULL;
    CATUnicodeString usDialogXmlString;
    hr = DialogInfoReadRequestEntry(DialogInputInfoHt, usKey, &pSchemaForm, &usDialogXmlString);
    KDN_CHECK_HR(hr, "DialogInfoReadRequestEntry");
    const CATUnicodeString usEntryServerMethod = KDNSchemaUtil::GetDynDlgServerMethod();
    hr = KDNHtUtil::SetValue(usKey, pSchemaForm->GetContext(), &OriginalContextHt);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
    // The first entry fixes the method, and a later entry with another one ends the call before
    // anything is sent, because one call can address one server method.
    if (iNumber == 1) {
      usServerMethod = usEntryServerMethod;
    } else if (usEntryServerMethod != usServerMethod) {
      KDN_RETURN_ERROR(
          KDNMessageUtil::OnlyOneServerMethodAllowed(usServerMethod, usEntryServerMethod, KDN_MESSAGE_TYPE_ERROR));
    }
    // An entry without text sends nothing but keeps its context above. Three entries of which one
    // is empty make two strings for the server.
    if (usDialogXmlString.GetLengthInChar() > 0) DialogXmlStrings.Append(usDialogXmlString);
  }

  KDN_TRACE("before calling '", usServerMethod, "'");
  DialogInfoAnswerTable Answer;
  const CATListValCATBaseUnknown_var NoPdmNodes;
  // The answer comes back as DOM elements by dialog key in the table, so the output for plain
  // strings is NULL. PDM nodes travel in the two tables, which is why the node list is empty.
  hr = PerformCustomMethodPdmCall(SERVER_METHOD_TYPE_DIALOG_UPDATE, usServerMethod, pServerMethodAttrsHt, NoPdmNodes,
                                  DialogXmlStrings, pPdmNodeHt, pPdmNodeListHt, &Answer.Ht, NULL, FALSE);
  KDN_CHECK_HR(hr, "PerformCustomMethodPdmCall");

  // Both counters were used up by the request loop; without the reset the loop would start at the
  // end of the previous iteration.
  iPosition = 0;
  iNumber = 0;
  while (const KDNHashTableCatBaseUnknownValue* pAnswer = Answer.Ht.Next(iPosition)) {
    const CATUnicodeString& usKey = pAnswer->GetKey();
    iNumber++;
    KDN_TRACE("response dialog key (", iNumber, "/", Answer.Ht.Size(), "):'", usKey, "'");
    const CATIDOMElement_var spIDOMElementOnResponseDialogInfo(pAnswer->GetValue());
    // An answer entry that is no DOM element ends the method; the answer table is emptied by its
    // destructor.
    KDN_CHECK_VAR(spIDOMElementOnResponseDialogInfo);
    KDNSchemaForm* pNewSchemaForm = NULL;
    // The new form belongs to this loop until DialogInfoStoreForm takes it. Nothing between the
    // null check and that call returns, and an early return added there would have to delete the
    // form.
    hr = KDNSchemaUtil::GetNewSchemaFormFromDialogInfoString(spIDOMElementOnResponseDialogInfo, &pNewSchemaForm);
    if (FAILED(hr)) {
      // A form whose class could not be read is handed out with the failure.
      delete pNewSchemaForm;
      // Cleared after the delete so that no dangling pointer remains; the check that follows then
      // leaves with the original failure.
      pNewSchemaForm = NULL;
    }
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetNewSchemaFormFromDialogInfoString");
    KDN_CHECK_ASSERT(pNewSchemaForm != NULL);

    // Declared inside the loop, so that a dialog without values does not inherit those of the
    // dialog before it.
    KDNINodeAttributes_var spINodeAttributesOnDlgValues, spINodeAttributesOnCtrlValues;
    hr = KDNSchemaUtil::GetNewAttrValueObjFromDialogInfoString(spIDOMElementOnResponseDialogInfo, "dlgValues",
                                                               &spINodeAttributesOnDlgValues);
    // Values are optional in an answer. Forgetting the error does not change hr, which is still
    // tested on the next line to drop a handle set by a failed call.
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) spINodeAttributesOnDlgValues = NULL_var;
    DialogInfoTraceValues(spINodeAttributesOnDlgValues, "'dlgValues':", "'dlgValues' not found");
    hr = KDNSchemaUtil::GetNewAttrValueObjFromDialogInfoString(spIDOMElementOnResponseDialogInfo, "ctrlValues",
                                                               &spINodeAttributesOnCtrlValues);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) spINodeAttributesOnCtrlValues = NULL_var;
    DialogInfoTraceValues(spINodeAttributesOnCtrlValues, "'ctrlValues':", "'ctrlValues' not found");

    // The request's context for a form the server sent without one (none
    // for a key the request did not name).
    CATUnicodeString usOriginalContext;
    hr = KDNHtUtil::GetValue(OriginalContextHt, usKey, &usOriginalContext);
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("usOriginalContext :'", usOriginalContext, "', context from server'", pNewSchemaForm->GetContext(),
              "'");
    // The server's own context has priority. With "A" in the request, an empty context from the
    // server becomes "A", while "B" from the server stays "B".
    if (usOriginalContext.GetLengthInChar() > 0 && pNewSchemaForm->GetContext().GetLengthInChar() == 0)
      pNewSchemaForm->SetContext(usOriginalContext);
    hr = KDNSchemaUtil::SetAllFormAttributeDefaultValues(pNewSchemaForm);
    // Missing defaults do not make the form unusable, so a failure is traced and the form is
    // stored all the same.
    KDN_CHECK_HR_TRACE(hr, "KDNSchemaUtil::SetAllFormAttributeDefaultValues");

    hr = DialogInfoStoreForm(pDialogOutputLayoutInfoHt, usKey, pNewSchemaForm);
    KDN_CHECK_HR(hr, "DialogInfoStoreForm");
    if (!!spINodeAttributesOnDlgValues) {
      hr = KDNHtUtil::SetValue(usKey, "DlgAttrVals", CATBaseUnknown_var(spINodeAttributesOnDlgValues),
                               pDialogOutputAttrValInfoHt);
      KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
    }
    // Control values are meant for the update context, so without one they are neither applied nor
    // stored. The action is written to the context before the values go to the table.
    if (!!spINodeAttributesOnCtrlValues && !!spIPdmUpdCtx) {
      DialogInfoApplyServerAction(spINodeAttributesOnCtrlValues, spIPdmUpdCtx);
      hr = KDNHtUtil::SetValue(usKey, "CtrlAttrVals", CATBaseUnknown_var(spINodeAttributesOnCtrlValues),
                               pDialogOutputAttrValInfoHt);
      KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
    }
  }
  KDN_RETURN_OK;
}

// Moves one form from the layout table to the caller, who has to delete it from then on. A second
// call for the same key finds no entry and fails.
HRESULT KDNUserInterfaceUtil::TakeDialogOutputLayoutForm(
    CATHashTabKDNHashTableSchemaElementBasePtrValue* pDialogOutputLayoutInfoHt, const CATUnicodeString& usDlgEntryKey,
    KDNSchemaForm** ppSchemaForm) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::TakeDialogOutputLayoutForm");
  KDN_CHECK_ASSERT(pDialogOutputLayoutInfoHt != NULL);
  KDN_CHECK_ASSERT(ppSchemaForm != NULL);
  // The target has to be null on entry, so that a form the caller still owns is not overwritten
  // and lost.
  KDN_CHECK_ASSERT(*ppSchemaForm == NULL);
  KDNSchemaElementBase* pElement = NULL;
  HRESULT hr = KDNHtUtil::GetValue(*pDialogOutputLayoutInfoHt, usDlgEntryKey, &pElement, TRUE);
  // Handed on as it is: whether a missing form is an error is for the caller to decide.
  if (FAILED(hr)) return hr;
  // The table holds base class pointers. An element of another type fails here, before the
  // removal, and stays in the table.
  KDNSchemaForm* pSchemaForm = dynamic_cast<KDNSchemaForm*>(pElement);
  KDN_CHECK_ASSERT(pSchemaForm != NULL);
  // The caller's pointer is set only after the entry is gone, so the form does not have two
  // owners. If the removal fails, the table keeps it and the caller gets nothing.
  hr = KDNHashTableUtil::Remove(usDlgEntryKey, pDialogOutputLayoutInfoHt, TRUE);
  KDN_CHECK_HR(hr, "KDNHashTableUtil::Remove");
  *ppSchemaForm = pSchemaForm;
  KDN_RETURN_OK;
}

void KDNUserInterfaceUtil::DeleteDialogOutputLayoutForms(
    CATHashTabKDNHashTableSchemaElementBasePtrValue* pDialogOutputLayoutInfoHt) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::DeleteDialogOutputLayoutForms");
  // NULL is accepted, so that cleanup code can call this without a test of its own.
  if (pDialogOutputLayoutInfoHt == NULL) return;
  int iPosition = 0;
  while (KDNHashTableSchemaElementBasePtrValue* pValue = pDialogOutputLayoutInfoHt->Next(iPosition)) {
    // Deletes the forms nobody has taken. The pointer is reset at once because the entry outlives
    // its form until RemoveAll, which must not meet a deleted one.
    delete pValue->GetValue();
    pValue->SetValue(NULL);
  }
  // The entries go after the loop, since removing them during the iteration would disturb the
  // position. The table is empty afterwards and can be filled again.
  KDN_CHECK_HR_TRACE(KDNHashTableUtil::RemoveAll(pDialogOutputLayoutInfoHt, TRUE), "KDNHashTableUtil::RemoveAll");
}

// Asks one server method about a list of PDM nodes and files the control values of each answer
// under its OBID. Success does not mean an entry for each node: unusable answers are left out, so
// the caller looks up each OBID and allows for a miss.
HRESULT KDNUserInterfaceUtil::GetDuplStrucDlgInfoFromServer(const CATUnicodeString& usServerMethod,
                                                            const CATListValCATBaseUnknown_var& PdmNodes,
                                                            CATHashTabKDNHashTableCatBaseUnknownValue* pCtrlAttrValueObjHt) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetDuplStrucDlgInfoFromServer");
  KDN_CHECK_ASSERT(usServerMethod.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pCtrlAttrValueObjHt != NULL);
  CATListValCATUnicodeString InfoXmlStrings;
  const CATListValCATUnicodeString NoDialogXmlStrings;
  // The counterpart of the call in GetDialogInfoFromServer: here the nodes go in as a list and the
  // answer comes back as strings, so the dialog texts are empty and the tables NULL.
  HRESULT hr = PerformCustomMethodPdmCall(SERVER_METHOD_TYPE_NODELIST_INFO, usServerMethod, NULL, PdmNodes,
                                          NoDialogXmlStrings, NULL, NULL, NULL, &InfoXmlStrings, TRUE);
  KDN_CHECK_HR(hr, "PerformCustomMethodPdmCall");
  // Emptied only after the call has succeeded; when the server call fails, the caller's table
  // still has its former content.
  KDN_CHECK_HR_TRACE(KDNHashTableUtil::RemoveAll(pCtrlAttrValueObjHt, TRUE), "KDNHashTableUtil::RemoveAll");

  for (int i = 1; i <= InfoXmlStrings.Size(); i++) {
    KDN_TRACE("after calling '", usServerMethod, "' -> usInfoXmlString:'", InfoXmlStrings[i], "'");
    KDNINodeAttributes_var spINodeAttributesOnCtrlValues;
    hr = KDNSchemaUtil::GetNewAttrValueObjFromDialogInfoString(InfoXmlStrings[i], "ctrlValues",
                                                               &spINodeAttributesOnCtrlValues);
    // One unusable answer does not spoil the others. Of three strings, one without 'ctrlValues'
    // and one without 'OBID', a single entry reaches the table.
    if (FAILED(hr) || !spINodeAttributesOnCtrlValues) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE(" 'ctrlValues' not found, continuing");
      continue;
    }
    CATUnicodeString usObid;
    // The OBID is the key under which the values are found again, so values without it could not
    // be assigned to a node and are skipped.
    hr = spINodeAttributesOnCtrlValues->GetStringAttributeValue("OBID", &usObid, FALSE, FALSE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("key attribute 'OBID' not found, continuing !");
      continue;
    }
    hr = KDNHashTableUtil::Insert(
        new KDNHashTableCatBaseUnknownValue(usObid, CATBaseUnknown_var(spINodeAttributesOnCtrlValues)),
        pCtrlAttrValueObjHt, TRUE, FALSE);
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

// Builds the complete input entry of one dialog for GetDialogInfoFromServer. Class and form name
// are stored first, then the details of the change, and the text for the server last, because the
// text is made with the table as it stands at that moment.
HRESULT KDNUserInterfaceUtil::AddDialogInfoEntryToHt(const CATUnicodeString& usDlgEntryKey,
                                                     const CATUnicodeString& usPdmClassForDialog,
                                                     const CATUnicodeString& usFormNameForDialog,
                                                     const KDNFormAttrListCont* pFormAttrListCont,
                                                     CATHashTabKDNHashTableNvSetValue* pDialogInputInfoHt,
                                                     const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::AddDialogInfoEntryToHt");
  KDN_CHECK_ASSERT(usDlgEntryKey.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usPdmClassForDialog.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usFormNameForDialog.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pDialogInputInfoHt != NULL);

  HRESULT hr = KDNHtUtil::SetValue(usDlgEntryKey, "PdmClassForDialog", usPdmClassForDialog, pDialogInputInfoHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  hr = KDNHtUtil::SetValue(usDlgEntryKey, "FormNameForDialog", usFormNameForDialog, pDialogInputInfoHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  if (!!spIPdmUpdCtx) {
    // These four details exist only after the user changed something in the dialog. A name that is
    // not found is left out and not stored as an empty text, so a reader can tell "not sent" from
    // "sent empty".
    for (const char* pcName : {"changedAttr", "newAttrVal", "action", "actionData"}) {
      CATBoolean bFound = FALSE;
      const CATUnicodeString usValue = spIPdmUpdCtx->GetNvAttrVal(usUPDINFO_DLG_CHANGED_ATTRIBUTE, pcName, &bFound);
      if (!bFound) continue;
      // Has to precede GetDialogInfoForServerCall below, which hands this table on to the writing
      // of the dialog's content.
      hr = KDNHtUtil::SetValue(usDlgEntryKey, pcName, usValue, pDialogInputInfoHt);
      KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
    }
  }

  KDNSchemaForm* pSchemaFormFromSchemaFile = NULL;
  // Finds the same form that DialogInfoReadRequestEntry looks up later from the stored names, so a
  // wrong name already fails here, before any server call.
  hr = KDNSchemaUtil::GetFormPtr(usPdmClassForDialog, usFormNameForDialog, &pSchemaFormFromSchemaFile);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetFormPtr");
  CATUnicodeString usDialogInfoForServerCall;
  hr = GetDialogInfoForServerCall(usDlgEntryKey, pDialogInputInfoHt, pSchemaFormFromSchemaFile, pFormAttrListCont,
                                  &usDialogInfoForServerCall);
  KDN_CHECK_HR(hr, "GetDialogInfoForServerCall");
  hr = KDNHtUtil::SetValue(usDlgEntryKey, "DialogXmlString", usDialogInfoForServerCall, pDialogInputInfoHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  KDN_RETURN_OK;
}

// Makes the dialog's text from two sources: the content of the open dialog if there is any,
// otherwise the form's definition in the schema. Failures to write either are traced and the
// method still succeeds, with an empty text in the worst case.
HRESULT KDNUserInterfaceUtil::GetDialogInfoForServerCall(const CATUnicodeString& usDlgEntryKey,
                                                         const CATHashTabKDNHashTableNvSetValue* pDialogInputInfoHt,
                                                         const KDNSchemaForm* pSchemaFormFromSchemaFile,
                                                         const KDNFormAttrListCont* pFormAttrListCont,
                                                         CATUnicodeString* pusDialogInfoForServerCall) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetDialogInfoForServerCall");
  KDN_CHECK_ASSERT(pSchemaFormFromSchemaFile != NULL);
  KDN_CHECK_ASSERT(pusDialogInfoForServerCall != NULL);
  *pusDialogInfoForServerCall = "";
  CATUnicodeString usSchemaFormDefinition, usFormAttrListContDefinition;
  HRESULT hr = pSchemaFormFromSchemaFile->ToXmlForDynamicActions(&usSchemaFormDefinition, usDlgEntryKey);
  // Not fatal, because the dialog's own content may still supply the text.
  KDN_CHECK_HR_TRACE(hr, "pSchemaFormFromSchemaFile->ToXmlForDynamicActions");
  if (pFormAttrListCont) {
    // The dialog's content is what its widgets show: writing it reads them
    // back into the form's fields first.
    hr = const_cast<KDNFormAttrListCont*>(pFormAttrListCont)
             ->ToXml(&usFormAttrListContDefinition, "", "", TRUE, usDlgEntryKey, pDialogInputInfoHt);
    KDN_CHECK_HR_TRACE(hr, "pFormAttrListCont->ToXml");
    // Drops a half-written text, so that the choice below falls back to the schema form. If the
    // content is "" and the schema gives "S", the result is "S".
    if (FAILED(hr)) usFormAttrListContDefinition = "";
  }
  KDN_TRACE("usSchemaFormDefinition:'", usSchemaFormDefinition, "', usFormAttrListContDefinition:'",
            usFormAttrListContDefinition, "'");
  *pusDialogInfoForServerCall =
      usFormAttrListContDefinition.GetLengthInChar() > 0 ? usFormAttrListContDefinition : usSchemaFormDefinition;
  // An empty result is possible and passes as success; GetDialogInfoFromServer then adds no string
  // for this dialog to its request.
  KDN_RETURN_OK;
}
