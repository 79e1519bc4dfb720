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

  // ---- services, replaceable in tests ----
  // The PDM session's settings, the information list and the original CATIA
  // instance names of a PDM relation are reached through this table. The
  // defaults are the session store, the information list of the process and
  // the relation's own KdnInfo (KDNInfoUtil::GetOrigCatiaInstanceNameListFromPdm).
  struct Services {
    // Whether the session's "UseNonBom3DCadDocs" is "true".
    unsigned char (*UseNonBom3DCadDocs)();
    // The PDM relation class the session names for a relation class (5: the
    // BOM part structure, setting "BomPartStructRelType").
    HRESULT (*GetPdmRelationType)(const int& PdmRelClass, CATUnicodeString* pusValue);
    // A string setting of the session; a missing one fails (traced with bReport).
    HRESULT (*GetPdmSessionStringAttribute)(const CATUnicodeString& usName, CATUnicodeString* pusValue,
                                            const unsigned char& bReport);
    // The original CATIA instance names of a PDM relation node (list emptied first).
    HRESULT (*GetOrigCatiaInstanceNameListFromPdm)(const KDNIPdmNode_var& spIPdmNodeOnKdnRelNode,
                                                   CATListValCATUnicodeString* pOrigInstanceNames);
    // Adds the message to the information list; takes over its reference.
    HRESULT (*AddMessageToInfoListDialog)(CATError* pMessage, unsigned char bFlag);
  };
  // Null restores the defaults. The table is not copied.
  static void SetServices(const Services* pServices);
  static const Services& GetServices();
};

#endif
