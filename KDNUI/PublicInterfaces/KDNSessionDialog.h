#ifndef KDNSessionDialog_h
#define KDNSessionDialog_h
// The session dialog: per PDM class that offers the action "Query", which
// attributes the query dialogs' result lists show as columns and in which
// order (the list views). It edits the session's list-view collection in
// place; the options' OK stores the collection in the settings repository
// "KDNOptions" (one XML text under the name of the PDM customization), their
// Cancel drops it so that it is read again from there.
//
// The class also holds, as statics, the session's list-view collection and
// the load-option modes of the user options: the load mode (one of
// activate/deactivate, hide/show, both, no change), the show switches and the
// DMU clearance. Each mode is read once from "KDNOptions" after the first
// login and hands every value it takes to the process state
// (KDNGlobVarsUtil). The three process flags of the load mode always follow
// from the one load mode selected: selecting a mode selects it, deselecting
// one changes nothing (a mode is left by selecting another).
//
// Beside them stands the local-workspace list view: the columns of the
// local-workspace dialog, the attributes of the schema's form
// "LocalWorkspace" marked listViewRelevant="true", in form order. It is made
// anew from the form by every Build (and by the first getter of a schema);
// it is never stored.
//
// Texts: the catalogue "KDNSessionDialog". Widgets: the tab container
// "pTabContainer" with the page "AttributeTab", the class list "Classes",
// the attribute lists "pSelectListAttributes" (offered) and
// "pSelectListAttributesCustom" (the columns), the buttons "AddButton",
// "RemoveButton", "UpButton", "DownButton", "ResetAll" and "PreviewButton"
// (the selected class's columns as the titles of an empty list, in the
// read-attributes dialog; the collection dropped meanwhile is read again
// first).
//
// Main (dialog) thread only.

#include "CATListOfCATUnicodeString.h"
#include "KDNDialog.h"

#include <vector>

class CATDlgEditor;
class CATDlgFrame;
class CATDlgTabContainer;
class CATDlgTabPage;
class CATError;
class CATDlgPushButton;
class CATDlgSelectorList;
class CATSettingRepository;
class KDNListViewObject;
class KDNListViewObjectCollection;
class KDNSchema;

class KDNSessionDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // On the application window; no update context.
  KDNSessionDialog();

  // The widgets, the class list and the callbacks. An error is shown and the
  // dialog ends itself.
  HRESULT Build();

  // Opened by itself, not from the options: its Close stores the list views
  // and saves the options, since no options commit follows.
  void SetStoreListViewsAtClose(bool bStore) { m_bStoreListViewsAtClose = bStore; }

  CATString GetResourceFilename(int iLevel = 0) const override;

  virtual void Exit(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void Select(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // (Re)fills the class list (TRUE: after Reset all, with a new collection
  // of the defaults) and makes sure the collection exists.
  virtual HRESULT ClassListInit(unsigned char bReset);
  // Makes the local-workspace list view anew from the form "LocalWorkspace";
  // a frame in the form ends it (the columns before the frame are kept) with
  // the failure.
  virtual HRESULT LocalWorkspaceListViewInit();
  virtual void AttributeSet(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void AttributeMove(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void AttributePreview(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  // ---- the list-view collection ----
  // The columns of the class (internal and display names, one length): its
  // list view; a class without one has no columns.
  static CATListValCATUnicodeString GetCustomAttributes(const CATUnicodeString& usClassName);
  static CATListValCATUnicodeString GetCustomAttributeDisplays(const CATUnicodeString& usClassName);
  // Makes sure the collection exists: without one (or with one made for
  // another schema) a session dialog is built and released unshown; its
  // Build reads the collection from "KDNOptions" or makes it with the
  // defaults, and makes the local workspace's columns.
  static void InitListViewCollection();
  // Reads the collection stored for the customization, when none is cached:
  // TRUE when one was read now. A stored text that cannot be read leaves
  // nothing cached and is never written over.
  virtual unsigned char GetListViewCollectionFromCATSettings();
  // The local-workspace list view's columns (internal and display names,
  // one length); empty when the schema has no form "LocalWorkspace".
  static CATListValCATUnicodeString GetLocalWorkspaceAttributes();
  static CATListValCATUnicodeString GetLocalWorkspaceDisplayAttributes();
  // Makes sure the local workspace's columns exist, as InitListViewCollection
  // does (through an unshown session dialog's Build).
  static void InitLocalWorkspaceListView();
  // Stores the cached collection under the customization's name (in memory;
  // the caller saves the repository). TRUE when stored or when there is
  // nothing to store: no collection cached, or one not edited whose stored
  // text could not be read (that text is kept as it is). FALSE when the
  // edits cannot be stored: the stored text cannot be read (it is kept, never
  // written over), the repository refused, or there is no customization;
  // ListViewsNotStoredMessage then tells the user why.
  static unsigned char PutListViewCollectionToCATSettings();
  // The message of the last PutListViewCollectionToCATSettings that stored
  // nothing: what is lost and why, for the user (null after one that stored;
  // the caller releases it).
  static CATError* ListViewsNotStoredMessage();
  // Shows the user that message, when there is one; the last error is left
  // clean.
  static void PromptListViewsNotStored();
  // The session dialog changed the collection (the edits a store must keep).
  static void SetListViewsEdited();
  // Drops the cached collection (destroyed; the query dialog is then made
  // anew); TRUE when one was cached.
  static unsigned char ResetListViewObjectCollection(unsigned char bDelete);
  static void SetListViewChanged(const unsigned char& bChanged);
  static unsigned char IsListViewChanged();
  // The stored form of the collection (for the tests and the host).
  static CATUnicodeString GetListViewObjectCollectionAsXml(CATUnicodeString* pusXml);
  // The name the collection is stored under: the customization when it is
  // a valid XML name, else the program's fixed root name.
  static CATUnicodeString ListViewRootName(const CATUnicodeString& usCustomization);

  // ---- the load-option modes ----
  static unsigned char IsActivateDeactivateSelected();
  static unsigned char IsHideShowSelected();
  static unsigned char IsBothLoadOptionsSelected();
  static unsigned char IsNoChangeLoadSelected();
  static unsigned char IsShowCATDrawingsSelected();
  static unsigned char IsShowLoadWithDrawingSelected();
  static unsigned char IsShowLoadWithLinkSelected();
  static unsigned char IsShowRelationsSelected();
  static unsigned char IsTakeOverDialogSearchSettingsSelected();
  static double GetDmuClearance();
  static void SetActivateDeactivate(unsigned char bOn);
  static void SetHideShow(unsigned char bOn);
  static void SetBothLoadOptions(unsigned char bOn);
  static void SetNoChangeLoad(unsigned char bOn);
  static void SetShowCATDrawings(unsigned char bOn);
  static void SetShowLoadWithDrawing(unsigned char bOn);
  static void SetShowLoadWithLink(unsigned char bOn);
  static void SetShowRelations(int iOn);
  static void SetTakeOverDialogSearchSettings(int iOn);
  static void SetDmuClearance(double dClearance);

  // The initialisers: each reads its mode from "KDNOptions" once, at its
  // first call while logged in (before the login it reads nothing and is
  // tried again). Without the repository it fails with the internal
  // assertion error and the mode stays unread. The four load modes are one
  // value and are read together.
  static HRESULT InitActivateDeactivateMode();
  static HRESULT InitHideShowMode();
  static HRESULT InitBothLoadOptionsMode();
  static HRESULT InitNoChangeLoadMode();
  static HRESULT InitShowCATDrawingsMode();
  static HRESULT InitShowLoadWithDrawingMode();
  static HRESULT InitShowLoadWithLinkMode();
  static HRESULT InitShowRelationsMode();
  static HRESULT InitTakeOverDialogSearchSettingsMode();
  static HRESULT InitDmuClearance();

  // The storing setters: the mode's value and what follows from it in the
  // process state (KDNGlobVarsUtil). Selecting a load mode makes it the one
  // load mode and sets the three process flags from it; deselecting one
  // changes nothing, a load mode being left by selecting another.
  static void SetActivateDeactivateMode(CATBoolean bOn);
  static void SetHideShowMode(CATBoolean bOn);
  static void SetBothLoadOptionsMode(CATBoolean bOn);
  static void SetNoChangeLoadMode(CATBoolean bOn);
  static void SetShowCATDrawingsMode(CATBoolean bOn);
  static void SetShowLoadWithDrawingMode(CATBoolean bOn);
  static void SetShowLoadWithLinkMode(CATBoolean bOn);
  static void SetShowRelationsMode(CATBoolean bOn);
  static void SetTakeOverDialogSearchSettingsMode(CATBoolean bOn);
  static void SetDmuClearanceMode(double dClearance);

  // The modes' values and whether each was read, FALSE (0.0) when the
  // library is loaded; an initialised flag is only ever set.
  static CATBoolean s_bActivateDeactivateMode, s_bActivateDeactivateModeInitialized;
  static CATBoolean s_bHideShowMode, s_bHideShowModeInitialized;
  static CATBoolean s_bBothLoadOptionsMode, s_bBothLoadOptionsModeInitialized;
  static CATBoolean s_bNoChangeLoadMode, s_bNoChangeLoadModeInitialized;
  static CATBoolean s_bShowCATDrawingsMode, s_bShowCATDrawingsModeInitialized;
  static CATBoolean s_bShowLoadWithDrawingMode, s_bShowLoadWithDrawingModeInitialized;
  static CATBoolean s_bShowLoadWithLinkMode, s_bShowLoadWithLinkModeInitialized;
  static CATBoolean s_bShowRelationsMode, s_bShowRelationsModeInitialized;
  static CATBoolean s_bTakeOverDialogSearchSettingsMode, s_bTakeOverDialogSearchSettingsModeInitialized;
  static double s_dDmuClearanceMode;
  static CATBoolean s_bDmuClearanceModeInitialized;

  // The load modes, in the order the stored keys are read: the first whose
  // key holds 1 is the mode; none gives the default mode.
  enum LoadMode { BothLoadOptions = 0, ActivateDeactivate = 1, HideShow = 2, NoChangeLoad = 3 };
  static const char* LoadModeKey(LoadMode eMode);
  // The first mode, in that order, that the schema lets the user choose;
  // BothLoadOptions when it offers none.
  static LoadMode DefaultLoadMode();
  // The mode the repository "KDNOptions" holds, whether or not all four keys
  // are there: the first whose key the administrator locks at 1, else the
  // first whose key holds 1, else the default mode.
  static LoadMode StoredLoadMode();
  // Forgets every mode read and the collection (tests).
  static void ResetSessionStatics();

 protected:
  ~KDNSessionDialog() override;

 private:
  // The class list's collection: the cached one completed with the query
  // classes it lacks, else the one stored for the customization, else the
  // defaults.
  void ReadOrCompleteListViewCollection();
  HRESULT FillClassList();
  void FillAttributeLists();
  KDNListViewObject* SelectedObject() const;
  HRESULT OpenPreview(const CATUnicodeString& usClass);
  static HRESULT MakeLocalWorkspaceListView();

  KDNSchema* m_pSchema = nullptr;
  CATDlgSelectorList* m_pSelectListClasses = nullptr;
  CATDlgEditor* m_pSelectedClass = nullptr;
  CATDlgSelectorList* m_pSelectListAttributes = nullptr;
  CATDlgPushButton* m_pAddButton = nullptr;
  CATDlgPushButton* m_pRemoveButton = nullptr;
  CATDlgEditor* m_pSelectedClassCustom = nullptr;
  CATDlgSelectorList* m_pSelectListAttributesCustom = nullptr;
  CATDlgPushButton* m_pUpButton = nullptr;
  CATDlgPushButton* m_pDownButton = nullptr;
  CATDlgPushButton* m_pResetAllButton = nullptr;
  CATDlgPushButton* m_pPreviewButton = nullptr;
  CATDlgTabContainer* m_pTabContainer = nullptr;
  CATDlgTabPage* m_pAttributeTab = nullptr;
  CATDlgFrame* m_pFrameAttr = nullptr;
  CATDlgFrame* m_pFrameClasses = nullptr;
  CATDlgFrame* m_pFrameAttributes = nullptr;
  CATDlgFrame* m_pFrameAttributeMove = nullptr;
  CATDlgFrame* m_pFrameAttributeSet = nullptr;
  // The class of each line of the class list.
  std::vector<CATUnicodeString> m_ClassOfLine;
  bool m_bStoreListViewsAtClose = false;
};

#endif
