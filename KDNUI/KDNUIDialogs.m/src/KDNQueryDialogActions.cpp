// The query dialog's actions on result nodes: the context actions and the
// double click, custom server methods, clearing, command completion and the
// new PDM window.

#include "CATDlgFrame.h"
#include "CATDlgMultiList.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATEventSubscriber.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNAttrsDialog.h"
#include "KDNCatiaFileClass.h"
#include "KDNCmd.h"
#include "KDNCmdCreationArgs.h"
#include "KDNCommandCompletedNotif.h"
#include "KDNContextUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElements.h"
#include "KDNDocUtil.h"
#include "KDNDuplicateCmd.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNLoadMode.h"
#include "KDNMessageUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNQueryDialog.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToPdmAttrsDialog.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Takes over the caller's reference: the error is released here after the prompt, so a caller can
// pass a freshly made message straight in and must not touch it again. A null error still reaches
// PromptCaughtError, but there is then nothing to release. The file and line handed on are those
// of this helper, not of the caller.
void QdPromptInformation(CATError* pInformation) {
  KDNCmd::PromptCaughtError(pInformation, __FILE__, __LINE__);
  if (pInformation) pInformation->Release();
}

}  // namespace

// ---- shared steps ----

bool KDNQueryDialog::RefuseWhileBusy(const char* pcContext) {
  // Either condition is enough to refuse: a PDM request still running in the background or a
  // script in progress. Both give the user the same information. On true the caller must return at
  // once and free what it owns, since nothing was started.
  if (!KDNUserInterfaceUtil::AsyncPdmRequestIsRunning(pcContext, FALSE) && !KDNUserInterfaceUtil::GetScriptIsRunning())
    return false;
  QdPromptInformation(KDNMessageUtil::AsyncPdmRequestIsRunning(KDN_MESSAGE_TYPE_INFORMATION));
  return true;
}

// Common end of the handlers' catch blocks. The error stays the caller's, which releases it after
// this returns; a null error is allowed and then gives no prompt of its own. The file and line are
// passed in so that the prompt carries the place of the catch, not of this method.
void KDNQueryDialog::EndAfterFailure(CATError* pError, const char* pcFile, int iLine) {
  // Starts as TRUE so that the error is still prompted if the call below fails without setting it.
  unsigned char bEmpty = TRUE;
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(&bEmpty), "ShowInfoListDialogIfNotEmpty");
  // The failure is shown when the list did not tell it (and was not told
  // already: no error given).
  if (bEmpty && pError) KDNCmd::PromptCaughtError(pError, pcFile, iLine);
  // The last error is cleared before the dialog closes, so that a later query for it does not pick
  // up this failure, which has been dealt with. Because the dialog closes here, an action that
  // must leave it open after a failure has to catch the error itself, as AddTemp does, or return
  // without throwing, as RunDuplicateAction does.
  CATError::CATCleanLastError();
  CloseQueryDialog();
}

// Writes to the caller's Args: an empty command name becomes the class name and stays set. That
// suits a loop that reuses one Args for the same class, but an Args reused for another class would
// keep the first name. A class that yields no command throws, so the result is not null.
CATCommand* KDNQueryDialog::CreateActionCommand(const char* pcClassName, KDNCmdCreationArgs& Args) {
  if (Args.usCommandName == "") Args.usCommandName = pcClassName;
  CATCommand* pCtxMenuCmd = Args.CreateCommand(pcClassName);
  KDN_CHECK_ASSERT_THROW(pCtxMenuCmd != NULL);
  return pCtxMenuCmd;
}

// Runs a command at once instead of leaving it to run as a dialog command. The callers set
// Args.bRunAsCommand to false before they create it. An object that is not a KDNCmd counts as
// failed with E_FAIL. The command must not be used after this call, because its destruction is
// requested at the end.
void KDNQueryDialog::ExecuteInDirectMode(CATCommand* pCommand) {
  KDNCmd* pCmd = dynamic_cast<KDNCmd*>(pCommand);
  const HRESULT hr = pCmd ? pCmd->Execute() : E_FAIL;
  if (FAILED(hr)) {
    // A failure of one node is reported; the next node still runs.
    // The list takes the error over.
    if (CATError* pError = CATError::CATGetLastError(hr))
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    // Cleared so that the failure of this node is not mistaken for one of the next node in the
    // caller's loop.
    CATError::CATCleanLastError();
  }
  // Requested on success and on failure alike. The destruction is delayed rather than done by
  // delete, since a command may still be referenced by the frame that dispatches it.
  pCommand->RequestDelayedDestruction();
}

// Lets OnCommandCompleted find out which action a finished command stood for. The name is copied
// to the heap because it has to outlive this call; the entry in m_Subscriptions then owns it, and
// OnCommandCompleted frees it.
void KDNQueryDialog::SubscribeToCompletion(CATCommand* pCommand, const CATUnicodeString& usAction) {
  CATUnicodeString* pusAction = new CATUnicodeString(usAction);
  const CATCallback Callback =
      ::AddCallback(this, pCommand, KDNCommandCompletedNotif::GetNotificationName(),
                    (CATSubscriberMethod)&KDNQueryDialog::OnCommandCompleted, pusAction);
  // Without a callback nothing would ever free the copy, so it goes here. The command itself is
  // left alone; its end is just not noticed by the dialog, and no refresh follows.
  if (!Callback) {
    delete pusAction;
    return;
  }
  // The publisher is kept next to the callback number because RemoveCallback needs both.
  m_Subscriptions.push_back(CompletionSubscription{pCommand, Callback, pusAction});
}

// ---- the context actions ----

