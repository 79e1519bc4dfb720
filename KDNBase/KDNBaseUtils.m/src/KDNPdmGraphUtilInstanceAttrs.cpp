// The instance attributes of structure relations: the CATIA part number of
// the parent part and the instance name(s), and the part-to-part relation of
// a given instance among a list of relations.

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNInfoUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNPdmGraphPartNumber.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"

namespace {

// The CATIA part number of the relation's single left object (the parent).
HRESULT InstAttrsReadParentPartNumber(const KDNIPdmRelNode_var& spIPdmRelNode, CATUnicodeString* pusParentPartNumber) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetInstanceAttributes");
  KDNIPdmObjNode_var spIPdmObjNodeOnParent;
  HRESULT hr = spIPdmRelNode->GetLeftObject(&spIPdmObjNodeOnParent);
  KDN_CHECK_HR(hr, "spIPdmRelNode->GetLeftObject");
  const KDNIPdmNode_var spIPdmNodeOnParent(spIPdmObjNodeOnParent);
  KDN_CHECK_VAR(spIPdmNodeOnParent);
  hr = KDNPdmGraphCatiaPartNumber(spIPdmNodeOnParent, pusParentPartNumber, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNPdmGraphUtil::GetInstanceAttributes(const KDNIPdmRelNode_var& spIPdmRelNodeOnStructureRelation,
                                               CATUnicodeString* pusParentPartNumber,
                                               CATUnicodeString* pusInstanceName) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetInstanceAttributes");
  KDN_CHECK_VAR(spIPdmRelNodeOnStructureRelation);
  KDN_CHECK_ASSERT(pusParentPartNumber != NULL);
  KDN_CHECK_ASSERT(pusInstanceName != NULL);
  HRESULT hr = InstAttrsReadParentPartNumber(spIPdmRelNodeOnStructureRelation, pusParentPartNumber);
  KDN_CHECK_HR(hr, "InstAttrsReadParentPartNumber");
  const KDNIPdmNode_var spIPdmNodeOnRelation(spIPdmRelNodeOnStructureRelation);
  KDN_CHECK_VAR(spIPdmNodeOnRelation);
  hr = KDNInfoUtil::GetCatiaInstanceNameFromPdm(spIPdmNodeOnRelation, pusInstanceName, TRUE,
                                               KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr());
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaInstanceNameFromPdm");
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::GetInstanceAttributes(const KDNIPdmRelNode_var& spIPdmRelNodeOnStructureRelation,
                                               CATUnicodeString* pusParentPartNumber,
                                               CATListValCATUnicodeString* pInstanceNames) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetInstanceAttributes");
  KDN_CHECK_VAR(spIPdmRelNodeOnStructureRelation);
  KDN_CHECK_ASSERT(pusParentPartNumber != NULL);
  KDN_CHECK_ASSERT(pInstanceNames != NULL);
  HRESULT hr = InstAttrsReadParentPartNumber(spIPdmRelNodeOnStructureRelation, pusParentPartNumber);
  KDN_CHECK_HR(hr, "InstAttrsReadParentPartNumber");
  const KDNIPdmNode_var spIPdmNodeOnRelation(spIPdmRelNodeOnStructureRelation);
  KDN_CHECK_VAR(spIPdmNodeOnRelation);
  hr = KDNInfoUtil::GetCatiaInstanceNameListFromPdm(spIPdmNodeOnRelation, pInstanceNames);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaInstanceNameListFromPdm");
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::GetFittingPartToPartRelationFromList(const CATListValCATBaseUnknown_var& PdmRelNodes,
                                                              const CATUnicodeString& usParentPartNumber,
                                                              const CATUnicodeString& usInstanceName,
                                                              KDNIPdmRelNode_var* pspIPdmRelNodeOnPartToPartRelation) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetFittingPartToPartRelationFromList");
  KDN_CHECK_ASSERT(pspIPdmRelNodeOnPartToPartRelation != NULL);
  for (int i = 1; i <= PdmRelNodes.Size(); i++) {
    const KDNIPdmRelNode_var spIPdmRelNode(PdmRelNodes[i]);
    KDN_CHECK_VAR(spIPdmRelNode);
    CATBoolean bIsPartToPart = FALSE;
    HRESULT hr = IsPartToPartRelationNode(spIPdmRelNode, &bIsPartToPart);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsPartToPartRelationNode");
    if (!bIsPartToPart) continue;
    CATUnicodeString usPartNumber, usName;
    hr = GetInstanceAttributes(spIPdmRelNode, &usPartNumber, &usName);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::GetInstanceAttributes");
    if (usPartNumber == usParentPartNumber && usName == usInstanceName) {
      *pspIPdmRelNodeOnPartToPartRelation = spIPdmRelNode;
      KDN_RETURN_OK;
    }
  }
  KDN_TRACE("no part-to-part relation of '", usParentPartNumber, "' / '", usInstanceName, "'");
  KDN_RETURN_FAIL;
}
