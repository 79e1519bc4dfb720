// The update of the PDM properties frame: the changes of the form checked,
// the item revised first in revise mode, the "updateItem" request, its
// answer applied to the session, and the end of the update.

#include "KDNPdmPropertiesFrame.h"

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIDOMDocument.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNAttrsDialogValues.h"
#include "KDNBomType.h"
#include "KDNCatiaFileClass.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNDialogUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNICommunicationServices.h"
#include "KDNIGlobal.h"
#include "KDNINodeAttributes.h"
#include "KDNInfoListDialog.h"
#include "KDNLoadManager.h"
#include "KDNLogoutCmd.h"
#include "KDNMessage.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNQueryExpandDialog.h"
#include "KDNRepTreeUtil.h"
#include "KDNUpdateUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

namespace {

// Carries the edits of a properties form to the PDM server and brings the session and the loaded
// CATIA files into line with the answer. PerformUpdateItem drives the steps: it reads the changes,
// makes the new revision first in revise mode, prepares the CATIA side for changed identifying
// attributes, sends the request and closes. What one step learns for the next travels in a
// KDNPdmPropertiesIdChange on its stack. The revise step also switches m_spIRepNode and
// m_spIPdmNode to the new revision, so the order of the steps matters.
const char* const PdmPropertiesUpdateReviseMode = "ReviseBeforeUpdate";

// A message shown as this operation shows its messages, traced with the
// caller's file and line; null is shown as an error that is no CATIA error.
void ShowUpdateMessage(CATError* pMessage, const char* iFile = __builtin_FILE(), int iLine = __builtin_LINE()) {
  // The default arguments are evaluated where the call is written, so a message shown through
  // RefuseUpdate is traced with the position inside RefuseUpdate, not with that of its caller.
  PromptCaughtDialogError(pMessage, iFile, iLine);
}

void ShowUpdateInfoList() {
  const HRESULT hr = KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty();
  // Traced, then forgotten: a list that cannot be shown must neither fail an update the server may
  // already have carried out nor leave its error behind for a later CATGetLastError.
  KDN_CHECK_HR_TRACE(hr, "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
}

// Whether the session's information list, made when there is none yet,
// holds errors or warnings; false without a session object or a list.
bool UpdateInfoListHoldsErrorsOrWarnings() {
  KDNIGlobal_var spIGlobal;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal);
  if (FAILED(hr) || !spIGlobal) {
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNPdmPropertiesFrame: no session object");
    return false;
  }
  KDNInfoListDialog* pInfoListDialog = NULL;
  hr = spIGlobal->GetInfoListDialogPtr(&pInfoListDialog, TRUE);
  if (FAILED(hr) || !pInfoListDialog) {
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNPdmPropertiesFrame: no information list");
    return false;
  }
  bool bErrors = false, bWarnings = false;
  hr = pInfoListDialog->GetMessages(NULL, NULL, NULL, NULL, &bWarnings, &bErrors);
  // A list that cannot be read counts as holding nothing, so SendUpdateItemRequest may still mark
  // the frame done.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  // A warning alone is enough to keep the frame from being marked done.
  return bErrors || bWarnings;
}

// A refusal the user reads: the message shown, the information list too,
// and a failure without an error object.
HRESULT RefuseUpdate(CATError* pMessage) {
  ShowUpdateMessage(pMessage);
  ShowUpdateInfoList();
  KDN_RETURN_FAIL;
}

}  // namespace

// State of one update, created by PerformUpdateItem and handed by pointer through the steps.
// ReviseBeforeUpdate and PrepareIdentifyingChange write it before the request, and
// ApplyUpdateItemAnswer reads it afterwards to decide whether the CATIA files must be renamed.
struct KDNPdmPropertiesIdChange {
  // Identifying attributes are still to be carried into the CATIA files.
  bool bPending = false;
  // Nothing is left to prepare (a revise reloaded the documents, or the node
  // is a CATIA drawing file), and whether it is such a drawing.
  bool bHandled = false;
  bool bDrawing = false;
  // Kept apart from bPending because changed 2D attributes lead to a rename only when
  // DrawingRepNodes is filled as well.
  bool b2DChanged = false;
  // The drawing, its windows and its nodes are found before the request, by LoadReviseReload or
  // PrepareIdentifyingAttributeChange, and used by RenameAndUpdateRelatedFiles. They stay empty
  // when neither call runs.
  CATDocument* pDrawingDoc = NULL;
  CATListPtrCATFrmWindow DrawingWindows;
  CATListValCATBaseUnknown_var DrawingRepNodes;
  // Filled only by LoadReviseReload, and used only when the files are renamed inside
  // ReviseBeforeUpdate. After a server answer the main file node comes from the affected nodes
  // instead.
  KDNIPdmObjNode_var spIPdmObjNodeOnMainFile;
};

