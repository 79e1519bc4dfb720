// Information about the session's objects: the placements of a PDM relation
// with their instance names.

#include "CATListOfCATUnicodeString.h"
#include "CATListValKDNTrafoMatrix.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"

namespace {

HRESULT InfoUtilPlacementsNotRead(const KDNIPdmRelNode_var& spIPdmRelNode, CATListValKDNTrafoMatrix* pTrafoMatrices,
                                  CATListValCATUnicodeString* pInstanceNames, unsigned char* pbIsMultiQuantity) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetCatiaMatrixFromPdm");
  KDN_TRACE("the placement information of PDM relations is not available");
  KDN_RETURN_FAIL;
}

const KDNInfoUtil::Services kInfoUtilPlacementsDefaults = {&InfoUtilPlacementsNotRead};
const KDNInfoUtil::Services* s_pInfoUtilPlacementsServices = &kInfoUtilPlacementsDefaults;

}  // namespace

HRESULT KDNInfoUtil::GetCatiaMatrixFromPdm(const KDNIPdmNode_var& spIPdmNode, CATListValKDNTrafoMatrix* pTrafoMatrices,
                                           CATListValCATUnicodeString* pInstanceNames,
                                           unsigned char* pbIsMultiQuantity) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetCatiaMatrixFromPdm");
  KDN_CHECK_ASSERT(pTrafoMatrices != NULL);
  KDN_CHECK_ASSERT(pInstanceNames != NULL);
  KDN_CHECK_ASSERT(pbIsMultiQuantity != NULL);
  const KDNIPdmRelNode_var spIPdmRelNode = spIPdmNode;
  KDN_CHECK_VAR(spIPdmRelNode);
  const HRESULT hr = GetServices().ReadCatiaMatrices(spIPdmRelNode, pTrafoMatrices, pInstanceNames, pbIsMultiQuantity);
  KDN_CHECK_HR(hr, "ReadCatiaMatrices");
  KDN_RETURN_OK;
}

void KDNInfoUtil::SetServices(const Services* pServices) {
  s_pInfoUtilPlacementsServices = pServices ? pServices : &kInfoUtilPlacementsDefaults;
}

const KDNInfoUtil::Services& KDNInfoUtil::GetServices() { return *s_pInfoUtilPlacementsServices; }
