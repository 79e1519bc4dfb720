// A product instance of the CATIA structure replaced by what a tree node of
// a PDM window stands for, through a load in replace mode.

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNLoadAllStructureCmd.h"
#include "KDNOpenCmd.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

// Checks that the given product is an instance, chooses between loading a structure and opening a
// file by the context actions of the replacing node's PDM object, and runs the chosen command in
// replace mode. The structure command wins when both actions are present. The command is made here
// and must be ended here, so each way out after its creation first requests its delayed
// destruction.
HRESULT KDNUserInterfaceUtil::ReplacePsnInstanceNode(const KDNIRepNode_var& spIRepNodeOnReplacingNode,
                                                     CATIProduct_var* pspIProductOnNodeToBeReplaced,
                                                     unsigned char bReplaceFlag, unsigned char* pbLoadFileWithLinks) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::ReplacePsnInstanceNode");
  KDN_CHECK_VAR(spIRepNodeOnReplacingNode);
  KDN_CHECK_ASSERT(pspIProductOnNodeToBeReplaced != NULL);
  KDN_CHECK_VAR(*pspIProductOnNodeToBeReplaced);
  const CATIProduct_var spIProduct = *pspIProductOnNodeToBeReplaced;
  KDN_CHECK_VAR(spIProduct);
  // Exactly E_FAIL is expected: success means a reference, and any other failure code is turned
  // away as well.
  KDN_CHECK_ASSERT(spIProduct->IsReference() == E_FAIL);
  CATIProduct_var spIProductOnReference;
  HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProduct, &spIProductOnReference, TRUE, FALSE, FALSE);
  if (FAILED(hr) || !spIProductOnReference) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNUserInterfaceUtil::ReplacePsnInstanceNode -> could not load reference node of '",
                   KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIProduct)), "'");
  }
  KDNIPdmNode_var spIPdmNode;
  hr = spIRepNodeOnReplacingNode->GetPdmNode(&spIPdmNode, TRUE, nullptr);
  KDN_CHECK_HR(hr, "spIRepNodeOnReplacingNode->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNode);

  KDNLoadCmd* pLoadCmd = nullptr;
  unsigned char bLoadStructure = FALSE;
  hr = KDNSchemaUtil::HasContextAction(spIPdmNode, "LoadStructure", &bLoadStructure);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::HasContextAction");
  if (bLoadStructure) {
    pLoadCmd = new KDNLoadAllStructureCmd(spIRepNodeOnReplacingNode, FALSE, FALSE, "KDNLoadAllStructureCmd", nullptr,
                                          KDNILoadCtx_var(), FALSE, FALSE);
  } else {
    unsigned char bOpen = FALSE;
    hr = KDNSchemaUtil::HasContextAction(spIPdmNode, "Open", &bOpen);
    // The error is forgotten before hr is tested; hr keeps its value, and a failed query simply
    // counts as no "Open" action.
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && bOpen)
      pLoadCmd = new KDNOpenCmd(spIRepNodeOnReplacingNode, FALSE, nullptr, nullptr, "KDNOpenCmd", KDNILoadCtx_var(),
                                FALSE, FALSE);
  }
  // With neither action there is no command, and the call ends here.
  KDN_CHECK_ASSERT(pLoadCmd != NULL);
  if (pbLoadFileWithLinks) pLoadCmd->SetLoadFileWithLinks(*pbLoadFileWithLinks);
  hr = pLoadCmd->SetReplaceMode(spIProduct, bReplaceFlag);
  if (FAILED(hr)) {
    // The check below leaves the method, so the destruction has to be requested before it.
    pLoadCmd->RequestDelayedDestruction();
    KDN_CHECK_HR(hr, "pLoadCmd->SetReplaceMode");
  }
  KDN_TRACE_LINE("KDNUserInterfaceUtil::ReplacePsnInstanceNode -> starting ...");
  // The result is kept until the command has been ended; only then does a failure return.
  const HRESULT hrExecute = pLoadCmd->Execute();
  pLoadCmd->RequestDelayedDestruction();
  KDN_TRACE_LINE("KDNUserInterfaceUtil::ReplacePsnInstanceNode -> ... finishing");
  if (FAILED(hrExecute)) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}
