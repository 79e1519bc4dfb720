#ifndef CATIExternalLink_h
#define CATIExternalLink_h
// One external link of a document (CATIExternalLinks). Its type object comes
// through CATIExternalLinkType (InteractiveInterfaces); the path of the
// document it points to through CATExternalLinkObject.

#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

extern const IID IID_CATIExternalLink;

class CATIExternalLink : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The link's status: 0 for a link that is not in use (skipped by readers),
  // 1 otherwise.
  virtual HRESULT GetStatus(int& oStatus) = 0;
  // ---- the stand-in's own reads (CATExternalLinkObject and the link type
  // use them) ----
  // The kind as the document keeps it ("Product", "Design", ...; several
  // kinds joined by "+").
  virtual CATUnicodeString GetKind() = 0;
  // The full path of the pointed document (a relative path is taken against
  // the folder of the linking document's file); E_FAIL when it cannot be told.
  virtual HRESULT GetPointedPath(CATUnicodeString& oPath) = 0;
};

CATDeclareHandler(CATIExternalLink, CATBaseUnknown);

#endif
