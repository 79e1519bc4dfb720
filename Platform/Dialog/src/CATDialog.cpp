// The base of the dialog toolkit's objects, and the application window.

#include "CATDialog.h"

#include <algorithm>
#include <string>

#include "CATApplicationFrame.h"
#include "CATDlgDialog.h"
#include "CATDlgDocument.h"
#include "CATDlgWidgetDriver.h"
#include "CATMsgCatalog.h"
#include "CATNotification.h"

CATImplementClassNotCreatable(CATDialog, Implementation, CATCommand, CATNull);
CATImplementClassNotCreatable(CATDlgDocument, Implementation, CATDialog, CATNull);

CATDialog::CATDialog(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATCommand(iParent, iName), _parent(iParent), _style(iStyle) {
  if (_parent) _parent->_children.push_back(this);
  CATDlgWidgetDriver::Remember(this);
}

CATDialog::~CATDialog() { LeaveTree(); }

void CATDialog::OnEnd() { LeaveTree(); }

void CATDialog::LeaveTree() {
  CATDlgWidgetDriver::Forget(this);
  if (_parent) {
    std::vector<CATDialog*>& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
    SetFather(nullptr);
  }
  EndChildrenNow();
}

void CATDialog::EndChildrenNow() {
  // The last made first; each child is out of the list before it ends.
  while (!_children.empty()) {
    CATDialog* pChild = _children.back();
    _children.pop_back();
    pChild->_parent = nullptr;
    pChild->SetFather(nullptr);
    pChild->EndNow();
  }
}

void CATDialog::SetTitle(const CATUnicodeString& iTitle) {
  _title = iTitle;
  _titleSet = true;
}

const CATUnicodeString& CATDialog::GetTitle() const {
  if (_titleSet) return _title;
  // The key: the names from the window down to this object.
  std::string key;
  const CATDlgDialog* pWindow = nullptr;
  for (const CATDialog* pObject = this; pObject && !pWindow; pObject = pObject->_parent) {
    pWindow = dynamic_cast<const CATDlgDialog*>(pObject);
    if (pWindow) break;
    const char* pcName = pObject->GetName().CastToCharPtr();
    if (pcName && *pcName) key = key.empty() ? std::string(pcName) : std::string(pcName) + "." + key;
  }
  key = key.empty() ? std::string("Title") : key + ".Title";
  _shownTitle = CATUnicodeString();
  bool bFound = false;
  // An object without a name has no key of its own.
  const char* pcOwnName = GetName().CastToCharPtr();
  if (pWindow && (pWindow == this || (pcOwnName && *pcOwnName))) {
    // A resource chain is short; the bound guards against one that never ends.
    for (int iLevel = 0; iLevel < 32 && !bFound; ++iLevel) {
      const CATString catalog = pWindow->GetResourceFilename(iLevel);
      const char* pcCatalog = catalog.CastToCharPtr();
      if (!pcCatalog || !*pcCatalog) break;
      if (CATMsgCatalog::HasMessage(pcCatalog, key.c_str())) {
        _shownTitle = CATMsgCatalog::BuildMessage(pcCatalog, key.c_str());
        bFound = true;
      }
    }
  }
  if (!bFound && _nameIsTitle) _shownTitle = GetName().CastToCharPtr();
  return _shownTitle;
}

CATDialog* CATDialog::GetChildFromChildNumber(int iNumber) const {
  return iNumber >= 1 && iNumber <= GetChildCount() ? _children[iNumber - 1] : nullptr;
}

void CATDialog::SetVisibility(CATULong iState) {
  if (iState == CATDlgShow || iState == CATDlgHide) _visibility = iState;
}

void CATDialog::SetSensitivity(CATULong iState) {
  if (iState == CATDlgEnable || iState == CATDlgDisable) _sensitivity = iState;
}

bool CATDialog::IsShownAndEnabled() const {
  for (const CATDialog* pObject = this; pObject; pObject = pObject->_parent) {
    if (pObject->_visibility != CATDlgShow || pObject->_sensitivity != CATDlgEnable) return false;
    // A dialog window is a window of its own: the windows it belongs to may
    // be hidden (a file selection opened from a dialog that hid itself).
    if (dynamic_cast<const CATDlgDialog*>(pObject)) return true;
  }
  return true;
}

void CATDialog::SetGridConstraints(int iRow, int iColumn, int iWidth, int iHeight, CATULong iJustification) {
  _grid.row = iRow;
  _grid.column = iColumn;
  _grid.width = iWidth;
  _grid.height = iHeight;
  _grid.justification = iJustification;
}

void CATDialog::SetRectDimensions(int iX, int iY, int iHeight, int iWidth) {
  _rect.x = iX;
  _rect.y = iY;
  _rect.height = iHeight;
  _rect.width = iWidth;
}

void CATDialog::SendOwnNotification(CATNotification* iNotification, const char* iKind) {
  if (!iNotification) return;
  CATDlgWidgetDriver::RecordNotification(this, iKind);
  // Held while the callbacks run: one of them may end the object.
  CATBaseUnknown_var hold(this);
  iNotification->AddRef();
  EmitNotification(iNotification);
  iNotification->Release();
}

// ---- the application window ----

CATDlgDocument::CATDlgDocument(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle) {}

CATDlgDocument::~CATDlgDocument() = default;

void CATDlgDocument::Attach4Sides(const void* iChild) {
  if (iChild && !IsAttached4Sides(iChild)) _attached4Sides.push_back(iChild);
}

bool CATDlgDocument::IsAttached4Sides(const void* iChild) const {
  for (const void* p : _attached4Sides)
    if (p == iChild) return true;
  return false;
}

namespace {

CATDlgDocument* MakeApplicationDocument() { return new CATDlgDocument(nullptr, "CATApplicationDocument"); }

void EndApplicationDocument(CATDlgDocument* iDocument) { iDocument->Release(); }

// The frame makes its application window once the toolkit is loaded.
[[maybe_unused]] const bool s_ApplicationDocumentKnown =
    (CATApplicationFrame::SetApplicationDocumentFunctions(&MakeApplicationDocument, &EndApplicationDocument), true);

}  // namespace
