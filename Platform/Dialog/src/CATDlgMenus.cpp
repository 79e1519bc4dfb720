// Contextual menus, their items and the contextual-line notification.

#include "CATDlgContextualMenu.h"

// Builds contextual menus as a part of the dialog tree: entries are children of their menu or
// sub-menu, so nesting and removal use the ordinary parent and child handling. A push item adds a
// notification of its own, which is sent when the item is chosen.
CATImplementClassNotCreatable(CATDlgContextualMenu, Implementation, CATDialog, CATNull);
CATImplementClassNotCreatable(CATDlgSubMenu, Implementation, CATDialog, CATNull);
CATImplementClassNotCreatable(CATDlgPushItem, Implementation, CATDialog, CATNull);
CATImplementClassNotCreatable(CATDlgSeparatorItem, Implementation, CATDialog, CATNull);
CATImplementClassNotCreatable(CATDlgListContextualLineNotification, Implementation, CATNotification, CATNull);

CATDlgContextualMenu::CATDlgContextualMenu(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle) {}

CATDlgContextualMenu::~CATDlgContextualMenu() = default;

// The items are the menu's children, so ending the children empties it while the menu itself
// stays.
void CATDlgContextualMenu::RemoveAllItems() { EndChildrenNow(); }

CATDlgSubMenu::CATDlgSubMenu(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle) {}

CATDlgSubMenu::~CATDlgSubMenu() = default;

CATDlgPushItem::CATDlgPushItem(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle), _activate(new CATNotification()) {}

// Gives back the reference taken by new in the constructor.
CATDlgPushItem::~CATDlgPushItem() { _activate->Release(); }

CATDlgSeparatorItem::CATDlgSeparatorItem(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDialog(iParent, iName, iStyle) {}

CATDlgSeparatorItem::~CATDlgSeparatorItem() = default;

CATDlgListContextualLineNotification::~CATDlgListContextualLineNotification() = default;
