// The query dialog: construction, the widget tree built from the schema, the
// titles, the class switch and the end of the dialog.

#include "KDNQueryDialog.h"

#include "CATApplicationFrame.h"
#include "CATDlgCheckButton.h"
#include "CATDlgCombo.h"
#include "CATDlgContextualMenu.h"
#include "CATDlgDocument.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgMultiList.h"
#include "CATDlgPushButton.h"
#include "CATDlgSeparator.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATListPtrKDNSchemaObject.h"
#include "CATMsgCatalog.h"
#include "KDNAttrsDialog.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElements.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNQdStringTable.h"
#include "KDNQueryDialogColumns.h"
#include "KDNSchemaAttribute.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToPdmAttrsDialog.h"
#include "KDNUserInterfaceUtil.h"

// Builds a search dialog out of the schema: a combo lists the classes that can be queried, and
// each class has its own search form and result list, of which one set is on view at a time. Build
// lays out the frames, calls BuildClassWidgets once per class, adds the buttons, preselects the
// first class and attaches the callbacks last. Combo lines, class names and KDNDialogElements
// records are appended together, so their shared position links them, counted from 0 in the combo
// and from 1 in the lists. OnListSelection carries a new choice to SetVisibleDialogElements, which
// swaps the frames. Whoever wants the synchronising variant must call SetCreateProcessInformation
// before Build.
CATImplementClass(KDNQueryDialog, Implementation, KDNDialog, CATNull);

namespace {

const CATDlgStyle kQdFrameStyle = 0x80001;
const CATULong kQdJustifyAll = 30;
const CATULong kQdJustifyLeft = 2;
const CATULong kQdJustifyRight = 4;
const CATULong kQdJustifyWide = 126;
// Upper limit for the columns of a result list, counting the blank first one, so at most 199
// attributes get a column.
const int kQdMaxColumns = 200;

CATDialog* QdApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  // Without an application frame the dialog is constructed with a null parent.
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

CATUnicodeString QdQueryDialogText(const char* pcKey) { return CATMsgCatalog::BuildMessage("KDNQueryDialog", pcKey); }

CATString QdToCATString(const CATUnicodeString& usText) { return CATString(usText.ConvertToChar()); }

// A link check button named after its text, with its helps (each may be
// empty).
CATDlgCheckButton* QdLinkCheckButton(CATDlgFrame* pLinkFrame, const CATUnicodeString& usName,
                                     const CATUnicodeString& usShortHelp, const CATUnicodeString& usHelp,
                                     const CATUnicodeString& usLongHelp) {
  CATDlgCheckButton* pButton = new CATDlgCheckButton(pLinkFrame, QdToCATString(usName));
  if (usShortHelp != "") pButton->SetShortHelp(usShortHelp);
  if (usHelp != "") pButton->SetHelp(usHelp);
  if (usLongHelp != "") pButton->SetLongHelp(usLongHelp);
  return pButton;
}

// Shows or hides the button with the user option's tick, or unchecked.
void QdPresetLinkButton(CATDlgCheckButton* pButton, bool bShow, CATBoolean bOption) {
  if (bShow) {
    pButton->SetState(bOption ? CATDlgCheck : CATDlgUncheck, 0);
    pButton->SetVisibility(CATDlgShow);
  } else {
    // A hidden button is unchecked as well, so that reading its state later never yields a tick
    // the user could not see.
    pButton->SetState(CATDlgUncheck, 0);
    pButton->SetVisibility(CATDlgHide);
  }
}

}  // namespace

// The parent is looked up at the moment of construction. No widgets are made here; they come with
// Build, which can report a failure where a constructor cannot.
KDNQueryDialog::KDNQueryDialog(const CATString& iName, CATDlgStyle iStyle)
    : KDNDialog(QdApplicationWindow(), iName, iStyle, NULL_var) {}

KDNQueryDialog::~KDNQueryDialog() {
  // A dialog that goes another way than through the session (with the
  // application window, for one) leaves the session no pointer to it.
  KDNUserInterfaceUtil::ForgetQueryDialog(this);
  // The widgets themselves are not deleted here: they were created under a parent in this dialog's
  // tree and go with it. Only the pointers are cleared.
  m_pQueryInputFrame = nullptr;
  m_pOuterFormAttrListContFrame = nullptr;
  m_pQueryList = nullptr;
  m_pMainFrame = nullptr;
  m_pOuterResultFrame = nullptr;
  m_pOuterLinkFrame = nullptr;
  m_pReplaceExistingCheckButton = nullptr;
  m_pCountButton = m_pClearAttributeValuesButton = m_pClearResultListButton = nullptr;
  m_pOpenInNewPdmWindowButton = m_pExecuteExternalButton = m_pQueryButton = m_pCloseButton = nullptr;
  // The records are plain objects made with new in BuildClassWidgets and belong to this dialog.
  // The list holds them untyped, so the cast is needed for the right destructor to run.
  for (int i = m_ListOfDialogElements.Size(); i >= 1; --i)
    delete static_cast<KDNDialogElements*>(m_ListOfDialogElements[i]);
  m_ListOfDialogElements.RemoveAll();
  // This pointed at one of the records just deleted and owned nothing itself.
  m_pVisibleDialogElements = nullptr;
  m_pDlgMultiList = nullptr;
  m_pDlgMultiListContextMenu = nullptr;
  // The attribute dialog was handed in through SetCreateProcessInformation and is not owned, so it
  // is merely let go.
  m_pSyncToPdmAttrsDialog = nullptr;
  m_spIRepNodeOnCurrentlySelectedNode = NULL_var;
  // The answers' trees go with the dialog, unless a window shows one now.
  for (int i = 1; i <= m_ResultContainers.Size(); ++i) {
    KDNIRepNodeCont_var spIRepNodeCont(m_ResultContainers[i]);
    CATBoolean bShown = FALSE;
    // Cleanup needs a definite answer that no window is set. If the question itself fails, the
    // tree is left alone, since a window might still be showing it.
    if (!!spIRepNodeCont && SUCCEEDED(spIRepNodeCont->KdnFrmWindowPtrIsSet(&bShown)) && !bShown)
      spIRepNodeCont->Cleanup();
    // Failures in this loop are of no interest to anyone after the dialog has gone, so no error is
    // left behind for the next caller to find.
    CATError::CATCleanLastError();
  }
  m_ResultContainers.RemoveAll();
  // The action names of completions that never came; the subscriptions went
  // with the dialog as subscriber.
  for (CompletionSubscription& Subscription : m_Subscriptions) delete Subscription.pusAction;
  m_Subscriptions.clear();
}

// Gives the message catalogs in order from the most derived class down. Levels 0 and 1 are
// answered here and the rest is passed on shifted by two, so level 3 asks CATDlgDialog for its
// level 1.
CATString KDNQueryDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNQueryDialog";
  if (iLevel == 1) return "KDNDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

