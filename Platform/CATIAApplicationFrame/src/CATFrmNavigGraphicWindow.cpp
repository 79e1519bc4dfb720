// Navigation windows and their navigation boxes.

#include "CATFrmNavigGraphicWindow.h"

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATNavigBox.h"
#include "CATNavigController.h"
#include "CATNavigation2DViewer.h"
#include "CATViewer.h"

// Builds a navigation window around a box and a viewer that it owns, and keeps a box's ordered
// root list in step with its controller. A window made with an editor while a layout exists is
// handed to that layout; otherwise its creator keeps the reference. The box changes its list first
// and tells the controller afterwards.
CATImplementClassNotCreatable(CATFrmNavigGraphicWindow, Implementation, CATFrmWindow, CATNull);

namespace {

CATUnicodeString DisplayNameOf(CATFrmEditor* iEditor) {
  CATDocument* pDocument = iEditor ? iEditor->GetDocument() : nullptr;
  return pDocument ? pDocument->DisplayName() : CATUnicodeString();
}

}  // namespace

CATFrmNavigGraphicWindow::CATFrmNavigGraphicWindow(const CATString& iName, CATBaseUnknown* iRoot,
                                                   CATFrmEditor* iEditor, int, int, int)
    : CATFrmWindow(DisplayNameOf(iEditor), iEditor),
      _name(iName),
      _navigBox(new CATNavigBox(iRoot)),
      _viewer(std::make_unique<CATViewer>()) {
  SetViewer(_viewer.get());
  if (CATFrmLayout* pLayout = iEditor ? CATFrmLayout::GetCurrentLayout() : nullptr) {
    pLayout->AddWindow(this);
    Release();  // the layout holds the window
  }
}

CATFrmNavigGraphicWindow::~CATFrmNavigGraphicWindow() {
  // The base part of the window is destroyed after the _viewer member, so it must let go of the
  // pointer first.
  SetViewer(nullptr);
  delete _navigBox;
}

CATNavigBox::CATNavigBox(CATBaseUnknown* iRoot) : _controller(new CATNavigController(this)) { AddRoot(iRoot); }

namespace {

// An object made under a frame window belongs to its dialog tree.
template <class T>
void AdoptedByWindow(CATBaseUnknown* iParent, T* iObject) {
  // Under a null parent or one that is no frame window, nothing is registered and the maker must
  // delete the object. The callback casts back to the same T whose address was handed over.
  if (CATFrmWindow* pWindow = dynamic_cast<CATFrmWindow*>(iParent))
    pWindow->AdoptChild(iObject, [](void* p) { delete static_cast<T*>(p); });
}

}  // namespace

CATNavigBox::CATNavigBox(CATBaseUnknown* iParent, const CATString&, CATFrmEditor*, int, const CATString&, int, int,
                         CATViewer* iViewer, void*)
    : _parent(iParent), _viewer(iViewer), _controller(new CATNavigController(this)) {
  AdoptedByWindow(iParent, this);
}

CATNavigation2DViewer::CATNavigation2DViewer(CATBaseUnknown* iParent, const CATString& iName, unsigned long, int iWidth,
                                             int iHeight, int)
    : _parent(iParent), _name(iName), _width(iWidth), _height(iHeight) {
  AdoptedByWindow(iParent, this);
}

CATNavigation2DViewer::~CATNavigation2DViewer() = default;

CATNavigBox::~CATNavigBox() {
  // This notifies the controller, so it has to come before the controller is deleted.
  RemoveAllRoots();
  delete _controller;
}

// The caller owns the returned list and must delete it.
CATListValCATBaseUnknown_var* CATNavigBox::GetAllRoots() const { return new CATListValCATBaseUnknown_var(_roots); }

void CATNavigBox::AddRoot(CATBaseUnknown* iRoot) {
  if (!iRoot) return;
  // An object already in the list keeps its place: adding a, b, a, c gives a, b, c.
  for (int i = 1; i <= _roots.Size(); ++i)
    if (CATBaseUnknown_var::IsSameComponent(_roots[i], iRoot)) return;
  _roots.Append(CATBaseUnknown_var(iRoot));
  if (_controller) _controller->RootAdded(iRoot);
}

void CATNavigBox::RemoveRoot(CATBaseUnknown* iRoot) {
  for (int i = 1; i <= _roots.Size(); ++i)
    if (CATBaseUnknown_var::IsSameComponent(_roots[i], iRoot)) {
      CATBaseUnknown_var held = _roots[i];  // released after the list changed
      _roots.RemovePosition(i);
      if (_controller) _controller->RootRemoved(held);
      return;
    }
}

void CATNavigBox::RemoveAllRoots() {
  CATListValCATBaseUnknown_var roots;
  // The box is already empty when the controller drops its nodes, while the local list still holds
  // the objects.
  std::swap(roots, _roots);
  if (_controller) _controller->AllRootsRemoved();
  roots.RemoveAll();
}
