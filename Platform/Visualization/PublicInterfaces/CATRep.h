#ifndef CATRep_h
#define CATRep_h
// Representations: what a viewpoint shows of the model.
//
// Stand-in rules:
// - A representation is either a bag (CAT3DBagRep, CAT2DBagRep), which holds
//   child representations (not owned) and draws nothing itself, or a surfacic
//   representation (CATSurfacicRep), which holds faces and lines and draws
//   them into a render with DrawShading: each face through the render's
//   Draw3DFace or Draw3DPlanarFace, each line through Draw3DLine.
// - Two states decide whether a render visits a representation: IsInvalid
//   (its graphic data wait for a rebuild; a render revalidates it with
//   SetValid(1) before drawing) and IsHidden (a hidden representation is not
//   drawn). New representations are valid and shown.
// - Kinds are told with IsAKindOf: "CATRep", "CAT3DRep", "CAT3DBagRep",
//   "CAT2DBagRep", "CATSurfacicRep".

#include <memory>
#include <vector>

#include "CAT3DFaceGP.h"
#include "CATBaseUnknown.h"
#include "CATMetaClass.h"
#include "CATVizPtrList.h"

class CATRender;

class CATRep : public CATBaseUnknown {
  CATDeclareClass;

 public:
  CATRep() = default;
  // The state queries and their set operation (see above).
  virtual int IsInvalid() const { return _invalid; }
  virtual void SetValid(int iValid) { _invalid = iValid ? 0 : 1; }
  virtual int IsHidden() const { return _hidden; }
  void SetInvalid() { _invalid = 1; }
  void SetHidden(int iHidden) { _hidden = iHidden ? 1 : 0; }
  // Draws the representation into the render (nothing for a bag).
  virtual void DrawShading(CATRender& iRender, int iInside);
  // A bag's children; null for other representations.
  virtual CATVizPtrList<CATRep>* GetChildren() { return nullptr; }

 private:
  int _invalid = 0;
  int _hidden = 0;
};

class CAT3DRep : public CATRep {
  CATDeclareClass;

 public:
  CAT3DRep() = default;
};

class CAT3DBagRep : public CAT3DRep {
  CATDeclareClass;

 public:
  CAT3DBagRep() = default;
  void AddChild(CATRep& iChild) { _children.Append(&iChild); }
  CATVizPtrList<CATRep>* GetChildren() override { return &_children; }

 private:
  CATVizPtrList<CATRep> _children;
};

class CAT2DBagRep : public CATRep {
  CATDeclareClass;

 public:
  CAT2DBagRep() = default;
  void AddChild(CATRep& iChild) { _children.Append(&iChild); }
  CATVizPtrList<CATRep>* GetChildren() override { return &_children; }

 private:
  CATVizPtrList<CATRep> _children;
};

// A representation of faces and lines (lines give no face to a render).
class CATSurfacicRep : public CAT3DRep {
  CATDeclareClass;

 public:
  CATSurfacicRep() = default;
  // A face with the vertices (x, y, z each) as one triangle fan, kept by the
  // representation; planar faces go to the render as planar faces.
  CAT3DFaceGP& AddFace(const std::vector<float>& iVertices, bool iPlanar = false);
  // A line through the points (drawn with Draw3DLine).
  void AddLine(const std::vector<float>& iPoints);
  void DrawShading(CATRender& iRender, int iInside) override;

 private:
  std::vector<std::unique_ptr<CAT3DFaceGP>> _faces;
  std::vector<bool> _planar;
  std::vector<std::vector<float>> _lines;
};

#endif
