#ifndef CATViewpoint_h
#define CATViewpoint_h
// A viewpoint of a viewer and the representations it shows (not owned).
//
// Stand-in rule: the public member drawState tells whether the viewpoint is
// drawn at all (0: not drawn; renders skip it). New viewpoints are drawn.

#include "CATBaseUnknown.h"
#include "CATMetaClass.h"
#include "CATVizPtrList.h"

class CATRep;

class CATViewpoint : public CATBaseUnknown {
  CATDeclareClass;

 public:
  CATViewpoint() = default;
  CATVizPtrList<CATRep>& GetRepList() { return _reps; }
  void AddRep(CATRep& iRep) { _reps.Append(&iRep); }

  int drawState = 1;

 private:
  CATVizPtrList<CATRep> _reps;
};

class CAT3DViewpoint : public CATViewpoint {
  CATDeclareClass;

 public:
  CAT3DViewpoint() = default;
};

class CAT2DViewpoint : public CATViewpoint {
  CATDeclareClass;

 public:
  CAT2DViewpoint() = default;
};

#endif
