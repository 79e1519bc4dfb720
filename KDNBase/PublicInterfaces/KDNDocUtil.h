#ifndef KDNDocUtil_h
#define KDNDocUtil_h
// The CATIA document services: the session, its documents and their roots,
// the windows of the current window layout, finding documents in the session
// and opening documents in new windows.
//
// Every operation is a static function on CATIA's main thread. Results follow
// the internal-error convention (KDNErrorUtil.h): S_OK; E_FAIL without an
// error object where the answer is "not there"; otherwise an error set as the
// last error. Document, session, window, editor and selection pointers are
// handed out as CATIA gives them, without an added reference; interfaces go
// out through the caller's handles. Booleans are unsigned char (1 / 0).
//
// Sources: KDNDocUtil.cpp (session, documents, roots), KDNDocUtilWindows.cpp
// (windows and the current window), KDNDocUtilFind.cpp (finding documents in
// the session), KDNDocUtilOpen.cpp (opening documents in new windows),
// KDNDocUtilSave.cpp (saving into the exchange folder), KDNDocUtilTemplates.cpp
// (new Part and Product documents from templates).
//
// How this system maps CATIA's behaviour on Linux, once for all callers:
// - "CATStartupPath" is a list of folders separated by ':'; empty entries are
//   ignored; a document lies in a start-up folder when the folder's path
//   components lead its storage name (so "/opt/cat" does not cover
//   "/opt/catalogs/x.CATPart"); without the variable no document counts as a
//   start-up document.
// - File names are the text after the last path separator of a storage name
//   (a "\" of a name written on Windows counts as one too).
// - The read-only flag is the document's (CATDocument::SetReadOnly); file mode
//   bits are left as they are.
// - Look-ups by storage name, file name and root part number use the
//   session's indexes; nothing walks every document per look-up when the
//   session's index answers.

#include "CATBaseUnknown.h"
#include "IUnknown.h"

class CATCSO;
class CATDocument;
class CATFrmEditor;
class CATFrmWindow;
class CATIEditor_var;
class CATIProduct_var;
class CATISpecObject_var;
class CATListPtrCATDocument;
class CATListValCATUnicodeString;
class CATSession;
class CATUnicodeString;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;
class KDNIPdmUpdCtx_var;  // saving documents
class KDNIPsnFrmWindow_var;
class KDNIPsnNode_var;

class KDNDocUtil {
 public:
  // ==== session, documents and their roots (KDNDocUtil.cpp) ====

  // CATIA's session; when there is none yet, it comes into being with a
  // temporary document of the type (removed again). *ppSession must be null
  // on entry ("ppSession != NULL", "*ppSession == NULL").
  static HRESULT GetSessionPtr(const CATUnicodeString& usDocType, CATSession** ppSession);
  // The same with the type "Part".
  static HRESULT GetSessionPtr(CATSession** ppSession);

