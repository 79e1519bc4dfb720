// The select-nodes dialog: the nodes below the root that fit the prefix or
// the attribute filter become the PDM window's selection.

#include "KDNSelectNodesDialog.h"

#include "CATCSO.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATListPtrKDNDialogElementContainer.h"
#include "CATMsgCatalog.h"
#include "CATPathElement.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNHashTableNodeAttributePtrValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNMessageUtil.h"
#include "KDNNodeAttr.h"
#include "KDNQueryDialog.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

// Selects, in the root's window, the nodes below the root that match what the user typed.
// SetRootRepNode must come first, since both collecting the candidates and setting the selection
// need the root. PerformAction then gathers the child nodes that stand for PDM objects and filters
// them one of two ways: by part number prefix when one is given, else by a table of attribute
// values joined by "and" or "or". Attribute values may hold stars as wildcards, which
// GetFilterStringInformation takes apart and AttributeValueFits compares. The selection is
// replaced only as the last step, so a failure while filtering leaves the old one in place.
CATImplementClass(KDNSelectNodesDialog, Implementation, CATDlgDialog, CATNull);

namespace {

const CATDlgStyle s_SelectNodesDialogStyle = 0x8040201;
// The form's own prefix field is found by this name, while the condition's radio buttons are found
// by the tag below.
const char* const s_SelectNodesPrefixField = "KdnPartNumberPrefixForNodeSelection";
const char* const s_SelectNodesConditionTag = "BooleanCondition";

// The text without every repetition of the character at both ends.
CATUnicodeString SelectNodesStripped(const CATUnicodeString& usText, char cChar) {
  // Only the ends are touched: "**AB*C*" stripped of stars gives "AB*C".
  return usText.Strip(CATUnicodeString::CATStripModeBoth, CATUnicodeChar(cChar));
}

// Owns the filter table of one OK action: its values are deleted with it.
class SelectNodesFilterTable {
 public:
  SelectNodesFilterTable()
      : m_Table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, s_iSelectNodesFilterTableSize) {}
  // The destructor frees the entries on each way out of PerformAction, including the early returns
  // of the check macros. It has no way to return a failure, so the error is dropped.
  ~SelectNodesFilterTable() { KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&m_Table, TRUE)); }
  // A copy would delete the same entries a second time.
  SelectNodesFilterTable(const SelectNodesFilterTable&) = delete;
  SelectNodesFilterTable& operator=(const SelectNodesFilterTable&) = delete;
  CATHashTabKDNHashTableStringValue* Get() { return &m_Table; }

 private:
  static const int s_iSelectNodesFilterTableSize = 100;
  CATHashTabKDNHashTableStringValue m_Table;
};

}  // namespace

KDNSelectNodesDialog::KDNSelectNodesDialog()
    : KDNAttrsDialog("KDNSelectNodesDialog", KDNIPdmUpdCtx_var(), s_SelectNodesDialogStyle) {
  SetTitle(CATMsgCatalog::BuildMessage("KDNUI", "KDNUI.SelectNodesDialogTitle", nullptr, 0, ""));
}

KDNSelectNodesDialog::~KDNSelectNodesDialog() { m_spIRepNodeOnRoot = NULL_var; }

// The first two levels are this class and KDNAttrsDialog; from level 2 on CATDlgDialog is asked,
// with level 2 becoming its level 0.
CATString KDNSelectNodesDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNSelectNodesDialog";
  if (iLevel == 1) return "KDNAttrsDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

// A null root is accepted here and only makes the later OK action fail, at the root check in
// GetChildObjRepNodes.
HRESULT KDNSelectNodesDialog::SetRootRepNode(const KDNIRepNode_var& spIRepNodeOnRoot) {
  KDN_DEBUG_SCOPE("KDNSelectNodesDialog::SetRootRepNode");
  m_spIRepNodeOnRoot = spIRepNodeOnRoot;
  KDN_TRACE("root '", KDNTraceUtil::GetNodeString(m_spIRepNodeOnRoot), "'");
  KDN_RETURN_OK;
}

