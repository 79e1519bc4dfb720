#ifndef CATSAXParseException_h
#define CATSAXParseException_h
// A problem found while parsing, as handed to CATISAXErrorHandler and filed
// with the failure of a parse (CATError::CATGetLastError).
//
// Message key "CATXMLParser.ParseError_1" of the catalogue "CATXMLParser",
// with the parameters: system identifier (the file path, or the identifier of
// an input source), line, column and the parser's own description. GetMessage
// gives the description alone.

#include "CATError.h"

class CATSAXParseException : public CATError {
  CATDeclareClass;

 public:
  CATSAXParseException(const CATUnicodeString& iMessage, const CATUnicodeString& iSystemId, int iLine,
                       int iColumn);
  CATSAXParseException(const CATSAXParseException& iOther);
  ~CATSAXParseException() override;

  // The parser's description of the problem.
  CATUnicodeString GetMessage() const { return _message; }
  CATUnicodeString GetSystemId() const { return _systemId; }
  // 1-based; 0 when unknown.
  int GetLineNumber() const { return _line; }
  int GetColumnNumber() const { return _column; }

  CATError* CloneSelf() const override;

 private:
  CATUnicodeString _message;
  CATUnicodeString _systemId;
  int _line;
  int _column;
};

#endif
