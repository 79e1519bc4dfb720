// The document services' opening in new windows, in batch and interactive
// mode: a file not in the session, a document of the same file name that is
// removed, kept, reused or given a new window, a modified document that is
// never dropped, a document brought back when the open that replaced it fails,
// and removing and closing documents.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "CATDlgNotifyDriver.h"
#include "CATIIniInteractiveSession.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNStubGlobal.h"

// The product-window data of a frame window: remembers the window it is told.
class DocOpenPsnFrmWindow : public KDNIPsnFrmWindow {
  CATDeclareClass;

 public:
  HRESULT SetFrmWindowPtr(CATFrmWindow* pFrmWindow) override {
    if (!pFrmWindow) return E_FAIL;
    m_pFrmWindow = pFrmWindow;
    return S_OK;
  }
  HRESULT GetFrmWindowPtr(CATFrmWindow** ppFrmWindow) override {
    *ppFrmWindow = m_pFrmWindow;
    return S_OK;
  }
  HRESULT SetAsCurrentWindow() override { return E_NOTIMPL; }
  HRESULT SetWindowTitleFromScript(const CATUnicodeString&) override { return E_NOTIMPL; }
  HRESULT UnsetWindowTitleFromScript() override { return E_NOTIMPL; }
  CATFrmWindow* m_pFrmWindow = nullptr;
};
CATImplementClass(DocOpenPsnFrmWindow, DataExtension, CATBaseUnknown, CATFrmWindow);
CATImplementBOA(KDNIPsnFrmWindow, DocOpenPsnFrmWindow);

// The session object of the application frame (KDNDocUtilTestFixture.h).
CATImplementClass(DocOpenGlobal, DataExtension, CATBaseUnknown, CATApplicationFrame);
CATImplementBOA(KDNIGlobal, DocOpenGlobal);

namespace {

using kdn_test::Outcome;

class DocUtilOpen : public KDNDocUtilTest {
 protected:
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    DocOpenGlobal::s_Messages.clear();
    CATDlgNotifyDriver::Reset();
  }
  void TearDown() override {
    CATDlgNotifyDriver::Reset();
    KDNDocUtilTest::TearDown();
  }
  // The information list: in batch mode its batch lists, else what the
  // session object received.
  static std::vector<std::string> InfoList() {
    if (!KDNGlobVarsUtil::GetUseBatchMode()) {
      std::vector<std::string> Messages = DocOpenGlobal::s_Messages;
      DocOpenGlobal::s_Messages.clear();
      return Messages;
    }
    CATListValCATUnicodeString Errors, Warnings, Infos;
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);
    std::vector<std::string> Messages = kdn_test::Strings(Errors);
    for (const std::string& s : kdn_test::Strings(Infos)) Messages.push_back(s);
    return Messages;
  }
  static CATFrmWindow* ToldWindow(const KDNIPsnFrmWindow_var& spIPsnFrmWindow) {
    CATFrmWindow* pFrmWindow = nullptr;
    if (!!spIPsnFrmWindow) spIPsnFrmWindow->GetFrmWindowPtr(&pFrmWindow);
    return pFrmWindow;
  }
  static CATDocument* DocumentOf(const CATIEditor_var& spIEditor) {
    return !!spIEditor && spIEditor->GetEditor() ? spIEditor->GetEditor()->GetDocument() : nullptr;
  }
  static CATDocument* InSession(const std::string& iStorageName) {
    CATSession* pSession = ::GetPtrSession();
    return pSession ? pSession->FindByStorageName(iStorageName.c_str()) : nullptr;
  }
  static bool Contains(const std::vector<std::string>& iTexts, const std::string& iPart) {
    for (const std::string& s : iTexts)
      if (s.find(iPart) != std::string::npos) return true;
    return false;
  }
};

