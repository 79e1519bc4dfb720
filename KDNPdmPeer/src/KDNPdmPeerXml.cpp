// Escaping and parsing for the peer.

#include "KDNPdmPeerXml.h"

#include "CATError.h"
#include "CATIDOMNamedNodeMap.h"
#include "CATIDOMNodeList.h"
#include "CATISAXInputSource.h"
#include "CATIXMLDOMDocumentBuilder.h"
#include "CATIXMLSAXFactory.h"
#include "CATSAXParseException.h"

namespace {

// The length of the UTF-8 sequence at iText[iAt] that XML can carry, or 0.
size_t XmlCarriedSequence(std::string_view iText, size_t iAt) {
  // The cast keeps bytes from 0x80 up positive; with a signed char they would be negative and pass
  // the ASCII test below.
  const unsigned char c = static_cast<unsigned char>(iText[iAt]);
  if (c < 0x80) return (c >= 0x20 && c != 0x7F) || c == '\t' || c == '\n' || c == '\r' ? 1 : 0;
  // The lead byte fixes the length. 0x80 to 0xBF are continuation bytes and 0xC0 and 0xC1 could
  // only start an overlong form, so they give 0. Bytes from 0xF5 up fall into the three-byte case
  // here, which is why the next line sets them back to 0.
  size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
  if (c >= 0xF5) length = 0;
  // This must come before the loop: a sequence cut off by the end of the text would otherwise be
  // read past its end.
  if (length == 0 || iAt + length > iText.size()) return 0;
  // The mask leaves the lead byte's payload bits, and each continuation byte adds six more. E2 82
  // AC starts as 2, becomes 0x82 and ends as 0x20AC.
  unsigned long code = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(iText[iAt + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // Overlong forms are refused: E0 80 AF would decode to 0x2F, a plain slash. Two bytes need no
  // test, since a lead from 0xC2 up already gives at least 0x80.
  const bool shortest = (length == 3 && code >= 0x800) || (length == 4 && code >= 0x10000) || length == 2;
  // Surrogates, 0xFFFE, 0xFFFF and codes past the Unicode range are refused; F4 90 80 80, for one,
  // decodes to 0x110000.
  const bool carried = code < 0xD800 || (code > 0xDFFF && code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF);
  // The C1 controls are no characters a text of this system holds.
  const bool control = code >= 0x80 && code <= 0x9F;
  return shortest && carried && !control ? length : 0;
}

// Releases the error a failed call filed, giving its text.
std::string XmlTakeParseError(HRESULT iResult) {
  // Callers also come here when a call succeeded but left its handle empty, so there may be no
  // error to fetch and a fixed text stands in.
  CATError* pError = CATError::CATGetLastError(iResult);
  if (!pError) return "not well-formed";
  std::string text;
  if (CATSAXParseException* pParse = dynamic_cast<CATSAXParseException*>(pError))
    text = "line " + std::to_string(pParse->GetLineNumber()) + ": " + KDNPdmPeerNarrow(pParse->GetMessage());
  else
    text = KDNPdmPeerNarrow(pError->GetNLSMessage());
  // The text has been built as a separate string by now; pError must not be used after this.
  pError->Release();
  return text.empty() ? "not well-formed" : text;
}

}  // namespace

std::string KDNPdmPeerEscape(std::string_view iText, bool iAttribute) {
  std::string out;
  out.reserve(iText.size() + 16);
  for (size_t i = 0; i < iText.size();) {
    const size_t length = XmlCarriedSequence(iText, i);
    if (length == 0) {
      out += '?';
      ++i;
      continue;
    }
    const char c = iText[i];
    // A parser turns a raw carriage return into a line feed, and a raw tab or line feed in an
    // attribute into a space. Written as numeric references they survive being read back.
    if (length > 1)
      out.append(iText.substr(i, length));
    else if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '\r')
      out += "&#13;";
    else if (iAttribute && c == '"')
      out += "&quot;";
    else if (iAttribute && c == '\t')
      out += "&#9;";
    else if (iAttribute && c == '\n')
      out += "&#10;";
    else
      out += c;
    i += length;
  }
  return out;
}

bool KDNPdmPeerParse(const std::string& iText, const std::string& iName, CATIDOMDocument_var& oDocument,
                     std::string& oProblem) {
  // Cleared first, so that the early returns below also leave the caller without a document from
  // an earlier call.
  oDocument = NULL_var;
  CATIXMLSAXFactory_var spFactory;
  CATIXMLDOMDocumentBuilder_var spBuilder;
  if (FAILED(::CreateCATIXMLSAXFactory(CLSID_XML4C_SAX, spFactory)) || !spFactory ||
      FAILED(::CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, spBuilder)) || !spBuilder) {
    oProblem = "no XML parser";
    return false;
  }
  CATISAXInputSource_var spSource;
  HRESULT hr = spFactory->CreateInputSourceFromMemoryBuffer(iText.data(), static_cast<unsigned int>(iText.size()),
                                                            iName.c_str(), spSource);
  if (FAILED(hr) || !spSource) {
    oProblem = XmlTakeParseError(hr);
    return false;
  }
  // The two lists run in parallel: an option needs its name in one and its value at the same
  // position in the other.
  CATListValCATUnicodeString names, values;
  names.Append("CATDoValidation");
  values.Append("false");
  hr = spBuilder->Parse(spSource, oDocument, names, values);
  if (FAILED(hr) || !oDocument) {
    oProblem = XmlTakeParseError(hr);
    // A failed parse may have set the handle already; with this, a false result comes with a null
    // document.
    oDocument = NULL_var;
    return false;
  }
  return true;
}

