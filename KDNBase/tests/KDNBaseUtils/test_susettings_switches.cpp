// The switches and simple settings of the current schema: every switch under
// its letter-case rule for each text, absent, in the fixture schemas and
// without a schema; the texts, numbers and lists beside them; the batch mode
// of the thumbnail switch and the three sources of the autoname text.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "CATMsgCatalog.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNSuSettingsTestSupport.h"

namespace {

using namespace kdn_susettings_test;

// How a switch's text becomes its value.
enum class Rule {
  // An absent switch counts as an empty text, so the True rules default to off and the False rules
  // to on. Letter case separates the pairs: "TRUE" is 0 under TrueExact but 1 under TrueAnyCase,
  // and "FALSE" is 1 under FalseExact but 0 under FalseAnyCase.
  TrueExact,     // true only for "true"
  FalseExact,    // false only for "false"
  TrueAnyCase,   // true for "true" in any letter case
  FalseAnyCase,  // false for "false" in any letter case
};

// Compares without regard to letter case by lowering only iText, so pcWord must be given in lower
// case.
bool Lower(const std::string& iText, const char* pcWord) {
  std::string lower = iText;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 have where char is signed.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == pcWord;
}

// The tests' own model of the rules: it works out the expected answer from the text alone, without
// asking KDNSchemaUtil. Returning int lets the result be compared directly with what a row's
// getter returns.
int Apply(Rule iRule, const std::string& iText) {
  switch (iRule) {
    case Rule::TrueExact: return iText == "true";
    case Rule::FalseExact: return iText != "false";
    case Rule::TrueAnyCase: return Lower(iText, "true");
    case Rule::FalseAnyCase: return !Lower(iText, "false");
  }
  // Reached only for a value outside the enumeration; -1 matches neither 0 nor 1, so the
  // comparison fails visibly.
  return -1;
}

// Short names for the table.
constexpr Rule T = Rule::TrueExact;
constexpr Rule F = Rule::FalseExact;
constexpr Rule Tc = Rule::TrueAnyCase;
constexpr Rule Fc = Rule::FalseAnyCase;

// Wraps the accessor with the output argument in the signature the table needs. The accessor's
// return value is left aside because it has a row of its own.
int ShowOkButton() {
  // 7 is neither 0 nor 1, so an output that was not written can be told from both answers.
  unsigned char bShowOkButton = 7;  // untouched without a schema
  KDNSchemaUtil::DisplayCustomQueryButtons(&bShowOkButton);
  return bShowOkButton;
}

// Element and attribute together identify a setting. Several rows may share an element, as the two
// of "kdnWindow" do, but each needs an attribute of its own.
struct SwitchRow {
  const char* pcName;
  int (*pGet)();
  const char* pcElement;
  const char* pcAttribute;
  Rule eRule;
  int Full;      // in full.xml
  // Kept as a separate column because it does not follow from the rule. ShowLoadWithLinkInQueryDlg
  // is 0 when absent but 1 without a schema, and CheckCatiaPartNumbersBeforeUpdate is 1 when
  // absent but 0 without one.
  int NoSchema;  // without a schema
};

// Fills the first two members of a row. The lambda captures nothing and so converts to a plain
// function pointer, and int() gives all accessors one return type.
#define KDN_SWITCH(name) #name, [] { return int(KDNSchemaUtil::name()); }

// One row per switch: accessor, element and attribute of the schema, rule,
// value in full.xml, value without a schema (the out-parameter row: 7 when
// it is not written).

const std::vector<SwitchRow>& SwitchRows() {
  // Built once, at the first call, and then handed out by reference, so pointers to its rows stay
  // valid for the whole run. In full.xml each row has the opposite of its absent value, 1 under
  // the True rules and 0 under the False rules; an accessor that ignored its setting would be
  // caught there. The test of the switches that are true without a schema relies on the order of
  // the rows.
  static const std::vector<SwitchRow> Rows = {
      {KDN_SWITCH(AutoLoginOnSessionExpired), "autoLoginOnSessionExpired", "value", T, 1, 0},
      {KDN_SWITCH(CheckExpiredSessionBeforeRequest), "checkExpiredSessionBeforeRequest", "value", T, 1, 0},
      {KDN_SWITCH(AutoLogoutAtShutdown), "autoLogoutAtShutdown", "value", T, 1, 0},
      {KDN_SWITCH(ColorSupersededNodesAsOutdated), "colorSupersededNodesAsOutdated", "value", T, 1, 0},
      {KDN_SWITCH(RenameExistingExMapFilesAtLoad), "renameExistingExMapFilesAtLoad", "value", F, 0, 1},
      {KDN_SWITCH(ShowLoadWithLinkInQueryDlg), "showLoadWithLinkInQuery", "value", T, 1, 1},
      {KDN_SWITCH(ShowLoadWithDrawingInQueryDlg), "showLoadWithDrawingInQuery", "value", T, 1, 1},
      {KDN_SWITCH(DuplicateRelatedDrawingsSingleMode), "duplicateRelatedDrawings", "singleMode", Tc, 1, 0},
      {KDN_SWITCH(OpenInsertAndReplaceDocsInWindow), "openInsertAndReplaceDocsInWindow", "value", T, 1, 0},
      {KDN_SWITCH(CheckForCadOwner), "checkForCadOwner", "value", T, 1, 0},
      {KDN_SWITCH(CheckFileVersionsInStructure), "checkFileVersionsInStructure", "value", T, 1, 0},
      {KDN_SWITCH(CheckCatPartsInVisuMode), "checkCatPartsInVisuMode", "value", T, 1, 0},
      {KDN_SWITCH(CheckCatiaPartNumbersBeforeUpdate), "checkCatiaPartNumbersBeforeUpdate", "value", F, 0, 0},
      {KDN_SWITCH(LockModifiedFilesBeforeUpdate), "lockModifiedFilesBeforeUpdate", "value", T, 1, 0},
      {KDN_SWITCH(DownloadDrawingRelated3DFile), "downloadDrawingRelated3DFile", "value", T, 1, 0},
      {KDN_SWITCH(ShowOutOfDateLinkInfo), "showOutOfDateLinkInfo", "value", T, 1, 0},
      {KDN_SWITCH(StartUpdateAfterCreateNewCatiaFile), "startUpdateAfterCreateNewCatiaFile", "value", F, 0, 0},
      {KDN_SWITCH(UploadChangedFilesAtSyncFailure), "uploadChangedFilesAtSyncFailure", "value", T, 1, 0},
      {KDN_SWITCH(CheckAuthoringToolVersion), "checkAuthoringToolVersion", "value", T, 1, 0},
      {KDN_SWITCH(DisplayCustomQueryButtons), "displayCustomQueryButtons", "value", T, 1, 0},
      {"DisplayCustomQueryButtons(&bShowOkButton)", ShowOkButton, "displayCustomQueryButtons", "showOkButton", F, 0, 7},
      {KDN_SWITCH(QueryDialogIsModal), "queryDialogIsModal", "value", T, 1, 0},
      {KDN_SWITCH(QueryDialogContextActionsDuringUpdate), "queryDialogContextActionsDuringUpdate", "value", T, 1, 0},
      {KDN_SWITCH(CheckIfNoQueryAttrsFilled), "checkIfNoQueryAttrsFilled", "value", F, 0, 0},
      {KDN_SWITCH(ShowCreateVersionAtUpdate), "showCreateVersionAtUpdate", "value", F, 0, 1},
      {KDN_SWITCH(CreateNewVersionAtUpdate), "defaultCreateVersionAtUpdateValue", "value", T, 1, 0},
      {KDN_SWITCH(ShowMoveRelsToCurrentAtUpdate), "showMoveRelsToCurrentAtUpdate", "value", F, 0, 0},
      {KDN_SWITCH(MoveRelsToCurrentAtUpdate), "defaultMoveRelsToCurrentAtUpdateValue", "value", F, 0, 0},
      {KDN_SWITCH(ShowCreatePartsAtUpdate), "showCreatePartsAtUpdate", "value", T, 1, 0},
      {KDN_SWITCH(CreatePartsAtUpdate), "defaultCreatePartsAtUpdateValue", "value", T, 1, 0},
      {KDN_SWITCH(ShowCreateDialogsMultiColum), "showCreateDialogsMultiColumn", "value", T, 1, 0},
      {KDN_SWITCH(InteractiveSyncToBomEnableDiscardSync), "interactiveSyncToBom", "enableDiscardSync", Fc, 0, 1},
      {KDN_SWITCH(CreateThumbnailWithWindows), "createThumbnailwithWindows", "value", F, 0, 1},
      {KDN_SWITCH(RedoUpdateKDNWindowButtonAvailability), "redoUpdateKDNWindowButtonAvailability", "value", T, 1, 1},
      {KDN_SWITCH(AllowBrokenLinkAtNewProduct), "allowBrokenLinkAtNewProduct", "value", F, 0, 1},
      {KDN_SWITCH(PreselectSamePdmNode), "kdnWindow", "preselectSamePdmNode", F, 0, 1},
      {KDN_SWITCH(AttributeDependentIcons), "kdnWindow", "attrDepIcons", T, 1, 1},
      {KDN_SWITCH(ShowReconnectAtUpdate), "showReconnectAtUpdate", "value", Tc, 1, 0},
      {KDN_SWITCH(ShowUnlockAfterUpdate), "showUnlockAfterUpdate", "value", Tc, 1, 0},
      {KDN_SWITCH(DefaultShowUnlockAfterUpdateValue), "defaultShowUnlockAfterUpdateValue", "value", Tc, 1, 0},
      {KDN_SWITCH(SelectPartClassType), "partClasses", "selectPartClassName", Tc, 1, 0},
      {KDN_SWITCH(SpecialPdmNodeHandling), "specialPdmNodeHandling", "value", T, 1, 0},
      {KDN_SWITCH(UpdateCatiaLinksInPdm), "updateCatiaLinksInPdm", "value", T, 1, 0},
      {KDN_SWITCH(DuplicateStructureShowDuplicateStdParts), "duplicateStructure", "showDuplicateStdParts", Tc, 1, 0},
      {KDN_SWITCH(DuplicateStructureDefaultDuplicateStdParts), "duplicateStructure", "defaultDuplicateStdParts", Fc, 0,
       1},
      {KDN_SWITCH(DownloadStandardParts), "standardPartFiles", "download", F, 0, 0},
  };
  return Rows;
}

// The switch elements of the rows with their attribute set to iText, one
// element per name (the window element with the colour it requires).
std::string SwitchesSetTo(const std::vector<const SwitchRow*>& iRows, const std::string& iText) {
  // The attributes are gathered per element first and written afterwards, so rows that share an
  // element end up in one tag: for the text "yes", "kdnWindow" gets both preselectSamePdmNode and
  // attrDepIcons set to "yes". The text goes in unescaped and must not contain quotes or other XML
  // special characters.
  std::map<std::string, std::string> Attributes;
  // The map sorts by name, so the order of first appearance is kept separately.
  std::vector<std::string> Order;
  for (const SwitchRow* pRow : iRows) {
    // Has to come before the next statement, where operator[] creates the entry and would make
    // every element look known.
    if (!Attributes.count(pRow->pcElement)) Order.push_back(pRow->pcElement);
    Attributes[pRow->pcElement] += std::string(" ") + pRow->pcAttribute + "=\"" + iText + "\"";
  }
  std::string xml;
  for (const std::string& Element : Order) {
    const std::string children =
        Element == "kdnWindow" ? "<kdnWindowColor red=\"1\" green=\"2\" blue=\"3\"/>" : "";
    xml += "    <" + Element + Attributes[Element] + ">" + children + "</" + Element + ">\n";
  }
  return xml;
}

// Collects pointers and not copies, which is sound because the table they point into is static.
std::string AllSwitchesSetTo(const std::string& iText) {
  std::vector<const SwitchRow*> Rows;
  for (const SwitchRow& Row : SwitchRows()) Rows.push_back(&Row);
  return SwitchesSetTo(Rows, iText);
}

class SuSettingsSwitches : public SuSettingsTest {};

TEST_F(SuSettingsSwitches, EverySwitchFollowsItsRuleInEveryLetterCaseAbsentInFixturesAndWithoutSchema) {
  // Besides the letter cases, the texts include three that match neither word. " true" shows that
  // blanks are not trimmed: with its leading space it gives 0 under the True rules and 1 under the
  // False rules.
  const std::vector<std::string> Texts = {"true", "TRUE", "True", "false", "FALSE", "False", "", "yes", " true"};
  for (const std::string& Text : Texts) {
    SCOPED_TRACE("every switch set to \"" + Text + "\"");
    UseMinimalWith(AllSwitchesSetTo(Text));
    for (const SwitchRow& Row : SwitchRows()) EXPECT_EQ(Apply(Row.eRule, Text), Row.pGet()) << Row.pcName;
  }
  {
    SCOPED_TRACE("minimal.xml: every switch absent");
    UseMinimal();
    // The expected value is that of the empty text: leaving a switch out and setting it to "" must
    // give the same answer.
    for (const SwitchRow& Row : SwitchRows()) EXPECT_EQ(Apply(Row.eRule, ""), Row.pGet()) << Row.pcName;
  }
  {
    SCOPED_TRACE("full.xml");
    UseFull();
    for (const SwitchRow& Row : SwitchRows()) EXPECT_EQ(Row.Full, Row.pGet()) << Row.pcName;
  }
  {
    SCOPED_TRACE("no schema");
    // The error text that UseNoSchema returns is not needed, since these accessors answer with a
    // value and not with a result code.
    UseNoSchema();
    for (const SwitchRow& Row : SwitchRows()) EXPECT_EQ(Row.NoSchema, Row.pGet()) << Row.pcName;
  }
}

// Each switch set alone to the word that turns it from its absent value:
// only that switch answers differently, so no accessor reads another's
// setting.
TEST_F(SuSettingsSwitches, EachSwitchReadsItsOwnSetting) {
  for (const SwitchRow& Row : SwitchRows()) {
    // Picks the word that changes the answer. A True rule is 0 when absent and gets "true"; a
    // False rule is 1 and gets "false". With the other word, the switch would look the same as an
    // absent one and the test would prove nothing.
    const std::string Word = Apply(Row.eRule, "") ? "false" : "true";
    SCOPED_TRACE(std::string(Row.pcElement) + " " + Row.pcAttribute + "=\"" + Word + "\"");
    UseMinimalWith(SwitchesSetTo({&Row}, Word));
    for (const SwitchRow& Other : SwitchRows()) {
      // Compared as std::string, because comparing the pointers would compare addresses. Both
      // parts count: when showDuplicateStdParts of "duplicateStructure" is set,
      // defaultDuplicateStdParts of the same element must still give its absent value.
      const bool bSame = std::string(Other.pcElement) == Row.pcElement &&
                         std::string(Other.pcAttribute) == Row.pcAttribute;
      EXPECT_EQ(Apply(Other.eRule, bSame ? Word : ""), Other.pGet()) << Other.pcName;
    }
  }
}

TEST_F(SuSettingsSwitches, WithoutSchemaElevenSwitchesAreTrueAndTheOthersFalse) {
  UseNoSchema();
  std::vector<std::string> TrueSwitches;
  // The test for exactly 1, not for any non-zero value, leaves out the row with the output
  // argument, which still holds its 7 without a schema. The names are collected in table order, so
  // the expected list has to follow that order as well.
  for (const SwitchRow& Row : SwitchRows())
    if (Row.pGet() == 1) TrueSwitches.push_back(Row.pcName);
  const std::vector<std::string> Expected = {
      "RenameExistingExMapFilesAtLoad",        "ShowLoadWithLinkInQueryDlg",  "ShowLoadWithDrawingInQueryDlg",
      "ShowCreateVersionAtUpdate",             "InteractiveSyncToBomEnableDiscardSync", "CreateThumbnailWithWindows",
      "RedoUpdateKDNWindowButtonAvailability", "AllowBrokenLinkAtNewProduct", "PreselectSamePdmNode",
      "AttributeDependentIcons",               "DuplicateStructureDefaultDuplicateStdParts"};
  EXPECT_EQ(Expected, TrueSwitches);
}

TEST_F(SuSettingsSwitches, ThumbnailsWithWindowsAreAlwaysOnInBatchMode) {
  // The setting starts out as "false", so the 1 further down can only come from the batch mode.
  UseMinimalWith("<createThumbnailwithWindows value=\"false\"/>");
  EXPECT_EQ(0, KDNSchemaUtil::CreateThumbnailWithWindows());
  KDNGlobVarsUtil::SetUseBatchMode();
  EXPECT_EQ(1, KDNSchemaUtil::CreateThumbnailWithWindows());
  // The mode is global and not part of the schema, so it would stay on for later tests if it were
  // not reset. The check before this is an EXPECT and not an ASSERT, so a failure there does not
  // skip the reset.
  KDNGlobVarsUtil::UnSetUseBatchMode();
  EXPECT_EQ(0, KDNSchemaUtil::CreateThumbnailWithWindows());
}

// ---- texts, numbers and lists ------------------------------------------------------------------

struct ValueRow {
  const char* pcName;
  // Each getter gives its answer as text, which lets numbers, lists and strings share one table
  // and one comparison.
  std::string (*pGet)();
};

// These macros fill a whole ValueRow: the accessor's name and a lambda that converts its result.
// In the joined lists an empty item shows as two bars in a row, so "a||b" stands for three items.
#define KDN_TEXT(name) #name, [] { return Narrow(KDNSchemaUtil::name()); }
#define KDN_NUMBER(name) #name, [] { return std::to_string(KDNSchemaUtil::name()); }
#define KDN_LIST(name) #name, [] { return Join(KDNSchemaUtil::name()); }
// Readers that answer through an output argument; a value left unread shows.
#define KDN_OUT_TEXT(name)                     \
  #name, [] {                                  \
    CATUnicodeString usValue("unread");        \
    KDNSchemaUtil::name(&usValue);             \
    return Narrow(usValue);                    \
  }