// Runs the whole OK action. The name and value lists are parallel, one value container for each
// name. pbKeepDialog must be given but is not written, so the caller's value stands.
HRESULT KDNSelectNodesDialog::PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                                            const CATListPtrKDNAttributeValuesContainer& AttrValuesList,
                                            unsigned char* pbKeepDialog, void*) {
  KDN_DEBUG_SCOPE("KDNSelectNodesDialog::PerformAction");
  KDN_CHECK_ASSERT(AttrNamesList.Size() == AttrValuesList.Size());
  KDN_CHECK_ASSERT(pbKeepDialog != NULL);
  HRESULT hr = AddDlgAttrValsToUsedAttrValInfo(AttrNamesList, AttrValuesList);
  KDN_CHECK_HR(hr, "AddDlgAttrValsToUsedAttrValInfo");
  // The query dialog, made now when there is none, takes over the values
  // remembered.
  KDNQueryDialog* pQueryDialog = nullptr;
  hr = KDNUserInterfaceUtil::GetQueryDialogPtr(&pQueryDialog, TRUE);
  if (SUCCEEDED(hr) && pQueryDialog) hr = pQueryDialog->UpdateDlgAttrs();
  // The query dialog is a side effect: when it cannot be updated the selection still goes ahead,
  // and the error is cleared so that it is not taken for that of a later step.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "query dialog UpdateDlgAttrs");
    CATError::CATCleanLastError();
  }

  CATListValCATBaseUnknown_var Candidates;
  KDN_CHECK_HR(GetChildObjRepNodes(&Candidates), "GetChildObjRepNodes");
  const CATUnicodeString usPrefix = GetPartNumberPrefixValue(AttrNamesList, AttrValuesList);
  CATListValCATBaseUnknown_var Fitting;
  // A prefix wins outright: the attribute values and the condition are then not read. A field
  // holding only quotes or stars strips down to nothing and leads on to the attribute filter.
  if (usPrefix.GetLengthInChar() > 0) {
    KDN_CHECK_HR(GetNodesWithPartNumberPrefix(usPrefix, Candidates, &Fitting), "GetNodesWithPartNumberPrefix");
    KDN_CHECK_HR(SetRepNodesAsSelected(Fitting), "SetRepNodesAsSelected");
    KDN_RETURN_OK;
  }

  SelectNodesFilterTable AttrValsHt;
  KDN_CHECK_HR(GetAttrValHashtable(AttrValsHt.Get()), "GetAttrValHashtable");
  int iBoolCond = 0;
  hr = GetBooleanConditionRadioButtonValue(&iBoolCond);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "GetBooleanConditionRadioButtonValue");
    CATError::CATCleanLastError();
    // A form that offers no readable choice selects the nodes that fit every
    // value.
    iBoolCond = ConditionAnd;
  }
  KDN_CHECK_HR(GetNodesWithFittingAttributeValues(AttrValsHt.Get(), iBoolCond, Candidates, &Fitting),
               "GetNodesWithFittingAttributeValues");
  KDN_CHECK_HR(SetRepNodesAsSelected(Fitting), "SetRepNodesAsSelected");
  KDN_RETURN_OK;
}

