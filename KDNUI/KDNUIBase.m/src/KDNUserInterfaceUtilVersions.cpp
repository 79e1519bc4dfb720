// The PDM objects behind CATIA windows and the use of PDM parts in the
// structures of the session's PDM graph.

#include "CATListOfCATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmSessionUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

HRESULT KDNUserInterfaceUtil::GetCorrespondingPdmNodes(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATFrmWindow* pFrmWindow,
                                                       KDNIPdmObjNode_var* pspIPdmObjNodeOnPartObj,
                                                       KDNIPdmObjNode_var* pspIPdmObjNodeOnFileObj) {
  // The windows' PDM objects are found by the visualisation services; their
  // answers (a failure without an error object for "not found") are handed
  // on unchanged.
  return KDNVisUtil::GetCorrespondingPdmNodes(pFrmWindow, pspIPdmObjNodeOnPartObj, pspIPdmObjNodeOnFileObj, NULL,
                                              spIPdmUpdCtx);
}

HRESULT KDNUserInterfaceUtil::CheckIfNodeIsUsedInOpenedStructure(const KDNIPdmNode_var& spIPdmNodeOnSourcePartObj,
                                                                 unsigned char* pbIsUsed) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CheckIfNodeIsUsedInOpenedStructure");
  if (!spIPdmNodeOnSourcePartObj)
    return KDNErrorUtil::AssertionFailedReturn("spIPdmNodeOnSourcePartObj != NULL", __FILE__, __LINE__);
  KDN_CHECK_ASSERT(pbIsUsed != NULL);
  *pbIsUsed = FALSE;
  const KDNIPdmObjNode_var spIPdmObjNodeOnSourcePartObj(spIPdmNodeOnSourcePartObj);
  if (!spIPdmObjNodeOnSourcePartObj) KDN_RETURN_OK;

  CATListValCATUnicodeString PartToPartRelationClassNames;
  HRESULT hr = KDNPdmSessionUtil::GetPartToPartRelationClassNames(&PartToPartRelationClassNames);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPartToPartRelationClassNames");
  const CATListValCATUnicodeString NoExpectedClassNames;
  for (int i = 1; i <= PartToPartRelationClassNames.Size(); i++) {
    CATListValCATBaseUnknown_var LeftRelations, LeftObjects;
    hr = spIPdmObjNodeOnSourcePartObj->GetLeftNodes(PartToPartRelationClassNames[i], &LeftRelations, &LeftObjects,
                                                    ALL_NODES, TRUE, NoExpectedClassNames, FALSE);
    KDN_CHECK_HR(hr, "spIPdmObjNodeOnSourcePartObj->GetLeftNodes");
    if (LeftObjects.Size() > 0) {
      KDN_TRACE("used in the structure of relation class '", PartToPartRelationClassNames[i], "'");
      *pbIsUsed = TRUE;
    }
  }
  KDN_RETURN_OK;
}
