#ifndef KDNAsyncUpdateSteps_h
#define KDNAsyncUpdateSteps_h
// The steps of other subsystems that the processing of an asynchronous
// update's answers calls: the update utilities' step after a file-data
// update, the check-in command that continues an update, the refresh of the
// read-only flags after a check-in, and the update-parameters dialog.
//
// The library's own steps (Get() while nothing is installed) do what can be
// done in this library: the step after a file-data update is the update
// utilities' (KDNUpdateUtil::UpdatePdmFileDataPostUpd); the check-in is the
// check-in command's, made by its class name (through the running request
// when one runs, else at once); the read-only refresh is the check-in
// command's (KDNCheckInCmd::RefreshReadOnlyFlag); the update-parameters
// dialog steps act on the current update-parameters dialog (none open or
// ending: they do nothing). Tests install their own steps.

#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATIDOMDocument_var;
class CATListValKDNPdmMessage;

class KDNAsyncUpdateSteps {
 public:
  virtual ~KDNAsyncUpdateSteps() = default;

  // The installed steps, or the library's own.
  static KDNAsyncUpdateSteps& Get();
  // Installs iSteps (not owned; null: the library's own again).
  static void Install(KDNAsyncUpdateSteps* iSteps);
  // Reads an answer into the session's PDM graph (element "function"); the
  // object nodes read into *pReadNodes (replaced).
  static HRESULT ReadAnswerIntoPdmGraph(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                        CATListValCATBaseUnknown_var* pReadNodes);

  // After a file-data update: with bUpdatePdmGraph the answer is read into
  // the session's PDM graph (element "function") and the nodes it updated
  // go into *pUpdatedNodes (emptied first; may be null); then the CATIA file
  // attributes are updated from PDM with the two other flags.
  virtual HRESULT UpdatePdmFileDataPostUpd(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                           const CATUnicodeString& usMode,
                                           CATListValCATBaseUnknown_var* pUpdatedNodes,
                                           unsigned char bUpdateCatiaFileAttrs, unsigned char bAddUpdatedNodeInfo,
                                           unsigned char bUpdatePdmGraph);
  // A check-in command for the nodes (no status change, confirmation
  // prompts off), executed: it continues the session's running request with
  // the action "CheckIn", or checks in at once when no request runs; its
  // failure is returned.
  virtual HRESULT ExecuteCheckIn(const CATListValCATBaseUnknown_var& PdmNodes);
  // After a check-in: the PDM windows and products show the current
  // read-only flags of the nodes.
  virtual HRESULT RefreshReadOnlyFlag(const CATListValCATBaseUnknown_var& PdmNodes);

  // ---- the open update-parameters dialog ----
  // Whether one is open (and not being destroyed); the others act on it.
  virtual bool UpdateParamsDialogIsOpen();
  // Shows the messages; whether they held warnings and errors.
  virtual HRESULT AddMessagesToUpdateParamsDialog(CATListValKDNPdmMessage* pMessages, bool* pbHasWarnings,
                                                  bool* pbHasErrors);
  // The result state: 1 success, 2 warning, 3 error.
  virtual void SetUpdateParamsDialogResult(int iResultState, bool bForceSetResult, bool bSetFromDestructingContext);
  // Refreshes the dialog from its update run (each output may be null);
  // without a run the third output keeps the value it came with.
  virtual HRESULT UpdateUpdateParamsDialog(bool* pbHasWarning, bool* pbHasError, bool* pbSyncPerformed, bool bFlag,
                                           bool bRefreshOutputText);
  virtual void ShowUpdateParamsDialog();
  // Asks for the dialog's end.
  virtual void EndUpdateParamsDialog();
};

#endif
