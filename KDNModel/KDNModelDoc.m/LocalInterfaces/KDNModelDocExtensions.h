#ifndef KDNModelDocExtensions_h
#define KDNModelDocExtensions_h
// The extensions of the PDM document (late type "KDNDoc", made new under the
// type name "KDNDocument", file extension ".KDNDoc"): one PDM window kept as a
// document of its own.
//
// - KDNEKdnDocInfoOnDoc (KDNIKdnDocInfo): file path, compression, temporary
//   suffix, loaded-from-document flag, the way to the window's container;
//   besides the interface it keeps what was read from the file until the
//   initialisation rebuilds the window, and whether the window shows the
//   file's whole content (a document not fully read is never saved over).
// - KDNEPersistentOnDoc (CATIPersistent): saving the window into the file
//   and reading the file when the document is opened (KDNKdnDocFile).
// - KDNEInitOnDoc (CATInit): the window's rep-node container, the merge of
//   the saved PDM nodes into the session's graph and the rebuild of the
//   saved trees.
// - KDNEEditorOnDoc (CATIEditor): the document's frame editor, made on first
//   request and forgotten when the frame reports it closed.
// - KDNEDocAliasOnDocument (CATIDocAlias on "KDNDocument"): the alias
//   "KDNDoc".
//
// Sources: KDNEKdnDocInfoOnDoc.cpp, KDNEPersistentOnDoc.cpp,
// KDNEInitOnDoc.cpp, KDNEEditorOnDoc.cpp (editor and alias).

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "CATBaseUnknown.h"
#include "CATIEditor.h"
#include "CATIDocAlias.h"
#include "CATIPersistent.h"
#include "CATInit.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNIKdnDocInfo.h"
#include "KDNIRepNodeCont.h"
#include "KDNKdnDocFile.h"

class CATFrmEditor;
class KDNIKdnFrmWindow_var;
class KDNEEditorCloseSubscriber;

// ---- document information ----
class KDNEKdnDocInfoOnDoc : public KDNIKdnDocInfo {
  CATDeclareClass;

 public:
  // What the window shows of the document's file.
  enum ContentState {
    // Nothing to read: a new document, a missing file or the placeholder of
    // a never-saved document.
    NothingToRead = 0,
    // A file is there but was not read (nobody logged in) or its rebuild has
    // not run yet.
    NotRead = 1,
    // The window shows the file's whole content (read or just saved).
    FullyRead = 2,
    // The rebuild stopped early or left saved nodes out.
    PartlyRead = 3
  };

  KDNEKdnDocInfoOnDoc();
  ~KDNEKdnDocInfoOnDoc() override;

  void SetFilePath(const CATUnicodeString& usFilePath) override;
  CATUnicodeString GetFilePath() override;
  CATBoolean GetCompressFile() override;
  void SetCompressFile(CATBoolean bCompressFile) override;
  void SetTempSuffix(const CATUnicodeString& usTempSuffix) override;
  CATUnicodeString GetTempSuffix() override;
  // The container of the document's window: the container of the editor's
  // active rep node when the document offers an active object, else the
  // document's own root container (a window whose roots were all removed
  // can still be saved).
  HRESULT GetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) override;
  void SetLoadedFromKdnDoc(CATBoolean bLoadedFromKdnDoc) override;
  CATBoolean GetLoadedFromKdnDoc() override;

  // ---- outside the interface ----
  ContentState GetContentState() const { return m_eContentState; }
  void SetContentState(ContentState eState) { m_eContentState = eState; }
  // Whether the window may be written over the document's own file.
  CATBoolean MayReplaceOwnFile() const { return m_eContentState == NothingToRead || m_eContentState == FullyRead; }
  // The content read by the persistence's Load, handed to the
  // initialisation once (null when there is none).
  void SetLoadedContent(std::unique_ptr<KDNKdnDocContent> pContent) { m_pLoadedContent = std::move(pContent); }
  std::unique_ptr<KDNKdnDocContent> TakeLoadedContent() { return std::move(m_pLoadedContent); }

  // The extension of a document (null when it has none).
  static KDNEKdnDocInfoOnDoc* Of(CATBaseUnknown* pDocument);

 private:
  KDNEKdnDocInfoOnDoc(const KDNEKdnDocInfoOnDoc&) = delete;
  KDNEKdnDocInfoOnDoc& operator=(const KDNEKdnDocInfoOnDoc&) = delete;

  CATUnicodeString m_usFilePath;
  CATBoolean m_bCompressFile;
  CATUnicodeString m_usTempSuffix;
  CATBoolean m_bLoadedFromKdnDoc;
  ContentState m_eContentState;
  std::unique_ptr<KDNKdnDocContent> m_pLoadedContent;
};

// ---- persistence ----
class KDNEPersistentOnDoc : public CATIPersistent {
  CATDeclareClass;

 public:
  KDNEPersistentOnDoc();
  ~KDNEPersistentOnDoc() override;

  // Always FALSE.
  CATBoolean Dirty() override;
  // Writes the window into the document's file. A failure is shown to the
  // user and thrown (the save fails); the file stays as it was.
  void Save() override;
  // The same into iStorageName, which becomes the document's path only when
  // the save succeeded.
  void SaveAs(const char* iStorageName, CATBoolean iBecomesCurrent) override;
  // Saves nothing and tells the user so.
  void SaveAs_B(const _SEQUENCE_octet& iStorageName, CATBoolean iBecomesCurrent) override;
  // Stores the path and, while somebody is logged in, reads the file; a
  // document refused by the reader is thrown (the open fails, nothing
  // changes).
  void Load(const char* iStorageName, int iReadOnly) override;
  void Load_B(const _SEQUENCE_octet& iStorageName, int iReadOnly) override;

