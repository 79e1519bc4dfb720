#ifndef CATXMLCore_h
#define CATXMLCore_h
// The libxml2 side of the XML framework: reading and parsing documents under
// the framework's rules (CATIXMLDOMDocumentBuilder.h), writing nodes, options,
// and reporting problems as CATSAXParseException.

#include <libxml/tree.h>

#include <string>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "CATXMLFileSeam.h"
#include "IUnknown.h"

class CATISAXErrorHandler;

// One problem found while parsing.
struct CATXMLDiagnostic {
  enum Level { Warning = 1, Error = 2, Fatal = 3 };
  Level level;
  std::string message;
  int line;
  int column;
};

// What to parse, with its name for messages: the bytes, in order, in one or
// more blocks (a file is read whole into memory once, in blocks small enough
// to be reused from one document to the next, and only that copy is parsed).
// unicodeText: the bytes are the UTF-8 form of a CATUnicodeString, so an
// encoding declared inside is ignored.
struct CATXMLSource {
  std::vector<std::string> blocks;
  std::string systemId;
  bool unicodeText = false;
};

namespace CATXMLCore {

// Whether the build has the address sanitizer, which must see every block
// come and go: the framework's own pages and rooms are not used then.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// Elements nest at most this deep, the root counting as one level: deeper
// documents are neither read nor written.
constexpr int kMaxElementDepth = 257;

// Reads the regular file iPath whole into oSource.blocks (iPath becomes its
// system identifier), without waiting on anything but a regular file; false
// with a reason when it cannot. The seam of CATXMLFileSeam.h is called after
// the read.
bool ReadFile(const std::string& iPath, CATXMLSource& oSource, std::string& oReason);

// Parses under the framework's rules. Null when the document is not
// well-formed or is refused; oDiagnostics then ends with a Fatal entry.
// Non-fatal problems are listed too. The caller owns the document and frees
// it with FreeDocument.
xmlDocPtr Parse(const CATXMLSource& iSource, std::vector<CATXMLDiagnostic>& oDiagnostics);

// Frees a document of Parse or of libxml2. iAsParsed: no block was added to
// or taken from its tree since the parse (nodes made but never put into the
// tree freed already), so that its pages can be given back whole
// (CATXMLPool.h); otherwise libxml2 frees it block by block.
void FreeDocument(xmlDocPtr iDoc, bool iAsParsed);
// Whether FreeDocument(iDoc, iAsParsed) would give the tree back whole.
bool FreesWhole(xmlDocPtr iDoc, bool iAsParsed);

// Serialises iNode (a document or any node with its subtree) as UTF-8.
// iFileForm: a declaration and line feeds around the content (see
// CATIXMLDOMDocumentBuilder.h); otherwise a document still gets its
// declaration and other nodes are written as markup alone. A subtree whose
// elements nest deeper than kMaxElementDepth is refused.
bool Serialize(xmlNodePtr iNode, bool iFileForm, std::string& oBytes, std::string& oReason);

// Writes the tree of iNode (an element or a text) at the end of ioBytes in
// one pass, byte for byte as libxml2's writer writes it for Serialize.
// NotHandled (ioBytes as it was) for a node of a kind or a form that only
// libxml2 writes; TooDeep (ioBytes as it was) when elements nest deeper than
// kMaxElementDepth.
enum class MarkupResult { Written, NotHandled, TooDeep };
MarkupResult WriteMarkup(xmlNodePtr iNode, std::string& ioBytes);

// Whether Serialize (not in file form) writes iNode and iOther as the same
// bytes, found in one walk over both trees side by side that stops at the
// first difference, without writing anything. True only when the two are
// written alike: the same kinds of node in the same order, the same names
// and prefixes (with the same namespace addresses), the same namespace
// declarations and attributes in the same order, the same values and data,
// in documents that either both name their encoding or both do not. False
// for anything else, also for a node of a kind the walk does not compare
// (a document, a document type, an entity) and for elements nested deeper
// than kMaxElementDepth, which are not written at all.
bool SameMarkup(const xmlNode* iNode, const xmlNode* iOther);

// Replaces the file at iPath by one holding iBytes (CATReplaceFile).
bool WriteFileReplacing(const std::string& iPath, const std::string& iBytes, std::string& oReason);

// Characters XML 1.0 can carry (tab, line feed, carriage return, U+0020 and
// above except U+FFFE and U+FFFF). Unpaired surrogates count as allowed: they
// become U+FFFD in the UTF-8 form.
bool IsValidText(const CATUnicodeString& iText);
// An XML name (colons allowed), given in UTF-8.
bool IsValidName(const std::string& iUTF8);

// "prefix:local" or "local", as the name is written in the document.
CATUnicodeString QualifiedName(const xmlNs* iNs, const xmlChar* iName);

// Option lists of parse and write calls: S_OK, E_INVALIDARG or E_NOTIMPL.
HRESULT CheckReadOptions(const CATListValCATUnicodeString& iNames, const CATListValCATUnicodeString& iValues);
HRESULT CheckWriteOptions(const CATListValCATUnicodeString& iNames, const CATListValCATUnicodeString& iValues);

// Reports every diagnostic to iHandler (when not null), in order.
void Report(const std::vector<CATXMLDiagnostic>& iDiagnostics, const std::string& iSystemId,
            CATISAXErrorHandler* iHandler);
// The failure of a parse: a code with a CATSAXParseException filed under it
// describing the last fatal diagnostic (or iReason when there is none).
HRESULT ParseFailure(const std::vector<CATXMLDiagnostic>& iDiagnostics, const std::string& iSystemId);
// A failure code with a CATSAXParseException carrying iReason (line 0).
HRESULT Failure(const std::string& iReason, const std::string& iSystemId);
// The failure of a write: a code with a CATError "CATXMLParser.WriteError_2"
// (parameters: the path, the reason) filed under it.
HRESULT WriteFailure(const std::string& iReason, const std::string& iPath);

}  // namespace CATXMLCore

#endif
