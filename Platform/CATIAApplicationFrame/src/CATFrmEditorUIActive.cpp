// The UI-active object of an editor, and the centring of navigation graphs.

#include "CATCafCenterGraph.h"
#include "CATCallbackManager.h"
#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATNavigBox.h"
#include "CATPathElement.h"

// Hands out an editor's UI-active path, making it on first request and keeping it in
// _uiActiveObject so that later calls return the same object. A new path starts at the document's
// first root, or at null when there is no document or no root. Centring a graph moves nothing:
// CenterGraph records its call in function-local statics, which the getters read and ResetRecord
// clears.
CATPathElement& CATFrmEditor::GetUIActiveObject() {
  CATPathElement* pPath = dynamic_cast<CATPathElement*>(static_cast<CATBaseUnknown*>(_uiActiveObject));
  if (!pPath) {
    CATBaseUnknown* pRoot = nullptr;
    if (_document && _document->GetRoots().Size() > 0) pRoot = _document->GetRoots()[1];
    pPath = new CATPathElement(pRoot);
    _uiActiveObject = pPath;
    // _uiActiveObject keeps the path alive from here on, so the reference from new is given back.
    pPath->Release();
  }
  return *pPath;
}


// ---------------------------------------------------------------------------
// Centring
// ---------------------------------------------------------------------------

namespace {
int& CenterCalls() {
  static int s_calls = 0;
  return s_calls;
}
CATString& LastMode() {
  static CATString* s_mode = new CATString();  // kept until exit
  return *s_mode;
}
const CATNavigBox*& LastBox() {
  static const CATNavigBox* s_box = nullptr;
  return s_box;
}
}  // namespace

// A null box is counted and recorded too, before E_FAIL is returned.
HRESULT CATCafCenterGraph::CenterGraph(const CATString& iMode, const CATNavigBox* iNavigBox) {
  CenterCalls()++;
  LastMode() = iMode;
  LastBox() = iNavigBox;
  return iNavigBox ? S_OK : E_FAIL;
}

int CATCafCenterGraph::GetCallCount() { return CenterCalls(); }
CATString CATCafCenterGraph::GetLastMode() { return LastMode(); }
const CATNavigBox* CATCafCenterGraph::GetLastNavigBox() { return LastBox(); }
void CATCafCenterGraph::ResetRecord() {
  CenterCalls() = 0;
  LastMode() = CATString();
  LastBox() = nullptr;
}
