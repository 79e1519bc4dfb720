#ifndef CATCmdContainer_h
#define CATCmdContainer_h
// A sub-menu: its entries are its first child and the entries chained after
// that child (CATCmdAccess.h for chains and ownership). Its name is the
// sub-menu's title.

#include "CATCmdAccess.h"

class CATCmdContainer : public CATCmdAccess {
  CATDeclareClass;

 public:
  CATCmdContainer(const CATString& iName, int iPersistence = 0);

  // The first entry of the sub-menu (no reference added); null while empty.
  CATCmdAccess* GetChild() const { return _child; }
  // Makes iChild the first entry (null: the sub-menu becomes empty); the
  // entries of an earlier first child are released.
  void SetChild(CATCmdAccess* iChild);

  // ---- context menus: entries added and taken out as a chain ----
  // Appends iAccess (with the entries chained after it) behind the last
  // entry, or makes it the first one of an empty sub-menu; the reference is
  // handed over as with SetNext. iPositionName is accepted as callers pass
  // it (null: at the end). An entry that cannot be linked changes nothing.
  void AddChild(CATCmdAccess* iAccess, const char* iPositionName = nullptr);
  // Takes iAccess, with every entry chained after it, out of the sub-menu and
  // releases them: a chain linked in as a unit leaves as one. Null, or an
  // entry that is not one of the sub-menu's own, changes nothing.
  void RemoveChild(CATCmdAccess* iAccess);
  // The last entry of the sub-menu (no reference added); null while empty.
  CATCmdAccess* GetLastChild() const;
  // ---- end ----

 protected:
  ~CATCmdContainer() override;

 private:
  CATCmdAccess* _child = nullptr;
};

#endif