// One child that is no KDNIRepNode, or whose kind cannot be asked, fails the whole call rather
// than being left out. The output list is emptied first, so what it held before does not matter.
HRESULT KDNSelectNodesDialog::GetChildObjRepNodes(CATListValCATBaseUnknown_var* pChildObjRepNodes) {
  KDN_DEBUG_SCOPE("KDNSelectNodesDialog::GetChildObjRepNodes");
  KDN_CHECK_ASSERT(pChildObjRepNodes != NULL);
  pChildObjRepNodes->RemoveAll();
  KDN_CHECK_VAR(m_spIRepNodeOnRoot);
  CATListValCATBaseUnknown_var All;
  KDN_CHECK_HR(m_spIRepNodeOnRoot->GetAllChildren(&All, FALSE), "m_spIRepNodeOnRoot->GetAllChildren");
  for (int i = 1; i <= All.Size(); i++) {
    KDNIRepNode_var spIRepNode(All[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATBoolean bObject = FALSE;
    KDN_CHECK_HR(spIRepNode->RepresentsPdmObjNode(&bObject), "spIRepNode->RepresentsPdmObjNode");
    if (bObject) pChildObjRepNodes->Append(All[i]);
  }
  KDN_RETURN_OK;
}

// The loop does not stop at the first hit, so with several fields of this name the last one that
// has a value container decides. A value that cannot be read is traced and does not fail the
// action.
CATUnicodeString KDNSelectNodesDialog::GetPartNumberPrefixValue(
    const CATListValCATUnicodeString& AttrNamesList, const CATListPtrKDNAttributeValuesContainer& AttrValuesList) {
  KDN_DEBUG_SCOPE("KDNSelectNodesDialog::GetPartNumberPrefixValue");
  CATUnicodeString usValue;
  bool bFound = false;
  for (int i = 1; i <= AttrNamesList.Size() && i <= AttrValuesList.Size(); i++) {
    if (AttrNamesList[i] != s_SelectNodesPrefixField || !AttrValuesList[i]) continue;
    bFound = true;
    usValue = "";
    const HRESULT hr = AttrValuesList[i]->GetAttributeValue(&usValue);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "GetAttributeValue");
      CATError::CATCleanLastError();
    }
  }
  if (!bFound) KDN_TRACE("did not find attribute '", s_SelectNodesPrefixField, "'");
  // Quotes go first because they may enclose the stars: "'AB*'" becomes "AB*" and then "AB". The
  // other way round the closing quote would shield the star. A star between other characters stays
  // in the prefix.
  return SelectNodesStripped(SelectNodesStripped(usValue, '\''), '*');
}

HRESULT KDNSelectNodesDialog::GetNodesWithPartNumberPrefix(const CATUnicodeString& usPrefix,
                                                           const CATListValCATBaseUnknown_var& Candidates,
                                                           CATListValCATBaseUnknown_var* pObjRepNodesWithPartNumberPrefix) {
  KDN_DEBUG_SCOPE("KDNSelectNodesDialog::GetNodesWithPartNumberPrefix");
  KDN_CHECK_ASSERT(pObjRepNodesWithPartNumberPrefix != NULL);
  pObjRepNodesWithPartNumberPrefix->RemoveAll();
  for (int i = 1; i <= Candidates.Size(); i++) {
    KDNIRepNode_var spIRepNode(Candidates[i]);
    KDN_CHECK_VAR(spIRepNode);
    KDNIPdmNode_var spIPdmNode;
    KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNode, FALSE, NULL), "spIRepNode->GetPdmNode");
    CATUnicodeString usPartNumber;
    const HRESULT hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPartNumber, FALSE, TRUE);
    if (FAILED(hr)) {
      // A node without part number (a plain failure) never fits; any other
      // failure ends the search.
      CATError* pError = CATError::CATGetLastError(hr);
      if (pError) {
        // The reference is given up before the check below, because that check leaves the method.
        pError->Release();
        KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      }
      continue;
    }
    // Position 0 means that the part number starts with the prefix: "AB" is found at 0 in "AB-12"
    // and fits, but at 2 in "X-AB" and does not.
    if (usPartNumber.SearchSubString(usPrefix, 0) == 0) pObjRepNodesWithPartNumberPrefix->Append(Candidates[i]);
  }
  KDN_RETURN_OK;
}

