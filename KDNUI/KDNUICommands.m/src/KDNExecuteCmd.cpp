// The execute command: the server function "Execute" on one PDM object and
// its answer in a result window.

#include "KDNExecuteCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATIDOMDocument.h"
#include "KDNCmdCreationArgs.h"
#include "KDNCommandNotices.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNQueryExpandDialog.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

// A header gives no node; a dialog hands its creation record.
CATCommand* fctCreateKDNExecuteCmd(void* pArgument) {
  if (const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument))
    return new (std::nothrow) KDNExecuteCmd(KDNIRepNode_var(pArgs->spRepNode), "KDNExecuteCmd");
  return new (std::nothrow) KDNExecuteCmd(KDNIRepNode_var(), "KDNExecuteCmd");
}
CATImplementCommandCreation(KDNExecuteCmd);

KDNExecuteCmd::KDNExecuteCmd(const KDNIRepNode_var& spIRepNode, const CATUnicodeString& usCommandName)
    : KDNCmd(usCommandName, FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNExecuteCmd::KDNExecuteCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  if (!spIRepNode) return;
  // A node without a PDM node leaves the list empty: the run then takes the
  // selection.
  KDNIPdmNode_var spIPdmNode;
  const HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, FALSE, nullptr);
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && !!spIPdmNode) m_PdmNodeList.Append(spIPdmNode);
}

KDNExecuteCmd::~KDNExecuteCmd() { m_PdmNodeList.RemoveAll(); }

unsigned char KDNExecuteCmd::CheckCachedCatiaAttributes() { return FALSE; }

HRESULT KDNExecuteCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNExecuteCmd::Execute");
  if (m_PdmNodeList.Size() == 0) {
    CATListValCATBaseUnknown_var SelectedRepNodes;
    KDN_CHECK_HR(KDNVisUtil::GetSelectedRepNodes(&SelectedRepNodes, TRUE, FALSE), "KDNVisUtil::GetSelectedRepNodes");
    // A failed reduction is raised: the activation reports it and ends the
    // command.
    KDN_CHECK_HR_THROW(
        KDNRepTreeUtil::FilterForUniquePdmNodes2(SelectedRepNodes, &m_PdmNodeList, nullptr, nullptr, nullptr),
        "KDNRepTreeUtil::FilterForUniquePdmNodes2");
  }
  if (m_PdmNodeList.Size() != 1) {
    KDNCommandNotices::Show(KDNMessageUtil::NoMultiSelectInformation());
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  const KDNINodeAttributes_var spINodeAttributes(m_PdmNodeList[1]);
  KDN_CHECK_VAR(spINodeAttributes);
  // The result class is asked before the server runs the function: a
  // session without it must not run it for nothing. Its failure (the
  // message naming the missing setting) ends the command.
  CATUnicodeString usResultClassAttribute;
  const HRESULT hrAttribute =
      KDNPdmSessionUtil::GetPdmSessionStringAttribute("ExecuteResultClassAttribute", &usResultClassAttribute, TRUE);
  if (FAILED(hrAttribute)) return hrAttribute;

  KDNICommunicationServices_var spICommunicationServices;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATIDOMDocument_var spIDOMDocument;
  KDN_CHECK_HR(spICommunicationServices->Execute(spINodeAttributes, KDNDialogObjContainer(), &spIDOMDocument),
               "spICommunicationServices->Execute");
  CATListValCATBaseUnknown_var ReadNodes;
  KDN_CHECK_HR(KDNPdmGraphUtil::UpdatePdmGraph(spIDOMDocument, &ReadNodes, nullptr), "KDNPdmGraphUtil::UpdatePdmGraph");
  KDN_CHECK_HR(KDNUserInterfaceUtil::UpdateAllKdnWindows(true, false, ""), "KDNUserInterfaceUtil::UpdateAllKdnWindows");
  // The class of the results, as the executed object holds it after the
  // answer was read.
  CATUnicodeString usResultClass;
  if (FAILED(spINodeAttributes->GetStringAttributeValue(usResultClassAttribute, &usResultClass, TRUE, FALSE)))
    CATError::CATCleanLastError();
  KDN_TRACE("'", KDNTraceUtil::GetNodeString(m_PdmNodeList[1]), "', result class '", usResultClass, "'");

  // The answer's nodes are this action's: the result window shows them.
  KDN_CHECK_HR(KDNGlobVarsUtil::IncActionIndex(), "KDNGlobVarsUtil::IncActionIndex");
  for (int i = 1; i <= ReadNodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNode(ReadNodes[i]);
    KDN_CHECK_VAR(spIPdmNode);
    KDN_CHECK_HR(spIPdmNode->RedrawRepNodes(FALSE), "spIPdmNode->RedrawRepNodes");
    KDN_CHECK_HR(KDNPdmGraphUtil::SetCurrentActionIndex(&spIPdmNode), "KDNPdmGraphUtil::SetCurrentActionIndex");
  }
  KDNIRepNodeCont_var spIRepNodeCont;
  KDN_CHECK_HR(KDNDocUtil::CreateRepNodeContainer(&spIRepNodeCont), "KDNDocUtil::CreateRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  CATListValCATBaseUnknown_var NewRelRepNodes, NewObjRepNodes;
  KDN_CHECK_HR(spIRepNodeCont->UpdateAllRepTrees(TRUE, FALSE, nullptr, &NewRelRepNodes, &NewObjRepNodes, TRUE),
               "spIRepNodeCont->UpdateAllRepTrees");

  const KDNIPdmNode_var spIPdmNodeExecuted(m_PdmNodeList[1]);
  KDN_CHECK_VAR(spIPdmNodeExecuted);
  CATUnicodeString usTitle, usClassName;
  if (SUCCEEDED(KDNSchemaUtil::GetNlsClassName(spIPdmNodeExecuted, &usClassName))) usTitle = usClassName;
  CATListValCATBaseUnknown_var RepNodes;
  if (SUCCEEDED(spIPdmNodeExecuted->GetRepNodes(&RepNodes, KDNIRepNodeCont_var())) && RepNodes.Size() > 0) {
    const KDNIRepNode_var spIRepNodeFirst(RepNodes[1]);
    CATUnicodeString usDisplay;
    if (!!spIRepNodeFirst && SUCCEEDED(spIRepNodeFirst->GetDisplayString(&usDisplay, FALSE)))
      usTitle += CATUnicodeString("  -  ") + usDisplay;
  }
  CATError::CATCleanLastError();

  KDNQueryExpandDialog* pDialog = new (std::nothrow) KDNQueryExpandDialog();
  KDN_CHECK_ASSERT(pDialog != NULL);
  pDialog->Build(usResultClass, NewObjRepNodes, usTitle);
  pDialog->SetVisibility(2);
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
