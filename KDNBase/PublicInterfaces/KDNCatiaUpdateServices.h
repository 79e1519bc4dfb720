#ifndef KDNCatiaUpdateServices_h
#define KDNCatiaUpdateServices_h
// What an update of PDM file data reads from the CATIA session beyond the
// product nodes' own data: the placements of a product's children with their
// PDM relations, the CATIA properties changed since loading, the parameters a
// drawing changed against PDM and the materials of a part. The operations
// that read them (KDNPsnTreeUtil::GetTrafoInfoOfPsnObject,
// KDNPsnTreeUtil::CollectChangedCatiaProperties,
// KDNPdmGraphUtil::CheckCatDrawingProperties, KDNMaterialUtil::GetMaterials)
// check their arguments and hand over to this table. The placement default
// compares the session's children with their PDM relations
// (KDNPsnTreeUtil::GetTrafoInfoOfPsnObjectInSession); the changed properties' default compares the session's products
// with their PDM nodes (KDNPsnTreeUtilChanges.cpp); the drawing check's default compares with the
// object's drawing in the session (through KDNPdmGraphDocServices) and the
// materials' default reads the part's bodies and materials from its document
// in the session; tests install theirs.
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
class KDNChangedCatiaPropertiesInfo;
class KDNIPdmObjNode_var;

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
  // Fills the record with the drawing's parameters whose CATIA value differs
  // from PDM; the record stays empty when none differs.
  HRESULT (*CheckCatDrawingProperties)(const KDNIPdmObjNode_var& spIPdmObjNodeOnFileObj,
                                       KDNChangedCatiaPropertiesInfo* pChangedDrwPropertiesInfo);
  // The materials of the part the reference product defines (the list is
  // empty when called).
  HRESULT (*GetMaterials)(const CATIProduct_var& spIProduct, CATListValKDNMaterial* pMaterials);

  // Null restores the defaults. The table is not copied.
  static void Set(const KDNCatiaUpdateServices* pServices);
  static const KDNCatiaUpdateServices& Get();
};

#endif
