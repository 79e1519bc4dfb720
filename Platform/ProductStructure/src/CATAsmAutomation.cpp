// The automation view of the product structure's products (CATIAProduct on
// "ASMPRODUCT"), its collections of products and user-defined properties,
// and the automation strings and variants. Everything is written on the
// product structure's own interfaces (CATIProduct, CATIPrdProperties,
// CATIMovable, CATIProductInSession), so the automation edits are the same
// edits the product structure makes.

#include <cstring>

#include "CATAsmShapePath.h"
#include "CATAutomationTypes.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIADocument.h"
#include "CATIAParameters.h"
#include "CATIAProduct.h"
#include "CATIAProducts.h"
#include "CATIDocRoots.h"
#include "CATILinkableObject.h"
#include "CATIMovable.h"
#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "CATIProductInSession.h"
#include "CATListOfCATUnicodeString.h"
#include "CATMathTransformation.h"

// Puts products, their children and their user properties behind automation interfaces.
// CATAsmAutoProduct extends the product itself and hands out collection objects built around its
// reference product, so instances of one reference show the same children and properties. The
// collections and parameters cache nothing: a call goes through to the product structure and sees
// its current state. Edits that yield an object clear the output pointer first and return E_FAIL
// with it still null when they cannot finish. The counters at namespace scope are shared by all
// collections and let tests force failures.
const IID IID_CATIAProduct = {0x4b1e9c80, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x60, 0x01}};
const IID IID_CATIAProducts = {0x4b1e9c81, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x60, 0x02}};
const IID IID_CATIAParameter = {0x4b1e9c82, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x60, 0x03}};
const IID IID_CATIAParameters = {0x4b1e9c83, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x60, 0x04}};
CATImplementInterface(CATIAProduct, CATBaseUnknown);
CATImplementInterface(CATIAProducts, CATBaseUnknown);
CATImplementInterface(CATIAParameter, CATBaseUnknown);
CATImplementInterface(CATIAParameters, CATBaseUnknown);

// ---- strings and variants ----

HRESULT CATConvertToBSTR(const CATUnicodeString& iString, CATBSTR* oBSTR) {
  // The caller owns the new array and releases it with CATFreeString; a string already in *oBSTR
  // is overwritten, not freed. The copy counts bytes and the allocation counts units: "Ab"
  // allocates 3 units, copies 4 bytes and puts the terminating zero at index 2.
  if (!oBSTR) return E_FAIL;
  const std::u16string& units = iString.GetUnits();
  CATBSTR pBuffer = new char16_t[units.size() + 1];
  std::memcpy(pBuffer, units.data(), units.size() * sizeof(char16_t));
  pBuffer[units.size()] = 0;
  *oBSTR = pBuffer;
  return S_OK;
}

// Reads up to the first zero unit, so the array must be zero-terminated and anything after an
// embedded zero is dropped. Null reads as the empty string, which lets the callers test only the
// length.
CATUnicodeString CATBuildFromBSTR(const CATBSTR iBSTR) {
  if (!iBSTR) return CATUnicodeString();
  size_t n = 0;
  while (iBSTR[n]) ++n;
  return CATUnicodeString(std::u16string_view(iBSTR, n));
}

// Matches the new[] in CATConvertToBSTR; null is accepted.
void CATFreeString(CATBSTR iBSTR) { delete[] iBSTR; }

// Builds the one kind of variant that CATAsmAutoParameters::Item accepts as an index.
CATVariant CATShortVariant(short iValue) {
  CATVariant v;
  v.vt = CATVariantShort;
  v.iVal = iValue;
  return v;
}

