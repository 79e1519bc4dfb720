// Documents: names, type, state, roots, properties and links, and the
// interfaces every document of the session offers.

#include "CATDocument.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "CATDocumentServices.h"
#include "CATIADocument.h"
#include "CATIDocRoots.h"
#include "CATILinkableObject.h"
#include "CATIPersistent.h"
#include "CATIPrtContainer.h"
#include "CATInternalError.h"
#include "CATISPPProcessContainer.h"
#include "CATISpecObject.h"
#include "CATInit.h"
#include "CATOmbDocumentSwitches.h"
#include "CATOmbInternals.h"
#include "CATPathUtil.h"
#include "CATSession.h"

// Keeps the state of a document in a private data block and offers it through three routes: the
// CATDocument methods, a root container made on first request, and extensions attached to the late
// type CATDocument. Containers and the part object hold the document's life cell, a shared pointer
// slot that the destructor empties, so they can outlive the document and then answer null. The
// extensions keep no state and look up their document at each call. Changes of the dirty flag and
// of the root part number raise a process-wide counter and call the registered observers.
CATImplementClass(CATDocument, Implementation, CATBaseUnknown, CATNull);

namespace {

// Raised by one at each noted change and shared by all documents: two equal readings of
// SessionChangeCount mean that nothing was noted in between.
unsigned long g_CATOmbDocumentChanges = 0;

// The dot is looked for in the file name alone, so one in a folder name does not count.
// "Wheel.v2.CATPart" has 16 characters and its last dot at position 8, which leaves 16 - 8 - 1 = 7
// characters: "CATPart". A name without a dot gives an empty type.
CATUnicodeString ExtensionOf(const CATUnicodeString& iStorageName) {
  const CATUnicodeString name = CATOmbFileName(iStorageName);
  const int dot = name.SearchSubString(".", 0, CATUnicodeString::CATSearchModeBackward);
  return dot >= 0 ? name.SubString(dot + 1, name.GetLengthInChar() - dot - 1) : CATUnicodeString();
}

}  // namespace

// (Asked for at every open and every change of the session: the units are
// searched as they are.)
CATUnicodeString CATOmbFileName(const CATUnicodeString& iPath) {
  const std::u16string_view units = iPath.GetUnits();
  // With '/' as the separator, "/data/Wheel.CATPart" has its last one at 5 and gives the text from
  // 6 on, "Wheel.CATPart". A path without a separator is already a file name and comes back whole.
  const size_t sep = units.rfind(static_cast<char16_t>(CATPathSeparator));
  return sep == std::u16string_view::npos ? iPath : CATUnicodeString(units.substr(sep + 1));
}

// The counterpart of CATOmbFileName: the text before the last separator, without the separator
// itself ("/data/Wheel.CATPart" gives "/data"). A bare file name gives an empty folder.
CATUnicodeString CATOmbFolder(const CATUnicodeString& iPath) {
  const std::u16string_view units = iPath.GetUnits();
  const size_t sep = units.rfind(static_cast<char16_t>(CATPathSeparator));
  return sep == std::u16string_view::npos ? CATUnicodeString() : CATUnicodeString(units.substr(0, sep));
}

// Takes the type from the caller instead of the extension, for documents whose type name differs
// from their file's extension. The display name is the file name.
CATDocument* CATDocumentAccess::Make(const CATUnicodeString& iStorageName, const CATUnicodeString& iType) {
  return new CATDocument(iStorageName, CATOmbFileName(iStorageName), iType);
}

CATDocument::CATDocument(const CATUnicodeString& iStorageName, const CATUnicodeString& iDisplayName)
    : CATDocument(iStorageName, iDisplayName, ExtensionOf(iStorageName)) {}

CATDocument::CATDocument(const CATUnicodeString& iStorageName, const CATUnicodeString& iDisplayName,
                         const CATUnicodeString& iType)
    : _data(new CATDocumentData) {
  _data->storageName = iStorageName;
  _data->displayName = iDisplayName;
  _data->type = iType;
  // Everything that must reach the document without keeping it alive shares this cell. Its holders
  // copy the shared pointer, never the raw document pointer, and look into the cell at each use.
  _data->lifeCell = std::make_shared<CATDocument*>(this);
}

