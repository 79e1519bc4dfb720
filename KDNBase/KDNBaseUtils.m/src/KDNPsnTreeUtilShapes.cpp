// Replacing the shape representation of products.

#include <unordered_set>
#include <vector>

#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATIProductInSession.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNIPsnNode.h"
#include "KDNPsnTreeUtil.h"

namespace {

// What holds a product's representations: its reference (the product itself
// while its reference is not loaded), as one identity.
const void* PsnShapeOwner(const CATIProduct_var& spIProduct) {
  if (!spIProduct) return NULL;
  const CATIProduct_var spIProductOnReference = spIProduct->GetReferenceProduct();
  return !!spIProductOnReference ? spIProductOnReference->GetImpl() : spIProduct->GetImpl();
}

// The hash of the part number, as the session's tables compute it.
unsigned int PsnShapeHash(const CATUnicodeString& usText) {
  unsigned int uiHash = 0;
  uiHash %= usText;
  return uiHash;
}

// The products below the roots of the current layout's windows that carry
// the part number and show a shape representation, each once, in the order
// of the windows and of their children. Without a layout there are none.
HRESULT PsnShapeCollectSessionProducts(const CATUnicodeString& usPartNumber,
                                       std::vector<CATIProductInSession_var>* pProducts) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::ReplaceDefaultShape");
  CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
  if (pFrmLayout == NULL) {
    KDN_TRACE("no window layout (batch): only the product itself is replaced");
    KDN_RETURN_OK;
  }
  const unsigned int uiPartNumberHash = PsnShapeHash(usPartNumber);
  std::unordered_set<const void*> Seen;
  const CATListPtrCATFrmWindow Windows = pFrmLayout->GetWindowList();
  for (int i = 1; i <= Windows.Size(); i++) {
    CATFrmWindow* pFrmWindow = Windows[i];
    CATFrmEditor* pFrmEditor = pFrmWindow ? pFrmWindow->GetEditor() : NULL;
    if (pFrmEditor == NULL) continue;
    CATIProduct_var spIProductOnRoot;
    HRESULT hr = KDNDocUtil::GetRootProductFromEditor(pFrmEditor, &spIProductOnRoot);
    if (FAILED(hr) || !spIProductOnRoot) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("window ", i, ": no root product -> passed over");
      continue;
    }
    const KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
    if (!spIPsnNodeOnRoot) {
      KDN_TRACE("window ", i, ": root product without product node data -> passed over");
      continue;
    }
    CATListValCATBaseUnknown_var AllChildren;
    hr = spIPsnNodeOnRoot->GetAllChildren(&AllChildren, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE);
    KDN_CHECK_HR(hr, "spIPsnNodeOnRoot->GetAllChildren");
    for (int j = 1; j <= AllChildren.Size(); j++) {
      const CATIProduct_var spIProductOnChild(AllChildren[j]);
      KDN_CHECK_VAR(spIProductOnChild);
      const CATUnicodeString usChildPartNumber = spIProductOnChild->GetPartNumber();
      if (PsnShapeHash(usChildPartNumber) != uiPartNumberHash || usChildPartNumber != usPartNumber) continue;
      const CATIProductInSession_var spIProductInSession(spIProductOnChild);
      if (!spIProductInSession) continue;
      CATUnicodeString usActiveShapeName;
      hr = spIProductInSession->GetActiveShapeName(usActiveShapeName);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        continue;
      }
      if (usActiveShapeName.GetLengthInChar() == 0) continue;
      // Two windows on one document list the same products, and one
      // reference stands below several instances: representations belong
      // to the reference, which is replaced once.
      if (!Seen.insert(PsnShapeOwner(spIProductOnChild)).second) continue;
      pProducts->push_back(spIProductInSession);
    }
  }
  KDN_RETURN_OK;
}

