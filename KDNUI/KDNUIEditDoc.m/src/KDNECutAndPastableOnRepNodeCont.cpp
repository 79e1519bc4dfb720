// Copy and paste of PDM tree nodes through CATIA's own commands (see the
// header); the removal is in KDNECutAndPastableOnRepNodeContRemove.cpp.

#include "KDNECutAndPastableOnRepNodeCont.h"

#include "CATErrorMacros.h"
#include "CATFrmWindow.h"
#include "CATMsgCatalog.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPromptUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNUserInterfaceUtil.h"

// Lets CATIA's copy and paste commands work on tree nodes by implementing CATICutAndPastable as an
// extension of KDNRepNodeCont. Extract stores the copied nodes through KDNGlobVarsUtil and Paste
// reads them back from there, so the object list CATIA hands to Paste serves only for its size.
// Paste then either asks for new relations below one target node or adds the nodes as roots in the
// current window. Helpers throw their errors, and Extract and Paste catch and show them, so that a
// CATError does not travel on into the calling command.
CATImplementClass(KDNECutAndPastableOnRepNodeCont, DataExtension, CATBaseUnknown, KDNRepNodeCont);
CATImplementBOA(CATICutAndPastable, KDNECutAndPastableOnRepNodeCont);

KDNECutAndPastableOnRepNodeCont::KDNECutAndPastableOnRepNodeCont() {}

KDNECutAndPastableOnRepNodeCont::~KDNECutAndPastableOnRepNodeCont() {}

// Shared by the methods that list formats, so they offer the same one. The list is empty while the
// format is not registered.
CATListPtrCATFormat KDNECutAndPastableOnRepNodeCont::RepNodeFormat() {
  CATListPtrCATFormat Formats;
  // Bound by the first PDM document; before it there is nothing to offer.
  if (CATFormat* pFormat = CATFormat::GetRegisteredFormat("KDNRepNode")) Formats.Append(pFormat);
  return Formats;
}

CATListPtrCATFormat KDNECutAndPastableOnRepNodeCont::ListExtractFormats(const CATListValCATBaseUnknown_var*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::ListExtractFormats");
  return RepNodeFormat();
}

// Appends to Objects those candidates that offer the tree node format themselves, and returns how
// many were appended. What Objects already held stays, and a null candidate list gives 0.
int KDNECutAndPastableOnRepNodeCont::BoundaryExtract(CATListValCATBaseUnknown_var& Objects,
                                                     const CATListValCATBaseUnknown_var* pObjectsToAdd,
                                                     const CATFormat*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::BoundaryExtract");
  if (!pObjectsToAdd) return 0;
  CATFormat* pRepNodeFormat = CATFormat::GetRegisteredFormat("KDNRepNode");
  int iAppended = 0;
  for (int i = 1; i <= pObjectsToAdd->Size(); ++i) {
    // Each candidate is asked through its own interface, as it may be of another kind than this
    // container; one without the interface is passed over.
    CATICutAndPastable_var spICutAndPastable((*pObjectsToAdd)[i]);
    if (!spICutAndPastable) continue;
    const CATListPtrCATFormat Formats = spICutAndPastable->ListExtractFormats(pObjectsToAdd);
    for (int f = 1; f <= Formats.Size(); ++f) {
      // Formats are compared by pointer with the registered one. When none is registered, nothing
      // matches.
      if (!pRepNodeFormat || Formats[f] != pRepNodeFormat) continue;
      Objects.Append((*pObjectsToAdd)[i]);
      ++iAppended;
    }
  }
  return iAppended;
}

