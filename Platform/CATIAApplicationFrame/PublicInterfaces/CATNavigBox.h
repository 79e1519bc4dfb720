#ifndef CATNavigBox_h
#define CATNavigBox_h
// The navigation box of a navigation window: the roots of the tree it shows,
// in the order they were added. Nothing is drawn: the roots are the state the
// host and the tests read. The box holds one reference on each root; an
// object is a root once at most.

#include "CATBaseUnknown.h"
#include "CATListValCATBaseUnknown_var.h"

class CATNavigController;

class CATNavigBox {
 public:
  // iRoot: the first root (none when null).
  explicit CATNavigBox(CATBaseUnknown* iRoot = nullptr);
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
  // ---- the navigator ----
  CATNavigController* _controller = nullptr;
  // ---- end ----
};

#endif
