// The tree synchronisation: the PDM relation's instance information written
// into a linked CATIA instance: its description (while standard properties
// are written) and its position (while a structure is loaded or a new PDM
// node synchronised, multishape nodes left to the multishape step).

#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnAttrType.h"
#include "KDNSyncUtil.h"
#include "KDNSyncUtilLocal.h"
#include "KDNTraceUtil.h"

// Carries what PDM stores on the relation between father and child over to the CATIA instance.
// SetInstCatiaPropsFromPdm finds the relation's PDM node, stops if the father's document holds
// changes the user kept, and then writes the description through SetInstanceProperties and
// SetProductInstanceDescription, and the position through SetTransformationMatrix. The two parts
// differ in weight: a failed description is traced and the position still follows, while a failed
// position is returned to the caller.
HRESULT KDNSyncUtil::SetInstCatiaPropsFromPdm(const KDNIRepNode_var& spIRepNode, CATIProduct_var* pspIProduct) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::SetInstCatiaPropsFromPdm");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  KDN_CHECK_VAR(*pspIProduct);

  // The relation rep node: the rep node itself, or the parent of an object's.
  CATBoolean bRepresentsPdmObjNode = FALSE;
  KDN_CHECK_HR(spIRepNode->RepresentsPdmObjNode(&bRepresentsPdmObjNode), "spIRepNode->RepresentsPdmObjNode");
  KDNIRepNode_var spIRepNodeOnRelation = spIRepNode;
  // The instance information belongs to the relation, so for an object the step goes up to its
  // parent. A node without one, such as a root, has no instance data and ends with S_OK.
  if (bRepresentsPdmObjNode) {
    spIRepNodeOnRelation = NULL_var;
    const HRESULT hr = spIRepNode->GetParent(&spIRepNodeOnRelation);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNSyncUtil::SetInstCatiaPropsFromPdm -> '", KDNTraceUtil::GetNodeString(spIRepNode),
                     "' has no relation above it");
      KDN_RETURN_OK;
    }
  }
  KDN_CHECK_VAR(spIRepNodeOnRelation);
  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(spIRepNodeOnRelation->GetPdmNode(&spIPdmNode, TRUE, NULL), "spIRepNodeOnRelation->GetPdmNode");

  // The instance lies in a document the user kept with unsaved changes when
  // the load opened it again: what the user made of it stays.
  const CATIProduct_var spIProductOnFather = (*pspIProduct)->GetFatherProduct();
  // An instance is stored in its father's document, so it is that document which is asked. Without
  // a father, or when the document cannot be found, nothing counts as kept and the writing goes
  // on.
  if (!!spIProductOnFather) {
    CATDocument* pFatherDocument = NULL;
    const HRESULT hrDocument =
        KDNDocUtil::RvqGetDocForProduct(spIProductOnFather, spIProductOnFather->GetPartNumber(), &pFatherDocument);
    KDNErrorUtil::ForgetError(hrDocument);
    if (SUCCEEDED(hrDocument) && KDNDocUtil::IsKeptWithUserChanges(pFatherDocument)) {
      KDN_TRACE_LINE("KDNSyncUtil::SetInstCatiaPropsFromPdm -> '", KDNTraceUtil::GetNodeString(*pspIProduct),
                     "' lies in a document kept with the user's changes: left as it is");
      KDN_RETURN_OK;
    }
  }

  // Switches the description only; the position below depends on the context and not on this flag.
  CATBoolean bWriteStdProps = FALSE;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetWritePsnNodeStdProps(&bWriteStdProps), "KDNGlobVarsUtil::GetWritePsnNodeStdProps");
  if (bWriteStdProps) {
    const HRESULT hr = KDNSyncUtil::SetInstanceProperties(spIPdmNode, pspIProduct);
    // The description never blocks the load.
    if (FAILED(hr)) {
      KDN_TRACE_LINE("KDNSyncUtil::SetInstCatiaPropsFromPdm -> SetInstanceProperties FAILED for '",
                     KDNTraceUtil::GetNodeString(*pspIProduct), "'");
      KDNErrorUtil::ForgetError(hr);
    }
  }

  CATUnicodeString usContext;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetSynchronizeContext(&usContext), "KDNGlobVarsUtil::GetSynchronizeContext");
  // In other contexts the instance keeps the position it has in CATIA, though its description may
  // have been written above.
  if (usContext != usLOAD_STRUCTURE && usContext != usNEW_KDN_NODE) KDN_RETURN_OK;
  const KDNIPsnNode_var spIPsnNode(*pspIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  if (spIPsnNode->IsMultishapeNode(CATUnicodeString())) {
    KDN_TRACE_LINE("KDNSyncUtil::SetInstCatiaPropsFromPdm -> '", KDNTraceUtil::GetNodeString(*pspIProduct),
                   "' is a multishape node, its position is left to the multishape data");
    KDN_RETURN_OK;
  }
  // Returned when it fails, unlike the description: an instance in the wrong place would make the
  // loaded structure wrong.
  KDN_CHECK_HR(KDNSyncUtil::SetTransformationMatrix(spIPdmNode, pspIProduct, CATUnicodeString()),
               "KDNSyncUtil::SetTransformationMatrix");
  KDN_RETURN_OK;
}