#define KDN_OUT_LIST(name)                     \
  #name, [] {                                  \
    CATListValCATUnicodeString Values;         \
    KDNSchemaUtil::name(&Values);              \
    return Join(Values);                       \
  }

const ValueRow kCharsToCompare = {KDN_NUMBER(DuplicateRelatedDrawingsCharsToCompare)};
const ValueRow kInvalidValue = {KDN_TEXT(RequiredDialogAttrInvalidValue)};
const ValueRow kAlignState = {KDN_TEXT(AlignDlgColumnWidthState)};
const ValueRow kAlignFileName = {KDN_TEXT(AlignDlgColumnWidthFileName)};
const ValueRow kAlignPartNumber = {KDN_TEXT(AlignDlgColumnWidthCatiaPartNumber)};
const ValueRow kAlignRelatedPart = {KDN_TEXT(AlignDlgColumnWidthRelatedPart)};
const ValueRow kChildState = {KDN_TEXT(ChildDlgColumnWidthState)};
const ValueRow kChildDocument = {KDN_TEXT(ChildDlgColumnWidthDocument)};
const ValueRow kChildQty = {KDN_TEXT(ChildDlgColumnWidthCatiaQty)};
const ValueRow kChildPartBom = {KDN_TEXT(ChildDlgColumnWidthPartBom)};
const ValueRow kChildAccess = {KDN_TEXT(ChildDlgColumnWidthAccess)};
const ValueRow kChildPart = {KDN_TEXT(ChildDlgColumnWidthPart)};
const ValueRow kDisableActions = {KDN_LIST(InteractiveSyncToBomDisableActions)};
// The same accessor also has a row in the switch table; it is repeated here so that a variant can
// check it next to the texts and lists of its element.
const ValueRow kDiscardSync = {KDN_NUMBER(InteractiveSyncToBomEnableDiscardSync)};
const ValueRow kSyncToBomType = {KDN_OUT_TEXT(GetSyncToBomType)};
const ValueRow kSyncToBomTypeAttr = {KDN_OUT_TEXT(GetSyncToBomTypeAttributeName)};
const ValueRow kSyncToBomChildrenTypes = {KDN_OUT_LIST(GetSyncToBomChildrenTypes)};
const ValueRow kPropsDialog = {KDN_TEXT(PdmPropsDlgFromPsnWnd)};
const ValueRow kModifiableAtRevise = {KDN_LIST(AttrsModifiableAtRevise)};
const ValueRow kExpandForRevise = {KDN_TEXT(ExpandStructureForRevise)};

