// The session's create-relation dialog: a paste in a PDM window becomes PDM
// relations.

#include "KDNCreateRelationDialog.h"

#include "CATApplicationFrame.h"
#include "CATCommandCreation.h"
#include "CATDlgContainer.h"
#include "CATDlgDocument.h"
#include "CATDlgFrame.h"
#include "CATDlgSelectorList.h"
#include "CATDlgUtility.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "CATRawCollPV.h"
#include "KDNCacheModeUtil.h"
#include "KDNCmd.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNCreateRelationNotif.h"
#include "KDNDebugUtil.h"
#include "KDNDialogAttributeList.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNIPdmNode.h"
#include "KDNMessageUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"

// Turns a paste request, with one left object and a list of right objects, into relations made one
// after the other with a single relation class. AnalyseNotification takes the request, loads the
// current pair through TakeCurrentRightObject, and either selects the class itself or shows the
// list to the user. Both ways lead through the list's select notification to CreateRelation, which
// walks the right objects and calls CreateOneRelation for each pair. The pair, its copy positions
// and the class names are members shared by these steps, so the pair must be loaded before a
// relation is tried. Build has to run before the first request, since it makes the list and
// registers the callbacks.
CATImplementClass(KDNCreateRelationDialog, Implementation, KDNDialog, CATNull);

namespace {
const CATDlgStyle s_CreateRelationDialogStyle = 0x10248001;
const char* const s_CreateRelationNotifName = "KDNCreateRelationNotif";
const char* const s_CreateFormName = "Create";

// Gives the window that becomes the dialog's parent, or null when there is no application frame.
CATDialog* CreateRelationApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// The session object, asked before a callback does anything: a failure is
// raised out of the callback, and the dialog is left as it was.
KDNIGlobal_var SessionObject() {
  KDNIGlobal_var spIGlobal;
  KDN_CHECK_HR_THROW(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal), "KDNGlobVarsUtil::GetGlobalInterface");
  KDN_CHECK_VAR_THROW(spIGlobal);
  return spIGlobal;
}

// Detaches the dialog from the session object; a failure is raised.
void DetachFromSession(const KDNIGlobal_var& spIGlobal) {
  KDN_CHECK_HR_THROW(spIGlobal->SetCreateRelationDialogPtrToNull(), "spIGlobal->SetCreateRelationDialogPtrToNull");
}

// The same in a handler: the result is only traced.
void DetachFromSessionQuietly(const KDNIGlobal_var& spIGlobal) {
  if (!!spIGlobal)
    KDN_CHECK_HR_TRACE(spIGlobal->SetCreateRelationDialogPtrToNull(), "spIGlobal->SetCreateRelationDialogPtrToNull");
  // Cleaned here so that a failed detach does not stay behind as the last error while the handler
  // presents the error it actually caught.
  CATError::CATCleanLastError();
}

// Uses up the caller's reference: the error is shown first and then released, so pError must not
// be touched afterwards. Null is accepted because the handlers for exceptions other than CATError
// have no error object to pass.
void PresentCaughtError(CATError* pError, const char* pcFile, int iLine) {
  KDNCmd::PromptCaughtError(pError, pcFile, iLine);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}
}  // namespace

// The session object makes the dialog by class name and builds it.
CATCommand* fctCreateKDNCreateRelationDialog(void*) { return new KDNCreateRelationDialog(); }
CATImplementCommandCreation(KDNCreateRelationDialog);

KDNCreateRelationDialog::KDNCreateRelationDialog()
    : KDNDialog(CreateRelationApplicationWindow(), "KDNCreateRelationDialog", s_CreateRelationDialogStyle,
                KDNIPdmUpdCtx_var()) {
  KDN_TRACE_LINE("KDNCreateRelationDialog::KDNCreateRelationDialog");
}

KDNCreateRelationDialog::~KDNCreateRelationDialog() {
  KDN_TRACE_LINE("KDNCreateRelationDialog::~KDNCreateRelationDialog");
  // The widgets were made with this dialog as their direct or indirect parent, and the
  // notification came from outside, so the pointers are only cleared and nothing is deleted here.
  m_pDlgContainer = nullptr;
  m_pDlgFrame = nullptr;
  m_pDlgSelectorList = nullptr;
  m_iNbApplicableRelations = 0;
  m_pCreateRelationNotif = nullptr;
  m_lstRelationClassNames.RemoveAll();
  m_spIProductOnPsnInstanceNode = NULL_var;
  m_lstPdmNodesForCopyPosition.RemoveAll();
  m_spIRepNodeOnLeftObject = NULL_var;
  m_spIRepNodeOnRightObject = NULL_var;
}