namespace cat_asm_automation {

int s_iFailProducts = 0;
int s_iProductsCalls = 0;
int s_iFailValuate = 0;

// Counts the call before deciding, so forced failures are counted too. After FailNext(2), calls
// one and two fail, the third proceeds, and Calls() has grown by 3. The add and replace methods
// use it; get_Count does not.
bool ProductsCallFails() {
  ++s_iProductsCalls;
  if (s_iFailProducts <= 0) return false;
  --s_iFailProducts;
  return true;
}

// One countdown serves both ValuateFromString and CreateString, so whichever runs next uses up a
// forced failure.
bool ValuateFails() {
  if (s_iFailValuate <= 0) return false;
  --s_iFailValuate;
  return true;
}

// The automation product of a product, a new reference (null when none).
CATIAProduct* ToAutomation(const CATIProduct_var& iProduct) {
  if (!iProduct) return nullptr;
  CATIAProduct* pProduct = nullptr;
  // The reference taken by QueryInterface is passed on to the caller, who must release it.
  if (FAILED(iProduct->QueryInterface(IID_CATIAProduct, reinterpret_cast<void**>(&pProduct)))) return nullptr;
  return pProduct;
}

CATIProduct_var ToProduct(CATBaseUnknown* iObject) { return iObject ? CATIProduct_var(iObject) : CATIProduct_var(); }

CATIProduct_var RootOf(CATDocument* iDocument) {
  CATIProduct_var spRoot;
  if (!iDocument) return spRoot;
  CATIDocRoots_var spRoots(iDocument);
  if (!spRoots) return spRoot;
  // The caller owns this list and deletes it; the handle copied out keeps the root alive
  // afterwards. The list counts from 1. A null result also has a meaning for ReplaceComponent,
  // which then treats the file as a shape.
  CATListValCATBaseUnknown_var* pRoots = spRoots->GiveDocRoots();
  if (pRoots && pRoots->Size() > 0) spRoot = (*pRoots)[1];
  delete pRoots;
  return spRoot;
}

// The file name of a path without its folder and extension.
CATUnicodeString BaseName(const CATUnicodeString& iPath) {
  const std::u16string& units = iPath.GetUnits();
  size_t first = units.find_last_of(u"/\\");
  first = first == std::u16string::npos ? 0 : first + 1;
  size_t dot = units.rfind(u'.');
  // A dot inside a folder name does not start an extension: "C:\a.b\part" gives "part". Only the
  // last dot counts, so "C:\tmp\box.v1.cgr" gives "box.v1".
  if (dot == std::u16string::npos || dot < first) dot = units.size();
  return CATUnicodeString(std::u16string_view(units).substr(first, dot - first));
}

// Returns the extension without its dot: "box.v1.cgr" gives "cgr". A name without a dot gives the
// empty string, even if a folder has one, as in "C:\a.b\part".
CATUnicodeString Extension(const CATUnicodeString& iPath) {
  const std::u16string& units = iPath.GetUnits();
  const size_t dot = units.rfind(u'.');
  const size_t slash = units.find_last_of(u"/\\");
  if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) return CATUnicodeString();
  return CATUnicodeString(std::u16string_view(units).substr(dot + 1));
}

// Stands for one user property by reference product and name. It keeps no value, so two objects
// for the same property agree after either one changes it.
class CATAsmAutoParameter : public CATIAParameter {
  CATDeclareClass;

 public:
  CATAsmAutoParameter(const CATIProduct_var& iReference, const CATUnicodeString& iName)
      : m_spReference(iReference), m_usName(iName) {}
  HRESULT get_Name(CATBSTR& oName) override {
    // The name returned is a path, while the lookups use the short m_usName: property "Color" of
    // part number "Wheel" reads "Wheel\Properties\Color". It follows a later change of the part
    // number.
    CATUnicodeString usFull = m_spReference->GetPartNumber();
    usFull.Append("\\Properties\\");
    usFull.Append(m_usName);
    return CATConvertToBSTR(usFull, &oName);
  }
  HRESULT ValueAsString(CATBSTR& oValue) override {
    CATIPrdProperties_var spProps(m_spReference);
    CATUnicodeString usValue;
    // Fails if the property no longer exists, since the object does not keep it alive.
    if (!spProps || FAILED(spProps->GetUserProperty(m_usName, usValue))) return E_FAIL;
    return CATConvertToBSTR(usValue, &oValue);
  }
  HRESULT ValuateFromString(const CATBSTR& iValue) override {
    if (ValuateFails()) return E_FAIL;
    CATIPrdProperties_var spProps(m_spReference);
    if (!spProps) return E_FAIL;
    return spProps->SetUserProperty(m_usName, CATBuildFromBSTR(iValue));
  }

 private:
  CATIProduct_var m_spReference;
  CATUnicodeString m_usName;
};

// Lists the user properties afresh on each call, so an index is good only until the properties
// change.
class CATAsmAutoParameters : public CATIAParameters {
  CATDeclareClass;

