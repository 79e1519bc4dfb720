#ifndef CATIContextualSubMenu_h
#define CATIContextualSubMenu_h
// A sub-menu an object adds to its context menu. The host asks for it right
// after CATIContextualMenu::GetContextualMenu of the same object, on every
// right-click (the order is written down in CATIContextualMenu.h). A
// returned container comes with one reference for the caller; null: no
// sub-menu.

#include "CATMacForIUnknown.h"

class CATCmdContainer;

extern const IID IID_CATIContextualSubMenu;

class CATIContextualSubMenu : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual CATCmdContainer* GetContextualSubMenu() = 0;
};

CATDeclareHandler(CATIContextualSubMenu, CATBaseUnknown);

#endif
