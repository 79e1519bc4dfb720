#ifndef KDNBoundingBox_h
#define KDNBoundingBox_h
// A render that draws nothing: it collects the vertices of every face that
// the representations draw into it and keeps their minimum and maximum per
// axis (single precision, in the primitives' own coordinates). Made on the
// stack for one measurement.
//
// A viewpoint in which no face was drawn has no box: GetBoundingBox then
// leaves the output empty (CATMathBox::IsEmpty), never a box of zeros.
// Indices of a face that point outside its vertex array are skipped.

#include "CATRender.h"

class CATMathBox;
class CATRep;
class CATSupport;
class CATViewpoint;

class KDNBoundingBox : public CATRender {
 public:
  explicit KDNBoundingBox(const CATSupport& Support);
  ~KDNBoundingBox() override;

  // Measures the representation (null: every representation of the
  // viewpoint) and writes the box; nothing for a null viewpoint or output.
  void GetBoundingBox(CATRep* pRep, CATViewpoint* pViewpoint, CATMathBox* pBoundingBox);

  void Draw(CATVizPtrList<CATViewpoint>& Viewpoints, int iInside, float iRatio) override;
  int IsDrawable(const CATGraphicAttributeSet& Attributes, int iInside, int iLevel) override;
  int IsDrawable(const CATGraphicAttributeSet& Attributes, const float* pBox, int iInside) override;
  void DrawRepresentation(CATRep& Rep, int iInside) override;
  void Draw3DFace(CAT3DFaceGP& Face) override;
  void Draw3DPlanarFace(CAT3DPlanarFaceGP& Face) override;
  void EndDraw(CATViewpoint& Viewpoint) override;

  void DrawRep(CATRep* pRep);
  void AddPoint(float* px, float* py, float* pz);

 private:
  void ResetRunning();

  float m_fResultLowX, m_fResultLowY, m_fResultLowZ;
  float m_fResultHighX, m_fResultHighY, m_fResultHighZ;
  CATRep* m_pRepToMeasure;  // not owned
  float m_fMaxX, m_fMaxY, m_fMaxZ;
  float m_fMinX, m_fMinY, m_fMinZ;
  bool m_bMeasured;  // whether the last viewpoint drawn gave a box
};

#endif