 public:
  explicit CATAsmAutoParameters(const CATIProduct_var& iReference) : m_spReference(iReference) {}
  HRESULT get_Count(CATLONG& oCount) override {
    CATListValCATUnicodeString Names, Values;
    CATIPrdProperties_var spProps(m_spReference);
    if (!spProps || FAILED(spProps->ListUserProperties(Names, Values))) return E_FAIL;
    oCount = Names.Size();
    return S_OK;
  }
  HRESULT Item(const CATVariant& iIndex, CATIAParameter*& oParameter) override {
    oParameter = nullptr;
    if (iIndex.vt != CATVariantShort) return E_FAIL;
    CATListValCATUnicodeString Names, Values;
    CATIPrdProperties_var spProps(m_spReference);
    if (!spProps || FAILED(spProps->ListUserProperties(Names, Values))) return E_FAIL;
    // Indices run from 1 to the count: with 3 properties, 0 and 4 fail and 3 gives the last.
    if (iIndex.iVal < 1 || iIndex.iVal > Names.Size()) return E_FAIL;
    oParameter = new CATAsmAutoParameter(m_spReference, Names[iIndex.iVal]);
    return S_OK;
  }
  HRESULT CreateString(const CATBSTR& iName, const CATBSTR& iValue, CATIAParameter*& oParameter) override {
    oParameter = nullptr;
    if (ValuateFails()) return E_FAIL;
    const CATUnicodeString usName = CATBuildFromBSTR(iName);
    CATIPrdProperties_var spProps(m_spReference);
    CATUnicodeString usOld;
    // Creation does not overwrite: a name that can already be read is refused, as is an empty one.
    // Changing an existing value goes through ValuateFromString.
    if (!spProps || usName.GetLengthInChar() == 0 || SUCCEEDED(spProps->GetUserProperty(usName, usOld)))
      return E_FAIL;
    if (FAILED(spProps->SetUserProperty(usName, CATBuildFromBSTR(iValue)))) return E_FAIL;
    oParameter = new CATAsmAutoParameter(m_spReference, usName);
    return S_OK;
  }

 private:
  CATIProduct_var m_spReference;
};

// Edits the children of one reference. The add methods differ in how they find the reference to
// insert; Hand then turns the new instance into the automation result.
class CATAsmAutoProducts : public CATIAProducts {
  CATDeclareClass;