TEST_F(DocUtilOpen, BatchOpensWithoutWindowAndReplacesAnUnmodifiedDocumentOfTheSameName) {
  const std::string Download = FileOnly("Part", ExMapPath("Bolt.CATPart"), "Bolt");
  CATDocument* pLocal = SavedDoc("Part", OtherPath("Bolt.CATPart"), "LocalBolt");
  ASSERT_FALSE(pLocal->IsDirty());

  CATIEditor_var spIEditor;
  KDNIPsnFrmWindow_var spKept;  // batch mode leaves it as it is
  EXPECT_EQ(Outcome(KDNDocUtil::OpenDocumentInNewWindow(Download.c_str(), &spIEditor, &spKept, 1, 0)), "ok");
  CATDocument* pOpened = DocumentOf(spIEditor);
  EXPECT_EQ(Storage(pOpened), Download);
  EXPECT_FALSE(pOpened->IsReadOnly()) << "batch mode does not use the read-only flag";
  EXPECT_EQ(InSession(OtherPath("Bolt.CATPart")), nullptr) << "the unmodified local document was replaced";
  EXPECT_EQ(SessionCount(), 1);
  EXPECT_TRUE(Contains(InfoList(), "Bolt.CATPart")) << "DocumentInSessionNotInExMap_1148";
}

// No user edit is lost, and without a user to ask the open goes on: a
// modified document of the same name stays, counts as one that cannot be
// removed and is handed out in place of the file (batch mode: its editor,
// no window; a script: its window is made current), and the information
// list names it. Nobody is asked; the file is not read.
TEST_F(DocUtilOpen, WithoutAUserAModifiedDocumentStandsForTheFile) {
  for (const bool bScript : {false, true}) {
    SCOPED_TRACE(bScript ? "script" : "batch");
    if (bScript) {
      Interactive();
      KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
    }
    const std::string Download = FileOnly("Part", ExMapPath("Bolt.CATPart"), "Bolt");
    CATDocument* pLocal = SavedDoc("Part", OtherPath("Bolt.CATPart"), "LocalBolt");
    CATFrmWindow* pLocalWindow = bScript ? ShowInWindow(pLocal) : nullptr;
    if (bScript) ShowInWindow(NewDoc("Drawing"));
    pLocal->SetDirty(TRUE);
    const int Documents = SessionCount();

    CATIEditor_var spIEditor;
    KDNIPsnFrmWindow_var spIPsnFrmWindow;
    EXPECT_EQ(Outcome(KDNDocUtil::OpenDocumentInNewWindow(Download.c_str(), &spIEditor, &spIPsnFrmWindow, 0, 0)),
              "ok");
    EXPECT_EQ(DocumentOf(spIEditor), pLocal);
    EXPECT_EQ(InSession(OtherPath("Bolt.CATPart")), pLocal);
    EXPECT_EQ(RootOf(pLocal)->GetPartNumber(), "LocalBolt");
    EXPECT_TRUE(pLocal->IsDirty());
    EXPECT_TRUE(KDNDocUtil::IsKeptWithUserChanges(pLocal));
    EXPECT_EQ(SessionCount(), Documents);
    EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty()) << "nobody is asked";
    if (bScript) {
      EXPECT_EQ(CurrentWindow(), pLocalWindow);
      EXPECT_EQ(ToldWindow(spIPsnFrmWindow), pLocalWindow);
    } else {
      EXPECT_FALSE(!!spIPsnFrmWindow) << "batch mode makes no window";
    }
    EXPECT_TRUE(Contains(InfoList(), OtherPath("Bolt.CATPart"))) << "FileIsModified_1182 names the kept document";
    KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
    Delete_Session("test");
  }
}