void KDNQueryDialog::OnContextMenuActionClicked(CATCommand*, CATNotification*, CATCommandClientData iData) {
  // Entry point of the context menu actions. It owns the action name that comes in as client data
  // and frees it on each way out: when refused, after copying it, or in the catch. The selection
  // is read once here and handed on in two forms, the selected lines as rep nodes and the PDM
  // objects behind them.
  KDN_DEBUG_SCOPE("KDNQueryDialog::OnContextMenuActionClicked");
  CATUnicodeString* pusAction = static_cast<CATUnicodeString*>(iData);
  if (RefuseWhileBusy("KDNQueryDialog::OnContextMenuActionClicked")) {
    // The name is freed here as well, because the code below that would free it is not reached.
    delete pusAction;
    return;
  }
  CATTry {
    // The selection first, the whole active list when no line is selected;
    // then the action it is for.
    CATListValCATBaseUnknown_var SelectedRepNodes, SelectedPdmObjects;
    KDN_CHECK_HR_THROW(GetSelectedRepNodes(&SelectedRepNodes, true), "GetSelectedRepNodes");
    KDN_CHECK_HR_THROW(KDNRepTreeUtil::FilterForUniquePdmNodes2(SelectedRepNodes, &SelectedPdmObjects, nullptr,
                                                                nullptr, nullptr),
                       "KDNRepTreeUtil::FilterForUniquePdmNodes2");
    KDN_CHECK_ASSERT_THROW(pusAction != NULL);
    const CATUnicodeString usAction(*pusAction);
    delete pusAction;
    pusAction = nullptr;
    RunContextAction(usAction, SelectedRepNodes, SelectedPdmObjects);
  }
  CATCatch(CATError, pError) {
    // Frees the name if the failure came before it was copied. After the copy the pointer was set
    // to null, so this delete does nothing and the string is not freed twice.
    delete pusAction;
    EndAfterFailure(pError, __FILE__, __LINE__);
    pError->Release();
  }
  CATEndTry;
}

