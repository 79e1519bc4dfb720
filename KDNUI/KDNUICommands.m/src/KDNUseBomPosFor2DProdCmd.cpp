// The use-BOM-positions-for-a-2D-product command: the selected product, its
// PDM file object, the 2D check and the hand-over to the dialog.

#include <new>

#include "KDNUseBomPosFor2DProdCmd.h"

#include "CATCommandCreation.h"
#include "CATIProduct.h"
#include "KDNCommandNotices.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNUseBomPosFor2DProdDialog.h"
#include "KDNUserInterfaceUtil.h"

KDNUseBomPosFor2DProdCmd::KDNUseBomPosFor2DProdCmd() : KDNCmd("KDNUseBomPosFor2DProdCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNUseBomPosFor2DProdCmd::KDNUseBomPosFor2DProdCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNUseBomPosFor2DProdCmd::~KDNUseBomPosFor2DProdCmd() = default;

CATCommand* fctCreateKDNUseBomPosFor2DProdCmd(void*) { return new (std::nothrow) KDNUseBomPosFor2DProdCmd(); }
CATImplementCommandCreation(KDNUseBomPosFor2DProdCmd);

HRESULT KDNUseBomPosFor2DProdCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNUseBomPosFor2DProdCmd::Execute");
  CATIProduct_var spIProduct;
  const HRESULT hrSelected = KDNUserInterfaceUtil::GetSelectedPsnNode(&spIProduct);
  if (FAILED(hrSelected) || !spIProduct) {
    KDNErrorUtil::ForgetError(hrSelected);
    KDNCommandNotices::Show(KDNMessageUtil::MultipleNodesSelected());
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  const KDNILinkToKdn_var spILinkToKdn(spIProduct);
  if (!spILinkToKdn) {
    KDNCommandNotices::Show(KDNMessageUtil::NoExisting2DProduct(spIProduct));
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  CATBoolean bExist = FALSE;
  KDNIPdmObjNode_var spIPdmObjNodeOnFileObj;
  const HRESULT hrFile = spILinkToKdn->CorrespondingPdmNodesExist(&bExist, nullptr, nullptr, &spIPdmObjNodeOnFileObj);
  if (FAILED(hrFile)) {
    KDNErrorUtil::ForgetError(hrFile);
    KDNCommandNotices::Show(KDNMessageUtil::NoExisting2DProduct(spIProduct));
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  // A product not loaded from PDM: nothing to do.
  if (!bExist || !spIPdmObjNodeOnFileObj) {
    KDN_TRACE("no PDM file object in the session");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  if (!KDNInfoUtil::Is2DCatProduct(KDNIPdmNode_var(spIPdmObjNodeOnFileObj))) {
    KDNCommandNotices::Show(KDNMessageUtil::NoExisting2DProduct(spIProduct));
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  // The positions are compared and changed in the dialog, which lives on
  // by itself; the command ends.
  KDNUseBomPosFor2DProdDialog* pDialog = new (std::nothrow) KDNUseBomPosFor2DProdDialog();
  KDN_CHECK_ASSERT(pDialog != NULL);
  const HRESULT hr = pDialog->SetData(spIProduct, spIPdmObjNodeOnFileObj);
  if (FAILED(hr)) {
    // The dialog refused the product: it is never shown. The command stays
    // for the framework, which reports the failure.
    pDialog->RequestDelayedDestruction();
    KDN_CHECK_HR(hr, "pDialog->SetData");
  }
  pDialog->Build();
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
