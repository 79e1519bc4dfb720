#ifndef CATIDocumentEdit_h
#define CATIDocumentEdit_h
// How a document of a program's own type is edited: the program makes the
// document's windows itself. Offered by the document (an extension of the
// document's late type); the editor's CreateDefaultWindow calls it
// (CATFrmEditor.h).

#include "CATMacForIUnknown.h"

class CATFrmEditor;
class CATFrmWindow;
class CATPathElement;

extern const IID IID_CATIDocumentEdit;

class CATIDocumentEdit : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Makes the document's first window for the editor. The window must stand
  // in the current layout (windows made with an editor join it when they are
  // made, CATFrmNavigGraphicWindow.h); null when none could be made.
  virtual CATFrmWindow* CreateDefaultWindow(CATFrmEditor* iEditor) = 0;
  // The path of the editor's active object (empty when there is none).
  virtual CATPathElement GetActiveObject() = 0;
};

CATDeclareHandler(CATIDocumentEdit, CATBaseUnknown);

#endif
