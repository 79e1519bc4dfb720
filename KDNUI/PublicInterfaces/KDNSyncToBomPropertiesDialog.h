#ifndef KDNSyncToBomPropertiesDialog_h
#define KDNSyncToBomPropertiesDialog_h
// The properties a mapped CATIA child's part and BOM line are to get when the
// synchronisation to the BOM runs, chosen from the sync-BOM action dialog:
// a variant of the PDM properties dialog whose main frame shows two frames
// side by side, the BOM line's (part relation's) attributes editable and the
// part's read-only. The two nodes are the action dialog's temporary copies,
// filled with the values in PDM and those chosen by an earlier edit.
//
// OK hands back the single values the user changed in each frame, the BOM
// line's first (the action dialog keeps them for the synchronisation), then
// refills the child list and ends the action dialog with this one. Cancel
// and the close box end this dialog only and keep everything as it was; the
// action dialog shows itself again.
//
// The action dialog is not owned: either dialog tells the other when it ends
// first. While the dialog is open the two nodes carry the control attribute
// "DisplayEditableAttrsAsReadOnly" ("false" on the BOM line, "true" on the
// part), reset to "" when it ends. Texts: the catalogues of the PDM
// properties dialog, main frame and frame.
//
// Main (dialog) thread only.

#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNPdmPropertiesDialog.h"
#include "KDNPdmPropertiesFrame.h"
#include "KDNPdmPropertiesMainFrame.h"

class KDNSyncBomActionDialog;

class KDNSyncToBomPropertiesDialog : public KDNPdmPropertiesDialog {
  CATDeclareClass;

 public:
  KDNSyncToBomPropertiesDialog(KDNSyncBomActionDialog* pSyncBomActionDialog, const CATBaseUnknown_var& spPartRel,
                               const CATBaseUnknown_var& spPart);

  // The main frame and the title (the part's class); a failure is shown and
  // the dialog ends.
  void Build();

  void OnOK(CATCommand* iSendingCommand, CATNotification* iNotification, CATCommandClientData iData) override;
  void OnCancel(CATCommand* iSendingCommand, CATNotification* iNotification, CATCommandClientData iData) override;

  // The action dialog tells it when it ends first: this dialog then ends
  // without handing anything back.
  void ForgetActionDialog() { m_pSyncBomActionDialog = nullptr; }
  void UnregisterDialogPointer() override;

  const KDNIPdmRelNode_var& GetPartRelNode() const { return m_spIPdmRelNodeOnPartRel; }
  const KDNIPdmObjNode_var& GetPartObjNode() const { return m_spIPdmObjNodeOnPartObj; }

 protected:
  ~KDNSyncToBomPropertiesDialog() override;

 private:
  KDNSyncBomActionDialog* m_pSyncBomActionDialog = nullptr;
  KDNIPdmRelNode_var m_spIPdmRelNodeOnPartRel;
  KDNIPdmObjNode_var m_spIPdmObjNodeOnPartObj;
};

class KDNSyncToBomPropertiesMainFrame : public KDNPdmPropertiesMainFrame {
  CATDeclareClass;

 public:
  KDNSyncToBomPropertiesMainFrame(CATDialog* iParent, KDNSyncBomActionDialog* pSyncBomActionDialog);

  // The BOM line's frame (column 0) and the part's (column 1), both in the
  // update mode's form; the product and the file node are not used.
  HRESULT Build(const unsigned char& iUpdateItem, CATIProduct_var* ipProduct, KDNIPdmRelNode_var* ipPartRelNode,
                KDNIPdmObjNode_var* ipPartObjNode, KDNIPdmObjNode_var* ipFileObjNode) override;
  using KDNPdmPropertiesMainFrame::Build;
  // The BOM line's frame hands its values back, then the part's; the first
  // failure stops.
  HRESULT OK(const unsigned char& iFromQueryList, unsigned char* opContinue) override;

  // The action dialog ended first.
  void ForgetActionDialog();

 protected:
  ~KDNSyncToBomPropertiesMainFrame() override;

 private:
  KDNSyncBomActionDialog* m_pSyncBomActionDialog = nullptr;
};

class KDNSyncToBomPropertiesFrame : public KDNPdmPropertiesFrame {
  CATDeclareClass;

 public:
  KDNSyncToBomPropertiesFrame(CATDialog* iParent, KDNSyncBomActionDialog* pSyncBomActionDialog);

  // Hands the single values that differ from those the frame was filled with
  // to the action dialog: as the BOM line's with iIsRelation, else as the
  // part's. Fields shown read-only, value sets and name-value lists are
  // passed over. The other arguments are not used.
  HRESULT OK(const unsigned char& iIsRelation, unsigned char* opValuesAccepted,
             const unsigned char& iKeepFrame) override;
  // The names and values OK hands back (for the frame's owner and tests).
  HRESULT GetChangedValues(CATListValCATUnicodeString* pNames, CATListValCATUnicodeString* pValues) const;

  void ForgetActionDialog() { m_pSyncBomActionDialog = nullptr; }

 protected:
  ~KDNSyncToBomPropertiesFrame() override;

 private:
  KDNSyncBomActionDialog* m_pSyncBomActionDialog = nullptr;
};

#endif
