#ifndef KDNMaterialCollect_h
#define KDNMaterialCollect_h
// The collection of a part's materials from its document in the session: the
// default of the update services' material reader.

#include "IUnknown.h"

class CATIProduct_var;
class CATListValKDNMaterial;

// The materials of the part the reference product defines, appended to the
// (empty) list: the part's own material, else the composite materials of its
// composites parameters features, else the materials applied to its bodies.
HRESULT KDNCollectPartMaterials(const CATIProduct_var& spIProductOnPsnNode, CATListValKDNMaterial* pMaterialList);

#endif
