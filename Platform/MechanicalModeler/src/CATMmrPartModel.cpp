// The part object's bodies and materials, and the features that make them.
//
// The part object of a Part document is the object model's own part feature
// (late type CATOmbPartFeature); this framework extends it with the part
// interfaces and keeps the part's content in that extension, which lives as
// long as the part object, that is as long as the document. Bodies and their
// components are features of this framework; each feature keeps its
// components, string attributes, hide state and applied material.

#include <vector>

#include "CATDocument.h"
#include "CATILinkableObject.h"
#include "CATIMaterialApplied.h"
#include "CATIMaterialSupport.h"
#include "CATIMechanicalVisu.h"
#include "CATIPartRequest.h"
#include "CATIPrtContainer.h"
#include "CATIAPart.h"
#include "CATIPrtPart.h"
#include "CATISpecAttrAccess.h"
#include "CATISpecAttrKey.h"
#include "CATListValCATISpecObject_var.h"
#include "CATMmrPartModel.h"

namespace {

int s_failGetAllBodies = 0;
int s_failGetMainBody = 0;
int s_failGetHideState = 0;

bool TakeFailure(int& counter) {
  if (counter <= 0) return false;
  --counter;
  return true;
}

// An attribute key of a feature: a name of a string attribute.
class CATMmrAttrKey : public CATISpecAttrKey {
  CATDeclareClass;

 public:
  CATMmrAttrKey() = default;
  std::string m_name;
  const char* GetName() override { return m_name.c_str(); }
  CATAttrKind GetType() override { return tk_string; }
  CATAttrKind GetListType() override { return tk_string; }
};

// A material applied to a support, and the material object behind it.
class CATMmrMaterial : public CATISpecObject {
  CATDeclareClass;

 public:
  CATMmrMaterial() = default;
  CATUnicodeString m_name;
  CATUnicodeString GetName() override { return m_name; }
  CATUnicodeString GetDisplayName() override { return m_name; }
  CATUnicodeString GetType() override { return "Material"; }
  CATISpecObject* GetFather() override { return nullptr; }
};

class CATMmrApplied : public CATIMaterialApplied {
  CATDeclareClass;

 public:
  CATMmrApplied() = default;
  CATISpecObject_var m_material;  // null: the material is missing
  HRESULT GetMaterial(CATISpecObject_var& oMaterial) override {
    oMaterial = m_material;
    return !!m_material ? S_OK : E_FAIL;
  }
};

// What a part or a body keeps of its applied material.
struct CATMmrMaterialSlot {
  CATIMaterialApplied_var applied;

