#ifndef KDNSyncBomChildDialog_h
#define KDNSyncBomChildDialog_h
// The children of one parent product of the CAD-to-BOM mapping: every CATIA
// child of the product and every BOM child of its PDM part, one line each,
// with the synchronisation action the mapping implies for it, the CATIA
// quantity, the BOM relation, the part and whether the part may be changed.
// A double click on a line opens the sync-BOM action dialog for it; the
// action dialog changes the mapping and refills this list. Closing the
// dialog makes the align-CAD-and-BOM dialog prepare its mapping again.
//
// A CATIA child whose file PDM does not hold yet (the document a load made
// for a part without CAD document) is listed as the CATIA child it is, with
// the part its product stands for: its BOM line is never one without CATIA
// child.
//
// A fill asks the server once, for all BOM children without CATIA child
// whose fate is not decided yet, for their CAD documents, and asks the
// session's was-CAD-in-structure method only about CAD documents it has not
// asked about before: what the dialog learnt stays with it until it ends
// (the align dialog prepares the mapping again when it closes).
//
// The action dialogs opened from this dialog end with it; the align dialog
// that opened it ends it when it ends first.
//
// Texts: the catalogue "KDNSyncBomChildDialog".
//
// Main (dialog) thread only.

#include <unordered_map>
#include <vector>

#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNDialog.h"

class CATDlgFrame;
class CATDlgLabel;
class CATDlgMultiList;
class KDNAlignCadAndBomDialog;
class KDNSyncBomActionDialog;
class PsnToBom;

class KDNSyncBomChildDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // The record of the parent product (owned by the mapping) and the align
  // dialog that opens this one.
  KDNSyncBomChildDialog(PsnToBom* pPsnToBom, KDNAlignCadAndBomDialog* pAlignCadAndBomDialog);

  // The widgets, the label (the parent's part) and the list. A failure to
  // build the widgets is shown and ends the dialog; a failed fill is
  // returned (the lines written before it stay).
  HRESULT Build();
  // The list emptied and written again from the record.
  HRESULT FillChildList();

  void OnClose(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnDoubleClickLine(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void SetColumnWidth(const CATUnicodeString& usWidth, const int& iColumn);

  // Ends the dialog without preparing the align dialog's mapping again
  // (its align dialog is ending).
  void EndWithoutRefresh();
  // The align dialog tells it when it ends first.
  void ForgetAlignDialog() { m_pAlignCadAndBomDialog = nullptr; }
  // The action dialogs opened here tell it when they end.
  void ForgetActionDialog(KDNSyncBomActionDialog* pActionDialog);

  CATString GetResourceFilename(int iLevel = 0) const override;
  void UnregisterDialogPointer() override;

  CATDlgMultiList* GetChildrenList() const { return m_pChildrenList; }
  PsnToBom* GetPsnToBom() const { return m_pPsnToBom; }
  // The server requests the fills of this dialog made so far.
  int GetServerRequestCount() const { return m_iServerRequests; }

 protected:
  ~KDNSyncBomChildDialog() override;

 private:
  HRESULT AskForCadsOfParts(const CATListValCATBaseUnknown_var& PartNodes);
  HRESULT WasCadRemoved(const CATUnicodeString& usPartKey, bool* pbRemoved);

  CATDlgFrame* m_pEditorFrame = nullptr;
  CATDlgLabel* m_pParentPartlabel = nullptr;
  CATDlgMultiList* m_pChildrenList = nullptr;
  PsnToBom* m_pPsnToBom = nullptr;
  KDNAlignCadAndBomDialog* m_pAlignCadAndBomDialog = nullptr;
  std::vector<KDNSyncBomActionDialog*> m_ActionDialogs;
  // The CAD documents of parts asked about (by part key), and the server's
  // answer about each CAD document (by CAD key).
  std::unordered_map<CATUnicodeString, std::vector<CATUnicodeString>> m_CadsOfPart;
  std::unordered_map<CATUnicodeString, bool> m_CadWasInStructure;
  int m_iServerRequests = 0;
  // Per line of the list, the entry key of its CATIA child (empty on a BOM
  // line without CATIA child): a CATIA file PDM does not hold has no CAD key
  // to find its child by.
  std::vector<CATUnicodeString> m_LineEntryKeys;
};

#endif
