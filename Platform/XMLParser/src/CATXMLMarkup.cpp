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

inline const char* C(const xmlChar* iText) { return reinterpret_cast<const char*>(iText); }

inline void Append(std::string& ioBytes, const char* iText) { ioBytes.append(iText, std::strlen(iText)); }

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
void AppendHexReference(std::string& ioBytes, uint32_t iValue) {
  char digits[8];
  int n = 0;
  do {
    digits[n++] = "0123456789ABCDEF"[iValue & 0xF];
    iValue >>= 4;
  } while (iValue);
  char text[16] = {'&', '#', 'x'};
  int length = 3;
  while (n) text[length++] = digits[--n];
  text[length++] = ';';
  ioBytes.append(text, static_cast<size_t>(length));
}

// Appends iText escaped by iClass; false (ioBytes then partly written) for a
// character beyond ASCII that libxml2 writes in a way of its own.
bool AppendEscaped(std::string& ioBytes, const xmlChar* iText, const unsigned char* iClass) {
  const unsigned char* p = iText;
  const unsigned char* run = p;
  for (;;) {
    unsigned char kind;
    while ((kind = iClass[*p]) == kCopy) ++p;
    if (p != run) ioBytes.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
    switch (kind) {
      case kEnd: return true;
      case kLess: ioBytes.append("&lt;", 4); break;
      case kGreater: ioBytes.append("&gt;", 4); break;
      case kAmp: ioBytes.append("&amp;", 5); break;
      case kQuote: ioBytes.append("&quot;", 6); break;
      case kReturn: ioBytes.append("&#13;", 5); break;
      case kFeed: ioBytes.append("&#10;", 5); break;
      case kTab: ioBytes.append("&#9;", 4); break;
      case kHigh: {
        // Only characters XML can carry, and never U+FFFE or U+FFFF.
        const uint32_t value = NextCharacter(p);
        if (value == 0 || value == 0xFFFE || value == 0xFFFF) return false;
        AppendHexReference(ioBytes, value);
        run = p;
        continue;
      }
      default: return false;
    }
    run = ++p;
  }
}

// "prefix:name" or "name".
inline void AppendName(std::string& ioBytes, const xmlNs* iNs, const xmlChar* iName) {
  if (iNs && iNs->prefix) {
    Append(ioBytes, C(iNs->prefix));
    ioBytes += ':';
  }
  Append(ioBytes, C(iName));
}

// The start tag of an element without its closing ">"; false when the
// element is left to libxml2.
bool AppendStartTag(std::string& ioBytes, const xmlNode* iElement) {
  if (!iElement->name) return false;
  ioBytes += '<';
  AppendName(ioBytes, iElement->ns, iElement->name);
  for (const xmlNs* ns = iElement->nsDef; ns; ns = ns->next) {
    if (ns->type != XML_LOCAL_NAMESPACE || !ns->href) continue;
    if (ns->prefix && std::strcmp(C(ns->prefix), "xml") == 0) continue;
    // An address holding a quote is quoted otherwise.
    if (std::strpbrk(C(ns->href), "\"'")) return false;
    if (ns->prefix) {
      ioBytes.append(" xmlns:", 7);
      Append(ioBytes, C(ns->prefix));
    } else {
      ioBytes.append(" xmlns", 6);
    }
    ioBytes.append("=\"", 2);
    Append(ioBytes, C(ns->href));
    ioBytes += '"';
  }
  for (const xmlAttr* attr = iElement->properties; attr; attr = attr->next) {
    if (attr->type != XML_ATTRIBUTE_NODE || !attr->name) return false;
    ioBytes += ' ';
    AppendName(ioBytes, attr->ns, attr->name);
    ioBytes.append("=\"", 2);
    // Characters beyond ASCII are written as references unless the document
    // names its encoding.
    const unsigned char* classes =
        !attr->doc || !attr->doc->encoding ? kClasses.attrRefs : kClasses.attr;
    for (const xmlNode* value = attr->children; value; value = value->next) {
      if (value->type != XML_TEXT_NODE) return false;
      if (value->content && !AppendEscaped(ioBytes, value->content, classes)) return false;
    }
    ioBytes += '"';
  }
  return true;
}

inline void AppendEndTag(std::string& ioBytes, const xmlNode* iElement) {
  ioBytes.append("</", 2);
  AppendName(ioBytes, iElement->ns, iElement->name);
  ioBytes += '>';
}

// A text as libxml2 writes it; false when it is left to libxml2.
inline bool AppendText(std::string& ioBytes, const xmlNode* iText) {
  if (iText->name == xmlStringTextNoenc) return false;
  return !iText->content || AppendEscaped(ioBytes, iText->content, kClasses.text);
}

CATXMLCore::MarkupResult Walk(xmlNodePtr iRoot, std::string& ioBytes) {
  using CATXMLCore::MarkupResult;
  if (iRoot->type == XML_TEXT_NODE) return AppendText(ioBytes, iRoot) ? MarkupResult::Written : MarkupResult::NotHandled;
  if (iRoot->type != XML_ELEMENT_NODE) return MarkupResult::NotHandled;
  xmlNodePtr cur = iRoot;
  xmlNodePtr parent = iRoot->parent;
  int depth = 0;
  for (;;) {
    if (cur->parent != parent) return MarkupResult::NotHandled;
    if (cur->type == XML_ELEMENT_NODE) {
      if (++depth > CATXMLCore::kMaxElementDepth) return MarkupResult::TooDeep;
      if (!AppendStartTag(ioBytes, cur)) return MarkupResult::NotHandled;
      if (cur->children) {
        ioBytes += '>';
        parent = cur;
        cur = cur->children;
        continue;
      }
      ioBytes.append("/>", 2);
      --depth;
    } else if (cur->type != XML_TEXT_NODE || !AppendText(ioBytes, cur)) {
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
      AppendEndTag(ioBytes, cur);
      --depth;
    }
  }
}

}  // namespace

namespace CATXMLCore {

MarkupResult WriteMarkup(xmlNodePtr iNode, std::string& ioBytes) {
  // Set for the process, this writes every empty element as a pair of tags.
  if (!iNode || xmlSaveNoEmptyTags) return MarkupResult::NotHandled;
  const size_t start = ioBytes.size();
  const MarkupResult result = Walk(iNode, ioBytes);
  if (result != MarkupResult::Written) ioBytes.resize(start);
  return result;
}

}  // namespace CATXMLCore