// Level 0 names this class's own resource file. A higher level goes to the base class less one, so
// level 2 here is asked of KDNDialog as level 1.
CATString KDNCreateRelationDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNCreateRelationDialog";
  return KDNDialog::GetResourceFilename(iLevel - 1);
}

HRESULT KDNCreateRelationDialog::Build() {
  KDN_DEBUG_SCOPE("KDNCreateRelationDialog::Build");
  // Fetched before any widget is made, because FillList later looks up the text of each line in
  // this catalogue.
  HRESULT hr = KDNSchemaUtil::GetCurrentSchemaCatalogName(&m_usCatalogName);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetCurrentSchemaCatalogName");
  SetGridColumnResizable(0, 1);
  SetGridRowResizable(0, 1);
  m_pDlgFrame = new CATDlgFrame(this, "Frame", 0x40000);
  KDN_CHECK_ASSERT(m_pDlgFrame != NULL);
  m_pDlgContainer = new CATDlgContainer(m_pDlgFrame, "Container", 1);
  KDN_CHECK_ASSERT(m_pDlgContainer != NULL);
  m_pDlgContainer->SetRectDimensions(1, 1, 80, 195);
  m_pDlgSelectorList = new CATDlgSelectorList(m_pDlgContainer, "KDNCreateRelationDialog", 0);
  KDN_CHECK_ASSERT(m_pDlgSelectorList != NULL);
  m_pDlgSelectorList->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  m_pDlgSelectorList->SetVisibleTextHeight(5);
  m_pDlgSelectorList->SetVisibleTextWidth(10);
  SetRectDimensions(-10, -10, 120, 200);
  // This one callback serves both a click by the user and the selection made in SelectByItself, so
  // the creation has a single entry point.
  AddCallbackId(AddAnalyseNotificationCB(m_pDlgSelectorList, m_pDlgSelectorList->GetListSelectNotification(),
                                         static_cast<CATCommandMethod>(&KDNCreateRelationDialog::CreateRelation),
                                         nullptr));
  // Cancel, Close and the window's own close button share one handler, so each of them also
  // detaches the dialog from the session object.
  for (CATNotification* pNotification :
       {GetDiaCANCELNotification(), GetDiaCLOSENotification(), GetWindCloseNotification()})
    AddCallbackId(AddAnalyseNotificationCB(this, pNotification,
                                           static_cast<CATCommandMethod>(&KDNCreateRelationDialog::Cancel), nullptr));
  KDN_RETURN_OK;
}

// Loads the members for the right object whose number the notification currently holds. It runs
// once for a new request and again after each SetNextRelation, and it raises an error when there
// is no usable right object.
void KDNCreateRelationDialog::TakeCurrentRightObject() {
  KDN_DEBUG_SCOPE("KDNCreateRelationDialog::TakeCurrentRightObject");
  CATListValCATBaseUnknown_var RightObjects;
  CATRawCollPV CopyPositionLists;
  KDN_CHECK_HR_THROW(m_pCreateRelationNotif->GetLeftAndRightObject(&m_spIRepNodeOnLeftObject, &RightObjects,
                                                                   &CopyPositionLists),
                     "m_pCreateRelationNotif->GetLeftAndRightObject");
  const int i = m_pCreateRelationNotif->GetRelationToWorkOn();
  // Cleared first so that a number out of range cannot leave the previous right object in place.
  // With three right objects and the number 4, the handle stays null and the check below fails.
  m_spIRepNodeOnRightObject = NULL_var;
  if (i >= 1 && i <= RightObjects.Size()) m_spIRepNodeOnRightObject = RightObjects[i];
  KDN_CHECK_VAR_THROW(m_spIRepNodeOnRightObject);
  // The positions of this right object only: what an earlier object or an
  // earlier paste copied does not go along.
  m_lstPdmNodesForCopyPosition.RemoveAll();
  // The position lists run parallel to the right objects, so entry i belongs to right object i. A
  // missing or null entry means that there are no positions to copy. The number is at least 1
  // here, because the check above has already stopped anything lower.
  if (CopyPositionLists.Size() >= i && CopyPositionLists[i] != nullptr) {
    const CATListValCATBaseUnknown_var& Nodes = *static_cast<CATListValCATBaseUnknown_var*>(CopyPositionLists[i]);
    for (int j = 1; j <= Nodes.Size(); j++) {
      KDNIRepNode_var spSelectedRepNode = Nodes[j];
      KDN_CHECK_VAR_THROW(spSelectedRepNode);
      KDNIRepNode_var spRepNodeOnParent;
      // A failed call is treated like a node without a parent: the error is cleaned and the node
      // is skipped, while the rest of the list is still read.
      if (FAILED(spSelectedRepNode->GetParent(&spRepNodeOnParent))) CATError::CATCleanLastError();
      if (!spRepNodeOnParent) continue;
      KDNIPdmNode_var spIPdmNodeOnParent;
      KDN_CHECK_HR_THROW(spRepNodeOnParent->GetPdmNode(&spIPdmNodeOnParent, TRUE, NULL),
                         "spRepNodeOnParent->GetPdmNode");
      // What is stored is the PDM node of the parent, not of the selected node itself.
      m_lstPdmNodesForCopyPosition.Append(spIPdmNodeOnParent);
    }
  }
}

