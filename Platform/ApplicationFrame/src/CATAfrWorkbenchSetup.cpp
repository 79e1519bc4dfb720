// The workbench set-up: the general workshop's add-ins asked for their
// commands and toolbars; what they hand over kept until the end.

#include "CATAfrWorkbenchSetup.h"

#include "CATAfrWorkshopHeaders.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "CATCommandHeader.h"
#include "CATCreateWorkshop.h"
#include "CATDictionaryLateTypes.h"
#include "CATFrmEditor.h"
#include "CATIAfrGeneralWksAddin.h"
#include "CATIDRWFRAMEAddin.h"
#include "CATIPrtWksAddin.h"
#include "CATMetaClass.h"

const IID IID_CATIWorkbenchAddin = {0xc791c805, 0xe944, 0x44d1, {0x8d, 0xab, 0xc9, 0x02, 0x2b, 0xf1, 0x6a, 0xb8}};
const IID IID_CATIAfrGeneralWksAddin = {0x47f29714, 0xfb63, 0x4094, {0x8e, 0x15, 0xa1, 0x7f, 0x60, 0x96, 0x5b, 0xd0}};

CATImplementInterface(CATIWorkbenchAddin, CATBaseUnknown);
const IID IID_CATIPrtWksAddin = {0x4b1e9c72, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x54, 0x03}};
const IID IID_CATIDRWFRAMEAddin = {0x4b1e9c72, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x54, 0x04}};

CATImplementInterface(CATIAfrGeneralWksAddin, CATIWorkbenchAddin);
CATImplementInterface(CATIPrtWksAddin, CATIWorkbenchAddin);
CATImplementInterface(CATIDRWFRAMEAddin, CATIWorkbenchAddin);

