#ifndef CATIDOMCDATASection_h
#define CATIDOMCDATASection_h
// A CDATA section: a text written between "<![CDATA[" and "]]>". The writer
// splits a section whose data holds "]]>" so that the data reads back unchanged.

#include "CATIDOMText.h"

extern const IID IID_CATIDOMCDATASection;

class CATIDOMCDATASection : public virtual CATIDOMText {
  CATDeclareInterface;
};

CATDeclareHandler(CATIDOMCDATASection, CATIDOMText);

#endif