HRESULT KDNSyncUtil::SetInstanceProperties(KDNIPdmNode_var spIPdmNode, CATIProduct_var* pspIProduct) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::SetInstanceProperties");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  KDN_CHECK_VAR(*pspIProduct);
  unsigned char bModified = FALSE;
  const HRESULT hr = SetProductInstanceDescription(spIPdmNode, pspIProduct, &bModified);
  if (FAILED(hr)) {
    KDN_TRACE_LINE("KDNSyncUtil::SetInstanceProperties -> SetProductInstanceDescription FAILED for '",
                   KDNTraceUtil::GetNodeString(*pspIProduct), "'");
    KDNErrorUtil::ForgetError(hr);
    // The detailed error has been traced and dropped, so the caller gets a bare failure without a
    // message.
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

// Writes the relation's description to the stored instance. *pbModified is only ever raised to
// TRUE and not cleared here, so the caller has to set it to FALSE first; this lets one flag gather
// several changes.
HRESULT KDNSyncUtil::SetProductInstanceDescription(KDNIPdmNode_var spIPdmNode, CATIProduct_var* pspIProduct,
                                                   unsigned char* pbModified) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::SetProductInstanceDescription");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  KDN_CHECK_VAR(*pspIProduct);
  KDN_CHECK_ASSERT(pbModified != NULL);

  // An empty PDM description is one: it clears the CATIA description.
  const CATUnicodeString usAttrName = KDNPdmSessionUtil::UseBomPartStructure()
                                          ? KDNPdmSessionUtil::GetInstDescrNamesKdnInfoAttr()
                                          : KDNPdmSessionUtil::GetInstDescrNameKdnInfoAttr();
  unsigned char bDefined = FALSE;
  KDN_CHECK_HR(KDNInfoUtil::KdnInfoAttributeIsDefined(spIPdmNode, usAttrName, &bDefined, TRUE),
               "KDNInfoUtil::KdnInfoAttributeIsDefined");
  // An attribute that PDM does not define leaves the CATIA description alone, which is different
  // from one that is defined and empty.
  if (!bDefined) KDN_RETURN_OK;
  CATUnicodeString usDescription;
  HRESULT hr = KDNInfoUtil::GetCatiaInstanceDescriptionFromPdm(spIPdmNode, &usDescription);
  if (FAILED(hr)) {
    KDN_TRACE_LINE("KDNSyncUtil::SetProductInstanceDescription -> could not read the instance description of '",
                   KDNTraceUtil::GetNodeString(spIPdmNode), "'");
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }

  // The instance as its father's reference document stores it.
  const KDNIPsnNode_var spIPsnNode(*pspIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATIProduct_var spIProductOnFather;
  hr = spIPsnNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
  // A product without a father is no instance of anything, so there is no description to write and
  // this is no failure.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNSyncUtil::SetProductInstanceDescription -> '", KDNTraceUtil::GetNodeString(*pspIProduct),
                   "' has no father");
    KDN_RETURN_OK;
  }
  KDN_CHECK_ASSERT(!!spIProductOnFather);
  // The handle walked may show the instance in the context of a larger assembly. If A contains B
  // and B contains C, C's father is B; its reference product is taken, and FindInstance gives C as
  // stored there, so the text lands in B's document and not in A's context.
  const CATIProduct_var spIProductOnFatherReference = spIProductOnFather->GetReferenceProduct();
  KDN_CHECK_ASSERT(!!spIProductOnFatherReference);
  const CATIProduct_var spIProductOnInstance = (*pspIProduct)->FindInstance(spIProductOnFatherReference);
  KDN_CHECK_ASSERT(!!spIProductOnInstance);
  const KDNIPsnNode_var spIPsnNodeOnInstance(spIProductOnInstance);
  KDN_CHECK_VAR(spIPsnNodeOnInstance);

  CATBoolean bChanged = FALSE;
  hr = spIPsnNodeOnInstance->SetStdCatiaAttribute(KDN_PSNATTR_INSTANCE_DESCRIPTION, usDescription, &bChanged, FALSE);
  if (FAILED(hr)) {
    // Traced (the error's text, file and line) and taken: the load goes on.
    KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnInstance->SetStdCatiaAttribute");
  }
  // Reported only when the attribute call says that the value changed, so writing a description
  // that is already there need not count as a modification.
  if (bChanged) *pbModified = TRUE;
  KDN_RETURN_OK;
}
