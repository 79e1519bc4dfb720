// Batch and interactive mode: the frame, its layout and windows, the editors
// of documents, the current window, and the interactive session.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "CATApplicationFrame.h"
#include "CATCSO.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATEventSubscriber.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATIIniInteractiveSession.h"
#include "CATListPtrCATDocument.h"
#include "CATSession.h"

namespace {

CATFrmEditor* EditorOf(CATDocument* iDocument) {
  CATIEditor_var spEditor(iDocument);
  return !!spEditor ? spEditor->GetEditor() : nullptr;
}

CATIIniInteractiveSession_var InteractiveSession() {
  CATSession* pSession = nullptr;
  Create_Session("test", pSession);
  return CATIIniInteractiveSession_var(pSession);
}

class FrameTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CATApplicationFrame::DeleteFrame();
    Delete_Session("test");
    CATDocumentServices::ResetTestSwitches();
    for (const std::string& f : m_files) std::remove(f.c_str());
  }
  std::string SavedDrawing(const char* iName) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(CATDocumentServices::New("Drawing", pDocument), S_OK);
    const std::string path = "/tmp/afr_test_" + std::to_string(::getpid()) + "_" + iName;
    EXPECT_EQ(CATDocumentServices::SaveAs(*pDocument, path.c_str()), S_OK);
    EXPECT_EQ(CATDocumentServices::Remove(*pDocument), S_OK);
    m_files.push_back(path);
    return path;
  }
  std::vector<std::string> m_files;
};

TEST_F(FrameTest, BatchModeHasNoLayoutAndOpensNoWindow) {
  EXPECT_EQ(CATApplicationFrame::GetFrame(), nullptr);
  EXPECT_EQ(CATFrmLayout::GetCurrentLayout(), nullptr);
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Drawing", pDocument), S_OK);
  CATFrmEditor* pEditor = EditorOf(pDocument);
  ASSERT_NE(pEditor, nullptr);
  EXPECT_EQ(pEditor->GetDocument(), pDocument);
  EXPECT_EQ(EditorOf(pDocument), pEditor) << "one editor per document";
  EXPECT_THROW(pEditor->CreateDefaultWindow(), CATError::ThrowSmartPtr);
  CATIIniInteractiveSession_var spSession = InteractiveSession();
  ASSERT_TRUE(!!spSession);
  CATIEditor* pIEditor = nullptr;
  EXPECT_EQ(spSession->New("Drawing", &pIEditor), E_FAIL);
  EXPECT_EQ(pIEditor, nullptr);
  EXPECT_EQ(spSession->Save(nullptr), E_FAIL);
  EXPECT_EQ(ListDocuments()->Size(), 1) << "the interactive session makes nothing in batch mode";
}

