#ifndef CATNodeExtension_h
#define CATNodeExtension_h
// The base of extensions of navigator node objects: CATINavigModify with no
// look of its own (UpdateElem and ModifyShortHelp change nothing) and a
// selection mark per node object. Derived classes override what they show.

#include "CATINavigModify.h"
#include "CATMetaClass.h"

class CATNodeExtension : public CATINavigModify {
  CATDeclareClass;

 public:
  CATNodeExtension() = default;
  ~CATNodeExtension() override = default;

  void UpdateElem(CATNavigInstance* iInstance) override;
  void ModifyShortHelp(CATUnicodeString& ioShortHelp) override;
  void SelectElem(CATNavigInstance* iInstance, int iSelected) override;
  int IsElemSelected(CATNavigInstance* iInstance) override;

 private:
  int _selected = 0;
};

#endif
