#ifndef CATISPPProcessContainer_h
#define CATISPPProcessContainer_h
// The process container of a CATProcess document: the products and the
// resources the process uses.
//
// Stand-in rule: the root container of a CATProcess document offers it (no
// other document has one). The products and resources are the root products
// of the documents the process document links with the kinds
// "ProcessProduct" and "ProcessResource" (CATDocument::AddLink, kept by the
// file), in link order; a path that is not absolute is taken relative to the
// process document's folder, and a document that is not in the session is
// left out. Each list is new and belongs to the caller.

#include "CATListValCATBaseUnknown_var.h"
#include "CATMacForIUnknown.h"

extern const IID IID_CATISPPProcessContainer;

class CATISPPProcessContainer : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual CATListValCATBaseUnknown_var* GetAllProducts() = 0;
  virtual CATListValCATBaseUnknown_var* GetAllResources() = 0;
};

CATDeclareHandler(CATISPPProcessContainer, CATBaseUnknown);

#endif
