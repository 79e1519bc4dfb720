#ifndef KDNPartToFileUtil_h
#define KDNPartToFileUtil_h
// Part-to-file services: the grouping of parts by the PDM tree that finds
// their CATIA files (KDNPartToFileInfo) and the relation kinds of those trees.

#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "IUnknown.h"
#include "KDNIPdmNode.h"

class CATListValKDNNodeRelationInfo;
class KDNPartToFileInfo;

class KDNPartToFileUtil {
 public:
  // pPartToFileInfo->SetPartNodes(PartNodes) ("pPartToFileInfo != NULL").
  static HRESULT GetPartToFileInfo(const CATListValCATBaseUnknown_var& PartNodes, KDNPartToFileInfo* pPartToFileInfo);
  // Appends the relation kinds (class and direction) of every level of the
  // trees of the parts, then keeps equal kinds once (entries the list held
  // before take part). Looks at the schema's trees only, not at the parts'
  // relations. ("pPartToFileRelations != NULL")
  static HRESULT GetAllPartToFileRelations(const CATListValCATBaseUnknown_var& PartNodes,
                                           CATListValKDNNodeRelationInfo* pPartToFileRelations);
};

#endif
