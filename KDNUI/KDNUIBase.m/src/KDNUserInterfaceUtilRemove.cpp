// Deleting PDM objects (or their newest file) on the server and setting
// configuration information on relations, with the session's graph, trees
// and windows brought up to date.

#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNodeCont.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

HRESULT KDNUserInterfaceUtil::RemovePdmNode(KDNIPdmNode_var* pspIPdmNode, unsigned char bDeleteNewestFileOnly) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::RemovePdmNode");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  CATListValCATBaseUnknown_var PdmNodes;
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
  KDN_CHECK_HR(KDNPdmGraphUtil::UpdatePdmGraph(spIDOMDocumentOnResponse, nullptr, nullptr, &spIPdmNodeCont),
               "KDNPdmGraphUtil::UpdatePdmGraph");
  KDN_CHECK_HR(spIPdmNodeCont->UpdateAllRepNodeContainers(TRUE, FALSE), "spIPdmNodeCont->UpdateAllRepNodeContainers");
  KDN_CHECK_HR(UpdateAllKdnWindows(true, false, ""), "UpdateAllKdnWindows");
  if (KDNPdmSessionUtil::GetRefreshPsnTreeAfterAction())
    KDN_CHECK_HR_TRACE(KDNVisUtil::RefreshAllCatProductWindows(), "KDNVisUtil::RefreshAllCatProductWindows");
  KDN_CHECK_HR_TRACE(ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
  KDN_RETURN_OK;
}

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
  KDN_CHECK_HR(KDNPdmGraphUtil::UpdatePdmGraph(spIDOMDocumentOnResponse, nullptr, nullptr),
               "KDNPdmGraphUtil::UpdatePdmGraph");
  KDN_CHECK_HR_TRACE(ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
  KDN_RETURN_OK;
}