// The cell is emptied before the data goes: deleting the data lets go of the roots and the root
// container, and whatever they run while dying, or later if others still hold them, then finds
// null instead of a half-destroyed document.
CATDocument::~CATDocument() {
  *_data->lifeCell = nullptr;
  delete _data;
}

CATUnicodeString CATDocument::StorageName() { return _data->storageName; }
CATUnicodeString CATDocument::DisplayName() { return _data->displayName; }

// The identifier copies the type and storage name of this moment, so a later rename does not reach
// it. The caller owns the new object. The output is cleared before the hasDocId test, so E_FAIL
// comes with a null pointer.
HRESULT CATDocument::GetDocId(CATIDocId** oDocId) {
  if (!oDocId) return E_POINTER;
  *oDocId = nullptr;
  if (!_data->hasDocId) return E_FAIL;
  *oDocId = new CATIDocId(_data->type, _data->storageName);
  return S_OK;
}

namespace {

// A function-local static is built on first use, so an observer can register from another file's
// static initialiser whatever the order of initialisation.
std::vector<CATDocument::SessionChangeFunction>& ChangeObservers() {
  static std::vector<CATDocument::SessionChangeFunction> s_observers;
  return s_observers;
}

}  // namespace

// The counter goes up before the observers run, so one that reads SessionChangeCount already sees
// the new value. Observers are called in the order they were registered.
void CATOmbNoteDocumentChange(CATDocument* iDocument, const CATUnicodeString& iPath) {
  ++g_CATOmbDocumentChanges;
  for (CATDocument::SessionChangeFunction f : ChangeObservers()) f(iDocument, iPath);
}
unsigned long CATDocument::SessionChangeCount() { return g_CATOmbDocumentChanges; }

void CATDocument::AddSessionChangeObserver(SessionChangeFunction iFunction) {
  if (!iFunction) return;
  // A function registered twice is kept once, so it is called once per change.
  for (SessionChangeFunction f : ChangeObservers())
    if (f == iFunction) return;
  ChangeObservers().push_back(iFunction);
}

// Notes a change at each call, also when the flag already had that value. Any value but FALSE is
// stored as true.
void CATDocument::SetDirty(CATBoolean iDirty) {
  _data->dirty = iDirty != FALSE;
  CATOmbNoteDocumentChange(this);
}
CATBoolean CATDocument::IsDirty() const { return _data->dirty ? TRUE : FALSE; }
void CATDocument::SetReadOnly(CATBoolean iReadOnly) { _data->readOnly = iReadOnly != FALSE; }
CATBoolean CATDocument::IsReadOnly() const { return _data->readOnly ? TRUE : FALSE; }
int CATDocument::GetLockCount() const { return _data->locks; }
const CATUnicodeString& CATDocument::GetType() const { return _data->type; }
CATSession* CATDocument::GetSession() const { return _data->session; }

// The list's handle keeps a reference on the root until RemoveAllRoots or the end of the document.
// Null is ignored; the order of the calls is the order of the roots, and the first one is what a
// process container lists for this document.
void CATDocument::AddRoot(CATBaseUnknown* iRoot) {
  if (iRoot) _data->roots.Append(CATBaseUnknown_var(iRoot));
}

void CATDocument::RemoveAllRoots() {
  // Released outside the list: a root's destruction may reach this document.
  CATListValCATBaseUnknown_var roots;
  // After the swap the document already shows an empty list while the old roots are being
  // released.
  std::swap(roots, _data->roots);
  roots.RemoveAll();
}

const CATListValCATBaseUnknown_var& CATDocument::GetRoots() const { return _data->roots; }

// Names are unique: an existing one gets its new value in place and keeps its position, a new one
// goes to the end. This is why GetProperty and RemoveProperty can stop at the first match.
void CATDocument::SetProperty(const CATUnicodeString& iName, const CATUnicodeString& iValue) {
  for (auto& p : _data->properties)
    if (p.first == iName) {
      p.second = iValue;
      return;
    }
  _data->properties.emplace_back(iName, iValue);
}