// The position matters at both ends: the fixture test replaces the expected value of the first
// entry, the only number, and of the last, the revise expansion. The discard switch and the three
// readers with an output argument are left out and used only in the variants.
const std::vector<ValueRow> kAllValues = {
    kCharsToCompare, kInvalidValue, kAlignState,  kAlignFileName, kAlignPartNumber, kAlignRelatedPart,
    kChildState,     kChildDocument, kChildQty,   kChildPartBom,  kChildAccess,     kChildPart,
    kDisableActions, kPropsDialog,   kModifiableAtRevise, kExpandForRevise};

// Each pair brings its own getter, so the pairs may come in any order, but the schema to be read
// must already be in use.
void ExpectValues(const std::vector<std::pair<ValueRow, std::string>>& iExpected) {
  for (const auto& Expected : iExpected) EXPECT_EQ(Expected.second, Expected.first.pGet()) << Expected.first.pcName;
}

TEST_F(SuSettingsSwitches, TextsNumbersAndListsInTheFixturesAndWithoutSchema) {
  {
    SCOPED_TRACE("full.xml");
    UseFull();
    // The column widths are passed on as plain texts: "-1" and "abc" come back unchanged, neither
    // converted nor rejected. The attribute list keeps an empty third item and the blank after
    // "weight".
    ExpectValues({{kCharsToCompare, "8"},
                  {kInvalidValue, "<bitte wählen>"},
                  {kAlignState, "10"},
                  {kAlignFileName, "30"},
                  {kAlignPartNumber, "20"},
                  {kAlignRelatedPart, "0"},
                  {kChildState, "11"},
                  {kChildDocument, "31"},
                  {kChildQty, "5"},
                  {kChildPartBom, "21"},
                  {kChildAccess, "-1"},
                  {kChildPart, "abc"},
                  {kDisableActions, "Create|Query|Create"},
                  {kPropsDialog, "Properties"},
                  {kModifiableAtRevise, "name|Beschreibung-é||weight "},
                  {kExpandForRevise, "SingleLevel"}});
  }
  {
    SCOPED_TRACE("minimal.xml");
    UseMinimal();
    std::vector<std::pair<ValueRow, std::string>> Expected;
    // Everything starts as empty, and only the entries with a default of their own are corrected
    // below.
    for (const ValueRow& Row : kAllValues) Expected.push_back({Row, ""});
    Expected[0].second = "0";  // the number
    // The schema reader's own default of the properties dialog.
    for (auto& Row : Expected)
      if (Row.first.pcName == kPropsDialog.pcName) Row.second = "UpdateItem";
    Expected.back().second = "MultipleLevels";
    ExpectValues(Expected);
  }
  {
    SCOPED_TRACE("no schema");
    UseNoSchema();
    std::vector<std::pair<ValueRow, std::string>> Expected;
    for (const ValueRow& Row : kAllValues) Expected.push_back({Row, ""});
    // The properties dialog stays empty here, unlike in the minimal schema, because its default
    // comes from reading a schema. The "MultipleLevels" of the revise expansion comes from the
    // accessor itself and holds without one.
    Expected[0].second = "0";
    Expected.back().second = "MultipleLevels";
    ExpectValues(Expected);
    // The widths come back as the one empty text of the class.
    EXPECT_EQ(&KDNSchemaUtil::s_usEmtyRetvalString, &KDNSchemaUtil::AlignDlgColumnWidthState());
    // The width accessors return references, so the addresses show which object is behind the
    // answer; the text comparison above could not tell it from another empty text.
    EXPECT_EQ(&KDNSchemaUtil::s_usEmtyRetvalString, &KDNSchemaUtil::ChildDlgColumnWidthPart());
  }
}

