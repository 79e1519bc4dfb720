// Presets of an attribute dialog: the entry of its corresponding-part combo
// box for an action (the server's, or the schema's rule for the CATIA file
// type), and a value written into one field of a form by the field's name.

#include "CATDlgCombo.h"
#include "CATListPtrKDNDialogElementContainer.h"
#include "KDNAttrsDialog.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobalConstants.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToPdmAttrsDialog.h"
#include "KDNUserInterfaceUtil.h"

// SetCorrespondingPart turns an action into an index, through the data source of the context if
// there is one and otherwise through the indices the dialog reports, and then selects that entry
// in the combo box. SetCorrespondingPartIfConfigured calls it with the rule configured for the
// node's CATIA file type, but only when the server's control values hold no action.
// SetAttributeValue stands apart from them: it searches a form's elements by name and writes one
// string. A preset that cannot be made is mostly traced and forgotten, so that it does not stop
// the dialog.
HRESULT KDNUserInterfaceUtil::SetCorrespondingPart(const CATUnicodeString& usAction,
                                                   const CATUnicodeString& usActionData, KDNAttrsDialog* pAttrsDialog,
                                                   const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                                   unsigned char* pbSelectionChanged, unsigned char bForce) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::SetCorrespondingPart");
  KDN_CHECK_ASSERT(pAttrsDialog != NULL);
  // The context is needed on both ways to the index, for the data source and for the custom
  // action, so a null one ends the call here.
  KDN_CHECK_VAR(spIPdmUpdCtx);
  // Cleared before the first early return, so the caller reads FALSE when there is no combo box or
  // the index cannot be found.
  if (pbSelectionChanged) *pbSelectionChanged = FALSE;

  CATDlgCombo* pDlgCombo = nullptr;
  HRESULT hr = pAttrsDialog->GetCorrespondingPartComboBoxPtr(&pDlgCombo);
  // A dialog without this combo box is a normal case: the error is dropped and the call succeeds
  // with nothing selected.
  if (FAILED(hr) || !pDlgCombo) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the dialog has no corresponding-part combo box");
    KDN_RETURN_OK;
  }

  int iIndexToSet = 0;
  KDNSchemaDataSource* pDataSource = spIPdmUpdCtx->GetCorrespondingPartDataSourcePtr();
  if (pDataSource) {
    // A plain failure is "no value has that action": nothing is to be
    // selected. Anything else (an empty action among them) is an error.
    hr = KDNSchemaUtil::ServerActionInfoToDataSourceValueIndex(pDataSource, usAction, usActionData, &iIndexToSet);
    // The result is tested for exactly E_FAIL and not with FAILED, because other failure codes
    // must still reach the check below.
    if (hr == E_FAIL) {
      iIndexToSet = -1;
    } else {
      KDN_CHECK_HR(hr, "KDNSchemaUtil::ServerActionInfoToDataSourceValueIndex");
    }
  } else {
    const CATUnicodeString usCustomAction = KDNPdmSessionUtil::CustomCorrespondingPartActionForDuplicate(spIPdmUpdCtx);
    // The indices start at -1, the same value that stands for no selection above, so an entry the
    // dialog does not report is not mistaken for entry 0.
    int iCustomActionIndex = -1, iNoPartIndex = -1, iCreateIndex = -1, iQueryIndex = -1;
    KDN_CHECK_HR(pAttrsDialog->GetRelevantIndicesForSelectCorrespondingPart(&iCustomActionIndex, &iNoPartIndex,
                                                                             &iCreateIndex, &iQueryIndex, NULL, NULL),
                 "pAttrsDialog->GetRelevantIndicesForSelectCorrespondingPart");
    if (usAction == usCREATE_CORRESPONDING_PART) {
      iIndexToSet = iCreateIndex;
    } else if (usAction == usQUERY_FOR_CORRESPONDING_PART) {
      // The test for an empty custom action matters when usAction is empty too: the two would be
      // equal, and the custom entry would be chosen in place of the no-part entry.
      iIndexToSet = iQueryIndex;
    } else if (usCustomAction != "" && usCustomAction == usAction) {
      iIndexToSet = iCustomActionIndex;
    } else {
      // Any action not recognised above ends here, among them the empty one that
      // SetCorrespondingPartIfConfigured passes when no rule is defined.
      iIndexToSet = iNoPartIndex;
    }
  }

  const int iRecordedIndex = pAttrsDialog->GetCorrespondingPartSelectedIndex("KDNUserInterfaceUtil::SetCorrespondingPart");
  // The index shown by the combo box is read for the trace only; the decision below compares with
  // the index the dialog has recorded.
  const int iComboIndex = KDNDialogUtil::GetSelect("KDNUserInterfaceUtil::SetCorrespondingPart", pDlgCombo);
  KDN_TRACE("action '", usAction, "', data '", usActionData, "': ", iIndexToSet, " (recorded ", iRecordedIndex,
            ", combo ", iComboIndex, ")");
  // With index 2 wanted and 2 recorded nothing happens, unless bForce is set; then entry 2 is
  // selected again and reported as a change.
  if (iIndexToSet != iRecordedIndex || bForce) {
    // A preset is not the user's choice: it is not kept for the next dialog.
    KDNIPdmUpdCtx_var spDialogCtx = pAttrsDialog->GetPdmUpdateContextIntf();
    // This has to come before the selection is set, and it acts on the dialog's own context, which
    // need not be the one passed in and may be null.
    if (!!spDialogCtx) spDialogCtx->TempSwitchOffSaveDialogAttrVals();
    pAttrsDialog->SetCorrespondingPartSelectedIndex("KDNUserInterfaceUtil::SetCorrespondingPart", iIndexToSet);
    // The dialog's record is already written at this point. A failure of the combo box is
    // therefore traced and dropped, and the change is still reported.
    hr = KDNDialogUtil::SetSelect("KDNUserInterfaceUtil::SetCorrespondingPart", iIndexToSet, pDlgCombo, 1, bForce);
    KDN_CHECK_HR_TRACE(hr, "KDNDialogUtil::SetSelect");
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    if (pbSelectionChanged) *pbSelectionChanged = TRUE;
  }
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::SetCorrespondingPartIfConfigured(KDNCatiaNodeForSync* pCatiaNodeForSync,
                                                               KDNSyncToPdmAttrsDialog* pSyncToPdmAttrsDialog,
                                                               const KDNINodeAttributes_var& spIControlValues,
                                                               const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::SetCorrespondingPartIfConfigured");
  KDN_CHECK_ASSERT(pSyncToPdmAttrsDialog != NULL);
  if (!!spIControlValues) {
    CATUnicodeString usServerAction;
    // Only the result code decides: a failure is taken as "no action from the server" and leads on
    // to the schema's rule. The action's text is just traced, not applied here.
    const HRESULT hr = spIControlValues->GetStringAttributeValue(usSRVCTRL_ACTION, &usServerAction, FALSE, TRUE);
    if (SUCCEEDED(hr)) {
      // The server has chosen; its choice stands.
      KDN_TRACE("action from the server '", usServerAction, "'");
      KDN_RETURN_OK;
    }
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("'SetCorrespondingPartValue' not found");
  }
  // Without a CATIA node there is no file type to look up a rule for, which counts as success.
  if (!pCatiaNodeForSync) KDN_RETURN_OK;

  CATUnicodeString usCatiaFileType;
  KDN_CHECK_HR(pCatiaNodeForSync->GetCatiaFileType(&usCatiaFileType), "pCatiaNodeForSync->GetCatiaFileType");
  unsigned char bIsDefined = FALSE;
  CATUnicodeString usRule;
  KDN_CHECK_HR(KDNSchemaUtil::CatiaFileTypeInfoIsDefined(usCatiaFileType, &bIsDefined, &usRule),
               "KDNSchemaUtil::CatiaFileTypeInfoIsDefined");
  // An undefined file type gives the empty action. Without a data source that selects the no-part
  // entry; with one it is an error, which is dropped below.
  if (!bIsDefined) usRule = "";
  const HRESULT hr = SetCorrespondingPart(usRule, "", pSyncToPdmAttrsDialog, spIPdmUpdCtx, NULL, FALSE);
  KDN_CHECK_HR_TRACE(hr, "KDNUserInterfaceUtil::SetCorrespondingPart");
  // The dialog stays usable without its preset, so not even a null context, which
  // SetCorrespondingPart rejects, makes this method fail.
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::SetAttributeValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue,
                                                KDNFormAttrListCont* pFormAttrListCont) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::SetAttributeValue");
  KDN_CHECK_ASSERT(pFormAttrListCont != NULL);
  CATListPtrKDNDialogElementContainer DialogElements;
  KDN_CHECK_HR(pFormAttrListCont->GetListOfDialogElements(&DialogElements), "pFormAttrListCont->GetListOfDialogElements");
  // CATIA lists count from 1 to Size(). The first element with the name decides; a later one of
  // the same name is not looked at.
  for (int i = 1; i <= DialogElements.Size(); i++) {
    KDNDialogElementContainer* pDialogElement = DialogElements[i];
    KDN_CHECK_ASSERT(pDialogElement != NULL);
    if (pDialogElement->GetName() != usAttrName) continue;
    if (!pDialogElement->IsSingleValue()) {
      KDN_TRACE("attribute '", usAttrName, "' is not a single value, only simple string values are supported !");
      KDN_RETURN_FAIL;
    }
    // The previous value becomes the new value too: a preset is no change.
    const HRESULT hr = pDialogElement->SetValue(usValue, TRUE, FALSE);
    // A value the element does not accept is only traced. Success therefore means that a
    // single-value field of that name was found; an unknown name or a multiple value gives a
    // failure.
    KDN_CHECK_HR_TRACE(hr, "pDialogElement->SetValue");
    KDN_RETURN_OK;
  }
  KDN_TRACE("did not find attribute with name '", usAttrName, "'");
  KDN_RETURN_FAIL;
}
