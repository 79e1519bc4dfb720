#ifndef CATHSO_h
#define CATHSO_h
// The highlighted objects of an editor (CATFrmEditor::GetHSO); see CATSO.h.

#include "CATSO.h"

class CATHSO : public CATSO {
 public:
  CATHSO() = default;
};

#endif
