#ifndef CATDlgFrame_h
#define CATDlgFrame_h
// A frame: a box around widgets laid out on its own grid, with a title unless
// the style says CATDlgFraNoTitle. The radio buttons of one frame are
// exclusive (CATDlgRadioButton.h).

#include "CATDialog.h"

class CATDlgFrame : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgFrame(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

 protected:
  ~CATDlgFrame() override;
};

#endif
