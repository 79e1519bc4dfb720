// The attribute dialog of a part synchronisation: its forms as dialog XML
// for the synchronisation request (also on the like nodes of the part), the
// values saved for the node's file and restored by a later dialog, the PDM
// keys of the parts offered, and the end of a duplicate's create step.

#include "CATIProduct.h"
#include "CATListPtrKDNCatiaNodeForSync.h"
#include "CATMsgCatalog.h"
#include "KDNAttrsDialogValues.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNDialogAttributeList.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIInfoNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaDataSourceValue.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNSyncToPdmAttrsDialog.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The update-information name under which GetPartsInSessionFromServer stores its table from list
// position to part key.
const CATUnicodeString usSYNC_VAL_PARTS_IN_SESSION = "Dlg-PartsInSession";

}  // namespace

// The first string receives the file form and the second the part form, each with its own class
// name. An empty second string means there is no part form, while a file form is required. The
// part form is converted first, so after a failure the second string may be filled and the first
// still empty: use them just after success.
HRESULT KDNSyncToPdmAttrsDialog::ToXml(CATUnicodeString* pusDialog1ContentXmlString,
                                       CATUnicodeString* pusDialog2ContentXmlString) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::ToXml");
  KDN_CHECK_ASSERT(pusDialog1ContentXmlString != NULL);
  KDN_CHECK_ASSERT(pusDialog2ContentXmlString != NULL);
  *pusDialog1ContentXmlString = "";
  *pusDialog2ContentXmlString = "";
  if (m_pFormAttrListContPart) {
    CATUnicodeString usXml;
    KDN_CHECK_HR(DialogToXml(m_usInternalClassName2, m_pFormAttrListContPart, &usXml), "DialogToXml");
    pusDialog2ContentXmlString->Append(usXml);
  }
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  CATUnicodeString usXml;
  KDN_CHECK_HR(DialogToXml(m_usInternalClassName, m_pFormAttrListCont, &usXml), "DialogToXml");
  pusDialog1ContentXmlString->Append(usXml);
  KDN_RETURN_OK;
}

// Turns one form into a single element that carries the class as an attribute and the form's
// values as its content. The class must not be empty. The output is assigned at the very end, so a
// failure on the way leaves it as the caller passed it.
HRESULT KDNSyncToPdmAttrsDialog::DialogToXml(const CATUnicodeString& usInternalClassName,
                                             KDNFormAttrListCont* pFormAttrListCont,
                                             CATUnicodeString* pusDialogXmlString) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::DialogToXml");
  KDN_CHECK_ASSERT(usInternalClassName != "");
  KDN_CHECK_ASSERT(pusDialogXmlString != NULL);
  KDNFormValues Values;
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetAllDialogContainerAttributes(pFormAttrListCont, &Values.Names, &Values.Values,
                                                                   nullptr, nullptr, nullptr, FALSE),
               "KDNUserInterfaceUtil::GetAllDialogContainerAttributes");
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  if (!!spIPdmUpdCtx) {
    CATUnicodeString usAction;
    HRESULT hr = spIPdmUpdCtx->GetUpdInfoAttr(usSRVCTRL_ACTION, &usAction);
    KDN_CHECK_HR_TRACE_FORGET(hr, "spIPdmUpdCtx->GetUpdInfoAttr");
    // With this action of the server the chosen part is not taken from the form: the action data
    // is added as one more value named "KdnCorrespondingPart". The action is read here without
    // being cleared, so this works until CheckCurrentActionFromServer consumes it.
    if (SUCCEEDED(hr) && usAction == usCUSTOM_NO_PART) {
      CATUnicodeString usActionData;
      hr = spIPdmUpdCtx->GetUpdInfoAttr(usSRVCTRL_ACTION_DATA, &usActionData);
      KDN_CHECK_HR_TRACE_FORGET(hr, "spIPdmUpdCtx->GetUpdInfoAttr");
      KDNAttributeValuesContainer* pContainer = new KDNAttributeValuesContainer();
      // Names and values are parallel lists, so each entry added to one needs its partner in the
      // other. The container goes into the list before its value is set; if setting the value
      // fails, the list still holds it.
      Values.Values.Append(pContainer);
      Values.Names.Append("KdnCorrespondingPart");
      // Action data that could not be read becomes an empty value, so the entry is still sent.
      KDN_CHECK_HR(pContainer->SetAttributeValue(SUCCEEDED(hr) ? usActionData : CATUnicodeString()),
                   "pContainer->SetAttributeValue");
      pContainer->SetIsSingleAttributeValue(TRUE, FALSE);
    }
  }
  KDNDialogAttributeList AttributeList;
  KDN_CHECK_HR(AttributeList.SetList(Values.Names, Values.Values), "AttributeList.SetList");
  CATUnicodeString usElements;
  KDN_CHECK_HR(AttributeList.ToXml(&usElements, FALSE), "AttributeList.ToXml");
  // The class may come from the server's action data: escaped like a value.
  CATUnicodeString usClass = usInternalClassName;
  // Works on a copy, as the parameter is constant. A quotation mark or an ampersand left as it is
  // in the class name would break the attribute and with it the whole request.
  KDN_CHECK_HR(KDNStringUtil::ConvertDisplayStringToXmlString(&usClass, TRUE, FALSE),
               "KDNStringUtil::ConvertDisplayStringToXmlString");
  *pusDialogXmlString = CATUnicodeString("<d class=\"") + usClass + "\">" + usElements + "</d>";
  KDN_RETURN_OK;
}

