// Representations, viewpoints, the base render and the visualisation
// manager's representation paths.

#include <gtest/gtest.h>

#include <vector>

#include "CATIModelEvents.h"
#include "CATModify.h"
#include "CATPathElement.h"
#include "CATRender.h"
#include "CATRep.h"
#include "CATSupport.h"
#include "CATViewer.h"
#include "CATViewpoint.h"
#include "CATVisManager.h"

namespace viz_test {

// Counts the faces and lines a render receives.
class CountingRender : public CATRender {
 public:
  using CATRender::CATRender;
  // The overrides only count, so the totals tell which representations the base render's traversal
  // reached, and nothing is drawn.
  void Draw3DFace(CAT3DFaceGP&) override { ++m_Faces; }
  void Draw3DLine(const float*, int) override { ++m_Lines; }
  int m_Faces = 0, m_Lines = 0;
};

TEST(VisualizationRender, TheBaseRenderVisitsShownRepresentationsOfDrawnViewpoints) {
  CATViewer Viewer;
  CATSurfacicRep* pShown = new CATSurfacicRep();
  pShown->AddFace({0, 0, 0, 1, 1, 1}, true);
  pShown->AddLine({0, 0, 0, 1, 0, 0});
  CATSurfacicRep* pHidden = new CATSurfacicRep();
  pHidden->AddFace({5, 5, 5});
  // Hidden but still a child of the bag: if the traversal entered it, its face could add to the
  // totals expected below.
  pHidden->SetHidden(1);
  CAT3DBagRep* pBag = new CAT3DBagRep();
  pBag->AddChild(*pShown);
  pBag->AddChild(*pHidden);
  Viewer.GetMain3DViewpoint()->AddRep(*pBag);
  CountingRender Render(Viewer.GetSupport());
  CATVizPtrList<CATViewpoint> Viewpoints;
  Viewpoints.Append(Viewer.GetMain3DViewpoint());
  Render.Draw(Viewpoints, 1, 0.0f);
  EXPECT_EQ(1, Render.m_Faces);  // the planar face through Draw3DFace
  EXPECT_EQ(1, Render.m_Lines);
  // A viewpoint whose drawState is 0 is passed over: after two calls of Draw the begin count is
  // still 1, from the first one.
  Viewer.GetMain3DViewpoint()->drawState = 0;
  Render.Draw(Viewpoints, 1, 0.0f);
  EXPECT_EQ(1, Render.GetBeginCount());
  EXPECT_TRUE(pBag->IsAKindOf("CAT3DRep"));
  EXPECT_FALSE(pShown->IsAKindOf("CAT3DBagRep"));
  for (CATRep* pRep : std::vector<CATRep*>{pBag, pShown, pHidden}) pRep->Release();
}

TEST(VisualizationRender, RepPathsFollowThePathUntilAnElementHasNoneAndRebuildsShowWaitingOnes) {
  CATVisManager* pManager = CATVisManager::GetVisManager();
  ASSERT_NE(nullptr, pManager);
  // The manager is shared by the whole process, so attachments left by earlier tests are dropped
  // before this one makes its own.
  pManager->Reset();
  CATViewer Viewer;
  CATBaseUnknown* pRoot = new CATRep();  // any components stand for the path's objects
  CATBaseUnknown* pChild = new CATRep();
  CATRep* pRootRep = new CATRep();
  CATRep* pChildRep = new CATRep();
  CATViewpoint* pViewpoint = Viewer.GetMain3DViewpoint();
  pManager->Attach(pRoot, pViewpoint, pRootRep);
  // Unlike Attach, this leaves the representation waiting: it takes no part in paths until a
  // modification of pChild is dispatched.
  pManager->AttachOnRebuild(pChild, pViewpoint, pChildRep);
  CATPathElement Path(pRoot);
  Path.AddChildElement(pChild);
  CATRepPath Before;
  pManager->GenerateRepPathFromPathElement(Path, pViewpoint, Before, 0, 1, 0);
  // The path has two elements, but only pRoot has a representation in place, so the result stops
  // after pRootRep.
  EXPECT_EQ(1, Before.Size());
  CATIModelEvents_var spEvents(pChild);
  ASSERT_TRUE(!!spEvents);
  CATModify Notification(pChild, CATBaseUnknown::ClassId(), 1);
  // Dispatching on the child itself triggers the rebuild that puts pChildRep in place; the same
  // request then gives two entries, root first.
  spEvents->Dispatch(Notification);
  CATRepPath After;
  pManager->GenerateRepPathFromPathElement(Path, pViewpoint, After, 0, 1, 0);
  // An assertion and not an expectation, because After[1] is read next.
  ASSERT_EQ(2, After.Size());
  EXPECT_EQ(pChildRep, After[1]);
  // Clears the manager's attachments while the objects they name are still alive; the releases
  // come after.
  pManager->Reset();
  for (CATBaseUnknown* p : std::vector<CATBaseUnknown*>{pRoot, pChild, pRootRep, pChildRep}) p->Release();
}

}  // namespace viz_test
