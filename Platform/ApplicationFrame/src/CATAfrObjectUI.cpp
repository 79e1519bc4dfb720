// What objects offer the frame: context menus and their adapter, command
// filters on the selection, property editors, UI activation and its adapter,
// aliases, cut and paste with the clipboard formats; and the command headers
// found by identifier.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CATCmdContainer.h"
#include "CATCmdStarter.h"
#include "CATCommandCreation.h"
#include "CATCommandHeader.h"
#include "CATExtIContextualMenu.h"
#include "CATExtIUIActivate.h"
#include "CATFormat.h"
#include "CATIAlias.h"
#include "CATICSOFilter.h"
#include "CATIContextualMenu.h"
#include "CATIContextualSubMenu.h"
#include "CATICutAndPastable.h"
#include "CATIRootProperties.h"
#include "CATIUIActivate.h"

// Command headers enter themselves by identifier in one table, where CATAfrGetCommandHeader finds
// them, and StartCommand creates the command a header names. Changes of availability are queued
// until TakeStateChanges collects them. The context menu adapter builds its default entries from
// header identifiers, while the UI activation adapter gives neutral answers. Clipboard formats
// have a separate table, filled on first request and kept from then on.
const IID IID_CATIContextualMenu = {0x4b1e9c73, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x56, 0x01}};
const IID IID_CATIContextualSubMenu = {0x4b1e9c73, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x56, 0x02}};
const IID IID_CATICSOFilter = {0x4b1e9c73, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x56, 0x03}};
const IID IID_CATIRootProperties = {0x4b1e9c73, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x56, 0x04}};
const IID IID_CATIUIActivate = {0x4b1e9c73, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x56, 0x05}};
const IID IID_CATIAlias = {0x4b1e9c73, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x56, 0x06}};
const IID IID_CATICutAndPastable = {0x4b1e9c73, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x56, 0x07}};

CATImplementInterface(CATIContextualMenu, CATBaseUnknown);
CATImplementHandler(CATIContextualMenu, CATBaseUnknown);
CATImplementInterface(CATIContextualSubMenu, CATBaseUnknown);
CATImplementHandler(CATIContextualSubMenu, CATBaseUnknown);
CATImplementInterface(CATICSOFilter, CATBaseUnknown);
CATImplementHandler(CATICSOFilter, CATBaseUnknown);
CATImplementInterface(CATIRootProperties, CATBaseUnknown);
CATImplementHandler(CATIRootProperties, CATBaseUnknown);
CATImplementInterface(CATIUIActivate, CATBaseUnknown);
CATImplementHandler(CATIUIActivate, CATBaseUnknown);
CATImplementInterface(CATIAlias, CATBaseUnknown);
CATImplementHandler(CATIAlias, CATBaseUnknown);
CATImplementInterface(CATICutAndPastable, CATBaseUnknown);
CATImplementHandler(CATICutAndPastable, CATBaseUnknown);

// The adapters are bases of extensions: registered without a late type of their own.
CATImplementClassNotCreatable(CATExtIContextualMenu, DataExtension, CATBaseUnknown, CATNull);
CATImplementClassNotCreatable(CATExtIUIActivate, DataExtension, CATBaseUnknown, CATNull);
CATImplementClassNotCreatable(CATCommandHeader, Implementation, CATEventSubscriber, CATNull);

// ---------------------------------------------------------------------------
// Command headers
// ---------------------------------------------------------------------------

namespace {

// Holds plain pointers without references: a header enters itself when constructed and takes
// itself out when destroyed. The function-local static makes the table usable by headers built
// during static initialization of other files.
std::map<std::string, CATCommandHeader*>& DeclaredHeaders() {
  static std::map<std::string, CATCommandHeader*> s_headers;
  return s_headers;
}

// Allocated once and never freed, so a header that changes state while other statics are being
// destroyed can still append.
std::vector<CATCommandHeader::StateChange>& HeaderStateChanges() {
  static std::vector<CATCommandHeader::StateChange>* s_changes = new std::vector<CATCommandHeader::StateChange>();
  return *s_changes;
}

// Shared by all context menu adapters and read when one is constructed.
int& DefaultEntryCount() {
  static int s_count = 2;
  return s_count;
}

}  // namespace

