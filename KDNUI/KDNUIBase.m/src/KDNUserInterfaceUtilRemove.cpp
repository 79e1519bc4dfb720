// Deleting PDM objects (or their newest file) on the server and setting
// configuration information on relations, with the session's graph, trees
// and windows brought up to date; replacing a product instance by what a
// PDM window's node stands for.

#include "CATError.h"
#include "KDNCommUtil.h"
#include "KDNLoadAllStructureCmd.h"
#include "KDNOpenCmd.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNodeCont.h"
#include "KDNPdmSessionUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

// RemovePdmNode and SetConfigInfoToRelations follow one pattern: send the request to the server,
// merge the XML answer into the session's global PDM graph, then show the collected messages. The
// server call comes first because the graph is updated from its answer. RemovePdmNode goes on to
// refresh the tree node containers and the windows. ReplacePsnInstanceNode works differently: it
// chooses a load command by the context actions of the PDM object, puts it in replace mode for the
// given instance and runs it.
HRESULT KDNUserInterfaceUtil::RemovePdmNode(KDNIPdmNode_var* pspIPdmNode, unsigned char bDeleteNewestFileOnly) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::RemovePdmNode");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  CATListValCATBaseUnknown_var PdmNodes;
  // The communication services take lists, so the single node is wrapped in a list of one.
  PdmNodes.Append(*pspIPdmNode);
  KDNICommunicationServices_var spICommunicationServices;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  if (bDeleteNewestFileOnly)
    KDN_CHECK_HR(spICommunicationServices->DeleteNewestFileOfBusinessObject(PdmNodes, &spIDOMDocumentOnResponse),
                 "spICommunicationServices->DeleteNewestFileOfBusinessObject");
  else
    KDN_CHECK_HR(spICommunicationServices->Delete(PdmNodes, &spIDOMDocumentOnResponse),
                 "spICommunicationServices->Delete");

  // The server has deleted: the failures from here on are returned to the
  // caller, which reports them; nothing is undone.
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  // The two null pointers stand where ReviseInPlace passes lists for the object and relation nodes
  // read; they are not needed here.
  KDN_CHECK_HR(spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentOnResponse, nullptr, nullptr, "function", FALSE, TRUE),
               "spIPdmNodeCont->UpdatePdmGraph");
  // The graph is updated first, then the containers built on it, then the windows that show them.
  // In another order the windows would be refreshed from data that still holds the deleted object.
  KDN_CHECK_HR(spIPdmNodeCont->UpdateAllRepNodeContainers(TRUE, FALSE), "spIPdmNodeCont->UpdateAllRepNodeContainers");
  KDN_CHECK_HR(UpdateAllKdnWindows(true, false, ""), "UpdateAllKdnWindows");
  // The refresh of the CATIA product windows depends on a session setting. Its failure, like that
  // of the message list below, is only traced, since the deletion and the update of the graph are
  // already done.
  if (KDNPdmSessionUtil::GetRefreshPsnTreeAfterAction())
    KDN_CHECK_HR_TRACE(KDNVisUtil::RefreshAllCatProductWindows(), "KDNVisUtil::RefreshAllCatProductWindows");
  KDN_CHECK_HR_TRACE(ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
  KDN_RETURN_OK;
}

// Only the graph is brought up to date explicitly: unlike RemovePdmNode, this calls no refresh of
// containers or windows. The configuration node is passed on unchecked, so whether it may be null
// is up to the communication services.
HRESULT KDNUserInterfaceUtil::SetConfigInfoToRelations(const CATListValCATBaseUnknown_var& PdmRelations,
                                                       const CATUnicodeString& usConfigAction,
                                                       const KDNIPdmObjNode_var& spIPdmObjNodeOnConfig) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::SetConfigInfoToRelations");
  KDNICommunicationServices_var spICommunicationServices;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  KDN_CHECK_HR(spICommunicationServices->SetConfigInfoToRelations(PdmRelations, usConfigAction, spIPdmObjNodeOnConfig,
                                                                  &spIDOMDocumentOnResponse),
               "spICommunicationServices->SetConfigInfoToRelations");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  KDN_CHECK_HR(spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentOnResponse, nullptr, nullptr, "function", FALSE, TRUE),
               "spIPdmNodeCont->UpdatePdmGraph");
  KDN_CHECK_HR_TRACE(ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
  KDN_RETURN_OK;
}

