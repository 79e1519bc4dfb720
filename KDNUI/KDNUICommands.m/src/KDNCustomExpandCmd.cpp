// The custom-expand command: one PDM object expanded along a PDM tree of the
// schema, the answer read into the PDM graph and the node's tree.

#include "KDNCustomExpandCmd.h"

#include "CATCommandCreation.h"
#include "CATIDOMDocument.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmTree.h"
#include "KDNPromptUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNXmlUtil.h"

namespace {

const char* const kCustomExpandResponse = "KDNCustomExpandResponse.xml";

// New child relations go to the front while the tree is updated, and to the
// end again afterwards, whichever way the update ends.
class CustomExpandPlaceAtFront {
 public:
  CustomExpandPlaceAtFront() : m_hr(KDNGlobVarsUtil::SetAddNewNodeRelationsAt(static_cast<KDNPlaceToAdd>(0))) {}
  ~CustomExpandPlaceAtFront() {
    const HRESULT hr = KDNGlobVarsUtil::SetAddNewNodeRelationsAt(static_cast<KDNPlaceToAdd>(1));
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  }
  CustomExpandPlaceAtFront(const CustomExpandPlaceAtFront&) = delete;
  CustomExpandPlaceAtFront& operator=(const CustomExpandPlaceAtFront&) = delete;
  HRESULT Result() const { return m_hr; }

 private:
  HRESULT m_hr;
};

}  // namespace

KDNCustomExpandCmd::KDNCustomExpandCmd(KDNPdmTree* pPdmTree)
    : KDNCmd("KDNCustomExpandCmd", FALSE, TRUE, FALSE, TRUE), m_pPdmTree(pPdmTree) {
  KDN_DEBUG_SCOPE("KDNCustomExpandCmd::KDNCustomExpandCmd");
}

KDNCustomExpandCmd::~KDNCustomExpandCmd() {
  KDN_DEBUG_SCOPE("KDNCustomExpandCmd::~KDNCustomExpandCmd");
  m_spICommunicationServices = NULL_var;
  m_spIRepNodeOnSelectedNode = NULL_var;
  m_pPdmTree = nullptr;
}

CATCommand* fctCreateKDNCustomExpandCmd(void* pArgument) {
  KDNCustomExpandCmd* pCmd = new KDNCustomExpandCmd(static_cast<KDNPdmTree*>(pArgument));
  pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNCustomExpandCmd);

HRESULT KDNCustomExpandCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNCustomExpandCmd::Execute");
  const HRESULT hr = CustomExpand();
  KDN_CHECK_HR(hr, "CustomExpand");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}