// Converts the forms once and gives the same two strings to the edited node and to the listed
// nodes with the same identifying value. Example: the edited node is "A" and the list holds "A",
// "B" and "A". Both "A" nodes get the strings, and "B" makes the remaining flag TRUE.
HRESULT KDNSyncToPdmAttrsDialog::CopyDialogInformation(KDNCatiaNodeForSync* pCatiaNodeForSync,
                                                       CATBoolean* pbRemainingNodesExist) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::CopyDialogInformation");
  KDN_CHECK_ASSERT(pCatiaNodeForSync != NULL);
  CATUnicodeString usDialog1, usDialog2;
  KDN_CHECK_HR(ToXml(&usDialog1, &usDialog2), "ToXml");
  // The edited node first: the manager does not list every kind of node.
  pCatiaNodeForSync->SetDialogXmlStrings(usDialog1, usDialog2);
  CATBoolean bRemaining = FALSE;
  KDN_CHECK_VAR(m_spISynchronizePartManager);
  CATBoolean bExist = FALSE;
  CATListPtrKDNCatiaNodeForSync NodesWithoutDialogInfo;
  // Asked after the edited node got its strings, so the list shows what is still open from that
  // moment on.
  KDN_CHECK_HR(m_spISynchronizePartManager->CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist(
                   &bExist, &NodesWithoutDialogInfo, TRUE, FALSE),
               "m_spISynchronizePartManager->CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist");
  CATUnicodeString usIdentifying;
  KDN_CHECK_HR(pCatiaNodeForSync->GetIdentifyingCatiaAttributeValue(&usIdentifying),
               "pCatiaNodeForSync->GetIdentifyingCatiaAttributeValue");
  // CATIA lists count from 1, so the loop runs up to and including Size().
  for (int i = 1; i <= NodesWithoutDialogInfo.Size(); i++) {
    KDNCatiaNodeForSync* pCurrentCatiaNodeForSync = NodesWithoutDialogInfo[i];
    KDN_CHECK_ASSERT(pCurrentCatiaNodeForSync != NULL);
    // The edited node already has its strings. Skipping it by its pointer also keeps it from being
    // counted as remaining.
    if (pCurrentCatiaNodeForSync == pCatiaNodeForSync) continue;
    CATUnicodeString usOther;
    const HRESULT hr = pCurrentCatiaNodeForSync->GetIdentifyingCatiaAttributeValue(&usOther);
    // A node whose identifying value cannot be read gets no strings and is not counted as
    // remaining either; the loop goes on with the next one.
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE_FORGET(hr, "pCurrentCatiaNodeForSync->GetIdentifyingCatiaAttributeValue");
      continue;
    }
    if (usOther == usIdentifying) pCurrentCatiaNodeForSync->SetDialogXmlStrings(usDialog1, usDialog2);
    else bRemaining = TRUE;
  }
  // The output is optional and is written at the end, so after a failure it still holds the
  // caller's value.
  if (pbRemainingNodesExist) *pbRemainingNodesExist = bRemaining;
  KDN_RETURN_OK;
}

