// The unlink-and-delete-newest-file command: the relations of the
// selection, the version check of their objects, one confirmation, the
// unlink and, once it succeeded, the deletion of the newest files.

#include "KDNUnlinkAndDelNewestFileOfBusObjCmd.h"

#include "CATCommandCreation.h"
#include "CATIDOMDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmResponseReturnValue.h"
#include "KDNPromptUtil.h"
#include "KDNRelationNodeLine.h"
#include "KDNRepTreeUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

namespace {

// Whether the tree node's object is at its latest version. A PDM node or a
// version that cannot be read does not count as the latest: its file stays.
bool UnlinkObjectIsLatest(const KDNIRepNode_var& spIRepNodeOnObject) {
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNodeOnObject->GetPdmNode(&spIPdmNode, TRUE, nullptr);
  if (FAILED(hr) || !spIPdmNode) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("UnlinkObjectIsLatest -> no PDM node: not the latest version");
    return false;
  }
  unsigned char bIsLatestVersion = FALSE;
  hr = KDNInfoUtil::GetPdmVersionInfo(spIPdmNode, &bIsLatestVersion, nullptr, nullptr, nullptr, nullptr);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("UnlinkObjectIsLatest -> no version information: not the latest version");
    return false;
  }
  return bIsLatestVersion != FALSE;
}

}  // namespace