// Errors reach the caller in two ways. What goes wrong before the command exists is returned with
// its own error, such as the message for a class without a load action; what goes wrong in the
// command itself comes back as a bare E_FAIL.
HRESULT KDNUserInterfaceUtil::ReplacePsnInstanceNode(const KDNIRepNode_var& spIRepNodeOnReplacingNode,
                                                     CATIProduct_var* pspIProductOnNodeToBeReplaced,
                                                     unsigned char bReplaceFlag,
                                                     unsigned char* pbLoadFileWithLinks) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::ReplacePsnInstanceNode");
  KDN_CHECK_VAR(spIRepNodeOnReplacingNode);
  KDN_CHECK_ASSERT(pspIProductOnNodeToBeReplaced != NULL);
  // The method works on its own handle, which holds the instance for the whole load, even if the
  // caller's handle is changed meanwhile.
  const CATIProduct_var spIProductOnInstance(*pspIProductOnNodeToBeReplaced);
  KDN_CHECK_VAR(spIProductOnInstance);
  // IsReference has to fail, because only an instance can be replaced; a reference product is
  // turned away here.
  KDN_CHECK_ASSERT(FAILED(spIProductOnInstance->IsReference()));

  CATIProduct_var spIProductOnReference;
  const HRESULT hrReference =
      KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnInstance, &spIProductOnReference, TRUE, FALSE, FALSE);
  // A reference that cannot be loaded does not stop the replacement. The error is forgotten so
  // that it is not taken for one of the later steps, and the name is fetched just for the trace.
  if (FAILED(hrReference) || spIProductOnReference == NULL_var) {
    KDNErrorUtil::ForgetError(hrReference);
    CATUnicodeString usInstanceName;
    if (FAILED(spIProductOnInstance->GetPrdInstanceName(usInstanceName))) usInstanceName = "?";
    KDN_TRACE("KDNUserInterfaceUtil::ReplacePsnInstanceNode -> could not load reference node of '", usInstanceName,
              "'");
  }

  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(spIRepNodeOnReplacingNode->GetPdmNode(&spIPdmNode, FALSE, NULL), "spIRepNodeOnReplacingNode->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNode);

  // The command by the object's context actions: a structure where the
  // object has one, else its file.
  unsigned char bHasLoadStructure = FALSE;
  // A failure here ends the call, while a failure of the "Open" query below counts as "not
  // allowed" and leads to the message for the user.
  KDN_CHECK_HR(KDNSchemaUtil::HasContextAction(spIPdmNode, "LoadStructure", &bHasLoadStructure),
               "KDNSchemaUtil::HasContextAction");
  unsigned char bHasOpen = FALSE;
  // "Open" is asked for only when there is no structure to load, so an object with both actions
  // gets the structure command.
  if (!bHasLoadStructure) {
    const HRESULT hrOpen = KDNSchemaUtil::HasContextAction(spIPdmNode, "Open", &bHasOpen);
    if (FAILED(hrOpen)) {
      KDNErrorUtil::ForgetError(hrOpen);
      bHasOpen = FALSE;
    }
  }
  // The pointer stays NULL when neither action is present, and the block below relies on that.
  KDNLoadCmd* pLoadCmd = NULL;
  if (bHasLoadStructure)
    pLoadCmd = new KDNLoadAllStructureCmd(spIRepNodeOnReplacingNode, FALSE, FALSE, "KDNLoadAllStructureCmd", NULL,
                                          KDNILoadCtx_var(), FALSE, FALSE);
  else if (bHasOpen)
    pLoadCmd = new KDNOpenCmd(spIRepNodeOnReplacingNode, FALSE, NULL, NULL, "KDNOpenCmd", KDNILoadCtx_var(), FALSE,
                              FALSE);
  if (pLoadCmd == NULL) {
    // The schema lets the object's class neither load a structure nor open
    // a file: the user learns which class, rather than an internal error.
    CATUnicodeString usClass;
    if (FAILED(spIPdmNode->GetPdmClass(&usClass))) usClass = "?";
    // Clears an error that GetPdmClass may have left, so that the one raised next is the only one
    // pending.
    CATError::CATCleanLastError();
    KDNError* pNoLoad = new KDNError("KDNUserInterfaceUtil.ReplaceWithoutLoadAction", "KDNUserMessages");
    pNoLoad->SetNLSParameters(1, usClass);
    KDN_RETURN_ERROR(pNoLoad);
  }

  // From here on the command is ended whatever happens.
  HRESULT hr = S_OK;
  // The pointer allows three cases: NULL leaves the command's own setting alone, otherwise the
  // TRUE or FALSE it points to is applied. It has to be set before Execute.
  if (pbLoadFileWithLinks) pLoadCmd->SetLoadFileWithLinks(*pbLoadFileWithLinks);
  // The replace mode must be set before Execute. If it cannot be set, the command is not run at
  // all, since it would load without replacing anything.
  hr = pLoadCmd->SetReplaceMode(spIProductOnInstance, bReplaceFlag);
  if (SUCCEEDED(hr)) {
    KDN_TRACE("KDNUserInterfaceUtil::ReplacePsnInstanceNode -> starting ...");
    hr = pLoadCmd->Execute();
    KDN_TRACE("KDNUserInterfaceUtil::ReplacePsnInstanceNode -> ... finishing");
  }
  // Reached after success and failure alike. The command is not deleted directly: CATIA destroys
  // it later, when it is no longer being processed.
  pLoadCmd->RequestDelayedDestruction();
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return E_FAIL;
  }
  KDN_RETURN_OK;
}