TEST_F(SuSettingsSwitches, ValuesOfSettingVariants) {
  struct Case {
    const char* pcSettings;
    std::vector<std::pair<ValueRow, std::string>> Expected;
  };
  // An attribute that is present but empty is not the same for each setting: an empty properties
  // dialog stays "" and does not become "UpdateItem", while an empty revise expansion falls back
  // to "MultipleLevels". That expansion is also exact in letter case, so "singleLevel" falls back
  // too. For the characters to compare, "abc" gives 0, but "-3" is kept as a negative number.
  const Case Cases[] = {
      {"<duplicateRelatedDrawings charsToCompare=\"12\"/>", {{kCharsToCompare, "12"}}},
      {"<duplicateRelatedDrawings charsToCompare=\"abc\"/>", {{kCharsToCompare, "0"}}},
      {"<duplicateRelatedDrawings charsToCompare=\"-3\"/>", {{kCharsToCompare, "-3"}}},
      {"<expandStructureForRevise value=\"singleLevel\"/>", {{kExpandForRevise, "MultipleLevels"}}},
      {"<expandStructureForRevise value=\"NoExpand\"/>", {{kExpandForRevise, "NoExpand"}}},
      {"<expandStructureForRevise value=\"MultipleLevels\"/>", {{kExpandForRevise, "MultipleLevels"}}},
      {"<expandStructureForRevise value=\"\"/>", {{kExpandForRevise, "MultipleLevels"}}},
      {"<attrsModifiableAtRevise value=\"a| b |\"/>", {{kModifiableAtRevise, "a| b |"}}},
      {"<attrsModifiableAtRevise value=\"\"/>", {{kModifiableAtRevise, ""}}},
      {"<catiaWindow pdmPropertiesDialog=\"\"/>", {{kPropsDialog, ""}}},
      {"<requiredDialogAttributes invalidValue=\" -- \"/>", {{kInvalidValue, " -- "}}},
      // Two sync-to-BOM elements: no widths and no disabled actions; the
      // discard switch from the first.
      {"<interactiveSyncToBom enableDiscardSync=\"false\"><disableAction name=\"Create\"/>"
       "<alignDlgColumnWidth state=\"1\"/><childDlgColumnWidth part=\"2\"/></interactiveSyncToBom>"
       "<interactiveSyncToBom enableDiscardSync=\"true\"/>",
       {{kDisableActions, ""}, {kAlignState, ""}, {kChildPart, ""}, {kDiscardSync, "0"}}},
      // One: in document order, duplicates kept, an action without a name
      // skipped.
      {"<interactiveSyncToBom><disableAction name=\"B\"/><disableAction/><disableAction name=\"A\"/>"
       "<disableAction name=\"B\"/><alignDlgColumnWidth state=\"7\"/></interactiveSyncToBom>",
       {{kDisableActions, "B|A|B"}, {kAlignState, "7"}, {kAlignFileName, ""}, {kDiscardSync, "1"}}},
      // Two sync-to-BOM elements: the process type and its attribute from the
      // first, no process-children types at all.
      {"<interactiveSyncToBom processTypeAttributeName=\"ItemType\" processType=\"part\">"
       "<processChildren type=\"Assembly\"/></interactiveSyncToBom>"
       "<interactiveSyncToBom processTypeAttributeName=\"Other\" processType=\"Part\"/>",
       {{kSyncToBomTypeAttr, "ItemType"}, {kSyncToBomType, "part"}, {kSyncToBomChildrenTypes, ""}}},
      // One: an empty name is an entry; actions placed elsewhere are not
      // read; the discard switch off in any letter case.
      {"<disableAction name=\"Top\"/><interactiveSyncToBom enableDiscardSync=\"FALSE\">"
       "<disableAction name=\"\"/><disableAction name=\"Ignore\"/><group><disableAction name=\"Nested\"/></group>"
       "<processChildren type=\"Make\"/><processChildren/><processChildren type=\"Buy\"/>"
       "</interactiveSyncToBom>",
       {{kDisableActions, "|Ignore"}, {kSyncToBomChildrenTypes, "Make|Buy"}, {kDiscardSync, "0"}}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcSettings);
    // Puts a new schema in place for each case, so nothing set by the case before can show in the
    // values.
    UseMinimalWith(c.pcSettings);
    ExpectValues(c.Expected);
  }
}