// Stores the whole list but returns just its first object. The result is null when the list is
// empty or an error was shown.
CATBaseUnknown_var KDNECutAndPastableOnRepNodeCont::Extract(CATListValCATBaseUnknown_var& Objects, const CATFormat*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::Extract");
  CATBaseUnknown_var spResult;
  CATTry {
    // A single relation is refused before the clipboard is touched: the
    // earlier copy stays there.
    if (Objects.Size() == 1) {
      KDNIRepNode_var spIRepNode(Objects[1]);
      KDN_CHECK_VAR_THROW(spIRepNode);
      KDNIPdmNode_var spIPdmNode;
      KDN_CHECK_HR_THROW(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL), "spIRepNode->GetPdmNode");
      // The conversion succeeds only for a node that is a relation. The test is made for a single
      // object; a list of two or more goes on without it.
      if (KDNIPdmRelNode_var(spIPdmNode)) CATThrow(KDNMessageUtil::RelationsCanNotBeCopiedError());
    }
    KDN_CHECK_HR_THROW(KDNGlobVarsUtil::SetExtractedRepNodes(Objects), "KDNGlobVarsUtil::SetExtractedRepNodes");
    if (Objects.Size() >= 1) spResult = Objects[1];
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
    // The null result tells the caller that nothing was extracted.
    spResult = NULL_var;
  }
  CATEndTry;
  return spResult;
}

CATListPtrCATFormat KDNECutAndPastableOnRepNodeCont::ListPasteFormats(const CATBaseUnknown_var&) {
  return RepNodeFormat();
}

// The result tells Paste whether to show the info list afterwards: false only when the target is
// no tree node. Failures are thrown, and a cancelled question counts as true.
bool KDNECutAndPastableOnRepNodeCont::PasteOntoNode(int iFromListSize, const CATBaseUnknown_var& spTarget,
                                                    const CATListValCATBaseUnknown_var& ExtractedRepNodes) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::PasteOntoNode");
  // This counts the objects CATIA passes in, not the copied nodes. Extract returns one object
  // however many nodes it stored, so ExtractedRepNodes may well hold several here.
  if (iFromListSize != 1) CATThrow(KDNMessageUtil::OneRelationAtATime());
  KDNIRepNode_var spIRepNodeOnTargetNode(spTarget);
  if (!spIRepNodeOnTargetNode) {
    KDN_TRACE_LINE("KDNECutAndPastableOnRepNodeCont::Paste -> spIRepNodeOnTargetNode == NULL_var -> paste not possible");
    return false;
  }
  // Nothing copied: a relation of the node to itself is not asked for.
  if (ExtractedRepNodes.Size() == 0) CATThrow(KDNMessageUtil::EmptyClipboard());

  CATListValCATUnicodeString SourceClasses;
  for (int i = 1; i <= ExtractedRepNodes.Size(); ++i) {
    KDNIRepNode_var spIRepNode(ExtractedRepNodes[i]);
    KDN_CHECK_VAR_THROW(spIRepNode);
    CATUnicodeString usClass;
    KDN_CHECK_HR_THROW(spIRepNode->GetPdmClass(&usClass), "spIRepNode->GetPdmClass");
    // Locate gives 0 for a class not yet in the list, so each class is kept once. Nodes of the
    // classes A, A and B leave two entries, and the paste is refused; A, A and A leave one, and it
    // goes on.
    if (SourceClasses.Locate(usClass) == 0) SourceClasses.Append(usClass);
  }
  if (SourceClasses.Size() > 1) {
    KDN_TRACE_LINE("KDNECutAndPastableOnRepNodeCont::Paste -> Multiple types selected");
    CATThrow(KDNMessageUtil::CreateRelationsOnlyForOneSourceClass(SourceClasses));
  }

  // Copied below a relation of several quantities: the user decides once
  // whether the positions go with the new relations.
  CATListValCATBaseUnknown_var CopyPositionNodes;
  // A failure here is only traced, because the positions are an extra and the relations can be
  // created without them.
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::GetRepNodesForCopyPosition(&CopyPositionNodes),
                     "KDNGlobVarsUtil::GetRepNodesForCopyPosition");
  // Stays TRUE when no question is needed, so positions are then kept without asking.
  CATBoolean bKeepPositions = TRUE;
  for (int i = 1; i <= CopyPositionNodes.Size(); ++i) {
    KDNIRepNode_var spIRepNode(CopyPositionNodes[i]);
    KDN_CHECK_VAR_THROW(spIRepNode);
    KDNIRepNode_var spIRepNodeOnParent;
    // A node without a parent has no relation above it that could carry quantities, so it is
    // skipped and its error forgotten.
    const HRESULT hrParent = spIRepNode->GetParent(&spIRepNodeOnParent);
    if (FAILED(hrParent) || !spIRepNodeOnParent) {
      KDNErrorUtil::ForgetError(hrParent);
      continue;
    }
    KDNIPdmNode_var spIPdmNodeOnParent;
    KDN_CHECK_HR_THROW(spIRepNodeOnParent->GetPdmNode(&spIPdmNodeOnParent, TRUE, NULL), "spIRepNodeOnParent->GetPdmNode");
    // The parent of a node in this list has to be a relation; anything else is an error and ends
    // the paste.
    KDNIPdmRelNode_var spIPdmRelNode(spIPdmNodeOnParent);
    KDN_CHECK_VAR_THROW(spIPdmRelNode);
    unsigned char bMultiQuantity = 0;
    CATListValCATUnicodeString InstanceNames;
    KDN_CHECK_HR_THROW(KDNInfoUtil::IsMultiQuantityRelation(spIPdmRelNode, &bMultiQuantity, &InstanceNames, NULL, NULL,
                                                            NULL),
                       "KDNInfoUtil::IsMultiQuantityRelation");
    // One instance name leaves nothing to decide, even if the relation is flagged as having
    // several quantities.
    if (!bMultiQuantity || InstanceNames.Size() <= 1) continue;
    KDNPromptResult Answer = KDN_PROMPT_RESULT_NONE;
    KDN_CHECK_HR_THROW(KDNPromptUtil::ConfirmBoxYesNoCancel(
                           CATMsgCatalog::BuildMessage("KDNUserPrompts", "PastMultyQuantityRelationTitle", NULL, 0, ""),
                           CATMsgCatalog::BuildMessage("KDNUserPrompts", "PastMultyQuantityRelationMessage", NULL, 0, ""), &Answer, ""),
                       "KDNPromptUtil::ConfirmBoxYesNoCancel");
    // Cancel leaves before the notification is sent, so no relation is created. An answer other
    // than Cancel or No keeps the positions.
    if (Answer == KDN_PROMPT_RESULT_CANCEL) return true;
    if (Answer == KDN_PROMPT_RESULT_NO) bKeepPositions = FALSE;
    // The first relation that needs the question settles it for all nodes. If the second of three
    // nodes has four instances, the user is asked there and the third is not examined.
    break;
  }
  // No gives up the positions only; the relations are still requested, with an empty position
  // list.
  if (!bKeepPositions) CopyPositionNodes.RemoveAll();
  KDN_CHECK_HR_THROW(KDNRepTreeUtil::SendCreateRelationNotification(spIRepNodeOnTargetNode, ExtractedRepNodes,
                                                                    CopyPositionNodes),
                     "KDNRepTreeUtil::SendCreateRelationNotification");
  return true;
}

