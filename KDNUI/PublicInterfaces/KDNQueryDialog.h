#ifndef KDNQueryDialog_h
#define KDNQueryDialog_h
// The PDM search window. The user picks a PDM object class in the combo
// "KDNQueryList", fills that class's search form (the schema form "Query"),
// runs the query and works on the class's result list: loading structures,
// opening objects in a new PDM window, the actions of the list's context menu
// (and the double click), counting, clearing.
//
// One instance serves the session: KDNUserInterfaceUtil::GetQueryDialogPtr
// makes it ("KDNQueryDialog", the style from the schema), calls Build and
// forgets it when Build fails; CloseQueryDialog ends it through
// KDNUserInterfaceUtil::DeleteQueryDialog. The query variants and the
// query-expand dialog derive from it: the order of the virtual operations
// below is theirs too, and every callback Build wires (except the result
// lists' context-line callback) calls a virtual operation.
//
// Widget tree: "KDNMainFrame" holds "QueryInputFrame" (class label, combo,
// attribute label, "OuterFormAttrListContFrame" with one form frame per
// class), "OuterResultFrame" (one result frame per class, each holding its
// multi-column list "AttributeList"), "OuterLinkFrame" (one frame of link
// check buttons per class), the action buttons of the schema's
// "queryDialogActions" in "ButtonFrame" and, with custom query buttons,
// "QueryButton" and "CloseButton". Only the visible class's frames are shown.
//
// The active list: in single-list mode (the query-expand dialog) the one list
// m_pDlgMultiList with the nodes m_ListOfRepNodes, otherwise the visible
// class's "AttributeList" with its record's nodes. Line i shows node i+1.
//
// Actions that start work refuse while an asynchronous PDM request or a
// script action runs (the information "AsyncPdmRequestIsRunning_1290").
// Commands started for result nodes are made by class name
// (KDNCmdCreationArgs.h): a class the session cannot make ends the action
// with a message in the information list.
//
// Main (dialog) thread only.

#include <memory>
#include <vector>

#include "CATBaseUnknown.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATRawCollPV.h"
#include "CATString.h"
#include "CATUnicodeString.h"
#include "ExpandMode.h"
#include "KDNDialog.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"

class CATDlgCheckButton;
class CATError;
class CATDlgCombo;
class CATDlgContextualMenu;
class CATDlgFrame;
class CATDlgMultiList;
class CATDlgPushButton;
class CATIDOMDocument_var;
class CATIProduct_var;
class KDNCmdCreationArgs;
class KDNDialogElements;
class KDNExpDlgRelExpandInfo;
class KDNFormAttrListCont;
class KDNSchemaObject;
class KDNSyncToPdmAttrsDialog;

class KDNQueryDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // A query dialog named iName with the window style iStyle under the
  // application window; no widget is made before Build.
  KDNQueryDialog(const CATString& iName, CATDlgStyle iStyle);

  using CATCommand::Cancel;

  // ---- the virtual operations, in their order ----
  // Ends the dialog: the session's shared dialog through
  // KDNUserInterfaceUtil::DeleteQueryDialog, any other hidden and ended.
  virtual HRESULT CloseQueryDialog();
  // Builds the widget tree from the schema. A failure is shown with the
  // error prompt, the dialog closes itself and the failure is returned.
  virtual HRESULT Build();
  // Shows a query's (bCountOnly: a count's) answer: its return value in a
  // box, the result objects as lines of the visible class's list (replacing
  // or adding, by the replace-existing check button).
  virtual HRESULT UpdateWithQueryResponse(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                          unsigned char bCountOnly);
  // Cancel, Close, the close box and "CloseButton": hides the dialog; while it
  // looks for a corresponding part, the attribute dialog gets the default.
  virtual void Cancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // The class combo: shows the chosen class's form, results and links.
  virtual void OnListSelection(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // A command started by a context action has completed (a callback of the
  // command's completion event; see OnContextMenuActionClicked).
  virtual void OnCommandCompleted(CATCallbackEvent iEvent, void* iPublisher, CATNotification* iNotification,
                                  CATSubscriberData iData, CATCallback iCallback);
  // OK and "QueryButton": runs the query of the visible class.
  virtual void OnQueryPressed(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // The result lists: 3 a click on a column title, 4 a double click (the
  // class's default context action for the one selected object), 5 a
  // selection.
  virtual void SelectionProcess(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void OnReplaceExistingCheckButtonModifyed(CATCommand* iSender, CATNotification* iNotification,
                                                    CATCommandClientData iData);
  // "CountButton".
  virtual void OnCount(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // "ClearAttributeValuesButton": empties the visible class's search form.
  virtual void OnClearAttributeValues(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // "ClearResultListButton": empties the active list and the visible class's
  // result nodes.
  virtual void OnClearResultList(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // "OpenInNewPdmWindowButton": the selected result nodes (all lines when
  // none is selected) as the roots of a new PDM window; the dialog stays
  // open. While it looks for a corresponding part, the one chosen object
  // goes back to the attribute dialog and the dialog closes.
  virtual void OnOpenInNewPdmWindow(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // "ExecuteExternalButton".
  virtual void OnExecuteExternal(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // Redraws the active list from its nodes, keeping the sort column.
  virtual HRESULT RefreshQueryResultList();
  // Appends the nodes to the active list and redraws it; removes the lines
  // of the nodes (commands that changed or deleted their objects call these).
  // While the redraw is held, the list shows no lines from the first
  // removal on and is redrawn once when the hold ends.
  virtual HRESULT AddLinesToActiveList(const CATListValCATBaseUnknown_var& RepNodes);
  virtual HRESULT RemoveLinesFromActiveList(const CATListValCATBaseUnknown_var& RepNodes, bool bResort);
  // ---- end of the virtual operations ----

  CATString GetResourceFilename(int iLevel = 0) const override;

  // Adds one query class (combo line, record, form, result and link widgets).
  HRESULT BuildQueryDialogWidgets(KDNSchemaObject* pSchemaObject, int iAttributeFrameHeight, int iAttributeFrameWidth,
                                  bool bIsFirst);

  // ---- titles ----
  // The normal title ("QueryDialogLabel", the user, database and
  // configuration context) and the busy title; sets the normal one.
  HRESULT SetKdnTitle();
  void SetBusyTitle(bool bBusy);
  const CATUnicodeString& GetKdnTitle() const { return m_usDialogTitle; }
  const CATUnicodeString& GetBusyTitle() const { return m_usBusyTitle; }
  // Corresponding-part mode: the attribute dialog that opened this dialog to
  // find a corresponding part (not owned; null ends the mode).
  void SetCreateProcessInformation(KDNSyncToPdmAttrsDialog* pSyncToPdmAttrsDialog);

  // ---- the query ----
  HRESULT PerformQueryAndSyncDlgAttrs(bool bCount, bool bAsync, bool bQuery);
  HRESULT PerformQuery(const CATUnicodeString& usClassName, const CATListValCATUnicodeString& AttrNames,
                       const CATListPtrKDNAttributeValuesContainer& AttrValues,
                       const CATUnicodeString& usAdditionalAttrs, bool bCount, bool bAsync);
  // Remembers the visible form's values and writes the used-values file.
  HRESULT UpdateDlgAttrs();
  // Reads the visible form's values and remembers them as recently used
  // values (written to "KDNUsedAttrVals.xml" with bWriteFile); warns about
  // missing required values with bWarn. Each output is optional.
  HRESULT GetAndSyncDlgAttrs(bool bWriteFile, bool bWarn, CATListValCATUnicodeString* pAttrNames,
                             CATListPtrKDNAttributeValuesContainer* pAttrValues, bool* pbAllRequiredSet);

  // ---- result lists ----
  HRESULT GetActiveDlgMultiListPtr(CATDlgMultiList** ppActiveDlgMultiList);
  // A copy of the nodes of the active result list, one per line; an empty
  // list when no form is visible.
  CATListValCATBaseUnknown_var GetActiveRepNodeList() const;
  // The nodes of the selected lines in line order; with bAllWhenNone the
  // whole active node list when no line is selected.
  HRESULT GetSelectedRepNodes(CATListValCATBaseUnknown_var* pRepNodes, bool bAllWhenNone);
  // Sorts the active list by the column (the list reverses a second sort of
  // the same column while its lines stay), the active nodes following their
  // lines.
  HRESULT SortActiveList(int iColumn);
  // The visible class's sort column and direction brought back to the
  // active list after its lines changed: sorted once by the column when its
  // flag is 1, twice when it is 0.
  HRESULT RestoreSortOfActiveList();
  // Empties the result lists and nodes of every class (not the single list).
  HRESULT ClearAllResults();
  // Deletes the PDM objects and relations of the nodes on the server after
  // the user's confirmation. Objects used in a structure open in the session
  // are left out, with a message.
  HRESULT DeleteNodes(const CATListValCATBaseUnknown_var& RepNodes, int* pNumberOfRemovedNodes);
  // Shows the class of combo line iIndex.
  void SetVisibleDialogElements(int iIndex);
  // The ticks of the visible class's link check buttons, starting from the
  // user options.
  HRESULT GetActivateDlgShowLoadWithLinks(bool* pbShowLoadWithLinks);
  HRESULT GetActivateDlgShowLoadWithDrawing(bool* pbShowLoadWithDrawing);
  HRESULT GetActiveDlgShowRelatedCATDrawings(bool* pbShowRelatedCATDrawings);
  // Carries search values over to the class of combo line iSelectedLineIndex
  // (user option "UseTakeOverDialogSearchSettings").
  HRESULT CheckDialogSearchSettings(int iSelectedLineIndex);
  HRESULT UpdateReplaceExistingCheckButtonTitle(CATDlgCheckButton* pDlgCheckButton);
  // The expand mode for loading below the product (null: the product
  // selected in CATIA): 0 as saved, 1 current, 2 released.
  static HRESULT GetExpandModeToUse(ExpandMode* pExpandModeToUse, const CATIProduct_var& spIProduct);

  // ---- loads ----
  HRESULT LoadStructure(const CATListValCATBaseUnknown_var& RepNodes, const CATUnicodeString& usAction,
                        KDNILoadCtx_var* pspILoadCtx, unsigned char* pbForDrawingModels);
  HRESULT LoadStructure(const CATBaseUnknown_var& spRepNode, const CATUnicodeString& usAction,
                        KDNILoadCtx_var* pspILoadCtx, unsigned char* pbForDrawingModels);

  // ---- the context menu's actions ----
  // Runs the action (a new CATUnicodeString*, freed here) on the selected
  // result nodes (all of them when none is selected).
  void OnContextMenuActionClicked(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // Runs a custom server method (the item's CATUnicodeString*, kept by the
  // menu) for the node whose context menu is open.
  void OnCallCustomServerMethodClicked(CATCommand* iSender, CATNotification* iNotification,
                                       CATCommandClientData iData);
  // The result list's context menu for the node under the cursor: its
  // actions, the expand sub-menu and the custom actions for the query dialog.
  void OnDlgMultiListContext(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // An expand entry of that menu (its expand information, kept by the
  // dialog): the expand command for the node whose menu is open.
  void OnExpandSubMenuActionClicked(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  // ---- for the variants, the commands and tests ----
  int GetDialogElementsCount() const { return m_ListOfDialogElements.Size(); }
  KDNDialogElements* GetDialogElements(int iIndex) const;  // from 1; null outside
  KDNDialogElements* GetVisibleDialogElements() const { return m_pVisibleDialogElements; }
  const CATListValCATUnicodeString& GetQueryClassNames() const { return m_ListOfQueryClassNames; }
  bool GetReplaceExisting() const { return m_bReplaceExisting; }
  // The visible class's search form; null when there is none.
  KDNFormAttrListCont* GetVisibleFormAttrListCont() const;
  // The completion subscriptions still held (one per command started in
  // command mode that has not completed).
  int GetCompletionSubscriptionCount() const { return static_cast<int>(m_Subscriptions.size()); }
  // The containers the nodes were made in (from a query answer no window
  // shows) belong to the dialog from now on: cleaned up with it.
  void TakeOverResultContainers(const CATListValCATBaseUnknown_var& RepNodes);
  // The containers the nodes were made in, each once, appended (nodes
  // without one are skipped).
  static void AddResultContainers(const CATListValCATBaseUnknown_var& RepNodes,
                                  CATListValCATBaseUnknown_var* pContainers);

 protected:
  ~KDNQueryDialog() override;

  // ---- the parts of the build the variants share ----
  // What one class brings besides its combo line, record, search form and
  // result list.
  struct KDNQdClassOptions {
    // Link check buttons under "OuterLinkFrame": 0 none, 1 load with links
    // only, 3 load with links, with drawing and the CATIA drawings.
    int iLinkButtons = 3;
    // The result list 60 characters wide and 25 lines high, else the
    // schema's query-dialog dimensions.
    bool bFixedListSize = false;
    CATDlgStyle ListStyle = 0xc0000;
    bool bContextMenu = true;
    // The object whose values the search forms start with (null: none).
    KDNIPdmNode_var spIPdmNodeOnForm;
    bool bQueryForInsert = false;
    // The result columns' widths from the installation's values for the
    // class (KDNQueryDialogColumns::GetInstalledColumnWidth), else from the
    // form's result column widths.
    bool bInstalledColumnWidths = false;
    // The record keeps sort column 0 and no sort-direction flags: the
    // results stay in the order the server gave them.
    bool bUnsorted = false;
    // The search form is made without the class's schema node and in the
    // default context process (the query dialog's own form has both).
    bool bPlainForm = false;
    // The search form is made in the default context process, with the
    // class's schema node (the compact dialogs' forms).
    bool bDefaultProcess = false;
  };
  // Corresponding-part mode: the part classes with the action "Query" that
  // the file object of the node being synchronised may belong to (the
  // attribute dialog's synchronise-part manager gives the node); every part
  // class of the schema when the dialog has no manager.
  HRESULT GetCorrespondingPartClassNames(CATListValCATUnicodeString* pPartClassNames);
  // The frames, labels and the class combo (with the link frame when asked).
  void BuildQueryFrameWidgets(bool bWithLinkFrame);
  HRESULT BuildClassWidgets(KDNSchemaObject* pSchemaObject, int iAttributeFrameHeight, int iAttributeFrameWidth,
                            bool bIsFirst, const KDNQdClassOptions& Options);
  // "ButtonFrame" with the schema's query-dialog actions, at row iRow of the
  // main frame (0: row 1, or 2 for three actions or more, and the custom
  // buttons' row two below it in *piCustomButtonRow); nothing without
  // actions.
  HRESULT BuildQueryButtonBar(int iRow, int* piCustomButtonRow);
  // The OK and Cancel titles of the query dialog's catalogue.
  void TitleStandardButtons();
  // "QueryButton" and "CloseButton" at row iRow of the main frame; OK then
  // takes the title it has beside them.
  void BuildCustomQueryButtons(int iRow);
  // The class combo, OK, Cancel, Close, the close box and the buttons made.
  void RegisterQueryDialogCallbacks();

  // The compact dialog of the variants that hand one result to whoever
  // opened them: the short title ("QueryDialogLabel" of usTitleCatalog and
  // the user), the frames without link frame, button bar or custom buttons,
  // one class per name with its search form and a fixed-size result list,
  // Apply insensitive until lines are selected. The first class is selected
  // after the callbacks when bCallbacksFirst (and the dialog shown before),
  // else before them. With bInstalledFormWidth the installation's resource
  // "QueryAttributeFrameWidth" of "KDNQueryDialog", when it holds a number,
  // replaces the schema's form width. A failure is shown, the dialog ends
  // itself and the failure is returned.
  // A variant's own operation that adds one class to its compact dialog.
  typedef HRESULT (KDNQueryDialog::*CompactClassBuilder)(KDNSchemaObject* pSchemaObject, int iAttributeFrameHeight,
                                                          int iAttributeFrameWidth, bool bIsFirst);
  HRESULT BuildCompactQueryDialog(const char* pcClassName, const char* pcTitleCatalog,
                                  const CATListValCATUnicodeString& ClassNames, bool bCallbacksFirst,
                                  CATCommandMethod pApply, CATCommandMethod pCancel, bool bInstalledFormWidth,
                                  CompactClassBuilder pBuildClass);
  HRESULT BuildCompactClassWidgets(KDNSchemaObject* pSchemaObject, int iAttributeFrameHeight, int iAttributeFrameWidth,
                                   bool bIsFirst);
  // The one PDM object of the selected lines of the active list (of all its
  // lines when none is selected), lines of one object counting once and
  // relation lines left out: S_OK with it; S_FALSE when there is none, or
  // when there are several (the user is told to pick one).
  HRESULT PickSingleResultObject(KDNIPdmNode_var* pspIPdmNode);
  // Apply follows the active list's selection: enabled while a line is
  // selected.
  void FollowSelectionWithApply();

  // Registers a notification callback of the dialog and records its number.
  void AddDialogCallback(CATCommand* pWidget, CATNotification* pNotification, CATCommandMethod pMethod,
                         CATCommandClientData pData);
  // Makes a command of the class for the action; its creation refused: a
  // message in the information list and the assertion error
  // "pCtxMenuCmd != NULL" raised.
  static CATCommand* CreateActionCommand(const char* pcClassName, KDNCmdCreationArgs& Args);
  // Subscribes to the completion of a command started in command mode, with
  // a copy of the action name that the dialog owns.
  void SubscribeToCompletion(CATCommand* pCommand, const CATUnicodeString& usAction);
  // Runs a command made in direct mode and ends it; a failed Execute goes
  // to the information list.
  static void ExecuteInDirectMode(CATCommand* pCommand);

  // Holds the active list's redraw for the life of the object: the
  // commands of a multi-line action each take away and add their lines, and
  // the list is redrawn once after the last of them.
  class ResultListRedrawHold {
   public:
    explicit ResultListRedrawHold(KDNQueryDialog* pDialog);
    ~ResultListRedrawHold();
    ResultListRedrawHold(const ResultListRedrawHold&) = delete;
    ResultListRedrawHold& operator=(const ResultListRedrawHold&) = delete;

   private:
    KDNQueryDialog* m_pDialog;
  };

  // Shows the busy information when an asynchronous request or a script
  // action runs; true then.
  static bool RefuseWhileBusy(const char* pcContext);
  // End handler of the guarded handlers: the information list when it holds
  // messages, else the caught error (none given: the handler told the user
  // already), then the dialog closes.
  void EndAfterFailure(CATError* pError, const char* pcFile, int iLine);

  CATDlgFrame* m_pQueryInputFrame = nullptr;
  CATRawCollPV m_ListOfDialogElements;
  KDNDialogElements* m_pVisibleDialogElements = nullptr;
  CATListValCATUnicodeString m_ListOfQueryClassNames;
  CATDlgFrame* m_pOuterFormAttrListContFrame = nullptr;
  CATDlgCombo* m_pQueryList = nullptr;
  CATDlgFrame* m_pMainFrame = nullptr;
  CATDlgFrame* m_pOuterResultFrame = nullptr;
  CATDlgFrame* m_pOuterLinkFrame = nullptr;
  CATDlgMultiList* m_pDlgMultiList = nullptr;
  CATDlgContextualMenu* m_pDlgMultiListContextMenu = nullptr;
  CATDlgCheckButton* m_pReplaceExistingCheckButton = nullptr;
  CATDlgPushButton* m_pCountButton = nullptr;
  CATDlgPushButton* m_pClearAttributeValuesButton = nullptr;
  CATDlgPushButton* m_pClearResultListButton = nullptr;
  CATDlgPushButton* m_pOpenInNewPdmWindowButton = nullptr;
  CATDlgPushButton* m_pExecuteExternalButton = nullptr;
  CATDlgPushButton* m_pQueryButton = nullptr;
  CATDlgPushButton* m_pCloseButton = nullptr;
  bool m_bReplaceExisting = true;
  CATListValCATBaseUnknown_var m_ListOfRepNodes;
  bool m_bUseSingleResultList = false;
  KDNIRepNode_var m_spIRepNodeOnCurrentlySelectedNode;
  KDNSyncToPdmAttrsDialog* m_pSyncToPdmAttrsDialog = nullptr;
  CATUnicodeString m_usDialogTitle;
  CATUnicodeString m_usBusyTitle;
  bool m_bIsGlobalQueryDialog = true;

 private:
  // The body of LoadStructure (list); raises its failures.
  HRESULT LoadStructureSteps(const CATListValCATBaseUnknown_var& RepNodes, const CATUnicodeString& usAction,
                             KDNILoadCtx_var* pspILoadCtx, unsigned char* pbForDrawingModels,
                             bool* pbPrefixesAdded, bool* pbCommandStarted);
  // The steps of one context action on the selection collected after the
  // busy guard; raises.
  void RunContextAction(const CATUnicodeString& usAction, const CATListValCATBaseUnknown_var& SelectedRepNodes,
                        const CATListValCATBaseUnknown_var& SelectedPdmObjects);
  void RunOpenAction(const CATUnicodeString& usAction, const CATListValCATBaseUnknown_var& SelectedRepNodes,
                     const CATListValCATBaseUnknown_var& SelectedPdmObjects, CATCommand** ppCommand);
  // Open with links in the BOM part structure: the structures of the parts
  // the drawings among the objects document, loaded with the drawings'
  // models in the action's load context; raises.
  void LoadPartStructuresOfDrawings(const CATListValCATBaseUnknown_var& SelectedPdmObjects,
                                    KDNILoadCtx_var& spILoadCtx);
  void RunDuplicateAction(const CATUnicodeString& usAction, const CATListValCATBaseUnknown_var& SelectedRepNodes,
                          CATCommand** ppCommand);

  // Corresponding-part mode: the chosen object goes to the sync-to-PDM
  // attribute dialog, which fills itself (or the dialog that replaces it)
  // from it; raises.
  void HandBackToSyncToPdmAttrsDialog(const KDNIPdmNode_var& spIPdmNode);

  // An action entry of the context menu (its name, kept by the dialog): the
  // action, given a copy of the name.
  void OnMenuActionItem(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // The menu's items and the client data of the menu built last.
  void ClearMenuItems(CATDialog* pMenu);

  struct CompletionSubscription {
    CATBaseUnknown* pPublisher;
    CATCallback Callback;
    CATUnicodeString* pusAction;
  };
  std::vector<CompletionSubscription> m_Subscriptions;
  // Holds of the active list's redraw, and whether lines were added or
  // taken away while it was held.
  int m_iResultListRedrawHolds = 0;
  bool m_bResultListRedrawPending = false;
  // The containers the query answers' nodes were made in (no window shows
  // them); cleaned up with the dialog.
  CATListValCATBaseUnknown_var m_ResultContainers;
  // The client data of the context menu's items: the dialog's, renewed with
  // the menu (an item's callback gets its own copy to consume).
  std::vector<std::unique_ptr<CATUnicodeString>> m_MenuItemNames;
  std::vector<std::unique_ptr<KDNExpDlgRelExpandInfo>> m_MenuExpandInfos;
  std::vector<CATCallback> m_MenuCallbacks;
};

#endif