HRESULT CATDocument::GetProperty(const CATUnicodeString& iName, CATUnicodeString& oValue) const {
  for (const auto& p : _data->properties)
    if (p.first == iName) {
      oValue = p.second;
      return S_OK;
    }
  // An unknown name leaves oValue as the caller passed it.
  return E_FAIL;
}

void CATDocument::RemoveProperty(const CATUnicodeString& iName) {
  for (auto it = _data->properties.begin(); it != _data->properties.end(); ++it)
    if (it->first == iName) {
      _data->properties.erase(it);
      return;
    }
}

// The two lists run in parallel: position i of oNames belongs to position i of oValues. Former
// content of both is dropped.
void CATDocument::ListProperties(CATListValCATUnicodeString& oNames, CATListValCATUnicodeString& oValues) const {
  oNames.RemoveAll();
  oValues.RemoveAll();
  for (const auto& p : _data->properties) {
    oNames.Append(p.first);
    oValues.Append(p.second);
  }
}

// Links are not checked for duplicates and the path is stored as given, relative or not; it is
// resolved when a reader needs it, as in CATOmbProcessContainer.
void CATDocument::AddLink(const CATUnicodeString& iKind, const CATUnicodeString& iPath) {
  _data->links.emplace_back(iKind, iPath);
}

void CATDocument::RemoveAllLinks() { _data->links.clear(); }

void CATDocument::ListLinks(CATListValCATUnicodeString& oKinds, CATListValCATUnicodeString& oPaths) const {
  oKinds.RemoveAll();
  oPaths.RemoveAll();
  for (const auto& l : _data->links) {
    oKinds.Append(l.first);
    oPaths.Append(l.second);
  }
}

// An unchanged number returns at once, so neither the observers nor the session's index are
// troubled. Observers run before the new number is stored and still read the old one from the
// document.
void CATDocument::SetRootPartNumber(const CATUnicodeString& iPartNumber) {
  if (iPartNumber == _data->rootPartNumber) return;
  CATOmbNoteDocumentChange();
  // Copied because the field is overwritten before the session's index needs the old number to
  // find its entry.
  const CATUnicodeString old = _data->rootPartNumber;
  _data->rootPartNumber = iPartNumber;
  if (_data->session) CATOmbIndexPartNumber(this, old, iPartNumber);
}

const CATUnicodeString& CATDocument::GetRootPartNumber() const { return _data->rootPartNumber; }
void CATDocument::AddUser() { ++_data->users; }
// The count stops at 0, so a surplus call does not make it negative.
void CATDocument::RemoveUser() {
  if (_data->users > 0) --_data->users;
}
int CATDocument::GetUserCount() const { return _data->users; }
std::shared_ptr<CATDocument*> CATDocument::GetLifeCell() const { return _data->lifeCell; }

void CATDocument::SetHasDocId(CATBoolean iHasDocId) { _data->hasDocId = iHasDocId != FALSE; }
void CATDocument::SetOffersAutomation(CATBoolean iOffers) { _data->automation = iOffers != FALSE; }
CATBoolean CATDocument::OffersAutomation() const { return _data->automation ? TRUE : FALSE; }
// Only get_Saved of the automation extension reads this flag; IsDirty and CATIPersistent::Dirty go
// on answering.
void CATOmbSetSavedQueryFails(CATDocument& ioDocument, CATBoolean iFails) {
  CATDocumentAccess::Data(ioDocument).savedQueryFails = iFails != FALSE;
}

// ---------------------------------------------------------------------------
// Root containers and the part object
// ---------------------------------------------------------------------------

namespace {

// The root container of a document: it knows its document.
class CATOmbRootContainer : public CATILinkableObject {
  CATDeclareClass;

 public:
  CATOmbRootContainer() = default;
  std::shared_ptr<CATDocument*> m_document;
  // Null in two cases: no cell was set yet, or the document has died and emptied it.
  CATDocument* GetDocument() override { return m_document ? *m_document : nullptr; }
};

// The part object of a Part document.
class CATOmbPartFeature : public CATISpecObject, public CATILinkableObject {
  CATDeclareClass;

