// The instance attributes of structure relations: the CATIA part number of
// the parent part and the instance name(s), and the part-to-part relation of
// a given instance among a list of relations.

#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNInfoUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphPartNumber.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"

namespace {

// Whether a failed read left no error of its own: the entry it read is
// missing from the PDM data.
bool InstAttrsNothingFiled(HRESULT hr) {
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) return true;
  pError->Release();
  return false;
}

// How a message names a PDM object: its description, else its key.
CATUnicodeString InstAttrsObjectText(const KDNIPdmObjNode_var& spIPdmObjNode) {
  if (!spIPdmObjNode) return CATUnicodeString();
  CATUnicodeString usText;
  const HRESULT hr = spIPdmObjNode->GetNodeDescriptionString(&usText);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || usText.GetLengthInChar() == 0) usText = KDNIPdmNode_var(spIPdmObjNode)->GetPdmKey();
  return usText;
}

// The CATIA part number of the relation's single left object (the parent).
// A parent that holds none is named in the message of what it lacks.
HRESULT InstAttrsReadParentPartNumber(const KDNIPdmRelNode_var& spIPdmRelNode, CATUnicodeString* pusParentPartNumber) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetInstanceAttributes");
  KDNIPdmObjNode_var spIPdmObjNodeOnParent;
  HRESULT hr = spIPdmRelNode->GetLeftObject(&spIPdmObjNodeOnParent);
  KDN_CHECK_HR(hr, "spIPdmRelNode->GetLeftObject");
  const KDNIPdmNode_var spIPdmNodeOnParent(spIPdmObjNodeOnParent);
  KDN_CHECK_VAR(spIPdmNodeOnParent);
  hr = KDNPdmGraphCatiaPartNumber(spIPdmNodeOnParent, pusParentPartNumber, TRUE);
  if (FAILED(hr) && InstAttrsNothingFiled(hr))
    KDN_RETURN_ERROR(KDNMessageUtil::PartWithoutCatiaPartNumber(InstAttrsObjectText(spIPdmObjNodeOnParent),
                                                                 KDNPdmSessionUtil::GetCatiaPartNumberAttr()));
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  KDN_RETURN_OK;
}

// After a failed read of the instance name(s): a relation that holds no
// instance-name entry is named in the message of what it lacks, in place of
// the reader's error; any other failure stays as the reader left it.
HRESULT InstAttrsNameReadFailed(const KDNIPdmRelNode_var& spIPdmRelNode, HRESULT hrRead) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetInstanceAttributes");
  const KDNIPdmNode_var spIPdmNodeOnRelation(spIPdmRelNode);
  unsigned char bDefined = TRUE;
  const HRESULT hr = KDNInfoUtil::CatiaInstanceNameFromPdmIsDefined(spIPdmNodeOnRelation, &bDefined);
  if (FAILED(hr) || bDefined) {
    KDNErrorUtil::ForgetError(hr);
    return hrRead;
  }
  KDNErrorUtil::ForgetError(hrRead);
  KDNIPdmObjNode_var spIPdmObjNodeOnLeft, spIPdmObjNodeOnRight;
  KDNErrorUtil::ForgetError(spIPdmRelNode->GetLeftObject(&spIPdmObjNodeOnLeft));
  KDNErrorUtil::ForgetError(spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRight));
  KDN_RETURN_ERROR(KDNMessageUtil::RelationInstanceNameMissing(
      spIPdmNodeOnRelation->GetPdmKey(), InstAttrsObjectText(spIPdmObjNodeOnLeft),
      InstAttrsObjectText(spIPdmObjNodeOnRight), KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr()));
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
  if (FAILED(hr)) hr = InstAttrsNameReadFailed(spIPdmRelNodeOnStructureRelation, hr);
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
  if (FAILED(hr)) hr = InstAttrsNameReadFailed(spIPdmRelNodeOnStructureRelation, hr);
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