// A document removed for an open comes back when the open fails.
TEST_F(DocUtilOpen, ADocumentRemovedForAFailedOpenComesBack) {
  for (const bool bInteractive : {false, true}) {
    SCOPED_TRACE(bInteractive ? "interactive" : "batch");
    if (bInteractive) Interactive();
    const std::string Broken = ExMapPath("Bolt.CATPart");
    std::ofstream(Broken) << "CATStandInDocument\t1\tCATPart\n";  // truncated: not a document
    const std::string LocalPath = OtherPath("Bolt.CATPart");
    CATDocument* pLocal = SavedDoc("Part", LocalPath, "LocalBolt");
    ASSERT_EQ(CATLockDocument(*pLocal), S_OK);
    pLocal->SetReadOnly(TRUE);
    if (bInteractive) ShowInWindow(pLocal);

    EXPECT_EQ(Outcome(KDNDocUtil::OpenDocumentInNewWindow(Broken.c_str(), nullptr, nullptr, 0, 0)),
              "KDNMessageUtil.FileCannotBeOpened_1018 Bolt.CATPart");
    CATDocument* pBack = InSession(LocalPath);
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(RootOf(pBack)->GetPartNumber(), "LocalBolt");
    EXPECT_EQ(pBack->GetLockCount(), 1);
    EXPECT_TRUE(pBack->IsReadOnly());
    if (bInteractive) {
      CATFrmWindow* pWindow = nullptr;
      EXPECT_EQ(Outcome(KDNDocUtil::GetFirstWindowPtrOfEditor(static_cast<const CATDocument*>(pBack), &pWindow)),
                "ok");
    }
    Delete_Session("test");
    InfoList();
  }
}

TEST_F(DocUtilOpen, InteractiveOpensInANewCurrentWindowTheProductWindowDataKnows) {
  Interactive();
  const std::string Download = FileOnly("Product", ExMapPath("Assembly.CATProduct"), "Assembly");
  CATFrmWindow* pBefore = ShowInWindow(NewDoc("Part", "Other"));
  CATIEditor_var spIEditor;
  KDNIPsnFrmWindow_var spIPsnFrmWindow;
  EXPECT_EQ(Outcome(KDNDocUtil::OpenDocumentInNewWindow(Download.c_str(), &spIEditor, &spIPsnFrmWindow, 1, 0)), "ok");
  CATDocument* pOpened = DocumentOf(spIEditor);
  EXPECT_EQ(Storage(pOpened), Download);
  EXPECT_TRUE(pOpened->IsReadOnly());
  ASSERT_NE(CurrentWindow(), pBefore);
  EXPECT_EQ(CurrentWindow()->GetEditor()->GetDocument(), pOpened);
  EXPECT_EQ(ToldWindow(spIPsnFrmWindow), CurrentWindow());

  // A file that cannot be opened: the bare file name in the message.
  EXPECT_EQ(Outcome(KDNDocUtil::OpenDocumentInNewWindow(ExMapPath("Missing.CATPart").c_str(), nullptr, nullptr, 0, 0)),
            "KDNMessageUtil.FileCannotBeOpened_1018 Missing.CATPart");
}