TEST_F(SuSettingsSwitches, ListsAreCopiesOfTheSchemasLists) {
  UseFull();
  CATListValCATUnicodeString Actions = KDNSchemaUtil::InteractiveSyncToBomDisableActions();
  Actions.RemoveAll();
  CATListValCATUnicodeString Attrs = KDNSchemaUtil::AttrsModifiableAtRevise();
  Attrs.Append("extra");
  // Asked again, the schema still has its three actions and four attributes, although the caller
  // emptied one list and added to the other.
  EXPECT_EQ("Create|Query|Create", Join(KDNSchemaUtil::InteractiveSyncToBomDisableActions()));
  EXPECT_EQ("name|Beschreibung-é||weight ", Join(KDNSchemaUtil::AttrsModifiableAtRevise()));
}

// ---- the autoname text -------------------------------------------------------------------------

class SuSettingsAutoname : public SuSettingsTest {
 protected:
  // The base set-up runs first because the rest writes through its WriteText and m_TempDir. The
  // session is cleared as well, since a value left by another test would win over the catalogue.
  void SetUp() override {
    SuSettingsTest::SetUp();
    KDNSessionTest_Reset();
    // The schema's catalogue beside the variants, the system catalogues
    // where the sources keep them.
    WriteText("KDNSchemaDisplayNames_SuSettings_Autoname.CATNls",
              "// Display texts of the autoname tests.\nNLS_Autoname = \"<wird erzeugt>\";\n");
    // Three directories joined with ":": the one with the catalogue written above, the fixtures,
    // and the message catalogues under KDN_SOURCE_DIR. If that variable is not set, the current
    // directory is used; the check is needed because a std::string must not be built from a null
    // pointer.
    const std::string path = m_TempDir + ":" + kdn_schema_test::FixtureDir() + ":" +
                             (std::getenv("KDN_SOURCE_DIR") ? std::getenv("KDN_SOURCE_DIR") : ".") +
                             "/resources/msgcatalog";
    setenv("CATMsgCatalogPath", path.c_str(), 1);
    // Must follow the change of the path, so that no catalogue found under the earlier path is
    // still used.
    CATMsgCatalog::ResetCache();
  }
  void TearDown() override {
    KDNSessionTest_Reset();
    CATMsgCatalog::ResetCache();
    SuSettingsTest::TearDown();
  }
  // Clears the session attributes as well as the login information. It is called in set-up and
  // tear-down and also between the cases of the test.
  static void KDNSessionTest_Reset() {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNPdmSessionUtil::ClearSessionLoginInformation();
  }
  // A schema whose catalogue has the key "NLS_Autoname" (bWithKey) or not.
  void UseSchemaWithCatalogue(bool bWithKey) {
    // The two replaced attributes supply the "SuSettings" and "Autoname" in the name of the
    // catalogue file that SetUp writes. If one side is renamed without the other, the key is no
    // longer found and the text falls back to "autoname".
    if (bWithKey)
      UseSchemaFile(WriteVariant("autoname.xml", "system=\"Aras\" customization=\"Std\"",
                                 "system=\"SuSettings\" customization=\"Autoname\""));
    else
      UseMinimal();
  }
};