 public:
  explicit CATAsmAutoProducts(const CATIProduct_var& iReference) : m_spReference(iReference) {}
  HRESULT get_Count(CATLONG& oCount) override {
    oCount = m_spReference->GetChildrenCount();
    return S_OK;
  }
  HRESULT AddNewComponent(const CATBSTR& iDocumentType, const CATBSTR& iPartNumber, CATIAProduct*& oProduct) override {
    oProduct = nullptr;
    if (ProductsCallFails()) return E_FAIL;
    const CATUnicodeString usType = CATBuildFromBSTR(iDocumentType);
    const CATUnicodeString usPartNumber = CATBuildFromBSTR(iPartNumber);
    if (usPartNumber.GetLengthInChar() == 0 || (usType != "CATPart" && usType != "CATProduct")) return E_FAIL;
    CATDocument* pDocument = nullptr;
    if (FAILED(CATDocumentServices::New(usType, pDocument)) || !pDocument) return E_FAIL;
    const CATIProduct_var spRoot = RootOf(pDocument);
    if (!spRoot) {
      // A document without a root cannot become a component, so the one just created is removed
      // from the session again.
      CATDocumentServices::Remove(*pDocument);
      return E_FAIL;
    }
    // The number is set while the root is still unattached, so AddProduct already sees it.
    spRoot->SetPartNumber(usPartNumber);
    return Hand(m_spReference->AddProduct(spRoot), oProduct);
  }
  HRESULT AddComponent(CATIAProduct* iProduct, CATIAProduct*& oProduct) override {
    oProduct = nullptr;
    if (ProductsCallFails()) return E_FAIL;
    const CATIProduct_var spProduct = ToProduct(iProduct);
    if (!spProduct) return E_FAIL;
    // Reducing the argument to its reference lets the caller pass an instance or a reference; the
    // result is a further instance of the same reference.
    return Hand(m_spReference->AddProduct(spProduct->GetReferenceProduct()), oProduct);
  }
  HRESULT AddNewProduct(const CATBSTR& iPartNumber, CATIAProduct*& oProduct) override {
    oProduct = nullptr;
    if (ProductsCallFails()) return E_FAIL;
    const CATUnicodeString usPartNumber = CATBuildFromBSTR(iPartNumber);
    if (usPartNumber.GetLengthInChar() == 0) return E_FAIL;
    // This overload takes a part number instead of a product, so no document is created through
    // CATDocumentServices here.
    return Hand(m_spReference->AddProduct(usPartNumber), oProduct);
  }
  HRESULT AddExternalComponent(CATIADocument* iDocument, CATIAProduct*& oProduct) override {
    oProduct = nullptr;
    // The switch is tested first, so a call with a null document is still counted.
    if (ProductsCallFails() || !iDocument) return E_FAIL;
    // If the implementation is not a CATDocument the cast gives null, RootOf returns a null handle
    // and the call fails.
    CATDocument* pDocument = dynamic_cast<CATDocument*>(iDocument->GetImpl());
    const CATIProduct_var spRoot = RootOf(pDocument);
    if (!spRoot) return E_FAIL;
    return Hand(m_spReference->AddProduct(spRoot), oProduct);
  }
  HRESULT ReplaceProduct(CATIAProduct* iOldComponent, CATIAProduct* iNewComponent, CAT_VARIANT_BOOL,
                         CATIAProduct*& oProduct) override {
    oProduct = nullptr;
    if (ProductsCallFails()) return E_FAIL;
    const CATIProduct_var spNew = ToProduct(iNewComponent);
    if (!spNew) return E_FAIL;
    return Replace(ToProduct(iOldComponent), spNew->GetReferenceProduct(), oProduct);
  }
  HRESULT ReplaceComponent(CATIAProduct* iOldComponent, const CATBSTR& iFilePath, CAT_VARIANT_BOOL,
                           CATIAProduct*& oProduct) override {
    oProduct = nullptr;
    if (ProductsCallFails()) return E_FAIL;
    const CATIProduct_var spOld = ToProduct(iOldComponent);
    // Replace checks this again, but testing here keeps a wrong component from opening the file.
    if (!IsChild(spOld)) return E_FAIL;
    const CATUnicodeString usPath = CATBuildFromBSTR(iFilePath);
    CATDocument* pDocument = nullptr;
    if (FAILED(CATDocumentServices::OpenDocument(usPath, pDocument)) || !pDocument) return E_FAIL;
    CATIProduct_var spNewReference = RootOf(pDocument);
    if (!spNewReference) {
      // A shape file: a component of this document with the file as its shape.
      const CATIProduct_var spInstance = m_spReference->AddProduct(BaseName(usPath));
      if (!spInstance) return E_FAIL;
      // The instance is only a means to get a new reference. Its handle must be taken before the
      // instance is removed, because it then keeps the reference alive. For "C:\lib\bolt.cgr" the
      // component is "bolt" and the shape type "cgr". A path without an extension fails in
      // AddShapeRepresentation, with the old component still in place.
      spNewReference = spInstance->GetReferenceProduct();
      CATIProductInSession_var spInSession(spNewReference);
      m_spReference->RemoveProduct(spInstance);
      if (!spInSession || FAILED(spInSession->AddShapeRepresentation(Extension(usPath), usPath, "Default",
                                                                      MfDefault3DRep, TRUE)))
        return E_FAIL;
    }
    return Replace(spOld, spNewReference, oProduct);
  }

 private:
  // Accepts direct children only. A null handle, a reference, or an instance whose father is not
  // this very reference is refused.
  bool IsChild(const CATIProduct_var& iInstance) const {
    if (!iInstance || SUCCEEDED(iInstance->IsReference())) return false;
    const CATIProduct_var spFather = iInstance->GetFatherProduct();
    return !!spFather && spFather == m_spReference->GetReferenceProduct();
  }
  static HRESULT Hand(const CATIProduct_var& iInstance, CATIAProduct*& oProduct) {
    oProduct = ToAutomation(iInstance);
    return oProduct ? S_OK : E_FAIL;
  }
  // The old instance's name and position go to a new instance of iReference.
  HRESULT Replace(const CATIProduct_var& iOld, const CATIProduct_var& iReference, CATIAProduct*& oProduct) {
    if (!IsChild(iOld) || !iReference) return E_FAIL;
    CATUnicodeString usName;
    iOld->GetPrdInstanceName(usName);
    CATMathTransformation Position;
    const CATIMovable_var spOldMovable(iOld);
    // The null context means the father's frame, as in SetPosition below, so the position carries
    // over unchanged.
    if (!!spOldMovable) Position = spOldMovable->GetPosition(NULL_var, FALSE);
    const CATIProduct_var spNew = m_spReference->AddProduct(iReference);
    if (!spNew) return E_FAIL;
    // The new instance is added before the old one goes, so a failed add changes nothing and a
    // failed removal is undone by taking the new one out.
    if (FAILED(m_spReference->RemoveProduct(iOld))) {
      m_spReference->RemoveProduct(spNew);
      return E_FAIL;
    }
    // Named only once the old instance is gone; earlier, two children would carry the same name.
    spNew->SetPrdInstanceName(usName);
    const CATIMovable_var spNewMovable(spNew);
    if (!!spNewMovable) spNewMovable->SetPosition(Position, NULL_var);
    return Hand(spNew, oProduct);
  }