TEST_F(FrameTest, InteractiveOpenNewAndCloseKeepTheLayoutInStep) {
  const std::string first = SavedDrawing("first.CATDrawing");
  const std::string second = SavedDrawing("second.CATDrawing");
  CATApplicationFrame* pFrame = CATApplicationFrame::CreateFrame();
  ASSERT_NE(pFrame, nullptr);
  EXPECT_EQ(CATApplicationFrame::CreateFrame(), pFrame);
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  ASSERT_NE(pLayout, nullptr);
  EXPECT_EQ(pLayout->GetCurrentWindow(), nullptr);

  CATIIniInteractiveSession_var spSession = InteractiveSession();
  ASSERT_TRUE(!!spSession);
  CATIEditor* pIFirst = nullptr;
  ASSERT_EQ(spSession->Open(first.c_str(), TRUE, &pIFirst), S_OK);
  ASSERT_NE(pIFirst, nullptr);
  CATDocument* pFirst = pIFirst->GetEditor()->GetDocument();
  EXPECT_TRUE(pFirst->IsReadOnly());
  CATFrmWindow* pWindow1 = pLayout->GetCurrentWindow();
  ASSERT_NE(pWindow1, nullptr);
  EXPECT_EQ(pWindow1->GetEditor()->GetDocument(), pFirst);
  EXPECT_EQ(pWindow1->GetBaseName(), pFirst->DisplayName());

  CATIEditor* pISecond = nullptr;
  ASSERT_EQ(spSession->Open(second.c_str(), FALSE, &pISecond), S_OK);
  CATDocument* pSecond = pISecond->GetEditor()->GetDocument();
  EXPECT_FALSE(pSecond->IsReadOnly());
  CATFrmWindow* pWindow2 = pLayout->GetCurrentWindow();
  EXPECT_EQ(pWindow2->GetEditor()->GetDocument(), pSecond);
  EXPECT_EQ(CATFrmEditor::GetCurrentEditor(), pISecond->GetEditor());

  // Save writes the editor's document, or the current window's.
  pSecond->SetDirty(TRUE);
  EXPECT_EQ(spSession->Save(nullptr), S_OK);
  EXPECT_FALSE(pSecond->IsDirty());
  pSecond->SetDirty(TRUE);
  EXPECT_EQ(spSession->Save(pISecond), S_OK);
  EXPECT_FALSE(pSecond->IsDirty());

  // A second window on the first document goes to the end of the list.
  CATFrmWindow* pWindow3 = pIFirst->GetEditor()->CreateDefaultWindow();
  ASSERT_NE(pWindow3, nullptr);
  CATListPtrCATFrmWindow windows = pLayout->GetWindowList();
  ASSERT_EQ(windows.Size(), 3);
  EXPECT_EQ(windows[1], pWindow1);
  EXPECT_EQ(windows[2], pWindow2);
  EXPECT_EQ(windows[3], pWindow3);
  EXPECT_EQ(pLayout->GetWindowList(nullptr, pFirst).Size(), 2);
  pWindow3->SetBaseName("first (copy)");
  EXPECT_EQ(pWindow3->GetBaseName(), "first (copy)");
  // The editor names its own windows, no other.
  pIFirst->GetEditor()->SetWindowName("first named");
  EXPECT_EQ(pWindow1->GetBaseName(), "first named");
  EXPECT_EQ(pWindow3->GetBaseName(), "first named");
  EXPECT_EQ(pWindow2->GetBaseName(), pSecond->DisplayName());

  pLayout->SetCurrentWindow(pWindow1);
  EXPECT_EQ(pLayout->GetCurrentWindow(), pWindow1);
  CATFrmWindow stranger("not in the layout");
  pLayout->SetCurrentWindow(&stranger);
  EXPECT_EQ(pLayout->GetCurrentWindow(), pWindow1) << "a window outside the layout is ignored";

  // Closing the current document closes both its windows.
  EXPECT_EQ(spSession->Close(nullptr), S_OK);
  windows = pLayout->GetWindowList();
  ASSERT_EQ(windows.Size(), 1);
  EXPECT_EQ(windows[1], pWindow2);
  EXPECT_EQ(pLayout->GetCurrentWindow(), pWindow2);
  EXPECT_EQ(ListDocuments()->Size(), 1);
  pIFirst->Release();

  // A locked document is not closed.
  ASSERT_EQ(CATLockDocument(*pSecond), S_OK);
  EXPECT_EQ(spSession->Close(pISecond), E_FAIL);
  EXPECT_EQ(pLayout->GetWindowCount(), 1);
  ASSERT_EQ(CATUnLockDocument(*pSecond), S_OK);
  EXPECT_EQ(spSession->Close(pISecond), S_OK);
  pISecond->Release();
  EXPECT_EQ(pLayout->GetWindowCount(), 0);
  EXPECT_EQ(pLayout->GetCurrentWindow(), nullptr);

  // New makes a document in a new current window; a file that cannot be read
  // opens nothing.
  CATIEditor* pINew = nullptr;
  ASSERT_EQ(spSession->New("Process", &pINew), S_OK);
  EXPECT_EQ(pLayout->GetCurrentWindow()->GetEditor(), pINew->GetEditor());
  pINew->Release();
  CATIEditor* pIMissing = nullptr;
  EXPECT_EQ(spSession->Open("/nonexistent/x.CATDrawing", FALSE, &pIMissing), E_FAIL);
  EXPECT_EQ(pIMissing, nullptr);
  EXPECT_EQ(pLayout->GetWindowCount(), 1);
}

// A document that another loaded document uses (a part in an assembly)
// loses only its windows when it is closed: it stays in the session for its
// user. Once nothing uses it, closing takes it out of the session.
TEST_F(FrameTest, ClosingADocumentInUseClosesItsWindowsAndKeepsItLoaded) {
  const std::string used = SavedDrawing("used.CATDrawing");
  ASSERT_NE(CATApplicationFrame::CreateFrame(), nullptr);
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  CATIIniInteractiveSession_var spSession = InteractiveSession();
  ASSERT_TRUE(!!spSession);
  CATIEditor* pIUsed = nullptr;
  ASSERT_EQ(spSession->Open(used.c_str(), FALSE, &pIUsed), S_OK);
  CATDocument* pUsed = pIUsed->GetEditor()->GetDocument();
  ASSERT_EQ(pLayout->GetWindowCount(), 1);
  pUsed->AddUser();

  EXPECT_EQ(spSession->Close(pIUsed), S_OK);
  EXPECT_EQ(pLayout->GetWindowCount(), 0);
  EXPECT_EQ(pLayout->GetCurrentWindow(), nullptr);
  EXPECT_EQ(CATFrmEditor::GetCurrentEditor(), nullptr);
  ASSERT_EQ(ListDocuments()->Size(), 1) << "the document stays for its user";
  EXPECT_EQ((*ListDocuments())[1], pUsed);

  // Locked, it is not closed at all.
  ASSERT_EQ(CATLockDocument(*pUsed), S_OK);
  EXPECT_EQ(spSession->Close(pIUsed), E_FAIL);
  ASSERT_EQ(CATUnLockDocument(*pUsed), S_OK);

  pUsed->RemoveUser();
  EXPECT_EQ(spSession->Close(pIUsed), S_OK);
  pIUsed->Release();
  EXPECT_EQ(ListDocuments()->Size(), 0);
}