// Builds the filter with the field's name as key and its text as value. NodeAttributesFit looks
// these keys up in the attribute table of each node, so the field names have to be the attribute
// names used there.
HRESULT KDNSelectNodesDialog::GetAttrValHashtable(CATHashTabKDNHashTableStringValue* pAttrValsHt) {
  KDN_DEBUG_SCOPE("KDNSelectNodesDialog::GetAttrValHashtable");
  KDN_CHECK_ASSERT(pAttrValsHt != NULL);
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  CATListPtrKDNDialogElementContainer Fields;
  // The call asks for this flag, but it is not looked at afterwards: unfilled required fields do
  // not stop a selection.
  unsigned char bRequiredAttrsFilled = TRUE;
  KDN_CHECK_HR(m_pFormAttrListCont->GetNonNullAttributes(&Fields, &bRequiredAttrsFilled), "GetNonNullAttributes");
  for (int i = 1; i <= Fields.Size(); i++) {
    KDNDialogElementContainer* pField = Fields[i];
    KDN_CHECK_ASSERT(pField != NULL);
    // The radio buttons say how to join the values and are no value themselves; as an entry they
    // would be looked up on each node like an attribute.
    if (pField->GetKdnAttrInfo() == s_SelectNodesConditionTag) {
      KDN_TRACE("not adding attribute '", pField->GetName(), "'");
      continue;
    }
    CATUnicodeString usValue;
    if (pField->IsSingleValue()) {
      usValue = pField->GetValue();
    } else if (pField->IsValueSet()) {
      // The values are joined without a separator, "A" and "B" giving "AB". The node's side is
      // turned into text with KDN_TO_STRING_NO_SEPARATOR, and the two must stay in step to be
      // comparable.
      const CATListValCATUnicodeString& Values = pField->GetValueSet();
      for (int v = 1; v <= Values.Size(); v++) usValue.Append(Values[v]);
    }
    // A field of another kind, or one whose values join to nothing,
    // filters on nothing.
    if (usValue.GetLengthInChar() == 0) {
      KDN_TRACE("no filter value for '", pField->GetName(), "'");
      continue;
    }
    KDNHashTableStringValue* pEntry = new KDNHashTableStringValue(pField->GetName(), usValue);
    const HRESULT hr = KDNHashTableUtil::Insert(pEntry, pAttrValsHt, TRUE, FALSE);
    // The table owns an entry only once it is inserted; one it refused is deleted here, before the
    // check returns.
    if (FAILED(hr)) {
      delete pEntry;
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    }
  }
  KDN_RETURN_OK;
}

// Fails when no field carries the tag, when that field is not made of radio buttons, or when its
// value is neither "and" nor "or"; PerformAction then falls back to ConditionAnd. The output
// starts at 0 to mean "not recognised", which works only as long as neither condition constant is
// 0.
HRESULT KDNSelectNodesDialog::GetBooleanConditionRadioButtonValue(int* pBoolCond) {
  KDN_DEBUG_SCOPE("KDNSelectNodesDialog::GetBooleanConditionRadioButtonValue");
  KDN_CHECK_ASSERT(pBoolCond != NULL);
  *pBoolCond = 0;
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  // The first field tagged as the condition (the program's own fields, such
  // as the prefix, are no schema attributes: a search by schema attribute
  // would stop at them).
  CATListPtrKDNDialogElementContainer Fields;
  KDN_CHECK_HR(m_pFormAttrListCont->GetListOfDialogElements(&Fields), "GetListOfDialogElements");
  KDNDialogElementContainer* pField = nullptr;
  for (int i = 1; i <= Fields.Size() && !pField; i++)
    if (Fields[i] && Fields[i]->GetKdnAttrInfo() == s_SelectNodesConditionTag) pField = Fields[i];
  KDN_CHECK_ASSERT(pField != NULL);
  KDN_CHECK_ASSERT(pField->GetWidgetType() == "RadioButtons");
  CATUnicodeString usValue;
  KDN_CHECK_HR(KDNDialogUtil::GetRadioButtonsAttrValue(pField, &usValue), "KDNDialogUtil::GetRadioButtonsAttrValue");
  if (usValue == "and")
    *pBoolCond = ConditionAnd;
  else if (usValue == "or")
    *pBoolCond = ConditionOr;
  KDN_CHECK_ASSERT(*pBoolCond != 0);
  KDN_RETURN_OK;
}

