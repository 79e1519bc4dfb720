// The attribute names and short lists of the current schema: their values in
// the fixture schemas and in variants, the replacement of the caller's
// output, a missing output, no schema, and a schema whose reading stopped at
// a missing attribute name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNSuSettingsTestSupport.h"

namespace {

using namespace kdn_susettings_test;

// One row per getter that writes a single text through an output pointer. The same rows drive the
// tests with the minimal schema, the full one, no schema and a null output, so a new getter gets
// all four checks from one row.
struct NameRow {
  const char* pcName;
  HRESULT (*pGet)(CATUnicodeString*);
  const char* pcOutput;  // the name of the output in the assertion
  const char* pcMinimal;
  const char* pcFull;
};

// Expands to three initialisers and fits NameRow and ListRow alike, so both must keep name, getter
// and output text as their first three members in this order. KDN_NAME(GetKeyAttr, pusKeyAttr)
// gives "GetKeyAttr", the function's address and "pusKeyAttr != NULL"; the second argument must be
// spelled as the assertion text has it.
#define KDN_NAME(name, output) #name, KDNSchemaUtil::name, #output " != NULL"

// An empty pcMinimal still expects success: the getter has to overwrite the caller's text with an
// empty one. The test of the sync-to-BOM texts picks rows 10 and 11 by index, so new rows belong
// at the end.
const std::vector<NameRow> kSettingNames = {
    {KDN_NAME(GetKeyAttr, pusKeyAttr), "id", "id"},
    {KDN_NAME(GetClassAttr, pusClassAttr), "itemtype", "itemtype"},
    {KDN_NAME(GetRelationAttr, pusRelationAttr), "reltype", "reltype"},
    {KDN_NAME(GetRelationshipAttr, pusRelationshipAttr), "relationship", "relationship"},
    {KDN_NAME(GetLeftRelationshipAttr, pusAttrName), "source_id", "source_id"},
    {KDN_NAME(GetRightRelationshipAttr, pusAttrName), "related_id", "related_id"},
    {KDN_NAME(GetLeftRelationClassAttribute, pusAttrName), "source_type", "source_type"},
    {KDN_NAME(GetRightRelationClassAttribute, pusAttrName), "related_type", "related_type"},
    {KDN_NAME(GetExtendedRelationClassAttribute, pusExtendedRelationClassAttribute), "", "classification"},
    {KDN_NAME(GetStandardPartUserDefPropAttribute, pusStandardPartUserDefPropAttribute), "", "Normteil-ä"},
    {KDN_NAME(GetSyncToBomType, pusSyncToBomType), "", "Part"},
    {KDN_NAME(GetSyncToBomTypeAttributeName, pusSyncToBomTypeAttributeName), "", "Fertigungsart"},
};

// There is no minimal value here because every list is expected to be empty in the minimal schema.
// pcFull holds the items joined with "|".
struct ListRow {
  const char* pcName;
  HRESULT (*pGet)(CATListValCATUnicodeString*);
  const char* pcOutput;
  const char* pcFull;
};

// The four rows have names of their own so that a variant can ask for just one list; kLists copies
// them and has to come after them.
const ListRow kChildrenTypes = {KDN_NAME(GetSyncToBomChildrenTypes, pSyncToBomChildrenTypes), "Baugruppe|Zukauf-Ö"};
const ListRow kIcons = {KDN_NAME(GetToolbarIconsToRemove, pToolbarIconsToRemove), "Register|About"};
const ListRow kRepTypes = {KDN_NAME(GetFilter3dRepTypes, pFilter3dRepTypes), "Grob|Fein-µ"};
const ListRow kActions = {KDN_NAME(GetQueryDialogActionsToAdd, pQueryDialogActionsToAdd),
                          "Count|ClearResultList|ExecuteExternal"};
const std::vector<ListRow> kLists = {kChildrenTypes, kIcons, kRepTypes, kActions};

// Starts from a marker so that a getter which succeeds without writing shows up as "(untouched)"
// instead of passing for an empty name. A failure is turned into text too, which lets one string
// comparison cover both outcomes.
std::string NameOf(const NameRow& iRow) {
  CATUnicodeString usName = "(untouched)";
  const HRESULT hr = iRow.pGet(&usName);
  return SUCCEEDED(hr) ? Narrow(usName) : "failed: " + ErrorOf(hr);
}

// The caller's list holds an item before the call: it must be replaced.
std::string ListRead(const ListRow& iRow) {
  // If a getter appended instead of replacing, the icons of the full schema would read
  // "(old)|Register|About".
  CATListValCATUnicodeString List = kdn_susettings_test::ListOf({"(old)"});
  const HRESULT hr = iRow.pGet(&List);
  return SUCCEEDED(hr) ? Join(List) : "failed: " + ErrorOf(hr);
}

std::string MaxDescAttrLength() {
  // The start value is none of the expected lengths, so a success that wrote nothing reads "-7"
  // and not "0".
  int Length = -7;
  const HRESULT hr = KDNSchemaUtil::MaxDescAttrLength(&Length);
  return SUCCEEDED(hr) ? std::to_string(Length) : "failed: " + ErrorOf(hr);
}

// Gives the tests a suite name and adds nothing to the shared fixture. The second unnamed
// namespace further down is the same one, so the relationship test there can use this class and
// the helpers above.
class SuSettingsLists : public SuSettingsTest {};

TEST_F(SuSettingsLists, NamesListsAndLengthInTheFixtures) {
  {
    SCOPED_TRACE("minimal.xml");
    UseMinimal();
    for (const NameRow& Row : kSettingNames) EXPECT_EQ(Row.pcMinimal, NameOf(Row)) << Row.pcName;
    // An absent list is a success with no items; a failing getter would give "failed: ..." here
    // and not match the empty text.
    for (const ListRow& Row : kLists) EXPECT_EQ("", ListRead(Row)) << Row.pcName;
    EXPECT_EQ("0", MaxDescAttrLength());
  }
  {
    SCOPED_TRACE("full.xml");
    UseFull();
    for (const NameRow& Row : kSettingNames) EXPECT_EQ(Row.pcFull, NameOf(Row)) << Row.pcName;
    for (const ListRow& Row : kLists) EXPECT_EQ(Row.pcFull, ListRead(Row)) << Row.pcName;
    EXPECT_EQ("40", MaxDescAttrLength());
    // Asked again: the same lists, nothing appended.
    for (const ListRow& Row : kLists) EXPECT_EQ(Row.pcFull, ListRead(Row)) << Row.pcName;
  }
}

TEST_F(SuSettingsLists, WithoutSchemaEveryAccessorPassesTheSchemaFailureOnAndLeavesItsOutput) {
  // The error text of the missing schema is taken once and then expected from each accessor, so
  // the test does not depend on its wording.
  const std::string SchemaError = UseNoSchema();
  for (const NameRow& Row : kSettingNames) EXPECT_EQ("failed: " + SchemaError, NameOf(Row)) << Row.pcName;
  for (const ListRow& Row : kLists) {
    // ListRead drops the list when a call fails, so the getter is called directly here. With two
    // items already in the list, both clearing it and appending to it before the failure would
    // show.
    CATListValCATUnicodeString List = kdn_susettings_test::ListOf({"a", "b"});
    EXPECT_EQ(SchemaError, ErrorOf(Row.pGet(&List))) << Row.pcName;
    EXPECT_EQ("a|b", Join(List)) << Row.pcName;
  }
  EXPECT_EQ("failed: " + SchemaError, MaxDescAttrLength());
}

TEST_F(SuSettingsLists, AMissingOutputIsAnAssertion) {
  // With a complete schema in use, the null output is the only reason left for a failure.
  UseFull();
  for (const NameRow& Row : kSettingNames)
    EXPECT_EQ(std::string("AssertionFailedERR_1003 ") + Row.pcOutput, ErrorOf(Row.pGet(nullptr))) << Row.pcName;
  for (const ListRow& Row : kLists)
    EXPECT_EQ(std::string("AssertionFailedERR_1003 ") + Row.pcOutput, ErrorOf(Row.pGet(nullptr))) << Row.pcName;
  EXPECT_EQ("AssertionFailedERR_1003 pMaxDescAttrLength != NULL", ErrorOf(KDNSchemaUtil::MaxDescAttrLength(nullptr)));
}

TEST_F(SuSettingsLists, ListContainersCountOnlyWhenSingle) {
  struct Case {
    const char* pcSettings;
    ListRow List;
    const char* pcExpected;
  };
  // A second container empties the result even if it has no children itself: one icon "A" followed
  // by an empty container gives "". Within a single container, an entry without the attribute is
  // skipped, while an empty name, a duplicate and blanks are kept, so the icons "A", none, "" and
  // "A" read "A||A".
  const Case Cases[] = {
      {"<removeToolbarIcons><icon name=\"A\"/></removeToolbarIcons><removeToolbarIcons/>", kIcons, ""},
      {"<removeToolbarIcons><icon name=\"A\"/><icon/><icon name=\"\"/><icon name=\"A\"/></removeToolbarIcons>",
       kIcons, "A||A"},
      {"<filter3dRepTypes><repType3d name=\"Grob\"/></filter3dRepTypes><filter3dRepTypes/>", kRepTypes, ""},
      {"<filter3dRepTypes><repType3d name=\" Fein \"/><other name=\"X\"/></filter3dRepTypes>", kRepTypes, " Fein "},
      {"<queryDialogActions><action name=\"Count\"/></queryDialogActions><queryDialogActions/>", kActions, ""},
      {"<queryDialogActions><action name=\"Count\"/><action name=\"Count\"/></queryDialogActions>", kActions,
       "Count|Count"},
      {"<interactiveSyncToBom><processChildren type=\"A\"/><processChildren/><processChildren type=\"B\"/>"
       "</interactiveSyncToBom>",
       kChildrenTypes, "A|B"},
      {"<interactiveSyncToBom><processChildren type=\"A\"/></interactiveSyncToBom><interactiveSyncToBom/>",
       kChildrenTypes, ""},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcSettings);
    UseMinimalWith(c.pcSettings);
    EXPECT_EQ(c.pcExpected, ListRead(c.List)) << c.List.pcName;
  }
}

