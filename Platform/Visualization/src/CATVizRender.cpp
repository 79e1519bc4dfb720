// Representations, viewpoints, renders, the visualisation manager and the
// model events of the visualisation stand-in.

#include <algorithm>

#include "CAT3DFaceGP.h"
#include "CATIModelEvents.h"
// ---- visualisation properties ----
#include "CATModifyVisProperties.h"
#include "CATVisPropertiesCount.h"
// ---- end ----
#include "CATModify.h"
#include "CATPathElement.h"
#include "CATRender.h"
#include "CATRep.h"
#include "CATSupport.h"
#include "CATViewer.h"
#include "CATViewpoint.h"
#include "CATVisManager.h"

// Draws representations into a render and maps objects to the representations that show them.
// CATRender::Draw goes from viewpoints down through nested bags to DrawShading, which calls back
// the render's Draw3D operations. Separately, Attach and AttachOnRebuild fill the manager's entry
// list, a dispatched CATModify ends the waiting of its object's entries through Rebuild, and
// GenerateRepPathFromPathElement searches the list to turn an object path into a representation
// path. The entries are bare pointers, so what they point to must outlive them or be dropped with
// Reset.
const IID IID_CATIModelEvents = {0x5c2e1a04, 0x7d41, 0x4b2a, {0x91, 0x3c, 0x2e, 0x55, 0x0a, 0x61, 0x40, 0x01}};
CATImplementInterface(CATIModelEvents, CATBaseUnknown);

