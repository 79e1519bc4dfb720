#ifndef CATIADocument_h
#define CATIADocument_h
// The automation view of a document: save it, ask whether it is saved, and
// its full name (the storage name: folder and file name).

#include "CATMacForIUnknown.h"

// The automation boolean: -1 true, 0 false.
typedef short CAT_VARIANT_BOOL;
// An automation string: a new UTF-16 buffer its receiver frees with
// CATFreeString (CATAutomationTypes.h).
typedef char16_t* CATBSTR;

extern const IID IID_CATIADocument;

class CATIADocument : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Saves the document to its storage name (as CATDocumentServices::Save).
  virtual HRESULT Save() = 0;
  // -1 when the document has no unsaved changes, else 0.
  virtual HRESULT get_Saved(CAT_VARIANT_BOOL& oSaved) = 0;
  // The document's storage name, as a new string.
  virtual HRESULT get_FullName(CATBSTR& oFullName) = 0;
};

CATDeclareHandler(CATIADocument, CATBaseUnknown);

#endif
