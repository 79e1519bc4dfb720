#ifndef KDNOpenCmd_h
#define KDNOpenCmd_h
// The open command: brings the CATIA file of the PDM object of a rep node
// (or of each selected rep node) into the CATIA session.
//
// Three uses: made by class name from a PDM window's command header
// ("KDNOpenCmd", the header's KDNOpenFileData as argument; run as a command,
// it ends itself); made by code as an independent command (run-as-command
// true; it ends itself); driven by code (run-as-command false: the creator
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
// node), the information list and the end of the command. A run of the
// automation interface runs no callbacks.
//
// Open: the start node, or each selected node that offers the context action
// "Open" ("OpenCatalog", "OpenCatalogForEdit" for a start node in the
// catalog modes; every node in insert mode). A superseded root whose
// successor the user chose is replaced by it and opened again.
//
// The open of one file (OpenCatiaFile) downloads every file it needs in one
// progress task (KDNLoadCmd), opens CATParts, CATProducts, drawings, cgr,
// V4 models and generic shapes, writes the PDM information into the opened
// product and sets its read-only state; file classes whose handling is not
// part of this command yet (structure archives, design tables, catalogs,
// CATProcess documents), drawings opened with their related files and files
// opened with their related drawings are refused with
// "KDNMessageUtil.ActionCannotBePerformed_1292" rather than opened in part.
// A file whose download failed is never opened (the download's
// "KDNMessageUtil.FileListDownloadFailed_1016" is shown). When the user
// chooses a superseding object, only the documents this command opened and
// that hold no unsaved changes leave the session. The exchange-folder files
// set aside for the download get their names back at the end of every open,
// returned or thrown.

#include "CATBaseUnknown.h"
#include "CATIProduct.h"
#include "CATListPtrCATDocument.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATString.h"
#include "KDNIRepNode.h"
#include "KDNLoadCmd.h"
#include "KDNOpenFileData.h"

class CATDocument;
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
  // The members the open data sets.
  void ApplyOpenFileData(const KDNOpenFileData* pOpenFileData);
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
};

#endif
