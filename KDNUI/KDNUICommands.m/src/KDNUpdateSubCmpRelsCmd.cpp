// The update of sub-component relations: the duplicate check, the server's
// update of all relations of an object with the tree expanded again, and
// the dialog that moves one relation from the parent to another version.

#include "KDNUpdateSubCmpRelsCmd.h"

#include <new>
#include <string>
#include <unordered_map>

#include "CATCommandCreation.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIDOMDocument.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpandUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPromptUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNUpdateSubCmpRelsDialog.h"
#include "KDNUpdateUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNXmlUtil.h"

// Depending on one flag, updates either the relations below the selected object or the relation
// that ties it to its parent. Execute fetches the selected tree node, lets
// SearchForDocWithSameKdnId warn about objects that occur more than once, and then branches on
// m_bToParent. The sub-component branch lets the server do the work and expands the node again;
// the parent branch gathers a part number and the latest version and leaves the change to a
// dialog. The duplicate check reads the same flag, so both modes share it but search differently.
// Paths that end normally request the command's delayed destruction themselves, while failures
// return without doing so.
KDNUpdateSubCmpRelsCmd::KDNUpdateSubCmpRelsCmd(unsigned char bToParent)
    : KDNCmd("KDNUpdateSubCmpRelsCmd", FALSE, TRUE, FALSE, TRUE), m_bToParent(bToParent) {
  KDN_DEBUG_SCOPE("KDNUpdateSubCmpRelsCmd::KDNUpdateSubCmpRelsCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNUpdateSubCmpRelsCmd::~KDNUpdateSubCmpRelsCmd() {}

CATCommand* fctCreateKDNUpdateSubCmpRelsCmd(void* pArgument) {
  // A header's byte: 0 the sub-components, 1 the relation from the parent.
  unsigned char bToParent = FALSE;
  // The byte is folded to TRUE or FALSE, so a 2 selects the parent mode just as a 1 does. A null
  // argument is no error: the default stays and the command works on the sub-components.
  if (pArgument)
    bToParent = *static_cast<const unsigned char*>(pArgument) != 0 ? TRUE : FALSE;
  else
    KDN_TRACE_LINE("KDNUpdateSubCmpRelsCmd::KDNUpdateSubCmpRelsCmd -> pArgument == NULL !");
  return new (std::nothrow) KDNUpdateSubCmpRelsCmd(bToParent);
}
CATImplementCommandCreation(KDNUpdateSubCmpRelsCmd);

HRESULT KDNUpdateSubCmpRelsCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNUpdateSubCmpRelsCmd::Execute");
  KDNIRepNode_var spIRepNode;
  HRESULT hr = KDNUserInterfaceUtil::GetSelectedRepNode(&spIRepNode);
  KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::GetSelectedRepNode");
  KDN_CHECK_VAR(spIRepNode);
  // A warning shown by the check does not stop the command.
  hr = SearchForDocWithSameKdnId(spIRepNode);
  // Although a warning lets the command go on, a failing result of the check does not. An
  // unreadable configuration id, for example, ends the command here before the server is asked for
  // anything.
  KDN_CHECK_HR(hr, "SearchForDocWithSameKdnId");
  return m_bToParent ? UpdateFromParent(spIRepNode) : UpdateSubComponents(spIRepNode);
}

// Success is judged in stages: the call itself, then a refusal inside the response document, then
// the return string. The tree is expanded again after all three have passed, so a failed or
// refused update leaves the displayed relations alone.
HRESULT KDNUpdateSubCmpRelsCmd::UpdateSubComponents(const KDNIRepNode_var& spIRepNode) {
  KDN_DEBUG_SCOPE("KDNUpdateSubCmpRelsCmd::UpdateSubComponents");
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNode);
  KDNICommunicationServices_var spICommunicationServices;
  hr = KDNCommUtil::GetCommComponent(&spICommunicationServices);
  KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  hr = spICommunicationServices->UpdateSubCmpRels(spIPdmNode, &spIDOMDocumentOnResponse, CATUnicodeString(),
                                                  CATUnicodeString());
  KDN_CHECK_HR(hr, "spICommunicationServices->UpdateSubCmpRels");
  // A refusal is the command's failure (the server's messages are in the
  // information list); the tree stays as it was.
  bool bRefused = false;
  // Two results have to be told apart here: the HRESULT says whether the response could be
  // examined, bRefused whether the server said no. A call that succeeded can still carry a
  // refusal.
  KDN_CHECK_HR(KDNUserInterfaceUtil::ResponseHasPdmError(spIDOMDocumentOnResponse, &bRefused), "ResponseHasPdmError");
  if (bRefused) {
    KDN_TRACE("the server refused");
    KDN_RETURN_FAIL;
  }
  CATUnicodeString usReturnString;
  hr = KDNXmlUtil::GetPdmResponseReturnString(spIDOMDocumentOnResponse, &usReturnString);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetPdmResponseReturnString");
  // The return string is merely traced, but a response from which it cannot be read has already
  // ended the method above, before the expansion.
  KDN_TRACE("return '", usReturnString, "'");

  // The tree shows the relations as the server now holds them.
  CATUnicodeString usRelationName, usRelationshipName;
  hr = KDNSchemaUtil::GetDefaultFileToFileRelationInfo(&usRelationName, &usRelationshipName);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetDefaultFileToFileRelationInfo");
  hr = KDNExpandUtil::ExpandRelationOnNode(spIRepNode, usRelationName, usRelationshipName, "LEFT_TO_RIGHT", TRUE,
                                           CATUnicodeString(), CATUnicodeString(), CATUnicodeString(), nullptr, nullptr,
                                           nullptr);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandRelationOnNode");
  // By now the update is done, so trouble with showing the list is traced and does not turn the
  // result into a failure.
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                     "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

// Prepares the move to another version without sending it. Three situations end the command
// quietly with success: no parent object, a drawing parent whose question is not answered with
// yes, and no current window after the file data had to be read. In the normal case the dialog
// outlives the command.
HRESULT KDNUpdateSubCmpRelsCmd::UpdateFromParent(const KDNIRepNode_var& spIRepNode) {
  KDN_DEBUG_SCOPE("KDNUpdateSubCmpRelsCmd::UpdateFromParent");
  KDNIRepNode_var spIRepNodeOnParent;
  HRESULT hr = spIRepNode->GetParentObject(&spIRepNodeOnParent, NULL);
  // A failed call and an empty result are treated alike, as a node without a parent. The error is
  // forgotten so that it does not linger after a command that ends with success.
  if (FAILED(hr) || !spIRepNodeOnParent) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no parent object: nothing to update");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  unsigned char bParentIsCatiaFile = FALSE;
  CATUnicodeString usParentFileName, usParentFileType;
  hr = KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNodeOnParent, &bParentIsCatiaFile, &usParentFileName,
                                               &usParentFileType);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatiaFileNode");
  // The question depends on the file type alone. With a parent of another type, such as a
  // CATProduct, the method goes straight on.
  if (usParentFileType == "CATDrawing") {
    const KDNPromptResult Result =
        KDNPromptUtil::PromptMessage("UpdateDrawingLinks", KDN_PROMPT_STYLE_QUESTION_YES_NO, CATUnicodeString(),
                                     CATUnicodeString(), CATUnicodeString());
    // The test is against yes rather than for no, so a prompt that ends in some other way also
    // counts as a refusal.
    if (Result != KDN_PROMPT_RESULT_YES) {
      KDN_TRACE("drawing links not to be updated: nothing sent");
      RequestDelayedDestruction();
      KDN_RETURN_OK;
    }
  }
  KDNIPdmNode_var spIPdmNodeOnParent, spIPdmNode;
  hr = spIRepNodeOnParent->GetPdmNode(&spIPdmNodeOnParent, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnParent->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNodeOnParent);
  hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNode);
  CATUnicodeString usPartNumber;
  // The dialog later receives the child as this part number, not as a node, whereas the parent is
  // handed over as both its PDM node and its tree node.
  hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPartNumber, FALSE, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");

  CATUnicodeString usLatestVersion;
  hr = KDNInfoUtil::GetPdmVersionInfo(spIPdmNode, nullptr, nullptr, nullptr, &usLatestVersion, nullptr);
  // An empty version counts as not yet known, even when the call succeeded. Both cases lead to the
  // file data being read, and the first error is dropped because the second attempt below decides.
  if (FAILED(hr) || usLatestVersion.GetLengthInChar() == 0) {
    KDNErrorUtil::ForgetError(hr);
    // The object's versions are not known yet: its file data first.
    CATListValCATBaseUnknown_var FilteredPdmNodes;
    FilteredPdmNodes.Append(spIPdmNode);
    hr = KDNUpdateUtil::UpdatePdmFileData(&FilteredPdmNodes, CATListValKDNCatiaLinkInfo(),
                                          CATListValCATBaseUnknown_var(), CATListValKDNCatiaLinkInfo(),
                                          CATUnicodeString(), TRUE, FALSE, TRUE, nullptr, CATUnicodeString(), nullptr,
                                          FALSE, KDNIUpdatePdmMgr_var(), nullptr, nullptr, CATListValCATUnicodeString(),
                                          CATListValCATUnicodeString(), nullptr, CATListValCATUnicodeString());
    KDN_CHECK_HR(hr, "KDNUpdateUtil::UpdatePdmFileData");
    // The list went into the call by pointer and is read back afterwards, so its size is checked
    // before the first element is taken. These lists count from 1, hence index 1.
    KDN_CHECK_ASSERT(FilteredPdmNodes.Size() > 0);
    const KDNIPdmNode_var spIPdmNodeRead(FilteredPdmNodes[1]);
    KDN_CHECK_VAR(spIPdmNodeRead);
    // Cleared so that nothing left by the first attempt can pass for the version read now.
    usLatestVersion = CATUnicodeString();
    hr = KDNInfoUtil::GetPdmVersionInfo(spIPdmNodeRead, nullptr, nullptr, nullptr, &usLatestVersion, nullptr);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetPdmVersionInfo");
    CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
    CATFrmWindow* pWindow = pLayout ? pLayout->GetCurrentWindow() : nullptr;
    // Covers a missing layout as well as a layout without a window, since both leave pWindow null.
    // The window is needed in this branch alone, because it is refreshed after the new file data
    // has arrived.
    if (!pWindow) {
      KDN_TRACE("no current window: the dialog is not opened");
      RequestDelayedDestruction();
      KDN_RETURN_OK;
    }
    const KDNIKdnFrmWindow_var spIKdnFrmWindow(pWindow);
    KDN_CHECK_VAR(spIKdnFrmWindow);
    hr = spIKdnFrmWindow->Update(TRUE, FALSE, CATUnicodeString());
    KDN_CHECK_HR(hr, "spIKdnFrmWindow->Update");
  }
  // SetUpdateData takes no version, so the value is stored globally, and before the dialog is
  // created, so that it is in place from the dialog's first step on.
  hr = KDNGlobVarsUtil::SetLatestVersionOfSelectedNode(usLatestVersion);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::SetLatestVersionOfSelectedNode");

  KDNUpdateSubCmpRelsDialog* pUpdateSubCmpRelsDialog = new (std::nothrow) KDNUpdateSubCmpRelsDialog();
  KDN_CHECK_ASSERT(pUpdateSubCmpRelsDialog != NULL);
  hr = pUpdateSubCmpRelsDialog->Build("UpdateRelationToVersion");
  // The dialog is a command object and is removed by a delayed request instead of a delete. The
  // request comes first because the check below it leaves the method.
  if (FAILED(hr)) {
    pUpdateSubCmpRelsDialog->RequestDelayedDestruction();
    KDN_CHECK_HR(hr, "pUpdateSubCmpRelsDialog->Build");
  }
  pUpdateSubCmpRelsDialog->SetVisibility(CATDlgShow);
  hr = pUpdateSubCmpRelsDialog->SetUpdateData(spIPdmNodeOnParent, usPartNumber, spIRepNodeOnParent);
  KDN_CHECK_HR(hr, "pUpdateSubCmpRelsDialog->SetUpdateData");
  // The dialog sends the change when the user confirms a version.
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

