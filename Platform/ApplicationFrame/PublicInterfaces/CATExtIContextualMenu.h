#ifndef CATExtIContextualMenu_h
#define CATExtIContextualMenu_h
// The adapter of CATIContextualMenu for extensions: it makes the object's
// menu _Menu, filled with the frame's own default entries, and hands it out
// (with a reference for the caller, CATIContextualMenu.h). Extensions link
// their own entries behind the default ones and may override
// GetContextualMenu.
//
// Stand-in rule: the default entries are starters named after the frame's
// default commands, in this order: "Center graph" ("CATAfrCenterGraphHdr"),
// "Reframe on" ("CATAfrReframeOnHdr"). A test may change how many of them a
// new adapter puts in (SetDefaultEntryCount; 0 makes an empty _Menu). The
// adapter releases _Menu, with everything linked into it, when it goes.

#include "CATBaseUnknown.h"
#include "CATIContextualMenu.h"
#include "CATMetaClass.h"

class CATCmdContainer;

class CATExtIContextualMenu : public CATIContextualMenu {
  CATDeclareClass;

 public:
  CATExtIContextualMenu();
  ~CATExtIContextualMenu() override;

  HRESULT GetContextualMenu(CATCmdContainer*& oMenu) override;

  // ---- test switch of the stand-in ----
  // How many default entries (0 to 2) adapters made from now on put in.
  static void SetDefaultEntryCount(int iCount);

 protected:
  CATCmdContainer* _Menu;

 private:
  CATExtIContextualMenu(const CATExtIContextualMenu&) = delete;
  CATExtIContextualMenu& operator=(const CATExtIContextualMenu&) = delete;
};

#endif
