// Menu entries: starters, sub-menus and separators, chained into menus.

#include "CATCmdAccess.h"

#include "CATCmdContainer.h"
#include "CATCmdSeparator.h"
#include "CATCmdStarter.h"

// Builds menus as singly linked chains: an entry owns the next one, and a container also owns the
// first of its children. Linking adds no reference but takes over the caller's, which Drop or the
// destructor later releases. The _placed flag and Reaches keep an entry in one place at most and
// the structure free of cycles; a refused link changes nothing and leaves the reference with the
// caller.
CATImplementClass(CATCmdAccess, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(CATCmdStarter, Implementation, CATCmdAccess, CATNull);
CATImplementClass(CATCmdSeparator, Implementation, CATCmdAccess, CATNull);
CATImplementClass(CATCmdContainer, Implementation, CATCmdAccess, CATNull);

CATCmdAccess::CATCmdAccess(const CATString& iName, int iPersistence) : _name(iName), _persistence(iPersistence) {}

CATCmdAccess::~CATCmdAccess() {
  // The rest of the chain goes one entry at a time, not by recursion: menus
  // of generated items can be long.
  CATCmdAccess* pNext = _next;
  _next = nullptr;
  while (pNext) {
    CATCmdAccess* pAfter = pNext->_next;
    // Cut off before its release, so its own destructor finds no chain to follow. An entry still
    // referenced elsewhere survives alone and can be placed again.
    pNext->_next = nullptr;
    pNext->_placed = false;
    pNext->Release();
    pNext = pAfter;
  }
}

// Walks the chain in a loop and recurses only into sub-menus, so depth follows nesting, not
// length.
bool CATCmdAccess::Reaches(const CATCmdAccess* iAccess) const {
  for (const CATCmdAccess* p = this; p; p = p->_next) {
    if (p == iAccess) return true;
    if (const CATCmdContainer* pContainer = dynamic_cast<const CATCmdContainer*>(p))
      if (pContainer->GetChild() && pContainer->GetChild()->Reaches(iAccess)) return true;
  }
  return false;
}

bool CATCmdAccess::CanLink(const CATCmdAccess* iAccess) const {
  // Placed already, or the new entry's own chain leads back here.
  return iAccess && !iAccess->_placed && !iAccess->Reaches(this);
}

void CATCmdAccess::Drop(CATCmdAccess* iAccess) {
  if (!iAccess) return;
  iAccess->_placed = false;
  iAccess->Release();
}

// With A, B, C chained, A.SetNext(C) is refused because C is already placed; null cuts off B, and
// C with it if B is destroyed.
void CATCmdAccess::SetNext(CATCmdAccess* iNext) {
  if (iNext == _next) return;
  if (iNext && !CanLink(iNext)) return;
  CATCmdAccess* pOld = _next;
  _next = iNext;
  if (iNext) iNext->_placed = true;
  Drop(pOld);
}

CATCmdStarter::CATCmdStarter(const CATString& iName, int iPersistence) : CATCmdAccess(iName, iPersistence) {}
CATCmdStarter::~CATCmdStarter() = default;

void CATCmdStarter::SetCommand(const CATString& iHeaderId, int) { _command = iHeaderId; }

CATCmdSeparator::CATCmdSeparator(const CATString& iName, int iPersistence) : CATCmdAccess(iName, iPersistence) {}
CATCmdSeparator::~CATCmdSeparator() = default;

CATCmdContainer::CATCmdContainer(const CATString& iName, int iPersistence) : CATCmdAccess(iName, iPersistence) {}

CATCmdContainer::~CATCmdContainer() { Drop(_child); }

void CATCmdContainer::SetChild(CATCmdAccess* iChild) {
  if (iChild == _child) return;
  if (iChild && !CanLink(iChild)) return;
  CATCmdAccess* pOld = _child;
  _child = iChild;
  if (iChild) iChild->_placed = true;
  Drop(pOld);
}

// ---- context menus: entries added and taken out as a chain ----

CATCmdAccess* CATCmdContainer::GetLastChild() const {
  CATCmdAccess* pLast = _child;
  while (pLast && pLast->GetNext()) pLast = pLast->GetNext();
  return pLast;
}

void CATCmdContainer::AddChild(CATCmdAccess* iAccess, const char*) {
  if (!iAccess) return;
  CATCmdAccess* pLast = GetLastChild();
  if (pLast)
    pLast->SetNext(iAccess);
  else
    SetChild(iAccess);
}

// Looks among direct children only, not in sub-menus. The entries after the removed one leave the
// menu with it, still chained to it while something else holds it.
void CATCmdContainer::RemoveChild(CATCmdAccess* iAccess) {
  if (!iAccess || !_child) return;
  if (_child == iAccess) {
    SetChild(nullptr);
    return;
  }
  for (CATCmdAccess* p = _child; p; p = p->GetNext())
    if (p->GetNext() == iAccess) {
      p->SetNext(nullptr);
      return;
    }
}
