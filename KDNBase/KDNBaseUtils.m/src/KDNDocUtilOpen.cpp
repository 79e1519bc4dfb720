// The CATIA document services: opening documents in new windows, removing
// and closing documents.

#include <set>
#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIDocId.h"
#include "CATIEditor.h"
#include "CATIIniInteractiveSession.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNMessageUtil.h"

namespace {

// The user error "KDNMessageUtil.FileCannotBeOpened_1018" for the path's
// file name, returned as the failure (a failure to take the name instead).
HRESULT DocOpenCannotBeOpened(const CATUnicodeString& usFilePath, const char* iWhy) {
  // The debug scope carries the public method's name, so what this helper traces appears under the
  // open it belongs to.
  KDN_DEBUG_SCOPE("KDNDocUtil::OpenDocumentInNewWindow");
  CATUnicodeString usFileName;
  const HRESULT hr = KDNFileUtil::GetFileNameFromPathString(usFilePath, &usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
  // The reason text goes to the trace alone. The user's message is built from the file name.
  KDN_TRACE_LINE("KDNDocUtil::OpenDocumentInNewWindow -> ", iWhy);
  KDN_RETURN_ERROR(KDNMessageUtil::FileCanNotBeOpenedError(usFileName));
}

// What is needed to bring back a document that was removed for an open.
struct DocOpenRemoved {
  // Set once the removal has succeeded. The other fields are filled before the attempt, so they
  // may hold values while this one is still false.
  bool bRemoved = false;
  // The path the document really had. It can differ from the path asked for, because the lookup
  // also finds a document of that name from another folder.
  CATUnicodeString usStorageName;
  // Taken before the removal lowers the lock, so it is the full count to be put back.
  int LockCount = 0;
  CATBoolean bReadOnly = FALSE;
  bool bHadWindow = false;
};

// Brings the removed document back from its file (with its lock count,
// read-only flag and, interactively, a window) after the open that replaced
// it failed. A document that cannot be read again is traced.
void DocOpenRestore(const DocOpenRemoved& Removed) {
  KDN_DEBUG_SCOPE("KDNDocUtil::OpenDocumentInNewWindow");
  // With nothing removed this does nothing, so the failure paths can call it without a check of
  // their own.
  if (!Removed.bRemoved) return;
  CATDocument* pDocument = NULL;
  HRESULT hr = CATDocumentServices::Open(Removed.usStorageName, pDocument, FALSE);
  if (FAILED(hr) || pDocument == NULL) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the removed document '", Removed.usStorageName, "' could not be read again");
    return;
  }
  // Locks are counted, so each one has to be taken again: a count of 2 read before the removal
  // gives two calls here.
  for (int i = 0; i < Removed.LockCount; i++) CATLockDocument(*pDocument);
  if (Removed.bReadOnly) pDocument->SetReadOnly(TRUE);
  // A window is made again for a document that had one, and then only while a layout exists to
  // hold it.
  if (Removed.bHadWindow && CATFrmLayout::GetCurrentLayout()) {
    const CATIEditor_var spIEditor(pDocument);
    try {
      if (!!spIEditor && spIEditor->GetEditor()) spIEditor->GetEditor()->CreateDefaultWindow();
    } catch (...) {
      // A failure to make the window is not passed on: the document itself is already back with
      // its locks and read-only flag.
      KDN_TRACE("the removed document '", Removed.usStorageName, "' is back without a window");
    }
  }
  KDN_TRACE("the removed document '", Removed.usStorageName, "' is back in the session");
}

// The storage names of the modified documents the user kept when a load
// opened their files again.
std::set<std::string>& DocOpenKeptDocuments() {
  // Created at the first call and shared by all callers for the rest of the process. An entry
  // leaves the set when its document is found unmodified and is about to be removed.
  static std::set<std::string> s_Kept;
  return s_Kept;
}

// Hands out the product-window data of the window after telling it its
// window.
HRESULT DocOpenHandOutWindow(CATFrmWindow* pFrmWindow, KDNIPsnFrmWindow_var* pspIPsnFrmWindowOut) {
  KDN_DEBUG_SCOPE("KDNDocUtil::OpenDocumentInNewWindow");
  KDNIPsnFrmWindow_var spIPsnFrmWindow(pFrmWindow);
  KDN_CHECK_VAR(spIPsnFrmWindow);
  const HRESULT hr = spIPsnFrmWindow->SetFrmWindowPtr(pFrmWindow);
  KDN_CHECK_HR(hr, "spIPsnFrmWindow->SetFrmWindowPtr");
  *pspIPsnFrmWindowOut = spIPsnFrmWindow;
  KDN_RETURN_OK;
}

}  // namespace

