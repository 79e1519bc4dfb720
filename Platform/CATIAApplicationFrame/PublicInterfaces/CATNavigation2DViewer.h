#ifndef CATNavigation2DViewer_h
#define CATNavigation2DViewer_h
// The 2D viewer a navigation box draws its graph in. Nothing is drawn: the
// viewer keeps what it was made with. Made under a frame window, it belongs
// to that window's dialog tree (CATFrmWindow::AdoptChild) and ends with it;
// under any other parent it belongs to whoever made it.

#include "CATString.h"
#include "CATViewer.h"

class CATBaseUnknown;

class CATNavigation2DViewer : public CATViewer {
 public:
  // iParent: the dialog object it is made under; iStyle, iLast: accepted as
  // callers pass them.
  CATNavigation2DViewer(CATBaseUnknown* iParent, const CATString& iName, unsigned long iStyle, int iWidth, int iHeight,
                        int iLast = 0);
  ~CATNavigation2DViewer() override;

  CATBaseUnknown* GetParentObject() const { return _parent; }
  const CATString& GetName() const { return _name; }
  int GetWidth() const { return _width; }
  int GetHeight() const { return _height; }

 private:
  CATBaseUnknown* _parent;
  CATString _name;
  int _width;
  int _height;
};

#endif
