#ifndef CATDlgSeparator_h
#define CATDlgSeparator_h
// A separator line: horizontal (CATDlgSepHorizontal) or vertical
// (CATDlgSepVertical).

#include "CATDialog.h"

class CATDlgSeparator : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgSeparator(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

  bool IsVertical() const { return HasStyle(CATDlgSepVertical); }

 protected:
  ~CATDlgSeparator() override;
};

#endif
