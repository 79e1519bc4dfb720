// The DOM document builder: parsing, new documents, writing.

#include "CATXMLDOMImpl.h"
#include "CATXMLSAXImpl.h"

CATImplementClass(CATXMLDOMDocumentBuilder, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIXMLDOMDocumentBuilder, CATXMLDOMDocumentBuilder);

namespace {

// The largest buffer a write to a string keeps for the next one.
constexpr size_t kKeptWriteBuffer = 256 * 1024;

HRESULT ParseInto(const CATXMLSource& iSource, CATIDOMDocument_var& oDocument, CATISAXErrorHandler* iHandler) {
  std::vector<CATXMLDiagnostic> diagnostics;
  xmlDocPtr doc = CATXMLCore::Parse(iSource, diagnostics);
  CATXMLCore::Report(diagnostics, iSource.systemId, iHandler);
  if (!doc) return CATXMLCore::ParseFailure(diagnostics, iSource.systemId);
  CATXMLDOMDocument* document = new CATXMLDOMDocument(doc);
  oDocument = static_cast<CATBaseUnknown*>(static_cast<CATIDOMDocument*>(document));
  document->Release();
  return S_OK;
}

}  // namespace

CATXMLDOMDocumentBuilder::CATXMLDOMDocumentBuilder() = default;
CATXMLDOMDocumentBuilder::~CATXMLDOMDocumentBuilder() = default;

HRESULT CATXMLDOMDocumentBuilder::Parse(const CATUnicodeString& iSystemId, CATIDOMDocument_var& oDocument,
                                        const CATListValCATUnicodeString& iOptionNames,
                                        const CATListValCATUnicodeString& iOptionValues,
                                        const CATISAXEntityResolver_var&,
                                        const CATISAXErrorHandler_var& iErrorHandler) {
  oDocument = nullptr;
  HRESULT hr = CATXMLCore::CheckReadOptions(iOptionNames, iOptionValues);
  if (FAILED(hr)) return hr;
  CATXMLSource source;
  std::string reason;
  if (!CATXMLCore::ReadFile(iSystemId.ConvertToStdString(), source, reason)) {
    CATXMLCore::Report({{CATXMLDiagnostic::Fatal, reason, 0, 0}}, source.systemId, iErrorHandler);
    return CATXMLCore::Failure(reason, source.systemId);
  }
  return ParseInto(source, oDocument, iErrorHandler);
}

HRESULT CATXMLDOMDocumentBuilder::Parse(const CATISAXInputSource_var& iInputSource, CATIDOMDocument_var& oDocument,
                                        const CATListValCATUnicodeString& iOptionNames,
                                        const CATListValCATUnicodeString& iOptionValues,
                                        const CATISAXEntityResolver_var&,
                                        const CATISAXErrorHandler_var& iErrorHandler) {
  oDocument = nullptr;
  HRESULT hr = CATXMLCore::CheckReadOptions(iOptionNames, iOptionValues);
  if (FAILED(hr)) return hr;
  const CATXMLSource* source = CATXMLSAXInputSource::From(iInputSource);
  if (!source) return E_INVALIDARG;
  return ParseInto(*source, oDocument, iErrorHandler);
}

HRESULT CATXMLDOMDocumentBuilder::CreateDocument(CATIDOMDocument_var& oDocument) {
  xmlDocPtr doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  if (!doc) {
    oDocument = nullptr;
    return E_OUTOFMEMORY;
  }
  CATXMLDOMDocument* document = new CATXMLDOMDocument(doc);
  oDocument = static_cast<CATBaseUnknown*>(static_cast<CATIDOMDocument*>(document));
  document->Release();
  return S_OK;
}

HRESULT CATXMLDOMDocumentBuilder::Write(const CATIDOMNode_var& iNode, const CATUnicodeString& iSystemId,
                                        const CATListValCATUnicodeString& iOptionNames,
                                        const CATListValCATUnicodeString& iOptionValues) {
  HRESULT hr = CATXMLCore::CheckWriteOptions(iOptionNames, iOptionValues);
  if (FAILED(hr)) return hr;
  CATXMLDOMNode* node = CATXMLDOMNode::From(iNode);
  if (!node || iSystemId.IsNull()) return E_INVALIDARG;
  std::string path = iSystemId.ConvertToStdString();
  std::string bytes, reason;
  if (!CATXMLCore::Serialize(node->XmlNode(), true, bytes, reason) ||
      !CATXMLCore::WriteFileReplacing(path, bytes, reason))
    return CATXMLCore::WriteFailure(reason, path);
  return S_OK;
}

HRESULT CATXMLDOMDocumentBuilder::Write(const CATIDOMNode_var& iNode, CATUnicodeString* oString,
                                        const CATListValCATUnicodeString& iOptionNames,
                                        const CATListValCATUnicodeString& iOptionValues) {
  if (!oString) return E_POINTER;
  HRESULT hr = CATXMLCore::CheckWriteOptions(iOptionNames, iOptionValues);
  if (FAILED(hr)) return hr;
  CATXMLDOMNode* node = CATXMLDOMNode::From(iNode);
  if (!node) return E_INVALIDARG;
  // Callers write many small elements one after the other: the bytes go
  // through one buffer of the thread, kept between calls unless a large
  // text left it large.
  static thread_local std::string bytes;
  std::string reason;
  const bool written = CATXMLCore::Serialize(node->XmlNode(), false, bytes, reason);
  if (written) oString->BuildFromUTF8(bytes.data(), bytes.size());
  if (bytes.capacity() > kKeptWriteBuffer) std::string().swap(bytes);
  if (!written) return CATXMLCore::WriteFailure(reason, "");
  return S_OK;
}

HRESULT CATXMLDOMDocumentBuilder::WritesAlike(const CATIDOMNode_var& iNode, const CATIDOMNode_var& iOther,
                                              CATBoolean& oAlike) {
  oAlike = FALSE;
  CATXMLDOMNode* node = CATXMLDOMNode::From(iNode);
  CATXMLDOMNode* other = CATXMLDOMNode::From(iOther);
  if (!node || !other) return E_INVALIDARG;
  oAlike = CATXMLCore::SameMarkup(node->XmlNode(), other->XmlNode()) ? TRUE : FALSE;
  return S_OK;
}

HRESULT CreateCATIXMLDOMDocumentBuilder(const CLSID& iImplementation, CATIXMLDOMDocumentBuilder_var& oBuilder) {
  if (iImplementation != CLSID_XML4C_DOM && iImplementation != CLSID_XML4C5_DOM) {
    oBuilder = nullptr;
    return E_INVALIDARG;
  }
  CATXMLDOMDocumentBuilder* builder = new CATXMLDOMDocumentBuilder;
  oBuilder = static_cast<CATBaseUnknown*>(static_cast<CATIXMLDOMDocumentBuilder*>(builder));
  builder->Release();
  return oBuilder ? S_OK : E_FAIL;
}

HRESULT CreateCATIXMLDOMDocumentBuilder(CATIXMLDOMDocumentBuilder_var& oBuilder, const CLSID& iImplementation) {
  return CreateCATIXMLDOMDocumentBuilder(iImplementation, oBuilder);
}
