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
// Made with new by the create dialog, which builds it; it ends itself. Main
// (dialog) thread only.

#include "KDNAttrsDialog.h"
#include "KDNINodeAttributes.h"

class CATDlgFrame;
class KDNSchemaForm;

class KDNCreateClassAttrsDialog : public KDNAttrsDialog {
  CATDeclareClass;

 public:
  // The class to create, the context the dialog is made in (traced) and the
  // update context.
  KDNCreateClassAttrsDialog(const CATUnicodeString& usInternalClassName, const CATUnicodeString& usCreationContext,
                            KDNIPdmUpdCtx_var spIPdmUpdCtx);

  // The form and the values the server sent for it (null: none).
  HRESULT Build(KDNSchemaForm* pSchemaForm, unsigned char bSchemaFormRetrievedFromServer,
                const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer,
                const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer);
  // Whether the form has a field the user can fill.
  HRESULT HasAttributes(unsigned char* pbHasAttributes);

  HRESULT PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                        const CATListPtrKDNAttributeValuesContainer& AttrValuesList, unsigned char* pbKeepDialog,
                        void* pReserved) override;
  // The item sent to the server and shown in the current PDM window.
  virtual HRESULT PerformCreate(const CATListValCATUnicodeString& AttrNamesList,
                                const CATListPtrKDNAttributeValuesContainer& AttrValuesList);
  // The clipboard button: the clipboard object's values into the form; a
  // failure is shown and the dialog ends.
  void InsertAttributesFromClipboard(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNCreateClassAttrsDialog() override;

 private:
  CATDlgFrame* m_pButtonsFrame = nullptr;
};

#endif
