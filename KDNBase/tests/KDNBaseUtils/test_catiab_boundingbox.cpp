// The model bounding box: the render that measures faces, and the window
// service that measures what a window shows. No box is ever invented: what
// cannot be measured fails and leaves the output empty.

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CAT3DFaceGP.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATMathBox.h"
#include "CATRep.h"
#include "CATViewer.h"
#include "CATViewpoint.h"
#include "KDNBoundingBox.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNTestSupport.h"
#include "KDNVisUtil.h"

namespace catiab_box {

using kdn_test::Outcome;

// Representations made for one test, released at its end.
class Reps {
 public:
  ~Reps() {
    for (CATRep* pRep : m_Reps) pRep->Release();
  }
  template <class T>
  T& Make() {
    T* pRep = new T();
    m_Reps.push_back(pRep);
    return *pRep;
  }
  // A surfacic representation with one face through the points.
  CATSurfacicRep& Face(const std::vector<float>& iVertices, bool iPlanar = false) {
    CATSurfacicRep& Rep = Make<CATSurfacicRep>();
    Rep.AddFace(iVertices, iPlanar);
    return Rep;
  }

 private:
  std::vector<CATRep*> m_Reps;
};

// "x0 x1 y0 y1 z0 z1" of a box, "empty" for an empty one.
std::string Limits(const CATMathBox& Box) {
  double d[6];
  if (FAILED(Box.GetLimits(d[0], d[1], d[2], d[3], d[4], d[5]))) return "empty";
  std::string s;
  for (double v : d) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    s += (s.empty() ? "" : " ") + std::string(buffer);
  }
  return s;
}

// The box the render measures on a viewpoint showing the representations
// (the output starts as a box of ones, so that a write is seen).
std::string Measure(const std::vector<CATRep*>& iShown, CATRep* pRepToMeasure = nullptr) {
  CATViewer Viewer;
  for (CATRep* pRep : iShown) Viewer.GetMain3DViewpoint()->AddRep(*pRep);
  KDNBoundingBox Render(Viewer.GetSupport());
  CATMathBox Box(1, 1, 1, 1, 1, 1);
  Render.GetBoundingBox(pRepToMeasure, Viewer.GetMain3DViewpoint(), &Box);
  return Limits(Box);
}

