#ifndef CATIXMLDOMDocumentBuilder_h
#define CATIXMLDOMDocumentBuilder_h
// Parsing XML into DOM documents, making new documents, and writing nodes as
// XML text.
//
//   CATIXMLDOMDocumentBuilder_var spBuilder;
//   HRESULT hr = ::CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, spBuilder);
//   CATListValCATUnicodeString names, values;
//   names.Append("CATDoValidation");
//   values.Append("false");
//   CATIDOMDocument_var spDocument;
//   hr = spBuilder->Parse(usPath, spDocument, names, values);
//
// How documents are read (the same for the SAX parser):
// - Never validated. Text nodes are kept as written, whitespace between
//   elements included; CDATA sections and comments are kept as nodes.
// - Text and attribute values come out decoded exactly once: "&amp;lt;" reads
//   as "&lt;". The predefined entities and character references are read; no
//   other entity is: a document that declares an entity of any kind is
//   refused where the declaration stands, and one that refers to an entity
//   it does not declare is refused at the reference (fatal errors). No format
//   read here declares entities, and refusing them keeps the time a parse
//   takes in proportion to the document's size.
// - Nothing outside the document is ever read: no network access, no document
//   type definition is loaded (an external DOCTYPE, such as the structure
//   archive's, is kept as written and ignored), and no external entity or
//   other resource is loaded. An entity resolver, when given, is never called.
// - An attribute value is at most 10,000,000 bytes, and elements nest at most
//   257 levels deep (the root counting as one). Text content has no such
//   limit. A document holding the character U+0000 is refused.
// - A file is read whole into memory, once, and only that copy is parsed. It
//   is opened without waiting: anything but a regular file (a FIFO, a device)
//   is refused at once.
// - A file is read as bytes: UTF-8 unless its declaration or byte order mark
//   names another encoding. A Unicode text given through an input source made
//   from a CATUnicodeString is taken as it is, whatever encoding its
//   declaration names.
//
// A failed parse returns a failure code with a CATSAXParseException filed
// under it (CATError::CATGetLastError) whose parameters say where and why; the
// document handle is left null. Problems are also reported, in the order
// found, to the error handler when one is given.
//
// Read options (names and values compared without letter case):
//   "CATDoValidation"            "false" (the default); "true" gives E_NOTIMPL.
// Write options:
//   "CATEncoding"                "UTF-8" (the default, the only one offered).
//   "CATExpandEntityReferences"  "true" or "false" (no entity references are
//                                left in a parsed tree, so both write the same).
// Any other name, lists of different sizes, or a value not listed give
// E_INVALIDARG.
//
// How nodes are written:
// - UTF-8, document order, no indentation added and none removed. Every text
//   and attribute value is escaped exactly once: "&" as "&amp;", "<" as "&lt;",
//   ">" as "&gt;", a carriage return as "&#13;", and in attribute values also
//   the double quote as "&quot;" and tabs and line feeds as "&#9;" and "&#10;",
//   so parsing the result gives back the same values. In a document without
//   an encoding of its own (one made by CreateDocument, or a file whose
//   declaration names none), a character beyond ASCII in an attribute value
//   is written as a hexadecimal character reference ("&#xE9;"); text keeps
//   it as UTF-8. CDATA sections stay CDATA sections.
// - A document is written as the declaration
//   <?xml version="1.0" encoding="UTF-8"?>, a line feed, its content and a
//   final line feed. Another node written to a file is framed the same way;
//   written to a string it is its markup alone.
// - Elements nested deeper than the parser reads (257 levels) are not
//   written: the call fails as below.
// - A file is written whole to a temporary file in the same folder, flushed
//   to the disk, which then replaces the file at the path (CATReplaceFile in
//   CATFileIO.h: readable and writable by the owner only, or with the mode of
//   the file replaced when that allows less; a temporary file left behind by
//   a write that was killed is taken over by the next write). Any failed
//   write removes the temporary file, leaves the old file untouched and fails
//   the call with a code under which a CATError ("CATXMLParser.WriteError_2":
//   the path, the reason) is filed. An empty path or a null node gives
//   E_INVALIDARG.

