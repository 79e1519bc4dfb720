#ifndef KDNUserInterfaceUtil_h
#define KDNUserInterfaceUtil_h
// Shared services of the commands and dialogs of the user-interface library.
// Static functions only; everything runs on the session's main thread. Results
// follow the internal-error convention (KDNErrorUtil.h): failures of called
// operations are handed on, missing out-pointers are assertion errors.

#include "CATIDOMDocument.h"
#include "CATListPtrKDNDialogElementContainer.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNICommunicationServices.h"
#include "KDNIInfoNode.h"
#include "KDNIPdmNode.h"

class CATFrmWindow;
class KDNDialogElementContainer;
class KDNInfoListDialog;
class KDNQueryDialog;

class KDNUserInterfaceUtil {
 public:
  // ==== checks and callbacks around actions (KDNUserInterfaceUtilChecks.cpp) ====

  // Before a load or an update: whether a local session file left in the
  // exchange folder ("KDNSessionContent.kdn") may be discarded. *pbContinueLoad
  // is set true first. With the setting "QuickSaveLocalKdnSession" = "true",
  // or without such a file, nothing else happens. Otherwise the user is asked
  // (prompt usPromptKey of "KDNUserPrompts", Yes and No; unattended the answer
  // is Yes): No sets *pbContinueLoad false and keeps the file, any other
  // answer deletes it. Failures to look for or delete the file are returned
  // with the flag still true. ("pbContinueLoad != NULL")
  static HRESULT CheckForKdnSessionContentFile(const CATUnicodeString& usPromptKey, unsigned char* pbContinueLoad);

  // After an update: starts the program of the setting "OnAfterUpdateCB"
  // (the program and its fixed options, as the setting writes them) without
  // waiting, with the options "-r OnAfterUpdateCB", then, when the current
  // window shows a document, "-f" and the document's storage path, and, when
  // that document's CATIA file has a PDM node, "-id" and its PDM key. The path
  // and the key reach the program as exactly one argument each, whatever
  // they hold. A missing or empty setting runs nothing; a program that cannot
  // be started is only traced. Fails only when the document's PDM node
  // cannot be determined (a root product without the link to the PDM window:
  // "spILinkToKdnOnRoot"); the program is not started then.
  static HRESULT CallOnAfterUpdateCBIfNecessary();

 private:
  // ==== file copy to a new revision (KDNUserInterfaceUtilRevision.cpp) ====

  // After a revise: reads the response (*pspIDOMDocumentOnResponse) into the
  // session's PDM graph; when the first object read, the new revision, is a
  // CATIA file object without a file of its own, the old revision's file is
  // brought into the exchange folder (downloaded when it is not current
  // there), uploaded as the new revision's file, and the new revision's file
  // data are sent to the server, whose answer then stands in the response
  // handle and in the graph. S_OK also when nothing had to be copied. A
  // response without objects: "ReadPdmObjNodes.Size() > 0", nothing sent.
  // Steps done stay done when a later one fails.
  static HRESULT CopyFileToNewRevisionIfNecessary(const KDNICommunicationServices_var& spICommunicationServicesOnComm,
                                                  const KDNIPdmNode_var& spIPdmNodeOnOldRevision,
                                                  CATIDOMDocument_var* pspIDOMDocumentOnResponse);

  friend class KDNUserInterfaceUtilTestAccess;
  KDNUserInterfaceUtil() = delete;

