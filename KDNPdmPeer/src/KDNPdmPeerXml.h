#ifndef KDNPdmPeerXml_h
#define KDNPdmPeerXml_h
// XML for the peer: texts written into XML escaped exactly once, and texts
// parsed by the platform's XML parser with its safe settings (no validation,
// no entity declared or loaded, nothing outside the text read; see
// CATIXMLDOMDocumentBuilder.h).

#include <string>
#include <string_view>
#include <vector>

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"

// iText as XML character data (iAttribute: as an attribute value between
// double quotes): "&", "<", ">" (and in attributes '"', tab, line feed and
// carriage return) as references; characters XML cannot carry (control
// characters, bytes that are no UTF-8) each as "?".
std::string KDNPdmPeerEscape(std::string_view iText, bool iAttribute = false);

// The document of the text; false with the parser's reason when it is no
// well-formed document.
bool KDNPdmPeerParse(const std::string& iText, const std::string& iName, CATIDOMDocument_var& oDocument,
                     std::string& oProblem);

// The UTF-8 form of a text of the parser.
std::string KDNPdmPeerNarrow(const CATUnicodeString& iText);
// The direct child elements of a node, with the tag when one is given.
std::vector<CATIDOMElement_var> KDNPdmPeerChildren(const CATIDOMNode_var& iNode, const char* iTag = nullptr);
// The text of the element's text and CDATA children (decoded once).
std::string KDNPdmPeerText(const CATIDOMElement_var& iElement);
std::string KDNPdmPeerAttribute(const CATIDOMElement_var& iElement, const char* iName);
// The text of the element's first direct "a" child whose name attribute is
// iName (oFound: whether there is one); empty when there is none.
std::string KDNPdmPeerNamedValue(const CATIDOMElement_var& iElement, const std::string& iName,
                                 bool* oFound = nullptr);
// The text of the element's first direct child of that tag; empty when there
// is none.
std::string KDNPdmPeerChildText(const CATIDOMElement_var& iElement, const char* iTag);
// The element written again as XML text: its tag, its attributes in their
// order, its text and its child elements (comments left out), every text
// escaped once.
std::string KDNPdmPeerWriteElement(const CATIDOMElement_var& iElement);

#endif
