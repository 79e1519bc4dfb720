#ifndef CATISAXDocumentHandler_h
#define CATISAXDocumentHandler_h
// Receives the content of a document, in document order.
//
// Element names are qualified names as written. Character data arrives decoded,
// and one run of text between two pieces of markup arrives in one Characters
// call, CDATA sections and entity references included. Whitespace between
// elements is character data too (the parser does not validate, so it never
// calls IgnorableWhitespace). Comments are not reported.
//
// A call that returns a failure stops the parse: CATISAXParser::Parse returns
// that failure and nothing more is reported (EndDocument included).

#include "CATISAXAttributeList.h"

extern const IID IID_CATISAXDocumentHandler;

class CATISAXDocumentHandler : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT StartDocument() = 0;
  virtual HRESULT EndDocument() = 0;
  // iAttributes is never null (an empty list for an element without attributes).
  virtual HRESULT StartElement(const CATUnicodeString& iName, const CATISAXAttributeList_var& iAttributes) = 0;
  virtual HRESULT EndElement(const CATUnicodeString& iName) = 0;
  virtual HRESULT Characters(const CATUnicodeString& iChars) = 0;
  virtual HRESULT IgnorableWhitespace(const CATUnicodeString& iChars) = 0;
  virtual HRESULT ProcessingInstruction(const CATUnicodeString& iTarget, const CATUnicodeString& iData) = 0;
};

CATDeclareHandler(CATISAXDocumentHandler, CATBaseUnknown);

#endif