 public:
  CATOmbPartFeature() = default;
  std::shared_ptr<CATDocument*> m_document;
  CATBaseUnknown* m_container = nullptr;  // not owned: the container owns this object
  CATUnicodeString GetName() override { return "Part"; }
  CATUnicodeString GetDisplayName() override {
    // What is shown is the part number of the document's root product, read afresh at each call,
    // so a renumbered part shows its new name at once. "Part" stands in once the document is gone.
    CATDocument* pDocument = GetDocument();
    return pDocument ? pDocument->GetRootPartNumber() : CATUnicodeString("Part");
  }
  CATUnicodeString GetType() override { return "Part"; }
  CATISpecObject* GetFather() override { return nullptr; }
  CATBaseUnknown_var GetFeatContainer() override { return CATBaseUnknown_var(m_container); }
  CATDocument* GetDocument() override { return m_document ? *m_document : nullptr; }
};

// The root container of a Part document, which holds the part object.
class CATOmbPartContainer : public CATIPrtContainer, public CATILinkableObject {
  CATDeclareClass;

 public:
  CATOmbPartContainer() = default;
  // Gives back the reference the part got when GetRootContainer created it. A handle from GetPart
  // has its own reference, so the part may live on after its container.
  ~CATOmbPartContainer() override {
    if (m_part) m_part->Release();
  }
  std::shared_ptr<CATDocument*> m_document;
  CATOmbPartFeature* m_part = nullptr;
  CATISpecObject_var GetPart() override { return CATISpecObject_var(static_cast<CATISpecObject*>(m_part)); }
  CATDocument* GetDocument() override { return m_document ? *m_document : nullptr; }
};

// The root container of a Process document, which lists the products and
// resources of the process (CATISPPProcessContainer.h).
class CATOmbProcessContainer : public CATISPPProcessContainer, public CATILinkableObject {
  CATDeclareClass;

 public:
  CATOmbProcessContainer() = default;
  std::shared_ptr<CATDocument*> m_document;
  CATDocument* GetDocument() override { return m_document ? *m_document : nullptr; }
  CATListValCATBaseUnknown_var* GetAllProducts() override { return Linked("ProcessProduct"); }
  CATListValCATBaseUnknown_var* GetAllResources() override { return Linked("ProcessResource"); }

 private:
  // Builds a new list at each call, so documents that entered or left the session since the last
  // one are taken into account. The list is empty, not null, when the document is gone or in no
  // session.
  CATListValCATBaseUnknown_var* Linked(const char* iKind) {
    CATListValCATBaseUnknown_var* pList = new CATListValCATBaseUnknown_var();
    CATDocument* pProcess = GetDocument();
    CATSession* pSession = pProcess ? pProcess->GetSession() : nullptr;
    if (!pSession) return pList;
    CATListValCATUnicodeString Kinds, Paths;
    pProcess->ListLinks(Kinds, Paths);
    const std::filesystem::path folder = std::filesystem::path(pProcess->StorageName().ConvertToChar()).parent_path();
    for (int i = 1; i <= Kinds.Size(); i++) {
      if (!(Kinds[i] == iKind)) continue;
      std::filesystem::path path(Paths[i].ConvertToChar());
      // For a process in "/data/p" the link "../parts/b.CATPart" becomes
      // "/data/p/../parts/b.CATPart" and, normalised below, "/data/parts/b.CATPart". The
      // normalisation matters because FindByStorageName compares names exactly; it works on the
      // text alone and does not touch the disk.
      if (path.is_relative()) path = folder / path;
      CATDocument* pDocument = pSession->FindByStorageName(CATUnicodeString(path.lexically_normal().string().c_str()));
      // Lists are 1-based, so [1] is the first root. A document without roots is left out, as is
      // one the session does not hold.
      if (pDocument && pDocument->GetRoots().Size() > 0) pList->Append(pDocument->GetRoots()[1]);
    }
    return pList;
  }
};

}  // namespace

CATImplementClass(CATOmbProcessContainer, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATISPPProcessContainer, CATOmbProcessContainer);
CATImplementBOA(CATILinkableObject, CATOmbProcessContainer);
CATImplementClass(CATOmbRootContainer, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATILinkableObject, CATOmbRootContainer);
CATImplementClass(CATOmbPartFeature, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATISpecObject, CATOmbPartFeature);
CATImplementBOA(CATILinkableObject, CATOmbPartFeature);
CATImplementClass(CATOmbPartContainer, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIPrtContainer, CATOmbPartContainer);
CATImplementBOA(CATILinkableObject, CATOmbPartContainer);

