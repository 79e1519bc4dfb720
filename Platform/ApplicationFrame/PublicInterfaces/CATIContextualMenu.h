#ifndef CATIContextualMenu_h
#define CATIContextualMenu_h
// The context menu of an object: the menu the frame shows when the user
// right-clicks the object (in a navigator or a viewer).
//
// Stand-in rules (a right-click, as the host plays it):
// 1. The host asks the clicked object's CATIContextualMenu::GetContextualMenu
//    first. A failure means no menu: the host shows nothing of it (a failure
//    with an information or warning is the host's to show, the stand-in only
//    records it).
// 2. Then it asks the same object's CATIContextualSubMenu::GetContextualSubMenu
//    (CATIContextualSubMenu.h); a sub-menu it returns would be appended to the
//    menu of step 1.
// 3. The menu is shown; the user may pick an item (a starter's header).
// 4. The host releases the menu it got in step 1 once the menu is closed.
//
// Ownership: the container handed out in oMenu comes with one reference for
// the caller (also when it is a menu the object keeps for later requests), and
// the caller releases it after use.

#include "CATMacForIUnknown.h"

class CATCmdContainer;

extern const IID IID_CATIContextualMenu;

class CATIContextualMenu : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT GetContextualMenu(CATCmdContainer*& oMenu) = 0;
};

CATDeclareHandler(CATIContextualMenu, CATBaseUnknown);

#endif
