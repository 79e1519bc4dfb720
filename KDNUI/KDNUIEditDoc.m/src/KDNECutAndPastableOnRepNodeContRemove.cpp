// Removal of PDM tree nodes through CATIA's delete command: the permission
// of the node types, the use in open structures, one question and one delete
// request (see the header).

#include "KDNECutAndPastableOnRepNodeCont.h"

#include "CATErrorMacros.h"
#include "KDNCmd.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

namespace {

// What the confirmation boxes report for Yes.
const int c_iAnswerYes = 3;

// An information shown as a caught error is: a box, or the information list
// in batch mode.
void ShowInformation(CATError* pInformation) {
  // The box comes before the release, because the prompt still reads the message object.
  KDNCmd::PromptCaughtError(pInformation, __FILE__, __LINE__);
  // The callers pass a message straight from KDNMessageUtil and keep no pointer to it, so its
  // reference is given up here. A caller that released it as well would release it twice.
  if (pInformation) pInformation->Release();
}

}  // namespace

// Collects the objects for a later removal and deletes nothing itself. With 2 entries in Objects
// and 3 to add, Objects ends with 5 and the return value is 3, the number added and not the new
// size.
int KDNECutAndPastableOnRepNodeCont::BoundaryRemove(CATListValCATBaseUnknown_var& Objects,
                                                    const CATListValCATBaseUnknown_var* pObjectsToAdd,
                                                    const CATFormat*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::BoundaryRemove");
  // No list to add counts as nothing added, and Objects stays as it is.
  if (!pObjectsToAdd) return 0;
  Objects.Append(*pObjectsToAdd);
  return pObjectsToAdd->Size();
}

// Entry of the delete command. It turns the selection into tree nodes, sends one node to
// RemoveSingleNode and any other number to RemoveNodeList, and shows errors here instead of
// passing them on. The return value is the number of nodes deleted, 0 after a refusal or a No.
int KDNECutAndPastableOnRepNodeCont::Remove(CATListValCATBaseUnknown_var& Objects, const CATFormat*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::Remove");
  // The list is emptied first, so that the test for an empty list in the catch block speaks of
  // this removal and not of an earlier action.
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::EmptyInfoListDialog(), "KDNUserInterfaceUtil::EmptyInfoListDialog");
  // Declared outside the try block and filled through a pointer: when RemoveNodeList fails after
  // the server has deleted, the count it has set survives the throw and is still returned.
  int iNumberOfRemovedNodes = 0;
  CATTry {
    // The delete request would share the exchange folder's fixed names with
    // the running request's program.
    if (KDNGlobVarsUtil::AsyncPdmRequestIsRunning("KDNECutAndPastableOnRepNodeCont::Remove", FALSE))
      CATThrow(KDNMessageUtil::AsyncPdmRequestIsRunning(KDN_MESSAGE_TYPE_INFORMATION));
    CATListValCATBaseUnknown_var RepNodes;
    KDN_CHECK_HR_THROW(KDNRepTreeUtil::GetActualRepNodesFromSelectedNodes(Objects, &RepNodes, FALSE),
                       "KDNRepTreeUtil::GetActualRepNodesFromSelectedNodes");
    if (RepNodes.Size() == 1) {
      KDNIRepNode_var spIRepNode(RepNodes[1]);
      if (!spIRepNode) return KDNErrorUtil::NoInterfaceReturn("spIRepNode", __FILE__, __LINE__);
      KDN_CHECK_HR_THROW(RemoveSingleNode(&spIRepNode, &iNumberOfRemovedNodes), "RemoveSingleNode");
    } else {
      // Taken for every count but one, so an empty list comes here too.
      KDN_CHECK_HR_THROW(RemoveNodeList(RepNodes, &iNumberOfRemovedNodes), "RemoveNodeList");
    }
  }
  CATCatch(CATError, pError) {
    // A list that holds the story already is shown instead of a second box.
    unsigned char bInfoListWasEmpty = 1;
    // The flag starts as 1, so if this call fails before it sets the flag, the error still gets
    // its own box.
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(&bInfoListWasEmpty),
                       "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
    if (bInfoListWasEmpty) {
      KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    } else if (KDNDebugUtil::IsTraceOn()) {
      // The suppressed message goes to the trace, as the user sees the list and not this error.
      KDN_TRACE_LINE("KDNECutAndPastableOnRepNodeCont::Remove -> info list dialog not empty, not showing additional "
                     "dialog prompt for error:");
      KDN_TRACE_LINE("[", pError ? pError->GetNLSMessage() : CATUnicodeString(), "]");
    }
    // The caught error belongs to this block once it is caught, so it is released after its last
    // use above.
    if (pError) pError->Release();
  }
  CATEndTry;
  // Needed on the path without an error as well: RemoveNodeList shows the list at its very end, so
  // entries left by an early return, such as a refused permission, are shown by this call.
  if (FAILED(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty()))
    KDN_TRACE_LINE("KDNECutAndPastableOnRepNodeCont::Remove -> KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty !");
  return iNumberOfRemovedNodes;
}

