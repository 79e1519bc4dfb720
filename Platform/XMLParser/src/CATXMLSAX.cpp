// SAX: factory, input sources, parser, attribute lists, handler base and
// parse exceptions.

#include <cstring>

#include "CATSAXHandlerBase.h"
#include "CATSAXParseException.h"
#include "CATXMLSAXImpl.h"

// Parses an XML document into a complete libxml2 tree and then replays that tree to the caller's
// handlers as SAX calls. The factory makes parsers and input sources; a parse turns a file or an
// input source into a CATXMLSource, reports the diagnostics to the error handler, walks the tree
// for the document handler and frees it. Document events therefore start only once the whole text
// has been parsed, and a text that yields no tree gives none. A failure code from a document
// handler call ends the walk and becomes the result of the parse.
CATImplementClass(CATXMLSAXInputSource, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATISAXInputSource, CATXMLSAXInputSource);
CATImplementClass(CATXMLSAXFactory, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIXMLSAXFactory, CATXMLSAXFactory);
CATImplementClass(CATXMLSAXParser, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATISAXParser, CATXMLSAXParser);
CATImplementClass(CATXMLSAXAttributeList, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATISAXAttributeList, CATXMLSAXAttributeList);
CATImplementClass(CATSAXHandlerBase, Implementation, CATBaseUnknown, CATNull);
// One handler object can serve as document handler, error handler and entity resolver at once.
CATImplementBOA(CATISAXDocumentHandler, CATSAXHandlerBase);
CATImplementBOA(CATISAXErrorHandler, CATSAXHandlerBase);
CATImplementBOA(CATISAXEntityResolver, CATSAXHandlerBase);
CATImplementClass(CATSAXParseException, Implementation, CATError, CATNull);

// ---- input source -----------------------------------------------------------

CATXMLSAXInputSource::CATXMLSAXInputSource(CATXMLSource&& iSource) : _source(std::move(iSource)) {}
CATXMLSAXInputSource::~CATXMLSAXInputSource() = default;

HRESULT CATXMLSAXInputSource::GetSystemId(CATUnicodeString& oSystemId) {
  oSystemId.BuildFromUTF8(_source.systemId.data(), _source.systemId.size());
  return S_OK;
}

// Gives null for a null pointer and for an input source of another class. The result points into
// the input source object, so it may be used only while that object is alive.
const CATXMLSource* CATXMLSAXInputSource::From(CATISAXInputSource* iSource) {
  CATXMLSAXInputSource* source = iSource ? dynamic_cast<CATXMLSAXInputSource*>(iSource) : nullptr;
  return source ? &source->_source : nullptr;
}

// ---- factory ----------------------------------------------------------------

CATXMLSAXFactory::CATXMLSAXFactory() = default;
CATXMLSAXFactory::~CATXMLSAXFactory() = default;

HRESULT CATXMLSAXFactory::CreateParser(CATISAXParser_var& oParser) {
  CATXMLSAXParser* parser = new CATXMLSAXParser;
  oParser = static_cast<CATBaseUnknown*>(static_cast<CATISAXParser*>(parser));
  // The handle has its own reference by now; this gives up the one that came with new, so that the
  // parser lives exactly as long as its handles.
  parser->Release();
  return oParser ? S_OK : E_FAIL;
}

HRESULT CATXMLSAXFactory::CreateParser(CATISAXParser_var& oParser, const CATListValCATUnicodeString& iOptionNames,
                                       const CATListValCATUnicodeString& iOptionValues) {
  // The options are checked before a parser is made. On a refusal the handle is cleared, so that a
  // caller reusing it is not left with an earlier parser.
  HRESULT hr = CATXMLCore::CheckReadOptions(iOptionNames, iOptionValues);
  if (FAILED(hr)) {
    oParser = nullptr;
    return hr;
  }
  return CreateParser(oParser);
}

namespace {

// Takes over the contents of iSource and wraps them in a reference-counted object; after the call
// only the handle keeps that object alive.
HRESULT MakeSource(CATXMLSource&& iSource, CATISAXInputSource_var& oInputSource) {
  CATXMLSAXInputSource* source = new CATXMLSAXInputSource(std::move(iSource));
  oInputSource = static_cast<CATBaseUnknown*>(static_cast<CATISAXInputSource*>(source));
  source->Release();
  return oInputSource ? S_OK : E_FAIL;
}

}  // namespace

