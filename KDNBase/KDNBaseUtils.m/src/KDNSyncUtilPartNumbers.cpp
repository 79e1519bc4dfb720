// Part-number checks of the tree synchronisation: a CATProduct that still
// carries the part number of the CATProduct template takes the one PDM knows,
// and a product with its father's part number is reported to the user.

#include "KDNSyncUtil.h"

#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

// Both checks compare part numbers around one product node and treat a missing counterpart as
// nothing to do. CheckPsnNodePartNumber gathers the template number, the PDM number and the
// current number in that order, leaving with success as soon as one rules out a change, and then
// writes through KDNIPsnNode. CheckParentPartNumber changes nothing in the tree; it only adds a
// warning to the info list dialog.
HRESULT KDNSyncUtil::CheckPsnNodePartNumber(KDNIRepNode_var spIRepNode, CATIProduct_var* pspIProduct,
                                            unsigned char bForce) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::CheckPsnNodePartNumber");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  KDN_CHECK_VAR(*pspIProduct);

  const CATUnicodeString usTemplatePartNumber = KDNSchemaUtil::GetCatPrdTemplPartNumber();
  if (usTemplatePartNumber.IsNull()) KDN_RETURN_OK;

  KDNIPdmNode_var spIPdmNode;
  // A failure is only traced here; the null test on the node decides whether the check goes on.
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR_TRACE(hr, "KDNIRepNode::GetPdmNode");
  if (!spIPdmNode) KDN_RETURN_OK;

  CATUnicodeString usPdmPartNumber;
  hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPdmPartNumber, FALSE, TRUE);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    KDN_RETURN_OK;
  }
  if (usPdmPartNumber.IsNull()) KDN_RETURN_OK;

  const CATUnicodeString usCurrentPartNumber = (*pspIProduct)->GetPartNumber();
  if (usCurrentPartNumber == usPdmPartNumber) KDN_RETURN_OK;
  // A template of "*" matches any current number. With template "Product1" and PDM number "A-100",
  // a product named "Product1" is renamed and one named "B-7" is kept; with "*" both are renamed.
  if (usTemplatePartNumber != "*" && usCurrentPartNumber != usTemplatePartNumber) KDN_RETURN_OK;

  KDNIPsnNode_var spIPsnNode(*pspIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATUnicodeString usPsnNodeType;
  hr = spIPsnNode->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNIPsnNode::GetPsnNodeType");
    KDN_RETURN_OK;
  }
  // bForce lifts the restriction to CATProduct nodes, not the template test above.
  if (!bForce && usPsnNodeType != usCATPRODUCT) KDN_RETURN_OK;

  KDN_TRACE("changing CATIA part number from '", usCurrentPartNumber, "' ('",
            KDNTraceUtil::GetNodeString(*pspIProduct), "') to '", usPdmPartNumber, "' ('",
            KDNTraceUtil::GetNodeString(spIPdmNode), "')");
  hr = spIPsnNode->SetCatiaPartNumber(usPdmPartNumber, FALSE);
  KDN_CHECK_HR_TRACE(hr, "KDNIPsnNode::SetCatiaPartNumber");
  KDN_RETURN_OK;
}

HRESULT KDNSyncUtil::CheckParentPartNumber(const CATIProduct_var& spIProduct, const KDNIRepNode_var& spIRepNode) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::CheckParentPartNumber");
  KDN_CHECK_VAR(spIProduct);
  KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);

  // The next ancestor without a special behaviour, as it is (no reference).
  CATIProduct_var spIProductOnFather;
  const HRESULT hr = spIPsnNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
  // Having no father is a normal outcome, so the error is dropped and the check passes.
  if (FAILED(hr) || !spIProductOnFather) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  const CATUnicodeString usFatherPartNumber = spIProductOnFather->GetPartNumber();
  const CATUnicodeString usPartNumber = spIProduct->GetPartNumber();
  // Two empty numbers do not count as equal, and without a rep node there is nothing to name in
  // the warning.
  if (!usPartNumber.IsNull() && usPartNumber == usFatherPartNumber && !!spIRepNode) {
    CATError* pWarning =
        KDNMessageUtil::PartNumberEqualToParentPartNumberWarning(usPartNumber, KDNTraceUtil::GetNodeString(spIRepNode));
    (void)KDNGlobVarsUtil::AddMessageToInfoListDialog(pWarning, TRUE);
  }
  KDN_RETURN_OK;
}