// Runs one update from form check to close. opValuesAccepted is written only when values are
// refused, so the caller has to set it beforehand. Refused values then give a success code with
// FALSE in it; a caller that passes NULL gets a failure instead. Without a form nothing counts as
// modified, so outside revise mode no request is sent.
HRESULT KDNPdmPropertiesFrame::PerformUpdateItem(const unsigned char& iOkPressed,
                                                 const unsigned char& iRefreshQueryList,
                                                 unsigned char* opValuesAccepted, const unsigned char& iKeepFrame) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesFrame::PerformUpdateItem");
  KDN_CHECK_ASSERT(m_pMainFrame!= NULL);

  unsigned char bIsModified = FALSE, bRequiredAttrsFilled = TRUE;
  // Without a form the change counts as identifying.
  unsigned char bIdentifyingChange = TRUE;
  CATListValCATUnicodeString ChangedIdentifyingAttributes, ChangedNonIdAttrs, ChangedIdentifyingAttributes2D,
      ChangedNonIdAttrs2D, ChangedMappedAttrs;
  if (m_pFormAttrListCont) {
    HRESULT hr = m_pFormAttrListCont->DialogIsModified(&bIsModified, &bRequiredAttrsFilled,
                                                       &ChangedIdentifyingAttributes, &ChangedNonIdAttrs,
                                                       &ChangedIdentifyingAttributes2D, &ChangedNonIdAttrs2D,
                                                       &ChangedMappedAttrs);
    KDN_CHECK_HR(hr, "m_pFormAttrListCont->DialogIsModified");
    unsigned char bValuesValid = TRUE;
    // Checked before any revision is made or request sent, so that refused values stop the update
    // while the object is still unchanged.
    hr = KDNUserInterfaceUtil::CheckAttributeValues(m_pFormAttrListCont, &bValuesValid);
    KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::CheckAttributeValues");
    if (!bValuesValid) {
      if (!opValuesAccepted) KDN_RETURN_FAIL;
      *opValuesAccepted = FALSE;
      KDN_RETURN_OK;
    }
    // Taken before the mapped attributes join the list, so the two can differ. With no identifying
    // and one mapped attribute changed, this becomes FALSE, yet the list then holds one name and
    // bPending below becomes true.
    bIdentifyingChange = ChangedIdentifyingAttributes.Size() > 0;
    // Mapped attributes count as identifying ones from here on.
    for (int i = 1; i <= ChangedMappedAttrs.Size(); i++)
      if (ChangedIdentifyingAttributes.Locate(ChangedMappedAttrs[i]) <= 0)
        ChangedIdentifyingAttributes.Append(ChangedMappedAttrs[i]);
  }
  KDNPdmPropertiesIdChange Change;
  Change.bPending = ChangedIdentifyingAttributes.Size() > 0;
  Change.b2DChanged = ChangedIdentifyingAttributes2D.Size() > 0;

  if (m_usMode == PdmPropertiesUpdateReviseMode) {
    // In this mode the request is always sent once the required fields are
    // filled.
    bIsModified = TRUE;
    // Has to come before PrepareIdentifyingChange: it may set bHandled, which turns that step into
    // a no-op, and it replaces the nodes the later steps work on.
    const HRESULT hr = ReviseBeforeUpdate(ChangedIdentifyingAttributes, ChangedNonIdAttrs, &Change);
    if (FAILED(hr)) return hr;
  }

  HRESULT hr = PrepareIdentifyingChange(ChangedIdentifyingAttributes, ChangedIdentifyingAttributes2D,
                                        bIdentifyingChange, &Change);
  if (FAILED(hr)) return hr;

  // With a required field empty neither branch is taken: nothing is sent, the frame is not marked
  // done, and only CloseUpdate follows.
  if (bRequiredAttrsFilled && bIsModified) {
    bool bEnded = false;
    hr = SendUpdateItemRequest(iRefreshQueryList, iKeepFrame, &Change, &bEnded);
    if (FAILED(hr) || bEnded) return hr;
  } else if (bRequiredAttrsFilled && iOkPressed && !iKeepFrame) {
    // Nothing changed: the frame's work is done.
    m_bDone = true;
  }
  return CloseUpdate();
}

