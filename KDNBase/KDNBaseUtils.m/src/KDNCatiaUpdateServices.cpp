// What an update of PDM file data reads of the CATIA product structure: the
// table and its entries, the readers of the session's products and parts.

#include "KDNCatiaUpdateServices.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMaterialCollect.h"
#include "KDNPsnTreeUtil.h"
#include "KDNPsnTreeUtilChangesLocal.h"

namespace {

const KDNCatiaUpdateServices kCatiaUpdateDefaultServices = {&KDNPsnTreeUtil::GetTrafoInfoOfPsnObjectInSession,
                                                            &KDNCollectChangedCatiaPropertiesInSession,
                                                            &KDNCollectPartMaterials};

const KDNCatiaUpdateServices* s_pCatiaUpdateServices = &kCatiaUpdateDefaultServices;

}  // namespace

void KDNCatiaUpdateServices::Set(const KDNCatiaUpdateServices* pServices) {
  s_pCatiaUpdateServices = pServices ? pServices : &kCatiaUpdateDefaultServices;
}

const KDNCatiaUpdateServices& KDNCatiaUpdateServices::Get() { return *s_pCatiaUpdateServices; }