// Any state other than CATFrmUnavailable counts as available. Registering an identifier again
// replaces the table entry but leaves the earlier header object alive, so the latest header is the
// one found.
CATCommandHeader::CATCommandHeader(const CATString& iId, const CATString& iLibrary, const CATString& iClass,
                                   void* iArgument, int iState)
    : _id(iId),
      _library(iLibrary),
      _class(iClass),
      _argument(iArgument),
      _available(iState == CATFrmUnavailable ? FALSE : TRUE),
      _declared(true) {
  DeclaredHeaders()[_id.GetStdString()] = this;
}

// A copy takes over the identifier but does not enter itself in the table, so lookups keep finding
// the original until CATAfrShowHeaderCopy is called. The count of state changes is not copied, and
// a null source leaves the members at their defaults.
CATCommandHeader::CATCommandHeader(CATCommandHeader* iHeader) {
  if (!iHeader) return;
  _id = iHeader->_id;
  _library = iHeader->_library;
  _class = iHeader->_class;
  _argument = iHeader->_argument;
  _title = iHeader->_title;
  _iconName = iHeader->_iconName;
  _available = iHeader->_available;
}

CATCommandHeader::~CATCommandHeader() {
  if (!_declared) return;
  auto it = DeclaredHeaders().find(_id.GetStdString());
  // The entry may belong to a later header by now: if A and then B register the same identifier,
  // destroying A must leave B in the table.
  if (it != DeclaredHeaders().end() && it->second == this) DeclaredHeaders().erase(it);
}

CATCommandHeader* CATCommandHeader::Clone() { return new CATCommandHeader(this); }

// Level 0 and below name the class's own resource file, higher levels give an empty name. Both
// strings are never freed, so the returned references stay valid until exit.
const CATString& CATCommandHeader::GetResourceFile(int iLevel) {
  static const CATString* const s_own = new CATString("CATCommandHeader");
  static const CATString* const s_none = new CATString();
  return iLevel <= 0 ? *s_own : *s_none;
}

// The counter counts calls, the queue only real changes: two SetState(FALSE) calls on an available
// header add 2 to the counter but one record to the queue. A header that the table no longer holds
// under its identifier still changes its own state, but queues nothing.
void CATCommandHeader::SetState(CATBoolean iAvailable) {
  ++_stateChanges;
  if (_available == iAvailable) return;
  _available = iAvailable;
  CATCommandHeader* pDeclared = nullptr;
  if (_declared && SUCCEEDED(CATAfrGetCommandHeader(_id, pDeclared)) && pDeclared == this)
    HeaderStateChanges().push_back({_id.GetStdString(), iAvailable ? true : false});
}

void CATCommandHeader::BecomeAvailable() { SetState(TRUE); }

void CATCommandHeader::BecomeUnavailable() { SetState(FALSE); }

HRESULT CATCommandHeader::StartCommand(CATCommand** oCommand) {
  if (oCommand) *oCommand = nullptr;
  // The output is already null here, so a caller sees no stale command after a refusal.
  // E_ACCESSDENIED tells an unavailable header from a command that could not be created, which
  // gives E_FAIL.
  if (!_available) return E_ACCESSDENIED;
  const char* pcLibrary = _library.CastToCharPtr();
  // A header without a library passes null instead of an empty name.
  CATCommand* pCommand =
      CATCreateCommandByName(_class.CastToCharPtr(), _argument, pcLibrary && *pcLibrary ? pcLibrary : nullptr);
  if (!pCommand) return E_FAIL;
  if (oCommand) *oCommand = pCommand;
  return S_OK;
}

// Swapping with an empty list hands each change out once; a second call without new changes
// returns nothing.
std::vector<CATCommandHeader::StateChange> CATCommandHeader::TakeStateChanges() {
  std::vector<StateChange> changes;
  changes.swap(HeaderStateChanges());
  return changes;
}

// The identifiers come out sorted, since the map is ordered by key, and not in order of
// declaration.
std::vector<std::string> CATCommandHeader::GetDeclaredIds() {
  std::vector<std::string> ids;
  for (const auto& entry : DeclaredHeaders()) ids.push_back(entry.first);
  return ids;
}

