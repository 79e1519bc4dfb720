#ifndef CATIExternalLinks_h
#define CATIExternalLinks_h
// The external links of a document: one link object (CATIExternalLink) per
// link the document keeps (CATDocument::ListLinks), in that order.

#include "CATListValCATBaseUnknown_var.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATIExternalLinks;

class CATIExternalLinks : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Replaces the list's content with the document's links.
  virtual HRESULT ListLinks(CATListValCATBaseUnknown_var& oLinks) = 0;
};

CATDeclareHandler(CATIExternalLinks, CATBaseUnknown);

#endif
