// How a product (late type "ASMPRODUCT") builds its own path within a
// context path, such as an editor's UI-active path: the context down to the
// top product of the product's tree, then the products from there down to the
// product itself. A product whose top product is not on the context has no
// path there.

#include <vector>

#include "CATIBuildPath.h"
#include "CATIProduct.h"
#include "CATMetaClass.h"
#include "CATPathElement.h"

namespace {

class CATBuildPathOnProduct : public CATIBuildPath {
  CATDeclareClass;

 public:
  CATBuildPathOnProduct() = default;

  HRESULT ExtractPathElement(CATPathElement* iContext, CATPathElement** oPath) override {
    if (!oPath) return E_FAIL;
    *oPath = nullptr;
    if (!iContext) return E_FAIL;
    // The product and its fathers, the top product first.
    std::vector<CATIProduct_var> Chain;
    for (CATIProduct_var spProduct(GetImpl()); !!spProduct; spProduct = spProduct->GetFatherProduct())
      Chain.insert(Chain.begin(), spProduct);
    if (Chain.empty()) return E_FAIL;
    for (int i = 0; i < iContext->GetSize(); ++i) {
      if (!CATBaseUnknown_var::IsSameComponent((*iContext)[i], Chain.front().operator->())) continue;
      CATPathElement* pPath = new CATPathElement();
      for (int j = 0; j < i; ++j) pPath->AddChildElement((*iContext)[j]);
      for (const CATIProduct_var& spStep : Chain) pPath->AddChildElement(spStep.operator->());
      *oPath = pPath;
      return S_OK;
    }
    return E_FAIL;
  }
};

}  // namespace

CATImplementClass(CATBuildPathOnProduct, DataExtension, CATBaseUnknown, ASMPRODUCT);
CATImplementBOA(CATIBuildPath, CATBuildPathOnProduct);
