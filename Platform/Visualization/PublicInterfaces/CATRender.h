#ifndef CATRender_h
#define CATRender_h
// A render: what a representation draws itself into.
//
// Stand-in rules: the base render draws nothing. Draw visits every
// representation of every drawn viewpoint of the list (a viewpoint whose
// drawState is 0 is skipped) between BeginDraw and EndDraw; representations
// call the render's primitive operations. Derived renders replace what they
// need; the primitive operations of the base do nothing, and
// Draw3DPlanarFace hands the face to Draw3DFace.

#include "CAT3DFaceGP.h"
#include "CATGraphicAttributeSet.h"
#include "CATVizPtrList.h"

class CATRep;
class CATSupport;
class CATViewpoint;

class CATRender {
 public:
  explicit CATRender(const CATSupport& iSupport) : _support(&iSupport) {}
  CATRender(const CATRender&) = delete;
  CATRender& operator=(const CATRender&) = delete;
  virtual ~CATRender() = default;

  virtual void Draw(CATVizPtrList<CATViewpoint>& iViewpoints, int iInside, float iRatio);
  // Whether a primitive with these attributes is drawn (1) or not (0).
  virtual int IsDrawable(const CATGraphicAttributeSet& iAttributes, int iInside);
  virtual int IsDrawable(const CATGraphicAttributeSet& iAttributes, int iInside, int iLevel);
  virtual int IsDrawable(const CATGraphicAttributeSet& iAttributes, const float* iBox, int iInside);
  // Draws a representation (its DrawShading); the second form also hands back
  // the render's own data (none).
  virtual int DrawRepresentation(CATRep& iRep, int iInside, void*& oData);
  virtual void DrawRepresentation(CATRep& iRep, int iInside);
  virtual void Draw3DFace(CAT3DFaceGP& iFace) {}
  virtual void Draw3DPlanarFace(CAT3DPlanarFaceGP& iFace) { Draw3DFace(iFace); }
  virtual void Draw3DLine(const float* iPoints, int iNbPoints) {}
  virtual void BeginDraw(CATViewpoint& iViewpoint) { ++_beginCount; }
  virtual void EndDraw(CATViewpoint& iViewpoint) {}

  const CATSupport& GetSupport() const { return *_support; }
  // How often BeginDraw of the base ran.
  int GetBeginCount() const { return _beginCount; }

 private:
  const CATSupport* _support;
  int _beginCount = 0;
};

#endif
