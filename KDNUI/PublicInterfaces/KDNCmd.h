#ifndef KDNCmd_h
#define KDNCmd_h
// The base of every command of the system. A derived command implements
// Execute; the base runs it in Activate with the checks every command shares
// and ends the command by delayed destruction.
//
// Activate, in this order:
//   1. while a PDM login is active: CleanSessionIfNeeded;
//   2. while an asynchronous PDM request runs: DealWithAsyncPdmRequestActivation
//      (by default a failure carrying the information "AsyncPdmRequestIsRunning"),
//      so the command neither checks nor executes;
//   3. when the command asks for it (CheckCachedCatiaAttributes) and no load or
//      update-PDM run is in progress: the cache-mode check of the reference
//      attributes of the current product tree (KDNCacheModeUtil); when they
//      differ and the session asks for the check, the user chooses between
//      the CATIA and the PDM values first: the property dialog runs the
//      command afterwards (ExecuteDeferred) and Activate returns at once;
//   4. Execute; a result of exactly 1 means the command goes on by itself
//      (its dialogs and callbacks) and Activate returns at once;
//   5. the information list collected during the command, the command-completed
//      callback (KDNCommandCompletedNotif::GetNotificationName on the command's
//      own callback manager) and, when asked at construction, the cache-mode
//      check again.
// A failure of step 2, 4 or of the completion callback, and any error thrown
// meanwhile, is shown once (PromptCaughtError, or added to the information
// list when that has just been shown) and the command asks for its end.
// Activate always answers completed.
//
// Cancel and Desactivate ask for the end of the command. Code that drives a
// command itself makes it, calls Execute and ends it with
// RequestDelayedDestruction.

#include "CATCommand.h"
#include "CATError.h"
#include "CATUnicodeString.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"

class CATDocument;
class CATHashTabKDNHashTableCatBaseUnknownValue;
class CATIDOMDocument_var;

class KDNCmd : public CATCommand {
 public:
  // The command named usCommandName; the flags: remove dead PDM windows,
  // discard the previous information list (not in batch mode, and only while
  // the process state asks for it), check the cached attributes again after a
  // completed Execute, and whether it runs as a command of the session (kept
  // for derived commands and traced).
  KDNCmd(const CATUnicodeString& usCommandName, unsigned char bRemoveInvalidKdnWindows,
         unsigned char bEmptyInfoListDialog, unsigned char bCheckCachedAttributesAfterExecute,
         unsigned char bRunAsCommand);
  ~KDNCmd() override;

  CATStatusChangeRC Activate(CATCommand* iFromClient, CATNotification* iNotification) override;
  CATStatusChangeRC Desactivate(CATCommand* iFromClient, CATNotification* iNotification) override;
  CATStatusChangeRC Cancel(CATCommand* iFromClient, CATNotification* iNotification) override;
  void RequestDelayedDestruction() override;

  // The work of the command; 1 means incomplete (see above).
  virtual HRESULT Execute() = 0;
  // The rest of Activate for a command that waited for the cache-mode
  // property dialog: the running-request check again, then steps 4 and 5,
  // failures handled as there. Nothing once the command has ended (it was
  // cancelled meanwhile).
  void ExecuteDeferred();
  virtual CATUnicodeString GetResultString();
  virtual CATUnicodeString GetResultMsgId();

  // Frees the session's PDM data once the user has closed everything: no
  // window, no visible query dialog and no open query-expand dialog. Never
  // while an asynchronous request is registered or a load or update-PDM run
  // is in progress: their answers still need the data.
  static void CleanSessionIfNeeded();

  // After the state of the current document changed: makes the check-in or
  // claim, check-out or unclaim, duplicate, open-in-PDM and PDM-type headers
  // re-evaluate their availability when the current window shows a CATPart,
  // CATProduct or CATDrawing. Nothing in batch mode. A header that cannot be
  // refreshed is traced and the next one refreshed; the current window and
  // its file type must be found. While a KDNPartToolbarRefreshDeferral scope
  // is open the refresh is only recorded, for the scope's end.
  static HRESULT UpdateCatPartToolbar();

  // Shows an error that escaped a command or a dialog callback, by one rule:
  // in batch mode it goes to the information list; otherwise a box titled by
  // its kind and number, internal errors (1001, 1002, 1003, 1005) only while
  // the prompting of internal errors is on and their return code is not
  // 0xE0000001. Without an error object a text naming the file and line is
  // reported while tracing is on. The error stays the caller's.
  static void PromptCaughtError(CATError* pError, const char* iFile, int iLine);

