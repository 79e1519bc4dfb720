#ifndef CATDlgTabContainer_h
#define CATDlgTabContainer_h
// A tab container and its pages (CATDlgTabPage, children of the container):
// one page is shown at a time. The first page made is the one shown until
// another is chosen (SetSelectedPage); a person chooses one through the
// driver (CATDlgWidgetDriver::Choose), which sends the container's
// tab-select notification.

#include "CATDialog.h"

class CATDlgTabPage;
class CATNotification;

class CATDlgTabContainer : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgTabContainer(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

  // The page shown; null while the container has none.
  CATDlgTabPage* GetSelectedPage() const;
  // Shows iPage (a page of this container; anything else changes nothing);
  // iNotify other than 0 sends the tab-select notification.
  void SetSelectedPage(CATDlgTabPage* iPage, int iNotify = 0);

  // One object, living as long as the container.
  CATNotification* GetTabSelectNotification() const { return _select; }

 protected:
  ~CATDlgTabContainer() override;

 private:
  friend class CATDlgTabPage;
  CATDlgTabPage* _selected = nullptr;
  CATNotification* _select;
};

// A page of a tab container: its widgets on a grid of its own, its title on
// its tab.
class CATDlgTabPage : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgTabPage(CATDlgTabContainer* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

  // Whether its container shows it.
  bool IsSelected() const;

 protected:
  ~CATDlgTabPage() override;
};

#endif