// Adds no reference: the pointer is the one in the table and is valid only as long as the header
// lives. On failure oHeader is null.
HRESULT CATAfrGetCommandHeader(const CATString& iHeaderId, CATCommandHeader*& oHeader) {
  oHeader = nullptr;
  auto it = DeclaredHeaders().find(iHeaderId.GetStdString());
  if (it == DeclaredHeaders().end()) return E_FAIL;
  oHeader = it->second;
  return S_OK;
}

// Makes a copy the header found under its identifier, in place of the one registered before. Title
// and icon are taken from iHeader only where the copy has none, so values set on the copy win.
// Marking it declared lets its destructor remove the entry and its state changes be queued.
void CATAfrShowHeaderCopy(CATCommandHeader* iCopy, const CATCommandHeader* iHeader) {
  if (!iCopy) return;
  if (iHeader && iCopy->_title.GetLengthInChar() == 0) iCopy->_title = iHeader->_title;
  if (iHeader && iCopy->_iconName.IsNull()) iCopy->_iconName = iHeader->_iconName;
  iCopy->_declared = true;
  DeclaredHeaders()[iCopy->_id.GetStdString()] = iCopy;
}

// ---------------------------------------------------------------------------
// Adapters
// ---------------------------------------------------------------------------

CATExtIContextualMenu::CATExtIContextualMenu() : _Menu(new CATCmdContainer("CATExtIContextualMenu", 1)) {
  static const char* const kEntries[][2] = {{"Center graph", "CATAfrCenterGraphHdr"},
                                            {"Reframe on", "CATAfrReframeOnHdr"}};
  // Bounded by the setting and by the two rows of the table: a count of 1 gives only "Center
  // graph", a count of 5 still gives two entries.
  for (int i = 0; i < DefaultEntryCount() && i < 2; ++i) {
    CATCmdStarter* pStarter = new CATCmdStarter(kEntries[i][0], 1);
    pStarter->SetCommand(kEntries[i][1]);
    _Menu->AddChild(pStarter);
  }
}

CATExtIContextualMenu::~CATExtIContextualMenu() {
  if (_Menu) _Menu->Release();
  _Menu = nullptr;
}

// The caller receives a reference of its own to release. It is the adapter's one menu, not a copy,
// so entries a caller adds show up for later callers too.
HRESULT CATExtIContextualMenu::GetContextualMenu(CATCmdContainer*& oMenu) {
  oMenu = _Menu;
  if (oMenu) oMenu->AddRef();
  return S_OK;
}

// Negative counts become 0. Menus already built keep their entries; only adapters constructed
// afterwards follow the new count.
void CATExtIContextualMenu::SetDefaultEntryCount(int iCount) { DefaultEntryCount() = iCount < 0 ? 0 : iCount; }

HRESULT CATExtIUIActivate::UIActivate(CATPathElement*) { return S_OK; }
HRESULT CATExtIUIActivate::UIDeactivate(CATPathElement*) { return S_OK; }
const CATString& CATExtIUIActivate::GetWorkshop() { return _none; }
const CATString& CATExtIUIActivate::GetHeaderId() { return _none; }
CATCmdContainer* CATExtIUIActivate::GetContextualMenu() { return nullptr; }
CATDocument* CATExtIUIActivate::GetDocument() { return _document; }
void CATExtIUIActivate::SetDocument(CATDocument* iDocument) { _document = iDocument; }

// ---------------------------------------------------------------------------
// Clipboard formats
// ---------------------------------------------------------------------------

namespace {

// Owns the formats. No entry is ever removed, so a pointer handed out stays valid until the table
// is destroyed at exit.
std::map<std::string, std::unique_ptr<CATFormat>>& Formats() {
  static std::map<std::string, std::unique_ptr<CATFormat>> s_formats;
  return s_formats;
}

}  // namespace

// Searches with find, because operator[] would leave an empty entry behind for an unknown name.
CATFormat* CATFormat::GetRegisteredFormat(const CATString& iName) {
  auto it = Formats().find(iName.GetStdString());
  return it == Formats().end() ? nullptr : it->second.get();
}

// Returns the same format for each call with the same name and creates it on the first. The second
// argument is ignored, and a null or empty name gives null without touching the table.
CATFormat* SpecBindNativeFormat(const char* iName, const char*) {
  if (!iName || !*iName) return nullptr;
  std::unique_ptr<CATFormat>& pFormat = Formats()[iName];
  if (!pFormat) pFormat.reset(new CATFormat(iName));
  return pFormat.get();
}
