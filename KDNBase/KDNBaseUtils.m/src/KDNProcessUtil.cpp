// The products and resources of a CATProcess document.

#include "KDNProcessUtil.h"

#include <memory>

#include "CATDocument.h"
#include "CATIProduct.h"
#include "CATISPPProcessContainer.h"
#include "CATInit.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPsnNode.h"
#include "KDNPdmSessionUtil.h"

namespace {

// Appends the items of a container list that are CATProduct or CATPart
// product nodes.
HRESULT PnpAppendProducts(CATListValCATBaseUnknown_var* pItems, CATListValCATBaseUnknown_var* pList)
{
  // Items are taken in list order, which starts at 1. Entries are appended without clearing pList,
  // so whatever the caller already holds there stays in front.
  KDN_DEBUG_SCOPE("KDNProcessUtil::GetProcessChildren");
  // The container's list is the caller's: deleted on every way out.
  const std::unique_ptr<CATListValCATBaseUnknown_var> Owned(pItems);
  // A null list counts as an empty one: nothing is appended and the result is success.
  if (!pItems) KDN_RETURN_OK;
  for (int i = 1; i <= pItems->Size(); i++) {
    const CATIProduct_var spIProduct((*pItems)[i]);
    // An item that is no product is passed over, whereas a product that lacks KDNIPsnNode is
    // treated as an error by the check below.
    if (!spIProduct) continue;
    const KDNIPsnNode_var spIPsnNode(spIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    CATUnicodeString usType;
    KDN_CHECK_HR(spIPsnNode->GetPsnNodeType(&usType, NULL, NULL, NULL), "spIPsnNode->GetPsnNodeType");
    if (!(usType == usCATPRODUCT) && !(usType == usCATPART)) {
      KDN_TRACE("Item of type \"", usType, "\"");
      continue;
    }
    pList->Append(spIProduct);
  }
  KDN_RETURN_OK;
}

}  // namespace

// Fills the two lists from the process container of the document. Each relation name acts as a
// switch for its own list: with only the resources relation configured, pProductList is left as it
// came in.
HRESULT KDNProcessUtil::GetProcessChildren(CATDocument* pDocument, CATListValCATBaseUnknown_var* pProductList,
                                           CATListValCATBaseUnknown_var* pResourceList)
{
  KDN_DEBUG_SCOPE("KDNProcessUtil::GetProcessChildren");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_ASSERT(pProductList != NULL);
  KDN_CHECK_ASSERT(pResourceList != NULL);
  const CATUnicodeString usProductRelation = KDNPdmSessionUtil::GetCadProcessProductRelation();
  const CATUnicodeString usResourcesRelation = KDNPdmSessionUtil::GetCadProcessResourcesRelation();
  // With neither relation configured there is nothing to collect, so the document is not even
  // queried.
  if (usProductRelation.GetLengthInChar() == 0 && usResourcesRelation.GetLengthInChar() == 0) KDN_RETURN_OK;
  CATInit* piInitOnDoc = NULL;
  KDN_CHECK_HR(pDocument->QueryInterface(IID_CATInit, reinterpret_cast<void**>(&piInitOnDoc)),
               "pDocument->QueryInterface");
  KDN_CHECK_ASSERT(piInitOnDoc != NULL);
  const CATISPPProcessContainer_var spProcessCont(piInitOnDoc->GetRootContainer("CATISPPProcessContainer"));
  // Released before the container is checked, so that a document without a process container does
  // not leave the CATInit reference behind.
  piInitOnDoc->Release();
  CATISPPProcessContainer* piProcessCont = spProcessCont;
  KDN_CHECK_ASSERT(piProcessCont != NULL);
  if (usProductRelation.GetLengthInChar() > 0)
    KDN_CHECK_HR(PnpAppendProducts(piProcessCont->GetAllProducts(), pProductList), "GetAllProducts");
  // Resources come second: if this step fails, the products found above are already in the
  // caller's list.
  if (usResourcesRelation.GetLengthInChar() > 0)
    KDN_CHECK_HR(PnpAppendProducts(piProcessCont->GetAllResources(), pResourceList), "GetAllResources");
  KDN_RETURN_OK;
}
