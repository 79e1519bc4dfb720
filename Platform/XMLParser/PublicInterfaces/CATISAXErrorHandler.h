#ifndef CATISAXErrorHandler_h
#define CATISAXErrorHandler_h
// Receives the problems a parser finds, in the order found.
//
// Warning: something legal but dubious. Error: a recoverable error (for
// example an undeclared namespace prefix); the document is still delivered.
// FatalError: the document is not well-formed (or refused, see
// CATIXMLDOMDocumentBuilder.h); no document is delivered and the parse fails.
// The exception is only valid during the call (AddRef it to keep it); it is
// never null when a parser of this framework calls. What the handler returns
// does not change the outcome of the parse.

#include "CATBaseUnknown.h"
#include "CATMacForIUnknown.h"

class CATSAXParseException;

extern const IID IID_CATISAXErrorHandler;

class CATISAXErrorHandler : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT Warning(CATSAXParseException* iException) = 0;
  virtual HRESULT Error(CATSAXParseException* iException) = 0;
  virtual HRESULT FatalError(CATSAXParseException* iException) = 0;
};

CATDeclareHandler(CATISAXErrorHandler, CATBaseUnknown);

#endif
