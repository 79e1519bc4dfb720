#ifndef CATFrmEditor_h
#define CATFrmEditor_h
// The editor of a document open in a window of the session.
//
// So far its document and the current editor. Until the application frame
// runs, the current editor is the one last made current with SetCurrentEditor
// (none at start).

#include "CATBaseUnknown.h"

class CATDocument;

class CATFrmEditor : public virtual CATBaseUnknown {
 public:
  // iDocument: the edited document (not owned).
  explicit CATFrmEditor(CATDocument* iDocument) : _document(iDocument) {}

  // The edited document; null when the editor has none.
  CATDocument* GetDocument() const { return _document; }

  // The editor of the active window; null when there is none.
  static CATFrmEditor* GetCurrentEditor() { return Current(); }
  static void SetCurrentEditor(CATFrmEditor* iEditor) { Current() = iEditor; }

 private:
  static CATFrmEditor*& Current() {
    static CATFrmEditor* s_current = nullptr;
    return s_current;
  }

  CATDocument* _document;
};

#endif
