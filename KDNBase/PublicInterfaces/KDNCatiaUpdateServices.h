#ifndef KDNCatiaUpdateServices_h
#define KDNCatiaUpdateServices_h
// What an update of PDM file data reads of the CATIA product structure
// beyond the product nodes' own data: the placements of a product's children
// with their PDM relations, the CATIA properties changed since loading and
// the materials of a part. The operations that read them
// (KDNPsnTreeUtil::GetTrafoInfoOfPsnObject,
// KDNPsnTreeUtil::CollectChangedCatiaProperties, KDNMaterialUtil::GetMaterials)
// check their arguments and hand over to this table, whose entries are the
// readers of the session: KDNPsnTreeUtil::GetTrafoInfoOfPsnObjectInSession,
// the comparison of the session's products with their PDM nodes
// (KDNPsnTreeUtilChanges.cpp) and the part's bodies and materials read from
// its document. Only the communication tests, which run without the node
// model's product extensions, put readers of their fake products in place.
//
// Transformations: what GetTrafoInfoOfPsnObject appends (to the matrix list
// and to the part-to-part records) is new and belongs to the caller, which
// deletes every distinct transformation once it has written them.

#include "CATBaseUnknown.h"
#include "IUnknown.h"

class CATHashTabKDNHashTableNvSetValue;
class CATIProduct_var;
class CATListPtrCATMathTransformation;
class CATListValCATBaseUnknown_var;
class CATListValKDNChangedCatiaPropertiesInfo;
class CATListValKDNMaterial;
class CATListValKDNPartToPartRelInstanceInfo;

struct KDNCatiaUpdateServices {
  // The PDM relation nodes of the product's children with their placements
  // (position for position), the part-to-part relation instance records and
  // the placements of modified instances, appended to the outputs.
  HRESULT (*GetTrafoInfoOfPsnObject)(const CATIProduct_var& spIProduct, CATListValCATBaseUnknown_var* pPdmRelNodes,
                                     CATListPtrCATMathTransformation* pTrafos,
                                     CATListValKDNPartToPartRelInstanceInfo* pPartToPartRelInstanceInfos,
                                     CATHashTabKDNHashTableNvSetValue* pModifInstTrafoHt);
  // The changed-properties records of the product and of its children's
  // instances, appended to the list (KDNPsnTreeUtil::CollectChangedCatiaProperties).
  HRESULT (*CollectChangedCatiaProperties)(const CATIProduct_var& spIProduct, unsigned char bPsnNodeIsModified,
                                           CATListValKDNChangedCatiaPropertiesInfo* pChangedCatiaPropertiesList,
                                           unsigned char* pbUpdateDirectionFlag, unsigned char bResetPartNumber,
                                           unsigned char bAppendCadToPdm,
                                           CATHashTabKDNHashTableNvSetValue* pModifInstTrafoHt);
  // The materials of the part the reference product defines (the list is
  // empty when called).
  HRESULT (*GetMaterials)(const CATIProduct_var& spIProduct, CATListValKDNMaterial* pMaterials);

  // Null restores the defaults. The table is not copied.
  static void Set(const KDNCatiaUpdateServices* pServices);
  static const KDNCatiaUpdateServices& Get();
};

#endif
