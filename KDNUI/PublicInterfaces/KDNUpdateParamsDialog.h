#ifndef KDNUpdateParamsDialog_h
#define KDNUpdateParamsDialog_h
// The dialog of the parameters of an update: while it is open, the results
// and messages of the update's steps are written into its output text
// instead of the information list. At most one exists: a new one sends the
// one made before to delayed destruction; it is the open one from its
// construction to its destruction.
//
// What it holds so far: the run's title and texts, the "Versioning" and
// "CreateParts" check buttons, the Update push button, the job list (the
// writable and new nodes of the run at Build), the PDM messages added to it,
// the output text made from them and the result state with its icon. Build
// keeps a handle on the update run, so the run lives as long as the dialog.
//
// Main (dialog) thread only.

#include "CATListOfCATUnicodeString.h"
#include "CATListValKDNPsnNodeForUpdate.h"
#include "CATUnicodeString.h"
#include "KDNDialog.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNPdmMessage.h"

class CATDlgCheckButton;
class CATDlgPushButton;
class CATListPtrKDNSimpleListAttr;
class CATNotification;

class KDNUpdateParamsDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // The result states of SetResultIcon.
  enum ResultState : int { RESULT_NOT_SET = 0, RESULT_SUCCESS = 1, RESULT_WARNING = 2, RESULT_ERROR = 3 };

  // The dialog "KDNUpdateParamsDialog" under the application window, for the
  // run of the update context; not built, hidden.
  explicit KDNUpdateParamsDialog(const KDNIPdmUpdCtx_var& spIPdmUpdCtx);

  // The open update-parameters dialog in *ppDialog, null when none. A null
  // out pointer fails.
  static HRESULT GetUpdateParamsDialogPtr(KDNUpdateParamsDialog** ppDialog);

  // Builds the dialog for the run: title, texts, check buttons (the
  // "Versioning" choice starts at the schema's create-new-version value and
  // is handed to the run and to the update parameter "Versioning"), job
  // list, Update button. Shows itself unless m_bShowOnlyIfNeeded is set;
  // with it, only when its output holds warnings or errors and no script
  // runs. A null run is an internal error.
  HRESULT Build(const CATUnicodeString& usTitle, const CATUnicodeString& usAutonameText,
                const CATUnicodeString& usConfirmText, const CATListPtrKDNSimpleListAttr& WorkspaceInfo,
                const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr);

  // Adds the messages to the dialog's output; the flags (each optional) tell
  // whether warnings or errors were among them.
  HRESULT AddMessages(const CATListValKDNPdmMessage& Messages, CATBoolean* pbHasWarnings, CATBoolean* pbHasErrors);

  // Refreshes the dialog after a run: with bEmptyPdmMessages the messages go
  // first; with bUpdateOutput the output text is written anew; the result
  // state becomes the most severe of the messages, and with errors the Update
  // button reads "Retry" unless the setting "DisableFileUploadRetry" is
  // "true". The flags (each optional): warnings, errors, errors of the file
  // upload (the upload results of the job list; none so far).
  virtual HRESULT UpdateDialog(CATBoolean* pbHasWarnings, CATBoolean* pbHasErrors, CATBoolean* pbHasFileUploadErrors,
                               unsigned char bEmptyPdmMessages, unsigned char bUpdateOutput);

  // The nodes of the job list (replaced). A null output fails.
  HRESULT GetNodesInJobMultiList(CATListValKDNPsnNodeForUpdate* pNodes) const;

  // The Update button, when it exists, can no longer be pressed.
  void DisableUpdateButton();

  // The result state and its icon; without bForceSetResult a state only
  // replaces a less severe one. bSetFromDestructingContext records that the
  // destructing context's checks set it.
  void SetResultIcon(int iResultState, CATBoolean bForceSetResult, CATBoolean bSetFromDestructingContext);

  // The callback of the two check buttons: the new state goes to the run
  // ("Versioning": CreateNewVersionAtUpdate and the update parameter;
  // "CreateParts": CreatePartAtUpdate). A failure is thrown.
  void CheckButtonModified(CATCommand* pCheckButton, CATNotification* pNotification, CATCommandClientData iData);

  int GetResultState() const { return m_iResultState; }
  CATBoolean GetResultSetFromDestructingContext() const { return m_bResultSetFromDestructingContext; }
  const CATUnicodeString& GetOutputText() const { return m_usOutputText; }
  const CATUnicodeString& GetResultIconName() const { return m_usResultIconName; }
  CATDlgPushButton* GetUpdateButton() const { return m_pUpdateButton; }
  CATDlgCheckButton* GetVersioningButton() const { return m_pVersioningButton; }
  CATDlgCheckButton* GetCreatePartsButton() const { return m_pCreatePartsButton; }

  // Set before Build: show the dialog only when something needs the user.
  CATBoolean m_bShowOnlyIfNeeded = FALSE;
  // The align-CAD-and-BOM dialog Build opened instead of showing itself;
  // none so far.
  CATDialog* m_pAlignCadAndBomDialog = nullptr;

 protected:
  // A dialog named iName with the window style iStyle under iParent, without
  // update context; it becomes the open update-parameters dialog.
  KDNUpdateParamsDialog(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle);
  ~KDNUpdateParamsDialog() override;

 private:
  // Whether the messages hold warnings or errors.
  void ScanMessages(CATBoolean* pbHasWarnings, CATBoolean* pbHasErrors) const;
  void WriteOutputText();

  static KDNUpdateParamsDialog* s_pOpenDialog;

  KDNIUpdatePdmMgr_var m_spIUpdatePdmMgr;
  CATUnicodeString m_usAutonameText;
  CATUnicodeString m_usConfirmText;
  CATListValKDNPsnNodeForUpdate m_JobNodes;
  CATListValKDNPdmMessage m_PdmMessages;
  CATUnicodeString m_usOutputText;
  int m_iResultState = RESULT_NOT_SET;
  CATBoolean m_bResultSetFromDestructingContext = FALSE;
  CATUnicodeString m_usResultIconName;
  CATDlgPushButton* m_pUpdateButton = nullptr;
  CATDlgCheckButton* m_pVersioningButton = nullptr;
  CATDlgCheckButton* m_pCreatePartsButton = nullptr;
};

#endif
