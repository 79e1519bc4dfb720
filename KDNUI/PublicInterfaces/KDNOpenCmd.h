#ifndef KDNOpenCmd_h
#define KDNOpenCmd_h
// The open command: brings the CATIA file of the PDM object of a rep node
// (or of each selected rep node) into the CATIA session.
//
// Three uses: made by class name from a PDM window's command header
// ("KDNOpenCmd", the header's KDNOpenFileData as argument; run as a command,
// it ends itself) or from a dialog (its KDNCmdCreationArgs record naming the
// node, the open data and how the command runs); made by code as an
// independent command (run-as-command true; it ends itself); driven by code (run-as-command false: the creator
// calls Execute, reads GetDocumentPtr / GetPsnNode and ends it with
// RequestDelayedDestruction, unless it marked it with SetCalledByToCatia).
//
// Execute: the saved-session question; then, for a command run as a command
// or for a transfer to CATIA, the before-load program of "OnBeforeLoadCB"
// for the start node (or the one selected node), started without waiting:
// its argument vector is the setting's command line, "-r", "OnBeforeLoadCB",
// "-id" and the PDM key, "-f" and the CATIA file name, each value one
// argument. The node the program was asked about is the node opened, even if
// the selection changes meanwhile. A non-zero exit code ends the load with
// "KDNMessageUtil.ActionCannotBePerformed_1292". A cancel while the program
// runs ends the command and the program with it. Then Open, the after-load
// program of "OnAfterLoadCB" (not waited for: "-r", "OnAfterLoadCB", "-f"
// and the current window's document, "-id" and the key when there is a start
// node), the information list and the end of the command (in batch mode only
// for a transfer to CATIA that went on after the before-load program: its
// creator left it running). A run of the
// automation interface runs no callbacks. A failure of Open is shown by the
// command, except for a transfer to CATIA: there Execute returns it (its
// result text and message identifier set) and the transfer shows it once
// and answers with it.
//
// Open: the start node, or each selected node that offers the context action
// "Open" ("OpenCatalog", "OpenCatalogForEdit" for a start node in the
// catalog modes; every node in insert mode). A superseded root whose
// successor the user chose is replaced by it and opened again.
//
// The open of one file (OpenCatiaFile) downloads every file it needs in one
// progress task (KDNLoadCmd) and opens it by its CATIA file class: CATParts,
// CATProducts, drawings, cgr, V4 models and generic shapes in a window of
// their own; a structure archive unpacked and its root opened; a design
// table only downloaded (the information list names where it lies); a
// catalog loaded for its part placeholders, then shown in the catalog
// browser of the current window or, for editing, in a window "KDN - "
// and its file name; a CATProcess after the products and resources it
// refers to were loaded (their windows closed again unless the user option
// "CATProcessOpenLinkedDocuments" keeps them). It writes the PDM
// information into the opened product and sets its read-only state. A
// drawing opened with its related files first loads the documents it shows
// (linked documents through structure loads); a file opened with its
// related drawings then opens the most recent generation of each of them.
// A file whose download failed is never opened (the download's
// "KDNMessageUtil.FileListDownloadFailed_1016" is shown). When the user
// chooses a superseding object, only the documents this command opened and
// that hold no unsaved changes leave the session. The exchange-folder files
// set aside for the download get their names back at the end of every open,
// returned or thrown; within one open they are set aside once.

#include <string>
#include <unordered_set>
#include <vector>

#include "CATBaseUnknown.h"
#include "CATFrmWindow.h"
#include "CATICatalogBrowserFactory.h"
#include "CATIProduct.h"
#include "CATListPtrCATDocument.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATString.h"
#include "KDNCatiaFileClass.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNLoadCmd.h"
#include "KDNOpenFileData.h"

class CATDocument;
class KDNCmdCreationArgs;
class CATIDocId;
class CATNotification;

class KDNOpenCmd : public KDNLoadCmd {
  CATDeclareClass;