// Used when nothing is selected as target: the copied nodes become root nodes of the tree in the
// current window.
void KDNECutAndPastableOnRepNodeCont::PasteIntoCurrentWindow(const CATListValCATBaseUnknown_var& ExtractedRepNodes) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::PasteIntoCurrentWindow");
  CATFrmWindow* pFrmWindow = NULL;
  KDN_CHECK_HR_THROW(KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow), "KDNDocUtil::GetCurrentFrmWindowPtr");
  // Tested before the clipboard, so a paste in a window of another kind ends silently instead of
  // complaining about an empty clipboard.
  if (!pFrmWindow || !KDNIKdnFrmWindow_var(pFrmWindow)) return;
  if (ExtractedRepNodes.Size() == 0) CATThrow(KDNMessageUtil::EmptyClipboard());
  KDNIRepNodeCont_var spIRepNodeCont;
  KDN_CHECK_HR_THROW(KDNDocUtil::GetRepNodeContainer(pFrmWindow, &spIRepNodeCont), "KDNDocUtil::GetRepNodeContainer");
  KDN_CHECK_VAR_THROW(spIRepNodeCont);
  // The roots are added first and the trees updated afterwards, so that the update covers the new
  // nodes.
  KDN_CHECK_HR_THROW(spIRepNodeCont->AddAsRepRootNodes(ExtractedRepNodes, FALSE, TRUE, NULL, NULL, 0),
                     "spIRepNodeCont->AddAsRepRootNodes");
  // A tree that cannot be rebuilt is shown like any other failure.
  KDN_CHECK_HR_THROW(spIRepNodeCont->UpdateAllRepTrees(TRUE, TRUE, NULL, NULL, NULL, TRUE),
                     "spIRepNodeCont->UpdateAllRepTrees");
}

