// Writing element trees as markup in one pass over libxml2's nodes.
//
// The form is libxml2's own (xmlSaveTree with the options Serialize gives
// it: no formatting, UTF-8, empty elements as "<a/>"), so that a text written
// here and one written by libxml2 are the same bytes. Only the nodes and
// forms whose writing is known exactly are taken here: elements, texts,
// attributes holding texts, namespace declarations with a plain address.
// Anything else (CDATA sections, comments, processing instructions, entity
// references, a text written without escaping, a broken tree, a character of
// an attribute value that libxml2 writes in a way of its own) leaves the
// whole subtree to libxml2.

#include <libxml/globals.h>
#include <libxml/tree.h>

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "CATXMLCore.h"

namespace {

// What a byte of a text or of an attribute value becomes.
enum : unsigned char { kCopy = 0, kEnd, kLess, kGreater, kAmp, kQuote, kReturn, kFeed, kTab, kHigh };

struct Classes {
  unsigned char text[256];
  unsigned char attr[256];       // the document names its encoding: other bytes are copied
  unsigned char attrRefs[256];  // no encoding named: characters beyond ASCII as references
};

constexpr Classes MakeClasses() {
  Classes c{};
  auto set = [&c](unsigned char iByte, unsigned char iKind, bool iInText) {
    if (iInText) c.text[iByte] = iKind;
    c.attr[iByte] = c.attrRefs[iByte] = iKind;
  };
  set(0, kEnd, true);
  set('<', kLess, true);
  set('>', kGreater, true);
  set('&', kAmp, true);
  set('\r', kReturn, true);
  set('"', kQuote, false);
  set('\n', kFeed, false);
  set('\t', kTab, false);
  for (int i = 0x80; i < 256; ++i) c.attrRefs[i] = kHigh;
  return c;
}

constexpr Classes kClasses = MakeClasses();

// The end of the output, written through a pointer: the string grows (at
// least twice as large) only when the room left is too small, and is cut to
// what was written at the end.
class Sink {
 public:
  explicit Sink(std::string& ioBytes) : _bytes(ioBytes), _start(ioBytes.size()) {
    _at = _end = nullptr;
    Grow(kFirstRoom);
  }
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  // Keeps what was written, or nothing of it.
  void Finish(bool iKeep) { _bytes.resize(iKeep ? Used() : _start); }

  void Put(char iByte) {
    if (_at == _end) Grow(1);
    *_at++ = iByte;
  }
  void Put(const char* iText, size_t iCount) {
    if (static_cast<size_t>(_end - _at) < iCount) Grow(iCount);
    std::memcpy(_at, iText, iCount);
    _at += iCount;
  }
  // A few bytes known when compiled ("=\"", "</"): copied in place.
  template <size_t N>
  void PutLiteral(const char (&iText)[N]) {
    if (static_cast<size_t>(_end - _at) < N - 1) Grow(N - 1);
    std::memcpy(_at, iText, N - 1);
    _at += N - 1;
  }
  // A name, up to its end: a short one (tags and attribute names mostly
  // are) copied byte by byte, a longer one as a whole.
  void PutName(const xmlChar* iName) {
    if (static_cast<size_t>(_end - _at) < kShortName) Grow(kShortName);
    const xmlChar* p = iName;
    char* at = _at;
    for (const xmlChar* stop = iName + kShortName; p != stop && *p; ++p) *at++ = static_cast<char>(*p);
    _at = at;
    if (*p) {
      const char* rest = reinterpret_cast<const char*>(p);
      Put(rest, std::strlen(rest));
    }
  }
  // Room for iCount bytes more, to be written through At and Advance.
  char* Room(size_t iCount) {
    if (static_cast<size_t>(_end - _at) < iCount) Grow(iCount);
    return _at;
  }
  void Advance(char* iAt) { _at = iAt; }

 private:
  static constexpr size_t kFirstRoom = 512;
  static constexpr size_t kShortName = 8;

  size_t Used() const { return _bytes.size() - static_cast<size_t>(_end - _at); }
  void Grow(size_t iCount) {
    const size_t used = _at ? Used() : _bytes.size();
    size_t size = _bytes.size() * 2;
    if (size < used + iCount + kFirstRoom) size = used + iCount + kFirstRoom;
    _bytes.resize(size);
    _at = &_bytes[0] + used;
    _end = &_bytes[0] + size;
  }

