#ifndef KDNCreateDialog_h
#define KDNCreateDialog_h
// The first dialog of the create command: the PDM classes the schema lets
// the user create (its objects with the action "Create"), one row each under
// its display text. OK (or a double click on a row) opens the class-attributes
// dialog for the chosen class with the class's "Create" form (or the form
// the server supplies for it) and ends this dialog; Cancel and closing end
// it without creating anything.
//
// Plain (no parent product) or in the context of a product selected in
// CATIA's product tree: there only the PDM classes of CATPart and CATProduct
// documents are offered unless the schema setting "ContextCreateParts" is
// "true", and with "ContextCreateOnNewNodes" "true" a non-BOM parent is
// refused in BOM mode. A part class is made as the CATIA document that
// carries it ("CreatePartsWithCadFile", in context "ContextCreateParts"):
// the dialog of the CATPart or CATProduct class opens, told the part class
// and its template data source, and, in context, the selected product to
// insert the new document below. OK is insensitive while no row is offered.
//
// Made with new by the create command, which builds and shows it and keeps
// no pointer; it ends itself. Main (dialog) thread only.

#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNDialog.h"
#include "KDNIInfoNode.h"

class CATDlgFrame;
class CATDlgSelectorList;
class KDNSchema;

class KDNCreateDialog : public KDNDialog {
 public:
  KDNCreateDialog(const CATIProduct_var& spIProductOnParent, KDNIPdmUpdCtx_var spIPdmUpdCtx);

  // The widgets, the class list and the callbacks; a failure is shown and
  // the dialog ends.
  void Build();

  // OK: the class-attributes dialog of the selected class.
  virtual void BuildCreateClassAttributesDialog(CATCommand* iSender, CATNotification* iNotification,
                                                CATCommandClientData iData);
  // A double click on a row: as OK.
  virtual void OnActivation(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // Cancel, Close, the window's close box: the dialog ends. (The command's
  // own Cancel stays as it is.)
  using KDNDialog::Cancel;
  virtual void Cancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // OK is sensitive with exactly one row selected.
  virtual void OnListSelection(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  // In BOM mode a parent product must be a BOM node: otherwise the
  // information "CreateInContextNotPossibleForNonBom". A null product or one
  // without product node: "NoInterfaceERR_1002".
  HRESULT CheckContextCreateOnNewNodes(const CATBaseUnknown_var& spIProduct);
  // A part class is made as the PDM class of its CATIA document (CATProduct
  // for a part with sub-parts, else CATPart): the class replaced and an
  // information node naming the part class and the template data sources.
  // Any other class stays, without node.
  HRESULT GetTemplateFileInfoForCreate(CATUnicodeString* pusSchemaObjectClassName, KDNIInfoNode_var* pspIInfoNode);

  CATString GetResourceFilename(int iLevel = 0) const override;

  // The internal class names of the rows, in row order.
  const CATListValCATUnicodeString& GetListOfClassNames() const { return m_usListOfClassNames; }

 protected:
  ~KDNCreateDialog() override;

  // The widgets, the class list and the callbacks. With bPartClassesOnly
  // only the schema's part classes are offered (checked before anything
  // else); the classes frame is titled from the catalogue pcTitleCatalogue,
  // which also names the dialog in the trace.
  HRESULT BuildList(bool bPartClassesOnly = false, const char* pcTitleCatalogue = "KDNCreateDialog");
  // The internal class name of the one selected row; false unless exactly
  // one row is selected.
  bool GetSelectedClassName(CATUnicodeString* pusClassName) const;

 private:
  void OpenClassAttributesDialog();

  KDNSchema* m_pSchema = nullptr;
  CATListValCATUnicodeString m_usListOfClassNames;
  CATDlgFrame* m_pMainFrame = nullptr;
  CATDlgFrame* m_pClassesFrame = nullptr;
  CATDlgSelectorList* m_pCreateList = nullptr;
  CATIProduct_var m_spIProductOnParent;
};

#endif
