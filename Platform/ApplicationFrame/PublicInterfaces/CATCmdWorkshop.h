#ifndef CATCmdWorkshop_h
#define CATCmdWorkshop_h
// The access tree of a workshop: its entries (toolbars, as with any
// container) and its menu bar, a container of its own handed over with
// SetMenu. Releasing the workshop releases the menu bar with it.

#include "CATCmdContainer.h"

class CATCmdWorkshop : public CATCmdContainer {
  CATDeclareClass;

 public:
  CATCmdWorkshop(const CATString& iName, int iPersistence = 0);

  // The menu bar (no reference added); null without one.
  CATCmdContainer* GetMenu() const { return _menu; }
  // Makes iMenu the menu bar and takes its reference; an earlier menu bar is
  // released. Null leaves the workshop without one.
  void SetMenu(CATCmdContainer* iMenu);

 protected:
  ~CATCmdWorkshop() override;

 private:
  CATCmdContainer* _menu = nullptr;
};

#endif