TEST_F(SuSettingsLists, SyncToBomTextsComeFromTheFirstElement) {
  // The two texts and the children list treat a repeated element differently: the texts come from
  // the first one, while the list needs a single one and stays empty although the first element
  // has the child "A".
  UseMinimalWith(
      "<interactiveSyncToBom processType=\"Erste\" processTypeAttributeName=\"Art\"><processChildren type=\"A\"/>"
      "</interactiveSyncToBom><interactiveSyncToBom processType=\"Zweite\" processTypeAttributeName=\"Andere\"/>");
  // Index 10 is the row of GetSyncToBomType and index 11 that of GetSyncToBomTypeAttributeName.
  EXPECT_EQ("Erste", NameOf(kSettingNames[10]));
  EXPECT_EQ("Art", NameOf(kSettingNames[11]));
  EXPECT_EQ("", ListRead(kChildrenTypes));
}

TEST_F(SuSettingsLists, DescriptionLengthIsADecimalNumberOrZero) {
  struct Case {
    const char* pcValue;
    const char* pcExpected;
  };
  // A text that is no number is not an error: "forty" and "" both succeed with 0, the same answer
  // as for an absent element.
  const Case Cases[] = {{"40", "40"}, {"forty", "0"}, {"", "0"}, {"7", "7"}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcValue);
    UseMinimalWith(std::string("<maximumDescriptionAttributeLength value=\"") + c.pcValue + "\"/>");
    EXPECT_EQ(c.pcExpected, MaxDescAttrLength());
    EXPECT_EQ(c.pcExpected, MaxDescAttrLength());  // kept after the first conversion
  }
}

