#ifndef KDNCreateClassAttrsDialog_h
#define KDNCreateClassAttrsDialog_h
// The attribute dialog of a new PDM item: the "Create" form of the class
// chosen in the create dialog (or the form the server supplies for it),
// filled with the server's values when it sent any. OK checks the required
// fields and the part number, sends the item to the server ("createItem"),
// shows the new object in the current PDM window and, for a CATIA file
// object, makes and uploads its CATIA file; then the dialog ends. A refused
// or failed creation keeps the dialog open with the values entered and tells
// the user why. While the PDM clipboard holds an object (the copy-attributes
// command) and the class is a part class or the form is no "Create" form, a
// button fills the form from that object's attributes of the same names.
//
// This dialog makes items of classes that are no CATIA document classes;
// a CATIA document class is refused with the information that the object
// could not be created.
//
// During a part synchronisation the synchronise-part manager opens the
// dialog (it is handed the manager before its build): for a class the server
// asks for (CREATE_OBJECT, the class's "Create" form with the server's
// defaults) OK hands the values to the manager, which sends them with the
// next request; for the CATIA file of a node (REGISTER_CATIA_FILE, the
// "Register" form of the file's class and, with a corresponding part class,
// that class's "Create" form) OK writes the forms' dialog XML, each value
// escaped once, to the node. Either way the state then goes on WORKING and
// the run continues; Cancel cancels the transaction and continues the run.
// Nothing is sent by the dialog itself then.
//
// Made with new by the create dialog or the synchronisation, which build
// it; it ends itself. Main (dialog) thread only.

#include "KDNINodeAttributes.h"
#include "KDNSyncToPdmAttrsDialog.h"

class CATDlgFrame;
class KDNSchemaForm;

class KDNCreateClassAttrsDialog : public KDNSyncToPdmAttrsDialog {
  CATDeclareClass;

 public:
  // What the dialog is for.
  enum { CREATE_OBJECT = 0, REGISTER_CATIA_FILE = 2 };

  // The class to create, the context the dialog is made in (traced) and the
  // update context.
  KDNCreateClassAttrsDialog(const CATUnicodeString& usInternalClassName, const CATUnicodeString& usCreationContext,
                            KDNIPdmUpdCtx_var spIPdmUpdCtx);
  // The same, of that creation type (an empty class: the node's file class).
  KDNCreateClassAttrsDialog(const CATUnicodeString& usInternalClassName, int iCreationType,
                            const CATUnicodeString& usCreationContext, KDNIPdmUpdCtx_var spIPdmUpdCtx);

  // The form and the values the server sent for it (null: none).
  HRESULT Build(KDNSchemaForm* pSchemaForm, unsigned char bSchemaFormRetrievedFromServer,
                const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer,
                const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer);
  // The synchronisation's build (see KDNSyncToPdmAttrsDialog): the first
  // form, else the class's own form of the creation type; the part form,
  // else the "Create" form of the corresponding part class when there is
  // one; the server's values, and for CREATE_OBJECT the defaults of the
  // server's dialog request and the part number in the title. Nothing is
  // replaced at the build.
  HRESULT Build(KDNSchemaForm* pSchemaForm, unsigned char bSchemaFormRetrievedFromServer,
                const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer,
                const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer,
                KDNSyncToPdmAttrsDialog** ppNewSyncToPdmAttrsDialogCreatedAtBuild,
                KDNIPdmNode_var* pspIPdmNodeOnPartForNewDialog, KDNSchemaForm* pSchemaForm2,
                const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer2,
                const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer2) override;
  int GetCreationType() const { return m_CreationType; }
  // Whether the form has a field the user can fill.
  HRESULT HasAttributes(unsigned char* pbHasAttributes);

  HRESULT PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                        const CATListPtrKDNAttributeValuesContainer& AttrValuesList, unsigned char* pbKeepDialog,
                        void* pReserved) override;
  // The item sent to the server and shown in the current PDM window (during
  // a synchronisation: the answer handed back, see above).
  virtual HRESULT PerformCreate(const CATListValCATUnicodeString& AttrNamesList,
                                const CATListPtrKDNAttributeValuesContainer& AttrValuesList);
  // The clipboard button: the clipboard object's values into the form; a
  // failure is shown and the dialog ends.
  void InsertAttributesFromClipboard(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNCreateClassAttrsDialog() override;

 private:
  // The checked values of a synchronisation dialog: the answer to the
  // manager (or the dialog XML to the node), then the run continued.
  HRESULT PerformSyncAnswer();
  // The clipboard button of a form (see above).
  HRESULT AddClipboardButton(KDNSchemaForm* pSchemaForm);

  CATDlgFrame* m_pButtonsFrame = nullptr;
  int m_CreationType = CREATE_OBJECT;
};

#endif
