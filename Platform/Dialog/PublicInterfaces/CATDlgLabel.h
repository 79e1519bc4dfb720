#ifndef CATDlgLabel_h
#define CATDlgLabel_h
// A label: a text and an icon the person reads. Its name is its text until
// a title is set (SetTitle, CATDialog.h).

#include "CATDialog.h"

class CATDlgLabel : public CATDialog {
  CATDeclareClass;

 public:
  CATDlgLabel(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle = 0);

  void SetIconName(const CATString& iIconName) { _iconName = iIconName; }
  const CATString& GetIconName() const { return _iconName; }

 protected:
  ~CATDlgLabel() override;

 private:
  CATString _iconName;
};

#endif
