// The feature side of the products (CATAsmComponentActivation.h): an
// extension of each product holding the activation state of an instance,
// its reference product (attribute "_RefProduct": the reference itself for
// a reference, nothing for an instance whose reference cannot be read),
// whether it is whole (an instance is whole while its reference can be read)
// and the feature container of the document the product lives in.

#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "CATAsmComponentActivation.h"
#include "CATAttrKind.h"
#include "CATDocument.h"
#include "CATIContainer.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATISpecAttrAccess.h"
#include "CATISpecAttrKey.h"
#include "CATISpecObject.h"
#include "CATListValCATISpecAttrKey_var.h"
#include "CATMetaClass.h"

namespace {

const char* const kComponentAttr = "_Component";
const char* const kActivationAttr = "_ComponentActivationState";
const char* const kRefProductAttr = "_RefProduct";

class CATAsmSpecAttrKey : public CATISpecAttrKey {
  CATDeclareClass;

 public:
  CATAsmSpecAttrKey() = default;
  std::string m_name;
  CATAttrKind m_kind = tk_boolean;
  CATAttrKind m_listKind = tk_specobject;
  const char* GetName() override { return m_name.c_str(); }
  CATAttrKind GetType() override { return m_kind; }
  CATAttrKind GetListType() override { return m_listKind; }
};

// The feature container of a product document: its members are the products
// the document holds, in the order a walk from the document's root meets
// them: a reference, then each instance it aggregates, the references the
// document defines for those instances (components) following in the order
// they were met. References of other documents are no members.
class CATAsmProductContainer : public CATIContainer, public CATILinkableObject {
  CATDeclareClass;

 public:
  CATAsmProductContainer() = default;
  // A product of the document: the document is asked of it at each call, so
  // the container never outlives what it lists.
  CATIProduct_var m_product;

  CATDocument* GetDocument() override {
    const CATILinkableObject_var spLinkable(m_product);
    return !spLinkable ? nullptr : spLinkable->GetDocument();
  }
  CATListValCATBaseUnknown_var* ListMembersHere(const char* iType) override {
    CATListValCATBaseUnknown_var* pMembers = new CATListValCATBaseUnknown_var();
    CATDocument* pDocument = GetDocument();
    if (!pDocument) return pMembers;
    CATMetaClass* pMeta = iType ? CATGetMetaClassByName(iType) : nullptr;
    if (iType && !pMeta) return pMembers;
    auto Add = [&](const CATIProduct_var& spMember) {
      if (pMeta) {
        void* pInterface = nullptr;
        if (FAILED(spMember->QueryInterface(pMeta->GetClassId(), &pInterface)) || !pInterface) return;
        // The query's count is given back through the member (one count
        // serves the component).
        spMember->Release();
      }
      pMembers->Append(spMember);
    };
    std::vector<CATIProduct_var> References;
    std::unordered_set<const void*> Seen;
    const CATListValCATBaseUnknown_var& Roots = pDocument->GetRoots();
    for (int i = 1; i <= Roots.Size(); i++) {
      const CATIProduct_var spRoot(Roots[i]);
      if (!!spRoot && spRoot->IsReference() == S_OK && Seen.insert(spRoot->GetImpl()).second)
        References.push_back(spRoot);
    }
    for (size_t i = 0; i < References.size(); i++) {
      Add(References[i]);
      CATListValCATBaseUnknown_var* pChildren = References[i]->GetChildren("CATIProduct");
      if (!pChildren) continue;
      for (int j = 1; j <= pChildren->Size(); j++) {
        const CATIProduct_var spInstance((*pChildren)[j]);
        if (!spInstance) continue;
        Add(spInstance);
        const CATIProduct_var spComponent = spInstance->GetReferenceProduct();
        const CATILinkableObject_var spLinkable(spComponent);
        if (!spLinkable || spLinkable->GetDocument() != pDocument) continue;
        if (Seen.insert(spComponent->GetImpl()).second) References.push_back(spComponent);
      }
      delete pChildren;
    }
    return pMembers;
  }
  // The document's root container, as the document gives it (CATInit).
  CATBaseUnknown* GetRootContainer(const char* iInterfaceName) override {
    CATDocument* pDocument = GetDocument();
    return pDocument ? pDocument->GetRootContainerAs(iInterfaceName) : nullptr;
  }
};

class CATAsmSpecOnProduct : public CATISpecObject, public CATISpecAttrAccess {
  CATDeclareClass;

 public:
  CATAsmSpecOnProduct() = default;