namespace {

std::map<const CATCmdContainer*, std::pair<int, int>>& SetupViews() {
  static auto* s_pViews = new std::map<const CATCmdContainer*, std::pair<int, int>>();
  return *s_pViews;
}

std::vector<CATAfrToolbar>& SetupToolbars() {
  static auto* s_pToolbars = new std::vector<CATAfrToolbar>();
  return *s_pToolbars;
}

// The headers handed over, in the order they were taken.
std::vector<CATCommandHeader*>& SetupOwnedHeaders() {
  static auto* s_pHeaders = new std::vector<CATCommandHeader*>();
  return *s_pHeaders;
}
// Each of them with its place in that order.
std::unordered_map<CATCommandHeader*, size_t>& SetupOwnedPlaces() {
  static auto* s_pPlaces = new std::unordered_map<CATCommandHeader*, size_t>();
  return *s_pPlaces;
}

// The copies made for each editor (CATAfrCopyHeadersForEditor), in the
// order they were made: they go when their editor closes.
std::unordered_map<const CATFrmEditor*, std::vector<CATCommandHeader*>>& SetupEditorCopies() {
  static auto* s_pCopies = new std::unordered_map<const CATFrmEditor*, std::vector<CATCommandHeader*>>();
  return *s_pCopies;
}

// Takes iHeader over, last; false when it was taken already.
bool SetupTakeOver(CATCommandHeader* iHeader) {
  if (!SetupOwnedPlaces().emplace(iHeader, SetupOwnedHeaders().size()).second) return false;
  SetupOwnedHeaders().push_back(iHeader);
  return true;
}

// The headers declared now.
std::set<CATCommandHeader*> SetupDeclaredHeaders() {
  std::set<CATCommandHeader*> Headers;
  for (const std::string& Id : CATCommandHeader::GetDeclaredIds()) {
    CATCommandHeader* pHeader = nullptr;
    if (SUCCEEDED(CATAfrGetCommandHeader(Id.c_str(), pHeader)) && pHeader) Headers.insert(pHeader);
  }
  return Headers;
}

// Takes over the headers declared since iBefore was taken, and shows each
// through a copy of its own, as CATIA's toolbars and menus do: the copy
// answers to the identifier from then on.
// They are taken in the order of their identifiers, so that the copies and
// their callbacks come in the same order whatever addresses the headers got.
void SetupTakeNewHeaders(const std::set<CATCommandHeader*>& iBefore) {
  for (const std::string& Id : CATCommandHeader::GetDeclaredIds()) {
    CATCommandHeader* pHeader = nullptr;
    if (FAILED(CATAfrGetCommandHeader(Id.c_str(), pHeader)) || !pHeader) continue;
    if (iBefore.count(pHeader) || !SetupTakeOver(pHeader)) continue;
    CATCommandHeader* pCopy = pHeader->Clone();
    if (!pCopy) continue;
    CATAfrShowHeaderCopy(pCopy, pHeader);
    SetupTakeOver(pCopy);
  }
}

// Gives the current editor its own copies of the headers the set-ups show:
// each copy is made by the shown header's Clone while the editor is current,
// and kept, undeclared, until the editor closes or the set-ups end.
// The shown headers are the ones taken over that an identifier names now:
// found from the identifiers declared (a few, however many editors came)
// rather than by asking for every header taken over (every editor's copies
// among them), and copied in the order they were taken over in.
CATFrmEditor*& SetupEditorOfCopies() {
  static CATFrmEditor* s_pEditor = nullptr;
  return s_pEditor;
}

void SetupCopyHeadersForEditor() {
  struct CopiesFor {
    CATFrmEditor* pOuter = SetupEditorOfCopies();
    CATFrmEditor* pEditor = CATFrmEditor::GetCurrentEditor();
    CopiesFor() { SetupEditorOfCopies() = pEditor; }
    ~CopiesFor() { SetupEditorOfCopies() = pOuter; }
  } Copying;
  std::vector<size_t> Shown;
  for (CATCommandHeader* pDeclared : SetupDeclaredHeaders()) {
    auto It = SetupOwnedPlaces().find(pDeclared);
    if (It != SetupOwnedPlaces().end()) Shown.push_back(It->second);
  }
  std::sort(Shown.begin(), Shown.end());
  for (size_t Place : Shown) {
    CATCommandHeader* pHeader = SetupOwnedHeaders()[Place];
    CATCommandHeader* pDeclared = nullptr;
    if (FAILED(CATAfrGetCommandHeader(pHeader->GetID(), pDeclared)) || pDeclared != pHeader) continue;
    CATCommandHeader* pCopy = pHeader->Clone();
    if (pCopy && SetupTakeOver(pCopy) && Copying.pEditor) SetupEditorCopies()[Copying.pEditor].push_back(pCopy);
    // A copy built anew from the identifier declared itself: the identifier
    // goes on naming the header it named.
    if (SUCCEEDED(CATAfrGetCommandHeader(pHeader->GetID(), pDeclared)) && pDeclared != pHeader)
      CATAfrShowHeaderCopy(pHeader, pHeader);
  }
}

// Lets go of the copies made for an editor that closed: out of the headers
// taken over (the others keep their order and places), then released,
// newest first, and their callbacks with them.
void SetupReleaseCopiesOf(const CATFrmEditor* iEditor) {
  auto It = SetupEditorCopies().find(iEditor);
  if (It == SetupEditorCopies().end()) return;
  const std::vector<CATCommandHeader*> Copies = std::move(It->second);
  SetupEditorCopies().erase(It);
  const std::unordered_set<const CATCommandHeader*> Going(Copies.begin(), Copies.end());
  std::vector<CATCommandHeader*>& Owned = SetupOwnedHeaders();
  size_t iKept = 0;
  for (CATCommandHeader* pHeader : Owned) {
    if (Going.count(pHeader)) {
      SetupOwnedPlaces().erase(pHeader);
      continue;
    }
    SetupOwnedPlaces()[pHeader] = iKept;
    Owned[iKept++] = pHeader;
  }
  Owned.resize(iKept);
  for (auto Copy = Copies.rbegin(); Copy != Copies.rend(); ++Copy) (*Copy)->Release();
}

}  // namespace

void CATAfrCopyHeadersForEditor() { SetupCopyHeadersForEditor(); }
void CATAfrReleaseHeaderCopiesOf(const CATFrmEditor* iEditor) { SetupReleaseCopiesOf(iEditor); }
CATFrmEditor* CATAfrEditorOfHeaderCopies() { return SetupEditorOfCopies(); }

