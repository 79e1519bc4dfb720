// Revising a PDM object from a PDM window and bringing everything that shows
// it up to date: the PDM graph, the trees, the query dialog's lines and the
// CATIA documents loaded in the session.

#include "CATFrmWindow.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmMessage.h"
#include "KDNQueryDialog.h"
#include "KDNQueryExpandDialog.h"
#include "KDNRepTreeUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNXmlUtil.h"

namespace {

// Saves the session's document of the file node's previous file name under
// its new one (the document services take only names of files of the
// exchange folder). A failure is traced.
void RenameLoadedDocument(const CATBaseUnknown_var& spFileNode) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::RenameLoadedDocument");
  const KDNIPdmNode_var spIPdmNode(spFileNode);
  // The check macro used here only traces, so the return is needed to keep a null node from the
  // document services.
  if (!spIPdmNode) {
    KDN_CHECK_VAR_TRACE(spIPdmNode);
    return;
  }
  KDN_CHECK_HR_TRACE(KDNDocUtil::RenameCatDocumentInSession(spIPdmNode), "KDNDocUtil::RenameCatDocumentInSession");
}

// The new revision's tree node: of the tree nodes made, those of the old
// node's kind, the one of the highest version; *pSameClassRepNodes receives
// that kind's tree nodes. None made: the out handle is left as it is.
HRESULT TakeNewRevisionRepNode(const KDNIRepNode_var& spIRepNodeOnOldRev, const CATListValCATBaseUnknown_var& NewRepNodes,
                               CATListValCATBaseUnknown_var* pSameClassRepNodes, KDNIRepNode_var* pspIRepNodeOnNewRev) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::TakeNewRevisionRepNode");
  // An answer without new tree nodes counts as success. The caller should therefore pass in a null
  // handle if it wants to recognise this case afterwards.
  if (NewRepNodes.Size() == 0) KDN_RETURN_OK;
  KDN_CHECK_HR(KDNRepTreeUtil::GetRepNodesWithSameClass(spIRepNodeOnOldRev, NewRepNodes, pSameClassRepNodes),
               "KDNRepTreeUtil::GetRepNodesWithSameClass");
  // Nodes were made, but none of the old node's class: there is no new revision to point to, which
  // is an error and not the empty case above.
  KDN_CHECK_ASSERT(pSameClassRepNodes->Size() > 0);
  // If three nodes were made, two of the old node's class and one drawing, the list holds the two
  // and the handle receives the one of the higher version.
  KDN_CHECK_HR(KDNRepTreeUtil::GetRepNodeWithHightestVersion(*pSameClassRepNodes, pspIRepNodeOnNewRev),
               "KDNRepTreeUtil::GetRepNodeWithHightestVersion");
  KDN_RETURN_OK;
}

// The tree nodes that stand for the objects new to the session, made in a
// container of their own: a tree for each object of the answer that is a
// PDM root, as an update of all trees of a new container makes them (only
// the answer's objects carry the current action), without a walk over the
// whole graph. The action index moves on once at the end, as after such an
// update, also after a failure.
HRESULT MakeRepNodesOfNewObjects(const CATListValCATBaseUnknown_var& ReadObjectNodes,
                                 CATListValCATBaseUnknown_var* pNewObjRepNodes) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::MakeRepNodesOfNewObjects");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATListValCATBaseUnknown_var PdmRoots;
  // Objects that are not roots are left out here because they appear below their root; a tree of
  // their own would show them twice.
  KDN_CHECK_HR(spIPdmNodeCont->GetPdmRootNodesAmong(ReadObjectNodes, &PdmRoots),
               "spIPdmNodeCont->GetPdmRootNodesAmong");
  KDNIRepNodeCont_var spIRepNodeCont;
  KDN_CHECK_HR(KDNDocUtil::CreateRepNodeContainer(&spIRepNodeCont), "KDNDocUtil::CreateRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  // A guard whose destructor runs on each way out after this point, including the returns hidden
  // in the check macros. It is declared after spIRepNodeCont, to which it holds a reference, so it
  // is destroyed first and the container is still there. A failure before this line leaves the
  // action index alone.
  struct IncrementAtEnd {
    KDNIRepNodeCont_var& spIRepNodeCont;
    const CATBoolean bIncrementWas;
    ~IncrementAtEnd() {
      // The container's previous setting is put back before the index moves on. Three roots move
      // the index once, just as one root or none does. A destructor cannot return a result, so a
      // failure is traced.
      spIRepNodeCont->SetActionIndexIncrement(bIncrementWas);
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::IncActionIndex(), "KDNGlobVarsUtil::IncActionIndex");
    }
  } AtEnd{spIRepNodeCont, spIRepNodeCont->SetActionIndexIncrement(FALSE)};
  const CATListValKDNNodeRelationInfo NoRelationInfos;
  CATListValCATBaseUnknown_var NewRelRepNodes;
  for (int i = 1; i <= PdmRoots.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode(PdmRoots[i]);
    KDN_CHECK_VAR(spIPdmNode);
    KDN_CHECK_HR(spIRepNodeCont->UpdateRepTrees(spIPdmNode, &NoRelationInfos, FALSE, &NewRelRepNodes,
                                                pNewObjRepNodes, TRUE),
                 "spIRepNodeCont->UpdateRepTrees");
  }
  KDN_RETURN_OK;
}