// Stores the values of the file form, and of the part form if there is one, in the update context
// under the node's file id. SavedDlgAttrInfoForFileIdStringExists and
// SetSavedDialogAttributeValues read them back in a later dialog. The second form may be null, the
// first may not.
HRESULT KDNSyncToPdmAttrsDialog::SaveDialogAttributeValues(KDNFormAttrListCont* pFormAttrListCont,
                                                           KDNFormAttrListCont* pFormAttrListCont2,
                                                           KDNIPdmUpdCtx_var* pspIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::SaveDialogAttributeValues");
  KDN_CHECK_ASSERT(pFormAttrListCont != NULL);
  KDN_CHECK_ASSERT(pspIPdmUpdCtx != NULL);
  KDNCatiaNodeForSync* pCatiaNodeForSync = nullptr;
  KDN_CHECK_HR_TRACE_FORGET(
      GetCatiaNodeForSyncPtr("KDNSyncToPdmAttrsDialog::SaveDialogAttributeValues", &pCatiaNodeForSync),
      "GetCatiaNodeForSyncPtr");
  CATUnicodeString usFileIdString;
  // Problems with the node are traced and not returned at once. They leave the file id empty, and
  // the check below turns that into the failure.
  if (pCatiaNodeForSync) {
    KDN_CHECK_HR_TRACE_FORGET(pCatiaNodeForSync->Print(), "pCatiaNodeForSync->Print");
    KDN_CHECK_HR_TRACE_FORGET(pCatiaNodeForSync->GetCatiaFileIdString(&usFileIdString),
                              "pCatiaNodeForSync->GetCatiaFileIdString");
  }
  // Without an id the values could not be found again, so this is reported as a failure and not as
  // an empty success.
  if (!*pspIPdmUpdCtx || usFileIdString == "") {
    KDN_TRACE("no update context or no file id: nothing saved");
    KDN_RETURN_FAIL;
  }
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = *pspIPdmUpdCtx;
  KDN_CHECK_VAR(spIPdmUpdCtx);
  KDNIInfoNode_var spIInfoNodeForDlg, spIInfoNodeForPartDlg;
  KDN_CHECK_HR(KDNDialogUtil::AttrValsDlgToInfoNode(pFormAttrListCont, &spIInfoNodeForDlg),
               "KDNDialogUtil::AttrValsDlgToInfoNode");
  // Without a part form the second info node stays null and is passed on like that, which the
  // restoring side reads as "no part values".
  if (pFormAttrListCont2)
    KDN_CHECK_HR(KDNDialogUtil::AttrValsDlgToInfoNode(pFormAttrListCont2, &spIInfoNodeForPartDlg),
                 "KDNDialogUtil::AttrValsDlgToInfoNode");
  KDN_CHECK_HR(spIPdmUpdCtx->SaveDialogAttrVals(usFileIdString, spIInfoNodeForDlg, spIInfoNodeForPartDlg),
               "spIPdmUpdCtx->SaveDialogAttrVals");
  KDN_RETURN_OK;
}