// Readies the loaded CATIA documents for new identifying values before the server hears of them.
// It collects the drawing data that ApplyUpdateItemAnswer needs later, and a refusal here means
// that no request goes out.
HRESULT KDNPdmPropertiesFrame::PrepareIdentifyingChange(
    const CATListValCATUnicodeString& ChangedIdentifyingAttributes,
    const CATListValCATUnicodeString& ChangedIdentifyingAttributes2D, unsigned char bIdentifyingChange,
    KDNPdmPropertiesIdChange* pChange) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesFrame::PrepareIdentifyingChange");
  // Either kind of change is reason enough to prepare; a revise that has already reloaded the
  // documents leaves nothing to do.
  if ((!pChange->bPending && !pChange->b2DChanged) || pChange->bHandled) KDN_RETURN_OK;
  unsigned char bIsCatiaFile = FALSE;
  CATUnicodeString usFileName, usFileType;
  HRESULT hr = KDNRepTreeUtil::RepresentsCatiaFileNode(m_spIRepNode, &bIsCatiaFile, &usFileName, &usFileType);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatiaFileNode");
  if (bIsCatiaFile && usFileType == usCATDRAWING) {
    KDN_TRACE("a drawing's identifying attributes change without a structure check");
    // bDrawing keeps ApplyUpdateItemAnswer from the general rename although bPending is still
    // true. The drawing's file is renamed by RenameDrawingFile instead.
    pChange->bHandled = true;
    pChange->bDrawing = true;
    KDN_RETURN_OK;
  }
  // Takes the node and the product by address, so both members may point to something else
  // afterwards.
  hr = KDNUserInterfaceUtil::PrepareIdentifyingAttributeChange(
      &m_spIRepNode, ChangedIdentifyingAttributes, &m_spIProduct, &pChange->pDrawingDoc, &pChange->DrawingWindows,
      &pChange->DrawingRepNodes, bIdentifyingChange, TRUE, ChangedIdentifyingAttributes2D);
  if (FAILED(hr)) return RefuseUpdate(CATError::CATGetLastError(hr));
  KDN_RETURN_OK;
}