HRESULT CATXMLSAXFactory::CreateInputSourceFromMemoryBuffer(const CATUnicodeString& iBuffer,
                                                            const CATUnicodeString& iSystemId,
                                                            CATISAXInputSource_var& oInputSource) {
  CATXMLSource source;
  source.blocks.push_back(iBuffer.ConvertToStdString());
  source.systemId = iSystemId.ConvertToStdString();
  // The block holds text converted from a Unicode string, not the bytes of a file; the flag tells
  // the two apart. The overload for raw bytes leaves it at its default.
  source.unicodeText = true;
  return MakeSource(std::move(source), oInputSource);
}

HRESULT CATXMLSAXFactory::CreateInputSourceFromMemoryBuffer(const char* iBuffer, unsigned int iLength,
                                                            const CATUnicodeString& iSystemId,
                                                            CATISAXInputSource_var& oInputSource) {
  // A null buffer is accepted with length 0 only. The source then has no block at all, and it is
  // the parse that decides what an empty document gives.
  if (!iBuffer && iLength > 0) {
    oInputSource = nullptr;
    return E_INVALIDARG;
  }
  CATXMLSource source;
  if (iLength > 0) source.blocks.emplace_back(iBuffer, iLength);
  source.systemId = iSystemId.ConvertToStdString();
  return MakeSource(std::move(source), oInputSource);
}

HRESULT CreateCATIXMLSAXFactory(const CLSID& iImplementation, CATIXMLSAXFactory_var& oFactory) {
  if (iImplementation != CLSID_XML4C_SAX) {
    oFactory = nullptr;
    return E_INVALIDARG;
  }
  CATXMLSAXFactory* factory = new CATXMLSAXFactory;
  oFactory = static_cast<CATBaseUnknown*>(static_cast<CATIXMLSAXFactory*>(factory));
  factory->Release();
  return oFactory ? S_OK : E_FAIL;
}

HRESULT CreateCATIXMLSAXFactory(CATIXMLSAXFactory_var& oFactory, const CLSID& iImplementation) {
  return CreateCATIXMLSAXFactory(iImplementation, oFactory);
}

// ---- parser -----------------------------------------------------------------

CATXMLSAXParser::CATXMLSAXParser() = default;
CATXMLSAXParser::~CATXMLSAXParser() = default;

HRESULT CATXMLSAXParser::SetDocumentHandler(const CATISAXDocumentHandler_var& iHandler) {
  _documentHandler = iHandler;
  return S_OK;
}

HRESULT CATXMLSAXParser::SetErrorHandler(const CATISAXErrorHandler_var& iHandler) {
  _errorHandler = iHandler;
  return S_OK;
}

HRESULT CATXMLSAXParser::SetEntityResolver(const CATISAXEntityResolver_var& iResolver) {
  _entityResolver = iResolver;
  return S_OK;
}

HRESULT CATXMLSAXParser::Parse(const CATUnicodeString& iSystemId) {
  CATXMLSource source;
  std::string reason;
  if (!CATXMLCore::ReadFile(iSystemId.ConvertToStdString(), source, reason)) {
    CATXMLCore::Report({{CATXMLDiagnostic::Fatal, reason, 0, 0}}, source.systemId, _errorHandler);
    return CATXMLCore::Failure(reason, source.systemId);
  }
  return Run(source);
}

HRESULT CATXMLSAXParser::Parse(const CATISAXInputSource_var& iInputSource) {
  // Only input sources made by this factory carry a CATXMLSource. A null handle or a caller's own
  // implementation of the interface is refused here, before any handler is called.
  const CATXMLSource* source = CATXMLSAXInputSource::From(iInputSource);
  if (!source) return E_INVALIDARG;
  return Run(*source);
}

HRESULT CATXMLSAXParser::Run(const CATXMLSource& iSource) {
  // The handlers may be replaced from inside a call: hold them for the run.
  CATISAXErrorHandler_var errorHandler = _errorHandler;
  std::vector<CATXMLDiagnostic> diagnostics;
  // The tree belongs to this method from here on and has to reach FreeDocument on each path where
  // it is not null.
  xmlDocPtr doc = CATXMLCore::Parse(iSource, diagnostics);
  CATXMLCore::Report(diagnostics, iSource.systemId, errorHandler);
  if (!doc) return CATXMLCore::ParseFailure(diagnostics, iSource.systemId);
  CATISAXDocumentHandler_var handler = _documentHandler;
  HRESULT hr = S_OK;
  // Without a document handler the parse still counts: the diagnostics have been reported and the
  // result tells whether a tree came out.
  if (!!handler) {
    hr = handler->StartDocument();
    // libxml2 lays out the start of a document like that of a node, children included, so Deliver
    // can treat the document as the parent of the top-level nodes.
    if (SUCCEEDED(hr)) hr = Deliver(reinterpret_cast<xmlNodePtr>(doc), handler);
    if (SUCCEEDED(hr)) hr = handler->EndDocument();
  }
  // Delivering only reads the tree.
  CATXMLCore::FreeDocument(doc, true);
  // Other success codes from a handler become S_OK; a failure code goes back unchanged.
  return SUCCEEDED(hr) ? S_OK : hr;
}

