// The delete-relation command: the relations of the selected tree nodes,
// confirmed by the user, deleted on the PDM server in one request; the
// answer goes into the session's PDM graph and every PDM window follows.

#include "KDNDeleteRelationCmd.h"

#include "CATCommandCreation.h"
#include "CATIDOMDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNode.h"
#include "KDNInformation.h"
#include "KDNPromptUtil.h"
#include "KDNRelationNodeLine.h"
#include "KDNRepTreeUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

namespace {

// Whether the tree node shows a PDM relation.
HRESULT DelRelShowsRelation(const KDNIRepNode_var& spIRepNode, CATBoolean* pbRelation) {
  *pbRelation = FALSE;
  // The call demands this second output, but the caller needs only the first; a relation with a
  // multiple quantity is treated like the others.
  CATBoolean bMultiQuantity = FALSE;
  const HRESULT hr = spIRepNode->RepresentsPdmRelNode(pbRelation, &bMultiQuantity);
  KDN_CHECK_HR(hr, "spIRepNode->RepresentsPdmRelNode");
  KDN_RETURN_OK;
}

}  // namespace

KDNDeleteRelationCmd::KDNDeleteRelationCmd() : KDNCmd("KDNDeleteRelationCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNDeleteRelationCmd::KDNDeleteRelationCmd");
}

KDNDeleteRelationCmd::~KDNDeleteRelationCmd() { KDN_DEBUG_SCOPE("KDNDeleteRelationCmd::~KDNDeleteRelationCmd"); }

// Ignores its argument, since the command works on the selection alone. Exclusive mode is
// requested here and not in the constructor, so code that creates the command directly has to
// request it itself.
CATCommand* fctCreateKDNDeleteRelationCmd(void*) {
  KDNDeleteRelationCmd* pCmd = new KDNDeleteRelationCmd();
  pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNDeleteRelationCmd);

// Shows whatever failure DeleteRelations returns, including the information that no relation is
// selected, and still reports success. The destruction request follows in both cases, so
// DeleteRelations can return early at any point without ending the command itself.
HRESULT KDNDeleteRelationCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNDeleteRelationCmd::Execute");
  const HRESULT hr = DeleteRelations();
  if (FAILED(hr)) {
    // The error is fetched and shown before it is released and the last error cleared; in another
    // order the prompt would have nothing to show.
    CATError* pError = CATError::CATGetLastError(hr);
    PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
    CATError::CATCleanLastError();
  }
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

