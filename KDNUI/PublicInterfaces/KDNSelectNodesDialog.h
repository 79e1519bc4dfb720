#ifndef KDNSelectNodesDialog_h
#define KDNSelectNodesDialog_h
// The select-nodes dialog: selects, in a PDM window, the object nodes below
// a root that fit a filter entered in the schema form "SelectChildNodes".
// The filter is either a part-number prefix (the field
// "KdnPartNumberPrefixForNodeSelection", apostrophes and then "*" stripped at
// both ends; the CATIA part number must begin with it, letter case counts),
// or, with an empty prefix, the other filled fields combined by the form's
// "BooleanCondition" radio choice ("and": every field's attribute present on
// the node and fitting; "or": at least one; a form without a readable
// choice counts as "and"). A value fits a node's attribute
// text when it equals it, or through "*" at its start, at its end and at
// most once inside ("*" alone fits every text); a value with more "*"
// inside is refused with a message. Only the nodes the window's tree holds
// now are searched (nothing is expanded); relation nodes and the root are
// never selected. The fitting nodes become the window's selection and are
// recorded on the root; no fit empties the selection.
//
// Opened by the select-nodes command; lives on by itself until an OK
// succeeds or the user cancels. Main (dialog) thread only.

#include "CATListValCATBaseUnknown_var.h"
#include "KDNAttrsDialog.h"
#include "KDNIRepNode.h"

class CATHashTabKDNHashTableStringValue;

class KDNSelectNodesDialog : public KDNAttrsDialog {
  CATDeclareClass;

 public:
  KDNSelectNodesDialog();

  CATString GetResourceFilename(int iLevel = 0) const override;
  // The tree node below which nodes are selected. Always S_OK.
  HRESULT SetRootRepNode(const KDNIRepNode_var& spIRepNodeOnRoot);
  HRESULT PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                        const CATListPtrKDNAttributeValuesContainer& AttrValuesList, unsigned char* pbKeepDialog,
                        void* pReserved) override;

  // ---- the matching rules (also used by the tests) ----
  // The condition values of the form's radio choice.
  static const int ConditionAnd = 1;
  static const int ConditionOr = 2;
  // The prefix from the entered values: the last "KdnPartNumberPrefixForNodeSelection"
  // entry, apostrophes and then "*" stripped at both ends.
  static CATUnicodeString GetPartNumberPrefixValue(const CATListValCATUnicodeString& AttrNamesList,
                                                   const CATListPtrKDNAttributeValuesContainer& AttrValuesList);
  // Whether the node text fits the filter value (see above). A value with
  // two or more "*" inside gives the information
  // "AllowedWildcardsForSelectNodes_1247" (unless it equals the text).
  static HRESULT AttributeValueFits(const CATUnicodeString& usFilterAttrVal, const CATUnicodeString& usValue,
                                    unsigned char* pbAttributeValueFits);
  // The filter's value split at its wildcards: leading and trailing "*"
  // flags (only set), the text before the inner "*" (all of it without one)
  // and the text after it.
  static HRESULT GetFilterStringInformation(const CATUnicodeString& usFilterString, unsigned char* pbWildcardAtBeginning,
                                            unsigned char* pbWildcardAtEnd, CATUnicodeString* pusStrippedFilterString1,
                                            CATUnicodeString* pusStrippedFilterString2);
  // Where a search text lies in a value: forward (mode 1) its first, backward
  // (mode 2) its last occurrence; positions count from 0, the found start is
  // -1 when absent. An empty search text is an internal error.
  static HRESULT GetSearchIndices(const CATUnicodeString& usValue, const CATUnicodeString& usSearchText, int iMode,
                                  int* pValueStartIndex, int* pValueEndIndex, int* pFoundSubStrStartIndex,
                                  int* pFoundSubStrEndIndex);
  // Whether the node's attributes fit the filter table (field name to
  // filter value) under the condition.
  static HRESULT NodeAttributesFit(const CATHashTabKDNHashTableStringValue* pAttrValsHt, int iBoolCond,
                                   const KDNIRepNode_var& spIRepNode, unsigned char* pbNodeAttributesFit);

 protected:
  ~KDNSelectNodesDialog() override;

 private:
  HRESULT GetChildObjRepNodes(CATListValCATBaseUnknown_var* pChildObjRepNodes);
  HRESULT GetNodesWithPartNumberPrefix(const CATUnicodeString& usPrefix, const CATListValCATBaseUnknown_var& Candidates,
                                       CATListValCATBaseUnknown_var* pObjRepNodesWithPartNumberPrefix);
  HRESULT GetAttrValHashtable(CATHashTabKDNHashTableStringValue* pAttrValsHt);
  HRESULT GetBooleanConditionRadioButtonValue(int* pBoolCond);
  HRESULT GetNodesWithFittingAttributeValues(const CATHashTabKDNHashTableStringValue* pAttrValsHt, int iBoolCond,
                                             const CATListValCATBaseUnknown_var& Candidates,
                                             CATListValCATBaseUnknown_var* pFittingObjRepNodes);
  HRESULT SetRepNodesAsSelected(const CATListValCATBaseUnknown_var& RepNodes);

  KDNIRepNode_var m_spIRepNodeOnRoot;
};

#endif
