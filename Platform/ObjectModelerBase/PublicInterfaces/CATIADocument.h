#ifndef CATIADocument_h
#define CATIADocument_h
// The automation view of a document: save it, and ask whether it is saved.

#include "CATMacForIUnknown.h"

// The automation boolean: -1 true, 0 false.
typedef short CAT_VARIANT_BOOL;

extern const IID IID_CATIADocument;

class CATIADocument : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Saves the document to its storage name (as CATDocumentServices::Save).
  virtual HRESULT Save() = 0;
  // -1 when the document has no unsaved changes, else 0.
  virtual HRESULT get_Saved(CAT_VARIANT_BOOL& oSaved) = 0;
};

CATDeclareHandler(CATIADocument, CATBaseUnknown);

#endif
