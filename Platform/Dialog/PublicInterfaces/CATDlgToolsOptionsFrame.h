#ifndef CATDlgToolsOptionsFrame_h
#define CATDlgToolsOptionsFrame_h
// A titled group of a Tools/Options page: the frame with the group's icon
// and, inside it, the frame that holds the group's controls
// (GetOptionsFrame). The icon is kept by name; nothing is drawn.

#include "CATDlgFrame.h"

class CATDlgToolsOptionsFrame : public CATDlgFrame {
  CATDeclareClass;

 public:
  CATDlgToolsOptionsFrame(CATDialog* iParent, const CATString& iName, const CATString& iIconName,
                          CATDlgStyle iStyle = 0);

  // The frame the group's controls go into; made with the group.
  CATDlgFrame* GetOptionsFrame() const { return _optionsFrame; }
  const CATString& GetIconName() const { return _iconName; }

 protected:
  ~CATDlgToolsOptionsFrame() override;

 private:
  CATString _iconName;
  CATDlgFrame* _optionsFrame = nullptr;
};

#endif
