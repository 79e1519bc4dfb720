// The program's own frame window of a PDM tree: its navigation viewer and
// box, and the rebuild and refresh of the graph.

#include "KDNFrmWindow.h"

#include <memory>

#include "CATDlgDocument.h"
#include "CATErrorMacros.h"
#include "CATIGraphNode.h"
#include "CATINavigElement.h"
#include "CATNavigBox.h"
#include "CATNavigController.h"
#include "CATNavigation2DViewer.h"
#include "CATNotification.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNEditDocErrors.h"
#include "KDNErrorUtil.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNUpdateKdnWindowNotif.h"

namespace {

// Builds a window around a navigation viewer and a navigation box, and keeps the graph in that box
// up to date. The constructor makes both objects, and the getters hand them out without giving up
// the window's own pointers. An update arrives as a notification in AnalyseNotification and runs
// through UpdateWindow to UpdateNavigBox. From there it either replaces the roots or walks the
// existing nodes and refreshes the graph node of each through UpdateRepNodes. The update path
// depends on m_pNavigBox, so it fails its checks when the box was not built.
const char* const kUpdateKdnWindowNotif = "KDNUpdateKdnWindowNotif";

}  // namespace

KDNFrmWindow::KDNFrmWindow(const CATUnicodeString& usWindowName, CATFrmEditor* pFrmEditor,
                           CATDlgDocument* pDlgDocument)
    : CATFrmWindow(usWindowName, pFrmEditor),
      m_usWindowName(usWindowName),
      m_pFrmEditor(pFrmEditor),
      m_pDlgDocument(pDlgDocument),
      m_pNavigViewer(nullptr),
      m_pNavigBox(nullptr) {
  KDN_DEBUG_SCOPE("KDNFrmWindow::KDNFrmWindow");
  // The dialog parent is the document when one is given, otherwise the window itself. The
  // attachment at the end follows the same choice, because the viewer has to be attached in the
  // dialog object it was created under.
  CATBaseUnknown* pParent = m_pDlgDocument ? static_cast<CATBaseUnknown*>(m_pDlgDocument) : this;
  // Errors are caught inside the constructor, so a step that fails can leave the members partly
  // set. If creating the box throws, for example, m_pNavigViewer is already set while m_pNavigBox
  // is still null. This is why the later methods check the box before they use it.
  CATTry {
    m_pNavigViewer = new CATNavigation2DViewer(pParent, "2D Viewer", 0x40000, 640, 480, 0);
    KDN_CHECK_ASSERT_THROW(m_pNavigViewer != NULL);
    // Under a document the objects are the window's all the same: they end
    // with it.
    if (m_pDlgDocument) AdoptChild(m_pNavigViewer, [](void* p) { delete static_cast<CATNavigation2DViewer*>(p); });
    m_pNavigBox = new CATNavigBox(pParent, "NavigBox", m_pFrmEditor, 1, "ObjNavDefault", 640, 480, m_pNavigViewer,
                                  nullptr);
    KDN_CHECK_ASSERT_THROW(m_pNavigBox != NULL);
    if (m_pDlgDocument) AdoptChild(m_pNavigBox, [](void* p) { delete static_cast<CATNavigBox*>(p); });
    m_pNavigBox->SetOverviewVisibility(1);
    CATNavigController* pNavigController = m_pNavigBox->GetController();
    KDN_CHECK_ASSERT_THROW(pNavigController != NULL);
    pNavigController->SetDepth(-1);
    if (m_pDlgDocument)
      m_pDlgDocument->Attach4Sides(m_pNavigViewer);
    else
      Attach4Sides(m_pNavigViewer);
  }
  CATCatch(CATError, pError) { KDNEditDocShowCaught(pError, __FILE__, __LINE__); }
  CATCatchOthers { KDNEditDocShowCaught(nullptr, __FILE__, __LINE__); }
  CATEndTry;
}

// The copy points to the same editor, document, viewer and box as iOther; it creates no dialog
// objects and adopts none. Its pointers are therefore good only as long as the objects built for
// the first window live.
KDNFrmWindow::KDNFrmWindow(KDNFrmWindow& iOther)
    : CATBaseUnknown(),
      CATFrmWindow(iOther.GetBaseName(), iOther.m_pFrmEditor),
      m_usWindowName(iOther.m_usWindowName),
      m_pFrmEditor(iOther.m_pFrmEditor),
      m_pDlgDocument(iOther.m_pDlgDocument),
      m_pNavigViewer(iOther.m_pNavigViewer),
      m_pNavigBox(iOther.m_pNavigBox) {}

