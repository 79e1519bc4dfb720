#ifndef CATPSO_h
#define CATPSO_h
// The preselected objects of an editor (CATFrmEditor::GetPSO); see CATSO.h.

#include "CATSO.h"

class CATPSO : public CATSO {
 public:
  CATPSO() = default;
};

#endif
