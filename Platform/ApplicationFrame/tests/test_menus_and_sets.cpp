// Menu chains of command starters, sub-menus and separators; the editor's
// highlighted and preselected sets; redraw counts of any component; object
// editors closed with their document.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATCmdContainer.h"
#include "CATCmdSeparator.h"
#include "CATCmdStarter.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmLayout.h"
#include "CATFrmObjectEditor.h"
#include "CATHSO.h"
#include "CATIEditor.h"
#include "CATIIniInteractiveSession.h"
#include "CATIRedrawEvent.h"
#include "CATPSO.h"
#include "CATSession.h"

namespace {

int g_liveEntries = 0;

// A starter that counts itself, to see that chains free what they own.
class CountedStarter : public CATCmdStarter {
 public:
  explicit CountedStarter(const char* iName) : CATCmdStarter(iName, 1) { ++g_liveEntries; }

 protected:
  ~CountedStarter() override { --g_liveEntries; }
};

// The menu as text: names, with "[command]" for starters and "{...}" for the
// entries of a sub-menu.
std::string Show(const CATCmdAccess* iAccess) {
  std::string text;
  for (const CATCmdAccess* p = iAccess; p; p = p->GetNext()) {
    if (!text.empty()) text += " ";
    text += p->GetName().CastToCharPtr();
    if (p->IsAKindOf("CATCmdStarter"))
      text += std::string("[") + static_cast<const CATCmdStarter*>(p)->GetCommand().CastToCharPtr() + "]";
    if (p->IsAKindOf("CATCmdContainer"))
      text += "{" + Show(static_cast<const CATCmdContainer*>(p)->GetChild()) + "}";
  }
  return text;
}

TEST(MenuChains, BuildWalkAndFreeAChainWithSubMenus) {
  {
    CATCmdSeparator* pHead = new CATCmdSeparator("NULL", 1);
    CATCmdContainer* pExpand = new CATCmdContainer("Expand", 1);
    CATCmdStarter* pFirst = new CountedStarter("SingleExpandA");
    pFirst->SetCommand("SingleExpandA");
    pExpand->SetChild(pFirst);
    CATCmdSeparator* pSep = new CATCmdSeparator("NULL", 1);
    pFirst->SetNext(pSep);
    CATCmdStarter* pSecond = new CountedStarter("SingleExpandB");
    pSecond->SetCommand("SingleExpandB", 0);
    pSep->SetNext(pSecond);
    pHead->SetNext(pExpand);
    CATCmdStarter* pOpen = new CountedStarter("Open");
    pOpen->SetCommand("KDNPdmWksCtxOpenCmdHdr");
    pExpand->SetNext(pOpen);
    EXPECT_EQ(Show(pHead), "NULL Expand{SingleExpandA[SingleExpandA] NULL SingleExpandB[SingleExpandB]} "
                           "Open[KDNPdmWksCtxOpenCmdHdr]");
    EXPECT_EQ(pOpen->GetPersistence(), 1);
    EXPECT_EQ(g_liveEntries, 3);
    // A container that stays out of the chain is released by its builder.
    CATCmdContainer* pUnused = new CATCmdContainer("Custom", 1);
    pUnused->SetChild(new CountedStarter("\"dummy\""));
    EXPECT_EQ(g_liveEntries, 4);
    pUnused->Release();
    EXPECT_EQ(g_liveEntries, 3);
    // Releasing the head frees the whole chain.
    pHead->Release();
    EXPECT_EQ(g_liveEntries, 0);
  }
  // A starter bound twice keeps the last header; an unbound one has none.
  CATCmdStarter* pStarter = new CATCmdStarter("x");
  EXPECT_STREQ(pStarter->GetCommand().CastToCharPtr(), "");
  pStarter->SetCommand("A");
  pStarter->SetCommand("B");
  EXPECT_STREQ(pStarter->GetCommand().CastToCharPtr(), "B");
  pStarter->Release();
}

TEST(MenuChains, AnEntryStandsInOnePlaceAndNoLoopCanBeMade) {
  CATCmdSeparator* pHead = new CATCmdSeparator("NULL", 1);
  CATCmdStarter* pA = new CountedStarter("A");
  CATCmdContainer* pMenu = new CATCmdContainer("Menu", 1);
  pHead->SetNext(pA);
  pA->SetNext(pMenu);
  // Placed already: another place changes nothing.
  pMenu->SetChild(pA);
  EXPECT_EQ(pMenu->GetChild(), nullptr);
  // Linking the head below its own sub-menu or after itself would loop.
  pMenu->SetChild(pHead);
  EXPECT_EQ(pMenu->GetChild(), nullptr);
  pHead->SetNext(pHead);
  EXPECT_EQ(pHead->GetNext(), pA);
  // Replacing the rest of a chain releases it.
  CATCmdStarter* pB = new CountedStarter("B");
  pHead->SetNext(pB);
  EXPECT_EQ(Show(pHead), "NULL B[]");
  EXPECT_EQ(g_liveEntries, 1);
  pHead->Release();
  EXPECT_EQ(g_liveEntries, 0);
}

class EditorSets : public ::testing::Test {
 protected:
  void TearDown() override {
    CATApplicationFrame::DeleteFrame();
    Delete_Session("test");
  }
  CATDocument* NewDrawing() {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(CATDocumentServices::New("Drawing", pDocument), S_OK);
    return pDocument;
  }
};

TEST_F(EditorSets, HighlightAndPreselectionHoldPathElementsInOrderUntilEmptied) {
  CATFrmEditor* pEditor = CATIEditor_var(NewDrawing())->GetEditor();
  CATHSO* pHSO = pEditor->GetHSO();
  CATPSO* pPSO = pEditor->GetPSO();
  ASSERT_NE(pHSO, nullptr);
  ASSERT_NE(pPSO, nullptr);
  EXPECT_EQ(pEditor->GetHSO(), pHSO) << "one set per editor";
  EXPECT_NE(static_cast<CATSO*>(pHSO), static_cast<CATSO*>(pPSO));
  CATBaseUnknown* pFirst = new CATBaseUnknown();
  CATBaseUnknown* pSecond = new CATBaseUnknown();
  pHSO->AddElement(pFirst);
  pHSO->AddElement(pSecond);
  pHSO->AddElement(pFirst);
  pHSO->AddElement(nullptr);
  ASSERT_EQ(pHSO->GetSize(), 2);
  EXPECT_EQ(pHSO->GetElement(1), pFirst);
  EXPECT_EQ(pHSO->GetElement(2), pSecond);
  EXPECT_EQ(pHSO->GetElement(3), nullptr);
  EXPECT_EQ(pPSO->GetSize(), 0) << "the sets are apart";
  pPSO->AddElement(pSecond);
  pHSO->RemoveElement(pFirst);
  EXPECT_EQ(pHSO->GetSize(), 1);
  pHSO->Empty();
  EXPECT_EQ(pHSO->GetSize(), 0);
  EXPECT_EQ(pPSO->GetSize(), 1);
  pFirst->Release();
  pSecond->Release();  // still held by the preselection, freed with the editor
}

TEST(RedrawEvents, EveryComponentCountsItsOwnRedrawRequests) {
  CATBaseUnknown* pNode = new CATBaseUnknown();
  CATBaseUnknown* pOther = new CATBaseUnknown();
  CATIRedrawEvent_var spRedraw(pNode);
  ASSERT_TRUE(!!spRedraw);
  EXPECT_EQ(spRedraw->GetRedrawCount(), 0);
  spRedraw->Redraw();
  CATIRedrawEvent_var(pNode)->Redraw();
  EXPECT_EQ(CATIRedrawEvent_var(pNode)->GetRedrawCount(), 2) << "counted per component, whichever handle";
  EXPECT_EQ(CATIRedrawEvent_var(pOther)->GetRedrawCount(), 0);
  spRedraw = NULL_var;
  pNode->Release();
  pOther->Release();
}

// Records the editors whose close the layout published.
class CloseListener : public CATEventSubscriber {
 public:
  void OnClose(CATCallbackEvent, void* iPublisher, CATNotification* iNotification, CATSubscriberData, CATCallback) {
    closed.push_back(static_cast<CATBaseUnknown*>(iPublisher));
    notified = notified || iNotification != nullptr;
  }
  std::vector<CATBaseUnknown*> closed;
  bool notified = false;
};

TEST_F(EditorSets, AnObjectEditorClosesWithItsDocumentAfterItsWindows) {
  CATApplicationFrame::CreateFrame();
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  CATDocument* pDocument = NewDrawing();
  CATDocument* pOtherDocument = NewDrawing();
  CATFrmEditor* pEditor = new CATFrmObjectEditor(pDocument);
  CATFrmEditor* pOtherEditor = new CATFrmObjectEditor(pOtherDocument);
  pEditor->CreateDefaultWindow();
  pEditor->CreateDefaultWindow();
  pOtherEditor->CreateDefaultWindow();
  ASSERT_EQ(pLayout->GetWindowCount(), 3);
  CloseListener listener;
  listener.AddCallback(pLayout, CATFrmEditor::EDITOR_CLOSE_ENDED(), (CATSubscriberMethod)&CloseListener::OnClose,
                       nullptr);
  CATBaseUnknown* pEditorObject = pEditor;
  ASSERT_EQ(CATDocumentServices::Remove(*pDocument), S_OK);
  ASSERT_EQ(listener.closed.size(), 1u);
  EXPECT_EQ(listener.closed[0], pEditorObject) << "the closed editor is the publisher";
  EXPECT_FALSE(listener.notified);
  EXPECT_EQ(pLayout->GetWindowCount(), 1) << "its windows closed, the other editor's stayed";
  EXPECT_EQ(pLayout->GetCurrentWindow()->GetEditor(), pOtherEditor);
  // In batch mode the editor closes without an event.
  CATApplicationFrame::DeleteFrame();
  ASSERT_EQ(CATDocumentServices::Remove(*pOtherDocument), S_OK);
  EXPECT_EQ(listener.closed.size(), 1u);
}

// A new UI-active object is announced by the layout, the editor as the
// publisher and no notification; without a frame (batch mode) it is only
// kept.
TEST_F(EditorSets, ANewUIActiveObjectIsAnnouncedWhileThereIsALayout) {
  CATApplicationFrame::CreateFrame();
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  CATDocument* pDocument = NewDrawing();
  CATFrmEditor* pEditor = new CATFrmObjectEditor(pDocument);
  CloseListener listener;
  listener.AddCallback(pLayout, CATFrmEditor::UIACTIVEOBJECT_CHANGED(), (CATSubscriberMethod)&CloseListener::OnClose,
                       nullptr);
  CATBaseUnknown* pPath = new CATBaseUnknown();
  pEditor->SetUIActiveObject(pPath);
  ASSERT_EQ(listener.closed.size(), 1u);
  EXPECT_EQ(listener.closed[0], static_cast<CATBaseUnknown*>(pEditor));
  EXPECT_FALSE(listener.notified);
  listener.RemoveSubscriberCallbacks(pLayout);
  CATApplicationFrame::DeleteFrame();
  pEditor->SetUIActiveObject(nullptr);
  EXPECT_EQ(listener.closed.size(), 1u);
  pPath->Release();
  ASSERT_EQ(CATDocumentServices::Remove(*pDocument), S_OK);
}

}  // namespace
