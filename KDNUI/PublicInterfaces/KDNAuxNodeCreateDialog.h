#ifndef KDNAuxNodeCreateDialog_h
#define KDNAuxNodeCreateDialog_h
// The attribute dialog of an auxiliary CATIA file of a part being
// synchronised with PDM (a drawing, a catalog, a CATProcess document or an
// auxiliary product document), which is registered in PDM as a file object
// beside the part. It shows the "Register" form of the file's PDM class and,
// when parts are created at update, the "Create" form of the part's class;
// between each form's class label and the form a label shows the file's
// identifying value (for a document its part number).
//
// The synchronise-part manager opens it while a transaction waits for the
// user, and so does the register dialog of the transaction's part for the
// next auxiliary file without an answer (OpenForNode): the dialog is handed
// the manager and then the node (SetSynchronizeInformation,
// SetCatiaNodeForSyncPtr), built with the forms and values the server
// sent and shown. Values saved for the file earlier in the run are put
// back; the schema's rule for the file type preselects the corresponding
// part once, and a drawing linked to exactly one PDM file preselects that
// file's part among the parts in session. A corresponding-part choice has
// no effect once the file's part is in PDM, unless the server drives the
// dialog.
//
// OK checks the file form (a required field left empty is named to the
// user; a refused value or part number keeps the dialog open, CATIA
// unchanged), writes the forms' dialog XML to the node and to every node of
// the transaction still without dialog information that has the same
// identifying value, and hands back to the manager: WORKING and on when no
// other node waits, else the manager is asked to show the next dialog.
// Either way the dialog ends.
// There is no Apply: the action needs the keep flag only OK passes. Cancel
// cancels the transaction (see KDNSyncToPdmAttrsDialog).
//
// A server answer to a changed field builds a successor of this class for
// the same node; when it cannot be built this dialog stays open with the
// values entered.
//
// Made with new by the manager or OpenForNode, whose caller keeps no
// pointer to it; it ends itself. It owns none of the node, the schema's
// forms or the follow-up dialogs it points to. Main (dialog) thread only.

#include "CATUnicodeString.h"
#include "KDNSyncToPdmAttrsDialog.h"

class CATDlgCombo;
class KDNCatiaNodeForSync;
struct KDNUpdateDialogForms;

class KDNAuxNodeCreateDialog : public KDNSyncToPdmAttrsDialog {
  CATDeclareClass;

 public:
  // The update context may be null (Build then fails).
  explicit KDNAuxNodeCreateDialog(KDNIPdmUpdCtx_var spIPdmUpdCtx);

  // Lays the dialog out for the node set before (see KDNSyncToPdmAttrsDialog
  // for the arguments; bGetPartsInSession: the keys of the parts in session
  // are first read from the form's data source). E_FAIL without an error
  // when values saved for the file name a part chosen by query: that part
  // is handed back in *pspIPdmNodeOnPartForNewDialog and the caller builds
  // a dialog for it.
  // A missing update context or manager, unreadable links of the document,
  // a linked node without attributes and a failed save of the original
  // values are returned as they are; any other failure is shown to the user
  // and the dialog ends (E_FAIL).
  HRESULT Build(KDNSchemaForm* pSchemaForm, unsigned char bGetPartsInSession,
                const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer,
                const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer,
                KDNSyncToPdmAttrsDialog** ppNewSyncToPdmAttrsDialogCreatedAtBuild,
                KDNIPdmNode_var* pspIPdmNodeOnPartForNewDialog, KDNSchemaForm* pSchemaForm2,
                const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer2,
                const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer2) override;
  // The label with the identifying value (none for an empty value).
  HRESULT AddAdditionalWidgets() override;
  // OK's action (see above). E_FAIL without an error for refused input.
  // ("pbKeepDialog != NULL", "m_spISynchronizePartManager")
  HRESULT PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                        const CATListPtrKDNAttributeValuesContainer& AttrValuesList, unsigned char* pbKeepDialog,
                        void* pReserved) override;
  // The successor for the server's answer, built for the same node and
  // shown; null when it could not be built (then nothing is shown). This
  // dialog is left to the caller.
  KDNAttrsBaseDialog* UpdateFromServerMethod(KDNSchemaElementBase* pPrimarySchemaForm,
                                             KDNINodeAttributes_var& spPrimaryDlgAttrVals,
                                             KDNINodeAttributes_var& spPrimaryCtrlAttrVals,
                                             KDNSchemaElementBase* pSecondarySchemaForm,
                                             KDNINodeAttributes_var& spSecondaryDlgAttrVals,
                                             KDNINodeAttributes_var& spSecondaryCtrlAttrVals) override;

  // Whether the part the node's file belongs to is in PDM already: the
  // node's part record, else the target part of a running duplicate. A
  // failed look-up is E_FAIL without an error, the flag as far as it got.
  // ("pbRelatedPdmPartNodeExists != NULL")
  HRESULT RelatedPdmPartNodeExists(unsigned char* pbRelatedPdmPartNodeExists);
  // Whether a change of the corresponding-part choice takes effect: not when
  // the file's part is fixed already in PDM, unless the server drives the
  // dialog. ("pbApplies != NULL")
  HRESULT CorrespondingPartChoiceApplies(unsigned char* pbApplies);
  // The choice made as in every synchronisation dialog when it applies,
  // else nothing changes. ("pDlgCombo != NULL")
  HRESULT SelectCorrespondingPartCallback(CATDlgCombo* pDlgCombo) override;

  // Opens the dialog for an auxiliary file of the manager's current
  // transaction that still lacks its dialog information: made for the
  // update context, handed the manager and then the node (the node's
  // classes are the dialog's), built with the forms (a server's forms are
  // taken over from *pForms), replaced by a dialog filled from the part a
  // query chose for the file earlier in the run (the build hands it back),
  // shown, and its corresponding part preset by the schema's rule and the
  // server's control values (failures traced). The dialog shown goes into
  // *ppShown. A failed set-up is returned. A failed build is returned with
  // bReturnBuildFailure; otherwise it is traced, and a build that ended the
  // dialog (the user was told why) leaves *ppShown null, with success.
  // Every dialog made on a failing way is ended: none is left hidden.
  // ("ppShown != NULL", "pCatiaNodeForSync != NULL", "pForms != NULL",
  // "pAuxNodeCreateDialog != NULL")
  static HRESULT OpenForNode(const KDNISynchronizePartManager_var& spISynchronizePartManager,
                             const KDNIPdmUpdCtx_var& spIPdmUpdCtx, KDNCatiaNodeForSync* pCatiaNodeForSync,
                             KDNUpdateDialogForms* pForms, const CATUnicodeString& usCaller,
                             unsigned char bReturnBuildFailure, KDNSyncToPdmAttrsDialog** ppShown);

  const CATUnicodeString& GetCreatePartnumber() const { return m_usCreatePartnumber; }

  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNAuxNodeCreateDialog() override;

 private:
  // The CATIA part number of the one PDM file the document links to (the
  // part of that file when it is loaded, else the file's own); empty for no
  // link or several.
  HRESULT GetPartNumberFromLinks(CATDocument* pDocument, CATUnicodeString* pusPartNumber);

  CATUnicodeString m_usCreatePartnumber;
};

#endif
