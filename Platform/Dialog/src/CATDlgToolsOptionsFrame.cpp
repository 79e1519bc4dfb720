// The titled group of a Tools/Options page and its options frame.

#include "CATDlgToolsOptionsFrame.h"

#include "CATDlgUtility.h"

// Builds a titled group with an inner frame, untitled and laid out as a grid, for the options to
// go in.
CATImplementClassNotCreatable(CATDlgToolsOptionsFrame, Implementation, CATDlgFrame, CATNull);

CATDlgToolsOptionsFrame::CATDlgToolsOptionsFrame(CATDialog* iParent, const CATString& iName,
                                                 const CATString& iIconName, CATDlgStyle iStyle)
    : CATDlgFrame(iParent, iName, iStyle), _iconName(iIconName) {
  _optionsFrame = new CATDlgFrame(this, "OptionsFrame", CATDlgFraNoTitle | CATDlgGridLayout);
  // One cell at row 0, column 0, attached on all four sides.
  _optionsFrame->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
}

// The pointer is cleared here, not deleted.
CATDlgToolsOptionsFrame::~CATDlgToolsOptionsFrame() { _optionsFrame = nullptr; }