// Tests permission, then use, then asks, then deletes. Each way out before the delete returns
// success with the count untouched, so the caller's starting value of 0 stands; a failure code is
// kept for calls that went wrong.
HRESULT KDNECutAndPastableOnRepNodeCont::RemoveSingleNode(KDNIRepNode_var* pspIRepNodeToBeRemoved,
                                                          int* pNumberOfRemovedNodes) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::RemoveSingleNode");
  KDN_CHECK_ASSERT(pspIRepNodeToBeRemoved != NULL);
  KDN_CHECK_ASSERT(pNumberOfRemovedNodes != NULL);
  KDNIRepNode_var& spIRepNode = *pspIRepNodeToBeRemoved;
  KDN_CHECK_VAR(spIRepNode);
  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL), "spIRepNode->GetPdmNode");

  CATListValCATBaseUnknown_var PdmNodes;
  // A list of one lets the single node pass through the same permission check as a multiple
  // selection.
  PdmNodes.Append(spIPdmNode);
  CATBoolean bGranted = FALSE;
  KDN_CHECK_HR(CheckForDeletePermissionOrInform(PdmNodes, &bGranted), "CheckForDeletePermissionOrInform");
  // A refusal is a normal end, not a failure. Returning an error here would make Remove throw and
  // show a second message after the one the check has given.
  if (!bGranted) KDN_RETURN_OK;

  // A relation is never used in a structure: the test answers no for it.
  unsigned char bIsUsed = 0;
  KDN_CHECK_HR(KDNUserInterfaceUtil::CheckIfNodeIsUsedInOpenedStructure(spIPdmNode, &bIsUsed),
               "KDNUserInterfaceUtil::CheckIfNodeIsUsedInOpenedStructure");
  if (bIsUsed) {
    ShowInformation(KDNMessageUtil::CouldNotDeleteUsedNodeInformation(KDNIPdmObjNode_var(spIPdmNode)));
    KDN_RETURN_OK;
  }
  CATUnicodeString usDisplayString;
  KDN_CHECK_HR(spIRepNode->GetDisplayString(&usDisplayString, FALSE), "spIRepNode->GetDisplayString");
  // The kind of node decides the question: an object is confirmed as an item, anything else as a
  // relation.
  CATBoolean bRepresentsPdmObjNode = FALSE;
  KDN_CHECK_HR(spIRepNode->RepresentsPdmObjNode(&bRepresentsPdmObjNode), "spIRepNode->RepresentsPdmObjNode");
  int iAnswer = 0;
  if (bRepresentsPdmObjNode) {
    unsigned char bRepresentsPart = 0;
    KDN_CHECK_HR(KDNRepTreeUtil::RepresentsPdmPartNode(spIRepNode, &bRepresentsPart, NULL),
                 "KDNRepTreeUtil::RepresentsPdmPartNode");
    // The last argument tells the question whether the item is a part; RemoveNodeList passes the
    // same finding for a whole list as bWithFiles.
    KDN_CHECK_HR(KDNPromptUtil::ConfirmDeleteItem(usDisplayString, &iAnswer, bRepresentsPart ? TRUE : FALSE),
                 "KDNPromptUtil::ConfirmDeleteItem");
  } else {
    KDN_CHECK_HR(KDNPromptUtil::ConfirmDeleteRelation(usDisplayString, &iAnswer), "KDNPromptUtil::ConfirmDeleteRelation");
  }
  // Any value but 3 cancels, and so does the starting value 0 if the prompt leaves the answer
  // unset.
  if (iAnswer != c_iAnswerYes) KDN_RETURN_OK;
  // The count is set after this call has succeeded, so a failed delete still reports 0.
  KDN_CHECK_HR(RemoveNode(pspIRepNodeToBeRemoved), "RemoveNode");
  *pNumberOfRemovedNodes = 1;
  KDN_RETURN_OK;
}