  HRESULT Get(CATIMaterialApplied_var& oApplied) const {
    oApplied = applied;
    return !!applied ? S_OK : E_FAIL;
  }
  void Apply(const CATUnicodeString& iName, CATBoolean iMissing) {
    CATMmrApplied* pApplied = new CATMmrApplied();
    if (!iMissing) {
      CATMmrMaterial* pMaterial = new CATMmrMaterial();
      pMaterial->m_name = iName;
      pApplied->m_material = CATISpecObject_var(static_cast<CATISpecObject*>(pMaterial));
      pMaterial->Release();
    }
    applied = CATIMaterialApplied_var(static_cast<CATIMaterialApplied*>(pApplied));
    pApplied->Release();
  }
};

// A body or a component feature.
class CATMmrFeature : public CATISpecObject,
                      public CATISpecAttrAccess,
                      public CATIMaterialSupport,
                      public CATIMechanicalVisu {
  CATDeclareClass;

 public:
  CATMmrFeature() = default;
  CATUnicodeString m_name;
  CATUnicodeString m_type;
  CATBaseUnknown* m_father = nullptr;  // not owned: the father owns this feature
  std::vector<CATISpecObject_var> m_components;
  std::vector<std::pair<std::string, CATUnicodeString>> m_strings;
  int m_hidden = 0;
  bool m_isBody = false;
  bool m_offersVisu = true;
  CATMmrMaterialSlot m_material;

  // CATISpecObject
  CATUnicodeString GetName() override { return m_name; }
  CATUnicodeString GetDisplayName() override { return m_name; }
  CATUnicodeString GetType() override { return m_type; }
  CATISpecObject* GetFather() override {
    if (!m_father) return nullptr;
    CATISpecObject* pFather = nullptr;
    if (FAILED(m_father->QueryInterface(IID_CATISpecObject, reinterpret_cast<void**>(&pFather)))) return nullptr;
    return pFather;
  }
  HRESULT GetComponents(CATListValCATISpecObject_var& oComponents) override {
    oComponents.RemoveAll();
    for (const CATISpecObject_var& c : m_components) oComponents.Append(c);
    return S_OK;
  }

  // CATISpecAttrAccess (string attributes only)
  int IndexOf(CATISpecAttrKey* iKey) const {
    if (!iKey) return -1;
    const std::string name = iKey->GetName() ? iKey->GetName() : "";
    for (size_t i = 0; i < m_strings.size(); ++i)
      if (m_strings[i].first == name) return static_cast<int>(i);
    return -1;
  }
  CATListValCATISpecAttrKey_var* ListAttrKeys(int) override {
    CATListValCATISpecAttrKey_var* pKeys = new CATListValCATISpecAttrKey_var();
    for (const auto& s : m_strings) {
      CATMmrAttrKey* pKey = new CATMmrAttrKey();
      pKey->m_name = s.first;
      pKeys->Append(CATISpecAttrKey_var(static_cast<CATISpecAttrKey*>(pKey)));
      pKey->Release();
    }
    return pKeys;
  }
  CATUnicodeString GetTypeName(CATISpecAttrKey* iKey) override { return IndexOf(iKey) >= 0 ? "String" : ""; }
  CATAttrInOut GetQuality(CATISpecAttrKey*) override { return sp_NEUTRAL; }
  int GetInteger(CATISpecAttrKey*, int) override { return 0; }
  double GetReal(CATISpecAttrKey*, int) override { return 0.0; }
  CATUnicodeString GetString(CATISpecAttrKey* iKey, int) override {
    const int i = IndexOf(iKey);
    return i >= 0 ? m_strings[i].second : CATUnicodeString();
  }
  int GetListSize(CATISpecAttrKey*) override { return 0; }
  CATISpecObject* GetSpecObject(CATISpecAttrKey*, int) override { return nullptr; }
  CATBaseUnknown* GetExternalObject(CATISpecAttrKey*, int) override { return nullptr; }
  HRESULT GetExternalBinaryValue(CATISpecAttrKey*, std::vector<unsigned char>& oValue, int) override {
    oValue.clear();
    return E_FAIL;
  }

  // CATIMaterialSupport
  HRESULT GetAppliedMaterial(CATIMaterialApplied_var& oApplied) override { return m_material.Get(oApplied); }

  // CATIMechanicalVisu
  HRESULT GetHideState(int& oHidden) override {
    if (TakeFailure(s_failGetHideState)) return E_FAIL;
    oHidden = m_hidden;
    return S_OK;
  }
};

// The part interfaces on the object model's part object, with the part's
// bodies and material; its automation view (CATIAPart) is the same object.
class CATMmrPartExt : public CATIPrtPart, public CATIPartRequest, public CATIMaterialSupport, public CATIAPart {
  CATDeclareClass;

 public:
  CATMmrPartExt() = default;
  std::vector<CATISpecObject_var> m_bodies;
  CATISpecObject_var m_mainBody;
  bool m_mainBodyChosen = false;
  CATMmrMaterialSlot m_material;

  HRESULT GetAllBodies(const CATUnicodeString&, CATListValCATBaseUnknown_var& oBodies) override {
    oBodies.RemoveAll();
    if (TakeFailure(s_failGetAllBodies)) return E_FAIL;
    for (const CATISpecObject_var& b : m_bodies) oBodies.Append(CATBaseUnknown_var(b));
    return S_OK;
  }
  HRESULT GetMainBody(const CATUnicodeString&, CATBaseUnknown_var& oMainBody) override {
    oMainBody = NULL_var;
    if (TakeFailure(s_failGetMainBody) || !m_mainBody) return E_FAIL;
    oMainBody = m_mainBody;
    return S_OK;
  }
  HRESULT GetAppliedMaterial(CATIMaterialApplied_var& oApplied) override { return m_material.Get(oApplied); }

