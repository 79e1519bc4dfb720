#ifndef CATSO_h
#define CATSO_h
// A set of objects of an editor: for the highlighted set (CATHSO) and the
// preselected set (CATPSO), the path elements (CATPathElement) of the objects,
// in the order they were added. The set holds one reference on each element;
// an element already in the set is not added twice (the same path element;
// two path elements of one object are two elements). Nothing is drawn: the
// sets are the state the host and the tests read.

#include "CATBaseUnknown.h"
#include "CATListValCATBaseUnknown_var.h"

class CATSO : public CATBaseUnknown {
 public:
  CATSO() = default;

  // Adds an element (a reference is held); null is ignored.
  void AddElement(CATBaseUnknown* iElement);
  void RemoveElement(CATBaseUnknown* iElement);
  // Takes every element out.
  void Empty();
  int GetSize() const { return _elements.Size(); }
  // The element at a position (1 to GetSize(); no reference added); null
  // outside.
  CATBaseUnknown* GetElement(int iPosition) const;

 private:
  CATListValCATBaseUnknown_var _elements;
};

#endif