// The query only tests whether the container offers the interface: the result is the container
// itself as CATBaseUnknown, not the interface pointer. A null name or "CATBaseUnknown" skips the
// test; a name without a registered class gives null.
CATBaseUnknown* CATDocument::GetRootContainerAs(const char* iInterfaceName) {
  CATBaseUnknown* pContainer = GetRootContainer();
  if (!pContainer || !iInterfaceName || std::string(iInterfaceName) == "CATBaseUnknown") return pContainer;
  CATMetaClass* pMeta = CATGetMetaClassByName(iInterfaceName);
  if (!pMeta) return nullptr;
  void* pInterface = nullptr;
  if (FAILED(pContainer->QueryInterface(pMeta->GetClassId(), &pInterface)) || !pInterface) return nullptr;
  // The query's reference is given back through the container (one count
  // serves the component), which lives as long as the document.
  pContainer->Release();
  return pContainer;
}

// The container is made at the first request and kept, so later calls give the same object. The
// type, compared exactly, picks the class: "CATPart" gets one with a part object, "CATProcess" one
// that lists products and resources, all others the plain one.
CATBaseUnknown* CATDocument::GetRootContainer() {
  if (!_data->rootContainer) {
    if (_data->type == "CATPart") {
      CATOmbPartContainer* pContainer = new CATOmbPartContainer();
      pContainer->m_document = _data->lifeCell;
      pContainer->m_part = new CATOmbPartFeature();
      pContainer->m_part->m_document = _data->lifeCell;
      // A plain pointer back to the owner: a counted one would close a circle in which container
      // and part keep each other alive.
      pContainer->m_part->m_container = static_cast<CATIPrtContainer*>(pContainer);
      _data->rootContainer = static_cast<CATIPrtContainer*>(pContainer);
      // Creation gave one reference and the document's handle took another; dropping the first
      // leaves the document as the only owner. Done before the assignment, this would destroy the
      // container. The other two branches follow the same order.
      pContainer->Release();
    } else if (_data->type == "CATProcess") {
      CATOmbProcessContainer* pContainer = new CATOmbProcessContainer();
      pContainer->m_document = _data->lifeCell;
      _data->rootContainer = static_cast<CATISPPProcessContainer*>(pContainer);
      pContainer->Release();
    } else {
      CATOmbRootContainer* pContainer = new CATOmbRootContainer();
      pContainer->m_document = _data->lifeCell;
      _data->rootContainer = pContainer;
      pContainer->Release();
    }
  }
  return _data->rootContainer;
}

// ---------------------------------------------------------------------------
// The interfaces of a document, as extensions of the late type CATDocument
// ---------------------------------------------------------------------------

namespace {

// From an extension to the document it extends. The cast gives null when the implementation is no
// CATDocument, and each caller tests for that.
CATDocument* DocumentOf(const CATBaseUnknown* iExtension) { return dynamic_cast<CATDocument*>(iExtension->GetImpl()); }

// One extension object serves three interfaces, so roots, root container and persistence all
// answer for the same document.
class CATOmbDocumentExt : public CATIDocRoots, public CATInit, public CATIPersistent {
  CATDeclareClass;

 public:
  CATOmbDocumentExt() = default;