  // The document of an editor ("spIEditor", "ppDocument != NULL",
  // "pFrmEditor != NULL", "*ppDocument != NULL").
  static HRESULT GetDocumentPtr(const CATIEditor_var& spIEditor, CATDocument** ppDocument);
  // The document a window shows; a window whose editor has none: E_FAIL
  // without an error.
  static HRESULT GetDocumentPtrFromWindow(CATFrmWindow* pFrmWindow, CATDocument** ppDocument);
  // The document that holds a feature object, through its feature container
  // (*ppDocument must be null on entry).
  static HRESULT GetDocumentPtrFromSpecObject(const CATISpecObject_var& spISpecObject, CATDocument** ppDocument);
  // The display name of the document that holds the object. Null output:
  // assertion "pusDocumentName != NULL"; an object that is not linkable:
  // null-handle error "spILinkableObjectOnSpecObject"; no document: assertion
  // "pDocument != NULL".
  static HRESULT GetDocumentNameFromSpecObject(const CATISpecObject_var& spISpecObject,
                                               CATUnicodeString* pusDocumentName);
  // The document's first root when it is a product; E_FAIL without an error
  // (and a null handle) when it is not or there is none.
  static HRESULT GetDocumentRootProduct(CATDocument& Document, CATIProduct_var* pspIProductOnRoot);
  // The type the document's identifier gives ("CATPart", "KDNDoc", ...); a
  // document without identifier leaves the string unchanged (S_OK).
  static HRESULT GetDocumentType(CATDocument* pDoc, CATUnicodeString* pusCatiaDocType);
  static HRESULT GetRootContainerFromDocumentPtr(CATDocument* pDocument, CATBaseUnknown_var* pspBaseUnknownOnRootCont);
  static HRESULT GetRootContainerFromFrmEditor(CATFrmEditor* pFrmEditor, CATBaseUnknown_var* pspBaseUnknownOnRootCont);
  // The root product of the editor's document; E_FAIL without an error when
  // it has none.
  static HRESULT GetRootProductFromEditor(const CATIEditor_var& spIEditor, CATIProduct_var* pspIProductOnRoot);
  static HRESULT GetRootProductFromEditor(CATFrmEditor* pFrmEditor, CATIProduct_var* pspIProductOnRoot);
  // The part object of a Part document ("spIPrtContainerOnRootCont" for
  // other documents).
  static HRESULT GetRootSpecObjectFromDocumentPtr(CATDocument* pDocument, CATISpecObject_var* pspISpecObjectOnRoot);
  // The document that holds a product's reference, or the document of the
  // product's "Default" shape representation when the product is a component
  // inside its father's document; failing both, the first session document
  // whose root product has the part number (documents without roots are
  // skipped). S_OK with *ppDocument null when none is found.
  static HRESULT RvqGetDocForProduct(const CATIProduct_var& spIProductOnPsnNode, const CATUnicodeString& usPartNumber,
                                     CATDocument** ppDocument);
  // Sets or clears the document's modified flag; a null document is traced.
  static void SetDirty(unsigned char bDirty, CATDocument* pDocument);

  // ==== windows and the current window (KDNDocUtilWindows.cpp) ====

  // The current window of the current layout ("pFrmLayout != NULL" without a
  // layout; E_FAIL and null when no window is current).
  static HRESULT GetCurrentFrmWindowPtr(CATFrmWindow** ppFrmWindow);
  static HRESULT SetCurrentFrmWindowPtr(CATFrmWindow* pFrmWindow);
  // The selection of the current window's editor.
  static HRESULT GetCurrentCSO(CATCSO** ppCSO);
  // The document of the current window.
  static HRESULT GetCurrentlyActiveDocumentPtr(CATDocument** ppDocument);
  // The kind, root product, editor and document of the current window's
  // document: a drawing, a catalog (flag) or a process (flag) succeed without
  // a root product; any other document without a readable root product
  // returns the information "KDNMessageUtil.ActivateCatiaNode_1149".
  static HRESULT GetCurrentDocumentInformation(CATIProduct_var* pspIProductOnRootNode,
                                               CATIEditor_var* pspIEditorOnDocument = NULL,
                                               unsigned char* pbIsCatalog = NULL, unsigned char* pbIsProcess = NULL,
                                               CATDocument** ppDocument = NULL);
  // The first window (lowest position of the layout's window list) that shows
  // the document holding the product, the editor's document or the document.
  // No such window: E_FAIL without an error, the output untouched.
  static HRESULT GetFirstWindowPtr(const CATIProduct_var& spIProduct, CATFrmWindow** ppFrmWindow);
  static HRESULT GetFirstWindowPtrOfEditor(CATFrmEditor* pFrmEditor, CATFrmWindow** ppFrmWindow);
  static HRESULT GetFirstWindowPtrOfEditor(const CATDocument* pDocument, CATFrmWindow** ppFrmWindow);
  // Makes the first window of the product's document (or of the document)
  // current. A product without part number: E_FAIL without an error.
  static HRESULT SetAsCurrentWindow(const CATIProduct_var& spIProduct);
  static HRESULT SetAsCurrentWindow(CATDocument* pDocument);
  // Whether the window shows a CATPart or CATProduct whose root product can
  // be read (given out when asked); never fails.
  static unsigned char IsCadPartOrProductWindow(CATFrmWindow* pFrmWindow, CATIProduct_var* pspIProductOnRoot = NULL);
  // The storage name of the window's document.
  static HRESULT GetWindowDocStorageName(CATFrmWindow* pFrmWindow, CATUnicodeString* pusDocStorageName);

  // ==== finding documents in the session (KDNDocUtilFind.cpp) ====