// An empty filter table lets each candidate through, since NodeAttributesFit starts from TRUE: OK
// on a form without values selects the PDM object nodes below the root. The order of the
// candidates is kept.
HRESULT KDNSelectNodesDialog::GetNodesWithFittingAttributeValues(const CATHashTabKDNHashTableStringValue* pAttrValsHt,
                                                                 int iBoolCond,
                                                                 const CATListValCATBaseUnknown_var& Candidates,
                                                                 CATListValCATBaseUnknown_var* pFittingObjRepNodes) {
  KDN_DEBUG_SCOPE("KDNSelectNodesDialog::GetNodesWithFittingAttributeValues");
  KDN_CHECK_ASSERT(pFittingObjRepNodes != NULL);
  KDN_CHECK_ASSERT(pAttrValsHt != NULL);
  pFittingObjRepNodes->RemoveAll();
  KDN_TRACE("filter of ", pAttrValsHt->Size(), " values, condition ",
            iBoolCond == ConditionAnd ? "AND" : (iBoolCond == ConditionOr ? "OR" : "invalid"));
  for (int i = 1; i <= Candidates.Size(); i++) {
    KDNIRepNode_var spIRepNode(Candidates[i]);
    KDN_CHECK_VAR(spIRepNode);
    unsigned char bFits = FALSE;
    KDN_CHECK_HR(NodeAttributesFit(pAttrValsHt, iBoolCond, spIRepNode, &bFits), "NodeAttributesFit");
    if (bFits) pFittingObjRepNodes->Append(Candidates[i]);
  }
  KDN_RETURN_OK;
}

// The loop ends at the first entry that settles the outcome, so the last comparison made is also
// the overall result. With "or", misfit then fit ends TRUE, and misfit twice ends FALSE; with
// "and", fit then misfit ends FALSE.
HRESULT KDNSelectNodesDialog::NodeAttributesFit(const CATHashTabKDNHashTableStringValue* pAttrValsHt, int iBoolCond,
                                                const KDNIRepNode_var& spIRepNode, unsigned char* pbNodeAttributesFit) {
  KDN_DEBUG_SCOPE("KDNSelectNodesDialog::NodeAttributesFit");
  KDN_CHECK_ASSERT(iBoolCond == ConditionAnd || iBoolCond == ConditionOr);
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pbNodeAttributesFit != NULL);
  KDN_CHECK_ASSERT(pAttrValsHt != NULL);
  CATHashTabKDNHashTableNodeAttributePtrValue* pAttrsHt = nullptr;
  KDN_CHECK_HR(spIRepNode->GetAttributeHashTablePtr(&pAttrsHt), "spIRepNode->GetAttributeHashTablePtr");
  KDN_CHECK_ASSERT(pAttrsHt != NULL);
  unsigned char bResult = TRUE;
  // The filter's entries in the table's own order.
  int iPosition = 0;
  while (const KDNHashTableStringValue* pEntry = pAttrValsHt->Next(iPosition)) {
    KDNHashTableValue* pFound = nullptr;
    // An attribute the node does not have counts as a misfit and not as a failure, so the lookup's
    // error is cleared. With "or" the remaining entries still get their chance.
    if (FAILED(KDNHashTableUtil::Find(pEntry->GetKey(), pAttrsHt, &pFound, FALSE)) || !pFound) {
      CATError::CATCleanLastError();
      bResult = FALSE;
      if (iBoolCond == ConditionAnd) break;
      continue;
    }
    const KDNHashTableNodeAttributePtrValue* pValue = dynamic_cast<const KDNHashTableNodeAttributePtrValue*>(pFound);
    // An entry of another kind or without an attribute is an error of the table, not a misfit, and
    // ends the whole search.
    KDN_CHECK_ASSERT(pValue != NULL && pValue->GetPtr() != NULL);
    unsigned char bFits = FALSE;
    KDN_CHECK_HR(AttributeValueFits(pEntry->GetValue(), pValue->GetPtr()->ToString(KDN_TO_STRING_NO_SEPARATOR), &bFits),
                 "AttributeValueFits");
    bResult = bFits;
    // "and" is settled by the first misfit, "or" by the first fit.
    if (iBoolCond == ConditionAnd ? !bFits : bFits) break;
  }
  *pbNodeAttributesFit = bResult;
  KDN_RETURN_OK;
}