#include "CATIDOMDocument.h"
#include "CATIDOMNode.h"
#include "CATISAXEntityResolver.h"
#include "CATISAXErrorHandler.h"
#include "CATISAXInputSource.h"
#include "CATListOfCATUnicodeString.h"

// The builder implementation (both identifiers name the same one).
extern const CLSID CLSID_XML4C_DOM;
extern const CLSID CLSID_XML4C5_DOM;

extern const IID IID_CATIXMLDOMDocumentBuilder;

class CATIXMLDOMDocumentBuilder : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Parses the file at the path iSystemId into oDocument.
  virtual HRESULT Parse(const CATUnicodeString& iSystemId, CATIDOMDocument_var& oDocument,
                        const CATListValCATUnicodeString& iOptionNames,
                        const CATListValCATUnicodeString& iOptionValues,
                        const CATISAXEntityResolver_var& iEntityResolver = NULL_var,
                        const CATISAXErrorHandler_var& iErrorHandler = NULL_var) = 0;
  // Parses an input source (CATIXMLSAXFactory) into oDocument.
  virtual HRESULT Parse(const CATISAXInputSource_var& iInputSource, CATIDOMDocument_var& oDocument,
                        const CATListValCATUnicodeString& iOptionNames,
                        const CATListValCATUnicodeString& iOptionValues,
                        const CATISAXEntityResolver_var& iEntityResolver = NULL_var,
                        const CATISAXErrorHandler_var& iErrorHandler = NULL_var) = 0;
  // A new document without any node.
  virtual HRESULT CreateDocument(CATIDOMDocument_var& oDocument) = 0;
  // Writes iNode (a document, or a node with its subtree) to the file at the
  // path iSystemId, replacing it.
  virtual HRESULT Write(const CATIDOMNode_var& iNode, const CATUnicodeString& iSystemId,
                        const CATListValCATUnicodeString& iOptionNames,
                        const CATListValCATUnicodeString& iOptionValues) = 0;
  // Writes iNode into *oString (replacing its content). A pointer, so that a
  // path can never be taken for the output by mistake.
  virtual HRESULT Write(const CATIDOMNode_var& iNode, CATUnicodeString* oString,
                        const CATListValCATUnicodeString& iOptionNames,
                        const CATListValCATUnicodeString& iOptionValues) = 0;
  // Whether Write into a string writes iNode and iOther (elements with their
  // subtrees, texts, CDATA sections, comments) as the same text, found
  // without writing: one walk over both trees side by side, stopping at the
  // first difference. TRUE only when the two texts are the same; FALSE
  // whenever they differ, for nodes the walk does not compare (documents,
  // attributes, entity references) and for elements nested deeper than
  // Write writes. Trees that hold the same text in different nodes (a text
  // split in two, a text beside an equal CDATA section) are taken as
  // different. E_INVALIDARG for a null or foreign node.
  virtual HRESULT WritesAlike(const CATIDOMNode_var& iNode, const CATIDOMNode_var& iOther, CATBoolean& oAlike) = 0;
  // A digest of the text Write writes for iNode into a string, taken from
  // its UTF-8 form without making a string of it: two independent 64-bit
  // hashes (MurmurHash3, x64, 128 bits) into oDigest and the length of the
  // form in bytes into oLength. Nodes written alike get the same digest;
  // nodes written differently get different ones unless both hashes
  // collide. The failures of Write (nothing is set then).
  virtual HRESULT WriteDigest(const CATIDOMNode_var& iNode, unsigned long long oDigest[2], size_t& oLength) = 0;
};

CATDeclareHandler(CATIXMLDOMDocumentBuilder, CATBaseUnknown);

// A new builder for the implementation iImplementation (CLSID_XML4C_DOM or
// CLSID_XML4C5_DOM); E_INVALIDARG and a null handle for any other identifier.
HRESULT CreateCATIXMLDOMDocumentBuilder(const CLSID& iImplementation, CATIXMLDOMDocumentBuilder_var& oBuilder);
// The same with the arguments the other way round.
HRESULT CreateCATIXMLDOMDocumentBuilder(CATIXMLDOMDocumentBuilder_var& oBuilder, const CLSID& iImplementation);

#endif
