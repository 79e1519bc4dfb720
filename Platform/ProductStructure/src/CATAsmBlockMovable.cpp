// The soft state of the product structure's instances (CATIBlockMovable on
// "ASMPRODUCT"): an extension of each product holding whether the instance
// is a flexible sub-assembly. The interface of a product of a process
// document's own icon (CATICustoIconProduct) is declared here too; the
// products offer it while a process document holds them
// (CATAsmProcessProducts.h).

#include "CATAsmOccurrence.h"
#include "CATDocument.h"
#include "CATIBlockMovable.h"
#include "CATICustoIconProduct.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"

const IID IID_CATIBlockMovable = {0x5d2a8e14, 0x7c61, 0x4f0b, {0x93, 0x2e, 0x1a, 0x4c, 0x7b, 0x60, 0xd5, 0x28}};
CATImplementInterface(CATIBlockMovable, CATBaseUnknown);

const IID IID_CATICustoIconProduct = {0x8f3b1c07, 0x2e94, 0x4d6a, {0xb1, 0x5c, 0x60, 0x2d, 0x9e, 0x47, 0x13, 0xa8}};
CATImplementInterface(CATICustoIconProduct, CATBaseUnknown);

class CATAsmBlockMovable : public CATIBlockMovable {
  CATDeclareClass;

 public:
  CATAsmBlockMovable() = default;

  CATBoolean IsSoft() override;
  HRESULT SetSoft(CATBoolean iSoft) override;

 private:
  // The instance that holds the state (an occurrence's instance); null for a
  // reference.
  CATIProduct_var Instance() const;

  bool m_soft = false;
};

CATImplementClass(CATAsmBlockMovable, DataExtension, CATBaseUnknown, ASMPRODUCT);
CATImplementBOA(CATIBlockMovable, CATAsmBlockMovable);

CATIProduct_var CATAsmBlockMovable::Instance() const {
  CATIProduct_var spProduct(GetImpl());
  if (!spProduct || SUCCEEDED(spProduct->IsReference())) return CATIProduct_var();
  return spProduct;
}

CATBoolean CATAsmBlockMovable::IsSoft() {
  const CATIProduct_var spInstance = Instance();
  if (!spInstance) return FALSE;
  // ---- occurrences ----
  const CATIProduct_var spChildInstance = CATAsmInstanceOf(spInstance);
  if (spChildInstance != spInstance) {
    const CATIBlockMovable_var spBlock(spChildInstance);
    return !!spBlock ? spBlock->IsSoft() : FALSE;
  }
  // ---- end ----
  return m_soft ? TRUE : FALSE;
}

HRESULT CATAsmBlockMovable::SetSoft(CATBoolean iSoft) {
  const CATIProduct_var spInstance = Instance();
  if (!spInstance) return E_FAIL;
  // ---- occurrences ----
  const CATIProduct_var spChildInstance = CATAsmInstanceOf(spInstance);
  if (spChildInstance != spInstance) {
    const CATIBlockMovable_var spBlock(spChildInstance);
    return !!spBlock ? spBlock->SetSoft(iSoft) : E_FAIL;
  }
  // ---- end ----
  const bool bSoft = iSoft ? true : false;
  if (m_soft == bSoft) return S_OK;
  m_soft = bSoft;
  CATILinkableObject_var spLinkable(spInstance);
  if (!!spLinkable)
    if (CATDocument* pDocument = spLinkable->GetDocument()) pDocument->SetDirty(TRUE);
  return S_OK;
}