 protected:
  // Whether Activate checks the cached attributes before Execute (default TRUE).
  virtual unsigned char CheckCachedCatiaAttributes();
  // What a command does when it is activated while an asynchronous request
  // runs; a failure ends it (default: the information "AsyncPdmRequestIsRunning").
  virtual HRESULT DealWithAsyncPdmRequestActivation();
  // The text of the single "resultSuccess" element of the response's document
  // element; E_FAIL when it is missing or empty.
  virtual HRESULT GetResultSuccessString(const CATIDOMDocument_var& spIDOMDocument, CATUnicodeString* pusResult);

  // Dispatches the command-completed callback on this command.
  HRESULT DispatchCmdCompleteNotification();
  // Makes the header of that identifier re-evaluate its availability.
  static HRESULT RefreshCommandHeader(const CATUnicodeString& usHeaderName);

  // ---- the file identity check of the load commands (KDNCmdFileIdentity.cpp) ----
  // Before a load command downloads or opens the CATIA file of a PDM file
  // object: whether a document of that file name is already in the CATIA
  // session for another PDM file object (another version). Then
  // *pbLoadedInDifferentVersion (optional) is set and, with a load context,
  // the information that another version is loaded goes to the information
  // list and the file is recorded in the context. The session's documents
  // are looked up by file name in pOpenDocsHt (editors of the documents)
  // when it is given, else in the session (visualisation files too when the
  // schema checks CATParts in visualisation mode). Nothing is checked in BOM
  // mode, for a node that is no CATIA file, or for a file not in session.
  // A null node: "spIPdmNodeOnFileObjToBeLoaded".
  static HRESULT CheckFileIdentity(const KDNIPdmNode_var& spIPdmNodeOnFileObjToBeLoaded,
                                   KDNILoadCtx_var* pspILoadCtx = nullptr,
                                   unsigned char* pbLoadedInDifferentVersion = nullptr,
                                   const CATHashTabKDNHashTableCatBaseUnknownValue* pOpenDocsHt = nullptr);

  CATUnicodeString m_usResultString;
  CATUnicodeString m_usResultMsgId;
  unsigned char m_bRunAsCommand;
  KDNCmdInfo m_CmdInfo;
  unsigned char m_bLogPdmUpdFileInfoInPerfLog;
  CATUnicodeString m_usCommandName;
  unsigned char m_bCheckCachedAttributesAfterExecute;

 private:
  // The cache-mode check of the current product tree, traced under the gate
  // the setting "LogPdmUpdFileInfoInPerfLog" selects; iPass 1 before, 2 after
  // Execute. The property dialog is opened for differences the session asks
  // to check; whether it waits to run this command (pass 1).
  bool CheckCachedAttributes(int iPass);
  // The run of Execute and the end of a completed command (raising their
  // failures); false when Execute left the command running (result 1).
  bool RunExecute();
  // The handling of an error caught by Activate or ExecuteDeferred (takes
  // the reference).
  void HandleActivationError(CATError* pError);
  // Cancel and Desactivate: the end of the command is asked for.
  void EndOnStatusChange(const char* iCaller);
  // The handling of an error thrown out of Activate (takes no reference).
  void HandleCaughtError(CATError* pError, int iCatchBlock);

  // ---- the file identity check ----
  // The document in session against the node to be loaded: the PDM file node
  // of its root product's link, or, for a drawing, the load registry's.
  static HRESULT CheckFileIdentity(const KDNIPdmNode_var& spIPdmNodeOnFileObjToBeLoaded, const CATDocument* pDocument,
                                   unsigned char bFoundAsCgr, KDNILoadCtx_var* pspILoadCtx,
                                   unsigned char* pbLoadedInDifferentVersion);
  // The two PDM file nodes: another key means another version.
  static HRESULT CheckFileIdentity(const KDNIPdmNode_var& spIPdmNodeOnFileObjToBeLoaded,
                                   const KDNIPdmNode_var& spIPdmNodeOnCurrentlyLoadedFileObj, unsigned char bFoundAsCgr,
                                   KDNILoadCtx_var* pspILoadCtx, unsigned char* pbLoadedInDifferentVersion);
};

#endif