  // ---- the product the part belongs to ----
  CATBaseUnknown_var GetProduct() override {
    CATILinkableObject_var spLinkable(GetImpl());
    CATDocument* pDocument = !spLinkable ? nullptr : spLinkable->GetDocument();
    if (!pDocument || pDocument->GetRoots().Size() == 0) return CATBaseUnknown_var();
    return pDocument->GetRoots()[1];
  }
  // ---- end ----
};

}  // namespace

CATImplementClass(CATMmrAttrKey, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATISpecAttrKey, CATMmrAttrKey);
CATImplementClass(CATMmrMaterial, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATISpecObject, CATMmrMaterial);
CATImplementClass(CATMmrApplied, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIMaterialApplied, CATMmrApplied);
CATImplementClass(CATMmrFeature, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATISpecObject, CATMmrFeature);
CATImplementBOA(CATISpecAttrAccess, CATMmrFeature);
CATImplementBOA(CATIMaterialSupport, CATMmrFeature);
// A body offers its display state unless a test took it away; components
// have none.
static const int CATMmrVisuRegistered = (CATRegisterClassInterface(
    CATMmrFeature::MetaObject(), IID_CATIMechanicalVisu,
    [](CATBaseUnknown* p) -> void* {
      CATMmrFeature* pFeature = dynamic_cast<CATMmrFeature*>(p);
      if (!pFeature || !pFeature->m_isBody || !pFeature->m_offersVisu) return nullptr;
      return static_cast<void*>(static_cast<CATIMechanicalVisu*>(pFeature));
    }), 0);
CATImplementClass(CATMmrPartExt, DataExtension, CATBaseUnknown, CATOmbPartFeature);
CATImplementBOA(CATIPrtPart, CATMmrPartExt);
CATImplementBOA(CATIPartRequest, CATMmrPartExt);
CATImplementBOA(CATIMaterialSupport, CATMmrPartExt);
CATImplementBOA(CATIAPart, CATMmrPartExt);

namespace {

CATMmrPartExt* PartOf(CATDocument& iDocument) {
  CATIPrtContainer_var spContainer(iDocument.GetRootContainer());
  if (!spContainer) return nullptr;
  CATISpecObject_var spPart = spContainer->GetPart();
  CATIPartRequest_var spRequest(spPart);
  return !!spRequest ? dynamic_cast<CATMmrPartExt*>(static_cast<CATIPartRequest*>(spRequest)) : nullptr;
}

CATMmrFeature* FeatureOf(const CATBaseUnknown_var& iObject) {
  CATISpecObject_var spFeature(iObject);
  return !!spFeature ? dynamic_cast<CATMmrFeature*>(static_cast<CATISpecObject*>(spFeature)) : nullptr;
}

CATMmrPartExt* PartExtOf(const CATBaseUnknown_var& iObject) {
  CATIPartRequest_var spRequest(iObject);
  return !!spRequest ? dynamic_cast<CATMmrPartExt*>(static_cast<CATIPartRequest*>(spRequest)) : nullptr;
}

CATISpecObject_var NewFeature(const CATUnicodeString& iName, const CATUnicodeString& iType, CATBaseUnknown* iFather,
                              bool iIsBody) {
  CATMmrFeature* pFeature = new CATMmrFeature();
  pFeature->m_name = iName;
  pFeature->m_type = iType;
  pFeature->m_father = iFather;
  pFeature->m_isBody = iIsBody;
  CATISpecObject_var spFeature(static_cast<CATISpecObject*>(pFeature));
  pFeature->Release();
  return spFeature;
}

}  // namespace

