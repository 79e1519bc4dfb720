#ifndef KDNStructureDocument_h
#define KDNStructureDocument_h
// The structure document a program outside CATIA hands over (through the
// listener and the backbone receiver, or the external API): the checks that
// decide whether it may go into the structure request, and the text that
// goes there.
//
// A document is refused, before any parse, when it
// - holds a NUL character;
// - is written in UTF-16 (a byte-order mark of it) or declares an encoding
//   other than UTF-8 (or its ASCII part);
// - holds a document type or an entity declaration;
// - has an element with more than kMaxAttributesPerElement attributes (no
//   structure document needs as many, and the parser's time for the check
//   of an element's attributes grows with the square of their count).
// A UTF-8 byte-order mark and the XML declaration are taken away. Then the
// document is parsed once, as the content of one element: it must close
// what it opens and hold nothing that could end the element it is put
// into. A document the parser refuses for one of its limits (the length of
// a text, a comment, a character data section, a processing instruction or
// an attribute value, the length of a name, the nesting depth) is refused
// with that limit, also where the parser itself fails with a consequence
// of it ("Extra content at the end of the document").
// The document must be one element: one with text beside its element
// ("hello"), none (an empty document, blanks only) or several side by side
// is refused, since the server can load no structure from it.
//
// Every reason is a plain-English clause about the document for the person
// who sent it ("it holds a NUL character", "an element has more than 256
// attributes"), for the structure request's refusal "The structure document
// is refused: <reason>.", the one the sender of the document reads.

#include <string>

#include "CATUnicodeString.h"

class KDNStructureDocument {
 public:
  static constexpr int kMaxAttributesPerElement = 256;

  // Prepare, then the one parse; on success the text that goes into the
  // request, else false with the reason.
  static bool Check(const std::string& iBytes, CATUnicodeString* oFragment, std::string* oReason);

 private:
  // The checks before parsing; on success the document without its
  // byte-order mark and declaration, else false with the reason.
  static bool Prepare(const std::string& iBytes, std::string* oText, std::string* oReason);
};

#endif