// Makes the new revision and moves the frame onto it, so that the request sent later updates the
// new revision and not the old one. There are two ways, depending on whether the revision is an
// identifying attribute: LoadReviseReload also handles the loaded documents,
// ReviseAndUpdateRepTree works on the tree.
HRESULT KDNPdmPropertiesFrame::ReviseBeforeUpdate(const CATListValCATUnicodeString& ChangedIdentifyingAttributes,
                                                  const CATListValCATUnicodeString& ChangedNonIdAttrs,
                                                  KDNPdmPropertiesIdChange* pChange) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesFrame::ReviseBeforeUpdate");
  unsigned char bRevIsIdAttr = FALSE;
  HRESULT hr = KDNPdmSessionUtil::RevisionIsIdentifyingAttribute(&bRevIsIdAttr);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::RevisionIsIdentifyingAttribute");
  CATUnicodeString usRevisionAttr;
  hr = KDNPdmSessionUtil::GetRevisionAttribute(&usRevisionAttr);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetRevisionAttribute");
  // The revision attribute can only turn up in the list of its own kind. If it is identifying and
  // only a non-identifying description was changed, the lookup below finds nothing and the revise
  // is refused.
  const CATListValCATUnicodeString& Changed = bRevIsIdAttr ? ChangedIdentifyingAttributes : ChangedNonIdAttrs;
  // Locate gives a position counted from 1, and 0 for a name that is not in the list. Without a
  // form both lists are empty, so this mode always ends here.
  if (Changed.Locate(usRevisionAttr) <= 0) {
    ShowUpdateMessage(KDNMessageUtil::NoNewRevisionValueInformation());
    KDN_RETURN_FAIL;
  }
  // A handle of its own keeps the old node alive while the member is moved to the new revision.
  KDNIRepNode_var spIRepNodeOfOldRevision = m_spIRepNode;
  KDN_CHECK_VAR(spIRepNodeOfOldRevision);

  KDNIRepNode_var spIRepNodeOnNewRev;
  if (bRevIsIdAttr) {
    // The loaded CATIA documents follow the object into the new revision.
    hr = KDNUserInterfaceUtil::LoadReviseReload(spIRepNodeOfOldRevision, ChangedIdentifyingAttributes, FALSE, TRUE,
                                                &spIRepNodeOnNewRev, &pChange->spIPdmObjNodeOnMainFile, &m_spIProduct,
                                                &pChange->pDrawingDoc, &pChange->DrawingWindows,
                                                &pChange->DrawingRepNodes, FALSE);
    KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::LoadReviseReload");
  } else {
    hr = KDNUserInterfaceUtil::ReviseAndUpdateRepTree(spIRepNodeOfOldRevision, FALSE, TRUE, &spIRepNodeOnNewRev, NULL,
                                                      FALSE);
    KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::ReviseAndUpdateRepTree");
  }
  m_spIRepNode = spIRepNodeOnNewRev;
  KDN_CHECK_VAR(m_spIRepNode);
  KDNIPdmNode_var spIPdmNode;
  hr = m_spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "m_spIRepNode->GetPdmNode");
  // Both members must change together: the request takes its attributes from m_spIPdmNode, while
  // the file update uses m_spIRepNode too.
  m_spIPdmNode = spIPdmNode;
  // Only the first way reloaded the documents. After the second, PrepareIdentifyingChange still
  // has to run if identifying values remain to be changed.
  if (bRevIsIdAttr) pChange->bHandled = true;

  // The new revision may already carry the entered identifying values:
  // then nothing identifying is left to change.
  if (ChangedIdentifyingAttributes.Size() > 0) {
    KDN_CHECK_VAR(m_spIPdmNode);
    KDNIPdmObjNode_var spIPdmObjNode(m_spIPdmNode);
    // Starts as TRUE, so a node that offers no KDNIPdmObjNode skips the comparison and is treated
    // as equal.
    unsigned char bEqual = TRUE;
    if (!!spIPdmObjNode) {
      hr = KDNDialogUtil::CompareIdentifyingAttributes(m_pFormAttrListCont, spIPdmObjNode, &bEqual);
      KDN_CHECK_HR(hr, "KDNDialogUtil::CompareIdentifyingAttributes");
    }
    if (bEqual) {
      // Nothing identifying is left to change: the CATIA files follow now.
      hr = KDNUpdateUtil::RenameAndUpdateRelatedFiles(&m_spIRepNode, &m_spIPdmNode, &m_spIProduct,
                                                      pChange->pDrawingDoc, pChange->spIPdmObjNodeOnMainFile,
                                                      pChange->DrawingWindows, pChange->DrawingRepNodes);
      KDN_CHECK_HR(hr, "KDNUpdateUtil::RenameAndUpdateRelatedFiles");
      // Keeps ApplyUpdateItemAnswer from renaming the files again on account of this flag. If the
      // values differ, it stays true and the rename waits for the server's answer.
      pChange->bPending = false;
    }
  }
  KDN_RETURN_OK;
}

// Sends all values of the form, not just the changed ones, and applies the answer. It sets pbEnded
// only for an expired login, where the user has already been told and nothing more is to be done.
HRESULT KDNPdmPropertiesFrame::SendUpdateItemRequest(const unsigned char& iRefreshQueryList,
                                                     const unsigned char& iKeepFrame,
                                                     KDNPdmPropertiesIdChange* pChange, bool* pbEnded) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesFrame::SendUpdateItemRequest");
  // The attributes are reached through the PDM node, which in revise mode is that of the new
  // revision by now.
  KDNINodeAttributes_var spINodeAttributes(m_spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributes);
  KDNFormValues Values;
  HRESULT hr = KDNUserInterfaceUtil::GetAllDialogContainerAttributes(m_pFormAttrListCont, &Values.Names,
                                                                     &Values.Values, NULL, NULL, NULL, FALSE);
  KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::GetAllDialogContainerAttributes");
  KDNDialogObjContainer DialogObjContainer;
  DialogObjContainer.SetAttributeNamesList(Values.Names);
  DialogObjContainer.SetAttributeValuesList(Values.Values);

  KDNICommunicationServices_var spICommunicationServicesOnComm;
  hr = KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm);
  KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServicesOnComm);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  hr = spICommunicationServicesOnComm->UpdateItem(spINodeAttributes, DialogObjContainer, &spIDOMDocumentOnResponse,
                                                  m_usMode);
  if (FAILED(hr)) {
    // Shown here because a failed request never reaches CloseUpdate, which shows the list
    // otherwise.
    ShowUpdateInfoList();
    CATError* pError = CATError::CATGetLastError(hr);
    if (KDNErrorUtil::IsSessionTimeout(pError)) {
      // The expired login: the user is asked whether to log in again, and
      // reads why the update did not happen.
      KDNLogoutCmd::LoginExpired();
      ShowUpdateMessage(pError);
      if (!iKeepFrame) m_bDone = true;
      *pbEnded = true;
      KDN_RETURN_FAIL;
    }
    // This path does not show the error, so the reference got above is given back before the
    // failure is passed on.
    if (pError) pError->Release();
    KDN_CHECK_HR(hr, "spICommunicationServicesOnComm->UpdateItem");
  }

  hr = ApplyUpdateItemAnswer(spIDOMDocumentOnResponse, iRefreshQueryList, pChange);
  if (FAILED(hr)) return hr;

  // With a clean information list the frame's work is done.
  if (!UpdateInfoListHoldsErrorsOrWarnings() && !iKeepFrame) m_bDone = true;
  KDN_RETURN_OK;
}