// Finding nothing is an answer and not an error: no file id, no update context and no saved values
// all return success with FALSE. The values of the file form decide; part values alone do not
// count as saved.
HRESULT KDNSyncToPdmAttrsDialog::SavedDlgAttrInfoForFileIdStringExists(CATBoolean* pbExists) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::SavedDlgAttrInfoForFileIdStringExists");
  KDN_CHECK_ASSERT(pbExists != NULL);
  *pbExists = FALSE;
  CATUnicodeString usFileIdString;
  const HRESULT hrId = GetFileIdString(&usFileIdString);
  if (FAILED(hrId) || usFileIdString == "") {
    KDNErrorUtil::ForgetError(hrId);
    KDN_RETURN_OK;
  }
  KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  if (!spIPdmUpdCtx) KDN_RETURN_OK;
  CATBaseUnknown_var spInfoNodeForDlg, spInfoNodeForPartDlg;
  // Both outputs are asked for because the call delivers them together; the part node is not
  // looked at here.
  const HRESULT hrSaved =
      spIPdmUpdCtx->RetrieveDialogAttrVals(usFileIdString, &spInfoNodeForDlg, &spInfoNodeForPartDlg);
  if (FAILED(hrSaved) || !spInfoNodeForDlg) {
    KDNErrorUtil::ForgetError(hrSaved);
    KDN_RETURN_OK;
  }
  KDN_TRACE("values saved for '", usFileIdString, "'");
  *pbExists = TRUE;
  KDN_RETURN_OK;
}

