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
// CATIA file nodes (KDNDocUtilNodeFiles.cpp and beside it)
class CATListPtrCATFrmWindow;
class CATListValCATBaseUnknown_var;
class KDNIRepNode_var;
// end of CATIA file nodes
// PDM windows, document state for the update, window titles
// (KDNDocUtilKdnDoc.cpp, KDNDocUtilUpdateState.cpp, KDNDocUtilTitle.cpp)
class CATHashTabKDNHashTableStringValue;
class KDNIKdnFrmWindow_var;
class KDNIRepNodeCont_var;
// end of PDM windows, document state, window titles
// CATIA links, linked product nodes and loaded parts (KDNDocUtilLinks.cpp and beside it)
class CATHashTabKDNHashTableCatBaseUnknownValue;
class CATListValCATBaseUnknown_var;
class KDNCatiaLinkInfo;
// end of CATIA links, linked product nodes and loaded parts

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
  // True for a modified document the user chose to keep (answered No to
  // replacing it) when a load opened its file again, while it is still
  // modified: the load leaves its content, the positions of its instances
  // among it, as the user made it.
  static CATBoolean IsKeptWithUserChanges(CATDocument* pDocument);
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
  // The new "Product" document of a temporary CATProduct of the tree
  // synchronisation: saved into the exchange folder as
  // "<usPartNumber>.CATProduct", marked modified and closed again. A document
  // of that name open in the session is the user's and is never taken for it
  // (it would be saved over and closed): refused with
  // "KDNMessageUtil.CannotSaveInExMapExistingFile_1178", nothing touched.
  static HRESULT CreateTempCatProduct(const CATUnicodeString& usPartNumber);
  // ==== end of new Part and Product documents from templates ====

  // ==== CATIA file nodes: new documents, opening in new windows, auxiliary
  // drawings (KDNDocUtilNodeFiles.cpp, KDNDocUtilOpenNodes.cpp,
  // KDNDocUtilDrawings.cpp) ====
  // Names from the server that become file names (the node's CATIA file name,
  // a temporary prefix followed by it, the part number) must be single path
  // components.

  // The "Product" (file class 1, or any node of another authoring tool while
  // the schema checks the CAD owner) or "Part" (file class 2) document of a
  // CATIA file node, named after the node's CATIA part number, through the
  // type overload above without templates; hands out its editor and the
  // product-window data of the current window (each may be null). Another
  // file class: E_FAIL without an error.
  static HRESULT CreateNewCatiaDocumentWindow(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFileNode,
                                              CATIEditor_var* pspIEditorOnDocument,
                                              KDNIPsnFrmWindow_var* pspIPsnFrmWindow);
  // A new document of the CATIA document type. With a node (not for
  // "CATDrawing") its root product takes the node's CATIA properties from
  // PDM and is handed out. With bSaveInExMap it is saved into the exchange
  // folder under usFileName; an exchange-folder file of that name that was
  // changed or is not a recorded download is never replaced
  // ("KDNMessageUtil.CannotSaveInExMapExistingFile_1178"). A document made
  // here leaves the session again when a later step fails. The outputs may
  // be null.
  static HRESULT CreateNewCatiaDocumentInExMap(const CATUnicodeString& usDocType, const CATUnicodeString& usFileName,
                                               const KDNIPdmObjNode_var* pspIPdmObjNodeOnCatiaFile,
                                               const unsigned char& bSaveInExMap,
                                               CATIEditor_var* pspIEditorOnNewDocument, CATDocument** ppDoc,
                                               CATIProduct_var* pspIProductOnRootProduct);
  // The new document of a CATIA file node, saved in the exchange folder
  // under the node's CATIA file name (outputs cleared first; may be null).
  static HRESULT CreateCatiaFileInExMap(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFileNode,
                                        CATIEditor_var* pspIEditorOnNewDocument, CATDocument** ppDoc);
  // The same, then its file opened in a new window and marked modified.
  static HRESULT CreateFileInExMapAndOpen(const KDNIPdmObjNode_var& spIPdmObjNodeOnFile,
                                          CATIEditor_var* pspIEditorOnNewDoc, KDNIPsnFrmWindow_var* pspIPsnFrmWindow);

  // Opens the exchange-folder file of a CATIA file node (with a prefix: the
  // file named by the prefix followed by the node's file name) in a new
  // window, read-only when the schema sets read-only and PDM forbids editing
  // ("KdnIsEditAllowed"); in batch mode without a window. A node whose PDM
  // document has no file gets a new document window instead; when that is
  // refused because the user's own file of the name lies in the exchange
  // folder, that file is opened, and any other failure is returned.
  static HRESULT OpenDocumentInNewWindow(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFileNode,
                                         CATIEditor_var* pspIEditorOnDocument, const CATUnicodeString* pusFileNamePrefix,
                                         KDNIPsnFrmWindow_var* pspIPsnFrmWindow);
  // The same for the PDM object node a tree node shows.
  static HRESULT OpenDocumentInNewWindow(const KDNIRepNode_var& spIRepNodeOnCatiaFileNode,
                                         CATIEditor_var* pspIEditorOnDocument, const CATUnicodeString* pusFileNamePrefix,
                                         KDNIPsnFrmWindow_var* pspIPsnFrmWindow);

  // Opens every auxiliary drawing of the part a tree node shows in a window
  // of its own (the lists, each may be null, get the windows and the
  // drawings' tree nodes position by position) and makes the window that was
  // current before current again.
  static HRESULT OpenCorrespondingAuxDrawingDocsInNewWindows(const KDNIRepNode_var& spIRepNodeOnPartNode,
                                                             const unsigned char& bTemporary,
                                                             const CATUnicodeString& usFileNamePrefix,
                                                             CATListPtrCATFrmWindow* pDrwWindowList,
                                                             CATListValCATBaseUnknown_var* pDrwRepNodes);
  // Opens one auxiliary file node in a new window (a drawing without a file
  // in PDM: a new drawing file is made and opened), writes a drawing's
  // attributes from PDM, titles the window "<base name> (<part description>)"
  // and, unless temporary, records the file in the load registry. A node that
  // is neither a file in PDM nor a drawing opens nothing: S_OK, no window
  // touched, nothing recorded (*ppFrmWindow null).
  static HRESULT OpenDownloadedAuxFileNodeInNewWindow(const KDNIPdmObjNode_var& spIPdmObjNodeOnAuxFile,
                                                      const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                      unsigned char bTemporary, const CATUnicodeString& usFileNamePrefix,
                                                      CATFrmWindow** ppFrmWindow);
  // ==== end of CATIA file nodes ====

  // ==== PDM window documents and rep-node containers (KDNDocUtilKdnDoc.cpp) ====
  // Opens a new, empty document of the program's own type ("KDNDoc") in a
  // new window through a placeholder file "<n>.KDNDoc" in the exchange folder
  // (content "<dummy/>"); each output may be null. The placeholder's number
  // is the next one of this process whose file does not exist yet: the name
  // is claimed by creating the file exclusively, so sessions sharing an
  // exchange folder never write, open or delete each other's placeholder.
  // The placeholder is deleted once the document is open, and also when the
  // call fails after claiming it. The window must be a PDM window
  // ("*pspIKdnFrmWindow" when asked for and it is not).
  static HRESULT CreateNewKdnDocument(KDNIKdnFrmWindow_var* pspIKdnFrmWindow, CATIEditor_var* pspIEditorOnNewDocument,
                                      CATFrmWindow** ppFrmWindow);
  // A new rep-node container (late type "KDNRepNodeCont", made by name),
  // held by the caller's handle alone and in no window. While the component
  // cannot be made the call fails with the creation's error
  // ("::CATInstantiateComponent") and the handle stays as it was.
  static HRESULT CreateRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont);
  // The rep-node container of a PDM window; a window that is no PDM window:
  // "spIKdnFrmWindow"; a window without container: E_FAIL without an error.
  static HRESULT GetRepNodeContainer(CATFrmWindow* pKdnFrmWindow, KDNIRepNodeCont_var* pspIRepNodeCont);
  // ==== end of PDM window documents ====

  // ==== document state for the PDM update (KDNDocUtilUpdateState.cpp) ====
  // Whether the session's document of that storage name is modified (FALSE
  // when there is none), or the document is: its automation view's saved
  // state, else CATIPersistent::Dirty.
  static HRESULT DocumentIsModifiedInSession(const CATUnicodeString& usStorageName,
                                             unsigned char* pbIsModifiedInSession);
  static HRESULT DocumentIsModifiedInSession(CATDocument* pDocument, unsigned char* pbIsModifiedInSession);
  // Whether the CATIA properties of the document's root product differ from
  // PDM: with bUseNode and a node, its reference attributes against the node;
  // otherwise all changed properties of the root product. No root product:
  // S_OK and FALSE.
  static HRESULT DocumentIsNotSynchronized(const KDNIPdmNode_var& spIPdmNode, CATDocument* pDocument,
                                           unsigned char* pbIsNotSynced, const unsigned char& bUseNode);
  // Whether the file of the storage name must be sent to PDM: outside the
  // exchange folder, yes; a read-only file type, no; changed in the exchange
  // folder, yes; a design-table file whose owner is not in the session, no; a
  // document that is not in the session, no, unless CATIA knows it only under
  // its bare file name (not saved yet); missing from the exchange folder,
  // yes; modified in the session (not asked for design tables), yes.
  static HRESULT DocumentNeedsToBeSavedInPdm(const CATUnicodeString& usStorageName, unsigned char* pbNeedsToBeSaved,
                                             const unsigned char& bIsDesignTable,
                                             const unsigned char& bParentIsInSession);
  // Whether the load registry knows a CATIA file PDM node of the editor's
  // root document (given out when asked).
  static HRESULT DocumentExistsInPdm(CATFrmEditor* pFrmEditor, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                     unsigned char* pbExistsInPdm, KDNIPdmNode_var* pspIPdmNodeOnFile = NULL);
  // Writes "CatiaFileName", "CatiaFileType", "CatiaPartNumber" (the file name
  // without extension) and "CatiaFileIsModified" ("true" / "false") of the
  // document into the table, replacing older values.
  static HRESULT ExportDataForPdmUpdateProcessCheck(CATDocument* pDocument,
                                                    CATHashTabKDNHashTableStringValue* pDataForCheckHt);
  // ==== end of document state for the PDM update ====

  // ==== window title and expand mode (KDNDocUtilTitle.cpp) ====
  // Titles the window (null: the current window) with its root document's
  // file name, followed by " (<mode>)" when every direct child of the root
  // product has the same expand mode. Nothing in batch mode or when the
  // schema setting "DisableSetWindowTitle" is "true" (any letter case).
  static HRESULT UpdateCatiaWindowTitle(CATFrmWindow* pFrmWindow = NULL);
  // ==== end of window title and expand mode ====

  // ==== CATIA links, linked product nodes and loaded parts (KDNDocUtilLinks.cpp,
  // KDNDocUtilLinkedNodes.cpp, KDNDocUtilLoadedParts.cpp) ====
  // The links of the document to other CATIA documents, as PDM is to see
  // them: the five "|"-joined texts of the record (link types, file names, PDM
  // file classes and keys of the linked files' PDM nodes, "-" when none is
  // known, link sub-classes) written once at the end of a successful
  // collection, the pairs of link type and path appended on the way, and the
  // PDM file nodes found (*pLinkedPdmNodes, may be null, emptied first). For
  // a CATProcess document the links are its process products and resources.
  // A link whose file name holds "|" cannot be joined: it is left out with a
  // warning in the information list. Links whose full path cannot be read
  // are reported by a warning too, never silently dropped. bUnused has no
  // effect.
  static HRESULT GetCatiaLinks(CATDocument* pDoc, KDNCatiaLinkInfo* pCatiaLinkInfo,
                               CATListValCATBaseUnknown_var* pLinkedPdmNodes, unsigned char bUnused,
                               unsigned char bKeepProductStructureAndDesignTableLinks);
  // The root products of the session documents the document links to
  // (through the links' PDM file nodes and their part numbers, or through the
  // links' paths), filtered: shown in a window, modified, editable in PDM
  // (the read-only filter by "IgnoreReadOnlyDocsAtUpdate" unless
  // bNoReadOnlyFilter). With paths, bLoadNewCATParts loads a linked CATPart
  // that is neither in the session nor known to the load registry.
  static HRESULT GetLinkedPsnNodesInSession(CATDocument* pDoc, CATListValCATBaseUnknown_var* pLoaded3DPsnNodesInSession,
                                            unsigned char bFromPdmFileNodes, unsigned char bOnlyWithWindow,
                                            unsigned char bOnlyModified, const unsigned char& bLoadNewCATParts,
                                            const unsigned char& bNoReadOnlyFilter);
  // Whether the main CATIA file of a part node (asked of the PDM server), or
  // the CATIA file node itself, is loaded; on request the document, its root
  // product, the PDM file and part nodes the load registry links to it, the
  // main file node and the part's auxiliary drawings with their documents.
  // Outputs not reached keep their values.
  static HRESULT CorrespondingFileIsLoadedInSession(
      const KDNIPdmObjNode_var& spIPdmObjNode, unsigned char* pbIsLoaded, CATIProduct_var* pspIProductOnLoadedCatDoc,
      CATDocument** ppLoadedCatDoc, KDNIPdmObjNode_var* pspIPdmObjNodeOnLinkedFile,
      KDNIPdmObjNode_var* pspIPdmObjNodeOnLinkedPart, KDNIPdmObjNode_var* pspIPdmObjNodeOnRelatedMainFile,
      CATListValCATBaseUnknown_var* pRelatedAuxDrwFilePdmNodes, CATListPtrCATDocument* pCorrespondingDrwDocList);
  // The PDM part nodes of the root products of the session's product-structure
  // documents and of their BOM reference children, each part once (by PDM
  // key); with bSortByDescription in the order of their description texts
  // (stable).
  static HRESULT GetLoadedPartsInSession(CATListValCATBaseUnknown_var* pLoadedPartPdmNodes,
                                         unsigned char bSortByDescription);
  // For every CGR document of the session whose original CATPart the load
  // registry knows by file name: its PDM file node under that file name.
  static HRESULT GetPartsInVisuMode(CATHashTabKDNHashTableCatBaseUnknownValue* pCatPartInVisuModePdmNodeHt);
  // ==== end of CATIA links, linked product nodes and loaded parts ====
 private:
  friend class KDNDocUtilTestAccess;
  // Whether a file node whose PDM document has no file gets a new Part or
  // Product document (a document of another authoring tool is a product,
  // whatever its class); any other CATIA file, a drawing among them, gets none.
  static HRESULT GetsNewDocumentWithoutFile(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFileNode,
                                            const char** ppcDocumentType, int* piCatiaFileClass);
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
  // ---- CATIA file nodes (KDNDocUtilNodeFiles.cpp) ----
  // Copies part number (with bSetPartNumber), nomenclature, reference
  // description, definition and revision from the node's PDM information to
  // the root product (only entries whose "direction" is empty or
  // "PdmToCad"), then its user-defined properties.
  static HRESULT SetCatiaPropertiesFromPdm(const KDNIPdmObjNode_var& spIPdmObjNodeOnCatiaFileNode,
                                           CATIProduct_var* pspIProductOnRootProduct,
                                           const unsigned char& bSetPartNumber);
  // ---- end of CATIA file nodes ----
  // ---- PDM windows, document state, window titles (KDNDocUtilKdnDoc.cpp,
  // KDNDocUtilTitle.cpp) ----
  friend class KDNDocUtilKdnDocTestAccess;
  // The number of the last PDM-window document begun in this process.
  static int s_DocIndex;
  // Whether the first "KDNDocument" was made and closed in this process.
  static unsigned char s_bFirstKdnDocOpened;
  // Replaces the list's content by the session's documents of type "KDNDoc".
  static HRESULT GetKdnDocumentsInSession(CATListPtrCATDocument* pKdnDocumentsInSession);
  // The mode shown last in the window's title and the common expand mode of
  // the root product's direct children.
  static HRESULT GetExpandModeStrings(CATFrmWindow* pFrmWindow, CATUnicodeString* pusOldExpandMode,
                                      CATUnicodeString* pusNewExpandMode);
  static HRESULT GetExpandModeForAllPsnNodesFromWindow(CATFrmWindow* pFrmWindow, CATUnicodeString* pusNewExpandMode);
  // ---- end of PDM windows, document state, window titles ----
  // ---- CATIA links (KDNDocUtilLinks.cpp) ----
  // Appends one process child (file name, PDM class and key, the link
  // sub-class as link type and sub-class) to the five accumulated texts.
  static HRESULT AddLinkTypeForProcessChild(const CATIProduct_var& spProductOnProcessChild,
                                            CATUnicodeString usLinkSubClass, CATUnicodeString* pusFileNamesToReturn,
                                            CATUnicodeString* pusLinkTypesToReturn,
                                            CATUnicodeString* pusPdmFileClassesToReturn,
                                            CATUnicodeString* pusPdmFileKeysToReturn,
                                            CATUnicodeString* pusLinkSubClassesToReturn,
                                            CATListValCATBaseUnknown_var* pLinkedPdmNodes);
  // Removes the "Downstream" entries whose document is a child document of
  // another reported document.
  static HRESULT FixMmlApiError(CATListValCATUnicodeString* pListOfTypes, CATListValCATUnicodeString* pListOfPaths);
  // Appends the entries the repair removes (a diagnosis aid; nothing calls it).
  static HRESULT SimulateMmlApiError(CATListValCATUnicodeString* pListOfTypes,
                                     CATListValCATUnicodeString* pListOfPaths);
  friend class KDNDocUtilLinksTestAccess;
  // ---- end of CATIA links ----
};

#endif
