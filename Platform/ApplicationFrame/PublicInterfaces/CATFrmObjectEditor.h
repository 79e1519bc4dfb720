#ifndef CATFrmObjectEditor_h
#define CATFrmObjectEditor_h
// The editor that a document of a program's own type makes for itself (its
// CATIEditor creates it with new).
//
// The frame owns it: when its document leaves the session (closed in the
// interactive session or removed), the editor's windows close, the current
// layout publishes CATFrmEditor::EDITOR_CLOSE_ENDED for it, and the frame
// releases it; the program only keeps a plain pointer until that event. The
// object modeler's own documents have their default editor, which closes the
// same way when its document leaves the session (its windows close, then
// EDITOR_CLOSE_ENDED) but lives on as long as its document.

#include "CATFrmEditor.h"

class CATFrmObjectEditor : public CATFrmEditor {
  CATDeclareClass;

 public:
  explicit CATFrmObjectEditor(CATDocument* iDocument);
  ~CATFrmObjectEditor() override;
};

#endif