// The index counts from 1, as in the list. A caller holding a combo position has to add 1 first.
// An index out of range gives null instead of an access beyond the list.
KDNDialogElements* KDNQueryDialog::GetDialogElements(int iIndex) const {
  if (iIndex < 1 || iIndex > m_ListOfDialogElements.Size()) return nullptr;
  return static_cast<KDNDialogElements*>(m_ListOfDialogElements[iIndex]);
}

KDNFormAttrListCont* KDNQueryDialog::GetVisibleFormAttrListCont() const {
  // Null before the first class is built and after a record was left without its form frame, so
  // callers have to test the result.
  if (!m_pVisibleDialogElements || !m_pVisibleDialogElements->m__pFormAttrListContFrame) return nullptr;
  // The record keeps the frame around the form, not the form itself. BuildClassWidgets puts the
  // form into that frame as its first child, which is why child 1 is taken; the cast gives null if
  // something else sits there.
  return dynamic_cast<KDNFormAttrListCont*>(m_pVisibleDialogElements->m__pFormAttrListContFrame->GetChildFromChildNumber(1));
}

void KDNQueryDialog::AddDialogCallback(CATCommand* pWidget, CATNotification* pNotification, CATCommandMethod pMethod,
                                       CATCommandClientData pData) {
  // The id of the subscription is handed on to AddCallbackId, so callbacks attached by this route
  // are also known to the dialog's own bookkeeping. pData comes back unchanged as the client data
  // of pMethod.
  AddCallbackId(static_cast<int>(AddAnalyseNotificationCB(pWidget, pNotification, pMethod, pData)));
}

