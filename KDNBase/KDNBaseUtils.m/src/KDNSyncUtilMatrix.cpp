// The tree synchronisation: an instance's position from PDM. The PDM matrix
// (of the instance's relation, of an object node, or a matrix text) is
// compared with the instance's position in its father and the instance is
// moved only when the two differ by more than 1e-7 on a coefficient. Below a
// father that the PDM structure does not know ("IgnoreNode", "SkipNode") the
// matrix is relative to the next real ancestor and is converted first.

#include "CATIMovable.h"
#include "CATIProduct.h"
#include "CATMathTransformation.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSyncUtil.h"
#include "KDNSyncUtilLocal.h"
#include "KDNTraceUtil.h"

namespace {

// The product's position relative to no other movable.
HRESULT SyncReadPosition(const CATIProduct_var& spIProductOnOccurrence, double oCoef[12]) {
  const CATIMovable_var spIMovable(spIProductOnOccurrence);
  KDN_CHECK_ASSERT(!!spIMovable);
  const CATMathTransformation Position = spIMovable->GetPosition(NULL_var, TRUE);
  Position.GetCoef(oCoef);
  KDN_RETURN_OK;
}

// The name of the matrix's first entry (row 1, column 1: "11") under the
// session's matrix attribute, built again only when that attribute's name
// changes.
const CATUnicodeString& SyncFirstMatrixEntryName() {
  static CATUnicodeString s_usAttr, s_usName;
  const CATUnicodeString& usAttr = KDNPdmSessionUtil::GetCatiaMatrixAttr();
  if (s_usName.GetLengthInChar() == 0 || usAttr != s_usAttr) {
    s_usAttr = usAttr;
    s_usName = usAttr + "11";
  }
  return s_usName;
}

}  // namespace

HRESULT KDNSyncUtil::SetTransformationMatrix(KDNIPdmNode_var spIPdmNode, CATIProduct_var* pspIProduct,
                                             const CATUnicodeString& usMatrix) {
  return KDNSyncUtilLocal::SetTransformationMatrix(spIPdmNode, pspIProduct, usMatrix, NULL);
}

