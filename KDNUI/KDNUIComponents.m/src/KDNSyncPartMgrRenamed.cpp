// The records of renamed instances that the server's post-processing method
// reads after the update.
//
// The records of one walk are collected on the manager and appended to the
// context's text once, when the walk ends: the text reaches the post-
// processing byte for byte as if each record had been appended on its own,
// without copying the growing text in and out for every renamed instance.

#include "CATError.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmRelNode.h"
#include "KDNLoadManager.h"
#include "KDNPsnTreeUtil.h"
#include "KDNStringUtil.h"

namespace {

const char* const kRenamedInstancesAttr = "PostProcUpdateRenamedInstances";

// One field; its value escaped once (the post-processing request embeds the
// records as they are).
void RenamedAppendField(CATUnicodeString& usRecord, const char* pcName, const CATUnicodeString& usValue) {
  usRecord += "<a name=\"";
  usRecord += pcName;
  usRecord += "\">";
  usRecord += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usValue, 1, 0);
  usRecord += "</a>";
}

}  // namespace

// Compares the instance's present name with its original one and records a difference. The
// instance also goes into pRenamedAuxInstances, if given, when it was renamed or has no original
// name; with unchanged names it is neither recorded nor listed.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::CollectRenamedInstanceInformation(
    const KDNIPsnNode_var& spIPsnNodeOnMainPsnNode, const KDNIPsnNode_var& spIPsnNodeOnInstance,
    CATListValCATBaseUnknown_var* pRenamedAuxInstances, const CATUnicodeString& usLeft, const CATUnicodeString& usRight,
    const CATUnicodeString& usClass1, const CATUnicodeString& usClass2) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::CollectRenamedInstanceInformation");
  if (!spIPsnNodeOnInstance) KDN_RETURN_OK;
  CATIProduct_var spIProductOnNode(spIPsnNodeOnInstance);
  CATIProduct_var spIProductOnInstance;
  // A node that is no product gets E_FAIL without the call, and so takes the same quiet exit below
  // as a product that is no instance.
  const HRESULT hrInstance =
      !!spIProductOnNode ? KDNPsnTreeUtil::GetInstanceInParentContext(spIProductOnNode, &spIProductOnInstance) : E_FAIL;
  KDNErrorUtil::ForgetError(hrInstance);
  KDNIPsnNode_var spIPsnNodeOnInstanceInContext(spIProductOnInstance);
  if (FAILED(hrInstance) || !spIPsnNodeOnInstanceInContext) {
    KDN_TRACE("not an instance in its parent's context: nothing recorded");
    KDN_RETURN_OK;
  }

  CATUnicodeString usOriginalInstanceName;
  const HRESULT hrOriginal = spIPsnNodeOnInstanceInContext->GetOriginalInstanceName(&usOriginalInstanceName);
  KDNErrorUtil::ForgetError(hrOriginal);
  // Without an original name there is nothing to compare, so no record is written, but the caller
  // still gets the instance in its list.
  if (FAILED(hrOriginal) || usOriginalInstanceName.GetLengthInChar() == 0) {
    if (pRenamedAuxInstances) pRenamedAuxInstances->Append(CATBaseUnknown_var(spIPsnNodeOnInstance));
    KDN_RETURN_OK;
  }
  CATUnicodeString usPathToPhysicalProduct, usInstanceName;
  KDN_CHECK_HR(spIPsnNodeOnInstanceInContext->GetInstanceName(&usPathToPhysicalProduct, &usInstanceName, NULL, NULL),
               "spIPsnNodeOnInstanceInContext->GetInstanceName");
  if (usInstanceName == usOriginalInstanceName) KDN_RETURN_OK;

  CATUnicodeString usRelationClass, usRelationKey;
  // Without a main node or a relation found for it, class and key stay empty and the record is
  // still written with these two fields blank.
  if (!!spIPsnNodeOnMainPsnNode) {
    CATUnicodeString usParentPartNumber;
    KDN_CHECK_HR(spIPsnNodeOnMainPsnNode->GetCatiaPartNumber(&usParentPartNumber, FALSE),
                 "spIPsnNodeOnMainPsnNode->GetCatiaPartNumber");
    KDNIPdmRelNode_var spIPdmRelNodeOnStructureRelation;
    // The lookup goes by the original name: an instance renamed from Bolt.1 to Bolt.7 is searched
    // for as Bolt.1 under the parent's part number.
    const HRESULT hrRelation = g_KDNLoadManager.GetPdmRelationForInstance(usParentPartNumber, usOriginalInstanceName,
                                                                          &spIPdmRelNodeOnStructureRelation);
    KDNErrorUtil::ForgetError(hrRelation);
    if (SUCCEEDED(hrRelation) && !!spIPdmRelNodeOnStructureRelation) {
      KDN_CHECK_HR(spIPdmRelNodeOnStructureRelation->GetPdmClass(&usRelationClass),
                   "spIPdmRelNodeOnStructureRelation->GetPdmClass");
      usRelationKey = spIPdmRelNodeOnStructureRelation->GetPdmKey();
    }
  }

  CATUnicodeString usRecord = "<RenamedInstance>";
  RenamedAppendField(usRecord, "Left", usLeft);
  RenamedAppendField(usRecord, "Right", usRight);
  RenamedAppendField(usRecord, "Class", usRelationClass);
  RenamedAppendField(usRecord, "OBID", usRelationKey);
  RenamedAppendField(usRecord, "Class1", usClass1);
  RenamedAppendField(usRecord, "Class2", usClass2);
  RenamedAppendField(usRecord, "InstanceName", usInstanceName);
  RenamedAppendField(usRecord, "OrigInstanceName", usOriginalInstanceName);
  usRecord += "</RenamedInstance>";
  // The finished record is added in one piece, after the last call that can end the method with an
  // error, so no partial record gets into the pending text.
  m_usPendingRenamedInstances += usRecord;
  KDN_TRACE("renamed instance '", usOriginalInstanceName, "' -> '", usInstanceName, "' recorded");

  if (pRenamedAuxInstances) pRenamedAuxInstances->Append(CATBaseUnknown_var(spIPsnNodeOnInstance));
  KDN_RETURN_OK;
}

// Has to be called once the walk is over, since until then the records exist only on the manager.
// With nothing pending it succeeds without needing the context.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::WriteRenamedInstanceInformation() {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::WriteRenamedInstanceInformation");
  if (m_usPendingRenamedInstances.GetLengthInChar() == 0) KDN_RETURN_OK;
  KDN_CHECK_VAR(m_spIPdmUpdCtx);
  CATUnicodeString usRenamedInstances;
  const HRESULT hrRead = m_spIPdmUpdCtx->GetUpdInfoAttr(kRenamedInstancesAttr, &usRenamedInstances);
  // A failed read is taken as no records yet, and the text starts out empty.
  if (FAILED(hrRead)) {
    KDNErrorUtil::ForgetError(hrRead);
    usRenamedInstances = CATUnicodeString();
  }
  // Records already in the context stay in front, so several walks add up instead of replacing
  // each other.
  usRenamedInstances += m_usPendingRenamedInstances;
  KDN_CHECK_HR(m_spIPdmUpdCtx->SetUpdInfoAttr(kRenamedInstancesAttr, usRenamedInstances),
               "m_spIPdmUpdCtx->SetUpdInfoAttr");
  // Cleared only after the context has accepted the text: a failed write keeps the records for
  // another call, and a successful one cannot be appended twice.
  m_usPendingRenamedInstances = CATUnicodeString();
  KDN_RETURN_OK;
}