HRESULT KDNQueryDialog::CloseQueryDialog() {
  KDN_DEBUG_SCOPE("KDNQueryDialog::CloseQueryDialog");
  // The dialog shared through KDNUserInterfaceUtil has to be ended there, so that no pointer to it
  // stays behind. The comparison with this guards against ending another dialog that has taken its
  // place in the meantime.
  if (m_bIsGlobalQueryDialog) {
    KDNQueryDialog* pShared = nullptr;
    KDNUserInterfaceUtil::GetQueryDialogPtr(&pShared, FALSE);
    if (pShared == this) {
      const HRESULT hr = KDNUserInterfaceUtil::DeleteQueryDialog();
      // Returns at once, since after a successful deletion this object may no longer exist and no
      // member may be touched.
      if (SUCCEEDED(hr)) return hr;
    }
  }
  // Reached by dialogs that are not shared, and by the shared one when its deletion failed.
  // Destruction is delayed because the call can come from a callback of this very dialog, which
  // still has to return through the object.
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

// ---- the build ----

HRESULT KDNQueryDialog::Build() {
  KDN_DEBUG_SCOPE("KDNQueryDialog::Build");
  // The throwing checks below all end in the catch block, which only notes the failure here;
  // closing the dialog and returning wait until the try block has been left.
  HRESULT hrBuild = S_OK;
  CATTry {
    KDN_CHECK_HR_TRACE(SetKdnTitle(), "SetKdnTitle");
    BuildQueryFrameWidgets(true);

    int iAttrHeight = 0, iAttrWidth = 0, iListHeight = 0, iListWidth = 0;
    KDN_CHECK_HR_THROW(KDNSchemaUtil::GetQryDlgDimensions(&iAttrHeight, &iAttrWidth, &iListHeight, &iListWidth),
                       "KDNSchemaUtil::GetQryDlgDimensions");

    bool bHasClasses = false;
    if (m_pSyncToPdmAttrsDialog) {
      // The part classes that fit the node being synchronised. A site that
      // names none gets the dialog without classes, its query greyed, as
      // for a schema without queryable classes.
      CATListValCATUnicodeString PartClassNames;
      KDN_CHECK_HR_THROW(GetCorrespondingPartClassNames(&PartClassNames), "GetCorrespondingPartClassNames");
      // The list may be empty without being an error. The dialog then comes up with no class and
      // the OK button disabled.
      bHasClasses = PartClassNames.Size() > 0;
      for (int i = 1; i <= PartClassNames.Size(); ++i) {
        KDNSchemaObject* pSchemaObject = nullptr;
        // A name that the schema cannot resolve ends the whole build; the class is not skipped.
        KDN_CHECK_HR_THROW(KDNSchemaUtil::GetSchemaObjectPtr(PartClassNames[i], &pSchemaObject),
                           "KDNSchemaUtil::GetSchemaObjectPtr");
        // Only the first class is built visible. The order of these calls fixes the order of the
        // combo lines and of the records.
        KDN_CHECK_HR_THROW(BuildQueryDialogWidgets(pSchemaObject, iAttrHeight, iAttrWidth, i == 1),
                           "BuildQueryDialogWidgets");
      }
    } else {
      CATListPtrKDNSchemaObject SchemaObjects;
      // Outside synchronisation the schema decides: the classes offered are those that have the
      // action "Query".
      KDN_CHECK_HR_THROW(KDNSchemaUtil::GetSchemaObjectsHavingAction("Query", &SchemaObjects),
                         "KDNSchemaUtil::GetSchemaObjectsHavingAction");
      for (int i = 1; i <= SchemaObjects.Size(); ++i) {
        KDN_CHECK_ASSERT_THROW(SchemaObjects[i] != NULL);
        KDN_CHECK_HR_THROW(BuildQueryDialogWidgets(SchemaObjects[i], iAttrHeight, iAttrWidth, i == 1),
                           "BuildQueryDialogWidgets");
        bHasClasses = true;
      }
    }
    m_pQueryList->SetVisibleTextWidth(20);

    int iCustomButtonRow = 2;
    KDN_CHECK_HR_THROW(BuildQueryButtonBar(0, &iCustomButtonRow), "BuildQueryButtonBar");
    TitleStandardButtons();
    if (KDNSchemaUtil::DisplayCustomQueryButtons()) BuildCustomQueryButtons(iCustomButtonRow);

    if (bHasClasses) {
      m_pQueryList->ClearSelect();
      KDN_CHECK_HR_TRACE(KDNDialogUtil::SetSelect("KDNQueryDialog::Build", 0, m_pQueryList, 0, TRUE),
                         "KDNDialogUtil::SetSelect");
    } else {
      // Without a class there is nothing to query. OnListSelection enables OK again only for a
      // valid choice, which an empty combo cannot give.
      SetOKSensitivity(CATDlgDisable);
    }
    RegisterQueryDialogCallbacks();
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    // The caught error belongs to this handler, so it is released once it has been shown to the
    // user.
    pError->Release();
    hrBuild = E_FAIL;
  }
  CATEndTry;
  if (FAILED(hrBuild)) {
    // A half-built dialog is not kept. After this call the caller must not use the dialog any
    // more, as it is deleted or waiting for its deletion.
    CloseQueryDialog();
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

HRESULT KDNQueryDialog::GetCorrespondingPartClassNames(CATListValCATUnicodeString* pPartClassNames) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::GetCorrespondingPartClassNames");
  KDN_CHECK_ASSERT(pPartClassNames != NULL);
  // Emptied first, so the result holds nothing from an earlier use, even when a later step fails.
  pPartClassNames->RemoveAll();
  // Without the attribute dialog's synchronise-part manager every part
  // class of the schema is offered.
  KDNISynchronizePartManager_var spISynchronizePartManager;
  KDNSyncToPdmAttrsDialog* pSyncToPdmAttrsDialog = dynamic_cast<KDNSyncToPdmAttrsDialog*>(m_pSyncToPdmAttrsDialog);
  // E_FAIL stands in when there is no attribute dialog, or when it is of another type than the
  // cast expects. Both cases then take the same way as a manager that could not be had.
  const HRESULT hrManager =
      pSyncToPdmAttrsDialog ? pSyncToPdmAttrsDialog->GetSynchronizeInformation(&spISynchronizePartManager) : E_FAIL;
  if (FAILED(hrManager) || spISynchronizePartManager == NULL_var) {
    // Having no manager is a normal case here, so the error is dropped before the fallback and
    // does not surface later as a failure of the query dialog.
    KDNErrorUtil::ForgetError(hrManager);
    KDN_TRACE("no synchronise-part manager: every part class");
    KDN_CHECK_HR(KDNSchemaUtil::GetPartClassNames(pPartClassNames, nullptr, nullptr),
                 "KDNSchemaUtil::GetPartClassNames");
    KDN_RETURN_OK;
  }
  KDNCatiaNodeForSync* pCatiaNodeForSync = nullptr;
  KDN_CHECK_HR(
      spISynchronizePartManager->GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo(&pCatiaNodeForSync, FALSE, FALSE),
      "GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo");
  KDN_CHECK_ASSERT(pCatiaNodeForSync != NULL);
  KDNPdmNodeForSync *pPartPdmNodeForSync = nullptr, *pFilePdmNodeForSync = nullptr;
  // Both the part node and the file node are asked for, but only the file node is required: its
  // class decides which part classes fit. A node without a part is therefore accepted.
  KDN_CHECK_HR(pCatiaNodeForSync->GetPdmNodesForSync(&pPartPdmNodeForSync, &pFilePdmNodeForSync, nullptr),
               "KDNCatiaNodeForSync::GetPdmNodesForSync");
  KDN_CHECK_ASSERT(pFilePdmNodeForSync != NULL);
  const CATUnicodeString usFileClass = pFilePdmNodeForSync->GetPdmClassString();
  KDN_TRACE("part classes of the file class '", usFileClass, "' with the action 'Query'");
  // The action name narrows the result to part classes that can be queried, because
  // BuildClassWidgets fails for a class without a "Query" form.
  KDN_CHECK_HR(KDNSchemaUtil::GetPartClassNamesForFileClass(usFileClass, pPartClassNames, "Query"),
               "KDNSchemaUtil::GetPartClassNamesForFileClass");
  KDN_RETURN_OK;
}

void KDNQueryDialog::BuildQueryFrameWidgets(bool bWithLinkFrame) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::BuildQueryFrameWidgets");
  // The main frame is a grid with the search input at row 0, column 0 and the results beside it in
  // column 1. The link frame takes row 1 under the results, and the button rows follow from the
  // row numbers BuildQueryButtonBar works out.
  m_pMainFrame = new CATDlgFrame(this, "KDNMainFrame", kQdFrameStyle);
  m_pMainFrame->SetGridConstraints(0, 0, 1, 1, kQdJustifyAll);
  m_pQueryInputFrame = new CATDlgFrame(m_pMainFrame, "QueryInputFrame", kQdFrameStyle);
  m_pQueryInputFrame->SetGridConstraints(0, 0, 1, 1, kQdJustifyAll);
  m_pOuterResultFrame = new CATDlgFrame(m_pMainFrame, "OuterResultFrame", kQdFrameStyle);
  m_pOuterResultFrame->SetGridConstraints(0, 1, 1, 1, kQdJustifyAll);
  // Without this frame the per-class link buttons are left out too: BuildClassWidgets and the
  // class switch both test the pointer before they use it.
  if (bWithLinkFrame) {
    m_pOuterLinkFrame = new CATDlgFrame(m_pMainFrame, "OuterLinkFrame", kQdFrameStyle);
    m_pOuterLinkFrame->SetGridConstraints(1, 1, 1, 1, kQdJustifyRight);
  }

  // The input frame is filled from top to bottom in rows 0 to 6. Rows 1, 3 and 5 hold hidden
  // widgets, so what the user sees is the class label, the combo, the attribute label and the
  // frame for the forms.
  CATDlgLabel* pClassesLabel = new CATDlgLabel(m_pQueryInputFrame, "ClassesListLabel");
  pClassesLabel->SetGridConstraints(0, 0, 1, 1, kQdJustifyAll);
  pClassesLabel->SetTitle(QdQueryDialogText("QueryClassesListLabel"));
  CATDlgSeparator* pClassSeparator = new CATDlgSeparator(m_pQueryInputFrame, "ClassListSeparator", 0x40000);
  pClassSeparator->SetGridConstraints(1, 0, 1, 1, kQdJustifyAll);
  pClassSeparator->SetVisibility(CATDlgHide);
  m_pQueryList = new CATDlgCombo(m_pQueryInputFrame, "KDNQueryList", 0x40000);
  m_pQueryList->SetGridConstraints(2, 0, 1, 1, kQdJustifyAll);
  m_pQueryList->SetVisibleTextWidth(20);
  CATDlgLabel* pEmptyLabel = new CATDlgLabel(m_pQueryInputFrame, "EmptySeperatorLabel");
  pEmptyLabel->SetGridConstraints(3, 0, 1, 1, kQdJustifyAll);
  pEmptyLabel->SetVisibility(CATDlgHide);
  CATDlgLabel* pAttributeLabel = new CATDlgLabel(m_pQueryInputFrame, "ClassesListLabel");
  pAttributeLabel->SetGridConstraints(4, 0, 1, 1, kQdJustifyAll);
  pAttributeLabel->SetTitle(QdQueryDialogText("QueryAttributeListLabel"));
  CATDlgSeparator* pAttrSeparator = new CATDlgSeparator(m_pQueryInputFrame, "AttributeFrameSeparator", 0x40000);
  pAttrSeparator->SetGridConstraints(5, 0, 1, 1, kQdJustifyAll);
  pAttrSeparator->SetVisibility(CATDlgHide);
  // Holds one form frame per class, of which one is shown. It stays empty until BuildClassWidgets
  // runs.
  m_pOuterFormAttrListContFrame = new CATDlgFrame(m_pQueryInputFrame, "OuterFormAttrListContFrame", kQdFrameStyle);
  m_pOuterFormAttrListContFrame->SetGridConstraints(6, 0, 1, 1, kQdJustifyAll);
}

HRESULT KDNQueryDialog::BuildQueryButtonBar(int iRow, int* piCustomButtonRow) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::BuildQueryButtonBar");
  CATListValCATUnicodeString Actions;
  KDN_CHECK_HR(KDNSchemaUtil::GetQueryDialogActionsToAdd(&Actions), "KDNSchemaUtil::GetQueryDialogActionsToAdd");
  // With no actions configured no frame is created, the button members stay unset and the caller's
  // custom row keeps its value.
  if (Actions.Size() == 0) KDN_RETURN_OK;
  // A positive iRow is taken as given. With 0 the row depends on the number of actions: two
  // actions give row 1, three give row 2.
  const int iButtonRow = iRow > 0 ? iRow : (Actions.Size() >= 3 ? 2 : 1);
  // Reported only when the row was chosen here; a caller who fixed the row also knows where its
  // own buttons go. Row 1 gives 3 and row 2 gives 4.
  if (piCustomButtonRow && iRow <= 0) *piCustomButtonRow = iButtonRow + 2;
  CATDlgFrame* pButtonFrame = new CATDlgFrame(m_pMainFrame, "ButtonFrame", kQdFrameStyle);
  // The bar spans both columns of the main grid, under the input and under the results.
  pButtonFrame->SetGridConstraints(iButtonRow, 0, 2, 1, kQdJustifyAll);
  int iColumn = 1;
  // Locate counts from 1 and gives 0 for a name that is not in the list.
  auto Listed = [&Actions](const char* pcAction) { return Actions.Locate(pcAction) > 0; };
  // The column moves on only when a widget is really placed, so actions that are not listed leave
  // no gap. With just Count and ClearResultList listed, these get columns 1 and 2, whatever order
  // the schema names them in.
  auto Place = [&iColumn](CATDialog* pWidget) { pWidget->SetGridConstraints(0, iColumn++, 1, 1, kQdJustifyAll); };
  if (Listed("ReplaceExisting")) {
    m_pReplaceExistingCheckButton = new CATDlgCheckButton(pButtonFrame, "ReplaceExistingCheckButton", 0x100000);
    Place(m_pReplaceExistingCheckButton);
    // Starts ticked, and the title is brought up to date afterwards. A failure there is only
    // traced, since the button works without it.
    m_pReplaceExistingCheckButton->SetState(CATDlgCheck, 1);
    KDN_CHECK_HR_TRACE(UpdateReplaceExistingCheckButtonTitle(m_pReplaceExistingCheckButton),
                       "UpdateReplaceExistingCheckButtonTitle");
  }
  auto Button = [&](const char* pcAction, const char* pcName, const CATUnicodeString& usTitle,
                    CATDlgPushButton** ppButton) {
    // An action that is not listed leaves its member untouched, which RegisterQueryDialogCallbacks
    // takes as the sign that there is no such button.
    if (!Listed(pcAction)) return;
    *ppButton = new CATDlgPushButton(pButtonFrame, pcName);
    (*ppButton)->SetTitle(usTitle);
    Place(*ppButton);
  };
  Button("Count", "CountButton", CATMsgCatalog::BuildMessage("KDNQueryDialog", "KDNMainFrame.ButtonFrame.CountButton"),
         &m_pCountButton);
  Button("ClearAttributeValues", "ClearAttributeValuesButton",
         CATMsgCatalog::BuildMessage("KDNQueryDialog", "KDNMainFrame.ButtonFrame.ClearAttributeValuesButton"),
         &m_pClearAttributeValuesButton);
  Button("ClearResultList", "ClearResultListButton",
         CATMsgCatalog::BuildMessage("KDNQueryDialog", "KDNMainFrame.ButtonFrame.ClearResultListButton"),
         &m_pClearResultListButton);
  Button("OpenInNewPdmWindow", "OpenInNewPdmWindowButton",
         CATMsgCatalog::BuildMessage("KDNQueryDialog", "KDNMainFrame.ButtonFrame.OpenInNewPdmWindowButton"),
         &m_pOpenInNewPdmWindowButton);
  Button("ExecuteExternal", "ExecuteExternalButton",
         CATMsgCatalog::BuildMessage("KDNQueryDialog", "KDNMainFrame.ButtonFrame.ExecuteExternalButton"),
         &m_pExecuteExternalButton);
  KDN_RETURN_OK;
}