  // The session document stored under the name, else the one of the same
  // file name in the exchange folder; E_FAIL without an error when there is
  // none.
  static HRESULT GetDocumentPtrInSession(const CATUnicodeString& usFileName, CATDocument** ppDoc);
  // The session document of a CATIA file node; a missing document is an
  // error here.
  static HRESULT GetDocumentPtrInSession(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFile, CATDocument** ppDoc);
  // The first product-structure document (of pDocuments, else of the session)
  // whose root product has the part number (exact), and that root product;
  // E_FAIL without an error when none.
  static HRESULT GetPsnDocumentInSession(const CATUnicodeString& usPartNumber,
                                         CATIProduct_var* pspIProductOnDocRootProduct, CATDocument** ppDoc = NULL,
                                         const CATListPtrCATDocument* pDocuments = NULL);
  // Appends the session's product-structure documents ("CATProduct",
  // "CATPart", "model", the generic-shape types, "cgr" on request). Without
  // bAllLocations, documents whose file name begins with the add-temp prefix,
  // and without bWithStartupDocuments those in a start-up folder, are left
  // out.
  static HRESULT GetPsnDocumentsInSession(CATListPtrCATDocument* pPsnDocumentsInSession, unsigned char bAllLocations,
                                          unsigned char bWithStartupDocuments, unsigned char bWithCgrDocuments);
  // The product node of the root product of the document at the path; with
  // bOpenIfNotInSession a CATPart or CATProduct that is neither in the
  // session nor a recorded download of the exchange folder nor known to the
  // load registry is loaded. E_FAIL without an error when there is no
  // document or no root product.
  static HRESULT GetPsnNodeFromPath(const CATUnicodeString& usCatiaDocumentPath,
                                    KDNIPsnNode_var* pspIPsnNodeOnDocRoot, const unsigned char& bOpenIfNotInSession);
  // Writes every session document to the trace.
  static HRESULT PrintCatiaDocumentInSessionInfo();

  // ==== opening documents in new windows (KDNDocUtilOpen.cpp) ====

  // Opens the file in a new window (in batch mode without a window), or
  // gives a document of that file name already in the session a window:
  // with bKeepDocInSession it gets a new default window; otherwise it is
  // removed and the file opened, and when it cannot be removed its first
  // window is made current (a new default window when none shows it).
  // A modified document of that file name is never removed silently: the
  // user is asked (No keeps it and shows it as when it cannot be removed);
  // without a user (batch or script mode) the call fails with
  // "KDNMessageUtil.FileCannotBeOpened_1018" and the information list names
  // the modified document. A document removed for the open comes back into
  // the session when the open fails. A file that cannot be opened:
  // "KDNMessageUtil.FileCannotBeOpened_1018" with the bare file name.
  static HRESULT OpenDocumentInNewWindow(const CATUnicodeString& usFilePath, CATIEditor_var* pspIEditorOnDocument,
                                         KDNIPsnFrmWindow_var* pspIPsnFrmWindow, unsigned char bReadOnly,
                                         unsigned char bKeepDocInSession);
  // The same for the document's storage name.
  static HRESULT OpenDocumentInNewWindow(CATDocument* pDocument, CATIEditor_var* pspIEditorOnDocument,
                                         KDNIPsnFrmWindow_var* pspIPsnFrmWindow, unsigned char bReadOnly,
                                         unsigned char bKeepDocInSession);
  // Unlocks the document and removes it from the session; when the removal
  // fails it is locked again. E_FAIL without an error when it stays.
  static HRESULT RemoveDocumentFromSession(CATDocument* pDocument);
  // Closes the editor's document (no editor: the current document) through
  // the interactive session; the handle is emptied.
  static HRESULT CloseCurrentDocument(CATIEditor_var* pspIEditor);
  // Closes the session document of the file's exchange-folder path, if any.
  static HRESULT CloseDocumentIfOpenInSession(const CATUnicodeString& usFileName);

  // ==== saving documents in the exchange folder (KDNDocUtilSave.cpp) ====
  // A document is written to the exchange folder under the file name PDM
  // knows. A save never writes over the file of another document of the
  // session (refused with "KDNMessageUtil.CannotSaveInExMapExistingFile_1178");
  // file names must be single path components. A save that fails lists the
  // name among the documents that could not be saved, gives the document its
  // read-only flag back and returns E_FAIL; a successful one leaves it
  // writable. Outside batch mode the document is locked while it is saved.