// Puts saved values back into the forms. A failure result has two meanings, which the caller tells
// apart by *pbQueryForPartDone: TRUE means a query for a part was answered and the part form is to
// be filled from that part, FALSE means a real failure. The context passed in is just checked for
// null; the work is done with the dialog's own.
HRESULT KDNSyncToPdmAttrsDialog::SetSavedDialogAttributeValues(const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                                               CATBoolean* pbQueryForPartDone,
                                                               KDNIPdmNode_var* pspIPdmNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::SetSavedDialogAttributeValues");
  KDN_CHECK_VAR(spIPdmUpdCtx);
  const KDNIPdmUpdCtx_var spCtx = GetPdmUpdateContextIntf();
  KDN_CHECK_VAR(spCtx);
  if (pbQueryForPartDone) *pbQueryForPartDone = FALSE;
  CATUnicodeString usKey;
  KDN_CHECK_HR_TRACE_FORGET(GetFileIdString(&usKey), "GetFileIdString");
  // The server may name the part number the values belong to.
  CATUnicodeString usCadPartNumber;
  // Example: the file id is "F1" and the server names "P7". The values are then looked up under
  // "P7", and so is the query result further down. An empty or equal part number leaves the key
  // alone.
  if (spCtx->ServerSoapExcInfoAttrExists("CadPartNumber", &usCadPartNumber) && usCadPartNumber != "" &&
      usCadPartNumber != usKey) {
    KDN_TRACE("key '", usKey, "' replaced by the server's '", usCadPartNumber, "'");
    usKey = usCadPartNumber;
  }
  // Nothing to look up is a success: the forms keep the values they have.
  if (usKey == "") {
    KDN_TRACE("no key: nothing retrieved");
    KDN_RETURN_OK;
  }
  CATBaseUnknown_var spInfoNodeForDlg, spInfoNodeForPartDlg;
  // A failed retrieval is traced and leaves the info nodes null, so the steps below that need them
  // are skipped while the check for an answered query still runs.
  KDN_CHECK_HR_TRACE_FORGET(spCtx->RetrieveDialogAttrVals(usKey, &spInfoNodeForDlg, &spInfoNodeForPartDlg),
                            "spIPdmUpdCtx->RetrieveDialogAttrVals");
  const KDNIInfoNode_var spIInfoNodeForDlg(spInfoNodeForDlg), spIInfoNodeForPartDlg(spInfoNodeForPartDlg);
  // Restored before the query is checked, so the file form has its saved values even when the
  // method then returns early for the query.
  if (!!spIInfoNodeForDlg && m_pFormAttrListCont)
    KDN_CHECK_HR_TRACE_FORGET(KDNDialogUtil::AttrValsInfoNodeToDlg(spIInfoNodeForDlg, m_pFormAttrListCont),
                              "KDNDialogUtil::AttrValsInfoNodeToDlg");

  // A query for a part answered for this file: the caller fills the dialog
  // from that part instead of the saved part values.
  CATBoolean bFound = FALSE;
  // Uses the key after a possible replacement by the server's part number, so the entry has to be
  // stored under that same key to be found.
  const CATUnicodeString usPdmKey = spCtx->GetNvAttrVal(usUPDINFO_DLG_QUERY_FOR_PART_PDM_KEY, usKey, &bFound);
  if (bFound && usPdmKey != "") {
    CATBoolean bIsQueryForPart = FALSE;
    KDN_CHECK_HR_TRACE_FORGET(CorrespPartIsQueryForPart(&bIsQueryForPart), "CorrespPartIsQueryForPart");
    CATUnicodeString usResponse;
    KDN_CHECK_HR_TRACE_FORGET(spCtx->GetUpdInfoAttr(usUPDINFO_DLG_INTERNAL_SERVER_RESPONSE, &usResponse),
                              "spIPdmUpdCtx->GetUpdInfoAttr");
    // Two things must hold: the field still shows the query entry, and a server response is
    // waiting. If the user has since chosen another part, the saved part values below are used.
    if (bIsQueryForPart && usResponse != "") {
      // The response is consumed here, so it counts once. A later call without a new response goes
      // on to the saved part values.
      KDN_CHECK_HR_TRACE_FORGET(spCtx->SetUpdInfoAttr(usUPDINFO_DLG_INTERNAL_SERVER_RESPONSE, ""),
                                "spIPdmUpdCtx->SetUpdInfoAttr");
      if (pbQueryForPartDone) *pbQueryForPartDone = TRUE;
      if (pspIPdmNodeOnPart) {
        KDNIPdmNodeCont_var spIPdmNodeCont;
        KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
                     "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
        KDN_CHECK_VAR(spIPdmNodeCont);
        KDNIPdmNode_var spIPdmNode;
        CATBoolean bNodeFound = FALSE;
        const HRESULT hr = spIPdmNodeCont->GetPdmNodeByKey(usPdmKey, &spIPdmNode, &bNodeFound);
        KDN_CHECK_HR_TRACE_FORGET(hr, "spIPdmNodeCont->GetPdmNodeByKey");
        // The caller's node is replaced just when the key leads to a node. If it does not, the
        // flag set above stays TRUE, so a caller has to check the node as well as the flag.
        if (SUCCEEDED(hr) && bNodeFound && !!spIPdmNode) *pspIPdmNodeOnPart = spIPdmNode;
      }
      // A failure on purpose: it keeps the saved part values from being written over the part the
      // query found.
      KDN_RETURN_FAIL;
    }
  }
  if (!!spIInfoNodeForPartDlg && m_pFormAttrListContPart)
    KDN_CHECK_HR_TRACE_FORGET(KDNDialogUtil::AttrValsInfoNodeToDlg(spIInfoNodeForPartDlg, m_pFormAttrListContPart),
                              "KDNDialogUtil::AttrValsInfoNodeToDlg");
  KDN_RETURN_OK;
}