// Both conditions must hold: the document is modified now, and an earlier open kept it. A document
// that was kept and has since been saved gives FALSE, although its name may still be in the set.
CATBoolean KDNDocUtil::IsKeptWithUserChanges(CATDocument* pDocument) {
  if (!pDocument || !pDocument->IsDirty()) return FALSE;
  const std::set<std::string>& Kept = DocOpenKeptDocuments();
  return Kept.find(pDocument->StorageName().ConvertToStdString()) != Kept.end() ? TRUE : FALSE;
}

// Looks for a document of the same file name in the session and, unless bKeepDocInSession is set,
// tries to remove it so that the file is read afresh. What is left decides the way: an existing
// window is reused, a document that stays without a known window gets a new one, and otherwise the
// file is opened, without a window in batch mode. When an open fails after a removal,
// DocOpenRestore brings the old document back. Both output pointers may be null.
HRESULT KDNDocUtil::OpenDocumentInNewWindow(const CATUnicodeString& usFilePath, CATIEditor_var* pspIEditorOnDocument,
                                            KDNIPsnFrmWindow_var* pspIPsnFrmWindow, unsigned char bReadOnly,
                                            unsigned char bKeepDocInSession) {
  KDN_DEBUG_SCOPE("KDNDocUtil::OpenDocumentInNewWindow");
  KDN_TRACE("usFilePath:'", usFilePath, "'");

  CATDocument* pDocInSession = NULL;
  // The document of that file name, from whatever folder: another folder
  // is told to the user.
  HRESULT hr = KDNFileUtil::FindDocumentInSession(usFilePath, &pDocInSession, 0, NULL);
  // A failed lookup counts as "not in session", so the open goes on and the stored error must not
  // remain for a later caller.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    pDocInSession = NULL;
  }
  if (pDocInSession)
    KDN_TRACE("document [", usFilePath, "] is in session");
  else
    KDN_TRACE("document [", usFilePath, "] could NOT be found in session");

  DocOpenRemoved Removed;
  CATFrmWindow* pFrmWindowInSession = NULL;
  // A modified document kept in place of the file: it stands for the file.
  bool bKeptModified = false;
  // With bKeepDocInSession set this whole block is skipped. pFrmWindowInSession then stays null,
  // and a document found in the session gets an additional window further down.
  if (pDocInSession && !bKeepDocInSession) {
    // A modified document is never dropped: it counts as one that cannot be
    // removed, is handed out in place of the file, and the information list
    // names it.
    bool bTryRemove = true;
    if (pDocInSession->IsDirty()) {
      const CATUnicodeString usModifiedPath = pDocInSession->StorageName();
      hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::FileIsModifiedInformation(usModifiedPath),
                                                       TRUE);
      // A message that cannot be listed is traced and forgotten, because the user's changes have
      // to be kept either way.
      KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      KDNErrorUtil::ForgetError(hr);
      bKeptModified = true;
      bTryRemove = false;
      KDN_TRACE("modified document '", usModifiedPath, "': kept");
      // Recorded under the document's own storage name, the key that IsKeptWithUserChanges looks
      // up, and not under the path asked for.
      DocOpenKeptDocuments().insert(usModifiedPath.ConvertToStdString());
    }
    if (bTryRemove) {
      // An unmodified document no longer holds user changes, so an entry from an earlier open is
      // dropped before the removal.
      DocOpenKeptDocuments().erase(pDocInSession->StorageName().ConvertToStdString());
      // Everything needed for a restore is read now, because the document pointer must not be used
      // once the removal has succeeded.
      Removed.usStorageName = pDocInSession->StorageName();
      Removed.LockCount = pDocInSession->GetLockCount();
      Removed.bReadOnly = pDocInSession->IsReadOnly();
      CATFrmWindow* pAnyWindow = NULL;
      if (CATFrmLayout::GetCurrentLayout()) {
        hr = GetFirstWindowPtrOfEditor(static_cast<const CATDocument*>(pDocInSession), &pAnyWindow);
        KDNErrorUtil::ForgetError(hr);
      }
      Removed.bHadWindow = pAnyWindow != NULL;
    }
    // E_FAIL stands in for a removal that was not tried, so a modified document takes the same
    // branch as one that refused to go. Example: a modified Bracket.CATPart is not removed, its
    // first window is looked up, and that window is handed out below.
    hr = bTryRemove ? RemoveDocumentFromSession(pDocInSession) : E_FAIL;
    if (SUCCEEDED(hr)) {
      KDN_TRACE_LINE("removed document from session");
      Removed.bRemoved = true;
      // Clearing the pointer sends the rest of the method to the branches that read the file.
      pDocInSession = NULL;
    } else {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("did not remove document from session");
      if (CATFrmLayout::GetCurrentLayout()) {
        hr = GetFirstWindowPtrOfEditor(static_cast<const CATDocument*>(pDocInSession), &pFrmWindowInSession);
        if (FAILED(hr)) {
          KDNErrorUtil::ForgetError(hr);
          pFrmWindowInSession = NULL;
        }
      }
    }
  }

  if (pDocInSession && pFrmWindowInSession) {
    // Reuse of the document in the session.
    KDN_TRACE_LINE("found document window in session");
    KDN_TRACE_LINE("KDNDocUtil::OpenDocumentInNewWindow -> using existing document");
    CATUnicodeString usType;
    CATIDocId* pDocId = NULL;
    // A type that cannot be asked for leaves usType empty. The document is then treated like any
    // that is not a CATProcess.
    hr = pDocInSession->GetDocId(&pDocId);
    if (SUCCEEDED(hr) && pDocId) {
      hr = pDocId->GetType(usType);
      pDocId->Release();
      KDN_CHECK_HR(hr, "pDocId->GetType");
    } else {
      KDNErrorUtil::ForgetError(hr);
    }
    const CATIEditor_var spIEditorOnDocInSession(pDocInSession);
    // A CATProcess is handed out by its editor alone: the window output stays as the caller passed
    // it, and the current window is not changed.
    if (usType == "CATProcess") {
      KDN_CHECK_VAR(spIEditorOnDocInSession);
      if (pspIEditorOnDocument) {
        *pspIEditorOnDocument = spIEditorOnDocInSession;
        KDN_CHECK_VAR(*pspIEditorOnDocument);
      }
      KDN_RETURN_OK;
    }
    CATFrmWindow* pFrmWindow = NULL;
    hr = GetFirstWindowPtrOfEditor(static_cast<const CATDocument*>(pDocInSession), &pFrmWindow);
    KDN_CHECK_HR(hr, "GetFirstWindowPtrOfEditor");
    KDNIPsnFrmWindow_var spIPsnFrmWindow;
    hr = DocOpenHandOutWindow(pFrmWindow, &spIPsnFrmWindow);
    if (FAILED(hr)) return hr;
    // The window is made current after its product-window data has been obtained, so a failure
    // there leaves the user's current window as it was.
    if (CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout()) pFrmLayout->SetCurrentWindow(pFrmWindow);
    KDN_CHECK_VAR(spIEditorOnDocInSession);
    if (pspIEditorOnDocument) {
      *pspIEditorOnDocument = spIEditorOnDocInSession;
      KDN_CHECK_VAR(*pspIEditorOnDocument);
    }
    if (pspIPsnFrmWindow) {
      *pspIPsnFrmWindow = spIPsnFrmWindow;
      KDN_CHECK_VAR(*pspIPsnFrmWindow);
    }
    KDN_RETURN_OK;
  }

  if (pDocInSession && bKeptModified && KDNGlobVarsUtil::GetUseBatchMode()) {
    // Batch mode makes no window: the kept document's editor is handed out
    // as a document opened in batch mode would be.
    const CATIEditor_var spIEditorOnDocInSession(pDocInSession);
    KDN_CHECK_VAR(spIEditorOnDocInSession);
    if (pspIEditorOnDocument) {
      *pspIEditorOnDocument = spIEditorOnDocInSession;
      KDN_CHECK_VAR(*pspIEditorOnDocument);
    }
    KDN_RETURN_OK;
  }

  KDN_TRACE("creating new document");
  CATSession* pSession = NULL;
  hr = GetSessionPtr(&pSession);
  if (FAILED(hr)) {
    // The restore has to come before the check, which leaves the method on a failure.
    DocOpenRestore(Removed);
    KDN_CHECK_HR(hr, "GetSessionPtr");
  }
  KDN_CHECK_ASSERT(pSession != NULL);

  if (pDocInSession) {
    // The document stays: a new default window on it.
    KDN_TRACE_LINE("KDNDocUtil::OpenDocumentInNewWindow -> ",
                   "document in session -> with CATFrmEditor::CreateDefaultWindow");
    CATIEditor* pIEditor = NULL;
    hr = pDocInSession->QueryInterface(IID_CATIEditor, reinterpret_cast<void**>(&pIEditor));
    KDN_CHECK_HR(hr, "pDocInSession->QueryInterface");
    KDN_CHECK_ASSERT(pIEditor != NULL);
    const CATIEditor_var spIEditor(pIEditor);
    // QueryInterface returned a counted reference and the smart pointer holds one of its own, so
    // the raw one is given back here.
    pIEditor->Release();
    // The editor is handed out before the window exists, so the caller may hold it even when the
    // call ends in a failure.
    if (pspIEditorOnDocument) *pspIEditorOnDocument = spIEditor;
    CATFrmEditor* pDocEditor = spIEditor->GetEditor();
    KDN_CHECK_ASSERT(pDocEditor != NULL);
    try {
      CATFrmWindow* pNewWindow = pDocEditor->CreateDefaultWindow();
      if (pspIPsnFrmWindow) *pspIPsnFrmWindow = KDNIPsnFrmWindow_var(pNewWindow);
    } catch (CATError::ThrowSmartPtr& Thrown) {
      // CATIA reports errors by throwing. Both handlers turn the exception into the user error, so
      // none leaves this method, and the CATIA text goes to the trace.
      KDN_TRACE_LINE("KDNDocUtil::OpenDocumentInNewWindow  CreateDefaultWindow -> failed:'",
                     Thrown.Get() ? Thrown.Get()->GetNLSMessage() : CATUnicodeString(), "'");
      return DocOpenCannotBeOpened(usFilePath, "file cannot be opened (document in session)");
    } catch (...) {
      KDN_TRACE_LINE("KDNDocUtil::OpenDocumentInNewWindow  CreateDefaultWindow throws unknown exception");
      return DocOpenCannotBeOpened(usFilePath, "file cannot be opened (document in session)");
    }
    KDN_RETURN_OK;
  }

  if (KDNGlobVarsUtil::GetUseBatchMode()) {
    // No window; the read-only flag is not used.
    CATDocument* pNewDocument = NULL;
    hr = CATDocumentServices::Open(usFilePath, pNewDocument, FALSE);
    if (FAILED(hr) || pNewDocument == NULL) {
      KDNErrorUtil::ForgetError(hr);
      // The old document comes back before the error for the caller is created, so the restore's
      // own error handling cannot disturb that error.
      DocOpenRestore(Removed);
      return DocOpenCannotBeOpened(usFilePath, "file cannot be opened (document not in session)");
    }
    const CATIEditor_var spIEditorOnNewDocument(pNewDocument);
    KDN_CHECK_VAR_TRACE(spIEditorOnNewDocument);
    if (pspIEditorOnDocument) {
      *pspIEditorOnDocument = spIEditorOnNewDocument;
      if (!*pspIEditorOnDocument)
        return DocOpenCannotBeOpened(usFilePath, "file cannot be opened (document not in session)");
    }
    KDN_RETURN_OK;
  }

  KDN_TRACE_LINE("KDNDocUtil::OpenDocumentInNewWindow -> ",
                 "document not in session -> with CATIIniInteractiveSession::Open");
  CATIIniInteractiveSession* pIIniInteractiveSession = NULL;
  hr = pSession->QueryInterface(IID_CATIIniInteractiveSession, reinterpret_cast<void**>(&pIIniInteractiveSession));
  // Covers both a failure code and a null interface, since each of the two checks below would
  // leave the method without restoring.
  if (FAILED(hr) || pIIniInteractiveSession == NULL) DocOpenRestore(Removed);
  KDN_CHECK_HR(hr, "pSession->QueryInterface");
  KDN_CHECK_ASSERT(pIIniInteractiveSession != NULL);
  CATIEditor* pIEditor = NULL;
  {
    KDN_DEBUG_SCOPE("KDNDocUtil::OpenDocumentInNewWindow");
    hr = pIIniInteractiveSession->Open(usFilePath, bReadOnly ? TRUE : FALSE, &pIEditor);
  }
  // Released before the result is looked at, so the success and the failure path both leave no
  // reference behind.
  pIIniInteractiveSession->Release();
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    // An editor may have been set although the open failed. Its reference is given back before the
    // old document is restored.
    if (pIEditor) pIEditor->Release();
    DocOpenRestore(Removed);
    return DocOpenCannotBeOpened(usFilePath, "file cannot be opened (document not in session)");
  }
  KDN_CHECK_ASSERT(pIEditor != NULL);
  const CATIEditor_var spIEditor(pIEditor);
  pIEditor->Release();

  CATFrmWindow* pFrmWindow = NULL;
  // The window is found as the current one, which relies on the open just done. Nothing that
  // changes the current window may be put between the two.
  hr = GetCurrentFrmWindowPtr(&pFrmWindow);
  KDN_CHECK_HR(hr, "GetCurrentFrmWindowPtr");
  KDNIPsnFrmWindow_var spIPsnFrmWindow;
  hr = DocOpenHandOutWindow(pFrmWindow, &spIPsnFrmWindow);
  if (FAILED(hr)) return hr;
  // The outputs are filled after the window data is ready, so a failure above leaves the caller's
  // variables untouched.
  if (pspIEditorOnDocument) {
    *pspIEditorOnDocument = spIEditor;
    KDN_CHECK_VAR(*pspIEditorOnDocument);
  }
  if (pspIPsnFrmWindow) {
    *pspIPsnFrmWindow = spIPsnFrmWindow;
    KDN_CHECK_VAR(*pspIPsnFrmWindow);
  }
  KDN_RETURN_OK;
}

