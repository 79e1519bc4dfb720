#ifndef KDNUseBomPosFor2DProdDialog_h
#define KDNUseBomPosFor2DProdDialog_h
// The direct child instances of one 2D CATProduct, each with whether its
// position is that of the BOM instance its PDM relation names, and a button
// that moves the selected instances to their BOM positions. The BOM
// instances of all rows are fetched with one request. A row whose positions
// cannot be read shows that nothing is known about its BOM instance, and the
// information list says which attribute was missing.
//
// The use-BOM-positions command makes it, hands over the product and its
// PDM file object and builds it; the dialog then lives by itself until OK,
// Cancel, Close or the close box end it. OK applies nothing.
//
// Texts: the catalogue "KDNUI".
//
// Main (dialog) thread only.

#include "CATIProduct.h"
#include "CATListValKDNBomInstInfo.h"
#include "CATUnicodeString.h"
#include "KDNDialog.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"

class CATDlgMultiList;
class CATDlgPushButton;

class KDNUseBomPosFor2DProdDialog : public KDNDialog {
  CATDeclareClass;

 public:
  KDNUseBomPosFor2DProdDialog();

  // The 2D product and its PDM file object; null ones fail.
  HRESULT SetData(const CATIProduct_var& spIProduct, const KDNIPdmObjNode_var& spIPdmObjNode);
  // The table filled and the dialog shown; a failure is shown and ends the
  // dialog.
  void Build();
  // One record per direct child of the product, the BOM instances of all of
  // them fetched with one request.
  HRESULT GetCorrespondingPdmItems(const CATIProduct_var& spIProductOnParent,
                                   CATListValKDNBomInstInfo* pListOfBomInstInfo);
  HRESULT AddRowToTable(const KDNBomInstInfo& BomInstInfo);
  // Moves one instance to its BOM instance's position.
  HRESULT ProcessInstanceRelation(const KDNBomInstInfo& BomInstInfo);

  void OnUseBom(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnOk(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnClose(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNUseBomPosFor2DProdDialog() override;

 private:
  HRESULT BuildTable();

  CATDlgMultiList* m_pDlgMultiList = nullptr;
  CATDlgPushButton* m_pUseBomPushButton = nullptr;
  CATIProduct_var m_spIProduct;
  KDNIPdmObjNode_var m_spIPdmObjNode;
  CATListValKDNBomInstInfo m_ListOfBomInstInfo;
  const int m_iInstanceColumn = 0;
  const int m_iStateColumn = 1;
  CATUnicodeString m_usUseBom = "UseBOM";
  CATUnicodeString m_usNotSameBom = "NotSameBOM";
  CATUnicodeString m_usNoInfoAboutBomInstance = "NoInfoAboutBomInstance";
  CATUnicodeString m_usInst2DProdRelIdAttrName;
  CATUnicodeString m_usCadInstTrafoAttrName;
  CATUnicodeString m_usBomInstTrafoAttrName;
};

#endif