// Notes which PDM key belongs to which entry of the form's list of corresponding parts and stores
// the table in the update information. It fails when the form has no attribute for the
// corresponding part.
HRESULT KDNSyncToPdmAttrsDialog::GetPartsInSessionFromServer(KDNSchemaForm* pSchemaForm) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::GetPartsInSessionFromServer");
  KDN_CHECK_ASSERT(pSchemaForm != NULL);
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  KDN_CHECK_VAR(spIPdmUpdCtx);
  KDNSchemaFormAttr* pFormAttr = nullptr;
  const HRESULT hrAttr = pSchemaForm->GetFormAttrWithKdnAttrInfo("", usKDNATTRINFO_CORRESPONDINGPART, &pFormAttr);
  if (FAILED(hrAttr) || !pFormAttr) {
    KDNErrorUtil::ForgetError(hrAttr);
    KDN_TRACE("no corresponding-part definition in the form");
    KDN_RETURN_FAIL;
  }
  KDNIInfoNode_var spIInfoNode;
  KDN_CHECK_HR(KDNInfoUtil::CreateInfoNode("", &spIInfoNode), "KDNInfoUtil::CreateInfoNode");
  KDN_CHECK_VAR(spIInfoNode);
  // By position: the n-th value's key is the attribute "n", so that values
  // of one name keep their own keys.
  KDNSchemaDataSource* pDataSource = pFormAttr->GetDataSourcePtr();
  // A data source attached to the attribute comes first; one that is just named is looked up as
  // the second choice. If neither gives one, the count below is 0 and an empty table is stored.
  if (!pDataSource && pFormAttr->GetDataSourceName() != "") {
    const HRESULT hr = KDNSchemaUtil::GetDataSourcePtr(pFormAttr->GetDataSourceName(), &pDataSource);
    KDN_CHECK_HR_TRACE_FORGET(hr, "KDNSchemaUtil::GetDataSourcePtr");
    if (FAILED(hr)) pDataSource = nullptr;
  }
  const int iCount = pDataSource ? pDataSource->GetValuesCount() : 0;
  for (int i = 1; i <= iCount; i++) {
    KDNSchemaDataSourceValue* pValue = nullptr;
    const HRESULT hr = pDataSource->GetValuePtr(i, &pValue);
    // A value that cannot be read leaves a gap and does not move the others: with three values and
    // the second unreadable, the table has the attributes "1" and "3". The position in the list
    // therefore stays usable as the key.
    if (FAILED(hr) || !pValue) {
      KDN_CHECK_HR_TRACE_FORGET(hr, "pDataSource->GetValuePtr");
      continue;
    }
    CATUnicodeString usPosition;
    usPosition.BuildFromNum(i);
    KDN_CHECK_HR_TRACE_FORGET(spIInfoNode->SetAttr(usPosition, pValue->GetInternalValue(), 0), "spIInfoNode->SetAttr");
  }
  KDN_CHECK_HR(spIPdmUpdCtx->SetUpdInfoNodeAttr(usSYNC_VAL_PARTS_IN_SESSION, spIInfoNode),
               "spIPdmUpdCtx->SetUpdInfoNodeAttr");
  KDN_RETURN_OK;
}

// Tells whether the corresponding-part field shows the entry for starting a query, by comparing
// its text with the text from the message catalog. A field that cannot be found gives FALSE and
// success.
HRESULT KDNSyncToPdmAttrsDialog::CorrespPartIsQueryForPart(CATBoolean* pbIsQueryForPart) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::CorrespPartIsQueryForPart");
  KDN_CHECK_ASSERT(pbIsQueryForPart != NULL);
  *pbIsQueryForPart = FALSE;
  const CATUnicodeString usQueryText = CATMsgCatalog::BuildMessage("KDNUserMessages", "QueryForPart", nullptr, 0, "");
  KDNDialogElementContainer* pField = nullptr;
  // The test for an empty catalog text matters: without it an empty field would count as the query
  // entry when the catalog gives no text.
  if (m_pFormAttrListCont && SUCCEEDED(GetCorrespondingPartDlgElemCntPtr(&pField)) && pField)
    *pbIsQueryForPart = pField->GetValue() == usQueryText && usQueryText != "" ? TRUE : FALSE;
  // Clears what a failed field lookup may have left behind, because the method reports that case
  // as a plain FALSE.
  CATError::CATCleanLastError();
  KDN_RETURN_OK;
}