  bool m_activationSet = false;
  bool m_activated = true;

  CATIProduct_var Product() const { return CATIProduct_var(GetImpl()); }
  bool IsInstance() const {
    const CATIProduct_var spProduct = Product();
    return !!spProduct && FAILED(spProduct->IsReference());
  }
  // Whether the key bears the name (a null key or name bears none).
  static bool Named(CATISpecAttrKey* iKey, const char* iName) {
    const char* pName = iKey ? iKey->GetName() : nullptr;
    return pName && std::strcmp(pName, iName) == 0;
  }
  bool IsComponentKey(CATISpecAttrKey* iKey) const { return Named(iKey, kComponentAttr); }
  bool IsActivationKey(CATISpecAttrKey* iKey) const { return Named(iKey, kActivationAttr) && IsInstance(); }
  bool IsRefProductKey(CATISpecAttrKey* iKey) const { return Named(iKey, kRefProductAttr); }
  CATIProduct_var Reference() const {
    const CATIProduct_var spProduct = Product();
    return !spProduct ? CATIProduct_var() : spProduct->GetReferenceProduct();
  }

  // CATISpecObject
  CATUnicodeString GetName() override {
    const CATIProduct_var spProduct = Product();
    if (!spProduct) return CATUnicodeString();
    CATUnicodeString usName;
    if (FAILED(spProduct->GetPrdInstanceName(usName))) usName = spProduct->GetPartNumber();
    return usName;
  }
  CATUnicodeString GetDisplayName() override { return GetName(); }
  CATUnicodeString GetType() override { return "ASMPRODUCT"; }
  CATBoolean IsIntact() override { return !IsInstance() || !!Reference() ? TRUE : FALSE; }
  CATBaseUnknown_var GetFeatContainer() override {
    const CATIProduct_var spProduct = Product();
    if (!spProduct) return CATBaseUnknown_var();
    CATAsmProductContainer* pContainer = new CATAsmProductContainer();
    pContainer->m_product = spProduct;
    CATBaseUnknown_var spContainer(static_cast<CATIContainer*>(pContainer));
    pContainer->Release();
    return spContainer;
  }
  CATISpecObject* GetFather() override {
    const CATIProduct_var spProduct = Product();
    const CATIProduct_var spFather = !spProduct ? CATIProduct_var() : spProduct->GetFatherProduct();
    if (!spFather) return nullptr;
    CATISpecObject* pFather = nullptr;
    if (FAILED(spFather->QueryInterface(IID_CATISpecObject, reinterpret_cast<void**>(&pFather)))) return nullptr;
    return pFather;
  }

  // CATISpecAttrAccess
  // The reference product is listed with the private attributes only.
  CATListValCATISpecAttrKey_var* ListAttrKeys(int iWithPrivateAttributes) override {
    CATListValCATISpecAttrKey_var* pKeys = new CATListValCATISpecAttrKey_var();
    AppendKey(*pKeys, kComponentAttr);
    if (iWithPrivateAttributes) AppendKey(*pKeys, kRefProductAttr);
    if (IsInstance()) AppendKey(*pKeys, kActivationAttr);
    return pKeys;
  }
  CATISpecAttrKey* GetAttrKey(const char* iName) override {
    if (!iName) return nullptr;
    if (std::strcmp(iName, kComponentAttr) != 0 && std::strcmp(iName, kRefProductAttr) != 0 &&
        !(std::strcmp(iName, kActivationAttr) == 0 && IsInstance()))
      return nullptr;
    return SharedKey(iName);
  }
  CATBoolean IsValuated(CATISpecAttrKey* iKey) override {
    if (IsComponentKey(iKey)) return TRUE;
    if (IsRefProductKey(iKey)) return !!Reference() ? TRUE : FALSE;
    return m_activationSet && IsActivationKey(iKey) ? TRUE : FALSE;
  }
  CATBoolean GetBoolean(CATISpecAttrKey* iKey, int) override {
    return IsActivationKey(iKey) && m_activated ? TRUE : FALSE;
  }
  CATUnicodeString GetTypeName(CATISpecAttrKey* iKey) override {
    if (IsComponentKey(iKey)) return "List of SpecObject";
    if (IsRefProductKey(iKey)) return "SpecObject";
    return IsActivationKey(iKey) ? "Boolean" : "";
  }
  CATAttrInOut GetQuality(CATISpecAttrKey*) override { return sp_NEUTRAL; }
  int GetInteger(CATISpecAttrKey*, int) override { return 0; }
  double GetReal(CATISpecAttrKey*, int) override { return 0.0; }
  CATUnicodeString GetString(CATISpecAttrKey*, int) override { return CATUnicodeString(); }
  int GetListSize(CATISpecAttrKey* iKey) override {
    const CATIProduct_var spProduct = Product();
    return IsComponentKey(iKey) && !!spProduct ? spProduct->GetChildrenCount() : 0;
  }
  CATISpecObject* GetSpecObject(CATISpecAttrKey* iKey, int iIndex) override {
    if (IsRefProductKey(iKey)) {
      const CATIProduct_var spReference = Reference();
      CATISpecObject* pReference = nullptr;
      if (!!spReference &&
          FAILED(spReference->QueryInterface(IID_CATISpecObject, reinterpret_cast<void**>(&pReference))))
        pReference = nullptr;
      return pReference;
    }
    const CATIProduct_var spProduct = Product();
    if (!IsComponentKey(iKey) || !spProduct) return nullptr;
    CATListValCATBaseUnknown_var* pChildren = spProduct->GetChildren("CATIProduct");
    CATISpecObject* pChild = nullptr;
    if (pChildren && iIndex >= 1 && iIndex <= pChildren->Size()) {
      CATBaseUnknown_var spChild = (*pChildren)[iIndex];
      if (!!spChild && FAILED(spChild->QueryInterface(IID_CATISpecObject, reinterpret_cast<void**>(&pChild))))
        pChild = nullptr;
    }
    delete pChildren;
    return pChild;
  }
  CATBaseUnknown* GetExternalObject(CATISpecAttrKey*, int) override { return nullptr; }
  HRESULT GetExternalBinaryValue(CATISpecAttrKey*, std::vector<unsigned char>& oValue, int) override {
    oValue.clear();
    return E_FAIL;
  }