namespace {

// The configuration id of an object node, read as
// KDNRepTreeUtil::GetRepNodesWithSameKdnId reads it: an object without
// "KdnConfigId" fails.
HRESULT SubCmpRelsConfigId(const KDNIRepNode_var& spIRepNode, CATUnicodeString* pusConfigId) {
  KDN_DEBUG_SCOPE("SubCmpRelsConfigId");
  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL), "spIRepNode->GetPdmNode");
  KDN_CHECK_HR(KDNInfoUtil::GetKdnConfigId(spIPdmNode, pusConfigId), "KDNInfoUtil::GetKdnConfigId");
  KDN_RETURN_OK;
}

}  // namespace

// Collects the tree nodes that stand for the same object, highlights them and shows one warning
// with the object's description and its parents' part numbers. Returning success means that the
// check ran, not that there are no duplicates; the caller learns of them through the prompt alone.
HRESULT KDNUpdateSubCmpRelsCmd::SearchForDocWithSameKdnId(const KDNIRepNode_var& spIRepNode) {
  KDN_DEBUG_SCOPE("KDNUpdateSubCmpRelsCmd::SearchForDocWithSameKdnId");
  KDN_CHECK_VAR(spIRepNode);
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  KDNIRepNode_var spIRepNodeOnRoot;
  hr = spIRepNode->GetRootParentObject(&spIRepNodeOnRoot, NULL, FALSE);
  KDN_CHECK_HR(hr, "spIRepNode->GetRootParentObject");
  KDN_CHECK_VAR(spIRepNodeOnRoot);
  unsigned char bRootIsCatiaFile = FALSE;
  hr = KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNodeOnRoot, &bRootIsCatiaFile);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatiaFileNode");
  CATBoolean bRootIsPdmObjNode = FALSE;
  hr = spIRepNodeOnRoot->RepresentsPdmObjNode(&bRootIsPdmObjNode);
  KDN_CHECK_HR(hr, "spIRepNodeOnRoot->RepresentsPdmObjNode");
  // Under a root that stands for no PDM object the search is skipped, and the command goes on
  // without a warning.
  if (!bRootIsPdmObjNode) KDN_RETURN_OK;

  CATListValCATBaseUnknown_var SearchSpace;
  hr = spIRepNodeOnRoot->GetAllChildren(&SearchSpace, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeOnRoot->GetAllChildren");

  // The occurrences of the selected node; for the sub-components, when it
  // has none besides itself, those of the first node below it that has.
  CATListValCATBaseUnknown_var Occurrences;
  CATListValCATBaseUnknown_var Below;
  // In parent mode Below stays empty, which also keeps the fallback search further down from
  // running. In the other mode a node with nothing below it ends the check at once, even if that
  // node itself occurs several times.
  if (!m_bToParent) {
    hr = spIRepNode->GetAllChildren(&Below, FALSE);
    KDN_CHECK_HR(hr, "spIRepNode->GetAllChildren");
    if (Below.Size() == 0) KDN_RETURN_OK;
  }
  hr = KDNRepTreeUtil::GetRepNodesWithSameKdnId(spIRepNode, SearchSpace, &Occurrences);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetRepNodesWithSameKdnId");
  // One occurrence is the selected node itself, so a duplicate starts at two. If the selected node
  // already occurs twice, the warning is about that node and the nodes below it are not examined.
  if (Occurrences.Size() <= 1 && Below.Size() > 0) {
    Occurrences.RemoveAll();
    // The tree below the root counted by configuration id in one walk (the
    // call above has read every one), so that the nodes below the selected
    // one are not each compared with the whole tree; the node found then
    // gets its occurrences from the same call. A relation node stands for
    // no object: only the object nodes below are checked.
    std::unordered_map<std::u16string, int> Counts;
    for (int i = 1; i <= SearchSpace.Size(); i++) {
      const KDNIRepNode_var spIRepNodeInTree(SearchSpace[i]);
      KDN_CHECK_VAR(spIRepNodeInTree);
      CATBoolean bIsObject = FALSE;
      KDN_CHECK_HR(spIRepNodeInTree->RepresentsPdmObjNode(&bIsObject), "spIRepNodeInTree->RepresentsPdmObjNode");
      if (!bIsObject) continue;
      CATUnicodeString usConfigId;
      KDN_CHECK_HR(SubCmpRelsConfigId(spIRepNodeInTree, &usConfigId), "SubCmpRelsConfigId");
      // A new key starts at 0, so a tree with the ids A, B, A ends with A = 2 and B = 1.
      Counts[usConfigId.GetUnits()]++;
    }
    KDNIRepNode_var spIRepNodeFound;
    // The walk stops at the first hit, so one run warns about one object at most. With B and then
    // A below the selected node and the counts B = 1 and A = 2, B is passed over and A is taken; a
    // further duplicate after A is not looked at.
    for (int i = 1; i <= Below.Size() && !spIRepNodeFound; i++) {
      const KDNIRepNode_var spIRepNodeChecked(Below[i]);
      KDN_CHECK_VAR(spIRepNodeChecked);
      CATBoolean bIsObject = FALSE;
      KDN_CHECK_HR(spIRepNodeChecked->RepresentsPdmObjNode(&bIsObject), "spIRepNodeChecked->RepresentsPdmObjNode");
      if (!bIsObject) continue;
      CATUnicodeString usConfigId;
      KDN_CHECK_HR(SubCmpRelsConfigId(spIRepNodeChecked, &usConfigId), "SubCmpRelsConfigId");
      const auto It = Counts.find(usConfigId.GetUnits());
      if (It != Counts.end() && It->second > 1) spIRepNodeFound = spIRepNodeChecked;
    }
    if (!spIRepNodeFound) KDN_RETURN_OK;
    hr = KDNRepTreeUtil::GetRepNodesWithSameKdnId(spIRepNodeFound, SearchSpace, &Occurrences);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetRepNodesWithSameKdnId");
  }
  // Parent mode with a single occurrence ends here, as the fallback above does not apply to it.
  if (Occurrences.Size() <= 1) KDN_RETURN_OK;

  CATUnicodeString usDescription, usParents;
  CATListValCATUnicodeString ParentPartNumbers;
  for (int i = 1; i <= Occurrences.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOccurrence(Occurrences[i]);
    KDN_CHECK_VAR(spIRepNodeOccurrence);
    KDNIPdmNode_var spIPdmNodeOccurrence;
    hr = spIRepNodeOccurrence->GetPdmNode(&spIPdmNodeOccurrence, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOccurrence->GetPdmNode");
    KDN_CHECK_VAR(spIPdmNodeOccurrence);
    // The occurrences share one configuration id, so a single description is enough: the first
    // that is not empty is kept and later nodes are not asked.
    if (usDescription.GetLengthInChar() == 0) {
      hr = spIPdmNodeOccurrence->GetDescriptionString(&usDescription, FALSE);
      KDN_CHECK_HR(hr, "spIPdmNodeOccurrence->GetDescriptionString");
    }
    KDNIRepNode_var spIRepNodeOnOccurrenceParent;
    hr = spIRepNodeOccurrence->GetParentObject(&spIRepNodeOnOccurrenceParent, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOccurrence->GetParentObject");
    KDN_CHECK_VAR(spIRepNodeOnOccurrenceParent);
    KDNIPdmNode_var spIPdmNodeOnOccurrenceParent;
    hr = spIRepNodeOnOccurrenceParent->GetPdmNode(&spIPdmNodeOnOccurrenceParent, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnOccurrenceParent->GetPdmNode");
    CATUnicodeString usParentPartNumber;
    hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnOccurrenceParent, &usParentPartNumber, FALSE, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    // Locate gives 0 for a number not yet in the list, so parents with the same part number are
    // named once. Occurrences under P1, P2 and P1 give "P1,\nP2", with the separator written
    // before each entry but the first.
    if (!ParentPartNumbers.Locate(usParentPartNumber)) {
      if (ParentPartNumbers.Size() > 0) usParents += ",\n";
      usParents += usParentPartNumber;
      ParentPartNumbers.Append(usParentPartNumber);
    }
    // Highlighting only supports the message, so a failure is traced and the loop goes on. The
    // last error is cleared afterwards so that it is not taken for a later step's.
    KDN_CHECK_HR_TRACE(spIPdmNodeOccurrence->HighlightRepNodes(TRUE, FALSE), "HighlightRepNodes");
    CATError::CATCleanLastError();
  }
  CATError* pWarning = KDNMessageUtil::MultiplePdmNodesInStructureWarning(usDescription, usParents);
  // Without a warning object there is nothing to show and the check still succeeds. Otherwise this
  // method holds the reference and gives it back after the prompt has used it.
  if (pWarning) {
    KDN_CHECK_HR_TRACE(KDNPromptUtil::PromptKdnMessage(pWarning), "KDNPromptUtil::PromptKdnMessage");
    pWarning->Release();
    CATError::CATCleanLastError();
  }
  KDN_RETURN_OK;
}
