// What an update of PDM file data reads from the CATIA session: the table and
// its defaults. Placements and changed properties are read from the session's
// products; the drawing check compares with the drawing in the session and the materials are
// read from the part's document.

#include "KDNCatiaUpdateServices.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMaterialCollect.h"
#include "KDNPdmGraphDrawingCheck.h"
#include "KDNPsnTreeUtil.h"
#include "KDNPsnTreeUtilChangesLocal.h"

namespace {

const KDNCatiaUpdateServices kCatiaUpdateDefaultServices = {&KDNPsnTreeUtil::GetTrafoInfoOfPsnObjectInSession,
                                                            &KDNCollectChangedCatiaPropertiesInSession,
                                                            &KDNCheckDrawingPropertiesInSession, &KDNCollectPartMaterials};

const KDNCatiaUpdateServices* s_pCatiaUpdateServices = &kCatiaUpdateDefaultServices;

}  // namespace

void KDNCatiaUpdateServices::Set(const KDNCatiaUpdateServices* pServices) {
  s_pCatiaUpdateServices = pServices ? pServices : &kCatiaUpdateDefaultServices;
}

const KDNCatiaUpdateServices& KDNCatiaUpdateServices::Get() { return *s_pCatiaUpdateServices; }