void KDNQueryDialog::TitleStandardButtons() {
  SetOKTitle(QdQueryDialogText("BtnOK"));
  SetCANCELTitle(QdQueryDialogText("BtnCancel"));
}

void KDNQueryDialog::BuildCustomQueryButtons(int iRow) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::BuildCustomQueryButtons");
  // These two sit directly in the main frame, one in each column, and lead to the same handlers as
  // the dialog's own OK and Cancel.
  m_pQueryButton = new CATDlgPushButton(m_pMainFrame, "QueryButton");
  m_pQueryButton->SetGridConstraints(iRow, 0, 1, 1, kQdJustifyLeft);
  m_pQueryButton->SetTitle(QdQueryDialogText("QueryButton"));
  m_pCloseButton = new CATDlgPushButton(m_pMainFrame, "CloseButton");
  m_pCloseButton->SetGridConstraints(iRow, 1, 1, 1, kQdJustifyRight);
  m_pCloseButton->SetTitle(QdQueryDialogText("CloseButton"));
  // Replaces the title set by TitleStandardButtons, so this method has to run after it.
  SetOKTitle(QdQueryDialogText("BtnOKCustom"));
}

void KDNQueryDialog::RegisterQueryDialogCallbacks() {
  KDN_DEBUG_SCOPE("KDNQueryDialog::RegisterQueryDialogCallbacks");
  // Both combo notifications lead to the same handler and differ only in the client data, 0 or 1.
  // One choice can therefore call the handler twice, which SetVisibleDialogElements absorbs by
  // ignoring a class already on view.
  AddDialogCallback(m_pQueryList, m_pQueryList->GetComboSelectNotification(),
                    (CATCommandMethod)&KDNQueryDialog::OnListSelection, reinterpret_cast<CATCommandClientData>(0));
  AddDialogCallback(m_pQueryList, m_pQueryList->GetComboSingleClickNotification(),
                    (CATCommandMethod)&KDNQueryDialog::OnListSelection, reinterpret_cast<CATCommandClientData>(1));
  AddDialogCallback(this, GetDiaOKNotification(), (CATCommandMethod)&KDNQueryDialog::OnQueryPressed, nullptr);
  // Cancel, Close and the window's own close button all end in Cancel, so there is one way out of
  // the dialog to maintain.
  AddDialogCallback(this, GetDiaCANCELNotification(), (CATCommandMethod)&KDNQueryDialog::Cancel, nullptr);
  AddDialogCallback(this, GetDiaCLOSENotification(), (CATCommandMethod)&KDNQueryDialog::Cancel, nullptr);
  AddDialogCallback(this, GetWindCloseNotification(), (CATCommandMethod)&KDNQueryDialog::Cancel, nullptr);
  // The custom buttons exist only if BuildCustomQueryButtons ran before.
  if (m_pQueryButton)
    AddDialogCallback(m_pQueryButton, m_pQueryButton->GetPushBActivateNotification(),
                      (CATCommandMethod)&KDNQueryDialog::OnQueryPressed, nullptr);
  if (m_pCloseButton)
    AddDialogCallback(m_pCloseButton, m_pCloseButton->GetPushBActivateNotification(),
                      (CATCommandMethod)&KDNQueryDialog::Cancel, nullptr);
  // While synchronising, a change of this button is not reported to the dialog; its state can
  // still be read.
  if (m_pReplaceExistingCheckButton && !m_pSyncToPdmAttrsDialog)
    AddDialogCallback(m_pReplaceExistingCheckButton, m_pReplaceExistingCheckButton->GetChkBModifyNotification(),
                      (CATCommandMethod)&KDNQueryDialog::OnReplaceExistingCheckButtonModifyed, nullptr);
  auto Pressed = [this](CATDlgPushButton* pButton, CATCommandMethod pMethod) {
    // Null stands for an action the schema did not list, so the calls below need no tests of their
    // own.
    if (pButton) AddDialogCallback(pButton, pButton->GetPushBActivateNotification(), pMethod, nullptr);
  };
  Pressed(m_pCountButton, (CATCommandMethod)&KDNQueryDialog::OnCount);
  Pressed(m_pClearAttributeValuesButton, (CATCommandMethod)&KDNQueryDialog::OnClearAttributeValues);
  Pressed(m_pClearResultListButton, (CATCommandMethod)&KDNQueryDialog::OnClearResultList);
  Pressed(m_pOpenInNewPdmWindowButton, (CATCommandMethod)&KDNQueryDialog::OnOpenInNewPdmWindow);
  if (!m_pSyncToPdmAttrsDialog) Pressed(m_pExecuteExternalButton, (CATCommandMethod)&KDNQueryDialog::OnExecuteExternal);
}

