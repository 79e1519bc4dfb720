// The reader of the schema record: the switches of sessions, loading,
// structure checks, update, the query dialog, the update dialog and the
// interactive synchronisation to the BOM with its dialogs' column widths.

#include "CATIDOMElement.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaInitRules.h"
#include "KDNXmlUtil.h"

using namespace KDNSchemaInitRules;

namespace {

// A flag of the record read from the "value" attribute of one child element,
// by one of the flag rules.
struct FlagRow {
  // Tag of the child element. The attribute is not part of the row, because ReadFlagRows reads
  // "value" for every row; a switch kept in another attribute, such as "legacyMode" of "deExpand",
  // needs a read of its own.
  const char* pcElement;
  // Pointer to a member, not to a flag of one object. The row names which flag to write and the
  // object comes in only when the rows are read, so a static table can serve different KDNSchema
  // objects.
  unsigned char KDNSchema::*pFlag;
  // The rule that turns the attribute text into 0 or 1. It is chosen per row, so neighbouring rows
  // may treat the same text differently; check the rule as well as the tag when a row is copied.
  unsigned char (*pRule)(const CATUnicodeString&);
  // Text handed to KDN_CHECK_HR when the read of this row fails. It is written out by hand and has
  // to be kept in step with pcElement.
  const char* pcCall;
};

// Reads the flags of the rows in order; the first failed read ends it.
template <size_t N>
HRESULT ReadFlagRows(KDNSchema* pSchema, const CATIDOMElement_var& spIDOMElement, const FlagRow (&Rows)[N]) {
  // One text buffer serves all rows: each turn reads into it and uses it up before the next read.
  // The number of rows is deduced from the array reference, so a row can be added to a table
  // without changing a count.
  CATUnicodeString usValue;
  for (const FlagRow& Row : Rows) {
    HRESULT hr = ReadLocal(spIDOMElement, Row.pcElement, "value", &usValue);
    // The check stands before the assignment, so a failed read writes nothing to the flag of its
    // row. Flags of earlier rows stay as just read: if the third row fails, the first two are
    // already changed and the rest still hold their former values.
    KDN_CHECK_HR(hr, Row.pcCall);
    // The dot binds tighter than the member-pointer operator, so Row.pFlag is taken first and then
    // applied to pSchema. The flag is overwritten in either direction, whatever it held before.
    pSchema->*Row.pFlag = Row.pRule(usValue);
  }
  return S_OK;
}

}  // namespace