 public:
  // Made by code: the start rep node (null: the selection), run as a command,
  // the open data and the creator's rep-node list (both may be null, not
  // owned), the command name, the load context (null: a new one) and the two
  // exchange-folder prefix flags.
  KDNOpenCmd(const KDNIRepNode_var& spIRepNodeOnStartNode, unsigned char bRunAsCommand, KDNOpenFileData* pOpenFileData,
             CATListValCATBaseUnknown_var* pRepNodeList, const char* iName, const KDNILoadCtx_var& spILoadCtx,
             unsigned char bSkipAddPrefixToExMapFiles, unsigned char bSkipRemovePrefixFromExMapFiles);
  // Made by name: the header's argument (a KDNOpenFileData, may be null).
  KDNOpenCmd(void* pArgument, const char* iName, unsigned char bRunAsCommand, const KDNILoadCtx_var& spILoadCtx);
  ~KDNOpenCmd() override;
  // Made by class name from a dialog's creation record (the node, run as a
  // command or not, the open data, the load context, whether existing
  // exchange-folder files stay as they are).
  static KDNOpenCmd* MadeByDialog(const KDNCmdCreationArgs& Args);

  // Ends the command unless its continuation has begun; always 0.
  CATStatusChangeRC Cancel(CATCommand* iFromClient, CATNotification* iNotification) override;

  HRESULT Execute() override;
  HRESULT Open();

  // The progress task's catalogue ("KDNOpenCmd") and icon ("KDN_Ctx_Open");
  // E_FAIL for a null output.
  HRESULT GetCatalogName(CATString* pCatalogName) override;
  HRESULT GetIcon(CATString* pIconName) override;

  // The document opened last (not owned) and the root product of the file
  // opened last.
  CATDocument* GetDocumentPtr() { return m_pOpenedDocument; }
  CATIProduct_var GetPsnNode() { return m_spIProductOnRootPsnNode; }

  // Whether opening a file looks for the object that supersedes it.
  void SearchForDuplicateSuperseded(unsigned char bSearch) { m_bSearchForDuplicateSuperseded = bSearch; }

  // ---- related drawings (KDNOpenCmdDrawings.cpp) ----
  // Opens the drawings related to the file object (a CATIA file that is no
  // drawing): one drawing object per CATIA file name, the highest
  // "generation" (the information list names each one left out), with the
  // files each drawing needs when the command loads with links; all of them
  // downloaded in one go, then every drawing opened. No drawing opened: the
  // box "OpenRelatedDrawingTitle". pbAbortOpenCmd must not be null (it is
  // not written). bDestroyAfterRelatedDrawings: the command exists for this
  // call alone; then the before-load program of "OnBeforeLoadCB" (started
  // without waiting: the drawings open when it ended with 0) and the
  // after-load program of "OnAfterLoadCB" run ("-r", the setting's name,
  // then "-id" and the key, "-f" and the file name of each node, one
  // argument per value), and the command ends itself.
  HRESULT DownloadRelatedDrawing(const KDNIPdmNode_var& spIPdmNodeOnFileNode, unsigned char* pbAbortOpenCmd,
                                 unsigned char bDestroyAfterRelatedDrawings);

 protected:
  // ---- superseded objects (KDNOpenCmdSuperseded.cpp) ----
  // Asks the user whether the object superseding the opened root is to be
  // opened instead; on Yes chooses its rep node (m_spIRepNodeOnSupersededNode,
  // m_bOpenSupersedingNode). bIsDrawing: the root is a drawing (no product).
  HRESULT ProcessSupersededRootNodes(const KDNIRepNode_var& spIRepNodeOnRoot, unsigned char bIsDrawing);