// Compares in three stages: equal texts, a filter with one text and optional stars at its ends
// ("AB*", "*AB", "*AB*"), and a filter with a star between two texts ("AB*CD"). An equal text fits
// before any star is interpreted, so a value that itself contains stars can be matched by typing
// it exactly.
HRESULT KDNSelectNodesDialog::AttributeValueFits(const CATUnicodeString& usFilterAttrVal,
                                                 const CATUnicodeString& usValue, unsigned char* pbAttributeValueFits) {
  KDN_DEBUG_SCOPE("KDNSelectNodesDialog::AttributeValueFits");
  KDN_CHECK_ASSERT(usFilterAttrVal.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pbAttributeValueFits != NULL);
  *pbAttributeValueFits = FALSE;
  if (usValue == usFilterAttrVal) {
    KDN_TRACE("'", usFilterAttrVal, "' '", usValue, "' fits (1/3)");
    *pbAttributeValueFits = TRUE;
    KDN_RETURN_OK;
  }
  // Both flags must start at FALSE, because GetFilterStringInformation only ever sets them to
  // TRUE.
  unsigned char bBegin = FALSE;
  unsigned char bEnd = FALSE;
  CATUnicodeString usText1;
  CATUnicodeString usText2;
  KDN_CHECK_HR(GetFilterStringInformation(usFilterAttrVal, &bBegin, &bEnd, &usText1, &usText2),
               "GetFilterStringInformation");
  if (usText1.GetLengthInChar() == 0) {
    // Only "*": any text fits, the empty one too.
    *pbAttributeValueFits = TRUE;
    KDN_RETURN_OK;
  }
  int iValueStart = 0, iValueEnd = -1;
  int iStart1 = -1;
  int iEnd1 = -1;
  if (usText2.GetLengthInChar() == 0) {
    // With a star only in front, the text has to end the value, so its last occurrence counts:
    // "*AB" against "ABAB" finds 2 to 3 and fits, whereas a forward search would stop at 0 to 1
    // and miss the end. The other forms search forward. An end without a star must coincide with
    // that end of the value.
    KDN_CHECK_HR(GetSearchIndices(usValue, usText1, bBegin && !bEnd ? 2 : 1, &iValueStart, &iValueEnd, &iStart1, &iEnd1),
                 "GetSearchIndices");
    *pbAttributeValueFits = iStart1 >= 0 && (iStart1 == iValueStart || bBegin) && (iEnd1 == iValueEnd || bEnd);
    if (*pbAttributeValueFits) KDN_TRACE("'", usFilterAttrVal, "' '", usValue, "' fits (2/3)");
    KDN_RETURN_OK;
  }
  int iStart2 = -1;
  int iEnd2 = -1;
  // The first text is sought from the front and the second from the back, which leaves the widest
  // gap between them. "AB*CD" against "ABxxCD" gives 0 to 1 and 4 to 5, and fits.
  KDN_CHECK_HR(GetSearchIndices(usValue, usText1, 1, &iValueStart, &iValueEnd, &iStart1, &iEnd1), "GetSearchIndices");
  KDN_CHECK_HR(GetSearchIndices(usValue, usText2, 2, &iValueStart, &iValueEnd, &iStart2, &iEnd2), "GetSearchIndices");
  // Right ends alone are not enough, as the two texts may overlap: "AB*BC" against "ABC" finds 0
  // to 1 and 1 to 2, both at the proper ends, but 1 < 1 is false and the value does not fit.
  const bool bEnds =
      iStart1 >= 0 && iStart2 >= 0 && (iStart1 == iValueStart || bBegin) && (iEnd2 == iValueEnd || bEnd);
  *pbAttributeValueFits = bEnds && iEnd1 < iStart2;
  if (*pbAttributeValueFits)
    KDN_TRACE("'", usFilterAttrVal, "' '", usValue, "' fits (3/3)");
  else if (bEnds)
    KDN_TRACE("'", usFilterAttrVal, "' '", usValue, "' indices wrong, does not fit (3/3)");
  KDN_RETURN_OK;
}

