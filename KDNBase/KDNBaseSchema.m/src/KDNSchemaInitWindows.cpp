// The reader of the schema record: standard part files, the single
// configuration elements, the windows and the geometry and switches of the
// dialogs.

#include "CATIDOMElement.h"
#include "CATIDOMNode.h"
#include "KDNCatiaEnvironmentDefinitions.h"
#include "KDNCatiaNodeBehaviorDefinitions.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaInitRules.h"
#include "KDNSchemaXmlUtil.h"
#include "KDNSessionSettings.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

using namespace KDNSchemaInitRules;

namespace {

// The single direct child with the tag of the schema element, through the
// XML utilities' single-child look-up in its direct mode. That look-up falls
// back to the first deeper element when the parent has no direct child of
// the tag; the window settings are read only from a direct child, so a
// deeper one counts as none (a plain failure, as none and two do).
HRESULT SchemaSingleDirectChild(const CATIDOMElement_var& spIDOMParent, const char* pcTag,
                                CATIDOMElement_var* pspIDOMChild) {
  // The search works on a local handler, and the caller's one is written only after the parent has
  // been checked. On failure the caller's handler is therefore unchanged.
  CATIDOMElement_var spIDOMFound;
  HRESULT hr = KDNXmlUtil::GetSingleChildElement(spIDOMParent, pcTag, &spIDOMFound, 1);
  // A look-up that succeeds but delivers no element is treated like a failed one. The second test
  // also protects the call on spIDOMFound below from an empty handler.
  if (FAILED(hr) || !spIDOMFound) {
    // A missing child is a normal case for both callers, which simply skip the settings inside it,
    // so no error may be left behind for later code to find.
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  CATIDOMNode_var spIDOMFoundParent;
  // Asks the found element for its actual parent, since the look-up alone does not tell whether it
  // took a direct child or fell back to a deeper one.
  hr = spIDOMFound->GetParentNode(spIDOMFoundParent);
  KDN_CHECK_HR(hr, "spIDOMFound->GetParentNode");
  // For example, a "kdnWindow" nested in another child of the schema has that child as its parent,
  // so the comparison differs and the element is refused.
  if (spIDOMFoundParent != spIDOMParent) KDN_RETURN_FAIL;
  *pspIDOMChild = spIDOMFound;
  KDN_RETURN_OK;
}

}  // namespace

// Goes from tolerated reads to parsed sub-objects, then flags and texts, and last the window
// colour. From the session settings on, a failed step ends the method, so later members keep their
// former values.
HRESULT KDNSchema::InitStandardPartsNodeBehaviourAndWindows(const CATIDOMElement_var& spIDOMElement) {
  // Not checked: the members keep their values when the read fails.
  ReadAttr(spIDOMElement, "standardPartFiles", "download", &m_usStandardPartFileDownload);
  ReadAttr(spIDOMElement, "standardPartFiles", "localDir", &m_usLocalStandardPartFileDir);

  // ParseElement handles one element and one member, where ParseRecurringElement fills a list or
  // table. The member's address and the matching CreateObject function go in together and must
  // belong to the same class.
  HRESULT hr = KDNSchemaXmlUtil::ParseElement(spIDOMElement, "sessionSettings", &m_pSessionSettings,
                                              KDNSessionSettings::CreateObject);
  KDN_CHECK_HR(hr, "ParseElement sessionSettings");
  // Parsed after the session settings and before the environment; a failure in one of these three
  // steps also keeps the flags and colours below from being read.
  hr = KDNSchemaXmlUtil::ParseElement(spIDOMElement, "catiaNodeBehaviorDefinitions", &m_pCatiaNodeBehaviorDefinitions,
                                      KDNCatiaNodeBehaviorDefinitions::CreateObject);
  KDN_CHECK_HR(hr, "ParseElement catiaNodeBehaviorDefinitions");
  hr = KDNSchemaXmlUtil::ParseElement(spIDOMElement, "catiaEnvironment", &m_pCatiaEnvironmentDefinitions,
                                      KDNCatiaEnvironmentDefinitions::CreateObject);
  KDN_CHECK_HR(hr, "ParseElement catiaEnvironment");

  CATUnicodeString usValue;
  // The tag has a small w in "with", unlike the member name. XML names are case-sensitive, so the
  // spelling has to stay as the schema files use it.
  hr = ReadLocal(spIDOMElement, "createThumbnailwithWindows", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue createThumbnailwithWindows");
  m_bCreateThumbnailWithWindows = NotFalseExactly(usValue);
  hr = ReadLocal(spIDOMElement, "redoUpdateKDNWindowButtonAvailability", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue redoUpdateKDNWindowButtonAvailability");
  m_bRedoUpdateKDNWindowButtonAvailability = TrueExactly(usValue);
  hr = ReadLocal(spIDOMElement, "allowBrokenLinkAtNewProduct", "value", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue allowBrokenLinkAtNewProduct");
  m_bAllowBrokenLinkAtNewProduct = NotFalseExactly(usValue);

  // The member name does not resemble the tag: it holds the attribute "pdmPropertiesDialog" of
  // "catiaWindow", as unconverted text.
  hr = ReadAttr(spIDOMElement, "catiaWindow", "pdmPropertiesDialog", &m_usPdmPropsDlgFromPsnWnd);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue catiaWindow/pdmPropertiesDialog");

  // The two switches of "kdnWindow" are read by tag from the schema element, without the
  // direct-child test that guards the colour below. They are therefore read whether or not that
  // test succeeds.
  hr = ReadLocal(spIDOMElement, "kdnWindow", "preselectSamePdmNode", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue kdnWindow/preselectSamePdmNode");
  m_bPreselectSamePdmNode = NotFalseExactly(usValue);
  hr = ReadLocal(spIDOMElement, "kdnWindow", "attrDepIcons", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue kdnWindow/attrDepIcons");
  // TrueExactly here, NotFalseExactly for the other switch of the same element, so the two
  // attributes cannot share one rule.
  m_bAttrDepIcons = TrueExactly(usValue);

  // The colour only from a single direct "kdnWindow"; there it is required.
  CATIDOMElement_var spIDOMKdnWindow;
  // A failure means no single direct child, which is no error here: the block is skipped, the
  // colour members keep their values and the method still ends successfully.
  if (SUCCEEDED(SchemaSingleDirectChild(spIDOMElement, "kdnWindow", &spIDOMKdnWindow))) {
    KDN_TRACE_LINE("KDNSchema::InitFromElement -> found 'kdnWindow' node");
    // The last argument is what makes the attribute required; the ReadAttr calls outside this
    // block leave it out. The parts are stored one by one, so when "green" fails, red is already
    // the new value while green and blue have not been taken over.
    hr = ReadAttr(spIDOMKdnWindow, "kdnWindowColor", "red", &m_usKdnWindowColorRed, 1);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue");
    hr = ReadAttr(spIDOMKdnWindow, "kdnWindowColor", "green", &m_usKdnWindowColorGreen, 1);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue");
    hr = ReadAttr(spIDOMKdnWindow, "kdnWindowColor", "blue", &m_usKdnWindowColorBlue, 1);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue");
  }
  // Stands outside the block on purpose of coverage: it also runs when no window was found and
  // then shows the values the members kept.
  KDN_TRACE_LINE("KDNSchema::InitFromElement -> KDN window colors:'", m_usKdnWindowColorRed, "' / '",
                 m_usKdnWindowColorGreen, "' / '", m_usKdnWindowColorBlue, "'");
  KDN_RETURN_OK;
}

// Has two halves with different strictness. Nothing in the compare window part can end the method,
// while in the query and duplicate-structure dialogs the first failed read does.
HRESULT KDNSchema::InitDialogGeometry(const CATIDOMElement_var& spIDOMElement) {
  // Compare window: failed reads are passed over.
  ReadAttr(spIDOMElement, "kdnCompareStructureWindow", "red", &m_usCompareStructureWindowRed);
  ReadAttr(spIDOMElement, "kdnCompareStructureWindow", "green", &m_usCompareStructureWindowGreen);
  ReadAttr(spIDOMElement, "kdnCompareStructureWindow", "blue", &m_usCompareStructureWindowBlue);
  ReadAttr(spIDOMElement, "kdnCompareStructureWindow", "showSameChildNodes",
           &m_usCompareStructureWindowShowSameChildNodes);
  CATIDOMElement_var spIDOMCompareWindow;
  // The node colours sit one level deeper than the window's own attributes, so the window element
  // is needed as their parent. Without a single direct one, the four node colours keep their
  // values and the reading continues with the query dialog.
  if (SUCCEEDED(SchemaSingleDirectChild(spIDOMElement, "kdnCompareStructureWindow", &spIDOMCompareWindow))) {
    ReadAttr(spIDOMCompareWindow, "nodeColors", "additionalNodes", &m_usNodeColorAdditionalNodes);
    ReadAttr(spIDOMCompareWindow, "nodeColors", "missingNodes", &m_usNodeColorMissingNodes);
    ReadAttr(spIDOMCompareWindow, "nodeColors", "sameNodesDifferentVersion", &m_usNodeColorSameNodesDifferentVersion);
    ReadAttr(spIDOMCompareWindow, "nodeColors", "sameNodes", &m_usNodeColorSameNodes);
  }

  // Like the row of the column widths but without a check text, since the loops below pass the
  // same text for each row.
  struct TextRow {
    const char* pcElement;
    const char* pcAttr;
    CATUnicodeString KDNSchema::*pText;
  };
  static const TextRow QueryRows[] = {
      {"queryDialogDimensions", "attributeFrameHeight", &KDNSchema::m_usQueryDialogAttributeFrameHeight},
      {"queryDialogDimensions", "attributeFrameWidth", &KDNSchema::m_usQueryDialogAttributeFrameWidth},
      {"queryDialogDimensions", "resultListHeight", &KDNSchema::m_usQueryDialogResultListHeight},
      {"queryDialogDimensions", "resultListWidth", &KDNSchema::m_usQueryDialogResultListWidth},
  };
  HRESULT hr = S_OK;
  for (const TextRow& Row : QueryRows) {
    // Here the result is kept and checked, unlike in the compare window part. Sizes are stored as
    // text, so a height that is no number passes this point unnoticed by the read.
    hr = ReadAttr(spIDOMElement, Row.pcElement, Row.pcAttr, &(this->*Row.pText));
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue");
  }

  // Duplicate-structure dialog; its switches are only ever set, by "true" in
  // any letter case.
  CATUnicodeString usValue;
  hr = ReadLocal(spIDOMElement, "duplicateStructureDialog", "onlySelectRootNode", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue");
  if (IsTrueAnyCase(usValue)) m_bDuplicateStructureDialogOnlySelectRootNode = 1;
  static const TextRow DialogRows[] = {
      {"duplicateStructureDialog", "height", &KDNSchema::m_usDuplicateStructureDialogHeight},
      {"duplicateStructureDialog", "width", &KDNSchema::m_usDuplicateStructureDialogWidth},
      {"duplicateStructureDialog", "maxAttrLength", &KDNSchema::m_usDuplicateStructureDialogMaxAttrLength},
  };
  // Uses the same row type and loop as the query dialog. The switches of this dialog are read
  // outside the table because they need a conversion and a TextRow only copies text.
  for (const TextRow& Row : DialogRows) {
    hr = ReadAttr(spIDOMElement, Row.pcElement, Row.pcAttr, &(this->*Row.pText));
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue");
  }
  hr = ReadLocal(spIDOMElement, "duplicateStructureDialog", "includeParts", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue");
  // Tests the text and leaves the flag alone otherwise: "TRUE" gives 1, while "false" keeps a 1
  // that was there before. The flag for drawings below works the same way.
  if (IsTrueAnyCase(usValue)) m_bDuplicateStructureDialogIncludeParts = 1;
  hr = ReadLocal(spIDOMElement, "duplicateStructureDialog", "includeDrawings", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue");
  if (IsTrueAnyCase(usValue)) m_bDuplicateStructureDialogIncludeDrawings = 1;
  // Read last and stored unchanged, so a failure here still fails the method although the sizes
  // and switches of the dialog are already taken over.
  hr = ReadAttr(spIDOMElement, "duplicateStructureDialog", "serverMethod", &m_usDuplicateStructureDialogServerMethod);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue");
  KDN_RETURN_OK;
}

// Combines switches that can only be set, one that can only be cleared, texts and a number. For
// the switches the value before the call matters, because text that does not match leaves it in
// place; the members need their defaults before this runs.
HRESULT KDNSchema::InitDuplicateStructureAndDialogs(const CATIDOMElement_var& spIDOMElement) {
  CATUnicodeString usValue;
  // Holds the attribute but no rule, the reverse of FlagRow: the loops over these rows apply one
  // fixed test, while the attribute differs from row to row.
  struct SwitchRow {
    const char* pcElement;
    const char* pcAttr;
    unsigned char KDNSchema::*pFlag;
  };
  // Set by "true" in any letter case, never cleared.
  static const SwitchRow DuplicateRows[] = {
      {"duplicateStructure", "disableSettings", &KDNSchema::m_bDuplicateStructureDisableSettings},
      {"duplicateStructure", "useStructureDialog", &KDNSchema::m_bDuplicateStructureUseStructureDialog},
      {"duplicateStructure", "showDuplicateStdParts", &KDNSchema::m_bDuplicateStructureShowDuplicateStdParts},
  };
  HRESULT hr = S_OK;
  for (const SwitchRow& Row : DuplicateRows) {
    hr = ReadLocal(spIDOMElement, Row.pcElement, Row.pcAttr, &usValue);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue");
    // Writes only on a match, so calling this again with a schema that says "false" does not reset
    // a flag set by an earlier call.
    if (IsTrueAnyCase(usValue)) this->*Row.pFlag = 1;
  }
  // Cleared by "false" in any letter case, never set.
  hr = ReadLocal(spIDOMElement, "duplicateStructure", "defaultDuplicateStdParts", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue");
  // Works in the opposite direction to the rows above: "False" gives 0, and "true" changes
  // nothing. A schema can thus switch this default off but cannot switch it on here.
  if (IsFalseAnyCase(usValue)) m_bDuplicateStructureDefaultDuplicateStdParts = 0;

  struct TextRow {
    const char* pcElement;
    const char* pcAttr;
    CATUnicodeString KDNSchema::*pText;
  };
  static const TextRow TextRows[] = {
      {"duplicateStructureRequest", "size", &KDNSchema::m_usDuplicateStructureRequestSize},
      {"bomPosFor2DProdDialog", "tableWidth", &KDNSchema::m_usBomPosFor2DProdDialogTableWidth},
      {"bomPosFor2DProdDialog", "tableLineCount", &KDNSchema::m_usBomPosFor2DProdDialogTableLineCount},
      {"bomPosFor2DProdDialog", "firstColumnWidth", &KDNSchema::m_usBomPosFor2DProdDialogFirstColumnWidth},
      {"bomPosFor2DProdDialog", "secondColumnWidth", &KDNSchema::m_usBomPosFor2DProdDialogSecondColumnWidth},
  };
  // Plain text copies for the request size and the table layout of the dialog. They are not
  // converted, in contrast to the number of attributes read next.
  for (const TextRow& Row : TextRows) {
    hr = ReadAttr(spIDOMElement, Row.pcElement, Row.pcAttr, &(this->*Row.pText));
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue");
  }

  hr = ReadLocal(spIDOMElement, "setSyncInfoDialog", "numberOfAttributes", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue");
  int NbOfAttrs = 0;
  // "5" sets 5; an empty text or "abc" keeps the former number. The conversion works on a local
  // variable, so the member is not touched by a failed one.
  if (usValue != "" && usValue.ConvertToNum(&NbOfAttrs, "%d") == 1) {
    m_SetSyncInfoDialogDlgNbOfAttrs = NbOfAttrs;
    KDN_TRACE_LINE("KDNSchema::InitFromElement -> ", "m_SetSyncInfoDialogDlgNbOfAttrs:'",
                   m_SetSyncInfoDialogDlgNbOfAttrs, "' <- '", usValue, "'");
  }
  hr = ReadLocal(spIDOMElement, "setSyncInfoDialog", "additionalValuesPossible", &usValue);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue");
  // Compares exactly, unlike the other switches of this method: "true" sets the flag, "True" does
  // not. Replacing this by IsTrueAnyCase for uniformity would accept more texts than now.
  if (usValue == "true") {
    m_bSetSyncInfoDialogAdditionalValuesPossible = 1;
    KDN_TRACE_LINE("KDNSchema::InitFromElement -> ", "m_bSetSyncInfoDialogAdditionalValuesPossible:'",
                   KDNTraceUtil::GetBooleanString(m_bSetSyncInfoDialogAdditionalValuesPossible), "' <- '", usValue,
                   "'");
  }

  // The same row type as for the duplicate-structure switches. The attribute is "value" each time,
  // but the tables of FlagRow would not do the same: their loop assigns the flag on every read.
  static const SwitchRow UpdateRows[] = {
      {"showReconnectAtUpdate", "value", &KDNSchema::m_bShowReconnectAtUpdate},
      {"showUnlockAfterUpdate", "value", &KDNSchema::m_bShowUnlockAfterUpdate},
      {"defaultShowUnlockAfterUpdateValue", "value", &KDNSchema::m_bDefaultShowUnlockAfterUpdateValue},
  };
  for (const SwitchRow& Row : UpdateRows) {
    hr = ReadLocal(spIDOMElement, Row.pcElement, Row.pcAttr, &usValue);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue");
    // A match sets the flag and other text leaves it, so the update dialog keeps its starting
    // value for a switch the schema does not turn on.
    if (IsTrueAnyCase(usValue)) this->*Row.pFlag = 1;
  }
  KDN_RETURN_OK;
}
