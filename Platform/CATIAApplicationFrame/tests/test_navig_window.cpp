// Navigation windows and their boxes, and the windows of a document type that
// makes them itself: opened through the interactive session, with the
// program's own editor, closed with the document.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATDocumentType.h"
#include "CATFrmLayout.h"
#include "CATFrmNavigGraphicWindow.h"
#include "CATFrmObjectEditor.h"
#include "CATIDocumentEdit.h"
#include "CATIEditor.h"
#include "CATIIniInteractiveSession.h"
#include "CATNavigBox.h"
#include "CATPathElement.h"
#include "CATSession.h"

namespace {

// Checks who holds the roots of navigation boxes, how navigation windows join and leave the
// layout, and how a document type with its own editor and window opens and closes. Nodes count
// themselves in g_liveNodes, so a count of zero shows that no box, window or list still holds one.
// The window tests share a fixture that registers the document type before a test and deletes the
// frame and the session after it. Calls and events are collected as text, so that their order is
// checked along with their number.
int g_liveNodes = 0;

class Node : public CATBaseUnknown {
 public:
  explicit Node(const char* iName) : name(iName) { ++g_liveNodes; }
  ~Node() override { --g_liveNodes; }
  std::string name;
};

// Works only for boxes whose roots are Node objects, because the cast is unchecked. The list from
// GetAllRoots belongs to the caller, hence the unique_ptr.
std::string Roots(const CATNavigBox* iBox) {
  std::unique_ptr<CATListValCATBaseUnknown_var> roots(iBox->GetAllRoots());
  std::string text;
  for (int i = 1; i <= roots->Size(); ++i) text += (i > 1 ? " " : "") + static_cast<Node*>((*roots)[i].operator->())->name;
  return text;
}

TEST(NavigBox, RootsInOrderOnceEachHeldUntilRemoved) {
  {
    Node* pA = new Node("a");
    Node* pB = new Node("b");
    Node* pC = new Node("c");
    CATNavigBox box(pA);
    box.AddRoot(pB);
    // The repeated a and the null root are both refused, so a, b, a, null, c ends as "a b c".
    box.AddRoot(pA);
    box.AddRoot(nullptr);
    box.AddRoot(pC);
    // The test gives up its own references here, so the count of 3 below comes from the box alone.
    pA->Release();
    pB->Release();
    pC->Release();
    EXPECT_EQ(Roots(&box), "a b c");
    EXPECT_EQ(g_liveNodes, 3) << "the box holds its roots";
    // pB is still valid only because the box holds the node; after this call it must not be used
    // again.
    box.RemoveRoot(pB);
    EXPECT_EQ(Roots(&box), "a c");
    EXPECT_EQ(g_liveNodes, 2);
    // The list handed out is a copy: changing it leaves the box alone.
    std::unique_ptr<CATListValCATBaseUnknown_var> roots(box.GetAllRoots());
    // Emptying the copy also matters for the last count: a list still holding a and c would keep
    // them alive after RemoveAllRoots.
    roots->RemoveAll();
    EXPECT_EQ(Roots(&box), "a c");
    box.RemoveAllRoots();
    EXPECT_EQ(Roots(&box), "");
    EXPECT_EQ(g_liveNodes, 0);
  }
  CATNavigBox empty;
  EXPECT_EQ(Roots(&empty), "");
}

// A document type whose windows its program makes: navigation windows over
// a root node, with an editor of the program's own.
int g_closeEvents = 0;

// An extension of documents of late type NAVDoc, so GetImpl gives the document that the editor is
// made for.
class NavDocEditor : public CATIEditor, public CATIDocumentEdit {
  CATDeclareClass;