// The tree nodes and the PDM nodes of the objects of the new revision after
// the response went into the session's graph and every tree in place.
HRESULT ReviseInPlace(const CATIDOMDocument_var& spIDOMDocumentOnResponse, const KDNIRepNode_var& spIRepNodeOnOldRev,
                      unsigned char bShowResult, KDNIRepNode_var* pspIRepNodeOnNewRev,
                      CATListValCATBaseUnknown_var* pCollectedNodes) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::ReviseInPlace");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATListValCATBaseUnknown_var ReadRelationNodes;
  // The graph comes first: the redraw and the new tree nodes below both work on the PDM nodes this
  // call collects. The relation nodes are received but not used further.
  KDN_CHECK_HR(spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentOnResponse, pCollectedNodes, &ReadRelationNodes, "function",
                                              FALSE, TRUE),
               "spIPdmNodeCont->UpdatePdmGraph");
  const CATBoolean bWithChildren = FALSE;
  CATUnicodeString usListTitle;
  for (int i = 1; i <= pCollectedNodes->Size(); i++) {
    const KDNIPdmNode_var spIPdmNode((*pCollectedNodes)[i]);
    KDN_CHECK_VAR(spIPdmNode);
    // Redraws the tree nodes that already stand for the object, without their children. The nodes
    // for objects new to the session are made after this loop.
    KDN_CHECK_HR(spIPdmNode->RedrawRepNodes(bWithChildren), "spIPdmNode->RedrawRepNodes");
    // The class name of the first object becomes the title of the list window; with an empty
    // answer the title stays empty.
    if (i == 1) KDN_CHECK_HR(spIPdmNode->GetClassName(&usListTitle), "spIPdmNode->GetClassName");
  }
  KDN_TRACE("list title '", usListTitle, "'");

  CATListValCATBaseUnknown_var NewObjRepNodes;
  KDN_CHECK_HR(MakeRepNodesOfNewObjects(*pCollectedNodes, &NewObjRepNodes), "MakeRepNodesOfNewObjects");
  CATListValCATBaseUnknown_var SameClassRepNodes;
  KDN_CHECK_HR(TakeNewRevisionRepNode(spIRepNodeOnOldRev, NewObjRepNodes, &SameClassRepNodes, pspIRepNodeOnNewRev),
               "TakeNewRevisionRepNode");
  if (bShowResult) {
    // The list window stays open until the user closes it.
    KDNQueryExpandDialog* pListWindow = new KDNQueryExpandDialog();
    KDN_CHECK_ASSERT(pListWindow != NULL);
    // The window lists the new nodes of the old node's class, not everything the answer brought.
    pListWindow->Build(usListTitle, SameClassRepNodes, usListTitle);
    pListWindow->SetVisibility(CATDlgShow);
  }

  KDNQueryDialog* pQueryDialog = nullptr;
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetQueryDialogPtr(&pQueryDialog, FALSE), "KDNUserInterfaceUtil::GetQueryDialogPtr");
  // No query dialog is a normal case and leaves nothing to update.
  if (pQueryDialog) {
    CATListValCATBaseUnknown_var OldRepNodes;
    OldRepNodes.Append(spIRepNodeOnOldRev);
    // The line of the old revision is taken out and the lines of the new one are put in, so that
    // the active list does not show both.
    KDN_CHECK_HR(pQueryDialog->RemoveLinesFromActiveList(OldRepNodes, false), "pQueryDialog->RemoveLinesFromActiveList");
    KDN_CHECK_HR(pQueryDialog->AddLinesToActiveList(SameClassRepNodes), "pQueryDialog->AddLinesToActiveList");
  }
  KDN_RETURN_OK;
}

