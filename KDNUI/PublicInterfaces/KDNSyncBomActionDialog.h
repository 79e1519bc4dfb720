#ifndef KDNSyncBomActionDialog_h
#define KDNSyncBomActionDialog_h
// The synchronisation actions possible for one line of the sync-BOM child
// dialog, in one combo (its first line selected), and OK to apply the one
// chosen: the mapping of the sync-to-BOM engine changes at once and the
// child list is refilled, or the CAD document of a BOM child is loaded
// below the parent product. The line is a CATIA child mapped to a part, a
// CATIA child mapped to none, or a BOM child that no CATIA child is mapped
// to. A line without any possible action ends the dialog unseen.
//
// A CATIA child whose file PDM does not hold yet (the document a load made
// for a part without CAD document) has no CAD key: the child dialog hands
// over its child entry, whose part its product stands for. Its line is the
// part's BOM line: only the BOM line's quantity, or a BOM line to add, can be
// chosen; it is never offered as missing from CATIA.
//
// For a CATIA child without part the user may also create a new part or
// find one in PDM: OK opens the create dialogs of the sync to the BOM or
// the query for the sync to the BOM, and the dialog hides while they are
// open. The part created or picked there becomes the line's part and the
// dialog ends; every other way out of them shows the dialog again. The
// dialog holds a counted handle on the dialog it opened and ends it when it
// ends itself.
//
// The dialog ends with the child dialog that opened it; Cancel and the
// close box show the child dialog again.
//
// Texts: the catalogue "KDNSyncBomActionDialog".
//
// Main (dialog) thread only.

#include "CATIDOMDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "KDNDialog.h"
#include "KDNIPdmNodeCont.h"

class CATDlgCombo;
class CATDlgFrame;
class CATDlgLabel;
class KDNIPdmRelNode_var;
class KDNSyncBomChildDialog;
class KDNSyncToBomPropertiesDialog;
class PsnToBom;
class PsnToBomChild;

class KDNSyncBomActionDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // For the child dialog's line: the parent's record, the line's child
  // record (null for a BOM child without CATIA child), its CAD key and its
  // part key.
  KDNSyncBomActionDialog(KDNSyncBomChildDialog* pKDNSyncBomChildDialog, PsnToBom* pPsnToBom,
                         PsnToBomChild* pPsnToBomChild, const CATUnicodeString& usCadPdmKey,
                         const CATUnicodeString& usPartPdmKey);

  // The widgets and the choices; shows the dialog, or ends it when there is
  // nothing to choose.
  HRESULT Build();
  // The child dialog's list refilled (when it is still there).
  HRESULT FillChildList();

  // What a query for the line's part hands back: the part of that PDM key
  // becomes the mapped part of the line's CATIA child (its earlier decision
  // cleared), the part's BOM is read, the child list refilled and the dialog
  // ends. Without a child record or a record of the child's product it
  // fails and changes nothing.
  HRESULT SetMappedPartIdFromPdm(const CATUnicodeString& usPartPdmKey);
  // A query ended without a part: the dialog shows itself again.
  HRESULT CancelPdmAction();

  // ---- the dialogs that find or create the line's part ----
  // Whether a part handed back is still taken (the dialog is open and not
  // ending).
  bool TakesPartsHandedBack() const;
  // The dialog now open for the line's part (a counted handle, replacing
  // the one held before); it is ended with this dialog.
  void TrackOpenedDialog(KDNDialog* pOpenedDialog);

  // ---- the properties of a mapped child (KDNSyncBomActionDialogProperties.cpp) ----
  // What the sync-to-BOM properties dialog hands back: the values join those
  // chosen before (the part's in the record of the child's product, the BOM
  // line's in the child record), a value of the same attribute replacing the
  // earlier one. Without a child record or its product's record it fails and
  // stores nothing; lists of different sizes fail the same way.
  HRESULT SetPartAttributes(const CATListValCATUnicodeString& Names, const CATListValCATUnicodeString& Values);
  HRESULT SetRelationAttributes(const CATListValCATUnicodeString& Names, const CATListValCATUnicodeString& Values);
  // The properties dialog's OK: the child list refilled, the dialog ends.
  void EndAfterProperties();
  // The properties dialog tells it when it ends.
  void ForgetPropertiesDialog(KDNSyncToBomPropertiesDialog* pPropertiesDialog);
  // The properties dialog open for this one (null when none is).
  KDNSyncToBomPropertiesDialog* GetPropertiesDialog() const { return m_pPropertiesDialog; }

  void OnOk(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnCancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  // The child dialog tells it when it ends first.
  void ForgetChildDialog() { m_pKDNSyncBomChildDialog = nullptr; }
  // Ends the dialog without changing anything (its child dialog is ending).
  void EndWithoutAction();

  // The action keys of the combo's lines, in line order, and their texts.
  const CATListValCATUnicodeString& GetDropDownKeys() const { return m_DropDownKeys; }
  const CATListValCATUnicodeString& GetDropDownDisplay() const { return m_DropDownDisplay; }

  CATString GetResourceFilename(int iLevel = 0) const override;
  void UnregisterDialogPointer() override;

 protected:
  ~KDNSyncBomActionDialog() override;
  void OnEnd() override;

 private:
  void AddChoice(const CATUnicodeString& usKey, const char* pcDisplayKey, const CATUnicodeString* pusParameter);
  HRESULT AddMappedChildChoices(const CATListValCATUnicodeString& Disabled, PsnToBomChild* pPsnToBomChild);
  HRESULT AddUnmappedChildChoices(const CATListValCATUnicodeString& Disabled, PsnToBom* pPsnToBomOnChildCad,
                                  const KDNIPdmNodeCont_var& spIPdmNodeCont);
  HRESULT AddBomChildChoices(const CATListValCATUnicodeString& Disabled);
  HRESULT AddChildWithoutCadInPdmChoices(PsnToBomChild* pPsnToBomChild);
  // The BOM quantity of the parent's BOM line to the line's part, when there
  // is one (the relation found is given too, null when none leads there).
  HRESULT LineBomQuantity(KDNIPdmRelNode_var* pspRelation, int* piBomQuantity);
  // The key's action; *pbEnd TRUE when the dialog is to end.
  HRESULT Apply(const CATUnicodeString& usKey, bool* pbEnd, bool* pbRefill);
  HRESULT InsertCad(const CATUnicodeString& usCadKey, bool* pbRefill);
  // "UpdateProperties": the temporary nodes made and the properties dialog
  // opened (the dialog hides meanwhile); a failure is shown and the dialog
  // ends.
  void EditProperties();
  HRESULT OpenPropertiesDialog(bool* pbOpened);
  // The properties dialog ended with this one, handing nothing back.
  void EndPropertiesDialog();
  void End();
  // "Create" and "Query" for a CATIA child without part (unless the schema
  // disables them).
  void AddCreateAndQueryChoices(const CATListValCATUnicodeString& Disabled);
  // OK on "Create" or "Query": the dialog for the line's part opened, this
  // one hidden; a dialog that cannot be opened is shown as a failure and
  // this one comes back.
  void OpenPartDialog(const CATUnicodeString& usKey);
  // The dialog opened for the line's part ended with this one, the handle
  // released.
  void EndOpenedDialog();

  CATUnicodeString m_CadPdmKey;
  CATUnicodeString m_PartPdmKey;
  KDNSyncBomChildDialog* m_pKDNSyncBomChildDialog = nullptr;
  PsnToBom* m_pPsnToBom = nullptr;
  PsnToBomChild* m_pPsnToBomChild = nullptr;
  CATDlgFrame* m_pEditorFrame = nullptr;
  CATDlgCombo* m_pCombo = nullptr;
  CATDlgLabel* m_pLabel = nullptr;
  CATListValCATUnicodeString m_DropDownDisplay;
  CATListValCATUnicodeString m_DropDownKeys;
  KDNSyncToBomPropertiesDialog* m_pPropertiesDialog = nullptr;
  CATIDOMDocument_var m_spIDOMDocument;
  KDNDialog* m_pOpenedDialog = nullptr;  // counted
  bool m_bEnding = false;
};

#endif
