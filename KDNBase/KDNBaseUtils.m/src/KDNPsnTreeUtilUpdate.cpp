// Services on the CATIA product structure: what an update of PDM file data
// reads of a product (its children's placements; its changed CATIA
// properties are read in KDNPsnTreeUtilChanges.cpp).

#include "CATIProduct.h"
#include "KDNCatiaUpdateServices.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

HRESULT KDNPsnTreeUtil::GetTrafoInfoOfPsnObject(const CATIProduct_var& spIProduct,
                                                CATListValCATBaseUnknown_var* pPdmRelNodes,
                                                CATListPtrCATMathTransformation* pTrafos,
                                                CATListValKDNPartToPartRelInstanceInfo* pPartToPartRelInstanceInfos,
                                                CATHashTabKDNHashTableNvSetValue* pModifInstTrafoHt) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetTrafoInfoOfPsnObject");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pPdmRelNodes != NULL);
  KDN_CHECK_ASSERT(pTrafos != NULL);
  return KDNCatiaUpdateServices::Get().GetTrafoInfoOfPsnObject(spIProduct, pPdmRelNodes, pTrafos,
                                                               pPartToPartRelInstanceInfos, pModifInstTrafoHt);
}