// The same when the response is shown in a PDM window: the current PDM window
// or, when there is none to use, a new one, which is closed again without
// bShowResult. The user's own window is never closed.
HRESULT ReviseInWindow(const CATIDOMDocument_var& spIDOMDocumentOnResponse, const KDNIRepNode_var& spIRepNodeOnOldRev,
                       unsigned char bShowResult, KDNIRepNode_var* pspIRepNodeOnNewRev,
                       CATListValCATBaseUnknown_var* pCollectedNodes) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::ReviseInWindow");
  // The current window has to be noted before the result is shown, because the comparison at the
  // end tells by it whether a window was opened for the result.
  CATFrmWindow* pWindowBefore = nullptr;
  HRESULT hr = KDNDocUtil::GetCurrentFrmWindowPtr(&pWindowBefore);
  KDNErrorUtil::ForgetError(hr);
  // Without a current window the pointer is null, and any window that shows the result then counts
  // as a new one.
  if (FAILED(hr)) pWindowBefore = nullptr;

  CATListValCATBaseUnknown_var NewRelRepNodes, NewObjRepNodes;
  KDNIKdnFrmWindow_var spIKdnFrmWindow;
  KDN_CHECK_HR(KDNUserInterfaceUtil::ShowResultInWindow(spIDOMDocumentOnResponse, false, false, false, false,
                                                        &NewRelRepNodes, &NewObjRepNodes, &spIKdnFrmWindow),
               "KDNUserInterfaceUtil::ShowResultInWindow");
  KDN_CHECK_VAR(spIKdnFrmWindow);
  // The revised objects are expected as trees of their own; tree nodes for new relations would
  // mean that the answer was attached to something else.
  KDN_CHECK_ASSERT(NewRelRepNodes.Size() == 0);
  CATListValCATBaseUnknown_var SameClassRepNodes;
  KDN_CHECK_HR(TakeNewRevisionRepNode(spIRepNodeOnOldRev, NewObjRepNodes, &SameClassRepNodes, pspIRepNodeOnNewRev),
               "TakeNewRevisionRepNode");
  // Here the window supplies tree nodes, while the caller goes on with PDM nodes, as ReviseInPlace
  // delivers them. Each tree node is therefore traced back to its PDM node.
  for (int i = 1; i <= NewObjRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode(NewObjRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    KDNIPdmNode_var spIPdmNode;
    KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "spIRepNode->GetPdmNode");
    pCollectedNodes->Append(spIPdmNode);
  }
  KDNIRepNodeCont_var spIRepNodeCont;
  KDN_CHECK_HR(spIKdnFrmWindow->GetRepNodeContainer(&spIRepNodeCont), "spIKdnFrmWindow->GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  KDN_CHECK_HR(spIRepNodeCont->UpdateAllRepTrees(TRUE, TRUE, nullptr, nullptr, nullptr, TRUE),
               "spIRepNodeCont->UpdateAllRepTrees");

  if (!bShowResult) {
    CATFrmWindow* pFrmWindow = nullptr;
    hr = spIKdnFrmWindow->GetFrmWindowPtr(&pFrmWindow);
    KDNErrorUtil::ForgetError(hr);
    // If the user had window A open and the result went into A, the pointers are equal and A
    // stays. If a window B was opened, B differs from A and is closed. A window pointer that
    // cannot be had closes nothing.
    if (SUCCEEDED(hr) && pFrmWindow && pFrmWindow != pWindowBefore) {
      KDN_TRACE("closing the window opened for the result");
      pFrmWindow->DeleteWindow();
    }
  }
  KDN_RETURN_OK;
}

}  // namespace

