// The bounding-box render.

#include "KDNBoundingBox.h"

#include <cfloat>

#include "CATMathBox.h"
#include "CATRep.h"
#include "CATViewpoint.h"
#include "KDNDebugUtil.h"

// Measures the box around a representation by drawing it into a render that collects face vertices
// instead of painting them. GetBoundingBox calls Draw, which walks the representation tree through
// DrawRep; DrawShading is given this render, whose Draw3DFace passes points to AddPoint. AddPoint
// widens the running limits, and EndDraw copies them to the result and resets them for the next
// viewpoint.
KDNBoundingBox::KDNBoundingBox(const CATSupport& Support)
    : CATRender(Support),
      m_fResultLowX(0),
      m_fResultLowY(0),
      m_fResultLowZ(0),
      m_fResultHighX(0),
      m_fResultHighY(0),
      m_fResultHighZ(0),
      m_pRepToMeasure(NULL),
      m_bMeasured(false) {
  ResetRunning();
}

KDNBoundingBox::~KDNBoundingBox() { m_pRepToMeasure = NULL; }

// The limits start crossed over, the highest at -FLT_MAX and the lowest at FLT_MAX, so the first
// point replaces both; EndDraw also recognises by these values that no point came.
void KDNBoundingBox::ResetRunning() {
  m_fMaxX = m_fMaxY = m_fMaxZ = -FLT_MAX;
  m_fMinX = m_fMinY = m_fMinZ = FLT_MAX;
}

void KDNBoundingBox::GetBoundingBox(CATRep* pRep, CATViewpoint* pViewpoint, CATMathBox* pBoundingBox) {
  KDN_DEBUG_SCOPE("KDNBoundingBox::GetBoundingBox");
  if (pViewpoint == NULL || pBoundingBox == NULL) return;
  m_pRepToMeasure = pRep;
  // Cleared first, since Draw skips a viewpoint that is not a CAT3DViewpoint or has drawState 0,
  // and the result of an earlier call would otherwise be returned.
  m_bMeasured = false;
  CATVizPtrList<CATViewpoint> Viewpoints;
  Viewpoints.Append(pViewpoint);
  Draw(Viewpoints, 1, 0.0f);
  if (!m_bMeasured) {
    pBoundingBox->SetToEmpty();
    return;
  }
  pBoundingBox->SetExtremities(m_fResultLowX, m_fResultHighX, m_fResultLowY, m_fResultHighY, m_fResultLowZ,
                               m_fResultHighZ);
}

void KDNBoundingBox::Draw(CATVizPtrList<CATViewpoint>& Viewpoints, int iInside, float iRatio) {
  KDN_DEBUG_SCOPE("KDNBoundingBox::Draw");
  for (int i = 0; i < Viewpoints.Size(); ++i) {
    CATViewpoint* pViewpoint = Viewpoints[i];
    if (pViewpoint == NULL || !pViewpoint->IsAKindOf("CAT3DViewpoint") || pViewpoint->drawState == 0) continue;
    CATRender::BeginDraw(*pViewpoint);
    // Without a representation given to measure, the render takes what the viewpoint lists.
    if (m_pRepToMeasure != NULL) {
      DrawRep(m_pRepToMeasure);
    } else {
      CATVizPtrList<CATRep>& Reps = pViewpoint->GetRepList();
      for (int r = 0; r < Reps.Size(); ++r) DrawRep(Reps[r]);
    }
    EndDraw(*pViewpoint);
  }
}

int KDNBoundingBox::IsDrawable(const CATGraphicAttributeSet&, int, int) { return static_cast<int>(0x80004001); }
int KDNBoundingBox::IsDrawable(const CATGraphicAttributeSet&, const float*, int) {
  return static_cast<int>(0x80004001);
}

void KDNBoundingBox::DrawRepresentation(CATRep&, int) { KDN_DEBUG_SCOPE("KDNBoundingBox::DrawRepresentation"); }