  std::string& _bytes;
  const size_t _start;
  char* _at;
  char* _end;
};

// The character of valid UTF-8 at ioText (a byte from 0x80 on), moving past
// it; 0 when the bytes are not the shortest form of a character.
uint32_t NextCharacter(const unsigned char*& ioText) {
  const unsigned char* p = ioText;
  const unsigned char lead = p[0];
  uint32_t value = 0;
  int length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    value = lead & 0x1Fu;
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    value = lead & 0x0Fu;
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    value = lead & 0x07u;
    length = 4;
  } else {
    return 0;
  }
  for (int i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;  // the end of the text included
    value = (value << 6) | (p[i] & 0x3Fu);
  }
  if ((length == 3 && value < 0x800) || (length == 4 && (value < 0x10000 || value > 0x10FFFF))) return 0;
  if (value >= 0xD800 && value <= 0xDFFF) return 0;
  ioText = p + length;
  return value;
}

// "&#x" and the upper-case hexadecimal digits of iValue, without leading
// zeros, and ";".
void PutHexReference(Sink& ioSink, uint32_t iValue) {
  char digits[8];
  int n = 0;
  do {
    digits[n++] = "0123456789ABCDEF"[iValue & 0xF];
    iValue >>= 4;
  } while (iValue);
  char* at = ioSink.Room(12);
  *at++ = '&';
  *at++ = '#';
  *at++ = 'x';
  while (n) *at++ = digits[--n];
  *at++ = ';';
  ioSink.Advance(at);
}

// The bytes that end a run copied as it is: those of the class kEnd to kTab,
// and for kHigh every byte from 0x80 on.
enum class Stops { Text, Attr, AttrRefs };

#if defined(__SSE2__)
// Sixteen bits, one per byte of the block, set for the bytes that stop a run.
template <Stops S>
inline unsigned StopBits(__m128i iBlock) {
  __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(iBlock, _mm_setzero_si128()),
                               _mm_cmpeq_epi8(iBlock, _mm_set1_epi8('<')));
  stops = _mm_or_si128(stops, _mm_cmpeq_epi8(iBlock, _mm_set1_epi8('>')));
  stops = _mm_or_si128(stops, _mm_cmpeq_epi8(iBlock, _mm_set1_epi8('&')));
  stops = _mm_or_si128(stops, _mm_cmpeq_epi8(iBlock, _mm_set1_epi8('\r')));
  if (S != Stops::Text) {
    stops = _mm_or_si128(stops, _mm_cmpeq_epi8(iBlock, _mm_set1_epi8('"')));
    stops = _mm_or_si128(stops, _mm_cmpeq_epi8(iBlock, _mm_set1_epi8('\n')));
    stops = _mm_or_si128(stops, _mm_cmpeq_epi8(iBlock, _mm_set1_epi8('\t')));
  }
  unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(stops));
  if (S == Stops::AttrRefs) bits |= static_cast<unsigned>(_mm_movemask_epi8(iBlock));
  return bits;
}

// The number of bytes from iText on that are copied as they are. The text
// is read in aligned blocks of sixteen bytes, which never reach into a page
// past the one of its end; the bytes of the last block past the end are
// never used, but the address sanitizer would take their reading for an
// overflow.
template <Stops S>
__attribute__((no_sanitize("address"))) size_t RunLength(const unsigned char* iText) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(iText);
  const unsigned char* block = reinterpret_cast<const unsigned char*>(address & ~uintptr_t(15));
  unsigned bits = StopBits<S>(_mm_load_si128(reinterpret_cast<const __m128i*>(block))) >> (address & 15);
  if (bits) return static_cast<size_t>(__builtin_ctz(bits));
  for (;;) {
    block += 16;
    bits = StopBits<S>(_mm_load_si128(reinterpret_cast<const __m128i*>(block)));
    if (bits) return static_cast<size_t>(block - iText) + static_cast<size_t>(__builtin_ctz(bits));
  }
}
#else
template <Stops S>
size_t RunLength(const unsigned char* iText) {
  const unsigned char* table = S == Stops::Text ? kClasses.text : S == Stops::Attr ? kClasses.attr : kClasses.attrRefs;
  const unsigned char* p = iText;
  while (table[*p] == kCopy) ++p;
  return static_cast<size_t>(p - iText);
}
#endif

// Puts iText escaped by iClass; false (the sink then partly written) for a
// character beyond ASCII that libxml2 writes in a way of its own.
template <Stops S>
bool PutEscaped(Sink& ioSink, const xmlChar* iText) {
  const unsigned char* iClass = S == Stops::Text ? kClasses.text : S == Stops::Attr ? kClasses.attr : kClasses.attrRefs;
  const unsigned char* p = iText;
  for (;;) {
    if (const size_t run = RunLength<S>(p)) {
      ioSink.Put(reinterpret_cast<const char*>(p), run);
      p += run;
    }
    switch (iClass[*p]) {
      case kEnd: return true;
      case kLess: ioSink.Put("&lt;", 4); break;
      case kGreater: ioSink.Put("&gt;", 4); break;
      case kAmp: ioSink.Put("&amp;", 5); break;
      case kQuote: ioSink.Put("&quot;", 6); break;
      case kReturn: ioSink.Put("&#13;", 5); break;
      case kFeed: ioSink.Put("&#10;", 5); break;
      case kTab: ioSink.Put("&#9;", 4); break;
      case kHigh: {
        // Only characters XML can carry, and never U+FFFE or U+FFFF.
        const uint32_t value = NextCharacter(p);
        if (value == 0 || value == 0xFFFE || value == 0xFFFF) return false;
        PutHexReference(ioSink, value);
        continue;
      }
      default: return false;
    }
    ++p;
  }
}

