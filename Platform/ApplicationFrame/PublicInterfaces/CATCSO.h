#ifndef CATCSO_h
#define CATCSO_h
// The current selection of an editor: the selected objects, in the order they
// were added. Every change (an object added or removed, a selection that held
// objects emptied) is published by the current layout (CATFrmLayout) as
// CSO_CHANGED, the selection passed as the publisher, so that
// what follows the selection (a command header's availability) can follow
// the user's clicks.

#include <unordered_set>

#include "CATBaseUnknown.h"
#include "CATEventSubscriberTypedefs.h"
#include "CATListValCATBaseUnknown_var.h"

class CATCSO : public CATBaseUnknown {
 public:
  CATCSO() = default;

  // The event the current layout publishes at every change of a selection.
  static CATCallbackEvent CSO_CHANGED();

  // Adds an object (a reference is held); an object already selected (the
  // same component) is not added twice. The test is a look-up, not a scan.
  // With iNotify 0 the change is not published yet: it goes out with the
  // next change made with iNotify 1 (so that a selection built element by
  // element is published once, when its last element is added).
  void AddElement(CATBaseUnknown* iObject, int iNotify = 1);
  void RemoveElement(CATBaseUnknown* iObject);
  // Empties the selection; iNotify as for AddElement.
  void Empty(int iNotify = 1);
  int GetSize() const { return _elements.Size(); }
  // The object at a position (1 to GetSize()); null outside.
  CATBaseUnknown* GetElement(int iPosition) const;

  // ---- walking the selection: the elements are path elements
  // (CATPathElement) when the selection was made in a window ----
  // Starts a walk at the first element.
  void InitElementList() { _next = 1; }
  // The next element of the walk (no reference added), null after the last.
  CATBaseUnknown* NextElement() { return _next >= 1 && _next <= _elements.Size() ? GetElement(_next++) : nullptr; }
  // ---- end ----

 private:
  // A change made now (bChanged) or earlier without notification is
  // published when iNotify is 1; with 0 it waits.
  void Publish(bool bChanged, int iNotify);

  CATListValCATBaseUnknown_var _elements;
  std::unordered_set<const CATBaseUnknown*> _components;  // the elements' components
  bool _unpublished = false;                              // a change made with iNotify 0
  // ---- walking the selection ----
  int _next = 1;
  // ---- end ----
};

#endif