HRESULT KDNSyncUtilLocal::SetTransformationMatrix(KDNIPdmNode_var spIPdmNode, CATIProduct_var* pspIProduct,
                                                  const CATUnicodeString& usMatrix, const InstanceNamesRead* pNames) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::SetTransformationMatrix");
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  KDN_CHECK_VAR(*pspIProduct);
  const CATIProduct_var spIProduct = *pspIProduct;

  // Is there a matrix to apply?
  if (!!spIPdmNode) {
    unsigned char bDefined = FALSE;
    KDN_CHECK_HR(KDNInfoUtil::KdnInfoAttributeIsDefined(spIPdmNode, SyncFirstMatrixEntryName(),
                                                        &bDefined, FALSE),
                 "KDNInfoUtil::KdnInfoAttributeIsDefined");
    if (!bDefined) {
      KDN_TRACE_LINE("KDNSyncUtil::SetTransformationMatrix -> '", KDNTraceUtil::GetNodeString(spIPdmNode),
                     "' holds no matrix");
      KDN_RETURN_OK;
    }
  } else if (usMatrix.GetLengthInChar() == 0) {
    KDN_RETURN_OK;
  }

  // The father, the instance as the father's reference holds it, and where
  // it stands now.
  CATIProduct_var spIProductOnFather = spIProduct->GetFatherProduct();
  if (!spIProductOnFather) {
    KDN_TRACE_LINE("KDNSyncUtil::SetTransformationMatrix -> '", KDNTraceUtil::GetNodeString(spIProduct),
                   "' has no father");
    KDN_RETURN_OK;
  }
  const CATIProduct_var spIProductOnFatherReference = spIProductOnFather->GetReferenceProduct();
  KDN_CHECK_VAR(spIProductOnFatherReference);
  const CATIProduct_var spIProductOnInstance = spIProduct->FindInstance(spIProductOnFatherReference);
  KDN_CHECK_VAR(spIProductOnInstance);
  double dCurrent[12] = {0};
  KDN_CHECK_HR(SyncReadPosition(spIProductOnInstance, dCurrent), "SyncReadPosition");

  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  InstanceNamesRead Names;
  if (pNames) {
    Names = *pNames;
  } else {
    KDN_CHECK_HR(spIPsnNode->GetInstanceName(&Names.usPath, &Names.usName, &Names.bEmbedded, NULL),
                 "spIPsnNode->GetInstanceName");
  }
  const CATUnicodeString& usPathToPhysicalProduct = Names.usPath;
  const CATUnicodeString& usInstanceName = Names.usName;
  const CATBoolean bIsEmbeddedInstance = Names.bEmbedded;

  // The PDM matrix.
  double dPdm[12] = {0};
  const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
  if (!!spIPdmRelNode) {
    const HRESULT hr =
        KDNInfoUtil::GetCatiaMatrixFromPdm(spIPdmNode, usPathToPhysicalProduct, usInstanceName,
                                           bIsEmbeddedInstance ? 1 : 0, dPdm, NULL, NULL);
    if (FAILED(hr)) {
      // No valid matrix: the instance stays where it is, and the caller goes
      // on as with one that needs no placing.
      KDN_TRACE_LINE("KDNSyncUtil::SetTransformationMatrix -> KDNInfoUtil::GetCatiaMatrixFromPdm FAILED for '",
                     KDNTraceUtil::GetNodeString(spIPdmNode), "', '", KDNTraceUtil::GetNodeString(spIProduct),
                     "' is not moved");
      KDNErrorUtil::ForgetError(hr);
      KDN_CHECK_HR(KDNTraceUtil::PrintKdnInfoAttributes(spIPdmNode), "KDNTraceUtil::PrintKdnInfoAttributes");
      KDN_RETURN_OK;
    }
  } else if (!!spIPdmNode) {
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaMatrixFromPdm(spIPdmNode, dPdm, NULL),
                 "KDNInfoUtil::GetCatiaMatrixFromPdm");
  } else {
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaMatrixFromPdm(usMatrix, dPdm), "KDNInfoUtil::GetCatiaMatrixFromPdm");
  }

  // The same position already (the raw PDM matrix, also below a father that
  // the PDM structure does not know).
  unsigned char bEqual = FALSE;
  KDN_CHECK_HR(KDNInfoUtil::CompareMatrixInfo(dPdm, dCurrent, &bEqual), "KDNInfoUtil::CompareMatrixInfo");
  if (bEqual) KDN_RETURN_OK;

  const KDNIPsnNode_var spIPsnNodeOnFather(spIProductOnFather);
  KDN_CHECK_VAR(spIPsnNodeOnFather);
  CATBoolean bNeedsSpecialBehavior = FALSE;
  CATUnicodeString usBehavior;
  KDN_CHECK_HR(spIPsnNodeOnFather->NeedsSpecialBehavior(&bNeedsSpecialBehavior, &usBehavior),
               "spIPsnNodeOnFather->NeedsSpecialBehavior");
  if (!bNeedsSpecialBehavior || (usBehavior != usIGNORE_NODE && usBehavior != usSKIP_NODE)) {
    KDN_CHECK_HR(KDNPsnTreeUtil::MoveProduct(spIProduct, dPdm, &spIProductOnFather), "KDNPsnTreeUtil::MoveProduct");
    KDN_RETURN_OK;
  }

  // The father stands for no level of the PDM structure: the PDM matrix is
  // the position in the next real ancestor, so the instance goes to
  // inverse(father's position there) * PDM matrix.
  CATIProduct_var spIProductOnAncestor;
  KDN_CHECK_HR(spIPsnNodeOnFather->GetFatherProduct(&spIProductOnAncestor, TRUE, TRUE),
               "spIPsnNodeOnFather->GetFatherProduct");
  const CATIProduct_var spIProductOnFatherInAncestor = spIProductOnFather->FindInstance(spIProductOnAncestor);
  KDN_CHECK_VAR(spIProductOnFatherInAncestor);
  double dFather[12] = {0};
  KDN_CHECK_HR(SyncReadPosition(spIProductOnFatherInAncestor, dFather), "SyncReadPosition");
  CATMathTransformation FatherInverse;
  KDN_CHECK_ASSERT(SUCCEEDED(CATMathTransformation(dFather).ComputeInverse(FatherInverse)));
  const CATMathTransformation Converted = FatherInverse * CATMathTransformation(dPdm);
  double dConverted[12] = {0};
  KDN_CHECK_ASSERT(SUCCEEDED(Converted.GetCoefficients(dConverted)));
  KDN_CHECK_ASSERT(SUCCEEDED(KDNInfoUtil::CompareMatrixInfo(dConverted, dCurrent, &bEqual)));
  if (bEqual) KDN_RETURN_OK;
  KDN_CHECK_HR(KDNPsnTreeUtil::MoveProduct(spIProduct, dConverted, &spIProductOnFather),
               "KDNPsnTreeUtil::MoveProduct");
  KDN_RETURN_OK;
}
