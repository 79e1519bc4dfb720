#ifndef KDNCheckOutCmd_h
#define KDNCheckOutCmd_h
// The check-out (claim) command: locks PDM objects for the user, so that
// their CATIA documents become writable.
//
// Made by class name ("KDNCheckOutCmd") from a command header, whose options
// record ({scope, fallback}: scope 1 the selected objects with everything
// below them, 2 the one node the user works on; fallback 1 the selection,
// else that node) chooses the candidates of the selection; or from a dialog
// with its KDNCmdCreationArgs record naming the PDM nodes. A record that
// runs as a command (the query dialog) is activated and ends itself; one
// that does not (the update-PDM run) is unattended: its creator calls
// Execute and is never asked again (it is not activated), no box is shown,
// and the creator ends it unless Execute answered 1.
//
// Execute: the candidates are qualified (already editable: skipped; no
// check-out permission: refused; a state of "WarnClaimStates": released; a
// "KdnClaimAsNewGeneration" object: new generation; parts are resolved to
// their CATIA files for the authoring-level check). Nothing left: the error
// "KDNMessageUtil.LockNotAllowed_1131". Then the released box, the
// authoring-level box (levels compared by their numbers), the refused
// prompt of the all scope and the confirmation, as the settings ask.
// Unattended, old-level files are left out and named in an information.
// With "OnBeforeClaimCB" the program runs first and Execute answers 1: the
// check-out follows in ContinueExecute when it ends with 0 (longer than the
// synchronous time limit: the command ends with the time-out message and
// the program with it). The check-out: "checkOut", the answer read into the
// session's PDM graph, "KdnCreateNewVersion" set on the new-generation
// objects, the documents' read-only state from the new permissions (through
// the product the object was picked through when it was), the PDM windows
// and the product tree refreshed, then "OnAfterClaimCB" (not awaited).
// After the server's answer a failing step is a warning in the information
// list; the rest still runs.

#include "CATListValCATBaseUnknown_var.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNCmd.h"

class KDNCmdCreationArgs;

class KDNCheckOutCmd : public KDNCmd {
  CATDeclareClass;

 public:
  // The nodes (may be null); unattended: driven by code, never activated.
  KDNCheckOutCmd(const CATListValCATBaseUnknown_var* pNodes, const unsigned char& bUnattended);
  ~KDNCheckOutCmd() override;

  // The command of a header's options record (null: none).
  static KDNCheckOutCmd* MadeByHeader(const void* pOptions);
  // The command of a dialog's record.
  static KDNCheckOutCmd* MadeByDialog(const KDNCmdCreationArgs& Args);

  HRESULT Execute() override;
  // Cancelled while its before-callback runs: the program ends with the
  // command, and the information list says that nothing happened.
  CATStatusChangeRC Cancel(CATCommand* iFromClient, CATNotification* iNotification) override;
  // After "OnBeforeClaimCB": the check-out when the program ended with 0,
  // else "KDNMessageUtil.ActionCannotBePerformed_1292" with the code; then
  // the information list, the completion and the end of the command.
  virtual void ContinueExecute(const unsigned long& iExitCode);

  // Classifies one node into the lists (each required).
  HRESULT AppendNodeIfCheckOutAllowed(const KDNIPdmNode_var& spIPdmNode,
                                      CATListValCATBaseUnknown_var* pFilteredObjectsToBeCheckedOut,
                                      CATListValCATUnicodeString* pNodeStrings,
                                      CATListValCATUnicodeString* pNodeStringsWithNewGen,
                                      CATListValCATBaseUnknown_var* pFilteredPartPdmNodes,
                                      CATListValCATBaseUnknown_var* pFilteredFilePdmNodes,
                                      CATListValCATBaseUnknown_var* pFilteredObjectsToBeNotCheckedOut,
                                      CATListValCATUnicodeString* pNotAllowedNodeStrings,
                                      CATListValCATUnicodeString* pReleasedNodeStrings);

  // Whether the file's authoring level (the attribute's value) is older
  // than the running level: their numbers compared in order ("V5R9" before
  // "V5R36"); texts without numbers compared as texts.
  static bool LevelIsOlder(const CATUnicodeString& usFileLevel, const CATUnicodeString& usCatiaLevel);

 private:
  // The check-out run: request, graph, marks, read-only states, windows,
  // after-callback, headers.
  HRESULT RunCheckOut();
  // The authoring-level check: the files older than the running level.
  HRESULT FindOldLevelFiles(const CATListValCATBaseUnknown_var& FilePdmNodes, const CATUnicodeString& usCatiaLevel,
                            CATListValCATUnicodeString* pOldFileNames, CATListValCATBaseUnknown_var* pOldFileNodes,
                            CATUnicodeString* pusLastValue);
  // Unattended: the old-level files are not checked out.
  void LeaveOutOldLevelFiles(const CATListValCATBaseUnknown_var& OldFileNodes,
                             const CATListValCATUnicodeString& OldFileNames, CATListValCATUnicodeString* pNodeStrings);
  // The prompts; whether the check-out goes ahead.
  HRESULT Confirm(const CATListValCATUnicodeString& NodeStrings, const CATListValCATUnicodeString& NewGenStrings,
                  const CATListValCATBaseUnknown_var& Refused, const CATListValCATUnicodeString& RefusedStrings,
                  const CATListValCATBaseUnknown_var& ProductsCheckedOut,
                  const CATListValCATBaseUnknown_var& ProductsRefused, int iLevelAnswer, bool* pbGoAhead);
  // Ends the command after "OnBeforeClaimCB" (or its time-out).
  void FinishAfterCallback();
  static void OnCallbackLimit(CATCommand* pClient, int iArgument, void* pData);

  CATListValCATBaseUnknown_var m_NodesToCheckOut;
  CATListValCATBaseUnknown_var m_FilteredObjectsToBeCheckedOut;
  unsigned char m_bCheckOutAll;
  unsigned char m_bUnattended;
  unsigned char m_bSingleNode;
  unsigned char m_bSelectionOrCurrentNode;
  // The product each node to check out was picked through (same index).
  CATListValCATBaseUnknown_var m_ProductsOfObjects;
  // The selected roots of the all scope, highlighted again after the prompts.
  CATListValCATBaseUnknown_var m_SelectionRoots;
  // The nodes to be marked "KdnCreateNewVersion" once they are checked out.
  CATListValCATBaseUnknown_var m_NewGenerationNodes;
  // Execute has run; a waiting command's callback has not answered yet.
  bool m_bExecuted;
  bool m_bWaitingForCallback;
};

#endif
