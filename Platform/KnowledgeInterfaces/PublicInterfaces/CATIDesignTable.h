#ifndef CATIDesignTable_h
#define CATIDesignTable_h
// A design table: a knowledge relation whose values come from a sheet file.
// Design-table objects also offer CATICkeRelation (activation),
// CATISpecObject (name shown in the tree) and CATISpecAttrAccess (the
// attribute "CkeAliasName" when the table has an alias).

#include "CATICkeSheet.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATIDesignTable;

class CATIDesignTable : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The sheet; null for a design table without sheet.
  virtual CATICkeSheet_var GetSheet() = 0;
};

CATDeclareHandler(CATIDesignTable, CATBaseUnknown);

#endif