// Maps the action name to a command or to work done on the spot. Branches that leave a command
// running set pCommand, and the last line subscribes to its completion. Branches that finish their
// work here leave it null. Failures are thrown to OnContextMenuActionClicked, which closes the
// dialog, except where a branch handles them itself.
void KDNQueryDialog::RunContextAction(const CATUnicodeString& usAction,
                                      const CATListValCATBaseUnknown_var& SelectedRepNodes,
                                      const CATListValCATBaseUnknown_var& SelectedPdmObjects) {
  // While an attribute dialog waits for an object, whatever action was clicked means "take this
  // one", unless the schema setting allows normal actions during an update. This test must stay
  // ahead of the name checks below, or a click on CheckOut, for example, would check out instead
  // of handing the object back.
  if ((m_pSyncToPdmAttrsDialog && !KDNSchemaUtil::QueryDialogContextActionsDuringUpdate()) ||
      usAction == "OpenInNewPdmWindow") {
    // The handler reads none of its arguments and fetches the selection again itself, so nulls are
    // enough.
    OnOpenInNewPdmWindow(nullptr, nullptr, nullptr);
    return;
  }
  // The two counts can differ, as two lines may show the same PDM object. Branches that work on
  // objects test bNoObjects or the object count, while branches that work on a line test
  // iRepNodes.
  const bool bNoObjects = SelectedPdmObjects.Size() == 0;
  const int iRepNodes = SelectedRepNodes.Size();
  CATCommand* pCommand = nullptr;  // made in command mode
  KDNCmdCreationArgs Args;
  Args.usAction = usAction;
  Args.PdmNodes = SelectedPdmObjects;
  // One command for the one node in command mode, else one per node in
  // direct mode.
  auto EachRepNode = [&](const char* pcClassName) {
    // One line gives a command that stays alive and is subscribed to at the end. With three lines,
    // three commands are created and run one after the other, pCommand stays null and no
    // subscription is made. With no line the loop does not run.
    if (iRepNodes == 1) {
      Args.spRepNode = SelectedRepNodes[1];
      pCommand = CreateActionCommand(pcClassName, Args);
      return;
    }
    Args.bRunAsCommand = false;
    {
      // Held just for this inner block, so it has ended before the list of failures is shown
      // below.
      const ResultListRedrawHold Hold(this);
      for (int i = 1; i <= iRepNodes; ++i) {
        // Args is shared by the whole loop; just the rep node changes from one turn to the next.
        // CATIA lists count from 1, hence the loop bounds.
        Args.spRepNode = SelectedRepNodes[i];
        ExecuteInDirectMode(CreateActionCommand(pcClassName, Args));
      }
    }
    // The failures of the nodes are read at the end of the action.
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
  };
  // For commands that can handle just one line. Several lines give an information, none ends
  // silently, and in both cases pCommand stays null, so nothing is subscribed.
  auto SingleRepNode = [&](const char* pcClassName) {
    if (iRepNodes > 1) {
      QdPromptInformation(KDNMessageUtil::NoMultiSelectInformation());
      return;
    }
    if (iRepNodes == 0) return;
    Args.spRepNode = SelectedRepNodes[1];
    pCommand = CreateActionCommand(pcClassName, Args);
  };
  // The open file data flag goes with the load mode: both are set here before the command is
  // created. Several lines are allowed, as EachRepNode then opens them in turn.
  auto OpenWithMode = [&](int iLoadMode) {
    if (bNoObjects) return;
    Args.bHasOpenFileData = true;
    Args.iLoadMode = iLoadMode;
    Args.usCommandName = "KDNOpenCmd";
    EachRepNode("KDNOpenCmd");
  };

  // The check-out, check-in and promote commands get the whole object list through Args.PdmNodes,
  // so one command serves several objects. OnCommandCompleted compares the same three names to
  // refresh the results, so a renamed action must be changed in both places.
  if (usAction == "CheckOut") {
    pCommand = CreateActionCommand("KDNCheckOutCmd", Args);
  } else if (usAction == "CheckIn") {
    pCommand = CreateActionCommand("KDNCheckInCmd", Args);
  } else if (usAction == "Promote") {
    pCommand = CreateActionCommand("KDNPromoteCmd", Args);
  } else if (usAction == "OpenInAras") {
    if (bNoObjects) return;
    if (SelectedPdmObjects.Size() > 1) return QdPromptInformation(KDNMessageUtil::NoMultiSelectInformation());
    pCommand = CreateActionCommand("KDNOpenInArasCmd", Args);
  } else if (usAction == "UpdateItem") {
    if (bNoObjects) return;
    // Counts objects, not lines: two selected lines that show the same object still pass.
    if (SelectedPdmObjects.Size() > 1) return QdPromptInformation(KDNMessageUtil::NoMultiSelectInformation());
    KDNIPdmNode_var spIPdmNode(SelectedPdmObjects[1]);
    KDN_CHECK_VAR_THROW(spIPdmNode);
    CATListValCATBaseUnknown_var RepNodes;
    KDN_CHECK_HR_THROW(spIPdmNode->GetRepNodes(&RepNodes, NULL_var), "spIPdmNode->GetRepNodes");
    // The command needs a rep node, and the first one of the object is taken, which need not be
    // the line the user selected. An object without one ends the action silently.
    if (RepNodes.Size() == 0) return;
    Args.spRepNode = RepNodes[1];
    pCommand = CreateActionCommand("KDNUpdateItemCmd", Args);
  } else if (usAction == "DeleteItem") {
    int iRemoved = 0;
    KDN_CHECK_HR_THROW(DeleteNodes(SelectedRepNodes, &iRemoved), "DeleteNodes");
  } else if (usAction == "DeleteNewestVersion") {
    pCommand = CreateActionCommand("KDNDelNewestFileOfBusObjCmd", Args);
  } else if (usAction == "Revise" || usAction == "CreateNewVersion") {
    if (bNoObjects) return;
    // Both actions share one command class, and this flag is what tells them apart besides the
    // action name.
    Args.bCreateNewVersion = usAction == "CreateNewVersion";
    EachRepNode("KDNReviseCmd");
  } else if (usAction == "LoadStructure" || usAction == "LoadStructureCurrent" || usAction == "LoadStructureReleased") {
    // The structure is loaded right here rather than by a command, so pCommand stays null and no
    // completion follows. The action name is passed to LoadStructure, which is how the plain,
    // current and released variants reach it. Messages gathered on the way are shown once at the
    // end.
    KDNILoadCtx_var spILoadCtx;
    KDN_CHECK_HR_THROW(KDNContextUtil::CreateContext("KDNQueryDialog::OnContextMenuActionClicked/" + usAction + "(Load)",
                                                     &spILoadCtx),
                       "KDNContextUtil::CreateContext");
    unsigned char bForDrawingModels = FALSE;
    KDN_CHECK_HR_THROW(LoadStructure(SelectedRepNodes, usAction, &spILoadCtx, &bForDrawingModels), "LoadStructure");
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
  } else if (usAction == "AddTemp") {
    // Objects and lines are tested separately: no object or no line ends silently, more than one
    // line gives an information. Past these tests exactly one line is left, so index 1 below is
    // valid.
    if (bNoObjects) return;
    if (iRepNodes > 1) return QdPromptInformation(KDNMessageUtil::NoMultiSelectInformation());
    if (iRepNodes == 0) return;
    // A failed expansion or command keeps the dialog open.
    CATTry {
      KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::ExpandIfNeeded(KDNIRepNode_var(SelectedRepNodes[1]), TRUE,
                                                              ExpandModeSessionDefault, FALSE, nullptr),
                         "KDNUserInterfaceUtil::ExpandIfNeeded");
      Args.spRepNode = SelectedRepNodes[1];
      Args.usCommandName = "KDNAddTempCmd";
      pCommand = CreateActionCommand("KDNAddTempCmd", Args);
    }
    // Caught here so that the error does not reach the outer catch, whose EndAfterFailure would
    // close the dialog. pCommand is still null if the expansion or the creation threw, so nothing
    // is subscribed afterwards.
    CATCatch(CATError, pError) {
      unsigned char bEmpty = TRUE;
      KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(&bEmpty), "ShowInfoListDialogIfNotEmpty");
      // The error is prompted just when the list had nothing to show, so that the user is not told
      // twice. An error with id 1173 is replaced by a fixed information; other errors are shown as
      // they are.
      if (bEmpty) {
        if (pError->GetId() == 1173)
          QdPromptInformation(KDNMessageUtil::AddTempExpandedRootExistsInSession());
        else
          KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
      }
      pError->Release();
      CATError::CATCleanLastError();
    }
    CATEndTry;
  } else if (usAction == "Open" || usAction == "OpenWithLinks") {
    if (bNoObjects) return;
    // Fills pCommand just when a single line is selected. With several lines the files are opened
    // inside the call and pCommand stays null.
    RunOpenAction(usAction, SelectedRepNodes, SelectedPdmObjects, &pCommand);
  } else if (usAction == "OpenCatalog") {
    OpenWithMode(OPEN_CATALOG);
  } else if (usAction == "OpenCatalogForEdit") {
    OpenWithMode(OPEN_CATALOG_FOR_EDIT);
  } else if (usAction == "OpenDrawingWithRelated3D") {
    OpenWithMode(OPEN_DRAWING_WITH_RELATED_ASSAVED);
  } else if (usAction == "OpenDrawingWithRelated3DCurrent") {
    OpenWithMode(OPEN_DRAWING_WITH_RELATED_CURRENT);
  } else if (usAction == "TempOpen") {
    if (bNoObjects) return;
    Args.usCommandName = "KDNTempOpenCmd";
    SingleRepNode("KDNTempOpenCmd");
  } else if (usAction == "CopyAttributes") {
    if (!bNoObjects) SingleRepNode("KDNCopyAttributesCmd");
  } else if (usAction == "RelateToPart") {
    if (!bNoObjects) SingleRepNode("KDNRelateToPartCmd");
  } else if (usAction == "RelateNonBomToPart") {
    if (!bNoObjects) SingleRepNode("KDNRelateNonBomToPartCmd");
  } else if (usAction == "ShowNeighbor") {
    if (!bNoObjects) SingleRepNode("KDNShowNeighborCmd");
  } else if (usAction == "SyncStrucFileToPart") {
    if (!bNoObjects) pCommand = CreateActionCommand("KDNSyncStrucFileToPartCmd", Args);
  } else if (usAction == "Execute") {
    if (bNoObjects) return;
    Args.usCommandName = "KDNExecuteCmd";
    SingleRepNode("KDNExecuteCmd");
  } else if (usAction == "Duplicate" || usAction == "DuplicateStructure" || usAction == "DuplicateDelete" ||
             usAction == "DuplicateSupersede") {
    RunDuplicateAction(usAction, SelectedRepNodes, &pCommand);
  } else {
    // Reached when the name matches no branch, for instance after a menu entry was added without
    // one here. Nothing is run.
    KDNPromptUtil::ConfirmBoxOK("Context menu error:", "Action \"" + usAction + "\" not known !");
  }
  // Done last, in one place, so that a new branch just has to set pCommand to have its completion
  // noticed.
  if (pCommand) SubscribeToCompletion(pCommand, usAction);
}