// Takes the objects in use out of both lists, which run in parallel: entry i of one belongs to
// entry i of the other. With A, B and C in each and B in use, both end as A and C. The results are
// built aside and assigned at the end, so a failure on the way leaves the caller's lists
// unchanged.
HRESULT KDNECutAndPastableOnRepNodeCont::LeaveOutUsedObjects(CATListValCATBaseUnknown_var* pPdmObjNodes,
                                                             CATListValCATBaseUnknown_var* pObjRepNodes) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::LeaveOutUsedObjects");
  CATListValCATBaseUnknown_var KeptPdmNodes, KeptRepNodes;
  for (int i = 1; i <= pPdmObjNodes->Size(); ++i) {
    unsigned char bIsUsed = 0;
    KDN_CHECK_HR(KDNUserInterfaceUtil::CheckIfNodeIsUsedInOpenedStructure(KDNIPdmNode_var((*pPdmObjNodes)[i]), &bIsUsed),
                 "KDNUserInterfaceUtil::CheckIfNodeIsUsedInOpenedStructure");
    if (bIsUsed) {
      // Each object in use gets its own message, and the loop goes on: unlike a missing
      // permission, use holds back just the object concerned.
      ShowInformation(KDNMessageUtil::CouldNotDeleteUsedNodeInformation(KDNIPdmObjNode_var((*pPdmObjNodes)[i])));
      continue;
    }
    KeptPdmNodes.Append((*pPdmObjNodes)[i]);
    // The bound is tested before entry i is read, in case there are fewer tree nodes than PDM
    // nodes.
    if (i <= pObjRepNodes->Size()) KeptRepNodes.Append((*pObjRepNodes)[i]);
  }
  *pPdmObjNodes = KeptPdmNodes;
  *pObjRepNodes = KeptRepNodes;
  KDN_RETURN_OK;
}

