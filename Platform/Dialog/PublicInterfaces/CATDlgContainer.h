#ifndef CATDlgContainer_h
#define CATDlgContainer_h
// A container: widgets laid out on a grid, without a box or title of its own
// (a form's list of fields lives in one).

#include "CATDialog.h"

class CATDlgContainer : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgContainer(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

 protected:
  ~CATDlgContainer() override;
};

#endif
