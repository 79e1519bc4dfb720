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

 protected:
  ~CATCmdContainer() override;

 private:
  CATCmdAccess* _child = nullptr;
};

#endif