std::string KDNPdmPeerNarrow(const CATUnicodeString& iText) { return iText.ConvertToStdString(); }

// Converting a node to an element handle gives null for texts and comments, which drops them. The
// result is in document order, and empty for a null node.
std::vector<CATIDOMElement_var> KDNPdmPeerChildren(const CATIDOMNode_var& iNode, const char* iTag) {
  std::vector<CATIDOMElement_var> children;
  if (!iNode) return children;
  CATIDOMNode_var child;
  iNode->GetFirstChild(child);
  while (!!child) {
    CATIDOMElement_var element(child);
    if (!!element) {
      CATUnicodeString tag;
      element->GetTagName(tag);
      if (!iTag || tag == iTag) children.push_back(element);
    }
    CATIDOMNode_var next;
    child->GetNextSibling(next);
    child = next;
  }
  return children;
}

// Only the element's own pieces are joined, not the text inside child elements: x<b>y</b>z gives
// "xz". Text split by a CDATA section comes back as one string.
std::string KDNPdmPeerText(const CATIDOMElement_var& iElement) {
  std::string text;
  if (!iElement) return text;
  CATIDOMNode_var child;
  iElement->GetFirstChild(child);
  while (!!child) {
    unsigned short type = 0;
    child->GetNodeType(type);
    if (type == CATIDOMNode::TEXT_NODE || type == CATIDOMNode::CDATA_SECTION_NODE) {
      CATUnicodeString value;
      child->GetNodeValue(value);
      text += KDNPdmPeerNarrow(value);
    }
    CATIDOMNode_var next;
    child->GetNextSibling(next);
    child = next;
  }
  return text;
}

// A null element gives an empty string, so the result alone does not tell it from an attribute
// that is present but empty.
std::string KDNPdmPeerAttribute(const CATIDOMElement_var& iElement, const char* iName) {
  CATUnicodeString value;
  if (!!iElement) iElement->GetAttribute(iName, value);
  return KDNPdmPeerNarrow(value);
}

// With oFound a caller can tell an "a" element with empty text from none at all, as both return an
// empty string. It is set to false first, so it is valid on either way out.
std::string KDNPdmPeerNamedValue(const CATIDOMElement_var& iElement, const std::string& iName, bool* oFound) {
  if (oFound) *oFound = false;
  for (const CATIDOMElement_var& a : KDNPdmPeerChildren(iElement, "a"))
    if (KDNPdmPeerAttribute(a, "name") == iName) {
      if (oFound) *oFound = true;
      return KDNPdmPeerText(a);
    }
  return std::string();
}

std::string KDNPdmPeerChildText(const CATIDOMElement_var& iElement, const char* iTag) {
  const std::vector<CATIDOMElement_var> children = KDNPdmPeerChildren(iElement, iTag);
  return children.empty() ? std::string() : KDNPdmPeerText(children[0]);
}

// Calls itself for child elements. CDATA comes out as ordinary escaped text, so 1<2 in a CDATA
// section is written as 1&lt;2. An element without text or child elements is closed with "/>".
std::string KDNPdmPeerWriteElement(const CATIDOMElement_var& iElement) {
  if (!iElement) return std::string();
  CATUnicodeString tag;
  iElement->GetTagName(tag);
  std::string text = "<" + KDNPdmPeerNarrow(tag);
  CATIDOMNamedNodeMap_var attributes;
  unsigned int count = 0;
  if (SUCCEEDED(iElement->GetAttributes(attributes)) && !!attributes) attributes->GetLength(count);
  for (unsigned int i = 0; i < count; ++i) {
    CATIDOMNode_var attribute;
    if (FAILED(attributes->Item(i, attribute)) || !attribute) continue;
    CATUnicodeString name, value;
    attribute->GetNodeName(name);
    attribute->GetNodeValue(value);
    // The parser handed the value over decoded, so it has to be escaped again here, in attribute
    // form because it stands between double quotes.
    text += " " + KDNPdmPeerNarrow(name) + "=\"" + KDNPdmPeerEscape(KDNPdmPeerNarrow(value), true) + "\"";
  }
  std::string inner;
  CATIDOMNode_var child;
  iElement->GetFirstChild(child);
  while (!!child) {
    unsigned short type = 0;
    child->GetNodeType(type);
    if (type == CATIDOMNode::ELEMENT_NODE) {
      // The nested result is finished XML and is added as it is; escaping it again would turn
      // &amp; into &amp;amp;.
      inner += KDNPdmPeerWriteElement(CATIDOMElement_var(child));
    } else if (type == CATIDOMNode::TEXT_NODE || type == CATIDOMNode::CDATA_SECTION_NODE) {
      CATUnicodeString value;
      child->GetNodeValue(value);
      inner += KDNPdmPeerEscape(KDNPdmPeerNarrow(value));
    }
    CATIDOMNode_var next;
    child->GetNextSibling(next);
    child = next;
  }
  return text + (inner.empty() ? "/>" : ">" + inner + "</" + KDNPdmPeerNarrow(tag) + ">");
}