  CATListValCATBaseUnknown_var* GiveDocRoots() override {
    CATDocument* pDocument = DocumentOf(this);
    // A copy of the list, which the caller may delete without changing the document's own roots.
    // Its handles hold the root objects themselves, not copies of them.
    return pDocument ? new CATListValCATBaseUnknown_var(pDocument->GetRoots()) : new CATListValCATBaseUnknown_var();
  }
  void Init(CATBoolean) override {}
  CATBaseUnknown* GetRootContainer(const char* iInterfaceName) override {
    CATDocument* pDocument = DocumentOf(this);
    return pDocument ? pDocument->GetRootContainerAs(iInterfaceName) : nullptr;
  }
  CATBoolean Dirty() override {
    CATDocument* pDocument = DocumentOf(this);
    return pDocument ? pDocument->IsDirty() : FALSE;
  }
  // ---- saving and loading: the object modeler's own documents ----
  // A save that does not succeed is thrown, as CATIA throws it.
  void Save() override {
    CATDocument* pDocument = DocumentOf(this);
    if (pDocument && FAILED(CATDocumentServices::Save(*pDocument)))
      CATError::Throw(new CATInternalError("CATIPersistent.Save_1", "CATObjectModelerBase"), __FILE__, __LINE__);
  }
  // The second argument is not used. A null name is passed on as an empty path, and
  // CATDocumentServices decides whether that fails.
  void SaveAs(const char* iStorageName, CATBoolean) override {
    CATDocument* pDocument = DocumentOf(this);
    const CATUnicodeString path(iStorageName ? iStorageName : "");
    if (pDocument && FAILED(CATDocumentServices::SaveAs(*pDocument, path)))
      CATError::Throw(new CATInternalError("CATIPersistent.SaveAs_1", "CATObjectModelerBase"), __FILE__, __LINE__);
  }
  void SaveAs_B(const _SEQUENCE_octet&, CATBoolean) override {}
  void Load(const char*, int) override {}
  void Load_B(const _SEQUENCE_octet&, int) override {}
  // ---- end ----
};

// Reports failures as an HRESULT where CATOmbDocumentExt throws. Without a document its methods
// return E_FAIL.
class CATOmbAutomationExt : public CATIADocument {
  CATDeclareClass;

 public:
  CATOmbAutomationExt() = default;
  HRESULT Save() override {
    CATDocument* pDocument = DocumentOf(this);
    return pDocument ? CATDocumentServices::Save(*pDocument) : E_FAIL;
  }
  HRESULT get_Saved(CAT_VARIANT_BOOL& oSaved) override {
    CATDocument* pDocument = DocumentOf(this);
    if (!pDocument || CATDocumentAccess::Data(*pDocument).savedQueryFails) return E_FAIL;
    // Saved is the reverse of dirty: unsaved changes give 0, none give -1, the automation value
    // for true. On the E_FAIL path oSaved is left untouched.
    oSaved = pDocument->IsDirty() ? 0 : -1;
    return S_OK;
  }
  HRESULT get_FullName(CATBSTR& oFullName) override {
    // Cleared first, so a failing call leaves no stale pointer for the caller to free.
    oFullName = nullptr;
    CATDocument* pDocument = DocumentOf(this);
    if (!pDocument) return E_FAIL;
    // Allocated as CATConvertToBSTR does, so that CATFreeString frees it.
    const std::u16string& Units = pDocument->StorageName().GetUnits();
    CATBSTR pBuffer = new char16_t[Units.size() + 1];
    std::copy(Units.begin(), Units.end(), pBuffer);
    pBuffer[Units.size()] = 0;
    oFullName = pBuffer;
    return S_OK;
  }
};

}  // namespace

// The last argument attaches the extension to the late type CATDocument; the BOA lines then name
// the interfaces a query on a document can reach through it.
CATImplementClass(CATOmbDocumentExt, DataExtension, CATBaseUnknown, CATDocument);
CATImplementBOA(CATIDocRoots, CATOmbDocumentExt);
CATImplementBOA(CATInit, CATOmbDocumentExt);
CATImplementBOA(CATIPersistent, CATOmbDocumentExt);
CATImplementClass(CATOmbAutomationExt, DataExtension, CATBaseUnknown, CATDocument);
// The automation document only while the document offers it.
static const int CATOmbAutomationRegistered = (CATRegisterClassInterface(
    CATOmbAutomationExt::MetaObject(), IID_CATIADocument,
    [](CATBaseUnknown* p) -> void* {
      CATOmbAutomationExt* pExt = dynamic_cast<CATOmbAutomationExt*>(p);
      if (!pExt) return nullptr;
      CATDocument* pDocument = DocumentOf(pExt);
      // The flag is read when this function runs, not at registration, so SetOffersAutomation
      // takes effect on documents that already exist. An extension without a document still gets
      // its interface, and the methods then report the failure.
      if (pDocument && !pDocument->OffersAutomation()) return nullptr;
      return static_cast<void*>(static_cast<CATIADocument*>(pExt));
    }), 0);