 public:
  CATFrmEditor* GetEditor() override {
    // Made on the first request and then kept, so that repeated calls give the same editor.
    if (!m_pEditor) m_pEditor = new CATFrmObjectEditor(dynamic_cast<CATDocument*>(GetImpl()));
    return m_pEditor;
  }
  CATFrmWindow* CreateDefaultWindow(CATFrmEditor* iEditor) override {
    Node* pRoot = new Node("root");
    CATFrmNavigGraphicWindow* pWindow = new CATFrmNavigGraphicWindow("CATFrmNavigGraphicWindow", pRoot, iEditor, 0, 0, -1);
    // The window's box holds the root by now. Without this Release the node would outlive the
    // window and g_liveNodes would not return to 0.
    pRoot->Release();
    return pWindow;
  }
  CATPathElement GetActiveObject() override { return CATPathElement(); }
  void Activate() override { s_Calls += "activate;"; }
  void Deactivate() override { s_Calls += "deactivate;"; }
  // Shared by all objects of this class and never reset by the fixture, so a test that compares
  // the whole text depends on what was collected before.
  inline static std::string s_Calls;
  void* MemoryDraw(void*) override { return nullptr; }

 private:
  CATFrmEditor* m_pEditor = nullptr;  // the frame owns it
};

}  // namespace

CATImplementClass(NavDocEditor, DataExtension, CATBaseUnknown, NAVDoc);
CATImplementBOA(CATIEditor, NavDocEditor);
CATImplementBOA(CATIDocumentEdit, NavDocEditor);