// Deletes a selection with one question and one server request. A type that may not be deleted
// stops the whole selection, while an object in use merely drops out of it. The count is set as
// soon as the server has answered, so a later failure in refreshing the client does not hide the
// deletion.
HRESULT KDNECutAndPastableOnRepNodeCont::RemoveNodeList(const CATListValCATBaseUnknown_var& RepNodes,
                                                        int* pNumberOfRemovedNodes) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::RemoveNodeList");
  KDN_CHECK_ASSERT(pNumberOfRemovedNodes != NULL);
  CATListValCATBaseUnknown_var PdmObjNodes, PdmRelNodes, ObjRepNodes, RelRepNodes;
  KDN_CHECK_HR(KDNRepTreeUtil::FilterForUniquePdmNodes2(RepNodes, &PdmObjNodes, &PdmRelNodes, &ObjRepNodes, &RelRepNodes),
               "KDNRepTreeUtil::FilterForUniquePdmNodes2");
  // The question shows the names from RelRepNodes, but the request deletes PdmRelNodes. Lists of
  // different length would let the user confirm something other than what is deleted.
  KDN_CHECK_ASSERT(PdmRelNodes.Size() == RelRepNodes.Size());

  CATListValCATBaseUnknown_var CheckedNodes(PdmRelNodes);
  // Relations are checked before objects, so when both hold a refused type, the message names the
  // relation's. Objects in use are still in this list, and one without permission refuses the
  // request too.
  CheckedNodes.Append(PdmObjNodes);
  CATBoolean bGranted = FALSE;
  KDN_CHECK_HR(CheckForDeletePermissionOrInform(CheckedNodes, &bGranted), "CheckForDeletePermissionOrInform");
  if (!bGranted) KDN_RETURN_OK;
  // Relations are not passed in, as the use test does not apply to them. This must come before the
  // display strings are collected, or the question would name objects that stay.
  KDN_CHECK_HR(LeaveOutUsedObjects(&PdmObjNodes, &ObjRepNodes), "LeaveOutUsedObjects");

  CATListValCATUnicodeString ObjStrings, RelStrings;
  KDN_CHECK_HR(KDNRepTreeUtil::GetDisplayStrings(ObjRepNodes, &ObjStrings), "KDNRepTreeUtil::GetDisplayStrings");
  CATBoolean bWithFiles = FALSE;
  // One part is enough to set the flag, so the loop stops at the first. With five objects and a
  // part in third place, it runs three times.
  for (int i = 1; i <= ObjRepNodes.Size() && !bWithFiles; ++i) {
    KDNIRepNode_var spIRepNode(ObjRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    unsigned char bRepresentsPart = 0;
    KDN_CHECK_HR(KDNRepTreeUtil::RepresentsPdmPartNode(spIRepNode, &bRepresentsPart, NULL),
                 "KDNRepTreeUtil::RepresentsPdmPartNode");
    bWithFiles = bRepresentsPart ? TRUE : FALSE;
  }
  KDN_CHECK_HR(KDNRepTreeUtil::GetDisplayStrings(RelRepNodes, &RelStrings), "KDNRepTreeUtil::GetDisplayStrings");
  int iAnswer = 0;
  KDN_CHECK_HR(KDNPromptUtil::ConfirmDeleteList(RelStrings, ObjStrings, &iAnswer, bWithFiles),
               "KDNPromptUtil::ConfirmDeleteList");
  // Up to here nothing has been changed on the server or in the client, so a No needs no undoing.
  if (iAnswer != c_iAnswerYes) KDN_RETURN_OK;

  // One request, the relations first.
  CATListValCATBaseUnknown_var DeletedNodes(PdmRelNodes);
  // Built anew instead of reusing CheckedNodes, which still holds the objects in use. With 2
  // relations and 3 objects, one of them in use, CheckedNodes has 5 entries and this list 4, which
  // is also the count reported.
  DeletedNodes.Append(PdmObjNodes);
  KDNICommunicationServices_var spICommunicationServices;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  // A failure here returns before the count is set, so the caller reports 0. The response document
  // is kept for updating the client's graph below.
  KDN_CHECK_HR(spICommunicationServices->Delete(DeletedNodes, &spIDOMDocumentOnResponse),
               "spICommunicationServices->Delete");
  // The server has deleted: what fails from here on is reported, not undone.
  *pNumberOfRemovedNodes = DeletedNodes.Size();
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  // The graph is brought up to date from the server's response before the tree containers and
  // windows are updated, as those would otherwise be refreshed while the graph still held the
  // deleted nodes.
  KDN_CHECK_HR(spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentOnResponse, NULL, NULL, "function", FALSE, TRUE),
               "spIPdmNodeCont->UpdatePdmGraph");
  KDN_CHECK_HR(spIPdmNodeCont->UpdateAllRepNodeContainers(TRUE, FALSE), "spIPdmNodeCont->UpdateAllRepNodeContainers");
  KDN_CHECK_HR(KDNUserInterfaceUtil::UpdateAllKdnWindows(true, false, ""), "KDNUserInterfaceUtil::UpdateAllKdnWindows");
  // An optional extra after the PDM windows: its failure is traced and does not turn a completed
  // deletion into an error.
  if (KDNPdmSessionUtil::GetRefreshPsnTreeAfterAction())
    KDN_CHECK_HR_TRACE(KDNVisUtil::RefreshAllCatProductWindows(), "KDNVisUtil::RefreshAllCatProductWindows");
  KDN_CHECK_HR(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(), "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  KDN_RETURN_OK;
}

// Deletes the PDM node behind one tree node. It tests neither permission nor use and asks nothing
// itself, so a caller has to do that first, as RemoveSingleNode does.
HRESULT KDNECutAndPastableOnRepNodeCont::RemoveNode(KDNIRepNode_var* pspIRepNodeToBeRemoved) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::RemoveNode");
  KDN_CHECK_ASSERT(pspIRepNodeToBeRemoved != NULL);
  KDN_CHECK_VAR(*pspIRepNodeToBeRemoved);
  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR((*pspIRepNodeToBeRemoved)->GetPdmNode(&spIPdmNode, TRUE, NULL), "GetPdmNode");
  KDN_CHECK_HR(KDNUserInterfaceUtil::RemovePdmNode(&spIPdmNode, FALSE), "KDNUserInterfaceUtil::RemovePdmNode");
  KDN_RETURN_OK;
}