// Takes over the pointers just as the copy constructor does, so both windows then refer to one
// viewer and one box.
KDNFrmWindow& KDNFrmWindow::operator=(KDNFrmWindow& iOther) {
  if (this == &iOther) return *this;
  m_usWindowName = iOther.m_usWindowName;
  m_pFrmEditor = iOther.m_pFrmEditor;
  m_pDlgDocument = iOther.m_pDlgDocument;
  m_pNavigViewer = iOther.m_pNavigViewer;
  m_pNavigBox = iOther.m_pNavigBox;
  return *this;
}

KDNFrmWindow::~KDNFrmWindow() {
  KDN_DEBUG_SCOPE("KDNFrmWindow::~KDNFrmWindow");
  // The viewer and the box belong to the dialog tree.
  m_pFrmEditor = nullptr;
  m_pDlgDocument = nullptr;
  m_pNavigViewer = nullptr;
  m_pNavigBox = nullptr;
}

CATNotifPropagationMode KDNFrmWindow::AnalyseNotification(CATCommand* pFromCommand, CATNotification* pNotification) {
  KDN_DEBUG_SCOPE("KDNFrmWindow::AnalyseNotification");
  // The cast gives null for any other notification type. The name then becomes empty, differs from
  // the expected one, and the notification goes on to the father command.
  KDNUpdateKdnWindowNotif* pUpdateKdnWindowNotif = dynamic_cast<KDNUpdateKdnWindowNotif*>(pNotification);
  // Only the window notification carries a name; others are passed on.
  const CATUnicodeString usName = pUpdateKdnWindowNotif ? pUpdateKdnWindowNotif->GetNotificationName() : "";
  if (usName != kUpdateKdnWindowNotif) return CATNotifTransmitToFather;
  KDN_TRACE_LINE("KDNFrmWindow::AnalyseNotification");
  if (pFromCommand)
    KDN_TRACE_LINE("pFromCommand->GetName:", pFromCommand->GetName().GetStdString());
  else
    KDN_TRACE_LINE("pFromCommand->GetName:", " NULL");
  KDN_TRACE_LINE("pNotification->GetNotificationName:", usName);
  KDN_TRACE_LINE("pNotification->ClassName:", CATNotification::ClassName());
  // Cannot fail after the name test above, since a null pointer would have given an empty name and
  // returned there.
  KDN_CHECK_ASSERT_THROW(pUpdateKdnWindowNotif != NULL);
  // A failed update leaves by exception, so the notification is reported as consumed only after
  // the update has succeeded.
  KDN_CHECK_HR_THROW(UpdateWindow(pUpdateKdnWindowNotif->RecreateRootNodes()), "UpdateWindow");
  return CATNotifDontTransmitToFather;
}

// Duplication is not offered: callers get null and must be ready for it.
CATFrmWindow* KDNFrmWindow::DuplicateWindow() {
  KDN_DEBUG_SCOPE("KDNFrmWindow::DuplicateWindow");
  return nullptr;
}

void KDNFrmWindow::DeleteWindow() { KDN_DEBUG_SCOPE("KDNFrmWindow::DeleteWindow"); }

CATFrmEditor* KDNFrmWindow::GetEditor() {
  KDN_DEBUG_SCOPE("KDNFrmWindow::GetEditor");
  return m_pFrmEditor;
}

// Null by design of the class: its one viewer is the navigation viewer, which GetNavigViewer
// returns.
CATViewer* KDNFrmWindow::GetGraphicViewer() {
  KDN_DEBUG_SCOPE("KDNFrmWindow::GetGraphicViewer");
  return nullptr;
}

CATNavigBox* KDNFrmWindow::GetNavigBox() {
  KDN_DEBUG_SCOPE("KDNFrmWindow::GetNavigBox");
  return m_pNavigBox;
}

CATViewer* KDNFrmWindow::GetNavigViewer() {
  KDN_DEBUG_SCOPE("KDNFrmWindow::GetNavigViewer");
  return m_pNavigViewer;
}

HRESULT KDNFrmWindow::UpdateWindow(unsigned char bRecreateRootNodes) {
  KDN_DEBUG_SCOPE("KDNFrmWindow::UpdateWindow");
  KDN_CHECK_HR(UpdateNavigBox(bRecreateRootNodes), "UpdateNavigBox");
  KDN_RETURN_OK;
}