// Chooses the first line in place of the user, so the list must already hold a line and the class
// names the matching entry. The dialog is hidden first, which also decides what a failure does:
// EndAfterFailure keeps a shown dialog but ends a hidden one.
void KDNCreateRelationDialog::SelectByItself() {
  SetVisibility(CATDlgHide);
  m_iNbApplicableRelations = 0;
  m_pDlgSelectorList->SetFirstLine(1);
  const int Row[1] = {0};
  // Rows count from 0 here, so this is the first line. The last argument asks for the select
  // notification, without which CreateRelation would not be called.
  m_pDlgSelectorList->SetSelect(Row, 1, 1);
}

// Consumes a create-relation request and leaves other notifications to the base class. Errors do
// not leave this method: they are shown here.
CATNotifPropagationMode KDNCreateRelationDialog::AnalyseNotification(CATCommand* iSender,
                                                                     CATNotification* iNotification) {
  KDN_DEBUG_SCOPE("KDNCreateRelationDialog::AnalyseNotification");
  CATNotifPropagationMode Result = CATNotifTransmitToFather;
  CATTry {
    KDN_CHECK_ASSERT_THROW(iNotification != NULL);
    KDNCreateRelationNotif* pRequest = dynamic_cast<KDNCreateRelationNotif*>(iNotification);
    if (pRequest && CATUnicodeString(pRequest->GetNotificationName()) == s_CreateRelationNotifName) {
      // Kept in a member because CreateRelation needs it again to step through the remaining right
      // objects, possibly after the user has chosen from the shown list.
      m_pCreateRelationNotif = pRequest;
      TakeCurrentRightObject();
      CATUnicodeString usRelationClassName;
      KDN_CHECK_HR_THROW(m_pCreateRelationNotif->GetRelationClassName(&usRelationClassName),
                         "m_pCreateRelationNotif->GetRelationClassName");
      KDN_CHECK_ASSERT_THROW(m_pDlgSelectorList != NULL);
      if (usRelationClassName != "") {
        // A class chosen before: taken without asking.
        m_pDlgSelectorList->ClearLine();
        // The class names must stay in step with the lines of the list, since CreateRelation turns
        // the selected row into an index in this list. Both are therefore emptied and given the
        // same single entry.
        m_lstRelationClassNames.RemoveAll();
        m_lstRelationClassNames.Append(usRelationClassName);
        m_pDlgSelectorList->SetLine(usRelationClassName, -1, CATDlgDataAdd);
        SelectByItself();
      } else {
        // The pair is checked in general here because no class is known yet. The check for a
        // particular class follows in CreateOneRelation.
        KDN_CHECK_HR_THROW(KDNRepTreeUtil::CheckForCreateRelation(m_spIRepNodeOnLeftObject, m_spIRepNodeOnRightObject),
                           "KDNRepTreeUtil::CheckForCreateRelation");
        KDN_CHECK_HR_THROW(FillList(m_spIRepNodeOnLeftObject, m_spIRepNodeOnRightObject, m_pDlgSelectorList),
                           "FillList");
        // Only a single applicable relation is taken without asking. With three the user has to
        // choose, and with none the empty list is shown.
        if (m_iNbApplicableRelations == 1)
          SelectByItself();
        else
          SetVisibility(CATDlgShow);
      }
      Result = CATNotifDontTransmitToFather;
    } else {
      Result = KDNDialog::AnalyseNotification(iSender, iNotification);
    }
  }
  CATCatch(CATError, pError) {
    // A request that failed is passed on to the father, unlike one that was handled.
    Result = CATNotifTransmitToFather;
    PresentCaughtError(pError, __FILE__, __LINE__);
  }
  CATCatchOthers {
    Result = CATNotifTransmitToFather;
    PresentCaughtError(nullptr, __FILE__, __LINE__);
  }
  CATEndTry;
  return Result;
}

