// The products of the product structure (late type "ASMPRODUCT"): references
// with their instances, properties and shape representations; and the content
// of the product-structure documents in their files.
//
// Ownership: a document holds its root product; a reference holds its
// instances; an instance holds its reference (a reference of another document
// counts as a use of that document, which then cannot be removed). An
// instance knows its father (the reference that holds it) without a
// reference; products know their document through its life cell, so a product
// that outlives its document answers no document.
//
// Content records of a document (CATDocumentType.h):
//   product <id> <part number>                a reference defined in the
//                                             document; the first is the root
//   pprop <id> <name> <value>                 nomenclature, revision,
//                                             definition, descriptionRef, source
//   uprop <id> <name> <value>                 a user-defined property
//   shape <id> <name> <kind> <path>           a shape representation
//   comprep <id> <name>                       the representation a component
//                                             refers to
//   instance <father id> <name> file <path> <description>
//                                             an instance of the root of the
//                                             document at path (a bare file name
//                                             is in the folder of the document)
//   instance <father id> <name> embedded <id> <description>
//                                             an instance of a component
//                                             defined in the document
// An instance record may carry a seventh field, the instance's position in
// its father: the twelve coefficients of its transformation (matrix row by
// row, then the translation, CATMathTransformation.h) separated by blanks,
// each the shortest text that reads back to the same number. It is written
// only for an instance that does not stand at the identity; a record without
// it (or with it empty) stands at the identity, so files written before
// positions were kept read as they did.
// An instance whose file cannot be read stays without reference (a broken
// link) and keeps its path, which is written back.

#include <algorithm>
#include <cassert>
#include <charconv>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "CATAsmOccurrence.h"
#include "CATAsmProcessProducts.h"
#include "CATAsmShapePath.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATDocumentType.h"
#include "CATICustoIconProduct.h"
#include "CATILinkableObject.h"
#include "CATIMovable.h"
#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "CATMathTransformation.h"
#include "CATPathUtil.h"
// ---- shape representations in the session ----
#include "CATIProductInSession.h"
// ---- end ----

namespace {

CATDocument* Alive(const std::shared_ptr<CATDocument*>& iCell) { return iCell ? *iCell : nullptr; }

// The changes of product structures (CATIProduct::StructureChangeCount).
unsigned long g_ulCATAsmStructureChanges = 0;
void CATAsmNoteStructureChange() { ++g_ulCATAsmStructureChanges; }

// The session's changes that may concern any document (told without one):
// documents entered, taken out or renamed, root part numbers.
void CATAsmNoteSessionChange(CATDocument* iDocument, const CATUnicodeString&) {
  if (!iDocument) CATAsmNoteStructureChange();
}
struct CATAsmSessionObserver {
  CATAsmSessionObserver() { CATDocument::AddSessionChangeObserver(&CATAsmNoteSessionChange); }
} g_CATAsmSessionObserver;

class CATAsmShapeRep : public CATILinkableObject {
  CATDeclareClass;

 public:
  CATAsmShapeRep() = default;
  std::shared_ptr<CATDocument*> m_document;
  // ---- product-structure edits ----
  CATUnicodeString m_name;  // the representation's name ("" for a linked document)
  // ---- end ----
  CATDocument* GetDocument() override { return Alive(m_document); }
};

struct ShapeRep {
  CATUnicodeString name;
  int kind = 0;
  CATUnicodeString path;
};

// The handle on a product of this file, which implements CATIProduct itself:
// no query is made for it (the debug build checks that a query answers the
// same pointer).
CATIProduct_var ProductHandle(CATIProduct* pProduct) {
#ifndef NDEBUG
  void* pQueried = nullptr;
  if (pProduct && SUCCEEDED(pProduct->QueryInterface(IID_CATIProduct, &pQueried)) && pQueried) {
    static_cast<CATIProduct*>(pQueried)->Release();
    assert(pQueried == static_cast<void*>(pProduct));
  }
#endif
  return CATIProduct_var::OfImplementation(pProduct);
}

}  // namespace

