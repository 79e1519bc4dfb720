#ifndef CATISAXInputSource_h
#define CATISAXInputSource_h
// A document to parse that is not a file: made by
// CATIXMLSAXFactory::CreateInputSourceFromMemoryBuffer and handed to
// CATIXMLDOMDocumentBuilder::Parse or CATISAXParser::Parse. The system
// identifier names the document in error messages.

#include "CATBaseUnknown.h"
#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

extern const IID IID_CATISAXInputSource;

class CATISAXInputSource : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT GetSystemId(CATUnicodeString& oSystemId) = 0;
};

CATDeclareHandler(CATISAXInputSource, CATBaseUnknown);

#endif