namespace {

class CloseCounter : public CATEventSubscriber {
 public:
  void OnClose(CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) { ++g_closeEvents; }
};

// The layout's window events as they come: which window, and whether it
// still stands in the layout.
class WindowEvents : public CATEventSubscriber {
 public:
  void OnActivated(CATCallbackEvent, void* iPublisher, CATNotification*, CATSubscriberData, CATCallback) {
    text += "activated " + Name(iPublisher) + ";";
  }
  void OnDeleted(CATCallbackEvent, void* iPublisher, CATNotification*, CATSubscriberData, CATCallback) {
    // A dynamic_cast cannot start from void*, so the publisher is first taken as CATBaseUnknown.
    CATFrmWindow* pWindow = dynamic_cast<CATFrmWindow*>(static_cast<CATBaseUnknown*>(iPublisher));
    // The layout is asked while the event is being handled, so " (in)" would appear if the window
    // had not left it yet.
    text += "deleted " + Name(iPublisher) + (CATFrmLayout::GetCurrentLayout()->Contains(pWindow) ? " (in)" : "") + ";";
  }
  static std::string Name(void* iPublisher) {
    CATFrmWindow* pWindow = dynamic_cast<CATFrmWindow*>(static_cast<CATBaseUnknown*>(iPublisher));
    return pWindow ? pWindow->GetBaseName().ConvertToStdString() : "?";
  }
  std::string text;
};

class NavigWindows : public ::testing::Test {
 protected:
  void SetUp() override { CATDocumentType::Register("NAVDoc", "NAVDocument", nullptr); }
  void TearDown() override {
    CATApplicationFrame::DeleteFrame();
    Delete_Session("CATIA_SESSION");
  }
};

TEST_F(NavigWindows, AWindowMadeWithAnEditorJoinsTheLayoutAndFreesItsRootsWhenDeleted) {
  CATApplicationFrame::CreateFrame();
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Drawing", pDocument), S_OK);
  CATFrmEditor* pEditor = CATIEditor_var(pDocument)->GetEditor();
  Node* pRoot = new Node("r");
  CATFrmNavigGraphicWindow* pWindow = new CATFrmNavigGraphicWindow("CATFrmNavigGraphicWindow", pRoot, pEditor);
  // From here on only the window's box holds the root, which lets the count below show that the
  // box was deleted too.
  pRoot->Release();
  EXPECT_EQ(pLayout->GetCurrentWindow(), pWindow);
  EXPECT_EQ(pWindow->GetEditor(), pEditor);
  EXPECT_EQ(pWindow->GetBaseName(), pDocument->DisplayName());
  EXPECT_TRUE(pWindow->IsAKindOf("CATFrmNavigGraphicWindow"));
  EXPECT_TRUE(pWindow->IsAKindOf("CATFrmWindow"));
  EXPECT_EQ(Roots(pWindow->GetNavigBox()), "r");
  // The layout held the only reference to the window, as the constructor gave back the creator's.
  pWindow->DeleteWindow();
  EXPECT_EQ(pLayout->GetWindowCount(), 0);
  EXPECT_EQ(g_liveNodes, 0) << "the window and its box are gone";
  // Without a layout the creator releases the window.
  CATApplicationFrame::DeleteFrame();
  CATFrmNavigGraphicWindow* pLoose = new CATFrmNavigGraphicWindow("w", nullptr, pEditor);
  EXPECT_EQ(Roots(pLoose->GetNavigBox()), "");
  pLoose->Release();
}

TEST_F(NavigWindows, TheDocumentMakesItsWindowWithItsOwnEditorWhichClosesWithTheDocument) {
  CATApplicationFrame::CreateFrame();
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  CloseCounter counter;
  // The cast is needed because OnClose is a member of a derived class, while AddCallback takes the
  // general subscriber method type.
  counter.AddCallback(pLayout, CATFrmEditor::EDITOR_CLOSE_ENDED(), (CATSubscriberMethod)&CloseCounter::OnClose,
                      nullptr);
  g_closeEvents = 0;
  CATSession* pSession = nullptr;
  Create_Session("CATIA_SESSION", pSession);
  CATIIniInteractiveSession_var spSession(pSession);
  CATIEditor* pIEditor = nullptr;
  ASSERT_EQ(spSession->New("NAVDocument", &pIEditor), S_OK);
  ASSERT_NE(pIEditor, nullptr);
  CATFrmEditor* pEditor = pIEditor->GetEditor();
  // New handed out a reference on the interface, which is given back once the editor has been
  // fetched.
  pIEditor->Release();
  EXPECT_TRUE(pEditor->IsAKindOf("CATFrmObjectEditor"));
  CATFrmWindow* pWindow = pLayout->GetCurrentWindow();
  ASSERT_NE(pWindow, nullptr);
  // This type shows that the window came from CreateDefaultWindow of the extension.
  ASSERT_TRUE(pWindow->IsAKindOf("CATFrmNavigGraphicWindow"));
  EXPECT_EQ(pWindow->GetEditor(), pEditor);
  EXPECT_EQ(Roots(static_cast<CATFrmNavigGraphicWindow*>(pWindow)->GetNavigBox()), "root");
  EXPECT_EQ(pLayout->GetWindowCount(), 1);

  // The document hears when its editor becomes the current window's and
  // when it stops being it; a window that leaves the layout deactivates
  // nobody. Deletions are published after the window left the layout,
  // before the next window's activation.
  EXPECT_EQ(NavDocEditor::s_Calls, "activate;");
  // Subscribed after the document's window has opened, so the text holds no event of that opening.
  WindowEvents events;
  events.AddCallback(pLayout, CATFrmWindow::WINDOW_ACTIVATED(), (CATSubscriberMethod)&WindowEvents::OnActivated, nullptr);
  events.AddCallback(pLayout, CATFrmWindow::WINDOW_DELETED(), (CATSubscriberMethod)&WindowEvents::OnDeleted, nullptr);
  CATFrmWindow* pOther = new CATFrmWindow("other");
  pLayout->AddWindow(pOther);
  // A plain frame window does not join the layout by itself, so the test adds it and then gives up
  // its own reference.
  pOther->Release();
  EXPECT_TRUE(pLayout->Contains(pOther));
  pLayout->SetCurrentWindow(pWindow);
  // The first activate comes from opening the document, the deactivate from the other window
  // becoming current, and the second activate from switching back.
  EXPECT_EQ(NavDocEditor::s_Calls, "activate;deactivate;activate;");
  // The other window is not the current one at this point, so its deletion brings no further
  // activation.
  pOther->DeleteWindow();
  EXPECT_FALSE(pLayout->Contains(pOther));
  EXPECT_EQ(events.text, "activated other;activated " + pWindow->GetBaseName().ConvertToStdString() + ";deleted other;");
  // Unsubscribed after the text was checked, so closing the document no longer reaches this
  // subscriber.
  events.RemoveSubscriberCallbacks(pLayout);
  // Cleared so that the check after Close sees only calls made by closing, and there must be none.
  NavDocEditor::s_Calls.clear();

  ASSERT_EQ(spSession->Close(nullptr), S_OK);
  EXPECT_EQ(NavDocEditor::s_Calls, "");
  EXPECT_EQ(g_closeEvents, 1);
  EXPECT_EQ(pLayout->GetWindowCount(), 0);
  // The root made by CreateDefaultWindow went with the window and its box.
  EXPECT_EQ(g_liveNodes, 0);
}

}  // namespace

