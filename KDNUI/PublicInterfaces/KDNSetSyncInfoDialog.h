#ifndef KDNSetSyncInfoDialog_h
#define KDNSetSyncInfoDialog_h
// The dialog in which the user attaches custom synchronisation information
// to a product loaded from PDM: a grid of integer values, one row per
// attribute ("Attribute1", "Attribute2", ...) with one or more value cells
// side by side. The number of rows and whether value columns may be added
// come from the schema (setSyncInfoDialog). OK reads the two rows as pairs
// column by column, which must be strictly ascending (out of order they are
// sorted on screen and must be confirmed again), writes them as
// <d ><a name="Attribute1" ><v>1</v>...</a>...</d> and hands that to the
// product (KDNIPsnNode::SetCustomSyncInfo) with its PDM node and the
// instance name of the second selected product. A product that already holds
// information is refused with a message. The add-values button replaces the
// dialog by one with one more cell per row, the typed texts copied. Main
// (dialog) thread only; the dialog ends by delayed destruction.

#include "CATIProduct.h"
#include "KDNDialog.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNMultiValueStrAttr.h"

class CATDlgPushButton;

class KDNSetSyncInfoDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // On the application window, with no rows until Build.
  KDNSetSyncInfoDialog();

  // The product loaded from PDM, its part relation, part and file nodes, and
  // the second (new) product. Always succeeds.
  HRESULT SetSelectedNodeInformation(const CATIProduct_var& spIProductOnPsnNode,
                                     const KDNIPdmRelNode_var& spIPdmRelNodeOnPartRel,
                                     const KDNIPdmObjNode_var& spIPdmObjNodeOnPartObj,
                                     const KDNIPdmObjNode_var& spIPdmObjNodeOnFileObj,
                                     const CATIProduct_var& spIProductOnPsnNode2);
  // Without rows (or with none): one cell per row. With the rows of another
  // instance of this dialog: one cell more than its first row has, their
  // texts copied into the first cells. A failure of the layout is shown and
  // the dialog ends; a failure to copy the texts is only returned.
  HRESULT Build(const CATListPtrKDNMultiValueStrAttr* pAttrValuesList = nullptr);
  // The dialog text: <d > with one <a name="..." > per row.
  HRESULT ToXml(CATUnicodeString* pusXmlString) const;

  // A product that already holds synchronisation information keeps it: the
  // information list says so and *pbRefused is TRUE.
  static HRESULT RefuseIfAlreadySet(const CATIProduct_var& spIProduct, CATBoolean* pbRefused);

  // The attribute rows, in row order (the dialog's).
  const CATListPtrKDNMultiValueStrAttr& GetRows() const { return m_MultiValueStrAttrPtrList; }

  CATString GetResourceFilename(int iLevel = 0) const override;

  void OnOk(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnClose(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnAddValues(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

 protected:
  ~KDNSetSyncInfoDialog() override;

 private:
  HRESULT Build(int iNumberOfValues);
  HRESULT CreateMultiValueAttributeWidgetAtIndex(int iIndex, int iNumberOfValues);
  HRESULT CopyValues(const CATListPtrKDNMultiValueStrAttr* pAttrValuesList);
  // The columns of the two rows as pairs of cells, left to right, each cell
  // read as an integer (the first that is none stops with its message).
  HRESULT GetColumnsOfSizeTwo(CATListValKDNPairOfKdnDlgEdtCntrPtr* pListOfPairs) const;
  // The values of the pairs in column order, checked: strictly ascending,
  // else sorted into the cells and the information message returned.
  HRESULT CheckAndUpdateIfNecessary(const CATListValKDNPairOfKdnDlgEdtCntrPtr& ListOfPairs);
  HRESULT Apply();

  CATDlgPushButton* m_pAddValuesPushButton = nullptr;
  CATIProduct_var m_spIProductOnPsnNode;
  KDNIPdmRelNode_var m_spIPdmRelNodeOnPartRel;
  KDNIPdmObjNode_var m_spIPdmObjNodeOnPartObj;
  KDNIPdmObjNode_var m_spIPdmObjNodeOnFileObj;
  CATIProduct_var m_spIProductOnPsnNode2;
  CATListPtrKDNMultiValueStrAttr m_MultiValueStrAttrPtrList;
  int m_LastAttrIndex = 0;
};

#endif