// Reports the children of iParent, in order. Element nesting is bounded by
// the parser (CATXMLCore::kMaxElementDepth levels), so the recursion is too.
HRESULT CATXMLSAXParser::Deliver(xmlNodePtr iParent, CATISAXDocumentHandler* iHandler) {
  CATISAXDocumentHandler* handler = iHandler;
  xmlNodePtr n = iParent->children;
  // Each case moves n on by itself, because a text run uses up several siblings at once. A new
  // case that does not advance n would loop forever.
  while (n) {
    switch (n->type) {
      case XML_ELEMENT_NODE: {
        std::vector<std::pair<CATUnicodeString, CATUnicodeString>> attributes;
        // libxml2 keeps namespace declarations apart from the attributes, so they are put back in
        // front of them. For <a x="1" xmlns:p="u"> the list is xmlns:p, then x, whatever the order
        // in the text.
        for (xmlNsPtr ns = n->nsDef; ns; ns = ns->next) {
          std::string name = ns->prefix ? std::string("xmlns:") + reinterpret_cast<const char*>(ns->prefix) : "xmlns";
          attributes.emplace_back(CATUnicodeString(name.c_str()),
                                  CATUnicodeString(reinterpret_cast<const char*>(ns->href)));
        }
        for (xmlAttrPtr a = n->properties; a; a = a->next) {
          xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
          attributes.emplace_back(CATXMLCore::QualifiedName(a->ns, a->name),
                                  CATUnicodeString(value ? reinterpret_cast<const char*>(value) : ""));
          // The value is a copy allocated by libxml2 and has to go back through xmlFree, not free:
          // xmlMemSetup may have put the pool's functions behind it.
          xmlFree(value);
        }
        // The list holds strings and no tree nodes, so it does not depend on the tree, which is
        // freed at the end of the run.
        CATXMLSAXAttributeList* list = new CATXMLSAXAttributeList(std::move(attributes));
        CATISAXAttributeList_var attributeList = static_cast<CATBaseUnknown*>(static_cast<CATISAXAttributeList*>(list));
        list->Release();
        CATUnicodeString name = CATXMLCore::QualifiedName(n->ns, n->name);
        HRESULT hr = handler->StartElement(name, attributeList);
        if (SUCCEEDED(hr)) hr = Deliver(n, handler);
        if (SUCCEEDED(hr)) hr = handler->EndElement(name);
        // The failure passes up through every level of the recursion, so the elements still open
        // get no EndElement, nor the document its EndDocument.
        if (FAILED(hr)) return hr;
        n = n->next;
        break;
      }
      case XML_TEXT_NODE:
      case XML_CDATA_SECTION_NODE: {
        // One run of text between two pieces of markup: one call.
        std::string run;
        // The text a<![CDATA[b]]>c gives a single call with abc. Any other node, such as a
        // comment, ends the run, and the text after it makes a call of its own. Text of white
        // space only also goes to Characters, not to IgnorableWhitespace.
        while (n && (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE)) {
          if (n->content) run += reinterpret_cast<const char*>(n->content);
          n = n->next;
        }
        CATUnicodeString text;
        text.BuildFromUTF8(run.data(), run.size());
        HRESULT hr = handler->Characters(text);
        if (FAILED(hr)) return hr;
        break;
      }
      case XML_PI_NODE: {
        HRESULT hr = handler->ProcessingInstruction(
            CATUnicodeString(reinterpret_cast<const char*>(n->name)),
            CATUnicodeString(n->content ? reinterpret_cast<const char*>(n->content) : ""));
        if (FAILED(hr)) return hr;
        n = n->next;
        break;
      }
      // Nodes of other types, such as comments and the DTD, are passed over without a call, along
      // with anything below them.
      default: n = n->next; break;
    }
  }
  return S_OK;
}

// ---- attribute list ---------------------------------------------------------

CATXMLSAXAttributeList::CATXMLSAXAttributeList(
    std::vector<std::pair<CATUnicodeString, CATUnicodeString>>&& iAttributes)
    : _attributes(std::move(iAttributes)) {}
