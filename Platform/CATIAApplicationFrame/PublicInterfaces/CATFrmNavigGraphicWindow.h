#ifndef CATFrmNavigGraphicWindow_h
#define CATFrmNavigGraphicWindow_h
// A window that shows a tree of objects in its navigation box (late type
// "CATFrmNavigGraphicWindow", base "CATFrmWindow": programs extend it).
//
// Made with an editor while the application frame exists, the window joins
// the current layout at once and becomes its current window; the layout
// holds it (the creator keeps a plain pointer) until it is deleted
// (DeleteWindow) or its document leaves the session. Made without a layout,
// it belongs to its creator, who releases it. Its base name is the display
// name of the editor's document. Its viewer (GetViewer) is made with it and
// ends with it.

#include <memory>

#include "CATFrmWindow.h"
#include "CATString.h"

class CATNavigBox;
class CATViewer;

class CATFrmNavigGraphicWindow : public CATFrmWindow {
  CATDeclareClass;

 public:
  // iName: the window's name; iRoot: the first root of its tree (may be null);
  // the three styles are accepted as the callers pass them.
  CATFrmNavigGraphicWindow(const CATString& iName, CATBaseUnknown* iRoot, CATFrmEditor* iEditor, int iStyle1 = 0,
                           int iStyle2 = 0, int iStyle3 = -1);
  ~CATFrmNavigGraphicWindow() override;

  const CATString& GetName() const { return _name; }
  // The navigation box (made with the window, never null).
  CATNavigBox* GetNavigBox() const { return _navigBox; }

 private:
  CATString _name;
  CATNavigBox* _navigBox;
  std::unique_ptr<CATViewer> _viewer;
};

#endif