HRESULT KDNQueryDialog::BuildQueryDialogWidgets(KDNSchemaObject* pSchemaObject, int iAttributeFrameHeight,
                                                int iAttributeFrameWidth, bool bIsFirst) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::BuildQueryDialogWidgets");
  KDNQdClassOptions Options;
  // The list gets another style when the dialog serves a synchronisation, and its context menu
  // then depends on a schema setting. The remaining options keep the defaults of
  // KDNQdClassOptions.
  Options.ListStyle = m_pSyncToPdmAttrsDialog ? 0x80000 : 0xc0000;
  Options.bContextMenu = !m_pSyncToPdmAttrsDialog || KDNSchemaUtil::QueryDialogContextActionsDuringUpdate();
  return BuildClassWidgets(pSchemaObject, iAttributeFrameHeight, iAttributeFrameWidth, bIsFirst, Options);
}

HRESULT KDNQueryDialog::BuildClassWidgets(KDNSchemaObject* pSchemaObject, int iAttributeFrameHeight,
                                          int iAttributeFrameWidth, bool bIsFirst, const KDNQdClassOptions& Options) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::BuildClassWidgets");
  KDN_CHECK_ASSERT(pSchemaObject != NULL);
  // The internal name is what the code works with; the display name serves only the combo. Two
  // classes may thus show the same text and still be told apart by position.
  const CATUnicodeString usClassName = pSchemaObject->GetName();
  CATUnicodeString usDisplayName = KDNSchemaUtil::GetCurrentSchemaNlsString(pSchemaObject->GetDisplayName(), TRUE);
  if (usDisplayName == "") usDisplayName = usClassName;
  m_pQueryList->SetLine(usDisplayName);
  m_ListOfQueryClassNames.Append(usClassName);

  KDNDialogElements* pElements = new KDNDialogElements();
  // From here on the list owns the record, so an early return below does not leak it: the
  // destructor deletes it together with the others.
  m_ListOfDialogElements.Append(pElements);
  if (bIsFirst) m_pVisibleDialogElements = pElements;
  pElements->m__ClassName = usClassName;

  const CATString ClassFrameName = QdToCATString(usClassName);
  auto ClassFrame = [&](CATDlgFrame* pOuter, int iRow, CATULong iJustification) {
    CATDlgFrame* pFrame = new CATDlgFrame(pOuter, ClassFrameName, kQdFrameStyle);
    // Only the first class gets a place in the grid. The frames of the other classes stay hidden
    // and without constraints until SetVisibleDialogElements puts them in the place of the visible
    // ones.
    if (bIsFirst) {
      pFrame->SetGridConstraints(iRow, 0, 1, 1, iJustification);
      pFrame->SetVisibility(CATDlgShow);
    } else {
      pFrame->SetVisibility(CATDlgHide);
    }
    return pFrame;
  };

  CATDlgFrame* pFormFrame = ClassFrame(m_pOuterFormAttrListContFrame, 0, kQdJustifyAll);
  KDNSchemaForm* pSchemaForm = nullptr;
  // A class without a "Query" form cannot be searched and fails here, which in turn ends Build.
  KDN_CHECK_HR(pSchemaObject->GetFormPtr("Query", &pSchemaForm), "pSchemaObject->GetFormPtr");
  KDN_CHECK_ASSERT(pSchemaForm != NULL);
  // With an object to start from, the search form shows its values.
  const unsigned char bFromNode = Options.spIPdmNodeOnForm != NULL_var ? TRUE : FALSE;
  // A plain form is built without the schema object and in the default context. bDefaultProcess
  // changes the context alone and keeps the schema object.
  KDNFormAttrListCont* pFormAttrListCont = new KDNFormAttrListCont(
      pFormFrame, pSchemaForm, Options.spIPdmNodeOnForm, Options.bPlainForm ? nullptr : pSchemaObject, bFromNode, FALSE,
      Options.bPlainForm || Options.bDefaultProcess ? KDN_CONTEXT_PROCESS_DEFAULT : KDN_CONTEXTPROCESS_QUERY);
  pFormAttrListCont->Build(NULL_var, CATListValCATUnicodeString(), Options.bQueryForInsert ? TRUE : FALSE, NULL_var,
                           FALSE, FALSE);
  pFormAttrListCont->SetRectDimensions(1, 1, iAttributeFrameHeight, iAttributeFrameWidth);
  pFormAttrListCont->SetGridConstraints(0, 0, 1, 1, kQdJustifyAll);
  // The frame is stored, not the form, since the class switch works on frames.
  // GetVisibleFormAttrListCont finds the form again as the frame's child.
  pElements->m__pFormAttrListContFrame = pFormFrame;

  pElements->m__ResultFrame = ClassFrame(m_pOuterResultFrame, 0, kQdJustifyAll);
  CATDlgMultiList* pList = new CATDlgMultiList(pElements->m__ResultFrame, "AttributeList", Options.ListStyle);
  pList->SetGridConstraints(0, 0, 1, 1, kQdJustifyAll);

  // Both conditions are needed: the option asks for the buttons, and the outer frame exists only
  // if BuildQueryFrameWidgets was told to create it. Otherwise the record has no link frame and
  // the class switch leaves that part out.
  if (Options.iLinkButtons > 0 && m_pOuterLinkFrame) {
    pElements->m__LinkFrame = ClassFrame(m_pOuterLinkFrame, 1, kQdJustifyRight);
    // SearchSubString gives a position or -1, so a match at the very start, position 0, counts
    // too. It decides between the part texts and the product texts for the button.
    const bool bPartClassName = usClassName.SearchSubString("CAD/Mechanical/Part") >= 0;
    CATDlgCheckButton* pLinks =
        bPartClassName
            ? QdLinkCheckButton(pElements->m__LinkFrame,
                                CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", "CbShowLoadWithLinksCATPart"),
                                CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", "CbShowLoadWithLinksCATPart.ShortHelp"),
                                CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", "CbShowLoadWithLinksCATPart.Help"),
                                CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", "CbShowLoadWithLinksCATPart.LongHelp"))
            : QdLinkCheckButton(pElements->m__LinkFrame,
                                CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", "CbShowLoadWithLinksCATPrd"),
                                CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", "CbShowLoadWithLinksCATPrd.ShortHelp"),
                                CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", "CbShowLoadWithLinksCATPrd.Help"),
                                CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", "CbShowLoadWithLinksCATPrd.LongHelp"));
    pLinks->SetGridConstraints(0, 0, 1, 1, kQdJustifyLeft);
    // A shown button starts with the user's option; a hidden one unchecked.
    CATBoolean bOption = FALSE;
    // The user option is read only for a button that will be shown, so a failure to read it cannot
    // stop the build for a hidden one.
    const bool bShowLinks = KDNSchemaUtil::ShowLoadWithLinkInQueryDlg() != 0;
    if (bShowLinks)
      KDN_CHECK_HR(KDNGlobVarsUtil::GetShowLoadWithLinks(&bOption), "KDNGlobVarsUtil::GetShowLoadWithLinks");
    QdPresetLinkButton(pLinks, bShowLinks, bOption);
    if (Options.iLinkButtons > 1) {
      CATDlgCheckButton* pDrawing = QdLinkCheckButton(
          pElements->m__LinkFrame, CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", "CbShowLoadWithDrawing"),
          CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", "CbShowLoadWithDrawing.ShortHelp"),
          CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", "CbShowLoadWithDrawing.Help"),
          CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", "CbShowLoadWithDrawing.LongHelp"));
      pDrawing->SetGridConstraints(0, 1, 1, 1, kQdJustifyWide);
      const bool bBom = KDNPdmSessionUtil::UseBomPartStructure() != 0;
      // With the BOM part structure this button is hidden whatever the schema says, and a third
      // button further down takes over.
      const bool bShowDrawing = KDNSchemaUtil::ShowLoadWithDrawingInQueryDlg() != 0 && !bBom;
      // Reset because the variable still holds the answer for the link button above.
      bOption = FALSE;
      if (bShowDrawing)
        KDN_CHECK_HR(KDNGlobVarsUtil::GetShowLoadWithDrawing(&bOption), "KDNGlobVarsUtil::GetShowLoadWithDrawing");
      QdPresetLinkButton(pDrawing, bShowDrawing, bOption);
      CATListValCATUnicodeString PartClassNames;
      CATUnicodeString usBaseClassName;
      KDN_CHECK_HR(KDNSchemaUtil::GetPartClassNames(&PartClassNames, nullptr, nullptr, &usBaseClassName),
                   "KDNSchemaUtil::GetPartClassNames");
      // The base class is not part of the list itself. It is added so that the base class also
      // counts as a part class in the test below.
      if (usBaseClassName != "") PartClassNames.Append(usBaseClassName);
      if (bBom) {
        CATDlgCheckButton* pDrawings = QdLinkCheckButton(
            pElements->m__LinkFrame, CATMsgCatalog::BuildMessage("KDNPropertyPageDlg", "CbShowCATDrawings"),
            CATUnicodeString(), CATUnicodeString(), CATUnicodeString());
        pDrawings->SetGridConstraints(0, 2, 1, 1, kQdJustifyRight);
        // The button is created for each class under the BOM structure, but only part classes show
        // it and start it with the user option.
        if (PartClassNames.Locate(usClassName) > 0) {
          KDN_CHECK_HR(KDNGlobVarsUtil::GetShowCATDrawings(&bOption), "KDNGlobVarsUtil::GetShowCATDrawings");
          pDrawings->SetState(bOption ? CATDlgCheck : CATDlgUncheck, 0);
          pDrawings->SetVisibility(CATDlgShow);
        } else {
          pDrawings->SetVisibility(CATDlgHide);
        }
      }
    }
  }

  if (Options.bFixedListSize) {
    pList->SetVisibleTextWidth(60);
    pList->SetVisibleLineCount(25);
  } else {
    // The schema gives four sizes in one call. The first two are for the form and came in as
    // parameters; only the list's height and width are used here.
    int iAttrHeight = 0, iAttrWidth = 0, iListHeight = 0, iListWidth = 0;
    KDN_CHECK_HR(KDNSchemaUtil::GetQryDlgDimensions(&iAttrHeight, &iAttrWidth, &iListHeight, &iListWidth),
                 "KDNSchemaUtil::GetQryDlgDimensions");
    pList->SetVisibleTextWidth(iListWidth);
    pList->SetVisibleLineCount(iListHeight);
  }

  // The columns: the list view's attributes, widths from the form or the
  // installation.
  CATListValCATUnicodeString AttributeNames, AttributeDisplayNames;
  // Both lists run in parallel: entry j of the display names is the title for attribute j.
  KDNQueryDialogColumns::GetListViewAttributes(usClassName, &AttributeNames, &AttributeDisplayNames);
  KDNQdStringTable WidthHtTable(10);
  CATHashTabKDNHashTableStringValue& WidthHt = WidthHtTable.Ht();
  // The form's column widths, where the installation does not give them.
  for (int i = 1; !Options.bInstalledColumnWidths && i <= pSchemaForm->GetFormElementCount(); ++i) {
    KDNSchemaFormElement* pFormElement = nullptr;
    KDN_CHECK_HR(pSchemaForm->GetFormElementPtr(i, &pFormElement), "pSchemaForm->GetFormElementPtr");
    KDN_CHECK_ASSERT(pFormElement);
    // Frames only group other elements and have no attribute, so they have no width to give.
    if (pFormElement->IsFrame()) continue;
    KDNSchemaFormAttr* pFormAttr = nullptr;
    KDN_CHECK_HR(pFormElement->GetAttributeElement(&pFormAttr), "pFormElement->GetAttributeElement");
    KDN_CHECK_ASSERT(pFormAttr);
    const CATUnicodeString usAttributeName = pFormAttr->GetName();
    KDN_CHECK_ASSERT(usAttributeName != "");
    // A name the form lists twice keeps its later width.
    KDNHashTableStringValue* pWidth = new KDNHashTableStringValue(usAttributeName, pFormAttr->GetResultColumnWidth());
    const HRESULT hrInsert = KDNHashTableUtil::Insert(pWidth, &WidthHt, TRUE, FALSE);
    // A failed insert leaves the new entry with this method. It is deleted before the check below,
    // because that check returns.
    if (FAILED(hrInsert)) delete pWidth;
    KDN_CHECK_HR(hrInsert, "KDNHashTableUtil::Insert");
  }
  // One more than the attributes, for the blank column 0. With three attributes there are four
  // columns, and attribute j lands in column j without any shift, as the attribute list counts
  // from 1.
  int iColumnCount = AttributeNames.Size() + 1;
  if (iColumnCount > kQdMaxColumns) iColumnCount = kQdMaxColumns;
  std::vector<CATUnicodeString> Titles(static_cast<size_t>(iColumnCount));
  Titles[0] = "    ";
  const CATUnicodeString usDefaultSort = pSchemaObject->GetDefaultSortAttribute();
  // 0 means that the default sort attribute is not among the columns; it cannot be a real result,
  // since column 0 holds no attribute.
  int iSortColumn = 0;
  std::vector<std::pair<int, int>> Widths;  // column, width (0: hidden)
  for (int j = 1; j < iColumnCount; ++j) {
    if (AttributeNames[j] == usDefaultSort) iSortColumn = j;
    // Guards the access to the display names, which come as a separate list and could be shorter
    // than the names.
    KDN_CHECK_ASSERT(j <= AttributeDisplayNames.Size());
    Titles[static_cast<size_t>(j)] = AttributeDisplayNames[j];
    CATUnicodeString usWidth;
    if (Options.bInstalledColumnWidths)
      usWidth = KDNQueryDialogColumns::GetInstalledColumnWidth(usClassName, AttributeNames[j]);
    else if (FAILED(KDNHtUtil::GetValue(WidthHt, AttributeNames[j], &usWidth)))
      usWidth = "";
    // Three cases: "25" gives a width of 25, "0" or text that is no number hides the column, and
    // no entry at all gives 10. An attribute the form does not mention thus stays visible.
    if (usWidth != "") {
      int iWidth = 0;
      Widths.emplace_back(j, usWidth.ConvertToNum(&iWidth) == 1 && iWidth > 0 ? iWidth : 0);
    } else {
      Widths.emplace_back(j, 10);
    }
    // One flag per attribute column, so flag j belongs to column j. An unsorted list gets no flags
    // and no sort column.
    if (!Options.bUnsorted) pElements->m__ListOfColumnSortFlags.Append(0);
  }
  if (!Options.bUnsorted) {
    // Falls back to the first attribute column when the default attribute was not found. The flag
    // of the sort column becomes 1 and the others stay 0.
    pElements->m__SortColumn = iSortColumn > 0 ? iSortColumn : 1;
    // With no attributes the flag list is empty while the sort column is still 1, so the test
    // keeps the access inside the list.
    if (pElements->m__SortColumn <= pElements->m__ListOfColumnSortFlags.Size())
      pElements->m__ListOfColumnSortFlags[pElements->m__SortColumn] = 1;
  }
  pList->SetColumnTitles(iColumnCount, Titles.data());
  // The widths were only collected above. They are applied here because the columns have to exist
  // first, and SetColumnTitles makes them.
  for (const std::pair<int, int>& Width : Widths) {
    if (Width.second > 0)
      pList->SetColumnTextWidth(Width.first, Width.second);
    else
      pList->SetColumnVisibility(Width.first, CATDlgHide);
  }

  // Three notifications of the list share one handler. The client data 3, 4 and 5 is what
  // distinguishes a column activation, a line activation and a selection.
  AddDialogCallback(pList, pList->GetListColumnActivateNotification(), (CATCommandMethod)&KDNQueryDialog::SelectionProcess,
                    reinterpret_cast<CATCommandClientData>(3));
  AddDialogCallback(pList, pList->GetListActivateNotification(), (CATCommandMethod)&KDNQueryDialog::SelectionProcess,
                    reinterpret_cast<CATCommandClientData>(4));
  AddDialogCallback(pList, pList->GetListSelectNotification(), (CATCommandMethod)&KDNQueryDialog::SelectionProcess,
                    reinterpret_cast<CATCommandClientData>(5));

  if (Options.bContextMenu) {
    // Each list has its own menu, kept in the record of its class, so the menu has to be taken
    // from the record that is on view.
    pElements->m__pContextMenu = new CATDlgContextualMenu(pList, "DlgMultiListContextMenuId", 0x20000);
    // Subscribes directly because this notification is given by its name, while AddDialogCallback
    // takes a notification object. The id is still recorded in the same way.
    AddCallbackId(static_cast<int>(AddAnalyseNotificationCB(pList, "CATDlgListContextualLineNotification",
                                                            (CATCommandMethod)&KDNQueryDialog::OnDlgMultiListContext,
                                                            nullptr)));
  }
  KDN_RETURN_OK;
}

// ---- titles ----

HRESULT KDNQueryDialog::SetKdnTitle() {
  KDN_DEBUG_SCOPE("KDNQueryDialog::SetKdnTitle");
  CATUnicodeString usTitle = QdQueryDialogText("QueryDialogLabel");
  CATUnicodeString usUser, usDatabase;
  // A failure is only traced: the user name then stays empty and the dialog opens with the bare
  // label as title.
  KDN_CHECK_HR_TRACE(KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, nullptr, nullptr, nullptr, &usDatabase, TRUE),
                     "KDNPdmSessionUtil::GetSessionLoginInformation");
  if (usUser != "") {
    const CATUnicodeString usLoggedIn = CATMsgCatalog::BuildMessage("KDNUI", "KDNUI.LoggedInAs");
    const CATUnicodeString usDatabaseText = CATMsgCatalog::BuildMessage("KDNUI", "KDNUI.SelectedDatabase");
    const CATUnicodeString usContextText = CATMsgCatalog::BuildMessage("KDNUI", "KDNUI.CurrentConfigurationContext");
    CATUnicodeString usVariant;
    // The session may have no such attribute. That counts as having no configuration context, so
    // the error is cleared and not passed on.
    if (FAILED(KDNPdmSessionUtil::GetPdmSessionStringAttribute("VariantFilterCondition", &usVariant, FALSE))) {
      CATError::CATCleanLastError();
      KDN_TRACE("no VariantFilterCondition");
      usVariant = "";
    }
    // The wildcard restricts nothing, so it is treated like an empty condition and not shown.
    if (usVariant == "*") usVariant = "";
    // Each part appears only if it has a value. User "u1", database "db1" and the condition "*"
    // give the label followed by "(... u1, ...: db1)", the dots being the catalog texts.
    usTitle += " (" + usLoggedIn + " " + usUser;
    if (usDatabase != "") usTitle += ", " + usDatabaseText + ": " + usDatabase;
    if (usVariant != "") usTitle += ", " + usContextText + ": " + usVariant;
    usTitle += ")";
  }
  m_usDialogTitle = usTitle;
  SetTitle(m_usDialogTitle);
  // Prepared together with the normal title, so that SetBusyTitle can switch between the two
  // without asking the session again.
  m_usBusyTitle = usTitle + " " + CATMsgCatalog::BuildMessage("KDNUI", "KDNUI.PleaseWait");
  KDN_RETURN_OK;
}

void KDNQueryDialog::SetBusyTitle(bool bBusy) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::SetBusyTitle");
  // Both texts come from SetKdnTitle, which has to have run before.
  SetTitle(bBusy ? m_usBusyTitle : m_usDialogTitle);
}

