#ifndef CATExternalLinkObject_h
#define CATExternalLinkObject_h
// A view of an external link (CATIExternalLink) that tells the path of the
// document it points to; and the broken-link reset of a document.
//
// The reset and the identifiers of the link interfaces are exported under
// plain names (CATResetDocumentBrokenLinks, IID_CATIExternalLinks,
// IID_CATIExternalLink, IID_CATIPointedSymbols), so that a program can bind
// them at run time.

#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATDocument;
class CATIExternalLink;

class CATExternalLinkObject {
 public:
  // iLink: the link (a reference is held while the object lives).
  explicit CATExternalLinkObject(CATIExternalLink* iLink);
  virtual ~CATExternalLinkObject();

  // The full path of the pointed document. Throws a CATError (as
  // CATError::ThrowSmartPtr) when it cannot be told.
  CATUnicodeString GetPointedDocPathName();

  // ---- test switches of the stand-in, per document and link position (1 to
  // the number of links) ----
  // The status the link reports (1 unless set).
  static void SetLinkStatus(const CATDocument* iDocument, int iPosition, int iStatus);
  // The link's pointed path cannot be told.
  static void SetPathUnknown(const CATDocument* iDocument, int iPosition);
  static void ResetTestSwitches();
  // How often CATResetDocumentBrokenLinks ran on the document.
  static int GetResetCount(const CATDocument* iDocument);

 private:
  CATExternalLinkObject(const CATExternalLinkObject&) = delete;
  CATExternalLinkObject& operator=(const CATExternalLinkObject&) = delete;
  CATIExternalLink* _link;
};

// Resets the broken links of a document (given as its base object): records
// the call; E_FAIL for a null object or one that is no document.
extern "C" HRESULT CATResetDocumentBrokenLinks(IUnknown* iDocument);

#endif
