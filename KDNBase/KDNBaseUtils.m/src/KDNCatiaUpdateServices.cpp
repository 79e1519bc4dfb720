// What an update of PDM file data reads from the CATIA session: the table and
// its defaults. Placements and changed properties fail until the layer that
// reads CATIA installs its own; the drawing check compares with the drawing in
// the session and the materials are read from the part's document.

#include "KDNCatiaUpdateServices.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMaterialCollect.h"
#include "KDNPdmGraphDrawingCheck.h"

namespace {

HRESULT CatiaUpdateNoTrafoInfo(const CATIProduct_var&, CATListValCATBaseUnknown_var*, CATListPtrCATMathTransformation*,
                               CATListValKDNPartToPartRelInstanceInfo*, CATHashTabKDNHashTableNvSetValue*) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetTrafoInfoOfPsnObject");
  KDN_TRACE("the placements of products are not available");
  KDN_RETURN_FAIL;
}

HRESULT CatiaUpdateNoChangedProperties(const CATIProduct_var&, unsigned char, CATListValKDNChangedCatiaPropertiesInfo*,
                                       unsigned char*, unsigned char, unsigned char,
                                       CATHashTabKDNHashTableNvSetValue*) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::CollectChangedCatiaProperties");
  KDN_TRACE("the CATIA properties of products are not available");
  KDN_RETURN_FAIL;
}

const KDNCatiaUpdateServices kCatiaUpdateDefaultServices = {&CatiaUpdateNoTrafoInfo, &CatiaUpdateNoChangedProperties,
                                                            &KDNCheckDrawingPropertiesInSession, &KDNCollectPartMaterials};

const KDNCatiaUpdateServices* s_pCatiaUpdateServices = &kCatiaUpdateDefaultServices;

}  // namespace

void KDNCatiaUpdateServices::Set(const KDNCatiaUpdateServices* pServices) {
  s_pCatiaUpdateServices = pServices ? pServices : &kCatiaUpdateDefaultServices;
}

const KDNCatiaUpdateServices& KDNCatiaUpdateServices::Get() { return *s_pCatiaUpdateServices; }