// Opens the selected nodes, with linked documents or related drawings if asked for. One load
// context runs through the linked loading, the structure loading and the direct opens, and it
// collects the editors opened on new windows, which the end of the method reads back. The command
// is returned for a single line; otherwise the pointer is left as it was.
void KDNQueryDialog::RunOpenAction(const CATUnicodeString& usAction,
                                   const CATListValCATBaseUnknown_var& SelectedRepNodes,
                                   const CATListValCATBaseUnknown_var& SelectedPdmObjects, CATCommand** ppCommand) {
  KDNILoadCtx_var spILoadCtx;
  KDN_CHECK_HR_THROW(KDNContextUtil::CreateContext("KDNQueryDialog::OnContextMenuActionClicked/" + usAction + "(Open)",
                                                   &spILoadCtx),
                     "KDNContextUtil::CreateContext");
  // The links option has two sources: the action name, or the check button of the visible dialog
  // page. Either one switches it on, so plain "Open" with the button set behaves like
  // "OpenWithLinks".
  bool bLinksButton = false;
  KDN_CHECK_HR_THROW(GetActivateDlgShowLoadWithLinks(&bLinksButton), "GetActivateDlgShowLoadWithLinks");
  const bool bWithLinks = usAction == "OpenWithLinks" || bLinksButton;
  // With links in the BOM part structure the part structures behind the
  // drawings come first.
  const bool bLinkedLoading = bWithLinks && KDNPdmSessionUtil::UseBomPartStructure();
  // Has to come before the opens, and before the editor list is read below, because this loading
  // is what can put documents on new windows.
  if (bLinkedLoading) LoadPartStructuresOfDrawings(SelectedPdmObjects, spILoadCtx);
  bool bWithDrawing = false;
  KDN_CHECK_HR_THROW(GetActivateDlgShowLoadWithDrawing(&bWithDrawing), "GetActivateDlgShowLoadWithDrawing");
  KDNCmdCreationArgs Args;
  Args.usAction = usAction;
  Args.usCommandName = "KDNOpenCmd";
  // The drawing button decides the load mode ahead of the links. "OpenWithLinks" with the button
  // set gives OPEN_WITH_RELATED_DRAWING with bOpenWithLinks true; without the button it gives
  // OPEN_FILE with links. With neither, the open file data flag is not touched and the command
  // gets no load mode from here.
  if (bWithDrawing) {
    Args.bHasOpenFileData = true;
    Args.bOpenWithLinks = bWithLinks;
    Args.iLoadMode = OPEN_WITH_RELATED_DRAWING;
  } else if (bWithLinks) {
    Args.bHasOpenFileData = true;
    Args.bOpenWithLinks = true;
    Args.iLoadMode = OPEN_FILE;
  }
  // Documents the linked loading opened in new windows: the open leaves the
  // exchange folder's files as they are.
  CATListValCATBaseUnknown_var EditorsOnNewWindows;
  if (bLinkedLoading)
    KDN_CHECK_HR_THROW(spILoadCtx->GetEditorListOnNewWindows(&EditorsOnNewWindows),
                       "spILoadCtx->GetEditorListOnNewWindows");
  Args.bKeepExistingFiles = EditorsOnNewWindows.Size() > 0;
  if (SelectedRepNodes.Size() == 1) {
    Args.spRepNode = SelectedRepNodes[1];
    *ppCommand = CreateActionCommand("KDNOpenCmd", Args);
  } else {
    // Several lines are opened in direct mode and share the load context, so that what one of them
    // loads is known to that context when the next one runs.
    Args.bRunAsCommand = false;
    Args.spLoadCtx = spILoadCtx;
    for (int i = 1; i <= SelectedRepNodes.Size(); ++i) {
      KDNIRepNode_var spIRepNode(SelectedRepNodes[i]);
      KDN_CHECK_VAR_THROW(spIRepNode);
      unsigned char bProduct = FALSE;
      KDN_CHECK_HR_THROW(KDNRepTreeUtil::RepresentsCatProductNode(spIRepNode, &bProduct),
                         "KDNRepTreeUtil::RepresentsCatProductNode");
      // Products are loaded as a structure instead of being opened by a command. In a selection of
      // one product and two parts, the product goes to LoadStructure and the parts each get a
      // KDNOpenCmd. A failed structure load throws and ends the loop, while a failed open command
      // is just added to the list.
      if (bProduct) {
        unsigned char bForDrawingModels = FALSE;
        KDN_CHECK_HR_THROW(LoadStructure(SelectedRepNodes[i], "LoadStructure", &spILoadCtx, &bForDrawingModels),
                           "LoadStructure");
        continue;
      }
      Args.spRepNode = spIRepNode;
      ExecuteInDirectMode(CreateActionCommand("KDNOpenCmd", Args));
    }
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
  }
  // The clean-up below concerns linked loading alone; other opens are finished here.
  if (!bLinkedLoading) return;
  // The documents opened only for their links go again unless the user
  // wants linked documents open.
  CATBoolean bOpenLinkedDocuments = FALSE;
  const HRESULT hrOption = KDNGlobVarsUtil::GetOpenLinkedDocuments(&bOpenLinkedDocuments);
  // A failed read of the option is traced and counts as "do not keep open", so the opening itself
  // does not fail because of it.
  if (FAILED(hrOption)) {
    KDN_CHECK_HR_TRACE_FORGET(hrOption, "KDNGlobVarsUtil::GetOpenLinkedDocuments");
    bOpenLinkedDocuments = FALSE;
  }
  if (bOpenLinkedDocuments) return;
  // Every editor the load context lists on new windows by now.
  CATListValCATBaseUnknown_var EditorsToClose;
  // Read a second time rather than reusing the list from above, since the opens in between used
  // the same context and may have added editors.
  KDN_CHECK_HR_THROW(spILoadCtx->GetEditorListOnNewWindows(&EditorsToClose), "spILoadCtx->GetEditorListOnNewWindows");
  for (int i = 1; i <= EditorsToClose.Size(); ++i) {
    CATIEditor_var spIEditor(EditorsToClose[i]);
    CATFrmEditor* pFrmEditor = spIEditor == NULL_var ? nullptr : spIEditor->GetEditor();
    // An entry that is no longer an editor is skipped, and a failed close is traced without
    // stopping the loop, so the remaining editors still get their turn.
    if (!pFrmEditor) continue;
    KDN_CHECK_HR_TRACE_FORGET(pFrmEditor->Close(), "pFrmEditor->Close");
  }
}