std::set<CATCommandHeader*> CATAfrDeclaredHeaders() { return SetupDeclaredHeaders(); }
void CATAfrTakeNewHeaders(const std::set<CATCommandHeader*>& iBefore) { SetupTakeNewHeaders(iBefore); }

void CATAfrAddToolbarView(CATCmdContainer* iToolbar, int iVisibility, int iPosition) {
  if (iToolbar) SetupViews()[iToolbar] = {iVisibility, iPosition};
}

bool CATAfrGetToolbarView(const CATCmdContainer* iToolbar, int* oVisibility, int* oPosition) {
  auto It = SetupViews().find(iToolbar);
  if (It == SetupViews().end()) return false;
  if (oVisibility) *oVisibility = It->second.first;
  if (oPosition) *oPosition = It->second.second;
  return true;
}

HRESULT CATAfrSetUpWorkbench(const char* iWorkbench, std::vector<std::string>* oProblems) {
  const std::string Workbench = iWorkbench ? iWorkbench : "";
  struct AddinInterface {
    const char* pcName;
    const IID* pIID;
  };
  std::vector<AddinInterface> Interfaces = {{"CATIAfrGeneralWksAddin", &IID_CATIAfrGeneralWksAddin}};
  if (Workbench == "Part") Interfaces.push_back({"CATIPrtWksAddin", &IID_CATIPrtWksAddin});
  if (Workbench == "Drawing") Interfaces.push_back({"CATIDRWFRAMEAddin", &IID_CATIDRWFRAMEAddin});
  HRESULT hr = S_OK;
  std::vector<std::pair<std::string, CATIWorkbenchAddin*>> Addins;
  for (const AddinInterface& Interface : Interfaces) {
    for (const std::string& LateType : CATGetLateTypesOfInterface(Interface.pcName)) {
      CATLoadLibrariesOfLateType(LateType.c_str());
      CATIWorkbenchAddin* pAddin = nullptr;
      if (FAILED(CATInstantiateComponent(LateType.c_str(), *Interface.pIID, (void**)&pAddin)) || !pAddin) {
        hr = E_FAIL;
        if (oProblems) oProblems->push_back(LateType);
        continue;
      }
      Addins.emplace_back(LateType, pAddin);
    }
  }
  for (auto& Addin : Addins) {
    const std::set<CATCommandHeader*> Before = SetupDeclaredHeaders();
    Addin.second->CreateCommands();
    SetupTakeNewHeaders(Before);
  }
  for (auto& Addin : Addins) {
    const std::set<CATCommandHeader*> Before = SetupDeclaredHeaders();
    CATAfrToolbar Toolbar;
    Toolbar.workbench = Workbench;
    Toolbar.addin = Addin.first;
    Toolbar.toolbar = Addin.second->CreateToolbars();
    if (Toolbar.toolbar) {
      CATAfrGetToolbarView(Toolbar.toolbar, &Toolbar.visibility, &Toolbar.position);
      SetupToolbars().push_back(Toolbar);
    }
    SetupTakeNewHeaders(Before);
    Addin.second->Release();
  }
  return hr;
}

const std::vector<CATAfrToolbar>& CATAfrGetToolbars() { return SetupToolbars(); }

const std::vector<CATCommandHeader*>& CATAfrGetWorkbenchHeaders() { return SetupOwnedHeaders(); }

void CATAfrEndWorkbenches() {
  CATAfrEndWorkshops();
  for (CATAfrToolbar& Toolbar : SetupToolbars()) {
    SetupViews().erase(Toolbar.toolbar);
    Toolbar.toolbar->Release();
  }
  SetupToolbars().clear();
  // Newest first: the registry then falls back on nothing stale.
  std::vector<CATCommandHeader*> Headers;
  Headers.swap(SetupOwnedHeaders());
  SetupOwnedPlaces().clear();
  SetupEditorCopies().clear();
  for (auto It = Headers.rbegin(); It != Headers.rend(); ++It) (*It)->Release();
}