// Turns the selection into relation tree nodes, has their lines confirmed, reduces them to PDM
// relations and sends these in one request. Tree nodes are kept until after the confirmation
// because the lines are read from them, while the server call takes PDM nodes.
HRESULT KDNDeleteRelationCmd::DeleteRelations() {
  KDN_DEBUG_SCOPE("KDNDeleteRelationCmd::DeleteRelations");
  CATListValCATBaseUnknown_var SelectedRepNodes;
  HRESULT hr = KDNVisUtil::GetSelectedRepNodes(&SelectedRepNodes, FALSE, FALSE);
  KDN_CHECK_HR(hr, "KDNVisUtil::GetSelectedRepNodes");

  // The relation of each selected node: the node itself, or the relation
  // node above an object node. Duplicates stay (one line each).
  CATListValCATBaseUnknown_var RelRepNodes;
  for (int i = 1; i <= SelectedRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode(SelectedRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATBoolean bRelation = FALSE;
    KDN_CHECK_HR(DelRelShowsRelation(spIRepNode, &bRelation), "DelRelShowsRelation");
    if (bRelation) {
      RelRepNodes.Append(SelectedRepNodes[i]);
      continue;
    }
    KDNIRepNode_var spIRepNodeOnParent;
    hr = spIRepNode->GetParent(&spIRepNodeOnParent);
    // A failed call and an empty parent are treated alike: the node is passed over and the rest of
    // the selection still counts. Selecting a root together with one relation deletes just that
    // relation.
    if (FAILED(hr) || !spIRepNodeOnParent) {
      // A root: no relation above it.
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    CATBoolean bParentRelation = FALSE;
    KDN_CHECK_HR(DelRelShowsRelation(spIRepNodeOnParent, &bParentRelation), "DelRelShowsRelation");
    // Above an object node a relation node is expected. If the parent is something else the whole
    // command stops here, before the user is asked and before anything is sent.
    KDN_CHECK_ASSERT(bParentRelation);
    RelRepNodes.Append(CATBaseUnknown_var(spIRepNodeOnParent));
  }
  // Nothing to delete: the user is told what to select.
  if (RelRepNodes.Size() == 0) {
    // Also reached when the selection was not empty but held only roots, since those add nothing
    // to the list.
    KDNInformation* pInformation = new KDNInformation("DeleteRelation.NoRelationSelected_1901", "KDNPdmWksCmdMessages");
    KDN_RETURN_ERROR(pInformation);
  }

  // One line per relation node: the relation and its one object.
  CATListValCATUnicodeString Lines;
  for (int i = 1; i <= RelRepNodes.Size(); i++) {
    CATUnicodeString usLine;
    // Only the text is wanted, so the other outputs are null. One unreadable line ends the
    // command, so the user does not confirm an incomplete list.
    hr = KDNRelationNodeLine::Read(KDNIRepNode_var(RelRepNodes[i]), nullptr, nullptr, &usLine);
    KDN_CHECK_HR(hr, "KDNRelationNodeLine::Read");
    Lines.Append(usLine);
  }
  int iAnswer = 0;
  hr = KDNPromptUtil::ConfirmDeleteList(Lines, CATListValCATUnicodeString(), &iAnswer, FALSE);
  KDN_CHECK_HR(hr, "KDNPromptUtil::ConfirmDeleteList");
  // Only the answer 3 deletes. The start value 0 is a refusal as well, and a refusal is success,
  // so Execute shows no error for it.
  if (iAnswer != 3) {
    KDN_TRACE("not confirmed (", iAnswer, "): nothing deleted");
    KDN_RETURN_OK;
  }

  CATListValCATBaseUnknown_var PdmRelNodes;
  // Duplicates are removed only now. If a relation node and the object node below it are both
  // selected, the list holds the relation node twice and the user sees two lines, but the server
  // should get the relation once.
  hr = KDNRepTreeUtil::FilterForUniquePdmNodes(RelRepNodes, &PdmRelNodes, nullptr, FALSE);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::FilterForUniquePdmNodes");
  if (PdmRelNodes.Size() == 0) KDN_RETURN_OK;

  KDNICommunicationServices_var spICommunicationServices;
  hr = KDNCommUtil::GetCommComponent(&spICommunicationServices);
  KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  // From here on the relations are deleted on the server. A failure in the steps below is shown as
  // an error but does not bring them back.
  hr = spICommunicationServices->Delete(PdmRelNodes, &spIDOMDocumentOnResponse);
  KDN_CHECK_HR(hr, "spICommunicationServices->Delete");

  KDNIPdmNodeCont_var spIPdmNodeCont;
  hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  // The order of the next steps matters: the graph takes in the response, the tree containers are
  // rebuilt from the graph, and the windows then draw the trees. Refreshing earlier would show the
  // deleted relations again.
  hr = spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentOnResponse, nullptr, nullptr, "function", FALSE, TRUE);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdatePdmGraph");
  hr = spIPdmNodeCont->UpdateAllRepNodeContainers(TRUE, FALSE);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdateAllRepNodeContainers");
  hr = KDNUserInterfaceUtil::UpdateAllKdnWindows(true, false, CATUnicodeString());
  KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::UpdateAllKdnWindows");
  // Messages collected on the way come last, when the windows already show the new state.
  hr = KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty();
  KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  KDN_RETURN_OK;
}