class CATAsmProduct : public CATIProduct,
                      public CATIPrdProperties,
                      public CATILinkableObject,
                      // ---- shape representations in the session ----
                      public CATIProductInSession,
                      // ---- end ----
                      // ---- products of a process document ----
                      public CATICustoIconProduct
                      // ---- end ----
{
  CATDeclareClass;

 public:
  CATAsmProduct() = default;
  ~CATAsmProduct() override;

  static CATAsmProduct* NewReference(const std::shared_ptr<CATDocument*>& iDocument,
                                     const CATUnicodeString& iPartNumber, bool iIsRoot);
  static CATAsmProduct* Of(const CATBaseUnknown* iObject) {
    return iObject ? dynamic_cast<CATAsmProduct*>(iObject->GetImpl()) : nullptr;
  }
  // A new instance of iReference (may be null: a broken link) under this
  // reference; the instance belongs to this reference.
  CATAsmProduct* AddInstance(CATAsmProduct* iReference, const CATUnicodeString& iInstanceName,
                             const CATUnicodeString& iLinkPath);
  // True when iProduct is this reference or stands below it.
  bool Contains(const CATAsmProduct* iReference) const;
  CATUnicodeString FreeInstanceName(const CATUnicodeString& iPartNumber) const;
  CATDocument* HoldingDocument() const {
    // ---- occurrences ----
    if (m_occurrenceOf) return m_occurrenceOf->HoldingDocument();
    // ---- end ----
    return m_isReference ? Alive(m_document) : (m_father ? Alive(m_father->m_document) : nullptr);
  }
  void Touch() const {
    CATAsmNoteStructureChange();
    if (CATDocument* pDocument = HoldingDocument()) pDocument->SetDirty(TRUE);
  }
  CATAsmProduct* Ref() const {
    if (m_isReference) return const_cast<CATAsmProduct*>(this);
    // ---- occurrences ----
    if (m_occurrenceOf) return m_occurrenceOf->m_reference;
    // ---- end ----
    return m_reference;
  }

  // CATIProduct
  CATUnicodeString GetPartNumber() const override;
  void SetPartNumber(const CATUnicodeString& iPartNumber) override;
  HRESULT GetPrdInstanceName(CATUnicodeString& oInstanceName) const override;
  HRESULT SetPrdInstanceName(const CATUnicodeString& iInstanceName) override;
  HRESULT IsReference() const override { return m_isReference ? S_OK : E_FAIL; }
  CATIProduct_var GetReferenceProduct() override;
  CATIProduct_var FindInstance(const CATIProduct_var& iRootProduct) override;
  int GetChildrenCount() override;
  CATListValCATBaseUnknown_var* GetChildren(const char* iInterfaceName) override;
  CATIProduct_var AddProduct(const CATIProduct_var& iReference) override;
  CATIProduct_var AddProduct(const CATUnicodeString& iPartNumber) override;
  HRESULT RemoveProduct(const CATIProduct_var& iInstance) override;
  HRESULT GetShapeRep(CATILinkableObject_var& oShapeRep, const CATUnicodeString& iShapeName, CATPrdRepType iRepType,
                      CATBoolean iSearchInReference, CATBoolean iLoad) override;
  HRESULT IsAssociatedToShape(const CATUnicodeString& iShapeName, CATPrdRepType iRepType,
                              CATBoolean iSearchInReference) override;
  HRESULT AddShapeRepresentation(const CATUnicodeString& iPath, const CATUnicodeString& iShapeName,
                                 CATPrdRepType iRepType) override;
  HRESULT RemoveShapeRepresentation(const CATUnicodeString& iShapeName, CATPrdRepType iRepType) override;

  // CATIPrdProperties
  HRESULT GetNomenclature(CATUnicodeString& o) override { return GetRefProp(&CATAsmProduct::m_nomenclature, o); }
  HRESULT SetNomenclature(const CATUnicodeString& i) override { return SetRefProp(&CATAsmProduct::m_nomenclature, i); }
  HRESULT GetRevision(CATUnicodeString& o) override { return GetRefProp(&CATAsmProduct::m_revision, o); }
  HRESULT SetRevision(const CATUnicodeString& i) override { return SetRefProp(&CATAsmProduct::m_revision, i); }
  HRESULT GetDefinition(CATUnicodeString& o) override { return GetRefProp(&CATAsmProduct::m_definition, o); }
  HRESULT SetDefinition(const CATUnicodeString& i) override { return SetRefProp(&CATAsmProduct::m_definition, i); }
  HRESULT GetDescriptionRef(CATUnicodeString& o) override { return GetRefProp(&CATAsmProduct::m_descriptionRef, o); }
  HRESULT SetDescriptionRef(const CATUnicodeString& i) override {
    return SetRefProp(&CATAsmProduct::m_descriptionRef, i);
  }
  HRESULT GetSource(CATUnicodeString& o) override { return GetRefProp(&CATAsmProduct::m_source, o); }
  HRESULT SetSource(const CATUnicodeString& i) override { return SetRefProp(&CATAsmProduct::m_source, i); }
  HRESULT GetDescriptionInst(CATUnicodeString& oValue) override {
    if (m_isReference) return E_FAIL;
    // ---- occurrences ----
    if (m_occurrenceOf) return m_occurrenceOf->GetDescriptionInst(oValue);
    // ---- end ----
    oValue = m_descriptionInst;
    return S_OK;
  }
  HRESULT SetDescriptionInst(const CATUnicodeString& iValue) override {
    if (m_isReference) return E_FAIL;
    // ---- occurrences ----
    if (m_occurrenceOf) return m_occurrenceOf->SetDescriptionInst(iValue);
    // ---- end ----
    m_descriptionInst = iValue;
    Touch();
    return S_OK;
  }
  HRESULT GetUserProperty(const CATUnicodeString& iName, CATUnicodeString& oValue) override;
  HRESULT SetUserProperty(const CATUnicodeString& iName, const CATUnicodeString& iValue) override;
  HRESULT RemoveUserProperty(const CATUnicodeString& iName) override;
  HRESULT ListUserProperties(CATListValCATUnicodeString& oNames, CATListValCATUnicodeString& oValues) override;
  // ---- activation in the bill of material ----
  HRESULT GetActivateBOM(CATBoolean& oActivated) override {
    if (m_isReference) return E_FAIL;
    oActivated = m_activateBOM ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT SetActivateBOM(CATBoolean iActivated) override {
    if (m_isReference) return E_FAIL;
    m_activateBOM = iActivated ? true : false;
    Touch();
    return S_OK;
  }
  bool m_activateBOM = true;  // instances
  // ---- end ----

  // CATILinkableObject
  CATDocument* GetDocument() override { return HoldingDocument(); }

  // ---- shape representations in the session ----
  HRESULT GetDefaultShapeName(CATUnicodeString& oShapeName) override;
  HRESULT GetActiveShapeName(CATUnicodeString& oShapeName) override;
  HRESULT SetActiveShapeRep(const CATUnicodeString& iShapeName, CATBoolean iActivate, CATBoolean iLoad,
                            CATPrdRepType iRepType, CATBoolean iRedraw, CATBoolean iKeepOthers) override;
  HRESULT RemoveShapeRep(const CATUnicodeString& iShapeName, CATPrdRepType iRepType, CATBoolean iOnReference) override;
  HRESULT SetDefaultRep(const CATUnicodeString& iShapeName, CATPrdRepType iRepType, CATBoolean iOnReference) override;
  // The default's name on a reference: the one chosen (SetDefaultRep; none
  // after its removal), else the first 3D representation's.
  CATUnicodeString DefaultShapeName() const;
  bool HasShapeRep(const CATUnicodeString& iShapeName, int iKind) const;
  bool m_defaultChosen = false;       // references: m_defaultShapeName holds the choice
  CATUnicodeString m_defaultShapeName;
  CATUnicodeString m_activeShapeName; // the chosen active representation ("" while none is), as m_activeOff
  // ---- end ----
  // ---- product-structure edits ----
  HRESULT GetAllShapesRepNames(CATListValCATUnicodeString*& oNames, CATPrdRepType iRepType) override;
  HRESULT GetActiveShapeRep(CATILinkableObject_var& oShapeRep) override;
  HRESULT SetActiveSessionShapeRep(const CATILinkableObject_var& iShapeRep) override;
  // An instance whose document could not be read when its father was read
  // (its link path kept) reads it now; true when the reference is bound.
  bool LoadLinkedReference();
  // Whether the link path of such an instance names a document that can be
  // read: one in the session, or a file that is there.
  bool LinkedDocumentReadable() const;
  bool m_activeOff = false;  // the active representation is deactivated (on the object that holds the choice)
  // The object that holds the activation choice: an instance holds its own
  // once it was activated or deactivated (each instance of a part is
  // activated on its own in the session), an occurrence its instance's;
  // until then, and for a reference, the reference.
  CATAsmProduct* ActivationHolder() const {
    if (m_isReference) return const_cast<CATAsmProduct*>(this);
    const CATAsmProduct* pInstance = m_occurrenceOf ? m_occurrenceOf : this;
    if (pInstance->m_activationChosen) return const_cast<CATAsmProduct*>(pInstance);
    return Ref();
  }
  // Makes this object's instance the holder of its activation choice,
  // starting from the state it shows now; the reference for a reference.
  CATAsmProduct* ChooseActivationHolder() {
    if (m_isReference) return this;
    CATAsmProduct* pInstance = m_occurrenceOf ? m_occurrenceOf : this;
    if (!pInstance->m_activationChosen) {
      const CATAsmProduct* pRef = Ref();
      if (pRef) {
        pInstance->m_activeShapeName = pRef->m_activeShapeName;
        pInstance->m_activeOff = pRef->m_activeOff;
      }
      pInstance->m_activationChosen = true;
    }
    return pInstance;
  }
  bool m_activationChosen = false;  // instances: m_activeShapeName and m_activeOff are the instance's own
  // ---- end ----
  // ---- representation of an embedded component ----
  HRESULT GetComponentRepresentation(CATUnicodeString& oName, int& oKind, int iFromReference) override;
  HRESULT SetComponentRepresentation(const CATUnicodeString& iName) override;
  CATUnicodeString m_componentRepName;  // references
  // ---- end ----
  // ---- products of a process document ----
  HRESULT GetCustoIconName(CATUnicodeString& oIconName) override {
    const CATAsmProduct* pRef = Ref();
    if (!pRef) return E_FAIL;
    oIconName = pRef->m_custoIconName;
    return S_OK;
  }
  // Whether the product is one a process document holds.
  bool InProcessDocument() const {
    const CATDocument* pDocument = HoldingDocument();
    return pDocument && pDocument->GetType() == "CATProcess";
  }
  CATUnicodeString m_custoIconName;  // references
  // ---- end ----

  // Reference data.
  bool m_isReference = true;
  bool m_isRoot = false;
  std::shared_ptr<CATDocument*> m_document;  // the document that defines the reference
  CATUnicodeString m_partNumber, m_nomenclature, m_revision, m_definition, m_descriptionRef, m_source;
  std::vector<std::pair<CATUnicodeString, CATUnicodeString>> m_userProperties;
  std::vector<ShapeRep> m_shapeReps;
  std::vector<CATAsmProduct*> m_children;  // one reference each
  std::unordered_set<std::u16string> m_childNames;  // the children's instance names
  // Instance data.
  CATUnicodeString m_instanceName, m_descriptionInst, m_linkPath;
  CATAsmProduct* m_father = nullptr;      // not held
  CATAsmProduct* m_reference = nullptr;   // held (may be null: broken link)
  std::shared_ptr<CATDocument*> m_usedDocument;  // the other document this instance uses
  // ---- occurrences ----
  // An occurrence is a product object that stands for a child instance of a
  // reference as seen below one instance (or occurrence) of that reference:
  // its instance data are the child instance's, its father the product it was
  // navigated from.
  CATAsmProduct* m_occurrenceOf = nullptr;   // occurrences: the child instance (held)
  CATAsmProduct* m_contextFather = nullptr;  // occurrences: the product navigated from (not held)
  // Instances and occurrences: the occurrences of the reference's children
  // below this product, by child instance (held).
  std::map<const CATAsmProduct*, CATAsmProduct*> m_occurrences;
  // The product an instance's data live on: the child instance for an
  // occurrence, else the product itself.
  CATAsmProduct* Inst() { return m_occurrenceOf ? m_occurrenceOf : this; }
  const CATAsmProduct* Inst() const { return m_occurrenceOf ? m_occurrenceOf : this; }
  // The products below this one as seen from it: a reference's own
  // instances; for an instance or an occurrence, the occurrences of its
  // reference's instances (made on first use, kept while the instance stays
  // a child of that reference).
  std::vector<CATAsmProduct*> ContextChildren();
  // A new child instance as this product sees it (its occurrence below an
  // instance).
  CATIProduct_var InContext(CATAsmProduct* iChildInstance);
  // A new occurrence of the child instance below this product.
  CATAsmProduct* NewOccurrence(CATAsmProduct* iChildInstance);
  // ---- end ----

 protected:
  CATIProduct_var FatherProduct() const override;
  // The product FatherProduct answers, without a handle.
  CATAsmProduct* FatherObject() const;
  // ---- shape representations in the session ----
  HRESULT AddSessionShapeRep(const CATUnicodeString& iDocType, const CATUnicodeString& iPath,
                             const CATUnicodeString& iShapeName, CATPrdRepType iRepType,
                             CATBoolean iOnReference) override;
  // ---- end ----

 private:
  HRESULT GetRefProp(CATUnicodeString CATAsmProduct::*iMember, CATUnicodeString& oValue) const {
    const CATAsmProduct* pRef = Ref();
    if (!pRef) return E_FAIL;
    oValue = pRef->*iMember;
    return S_OK;
  }
  HRESULT SetRefProp(CATUnicodeString CATAsmProduct::*iMember, const CATUnicodeString& iValue) {
    CATAsmProduct* pRef = Ref();
    if (!pRef) return E_FAIL;
    pRef->*iMember = iValue;
    pRef->Touch();
    return S_OK;
  }
};

CATImplementClass(CATAsmProduct, Implementation, CATBaseUnknown, ASMPRODUCT);
CATImplementBOA(CATIProduct, CATAsmProduct);
CATImplementBOA(CATIPrdProperties, CATAsmProduct);
CATImplementBOA(CATILinkableObject, CATAsmProduct);
// ---- shape representations in the session ----
CATImplementBOA(CATIProductInSession, CATAsmProduct);
// ---- end ----
// ---- products of a process document ----
// Offered only by the products a process document holds.
static const int CATAsmCustoIconRegistered = (CATRegisterClassInterface(
    CATAsmProduct::MetaObject(), IID_CATICustoIconProduct,
    [](CATBaseUnknown* p) -> void* {
      CATAsmProduct* pProduct = dynamic_cast<CATAsmProduct*>(p);
      if (!pProduct || !pProduct->InProcessDocument()) return nullptr;
      return static_cast<void*>(static_cast<CATICustoIconProduct*>(pProduct));
    }), 0);
// ---- end ----
CATImplementClass(CATAsmShapeRep, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATILinkableObject, CATAsmShapeRep);

CATAsmProduct::~CATAsmProduct() {
  // Children and occurrences held elsewhere lose their father here.
  if (!m_children.empty() || !m_occurrences.empty()) CATAsmNoteStructureChange();
  // ---- occurrences ----
  for (auto& entry : m_occurrences) {
    entry.second->m_contextFather = nullptr;
    entry.second->Release();
  }
  if (m_occurrenceOf) m_occurrenceOf->Release();
  // ---- end ----
  for (CATAsmProduct* pChild : m_children) {
    pChild->m_father = nullptr;
    pChild->Release();
  }
  if (m_reference) m_reference->Release();
  if (CATDocument* pUsed = Alive(m_usedDocument)) pUsed->RemoveUser();
}

CATAsmProduct* CATAsmProduct::NewReference(const std::shared_ptr<CATDocument*>& iDocument,
                                           const CATUnicodeString& iPartNumber, bool iIsRoot) {
  CATAsmNoteStructureChange();
  CATAsmProduct* pProduct = new CATAsmProduct();
  pProduct->m_document = iDocument;
  pProduct->m_partNumber = iPartNumber;
  pProduct->m_isRoot = iIsRoot;
  if (iIsRoot)
    if (CATDocument* pDocument = Alive(iDocument)) pDocument->SetRootPartNumber(iPartNumber);
  return pProduct;
}

bool CATAsmProduct::Contains(const CATAsmProduct* iReference) const {
  if (iReference == this) return true;
  for (const CATAsmProduct* pChild : m_children)
    if (pChild->m_reference && pChild->m_reference->Contains(iReference)) return true;
  return false;
}

CATUnicodeString CATAsmProduct::FreeInstanceName(const CATUnicodeString& iPartNumber) const {
  for (int n = 1;; ++n) {
    CATUnicodeString number;
    number.BuildFromNum(n);
    CATUnicodeString name = iPartNumber;
    name.Append(".");
    name.Append(number);
    if (!m_childNames.count(name.GetUnits())) return name;
  }
}

CATAsmProduct* CATAsmProduct::AddInstance(CATAsmProduct* iReference, const CATUnicodeString& iInstanceName,
                                          const CATUnicodeString& iLinkPath) {
  CATAsmNoteStructureChange();
  CATAsmProduct* pInstance = new CATAsmProduct();
  pInstance->m_isReference = false;
  pInstance->m_father = this;
  pInstance->m_instanceName = iInstanceName;
  pInstance->m_linkPath = iLinkPath;
  if (iReference) {
    iReference->AddRef();
    pInstance->m_reference = iReference;
    CATDocument* pUsed = Alive(iReference->m_document);
    if (pUsed && pUsed != Alive(m_document)) {
      pUsed->AddUser();
      pInstance->m_usedDocument = iReference->m_document;
    }
  }
  m_children.push_back(pInstance);  // the creation reference
  m_childNames.insert(iInstanceName.GetUnits());
  return pInstance;
}

CATUnicodeString CATAsmProduct::GetPartNumber() const {
  const CATAsmProduct* pRef = Ref();
  return pRef ? pRef->m_partNumber : CATUnicodeString();
}

void CATAsmProduct::SetPartNumber(const CATUnicodeString& iPartNumber) {
  CATAsmProduct* pRef = Ref();
  if (!pRef || pRef->m_partNumber == iPartNumber) return;
  pRef->m_partNumber = iPartNumber;
  if (pRef->m_isRoot)
    if (CATDocument* pDocument = Alive(pRef->m_document)) pDocument->SetRootPartNumber(iPartNumber);
  pRef->Touch();
}

HRESULT CATAsmProduct::GetPrdInstanceName(CATUnicodeString& oInstanceName) const {
  if (m_isReference) return E_FAIL;
  oInstanceName = Inst()->m_instanceName;
  return S_OK;
}

namespace {
int s_iFailRenames = 0;
int s_iRenamesBeforeFailing = 0;
}  // namespace

void CATAsmFailNextRename(int iCount, int iAfter) {
  s_iFailRenames = iCount;
  s_iRenamesBeforeFailing = iAfter;
}

HRESULT CATAsmProduct::SetPrdInstanceName(const CATUnicodeString& iInstanceName) {
  if (m_isReference || iInstanceName.GetLengthInChar() == 0) return E_FAIL;
  if (s_iFailRenames > 0) {
    if (s_iRenamesBeforeFailing > 0) {
      s_iRenamesBeforeFailing--;
    } else {
      s_iFailRenames--;
      return E_FAIL;
    }
  }
  // ---- occurrences ----
  if (m_occurrenceOf) return m_occurrenceOf->SetPrdInstanceName(iInstanceName);
  // ---- end ----
  if (m_father) {
    m_father->m_childNames.erase(m_instanceName.GetUnits());
    m_father->m_childNames.insert(iInstanceName.GetUnits());
  }
  m_instanceName = iInstanceName;
  Touch();
  return S_OK;
}

CATIProduct_var CATAsmProduct::GetReferenceProduct() {
  CATAsmProduct* pRef = Ref();
  return pRef ? ProductHandle(pRef) : CATIProduct_var();
}

CATAsmProduct* CATAsmProduct::FatherObject() const {
  // ---- occurrences ----
  // (none once its instance has left the father's reference)
  if (m_occurrenceOf)
    return m_contextFather && m_occurrenceOf->m_father && m_occurrenceOf->m_father == m_contextFather->Ref()
               ? m_contextFather
               : nullptr;
  // ---- end ----
  return !m_isReference ? m_father : nullptr;
}

CATIProduct_var CATAsmProduct::FatherProduct() const {
  CATAsmProduct* pFather = FatherObject();
  return pFather ? ProductHandle(pFather) : CATIProduct_var();
}

CATIProduct_var CATAsmProduct::FindInstance(const CATIProduct_var& iRootProduct) {
  CATAsmProduct* pRoot = Of(iRootProduct);
  if (!pRoot || !pRoot->Ref()) return CATIProduct_var();
  // ---- occurrences ----
  // A product whose fathers lead to the root stands under it: it is its own
  // answer (two instances of one reference under the root are two answers,
  // and an instance whose reference is not loaded still stands there).
  if (!m_isReference)
    for (const CATAsmProduct* pFather = FatherObject(); pFather; pFather = pFather->FatherObject())
      if (pFather == pRoot) return ProductHandle(this);
  // Else the products below the root as seen from it, depth-first: the first
  // that stands for the same instance (for an instance or an occurrence),
  // else the first of the same reference.
  CATAsmProduct* pTarget = Ref();
  const CATAsmProduct* pInstance = m_isReference ? nullptr : Inst();
  // An instance that the root reference holds itself is the first product
  // the search below meets for it (a reference's children are its instances,
  // each held once): no search.
  if (pInstance && pRoot->m_isReference && pInstance->m_father == pRoot)
    return ProductHandle(const_cast<CATAsmProduct*>(pInstance));
  CATAsmProduct* pFirstOfReference = nullptr;
  std::vector<CATAsmProduct*> stack{pRoot};
  while (!stack.empty()) {
    CATAsmProduct* pNode = stack.back();
    stack.pop_back();
    const std::vector<CATAsmProduct*> children = pNode->ContextChildren();
    for (CATAsmProduct* pChild : children) {
      if (pInstance && pChild->Inst() == pInstance) return ProductHandle(pChild);
      if (pTarget && !pFirstOfReference && pChild->Ref() == pTarget) {
        if (!pInstance) return ProductHandle(pChild);
        pFirstOfReference = pChild;
      }
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if ((*it)->Ref()) stack.push_back(*it);
  }
  return pFirstOfReference ? ProductHandle(pFirstOfReference) : CATIProduct_var();
  // ---- end ----
}

// ---- occurrences ----

std::vector<CATAsmProduct*> CATAsmProduct::ContextChildren() {
  if (m_isReference) return m_children;
  std::vector<CATAsmProduct*> occurrences;
  // The occurrences kept stand for the reference's children as they are (a
  // reference holds each child instance once): nothing to make or let go.
  if (CATAsmProduct* pRef = Ref(); pRef && pRef->m_children.size() == m_occurrences.size()) {
    occurrences.reserve(m_occurrences.size());
    for (CATAsmProduct* pChild : pRef->m_children) {
      const auto it = m_occurrences.find(pChild);
      if (it == m_occurrences.end()) break;
      occurrences.push_back(it->second);
    }
    if (occurrences.size() == m_occurrences.size()) return occurrences;
    occurrences.clear();
  }
  std::map<const CATAsmProduct*, CATAsmProduct*> kept;
  if (CATAsmProduct* pRef = Ref())
    for (CATAsmProduct* pChild : pRef->m_children) {
      CATAsmProduct* pOccurrence = nullptr;
      auto it = m_occurrences.find(pChild);
      if (it != m_occurrences.end()) {
        pOccurrence = it->second;
        m_occurrences.erase(it);
      } else {
        pOccurrence = NewOccurrence(pChild);
      }
      kept[pChild] = pOccurrence;
      occurrences.push_back(pOccurrence);
    }
  // Instances no longer under the reference: their occurrences are let go.
  for (auto& entry : m_occurrences) {
    entry.second->m_contextFather = nullptr;
    entry.second->Release();
  }
  m_occurrences.swap(kept);
  return occurrences;
}

CATIProduct_var CATAsmInstanceOf(const CATIProduct_var& iProduct) {
  CATAsmProduct* pProduct = CATAsmProduct::Of(iProduct);
  if (!pProduct || !pProduct->m_occurrenceOf) return iProduct;
  return ProductHandle(pProduct->m_occurrenceOf);
}

// ---- end ----

int CATAsmProduct::GetChildrenCount() {
  const CATAsmProduct* pRef = Ref();
  return pRef ? static_cast<int>(pRef->m_children.size()) : 0;
}

namespace {

// Appends the object when its component offers the interface. The pointer
// the query gives is of the interface's type: the reference it adds is given
// back through the object, which shares the component's count.
bool QueryInto(CATBaseUnknown* iObject, const IID& iid, CATListValCATBaseUnknown_var& ioList) {
  void* p = nullptr;
  if (FAILED(iObject->QueryInterface(iid, &p)) || !p) return false;
  ioList.Append(CATBaseUnknown_var(iObject));
  iObject->Release();
  return true;
}

// The products below iProduct as seen from it (CATAsmProduct::ContextChildren).
void CollectChildren(CATAsmProduct* iProduct, const IID& iid, bool iAll, CATListValCATBaseUnknown_var& ioList) {
  if (!iProduct) return;
  for (CATAsmProduct* pChild : iProduct->ContextChildren()) {
    QueryInto(static_cast<CATIProduct*>(pChild), iid, ioList);
    if (iAll) CollectChildren(pChild, iid, true, ioList);
  }
}

}  // namespace

CATListValCATBaseUnknown_var* CATAsmProduct::GetChildren(const char* iInterfaceName) {
  CATMetaClass* pMeta = CATGetMetaClassByName(iInterfaceName ? iInterfaceName : "CATIProduct");
  if (!pMeta) return nullptr;
  CATListValCATBaseUnknown_var* pList = new CATListValCATBaseUnknown_var();
  CollectChildren(this, pMeta->GetClassId(), false, *pList);
  return pList;
}

CATListValCATBaseUnknown_var* CATIProduct::AllChildren(const char* iInterfaceName) {
  CATAsmProduct* pProduct = CATAsmProduct::Of(this);
  CATMetaClass* pMeta = CATGetMetaClassByName(iInterfaceName ? iInterfaceName : "CATIProduct");
  if (!pProduct || !pMeta) return nullptr;
  CATListValCATBaseUnknown_var* pList = new CATListValCATBaseUnknown_var();
  CollectChildren(pProduct, pMeta->GetClassId(), true, *pList);
  return pList;
}

// ---- occurrences ----
CATAsmProduct* CATAsmProduct::NewOccurrence(CATAsmProduct* iChildInstance) {
  CATAsmProduct* pOccurrence = new CATAsmProduct();
  pOccurrence->m_isReference = false;
  iChildInstance->AddRef();
  pOccurrence->m_occurrenceOf = iChildInstance;
  pOccurrence->m_contextFather = this;
  return pOccurrence;
}

// The child instance just added below this product's reference as seen from
// here: only its own occurrence is made (listing the children settles the
// others), so that adding n children costs no n listings.
CATIProduct_var CATAsmProduct::InContext(CATAsmProduct* iChildInstance) {
  if (!m_isReference) {
    CATAsmProduct*& pOccurrence = m_occurrences[iChildInstance];
    if (!pOccurrence) pOccurrence = NewOccurrence(iChildInstance);
    return ProductHandle(pOccurrence);
  }
  return ProductHandle(iChildInstance);
}
// ---- end ----

CATIProduct_var CATAsmProduct::AddProduct(const CATIProduct_var& iReference) {
  CATAsmProduct* pFather = Ref();
  CATAsmProduct* pReference = Of(iReference);
  if (!pFather || !pReference || !pReference->m_isReference || pReference->Contains(pFather)) return CATIProduct_var();
  CATAsmProduct* pInstance =
      pFather->AddInstance(pReference, pFather->FreeInstanceName(pReference->m_partNumber), CATUnicodeString());
  if (CATDocument* pUsed = Alive(pReference->m_document))
    if (pUsed != Alive(pFather->m_document)) pInstance->m_linkPath = pUsed->StorageName();
  pFather->Touch();
  return InContext(pInstance);
}

CATIProduct_var CATAsmProduct::AddProduct(const CATUnicodeString& iPartNumber) {
  CATAsmProduct* pFather = Ref();
  if (!pFather || iPartNumber.GetLengthInChar() == 0) return CATIProduct_var();
  CATAsmProduct* pComponent = NewReference(pFather->m_document, iPartNumber, false);
  CATAsmProduct* pInstance = pFather->AddInstance(pComponent, pFather->FreeInstanceName(iPartNumber), CATUnicodeString());
  pComponent->Release();
  pFather->Touch();
  return InContext(pInstance);
}

HRESULT CATAsmProduct::RemoveProduct(const CATIProduct_var& iInstance) {
  CATAsmProduct* pFather = Ref();
  CATAsmProduct* pInstance = Of(iInstance);
  // ---- occurrences ----
  if (pInstance) pInstance = pInstance->Inst();
  // ---- end ----
  if (!pFather || !pInstance) return E_FAIL;
  auto it = std::find(pFather->m_children.begin(), pFather->m_children.end(), pInstance);
  if (it == pFather->m_children.end()) return E_FAIL;
  pFather->m_children.erase(it);
  pFather->m_childNames.erase(pInstance->m_instanceName.GetUnits());
  pInstance->m_father = nullptr;
  // Out of the structure it uses no document, even while a handle keeps it.
  if (CATDocument* pUsed = Alive(pInstance->m_usedDocument)) pUsed->RemoveUser();
  pInstance->m_usedDocument.reset();
  pInstance->Release();
  pFather->Touch();
  return S_OK;
}

HRESULT CATAsmProduct::GetShapeRep(CATILinkableObject_var& oShapeRep, const CATUnicodeString& iShapeName,
                                   CATPrdRepType iRepType, CATBoolean iSearchInReference, CATBoolean iLoad) {
  oShapeRep = CATILinkableObject_var();
  // ---- occurrences ----
  if (m_occurrenceOf) return m_occurrenceOf->GetShapeRep(oShapeRep, iShapeName, iRepType, iSearchInReference, iLoad);
  // ---- end ----
  // ---- product-structure edits ----
  // The "Default" representation of an instance whose reference is not
  // loaded is its linked document: with iLoad it is read and bound now.
  if (!m_isReference && !m_reference && iShapeName == "Default" && iRepType == MfDefault3DRep) {
    if (!iLoad || !LoadLinkedReference()) return E_FAIL;
    if (!m_reference->HasShapeRep(iShapeName, static_cast<int>(iRepType))) {
      CATAsmShapeRep* pRep = new CATAsmShapeRep();
      pRep->m_document = m_reference->m_document;
      oShapeRep = pRep;
      pRep->Release();
      return S_OK;
    }
  }
  // ---- end ----
  const CATAsmProduct* pOwner = m_isReference || iSearchInReference ? Ref() : nullptr;
  if (!pOwner) return E_FAIL;
  for (const ShapeRep& rep : pOwner->m_shapeReps) {
    if (rep.name != iShapeName || rep.kind != static_cast<int>(iRepType)) continue;
    CATDocument* pDocument = nullptr;
    if (FAILED(CATDocumentServices::GetDocumentInSession(rep.path, pDocument)) || !pDocument ||
        pDocument->StorageName() != rep.path) {
      pDocument = nullptr;
      if (!iLoad || FAILED(CATDocumentServices::Open(rep.path, pDocument)) || !pDocument) return E_FAIL;
    }
    CATAsmShapeRep* pRep = new CATAsmShapeRep();
    pRep->m_document = pDocument->GetLifeCell();
    oShapeRep = pRep;
    pRep->Release();
    return S_OK;
  }
  return E_FAIL;
}

HRESULT CATAsmProduct::IsAssociatedToShape(const CATUnicodeString& iShapeName, CATPrdRepType iRepType,
                                           CATBoolean iSearchInReference) {
  // ---- occurrences ----
  if (m_occurrenceOf) return m_occurrenceOf->IsAssociatedToShape(iShapeName, iRepType, iSearchInReference);
  // ---- end ----
  // ---- product-structure edits ----
  // An instance whose reference is not loaded has its linked document as its
  // "Default" representation while that document can be read (it is in the
  // session or its file is there); a link to a missing file is broken and has
  // none.
  if (!m_isReference && !m_reference && iShapeName == "Default" && iRepType == MfDefault3DRep)
    return LinkedDocumentReadable() ? S_OK : E_FAIL;
  // ---- end ----
  const CATAsmProduct* pOwner = m_isReference || iSearchInReference ? Ref() : nullptr;
  if (!pOwner) return E_FAIL;
  for (const ShapeRep& rep : pOwner->m_shapeReps)
    if (rep.name == iShapeName && rep.kind == static_cast<int>(iRepType)) return S_OK;
  return E_FAIL;
}

HRESULT CATAsmProduct::AddShapeRepresentation(const CATUnicodeString& iPath, const CATUnicodeString& iShapeName,
                                              CATPrdRepType iRepType) {
  CATAsmProduct* pOwner = Ref();
  if (!pOwner || iPath.GetLengthInChar() == 0 || iShapeName.GetLengthInChar() == 0) return E_FAIL;
  for (ShapeRep& rep : pOwner->m_shapeReps)
    if (rep.name == iShapeName && rep.kind == static_cast<int>(iRepType)) {
      rep.path = iPath;
      pOwner->Touch();
      return S_OK;
    }
  pOwner->m_shapeReps.push_back(ShapeRep{iShapeName, static_cast<int>(iRepType), iPath});
  pOwner->Touch();
  return S_OK;
}

HRESULT CATAsmProduct::RemoveShapeRepresentation(const CATUnicodeString& iShapeName, CATPrdRepType iRepType) {
  CATAsmProduct* pOwner = Ref();
  if (!pOwner) return E_FAIL;
  for (auto it = pOwner->m_shapeReps.begin(); it != pOwner->m_shapeReps.end(); ++it)
    if (it->name == iShapeName && it->kind == static_cast<int>(iRepType)) {
      pOwner->m_shapeReps.erase(it);
      pOwner->Touch();
      return S_OK;
    }
  return E_FAIL;
}

// ---- shape representations in the session ----

bool CATAsmProduct::HasShapeRep(const CATUnicodeString& iShapeName, int iKind) const {
  for (const ShapeRep& rep : m_shapeReps)
    if (rep.name == iShapeName && rep.kind == iKind) return true;
  return false;
}

CATUnicodeString CATAsmProduct::DefaultShapeName() const {
  if (m_defaultChosen) return m_defaultShapeName;
  for (const ShapeRep& rep : m_shapeReps)
    if (rep.kind == static_cast<int>(MfDefault3DRep)) return rep.name;
  return CATUnicodeString();
}

HRESULT CATAsmProduct::GetDefaultShapeName(CATUnicodeString& oShapeName) {
  oShapeName = CATUnicodeString();
  const CATAsmProduct* pRef = Ref();
  if (!pRef) return E_FAIL;
  oShapeName = pRef->DefaultShapeName();
  return S_OK;
}

HRESULT CATAsmProduct::GetActiveShapeName(CATUnicodeString& oShapeName) {
  oShapeName = CATUnicodeString();
  const CATAsmProduct* pRef = Ref();
  if (!pRef) return E_FAIL;
  const int kind = static_cast<int>(MfDefault3DRep);
  const CATAsmProduct* pHolder = ActivationHolder();
  // ---- product-structure edits ----
  if (pHolder->m_activeOff) return S_OK;
  // ---- end ----
  if (pHolder->m_activeShapeName.GetLengthInChar() > 0 && pRef->HasShapeRep(pHolder->m_activeShapeName, kind))
    oShapeName = pHolder->m_activeShapeName;
  else if (pRef->HasShapeRep(pRef->DefaultShapeName(), kind))
    oShapeName = pRef->DefaultShapeName();
  return S_OK;
}

HRESULT CATAsmProduct::SetActiveShapeRep(const CATUnicodeString& iShapeName, CATBoolean, CATBoolean,
                                         CATPrdRepType iRepType, CATBoolean, CATBoolean) {
  CATAsmProduct* pRef = Ref();
  if (!pRef || !pRef->HasShapeRep(iShapeName, static_cast<int>(iRepType))) return E_FAIL;
  CATAsmProduct* pHolder = ChooseActivationHolder();
  pHolder->m_activeShapeName = iShapeName;
  // ---- product-structure edits ----
  pHolder->m_activeOff = false;
  // ---- end ----
  return S_OK;
}

HRESULT CATAsmProduct::RemoveShapeRep(const CATUnicodeString& iShapeName, CATPrdRepType iRepType, CATBoolean) {
  CATAsmProduct* pRef = Ref();
  if (!pRef) return E_FAIL;
  const bool wasDefault = iRepType == MfDefault3DRep && pRef->DefaultShapeName() == iShapeName;
  if (FAILED(RemoveShapeRepresentation(iShapeName, iRepType))) return E_FAIL;
  if (iRepType == MfDefault3DRep && pRef->m_activeShapeName == iShapeName) pRef->m_activeShapeName = CATUnicodeString();
  if (wasDefault) {
    pRef->m_defaultChosen = true;
    pRef->m_defaultShapeName = CATUnicodeString();
  }
  return S_OK;
}

HRESULT CATAsmProduct::AddSessionShapeRep(const CATUnicodeString& iDocType, const CATUnicodeString& iPath,
                                          const CATUnicodeString& iShapeName, CATPrdRepType iRepType, CATBoolean) {
  if (iDocType.GetLengthInChar() == 0) return E_FAIL;
  // An empty name stands for the default representation name, as in CATIA.
  if (iShapeName.GetLengthInChar() == 0) return AddShapeRepresentation(iPath, "Default", iRepType);
  return AddShapeRepresentation(iPath, iShapeName, iRepType);
}

// ---- paths of shape representations ----

HRESULT CATAsmShapePath(const CATIProduct_var& iProduct, const CATUnicodeString& iShapeName, CATPrdRepType iRepType,
                        CATUnicodeString& oPath) {
  oPath = CATUnicodeString();
  const CATAsmProduct* pProduct = CATAsmProduct::Of(iProduct);
  if (!pProduct) return E_FAIL;
  // An instance whose reference is not read: its linked document stands for
  // its "Default" representation, as IsAssociatedToShape says.
  const CATAsmProduct* pInstance = pProduct->Inst();
  if (!pInstance->m_isReference && !pInstance->m_reference) {
    if (iShapeName != "Default" || iRepType != MfDefault3DRep || !pInstance->LinkedDocumentReadable()) return E_FAIL;
    oPath = pInstance->m_linkPath;
    return S_OK;
  }
  const CATAsmProduct* pRef = pProduct->Ref();
  if (!pRef) return E_FAIL;
  for (const ShapeRep& rep : pRef->m_shapeReps)
    if (rep.name == iShapeName && rep.kind == static_cast<int>(iRepType)) {
      oPath = rep.path;
      return S_OK;
    }
  return E_FAIL;
}

// ---- end ----

// ---- representation of an embedded component ----

HRESULT CATAsmProduct::GetComponentRepresentation(CATUnicodeString& oName, int& oKind, int) {
  oName = CATUnicodeString();
  oKind = 0;
  const CATAsmProduct* pRef = Ref();
  if (!pRef) return E_FAIL;
  oName = pRef->m_componentRepName;
  return S_OK;
}

HRESULT CATAsmProduct::SetComponentRepresentation(const CATUnicodeString& iName) {
  CATAsmProduct* pRef = Ref();
  if (!pRef) return E_FAIL;
  if (pRef->m_componentRepName == iName) return S_OK;
  pRef->m_componentRepName = iName;
  pRef->Touch();
  return S_OK;
}

// ---- end ----

HRESULT CATAsmProduct::SetDefaultRep(const CATUnicodeString& iShapeName, CATPrdRepType iRepType, CATBoolean) {
  CATAsmProduct* pRef = Ref();
  if (!pRef || !pRef->HasShapeRep(iShapeName, static_cast<int>(iRepType))) return E_FAIL;
  pRef->m_defaultChosen = true;
  pRef->m_defaultShapeName = iShapeName;
  pRef->Touch();
  return S_OK;
}

// ---- end ----

// ---- product-structure edits ----

bool CATAsmProduct::LoadLinkedReference() {
  if (m_isReference) return true;
  // ---- occurrences ----
  if (m_occurrenceOf) return m_occurrenceOf->LoadLinkedReference();
  // ---- end ----
  if (m_reference) return true;
  if (m_linkPath.GetLengthInChar() == 0 || !m_father) return false;
  CATDocument* pChild = nullptr;
  if (FAILED(CATDocumentServices::Open(m_linkPath, pChild)) || !pChild) return false;
  const CATListValCATBaseUnknown_var& roots = pChild->GetRoots();
  CATAsmProduct* pChildRoot = roots.Size() > 0 ? CATAsmProduct::Of(roots[1]) : nullptr;
  // A link back to a product above (a cycle) stays broken.
  if (!pChildRoot || pChildRoot->Contains(m_father)) return false;
  CATAsmNoteStructureChange();
  pChildRoot->AddRef();
  m_reference = pChildRoot;
  if (Alive(pChildRoot->m_document) != Alive(m_father->m_document)) {
    pChild->AddUser();
    m_usedDocument = pChildRoot->m_document;
  }
  return true;
}

bool CATAsmProduct::LinkedDocumentReadable() const {
  if (m_occurrenceOf) return m_occurrenceOf->LinkedDocumentReadable();
  if (m_linkPath.GetLengthInChar() == 0) return false;
  CATDocument* pDocument = nullptr;
  if (SUCCEEDED(CATDocumentServices::GetDocumentInSession(m_linkPath, pDocument)) && pDocument &&
      pDocument->StorageName() == m_linkPath)
    return true;
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(m_linkPath.ConvertToStdString()), error);
}

HRESULT CATAsmProduct::GetAllShapesRepNames(CATListValCATUnicodeString*& oNames, CATPrdRepType iRepType) {
  oNames = nullptr;
  const CATAsmProduct* pRef = Ref();
  if (!pRef) return E_FAIL;
  oNames = new CATListValCATUnicodeString();
  for (const ShapeRep& rep : pRef->m_shapeReps)
    if (rep.kind == static_cast<int>(iRepType)) oNames->Append(rep.name);
  return S_OK;
}

HRESULT CATAsmProduct::GetActiveShapeRep(CATILinkableObject_var& oShapeRep) {
  oShapeRep = CATILinkableObject_var();
  CATUnicodeString name;
  if (FAILED(GetActiveShapeName(name))) return E_FAIL;
  if (name.GetLengthInChar() == 0) return S_OK;
  const CATAsmProduct* pRef = Ref();
  for (const ShapeRep& rep : pRef->m_shapeReps) {
    if (rep.name != name || rep.kind != static_cast<int>(MfDefault3DRep)) continue;
    CATAsmShapeRep* pRep = new CATAsmShapeRep();
    CATDocument* pDocument = nullptr;
    if (SUCCEEDED(CATDocumentServices::GetDocumentInSession(rep.path, pDocument)) && pDocument &&
        pDocument->StorageName() == rep.path)
      pRep->m_document = pDocument->GetLifeCell();
    pRep->m_name = name;
    oShapeRep = pRep;
    pRep->Release();
    break;
  }
  return S_OK;
}

HRESULT CATAsmProduct::SetActiveSessionShapeRep(const CATILinkableObject_var& iShapeRep) {
  CATAsmProduct* pRef = Ref();
  if (!pRef) return E_FAIL;
  if (!iShapeRep) {
    ChooseActivationHolder()->m_activeOff = true;
    return S_OK;
  }
  CATAsmShapeRep* pRep = iShapeRep ? dynamic_cast<CATAsmShapeRep*>(iShapeRep->GetImpl()) : nullptr;
  if (!pRep || pRep->m_name.GetLengthInChar() == 0) return E_FAIL;
  return SetActiveShapeRep(pRep->m_name, TRUE, FALSE, MfDefault3DRep, TRUE, FALSE);
}

// ---- end ----

HRESULT CATAsmProduct::GetUserProperty(const CATUnicodeString& iName, CATUnicodeString& oValue) {
  const CATAsmProduct* pRef = Ref();
  if (!pRef) return E_FAIL;
  for (const auto& p : pRef->m_userProperties)
    if (p.first == iName) {
      oValue = p.second;
      return S_OK;
    }
  return E_FAIL;
}

HRESULT CATAsmProduct::SetUserProperty(const CATUnicodeString& iName, const CATUnicodeString& iValue) {
  CATAsmProduct* pRef = Ref();
  if (!pRef || iName.GetLengthInChar() == 0) return E_FAIL;
  pRef->Touch();
  for (auto& p : pRef->m_userProperties)
    if (p.first == iName) {
      p.second = iValue;
      return S_OK;
    }
  pRef->m_userProperties.emplace_back(iName, iValue);
  return S_OK;
}

HRESULT CATAsmProduct::RemoveUserProperty(const CATUnicodeString& iName) {
  CATAsmProduct* pRef = Ref();
  if (!pRef) return E_FAIL;
  for (auto it = pRef->m_userProperties.begin(); it != pRef->m_userProperties.end(); ++it)
    if (it->first == iName) {
      pRef->m_userProperties.erase(it);
      pRef->Touch();
      return S_OK;
    }
  return E_FAIL;
}

HRESULT CATAsmProduct::ListUserProperties(CATListValCATUnicodeString& oNames, CATListValCATUnicodeString& oValues) {
  oNames.RemoveAll();
  oValues.RemoveAll();
  const CATAsmProduct* pRef = Ref();
  if (!pRef) return E_FAIL;
  for (const auto& p : pRef->m_userProperties) {
    oNames.Append(p.first);
    oValues.Append(p.second);
  }
  return S_OK;
}

// ---------------------------------------------------------------------------
// The non-virtual entries of CATIProduct and the defaults of later operations
// ---------------------------------------------------------------------------

unsigned long CATIProduct::StructureChangeCount() { return g_ulCATAsmStructureChanges; }
CATIProduct_var CATIProduct::GetFatherProduct() const { return FatherProduct(); }
CATListValCATBaseUnknown_var* CATIProduct::GetAllChildren(const char* iInterfaceName) {
  return AllChildren(iInterfaceName);
}
CATIProduct_var CATIProduct::FatherProduct() const { return CATIProduct_var(); }
CATIProduct_var CATIProduct::FindInstance(const CATIProduct_var&) { return CATIProduct_var(); }
CATListValCATBaseUnknown_var* CATIProduct::GetChildren(const char*) { return new CATListValCATBaseUnknown_var(); }
CATIProduct_var CATIProduct::AddProduct(const CATIProduct_var&) { return CATIProduct_var(); }
CATIProduct_var CATIProduct::AddProduct(const CATUnicodeString&) { return CATIProduct_var(); }

// ---------------------------------------------------------------------------
// Product-structure documents
// ---------------------------------------------------------------------------

namespace {

const char* const kRefProps[] = {"nomenclature", "revision", "definition", "descriptionRef", "source"};
CATUnicodeString CATAsmProduct::*const kRefMembers[] = {&CATAsmProduct::m_nomenclature, &CATAsmProduct::m_revision,
                                                        &CATAsmProduct::m_definition, &CATAsmProduct::m_descriptionRef,
                                                        &CATAsmProduct::m_source};

CATAsmProduct* RootOf(CATDocument& iDocument) {
  const CATListValCATBaseUnknown_var& roots = iDocument.GetRoots();
  return roots.Size() > 0 ? CATAsmProduct::Of(roots[1]) : nullptr;
}

CATUnicodeString BaseName(const CATUnicodeString& iFileName) {
  const int dot = iFileName.SearchSubString(".", 0, CATUnicodeString::CATSearchModeBackward);
  return dot > 0 ? iFileName.SubString(0, dot) : iFileName;
}

CATUnicodeString FolderOf(const CATUnicodeString& iPath) {
  const int sep = iPath.SearchSubString(CATPathSeparatorString, 0, CATUnicodeString::CATSearchModeBackward);
  return sep >= 0 ? iPath.SubString(0, sep) : CATUnicodeString();
}

// A path as written: a bare file name when the target is in iFolder.
CATUnicodeString Relative(const CATUnicodeString& iPath, const CATUnicodeString& iFolder) {
  if (iFolder.GetLengthInChar() > 0 && FolderOf(iPath) == iFolder)
    return iPath.SubString(iFolder.GetLengthInChar() + 1, iPath.GetLengthInChar() - iFolder.GetLengthInChar() - 1);
  return iPath;
}

CATUnicodeString Resolved(const CATUnicodeString& iPath, const CATUnicodeString& iFolder) {
  if (iPath.SearchSubString(CATPathSeparatorString) >= 0 || iFolder.GetLengthInChar() == 0) return iPath;
  CATUnicodeString path = iFolder;
  path.Append(CATPathSeparatorString);
  path.Append(iPath);
  return path;
}

// ---- instance positions in the records ----

// The position field of an instance: empty at the identity.
CATUnicodeString PositionField(CATAsmProduct* iInstance) {
  const CATIMovable_var spMovable(static_cast<CATIProduct*>(iInstance));
  if (!spMovable) return CATUnicodeString();
  const CATMathTransformation Position = spMovable->GetPosition(CATIMovable_var(), FALSE);
  if (Position == CATMathTransformation()) return CATUnicodeString();
  double Coef[12];
  Position.GetCoef(Coef);
  std::string Text;
  for (int i = 0; i < 12; ++i) {
    char Number[32];
    const std::to_chars_result Written = std::to_chars(Number, Number + sizeof Number, Coef[i]);
    if (i > 0) Text += ' ';
    Text.append(Number, Written.ptr);
  }
  return CATUnicodeString(Text.c_str());
}

// The position a field gives (the identity for an empty one); false for a
// field that is not twelve numbers.
bool ReadPositionField(const CATUnicodeString& iField, CATMathTransformation& oPosition) {
  oPosition = CATMathTransformation();
  const std::string Text = iField.ConvertToStdString();
  if (Text.empty()) return true;
  double Coef[12];
  const char* pcAt = Text.data();
  const char* const pcEnd = Text.data() + Text.size();
  for (int i = 0; i < 12; ++i) {
    if (i > 0) {
      if (pcAt == pcEnd || *pcAt != ' ') return false;
      ++pcAt;
    }
    const std::from_chars_result Read = std::from_chars(pcAt, pcEnd, Coef[i]);
    if (Read.ec != std::errc() || Read.ptr == pcAt) return false;
    pcAt = Read.ptr;
  }
  if (pcAt != pcEnd) return false;
  oPosition.SetCoef(Coef);
  return true;
}

// An instance record, its position field added when the instance is placed.
CATDocumentRecord InstanceRecord(const CATUnicodeString& iFatherId, CATAsmProduct* iInstance,
                                 const CATUnicodeString& iInstanceName, const char* iKind,
                                 const CATUnicodeString& iTarget, const CATUnicodeString& iDescription) {
  CATDocumentRecord Record{"instance", iFatherId, iInstanceName, iKind, iTarget, iDescription};
  const CATUnicodeString Position = PositionField(iInstance);
  if (Position.GetLengthInChar() > 0) Record.push_back(Position);
  return Record;
}

class CATAsmDocumentType : public CATDocumentType {
 public:
  HRESULT InitNew(CATDocument& ioDocument) override {
    CATAsmProduct* pRoot =
        CATAsmProduct::NewReference(ioDocument.GetLifeCell(), BaseName(ioDocument.DisplayName()), true);
    ioDocument.AddRoot(static_cast<CATIProduct*>(pRoot));
    pRoot->Release();
    return S_OK;
  }

  HRESULT Read(CATDocument& ioDocument, const CATDocumentRecords& iRecords, const CATUnicodeString& iFolder) override {
    std::map<std::u16string, CATAsmProduct*> byId;  // not held: the root holds them through instances
    std::vector<CATBaseUnknown_var> keep;           // components until their instance holds them
    CATAsmProduct* pRoot = nullptr;
    for (const CATDocumentRecord& r : iRecords) {
      if (r.size() < 3 || r[0] != "product") continue;
      if (byId.count(r[1].GetUnits())) return E_FAIL;
      CATAsmProduct* pProduct = CATAsmProduct::NewReference(ioDocument.GetLifeCell(), r[2], pRoot == nullptr);
      if (!pRoot) {
        pRoot = pProduct;
        ioDocument.AddRoot(static_cast<CATIProduct*>(pRoot));
      } else {
        keep.emplace_back(static_cast<CATIProduct*>(pProduct));
      }
      pProduct->Release();
      byId[r[1].GetUnits()] = pProduct;
    }
    if (!pRoot) return E_FAIL;
    auto find = [&](const CATUnicodeString& iId) -> CATAsmProduct* {
      auto it = byId.find(iId.GetUnits());
      return it == byId.end() ? nullptr : it->second;
    };
    for (const CATDocumentRecord& r : iRecords) {
      if (r.empty()) continue;
      if (r[0] == "pprop" && r.size() == 4) {
        CATAsmProduct* p = find(r[1]);
        if (!p) return E_FAIL;
        for (size_t i = 0; i < 5; ++i)
          if (r[2] == kRefProps[i]) p->*kRefMembers[i] = r[3];
      } else if (r[0] == "uprop" && r.size() == 4) {
        CATAsmProduct* p = find(r[1]);
        if (!p) return E_FAIL;
        p->m_userProperties.emplace_back(r[2], r[3]);
      } else if (r[0] == "shape" && r.size() == 5) {
        CATAsmProduct* p = find(r[1]);
        int kind = 0;
        if (!p || r[3].ConvertToNum(&kind) != 1) return E_FAIL;
        p->m_shapeReps.push_back(ShapeRep{r[2], kind, Resolved(r[4], iFolder)});
      } else if (r[0] == "comprep" && r.size() == 3) {
        CATAsmProduct* p = find(r[1]);
        if (!p) return E_FAIL;
        p->m_componentRepName = r[2];
      } else if (r[0] == "icon" && r.size() == 3) {
        CATAsmProduct* p = find(r[1]);
        if (!p) return E_FAIL;
        p->m_custoIconName = r[2];
      }
    }
    for (const CATDocumentRecord& r : iRecords) {
      if (r.empty() || r[0] != "instance") continue;
      if (r.size() != 6 && r.size() != 7) return E_FAIL;
      CATAsmProduct* pFather = find(r[1]);
      if (!pFather) return E_FAIL;
      CATMathTransformation Position;
      if (r.size() == 7 && !ReadPositionField(r[6], Position)) return E_FAIL;
      CATAsmProduct* pReference = nullptr;
      CATUnicodeString linkPath;
      if (r[3] == "embedded") {
        pReference = find(r[4]);
        if (!pReference || pReference == pRoot || pReference->Contains(pFather)) return E_FAIL;
      } else if (r[3] == "file") {
        linkPath = Resolved(r[4], iFolder);
        CATDocument* pChild = nullptr;
        if (SUCCEEDED(CATDocumentServices::Open(linkPath, pChild)) && pChild) {
          CATAsmProduct* pChildRoot = RootOf(*pChild);
          // A link back to a product above (a cycle) stays broken.
          if (pChildRoot && !pChildRoot->Contains(pFather)) pReference = pChildRoot;
        }
      } else {
        return E_FAIL;
      }
      CATAsmProduct* pInstance = pFather->AddInstance(pReference, r[2], linkPath);
      pInstance->m_descriptionInst = r[5];
      if (Position != CATMathTransformation() &&
          FAILED(CATAsmPlaceReadInstance(static_cast<CATIProduct*>(pInstance), Position)))
        return E_FAIL;
    }
    return S_OK;
  }

  HRESULT Write(CATDocument& iDocument, CATDocumentRecords& oRecords) override {
    CATAsmProduct* pRoot = RootOf(iDocument);
    if (!pRoot) return E_FAIL;
    const CATUnicodeString folder = FolderOf(iDocument.StorageName());
    CATDocument* pSelf = &iDocument;
    // The references this document defines: the root, then its components in
    // the order they are met.
    std::vector<CATAsmProduct*> refs{pRoot};
    std::map<const CATAsmProduct*, int> ids{{pRoot, 1}};
    for (size_t i = 0; i < refs.size(); ++i)
      for (CATAsmProduct* pChild : refs[i]->m_children) {
        CATAsmProduct* pRef = pChild->m_reference;
        if (pRef && Alive(pRef->m_document) == pSelf && !ids.count(pRef)) {
          ids[pRef] = static_cast<int>(refs.size()) + 1;
          refs.push_back(pRef);
        }
      }
    auto idText = [&](const CATAsmProduct* p) {
      CATUnicodeString text;
      text.BuildFromNum(ids[p]);
      return text;
    };
    for (CATAsmProduct* p : refs) oRecords.push_back({"product", idText(p), p->m_partNumber});
    for (CATAsmProduct* p : refs) {
      for (size_t i = 0; i < 5; ++i)
        if ((p->*kRefMembers[i]).GetLengthInChar() > 0)
          oRecords.push_back({"pprop", idText(p), kRefProps[i], p->*kRefMembers[i]});
      for (const auto& u : p->m_userProperties) oRecords.push_back({"uprop", idText(p), u.first, u.second});
      for (const ShapeRep& s : p->m_shapeReps) {
        CATUnicodeString kind;
        kind.BuildFromNum(s.kind);
        oRecords.push_back({"shape", idText(p), s.name, kind, Relative(s.path, folder)});
      }
      if (p->m_componentRepName.GetLengthInChar() > 0)
        oRecords.push_back({"comprep", idText(p), p->m_componentRepName});
      if (p->m_custoIconName.GetLengthInChar() > 0) oRecords.push_back({"icon", idText(p), p->m_custoIconName});
    }
    for (CATAsmProduct* p : refs)
      for (CATAsmProduct* pChild : p->m_children) {
        CATAsmProduct* pRef = pChild->m_reference;
        if (pRef && Alive(pRef->m_document) == pSelf)
          oRecords.push_back(InstanceRecord(idText(p), pChild, pChild->m_instanceName, "embedded", idText(pRef),
                                            pChild->m_descriptionInst));
        else {
          CATDocument* pUsed = pRef ? Alive(pRef->m_document) : nullptr;
          const CATUnicodeString path = pUsed ? pUsed->StorageName() : pChild->m_linkPath;
          oRecords.push_back(InstanceRecord(idText(p), pChild, pChild->m_instanceName, "file",
                                            Relative(path, folder), pChild->m_descriptionInst));
        }
      }
    return S_OK;
  }
};

// A process document: its product list when it holds one (the product
// structure's records), else nothing of the product structure.
class CATAsmProcessDocumentType : public CATAsmDocumentType {
 public:
  HRESULT InitNew(CATDocument&) override { return S_OK; }
  HRESULT Read(CATDocument& ioDocument, const CATDocumentRecords& iRecords, const CATUnicodeString& iFolder) override {
    for (const CATDocumentRecord& r : iRecords)
      if (!r.empty() && r[0] == "product") return CATAsmDocumentType::Read(ioDocument, iRecords, iFolder);
    return S_OK;
  }
  HRESULT Write(CATDocument& iDocument, CATDocumentRecords& oRecords) override {
    return RootOf(iDocument) ? CATAsmDocumentType::Write(iDocument, oRecords) : S_OK;
  }
};

struct Registration {
  Registration() {
    CATDocumentType::Register("CATProcess", nullptr, new CATAsmProcessDocumentType());
    CATDocumentType::Register("CATPart", "Part", new CATAsmDocumentType());
    CATDocumentType::Register("CATProduct", "Product", new CATAsmDocumentType());
    CATDocumentType::Register("cgr", nullptr, new CATAsmDocumentType());
    CATDocumentType::Register("model", nullptr, new CATAsmDocumentType());
    CATDocumentType::Register("*", nullptr, new CATAsmDocumentType());
  }
};
const Registration s_registration;

}  // namespace

// ---------------------------------------------------------------------------
// The product list of a process document
// ---------------------------------------------------------------------------

HRESULT CATAsmNewProcessProductList(CATDocument& ioProcess, const CATUnicodeString& iPartNumber,
                                    CATIProduct_var& oRoot) {
  oRoot = CATIProduct_var();
  if (ioProcess.GetType() != "CATProcess" || ioProcess.GetRoots().Size() > 0) return E_FAIL;
  CATAsmProduct* pRoot = CATAsmProduct::NewReference(ioProcess.GetLifeCell(), iPartNumber, true);
  ioProcess.AddRoot(static_cast<CATIProduct*>(pRoot));
  pRoot->Release();
  ioProcess.SetDirty(TRUE);
  oRoot = ProductHandle(pRoot);
  return S_OK;
}

HRESULT CATAsmSetCustoIconName(const CATIProduct_var& iProduct, const CATUnicodeString& iIconName) {
  CATAsmProduct* pProduct = CATAsmProduct::Of(iProduct);
  CATAsmProduct* pRef = pProduct && pProduct->InProcessDocument() ? pProduct->Ref() : nullptr;
  if (!pRef || !pRef->InProcessDocument()) return E_FAIL;
  if (pRef->m_custoIconName == iIconName) return S_OK;
  pRef->m_custoIconName = iIconName;
  pRef->Touch();
  return S_OK;
}