// Splits a filter into its outer stars and at most two texts: "*AB*CD" gives a star at the
// beginning, none at the end, "AB" and "CD". A filter of stars only gives two empty texts. The
// second text is empty when no star stands inside.
HRESULT KDNSelectNodesDialog::GetFilterStringInformation(const CATUnicodeString& usFilterString,
                                                         unsigned char* pbWildcardAtBeginning,
                                                         unsigned char* pbWildcardAtEnd,
                                                         CATUnicodeString* pusStrippedFilterString1,
                                                         CATUnicodeString* pusStrippedFilterString2) {
  KDN_DEBUG_SCOPE("KDNSelectNodesDialog::GetFilterStringInformation");
  const int iLength = usFilterString.GetLengthInChar();
  KDN_CHECK_ASSERT(iLength > 0);
  KDN_CHECK_ASSERT(pbWildcardAtBeginning != NULL && pbWildcardAtEnd != NULL);
  KDN_CHECK_ASSERT(pusStrippedFilterString1 != NULL && pusStrippedFilterString2 != NULL);
  const CATUnicodeString usStar("*");
  if (usFilterString.SubString(0, 1) == usStar) *pbWildcardAtBeginning = TRUE;
  if (usFilterString.SubString(iLength - 1, 1) == usStar) *pbWildcardAtEnd = TRUE;
  const CATUnicodeString usInner = SelectNodesStripped(usFilterString, '*');
  CATUnicodeString usPlain = usInner;
  usPlain.ReplaceAll(usStar, "");
  // The difference in length is the number of inner stars. "A*B*C" has two and is refused with a
  // message, and so is "A**B", since neighbouring stars are counted singly.
  if (usInner.GetLengthInChar() - usPlain.GetLengthInChar() >= 2)
    KDN_RETURN_ERROR(KDNMessageUtil::AllowedWildcardsForSelectNodes(KDN_MESSAGE_TYPE_INFORMATION));
  // Nothing was removed in front of the first inner star, so its position is also the length of
  // the first text in usPlain: in "AB*CD" the star is at 2, and "ABCD" splits into "AB" and "CD".
  const int iStar = usInner.SearchSubString(usStar, 0);
  if (iStar < 0) {
    *pusStrippedFilterString1 = usPlain;
    *pusStrippedFilterString2 = "";
  } else {
    *pusStrippedFilterString1 = usPlain.SubString(0, iStar);
    *pusStrippedFilterString2 = usPlain.SubString(iStar, usPlain.GetLengthInChar() - iStar);
  }
  KDN_RETURN_OK;
}