// The active representation of the product replaced by the new file, named
// usNewShapeName; it becomes the default when the default had that name. The
// new representation is added before the old one is removed, so that a
// product whose add fails keeps what it showed. A representation of the new
// name is replaced by the add itself.
HRESULT PsnShapeReplaceActive(const CATIProductInSession_var& spIProductInSession,
                              const CATUnicodeString& usDefaultShapeName, const CATUnicodeString& usNewShapeName,
                              const CATUnicodeString& usDocumentType, const CATUnicodeString& usNewFilePath) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::ReplaceDefaultShape");
  KDN_CHECK_VAR(spIProductInSession);
  CATUnicodeString usActiveShapeName;
  HRESULT hr = spIProductInSession->GetActiveShapeName(usActiveShapeName);
  KDN_CHECK_HR(hr, "spIProductInSession->GetActiveShapeName");
  // Without an active representation there is nothing to replace.
  KDN_CHECK_ASSERT(usActiveShapeName.GetLengthInChar() > 0);
  KDN_TRACE("active shape '", usActiveShapeName, "' -> '", usNewShapeName, "' ('", usNewFilePath, "')");
  hr = spIProductInSession->AddShapeRepresentation(usDocumentType, usNewFilePath, usNewShapeName, MfDefault3DRep,
                                                   TRUE);
  KDN_CHECK_HR(hr, "spIProductInSession->AddShapeRepresentation");
  if (usActiveShapeName != usNewShapeName) {
    hr = spIProductInSession->RemoveShapeRep(usActiveShapeName, MfDefault3DRep, TRUE);
    KDN_CHECK_HR(hr, "spIProductInSession->RemoveShapeRep");
  }
  if (usNewShapeName == usDefaultShapeName) {
    hr = spIProductInSession->SetDefaultRep(usNewShapeName, MfDefault3DRep, TRUE);
    KDN_CHECK_HR(hr, "spIProductInSession->SetDefaultRep");
  }
  hr = spIProductInSession->SetActiveShapeRep(usNewShapeName, TRUE, FALSE, MfDefault3DRep, TRUE, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the new shape could not be activated");
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNPsnTreeUtil::ReplaceDefaultShape(CATIProduct_var& spProduct, const CATUnicodeString& usPartNumber,
                                            const CATUnicodeString& usDocumentType,
                                            const CATUnicodeString& usNewFilePath) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::ReplaceDefaultShape");
  KDN_CHECK_VAR(spProduct);
  KDN_CHECK_ASSERT(usPartNumber.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usDocumentType.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usNewFilePath.GetLengthInChar() > 0);
  const CATUnicodeString& usNewShapeName = usPartNumber;

  CATUnicodeString usDefaultShapeName;
  HRESULT hr = spProduct->GetDefaultShapeName(usDefaultShapeName);
  if (FAILED(hr)) {
    // Without a readable default the new representation does not become it.
    KDNErrorUtil::ForgetError(hr);
    usDefaultShapeName = CATUnicodeString();
  }
  KDN_TRACE("part number '", usPartNumber, "', default shape '", usDefaultShapeName, "'");

  std::vector<CATIProductInSession_var> SessionProducts;
  hr = PsnShapeCollectSessionProducts(usPartNumber, &SessionProducts);
  KDN_CHECK_HR(hr, "KDNPsnTreeUtil::CollectSessionProducts");

  const CATIProductInSession_var spIProductInSession(spProduct);
  KDN_CHECK_VAR(spIProductInSession);
  hr = PsnShapeReplaceActive(spIProductInSession, usDefaultShapeName, usNewShapeName, usDocumentType, usNewFilePath);
  KDN_CHECK_HR(hr, "KDNPsnTreeUtil::ReplaceActiveShape");

  const void* pOwn = PsnShapeOwner(spProduct);
  for (const CATIProductInSession_var& spOther : SessionProducts) {
    if (PsnShapeOwner(CATIProduct_var(spOther)) == pOwn) continue;
    hr = PsnShapeReplaceActive(spOther, usDefaultShapeName, usNewShapeName, usDocumentType, usNewFilePath);
    KDN_CHECK_HR(hr, "KDNPsnTreeUtil::ReplaceActiveShape");
  }
  KDN_RETURN_OK;
}