  KDNIRepNode_var m_spIRepNodeOnSelectedStartNode;
  KDNIRepNode_var m_spIRepNodeOnSupersededNode;
  CATIProduct_var m_spIProductOnRootPsnNode;
  CATDocument* m_pOpenedDocument;
  unsigned char m_bOpenSupersedingNode;
  unsigned char m_bSearchForDuplicateSuperseded;
  unsigned char m_bOpenCatalog;
  unsigned char m_bOpenCatalogForEdit;
  CATListPtrCATDocument m_ListOfOpenedDocuments;
  CATListValCATBaseUnknown_var* m_pRepNodeList;
  KDNOpenFileData* m_pOpenFileData;
  unsigned char m_bDestroyAfterRelatedDrawings;
  CATListValCATBaseUnknown_var m_ExpandedPdmObjNodes;

 private:
  friend class KDNOpenCmdTestAccess;
  // One open as the exchange folder sees it: the files of the folder are
  // set aside by the open's first download only (Downloaded), and get their
  // names back when the outermost scope ends, however it ends.
  class ExMapScope {
   public:
    explicit ExMapScope(KDNOpenCmd* pCmd);
    ~ExMapScope();
    void Downloaded();
    ExMapScope(const ExMapScope&) = delete;
    ExMapScope& operator=(const ExMapScope&) = delete;

   private:
    KDNOpenCmd* m_pCmd;
    unsigned char m_bSkipAddPrefix;
  };
  int m_iExMapScopeDepth = 0;
  // The PDM keys of the files the current open's download decided on (set
  // by ExMapScope::Downloaded): the open of one of them asks nothing again.
  std::unordered_set<std::string> m_KeysCheckedInOpen;
  // The members the open data sets.
  void ApplyOpenFileData(const KDNOpenFileData* pOpenFileData);
  // Empties the load base's three download lists.
  void EmptyDownloadLists();
  // The before-load program has ended.
  void ContinueExecute(const unsigned long& iExitCode);
  // Open's step for m_spIRepNodeOnSelectedStartNode (superseded root
  // replaced once).
  HRESULT OpenStartNode();
  HRESULT HasOpenContextAction(const KDNIRepNode_var& spIRepNode, unsigned char* pbHasOpenContextAction,
                               CATUnicodeString usActionName);
  // Whether the start node offers the action (a failed question: no).
  bool OffersAction(const char* pcAction);
  // Starts the after-load program when it is configured (not waited for).
  // bFailOnNodeRead: a start node whose PDM object cannot be read fails
  // (Execute); else it is traced.
  HRESULT RunAfterLoadCallback(unsigned char bFailOnNodeRead);
  // Shows an error raised or returned by the open as its caller does.
  static void ShowOpenError(HRESULT hr, CATError* pCaught);

  // ---- the open of one file (KDNOpenCmdFile.cpp) ----
  HRESULT OpenCatiaFile();
  HRESULT OpenCatiaFile(const KDNIPdmNode_var& spIPdmNodeOnFile);
  // The linked documents of a drawing opened with its related files, each
  // root through a structure load of its own; a failed load is reported in
  // the information list and fails the open.
  HRESULT OpenLinkedDocuments(const CATListValCATBaseUnknown_var& LinkedFilePdmNodes);
  // The specific CAD files of a multishape part, each in a window of its
  // own, its root product marked as a multishape node.
  HRESULT OpenSpecificFiles(const KDNIPdmNode_var& spIPdmNodeOnFile);

  // ---- related drawings (KDNOpenCmdDrawings.cpp) ----
  // The before-load program of a related-drawing open has ended.
  void ContinueExecute2(const unsigned long& iExitCode);
  // Opens the drawings of m_ExpandedPdmObjNodes; *pbOpened: one was opened.
  HRESULT OpenExpandedDrawings(unsigned char* pbOpened);
  // The end of a related-drawing open: the after-load program (the command
  // exists for it alone) or the box that no drawing was opened.
  HRESULT EndRelatedDrawingOpen(unsigned char bOpened);
  // The 3D documents a drawing shows, loaded after the user's Yes or by the
  // command's drawing-with-related mode: CATProducts as structures,
  // CATParts opened (or, without "OpenLinkedDocuments" and the user's Yes,
  // downloaded and registered). Cancel sets *pbAbortOpenCmd.
  HRESULT DownloadDrawingRelated3DFile(const KDNIPdmNode_var& spIPdmNodeOnDrawing, const KDNCatiaFileClass& CatiaFileClass,
                                       unsigned char* pbAbortOpenCmd);
  // A CATProduct a drawing shows: its document structure loaded through a
  // structure load per tree node, then the original files its loaded
  // structure misses.
  HRESULT LoadDrawingRelatedProduct(const KDNIPdmNode_var& spIPdmNodeOnProduct, unsigned char bBomMode);

