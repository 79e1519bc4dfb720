// The editing of the PDM document as this program sees it: the user-interface
// library, which edits the document in CATIA, is not loaded here (it brings
// the session's application frame with it, which these tests stand in for).
// The document's windows are the tests' own; no active object is shown, so
// the document's container is found through the document itself.

#include "CATIDocumentEdit.h"
#include "CATPathElement.h"

class KDNTestDocumentEditOnDoc : public CATIDocumentEdit {
  CATDeclareClass;

 public:
  void Activate() override {}
  void Deactivate() override {}
  CATFrmWindow* CreateDefaultWindow(CATFrmEditor*) override { return nullptr; }
  void* MemoryDraw(void*) override { return nullptr; }
  CATPathElement GetActiveObject() override { return CATPathElement(); }
};

CATImplementClass(KDNTestDocumentEditOnDoc, DataExtension, CATBaseUnknown, KDNDoc);
CATImplementBOA(CATIDocumentEdit, KDNTestDocumentEditOnDoc);