// Finds the relation classes that fit the classes of the two objects and offers them in the list.
// It works in steps: representation node to PDM node, PDM node to class name, and the two class
// names to the applicable relations. Besides the lines it sets the class names and their count,
// which CreateRelation and AnalyseNotification read afterwards.
HRESULT KDNCreateRelationDialog::FillList(KDNIRepNode_var& spIRepNodeOnLeftObject,
                                          KDNIRepNode_var& spIRepNodeOnRightObject,
                                          CATDlgSelectorList* pDlgSelectorList) {
  KDN_DEBUG_SCOPE("KDNCreateRelationDialog::FillList");
  KDN_CHECK_ASSERT(pDlgSelectorList != NULL);
  KDN_CHECK_VAR(spIRepNodeOnLeftObject);
  KDN_CHECK_VAR(spIRepNodeOnRightObject);
  pDlgSelectorList->ClearLine();
  KDNIPdmNode_var spIPdmNodeOnLeftObject, spIPdmNodeOnRightObject;
  CATUnicodeString usLeftClass, usRightClass;
  HRESULT hr = spIRepNodeOnLeftObject->GetPdmNode(&spIPdmNodeOnLeftObject, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnLeftObject->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNodeOnLeftObject);
  hr = spIPdmNodeOnLeftObject->GetClassName(&usLeftClass);
  KDN_CHECK_HR(hr, "spIPdmNodeOnLeftObject->GetClassName");
  hr = spIRepNodeOnRightObject->GetPdmNode(&spIPdmNodeOnRightObject, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnRightObject->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNodeOnRightObject);
  hr = spIPdmNodeOnRightObject->GetClassName(&usRightClass);
  KDN_CHECK_HR(hr, "spIPdmNodeOnRightObject->GetClassName");
  CATListValCATUnicodeString DisplayNames;
  // Left and right are not interchangeable in this call. The class names go into the member for
  // CreateRelation, while the display names are only keys for the catalogue lookup below.
  hr = KDNSchemaUtil::GetApplicableRelations(usLeftClass, usRightClass, &m_lstRelationClassNames, &DisplayNames);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetApplicableRelations");
  // A display name the catalogue lacks gives an empty line.
  for (int i = 1; i <= DisplayNames.Size(); i++) {
    const CATUnicodeString usLine = CATMsgCatalog::BuildMessage(m_usCatalogName.ConvertToChar(),
                                                                DisplayNames[i].ConvertToChar(), nullptr, 0, "");
    // Row -1 appends, which keeps the lines in the order of the display names; even an empty line
    // must be added, or the later rows would point to the wrong class.
    pDlgSelectorList->SetLine(usLine, -1, CATDlgDataAdd);
  }
  m_iNbApplicableRelations = DisplayNames.Size();
  KDN_RETURN_OK;
}

