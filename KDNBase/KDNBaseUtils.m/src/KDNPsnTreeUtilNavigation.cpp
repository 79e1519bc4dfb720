// Services on the CATIA product structure: the names of an instance and the
// root of a product's tree.

#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPsnNode.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

// Climbs from a product to its father through KDNIPsnNode, one step to name an instance and step
// after step to find the root. GetInstanceAttributes accepts only an instance, needs a father, and
// fills just those outputs for which the caller gave a pointer. GetPsnRootNode repeats the same
// father call with the same flags, so both methods agree on which product is the father.
HRESULT KDNPsnTreeUtil::GetInstanceAttributes(const CATIProduct_var& spIProductOnPsnInstanceNode,
                                              CATUnicodeString* pusParentPartNumber, CATUnicodeString* pusInstanceName,
                                              CATUnicodeString* pusPlainInstanceName,
                                              unsigned char* pbIsEmbeddedInstance) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetInstanceAttributes");
  KDN_CHECK_VAR(spIProductOnPsnInstanceNode);
  const HRESULT IsReference = spIProductOnPsnInstanceNode->IsReference();
  // CATIA answers E_FAIL for a product that is not a reference, so this failure code is the wanted
  // result here.
  KDN_CHECK_ASSERT(IsReference == E_FAIL);

  KDNIPsnNode_var spIPsnNodeOnInstanceNode(spIProductOnPsnInstanceNode);
  if (!spIPsnNodeOnInstanceNode)
    KDN_TRACE_LINE("KDNPsnTreeUtil::GetInstanceAttributes -> instance CATIProduct '",
                   KDNTraceUtil::GetNodeString(spIProductOnPsnInstanceNode), "' has no 'KDNIPsnNode' interface!");
  KDN_CHECK_VAR(spIPsnNodeOnInstanceNode);

  CATIProduct_var spIProductOnFather;
  KDN_CHECK_HR(spIPsnNodeOnInstanceNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE),
               "spIPsnNodeOnInstanceNode->GetFatherProduct");
  KDN_CHECK_VAR(spIProductOnFather);
  if (pusParentPartNumber) *pusParentPartNumber = spIProductOnFather->GetPartNumber();

  if (pusInstanceName || pusPlainInstanceName || pbIsEmbeddedInstance) {
    CATBoolean bIsEmbeddedInstance = FALSE;
    KDN_CHECK_HR(spIPsnNodeOnInstanceNode->GetInstanceName(pusInstanceName, pusPlainInstanceName,
                                                           pbIsEmbeddedInstance ? &bIsEmbeddedInstance : NULL,
                                                           &spIProductOnFather),
                 "spIPsnNodeOnInstanceNode->GetInstanceName");
    if (pbIsEmbeddedInstance) *pbIsEmbeddedInstance = bIsEmbeddedInstance ? 1 : 0;
  }
  KDN_RETURN_OK;
}

// Follows the fathers until there is none, until uiMaxLevels steps are done, or until
// spIProductToFind is met, and returns the last node reached. The output is therefore the true
// root only in the first case.
HRESULT KDNPsnTreeUtil::GetPsnRootNode(const CATIProduct_var& spIProduct, CATIProduct_var* pspIProductOnRoot,
                                       CATListValCATBaseUnknown_var* pPathToRoot, unsigned char bReverseOrder,
                                       const CATIProduct_var& spIProductToFind, unsigned char* pbFound,
                                       const unsigned int& uiMaxLevels) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetPsnRootNode");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pspIProductOnRoot != NULL);
  if (pbFound) *pbFound = 0;

  KDNIPsnNode_var spIPsnNodeOnCurrentNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNodeOnCurrentNode);
  if (pPathToRoot) {
    pPathToRoot->RemoveAll();
    pPathToRoot->Append(spIProduct);
  }
  CATIProduct_var spIProductOnFather;
  HRESULT hr = spIPsnNodeOnCurrentNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
  // A failed father call is the normal end of the climb and is not reported as an error. With D
  // below C below B below A and uiMaxLevels 2, the result is B. With 0 it is the start product
  // itself.
  for (unsigned int uiLevels = 0; SUCCEEDED(hr) && uiLevels < uiMaxLevels; uiLevels++) {
    spIPsnNodeOnCurrentNode = spIProductOnFather;
    KDN_CHECK_VAR(spIPsnNodeOnCurrentNode);
    if (pPathToRoot) {
      // For the climb from D to A the path reads D, C, B, A by default. In reverse order each
      // father is put at position 1, which gives A, B, C, D.
      if (bReverseOrder)
        pPathToRoot->InsertAt(1, spIProductOnFather);
      else
        pPathToRoot->Append(spIProductOnFather);
    }
    // The search works only if the caller passes both the product and pbFound. The start product
    // is not compared, only its ancestors are.
    if (!!spIProductToFind && pbFound && spIProductToFind == spIProductOnFather) {
      *pbFound = 1;
      break;
    }
    // The handle is emptied so that a call which succeeds without giving a father is caught by the
    // check at the loop's start, and the previous father is not taken twice.
    spIProductOnFather = NULL_var;
    hr = spIPsnNodeOnCurrentNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
  }
  *pspIProductOnRoot = spIPsnNodeOnCurrentNode;
  KDN_CHECK_VAR(*pspIProductOnRoot);
  KDN_RETURN_OK;
}