// "prefix:name" or "name".
inline void PutName(Sink& ioSink, const xmlNs* iNs, const xmlChar* iName) {
  if (iNs && iNs->prefix) {
    ioSink.PutName(iNs->prefix);
    ioSink.Put(':');
  }
  ioSink.PutName(iName);
}

// The start tag of an element without its closing ">"; false when the
// element is left to libxml2.
bool PutStartTag(Sink& ioSink, const xmlNode* iElement) {
  if (!iElement->name) return false;
  ioSink.Put('<');
  PutName(ioSink, iElement->ns, iElement->name);
  for (const xmlNs* ns = iElement->nsDef; ns; ns = ns->next) {
    if (ns->type != XML_LOCAL_NAMESPACE || !ns->href) continue;
    const char* prefix = reinterpret_cast<const char*>(ns->prefix);
    if (prefix && std::strcmp(prefix, "xml") == 0) continue;
    // An address holding a quote is quoted otherwise.
    if (std::strpbrk(reinterpret_cast<const char*>(ns->href), "\"'")) return false;
    if (prefix) {
      ioSink.PutLiteral(" xmlns:");
      ioSink.PutName(ns->prefix);
    } else {
      ioSink.PutLiteral(" xmlns");
    }
    ioSink.PutLiteral("=\"");
    ioSink.PutName(ns->href);
    ioSink.Put('"');
  }
  for (const xmlAttr* attr = iElement->properties; attr; attr = attr->next) {
    if (attr->type != XML_ATTRIBUTE_NODE || !attr->name) return false;
    ioSink.Put(' ');
    PutName(ioSink, attr->ns, attr->name);
    ioSink.PutLiteral("=\"");
    // Characters beyond ASCII are written as references unless the document
    // names its encoding.
    const bool refs = !attr->doc || !attr->doc->encoding;
    for (const xmlNode* value = attr->children; value; value = value->next) {
      if (value->type != XML_TEXT_NODE) return false;
      if (value->content &&
          !(refs ? PutEscaped<Stops::AttrRefs>(ioSink, value->content) : PutEscaped<Stops::Attr>(ioSink, value->content)))
        return false;
    }
    ioSink.Put('"');
  }
  return true;
}

inline void PutEndTag(Sink& ioSink, const xmlNode* iElement) {
  ioSink.PutLiteral("</");
  PutName(ioSink, iElement->ns, iElement->name);
  ioSink.Put('>');
}

// A text as libxml2 writes it; false when it is left to libxml2.
inline bool PutText(Sink& ioSink, const xmlNode* iText) {
  if (iText->name == xmlStringTextNoenc) return false;
  return !iText->content || PutEscaped<Stops::Text>(ioSink, iText->content);
}

CATXMLCore::MarkupResult Walk(xmlNodePtr iRoot, Sink& ioSink) {
  using CATXMLCore::MarkupResult;
  if (iRoot->type == XML_TEXT_NODE) return PutText(ioSink, iRoot) ? MarkupResult::Written : MarkupResult::NotHandled;
  if (iRoot->type != XML_ELEMENT_NODE) return MarkupResult::NotHandled;
  xmlNodePtr cur = iRoot;
  xmlNodePtr parent = iRoot->parent;
  int depth = 0;
  for (;;) {
    if (cur->parent != parent) return MarkupResult::NotHandled;
    if (cur->type == XML_ELEMENT_NODE) {
      if (++depth > CATXMLCore::kMaxElementDepth) return MarkupResult::TooDeep;
      if (!PutStartTag(ioSink, cur)) return MarkupResult::NotHandled;
      if (cur->children) {
        ioSink.Put('>');
        parent = cur;
        cur = cur->children;
        continue;
      }
      ioSink.PutLiteral("/>");
      --depth;
    } else if (cur->type != XML_TEXT_NODE || !PutText(ioSink, cur)) {
      return MarkupResult::NotHandled;
    }
    // The next node in document order, closing the elements left.
    for (;;) {
      if (cur == iRoot) return MarkupResult::Written;
      if (cur->next) {
        cur = cur->next;
        break;
      }
      cur = parent;
      parent = cur->parent;
      PutEndTag(ioSink, cur);
      --depth;
    }
  }
}

}  // namespace

