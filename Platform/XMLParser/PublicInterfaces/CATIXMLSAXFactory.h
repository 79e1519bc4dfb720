#ifndef CATIXMLSAXFactory_h
#define CATIXMLSAXFactory_h
// The factory of SAX parsers and of in-memory input sources.
//
//   CATIXMLSAXFactory_var spFactory;
//   HRESULT hr = ::CreateCATIXMLSAXFactory(CLSID_XML4C_SAX, spFactory);
//   CATISAXInputSource_var spSource;
//   hr = spFactory->CreateInputSourceFromMemoryBuffer(usXml, "InputSourceId", spSource);
//
// Options are two parallel lists, names and values (the value at position i
// belongs to the name at position i); see CATIXMLDOMDocumentBuilder.h for the
// names understood.

#include "CATISAXInputSource.h"
#include "CATISAXParser.h"
#include "CATListOfCATUnicodeString.h"

// The parser implementation.
extern const CLSID CLSID_XML4C_SAX;

extern const IID IID_CATIXMLSAXFactory;

class CATIXMLSAXFactory : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // A parser with default options.
  virtual HRESULT CreateParser(CATISAXParser_var& oParser) = 0;
  // A parser with options; E_INVALIDARG for an unknown option, lists of
  // different sizes, or a value not understood; E_NOTIMPL for validation.
  virtual HRESULT CreateParser(CATISAXParser_var& oParser, const CATListValCATUnicodeString& iOptionNames,
                               const CATListValCATUnicodeString& iOptionValues) = 0;
  // An input source holding a copy of the text. The text is Unicode: an
  // encoding named in its XML declaration is ignored.
  virtual HRESULT CreateInputSourceFromMemoryBuffer(const CATUnicodeString& iBuffer,
                                                    const CATUnicodeString& iSystemId,
                                                    CATISAXInputSource_var& oInputSource) = 0;
  // An input source holding a copy of iLength bytes of encoded XML (UTF-8
  // unless the document's declaration or byte order mark says otherwise).
  virtual HRESULT CreateInputSourceFromMemoryBuffer(const char* iBuffer, unsigned int iLength,
                                                    const CATUnicodeString& iSystemId,
                                                    CATISAXInputSource_var& oInputSource) = 0;
};

CATDeclareHandler(CATIXMLSAXFactory, CATBaseUnknown);

// A new factory for the implementation iImplementation (CLSID_XML4C_SAX);
// E_INVALIDARG and a null handle for any other identifier.
HRESULT CreateCATIXMLSAXFactory(const CLSID& iImplementation, CATIXMLSAXFactory_var& oFactory);
// The same with the arguments the other way round.
HRESULT CreateCATIXMLSAXFactory(CATIXMLSAXFactory_var& oFactory, const CLSID& iImplementation);

#endif
