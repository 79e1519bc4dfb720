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

  // Puts iNew, a child of this frame, in the grid place of iOld, another
  // child, with iOld's attachments; iOld keeps its own place data. Fails
  // (E_INVALIDARG) for a null widget or one that is not a child of the frame.
  HRESULT ReplaceKeepAttachments(CATDialog* iOld, CATDialog* iNew);

 protected:
  ~CATDlgFrame() override;
};

#endif