// A document of the same name that stays: kept on purpose (a new default
// window), or not removable (its first window, or only its editor for a
// process).
TEST_F(DocUtilOpen, InteractiveKeepsOrReusesADocumentThatStays) {
  Interactive();
  CATDocument* pPart = SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
  CATFrmWindow* pFirst = ShowInWindow(pPart);
  ShowInWindow(NewDoc("Drawing"));
  const int Windows = CATFrmLayout::GetCurrentLayout()->GetWindowCount();

  // Kept: a second window on the same document.
  CATIEditor_var spIEditor;
  KDNIPsnFrmWindow_var spIPsnFrmWindow;
  EXPECT_EQ(Outcome(KDNDocUtil::OpenDocumentInNewWindow(pPart, &spIEditor, &spIPsnFrmWindow, 0, 1)), "ok");
  EXPECT_EQ(DocumentOf(spIEditor), pPart);
  EXPECT_EQ(CATFrmLayout::GetCurrentLayout()->GetWindowCount(), Windows + 1);
  EXPECT_TRUE(!!spIPsnFrmWindow);
  EXPECT_EQ(ToldWindow(spIPsnFrmWindow), nullptr) << "the new default window is handed out as it is";

  // Not removable (locked twice: one unlock leaves a lock): its first window
  // becomes current; the locks are as they were.
  ASSERT_EQ(CATLockDocument(*pPart), S_OK);
  ASSERT_EQ(CATLockDocument(*pPart), S_OK);
  spIPsnFrmWindow = NULL_var;
  EXPECT_EQ(Outcome(KDNDocUtil::OpenDocumentInNewWindow(ExMapPath("Bolt.CATPart").c_str(), &spIEditor,
                                                       &spIPsnFrmWindow, 0, 0)),
            "ok");
  EXPECT_EQ(CurrentWindow(), pFirst);
  EXPECT_EQ(ToldWindow(spIPsnFrmWindow), pFirst);
  EXPECT_EQ(pPart->GetLockCount(), 2);
  EXPECT_EQ(CATFrmLayout::GetCurrentLayout()->GetWindowCount(), Windows + 1);

  // A process that cannot be removed: only its editor; no window changes.
  CATDocument* pProcess = SavedDoc("Process", ExMapPath("Line.CATProcess"));
  ShowInWindow(pProcess);
  CATFrmWindow* pCurrent = ShowInWindow(NewDoc("Drawing"));
  CATDocumentServices::FailNextRemove();
  KDNIPsnFrmWindow_var spUntouched(pFirst);
  EXPECT_EQ(Outcome(KDNDocUtil::OpenDocumentInNewWindow(ExMapPath("Line.CATProcess").c_str(), &spIEditor,
                                                       &spUntouched, 0, 0)),
            "ok");
  EXPECT_EQ(DocumentOf(spIEditor), pProcess);
  EXPECT_EQ(CurrentWindow(), pCurrent);
  EXPECT_EQ(spUntouched, KDNIPsnFrmWindow_var(pFirst));

  // Not removable and in no window: it stays and gets a new default window;
  // no file is read.
  CATDocument* pNut = SavedDoc("Part", ExMapPath("Nut.CATPart"), "Nut");
  const int WindowsBefore = CATFrmLayout::GetCurrentLayout()->GetWindowCount();
  const int DocumentsBefore = SessionCount();
  CATDocumentServices::FailNextRemove();
  spIEditor = NULL_var;
  EXPECT_EQ(Outcome(KDNDocUtil::OpenDocumentInNewWindow(ExMapPath("Nut.CATPart").c_str(), &spIEditor, nullptr, 0, 0)),
            "ok");
  EXPECT_EQ(DocumentOf(spIEditor), pNut);
  EXPECT_EQ(CATFrmLayout::GetCurrentLayout()->GetWindowCount(), WindowsBefore + 1);
  EXPECT_EQ(SessionCount(), DocumentsBefore);

  // A new default window that cannot be made: the user error.
  CATFrmEditor::FailNextCreateDefaultWindow();
  EXPECT_EQ(Outcome(KDNDocUtil::OpenDocumentInNewWindow(pPart, nullptr, nullptr, 0, 1)),
            "KDNMessageUtil.FileCannotBeOpened_1018 Bolt.CATPart");
}

