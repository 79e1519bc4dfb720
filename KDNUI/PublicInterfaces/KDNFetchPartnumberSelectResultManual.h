#ifndef KDNFetchPartnumberSelectResultManual_h
#define KDNFetchPartnumberSelectResultManual_h
// The part number, nomenclature and description of a product typed by hand,
// with a check button that makes the nomenclature the base of the instance
// names; the editors start with the product's values ("FetchPnInputWidth"
// characters wide, 30 by default), the check button as the schema's
// "FetchPnUseNomenclatureForInstanceName" says. OK writes the values into
// the product (KDNFetchPartnumberSelectResultDialog::SetSelectedValues) and
// shows the information list; Cancel, Close and the window's close box give
// the product back the PDM node type it had before the fetch and leave the
// information list as it is.
//
// Made with new by the Apply of the result dialog, which calls Build; it
// ends itself. Texts: the catalogue "KDNFetchPartnumberSelectResultManual".
//
// Main (dialog) thread only.

#include "KDNDialog.h"
#include "KDNIPsnNode.h"

class CATDlgCheckButton;
class CATDlgEditor;

class KDNFetchPartnumberSelectResultManual : public KDNDialog {
  CATDeclareClass;

 public:
  explicit KDNFetchPartnumberSelectResultManual(const KDNIPsnNode_var& spPsnNodeOnSelection);

  // See KDNFetchPartnumberSelectResultDialog::SetPdmNodeTypeToRestore.
  void SetPdmNodeTypeToRestore(const CATUnicodeString& usPdmNodeType) { m_usPdmNodeTypeToRestore = usPdmNodeType; }

  // Creates, fills and shows the dialog; a failure is shown and the dialog
  // ends unshown.
  void Build();

  void OnOk(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnCancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNFetchPartnumberSelectResultManual() override;

 private:
  HRESULT BuildWidgets();

  KDNIPsnNode_var m_spPsnNodeOnSelection;
  CATDlgEditor* m_pEditorPartNumber = nullptr;
  CATDlgEditor* m_pEditorNomenclature = nullptr;
  CATDlgEditor* m_pEditorDescription = nullptr;
  CATDlgCheckButton* m_pCBUseNomenclatureForInstanceName = nullptr;
  CATUnicodeString m_usPdmNodeTypeToRestore;
};

#endif