// Ends the create step of a duplicate: the father product is marked modified, the duplicate data
// is cleared where that is due, the relate-to-part data is cleared, and the step for the 3D files
// linked to a drawing is marked done. Just the first step's own failure is returned, and that at
// the end, so the others run in any case.
HRESULT KDNSyncToPdmAttrsDialog::DoDuplicateStuff(CATBoolean bSuccess) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::DoDuplicateStuff");
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  KDN_CHECK_VAR(spIPdmUpdCtx);
  // The parent of the duplicated product is marked modified; a failure is
  // returned, but only after the process-wide state was cleared below.
  HRESULT hrDirty = S_OK;
  CATBaseUnknown_var spSource;
  HRESULT hr = spIPdmUpdCtx->GetSourcePsnNodeForDuplicate(&spSource);
  KDN_CHECK_HR_TRACE_FORGET(hr, "spIPdmUpdCtx->GetSourcePsnNodeForDuplicate");
  const KDNIPsnNode_var spIPsnNodeOnSource(spSource);
  if (SUCCEEDED(hr) && !!spIPsnNodeOnSource) {
    CATIProduct_var spIProductOnFather;
    hr = spIPsnNodeOnSource->GetFatherProduct(&spIProductOnFather, FALSE, FALSE);
    KDN_CHECK_HR_TRACE_FORGET(hr, "spIPsnNodeOnSource->GetFatherProduct");
    if (!!spIProductOnFather) {
      hrDirty = KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument(TRUE, &spIProductOnFather, FALSE);
      // The result is kept in hrDirty, while the last error is cleared so that it does not mix
      // with the calls that follow. The error for the caller is made anew from the result at the
      // end.
      if (FAILED(hrDirty)) {
        KDN_CHECK_HR_TRACE(hrDirty, "KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument");
        CATError::CATCleanLastError();
      }
    } else {
      KDN_TRACE("duplicate: no parent node to set as modified.");
    }
  }
  CATBoolean bSupersede = FALSE;
  hr = spIPdmUpdCtx->GetPdmNodesForDuplicate(nullptr, nullptr, nullptr, nullptr, &bSupersede);
  // If the flag cannot be read, the duplicate is treated as not superseding, whatever the call
  // left in the variable.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE_FORGET(hr, "spIPdmUpdCtx->GetPdmNodesForDuplicate");
    bSupersede = FALSE;
  }
  // The duplicate data is cleared here when three things hold: no BOM part structure is used, the
  // duplicate does not supersede, and the creation succeeded. After a failure it is kept, so the
  // data is still there for another attempt.
  if (!KDNPdmSessionUtil::UseBomPartStructure() && !bSupersede) {
    if (bSuccess) {
      KDN_TRACE("success, clearing the 'Duplicate' information.");
      KDN_CHECK_HR_TRACE_FORGET(spIPdmUpdCtx->ClearDuplicateInformation(), "spIPdmUpdCtx->ClearDuplicateInformation");
    } else {
      KDN_TRACE("failure, not clearing the 'Duplicate' information.");
    }
  }
  // Runs whatever the steps before gave, and also when bSuccess is FALSE. This state is global to
  // the process and would otherwise reach into the next dialog.
  KDNGlobVarsUtil::ClearRelateToPartInformation();
  CATBoolean bProcessing = FALSE, bStepDone = FALSE;
  hr = spIPdmUpdCtx->GetDupDrwLinked3DFilesInfo(&bProcessing, &bStepDone, nullptr, nullptr);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE_FORGET(hr, "spIPdmUpdCtx->GetDupDrwLinked3DFilesInfo");
    bProcessing = bStepDone = FALSE;
  }
  // Acts just while such a duplicate is under way and its step is still open, so a finished step
  // is not marked again. It does not depend on bSuccess.
  if (bProcessing && !bStepDone)
    KDN_CHECK_HR_TRACE_FORGET(spIPdmUpdCtx->SetDupDrwLinked3DFilesInfo(TRUE, TRUE),
                              "spIPdmUpdCtx->SetDupDrwLinked3DFilesInfo");
  if (FAILED(hrDirty))
    return KDNErrorUtil::HResultFailedReturn(hrDirty, "KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument", __FILE__,
                                             __LINE__);
  KDN_RETURN_OK;
}

