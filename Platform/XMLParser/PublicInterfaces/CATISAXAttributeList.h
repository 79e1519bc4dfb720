#ifndef CATISAXAttributeList_h
#define CATISAXAttributeList_h
// The attributes of an element as handed to CATISAXDocumentHandler::StartElement,
// in document order, values decoded. Indexes run from 0. Namespace
// declarations are listed like other attributes.

#include "CATBaseUnknown.h"
#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

extern const IID IID_CATISAXAttributeList;

class CATISAXAttributeList : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT GetLength(unsigned int& oLength) = 0;
  // E_INVALIDARG (and an empty text) past the end.
  virtual HRESULT GetName(unsigned int iIndex, CATUnicodeString& oName) = 0;
  virtual HRESULT GetValue(unsigned int iIndex, CATUnicodeString& oValue) = 0;
  // The value of the attribute of that name; the empty text when there is none.
  virtual HRESULT GetValue(const CATUnicodeString& iName, CATUnicodeString& oValue) = 0;
};

CATDeclareHandler(CATISAXAttributeList, CATBaseUnknown);

#endif
