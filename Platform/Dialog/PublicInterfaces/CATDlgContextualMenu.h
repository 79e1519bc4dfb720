#ifndef CATDlgContextualMenu_h
#define CATDlgContextualMenu_h
// The contextual menu of a widget (a multi-column list): its items are its
// children, push items (CATDlgPushItem), separators (CATDlgSeparatorItem) and
// sub-menus (CATDlgSubMenu) holding items of their own. The program fills it
// when the person right-clicks (for a list, in the callback of
// CATDlgListContextualLineNotification) and may empty it then first; the
// person then chooses a push item, which sends its activate notification
// (CATDlgWidgetDriver::ChooseMenuItem).

#include "CATDialog.h"
#include "CATNotification.h"

class CATDlgContextualMenu : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgContextualMenu(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);
  // Ends every item (sub-menus with their items).
  void RemoveAllItems();

 protected:
  ~CATDlgContextualMenu() override;
};

// A sub-menu: a titled menu item holding items.
class CATDlgSubMenu : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgSubMenu(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);
  void SetIconName(const CATString& iIconName) { _iconName = iIconName; }
  const CATString& GetIconName() const { return _iconName; }

 protected:
  ~CATDlgSubMenu() override;

 private:
  CATString _iconName;
};

// A menu item the person chooses.
class CATDlgPushItem : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgPushItem(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);
  void SetIconName(const CATString& iIconName) { _iconName = iIconName; }
  const CATString& GetIconName() const { return _iconName; }
  // One object, living as long as the item.
  CATNotification* GetMenuIActivateNotification() const { return _activate; }

 protected:
  ~CATDlgPushItem() override;

 private:
  CATString _iconName;
  CATNotification* _activate;
};

// A separator line between items.
class CATDlgSeparatorItem : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgSeparatorItem(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

 protected:
  ~CATDlgSeparatorItem() override;
};

// Sent by a multi-column list when the person right-clicks a row.
class CATDlgListContextualLineNotification : public CATNotification {
  CATDeclareClass;

 public:
  explicit CATDlgListContextualLineNotification(int iRow) : _row(iRow) {}
  ~CATDlgListContextualLineNotification() override;
  // The row clicked (from 0).
  int GetRow() const { return _row; }

 private:
  int _row;
};

#endif
