#ifndef CATApplicationFrame_h
#define CATApplicationFrame_h
// The application frame: the main window of an interactive session, which
// session-wide extensions are attached to (late type "CATApplicationFrame").
//
// GetFrame hands out the frame of the running session, or null while the
// session runs without a user interface (batch mode). The host, or a test,
// makes the frame with CreateFrame (interactive mode) and ends it with
// DeleteFrame; with the frame comes its window layout (CATFrmLayout) and,
// when the dialog toolkit is loaded, the application window
// (GetApplicationDocument), the parent of every dialog and message box of the
// session, ended with the frame together with the dialogs still under it.

#include "CATBaseUnknown.h"
#include "CATMetaClass.h"

class CATDlgDocument;
class CATFrmLayout;

class CATApplicationFrame : public CATBaseUnknown {
  CATDeclareClass;

 public:
  // The frame of the session (no reference added); null in batch mode.
  static CATApplicationFrame* GetFrame();

  // Makes the frame and its empty layout (once; later calls hand out the same
  // frame).
  static CATApplicationFrame* CreateFrame();
  // Closes every window and ends the frame (back to batch mode).
  static void DeleteFrame();

  // The frame's window layout (never null while the frame lives).
  CATFrmLayout* GetLayout() const { return _layout; }

  // The application window (no reference added); null without the dialog
  // toolkit.
  CATDlgDocument* GetApplicationDocument() const { return _applicationDocument; }

  // ---- used by the dialog toolkit when it is loaded: how the application
  // window is made and ended ----
  typedef CATDlgDocument* (*ApplicationDocumentMaker)();
  typedef void (*ApplicationDocumentEnder)(CATDlgDocument* iDocument);
  static void SetApplicationDocumentFunctions(ApplicationDocumentMaker iMake, ApplicationDocumentEnder iEnd);

 protected:
  CATApplicationFrame();
  ~CATApplicationFrame() override;

 private:
  CATFrmLayout* _layout = nullptr;
  CATDlgDocument* _applicationDocument = nullptr;
};

#endif
