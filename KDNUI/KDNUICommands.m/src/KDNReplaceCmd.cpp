// The replace command: one product selected in CATIA, then the query
// dialog for replacing it.

#include "KDNReplaceCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNInsertCmd.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNQueryForInsertDialog.h"
#include "KDNUserInterfaceUtil.h"

// Opens the query dialog in replace mode for the product selected in CATIA, offering it the
// superseding object where one is known. Execute first follows the chain from product to PDM node
// to superseding key to node in the session's graph, and a gap in that data merely leaves the
// handle null. It then resolves the selected product's reference, sets up the dialog and shows it.
// The command asks for its own destruction at the end, so the dialog carries on without it.
CATCommand* fctCreateKDNReplaceCmd(void*) { return new (std::nothrow) KDNReplaceCmd(); }
CATImplementCommandCreation(KDNReplaceCmd);

KDNReplaceCmd::KDNReplaceCmd() : KDNCmd("KDNReplaceCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNReplaceCmd::KDNReplaceCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNReplaceCmd::~KDNReplaceCmd() { KDN_DEBUG_SCOPE("KDNReplaceCmd::~KDNReplaceCmd"); }

HRESULT KDNReplaceCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNReplaceCmd::Execute");
  // Stays null unless each step below succeeds, and is passed to the dialog either way.
  KDNIPdmNode_var spIPdmNodeOnSuperseding;
  if (KDNPdmSessionUtil::EnableDuplicateSupersede()) {
    CATIProduct_var spIProduct;
    KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedPsnNode(&spIProduct), "KDNUserInterfaceUtil::GetSelectedPsnNode");
    KDNILinkToKdn_var spILinkToKdn(spIProduct);
    KDN_CHECK_VAR(spILinkToKdn);
    // The object of the product (for an instance the object below its
    // relation): it names the object that supersedes it.
    CATBoolean bExists = FALSE;
    KDNIPdmObjNode_var spIPdmObjNodeOnProduct;
    // The result is kept rather than checked at once, because a product without a PDM node can
    // still be replaced; it just has no superseding object to offer.
    const HRESULT hrNode = spILinkToKdn->ProdStrucPdmNodeExists(&bExists, nullptr, &spIPdmObjNodeOnProduct);
    const KDNIPdmNode_var spIPdmNodeOnProduct(spIPdmObjNodeOnProduct);
    if (FAILED(hrNode)) {
      KDN_TRACE("no PDM node of the selected product");
      KDNErrorUtil::ForgetError(hrNode);
    }
    CATUnicodeString usSupersedingKey;
    CATBoolean bKeyExists = FALSE;
    // A successful call is not enough: the node must also be reported as existing and the handle
    // must be set before the key is read.
    if (SUCCEEDED(hrNode) && bExists && spIPdmNodeOnProduct != NULL_var) {
      const HRESULT hrKey =
          spIPdmNodeOnProduct->GetKdnInfoAttr("KdnSupersededByObject", &usSupersedingKey, FALSE, &bKeyExists, FALSE);
      if (FAILED(hrKey)) {
        KDNErrorUtil::ForgetError(hrKey);
        // A failed read counts as no key, so the lookup below is skipped whatever the call left in
        // the flag.
        bKeyExists = FALSE;
      }
    }
    // The key read names the superseding object when the session's graph
    // holds it (an empty key names none).
    if (bKeyExists) {
      KDNIPdmNodeCont_var spIPdmNodeCont;
      KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
                   "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
      KDN_CHECK_VAR(spIPdmNodeCont);
      CATBoolean bFound = FALSE;
      KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(usSupersedingKey, &spIPdmNodeOnSuperseding, &bFound),
                   "spIPdmNodeCont->GetPdmNodeByKey");
      // Not finding the key is no error. The handle is cleared so that the dialog gets either a
      // node that was found or null.
      if (!bFound) spIPdmNodeOnSuperseding = NULL_var;
    }
  }
  CATIProduct_var spIProductOnSelected;
  // Read again because the product above lives just inside the optional branch; this one is needed
  // whether or not superseding is enabled.
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedPsnNode(&spIProductOnSelected),
               "KDNUserInterfaceUtil::GetSelectedPsnNode");
  CATIProduct_var spIProductOnReference;
  KDN_CHECK_HR_TRACE(
      KDNPsnTreeUtil::GetReferencePsnNode(spIProductOnSelected, &spIProductOnReference, TRUE, TRUE, FALSE),
      "KDNPsnTreeUtil::GetReferencePsnNode");

  KDNQueryForInsertDialog* pDialog =
      new (std::nothrow) KDNQueryForInsertDialog("KDNQueryForInsertDialog", KDNInsertCmd::GetDialogStyle());
  KDN_CHECK_ASSERT(pDialog != NULL);
  // The mode and the superseding node are handed over before Build runs.
  pDialog->SetInsertReplace(KDN_INSERTREPLACE_REPLACE);
  pDialog->SetSupersedingPdmNode(spIPdmNodeOnSuperseding);
  // A failed build is shown by the dialog, which ends itself.
  if (FAILED(pDialog->Build())) {
    RequestDelayedDestruction();
    return E_FAIL;
  }
  // Reached after a successful build only, so a dialog that is ending itself is not shown.
  pDialog->SetVisibility(CATDlgShow);
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
