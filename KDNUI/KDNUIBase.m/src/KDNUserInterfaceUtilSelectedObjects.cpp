// What the user has selected, as products or as tree nodes of a PDM window,
// and the duplicate tests by which selected objects become one record each.

#include "CATIPrtPart.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

HRESULT KDNUserInterfaceUtil::GetSelectedPsnNode(CATIProduct_var* pspIProduct) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetSelectedPsnNode");
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  CATBaseUnknown_var spSelected;
  // The query's own error (several selected) is handed on as it is.
  KDN_CHECK_HR(GetSelectedNode(IID_CATIProduct, &spSelected), "GetSelectedNode");
  const CATIProduct_var spIProduct(spSelected);
  KDN_CHECK_VAR(spIProduct);
  *pspIProduct = spIProduct;
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::GetSelectedRepNode(KDNIRepNode_var* pspIRepNode) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetSelectedRepNode");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  CATBaseUnknown_var spSelected;
  KDN_CHECK_HR(GetSelectedNode(IID_KDNIRepNode, &spSelected), "GetSelectedNode");
  const KDNIRepNode_var spIRepNode(spSelected);
  KDN_CHECK_VAR(spIRepNode);
  *pspIRepNode = spIRepNode;
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::GetSelectedPsnNodes(CATListValCATBaseUnknown_var* pSelectedPsnNodes) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetSelectedPsnNodes");
  KDN_CHECK_ASSERT(pSelectedPsnNodes != NULL);
  pSelectedPsnNodes->RemoveAll();
  HRESULT hr = GetSelectedNodes(IID_CATIProduct, pSelectedPsnNodes);
  if (FAILED(hr)) {
    // No window or no editor: nothing is selected.
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNUserInterfaceUtil::GetSelectedPsnNodes -> no nodes selected");
    KDN_RETURN_OK;
  }
  CATListValCATBaseUnknown_var SelectedParts;
  KDN_CHECK_HR(GetSelectedNodes(IID_CATIPrtPart, &SelectedParts), "GetSelectedNodes");
  for (int i = 1; i <= SelectedParts.Size(); i++) {
    const CATIPrtPart_var spIPrtPart(SelectedParts[i]);
    KDN_CHECK_VAR(spIPrtPart);
    const CATIProduct_var spIProductOfPart(spIPrtPart->GetProduct());
    KDN_CHECK_VAR(spIProductOfPart);
    pSelectedPsnNodes->Append(spIProductOfPart);
  }
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::GetSelectedRepNodes(CATListValCATBaseUnknown_var* pSelectedRepNodes,
                                                  const bool& bOnlyPdmObjNodes) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetSelectedRepNodes");
  KDN_CHECK_ASSERT(pSelectedRepNodes != NULL);
  KDN_CHECK_HR(KDNVisUtil::GetSelectedRepNodes(pSelectedRepNodes, bOnlyPdmObjNodes ? TRUE : FALSE, FALSE),
               "GetSelectedNodes");
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::IsAlreadyInList(const CATListValKDNSelectedNodeInfo& SelectedNodes,
                                              const CATIProduct_var& spIProduct, bool* pbIsAlreadyInList) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::IsAlreadyInList");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pbIsAlreadyInList != NULL);
  unsigned char bFound = FALSE;
  KDN_CHECK_HR(KDNVisUtil::IsAlreadyInList(SelectedNodes, spIProduct, &bFound), "KDNVisUtil::IsAlreadyInList");
  *pbIsAlreadyInList = bFound != FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::IsAlreadyInList(const CATListValKDNSelectedNodeInfo& SelectedNodes,
                                              const KDNIRepNode_var& spIRepNode, bool* pbIsAlreadyInList,
                                              int* piPosition) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::IsAlreadyInList");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pbIsAlreadyInList != NULL);
  KDN_CHECK_ASSERT(piPosition != NULL);
  unsigned char bFound = FALSE;
  KDN_CHECK_HR(KDNVisUtil::IsAlreadyInList(SelectedNodes, spIRepNode, &bFound, piPosition),
               "KDNVisUtil::IsAlreadyInList");
  *pbIsAlreadyInList = bFound != FALSE;
  KDN_RETURN_OK;
}