// Answers through pbGranted, which must not be NULL, and returns success even if the check itself
// failed. Callers therefore have to read the flag and cannot rely on the return code.
HRESULT KDNECutAndPastableOnRepNodeCont::CheckForDeletePermissionOrInform(const CATListValCATBaseUnknown_var& PdmNodes,
                                                                          CATBoolean* pbGranted) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::CheckForDeletePermissionOrInform");
  CATUnicodeString usNodeTypeWithoutDeletePermission;
  *pbGranted = TRUE;
  const HRESULT hr = CheckForDeletePermission(PdmNodes, pbGranted, &usNodeTypeWithoutDeletePermission);
  if (FAILED(hr)) {
    // Only traced; a check that could not be made refuses (the check has
    // named the node it stopped at).
    KDN_CHECK_HR_TRACE_FORGET(hr, "CheckForDeletePermission");
    *pbGranted = FALSE;
  }
  // Without a name there is nothing to put in the message, so such a refusal shows no box.
  if (!*pbGranted && !usNodeTypeWithoutDeletePermission.IsNull())
    ShowInformation(
        KDNMessageUtil::NodesOfTheseTypesCannotBeDeleted(usNodeTypeWithoutDeletePermission, KDN_MESSAGE_TYPE_INFORMATION));
  KDN_RETURN_OK;
}

// Walks the list up to the first node whose type does not offer deletion and reports that type's
// name. With types X (allowed), Y and Z (both refused), it stops at the second node and names Y; Z
// is not looked at. An empty list is granted.
HRESULT KDNECutAndPastableOnRepNodeCont::CheckForDeletePermission(const CATListValCATBaseUnknown_var& PdmNodes,
                                                                  CATBoolean* pbAllNodesCanBeDeleted,
                                                                  CATUnicodeString* pusNodeTypeWithoutDeletePermission) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::CheckForDeletePermission");
  KDN_CHECK_ASSERT(pbAllNodesCanBeDeleted != NULL);
  KDN_CHECK_ASSERT(pusNodeTypeWithoutDeletePermission != NULL);
  *pbAllNodesCanBeDeleted = TRUE;
  for (int i = 1; i <= PdmNodes.Size(); ++i) {
    KDNIPdmNode_var spIPdmNode(PdmNodes[i]);
    // Both results are filled before the check below leaves with an error, so that the calling
    // method can still name the entry that is not a PDM node.
    if (!spIPdmNode) {
      *pbAllNodesCanBeDeleted = FALSE;
      *pusNodeTypeWithoutDeletePermission = KDNTraceUtil::GetNodeString(PdmNodes[i]);
    }
    KDN_CHECK_VAR(spIPdmNode);
    // Starts as NULL because the test below also treats a successful call that delivers no schema
    // node as a refusal.
    KDNSchemaNode* pSchemaNode = NULL;
    const HRESULT hr = spIPdmNode->GetSchemaNodePtr(&pSchemaNode);
    // The permission is read from the schema: a type may be deleted if it lists the context action
    // DeleteItem. A type without that entry is refused.
    if (SUCCEEDED(hr) && pSchemaNode && pSchemaNode->IsContextAction("DeleteItem")) continue;
    // Refused, also when the type cannot be read: the client does not
    // delete what it cannot check.
    *pbAllNodesCanBeDeleted = FALSE;
    if (SUCCEEDED(hr) && pSchemaNode) {
      const HRESULT hrName = KDNSchemaUtil::GetNlsClassName(pSchemaNode, pusNodeTypeWithoutDeletePermission);
      // Set before the next check returns the error, so the message has the schema's name even
      // when looking up the display text failed.
      if (FAILED(hrName)) *pusNodeTypeWithoutDeletePermission = pSchemaNode->GetName();
      KDN_CHECK_HR(hrName, "KDNSchemaUtil::GetNlsClassName");
      // A class without a display text is named as the schema names it.
      if (pusNodeTypeWithoutDeletePermission->IsNull()) *pusNodeTypeWithoutDeletePermission = pSchemaNode->GetName();
      KDN_TRACE_LINE("KDNECutAndPastableOnRepNodeCont::CheckForDeletePermission -> ", "node '",
                     KDNTraceUtil::GetNodeString(PdmNodes[i]), "' has class '", *pusNodeTypeWithoutDeletePermission,
                     "', cannot be deleted");
    } else {
      // The failure is turned into a refusal with success as return code, so the error must not
      // linger as an open one.
      KDNErrorUtil::ForgetError(hr);
      *pusNodeTypeWithoutDeletePermission = KDNTraceUtil::GetNodeString(PdmNodes[i]);
      KDN_TRACE_LINE("KDNECutAndPastableOnRepNodeCont::CheckForDeletePermission -> ",
                     "could not retrieve KDNSchemaNode for '", *pusNodeTypeWithoutDeletePermission, "'");
    }
    // The first refusal settles the answer for the whole list.
    KDN_RETURN_OK;
  }
  KDN_RETURN_OK;
}