CATISpecObject_var CATMmrPartModel::AddBody(CATDocument& iPartDocument, const CATUnicodeString& iName,
                                            const CATUnicodeString& iType) {
  CATMmrPartExt* pPart = PartOf(iPartDocument);
  if (!pPart) return CATISpecObject_var();
  CATISpecObject_var spBody = NewFeature(iName, iType, pPart->GetImpl(), true);
  pPart->m_bodies.push_back(spBody);
  if (!pPart->m_mainBodyChosen && !pPart->m_mainBody) pPart->m_mainBody = spBody;
  return spBody;
}

HRESULT CATMmrPartModel::SetMainBody(CATDocument& iPartDocument, const CATISpecObject_var& iBody) {
  CATMmrPartExt* pPart = PartOf(iPartDocument);
  if (!pPart) return E_FAIL;
  pPart->m_mainBody = iBody;
  pPart->m_mainBodyChosen = true;
  return S_OK;
}

CATISpecObject_var CATMmrPartModel::AddComponent(const CATISpecObject_var& iFather, const CATUnicodeString& iName,
                                                 const CATUnicodeString& iType) {
  CATMmrFeature* pFather = FeatureOf(iFather);
  if (!pFather) return CATISpecObject_var();
  CATISpecObject_var spComponent = NewFeature(iName, iType, pFather, false);
  pFather->m_components.push_back(spComponent);
  return spComponent;
}

HRESULT CATMmrPartModel::SetStringAttribute(const CATISpecObject_var& iFeature, const char* iKey,
                                            const CATUnicodeString& iValue) {
  CATMmrFeature* pFeature = FeatureOf(iFeature);
  if (!pFeature || !iKey) return E_FAIL;
  for (auto& s : pFeature->m_strings) {
    if (s.first == iKey) {
      s.second = iValue;
      return S_OK;
    }
  }
  pFeature->m_strings.emplace_back(iKey, iValue);
  return S_OK;
}

HRESULT CATMmrPartModel::SetHidden(const CATISpecObject_var& iBody, CATBoolean iHidden) {
  CATMmrFeature* pFeature = FeatureOf(iBody);
  if (!pFeature) return E_FAIL;
  pFeature->m_hidden = iHidden ? 1 : 0;
  return S_OK;
}

HRESULT CATMmrPartModel::SetOffersVisu(const CATISpecObject_var& iBody, CATBoolean iOffers) {
  CATMmrFeature* pFeature = FeatureOf(iBody);
  if (!pFeature) return E_FAIL;
  pFeature->m_offersVisu = iOffers != FALSE;
  return S_OK;
}

HRESULT CATMmrPartModel::ApplyMaterial(const CATBaseUnknown_var& iSupport, const CATUnicodeString& iMaterialName,
                                       CATBoolean iMaterialMissing) {
  if (CATMmrPartExt* pPart = PartExtOf(iSupport)) {
    pPart->m_material.Apply(iMaterialName, iMaterialMissing);
    return S_OK;
  }
  if (CATMmrFeature* pFeature = FeatureOf(iSupport)) {
    pFeature->m_material.Apply(iMaterialName, iMaterialMissing);
    return S_OK;
  }
  return E_FAIL;
}

HRESULT CATMmrPartModel::RemoveMaterial(const CATBaseUnknown_var& iSupport) {
  if (CATMmrPartExt* pPart = PartExtOf(iSupport)) {
    pPart->m_material.applied = NULL_var;
    return S_OK;
  }
  if (CATMmrFeature* pFeature = FeatureOf(iSupport)) {
    pFeature->m_material.applied = NULL_var;
    return S_OK;
  }
  return E_FAIL;
}

void CATMmrPartModel::FailNextGetAllBodies(int n) { s_failGetAllBodies = n; }
void CATMmrPartModel::FailNextGetMainBody(int n) { s_failGetMainBody = n; }
void CATMmrPartModel::FailNextGetHideState(int n) { s_failGetHideState = n; }
void CATMmrPartModel::ResetTestSwitches() {
  s_failGetAllBodies = 0;
  s_failGetMainBody = 0;
  s_failGetHideState = 0;
}
