// The set-synchronisation-information-to-node command: the two selected
// products and the hand-over to the dialog.

#include "KDNSetSyncInfoToNodeCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATDlgUtility.h"
#include "CATError.h"
#include "CATFrmWindow.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNSetSyncInfoDialog.h"
#include "KDNUserInterfaceUtil.h"

KDNSetSyncInfoToNodeCmd::KDNSetSyncInfoToNodeCmd() : KDNCmd("KDNSetSyncInfoToNodeCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoToNodeCmd::KDNSetSyncInfoToNodeCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNSetSyncInfoToNodeCmd::~KDNSetSyncInfoToNodeCmd() = default;

CATCommand* fctCreateKDNSetSyncInfoToNodeCmd(void*) { return new (std::nothrow) KDNSetSyncInfoToNodeCmd(); }
CATImplementCommandCreation(KDNSetSyncInfoToNodeCmd);

HRESULT KDNSetSyncInfoToNodeCmd::GetSelectedNodes(CATIProduct_var* pspIProduct,
                                                  KDNIPdmRelNode_var* pspIPdmRelNodeOnPartRel,
                                                  KDNIPdmObjNode_var* pspIPdmObjNodeOnPartObj,
                                                  KDNIPdmObjNode_var* pspIPdmObjNodeOnFileObj,
                                                  CATIProduct_var* pspIProductOnSecondNode) {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoToNodeCmd::GetSelectedNodes");
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  KDN_CHECK_ASSERT(pspIPdmRelNodeOnPartRel != NULL);
  KDN_CHECK_ASSERT(pspIPdmObjNodeOnPartObj != NULL);
  KDN_CHECK_ASSERT(pspIPdmObjNodeOnFileObj != NULL);
  KDN_CHECK_ASSERT(pspIProductOnSecondNode != NULL);
  CATListValCATBaseUnknown_var Selected;
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedPsnNodes(&Selected), "KDNUserInterfaceUtil::GetSelectedPsnNodes");
  if (Selected.Size() != 2)
    KDN_RETURN_ERROR(KDNMessageUtil::SetSyncInfoWrongNodeSelection(KDN_MESSAGE_TYPE_INFORMATION));
  struct Node {
    unsigned char bInCatia = FALSE;
    CATIProduct_var spIProduct;
    KDNIPdmRelNode_var spIPdmRelNodeOnPartRel;
    KDNIPdmObjNode_var spIPdmObjNodeOnPartObj, spIPdmObjNodeOnFileObj;
    bool FromPdm() const { return bInCatia && !!spIProduct && !!spIPdmRelNodeOnPartRel; }
  } Nodes[2];
  for (int i = 0; i < 2; i++) {
    const CATIProduct_var spIProduct(Selected[i + 1]);
    KDN_CHECK_VAR(spIProduct);
    const KDNSelectedNodeInfo Info(spIProduct);
    KDN_CHECK_HR(Info.WasSelectedInCatiaWindow(&Nodes[i].bInCatia, &Nodes[i].spIProduct,
                                               &Nodes[i].spIPdmRelNodeOnPartRel, &Nodes[i].spIPdmObjNodeOnPartObj,
                                               &Nodes[i].spIPdmObjNodeOnFileObj),
                 "KDNSelectedNodeInfo::WasSelectedInCatiaWindow");
  }
  // One node from PDM, the other a product of CATIA's alone, in either order:
  // when the first is loaded from PDM, the second must be a product without
  // a part relation; otherwise the second must be the one loaded from PDM.
  const bool bFirstFromPdm = Nodes[0].FromPdm();
  const Node& Loaded = Nodes[bFirstFromPdm ? 0 : 1];
  const Node& Other = Nodes[bFirstFromPdm ? 1 : 0];
  const bool bPair = bFirstFromPdm ? Other.bInCatia && !!Other.spIProduct && !Other.spIPdmRelNodeOnPartRel
                                   : Loaded.FromPdm();
  if (!bPair) KDN_RETURN_ERROR(KDNMessageUtil::SetSyncInfoWrongNodeSelection(KDN_MESSAGE_TYPE_INFORMATION));
  *pspIProduct = Loaded.spIProduct;
  *pspIPdmRelNodeOnPartRel = Loaded.spIPdmRelNodeOnPartRel;
  *pspIPdmObjNodeOnPartObj = Loaded.spIPdmObjNodeOnPartObj;
  *pspIPdmObjNodeOnFileObj = Loaded.spIPdmObjNodeOnFileObj;
  *pspIProductOnSecondNode = Other.spIProduct;
  KDN_RETURN_OK;
}

HRESULT KDNSetSyncInfoToNodeCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNSetSyncInfoToNodeCmd::Execute");
  CATFrmWindow* pFrmWindow = nullptr;
  const HRESULT hrWindow = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
  // A plain failure is the absence of a window; one that carries an error is
  // a failure of the look-up itself.
  if (FAILED(hrWindow)) {
    if (CATError* pWindowError = CATError::CATGetLastError(hrWindow)) {
      pWindowError->Release();
      KDN_CHECK_HR(hrWindow, "KDNDocUtil::GetCurrentFrmWindowPtr");
    }
  }
  if (FAILED(hrWindow) || !pFrmWindow) {
    // No current window: nothing to work on.
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  CATIProduct_var spIProduct, spIProductOnSecondNode;
  KDNIPdmRelNode_var spIPdmRelNodeOnPartRel;
  KDNIPdmObjNode_var spIPdmObjNodeOnPartObj, spIPdmObjNodeOnFileObj;
  KDN_CHECK_HR(GetSelectedNodes(&spIProduct, &spIPdmRelNodeOnPartRel, &spIPdmObjNodeOnPartObj,
                                &spIPdmObjNodeOnFileObj, &spIProductOnSecondNode),
               "GetSelectedNodes");
  if (!spIProduct) {
    KDN_TRACE("no product node loaded from PDM");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  CATBoolean bRefused = FALSE;
  KDN_CHECK_HR(KDNSetSyncInfoDialog::RefuseIfAlreadySet(spIProduct, &bRefused),
               "KDNSetSyncInfoDialog::RefuseIfAlreadySet");
  if (!bRefused) {
    // The dialog lives on by itself from here.
    KDNSetSyncInfoDialog* pDialog = new (std::nothrow) KDNSetSyncInfoDialog();
    KDN_CHECK_ASSERT(pDialog != NULL);
    const HRESULT hr = pDialog->SetSelectedNodeInformation(spIProduct, spIPdmRelNodeOnPartRel, spIPdmObjNodeOnPartObj,
                                                           spIPdmObjNodeOnFileObj, spIProductOnSecondNode);
    // A dialog that did not take the nodes is never shown.
    if (FAILED(hr)) pDialog->RequestDelayedDestruction();
    KDN_CHECK_HR(hr, "pDialog->SetSelectedNodeInformation");
    if (SUCCEEDED(pDialog->Build())) pDialog->SetVisibility(CATDlgShow);
  }
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
