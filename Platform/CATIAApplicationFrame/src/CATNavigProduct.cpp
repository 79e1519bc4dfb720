// What a product (late type "ASMPRODUCT") tells the navigator: one text
// line, the part number for a reference and "instance name (part number)"
// for an instance (the instance name alone when its reference cannot be
// read), and its child instances in their order. Products shown in a
// navigation box get node objects of the late type "ASMPRODUCT_node".

#include "CATINavigateObject.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"

namespace {

class CATNavigateObjectOnProduct : public CATINavigateObject {
  CATDeclareClass;

 public:
  CATNavigateObjectOnProduct() = default;

  CATListValCATUnicodeString* GetIdentificators() override {
    const CATIProduct_var spProduct(GetImpl());
    if (!spProduct) return nullptr;
    CATListValCATUnicodeString* pLines = new CATListValCATUnicodeString();
    if (SUCCEEDED(spProduct->IsReference())) {
      pLines->Append(spProduct->GetPartNumber());
      return pLines;
    }
    CATUnicodeString usLine;
    if (FAILED(spProduct->GetPrdInstanceName(usLine))) usLine = CATUnicodeString();
    const CATIProduct_var spReference = spProduct->GetReferenceProduct();
    if (!!spReference) usLine += CATUnicodeString(" (") + spReference->GetPartNumber() + ")";
    pLines->Append(usLine);
    return pLines;
  }

  CATListValCATBaseUnknown_var* GetChildren() override {
    const CATIProduct_var spProduct(GetImpl());
    return !spProduct ? nullptr : spProduct->GetChildren("CATIProduct");
  }
};

}  // namespace

CATImplementClass(CATNavigateObjectOnProduct, DataExtension, CATBaseUnknown, ASMPRODUCT);
CATImplementBOA(CATINavigateObject, CATNavigateObjectOnProduct);