  // ---- outside the interface ----
  CATBoolean CompressFile() const { return m_bCompressFile; }
  // The document's text (the `kdnDoc` element) from its window.
  HRESULT WriteWindowContentToKdnDoc(CATUnicodeString* pusKdnDocText, KDNIKdnFrmWindow_var* pspIKdnFrmWindow);
  HRESULT WriteRootRepNodeXmlAndCollectRepNodes(CATUnicodeString* pusXml,
                                                CATListValCATBaseUnknown_var* pNonRootRepNodes,
                                                CATListValCATBaseUnknown_var* pAllRepNodes);
  HRESULT WriteNonRootRepNodeXml(const CATListValCATBaseUnknown_var& NonRootRepNodes, CATUnicodeString* pusXml);
  // Fills the table from PDM key to the PDM node behind each rep node; a
  // PDM node shown by several rep nodes is entered once.
  HRESULT BuildPdmNodeHashtable(const CATListValCATBaseUnknown_var& AllRepNodes,
                                CATHashTabKDNHashTableCatBaseUnknownValue* pPdmNodeHt);
  // The table's PDM nodes in the table's order.
  HRESULT WritePdmNodeXml(const CATHashTabKDNHashTableCatBaseUnknownValue& PdmNodeHt, CATUnicodeString* pusXml);

 private:
  KDNEPersistentOnDoc(const KDNEPersistentOnDoc&) = delete;
  KDNEPersistentOnDoc& operator=(const KDNEPersistentOnDoc&) = delete;

  // Writes the window into usPath; bMayReplace as KDNKdnDocFile::WriteDocument;
  // bAskForWindow: the window is asked for (Save As).
  HRESULT WriteTo(const CATUnicodeString& usPath, CATBoolean bMayReplace, CATBoolean bAskForWindow);
  // Shows the error to the user, then throws it.
  [[noreturn]] void ReportAndThrow(HRESULT hr, const char* pcFile, int iLine);

  CATUnicodeString m_usFilePath;
  CATBoolean m_bCompressFile;
  CATUnicodeString m_usTempSuffix;
};

// ---- initialisation ----
class KDNEInitOnDoc : public CATInit {
  CATDeclareClass;

 public:
  KDNEInitOnDoc();
  ~KDNEInitOnDoc() override;

  // Makes the container and its default root, then rebuilds the window
  // from the content Load read. Nothing is thrown.
  void Init(CATBoolean iDestroyExistingData) override;
  // The container queried for the interface of that name (no reference
  // added); null without a container.
  CATBaseUnknown* GetRootContainer(const char* iInterfaceName) override;

  // ---- outside the interface ----
  // The rebuild of the window from the content: merge, roots, subtrees.
  // *pbComplete tells whether every saved node found its place.
  HRESULT RebuildWindow(KDNKdnDocContent& Content, CATBoolean* pbComplete);

  // The saved records below the roots, by rep key.
  typedef std::unordered_map<std::string, const KDNKdnDocRepRecord*> KdnDocRecordTable;
  // The saved record of each new child rep node of a saved record, entry i
  // for new child i, matched by PDM key among the record's saved children
  // (the first saved child of a PDM key counts). Fails when a saved child
  // key is not in the table or a new child has no saved record of its PDM
  // key; *pbAllChildrenKept is FALSE when a saved child is passed over.
  HRESULT FindCorrespondingKdnDocNodes(const KdnDocRecordTable& NonRootRepNodeHashTable,
                                       const CATListValCATBaseUnknown_var& NewlyCreatedChildRepNodes,
                                       const KDNKdnDocRepRecord& KdnDocNode,
                                       std::vector<const KDNKdnDocRepRecord*>* pKdnDocChildNodes,
                                       CATBoolean* pbAllChildrenKept);

 private:
  KDNEInitOnDoc(const KDNEInitOnDoc&) = delete;
  KDNEInitOnDoc& operator=(const KDNEInitOnDoc&) = delete;

  CATBaseUnknown* m_pRepNodeCont;
};

// ---- editor ----
class KDNEEditorOnDoc : public CATIEditor {
  CATDeclareClass;

 public:
  KDNEEditorOnDoc();
  ~KDNEEditorOnDoc() override;

  CATFrmEditor* GetEditor() override;
  // The frame closed an editor: forgets it when it is this document's.
  void SetEditorToNullWhenClosed(CATFrmEditor* pClosedEditor);

 private:
  KDNEEditorOnDoc(const KDNEEditorOnDoc&) = delete;
  KDNEEditorOnDoc& operator=(const KDNEEditorOnDoc&) = delete;

  CATFrmEditor* m_pEditor;
  // Receives the layout's events for this extension.
  KDNEEditorCloseSubscriber* m_pSubscriber;
};

// ---- alias ----
class KDNEDocAliasOnDocument : public CATIDocAlias {
  CATDeclareClass;

 public:
  KDNEDocAliasOnDocument();
  ~KDNEDocAliasOnDocument() override;
  CATUnicodeString GiveDocSuffix() override;
};

#endif