// Opens the document again by its storage name. Unless bKeepDocInSession is set, an unmodified
// document may be removed and read from its file again. The caller should therefore go on with the
// editor it gets back and not with pDocument.
HRESULT KDNDocUtil::OpenDocumentInNewWindow(CATDocument* pDocument, CATIEditor_var* pspIEditorOnDocument,
                                            KDNIPsnFrmWindow_var* pspIPsnFrmWindow, unsigned char bReadOnly,
                                            unsigned char bKeepDocInSession) {
  KDN_DEBUG_SCOPE("KDNDocUtil::OpenDocumentInNewWindow");
  KDN_CHECK_ASSERT(pDocument != NULL);
  // A copy of the name is needed, because the call below may remove the document it comes from.
  const CATUnicodeString usStorageName = pDocument->StorageName();
  KDN_TRACE_LINE("KDNDocUtil::OpenDocumentInNewWindow -> ", "opening '", usStorageName, "'");
  const HRESULT hr =
      OpenDocumentInNewWindow(usStorageName, pspIEditorOnDocument, pspIPsnFrmWindow, bReadOnly, bKeepDocInSession);
  KDN_CHECK_HR(hr, "OpenDocumentInNewWindow");
  KDN_RETURN_OK;
}

// Returns a plain failure when the document cannot be unlocked or removed, and the document then
// stays in the session. After a success pDocument must not be used any more.
HRESULT KDNDocUtil::RemoveDocumentFromSession(CATDocument* pDocument) {
  KDN_DEBUG_SCOPE("KDNDocUtil::RemoveDocumentFromSession");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_TRACE_LINE("KDNDocUtil::RemoveDocumentFromSession -> trying to remove [", pDocument->DisplayName(),
                 "] from session");
  // The session's lock on the document is lowered once; a document that no
  // one holds locked is removed as it is.
  unsigned char bUnlocked = 0;
  if (pDocument->GetLockCount() > 0) {
    KDN_TRACE_LINE("KDNDocUtil::RemoveDocumentFromSession -> trying to unlock document");
    // One call lowers the count by one: a count of 1 becomes 0, while a count of 3 leaves 2 and
    // the removal below decides whether that is accepted.
    HRESULT hr = ::CATUnLockDocument(*pDocument);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNDocUtil::RemoveDocumentFromSession -> did not unlock document");
      KDN_RETURN_FAIL;
    }
    bUnlocked = 1;
    KDN_TRACE_LINE("KDNDocUtil::RemoveDocumentFromSession -> unlocked document");
  }
  KDN_TRACE_LINE("KDNDocUtil::RemoveDocumentFromSession -> trying to remove document");
  HRESULT hr = CATDocumentServices::Remove(*pDocument, 1);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNDocUtil::RemoveDocumentFromSession -> did not remove document -> locking document again");
    // The lock is taken again only if it was lowered here, so a refused removal leaves the
    // document with the lock count it came with.
    if (bUnlocked) {
      hr = ::CATLockDocument(*pDocument);
      if (FAILED(hr)) {
        // A lock that cannot be taken again is traced. The caller gets the same failure as for the
        // refused removal.
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE_LINE("::CATLockDocument !");
      }
    }
    KDN_RETURN_FAIL;
  }
  KDN_TRACE_LINE("KDNDocUtil::RemoveDocumentFromSession -> removed document");
  KDN_RETURN_OK;
}

