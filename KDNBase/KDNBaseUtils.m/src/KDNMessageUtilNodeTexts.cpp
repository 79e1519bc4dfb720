// User messages: the texts that stand for products, PDM nodes and tree nodes
// of PDM windows in message parameters.

#include "KDNMessageUtil.h"

#include "CATErrorMacros.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"

// The text is built in a local variable and handed over at the very end, so after any raised check
// the caller's string keeps its old content. Callers should set it beforehand, as no result tells
// them of a failure. For part number "P100" and instance "P100.1" the text is "P100 ( P100.1 )",
// without instance name just "P100".
void KDNMessageUtil::PsnNodeToString(const CATIProduct_var& spIProduct, CATUnicodeString* pusPsnNodeString,
                                     unsigned char bWithInstanceName) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::PsnNodeToString");
  CATTry {
    CATIProduct_var spIProductOnPsnNode(spIProduct);
    KDN_CHECK_VAR_THROW(spIProductOnPsnNode);
    KDN_CHECK_ASSERT_THROW(pusPsnNodeString != NULL);
    CATUnicodeString usText = spIProductOnPsnNode->GetPartNumber();
    if (bWithInstanceName) {
      KDNIPsnNode_var spIPsnNode(spIProductOnPsnNode);
      KDN_CHECK_VAR_THROW(spIPsnNode);
      // The instance name as the product data gives it: inside a component it
      // carries the component levels up to the father.
      CATUnicodeString usInstanceName;
      // A failed instance name is tolerated, unlike a missing KDNIPsnNode interface: the brackets
      // stay with nothing between them, as in "P100 (  )".
      if (FAILED(spIPsnNode->GetInstanceName(&usInstanceName, NULL, NULL, NULL))) {
        KDN_TRACE_LINE("KDNMessageUtil::PsnNodeToString -> spIPsnNode->GetInstanceName !");
        usInstanceName = "";
      }
      usText.Append(" ( ");
      usText.Append(usInstanceName);
      usText.Append(" )");
    }
    *pusPsnNodeString = usText;
  }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE("KDNMessageUtil::PsnNodeToString !");
    if (pError) pError->Release();
  }
  CATEndTry;
}

// The list is cleared first, then filled in the order of the nodes up to the first one that fails.
// If the third of five nodes has no description, two texts remain and the result is still OK, so a
// caller who must know compares the sizes.
HRESULT KDNMessageUtil::PdmNodesToStrings(const CATListValCATBaseUnknown_var& iNodes,
                                          CATListValCATUnicodeString* pNodeStrings) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::PdmNodesToStrings");
  KDN_CHECK_ASSERT(pNodeStrings != NULL);
  pNodeStrings->RemoveAll();
  CATTry {
    for (int i = 1; i <= iNodes.Size(); i++) {
      KDNIPdmNode_var spIPdmNode(iNodes[i]);
      KDN_CHECK_VAR_THROW(spIPdmNode);
      CATUnicodeString usDescription;
      KDN_CHECK_HR_THROW(spIPdmNode->GetDescriptionString(&usDescription, FALSE), "spIPdmNode->GetDescriptionString");
      pNodeStrings->Append(usDescription);
    }
  }
  CATCatch(CATError, pError) {
    // The descriptions gathered so far stay.
    KDN_TRACE_LINE("KDNMessageUtil::PdmNodesToStrings !");
    if (pError) pError->Release();
  }
  CATEndTry;
  KDN_RETURN_OK;
}

// Works in two steps: all PDM nodes are collected first, and the output is touched after that. An
// early failure therefore cannot leave a half-filled list.
HRESULT KDNMessageUtil::RepNodesToStrings(const CATListValCATBaseUnknown_var& iRepNodes,
                                          CATListValCATUnicodeString* pNodeStrings) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::RepNodesToStrings");
  KDN_CHECK_ASSERT(pNodeStrings != NULL);
  CATListValCATBaseUnknown_var PdmNodes;
  CATTry {
    for (int i = 1; i <= iRepNodes.Size(); i++) {
      KDNIRepNode_var spIRepNode(iRepNodes[i]);
      KDN_CHECK_VAR_THROW(spIRepNode);
      KDNIPdmNode_var spIPdmNode;
      KDN_CHECK_HR_THROW(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL), "spIRepNode->GetPdmNode");
      KDN_CHECK_VAR_THROW(spIPdmNode);
      PdmNodes.Append(spIPdmNode);
    }
  }
  CATCatch(CATError, pError) {
    // One tree node without its PDM node leaves the output as it was.
    KDN_TRACE_LINE("KDNMessageUtil::RepNodesToStrings !");
    if (pError) pError->Release();
    KDN_RETURN_OK;
  }
  CATEndTry;
  // Reached when each tree node has given its PDM node. From here the rules of PdmNodesToStrings
  // hold: it clears the output and may stop early.
  return PdmNodesToStrings(PdmNodes, pNodeStrings);
}