// Only messages of the error type count; with none, or with messages of other types alone, the
// result is false. A failure to read the messages is returned as such and leaves the flag false.
HRESULT KDNUserInterfaceUtil::ResponseHasPdmError(const CATIDOMDocument_var& spIDOMDocumentOnResponse, bool* pbHasError) {
  KDN_CHECK_ASSERT(pbHasError != NULL);
  *pbHasError = false;
  CATListValKDNPdmMessage PdmMessages;
  KDN_CHECK_HR(KDNXmlUtil::GetMessagesFromPdm(spIDOMDocumentOnResponse, &PdmMessages), "KDNXmlUtil::GetMessagesFromPdm");
  // The loop does not stop at the first error, so that each error message gets into the trace.
  for (int i = 1; i <= PdmMessages.Size(); i++) {
    KDNPdmMessageType MessageType = KDN_PDM_MESSAGE_TYPE_INVALID;
    CATUnicodeString usMessage;
    PdmMessages[i].GetMessageW(&usMessage, &MessageType);
    if (MessageType == KDN_PDM_MESSAGE_TYPE_ERROR) {
      KDN_TRACE_LINE("KDNUserInterfaceUtil::ResponseHasPdmError -> '", usMessage, "'");
      *pbHasError = true;
    }
  }
  KDN_RETURN_OK;
}

