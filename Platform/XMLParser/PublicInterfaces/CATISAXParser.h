#ifndef CATISAXParser_h
#define CATISAXParser_h
// A SAX parser, made by CATIXMLSAXFactory::CreateParser.
//
// It parses as CATIXMLDOMDocumentBuilder does (same rules on entities, network
// and limits, see CATIXMLDOMDocumentBuilder.h) and reports the document to its
// document handler. A document that is not well-formed is reported to the
// error handler (FatalError) before any content, and Parse fails; the failure
// carries a CATSAXParseException (CATError::CATGetLastError). Parse returns the
// failure of a document-handler call that fails.
//
// The parser may be used for several documents, one after the other.

#include "CATISAXDocumentHandler.h"
#include "CATISAXEntityResolver.h"
#include "CATISAXErrorHandler.h"
#include "CATISAXInputSource.h"

extern const IID IID_CATISAXParser;

class CATISAXParser : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT SetDocumentHandler(const CATISAXDocumentHandler_var& iHandler) = 0;
  virtual HRESULT SetErrorHandler(const CATISAXErrorHandler_var& iHandler) = 0;
  // Kept and never called: nothing external is read (CATISAXEntityResolver.h).
  virtual HRESULT SetEntityResolver(const CATISAXEntityResolver_var& iResolver) = 0;
  // Parses the file at that path.
  virtual HRESULT Parse(const CATUnicodeString& iSystemId) = 0;
  virtual HRESULT Parse(const CATISAXInputSource_var& iInputSource) = 0;
};

CATDeclareHandler(CATISAXParser, CATBaseUnknown);

#endif
