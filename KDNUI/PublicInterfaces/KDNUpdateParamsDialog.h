#ifndef KDNUpdateParamsDialog_h
#define KDNUpdateParamsDialog_h
// The window of one update run: the job list (one line per node of the run,
// in the order of the run's read-only, new and writable tables), the update
// options as check buttons, the output editor, the result icon and texts, and
// the Update and Close buttons. While it is open, the results and messages of
// the run's steps are written into its output instead of the information
// list. At most one is current: a new one sends the one made before to
// delayed destruction. Build keeps a handle on the update run, so the run
// lives as long as the dialog.
//
// The Update button runs the update (OkPressed): the options become the
// process-wide update parameters, then the run's DoUpdate and, at the end,
// its post-update check; the information list does not show itself
// meanwhile. A failed upload may be retried by the user or, as often as the
// schema allows, by itself. The Close button (Cancel) ends the dialog.
//
// Main (dialog) thread only.

#include "CATListOfCATUnicodeString.h"
#include "CATListValKDNPsnNodeForUpdate.h"
#include "CATUnicodeString.h"
#include "KDNDialog.h"
#include "KDNISynchronizePartManager.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNPdmMessage.h"

#include <string>
#include <unordered_set>
#include <vector>

class CATDlgCheckButton;
class CATDlgCombo;
class CATDlgEditor;
class CATDlgFrame;
class CATDlgLabel;
class CATDlgMultiList;
class CATDlgPushButton;
class CATHashTabKDNHashTableNvSetValue;
class CATHashTabKDNHashTableStringValue;
class CATListPtrKDNSchemaFormAttr;
class CATListPtrKDNSimpleListAttr;
class CATNotification;
class KDNAlignCadAndBomDialog;
class KDNSchemaForm;
class KDNSchemaFormAttr;
class KDNSchemaFormFrame;

class KDNUpdateParamsDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // The result states of SetResultIcon; a larger value is more severe.
  enum KDNUpdateResultState : int { RESULT_NOT_SET = 0, RESULT_SUCCESS = 1, RESULT_WARNING = 2, RESULT_ERROR = 3 };

  // The dialog "KDNUpdateParamsDialog" under the application window, for the
  // run of the update context; not built, hidden.
  explicit KDNUpdateParamsDialog(const KDNIPdmUpdCtx_var& spIPdmUpdCtx);

  // The open update-parameters dialog in *ppUpdateParamsDialog. Without one
  // the call fails with no error and leaves the pointer as it was; a null
  // out pointer is an assertion failure.
  static HRESULT GetUpdateParamsDialogPtr(KDNUpdateParamsDialog** ppUpdateParamsDialog);

  // Builds the dialog for the run: title, job list, output editor, the five
  // option check buttons (created, shown, checked and locked as the schema,
  // the session and the run say; "Versioning" starts at the schema's
  // create-new-version value, forced on for writable nodes created by another
  // user), the result area and the Update and Close buttons. Shows itself
  // unless m_bShowDialogOnlyIfNeeded is set; with it, only when its output
  // holds warnings or errors and no script runs. A null run is an internal
  // error.
  HRESULT Build(const CATUnicodeString& usTitle, const CATUnicodeString& usAutonameText,
                const CATListPtrKDNSimpleListAttr& WorkspaceInfo, const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr);

  // One option check button named usOptionName + "CheckButton" in row iRow,
  // column iColumn of pParent (null: the footer's top frame) into
  // *ppCheckButton, which must hold null; titled Yes or No by its state.
  HRESULT CreateCheckButton(int iRow, int iColumn, const CATUnicodeString& usOptionName,
                            const CATUnicodeString& usTitle, CATDlgCheckButton** ppCheckButton, bool bChecked,
                            bool bShown, bool bLocked, CATDlgFrame* pParent);

  // ---- output (in the output editor, line by line) ----
  // Adds the messages' texts to the output; the flags (each optional, set
  // false first) tell whether errors, else warnings, were among them. The
  // result state becomes error, warning or success accordingly. A message
  // whose text cannot be read or whose type is invalid fails; the lines
  // before it stay.
  HRESULT AddMessages(const CATListValKDNPdmMessage& Messages, CATBoolean* pbHasWarnings, CATBoolean* pbHasErrors);
  // Appends one line as it stands; without an output editor an internal error.
  HRESULT AddOutputLine(const CATUnicodeString& usLine);
  HRESULT AddOutputLines(const CATListValCATUnicodeString& Lines);

  // Refreshes the dialog after a run, a server call or a batch of messages
  // (KDNUpdateParamsDialogOutput.cpp). With bUpdateOutput the messages of
  // every job and of the information list are appended to the output (the
  // output only grows) and every job line gets its Result cell; with
  // bEmptyPdmMessages the information list is emptied after its messages
  // were taken. The verdict is the most severe of the jobs' messages, the
  // messages added to the dialog since the run started, the information list
  // and the failed uploads; success is shown only once files were uploaded.
  // Errors with failed uploads offer a retry unless the setting
  // "DisableFileUploadRetry" is "true" (in any letter case). The flags (each optional): warnings,
  // errors, and whether the run performed synchronisation operations; without
  // the last the result is forced. Always succeeds.
  virtual HRESULT UpdateDialog(CATBoolean* pbHasWarnings, CATBoolean* pbHasErrors,
                               CATBoolean* pbPerformedSynchronizeOperations, unsigned char bEmptyPdmMessages,
                               unsigned char bUpdateOutput);
  // The output part of UpdateDialog. Null flags are internal errors; the
  // flags are only ever set to TRUE. A failure keeps what was written.
  HRESULT UpdateOutputText(CATBoolean* pbUpdateHasWarning, CATBoolean* pbUpdateHasError,
                           CATBoolean* pbHasFileUploadError, unsigned char bEmptyPdmMessages);
  // One job's messages (line breaks made blanks) and a line of one blank;
  // the row's trace start line and Result cell (error, else warning, else
  // success text); the flags (not null) set TRUE for errors and warnings. A
  // row that already reads the error (warning) text keeps it.
  HRESULT WritePdmMessagesToEditor(const CATListValKDNPdmMessage& Messages, int iRow,
                                   const CATUnicodeString& usSuccessText, const CATUnicodeString& usWarningText,
                                   const CATUnicodeString& usErrorText, CATBoolean* pbUpdateHasWarning,
                                   CATBoolean* pbUpdateHasError);
  // Column 10 of the row: the output's current line count (-1 without an
  // output editor).
  void SetListItemTraceStartLineIndex(int iRow);
  // Scrolls the output to the line (-1: the end).
  void SetTraceFirstVisibleLine(int iLine);
  // One column's width from its text: a positive number sets it, anything
  // else hides the column; an empty text or no job list: nothing.
  void SetColumnWidth(int iColumn, const CATUnicodeString& usWidth);
  // The files whose upload failed, as the information list named them.
  const CATListValCATUnicodeString& GetFilesUploadFailed() const { return m_FilesUploadFailed; }
  CATBoolean GetRetryUpdate() const { return m_bRetryUpdate; }

  // The texts of a node's own job line (KDNUpdateParamsDialogJobList.cpp):
  // file name, PDM display, product-structure display, locked by,
  // lifecycle state, BOM type ("BOM" or "Non-BOM") and part number. A text
  // not found stays as passed. A null output is an internal error; a failed
  // BOM query fails after the texts read before it.
  HRESULT GetAttributesForJoblist(const KDNPsnNodeForUpdate& Node, CATUnicodeString* pusFileName,
                                  CATUnicodeString* pusKdnDisplay, CATUnicodeString* pusPsnDisplay,
                                  CATUnicodeString* pusLockedBy, CATUnicodeString* pusPlmState,
                                  CATUnicodeString* pusBomType, CATUnicodeString* pusPartNumber);

  // The lines of a node's changed and new design tables
  // (KDNUpdateParamsDialogDesignTables.cpp), one entry appended to each of
  // the nine column lists per table: changed ones first, in the order the
  // design-table service gives. New tables are checked for files of their
  // names in the exchange folder first.
  HRESULT GetDesignTableAttributesForJoblist(const KDNPsnNodeForUpdate& Node, CATListValCATUnicodeString* pFileNames,
                                             CATListValCATUnicodeString* pKdnDisplays,
                                             CATListValCATUnicodeString* pPsnDisplays,
                                             CATListValCATUnicodeString* pLockedBys,
                                             CATListValCATUnicodeString* pPlmStates,
                                             CATListValCATUnicodeString* pBomTypes,
                                             CATListValCATUnicodeString* pPartNumbers,
                                             CATListValCATUnicodeString* pOperations,
                                             CATListValCATUnicodeString* pSessionStates);
  // Files of the exchange folder that new design tables (name, path and
  // exchange-folder path at one index) would be written over: after the
  // user's yes they are set aside under the backup prefix, never deleted;
  // no stops the update (the "update cancelled" information). Lists of
  // different sizes are not checked.
  HRESULT CheckForUnrelatedDesTabFiles(const CATListValCATUnicodeString& DesTblToBeCreFileNames,
                                       const CATListValCATUnicodeString& DesTblToBeCreFilePaths,
                                       const CATListValCATUnicodeString& DesTblToBeCreExMapPaths);

  // The part numbers the server cannot take: with any, the Update button is
  // insensitive, each is listed in the information list, and the products of
  // the first are highlighted (a failed highlight is traced).
  HRESULT CheckForUnsupportedPartNumbers(CATListValCATUnicodeString PartNumbers);

  // How Build ended: not built, ready (the user may update), refused (built,
  // but something blocks the update: the Update button is insensitive and
  // the output says why) or failed.
  enum BuildOutcome : int { BUILD_NOT_DONE = 0, BUILD_READY = 1, BUILD_REFUSED = 2, BUILD_FAILED = 3 };
  BuildOutcome GetBuildOutcome() const { return m_BuildOutcome; }

  // The nodes of the job list, one per line in line order, appended to
  // *pNodes. A null output fails.
  HRESULT GetNodesInJobMultiList(CATListValKDNPsnNodeForUpdate* pNodesInJobMultiList) const;

  // The Update button, when it exists, can no longer be pressed.
  void DisableUpdateButton();

  // Shows the result state: its icon and first status line, and as second
  // status line the most severe earlier state when it was worse. The most
  // severe state (GetResultState) only rises. Without bForceSetResult nothing
  // changes while the run's synchronisation waits for the user.
  // bSetFromDestructingContext records that the run's final checks set it.
  void SetResultIcon(int iResultState, CATBoolean bForceSetResult, CATBoolean bSetFromDestructingContext);

  // ---- callbacks ----
  // A job line selected: the output scrolls to the line's messages and
  // CATIA's selection becomes the line's instances.
  void GetListItemTraceStartLineIndex(CATCommand* pCmd, CATNotification* pNotification, CATCommandClientData iData);
  // A column title activated: the Result column gets its width back, the
  // two hidden columns stay hidden.
  void ResetResultColumnWidth(CATCommand* pCmd, CATNotification* pNotification, CATCommandClientData iData);
  // The Update button: runs the update with the options chosen.
  void OkPressed(CATCommand* pCmd, CATNotification* pNotification, CATCommandClientData iData);
  // An option check button changed (client data: the option name, a
  // CATUnicodeString owned by the dialog): its title follows its state and
  // the run is told. "MoveRelsToCurrent" cannot be switched off after a
  // structure change. Errors are shown, never thrown.
  void CheckButtonModified(CATCommand* pCmd, CATNotification* pNotification, CATCommandClientData iData);
  // The Close button and the window's close box: documents whose upload
  // failed are marked modified again, the current part synchronisation
  // forgets its reasons (a duplicate's status among them), a command that
  // ends at once takes the selector's place, then the dialog ends.
  void Cancel(CATCommand* pCmd, CATNotification* pNotification, CATCommandClientData iData);
  using KDNDialog::Cancel;

  // The title of an option's check button: the "KDNUI" text Yes or No by its
  // state; "Versioning" and "MoveRelsToCurrent" are also recorded as
  // update-information attributes of the update context ("true"/"false"),
  // and an unchecked "Versioning" while "OnlyMultishapeNodesModified" is
  // "true" is marked " (special)". A null button is an internal error.
  HRESULT UpdateCheckButtonTitle(const CATUnicodeString& usOptionName, CATDlgCheckButton* pDlgCheckButton);

  // The structure-change check of the option "MoveRelsToCurrent": the
  // update-information attribute "MoveRelsToCurrent" ("true"/"false")
  // overrides *pbMoveRelsToCurrentAtUpdate; a structure change forces it on.
  HRESULT CheckMoveRelsToCurrent(unsigned char* pbMoveRelsToCurrentAtUpdate);

  // The text shown for a pending PDM action: the "KDNUserMessages" text
  // "KDNMessageUtil." + the action's first word, with the rest of the action
  // as its parameter (a value in parentheses shown quoted; two joined by a
  // slash as one parenthesised pair of quoted values); empty when the
  // catalogue has no text. An empty action is an internal error.
  static HRESULT BuildDisplayMessageForAction(CATUnicodeString* pusDisplayMessage,
                                              const CATUnicodeString& usCurrentAction);
  // The numbered PDM actions still pending for the part number, as the job
  // list's Operation column shows them: the additional BOM object the load
  // registry records for the part first, then ":" and each action the
  // synchronise-part manager reports (the custom-item-information update is
  // not shown). An empty part number or a null manager is an internal
  // error; a failed query of the manager a plain failure, the text then
  // holding what was made before it.
  static HRESULT GetOperationInfoForPartNumber(CATUnicodeString* pusOperationInfo,
                                               KDNISynchronizePartManager_var spISynchronizePartManager,
                                               const CATUnicodeString& usPartNumber);
  // An internal action string split at its first blank: the action and the
  // rest (optional). Without a blank the whole text is the action and the
  // rest is empty. An empty string is an internal error.
  static HRESULT DivideInternalActionString(const CATUnicodeString& usAction, CATUnicodeString* pusInternalAction,
                                            CATUnicodeString* pusAdditionalInfo);

  // ---- the server-defined widgets (KDNUpdateParamsDialogCustom.cpp) ----
  // The row of check buttons and drop-down lists the schema form
  // "UpdDlgCustomFrame" defines: the outer frame "CustomWidgetFrame" at
  // (iRow, 0) of pParentFrame into *ppCustomWidgetFrame (which must hold
  // null), one sub-frame per frame of the form, one widget per custom
  // attribute of a frame. A failing sub-frame is traced and skipped; the
  // first failing widget ends its sub-frame.
  HRESULT CreateCustomWidgetFrame(const KDNSchemaForm* pUpdateDialogCustomRowForm, int iRow,
                                  CATDlgFrame* pParentFrame, CATDlgFrame** ppCustomWidgetFrame);
  HRESULT CreateCustomWidgetSubFrame(CATDlgFrame* pCustomWidgetFrame, int iIndex,
                                     const KDNSchemaFormFrame* pSchemaSubFrame);
  HRESULT CreateCustomWidget(CATDlgFrame* pCustomWidgetSubFrame, int iIndex, bool bNotLast,
                             const KDNSchemaFormAttr* pCusAttr);
  // The label usWidgetName + "Label" at (iRow, iColumn - 1) of the parent
  // (null: the footer's top frame) and a hidden placeholder at (iRow,
  // iColumn); the label into *ppLabel when given.
  HRESULT CreateWidgetLabel(int iRow, int iColumn, const CATUnicodeString& usWidgetName,
                            const CATUnicodeString& usTitle, CATDlgFrame* pParentDlgFrame,
                            CATDlgLabel** ppLabel = nullptr);
  // A drop-down list of the lines in order, the first chosen, at most 20
  // lines high and half its longest line wide; into *ppDlgCombo (null on
  // entry).
  HRESULT CreateDropdownList(CATDlgFrame* pParentDlgFrame, int iRow, int iColumn, const CATUnicodeString& usName,
                             const CATListValCATUnicodeString& Lines, CATDlgCombo** ppDlgCombo);
  // The frame style of an element's info table: the grid layout, without
  // border when "visible" is exactly "false", without title when "title" is
  // exactly "false".
  static int GetFrameStyle(const CATHashTabKDNHashTableStringValue& InfoHt);
  // The schema catalogue's text of the display name (with none: of the name),
  // falling back to the name.
  static CATUnicodeString GetFrameTitleNlsString(const CATUnicodeString& usName,
                                                 const CATUnicodeString& usDisplayName);
  // The custom attributes of the form's frames, drop-down lists and check
  // buttons apart, in order (both lists emptied first; not owned).
  static HRESULT GetCustomListFormAttrs(const KDNSchemaForm* pUpdateDialogCustomRowForm,
                                        CATListPtrKDNSchemaFormAttr* pComboBoxCusListWidgetAttrs,
                                        CATListPtrKDNSchemaFormAttr* pButtonCusListWidgetAttrs);
  // The user's choices in the custom row: per check button "true"/"false",
  // per drop-down list the set of "index" (from 0) and "line".
  static HRESULT GetCustomWidgetFrameInfo(CATDlgFrame* pCustomWidgetFrame,
                                          CATHashTabKDNHashTableStringValue* pButtonValuesHt,
                                          CATHashTabKDNHashTableNvSetValue* pDropdownListValuesHt);
  // The choices as lines of name, "=" and value for the server's
  // post-processing: the check buttons first, then each drop-down list's
  // internal value of the chosen line (empty for a list without a chosen
  // line or without the server's values).
  HRESULT GetPostProcUpdateValues(CATDlgFrame* pCustomWidgetFrame,
                                  const CATUnicodeString& usPostProcUpdateInfoMethodResponse,
                                  CATListValCATUnicodeString* pPostProcUpdateValues);
  // Asks the session's "CustomMethod_PostProcUpdateInfo" for the choices
  // and initial values of the custom row's widgets.
  HRESULT GetPostProcUpdateInfoFromServer(CATUnicodeString* pusResponse);
  // Calls the server method the session attribute names with the input;
  // the attribute usServerMethodOutputName of the answer's first object into
  // *pusServerMethodOutputValue, the answer's "resultSuccess" into
  // *pusResultSuccess when given. A session without the attribute: a plain
  // failure, no call.
  HRESULT CallCustomServerMethod(const CATUnicodeString& usCustomServerMethodPdmSettingName,
                                 const CATUnicodeString& usServerMethodInputString,
                                 const CATUnicodeString& usServerMethodOutputName,
                                 CATUnicodeString* pusServerMethodOutputValue,
                                 CATUnicodeString* pusResultSuccess = nullptr);
  // The schema catalogue's texts of usWidgetName + ".Help", ".ShortHelp" and
  // ".LongHelp" (empty when missing).
  static HRESULT GetWidgetTooltipNlsStrings(const CATUnicodeString& usWidgetName, CATUnicodeString* pusHelp,
                                            CATUnicodeString* pusShortHelp, CATUnicodeString* pusLongHelp);
  // The server's check of the chosen values ("CustomMethod_CheckPostProcUpdate"):
  // *pbCheckIsSuccessful false when the server refused the update or the
  // check could not be made (the Update button is then sensitive again and
  // the server's text, or why nothing was checked, shown).
  HRESULT CheckPostProcUpdate(const CATUnicodeString& usInput, CATBoolean* pbCheckIsSuccessful);
  HRESULT CheckPostProcUpdateOnServer(const CATUnicodeString& usInput, CATUnicodeString* pusOutput);
  CATDlgFrame* GetCustomWidgetFrame() const { return m_pCustomWidgetFrame; }
  const CATUnicodeString& GetPostProcUpdateInfoMethodResponse() const { return m_PostProcUpdateInfoMethodResponse; }

  CATString GetResourceFilename(int iLevel = 0) const override;

  int GetResultState() const { return m_MostSevereResultState; }
  // The state SetResultIcon shows now.
  int GetShownResultState() const { return m_ShownResultState; }
  // The update dialogs of the process number, from 1 on and in one sequence,
  // each result they show (a state other than RESULT_NOT_SET) and each start
  // of a run (a dialog made, or its Update pressed): the number of this
  // dialog's last result (0 before its first), the number its run started
  // under, and the newest number given by any dialog. The user reads a result
  // anew each time it is shown, also the same one again; what it says of the
  // run is new to the user when the run started after a given moment.
  int GetResultNumber() const { return m_iResultNumber; }
  int GetRunNumber() const { return m_iRunNumber; }
  static int GetNewestNumber();
  // The two status lines (empty when hidden).
  CATUnicodeString GetStatusText() const;
  CATUnicodeString GetStatusText2() const;
  CATBoolean GetResultSetFromDestructingContext() const { return m_bResultSetFromDestructingContext; }
  // The output editor's text.
  CATUnicodeString GetOutputText() const;
  const CATUnicodeString& GetResultIconName() const { return m_usResultIconName; }
  CATDlgPushButton* GetUpdateButton() const { return m_pUpdatePushButton; }
  CATDlgPushButton* GetCloseButton() const { return m_pClosePushButton; }
  CATDlgCheckButton* GetVersioningButton() const { return m_pVersioningCheckButton; }
  CATDlgCheckButton* GetMoveRelsToCurrentButton() const { return m_pMoveRelsToCurrentCheckButton; }
  CATDlgCheckButton* GetReconnectAtUpdateButton() const { return m_pReconnectAtUpdateCheckButton; }
  CATDlgCheckButton* GetUnlockAfterUpdateButton() const { return m_pUnlockAfterUpdateCheckButton; }
  CATDlgCheckButton* GetCreatePartsButton() const { return m_pCreatePartsCheckButton; }
  CATDlgMultiList* GetJobMultiList() const { return m_pJobMultiList; }
  CATBoolean GetStructureChanged() const { return m_bStructureChanged; }
  // The update run of the dialog (null before Build).
  const KDNIUpdatePdmMgr_var& GetUpdatePdmMgr() const { return m_spIUpdatePdmMgr; }

  // Set before Build: show the dialog only when something needs the user.
  CATBoolean m_bShowDialogOnlyIfNeeded = FALSE;
  // The align-CAD-and-BOM dialog Build opened instead of showing itself;
  // none so far.
  KDNAlignCadAndBomDialog* m_pKDNAlignCadAndBomDialog = nullptr;

 protected:
  // A dialog named iName with the window style iStyle under iParent, without
  // update context; it becomes the current update-parameters dialog.
  KDNUpdateParamsDialog(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle);
  ~KDNUpdateParamsDialog() override;
  void UnregisterDialogPointer() override;

 private:
  // The sequence of the result and run numbers (main thread only).
  static int& NewestNumber();
  void CreateWidgets();
  void CreateFooterWidgets();
  HRESULT CreateOptionButtons(CATBoolean bVersioning);
  // The CreateParts option as the current window's root document leaves it:
  // hidden for a product, checked and fixed for a part whose reference
  // names its part type (only where the schema lets the part class be
  // picked).
  HRESULT CreatePartsForCurrentWindow(bool* pbShown, bool* pbChecked, bool* pbFixed);
  HRESULT FillSyncDialog(const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr);
  // Highlights the products of the part number in the current window.
  HRESULT HighlightPartNumber(const CATUnicodeString& usPartNumber);
  // The lines of one node (its own and its design tables').
  HRESULT AppendNodeLines(const KDNPsnNodeForUpdate& Node, const CATUnicodeString& usState,
                          const CATUnicodeString& usOperation, const CATUnicodeString& usBomText,
                          const CATUnicodeString& usNonBomText, unsigned char bUseDesignTables,
                          const KDNISynchronizePartManager_var& spISynchronizePartManager,
                          CATListValCATUnicodeString* pAllPartNumbers);
  // The main part of OkPressed; false when the run ended early.
  bool RunUpdate();
  // Marks the run's update context when the structure comes from a duplication.
  void MarkDuplicateProcess();
  // The end of a run that was not ended early: the post-update check when
  // the run ended here, the process check (only after a main part that ran
  // to its end, bMainPartDone) or the refresh, the automatic retry.
  void EndRun(bool bMainPartDone);
  // With the setting "PdmUpdateProcessCheck" "true": the destructing
  // context's checks of a run that reached the simple update, their problems
  // into the output, the refresh and the result; whether it ran.
  bool RunProcessCheck();
  // After a failed upload that offers a retry, while the schema's automatic
  // retries ("retryUpdateAfterUploadError maxAutoRetries") are not used up:
  // Update is pressed again once the wait is over. The count is at most
  // kMaxAutomaticRetries over the dialog's life and the wait between
  // kMinRetryWaitMilliSeconds and kMaxRetryWaitMilliSeconds, whatever the
  // schema says, so that a refused upload never keeps the dialog busy
  // without end.
  void ScheduleAutomaticRetry();
  static constexpr int kMaxAutomaticRetries = 10;
  static constexpr int kMinRetryWaitMilliSeconds = 100;
  static constexpr int kMaxRetryWaitMilliSeconds = 3600000;
  static void PressUpdateForRetry(CATCommand* pClient, int iMilliseconds, void* pData);
  // The descriptions of a catalog in the current window get the PDM
  // identifiers of their parts.
  void RefreshCatalogDescriptions();
  // Marks the documents whose upload failed in the last run modified again.
  void MarkFailedUploadsModified();
  CATDlgCheckButton* OptionButton(const CATUnicodeString& usOptionName) const;
  // The end of the build: the information list shown and its messages
  // copied into the output, its errors or warnings shown as the result.
  void CopyInfoListToOutput();
  // Appends one line to the output editor, when there is one.
  void AppendOutputLine(const CATUnicodeString& usLine);
  // The information list's messages not written before, each kind after an
  // empty line, without Result cells or result state.
  void AppendNewInfoListMessages();
  // The information list's messages not written before, by kind.
  void AppendInfoListLines(const CATListValCATUnicodeString& Lines, int iKind, bool bSplit, bool* pbAny);
  // The design-table messages of the job of entry iEntry (its own line
  // iRow, -1 for none): the tables as the run updated them, each on its own
  // line of the job's block, one message for each table the user may edit,
  // in order. *piCurrentRow: the job's line, or its last design-table line.
  // A run that does not know the job's node writes nothing. A table without
  // PDM object or whose edit permission cannot be read fails.
  HRESULT WriteDesignTableMessages(int iEntry, int iRow, const CATListValKDNPdmMessage& Messages,
                                   const CATUnicodeString& usSuccessText, const CATUnicodeString& usWarningText,
                                   const CATUnicodeString& usErrorText, CATBoolean* pbUpdateHasWarning,
                                   CATBoolean* pbUpdateHasError, int* piCurrentRow);

  static KDNUpdateParamsDialog* s_pUpdateParamsDialog;

  KDNIUpdatePdmMgr_var m_spIUpdatePdmMgr;
  CATUnicodeString m_usAutonameText;
  CATListValKDNPsnNodeForUpdate m_NodesInJobMultiList;
  // Warnings and errors among the messages added since the run started.
  CATBoolean m_bOutputHasWarnings = FALSE;
  CATBoolean m_bOutputHasErrors = FALSE;
  // The information list's lines already written (kind and text): a refresh
  // appends only what is new.
  std::unordered_set<std::u16string> m_InfoListLinesWritten;
  BuildOutcome m_BuildOutcome = BUILD_NOT_DONE;
  // Something found while building blocks the update.
  CATBoolean m_bUpdateBlocked = FALSE;
  int m_ShownResultState = RESULT_NOT_SET;
  int m_iResultNumber = 0;
  int m_iRunNumber = 0;
  CATUnicodeString m_PostProcUpdateInfoMethodResponse;
  CATListValCATUnicodeString m_FilesUploadFailed;
  CATListValCATUnicodeString m_OptionNames;  // the client data of the option callbacks
  KDNUpdateResultState m_MostSevereResultState = RESULT_NOT_SET;
  CATBoolean m_bResultSetFromDestructingContext = FALSE;
  CATBoolean m_bForceNewVersion = FALSE;
  CATBoolean m_bStructureChanged = FALSE;
  CATBoolean m_bRetryUpdate = FALSE;
  // The automatic retries made so far (never reset).
  int m_RetryUpdateCount = 0;
  CATUnicodeString m_usResultIconName;

  CATDlgMultiList* m_pJobMultiList = nullptr;
  CATDlgFrame* m_pEditorFrame = nullptr;
  CATDlgEditor* m_pUpdateTextDlgEditor = nullptr;
  CATDlgFrame* m_pMainFrame = nullptr;
  CATDlgFrame* m_pFooterFrame = nullptr;
  CATDlgFrame* m_pFooterTopFrame = nullptr;
  CATDlgFrame* m_pResultFrame = nullptr;
  CATDlgLabel* m_pStatusIcon = nullptr;
  CATDlgLabel* m_pStatusIconSuccess = nullptr;
  CATDlgLabel* m_pStatusIconWarning = nullptr;
  CATDlgLabel* m_pStatusIconFailed = nullptr;
  CATDlgFrame* m_pResultMessageFrame = nullptr;
  CATDlgLabel* m_pActionResultEmptyLabel = nullptr;
  CATDlgLabel* m_pStatusMessage = nullptr;
  CATDlgLabel* m_pStatusMessage2 = nullptr;
  CATDlgFrame* m_pSpacerButtonFrame = nullptr;
  CATDlgLabel* m_pWidthSpacer1Label = nullptr;
  CATDlgLabel* m_pAutonameMessagesLabel = nullptr;
  CATDlgFrame* m_pButtonFrame = nullptr;
  CATDlgPushButton* m_pUpdatePushButton = nullptr;
  CATDlgLabel* m_pWidthSpacerLabel = nullptr;
  CATDlgPushButton* m_pClosePushButton = nullptr;
  CATDlgCheckButton* m_pVersioningCheckButton = nullptr;
  CATDlgCheckButton* m_pMoveRelsToCurrentCheckButton = nullptr;
  CATDlgCheckButton* m_pReconnectAtUpdateCheckButton = nullptr;
  CATDlgCheckButton* m_pUnlockAfterUpdateCheckButton = nullptr;
  CATDlgCheckButton* m_pCreatePartsCheckButton = nullptr;
  CATDlgFrame* m_pCustomWidgetFrame = nullptr;
  // The client data of the custom check buttons' callbacks.
  const CATUnicodeString m_usCustomClientData = "Custom";
};

#endif