namespace CATXMLCore {

MarkupResult WriteMarkup(xmlNodePtr iNode, std::string& ioBytes) {
  // Set for the process, this writes every empty element as a pair of tags.
  if (!iNode || xmlSaveNoEmptyTags) return MarkupResult::NotHandled;
  Sink sink(ioBytes);
  const MarkupResult result = Walk(iNode, sink);
  sink.Finish(result == MarkupResult::Written);
  return result;
}

}  // namespace CATXMLCore

// ---- comparing two trees as they are written ----

namespace {

inline bool SameString(const xmlChar* iA, const xmlChar* iB) {
  if (iA == iB) return true;
  if (!iA || !iB) return false;
  return std::strcmp(reinterpret_cast<const char*>(iA), reinterpret_cast<const char*>(iB)) == 0;
}

// Characters beyond ASCII in attribute values are written as references in
// a document that does not name its encoding.
inline bool EncodingNamed(const xmlDoc* iDoc) { return iDoc && iDoc->encoding; }

// A namespace used by a name: its prefix (what is written) and its address.
inline bool SameNamespace(const xmlNs* iA, const xmlNs* iB) {
  if (!iA || !iB) return iA == iB;
  return SameString(iA->prefix, iB->prefix) && SameString(iA->href, iB->href);
}

// The namespace declarations of two elements, in order.
bool SameDeclarations(const xmlNs* iA, const xmlNs* iB) {
  for (; iA && iB; iA = iA->next, iB = iB->next)
    if (iA->type != iB->type || !SameString(iA->prefix, iB->prefix) || !SameString(iA->href, iB->href)) return false;
  return !iA && !iB;
}

// Two nodes without children of their own: texts (written escaped, or not
// for a text marked so), CDATA sections, comments and processing
// instructions. Entity references and other kinds are not compared.
bool SameLeaf(const xmlNode* iA, const xmlNode* iB) {
  if (iA->type != iB->type) return false;
  switch (iA->type) {
    case XML_TEXT_NODE:
    case XML_PI_NODE:
      return SameString(iA->name, iB->name) && SameString(iA->content, iB->content);
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
      return SameString(iA->content, iB->content);
    default:
      return false;
  }
}

// The start tags: name, declarations and attributes with their values.
bool SameStartTag(const xmlNode* iA, const xmlNode* iB) {
  if (!iA->name || !SameString(iA->name, iB->name) || !SameNamespace(iA->ns, iB->ns) ||
      !SameDeclarations(iA->nsDef, iB->nsDef))
    return false;
  const xmlAttr* a = iA->properties;
  const xmlAttr* b = iB->properties;
  for (; a && b; a = a->next, b = b->next) {
    if (a->type != XML_ATTRIBUTE_NODE || b->type != XML_ATTRIBUTE_NODE || !a->name || !SameString(a->name, b->name) ||
        !SameNamespace(a->ns, b->ns) || EncodingNamed(a->doc) != EncodingNamed(b->doc))
      return false;
    const xmlNode* va = a->children;
    const xmlNode* vb = b->children;
    for (; va && vb; va = va->next, vb = vb->next)
      if (va->type != XML_TEXT_NODE || !SameLeaf(va, vb)) return false;
    if (va || vb) return false;
  }
  return !a && !b;
}

}  // namespace

namespace CATXMLCore {

bool SameMarkup(const xmlNode* iNode, const xmlNode* iOther) {
  if (!iNode || !iOther) return false;
  if (EncodingNamed(iNode->doc) != EncodingNamed(iOther->doc)) return false;
  if (iNode->type != XML_ELEMENT_NODE) return iNode->type != XML_ATTRIBUTE_NODE && SameLeaf(iNode, iOther);
  if (iOther->type != XML_ELEMENT_NODE) return false;
  // Both trees in document order, step by step: the same step on each.
  const xmlNode* a = iNode;
  const xmlNode* b = iOther;
  const xmlNode* parentA = iNode->parent;
  const xmlNode* parentB = iOther->parent;
  int depth = 0;
  for (;;) {
    if (a->parent != parentA || b->parent != parentB || a->type != b->type) return false;
    if (a->type == XML_ELEMENT_NODE) {
      if (++depth > kMaxElementDepth || !SameStartTag(a, b)) return false;
      if (a->children || b->children) {
        if (!a->children || !b->children) return false;
        parentA = a;
        parentB = b;
        a = a->children;
        b = b->children;
        continue;
      }
      --depth;
    } else if (!SameLeaf(a, b)) {
      return false;
    }
    // The next node in document order, on both sides.
    for (;;) {
      if (a == iNode) return b == iOther;
      if (a->next || b->next) {
        if (!a->next || !b->next) return false;
        a = a->next;
        b = b->next;
        break;
      }
      a = parentA;
      b = parentB;
      if (!a || !b) return false;
      parentA = a->parent;
      parentB = b->parent;
      --depth;
    }
  }
}

}  // namespace CATXMLCore
