#ifndef KDNPropertyPageDlg_h
#define KDNPropertyPageDlg_h
// The program's options page: the user options of the settings repository
// "KDNOptions", read and written only through the options' setting
// controller (KDNIOptPropertyPageSettingAtt). A change of a control is
// written at once (in memory; whoever hosts the page saves or rolls it back)
// and, for the load options, reaches the session's load-option modes.
//
// Frames and controls (their names; titles from the catalogue):
//   ListView: CbTakeOverDialogSearchSettings, PbListViewCust (opens the
//     session dialog of the list views)
//   ShowRelations: CbShowRelations
//   ShowRelatedItems: CbShowCATDrawings, CbShowLoadWithLinksCATPrd,
//     CbShowLoadWithDrawing (a change asks for a restart, told once a page)
//   ActivateDeactivate: the load modes the schema offers, RbBothLoadOptions,
//     RbActivateDeactivate, RbHideShow, RbNoChangeLoad
//   ReleasedCache (built when logged in and the session names the
//     "CadCacheFileItemProperty"): RbReleasedCacheOff, RbReleasedCacheAndNative,
//     RbReleasedCacheNativeIfLocked, RbReleasedCacheOnly
//   ExpandNeighborhood: the editor IdEdtDmuClearance
//   DuplicateStructure (unless the schema disables it): RbNoDrawings,
//     RbDrawingsInSession, RbRelatedDrawings
//   CopyPosition: CbCopyPosition
//   LoadWithLinks: CbLoadCurrent (shown with "PropertyPageShowLodCurrentLink"
//     "true"), CbLoadRecurse, CbOpenLinkedDocuments, CbCATProcessOpenLinkedDocuments
//
// Each control stands beside the lock (CATDlgLock) of its option's key, named
// "Id..." as the catalogue names it: a key the administrator locked shows
// its value and its control is greyed (the four load-mode keys hold one
// mode: the key of the mode chosen locked locks every load-mode button).
//
// Texts: the catalogue "KDNPropertyPageDlg".
//
// Main (dialog) thread only.

#include "CATDlgFrame.h"

class CATDlgCheckButton;
class CATDlgEditor;
class CATDlgLabel;
class CATDlgPushButton;
class CATDlgRadioButton;
class CATSettingInfo;
class KDNIOptPropertyPageSettingAtt;

class KDNPropertyPageDlg : public CATDlgFrame {
 public:
  explicit KDNPropertyPageDlg(CATDialog* iParent);

  // The frames, controls and callbacks. An error on the way is shown, and
  // the page then ends itself.
  void Build();
  // Sets the controls from the stored options; with bWriteBack each value
  // read is also written back (and so reaches the session again).
  void ValueSettings(unsigned char bWriteBack);
  // 1 when the show-relations button is checked, else 0.
  HRESULT GetShowRelationsState(unsigned char* pbShowRelations) const;
  // The restart warning, the first time only.
  HRESULT ShowWarningBox();

  // The callbacks of the controls (the notification's arguments are not used).
  void TakeOverDialogSearchSettingsCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void ListViewCustCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void ShowRelationsCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void ShowCATDrawingsCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void ShowLoadWithLinkCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void ShowLoadWithDrawingCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void BothLoadOptionsCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void ActivateDeactivateCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void HideShowCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void NoChangeLoadCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void ReleasedCacheOffCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void ReleasedCacheAndNativeCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void ReleasedCacheNativeIfLockedCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void ReleasedCacheOnlyCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void DmuClearanceCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void DuplicateStructureNoDrawingsCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void DuplicateStructureDrawingsInSessionCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void DuplicateStructureRelatedDrawingsCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void CopyPositionCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void LoadCurrentCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void LoadRecurseCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OpenLinkedDocumentsCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OpenCATProcessLinkedDocumentsCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  virtual CATString GetResourceFilename(int iLevel = 0) const;

 protected:
  ~KDNPropertyPageDlg() override;

