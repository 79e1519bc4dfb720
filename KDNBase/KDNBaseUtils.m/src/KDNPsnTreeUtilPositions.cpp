// Services on the CATIA product structure: the position of an instance in its
// father's reference, as a transformation and as the matrix text, and moving
// an instance to a position.

#include <stdio.h>

#include "CATIMovable.h"
#include "CATIProduct.h"
#include "CATMathTransformation.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLocale.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

// Reads and sets where an instance stands in its father's reference. A node seen in the tree is
// first mapped to the instance that this reference holds, because the position is read from and
// written to that instance. GetTrafoMatrixStringFromPsnNode builds its text from the
// transformation GetTrafoMatrixFromPsnNode allocates, and deletes it; other callers take over that
// ownership as well. MoveProduct goes the opposite way and marks the parent's document only after
// a real move.
HRESULT KDNPsnTreeUtil::GetTrafoMatrixFromPsnNode(const CATIProduct_var& spIProductOnPsnNode,
                                                  CATMathTransformation** ppRelativePosition) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetTrafoMatrixFromPsnNode");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(ppRelativePosition != NULL);
  // The caller must pass a pointer set to NULL, so that no transformation it still owns is
  // overwritten. It stays NULL unless the method gets as far as the allocation.
  KDN_CHECK_ASSERT(*ppRelativePosition == NULL);
  const KDNIPsnNode_var spIPsnNode(spIProductOnPsnNode);
  KDN_CHECK_VAR(spIPsnNode);
  CATIProduct_var spIProductOnFather;
  KDN_CHECK_HR(spIPsnNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE), "spIPsnNode->GetFatherProduct");
  // A node without a father, such as a root, has no relative position and ends here.
  KDN_CHECK_VAR(spIProductOnFather);
  const CATIProduct_var spIProductOnFatherReference = spIProductOnFather->GetReferenceProduct();
  KDN_CHECK_VAR(spIProductOnFatherReference);
  const CATIProduct_var spIProductOnInstance = spIProductOnPsnNode->FindInstance(spIProductOnFatherReference);
  KDN_CHECK_VAR(spIProductOnInstance);
  const CATIMovable_var spIMovableOnInstance(spIProductOnInstance);
  if (!spIMovableOnInstance) KDN_RETURN_FAIL;
  const CATIMovable_var spIMovableOnFatherReference(spIProductOnFatherReference);
  *ppRelativePosition =
      new CATMathTransformation(spIMovableOnInstance->GetPosition(spIMovableOnFatherReference, TRUE));
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::GetTrafoMatrixStringFromPsnNode(const CATIProduct_var& spIProductOnPsnNode,
                                                        CATUnicodeString* pusTrafoMatrix) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetTrafoMatrixStringFromPsnNode");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(pusTrafoMatrix != NULL);
  *pusTrafoMatrix = CATUnicodeString();
  CATMathTransformation* pPosition = NULL;
  KDN_CHECK_HR(GetTrafoMatrixFromPsnNode(spIProductOnPsnNode, &pPosition), "GetTrafoMatrixFromPsnNode");
  double dCoef[12] = {0};
  pPosition->GetCoef(dCoef);
  delete pPosition;

  // Lives until the method returns and so spans each snprintf below, whose decimal separator
  // depends on the C locale.
  const KDNLocale Locale;
  CATUnicodeString usText;
  int iCoef = 0;
  // Spreads the 12 coefficients over 16 numbers: indices 3, 7 and 11 are a fixed 0 and index 15 a
  // fixed 1. iCoef advances only when a coefficient is written, so dCoef[3] lands at index 4 and
  // dCoef[11] at index 14.
  for (int i = 0; i < 16; i++) {
    char szNumber[64];
    if (i == 3 || i == 7 || i == 11)
      snprintf(szNumber, sizeof(szNumber), "0");
    else if (i == 15)
      snprintf(szNumber, sizeof(szNumber), "1");
    else
      snprintf(szNumber, sizeof(szNumber), "%.16g", dCoef[iCoef++]);
    if (i > 0) usText.Append(" ");
    usText.Append(CATUnicodeString(szNumber).Strip(CATUnicodeString::CATStripModeBoth));
  }
  *pusTrafoMatrix = usText;
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::MoveProduct(const CATIProduct_var& spIProductOnChild, const double* const pdMatrix,
                                    CATIProduct_var* pspIProductOnParent) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::MoveProduct");
  KDN_CHECK_VAR(spIProductOnChild);
  KDN_CHECK_ASSERT(pdMatrix != NULL);
  KDN_CHECK_ASSERT(pspIProductOnParent != NULL);
  // The parent must be set on entry; it is only read here.
  KDN_CHECK_VAR(*pspIProductOnParent);
  CATIProduct_var spIProductOnParentReference = (*pspIProductOnParent)->GetReferenceProduct();
  KDN_CHECK_VAR(spIProductOnParentReference);
  const CATIProduct_var spIProductOnInstance = spIProductOnChild->FindInstance(spIProductOnParentReference);
  KDN_CHECK_VAR(spIProductOnInstance);
  const CATIMovable_var spIMovableOnInstance(spIProductOnInstance);
  KDN_CHECK_VAR(spIMovableOnInstance);

  // pdMatrix holds 12 coefficients in the order of GetCoef, not the 16 numbers of the matrix text.
  const CATMathTransformation NewPosition(pdMatrix);
  const CATMathTransformation CurrentPosition = spIMovableOnInstance->GetPosition(NULL_var, TRUE);
  double dCurrent[12] = {0};
  CurrentPosition.GetCoef(dCurrent);
  // Positions are compared as the change detection compares them (1e-7 per
  // coefficient), not as six-digit texts: a move that six digits cannot show
  // is still made, and the next update does not find it "changed".
  unsigned char bEqual = FALSE;
  // For example, 100.0001 and 100.0002 both read 100 in six digits, yet differ by 1e-4, so the
  // move is made.
  KDN_CHECK_HR(KDNInfoUtil::CompareMatrixInfo(dCurrent, pdMatrix, &bEqual), "KDNInfoUtil::CompareMatrixInfo");
  // Returning before SetPosition also keeps the parent's document from being marked as changed for
  // nothing.
  if (bEqual) {
    KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIProductOnChild), "' stands at the position already");
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(spIMovableOnInstance->SetPosition(NewPosition, NULL_var), "spIMovableOnInstance->SetPosition");
  // The position belongs to the instance in the parent's reference, so that document is marked,
  // not the child's.
  KDN_CHECK_HR(SetDirtyFlagToReferenceDocument(TRUE, &spIProductOnParentReference, FALSE),
               "KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument");
  KDN_RETURN_OK;
}
