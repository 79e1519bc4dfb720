#ifndef KDNQueryForInsertDialog_h
#define KDNQueryForInsertDialog_h
// The query dialog of the insert and replace commands: the PDM search window
// (KDNQueryDialog) made with the command's name and style, which keeps
// whether a found object is to be inserted below the product selected in
// CATIA or is to replace the selected instance (SetInsertReplace). It is not
// the session's shared query dialog: it ends itself when the user closes it.
//
// A double click on a result line, or "OpenInNewPdmWindowButton", uses the
// one object chosen (UseSelectedStructure). The product selected in CATIA
// is looked up again then, never kept. After an insert the dialog stays open
// for further inserts unless the schema setting
// "InsertFromArasCloseAfterInsert" is "true"; after a replace it ends.
// While it exists it counts as a query-expand dialog, so that command
// clean-up leaves the session's PDM nodes alone.
//
// Made with new, built once (Build), shown by its creator. Main thread only.

#include "CATIProduct.h"
#include "KDNIPdmNode.h"
#include "KDNQueryDialog.h"

class CATDocument;
class KDNSchemaObject;

enum KDNInsertReplaceMode { KDN_INSERTREPLACE_INSERT = 1, KDN_INSERTREPLACE_REPLACE = 2 };

class KDNQueryForInsertDialog : public KDNQueryDialog {
  CATDeclareClass;

 public:
  KDNQueryForInsertDialog(const CATString& iName, CATDlgStyle iStyle);

  using KDNQueryDialog::Cancel;

  CATString GetResourceFilename(int iLevel = 0) const override;
  // The insert window: its own title, the classes a product structure can
  // take (in a session of parts the part classes, the select-part class
  // first; else the queryable CATIA file classes of products, parts, cgr,
  // V4 models and generic shapes), per class a load-with-links check
  // button; the search forms start from the superseding object when one is
  // set, and its class is the one shown. A failure is shown, the dialog ends
  // itself and the failure is returned.
  HRESULT Build() override;
  // One class: combo line, record, search form, result list and link check
  // button. The text width is not used.
  virtual HRESULT BuildQueryDialogWidgets(KDNSchemaObject* pSchemaObject, int iAttributeFrameHeight,
                                          int iAttributeFrameWidth, int iTextWidth, bool bIsFirst);
  // Hides the window and ends it.
  void Cancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData) override;

  // The result lists: 2 clears the selection, 4 (double click) uses the one
  // object of the selected lines; anything else does nothing.
  void SelectionProcess(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData) override;
  // Uses the one object of the selected lines (of all lines when none is
  // selected): expanded as needed, then inserted or replacing.
  void OnOpenInNewPdmWindow(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData) override;
  // Whatever the action (a new CATUnicodeString*, freed here), the selected
  // object is used.
  void OnContextMenuActionClicked(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  void SetInsertReplace(int iMode) { m_InsertReplace = iMode; }
  int GetInsertReplace() const { return m_InsertReplace; }
  // The PDM object that supersedes the instance to be replaced (null: none);
  // set before Build.
  void SetSupersedingPdmNode(const KDNIPdmNode_var& spIPdmNode) { m_spIPdmNodeOnSupersedingdNode = spIPdmNode; }

  // Puts the object of the tree node into the CATIA structure: insert starts
  // a load command (load-structure when the object offers "LoadStructure",
  // else open) in insert mode below the selected product, which runs once
  // control is back in CATIA; replace loads it in place of the selected
  // instance at once. A mode other than insert or replace loads nothing.
  HRESULT UseSelectedStructure(const KDNIRepNode_var& spIRepNode);
  // Starts the load that inserts the object of spIRepNode below spIProductOnParent: the structure load
  // where bLoadStructure is set, else the open command; it runs once control is back in CATIA and ends
  // itself.
  static HRESULT StartInsertLoad(const KDNIRepNode_var& spIRepNode, unsigned char bLoadStructure,
                                 const CATIProduct_var& spIProductOnParent);

 protected:
  ~KDNQueryForInsertDialog() override;

 private:
  // What a move aside changed, for the undo of a failed replace.
  struct KDNQfiMovedAside {
    CATUnicodeString usOldPartNumber;
    CATUnicodeString usOldStorageName;
    bool bOldFileExisted = false;
    unsigned int iOldFileSize = 0;
    long long OldFileTime = 0;
  };
  // Before a replace that would bring a second document of the same file or
  // part number: the instance's own document saved as "<name>_<n>.<ext>" in
  // the exchange folder (the first free n) and its product renamed
  // "<name>_<n>".
  static HRESULT MoveDocumentAside(CATDocument* pDoc, const CATIProduct_var& spIProduct, KDNQfiMovedAside* pMoved);
  // The replace: the move aside when needed, the load in place of the
  // instance, and on failure the part number, the document (never over a
  // file written meanwhile) and the links given back.
  HRESULT ReplaceSelectedInstance(const KDNIRepNode_var& spIRepNode, const CATIProduct_var& spIProductOnSelectedNode);

  // The combo line of the superseding object's class (0: none, or not
  // offered).
  int InitialClassLine() const;

  int m_InsertReplace = 0;
  KDNIPdmNode_var m_spIPdmNodeOnSupersedingdNode;
};

#endif