 private:
  static CATISpecAttrKey* NewKey(const char* iName) {
    CATAsmSpecAttrKey* pKey = new CATAsmSpecAttrKey();
    pKey->m_name = iName;
    const std::string name = iName;
    pKey->m_kind = name == kComponentAttr ? tk_list : (name == kRefProductAttr ? tk_specobject : tk_boolean);
    return pKey;
  }
  // The key of one of the three names, made once and handed out with a
  // reference of the caller's (the products' attributes are read at every
  // refresh of the product tree).
  static CATISpecAttrKey* SharedKey(const char* iName) {
    static CATISpecAttrKey* const s_pComponent = NewKey(kComponentAttr);  // kept until the library is unloaded
    static CATISpecAttrKey* const s_pRefProduct = NewKey(kRefProductAttr);
    static CATISpecAttrKey* const s_pActivation = NewKey(kActivationAttr);
    CATISpecAttrKey* pKey = std::strcmp(iName, kComponentAttr) == 0    ? s_pComponent
                            : std::strcmp(iName, kRefProductAttr) == 0 ? s_pRefProduct
                                                                       : s_pActivation;
    pKey->AddRef();
    return pKey;
  }
  static void AppendKey(CATListValCATISpecAttrKey_var& ioKeys, const char* iName) {
    CATISpecAttrKey* pKey = SharedKey(iName);
    ioKeys.Append(CATISpecAttrKey_var(pKey));
    pKey->Release();
  }
};

}  // namespace

CATImplementClass(CATAsmSpecAttrKey, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATISpecAttrKey, CATAsmSpecAttrKey);
CATImplementClass(CATAsmProductContainer, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIContainer, CATAsmProductContainer);
CATImplementBOA(CATILinkableObject, CATAsmProductContainer);
CATImplementClass(CATAsmSpecOnProduct, DataExtension, CATBaseUnknown, ASMPRODUCT);
CATImplementBOA(CATISpecObject, CATAsmSpecOnProduct);
CATImplementBOA(CATISpecAttrAccess, CATAsmSpecOnProduct);

HRESULT CATAsmSetComponentActivation(const CATIProduct_var& iInstance, CATBoolean iActivated) {
  if (!iInstance || SUCCEEDED(iInstance->IsReference())) return E_FAIL;
  CATISpecAttrAccess_var spAccess(iInstance);
  CATAsmSpecOnProduct* pSpec =
      !spAccess ? nullptr : dynamic_cast<CATAsmSpecOnProduct*>(static_cast<CATISpecAttrAccess*>(spAccess));
  if (!pSpec) return E_FAIL;
  pSpec->m_activationSet = true;
  pSpec->m_activated = iActivated ? true : false;
  return S_OK;
}
