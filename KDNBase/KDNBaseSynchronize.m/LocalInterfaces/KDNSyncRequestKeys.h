#ifndef KDNSyncRequestKeys_h
#define KDNSyncRequestKeys_h
// The keys a synchronise-part request names, noted while the request is
// written, so that the reply check looks an item up by its key instead of
// reading its own request back into a document.
//
// While a Scope is open on the thread, the node writer notes every "pdmNode"
// element it writes, with the key it wrote into it. Sealed with the text
// written, the keys answer for that text alone, and only when every
// "pdmNode" element of the text is one the writer noted (a template or
// another writer that put one in leaves the check to read the request) and
// every key reads back as it was written (one with control characters the
// parser would change does not). The text is kept as the
// request's own shared copy: telling it from another costs no comparison of
// its characters when it is the same.
//
// The scope also keeps the CATIA properties block last written for a
// product: the main node and the referenced file of a part are the same
// product, and its block, read and written once, goes into both places.

#include <cstddef>
#include <string>
#include <unordered_set>

#include "CATUnicodeString.h"

class CATBaseUnknown;

class KDNSyncRequestKeys {
 public:
  class Scope {
   public:
    explicit Scope(KDNSyncRequestKeys& ioKeys);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    KDNSyncRequestKeys* m_pOuter;
  };

  // The node writer's note of one "pdmNode" element and the key it holds.
  static void NoteNode(const CATUnicodeString& usKey);

  // The CATIA properties block of the product (enclosed in "psnNode") as it
  // was written earlier in the request being written; false outside a scope
  // and for a product whose block was not written in it.
  static bool WrittenCatiaProperties(const CATBaseUnknown* pProduct, CATUnicodeString* pusBlock);
  static void NoteCatiaProperties(const CATBaseUnknown* pProduct, const CATUnicodeString& usBlock);

  // The request written while the scope was open.
  void Seal(const CATUnicodeString& usRequest);
  // Whether the keys are those of usRequest (see above).
  bool Answer(const CATUnicodeString& usRequest) const;
  bool Names(const CATUnicodeString& usKey) const { return m_Keys.count(usKey.ConvertToStdString()) > 0; }

 private:
  static size_t NodeElements(const std::u16string& iText);

  std::unordered_set<std::string> m_Keys;
  size_t m_iNodes = 0;
  bool m_bExact = true, m_bSealed = false;
  CATUnicodeString m_usRequest;
  // Held as a pointer only: the request's writer holds the product.
  const CATBaseUnknown* m_pPropertiesProduct = nullptr;
  CATUnicodeString m_usProperties;
};

#endif