// The number of targets decides: one goes to PasteOntoNode, none to PasteIntoCurrentWindow, and
// two or more are refused. The returned list is empty in every case, so the caller cannot tell
// success from failure by it.
CATListValCATBaseUnknown_var KDNECutAndPastableOnRepNodeCont::Paste(CATListValCATBaseUnknown_var& Objects,
                                                                   CATListValCATBaseUnknown_var* iToCurObjects,
                                                                   const CATFormat*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::Paste");
  // Emptied first, so that the list shown at the end holds no messages from an earlier operation.
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::EmptyInfoListDialog(), "KDNUserInterfaceUtil::EmptyInfoListDialog");
  // Stays true when PasteOntoNode throws, since the assignment is then not reached; messages
  // gathered before the error are still shown.
  bool bShowInfoList = true;
  CATTry {
    // The windows are not changed under a running request.
    if (KDNGlobVarsUtil::AsyncPdmRequestIsRunning("KDNECutAndPastableOnRepNodeCont::Paste", FALSE))
      CATThrow(KDNMessageUtil::AsyncPdmRequestIsRunning(KDN_MESSAGE_TYPE_INFORMATION));
    const int iFromListSize = Objects.Size();
    KDN_CHECK_ASSERT_THROW(iToCurObjects);
    const int iToListSize = iToCurObjects->Size();
    CATListValCATBaseUnknown_var ExtractedRepNodes;
    KDN_CHECK_HR_THROW(KDNGlobVarsUtil::GetExtractedRepNodes(&ExtractedRepNodes),
                       "KDNGlobVarsUtil::GetExtractedRepNodes");
    KDN_TRACE_LINE("KDNECutAndPastableOnRepNodeCont::Paste -> FromListSize:", iFromListSize,
                   ", ToListSize:", iToListSize, ", SizeOfExtractedRepNodes:", ExtractedRepNodes.Size());
    if (iToListSize == 1)
      bShowInfoList = PasteOntoNode(iFromListSize, (*iToCurObjects)[1], ExtractedRepNodes);
    else if (iToListSize == 0)
      PasteIntoCurrentWindow(ExtractedRepNodes);
    else
      CATThrow(KDNMessageUtil::OneRelationAtATime());
  }
  CATCatch(CATError, pError) {
    // Shown and released here, after which the method goes on to the info list.
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
  }
  CATEndTry;
  // A target that is no tree node ends the paste at once.
  if (!bShowInfoList) return CATListValCATBaseUnknown_var();
  // The paste is already done at this point, so a list that cannot be shown is merely traced.
  if (FAILED(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty()))
    KDN_TRACE_LINE("KDNECutAndPastableOnRepNodeCont::Paste -> KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty !");
  return CATListValCATBaseUnknown_var();
}

// Creates nothing and reports zero objects.
int KDNECutAndPastableOnRepNodeCont::Create(CATListValCATBaseUnknown_var&, const CATFormat*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::Create");
  return 0;
}

int KDNECutAndPastableOnRepNodeCont::Update(CATListValCATBaseUnknown_var&, const CATFormat*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::Update");
  return 0;
}

CATListPtrCATFormat KDNECutAndPastableOnRepNodeCont::ListLinkFormats(const CATBaseUnknown_var&) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::ListLinkFormats");
  return RepNodeFormat();
}

CATListValCATBaseUnknown_var KDNECutAndPastableOnRepNodeCont::Link(CATListValCATBaseUnknown_var&,
                                                                  CATListValCATBaseUnknown_var*, const CATFormat*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::Link");
  return CATListValCATBaseUnknown_var();
}

// The format is offered whatever is selected; the selection is not looked at here.
CATListPtrCATFormat KDNECutAndPastableOnRepNodeCont::ListRemoveFormats(const CATListValCATBaseUnknown_var*) {
  KDN_DEBUG_SCOPE("KDNECutAndPastableOnRepNodeCont::ListRemoveFormats");
  return RepNodeFormat();
}