// The reading stops at the missing key attribute name: the part read serves
// no request; every call is told why, and the names and lists are empty.
TEST_F(SuSettingsLists, SchemaWithoutKeyAttributeServesNoName) {
  // The three settings take the place of the key attribute, so there are values a getter could
  // wrongly hand out. The text searched for includes its indentation and line end and must match
  // the fixture exactly.
  std::string text = Minimal();
  Replace(text, "    <keyAttribute name=\"id\"/>\n",
          "    <removeToolbarIcons><icon name=\"Register\"/></removeToolbarIcons>\n"
          "    <interactiveSyncToBom processType=\"Part\"/>\n"
          "    <extendedRelationClassAttribute name=\"classification\"/>\n");
  // setenv copies the path, so the temporary string may end with this statement; the 1 replaces a
  // value that is already set.
  setenv("KDN_SCHEMA_FILE", WriteText("no-key.xml", text).c_str(), 1);
  KDNSchema* pSchema = nullptr;
  // The first call does the reading and may word its error differently, so it only has to fail.
  // The calls after it must all give one and the same text.
  EXPECT_NE("", ErrorOf(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema)));  // the read
  const std::string Later = ErrorOf(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(0u, Later.rfind("KDNMessageUtil.SchemaInitError_1129 ", 0)) << Later;
  EXPECT_EQ(Later, ErrorOf(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema)));
  EXPECT_NE(std::string::npos, Later.find("keyAttribute")) << Later;
  for (const NameRow& Row : kSettingNames) {
    const std::string Name = NameOf(Row);  // a failure, or empty for the getters that cannot fail
    // A value from the half-read schema, such as "Part" or "classification", matches neither
    // accepted form and fails here.
    EXPECT_TRUE(Name.empty() || Name == "failed: " + Later) << Row.pcName << ": " << Name;
  }
  EXPECT_EQ("failed: " + Later, ListRead(kIcons));
}

}  // namespace