TEST(CatiabBoundingBox, NoBoxIsInventedForWhatCannotBeMeasured) {
  const float nan = std::nanf("");
  struct Row {
    const char* name;
    std::vector<std::vector<float>> faces;  // one representation per face
    bool onlyLines;
    bool hidden;
    const char* expected;
  };
  const std::vector<Row> rows = {
      {"two vertices", {{1, 2, 3, 4, 0, -1}}, false, false, "1 4 0 2 -1 3"},
      {"two representations", {{0, 0, 0}, {5, -5, 2}}, false, false, "0 5 -5 0 0 2"},
      {"NaN leaves the axis to the others", {{1, nan, 3, 2, 5, 4}}, false, false, "1 2 5 5 3 4"},
      {"no representation", {}, false, false, "empty"},
      {"only lines", {{1, 2, 3}}, true, false, "empty"},
      {"hidden representation", {{1, 2, 3}}, false, true, "empty"},
      {"a vertex at the most negative float", {{-FLT_MAX, 0, 0}}, false, false, "empty"},
      {"NaN only", {{nan, nan, nan}}, false, false, "empty"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Reps Made;
    std::vector<CATRep*> Shown;
    for (const auto& face : row.faces) {
      CATSurfacicRep& Rep = Made.Make<CATSurfacicRep>();
      if (row.onlyLines)
        Rep.AddLine(face);
      else
        Rep.AddFace(face);
      Rep.SetHidden(row.hidden ? 1 : 0);
      Shown.push_back(&Rep);
    }
    EXPECT_EQ(row.expected, Measure(Shown));
  }
}

TEST(CatiabBoundingBox, BagsAtAnyDepthPlanarFacesAndIndexedTriangles) {
  Reps Made;
  CAT3DBagRep& Outer = Made.Make<CAT3DBagRep>();
  CAT3DBagRep& Inner = Made.Make<CAT3DBagRep>();
  Outer.AddChild(Inner);
  Inner.AddChild(Made.Face({-1, 0, 0}, true));
  CATSurfacicRep& Indexed = Made.Make<CATSurfacicRep>();
  CAT3DFaceGP& Face = Indexed.AddFace({0, 0, 0, 7, 8, 9});
  // Triangles and a strip that point outside the vertex array are skipped.
  Face.triangles = {0, 3, 5, 99, -3, 4};
  Face.strips = {3, 1000};
  Face.stripCounts = {2};
  Outer.AddChild(Indexed);
  EXPECT_EQ("-1 7 0 8 0 9", Measure({&Outer}));
  // An invalid representation is revalidated and measured.
  CATSurfacicRep& Invalid = Made.Face({2, 2, 2});
  Invalid.SetInvalid();
  EXPECT_EQ("2 2 2 2 2 2", Measure({&Invalid}));
  EXPECT_EQ(0, Invalid.IsInvalid());
  // Only the representation to measure counts.
  CATSurfacicRep& Other = Made.Face({50, 50, 50});
  EXPECT_EQ("2 2 2 2 2 2", Measure({&Invalid, &Other}, &Invalid));
}

TEST(CatiabBoundingBox, NullArgumentsAndUndrawnViewpointsWriteNothing) {
  Reps Made;
  CATSurfacicRep& Rep = Made.Face({1, 1, 1});
  CATViewer Viewer;
  Viewer.GetMain3DViewpoint()->AddRep(Rep);
  KDNBoundingBox Render(Viewer.GetSupport());
  CATMathBox Box(3, 3, 3, 3, 3, 3);
  Render.GetBoundingBox(&Rep, nullptr, &Box);
  Render.GetBoundingBox(&Rep, Viewer.GetMain3DViewpoint(), nullptr);
  EXPECT_EQ("3 3 3 3 3 3", Limits(Box));
  Viewer.GetMain3DViewpoint()->drawState = 0;
  Render.GetBoundingBox(&Rep, Viewer.GetMain3DViewpoint(), &Box);
  EXPECT_EQ("empty", Limits(Box));
  // The planar and tilted overloads the render replaces answer E_NOTIMPL's
  // value, whatever they are given.
  CATGraphicAttributeSet Attributes;
  EXPECT_EQ(static_cast<int>(0x80004001), Render.IsDrawable(Attributes, 1, 2));
  EXPECT_EQ(static_cast<int>(0x80004001), Render.IsDrawable(Attributes, nullptr, 0));
}

class CatiabModelBox : public KDNDocUtilTest {};

TEST_F(CatiabModelBox, APartWindowIsMeasuredOtherWindowsFailWithoutABox) {
  Reps Made;
  CATDocument* pPart = NewDoc("Part", "Bolt");
  CATFrmEditor PartEditor(pPart);
  CATFrmWindow PartWindow("part", &PartEditor);
  CATViewer Viewer;
  CATMathBox Box;
  const CATIProduct_var spNoProduct;

  // No viewer (a window of a batch session has none): a clean failure.
  EXPECT_EQ("AssertionFailedERR_1003 NULL != pViewer",
            Outcome(KDNVisUtil::GetModelBoundingBox(spNoProduct, &PartWindow, &PartEditor, &Box)));
  // Batch mode without a window layout: there is no window to pass.
  EXPECT_EQ("AssertionFailedERR_1003 pFrmWindow != NULL",
            Outcome(KDNVisUtil::GetModelBoundingBox(spNoProduct, nullptr, &PartEditor, &Box)));
  EXPECT_EQ("empty", Limits(Box));
  PartWindow.SetViewer(&Viewer);

  // Nothing shown: no box, the output stays empty.
  EXPECT_EQ("fail", Outcome(KDNVisUtil::GetModelBoundingBox(spNoProduct, &PartWindow, &PartEditor, &Box)));
  EXPECT_EQ("empty", Limits(Box));
  Viewer.GetMain3DViewpoint()->AddRep(Made.Face({1, 2, 3, 4, 0, -1}));
  Viewer.GetMain3DViewpoint()->AddRep(Made.Face({0, 0, 9}));
  EXPECT_EQ("ok", Outcome(KDNVisUtil::GetModelBoundingBox(spNoProduct, &PartWindow, &PartEditor, &Box)));
  EXPECT_EQ("0 4 0 2 -1 9", Limits(Box));

  // A drawing window is no model window.
  CATDocument* pDrawing = NewDoc("Drawing");
  CATFrmEditor DrawingEditor(pDrawing);
  CATFrmWindow DrawingWindow("drawing", &DrawingEditor);
  DrawingWindow.SetViewer(&Viewer);
  CATMathBox Untouched;
  EXPECT_EQ("fail",
            Outcome(KDNVisUtil::GetModelBoundingBox(spNoProduct, &DrawingWindow, &DrawingEditor, &Untouched)));
  EXPECT_EQ("empty", Limits(Untouched));
  // A viewer without main 3D viewpoint.
  Viewer.SetHasMain3DViewpoint(false);
  EXPECT_EQ("AssertionFailedERR_1003 NULL != pViewpoint",
            Outcome(KDNVisUtil::GetModelBoundingBox(spNoProduct, &PartWindow, &PartEditor, &Box)));
}

}  // namespace catiab_box