// Closes through the interactive session. A null pointer or an empty editor is allowed, and Close
// then receives an empty editor.
HRESULT KDNDocUtil::CloseCurrentDocument(CATIEditor_var* pspIEditor) {
  KDN_DEBUG_SCOPE("KDNDocUtil::CloseCurrentDocument");
  CATSession* pSession = NULL;
  HRESULT hr = GetSessionPtr(&pSession);
  KDN_CHECK_HR(hr, "GetSessionPtr");
  KDN_CHECK_ASSERT(pSession != NULL);
  CATIIniInteractiveSession* pIIniInteractiveSession = NULL;
  hr = pSession->QueryInterface(IID_CATIIniInteractiveSession, reinterpret_cast<void**>(&pIIniInteractiveSession));
  KDN_CHECK_HR(hr, "pSession->QueryInterface");
  KDN_CHECK_ASSERT(pIIniInteractiveSession != NULL);
  CATIEditor_var spIEditor;
  if (pspIEditor && !!*pspIEditor) {
    // The local variable keeps the editor alive during Close while the caller's is emptied first,
    // so the caller holds no editor of a closed document. It stays empty even when Close fails.
    spIEditor = CATIEditor_var(*pspIEditor);
    *pspIEditor = NULL_var;
  }
  hr = pIIniInteractiveSession->Close(spIEditor);
  pIIniInteractiveSession->Release();
  KDN_CHECK_HR(hr, "pIIniInteractiveSession->Close");
  KDN_RETURN_OK;
}

// Takes a bare file name and looks for it at its exchange-folder path. A document that is not open
// counts as success, so callers need not check beforehand.
HRESULT KDNDocUtil::CloseDocumentIfOpenInSession(const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNDocUtil::CloseDocumentIfOpenInSession");
  CATUnicodeString usExMapFilePath;
  HRESULT hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usExMapFilePath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  KDN_TRACE("usExMapFilePath:'", usExMapFilePath, "'");
  CATDocument* pDocument = NULL;
  hr = GetDocumentPtrInSession(usExMapFilePath, &pDocument);
  if (FAILED(hr) || pDocument == NULL) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  KDN_TRACE_LINE("KDNDocUtil::CloseDocumentIfOpenInSession -> closing parent document");
  // A local editor is enough here, since CloseCurrentDocument empties the variable it is given.
  CATIEditor_var spIEditorOnDoc(pDocument);
  KDN_CHECK_VAR(spIEditorOnDoc);
  hr = CloseCurrentDocument(&spIEditorOnDoc);
  KDN_CHECK_HR(hr, "CloseCurrentDocument");
  KDN_RETURN_OK;
}