  // ---- one file into the exchange folder (KDNOpenCmdDownload.cpp) ----
  // The file object and, when the session uses design tables, its design
  // tables (those of the start node's object when there is one), downloaded
  // as one download of the command; nothing is opened. A file that did not
  // arrive: "KDNMessageUtil.FileListDownloadFailed_1016" and the failure.
  HRESULT DownloadFileToExMap(const KDNIPdmNode_var& spIPdmNodeOnFileNode);
  // The design-table file objects of the object (the load context answers
  // an expansion it holds when "PreventUnnecessaryExpands" is on).
  HRESULT ExpandDesignTableRels(const KDNIPdmNode_var& spIPdmNode,
                                CATListValCATBaseUnknown_var* pListOfDesTablePdmObjNodes) const;
  // The information line: "Downloaded file "<label>" to "<path>".".
  HRESULT GiveDownloadedFileToExMapMsgToUser(const KDNIPdmNode_var& spIPdmNodeOnFile);

  // ---- process references (KDNOpenCmdProcess.cpp) ----
  // The products and resources a CATProcess refers to, loaded before it
  // opens (CATParts opened as files, the rest as structures); the windows
  // this opened are appended to the list. Other classes: nothing.
  HRESULT DownloadProcessReferences(const KDNIPdmNode_var& spIPdmNodeOnFile, const KDNCatiaFileClass& CatiaFileClass,
                                    CATListPtrCATFrmWindow* pTemporaryOpenWindows);
  // The objects on the right of the relation class: those the PDM graph
  // holds, else (or with bAskServer always) the server's answer to an
  // expansion in that configuration and direction.
  static HRESULT GetOrExpandRightNodes(const KDNIPdmObjNode_var& spIPdmObjNode, const CATUnicodeString& usRelationClass,
                                       const CATUnicodeString& usConfiguration, unsigned char bLeftToRight,
                                       unsigned char bAskServer, CATListValCATBaseUnknown_var* pRelNodes,
                                       CATListValCATBaseUnknown_var* pObjNodes);
  // The rep nodes of a new window-less tree built from the node.
  static HRESULT GetRepNodesOfNewTree(const KDNIPdmNode_var& spIPdmNode, KDNIRepNodeCont_var* pspIRepNodeCont,
                                      CATListValCATBaseUnknown_var* pRepNodes);
  // A document found on the way loaded as a structure of its own (no
  // drawings, no superseded search, a load context of its own; within an
  // open it leaves the exchange folder's set-aside files to the open); its
  // failure goes to the information list and the open goes on.
  HRESULT LoadFoundStructure(const KDNIRepNode_var& spIRepNode, unsigned char bNoPdmWindow);

  // ---- catalogs (KDNOpenCmdCatalog.cpp) ----
  // The catalog document of the exchange folder: bInWindow false loads it
  // without a window (*pbAlreadyOpen: it was in the session before); true
  // shows it in a window "KDN - <file>" and registers it. A file that cannot
  // be opened leaves *ppOpenedDocument null.
  HRESULT OpenCatalogInExMap(const KDNIPdmNode_var& spIPdmNodeOnFileNode, CATDocument** pOpenedDocument,
                             unsigned char bInWindow, unsigned char* pbAlreadyOpen);
  HRESULT OpenCatalogBrowser(CATIDocId* pCatalogDocId, const CATICatalogBrowserFactory_var& spCatalogBrowserFactory);
  // The catalog branch of the open of one file.
  HRESULT OpenCatalogFile(const KDNIPdmNode_var& spIPdmNodeOnFile);
};

#endif
