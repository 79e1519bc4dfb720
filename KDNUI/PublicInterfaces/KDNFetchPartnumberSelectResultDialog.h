#ifndef KDNFetchPartnumberSelectResultDialog_h
#define KDNFetchPartnumberSelectResultDialog_h
// The PDM server's part-number proposals for a product of CATIA's product
// structure, one row each: part number, nomenclature, description and the
// server's information text (the PDM class and the instance-name flag in
// hidden columns; a column whose values are all empty is hidden). The first
// row is selected. OK, or a double click on a row, writes the selected row
// into the product (SetSelectedValues) and shows the information list;
// Cancel, Close and the window's close box discard the information list and
// give the product back the PDM node type it had before the fetch; Apply,
// where the creator asked for it (style 0x8000000, manual input allowed),
// replaces the dialog by the manual-input dialog. OK is insensitive while
// the list has no row.
//
// The widths of the four visible columns follow their longest value, or the
// title when that is longer, never beyond the schema settings
// "FetchPnMaxPnWidth", "FetchPnMaxNomWidth" (unbounded by default),
// "FetchPnMaxDescWidth" and "FetchPnMaxInfoWidth" (80 by default).
//
// SetSelectedValues writes the values into a product: it checks everything
// it needs (the product, its reference's properties, a part number of the
// characters the system can use: "PartNumberNotSupported_1192") before the
// first write, records the PDM objects the product came from, sets the
// non-empty part number, nomenclature and description, renames the
// product's instances after them (KDNFetchPartnumberCmd) and sets the PDM
// node type (the current one again when the type is empty). Only what it
// changes is marked modified.
//
// Made with new by the type dialog (or the fetch-nomenclature command, for
// its variant), which calls Build and keeps no pointer; it ends itself.
//
// Texts: the catalogue "KDNFetchPartnumberSelectResultDialog", the column
// titles of the part number and the nomenclature from the schema's
// catalogue ("NLS_item_number", "NLS_name").
//
// Main (dialog) thread only.

#include "CATListOfCATUnicodeString.h"
#include "KDNDialog.h"
#include "KDNIPsnNode.h"

class CATDlgMultiList;

class KDNFetchPartnumberSelectResultDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // The product and the six parallel lists of the proposals; the style
  // bits are added to the dialog's own (0x240201).
  KDNFetchPartnumberSelectResultDialog(const KDNIPsnNode_var& spPsnNodeOnSelection,
                                       const CATListValCATUnicodeString& Partnumbers,
                                       const CATListValCATUnicodeString& Descriptions,
                                       const CATListValCATUnicodeString& Types,
                                       const CATListValCATUnicodeString& Nomenclatures,
                                       const CATListValCATUnicodeString& UseNomenclatureForInstanceNames,
                                       const CATListValCATUnicodeString& Infos, CATDlgStyle iStyle);

  // The PDM node type the product gets back when the user cancels (also
  // from the manual-input dialog); empty: the product keeps its type.
  void SetPdmNodeTypeToRestore(const CATUnicodeString& usPdmNodeType) { m_usPdmNodeTypeToRestore = usPdmNodeType; }

  // Checks the lists, fills the list widget, sets the callbacks and shows
  // the dialog; a failure is shown and the dialog ends unshown.
  void Build();

  void OnOk(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnCancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnApply(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  // Writes the values into the product (see above).
  static HRESULT SetSelectedValues(const KDNIPsnNode_var& spPsnNodeOnSelection, const CATUnicodeString& usPartnumber,
                                   const CATUnicodeString& usNomenclature, const CATUnicodeString& usDescription,
                                   const CATUnicodeString& usType, const unsigned char& bUseNomenclatureForInstanceName);
  // Sets the PDM node type the product had before the fetch again (none:
  // nothing); a failure is only traced.
  static void RestorePdmNodeType(const KDNIPsnNode_var& spPsnNodeOnSelection, const CATUnicodeString& usPdmNodeType);

  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNFetchPartnumberSelectResultDialog() override;

 private:
  HRESULT BuildList();
  HRESULT ApplySelectedRow();

  KDNIPsnNode_var m_spPsnNodeOnSelection;
  CATListValCATUnicodeString m_Partnumbers;
  CATListValCATUnicodeString m_Descriptions;
  CATListValCATUnicodeString m_Types;
  CATListValCATUnicodeString m_Nomenclatures;
  CATListValCATUnicodeString m_UseNomenclatureForInstanceNames;
  CATListValCATUnicodeString m_Infos;
  CATDlgMultiList* m_pListOfResult = nullptr;
  CATUnicodeString m_usPdmNodeTypeToRestore;
};

#endif
