#ifndef KDNAlignCadAndBomDialog_h
#define KDNAlignCadAndBomDialog_h
// Before an update whose session synchronises the CATIA structure to the
// BOM of the PDM parts: the products of the current window whose BOM
// children need it, each with the state of its mapping onto its part's BOM
// (g_KDNSyncToBom), highest state first. A double click on a line opens the
// sync-BOM child dialog of that product; closing it prepares the mapping
// again and refills the list. OK checks that no product still needs a user
// action, has the mapping validated by the session's validation method and
// marks it confirmed for the update run, then shows the update-parameters
// dialog again; a validation that reports errors or cannot be made keeps
// this dialog open. Apply drops the mapping and goes back to the update;
// Cancel, Close and the close box abandon the update.
//
// The child dialogs this dialog opened end with it; the update-parameters
// dialog forgets this dialog when it ends, and this dialog forgets the
// update-parameters dialog when that one ends first.
//
// Texts: the catalogue "KDNAlignCadAndBomDialog".
//
// Main (dialog) thread only.

#include <vector>

#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNDialog.h"
#include "KDNIPsnNode.h"

class CATDlgCheckButton;
class CATDlgFrame;
class CATDlgMultiList;
class KDNSyncBomChildDialog;
class KDNUpdateParamsDialog;

class KDNAlignCadAndBomDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // Under the application window; iStyle adds the button set to the
  // dialog's own style.
  KDNAlignCadAndBomDialog(KDNUpdateParamsDialog* pKDNUpdateParamsDialog, const CATDlgStyle& iStyle);

  // Builds the widgets and prepares the mapping; *pbShowDialog TRUE when the
  // caller is to show the dialog (else it has ended itself). A null flag
  // pointer fails.
  HRESULT Build(CATBoolean* pbShowDialog);
  // The mapping of the current window prepared again: with bFullMapping (or
  // while "show all" is checked) the parts of the window's files are asked
  // from the server and the records refreshed; then the children are mapped.
  HRESULT PrepareMapping(unsigned char bFullMapping, CATBoolean* pbShowDialog = nullptr);
  // The list refilled from the mapping.
  HRESULT FillDialog(CATBoolean* pbShowDialog = nullptr);
  // The children below the root that take part in the mapping.
  HRESULT GetRelevanPsnChildNodes(const KDNIPsnNode_var& spPsnNodeOnRoot,
                                  CATListValCATBaseUnknown_var* pRelevantPsnChildNodes);
  // An empty list and OK insensitive.
  HRESULT SetFailed();
  void SetColumnWidth(const CATUnicodeString& usWidth, const int& iColumn);

  void OnOk(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnCancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnClose(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnDoubleClickLine(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnShowAllCB(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  // The child dialogs opened from this dialog tell it when they end.
  void ForgetChildDialog(KDNSyncBomChildDialog* pChildDialog);
  // A child dialog closed by the user: the mapping prepared again (the
  // quick way) and the list refilled, or the list emptied when that fails.
  void ChildDialogClosed();
  // The update-parameters dialog tells it when it ends first.
  void ForgetUpdateParamsDialog() { m_pKDNUpdateParamsDialog = nullptr; }

  CATString GetResourceFilename(int iLevel = 0) const override;
  void UnregisterDialogPointer() override;

  CATDlgMultiList* GetMappedDocList() const { return m_pMappedDocList; }

 protected:
  ~KDNAlignCadAndBomDialog() override;

 private:
  // The CAD rule of a record whose CAD node is known.
  HRESULT ApplyCadRule(class PsnToBom* pPsnToBom, const class KDNIPdmNode_var& spIPdmNodeOnCad,
                       class CATListPtrPsnToBom* pFetchSet);
  HRESULT MapChildren(const CATListValCATBaseUnknown_var& RelevantChildren);
  HRESULT Validate(bool* pbKeepOpen);
  void RefreshAfterChange(unsigned char bFullMapping);

  CATDlgMultiList* m_pMappedDocList = nullptr;
  CATDlgFrame* m_pEditorFrame = nullptr;
  CATListValCATBaseUnknown_var m_ListOfProducts;
  KDNUpdateParamsDialog* m_pKDNUpdateParamsDialog = nullptr;
  CATDlgCheckButton* m_pShowAllCB = nullptr;
  unsigned char m_bShowAll = 0;
  // The root of the last full preparation: what OK validates.
  CATIProduct_var m_spProductOnRoot;
  std::vector<KDNSyncBomChildDialog*> m_ChildDialogs;
};

#endif