// Works in four steps: from the drawings to their 3D documents, from these to their parts, from
// the parts to rep trees, and from the trees to one structure load. It stops quietly when a step
// leaves nothing to go on with. The load context is the caller's, so that the caller can see the
// editors opened here.
void KDNQueryDialog::LoadPartStructuresOfDrawings(const CATListValCATBaseUnknown_var& SelectedPdmObjects,
                                                  KDNILoadCtx_var& spILoadCtx) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::LoadPartStructuresOfDrawings");
  // The 3D documents of the drawings among the objects.
  CATListValCATBaseUnknown_var FileNodes;
  for (int i = 1; i <= SelectedPdmObjects.Size(); ++i) {
    const KDNIPdmObjNode_var spIPdmObjNode(SelectedPdmObjects[i]);
    CATBoolean bIsCatiaFileNode = FALSE;
    KDNCatiaFileClass FileClass = KDN_CATIAFILECLASS_INVALID;
    KDN_CHECK_HR_THROW(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode, nullptr, &FileClass),
                       "KDNPdmGraphUtil::IsCatiaFileNode");
    // Both tests are needed: the file class says something just for a CATIA file node, and other
    // CATIA files have no drawing relation to follow.
    if (!bIsCatiaFileNode || FileClass != KDN_CATIAFILECLASS_CATDRAWING) continue;
    CATListValCATBaseUnknown_var Models;
    KDN_CHECK_HR_THROW(
        KDNExpandUtil::ExpandDrawingRelation(KDNIPdmNode_var(spIPdmObjNode), &Models, TRUE, &spILoadCtx, TRUE),
        "KDNExpandUtil::ExpandDrawingRelation");
    // Collected for all drawings first, so that the parts can be asked for once instead of once
    // per drawing. Two drawings with 2 and 3 models give 5 entries; a model shared by both is not
    // filtered out here.
    FileNodes.Append(Models);
  }
  KDN_TRACE(FileNodes.Size(), " documents of drawings");
  if (FileNodes.Size() == 0) return;
  // Their parts, in one request.
  KDNSchemaRelation* pRelation = nullptr;
  // The pointer belongs to the session's schema and is not released here.
  KDN_CHECK_HR_THROW(KDNSchemaUtil::GetSessionRelationPtr(KDN_PDM_REL_CLASS_PART_TO_FILE, &pRelation),
                     "KDNSchemaUtil::GetSessionRelationPtr");
  const KDNExpDlgRelExpandInfo ExpandInfo(pRelation, FALSE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
  CATListValCATBaseUnknown_var PartRelNodes, PartRootNodes;
  KDN_CHECK_HR_THROW(KDNExpandUtil::ExpandRelationOnMultipleNodes(FileNodes, ExpandInfo, &PartRelNodes, &PartRootNodes,
                                                                  nullptr, TRUE, CATUnicodeString(), FALSE),
                     "KDNExpandUtil::ExpandRelationOnMultipleNodes");
  // The parts' trees in a container no window shows, then their structures
  // loaded with the drawings' models.
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR_THROW(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
                     "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR_THROW(spIPdmNodeCont);
  KDNIRepNodeCont_var spIRepNodeCont;
  // A fresh container keeps these helper trees apart from the result list and from the trees of
  // open windows.
  KDN_CHECK_HR_THROW(KDNDocUtil::CreateRepNodeContainer(&spIRepNodeCont), "KDNDocUtil::CreateRepNodeContainer");
  KDN_CHECK_VAR_THROW(spIRepNodeCont);
  KDN_CHECK_HR_THROW(spIRepNodeCont->SetPdmNodesToConsider(ALL_NODES), "spIRepNodeCont->SetPdmNodesToConsider");
  CATListValCATBaseUnknown_var LoadList;
  for (int i = 1; i <= PartRootNodes.Size(); ++i) {
    const KDNIPdmNode_var spIPdmNodeOnPartRootNode(PartRootNodes[i]);
    KDN_CHECK_VAR_THROW(spIPdmNodeOnPartRootNode);
    KDNIPdmNode_var spIPdmNodeInContainer;
    CATBoolean bFound = FALSE;
    KDN_CHECK_HR_THROW(
        spIPdmNodeCont->GetPdmNodeByKey(spIPdmNodeOnPartRootNode->GetPdmKey(), &spIPdmNodeInContainer, &bFound),
        "spIPdmNodeCont->GetPdmNodeByKey");
    // Left empty on purpose: the tree is built for the part node itself, with no relation leading
    // to it.
    const CATListValKDNNodeRelationInfo NoRelationInfos;
    CATListValCATBaseUnknown_var NewRelRepNodes, NewObjRepNodes;
    // The tree starts from the global container's node of that key.
    KDN_CHECK_HR_THROW(spIRepNodeCont->UpdateRepTrees(spIPdmNodeInContainer, &NoRelationInfos, FALSE,
                                                      &NewRelRepNodes, &NewObjRepNodes, TRUE),
                       "spIRepNodeCont->UpdateRepTrees");
    // Just the new object nodes go to the load; the new relation nodes are not used.
    LoadList.Append(NewObjRepNodes);
  }
  if (LoadList.Size() == 0) return;
  // TRUE here marks the load as one for the drawings' models. The other two LoadStructure calls,
  // for the context action and for products in RunOpenAction, pass FALSE.
  unsigned char bForDrawingModels = TRUE;
  KDN_CHECK_HR_THROW(LoadStructure(LoadList, "LoadStructure", &spILoadCtx, &bForDrawingModels), "LoadStructure");
}

// Loads the object first and then creates one command for all four duplicate actions, which differ
// just in the values set in Args. The command pointer is left as it was when the selection or the
// loading fails, so the caller subscribes to nothing.
void KDNQueryDialog::RunDuplicateAction(const CATUnicodeString& usAction,
                                        const CATListValCATBaseUnknown_var& SelectedRepNodes, CATCommand** ppCommand) {
  // Exactly one line is required, so an empty selection ends here with the same information as
  // several lines.
  if (SelectedRepNodes.Size() != 1) return QdPromptInformation(KDNMessageUtil::NoMultiSelectInformation());
  KDNIRepNode_var spIRepNode(SelectedRepNodes[1]);
  KDN_CHECK_VAR_THROW(spIRepNode);
  // The related CATIA drawings go with it by the visible class's check
  // button in the BOM part structure, else by the user option.
  bool bShowDrawings = false;
  if (KDNPdmSessionUtil::UseBomPartStructure()) {
    KDN_CHECK_HR_THROW(GetActiveDlgShowRelatedCATDrawings(&bShowDrawings), "GetActiveDlgShowRelatedCATDrawings");
  } else {
    CATBoolean bOption = FALSE;
    KDN_CHECK_HR_THROW(KDNGlobVarsUtil::GetShowCATDrawings(&bOption), "KDNGlobVarsUtil::GetShowCATDrawings");
    bShowDrawings = bOption != FALSE;
  }
  // The object's documents in the session in the version it shows, loaded
  // when they are not; the duplicate works on the product loaded.
  CATIProduct_var spIProductOnLoaded;
  // The product filled in here is what the command works on, so this must be done before Args is
  // set up. The drawings choice from above is handed in, so that related drawings are loaded
  // together with the object.
  const HRESULT hrLoaded = KDNUserInterfaceUtil::GetCorrectVersionOfCatDocs(spIRepNode, &spIProductOnLoaded, FALSE,
                                                                            nullptr, bShowDrawings ? TRUE : FALSE,
                                                                            nullptr, nullptr, TRUE, "Duplicate");
  // Handled here instead of thrown, so the dialog stays open and the user can try again with
  // another node.
  if (FAILED(hrLoaded)) {
    CATError* pError = CATError::CATGetLastError(hrLoaded);
    CATError::CATCleanLastError();
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
    return;
  }
  KDNCmdCreationArgs Args;
  Args.usAction = usAction;
  Args.spRepNode = spIRepNode;
  Args.spProduct = spIProductOnLoaded;
  // Just "DuplicateStructure" takes the whole structure. "DuplicateDelete", for example, gives the
  // single node type with bDuplicateDelete true and bDuplicateSupersede false.
  Args.iDuplicateType =
      usAction == "DuplicateStructure" ? KDN_DUPLICATE_TYPE_STRUCTURE : KDN_DUPLICATE_TYPE_SINGLE_NODE;
  Args.bDuplicateDelete = usAction == "DuplicateDelete";
  Args.bDuplicateSupersede = usAction == "DuplicateSupersede";
  *ppCommand = CreateActionCommand("KDNDuplicateCmd", Args);
}

// ---- custom server methods, clearing, completion ----

void KDNQueryDialog::OnCallCustomServerMethodClicked(CATCommand*, CATNotification*, CATCommandClientData iData) {
  // Unlike the context actions, this one works on the node remembered as currently selected, not
  // on the list's selection, and throws when there is none. The action name is passed both as the
  // action and as the custom action. No completion is subscribed, so the result list is not
  // refreshed afterwards.
  KDN_DEBUG_SCOPE("KDNQueryDialog::OnCallCustomServerMethodClicked");
  if (RefuseWhileBusy("KDNQueryDialog::OnCallCustomServerMethodClicked")) return;
  KDN_TRACE("KDNQueryDialog::OnCallCustomServerMethodClicked");
  const CATUnicodeString* pusAction = static_cast<const CATUnicodeString*>(iData);
  if (!pusAction) return;
  CATTry {
    KDN_CHECK_VAR_THROW(m_spIRepNodeOnCurrentlySelectedNode);
    KDNCmdCreationArgs Args;
    Args.usAction = *pusAction;
    Args.usCustomAction = *pusAction;
    Args.spRepNode = m_spIRepNodeOnCurrentlySelectedNode;
    // CATIA runs the command and ends it; the dialog keeps nothing of it.
    CreateActionCommand("KDNCusCtxActionCmd", Args)->RequestDelayedDestruction();
  }
  CATCatch(CATError, pError) {
    EndAfterFailure(pError, __FILE__, __LINE__);
    pError->Release();
  }
  CATEndTry;
}

// Reads the names and values of the visible form, empties the values and writes them back under
// the same names. Going through the form's own get and set keeps the two lists in step, entry by
// entry. A missing form counts as a failure and closes the dialog.
void KDNQueryDialog::OnClearAttributeValues(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::OnClearAttributeValues");
  if (RefuseWhileBusy("KDNQueryDialog::OnClearAttributeValues")) return;
  CATTry {
    KDN_CHECK_ASSERT_THROW(m_pVisibleDialogElements != NULL);
    KDN_CHECK_ASSERT_THROW(m_pVisibleDialogElements->m__pFormAttrListContFrame != NULL);
    KDNFormAttrListCont* pFormAttrListCont = GetVisibleFormAttrListCont();
    KDN_CHECK_ASSERT_THROW(pFormAttrListCont != NULL);
    CATListValCATUnicodeString Names, Values;
    KDN_CHECK_HR_THROW(pFormAttrListCont->GetDialogAttributeValues(&Names, &Values), "GetDialogAttributeValues");
    for (int i = 1; i <= Values.Size(); ++i) Values[i] = "";
    KDN_CHECK_HR_THROW(pFormAttrListCont->SetDialogAttributeValues(Names, Values, CATUnicodeString()),
                       "SetDialogAttributeValues");
  }
  CATCatch(CATError, pError) {
    EndAfterFailure(pError, __FILE__, __LINE__);
    pError->Release();
  }
  CATEndTry;
}

void KDNQueryDialog::OnClearResultList(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::OnClearResultList");
  if (RefuseWhileBusy("KDNQueryDialog::OnClearResultList")) return;
  CATDlgMultiList* pActiveList = nullptr;
  // Having no active list is not worth a message: the error is cleared, traced and the click has
  // no effect.
  if (FAILED(GetActiveDlgMultiListPtr(&pActiveList))) {
    CATError::CATCleanLastError();
    KDN_TRACE("KDNQueryDialog::OnClearResultList -> pActiveList == NULL, returning !");
    return;
  }
  if (pActiveList) pActiveList->ClearLine();
  // The rep nodes behind the lines go together with the lines. If just one of the two were
  // cleared, a line and its node would no longer match.
  if (m_pVisibleDialogElements) m_pVisibleDialogElements->m__ListOfRepNodes.RemoveAll();
}

void KDNQueryDialog::OnCommandCompleted(CATCallbackEvent, void* iPublisher, CATNotification*, CATSubscriberData iData,
                                        CATCallback iCallback) {
  // Called when a command subscribed in SubscribeToCompletion reports its end. The callback number
  // identifies the entry, so two commands started for the same action are kept apart. If no entry
  // matches, the name stays empty and nothing is refreshed.
  KDN_DEBUG_SCOPE("KDNQueryDialog::OnCommandCompleted");
  // The subscription is the dialog's: removed from the command that
  // published it, by its number, and its action name freed once.
  CATUnicodeString usAction;
  for (auto it = m_Subscriptions.begin(); it != m_Subscriptions.end(); ++it) {
    if (it->Callback != iCallback) continue;
    // Copied before the string is freed, as the name is still needed after the loop.
    usAction = *it->pusAction;
    delete it->pusAction;
    ::RemoveCallback(this, it->pPublisher, it->Callback);
    // Erasing makes the iterator invalid, so the loop has to be left right after it.
    m_Subscriptions.erase(it);
    break;
  }
  (void)iPublisher;
  (void)iData;
  // Just these three actions lead to a new query of the results; after others the list stays as it
  // is.
  if (usAction == "CheckOut" || usAction == "CheckIn" || usAction == "Promote")
    KDN_CHECK_HR_THROW(RefreshQueryResultList(), "RefreshQueryResultList");
}

// ---- new PDM window ----

void KDNQueryDialog::OnOpenInNewPdmWindow(CATCommand*, CATNotification*, CATCommandClientData) {
  // Has two outcomes. If an attribute dialog is waiting, the one selected object is handed back to
  // it and this dialog closes. Otherwise the selected nodes become the roots of a new PDM window
  // and this dialog stays open. It is reached from its own control and from RunContextAction.
  KDN_DEBUG_SCOPE("KDNQueryDialog::OnOpenInNewPdmWindow");
  if (RefuseWhileBusy("KDNQueryDialog::OnOpenInNewPdmWindow")) return;
  CATTry {
    CATListValCATBaseUnknown_var RepNodes;
    KDN_CHECK_HR_THROW(GetSelectedRepNodes(&RepNodes, true), "GetSelectedRepNodes");
    if (m_pSyncToPdmAttrsDialog) {
      // The chosen object goes back to the attribute dialog that asked.
      if (RepNodes.Size() == 0) {
        KDN_TRACE("no node to hand back");
        return;
      }
      // The attribute dialog can take just one object, so several lines give an information and
      // leave both dialogs as they are.
      if (RepNodes.Size() > 1) return QdPromptInformation(KDNMessageUtil::OnlyOneObjectInformation());
      KDNIRepNode_var spIRepNode(RepNodes[1]);
      KDN_CHECK_VAR_THROW(spIRepNode);
      KDNIPdmNode_var spIPdmNode;
      KDN_CHECK_HR_THROW(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "spIRepNode->GetPdmNode");
      HandBackToSyncToPdmAttrsDialog(spIPdmNode);
      // Closed after the hand-back, which still needs the pointer to the waiting dialog. If the
      // hand-back throws, the catch below closes the dialog instead.
      CloseQueryDialog();
      return;
    }
    KDNIKdnFrmWindow_var spIKdnFrmWindow;
    KDN_CHECK_HR_THROW(KDNDocUtil::CreateNewKdnDocument(&spIKdnFrmWindow, nullptr, nullptr),
                       "KDNDocUtil::CreateNewKdnDocument");
    KDN_CHECK_VAR_THROW(spIKdnFrmWindow);
    KDNIRepNodeCont_var spIRepNodeCont;
    KDN_CHECK_HR_THROW(spIKdnFrmWindow->GetRepNodeContainer(&spIRepNodeCont), "GetRepNodeContainer");
    KDN_CHECK_VAR_THROW(spIRepNodeCont);
    KDN_CHECK_HR_THROW(spIRepNodeCont->AddAsRepRootNodes(RepNodes, FALSE, TRUE, nullptr, nullptr, 0),
                       "spIRepNodeCont->AddAsRepRootNodes");
    KDN_CHECK_HR_THROW(spIRepNodeCont->UpdateAllRepTrees(TRUE, TRUE, nullptr, nullptr, nullptr, TRUE),
                       "spIRepNodeCont->UpdateAllRepTrees");
  }
  CATCatch(CATError, pError) {
    EndAfterFailure(pError, __FILE__, __LINE__);
    pError->Release();
  }
  CATEndTry;
}

// Fills the waiting attribute dialog from the chosen node. The order matters: set the marker in
// the update context, let the dialog update or replace itself, store the dialog that now stands,
// then take the marker back.
void KDNQueryDialog::HandBackToSyncToPdmAttrsDialog(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::HandBackToSyncToPdmAttrsDialog");
  // The member is held under a more general type, so the cast checks that it really is the dialog
  // with the update methods used below; otherwise this throws.
  KDNSyncToPdmAttrsDialog* pSyncToPdmAttrsDialog = dynamic_cast<KDNSyncToPdmAttrsDialog*>(m_pSyncToPdmAttrsDialog);
  KDN_CHECK_ASSERT_THROW(pSyncToPdmAttrsDialog != NULL);
  const KDNIPdmUpdCtx_var spIPdmUpdCtx = pSyncToPdmAttrsDialog->GetPdmUpdateContextIntf();
  KDN_TRACE(!!spIPdmUpdCtx ? "the attribute dialog has an update context"
                           : "the attribute dialog has no update context");
  // The attribute dialog fills itself from the chosen object: its fields
  // tell their callbacks so while it does.
  if (!!spIPdmUpdCtx)
    KDN_CHECK_HR_TRACE_FORGET(spIPdmUpdCtx->SetAttr(us_DYNDLG_UPD_WITH_EXISTING_PDMOBJ, "true"),
                              "spIPdmUpdCtx->SetAttr");
  // The dialog that stands for the node from now on; the one that asked
  // when no replacement could be made.
  KDNSyncToPdmAttrsDialog* pStanding = pSyncToPdmAttrsDialog->UpdateFromPdmNodeAtSync(spIPdmNode, NULL_var);
  if (!pStanding) pStanding = pSyncToPdmAttrsDialog;
  // Stored at once, so that the member does not keep pointing to a dialog that has been replaced.
  m_pSyncToPdmAttrsDialog = pStanding;
  // Set back to "false" once the fields are filled, so that later changes by the user are handled
  // as normal edits again.
  if (!!spIPdmUpdCtx)
    KDN_CHECK_HR_TRACE_FORGET(spIPdmUpdCtx->SetAttr(us_DYNDLG_UPD_WITH_EXISTING_PDMOBJ, "false"),
                              "spIPdmUpdCtx->SetAttr");
  // Done just when a server method for the dynamic dialog is configured, and on the dialog that
  // stands now, not on the one that asked. The marker is already "false" at this point.
  if (KDNSchemaUtil::GetDynDlgServerMethod() != "") pStanding->UpdateDlgAttrsAfterQuery();
}
