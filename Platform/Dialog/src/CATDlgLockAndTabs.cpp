// Locks of settings, and tab containers with their pages.

#include "CATDlgLock.h"
#include "CATDlgTabContainer.h"
#include "CATDlgWidgetDriver.h"
#include "CATNotification.h"

// Ties dialogs to the lock of a setting and keeps track of the page a tab container shows. A lock
// disables a dialog when it is associated, if the setting is locked then. A container takes its
// first page as selected when that page is constructed, and works out the page shown again at each
// question, so a page that has gone gives way to the first one left.
CATImplementClassNotCreatable(CATDlgLock, Implementation, CATDialog, CATNull);
CATImplementClassNotCreatable(CATDlgTabContainer, Implementation, CATDialog, CATNull);
CATImplementClassNotCreatable(CATDlgTabPage, Implementation, CATDialog, CATNull);

// ---- locks ----

CATDlgLock::CATDlgLock(CATDialog* iParent, const CATString& iName, CATSettingInfo* iInfo, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle) {
  // The lock keeps its own copy; without info, the member stays as constructed.
  if (iInfo) _info = *iInfo;
}

CATDlgLock::~CATDlgLock() = default;

void CATDlgLock::AddAssociatedDialog(CATDialog* iDialog) {
  if (!iDialog) return;
  _associated.push_back(iDialog);
  if (_info.IsLocked()) iDialog->SetSensitivity(CATDlgDisable);
}

std::vector<CATDialog*> CATDlgLock::GetAssociatedDialogs() const {
  std::vector<CATDialog*> alive;
  // The list holds plain pointers, so each is looked up among the live objects before it is handed
  // out.
  for (CATDialog* pDialog : _associated)
    if (CATDlgWidgetDriver::IsAlive(pDialog)) alive.push_back(pDialog);
  return alive;
}

// ---- tabs ----

CATDlgTabContainer::CATDlgTabContainer(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle), _select(new CATNotification()) {}

CATDlgTabContainer::~CATDlgTabContainer() { _select->Release(); }

CATDlgTabPage* CATDlgTabContainer::GetSelectedPage() const {
  // Children are numbered from 1. The pointer is only compared, never followed, because the page
  // may have ended.
  for (int i = 1; i <= GetChildCount(); ++i)
    if (GetChildFromChildNumber(i) == _selected) return _selected;
  // The page shown has gone: the first page left.
  for (int i = 1; i <= GetChildCount(); ++i)
    if (CATDlgTabPage* pPage = dynamic_cast<CATDlgTabPage*>(GetChildFromChildNumber(i))) return pPage;
  return nullptr;
}

void CATDlgTabContainer::SetSelectedPage(CATDlgTabPage* iPage, int iNotify) {
  // A page of another container is ignored.
  if (!iPage || iPage->GetFather() != this) return;
  _selected = iPage;
  if (iNotify) SendOwnNotification(_select, "select");
}

CATDlgTabPage::CATDlgTabPage(CATDlgTabContainer* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle) {
  if (iParent && !iParent->_selected) iParent->_selected = this;
}

CATDlgTabPage::~CATDlgTabPage() = default;

bool CATDlgTabPage::IsSelected() const {
  const CATDlgTabContainer* pContainer = dynamic_cast<const CATDlgTabContainer*>(GetFather());
  // Asks the container rather than keeping a flag, so one page at most answers true.
  return pContainer && pContainer->GetSelectedPage() == this;
}