void KDNBoundingBox::DrawRep(CATRep* pRep) {
  if (pRep == NULL) return;
  if (pRep->IsInvalid()) pRep->SetValid(1);
  if (pRep->IsHidden()) return;
  // A bag is measured through its children, so a hidden child is left out while its siblings
  // count.
  if (pRep->IsAKindOf("CAT3DBagRep") || pRep->IsAKindOf("CAT2DBagRep")) {
    CATVizPtrList<CATRep>* pChildren = pRep->GetChildren();
    if (pChildren == NULL) return;
    for (int i = 0; i < pChildren->Size(); ++i) DrawRep((*pChildren)[i]);
    return;
  }
  pRep->DrawShading(*this, 1);
}

void KDNBoundingBox::Draw3DFace(CAT3DFaceGP& Face) {
  int type = 0, nbVertices = 0, nbNormals = 0, nbTriangles = 0, nbStrips = 0, nbFans = 0;
  const float* pVertices = NULL;
  const float* pNormals = NULL;
  const int *pTriangles = NULL, *pStrips = NULL, *pPerStrip = NULL, *pFans = NULL, *pPerFan = NULL;
  Face.Get(&type, &pVertices, &nbVertices, &pNormals, &nbNormals, &pTriangles, &nbTriangles, &pStrips, &nbStrips,
           &pPerStrip, &pFans, &nbFans, &pPerFan);
  if (pVertices == NULL || nbVertices <= 0) return;
  // An index names a vertex only when its x, y and z lie in the array.
  auto AddAt = [&](int index) {
    // The index is the place of x in the float array, and nbVertices counts floats, not points:
    // with 9 floats the points start at 0, 3 and 6, and 7 is refused because z would lie at 9.
    if (index < 0 || index > nbVertices - 3) return;
    float x = pVertices[index], y = pVertices[index + 1], z = pVertices[index + 2];
    AddPoint(&x, &y, &z);
  };
  for (int i = 0; i + 2 < nbVertices; i += 3) AddAt(i);
  if (pTriangles != NULL)
    for (int i = 0; i < 3 * nbTriangles; ++i) AddAt(pTriangles[i]);
  // The strips lie one after the other in pStrips: lengths 4 and 5 give 9 indices to read.
  if (pStrips != NULL && pPerStrip != NULL) {
    int total = 0;
    for (int s = 0; s < nbStrips; ++s) total += pPerStrip[s];
    for (int i = 0; i < total; ++i) AddAt(pStrips[i]);
  }
  if (pFans != NULL && pPerFan != NULL) {
    int total = 0;
    for (int f = 0; f < nbFans; ++f) total += pPerFan[f];
    for (int i = 0; i < total; ++i) AddAt(pFans[i]);
  }
}

void KDNBoundingBox::Draw3DPlanarFace(CAT3DPlanarFaceGP& Face) { Draw3DFace(Face); }

void KDNBoundingBox::AddPoint(float* px, float* py, float* pz) {
  const float x = *px, y = *py, z = *pz;
  if (x > m_fMaxX) m_fMaxX = x;
  if (x < m_fMinX) m_fMinX = x;
  if (y > m_fMaxY) m_fMaxY = y;
  if (y < m_fMinY) m_fMinY = y;
  if (z > m_fMaxZ) m_fMaxZ = z;
  if (z < m_fMinZ) m_fMinZ = z;
}

void KDNBoundingBox::EndDraw(CATViewpoint&) {
  // One limit still at its start value is enough to report no box; GetBoundingBox then returns an
  // empty box, not the zeros stored below.
  const bool bFinite = m_fMaxX != -FLT_MAX && m_fMaxY != -FLT_MAX && m_fMaxZ != -FLT_MAX && m_fMinX != FLT_MAX &&
                       m_fMinY != FLT_MAX && m_fMinZ != FLT_MAX;
  if (bFinite) {
    m_fResultLowX = m_fMinX;
    m_fResultLowY = m_fMinY;
    m_fResultLowZ = m_fMinZ;
    m_fResultHighX = m_fMaxX;
    m_fResultHighY = m_fMaxY;
    m_fResultHighZ = m_fMaxZ;
  } else {
    m_fResultLowX = m_fResultLowY = m_fResultLowZ = 0;
    m_fResultHighX = m_fResultHighY = m_fResultHighZ = 0;
    if (KDNDebugUtil::IsTraceOn())
      KDNDebugUtil::WriteLine("KDN Warning: Bounding box is infinite -> zeroing all values");
  }
  m_bMeasured = bFinite;
  ResetRunning();
}