TEST_F(SuSettingsAutoname, SessionValueThenCatalogueTextThenAutoname) {
  struct Case {
    // Null and "" are separate cases: with null nothing is stored in the session, with "" an empty
    // value is stored.
    const char* pcSessionValue;  // null: the session has none
    bool bCatalogueHasKey;
    const char* pcExpected;
  };
  // The rows give the order of the sources. A session value wins with or without the catalogue
  // key, an empty one counts as none and lets the catalogue text through, and with neither source
  // the literal "autoname" remains.
  const Case Cases[] = {
      {"(vom Server)", true, "(vom Server)"},
      {"(vom Server)", false, "(vom Server)"},
      {nullptr, true, "<wird erzeugt>"},
      {"", true, "<wird erzeugt>"},
      {nullptr, false, "autoname"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcSessionValue ? c.pcSessionValue : "(no session value)") +
                 (c.bCatalogueHasKey ? ", catalogue with the key" : ", catalogue without the key"));
    // Without this, the "(vom Server)" stored by the second case would still be there in the
    // third, which expects the catalogue text.
    KDNSessionTest_Reset();
    if (c.pcSessionValue) {
      // An ASSERT, because without the stored value the comparison below would be testing a
      // different source.
      ASSERT_EQ(S_OK, KDNStoreSession({{"CustomizationBasedAutonameDlgAttrValue", c.pcSessionValue}}));
    }
    UseSchemaWithCatalogue(c.bCatalogueHasKey);
    EXPECT_EQ(c.pcExpected, Narrow(KDNSchemaUtil::GetAutonameDlgAttrValue()));
  }
  // No schema and no session.
  KDNSessionTest_Reset();
  // With neither schema nor session the accessor still gives a usable text, so a caller gets no
  // sign that the schema is missing.
  UseNoSchema();
  EXPECT_EQ("autoname", Narrow(KDNSchemaUtil::GetAutonameDlgAttrValue()));
}

}  // namespace