  // The session document with that storage name, saved under its file name;
  // not in the session: S_OK only when the file lies in the exchange folder
  // (nothing is saved), else E_FAIL without an error.
  static HRESULT SaveCatDocInExMap(const CATUnicodeString& usStorageName);
  static HRESULT SaveCatDocInExMap(CATDocument* pDocument);
  // Saves under usNewDocFileName, else under the original base name with
  // usAddedSuffix in the format usFormat, else under the original name.
  // Without a format, a new name that only changes the extension is refused.
  // With independent native file names the original name is kept for a new
  // name of the same type (not for drawings, a duplicate process or the PDM
  // node generation "1"). *pusSavedFileName: the file name saved under.
  static HRESULT SaveCatDocInExMapAs(CATDocument* pDocument, const CATUnicodeString& usNewDocFileName,
                                     const CATUnicodeString& usFormat, const CATUnicodeString& usAddedSuffix,
                                     CATUnicodeString* pusSavedFileName, unsigned char bSaveAsNew,
                                     CATIProduct_var* pspIProduct, KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                                     const CATUnicodeString& usPdmNodeGeneration);
  // The session document of the node's previous file name (KdnInfo), saved
  // under its CATIA file name; no previous name, no such document or no
  // window: S_OK, nothing renamed.
  static HRESULT RenameCatDocumentInSession(const KDNIPdmNode_var& spIPdmNodeOnCatiaFile);
  // Saves the document under the node's CATIA file name and gives the window
  // the saved name.
  static HRESULT RenameCatDocumentInSession(const KDNIPdmNode_var& spIPdmNode, CATDocument* pDoc,
                                            CATFrmWindow* pFrmWindow);
  // ==== end of saving documents in the exchange folder ====

  // ==== new Part and Product documents from templates (KDNDocUtilTemplates.cpp) ====
  // Makes sure a "Part" or "Product" document named after the part number
  // (part number + ".CATPart" / ".CATProduct") is in the session and gives
  // out its editor: the session's document of that name is reused (its first
  // window made current), else one is created, empty or, with bUseTemplate,
  // from the schema's template (from the exchange folder when "loadFrom" is
  // "PDM", else copied from the folder "loadFrom"), in a window of its own
  // outside batch mode. It is saved under its name when that differs (in
  // batch mode always), marked modified, and its root product recorded as
  // created at load. The part number and the template name must be single
  // path components; an exchange-folder file of the target name that was
  // changed or is not a recorded download is never replaced
  // ("KDNMessageUtil.CannotSaveInExMapExistingFile_1178"); a document this
  // call created is removed again when a later step fails. The CATIA settings
  // "IdentType" and "NewPartPanelMode" hold 0 only during the creation.
  static HRESULT CreateNewCatiaDocumentWindow(const CATUnicodeString& usCatiaDocType,
                                              const CATUnicodeString& usPartNumber,
                                              CATIEditor_var* pspIEditorOnDocument, unsigned char bUseTemplate);
  // ==== end of new Part and Product documents from templates ====

 private:
  friend class KDNDocUtilTestAccess;
  // The session's documents of type "CATPart" (the list is emptied first).
  static HRESULT GetAllCATPartDocumentsInSession(CATListPtrCATDocument* pCATPartDocuments);
  // The file names of all documents below the root of the session document
  // at the path.
  static HRESULT GetAllChildDocFileNames(const CATUnicodeString& usCatiaDocumentPath,
                                         CATListValCATUnicodeString* pFileNames);
  // ---- saving documents in the exchange folder (KDNDocUtilSave.cpp) ----
  static HRESULT SaveDocumentInExMap(const CATUnicodeString& usSaveAsFileName, CATDocument* pDocument,
                                     const CATUnicodeString& usFormat, unsigned char bSaveAsNew,
                                     CATIProduct_var* pspIProduct);
  static HRESULT CheckForWrongExtension(const CATUnicodeString& usOriginalFileNameWithExtension,
                                        const CATUnicodeString& usDocFileNameForSaveAs);
  // ---- end of saving documents in the exchange folder ----
};

#endif