// Indices count from 0 and the end is the last character, not the one after it; an empty value
// therefore ends at -1. When the text is not found its start is -1, but its end is still computed
// and can look valid: a text of two characters gives 0. Callers must test the start first. Mode 2
// searches backward, any other mode forward.
HRESULT KDNSelectNodesDialog::GetSearchIndices(const CATUnicodeString& usValue, const CATUnicodeString& usSearchText,
                                               int iMode, int* pValueStartIndex, int* pValueEndIndex,
                                               int* pFoundSubStrStartIndex, int* pFoundSubStrEndIndex) {
  KDN_CHECK_ASSERT(usSearchText.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pValueStartIndex != NULL && pValueEndIndex != NULL);
  KDN_CHECK_ASSERT(pFoundSubStrStartIndex != NULL && pFoundSubStrEndIndex != NULL);
  *pValueStartIndex = 0;
  *pValueEndIndex = usValue.GetLengthInChar() - 1;
  *pFoundSubStrStartIndex =
      usValue.SearchSubString(usSearchText, 0,
                              iMode == 2 ? CATUnicodeString::CATSearchModeBackward : CATUnicodeString::CATSearchModeForward);
  *pFoundSubStrEndIndex = *pFoundSubStrStartIndex + usSearchText.GetLengthInChar() - 1;
  return S_OK;
}

// Replaces the selection and then hands the same list to the root parent of the nodes. From the
// emptying on there is no way back: a node that fails a check below ends the method with the nodes
// before it already added.
HRESULT KDNSelectNodesDialog::SetRepNodesAsSelected(const CATListValCATBaseUnknown_var& RepNodes) {
  KDN_DEBUG_SCOPE("KDNSelectNodesDialog::SetRepNodesAsSelected");
  // The selection of the root's window (the window the command was picked
  // in), whichever window is current now.
  KDN_CHECK_VAR(m_spIRepNodeOnRoot);
  CATCSO* pCSO = nullptr;
  CATFrmEditor* pFrmEditor = nullptr;
  // Not reaching the root's editor is no failure: the error is cleared and the current window's
  // selection is used instead.
  if (SUCCEEDED(m_spIRepNodeOnRoot->GetFrmEditorPtr(&pFrmEditor)) && pFrmEditor) pCSO = pFrmEditor->GetCSO();
  CATError::CATCleanLastError();
  if (!pCSO) KDN_CHECK_HR(KDNDocUtil::GetCurrentCSO(&pCSO), "KDNDocUtil::GetCurrentCSO");
  KDN_CHECK_ASSERT(pCSO != NULL);
  // The selection is published once, with the last node added; an empty
  // result is published by the emptying itself, so that nobody goes on
  // with the nodes selected before.
  pCSO->Empty(RepNodes.Size() > 0 ? 0 : 1);
  KDN_TRACE("ObjRepNodesToBeSelected: ", RepNodes.Size());
  KDNIRepNode_var spIRepNodeOnRoot;
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    // The root parent is asked of the first node only, since the callers pass nodes taken from
    // below one root. If it cannot be had, the selection is still made and only the final
    // SetChildRepNodesForSelection is left out.
    if (i == 1) {
      const HRESULT hr = spIRepNode->GetRootParentObject(&spIRepNodeOnRoot, NULL, FALSE);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "spIRepNode->GetRootParentObject");
        CATError::CATCleanLastError();
        spIRepNodeOnRoot = NULL_var;
      }
    }
    CATPathElement* pPathElement = nullptr;
    KDN_CHECK_HR(KDNVisUtil::GetPathElementPtrFromKdnRepNode(spIRepNode, &pPathElement),
                 "KDNVisUtil::GetPathElementPtrFromKdnRepNode");
    KDN_CHECK_ASSERT(pPathElement != NULL);
    pCSO->AddElement(pPathElement, i == RepNodes.Size() ? 1 : 0);
    // The path element came with a reference for this method, which is given up once the element
    // has been added.
    pPathElement->Release();
  }
  if (!!spIRepNodeOnRoot)
    KDN_CHECK_HR(spIRepNodeOnRoot->SetChildRepNodesForSelection(RepNodes), "SetChildRepNodesForSelection");
  KDN_RETURN_OK;
}
