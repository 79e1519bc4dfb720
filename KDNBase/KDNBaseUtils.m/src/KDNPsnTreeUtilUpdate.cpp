// Services on the CATIA product structure: what an update of PDM file data
// reads of a product (its reference, its children's placements, its changed
// CATIA properties).

#include "CATIProduct.h"
#include "KDNCatiaUpdateServices.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

HRESULT KDNPsnTreeUtil::GetReferencePsnNode(const CATIProduct_var& spIProductOnInstance,
                                            CATIProduct_var* pspIProductOnReference, unsigned char,
                                            unsigned char, unsigned char) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetReferencePsnNode");
  KDN_CHECK_VAR(spIProductOnInstance);
  KDN_CHECK_ASSERT(pspIProductOnReference != NULL);
  *pspIProductOnReference = spIProductOnInstance->GetReferenceProduct();
  if (!*pspIProductOnReference)
    KDN_TRACE("the reference of '", KDNTraceUtil::GetNodeString(spIProductOnInstance), "' is not loaded");
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::GetTrafoInfoOfPsnObject(const CATIProduct_var& spIProduct,
                                                CATListValCATBaseUnknown_var* pPdmRelNodes,
                                                CATListPtrCATMathTransformation* pTrafos,
                                                CATListValKDNPartToPartRelInstanceInfo* pPartToPartRelInstanceInfos,
                                                CATHashTabKDNHashTableNvSetValue* pModifInstTrafoHt) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetTrafoInfoOfPsnObject");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pPdmRelNodes != NULL);
  KDN_CHECK_ASSERT(pTrafos != NULL);
  KDN_CHECK_ASSERT(pPartToPartRelInstanceInfos != NULL);
  KDN_CHECK_ASSERT(pModifInstTrafoHt != NULL);
  const HRESULT hr = KDNCatiaUpdateServices::Get().GetTrafoInfoOfPsnObject(spIProduct, pPdmRelNodes, pTrafos,
                                                                           pPartToPartRelInstanceInfos,
                                                                           pModifInstTrafoHt);
  KDN_CHECK_HR(hr, "GetTrafoInfoOfPsnObject");
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::CollectChangedCatiaProperties(const CATIProduct_var& spIProduct, unsigned char bWithChildren,
                                                      CATListValKDNChangedCatiaPropertiesInfo* pChangedCatiaPropertiesList,
                                                      unsigned char* pbUpdateDirectionFlag,
                                                      unsigned char bResetPartNumber, unsigned char bAppendCadToPdm,
                                                      CATHashTabKDNHashTableNvSetValue* pModifInstTrafoHt) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::CollectChangedCatiaProperties");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pChangedCatiaPropertiesList != NULL);
  const HRESULT hr = KDNCatiaUpdateServices::Get().CollectChangedCatiaProperties(
      spIProduct, bWithChildren, pChangedCatiaPropertiesList, pbUpdateDirectionFlag, bResetPartNumber,
      bAppendCadToPdm, pModifInstTrafoHt);
  KDN_CHECK_HR(hr, "CollectChangedCatiaProperties");
  KDN_RETURN_OK;
}