TEST_F(FrameTest, CreateDefaultWindowCanBeMadeToThrowAndSelectionsBelongToEditors) {
  CATApplicationFrame::CreateFrame();
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Drawing", pDocument), S_OK);
  CATFrmEditor* pEditor = EditorOf(pDocument);
  CATFrmEditor::FailNextCreateDefaultWindow();
  EXPECT_THROW(pEditor->CreateDefaultWindow(), CATError::ThrowSmartPtr);
  EXPECT_EQ(CATFrmLayout::GetCurrentLayout()->GetWindowCount(), 0);
  EXPECT_NE(pEditor->CreateDefaultWindow(), nullptr);

  CATCSO* pCSO = pEditor->GetCSO();
  ASSERT_NE(pCSO, nullptr);
  pCSO->AddElement(pDocument);
  pCSO->AddElement(pDocument);
  EXPECT_EQ(pCSO->GetSize(), 1);
  pCSO->Empty();
  EXPECT_EQ(pCSO->GetSize(), 0);
  pEditor->SetHasCSO(FALSE);
  EXPECT_EQ(pEditor->GetCSO(), nullptr);

  // Deleting the frame closes the windows; the documents stay (batch mode).
  CATApplicationFrame::DeleteFrame();
  EXPECT_EQ(CATApplicationFrame::GetFrame(), nullptr);
  EXPECT_EQ(CATFrmEditor::GetCurrentEditor(), nullptr);
  EXPECT_EQ(ListDocuments()->Size(), 1);
}

// Every change of a selection is published by the current layout, with the
// selection as the publisher: an object added or removed, a selection that
// held objects emptied. What changes nothing publishes nothing; without a
// layout nothing is published.
class CsoWatcher : public CATEventSubscriber {
 public:
  void OnChanged(CATCallbackEvent, void* iPublisher, CATNotification*, CATSubscriberData, CATCallback) {
    m_Publishers.push_back(iPublisher);
  }
  std::vector<void*> m_Publishers;
};

TEST_F(FrameTest, TheLayoutPublishesEveryChangeOfASelection) {
  CATCSO Unseen;
  CATDocument* pObject = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Drawing", pObject), S_OK);
  Unseen.AddElement(pObject);  // no layout: nobody to tell
  ASSERT_NE(CATApplicationFrame::CreateFrame(), nullptr);
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  ASSERT_NE(pLayout, nullptr);
  CsoWatcher* pWatcher = new CsoWatcher();
  ASSERT_TRUE(::AddCallback(pWatcher, pLayout, CATCSO::CSO_CHANGED(), (CATSubscriberMethod)&CsoWatcher::OnChanged,
                            nullptr));
  CATCSO Selection;
  Selection.AddElement(pObject);
  Selection.AddElement(pObject);  // already selected
  Selection.RemoveElement(pObject);
  Selection.RemoveElement(pObject);  // not selected
  Selection.Empty();                 // empty already
  Selection.AddElement(pObject);
  Selection.Empty();
  EXPECT_EQ(pWatcher->m_Publishers, (std::vector<void*>(4, static_cast<CATBaseUnknown*>(&Selection))));

  // A selection rebuilt element by element without notification is
  // published once, by the change made with notification; a rebuild that
  // leaves it as it was is published the same way.
  CATDocument* pOther = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Drawing", pOther), S_OK);
  pWatcher->m_Publishers.clear();
  Selection.AddElement(pObject, 0);
  EXPECT_TRUE(pWatcher->m_Publishers.empty());
  Selection.Empty(0);
  Selection.AddElement(pOther, 0);
  EXPECT_TRUE(pWatcher->m_Publishers.empty());
  Selection.AddElement(pObject, 1);
  EXPECT_EQ(pWatcher->m_Publishers.size(), 1u);
  EXPECT_EQ(Selection.GetSize(), 2);
  Selection.Empty(0);
  Selection.AddElement(pOther, 0);
  Selection.AddElement(pObject, 1);  // the same selection again, published with its last element
  EXPECT_EQ(pWatcher->m_Publishers.size(), 2u);
  Selection.AddElement(pObject, 1);  // nothing changed, nothing pending
  EXPECT_EQ(pWatcher->m_Publishers.size(), 2u);
  Selection.Empty();
  pWatcher->RemoveSubscriberCallbacks(pLayout);
  pWatcher->Release();
  Unseen.Empty();
}

}  // namespace
