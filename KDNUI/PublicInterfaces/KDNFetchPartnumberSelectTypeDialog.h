#ifndef KDNFetchPartnumberSelectTypeDialog_h
#define KDNFetchPartnumberSelectTypeDialog_h
// The first dialog of the fetch-part-number action on a product of CATIA's
// product structure: the user picks the part-number type, the PDM part
// class the product is to have. The list offers the part classes with the
// action "Create" that fit the product's document (with sub-parts for a
// CATProduct, without for a CATPart, all for any other), less those the
// class of the product's father forbids for new children; the row of the
// product's current PDM node type is selected, else the first. OK (or a
// double click) sets the class on the product, asks the PDM server for part
// numbers ("fetchPartnumber", with the product's father as the context and
// one sibling per other part number, the last child first) and then:
// - no proposal and no manual input allowed: the information list is shown;
// - one proposal and no manual input: it is written into the product at
//   once (KDNFetchPartnumberSelectResultDialog::SetSelectedValues);
// - otherwise the result dialog offers the proposals (with Apply for typed
//   values when the schema's "FetchPnAllowManualInput" is "true").
// When nothing is written (no proposal, a failure, and later a cancel of the
// result dialog) the product gets its former PDM node type back. Cancel and
// the close boxes discard the information list and change nothing. OK is
// insensitive while the list has no row.
//
// The answer is read in one pass over its elements; its "Count" is believed
// only as far as proposals are there.
//
// Made with new by the fetch-part-number command, which calls Build and
// keeps no pointer; it ends itself. Texts: the catalogue
// "KDNFetchPartnumberSelectTypeDialog", the column title from
// "KDNQueryDialog".
//
// Main (dialog) thread only.

#include "CATBaseUnknown.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDialog.h"
#include "KDNIPsnNode.h"

class CATDlgMultiList;

class KDNFetchPartnumberSelectTypeDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // The selected product (its KDNIPsnNode; none: Build reports it).
  explicit KDNFetchPartnumberSelectTypeDialog(const CATBaseUnknown_var& spSelectedNode);

  // Fills the list, sets the callbacks and shows the dialog; a failure is
  // shown and the dialog ends unshown.
  void Build();

  void OnOk(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnCancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  // The father of the product (null for a root or a father without product
  // data) and one sibling per part number other than the product's, the
  // last child first. Under a father the product must have a part number.
  static HRESULT GetFatherAndSiblings(const KDNIPsnNode_var& spPsnNode, KDNIPsnNode_var* pspPsnNodeOnFather,
                                      CATListValCATBaseUnknown_var* pSiblings);

  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNFetchPartnumberSelectTypeDialog() override;

 private:
  HRESULT BuildList();
  // The fetch of OK; *pbHandedOver tells whether a value was written or the
  // result dialog took over.
  HRESULT FetchAndApply(const CATUnicodeString& usFormerClass, unsigned char* pbHandedOver);

  KDNIPsnNode_var m_spPsnNodeOnSelection;
  CATDlgMultiList* m_pListOfTypes = nullptr;
};

#endif
