// The position of the product structure's products (CATIMovable on
// "ASMPRODUCT"): an extension of each product holding the instance's
// position in its father's frame.

#include "CATAsmOccurrence.h"
#include "CATDocument.h"
#include "CATILinkableObject.h"
#include "CATIMovable.h"
#include "CATIProduct.h"
// The Mathematics framework's transformation (a header of its own, no code).
#include "CATMathTransformation.h"

const IID IID_CATIMovable = {0x4b1e9c72, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x53, 0x0c}};
CATImplementInterface(CATIMovable, CATBaseUnknown);

class CATAsmMovable : public CATIMovable {
  CATDeclareClass;

 public:
  CATAsmMovable() = default;

  CATMathTransformation GetPosition(const CATIMovable_var& iContext, CATBoolean iUpdate) override;
  HRESULT SetPosition(const CATMathTransformation& iPosition, const CATIMovable_var& iContext) override;

  // The reader's placing (CATAsmPlaceReadInstance).
  void PlaceRead(const CATMathTransformation& iPosition) { m_position = iPosition; }

 private:
  // The product as an instance; null for a reference.
  CATIProduct_var Instance() const;
  // Whether the frame of iContext is the father's frame of the instance.
  static bool IsFathersFrame(const CATIProduct_var& iInstance, const CATIMovable_var& iContext);

  CATMathTransformation m_position;
};

CATImplementClass(CATAsmMovable, DataExtension, CATBaseUnknown, ASMPRODUCT);
CATImplementBOA(CATIMovable, CATAsmMovable);

CATIProduct_var CATAsmMovable::Instance() const {
  CATIProduct_var spProduct(GetImpl());
  if (!spProduct || SUCCEEDED(spProduct->IsReference())) return CATIProduct_var();
  return spProduct;
}

bool CATAsmMovable::IsFathersFrame(const CATIProduct_var& iInstance, const CATIMovable_var& iContext) {
  if (!iContext) return true;
  const CATIProduct_var spFather = iInstance->GetFatherProduct();
  const CATIProduct_var spContext(iContext);
  if (!spFather || !spContext) return false;
  const CATIProduct_var spContextReference = spContext->GetReferenceProduct();
  // ---- occurrences ----
  // The father of an occurrence is an instance: its frame is its reference's.
  const CATIProduct_var spFatherReference = spFather->GetReferenceProduct();
  return !!spContextReference && spContextReference == spFatherReference;
  // ---- end ----
}

CATMathTransformation CATAsmMovable::GetPosition(const CATIMovable_var& iContext, CATBoolean iUpdate) {
  const CATIProduct_var spInstance = Instance();
  if (!spInstance || !IsFathersFrame(spInstance, iContext)) return CATMathTransformation();
  // ---- occurrences ----
  // An occurrence stands where the instance it stands for stands.
  const CATIProduct_var spChildInstance = CATAsmInstanceOf(spInstance);
  if (spChildInstance != spInstance) {
    const CATIMovable_var spMovable(spChildInstance);
    return !!spMovable ? spMovable->GetPosition(CATIMovable_var(), iUpdate) : CATMathTransformation();
  }
  // ---- end ----
  return m_position;
}

HRESULT CATAsmMovable::SetPosition(const CATMathTransformation& iPosition, const CATIMovable_var& iContext) {
  const CATIProduct_var spInstance = Instance();
  if (!spInstance || !IsFathersFrame(spInstance, iContext)) return E_FAIL;
  // ---- occurrences ----
  const CATIProduct_var spChildInstance = CATAsmInstanceOf(spInstance);
  if (spChildInstance != spInstance) {
    const CATIMovable_var spMovable(spChildInstance);
    return !!spMovable ? spMovable->SetPosition(iPosition, CATIMovable_var()) : E_FAIL;
  }
  // ---- end ----
  if (m_position == iPosition) return S_OK;
  m_position = iPosition;
  CATILinkableObject_var spLinkable(spInstance);
  if (!!spLinkable)
    if (CATDocument* pDocument = spLinkable->GetDocument()) pDocument->SetDirty(TRUE);
  return S_OK;
}

HRESULT CATAsmPlaceReadInstance(CATBaseUnknown* iInstance, const CATMathTransformation& iPosition) {
  CATIMovable* pMovable = nullptr;
  if (!iInstance || FAILED(iInstance->QueryInterface(IID_CATIMovable, reinterpret_cast<void**>(&pMovable))) ||
      !pMovable)
    return E_FAIL;
  CATAsmMovable* pOwn = dynamic_cast<CATAsmMovable*>(pMovable);
  if (pOwn) pOwn->PlaceRead(iPosition);
  pMovable->Release();
  return pOwn ? S_OK : E_FAIL;
}
