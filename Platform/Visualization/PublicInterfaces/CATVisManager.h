#ifndef CATVisManager_h
#define CATVisManager_h
// The visualisation manager: which representation shows which object in
// which viewpoint, and the representation path of a selection path.
//
// Stand-in rules: the host or a test attaches representations to objects per
// viewpoint (Attach). GenerateRepPathFromPathElement gives, for the elements
// of the path from the root down, the representation attached to each in
// that viewpoint; it stops at the first element without one, so the path is
// empty when the root has none, and its last element is the leaf's
// representation only when every element of the path has one. A
// representation attached with AttachOnRebuild shows only after a CATModify
// was dispatched for its object (CATIModelEvents). Representations and
// viewpoints are not owned; Detach / Reset drop the entries.

#include <vector>

#include "CATBaseUnknown.h"
#include "CATVizPtrList.h"

class CATPathElement;
class CATRep;
class CATViewpoint;

// The representations of a path, root first.
class CATRepPath {
 public:
  int Size() const { return _reps.Size(); }
  CATRep* operator[](int iIndex) const { return _reps[iIndex]; }
  void AddChildElement(CATRep* iRep) { _reps.Append(iRep); }
  void Clear() { _reps.RemoveAll(); }

 private:
  CATVizPtrList<CATRep> _reps;
};

class CATVisManager {
 public:
  // The process's manager (never null unless a test switched it off).
  static CATVisManager* GetVisManager();
  // Test switch: GetVisManager answers null while off.
  static void SetAvailable(bool iAvailable);

  void Attach(CATBaseUnknown* iObject, CATViewpoint* iViewpoint, CATRep* iRep);
  void AttachOnRebuild(CATBaseUnknown* iObject, CATViewpoint* iViewpoint, CATRep* iRep);
  // Makes the representations waiting for the object's rebuild visible.
  void Rebuild(CATBaseUnknown* iObject);
  // Drops every entry.
  void Reset();
  // How often GenerateRepPathFromPathElement ran.
  int GetGenerateCount() const { return _generateCount; }

  HRESULT GenerateRepPathFromPathElement(CATPathElement& iPath, CATViewpoint* iViewpoint, CATRepPath& oRepPath,
                                         int iInteractiveContext, int iGenerativeAttribute, int iLast);

 private:
  struct Entry {
    CATBaseUnknown* object;
    CATViewpoint* viewpoint;
    CATRep* rep;
    bool waiting;
  };
  std::vector<Entry> _entries;
  int _generateCount = 0;
};

#endif