// The steps build on each other: the server revises, its answer is tested for a refusal, the file
// is copied if necessary, the answer goes into the session, and last the loaded documents are
// renamed. bUpdateSessionGraph chooses between ReviseInPlace and ReviseInWindow, which deliver the
// same two things: the new tree node and the PDM nodes collected. A failure after the server call
// does not take the revision back.
HRESULT KDNUserInterfaceUtil::ReviseAndUpdateRepTree(const KDNIRepNode_var& spIRepNodeOnOldRev,
                                                     unsigned char bCreateNewVersion,
                                                     unsigned char bUpdateSessionGraph,
                                                     KDNIRepNode_var* pspIRepNodeOnNewRev,
                                                     KDNIPdmObjNode_var* pspIPdmObjNodeOnMainFile,
                                                     unsigned char bShowResult) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::ReviseAndUpdateRepTree");
  KDN_CHECK_VAR(spIRepNodeOnOldRev);
  KDN_CHECK_ASSERT(pspIRepNodeOnNewRev != NULL);
  KDNIPdmNode_var spIPdmNodeOnOldRev;
  KDN_CHECK_HR(spIRepNodeOnOldRev->GetPdmNode(&spIPdmNodeOnOldRev, TRUE, nullptr), "spIRepNodeOnOldRev->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNodeOnOldRev);
  KDNICommunicationServices_var spICommunicationServices;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATListValCATBaseUnknown_var PdmNodes;
  PdmNodes.Append(spIPdmNodeOnOldRev);

  CATIDOMDocument_var spIDOMDocumentOnResponse;
  if (bCreateNewVersion)
    KDN_CHECK_HR(spICommunicationServices->CreateNewVersion(PdmNodes, &spIDOMDocumentOnResponse),
                 "spICommunicationServices->CreateNewVersion");
  else
    KDN_CHECK_HR(spICommunicationServices->Revise(PdmNodes, &spIDOMDocumentOnResponse),
                 "spICommunicationServices->Revise");
  // Shown before the test for a refusal, so that the user also sees the messages when the method
  // ends there.
  KDN_CHECK_HR_TRACE(ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");

  bool bRefused = false;
  // The server can refuse in an answer whose transfer succeeded. The result code of the call is
  // then fine, and only the messages inside the answer tell.
  KDN_CHECK_HR(ResponseHasPdmError(spIDOMDocumentOnResponse, &bRefused), "ResponseHasPdmError");
  if (bRefused) {
    KDN_TRACE("the server refused");
    KDN_RETURN_FAIL;
  }
  CATUnicodeString usReturnString;
  KDN_CHECK_HR(KDNXmlUtil::GetPdmResponseReturnString(spIDOMDocumentOnResponse, &usReturnString),
               "KDNXmlUtil::GetPdmResponseReturnString");

  // The copy receives the address of the answer and can put another in its place, so it has to
  // come before the answer goes into the graph or a window. Its failure is only traced, because
  // the new revision already exists on the server.
  const HRESULT hrCopy =
      CopyFileToNewRevisionIfNecessary(spICommunicationServices, spIPdmNodeOnOldRev, &spIDOMDocumentOnResponse);
  if (FAILED(hrCopy)) {
    KDN_CHECK_HR_TRACE(hrCopy, "CopyFileToNewRevisionIfNecessary");
    KDN_TRACE_LINE("KDNUserInterfaceUtil::ReviseAndUpdateRepTree -> CopyFileToNewRevisionIfNecessary !");
  }

  CATListValCATBaseUnknown_var CollectedNodes;
  if (bUpdateSessionGraph)
    KDN_CHECK_HR(ReviseInPlace(spIDOMDocumentOnResponse, spIRepNodeOnOldRev, bShowResult, pspIRepNodeOnNewRev,
                               &CollectedNodes),
                 "ReviseInPlace");
  else
    KDN_CHECK_HR(ReviseInWindow(spIDOMDocumentOnResponse, spIRepNodeOnOldRev, bShowResult, pspIRepNodeOnNewRev,
                                &CollectedNodes),
                 "ReviseInWindow");

  KDNIPdmObjNode_var spIPdmObjNodeOnMainFile;
  CATListValCATBaseUnknown_var DrawingNodes;
  // Splits the collected nodes into the main CATIA file and the drawings; other nodes play no part
  // in the renaming.
  KDN_CHECK_HR(KDNPdmGraphUtil::FilterCatiaFileNodes(CollectedNodes, &spIPdmObjNodeOnMainFile, &DrawingNodes),
               "KDNPdmGraphUtil::FilterCatiaFileNodes");
  // Without a main file the caller's handle is left as it was. The renaming comes after the
  // session update, since it reads the file names from the updated nodes.
  if (!!spIPdmObjNodeOnMainFile) {
    RenameLoadedDocument(spIPdmObjNodeOnMainFile);
    if (pspIPdmObjNodeOnMainFile) *pspIPdmObjNodeOnMainFile = spIPdmObjNodeOnMainFile;
  }
  // A drawing that cannot be renamed is traced inside the helper and does not keep the others from
  // their turn.
  for (int i = 1; i <= DrawingNodes.Size(); i++) RenameLoadedDocument(DrawingNodes[i]);
  KDN_TRACE_LINE("'*pspIRepNodeOnNewRev':'", KDNTraceUtil::GetNodeString(*pspIRepNodeOnNewRev), "'");
  KDN_RETURN_OK;
}

// Merges an answer into the graph and redraws the tree nodes of what was read, without making new
// trees as ReviseInPlace does. The caller can have the object nodes read, but not the relation
// nodes.
HRESULT KDNUserInterfaceUtil::UpdateAffectedKdnRepNodes(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                                        CATListValCATBaseUnknown_var* pReadObjectNodes,
                                                        const bool& bRefreshQueryResultList) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::UpdateAffectedKdnRepNodes");
  CATListValCATBaseUnknown_var ReadObjectNodes, ReadRelationNodes;
  KDN_CHECK_HR(KDNPdmGraphUtil::UpdatePdmGraph(spIDOMDocumentOnResponse, &ReadObjectNodes, &ReadRelationNodes),
               "KDNPdmGraphUtil::UpdatePdmGraph");
  // The caller's list is emptied first, so it holds this answer's nodes alone. It is filled before
  // the redraw and is therefore valid even when a redraw fails.
  if (pReadObjectNodes) {
    pReadObjectNodes->RemoveAll();
    pReadObjectNodes->Append(ReadObjectNodes);
  }
  const CATBoolean bWithChildren = FALSE;
  // Objects come first, then relations. The first null node or failed redraw ends the method, so
  // the nodes after it and the query list are not refreshed.
  for (const CATListValCATBaseUnknown_var* pNodes : {&ReadObjectNodes, &ReadRelationNodes}) {
    for (int i = 1; i <= pNodes->Size(); i++) {
      const KDNIPdmNode_var spIPdmNode((*pNodes)[i]);
      KDN_CHECK_VAR(spIPdmNode);
      KDN_CHECK_HR(spIPdmNode->RedrawRepNodes(bWithChildren), "spIPdmNode->RedrawRepNodes");
    }
  }
  // The refresh needs both the caller's wish and an existing query dialog; none is created for it.
  if (bRefreshQueryResultList && s_pQueryDialog)
    KDN_CHECK_HR(s_pQueryDialog->RefreshQueryResultList(), "s_pQueryDialog->RefreshQueryResultList");
  KDN_RETURN_OK;
}