  // Not null: get_Products checks it before building the collection, and the methods rely on that.
  CATIProduct_var m_spReference;
};

class CATAsmAutoProduct : public CATIAProduct {
  CATDeclareClass;

 public:
  CATAsmAutoProduct() = default;
  HRESULT get_Products(CATIAProducts*& oProducts) override {
    oProducts = nullptr;
    const CATIProduct_var spReference = Reference();
    if (!spReference) return E_FAIL;
    oProducts = new CATAsmAutoProducts(spReference);
    return S_OK;
  }
  HRESULT get_UserRefProperties(CATIAParameters*& oParameters) override {
    oParameters = nullptr;
    const CATIProduct_var spReference = Reference();
    if (!spReference) return E_FAIL;
    oParameters = new CATAsmAutoParameters(spReference);
    return S_OK;
  }
  HRESULT get_PartNumber(CATBSTR& oPartNumber) override {
    const CATIProduct_var spReference = Reference();
    if (!spReference) return E_FAIL;
    return CATConvertToBSTR(spReference->GetPartNumber(), &oPartNumber);
  }
  HRESULT GetShapePath(const CATBSTR& iShapeName, CATBSTR& oPath) override {
    oPath = nullptr;
    CATUnicodeString path;
    const CATIProduct_var spProduct(GetImpl());
    if (FAILED(CATAsmShapePath(spProduct, CATBuildFromBSTR(iShapeName), MfDefault3DRep, path))) return E_FAIL;
    return CATConvertToBSTR(path, &oPath);
  }
  HRESULT ApplyWorkMode(CatWorkModeType iMode) override {
    const CATIProduct_var spProduct(GetImpl());
    if (!spProduct) return E_FAIL;
    // Only an instance whose reference is not yet bound has anything to load; other modes,
    // references and bound instances succeed at once.
    if (iMode != DESIGN_MODE || spProduct->IsReference() == S_OK || !!spProduct->GetReferenceProduct()) return S_OK;
    // The instance's linked document stands for its "Default" shape: asking
    // for it with loading reads the document and binds the reference.
    CATILinkableObject_var spShape;
    (void)spProduct->GetShapeRep(spShape, "Default", MfDefault3DRep, FALSE, TRUE);
    // Success here does not tell whether the document was read. If the reference is still unbound,
    // get_Products fails.
    return S_OK;
  }

 private:
  // Null when the reference is not loaded; the getters turn that into E_FAIL.
  CATIProduct_var Reference() const {
    const CATIProduct_var spProduct(GetImpl());
    return !spProduct ? CATIProduct_var() : spProduct->GetReferenceProduct();
  }
};

}  // namespace cat_asm_automation

using namespace cat_asm_automation;

// Attaches the class to the late type, which is what lets ToAutomation query a product for
// CATIAProduct. The other three are standalone objects created with new.
CATImplementClass(CATAsmAutoProduct, DataExtension, CATBaseUnknown, ASMPRODUCT);
CATImplementBOA(CATIAProduct, CATAsmAutoProduct);
CATImplementClass(CATAsmAutoProducts, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIAProducts, CATAsmAutoProducts);
CATImplementClass(CATAsmAutoParameters, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIAParameters, CATAsmAutoParameters);
CATImplementClass(CATAsmAutoParameter, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIAParameter, CATAsmAutoParameter);

// Sets the countdown rather than adding to it, so 0 cancels pending failures.
void CATIAProducts::FailNext(int iCount) { s_iFailProducts = iCount; }
int CATIAProducts::Calls() { return s_iProductsCalls; }
// Clears the parameters' countdown as well as the two counters of the products.
void CATIAProducts::ResetTestSwitches() {
  s_iFailProducts = 0;
  s_iProductsCalls = 0;
  s_iFailValuate = 0;
}
void CATIAParameters::FailNextValuate(int iCount) { s_iFailValuate = iCount; }
