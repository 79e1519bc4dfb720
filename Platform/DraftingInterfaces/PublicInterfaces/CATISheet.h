#ifndef CATISheet_h
#define CATISheet_h
// A sheet of a drawing (CATIDrawing::GetSheetList).
//
// Stand-in rules: a sheet is a feature (CATISpecObject) whose name is the
// sheet's name ("Sheet.1" for the first sheet of a new drawing); its alias
// (CATIAlias of the application frame) is that name.

#include "CATMacForIUnknown.h"

extern const IID IID_CATISheet;

class CATISheet : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Whether the sheet is its drawing's current sheet.
  virtual CATBoolean IsCurrent() = 0;
};

CATDeclareHandler(CATISheet, CATBaseUnknown);

#endif
