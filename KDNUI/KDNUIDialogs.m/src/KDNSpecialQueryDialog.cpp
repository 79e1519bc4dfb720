// The special query: the configuration object for the relations of the
// set-configuration-information command.

#include "KDNSpecialQueryDialog.h"

#include "CATError.h"
#include "CATErrorMacros.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNUserInterfaceUtil.h"

// Runs a query on a single class and applies the configuration object picked from the results to a
// set of relations. SetInputData must supply the nodes and the action before a result is picked,
// and Build lays out the compact query form with the callbacks. The hand-over happens in
// SelectionProcess, which passes the stored nodes, the action and the picked object to
// SetConfigInfoToRelations. Errors in the callbacks are shown there and do not leave them.
CATImplementClass(KDNSpecialQueryDialog, Implementation, KDNQueryDialog, CATNull);

KDNSpecialQueryDialog::KDNSpecialQueryDialog(const CATUnicodeString& usQueryClassName, const CATString& iName,
                                             CATDlgStyle iStyle)
    : KDNQueryDialog(iName, iStyle), m_usQueryClassName(usQueryClassName) {
  KDN_DEBUG_SCOPE("KDNSpecialQueryDialog::KDNSpecialQueryDialog");
  m_bIsGlobalQueryDialog = false;
}

KDNSpecialQueryDialog::~KDNSpecialQueryDialog() { m_ListOfInputNodes.RemoveAll(); }

CATString KDNSpecialQueryDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNSpecialQueryDialog";
  if (iLevel == 1) return "KDNQueryDialog";
  if (iLevel == 2) return "KDNDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 3);
}

// Replaces earlier input completely. The handles are copied into the dialog's own list, so the
// caller's list may go while the query is open.
void KDNSpecialQueryDialog::SetInputData(const CATListValCATBaseUnknown_var& InputNodes,
                                         const CATUnicodeString& usAction) {
  m_ListOfInputNodes.RemoveAll();
  for (int i = 1; i <= InputNodes.Size(); ++i) m_ListOfInputNodes.Append(InputNodes[i]);
  m_usAction = usAction;
}

HRESULT KDNSpecialQueryDialog::Build() {
  KDN_DEBUG_SCOPE("KDNSpecialQueryDialog::Build");
  CATListValCATUnicodeString ClassNames;
  ClassNames.Append(m_usQueryClassName);
  // The base class calls back through these member pointers. They are cast to its own pointer
  // types, so they may be used only on an object of this class, which is the case here because the
  // base passes through this dialog.
  return BuildCompactQueryDialog("KDNSpecialQueryDialog", "KDNSpecialQueryDialog", ClassNames, false,
                                 (CATCommandMethod)&KDNSpecialQueryDialog::OnApplyPressed,
                                 (CATCommandMethod)&KDNSpecialQueryDialog::Cancel, false,
      static_cast<CompactClassBuilder>(&KDNSpecialQueryDialog::BuildQueryDialogWidgets));
}

HRESULT KDNSpecialQueryDialog::BuildQueryDialogWidgets(KDNSchemaObject* pSchemaObject, int iAttributeFrameHeight,
                                                       int iAttributeFrameWidth, bool bIsFirst) {
  return BuildCompactClassWidgets(pSchemaObject, iAttributeFrameHeight, iAttributeFrameWidth, bIsFirst);
}

void KDNSpecialQueryDialog::Cancel(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSpecialQueryDialog::Cancel");
  KDN_CHECK_HR_TRACE(CloseQueryDialog(), "CloseQueryDialog");
}

// A pick that succeeds with a code other than S_OK returns early and leaves the dialog open. After
// S_OK, or after an error has been shown, the dialog closes.
void KDNSpecialQueryDialog::OnApplyPressed(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSpecialQueryDialog::OnApplyPressed");
  CATTry {
    KDNIPdmNode_var spIPdmNode;
    const HRESULT hrPick = PickSingleResultObject(&spIPdmNode);
    KDN_CHECK_HR_THROW(hrPick, "PickSingleResultObject");
    if (hrPick != S_OK) return;
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();
  }
  CATEndTry;
  KDN_CHECK_HR_TRACE(CloseQueryDialog(), "CloseQueryDialog");
}

void KDNSpecialQueryDialog::SelectionProcess(CATCommand* iSender, CATNotification* iNotification,
                                             CATCommandClientData iData) {
  KDN_DEBUG_SCOPE("KDNSpecialQueryDialog::SelectionProcess");
  // The client data carries an event number and not an address; it must never be dereferenced. 3
  // goes to the base class, 5 to FollowSelectionWithApply, 4 is handled below and any other number
  // is ignored.
  const intptr_t iEvent = reinterpret_cast<intptr_t>(iData);
  if (iEvent == 3) {
    KDNQueryDialog::SelectionProcess(iSender, iNotification, iData);
    return;
  }
  if (iEvent == 5) {
    FollowSelectionWithApply();
    return;
  }
  if (iEvent != 4) return;
  // Tested before the pick, so a selection that arrives while the dialog is busy changes nothing.
  if (RefuseWhileBusy("KDNSpecialQueryDialog::SelectionProcess")) return;
  CATTry {
    KDNIPdmNode_var spIPdmNode;
    const HRESULT hrPick = PickSingleResultObject(&spIPdmNode);
    KDN_CHECK_HR_THROW(hrPick, "PickSingleResultObject");
    if (hrPick != S_OK) return;
    KDNIPdmObjNode_var spIPdmObjNodeOnConfig(spIPdmNode);
    KDN_CHECK_VAR_THROW(spIPdmObjNodeOnConfig);
    KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::SetConfigInfoToRelations(m_ListOfInputNodes, m_usAction,
                                                                       spIPdmObjNodeOnConfig),
                       "KDNUserInterfaceUtil::SetConfigInfoToRelations");
  }
  // Failures of the pick, of the conversion to an object node and of the hand-over all end here.
  // The caught error is shown and released, and then the dialog closes as it does after success.
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();
  }
  CATEndTry;
  KDN_CHECK_HR_TRACE(CloseQueryDialog(), "CloseQueryDialog");
}