void KDNQueryDialog::SetCreateProcessInformation(KDNSyncToPdmAttrsDialog* pSyncToPdmAttrsDialog) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::SetCreateProcessInformation");
  // Null is allowed and means an ordinary query. The pointer has to be set before Build, which
  // uses it to choose the classes, the list style, the context menus and the callbacks; setting it
  // later does not change widgets already built.
  m_pSyncToPdmAttrsDialog = pSyncToPdmAttrsDialog;
  if (m_pSyncToPdmAttrsDialog)
    KDN_TRACE("m_pSyncToPdmAttrsDialog: '", m_pSyncToPdmAttrsDialog->GetDialogClassName(), "'");
  else
    KDN_TRACE("m_pSyncToPdmAttrsDialog is NULL");
}

// ---- the class switch ----

void KDNQueryDialog::OnListSelection(CATCommand*, CATNotification*, CATCommandClientData iData) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::OnListSelection");
  // While the dialog is busy the choice is ignored completely: the frames and the state of the OK
  // button stay as they are.
  if (RefuseWhileBusy("KDNQueryDialog::OnListSelection")) return;
  if (reinterpret_cast<intptr_t>(iData) == 1) KDN_TRACE("GetComboSingleClickNotification");
  // A valid class choice enables the query; none disables it.
  CATULong OkState = CATDlgDisable;
  // The position counts from 0. Without a combo -1 is used, which fails the range test below and
  // so disables the query.
  const int iSelected = m_pQueryList ? KDNDialogUtil::GetSelect("KDNQueryDialog::OnListSelection", m_pQueryList) : -1;
  if (iSelected >= 0 && iSelected < m_ListOfDialogElements.Size()) {
    SetVisibleDialogElements(iSelected);
    // Runs after the switch, so that it finds the newly chosen class on view. If it fails, the
    // class stays chosen and the query enabled.
    KDN_CHECK_HR_TRACE(UpdateDlgAttrs(), "UpdateDlgAttrs");
    OkState = CATDlgEnable;
  }
  SetOKSensitivity(OkState);
}

