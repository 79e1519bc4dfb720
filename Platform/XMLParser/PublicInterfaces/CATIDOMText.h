#ifndef CATIDOMText_h
#define CATIDOMText_h
// A text node (also answered by CDATA sections, which are texts).

#include "CATIDOMCharacterData.h"

extern const IID IID_CATIDOMText;

class CATIDOMText : public virtual CATIDOMCharacterData {
  CATDeclareInterface;
};

CATDeclareHandler(CATIDOMText, CATIDOMCharacterData);

#endif