KDNUnlinkAndDelNewestFileOfBusObjCmd::KDNUnlinkAndDelNewestFileOfBusObjCmd()
    : KDNCmd("KDNUnlinkAndDelNewestFileOfBusObjCmd", FALSE, TRUE, FALSE, TRUE) {
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNUnlinkAndDelNewestFileOfBusObjCmd::~KDNUnlinkAndDelNewestFileOfBusObjCmd() {}

CATCommand* fctCreateKDNUnlinkAndDelNewestFileOfBusObjCmd(void*) { return new KDNUnlinkAndDelNewestFileOfBusObjCmd(); }
CATImplementCommandCreation(KDNUnlinkAndDelNewestFileOfBusObjCmd);

HRESULT KDNUnlinkAndDelNewestFileOfBusObjCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNUnlinkAndDelNewestFileOfBusObjCmd::Execute");
  HRESULT hr = S_OK;
  // The relations: selected ones, and those above selected objects (a
  // relation reached both ways is in the list twice).
  CATListValCATBaseUnknown_var SelectedRepNodes;
  hr = KDNVisUtil::GetSelectedRepNodes(&SelectedRepNodes, FALSE, FALSE);
  KDN_CHECK_HR(hr, "KDNVisUtil::GetSelectedRepNodes");
  CATListValCATBaseUnknown_var RelationRepNodes;
  for (int i = 1; i <= SelectedRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode(SelectedRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATBoolean bRepresentsPdmRelNode = FALSE;
    hr = spIRepNode->RepresentsPdmRelNode(&bRepresentsPdmRelNode, nullptr);
    KDN_CHECK_HR(hr, "spIRepNode->RepresentsPdmRelNode");
    if (bRepresentsPdmRelNode) {
      RelationRepNodes.Append(SelectedRepNodes[i]);
      continue;
    }
    KDNIRepNode_var spIRepNodeOnParent;
    hr = spIRepNode->GetParent(&spIRepNodeOnParent);
    if (FAILED(hr) || !spIRepNodeOnParent) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("an object without parent: skipped");
      continue;
    }
    hr = spIRepNodeOnParent->RepresentsPdmRelNode(&bRepresentsPdmRelNode, nullptr);
    KDN_CHECK_HR(hr, "spIRepNodeOnParent->RepresentsPdmRelNode");
    KDN_CHECK_ASSERT(bRepresentsPdmRelNode);
    RelationRepNodes.Append(spIRepNodeOnParent);
  }
  if (RelationRepNodes.Size() == 0) {
    KDN_TRACE("no relation selected: nothing sent");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }

  // The version check: an object at its latest version loses its newest
  // file; the others are named and keep theirs.
  CATListValCATBaseUnknown_var CandidateRepNodes;
  CATListValCATUnicodeString RelationTexts, ObjectTexts, OutdatedTexts;
  for (int i = 1; i <= RelationRepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnObject;
    CATUnicodeString usObjectText, usLine;
    hr = KDNRelationNodeLine::Read(KDNIRepNode_var(RelationRepNodes[i]), &spIRepNodeOnObject, &usObjectText, &usLine);
    KDN_CHECK_HR(hr, "KDNRelationNodeLine::Read");
    RelationTexts.Append(usLine);
    if (UnlinkObjectIsLatest(spIRepNodeOnObject)) {
      CandidateRepNodes.Append(spIRepNodeOnObject);
      ObjectTexts.Append(usObjectText);
    } else {
      OutdatedTexts.Append(usObjectText);
    }
  }
  if (OutdatedTexts.Size() > 0) {
    CATError* pInformation =
        KDNMessageUtil::ObjectsDoNotHaveNewestGeneration(OutdatedTexts, KDN_MESSAGE_TYPE_INFORMATION);
    hr = KDNPromptUtil::PromptKdnMessage(pInformation);
    if (pInformation) pInformation->Release();
    KDN_CHECK_HR(hr, "KDNPromptUtil::PromptKdnMessage");
  }

  // One confirmation of every relation that goes and every newest file.
  int iAnswer = 0;
  hr = KDNPromptUtil::ConfirmDeleteList(RelationTexts, ObjectTexts, &iAnswer, FALSE);
  KDN_CHECK_HR(hr, "KDNPromptUtil::ConfirmDeleteList");
  if (iAnswer != 3) {
    KDN_TRACE("not confirmed (", iAnswer, "): nothing sent");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  CATListValCATBaseUnknown_var PdmRelNodes, PdmObjNodes;
  hr = KDNRepTreeUtil::FilterForUniquePdmNodes(RelationRepNodes, &PdmRelNodes, nullptr, FALSE);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::FilterForUniquePdmNodes");
  if (PdmRelNodes.Size() == 0) {
    KDN_TRACE("no PDM relation behind the tree nodes: nothing sent");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  hr = KDNRepTreeUtil::FilterForUniquePdmNodes2(CandidateRepNodes, &PdmObjNodes, nullptr, nullptr, nullptr);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::FilterForUniquePdmNodes2");

  // The unlink. Its failure or refusal ends the command: no file goes.
  KDNICommunicationServices_var spICommunicationServices;
  hr = KDNCommUtil::GetCommComponent(&spICommunicationServices);
  KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATIDOMDocument_var spIDOMDocumentOnUnlink;
  hr = spICommunicationServices->Delete(PdmRelNodes, &spIDOMDocumentOnUnlink);
  KDN_CHECK_HR(hr, "spICommunicationServices->Delete");
  bool bRefused = false;
  hr = KDNUserInterfaceUtil::ResponseHasPdmError(spIDOMDocumentOnUnlink, &bRefused);
  KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::ResponseHasPdmError");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  hr = spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentOnUnlink, nullptr, nullptr, "function", FALSE, TRUE);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdatePdmGraph");
  hr = spIPdmNodeCont->UpdateAllRepNodeContainers(TRUE, FALSE);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdateAllRepNodeContainers");
  if (bRefused) {
    // What the server said is in the information list.
    KDN_TRACE("the server refused the unlink: no newest file deleted");
    KDN_RETURN_FAIL;
  }

  // The newest files of the confirmed objects (none: nothing to send).
  if (PdmObjNodes.Size() > 0) {
    CATIDOMDocument_var spIDOMDocumentOnDelete;
    hr = spICommunicationServices->DeleteNewestFileOfBusinessObject(PdmObjNodes, &spIDOMDocumentOnDelete);
    KDN_CHECK_HR(hr, "spICommunicationServices->DeleteNewestFileOfBusinessObject");
    bool bDeleteRefused = false;
    hr = KDNUserInterfaceUtil::ResponseHasPdmError(spIDOMDocumentOnDelete, &bDeleteRefused);
    KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::ResponseHasPdmError");
    hr = KDNPdmGraphUtil::UpdatePdmGraph(spIDOMDocumentOnDelete, nullptr, nullptr);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::UpdatePdmGraph");
    if (bDeleteRefused) {
      // The relations are gone, the files stay: the user reads why in the
      // information list, and the windows show what PDM now holds.
      KDN_TRACE("the server refused to delete the newest files");
      hr = KDNUserInterfaceUtil::UpdateAllKdnWindows(true, false, CATUnicodeString());
      KDN_CHECK_HR_TRACE(hr, "KDNUserInterfaceUtil::UpdateAllKdnWindows");
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_FAIL;
    }
    hr = KDNShowPdmResponseReturnValue(spIDOMDocumentOnDelete, nullptr);
    KDN_CHECK_HR(hr, "KDNShowPdmResponseReturnValue");
  }
  hr = KDNUserInterfaceUtil::UpdateAllKdnWindows(true, false, CATUnicodeString());
  KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::UpdateAllKdnWindows");
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                     "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
