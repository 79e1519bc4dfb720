#ifndef CATNavigBox_h
#define CATNavigBox_h
// The navigation box of a navigation window: the roots of the tree it shows,
// in the order they were added. Nothing is drawn: the roots are the state the
// host and the tests read. The box holds one reference on each root; an
// object is a root once at most.

#include "CATBaseUnknown.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATString.h"

class CATFrmEditor;
class CATNavigController;
class CATViewer;

class CATNavigBox {
 public:
  // iRoot: the first root (none when null).
  explicit CATNavigBox(CATBaseUnknown* iRoot = nullptr);
  // A box made under a dialog object (iParent), drawn in iViewer, for the
  // editor's objects; no root yet. The styles, sizes and the 2D viewpoint
  // are accepted as callers pass them. Made under a frame window it belongs
  // to that window's dialog tree (CATFrmWindow::AdoptChild), else to
  // whoever made it.
  CATNavigBox(CATBaseUnknown* iParent, const CATString& iName, CATFrmEditor* iEditor, int iGraphStyle,
              const CATString& iNavigStyle, int iWidth, int iHeight, CATViewer* iViewer, void* i2DViewpoint);

  CATBaseUnknown* GetParentObject() const { return _parent; }
  CATViewer* GetViewer() const { return _viewer; }
  // The overview of the graph: shown (1) or not (0, at start).
  void SetOverviewVisibility(int iShown) { _overview = iShown ? 1 : 0; }
  int GetOverviewVisibility() const { return _overview; }
  ~CATNavigBox();

  // A new list of the roots, in order (possibly empty, never null); it
  // belongs to the caller, who deletes it.
  CATListValCATBaseUnknown_var* GetAllRoots() const;
  // Appends a root; null, or an object already a root, is ignored.
  void AddRoot(CATBaseUnknown* iRoot);
  // Takes a root out (the same component); others keep their order.
  void RemoveRoot(CATBaseUnknown* iRoot);
  void RemoveAllRoots();

  // ---- the navigator (CATNavigController.h) ----
  // The box's controller, made with the box (never null).
  CATNavigController* GetController() const { return _controller; }
  // ---- end ----

 private:
  CATNavigBox(const CATNavigBox&) = delete;
  CATNavigBox& operator=(const CATNavigBox&) = delete;

  CATListValCATBaseUnknown_var _roots;
  CATBaseUnknown* _parent = nullptr;
  CATViewer* _viewer = nullptr;
  int _overview = 0;
  // ---- the navigator ----
  CATNavigController* _controller = nullptr;
  // ---- end ----
};

#endif
