/*
 * Declares the components behind the DOM builder and the SAX interfaces. On the SAX side, the
 * factory hands out parsers and input sources, and an input source carries a CATXMLSource. The
 * parser keeps its handlers between calls, so they have to be set before Parse. Its private steps
 * are Run, which takes such a source, and Deliver, which takes a libxml2 tree node, so events come
 * from a tree already in memory rather than straight from the text.
 */
#ifndef CATXMLSAXImpl_h
#define CATXMLSAXImpl_h
// The builder, the SAX factory, parser, input source and attribute list.

#include <utility>
#include <vector>

#include "CATISAXAttributeList.h"
#include "CATISAXInputSource.h"
#include "CATISAXParser.h"
#include "CATIXMLDOMDocumentBuilder.h"
#include "CATIXMLSAXFactory.h"
#include "CATMetaClass.h"
#include "CATXMLCore.h"

class CATXMLDOMDocumentBuilder : public virtual CATIXMLDOMDocumentBuilder {
  CATDeclareClass;

 public:
  CATXMLDOMDocumentBuilder();
  ~CATXMLDOMDocumentBuilder() override;

  HRESULT Parse(const CATUnicodeString& iSystemId, CATIDOMDocument_var& oDocument,
                const CATListValCATUnicodeString& iOptionNames, const CATListValCATUnicodeString& iOptionValues,
                const CATISAXEntityResolver_var& iEntityResolver,
                const CATISAXErrorHandler_var& iErrorHandler) override;
  HRESULT Parse(const CATISAXInputSource_var& iInputSource, CATIDOMDocument_var& oDocument,
                const CATListValCATUnicodeString& iOptionNames, const CATListValCATUnicodeString& iOptionValues,
                const CATISAXEntityResolver_var& iEntityResolver,
                const CATISAXErrorHandler_var& iErrorHandler) override;
  HRESULT CreateDocument(CATIDOMDocument_var& oDocument) override;
  HRESULT Write(const CATIDOMNode_var& iNode, const CATUnicodeString& iSystemId,
                const CATListValCATUnicodeString& iOptionNames,
                const CATListValCATUnicodeString& iOptionValues) override;
  // Passing the address of a string selects this overload, which writes into that string; passing
  // the string itself selects the one above and is taken as a system id.
  HRESULT Write(const CATIDOMNode_var& iNode, CATUnicodeString* oString,
                const CATListValCATUnicodeString& iOptionNames,
                const CATListValCATUnicodeString& iOptionValues) override;
  HRESULT WritesAlike(const CATIDOMNode_var& iNode, const CATIDOMNode_var& iOther, CATBoolean& oAlike) override;
  // The array parameter is a plain pointer to the compiler, so the caller must provide room for
  // two elements.
  HRESULT WriteDigest(const CATIDOMNode_var& iNode, unsigned long long oDigest[2], size_t& oLength) override;
};

class CATXMLSAXInputSource : public virtual CATISAXInputSource {
  CATDeclareClass;

 public:
  // Takes the source by rvalue: a caller with a named source must use std::move and not rely on
  // its content afterwards.
  explicit CATXMLSAXInputSource(CATXMLSource&& iSource);
  ~CATXMLSAXInputSource() override;

  HRESULT GetSystemId(CATUnicodeString& oSystemId) override;

  // The reference points into this component and is valid only while the component lives.
  const CATXMLSource& Source() const { return _source; }
  static const CATXMLSource* From(CATISAXInputSource* iSource);

 private:
  CATXMLSource _source;
};

class CATXMLSAXFactory : public virtual CATIXMLSAXFactory {
  CATDeclareClass;

 public:
  CATXMLSAXFactory();
  ~CATXMLSAXFactory() override;

  HRESULT CreateParser(CATISAXParser_var& oParser) override;
  HRESULT CreateParser(CATISAXParser_var& oParser, const CATListValCATUnicodeString& iOptionNames,
                       const CATListValCATUnicodeString& iOptionValues) override;
  HRESULT CreateInputSourceFromMemoryBuffer(const CATUnicodeString& iBuffer, const CATUnicodeString& iSystemId,
                                            CATISAXInputSource_var& oInputSource) override;
  HRESULT CreateInputSourceFromMemoryBuffer(const char* iBuffer, unsigned int iLength,
                                            const CATUnicodeString& iSystemId,
                                            CATISAXInputSource_var& oInputSource) override;
};

class CATXMLSAXParser : public virtual CATISAXParser {
  CATDeclareClass;

 public:
  CATXMLSAXParser();
  ~CATXMLSAXParser() override;

  HRESULT SetDocumentHandler(const CATISAXDocumentHandler_var& iHandler) override;
  HRESULT SetErrorHandler(const CATISAXErrorHandler_var& iHandler) override;
  HRESULT SetEntityResolver(const CATISAXEntityResolver_var& iResolver) override;
  HRESULT Parse(const CATUnicodeString& iSystemId) override;
  HRESULT Parse(const CATISAXInputSource_var& iInputSource) override;

 private:
  HRESULT Run(const CATXMLSource& iSource);
  // Static, so it cannot reach _documentHandler and gets the handler as an argument. The raw
  // pointer holds no reference: the caller keeps the handler alive for the whole walk.
  static HRESULT Deliver(xmlNodePtr iParent, CATISAXDocumentHandler* iHandler);

  CATISAXDocumentHandler_var _documentHandler;
  CATISAXErrorHandler_var _errorHandler;
  // Accepted because the interface takes one; the framework's parsers never call it.
  CATISAXEntityResolver_var _entityResolver;
};

class CATXMLSAXAttributeList : public virtual CATISAXAttributeList {
  CATDeclareClass;

 public:
  explicit CATXMLSAXAttributeList(std::vector<std::pair<CATUnicodeString, CATUnicodeString>>&& iAttributes);
  ~CATXMLSAXAttributeList() override;

  HRESULT GetLength(unsigned int& oLength) override;
  HRESULT GetName(unsigned int iIndex, CATUnicodeString& oName) override;
  HRESULT GetValue(unsigned int iIndex, CATUnicodeString& oValue) override;
  HRESULT GetValue(const CATUnicodeString& iName, CATUnicodeString& oValue) override;

 private:
  // A vector keeps document order, which access by index depends on: with two attributes, indexes
  // 0 and 1 are valid and 2 gives E_INVALIDARG.
  std::vector<std::pair<CATUnicodeString, CATUnicodeString>> _attributes;
};

#endif