// ---- the relationship of a relation class ------------------------------------------------------

namespace {

// Unlike NameOf, a failure also reports the output behind " -> ", so the expected texts can
// require that it was left alone.
std::string Relationship(const char* pcClass, const char* pcDirection) {
  CATUnicodeString usRelationship = "(untouched)";
  const HRESULT hr = KDNSchemaUtil::GetRelationship(pcClass, pcDirection, &usRelationship);
  return FAILED(hr) ? "failed: " + ErrorOf(hr) + " -> " + Narrow(usRelationship) : Narrow(usRelationship);
}

TEST_F(SuSettingsLists, RelationshipOfTheFirstRelationOfTheClassForTheExactDirection) {
  // "R" occurs twice, and the "Zweite" of the second relation must not be returned for either
  // direction. "Einseitig" lacks the right-to-left element, so asking for it fails on the
  // relationship and not on the class.
  UseMinimalWith(
      "<relation name=\"R\" displayName=\"R\" icon=\"I\" createAllowed=\"true\" expandAllowed=\"true\" info=\"A\">"
      "<leftToRightRelationship name=\"Vorwärts\"/><rightToLeftRelationship name=\"Rückwärts\"/></relation>"
      "<relation name=\"R\" displayName=\"R\" icon=\"I\" createAllowed=\"true\" expandAllowed=\"true\">"
      "<leftToRightRelationship name=\"Zweite\"/><rightToLeftRelationship name=\"Zweite\"/></relation>"
      "<relation name=\"Einseitig\" displayName=\"E\" icon=\"I\" createAllowed=\"true\" expandAllowed=\"true\">"
      "<leftToRightRelationship name=\"Hin\"/></relation>");
  // Class and direction both depend on letter case, with different results: "r" is an unknown
  // class and fails, while "left_to_right" is simply not the forward direction and gives
  // "Rückwärts".
  const struct {
    const char* pcClass;
    const char* pcDirection;
    const char* pcExpected;
  } Cases[] = {
      {"R", "LEFT_TO_RIGHT", "Vorwärts"},
      {"R", "RIGHT_TO_LEFT", "Rückwärts"},
      {"R", "left_to_right", "Rückwärts"},  // any other text is the other direction
      {"R", "", "Rückwärts"},
      {"Einseitig", "LEFT_TO_RIGHT", "Hin"},
      {"Einseitig", "RIGHT_TO_LEFT", "failed: AssertionFailedERR_1003 pSchemaRelationship != NULL -> (untouched)"},
      {"r", "LEFT_TO_RIGHT", "failed: KDNMessageUtil.XmlElementMissing_1006 r -> (untouched)"},
  };
  for (const auto& c : Cases)
    EXPECT_EQ(c.pcExpected, Relationship(c.pcClass, c.pcDirection)) << c.pcClass << " " << c.pcDirection;
  EXPECT_EQ("AssertionFailedERR_1003 pusRelationship != NULL",
            ErrorOf(KDNSchemaUtil::GetRelationship("R", "LEFT_TO_RIGHT", nullptr)));

  // Comes last because it takes away the schema that the checks above need.
  const std::string SchemaError = UseNoSchema();
  EXPECT_EQ("failed: " + SchemaError + " -> (untouched)", Relationship("R", "LEFT_TO_RIGHT"));
}

}  // namespace
