#ifndef KDNListDialogCheckBoxSetting_h
#define KDNListDialogCheckBoxSetting_h
// One line of the product-node list dialog (KDNPsnNodeListDialog): its
// product, its label, the server's control values for it and its three
// check buttons. The buttons are widgets of the dialog: a line only points
// to them and never destroys them. A copy shares the handles and the button
// pointers and copies the label. Two lines are equal when their node check
// buttons are the same widget.
//
// Main (dialog) thread only.

#include "CATUnicodeString.h"
#include "KDNINodeAttributes.h"
#include "KDNIPsnNode.h"

class CATDlgCheckButton;

class KDNListDialogCheckBoxSetting {
 public:
  KDNListDialogCheckBoxSetting(const KDNIPsnNode_var& spIPsnNode, const CATUnicodeString& usString,
                               const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObj,
                               CATDlgCheckButton* pPsnNodeDlgCheckButton, CATDlgCheckButton* pIncludePrtDlgCheckButton,
                               CATDlgCheckButton* pIncludeDrwDlgCheckButton);
  KDNListDialogCheckBoxSetting(const KDNListDialogCheckBoxSetting&) = default;
  KDNListDialogCheckBoxSetting& operator=(const KDNListDialogCheckBoxSetting&) = default;
  ~KDNListDialogCheckBoxSetting();

  // The same node check button.
  bool operator==(const KDNListDialogCheckBoxSetting& iOther) const {
    return m_pPsnNodeDlgCheckButton == iOther.m_pPsnNodeDlgCheckButton;
  }
  bool operator!=(const KDNListDialogCheckBoxSetting& iOther) const { return !(*this == iOther); }

  // The node button's state, and each given include output true when its
  // button exists and is checked. ("pbIsChecked != NULL",
  // "m_pPsnNodeDlgCheckButton != NULL")
  HRESULT IsChecked(unsigned char* pbIsChecked, unsigned char* pbIncludePrt, unsigned char* pbIncludeDrw) const;
  const KDNIPsnNode_var& GetPsnNode() const { return m_spIPsnNode; }
  const CATUnicodeString& GetString() const { return m_usString; }
  // The node, include-part and include-drawing buttons (the last two null
  // without their column); each output may be null.
  void GetCheckButtons(CATDlgCheckButton** ppPsnNodeDlgCheckButton, CATDlgCheckButton** ppIncludePrtDlgCheckButton,
                       CATDlgCheckButton** ppIncludeDrwDlgCheckButton) const;
  // True unless the control values say "false" for the attribute.
  bool DuplicatePartAllowed() const;
  bool DuplicateDrawingAllowed() const;
  // The control values say "true" for "ForceDuplicate".
  bool ForceDuplicate() const;

 private:
  bool CtrlValueIs(const char* pcAttribute, const char* pcValue) const;

  KDNIPsnNode_var m_spIPsnNode;
  CATUnicodeString m_usString;
  KDNINodeAttributes_var m_spINodeAttributesOnCtrlAttrValueObj;
  CATDlgCheckButton* m_pPsnNodeDlgCheckButton;
  CATDlgCheckButton* m_pIncludePrtDlgCheckButton;
  CATDlgCheckButton* m_pIncludeDrwDlgCheckButton;
};

#endif