HRESULT KDNCustomExpandCmd::CustomExpand() {
  KDN_DEBUG_SCOPE("KDNCustomExpandCmd::CustomExpand");
  HRESULT hr = KDNCommUtil::GetCommComponent(&m_spICommunicationServices);
  KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(m_spICommunicationServices);
  hr = KDNUserInterfaceUtil::GetSelectedRepNode(&m_spIRepNodeOnSelectedNode);
  KDN_CHECK_HR(hr, "KDNUserInterfaceUtil::GetSelectedRepNode");
  KDN_CHECK_VAR(m_spIRepNodeOnSelectedNode);
  CATBoolean bObject = FALSE;
  hr = m_spIRepNodeOnSelectedNode->RepresentsPdmObjNode(&bObject);
  KDN_CHECK_HR(hr, "m_spIRepNodeOnSelectedNode->RepresentsPdmObjNode");
  KDN_CHECK_ASSERT(bObject);
  KDNIPdmNode_var spIPdmNode;
  hr = m_spIRepNodeOnSelectedNode->GetPdmNode(&spIPdmNode, TRUE, nullptr);
  KDN_CHECK_HR(hr, "m_spIRepNodeOnSelectedNode->GetPdmNode");
  const KDNINodeAttributes_var spINodeAttributes(spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributes);

  KDNDialogObjContainer DialogObjContainer;
  hr = DialogObjContainer.SetCustomExpandPdmTreePtr(m_pPdmTree);
  KDN_CHECK_HR(hr, "DialogObjContainer.SetCustomExpandPdmTreePtr");
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  hr = m_spICommunicationServices->CustomExpand(spINodeAttributes, DialogObjContainer, &spIDOMDocumentOnResponse);
  KDN_CHECK_HR(hr, "m_spICommunicationServices->CustomExpand");

  // The server's return value, when there is one, is shown to the user; an
  // answer whose return value cannot be read ends the run before the tree
  // changes.
  CATUnicodeString usReturnValue;
  hr = KDNXmlUtil::GetPdmResponseReturnString(spIDOMDocumentOnResponse, &usReturnValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetPdmResponseReturnString");
  if (usReturnValue.GetLengthInChar() > 0) {
    hr = KDNPromptUtil::PromptPdmResponseReturnValue(usReturnValue);
    KDN_CHECK_HR(hr, "KDNPromptUtil::PromptPdmResponseReturnValue");
  }

  KDN_CHECK_ASSERT(m_pPdmTree != NULL);
  CATListValKDNNodeRelationInfo RelationInfos;
  hr = m_pPdmTree->GetAllPdmTreeRels(&RelationInfos, TRUE);
  KDN_CHECK_HR(hr, "m_pPdmTree->GetAllPdmTreeRels");
  hr = UpdateTree(spIDOMDocumentOnResponse, RelationInfos);
  KDN_CHECK_HR(hr, "UpdateTree");
  hr = KDNFileUtil::DeleteResponseXmlIfNecessary(kCustomExpandResponse);
  KDN_CHECK_HR(hr, "KDNFileUtil::DeleteResponseXmlIfNecessary");
  KDN_RETURN_OK;
}

HRESULT KDNCustomExpandCmd::UpdateTree(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                       const CATListValKDNNodeRelationInfo& RelationInfos) {
  KDN_DEBUG_SCOPE("KDNCustomExpandCmd::UpdateTree");
  HRESULT hr = m_spIRepNodeOnSelectedNode->MarkChildrenForRemoval(RelationInfos, TRUE);
  KDN_CHECK_HR(hr, "m_spIRepNodeOnSelectedNode->MarkChildrenForRemoval");
  {
    const CustomExpandPlaceAtFront PlaceAtFront;
    KDN_CHECK_HR(PlaceAtFront.Result(), "KDNGlobVarsUtil::SetAddNewNodeRelationsAt");
    // The answer's objects and relations join the graph; the node's own PDM
    // node is stamped too, so that the navigator asks for its children again.
    CATListValCATBaseUnknown_var PdmObjNodes, PdmRelNodes;
    hr = KDNPdmGraphUtil::UpdatePdmGraph(spIDOMDocumentOnResponse, &PdmObjNodes, &PdmRelNodes);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::UpdatePdmGraph");
    hr = KDNRepTreeUtil::SetCurrentActionIndexToPdmNode(&m_spIRepNodeOnSelectedNode, KDN_REP_CHILDREN_NONE);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::SetCurrentActionIndexToPdmNode");
    hr = KDNRepTreeUtil::UpdateKdnNode(PdmObjNodes, PdmRelNodes, &m_spIRepNodeOnSelectedNode, RelationInfos, FALSE,
                                       nullptr, nullptr, FALSE, FALSE);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::UpdateKdnNode");
  }
  hr = m_spIRepNodeOnSelectedNode->CleanUpChildren(TRUE);
  KDN_CHECK_HR(hr, "m_spIRepNodeOnSelectedNode->CleanUpChildren");
  // The window drew the tree as the update left it, before the clean-up: it
  // is drawn again, so that the children just removed leave it too.
  KDNIRepNodeCont_var spIRepNodeCont;
  hr = m_spIRepNodeOnSelectedNode->GetRepNodeContainer(&spIRepNodeCont);
  KDN_CHECK_HR(hr, "m_spIRepNodeOnSelectedNode->GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  hr = spIRepNodeCont->UpdateKdnWindow(FALSE, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeCont->UpdateKdnWindow");
  KDN_RETURN_OK;
}