// Refreshes the tree nodes named in the answer, then takes one of three ways: the general rename
// of the related files, a plain refresh of the product's properties, or that refresh followed by
// the renaming of a drawing file.
HRESULT KDNPdmPropertiesFrame::ApplyUpdateItemAnswer(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                                     const unsigned char& iRefreshQueryList,
                                                     KDNPdmPropertiesIdChange* pChange) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesFrame::ApplyUpdateItemAnswer");
  CATListValCATBaseUnknown_var AffectedNodes;
  HRESULT hr = KDNUserInterfaceUtil::UpdateAffectedKdnRepNodes(spIDOMDocumentOnResponse, &AffectedNodes,
                                                               iRefreshQueryList != 0);
  KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::UpdateAffectedKdnRepNodes");
  KDNIPdmObjNode_var spIPdmObjNodeOnMainFile;
  CATListValCATBaseUnknown_var CatiaFileNodes;
  // Picks the CATIA files out of the affected nodes. The main file goes to the general rename, the
  // list to the drawing's own.
  hr = KDNPdmGraphUtil::FilterCatiaFileNodes(AffectedNodes, &spIPdmObjNodeOnMainFile, &CatiaFileNodes);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::FilterCatiaFileNodes");
  // The CATIA files follow a change of identifying attributes: renamed,
  // reloaded and updated.
  if ((pChange->DrawingRepNodes.Size() > 0 && pChange->b2DChanged) || (pChange->bPending && !pChange->bDrawing)) {
    // A drawing with bPending and bDrawing both true and no DrawingRepNodes fails both halves of
    // the condition and goes on below. A part with bPending true and bDrawing false comes in here.
    hr = KDNUpdateUtil::RenameAndUpdateRelatedFiles(&m_spIRepNode, &m_spIPdmNode, &m_spIProduct,
                                                    pChange->pDrawingDoc, spIPdmObjNodeOnMainFile,
                                                    pChange->DrawingWindows, pChange->DrawingRepNodes);
    KDN_CHECK_HR(hr, "KDNUpdateUtil::RenameAndUpdateRelatedFiles");
    KDN_RETURN_OK;
  }
  hr = KDNUpdateUtil::UpdatePsnNodeCatProps(&m_spIProduct);
  KDN_CHECK_HR(hr, "KDNUpdateUtil::UpdatePsnNodeCatProps");
  // RenameDrawingFile reads the first entry without checking, so an empty list must end here.
  if (CatiaFileNodes.Size() == 0) KDN_RETURN_OK;

  CATUnicodeString usPdmClass, usDrawingClass;
  hr = m_spIPdmNode->GetPdmClass(&usPdmClass);
  KDN_CHECK_HR(hr, "m_spIPdmNode->GetPdmClass");
  hr = KDNPdmSessionUtil::GetCatiaFileClassInfo(KDN_CATIAFILECLASS_CATDRAWING, &usDrawingClass, NULL, NULL,
                                                KDN_BOM_TYPE_NONBOM);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetCatiaFileClassInfo");
  // The node's class is compared with the one the session has configured for CATDrawing files, so
  // nodes of other classes keep their files as they are.
  if (usPdmClass != usDrawingClass) KDN_RETURN_OK;
  return RenameDrawingFile(CatiaFileNodes);
}