// Each form is paired with the server values meant for it: the first set for the file form, the
// second for the part form. A pair without values or without a form is skipped, and a failure in
// one form does not keep the other from being filled.
void KDNSyncToPdmAttrsDialog::FillFormsFromServerValues(unsigned char bFill) {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::FillFormsFromServerValues");
  const struct {
    const KDNINodeAttributes_var& spValues;
    KDNFormAttrListCont* pFormAttrListCont;
  } Forms[] = {{m_spINodeAttributesOnDlgAttrValueObjFromServer, m_pFormAttrListCont},
               {m_spINodeAttributesOnDlgAttrValueObjFromServer2, m_pFormAttrListContPart}};
  for (const auto& Form : Forms)
    if (!!Form.spValues && Form.pFormAttrListCont)
      KDN_CHECK_HR_TRACE_FORGET(
          FillDialogWithPdmNodeValues(Form.spValues, Form.pFormAttrListCont, bFill, CATUnicodeString()),
          "FillDialogWithPdmNodeValues");
}

// Call this when the forms have been filled: the values they hold at this moment are saved as the
// originals, and from here on changes go to AttributeModifiedCallback. Filling them later would
// look like a change made by the user.
HRESULT KDNSyncToPdmAttrsDialog::WatchFormsFromNowOn() {
  KDN_DEBUG_SCOPE("KDNSyncToPdmAttrsDialog::WatchFormsFromNowOn");
  const struct {
    KDNFormAttrListCont* pFormAttrListCont;
    const char* pcSaveCall;
  } Forms[] = {{m_pFormAttrListCont, "m_pFormAttrListCont->SaveOriginalDialogValues"},
               {m_pFormAttrListContPart, "m_pFormAttrListContPart->SaveOriginalDialogValues"}};
  for (const auto& Form : Forms) {
    KDNFormAttrListCont* pFormAttrListCont = Form.pFormAttrListCont;
    // A dialog without a part form is normal, so an absent container is skipped.
    if (!pFormAttrListCont) continue;
    // The originals are saved before the callbacks of the same form are connected. A failure ends
    // the method, so the server callbacks are then not switched on below.
    KDN_CHECK_HR(pFormAttrListCont->SaveOriginalDialogValues(), Form.pcSaveCall);
    KDN_CHECK_HR_TRACE_FORGET(SetUpdateFormCallbacks(pFormAttrListCont, m_usInternalClassName, m_usInternalClassName2),
                              "SetUpdateFormCallbacks");
  }
  // (The manager turned the server's callbacks off while it opened the
  // dialog.)
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  if (!!spIPdmUpdCtx) {
    // Switched on last, when both forms are saved and connected. While the attribute is "false",
    // AttributeModifiedCallback returns without doing anything.
    KDN_CHECK_HR_TRACE_FORGET(spIPdmUpdCtx->SetUpdInfoAttr(usUPDINFO_DLG_SRV_CB_ACTIVE, "true"),
                              "m_spIPdmUpdCtx->SetUpdInfoAttr");
    spIPdmUpdCtx->PrintUpdInfoAttrs(usUPDINFO_DLG_PREFIX, "KDNSyncToPdmAttrsDialog::WatchFormsFromNowOn");
  }
  KDN_RETURN_OK;
}