// Reads the switches one after the other through a shared text, which is why each value is
// converted before the next read. A failed read ends the method with the members handled so far
// already changed, so a caller that gets a failure has a partly filled schema.
HRESULT KDNSchema::InitSessionAndLoadingSwitches(const CATIDOMElement_var& spIDOMElement) {
  CATUnicodeString usValue;
  HRESULT hr = ReadLocal(spIDOMElement, "asyncPdmRequest", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue asyncPdmRequest");
  // Assigned after each successful read, so the flag can go from 1 to 0 as well as from 0 to 1.
  // Most flags here work like this; m_bDuplicateRelatedDrawingsSingleMode further down does not.
  m_bAsyncPdmRequest = TrueExactly(usValue);

  // Read straight into the member and kept as text. Nothing here checks that it is a number, so
  // code that needs a level has to convert it and deal with text that is none.
  hr = ReadAttr(spIDOMElement, "maxExpansionLevel", "value", &m_usMaxExpansionLevel);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue maxExpansionLevel");

  hr = ReadLocal(spIDOMElement, "autoLoginOnSessionExpired", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue autoLoginOnSessionExpired");
  m_bAutoLoginOnSessionExpired = TrueExactly(usValue);

  hr = ReadLocal(spIDOMElement, "checkExpiredSessionBeforeRequest", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue checkExpiredSessionBeforeRequest");
  m_bCheckExpiredSessionBeforeRequest = TrueExactly(usValue);

  hr = ReadLocal(spIDOMElement, "autoLogoutAtShutdown", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue autoLogoutAtShutdown");
  m_bAutoLogoutAtShutdown = TrueExactly(usValue);

  hr = ReadLocal(spIDOMElement, "colorSupersededNodesAsOutdated", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue colorSupersededNodesAsOutdated");
  m_bColorSupersededNodesAsOutdated = TrueExactly(usValue);

  hr = ReadLocal(spIDOMElement, "renameExistingExMapFilesAtLoad", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue renameExistingExMapFilesAtLoad");
  // The rule here is NotFalseExactly, while the flags before and after it use TrueExactly. Moving
  // this read into a group with one common rule would change what some texts mean.
  m_bRenameExistingExMapFilesAtLoad = NotFalseExactly(usValue);

  // This element holds two switches in two attributes, "legacyMode" and "onlyChildNodes", each
  // read and checked separately. Neither uses the attribute "value", so they do not fit the rows
  // of ReadFlagRows.
  hr = ReadLocal(spIDOMElement, "deExpand", "legacyMode", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue DeExpandLegacyMode");
  m_bDeExpandLegacyMode = TrueExactly(usValue);

  hr = ReadLocal(spIDOMElement, "deExpand", "onlyChildNodes", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue DeExpandOnlyChildNodes");
  m_bDeExpandOnlyChildNodes = TrueExactly(usValue);

  hr = ReadLocal(spIDOMElement, "duplicateRelatedDrawings", "charsToCompare", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue duplicateRelatedDrawings");
  int CharsToCompare = 0;
  // Text that holds no number sets the member to 0 instead of keeping its former value: "12" gives
  // 12, "abc" gives 0. The retry values in InitStructureCheckAndUpdateSwitches behave the other
  // way and keep what they had.
  m_DuplicateRelatedDrawingsCharsToCompare = usValue.ConvertToNum(&CharsToCompare, "%d") == 1 ? CharsToCompare : 0;

  hr = ReadLocal(spIDOMElement, "duplicateRelatedDrawings", "singleMode", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue duplicateRelatedDrawings");
  // Can only switch the mode on. "True" or "TRUE" sets it to 1, while "false" leaves the value
  // from before the call, so the starting value of the member decides what a schema without this
  // attribute gets.
  if (IsTrueAnyCase(usValue)) m_bDuplicateRelatedDrawingsSingleMode = 1;

  hr = ReadLocal(spIDOMElement, "showLoadWithLinkInQuery", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue showLoadWithLinkInQuery");
  m_bShowLoadWithLinkInQuery = TrueExactly(usValue);

  hr = ReadLocal(spIDOMElement, "showLoadWithDrawingInQuery", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue showLoadWithDrawingInQuery");
  m_bShowLoadWithDrawingInQuery = TrueExactly(usValue);

  // Stored as the raw text of the attribute, without a flag rule, although the tag reads like a
  // switch. Users of the member have to interpret the text themselves.
  hr = ReadAttr(spIDOMElement, "setReadOnly", "value", &m_usSetReadOnly);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue setReadOnly");
  KDN_RETURN_OK;
}

// Works in three stages with different strictness: the table of flags, where a failure ends the
// method, the two retry values, where it does not, and the version check, where it does again.
// Moving a read from one stage to another changes whether its failure stops the reading.
HRESULT KDNSchema::InitStructureCheckAndUpdateSwitches(const CATIDOMElement_var& spIDOMElement) {
  // Flags that follow one rule each, in reading order.
  static const FlagRow Rows[] = {
      {"openInsertAndReplaceDocsInWindow", &KDNSchema::m_bOpenInsertAndReplaceDocsInWindow, TrueExactly,
       "KDNXmlUtil::GetChildElementAttrValue openInsertAndReplaceDocsInWindow"},
      {"checkForCadOwner", &KDNSchema::m_bCheckForCadOwner, TrueExactly,
       "KDNXmlUtil::GetChildElementAttrValue checkForCadOwner"},
      {"checkFileVersionsInStructure", &KDNSchema::m_bCheckFileVersionsInStructure, TrueExactly,
       "KDNXmlUtil::GetChildElementAttrValue checkFileVersionsInStructure"},
      {"checkCatPartsInVisuMode", &KDNSchema::m_bCheckCatPartsInVisuMode, TrueExactly,
       "KDNXmlUtil::GetChildElementAttrValue checkCatPartsInVisuMode"},
      {"checkCatiaPartNumbersBeforeUpdate", &KDNSchema::m_bCheckCatiaPartNumbersBeforeUpdate, NotFalseExactly,
       "KDNXmlUtil::GetChildElementAttrValue checkCatiaPartNumbersBeforeUpdate"},
      {"lockModifiedFilesBeforeUpdate", &KDNSchema::m_bLockModifiedFilesBeforeUpdate, TrueExactly,
       "KDNXmlUtil::GetChildElementAttrValue lockModifiedFilesBeforeUpdate"},
      {"downloadDrawingRelated3DFile", &KDNSchema::m_bDownloadDrawingRelated3DFile, TrueExactly,
       "KDNXmlUtil::GetChildElementAttrValue downloadDrawingRelated3DFile"},
      {"showOutOfDateLinkInfo", &KDNSchema::m_bShowOutOfDateLinkInfo, TrueExactly,
       "KDNXmlUtil::GetChildElementAttrValue showOutOfDateLinkInfo"},
      {"startUpdateAfterCreateNewCatiaFile", &KDNSchema::m_bStartUpdateAfterCreateNewCatiaFile, NotFalseExactly,
       "KDNXmlUtil::GetChildElementAttrValue startUpdateAfterCreateNewCatiaFile"},
      {"uploadChangedFilesAtSyncFailure", &KDNSchema::m_bUploadChangedFilesAtSyncFailure, TrueExactly,
       "KDNXmlUtil::GetChildElementAttrValue uploadChangedFilesAtSyncFailure"},
  };
  // The table is static and holds only names, member pointers and rules, so it is shared by all
  // schemas; the object to fill is passed as this.
  HRESULT hr = ReadFlagRows(this, spIDOMElement, Rows);
  // The failure has already gone through KDN_CHECK_HR with the text of its row, so it is passed on
  // as it is. The retry values and the version check are then not read.
  if (FAILED(hr)) return hr;
  CATUnicodeString usValue;

  // The retry values keep their value when the read fails or the text holds
  // no number; the reading goes on, and a failed read leaves no error behind.
  hr = ReadLocal(spIDOMElement, "retryUpdateAfterUploadError", "maxAutoRetries", &usValue);
  // Called whether the read succeeded or not. The result itself is still needed afterwards, since
  // it decides whether the text may be converted.
  KDNErrorUtil::ForgetError(hr);
  int MaxAutoRetries = 0;
  // The result is tested first, so the text of a failed read is not converted. The number goes
  // into a local variable and reaches the member only after a conversion that returned 1: "3" sets
  // 3, "abc" leaves the former count.
  if (SUCCEEDED(hr) && usValue.ConvertToNum(&MaxAutoRetries, "%d") == 1) m_MaxAutoRetries = MaxAutoRetries;
  // Independent of the read before it: a missing or unusable "maxAutoRetries" does not keep
  // "waitMilliSeconds" from being taken over.
  hr = ReadLocal(spIDOMElement, "retryUpdateAfterUploadError", "waitMilliSeconds", &usValue);
  KDNErrorUtil::ForgetError(hr);
  unsigned int WaitMilliSeconds = 0;
  // The format "%u" belongs to the unsigned variable, as "%d" above belongs to the signed one.
  // Changing the type of one means changing the other with it.
  if (SUCCEEDED(hr) && usValue.ConvertToNum(&WaitMilliSeconds, "%u") == 1) m_WaitMilliSeconds = WaitMilliSeconds;

  // This assignment replaces the result of the last retry read, so a failure tolerated there
  // cannot become the return value of the method.
  hr = ReadLocal(spIDOMElement, "checkAuthoringToolVersion", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue checkAuthoringToolVersion");
  m_bCheckAuthoringToolVersion = TrueExactly(usValue);
  KDN_RETURN_OK;
}

// Fills the query dialog members in a mix of flags, which pass through a rule, and texts, which go
// unchanged into their members. The first failed read ends it, and what was read before stays set.
HRESULT KDNSchema::InitQueryDialogSettings(const CATIDOMElement_var& spIDOMElement) {
  CATUnicodeString usValue;
  HRESULT hr = ReadLocal(spIDOMElement, "displayCustomQueryButtons", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue displayCustomQueryButtons");
  m_bDisplayCustomQueryButtons = TrueExactly(usValue);
  hr = ReadLocal(spIDOMElement, "displayCustomQueryButtons", "showOkButton", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue displayCustomQueryButtons");
  // The two attributes of this element follow different rules: "value" goes through TrueExactly
  // and "showOkButton" through NotFalseExactly. They are read separately, so the OK button setting
  // is taken over even when the custom buttons are off.
  m_bShowOkButton = NotFalseExactly(usValue);

  // Taken over as plain text, without a check or conversion, because the value is itself a text
  // from the schema and not a switch.
  hr = ReadAttr(spIDOMElement, "requiredDialogAttributes", "invalidValue", &m_usRequiredDialogAttrInvalidValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue requiredDialogAttributes");

  hr = ReadLocal(spIDOMElement, "queryDialogIsModal", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue queryDialogIsModal");
  m_bQueryDialogIsModal = TrueExactly(usValue);
  hr = ReadLocal(spIDOMElement, "queryDialogContextActionsDuringUpdate", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue queryDialogContextActionsDuringUpdate");
  m_bQueryDialogContextActionsDuringUpdate = TrueExactly(usValue);
  hr = ReadLocal(spIDOMElement, "checkIfNoQueryAttrsFilled", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue checkIfNoQueryAttrsFilled");
  // Uses NotFalseExactly, unlike the two flags read just before it, so this read cannot be merged
  // with them under one rule.
  m_bCheckIfNoQueryAttrsFilled = NotFalseExactly(usValue);

  // This and the two reads after it keep the attribute text as it is. No rule is applied to the
  // switch-like ones and no number is made of the maximum length, so the interpretation is left to
  // the code that uses the members.
  hr = ReadAttr(spIDOMElement, "showDisplayStringInQueryListView", "value", &m_usShowDisplayStringInQueryListView);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue showDisplayStringInQueryListView");
  hr = ReadAttr(spIDOMElement, "maximumDescriptionAttributeLength", "value", &m_usMaximumDescriptionAttributeLength);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue maximumDescriptionAttributeLength");
  hr = ReadAttr(spIDOMElement, "showDataSourceNlsValues", "value", &m_usShowDataSourceNlsValues);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue showDataSourceNlsValues");
  KDN_RETURN_OK;
}

// Reads in widening steps: flags from the table, three attributes of "interactiveSyncToBom", then
// the lists and widths inside that section. The last step depends on the section being found; the
// first two do not. pElements is only handed on to GetSingleSection.
HRESULT KDNSchema::InitUpdateDialogAndSyncToBom(const CATIDOMElement_var& spIDOMElement,
                                CATListValCATBaseUnknown_var* pElements) {
  // The rows mostly come in pairs, one for showing an option and one for its default value, but
  // the rules of a pair need not match: "showCreateVersionAtUpdate" uses NotFalseExactly and its
  // default TrueExactly, while both "MoveRelsToCurrent" rows use NotFalseExactly.
  static const FlagRow Rows[] = {
      {"showCreateVersionAtUpdate", &KDNSchema::m_bShowCreateVersionAtUpdate, NotFalseExactly,
       "KDNXmlUtil::GetChildElementAttrValue showCreateVersionAtUpdate"},
      {"defaultCreateVersionAtUpdateValue", &KDNSchema::m_bDefaultCreateVersionAtUpdateValue, TrueExactly,
       "KDNXmlUtil::GetChildElementAttrValue defaultCreateVersionAtUpdateValue"},
      {"showMoveRelsToCurrentAtUpdate", &KDNSchema::m_bShowMoveRelsToCurrentAtUpdate, NotFalseExactly,
       "KDNXmlUtil::GetChildElementAttrValue showMoveRelsToCurrentAtUpdate"},
      {"defaultMoveRelsToCurrentAtUpdateValue", &KDNSchema::m_bDefaultMoveRelsToCurrentAtUpdateValue,
       NotFalseExactly, "KDNXmlUtil::GetChildElementAttrValue defaultMoveRelsToCurrentAtUpdateValue"},
      {"showCreatePartsAtUpdate", &KDNSchema::m_bShowCreatePartsAtUpdate, TrueExactly,
       "KDNXmlUtil::GetChildElementAttrValue showCreatePartsAtUpdate"},
      {"defaultCreatePartsAtUpdateValue", &KDNSchema::m_bDefaultCreatePartsAtUpdateValue, TrueExactly,
       "KDNXmlUtil::GetChildElementAttrValue defaultCreatePartsAtUpdateValue"},
      {"showCreateDialogsMultiColumn", &KDNSchema::m_bShowCreateDialogsMultiColumn, TrueExactly,
       "KDNXmlUtil::GetChildElementAttrValue showCreateDialogsMultiColumn"},
  };
  HRESULT hr = ReadFlagRows(this, spIDOMElement, Rows);
  if (FAILED(hr)) return hr;
  CATUnicodeString usValue;

  hr = ReadLocal(spIDOMElement, "interactiveSyncToBom", "enableDiscardSync", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue interactiveSyncToBom/enableDiscardSync");
  // Only "false", in any letter case, turns this off: "False" gives 0, "no" gives 1. Unlike the
  // set-only switches, the member is written on each successful read, so a former 0 does not
  // survive another text.
  m_bInteractiveSyncToBomEnableDiscardSync = IsFalseAnyCase(usValue) ? 0 : 1;
  // This attribute and the next are read from the schema element by the tag, before the section is
  // looked up. They are therefore taken over even when the look-up below finds no single section.
  hr = ReadAttr(spIDOMElement, "interactiveSyncToBom", "processTypeAttributeName", &m_usSyncToBomTypeAttributeName);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue syncToBom/processTypeAttributeName");
  hr = ReadAttr(spIDOMElement, "interactiveSyncToBom", "processType", &m_usSyncToBomType);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue syncToBom/processType");

  // The item lists and the column widths only from a single section.
  CATIDOMElement_var spIDOMSyncToBom;
  // Keeps two outcomes apart: a failed look-up is returned as an error, whereas a section that was
  // not found is a normal case.
  unsigned char bFound = 0;
  hr = GetSingleSection(spIDOMElement, "interactiveSyncToBom", pElements, &spIDOMSyncToBom, &bFound);
  if (FAILED(hr)) return hr;
  // Ends successfully without touching the two lists or the column widths, so these members keep
  // the values they had before.
  if (!bFound) KDN_RETURN_OK;
  // From here on the parent is the section and no longer the schema element. The "name" attributes
  // of the repeated "disableAction" children are gathered in the list.
  hr = KDNXmlUtil::GetRecurringChildElementAttrValues(spIDOMSyncToBom, "disableAction", "name",
                                                      &m_InteractiveSyncToBomDisableActions);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetRecurringChildElementAttrValues");
  // Same gathering as for the disabled actions, but from the attribute "type"; a copied call has
  // to change the tag, the attribute and the list together.
  hr = KDNXmlUtil::GetRecurringChildElementAttrValues(spIDOMSyncToBom, "processChildren", "type",
                                                      &m_SyncToBomChildrenTypes);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetRecurringChildElementAttrValues");
  // The result is returned directly, so one failed width read makes the whole method fail,
  // although flags and lists are already filled by then.
  return InitDialogColumnWidths(spIDOMSyncToBom);
}

// Expects the "interactiveSyncToBom" section as parent, not the schema element, and is called once
// that section has been found. The widths go into the members as text; nothing here checks that
// they are numbers.
HRESULT KDNSchema::InitDialogColumnWidths(const CATIDOMElement_var& spIDOMSyncToBomElement) {
  struct TextRow {
    const char* pcElement;
    const char* pcAttr;
    // Member pointer to a text, the counterpart of the flag pointer in FlagRow. No rule is needed
    // because the text is stored unchanged.
    CATUnicodeString KDNSchema::*pText;
    const char* pcCall;
  };
  // Four widths for one dialog and six for the other; both have a "state" column, so the element
  // and the attribute together identify a row. XML names are case-sensitive: the attribute is
  // "catiaPartnumber" with a small n, although the member is spelled with a capital one.
  static const TextRow Rows[] = {
      {"alignDlgColumnWidth", "state", &KDNSchema::m_usAlignDlgColumnWidthState,
       "KDNXmlUtil::GetChildElementAttrValue alignDlgColumnWidth/state"},
      {"alignDlgColumnWidth", "fileName", &KDNSchema::m_usAlignDlgColumnWidthFileName,
       "KDNXmlUtil::GetChildElementAttrValue alignDlgColumnWidth/fileName"},
      {"alignDlgColumnWidth", "catiaPartnumber", &KDNSchema::m_usAlignDlgColumnWidthCatiaPartNumber,
       "KDNXmlUtil::GetChildElementAttrValue alignDlgColumnWidth/catiaPartnumber"},
      {"alignDlgColumnWidth", "relatedPart", &KDNSchema::m_usAlignDlgColumnWidthRelatedPart,
       "KDNXmlUtil::GetChildElementAttrValue alignDlgColumnWidth/relatedPart"},
      {"childDlgColumnWidth", "state", &KDNSchema::m_usChildDlgColumnWidthState,
       "KDNXmlUtil::GetChildElementAttrValue childDlgColumnWidth/state"},
      {"childDlgColumnWidth", "document", &KDNSchema::m_usChildDlgColumnWidthDocument,
       "KDNXmlUtil::GetChildElementAttrValue childDlgColumnWidth/document"},
      {"childDlgColumnWidth", "catiaQty", &KDNSchema::m_usChildDlgColumnWidthCatiaQty,
       "KDNXmlUtil::GetChildElementAttrValue childDlgColumnWidth/catiaQty"},
      {"childDlgColumnWidth", "partBom", &KDNSchema::m_usChildDlgColumnWidthPartBom,
       "KDNXmlUtil::GetChildElementAttrValue childDlgColumnWidth/partBom"},
      {"childDlgColumnWidth", "access", &KDNSchema::m_usChildDlgColumnWidthAccess,
       "KDNXmlUtil::GetChildElementAttrValue childDlgColumnWidth/access"},
      {"childDlgColumnWidth", "part", &KDNSchema::m_usChildDlgColumnWidthPart,
       "KDNXmlUtil::GetChildElementAttrValue childDlgColumnWidth/part"},
  };
  for (const TextRow& Row : Rows) {
    // The parentheses are needed: the address operator binds tighter than the member-pointer
    // operator, so without them it would apply to this and not to the selected text.
    HRESULT hr = ReadAttr(spIDOMSyncToBomElement, Row.pcElement, Row.pcAttr, &(this->*Row.pText));
    KDN_CHECK_HR(hr, Row.pcCall);
  }
  KDN_RETURN_OK;
}