// Saves an open drawing under the file name the server now gives it, and brings the load manager
// and the window titles after it. CatiaFileNodes must hold at least one node, and only the first
// is used.
HRESULT KDNPdmPropertiesFrame::RenameDrawingFile(const CATListValCATBaseUnknown_var& CatiaFileNodes) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesFrame::RenameDrawingFile");
  KDNIPdmObjNode_var spIOldFileNode(m_spIPdmNode), spINewFileNode(CatiaFileNodes[1]);
  if (!spIOldFileNode || !spINewFileNode) KDN_RETURN_OK;
  CATUnicodeString usOldFileName, usNewFileName;
  HRESULT hr = KDNFileUtil::GetFileName(spIOldFileNode, &usOldFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileName");
  hr = KDNFileUtil::GetFileName(spINewFileNode, &usNewFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileName");
  // Same name on both nodes: the server kept the file name, so there is nothing to save.
  if (usOldFileName == usNewFileName) KDN_RETURN_OK;
  CATDocument* pDrawing = NULL;
  hr = KDNDocUtil::GetDocumentPtrInSession(usOldFileName, &pDrawing);
  // A drawing that is not open in the session has no document to save, which is no failure of the
  // update.
  if (FAILED(hr) || !pDrawing) {
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  // The new name comes from the server: a name that is no plain file of the
  // exchange folder is told to the user, and the drawing keeps its file.
  hr = KDNFileUtil::CheckNameFromPdm(usNewFileName);
  if (FAILED(hr)) {
    ShowUpdateMessage(CATError::CATGetLastError(hr));
    KDN_RETURN_OK;
  }
  // Comes after the name check, since this writes a file under a name received from outside.
  hr = KDNDocUtil::SaveCatDocInExMapAs(pDrawing, usNewFileName, "", "", NULL, FALSE, NULL, NULL, "");
  KDN_CHECK_HR(hr, "KDNDocUtil::SaveCatDocInExMapAs");
  hr = KDNPdmGraphUtil::UpdateCatDrawingProperties(spINewFileNode, pDrawing);
  KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::UpdateCatDrawingProperties");
  // The file already has its new name at this point, so properties that could not be written do
  // not stop the remaining steps.
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  // Registers the new file node only once the document has been saved under the new name.
  hr = g_KDNLoadManager.AddCatiaFilePdmItem(spINewFileNode, NULL, "", NULL_var, NULL);
  KDN_CHECK_HR(hr, "g_KDNLoadManager.AddCatiaFilePdmItem");
  CATListPtrCATFrmWindow Windows;
  hr = KDNVisUtil::GetCurrentWindowList(&Windows, "CATDrawing");
  KDN_CHECK_HR(hr, "KDNVisUtil::GetCurrentWindowList");
  for (int i = 1; i <= Windows.Size(); i++) {
    CATFrmWindow* pFrmWindow = Windows[i];
    KDN_CHECK_ASSERT(pFrmWindow != NULL);
    CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
    KDN_CHECK_ASSERT(pFrmEditor != NULL);
    CATDocument* pDocument = pFrmEditor->GetDocument();
    KDN_CHECK_ASSERT(pDocument != NULL);
    // The list covers all CATDrawing windows; only those showing this document get a new title,
    // and there may be several of them.
    if (pDocument != pDrawing) continue;
    hr = KDNDocUtil::UpdateCatiaWindowTitle(pFrmWindow);
    KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::UpdateCatiaWindowTitle");
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}

// Last step of an update that met no failure, also when no request was sent. The information list
// comes first, then in revise mode a window with the new revision.
HRESULT KDNPdmPropertiesFrame::CloseUpdate() {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesFrame::CloseUpdate");
  ShowUpdateInfoList();
  if (m_usMode == PdmPropertiesUpdateReviseMode && !!m_spIRepNode) {
    // A window listing the new revision.
    CATUnicodeString usClassName;
    HRESULT hr = m_spIRepNode->GetPdmNodeClassName(&usClassName);
    KDN_CHECK_HR(hr, "m_spIRepNode->GetPdmNodeClassName");
    // Not deleted here: the window stays open after the update has returned.
    KDNQueryExpandDialog* pListViewWindow = new KDNQueryExpandDialog();
    KDN_CHECK_ASSERT(pListViewWindow != NULL);
    CATListValCATBaseUnknown_var RepNodes;
    RepNodes.Append(m_spIRepNode);
    pListViewWindow->Build(usClassName, RepNodes, usClassName);
    pListViewWindow->SetVisibility(CATDlgShow);
  }
  KDN_RETURN_OK;
}