CATXMLSAXAttributeList::~CATXMLSAXAttributeList() = default;

HRESULT CATXMLSAXAttributeList::GetLength(unsigned int& oLength) {
  oLength = static_cast<unsigned int>(_attributes.size());
  return S_OK;
}

HRESULT CATXMLSAXAttributeList::GetName(unsigned int iIndex, CATUnicodeString& oName) {
  // With two attributes, indexes 0 and 1 are valid. Beyond the end the output is emptied, so that
  // no earlier name is taken for an answer. GetValue by index follows the same rule and the same
  // order.
  if (iIndex >= _attributes.size()) {
    oName.Reset();
    return E_INVALIDARG;
  }
  oName = _attributes[iIndex].first;
  return S_OK;
}

HRESULT CATXMLSAXAttributeList::GetValue(unsigned int iIndex, CATUnicodeString& oValue) {
  if (iIndex >= _attributes.size()) {
    oValue.Reset();
    return E_INVALIDARG;
  }
  oValue = _attributes[iIndex].second;
  return S_OK;
}

HRESULT CATXMLSAXAttributeList::GetValue(const CATUnicodeString& iName, CATUnicodeString& oValue) {
  for (const auto& attribute : _attributes)
    if (attribute.first == iName) {
      oValue = attribute.second;
      return S_OK;
    }
  // A name that is not in the list is no error: the result is S_OK with an empty value, just as
  // for an attribute written as x="". A caller who must tell them apart has to go through GetName.
  oValue.Reset();
  return S_OK;
}

// ---- handler base -----------------------------------------------------------

CATSAXHandlerBase::CATSAXHandlerBase() = default;
CATSAXHandlerBase::~CATSAXHandlerBase() = default;
// The defaults do nothing and succeed, so a derived handler overrides only the calls it needs.
// S_OK matters in the document calls, since a failure code would stop the delivery.
HRESULT CATSAXHandlerBase::StartDocument() { return S_OK; }
HRESULT CATSAXHandlerBase::EndDocument() { return S_OK; }
HRESULT CATSAXHandlerBase::StartElement(const CATUnicodeString&, const CATISAXAttributeList_var&) { return S_OK; }
HRESULT CATSAXHandlerBase::EndElement(const CATUnicodeString&) { return S_OK; }
HRESULT CATSAXHandlerBase::Characters(const CATUnicodeString&) { return S_OK; }
HRESULT CATSAXHandlerBase::IgnorableWhitespace(const CATUnicodeString&) { return S_OK; }
HRESULT CATSAXHandlerBase::ProcessingInstruction(const CATUnicodeString&, const CATUnicodeString&) { return S_OK; }
HRESULT CATSAXHandlerBase::Warning(CATSAXParseException*) { return S_OK; }
HRESULT CATSAXHandlerBase::Error(CATSAXParseException*) { return S_OK; }
HRESULT CATSAXHandlerBase::FatalError(CATSAXParseException*) { return S_OK; }
HRESULT CATSAXHandlerBase::ResolveEntity(const CATUnicodeString&, const CATUnicodeString&,
                                         CATISAXInputSource_var& oInputSource) {
  // Clearing the handle tells the caller that no replacement source is offered.
  oInputSource = nullptr;
  return S_OK;
}

// ---- parse exception --------------------------------------------------------

CATSAXParseException::CATSAXParseException(const CATUnicodeString& iMessage, const CATUnicodeString& iSystemId,
                                           int iLine, int iColumn)
    : CATError("CATXMLParser.ParseError_1", "CATXMLParser"),
      _message(iMessage),
      _systemId(iSystemId),
      _line(iLine),
      _column(iColumn) {
  CATUnicodeString line, column;
  line.BuildFromNum(iLine);
  column.BuildFromNum(iColumn);
  // The first argument is the number of parameters that follow. They are passed by position:
  // system id, line, column, message.
  SetNLSParameters(4, iSystemId, line, column, iMessage);
}

// The message parameters are not set again here; they are left to the copy of the CATError part.
CATSAXParseException::CATSAXParseException(const CATSAXParseException& iOther)
    : CATError(iOther),
      _message(iOther._message),
      _systemId(iOther._systemId),
      _line(iOther._line),
      _column(iOther._column) {}

CATSAXParseException::~CATSAXParseException() = default;

// Gives a new object of the full type, where a plain CATError copy would lose message, system id
// and position. A class derived from this one needs its own override for the same reason.
CATError* CATSAXParseException::CloneSelf() const { return new CATSAXParseException(*this); }