  // ---- query dialog, information list and session state ----
  // (KDNUserInterfaceUtilSession.cpp)
 public:
  // The session's one query dialog in *ppQueryDialog (null when there is
  // none). With bCreate a missing dialog is made ("KDNQueryDialog", its window
  // style from the schema's query-dialog settings, under the application
  // window) and built; a dialog whose Build fails is ended again and the call
  // fails without an error object, *ppQueryDialog untouched. Without an out
  // pointer nothing happens (S_OK).
  static HRESULT GetQueryDialogPtr(KDNQueryDialog** ppQueryDialog, unsigned char bCreate);
  // Hides the query dialog and asks for its end; forgets it. Always S_OK.
  static HRESULT DeleteQueryDialog();
  // The count of open query-expand dialogs; removing at 0 leaves 0.
  static void AddQueryExpandDialogCount();
  static unsigned int GetQueryExpandDialogCount();
  static void RemoveQueryExpandDialogCount();
  // Discards the session object's information-list dialog before a new
  // action; none is made when there is none. A session object that cannot be
  // reached, or fails to discard the dialog, is an internal error.
  static HRESULT EmptyInfoListDialog();
  // Whether the information list has messages: in batch mode and while a
  // script runs it counts as empty; otherwise it has messages when the session
  // object holds an information-list dialog (one is made only for a message).
  // The dialog shows itself as it is given messages; a dialog held while an
  // asynchronous request runs is left alone. Always S_OK.
  static HRESULT ShowInfoListDialogIfNotEmpty(unsigned char* pbInfoListWasEmpty = nullptr,
                                              KDNInfoListDialog** ppInfoListDialog = nullptr);
  // Whether an asynchronous request is registered; the name and the flag do
  // not change the answer.
  static bool AsyncPdmRequestIsRunning(const CATUnicodeString& usCallerName, unsigned char bTrace);
  // The registered request (null when none); the process state traces "SET"
  // or "NOT_SET" with a non-empty caller name.
  static KDNIAsyncPdmRequest_var GetAsyncPdmRequest(const CATUnicodeString& usCallerName);
  // Whether the automation interface runs a script action.
  static unsigned char GetScriptIsRunning();
  // Whether server-driven dialog updates are wanted for the context: a
  // dynamic-dialog server method is configured and the context is empty,
  // "Init", or one the process state enables.
  static unsigned char DoDynamicUpdate(const CATUnicodeString& usContext);

  // ---- manager factories ----
  // A new asynchronous request (late type "KDNAsyncMgr") with the action and
  // the update context as its destructing context, registered as the
  // session's running request (event AsyncPdmRequestBegin). Fails, making
  // nothing, while another request is registered.
  static HRESULT CreateAsyncMgr(const CATUnicodeString& usAction, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                KDNIAsyncPdmRequest_var* pspIAsyncPdmRequest);
  // Registers the session's running request (null: none); the events
  // AsyncPdmRequestBegin and AsyncPdmRequestEnd tell when that turns from
  // none to one and back.
  static void SetAsyncPdmRequest(const KDNIAsyncPdmRequest_var& spIAsyncPdmRequest,
                                 const CATUnicodeString& usCallerName);

 private:
  // Closes the window (traced with its name and document). Always S_OK.
  static HRESULT CloseWindow(CATFrmWindow* pFrmWindow);

  static KDNQueryDialog* s_pQueryDialog;
  static unsigned int s_iQueryExpandDialogCount;

  // ---- dialog attribute values (KDNUserInterfaceUtilAttrValues.cpp) ----
 public:
  // A new information node (into *pspIInfoNode) holding the values of the
  // fields that are not "output": a single value as a string attribute, a
  // value set as a list attribute, both named after the field; name-value
  // lists and object fields are not kept. The node is handed out only when
  // every value was set.
  static HRESULT CopyDialogAttributesToInfoNode(const CATListPtrKDNDialogElementContainer& DlgAttrs,
                                                KDNIInfoNode_var* pspIInfoNode);
  // Puts the node's values back into the fields of mode "update" (single
  // values and value sets) and their widgets: editors, combos and single
  // check boxes by the field itself, the other kinds by the form writer of
  // their kind. A field whose attribute the node lacks keeps its value. The
  // first failing write ends the copy.
  static HRESULT CopyInfoNodeAttibutesToDialog(const KDNIInfoNode_var& spIInfoNode,
                                               CATListPtrKDNDialogElementContainer* pDlgAttrs);
  // Fills the field from the PDM node's attribute of its name, or from the
  // attribute inside the node's embedded object when the field names one;
  // the widget is not touched. With bCheckIfAttrIsDefined an attribute the
  // node does not define leaves the field unchanged (success). Object fields
  // are a plain failure.
  static HRESULT GetAttributeValueFromPdmNode(KDNDialogElementContainer* pDialogElementContainer,
                                              const KDNIPdmNode_var& spIPdmNode,
                                              const unsigned char& bCheckIfAttrIsDefined);
};

#endif