void KDNQueryDialog::SetVisibleDialogElements(int iIndex) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::SetVisibleDialogElements");
  KDNDialogElements* pOld = m_pVisibleDialogElements;
  // There must be a class on view whose frames can be replaced; before the first class is built
  // nothing happens.
  if (!pOld || !pOld->m__pFormAttrListContFrame || !pOld->m__ResultFrame) return;
  KDNDialogElements* pNew = GetDialogElements(iIndex + 1);
  // Choosing the class that is already on view ends here, so its frames are not hidden and
  // replaced by themselves.
  if (!pNew || pNew->m__pFormAttrListContFrame == pOld->m__pFormAttrListContFrame) return;
  pOld->m__pFormAttrListContFrame->SetVisibility(CATDlgHide);
  pOld->m__ResultFrame->SetVisibility(CATDlgHide);
  // Called while m_pVisibleDialogElements still points at the old class; the new one is known only
  // through iIndex. A failure does not stop the switch.
  KDN_CHECK_HR_TRACE(CheckDialogSearchSettings(iIndex), "CheckDialogSearchSettings");
  // The new frames take the places of the old ones in their outer frames.
  auto Replace = [&](CATDlgFrame* pOuterFrame, CATDialog* pOldFrame, CATDialog* pNewFrame) {
    // With no outer frame or no new frame there is nothing to attach, and the old frame keeps its
    // place, hidden.
    if (!pOuterFrame || !pNewFrame) return;
    // The new frame takes over the grid position of the old one. This matters because frames of
    // later classes were created without a position of their own.
    if (FAILED(pOuterFrame->ReplaceKeepAttachments(pOldFrame, pNewFrame)))
      KDN_TRACE("ReplaceKeepAttachments failed");
  };
  Replace(m_pOuterFormAttrListContFrame, pOld->m__pFormAttrListContFrame, pNew->m__pFormAttrListContFrame);
  Replace(m_pOuterResultFrame, pOld->m__ResultFrame, pNew->m__ResultFrame);
  if (pOld->m__LinkFrame) {
    pOld->m__LinkFrame->SetVisibility(CATDlgHide);
    Replace(m_pOuterLinkFrame, pOld->m__LinkFrame, pNew->m__LinkFrame);
  }
  // Moved only after the frames were exchanged, since the steps above need the old record. From
  // here on GetVisibleFormAttrListCont returns the form of the new class.
  m_pVisibleDialogElements = pNew;
  if (pNew->m__pFormAttrListContFrame && pNew->m__ResultFrame) {
    // Shown last, when the frames already have their places in the grid.
    pNew->m__pFormAttrListContFrame->SetVisibility(CATDlgShow);
    pNew->m__ResultFrame->SetVisibility(CATDlgShow);
    if (pNew->m__LinkFrame) pNew->m__LinkFrame->SetVisibility(CATDlgShow);
  }
}
