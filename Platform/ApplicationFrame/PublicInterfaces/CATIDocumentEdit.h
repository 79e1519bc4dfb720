#ifndef CATIDocumentEdit_h
#define CATIDocumentEdit_h
// How a document of a program's own type is edited: the program makes the
// document's windows itself. Offered by the document (an extension of the
// document's late type); the editor's CreateDefaultWindow calls it
// (CATFrmEditor.h).
//
// The layout tells the document when its editor becomes the editor of the
// current window (Activate, called once the window is current) and when it
// stops being it (Deactivate, called while the old window is still
// current); a change between two windows of one editor is none. A window
// that leaves the layout deactivates nobody: its editor may be ending.

#include "CATMacForIUnknown.h"

class CATFrmEditor;
class CATFrmWindow;
class CATPathElement;

extern const IID IID_CATIDocumentEdit;

class CATIDocumentEdit : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  // Makes the document's first window for the editor. The window must stand
  // in the current layout (windows made with an editor join it when they are
  // made, CATFrmNavigGraphicWindow.h); null when none could be made.
  virtual CATFrmWindow* CreateDefaultWindow(CATFrmEditor* iEditor) = 0;
  // An image of the document drawn in memory for an image request (nothing
  // in the stand-in asks for one); null when nothing is drawn.
  virtual void* MemoryDraw(void* iImageRequest) = 0;
  // The path of the editor's active object (empty when there is none).
  virtual CATPathElement GetActiveObject() = 0;
};

CATDeclareHandler(CATIDocumentEdit, CATBaseUnknown);

#endif
