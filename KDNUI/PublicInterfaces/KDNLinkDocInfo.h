#ifndef KDNLinkDocInfo_h
#define KDNLinkDocInfo_h
// A linked CATIA document as the display of a document's CATIA links records
// it: the document, the product that stands for it (its root product) and
// whether the display opened the document itself for the check (only such
// documents are closed again by it).
//
// A plain value. The product handle holds a reference; the document pointer
// is neither owned nor counted, so copies share the document and destroying
// a record never touches it.

#include "CATIProduct.h"

class CATDocument;

class KDNLinkDocInfo {
 public:
  KDNLinkDocInfo(CATIProduct_var spIProduct, CATDocument* pDocument, unsigned char bDocumentOpened);
  KDNLinkDocInfo(const KDNLinkDocInfo& iOther);
  KDNLinkDocInfo& operator=(const KDNLinkDocInfo& iOther);
  ~KDNLinkDocInfo();

  // 1 when both records name the same document and products of the same
  // component (the flag takes no part), else 0.
  int operator==(const KDNLinkDocInfo& iOther) const;
  int operator!=(const KDNLinkDocInfo& iOther) const;

  CATIProduct_var m_spIProduct;
  CATDocument* m_pDocument;
  unsigned char m_bDocumentOpened;
};

#endif