 private:
  // The check buttons, by the option they write.
  enum CheckOption {
    TakeOver,
    ShowRelations,
    ShowCATDrawings,
    ShowLoadWithLink,
    ShowLoadWithDrawing,
    CopyPosition,
    LoadCurrent,
    LoadRecurse,
    OpenLinkedDocuments,
    CATProcessOpenLinkedDocuments,
    CheckOptionCount
  };
  // What the callbacks do: a check button's state written; a load mode, a
  // released-cache mode (1 to 4) or a duplicate-structure choice (0 to 2)
  // taken when its button is checked.
  void CheckChanged(int iOption);
  void LoadModeChanged(int iMode);
  void ReleasedCacheChanged(int iMode);
  void DuplicateStructureChanged(int iChoice);
  HRESULT WriteCheck(int iOption, unsigned char bOn);
  HRESULT ReadCheck(int iOption, int* piValue);
  // What the administrator says of the option's key (its lock).
  HRESULT InfoOfCheck(int iOption, CATSettingInfo* pInfo);
  HRESULT InfoOfLoadMode(int iMode, CATSettingInfo* pInfo);
  // The key of a load mode (KDNSessionDialog::LoadMode) as stored.
  HRESULT ReadLoadMode(int iMode, int* piValue);

  // The page's controls, each by the option it shows (through the accessors
  // below by CheckOption, KDNSessionDialog::LoadMode, released-cache mode 1
  // to 4 and duplicate-structure choice 0 to 2).
  CATDlgCheckButton*& CheckButton(int iOption);
  CATDlgCheckButton* CheckButton(int iOption) const;
  CATDlgRadioButton*& LoadModeButton(int iMode);
  CATDlgRadioButton*& ReleasedCacheButton(int iMode);
  CATDlgRadioButton*& DuplicateButton(int iChoice);
  void BuildControls();

  CATDlgLabel* m_pLbProductName = nullptr;
  CATDlgLabel* m_pLbVersion = nullptr;
  CATDlgLabel* m_pLbCatiaLevel = nullptr;
  CATDlgPushButton* m_pPbListViewCust = nullptr;
  CATDlgCheckButton* m_pCbTakeOverDialogSearchSettings = nullptr;
  CATDlgCheckButton* m_pCbShowRelations = nullptr;
  CATDlgCheckButton* m_pCbShowCATDrawings = nullptr;
  CATDlgCheckButton* m_pCbShowLoadWithLink = nullptr;
  CATDlgCheckButton* m_pCbShowLoadWithDrawing = nullptr;
  CATDlgRadioButton* m_pRbBothLoadOptions = nullptr;
  CATDlgRadioButton* m_pRbActivateDeactivate = nullptr;
  CATDlgRadioButton* m_pRbHideShow = nullptr;
  CATDlgRadioButton* m_pRbNoChangeLoad = nullptr;
  CATDlgRadioButton* m_pRbReleasedCacheOff = nullptr;
  CATDlgRadioButton* m_pRbReleasedCacheAndNative = nullptr;
  CATDlgRadioButton* m_pRbReleasedCacheNativeIfLocked = nullptr;
  CATDlgRadioButton* m_pRbReleasedCacheOnly = nullptr;
  CATDlgEditor* m_pEdtDmuClearance = nullptr;
  CATDlgRadioButton* m_pRbNoDrawings = nullptr;
  CATDlgRadioButton* m_pRbDrawingsInSession = nullptr;
  CATDlgRadioButton* m_pRbRelatedDrawings = nullptr;
  CATDlgCheckButton* m_pCbCopyPosition = nullptr;
  CATDlgCheckButton* m_pCbLoadCurrent = nullptr;
  CATDlgCheckButton* m_pCbLoadRecurse = nullptr;
  CATDlgCheckButton* m_pCbOpenLinkedDocuments = nullptr;
  CATDlgCheckButton* m_pCbCATProcessOpenLinkedDocuments = nullptr;
  KDNIOptPropertyPageSettingAtt* m_pISettingAttForCtrl = nullptr;
  unsigned char m_bWarningShown = 0;
};

#endif