// With the flag set, the roots are fetched anew from the container and put in place of the old
// ones. Without it the roots stay, and they and their descendants are refreshed where they stand.
HRESULT KDNFrmWindow::UpdateNavigBox(unsigned char bRecreateRootNodes) {
  KDN_DEBUG_SCOPE("KDNFrmWindow::UpdateNavigBox");
  KDN_CHECK_ASSERT(m_pNavigBox != NULL);
  if (bRecreateRootNodes) {
    CATFrmEditor* pFrmEditor = GetEditor();
    KDN_CHECK_ASSERT(pFrmEditor != NULL);
    KDNIRepNodeCont_var spIRepNodeCont;
    KDN_CHECK_HR(KDNDocUtil::GetRepNodeContainer(this, &spIRepNodeCont), "KDNDocUtil::GetRepNodeContainer");
    CATListValCATBaseUnknown_var RepRootNodes;
    KDN_CHECK_HR(spIRepNodeCont->GetRepRootNodes(&RepRootNodes, FALSE, FALSE), "spIRepNodeCont->GetRepRootNodes");
    // The old roots go only after the new list has been read without error. A failure in the steps
    // above thus leaves the graph as it was.
    m_pNavigBox->RemoveAllRoots();
    // These lists count from 1, so the loop runs up to and including Size().
    for (int i = 1; i <= RepRootNodes.Size(); i++) m_pNavigBox->AddRoot(RepRootNodes[i]);
    KDN_RETURN_OK;
  }
  // GetAllRoots hands over a list that the caller must delete; the unique_ptr does so on each
  // return path, including the early ones inside the check macros.
  std::unique_ptr<CATListValCATBaseUnknown_var> pAllRootNodes(m_pNavigBox->GetAllRoots());
  KDN_CHECK_ASSERT(pAllRootNodes != NULL);
  CATListValCATBaseUnknown_var RepNodesToUpdate = *pAllRootNodes;
  pAllRootNodes->RemoveAll();
  // The number of roots is fixed before the loop because the loop appends to the same list. With 2
  // roots that return 3 and 1 descendants, the body runs twice and the list ends with 6 nodes.
  // Testing Size() instead would query the descendants too and add their children a second time.
  const int iRoots = RepNodesToUpdate.Size();
  for (int i = 1; i <= iRoots; i++) {
    KDNIRepNode_var spIRepNode(RepNodesToUpdate[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATListValCATBaseUnknown_var Descendants;
    KDN_CHECK_HR(spIRepNode->GetAllChildren(&Descendants, FALSE), "spIRepNode->GetAllChildren");
    RepNodesToUpdate.Append(Descendants);
  }
  KDN_CHECK_HR(UpdateRepNodes(RepNodesToUpdate), "UpdateRepNodes");
  KDN_RETURN_OK;
}

// Refreshes the nodes one by one in list order. A node without a single matching graph node is
// skipped, but an element that is no KDNIRepNode ends the run with an error, after the nodes
// before it have been updated.
HRESULT KDNFrmWindow::UpdateRepNodes(const CATListValCATBaseUnknown_var& RepNodes) {
  KDN_DEBUG_SCOPE("KDNFrmWindow::UpdateRepNodes");
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATIGraphNode_var spIGraphNode;
    const HRESULT hr = GetNodeComponentFromRepNode(spIRepNode, &spIGraphNode);
    if (FAILED(hr)) {
      // Shown by no graph node or by several: left out of the refresh.
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    CATINavigElement_var spINavigElement(spIGraphNode);
    KDN_CHECK_VAR(spINavigElement);
    spINavigElement->Update();
  }
  KDN_RETURN_OK;
}

// Asks the box's controller which graph elements stand for the tree node and accepts the result
// only if there is exactly one. UpdateRepNodes relies on the failure code to skip a node.
HRESULT KDNFrmWindow::GetNodeComponentFromRepNode(const KDNIRepNode_var& spIRepNode, CATIGraphNode_var* pspIGraphNode) {
  KDN_DEBUG_SCOPE("KDNFrmWindow::GetNodeComponentFromRepNode");
  KDN_CHECK_ASSERT(pspIGraphNode != NULL);
  KDN_CHECK_ASSERT(m_pNavigBox != NULL);
  CATNavigController* pNavigController = m_pNavigBox->GetController();
  KDN_CHECK_ASSERT(pNavigController != NULL);
  std::unique_ptr<CATListValCATBaseUnknown_var> pAssociatedElements(
      pNavigController->GetAssociatedElements(spIRepNode));
  KDN_CHECK_ASSERT(pAssociatedElements != NULL);
  KDN_CHECK_ASSERT(pAssociatedElements->Size() > 0);
  // No element fails the check above and two or more fail this one, so reading entry 1 below is
  // within range and unambiguous.
  KDN_CHECK_ASSERT(pAssociatedElements->Size() == 1);
  *pspIGraphNode = (*pAssociatedElements)[1];
  KDN_CHECK_VAR(*pspIGraphNode);
  KDN_RETURN_OK;
}
