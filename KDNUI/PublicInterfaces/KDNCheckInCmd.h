#ifndef KDNCheckInCmd_h
#define KDNCheckInCmd_h
// The check-in (unclaim) command: returns PDM objects the user has checked
// out.
//
// Made by class name ("KDNCheckInCmd") from a command header, whose options
// record ({scope, fallback} as for the check-out command) chooses the
// candidates of the selection; or from a dialog with its KDNCmdCreationArgs
// record naming the PDM nodes (run as a command: activated, it ends itself;
// otherwise its maker calls Execute, and ends it unless Execute answered 1).
// The update run and the asynchronous-request manager make it with their
// nodes, prompts disabled, and call Execute (the manager with the
// asynchronous flag: the check-in then continues its request).
//
// Execute: the checked-out candidates are split into those the server
// allows ("KdnIsCheckInAllowed") and the refused; none allowed: the error
// "KDNMessageUtil.UnlockNotAllowed_1132". The refused prompt (all scope)
// and the confirmation (with the modified documents when
// "ModifiedFilesAtCheckInWarning" is "true") follow as the settings ask.
// With "OnBeforeUnclaimCB" the program runs first and Execute answers 1:
// ContinueExecute checks in when it ended with 0 (longer than the
// synchronous time limit: the command ends with the time-out message and
// the program with it). The check-in: "checkIn", the answer read into the
// session's PDM graph, the read-only refresh, then "OnAfterUnclaimCB" (not
// awaited); after the server's answer a failing step is a warning in the
// information list and the rest still runs.

#include "CATListValCATBaseUnknown_var.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNCmd.h"

class KDNCmdCreationArgs;

class KDNCheckInCmd : public KDNCmd {
  CATDeclareClass;

 public:
  // The nodes (may be null); with bRequestExclusiveMode the command is
  // activated (CATIA runs Execute), else its creator runs it; with
  // bAsyncRequest the check-in goes through the running request manager.
  KDNCheckInCmd(const CATListValCATBaseUnknown_var* pNodes, unsigned char bRequestExclusiveMode,
                unsigned char bAsyncRequest);
  ~KDNCheckInCmd() override;

  static KDNCheckInCmd* MadeByHeader(const void* pOptions);
  static KDNCheckInCmd* MadeByDialog(const KDNCmdCreationArgs& Args);

  void SetDisableConfirmPrompt(const unsigned char bDisableConfirmPrompt);

  HRESULT Execute() override;
  // Cancelled while its before-callback runs: the program ends with the
  // command, and the information list says that nothing happened.
  CATStatusChangeRC Cancel(CATCommand* iFromClient, CATNotification* iNotification) override;
  // After "OnBeforeUnclaimCB": the check-in (synchronous) when the program
  // ended with 0, else "KDNMessageUtil.ActionCannotBePerformed_1292" with
  // the code; then the information list, the completion and the end.
  virtual void ContinueExecute(const unsigned long& iExitCode);

  // Qualifies one candidate (a null node: nothing). Not checked out:
  // passed over; allowed: to check in (its description listed as modified
  // when asked and its document is modified in the session); else refused.
  // The four lists are required.
  HRESULT AppendNodeIfCheckInAllowed(const KDNIPdmNode_var& spIPdmNode, unsigned char bCheckModified,
                                     CATListValCATBaseUnknown_var* pFilteredObjectsToBeCheckedIn,
                                     CATListValCATUnicodeString* pNodeStrings,
                                     CATListValCATBaseUnknown_var* pFilteredObjectsToBeNotCheckedIn,
                                     CATListValCATUnicodeString* pNotAllowedNodeStrings,
                                     CATListValCATUnicodeString* pModifiedNodeStrings);

  // After a check-in: the read-only state of the documents of the PDM
  // object nodes given, the PDM windows (a failure is raised) and, when the
  // session asks, the product tree (its failures are returned).
  static HRESULT RefreshReadOnlyFlag(const CATListValCATBaseUnknown_var& PdmNodes);
  // The same for the command's own check-in: a requested node's document is
  // found through the product it was picked through (when it came from a
  // CATIA window), and requested nodes the answer does not name are read
  // again from PDM.
  static HRESULT RefreshReadOnlyFlag(const CATListValCATBaseUnknown_var& PdmNodes,
                                     const CATListValCATBaseUnknown_var& RequestedNodes,
                                     const CATListValCATBaseUnknown_var& RequestedProducts);

 private:
  // The check-in run: request, graph, refresh, after-callback.
  HRESULT RunCheckIn();
  // The asynchronous road: the request manager takes the nodes.
  HRESULT StartAsyncCheckIn();
  // The prompts; whether to go on.
  HRESULT Confirm(const CATListValCATUnicodeString& NodeStrings, const CATListValCATUnicodeString& ModifiedStrings,
                  const CATListValCATBaseUnknown_var& Refused, const CATListValCATUnicodeString& RefusedStrings,
                  const CATListValCATBaseUnknown_var& ProductsCheckedIn,
                  const CATListValCATBaseUnknown_var& ProductsRefused, bool* pbGoAhead);
  // The ending steps of Execute.
  void EndExecute();
  // Ends the command after "OnBeforeUnclaimCB" (or its time-out).
  void FinishAfterCallback();
  static void OnCallbackLimit(CATCommand* pClient, int iArgument, void* pData);

  CATListValCATBaseUnknown_var m_NodesToCheckIn;
  CATListValCATBaseUnknown_var m_FilteredObjectsToBeCheckedIn;
  unsigned char m_bCheckInAll;
  unsigned char m_bDisableConfirmPrompt;
  unsigned char m_bSingleNode;
  unsigned char m_bSelectionOrCurrentNode;
  unsigned char m_bAsyncRequest;
  // The product each node to check in was picked through (same index).
  CATListValCATBaseUnknown_var m_ProductsOfObjects;
  CATListValCATBaseUnknown_var m_SelectionRoots;
  bool m_bExecuted;
  bool m_bWaitingForCallback;
};

#endif
