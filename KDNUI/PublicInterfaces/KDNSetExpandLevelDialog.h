#ifndef KDNSetExpandLevelDialog_h
#define KDNSetExpandLevelDialog_h
// The dialog that asks for the number of levels of a multi-level expansion
// (the expand command opens it for a record whose level count is -1), built
// from the schema form "ExpandLevelsDialog" with its field "KdnExpandLevels".
// OK with a whole number from 0 to 50 in its plain decimal form (blanks
// around it are ignored; an empty field means 0, all levels) runs a new
// expand command by code on the nodes the dialog was opened for, with a copy
// of the record holding that level count and multi-level set exactly when
// the count is not 1; anything else ("+3", "03", "3x", "51", "-1") shows
// "EnterIntegerValue" and keeps the dialog open. Cancel expands nothing.

#include "CATListValCATBaseUnknown_var.h"
#include "KDNAttrsDialog.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNIRepNode.h"

class KDNSetExpandLevelDialog : public KDNAttrsDialog {
  CATDeclareClass;

 public:
  KDNSetExpandLevelDialog();

  CATString GetResourceFilename(int iLevel = 0) const override;
  // The node (or nodes) to expand and the record, copied. Always S_OK.
  HRESULT SetExpandData(const KDNIRepNode_var& spIRepNode, const CATListValCATBaseUnknown_var& RepNodes,
                        const KDNExpDlgRelExpandInfo& ExpandInfo);
  HRESULT PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                        const CATListPtrKDNAttributeValuesContainer& AttrValuesList, unsigned char* pbKeepDialog,
                        void* pReserved) override;

 protected:
  ~KDNSetExpandLevelDialog() override;

 private:
  KDNIRepNode_var m_spIRepNodeToExpand;
  CATListValCATBaseUnknown_var m_RepNodesToExpand;
  KDNExpDlgRelExpandInfo m_ExpandInfo;
};

#endif