// Handles the current pair only. TRUE lets the walk go on, even when the creation failed and was
// reported or when an attributes dialog is still waiting for the user. FALSE means refused without
// a message, and a raised error ends the walk in CreateRelation's handler.
unsigned char KDNCreateRelationDialog::CreateOneRelation(const CATUnicodeString& usRelationClass) {
  KDN_DEBUG_SCOPE("KDNCreateRelationDialog::CreateOneRelation");
  unsigned char bCreateRelationAllowed = FALSE;
  CATError* pMessageToUser = nullptr;
  KDN_CHECK_HR_THROW(KDNRepTreeUtil::ValidateForCreateRelation(usRelationClass, m_spIRepNodeOnLeftObject,
                                                               m_spIRepNodeOnRightObject, &bCreateRelationAllowed,
                                                               &pMessageToUser),
                     "KDNRepTreeUtil::ValidateForCreateRelation");
  if (!bCreateRelationAllowed) {
    // The refusal travels as an exception, so CreateRelation's handler shows it to the user and
    // releases it.
    if (pMessageToUser) CATThrow(pMessageToUser);
    KDN_TRACE_LINE("KDNCreateRelationDialog::CreateRelation -> bCreateRelationAllowed == FALSE -> returning !");
    return FALSE;
  }
  // The relation is allowed although a message came with the answer; the message is not shown, but
  // its reference still has to be released.
  if (pMessageToUser) pMessageToUser->Release();
  KDNSchemaRelation* pSchemaRelation = nullptr;
  KDN_CHECK_HR_THROW(KDNSchemaUtil::GetSchemaRelationPtr(usRelationClass, &pSchemaRelation, CATUnicodeString()),
                     "KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT_THROW(pSchemaRelation != NULL);
  KDNSchemaForm* pCreateForm = nullptr;
  if (SUCCEEDED(pSchemaRelation->GetFormPtr(s_CreateFormName, &pCreateForm)) && pCreateForm) {
    // The class asks for attributes first: its dialog finds the class's form
    // itself and creates the relation, with this object's copied positions,
    // when the user confirms it.
    KDNCreateClassAttrsDialog* pAttrsDialog = new KDNCreateClassAttrsDialog(
        usRelationClass, KDNCreateClassAttrsDialog::CREATE_RELATION, "KDNCreateRelationDialog::CreateRelation",
        KDNIPdmUpdCtx_var(), m_spIRepNodeOnLeftObject, m_spIRepNodeOnRightObject, &m_spIProductOnPsnInstanceNode,
        nullptr);
    // The constructor takes no positions, so they are set here for this pair, before
    // TakeCurrentRightObject refills the member for the next right object.
    pAttrsDialog->SetCopyPositionPdmNodes(m_lstPdmNodesForCopyPosition);
    KDNSyncToPdmAttrsDialog* pStandIn = nullptr;
    const HRESULT hrBuild =
        pAttrsDialog->Build(nullptr, FALSE, KDNINodeAttributes_var(), KDNINodeAttributes_var(), &pStandIn);
    if (FAILED(hrBuild)) {
      // The failure is shown and the dialog nobody can use ends; the next
      // right object is worked on all the same.
      KDNErrorUtil::HResultFailedTrace(hrBuild, "pAttrsDialog->Build", __FILE__, __LINE__);
      pAttrsDialog->RequestDelayedDestruction();
      // The failure is shown here and not raised, because a raised error would stop the walk over
      // the remaining right objects.
      PresentCaughtError(CATError::CATGetLastError(hrBuild), __FILE__, __LINE__);
      return TRUE;
    }
    // The form's first corresponding-part choice replaced the dialog: the
    // one standing in is shown.
    if (KDNCreateClassAttrsDialog* pStandInDialog = dynamic_cast<KDNCreateClassAttrsDialog*>(pStandIn))
      pAttrsDialog = pStandInDialog;
    // Showing does not wait for the user's answer. With three right objects and a class that has a
    // form, three attributes dialogs can be open at the same time.
    pAttrsDialog->SetVisibility(CATDlgShow);
    return TRUE;
  }
  // No form (or a request running): created at once.
  CATError::CATCleanLastError();
  // Stays empty: without a form there is nothing for the user to fill in.
  KDNDialogAttributeList NoAttributes;
  const HRESULT hr =
      KDNRepTreeUtil::CreateRelationAndUpdateRep(usRelationClass, m_spIRepNodeOnLeftObject, m_spIRepNodeOnRightObject,
                                                 &m_spIProductOnPsnInstanceNode, m_lstPdmNodesForCopyPosition,
                                                 NoAttributes);
  if (SUCCEEDED(hr)) {
    // A failure of this check is raised and ends the walk, whereas a failed creation is only
    // reported below.
    KDN_CHECK_HR_THROW(KDNCacheModeUtil::CheckCatiaPropertiesAfterSync(),
                       "KDNCacheModeUtil::CheckCatiaPropertiesAfterSync");
  } else {
    // Reported at once; the walk goes on with the next object.
    KDNErrorUtil::HResultFailedTrace(hr, "KDNRepTreeUtil::CreateRelationAndUpdateRep", __FILE__, __LINE__);
    PresentCaughtError(CATError::CATGetLastError(hr), __FILE__, __LINE__);
  }
  return TRUE;
}

void KDNCreateRelationDialog::EndDialog(const KDNIGlobal_var& spIGlobal) {
  // The destruction is delayed, so CreateRelation can go on using the members after this call. It
  // is requested before the detach, which may raise an error, so the dialog ends in either case.
  RequestDelayedDestruction();
  DetachFromSession(spIGlobal);
}

void KDNCreateRelationDialog::EndAfterFailure(const KDNIGlobal_var& spIGlobal) {
  // A shown list whose choice was refused stays the session's dialog: the
  // user chooses again or closes it, and the next paste comes to it (a
  // dialog left open but detached would take the next paste's objects with
  // its own choice). A hidden dialog is never seen again, and one that has
  // handed over already is ending: both leave the session.
  if (GetVisibility() == CATDlgShow && !IsBeingDestroyed()) return;
  DetachFromSessionQuietly(spIGlobal);
  // EndDialog may already have requested the destruction before the error came, so it is requested
  // only when the dialog is not yet ending.
  if (!IsBeingDestroyed()) RequestDelayedDestruction();
}

// Runs when a line is selected. Rows count from 0 and the class names from 1, so row 2 takes entry
// 3. Without a selection row 0 is used, and a row beyond the class names fails the check. The same
// class then serves for all remaining right objects of the request.
void KDNCreateRelationDialog::CreateRelation(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNCreateRelationDialog::CreateRelation");
  const KDNIGlobal_var spIGlobal = SessionObject();
  CATTry {
    int Row[1] = {0};
    if (!m_pDlgSelectorList || m_pDlgSelectorList->GetSelect(Row, 1) < 1) Row[0] = 0;
    KDN_CHECK_ASSERT_THROW(Row[0] >= 0 && Row[0] < m_lstRelationClassNames.Size());
    const CATUnicodeString usRelationClass = m_lstRelationClassNames[Row[0] + 1];
    // The right objects one after the other, each with the same class.
    unsigned char bFirst = TRUE;
    for (;;) {
      if (!CreateOneRelation(usRelationClass)) {
        // Refused without a message: the first leaves the dialog as it was.
        if (bFirst) return;
        // A later right object refused without a message ends the walk: the relations made before
        // it stay, and the objects after it are not tried.
        break;
      }
      // The dialog ends once the first pair has been dealt with, not before, so a refused first
      // choice can still be changed in the open list.
      if (bFirst) EndDialog(spIGlobal);
      bFirst = FALSE;
      if (!m_pCreateRelationNotif || !m_pCreateRelationNotif->HasMoreRelationsToWorkOn()) break;
      // The order matters: the notification must step forward before TakeCurrentRightObject, which
      // reads the number of the right object from it.
      m_pCreateRelationNotif->SetNextRelation();
      m_pCreateRelationNotif->SetRelationClassName(usRelationClass);
      TakeCurrentRightObject();
    }
  }
  CATCatch(CATError, pError) {
    // Whether the dialog stays or ends is settled before the message is presented, and pError is
    // still valid for the next call, which releases it.
    EndAfterFailure(spIGlobal);
    PresentCaughtError(pError, __FILE__, __LINE__);
  }
  CATCatchOthers {
    EndAfterFailure(spIGlobal);
    PresentCaughtError(nullptr, __FILE__, __LINE__);
  }
  CATEndTry;
  // Reached after a finished walk and after a caught error alike, so information gathered on the
  // way is shown once at the end and not for each relation. Only the silent refusal of the first
  // object returns before this point.
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(nullptr, nullptr),
                     "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  CATError::CATCleanLastError();
}

void KDNCreateRelationDialog::Cancel(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNCreateRelationDialog::Cancel");
  const KDNIGlobal_var spIGlobal = SessionObject();
  CATTry { EndDialog(spIGlobal); }
  CATCatch(CATError, pError) {
    // EndDialog requests the destruction before it detaches, so after a failed detach only the
    // detaching is tried again, this time without raising.
    DetachFromSessionQuietly(spIGlobal);
    PresentCaughtError(pError, __FILE__, __LINE__);
  }
  CATCatchOthers {
    DetachFromSessionQuietly(spIGlobal);
    PresentCaughtError(nullptr, __FILE__, __LINE__);
  }
  CATEndTry;
}