// A modified document of the same name, interactively: nobody is asked and
// nothing is discarded; the document stays, its window is shown and handed
// out, and the information list names it, on every open of the file.
TEST_F(DocUtilOpen, InteractiveKeepsAModifiedDocumentInPlaceOfTheFile) {
  Interactive();
  const std::string Download = FileOnly("Part", ExMapPath("Bolt.CATPart"), "Bolt");
  const std::string LocalPath = OtherPath("Bolt.CATPart");
  CATDocument* pLocal = SavedDoc("Part", LocalPath, "LocalBolt");
  CATFrmWindow* pLocalWindow = ShowInWindow(pLocal);
  ShowInWindow(NewDoc("Drawing"));
  pLocal->SetDirty(TRUE);
  const int Documents = SessionCount();

  for (int iOpen = 1; iOpen <= 2; iOpen++) {
    SCOPED_TRACE(iOpen);
    CATIEditor_var spIEditor;
    KDNIPsnFrmWindow_var spIPsnFrmWindow;
    EXPECT_EQ(Outcome(KDNDocUtil::OpenDocumentInNewWindow(Download.c_str(), &spIEditor, &spIPsnFrmWindow, 0, 0)),
              "ok");
    EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty()) << "nobody is asked";
    EXPECT_EQ(DocumentOf(spIEditor), pLocal);
    EXPECT_EQ(InSession(LocalPath), pLocal);
    EXPECT_TRUE(pLocal->IsDirty());
    EXPECT_TRUE(KDNDocUtil::IsKeptWithUserChanges(pLocal));
    EXPECT_EQ(SessionCount(), Documents);
    EXPECT_EQ(CurrentWindow(), pLocalWindow);
    EXPECT_EQ(ToldWindow(spIPsnFrmWindow), pLocalWindow);
    EXPECT_TRUE(Contains(InfoList(), LocalPath)) << "FileIsModified_1182 names the kept document";
  }
}

TEST_F(DocUtilOpen, RemovingLowersOneLockAndRelocksWhenTheRemovalFails) {
  struct Row {
    const char* name;
    int locks;
    bool failRemove;
    const char* outcome;
    int locksAfter;  // when it stays
  };
  const Row Rows[] = {
      {"unlocked", 0, false, "ok", 0},
      {"locked once", 1, false, "ok", 0},
      {"locked twice", 2, false, "fail", 2},
      {"removal refused", 1, true, "fail", 1},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    CATDocument* pDocument = NewDoc("Part", "P");
    for (int i = 0; i < r.locks; i++) ASSERT_EQ(CATLockDocument(*pDocument), S_OK);
    if (r.failRemove) CATDocumentServices::FailNextRemove();
    const std::string StorageName = Storage(pDocument);
    EXPECT_EQ(Outcome(KDNDocUtil::RemoveDocumentFromSession(pDocument)), r.outcome);
    CATDocument* pStays = InSession(StorageName);
    EXPECT_EQ(pStays != nullptr, std::string(r.outcome) != "ok");
    if (pStays) { EXPECT_EQ(pStays->GetLockCount(), r.locksAfter); }
  }
  EXPECT_EQ(Outcome(KDNDocUtil::RemoveDocumentFromSession(nullptr)), kdn_test::kAssertionFailed + "pDocument != NULL");
}

TEST_F(DocUtilOpen, ClosingDocuments) {
  Interactive();
  CATDocument* pPart = SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
  ShowInWindow(pPart);
  CATDocument* pDrawing = NewDoc("Drawing");
  ShowInWindow(pDrawing);

  EXPECT_EQ(Outcome(KDNDocUtil::CloseDocumentIfOpenInSession("Nut.CATPart")), "ok");
  EXPECT_EQ(SessionCount(), 2);
  EXPECT_EQ(Outcome(KDNDocUtil::CloseDocumentIfOpenInSession("Bolt.CATPart")), "ok");
  EXPECT_EQ(SessionCount(), 1);

  // Given an editor: that document; the handle is emptied.
  CATIEditor_var spIEditor(pDrawing);
  EXPECT_EQ(Outcome(KDNDocUtil::CloseCurrentDocument(&spIEditor)), "ok");
  EXPECT_FALSE(!!spIEditor);
  EXPECT_EQ(SessionCount(), 0);
  // Nothing left to close: the interactive session's failure is passed on.
  EXPECT_NE(Outcome(KDNDocUtil::CloseCurrentDocument(nullptr)), "ok");
}

}  // namespace