CATImplementClass(CATRep, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(CAT3DRep, Implementation, CATRep, CATNull);
CATImplementClass(CAT3DBagRep, Implementation, CAT3DRep, CATNull);
CATImplementClass(CAT2DBagRep, Implementation, CATRep, CATNull);
CATImplementClass(CATSurfacicRep, Implementation, CAT3DRep, CATNull);
CATImplementClass(CATViewpoint, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(CAT3DViewpoint, Implementation, CATViewpoint, CATNull);
CATImplementClass(CAT2DViewpoint, Implementation, CATViewpoint, CATNull);
CATImplementClassNotCreatable(CATModify, Implementation, CATNotification, CATNull);

// ---- faces ----

namespace {
// The data() of an empty vector need not be null, hence the explicit test.
template <class T>
const T* DataOrNull(const std::vector<T>& iArray) {
  return iArray.empty() ? nullptr : iArray.data();
}
}  // namespace

// The pointers lead into the face's own vectors and hold only until those vectors change or the
// face is destroyed. Each output is optional: a null argument is skipped.
void CAT3DFaceGP::Get(int* oType, const float** oVertices, int* oVerticesSize, const float** oNormals,
                      int* oNormalsSize, const int** oTriangles, int* oNbTriangles, const int** oStrips,
                      int* oNbStrips, const int** oVerticesPerStrip, const int** oFans, int* oNbFans,
                      const int** oVerticesPerFan) const {
  if (oType) *oType = 0;
  if (oVertices) *oVertices = DataOrNull(vertices);
  if (oVerticesSize) *oVerticesSize = static_cast<int>(vertices.size());
  if (oNormals) *oNormals = DataOrNull(normals);
  if (oNormalsSize) *oNormalsSize = static_cast<int>(normals.size());
  if (oTriangles) *oTriangles = DataOrNull(triangles);
  // Whole triangles only: 7 indices give 2.
  if (oNbTriangles) *oNbTriangles = static_cast<int>(triangles.size() / 3);
  if (oStrips) *oStrips = DataOrNull(strips);
  if (oNbStrips) *oNbStrips = static_cast<int>(stripCounts.size());
  if (oVerticesPerStrip) *oVerticesPerStrip = DataOrNull(stripCounts);
  if (oFans) *oFans = DataOrNull(fans);
  if (oNbFans) *oNbFans = static_cast<int>(fanCounts.size());
  if (oVerticesPerFan) *oVerticesPerFan = DataOrNull(fanCounts);
}

// ---- representations ----

void CATRep::DrawShading(CATRender&, int) {}

CAT3DFaceGP& CATSurfacicRep::AddFace(const std::vector<float>& iVertices, bool iPlanar) {
  std::unique_ptr<CAT3DFaceGP> pFace(iPlanar ? new CAT3DPlanarFaceGP() : new CAT3DFaceGP());
  pFace->vertices = iVertices;
  // Nine floats make 3 vertices, with fan indices 0, 3, 6 and a fan count of 3. One or two floats
  // left over stay in the array but get no index.
  const int count = static_cast<int>(iVertices.size() / 3);
  for (int i = 0; i < count; ++i) pFace->fans.push_back(3 * i);
  // Without a whole vertex the face has no fan at all, rather than one of length 0.
  if (count > 0) pFace->fanCounts.push_back(count);
  _faces.push_back(std::move(pFace));
  // Must stay in step with _faces: DrawShading relies on this flag for its unchecked cast to the
  // planar type.
  _planar.push_back(iPlanar);
  // The face lives on the heap, so the reference stays good when later calls make _faces grow.
  return *_faces.back();
}

void CATSurfacicRep::AddLine(const std::vector<float>& iPoints) { _lines.push_back(iPoints); }

void CATSurfacicRep::DrawShading(CATRender& iRender, int) {
  for (size_t i = 0; i < _faces.size(); ++i) {
    if (_planar[i])
      iRender.Draw3DPlanarFace(static_cast<CAT3DPlanarFaceGP&>(*_faces[i]));
    else
      iRender.Draw3DFace(*_faces[i]);
  }
  for (const std::vector<float>& line : _lines)
    iRender.Draw3DLine(DataOrNull(line), static_cast<int>(line.size() / 3));
}

// ---- render ----

void CATRender::Draw(CATVizPtrList<CATViewpoint>& iViewpoints, int iInside, float) {
  for (int i = 0; i < iViewpoints.Size(); ++i) {
    CATViewpoint* pViewpoint = iViewpoints[i];
    // A skipped viewpoint gets neither BeginDraw nor EndDraw, so it does not raise the begin
    // count.
    if (!pViewpoint || pViewpoint->drawState == 0) continue;
    BeginDraw(*pViewpoint);
    CATVizPtrList<CATRep>& reps = pViewpoint->GetRepList();
    for (int r = 0; r < reps.Size(); ++r)
      if (reps[r] && !reps[r]->IsHidden()) DrawRepresentation(*reps[r], iInside);
    EndDraw(*pViewpoint);
  }
}

int CATRender::IsDrawable(const CATGraphicAttributeSet&, int) { return 1; }
int CATRender::IsDrawable(const CATGraphicAttributeSet&, int, int) { return 1; }
int CATRender::IsDrawable(const CATGraphicAttributeSet&, const float*, int) { return 1; }

int CATRender::DrawRepresentation(CATRep& iRep, int iInside, void*& oData) {
  oData = nullptr;
  // Forwards to the virtual two-argument form, so a derived render that replaces that form changes
  // both.
  DrawRepresentation(iRep, iInside);
  return 1;
}

void CATRender::DrawRepresentation(CATRep& iRep, int iInside) {
  // A bag is replaced by its children, at any depth. Hidden children are passed over with
  // everything below them, and the bag's own DrawShading is not called.
  if (CATVizPtrList<CATRep>* pChildren = iRep.GetChildren()) {
    for (int i = 0; i < pChildren->Size(); ++i)
      if ((*pChildren)[i] && !(*pChildren)[i]->IsHidden()) DrawRepresentation(*(*pChildren)[i], iInside);
    return;
  }
  iRep.DrawShading(*this, iInside);
}

// ---- viewer ----

CATViewer::CATViewer() : _support(new CATSupport()), _main3D(new CAT3DViewpoint()) {}
// The unique_ptr must give up the pointer first, or it would delete an object whose life is
// governed by its reference count. It works on _main3D and not on the getter, which may answer
// null.
CATViewer::~CATViewer() {
  // The viewpoint is a component: it goes with its last reference.
  if (_main3D) _main3D.release()->Release();
}
CATSupport& CATViewer::GetSupport() { return *_support; }
CAT3DViewpoint* CATViewer::GetMain3DViewpoint() { return _hasMain3D ? _main3D.get() : nullptr; }

// ---- visualisation manager ----

namespace {
bool s_visManagerAvailable = true;

// Both the stored objects and those searched for pass through here, so they compare equal
// whichever interface pointer the caller holds.
CATBaseUnknown* ComponentOf(CATBaseUnknown* iObject) { return iObject ? iObject->GetImpl() : nullptr; }
}  // namespace

CATVisManager* CATVisManager::GetVisManager() {
  static CATVisManager s_manager;
  // Switching the manager off only hides it; its entries are there again when it is switched back
  // on.
  return s_visManagerAvailable ? &s_manager : nullptr;
}

void CATVisManager::SetAvailable(bool iAvailable) { s_visManagerAvailable = iAvailable; }

void CATVisManager::Attach(CATBaseUnknown* iObject, CATViewpoint* iViewpoint, CATRep* iRep) {
  _entries.push_back({ComponentOf(iObject), iViewpoint, iRep, false});
}

void CATVisManager::AttachOnRebuild(CATBaseUnknown* iObject, CATViewpoint* iViewpoint, CATRep* iRep) {
  _entries.push_back({ComponentOf(iObject), iViewpoint, iRep, true});
}

void CATVisManager::Rebuild(CATBaseUnknown* iObject) {
  CATBaseUnknown* pComponent = ComponentOf(iObject);
  // Clears the mark for the object in every viewpoint. An entry added later with AttachOnRebuild
  // waits for the next rebuild.
  for (Entry& e : _entries)
    if (e.object == pComponent) e.waiting = false;
}

void CATVisManager::Reset() {
  // The generate count restarts too, but the availability switch keeps its state.
  _entries.clear();
  _generateCount = 0;
}

HRESULT CATVisManager::GenerateRepPathFromPathElement(CATPathElement& iPath, CATViewpoint* iViewpoint,
                                                      CATRepPath& oRepPath, int, int, int) {
  ++_generateCount;
  for (int i = 0; i < iPath.GetSize(); ++i) {
    CATBaseUnknown* pComponent = ComponentOf(iPath[i]);
    CATRep* pRep = nullptr;
    // The search runs to the end on purpose of order: the latest matching entry wins, so attaching
    // A and then B for the same object and viewpoint gives B. A waiting entry does not hide an
    // earlier visible one.
    for (const Entry& e : _entries)
      if (e.object == pComponent && e.viewpoint == iViewpoint && !e.waiting) pRep = e.rep;
    // With representations for elements 0 and 2 but not 1, the result holds only that of element 0
    // and is still S_OK.
    if (!pRep) break;
    // Appends without clearing, so the caller passes an empty oRepPath.
    oRepPath.AddChildElement(pRep);
  }
  return oRepPath.Size() > 0 ? S_OK : E_FAIL;
}

// ---- model events ----

namespace {
class CATVizModelEventsExt : public CATIModelEvents {
  CATDeclareClass;

 public:
  CATVizModelEventsExt() = default;
  void Dispatch(CATNotification& iNotification) override {
    // Null for other kinds of notification, which then have no effect. CATModifyVisProperties
    // derives from CATModify, so it is counted and also triggers the rebuild below.
    CATModify* pModify = dynamic_cast<CATModify*>(&iNotification);
    // ---- visualisation properties ----
    if (dynamic_cast<CATModifyVisProperties*>(&iNotification))
      CATVisPropertiesCountModify(pModify->GetObject() ? pModify->GetObject() : GetImpl());
    // ---- end ----
    CATVisManager* pManager = CATVisManager::GetVisManager();
    // A notification that names no object stands for the one this extension belongs to.
    if (pModify && pManager) pManager->Rebuild(pModify->GetObject() ? pModify->GetObject() : GetImpl());
  }
};
}  // namespace

CATImplementClass(CATVizModelEventsExt, DataExtension, CATBaseUnknown, CATBaseUnknown);
CATImplementBOA(CATIModelEvents, CATVizModelEventsExt);
