#ifndef KDNPdmNodeTypeChoice_h
#define KDNPdmNodeTypeChoice_h
// One PDM node type offered for a product: the schema's internal class
// name, its display name and icon, whether the product has it now, and the
// radio button that stands for it in the set-PDM-type dialog (not owned;
// null until the dialog makes it).

#include "CATUnicodeString.h"

class CATDlgRadioButton;

struct KDNPdmNodeTypeChoice {
  CATUnicodeString usInternalClassName;
  CATUnicodeString usDisplayClassName;
  CATUnicodeString usIconName;
  unsigned char bSelected = 0;
  CATDlgRadioButton* pRadioButton = nullptr;
};

#endif
