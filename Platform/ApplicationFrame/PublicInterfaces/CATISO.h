#ifndef CATISO_h
#define CATISO_h
// The interactive objects of an editor (CATFrmEditor::GetISO): objects a
// command shows for the time it runs; see CATSO.h.

#include "CATSO.h"

class CATISO : public CATSO {
 public:
  CATISO() = default;
};

#endif
