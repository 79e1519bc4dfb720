// The actions and context actions of a PDM class: the twelve CATIA-window
// switches, the action and context-action tests, and the default context
// action, read from classes of a schema file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNSuFormsTestSupport.h"

using kdn_schema_test::ErrorOf;

namespace {

// Checks what KDNSchemaUtil answers about the actions, context actions and default context action
// of a PDM class. Class looks a class up in the current schema, NodeOf wraps it in a fake PDM
// node, and Switches turns the twelve window switches into one text that can be compared at a
// glance. Each test starts on the test schema with an empty session, since one switch also depends
// on a session attribute. Results are preset to values the calls must overwrite, so an output that
// was not written shows up.
class SuFormsContextActionsTest : public KDNSuFormsTest {
 protected:
  void SetUp() override {
    KDNSuFormsTest::SetUp();
    // A leftover "EnableDuplicateSupersede" would turn on the seventh switch of Part and change
    // the expected texts.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    UseTestSchema();
  }
  void TearDown() override {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSuFormsTest::TearDown();
  }

  // The schema node of the class in the test schema.
  KDNSchemaNode* Class(const char* iName) {
    // Stays null when there is no schema or no such class, and the helper then returns null. The
    // checks are EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    KDNSchema* pSchema = nullptr;
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
    KDNSchemaObject* pObject = nullptr;
    if (pSchema) { EXPECT_EQ(S_OK, pSchema->GetObjectPtr(iName, &pObject)); }
    return pObject;
  }

  // A PDM node of the class.
  KDNIPdmNode_var NodeOf(const char* iClass) {
    KDNSuFormsNode* pNode = KDNSuFormsNode::New("node");
    // The class is looked up in the schema that is current now, so a test that changes the schema
    // must do so before it calls NodeOf.
    pNode->m_pSchemaNode = Class(iClass);
    return KDNSuFormsHold<KDNIPdmNode_var>(pNode);
  }

  // The twelve switches as a text of 0 and 1 in their order.
  static std::string Switches(KDNSchemaNode* pSchemaNode, HRESULT* pHR = nullptr) {
    unsigned char b[12];
    // 7 is neither off nor on: a switch that the call does not write appears as a 7 in the text.
    for (unsigned char& bSwitch : b) bSwitch = 7;
    const HRESULT hr = KDNSchemaUtil::GetContextActionsEnabled(pSchemaNode, &b[0], &b[1], &b[2], &b[3], &b[4],
                                                               &b[5], &b[6], &b[7], &b[8], &b[9], &b[10], &b[11]);
    // A null class also gives twelve zeros, so a caller that must tell failure from "all off" has
    // to ask for the HRESULT.
    if (pHR) *pHR = hr;
    std::string text;
    // to_string takes the byte as a number, so 1 becomes the digit "1" and not the character with
    // code 1.
    for (unsigned char bSwitch : b) text += std::to_string(bSwitch);
    return text;
  }
};

// Order: Properties CheckIn CheckOut Duplicate DuplicateStructure
// DuplicateDelete DuplicateSupersede CheckCadLinks OpenRelatedDrawings
// SetSyncInfoToNode OpenInAras SetPdmType.
TEST_F(SuFormsContextActionsTest, CatiaWindowSwitchesFollowTheFirstDeclaration) {
  // CheckIn removed from CATIA's windows, CheckOut not: only CheckOut.
  HRESULT hr = E_FAIL;
  // The digit in third place belongs to CheckOut, and it is the only one set.
  EXPECT_EQ("001000000000", Switches(Class("Example"), &hr));
  EXPECT_EQ(S_OK, hr);
  // "Properties" twice: the first declaration (not removed) decides;
  // "SetPdmType" with "TRUE" is not removed; "LoadStructure" and "Expand"
  // have no switch; "DuplicateSupersede" needs the session.
  EXPECT_EQ("101000000011", Switches(Class("Part")));
  // A class without context actions.
  EXPECT_EQ("000000000000", Switches(Class("Document")));
}

TEST_F(SuFormsContextActionsTest, DuplicateSupersedeNeedsTheSessionSwitchExactly) {
  struct Row {
    const char* pcSessionValue;  // nullptr: attribute absent
    char cSwitch;
  };
  // The comparison is exact: "True" and "true " with its trailing blank leave the switch off, only
  // "true" turns it on.
  const std::vector<Row> Rows = {{nullptr, '0'}, {"false", '0'}, {"True", '0'}, {"true ", '0'}, {"true", '1'}};
  for (const Row& row : Rows) {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    if (row.pcSessionValue) {
      ASSERT_EQ(S_OK, KDNStoreSession({{"EnableDuplicateSupersede", row.pcSessionValue}}));
    }
    // Index 6 is the seventh digit, DuplicateSupersede.
    EXPECT_EQ(row.cSwitch, Switches(Class("Part"))[6]) << (row.pcSessionValue ? row.pcSessionValue : "absent");
  }
}

TEST_F(SuFormsContextActionsTest, NullSwitchesAreLeftOutAndANullClassFails) {
  unsigned char bCheckOut = 7;
  // Only the third pointer is given. The value must match the third digit of Part's full text
  // "101000000011".
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetContextActionsEnabled(Class("Part"), nullptr, nullptr, &bCheckOut, nullptr,
                                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                          nullptr, nullptr));
  EXPECT_EQ(1, bCheckOut);

  HRESULT hr = S_OK;
  // The failing call still clears the switches: the text shows zeros, not the preset sevens.
  EXPECT_EQ("000000000000", Switches(nullptr, &hr));
  EXPECT_EQ("AssertionFailedERR_1003 pSchemaNode != NULL", ErrorOf(hr));
}

TEST_F(SuFormsContextActionsTest, ActionAndContextActionTests) {
  struct Row {
    const char* pcName;
    const char* pcHasAction;         // "0", "1" or the error
    const char* pcHasContextAction;  // on the schema node and on the PDM node
    const char* pcIsEnabled;
  };
  const std::vector<Row> Rows = {
      {"Load", "1", "0", "0"},          // an action only
      {"CheckOut", "0", "1", "1"},      // a context action only
      {"CheckIn", "1", "1", "1"},       // both, independent of each other
      {"checkout", "0", "0", "0"},      // letter case counts
      {"Properties", "0", "1", "1"},    // declared twice
      {"Unknown", "0", "0", "0"},
      {"", "AssertionFailedERR_1003 usActionName != \"\"", "AssertionFailedERR_1003 usContextActionName != \"\"",
       "0"},
  };
  // The same class once as schema node and once behind a PDM node, because both forms of
  // HasContextAction must give the same answers.
  KDNSchemaNode* pPart = Class("Part");
  KDNIPdmNode_var spPart = NodeOf("Part");
  // Puts value and error into one text, so that one table column covers both. A call that succeeds
  // without writing its result would give "7".
  auto Answer = [](HRESULT hr, unsigned char b) { return SUCCEEDED(hr) ? std::to_string(b) : ErrorOf(hr); };
  for (const Row& row : Rows) {
    unsigned char b = 7;
    HRESULT hr = KDNSchemaUtil::HasAction(pPart, row.pcName, &b);
    EXPECT_EQ(row.pcHasAction, Answer(hr, b)) << row.pcName;
    // A failure must also set the result to 0, so a caller that ignores the HRESULT reads "no such
    // action".
    if (FAILED(hr)) {
      EXPECT_EQ(0, b);
    }
    b = 7;
    hr = KDNSchemaUtil::HasContextAction(pPart, row.pcName, &b);
    EXPECT_EQ(row.pcHasContextAction, Answer(hr, b)) << row.pcName;
    b = 7;
    hr = KDNSchemaUtil::HasContextAction(spPart, row.pcName, &b);
    EXPECT_EQ(row.pcHasContextAction, Answer(hr, b)) << row.pcName;
    b = 7;
    // An empty name is no error here, unlike in the two calls above: the last row expects a plain
    // 0.
    hr = KDNSchemaUtil::IsContextActionEnabled(spPart, row.pcName, &b);
    EXPECT_EQ(row.pcIsEnabled, Answer(hr, b)) << row.pcName;
  }
}

TEST_F(SuFormsContextActionsTest, DefaultContextAction) {
  CATUnicodeString usDefault;
  // "Expand" says "True": no default; "OpenInAras" comes before "Properties".
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetDefaultContextAction(NodeOf("Part"), &usDefault));
  EXPECT_EQ("OpenInAras", usDefault.ConvertToStdString());
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetDefaultContextAction(NodeOf("Example"), &usDefault));
  EXPECT_EQ("OpenInNewPdmWindow", usDefault.ConvertToStdString());
  // Document has no context actions, so this is the fallback. The variable is reused, and each
  // call has to replace the text of the call before.
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetDefaultContextAction(NodeOf("Document"), &usDefault));
  EXPECT_EQ("OpenInNewPdmWindow", usDefault.ConvertToStdString());
}

TEST_F(SuFormsContextActionsTest, ThePartClassOfTheFullSchema) {
  // SetUp has already selected the test schema. The manager is emptied so that the full schema is
  // the one asked.
  GlobalSchemaManager.Empty();
  UseFullSchema();
  CATUnicodeString usDefault;
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetDefaultContextAction(NodeOf("Part"), &usDefault));
  EXPECT_EQ("Expand", usDefault.ConvertToStdString());
  // Expand is the default context action here but has no switch of its own, so the twelve digits
  // stay 0.
  EXPECT_EQ("000000000000", Switches(Class("Part")));
  // Each preset differs from the expected answer, 0 before a 1 and 7 before a 0, so both must
  // really be written.
  unsigned char bLoad = 0, bExpand = 7;
  EXPECT_EQ(S_OK, KDNSchemaUtil::HasAction(Class("Part"), "Load", &bLoad));
  EXPECT_EQ(S_OK, KDNSchemaUtil::HasAction(Class("Part"), "Expand", &bExpand));
  EXPECT_EQ(1, bLoad);
  // Expand is a context action of this class but not an action; the two are declared and asked for
  // separately.
  EXPECT_EQ(0, bExpand);
  EXPECT_EQ(S_OK, KDNSchemaUtil::GetDefaultContextAction(NodeOf("CAD"), &usDefault));
  EXPECT_EQ("OpenInNewPdmWindow", usDefault.ConvertToStdString());
}

TEST_F(SuFormsContextActionsTest, PdmNodesThatCannotNameTheirClass) {
  KDNSuFormsNode* pNoClass = KDNSuFormsNode::New("no class");
  KDNIPdmNode_var spNoClass = KDNSuFormsHold<KDNIPdmNode_var>(pNoClass);
  KDNSuFormsNode* pFailing = KDNSuFormsNode::New("failing");
  KDNIPdmNode_var spFailing = KDNSuFormsHold<KDNIPdmNode_var>(pFailing);
  // A bare E_FAIL brings no error object, so the caller's error names the call that failed.
  pFailing->m_hrSchemaNode = E_FAIL;
  KDNSuFormsNode* pWithError = KDNSuFormsNode::New("with error");
  KDNIPdmNode_var spWithError = KDNSuFormsHold<KDNIPdmNode_var>(pWithError);
  // This failure brings its own error, and that one must reach the caller unchanged.
  pWithError->m_hrSchemaNode = CATError::GetReturn(2, KDNMessageUtil::XmlElementMissingError("Widget"));

  struct Row {
    KDNIPdmNode_var spNode;
    std::string Error;
  };
  const std::vector<Row> Rows = {
      {KDNIPdmNode_var(), "NoInterfaceERR_1002 spIPdmNode"},
      {spNoClass, "AssertionFailedERR_1003 pSchemaNode != NULL"},
      {spFailing, "HResultFailedERR_1001 spIPdmNode->GetSchemaNodePtr"},
      {spWithError, "KDNMessageUtil.XmlElementMissing_1006 Widget"},
  };
  for (const Row& row : Rows) {
    unsigned char b = 7;
    EXPECT_EQ(row.Error, ErrorOf(KDNSchemaUtil::HasContextAction(row.spNode, "CheckOut", &b)));
    EXPECT_EQ(0, b);
    b = 7;
    // The name is empty on purpose: the error is still the node's, as the node is examined before
    // the name matters.
    EXPECT_EQ(row.Error, ErrorOf(KDNSchemaUtil::IsContextActionEnabled(row.spNode, "", &b)));
    EXPECT_EQ(0, b);
    CATUnicodeString usDefault = "old";
    EXPECT_EQ(row.Error, ErrorOf(KDNSchemaUtil::GetDefaultContextAction(row.spNode, &usDefault)));
    // "old" is replaced although the call failed, so the caller still ends up with a usable
    // default action.
    EXPECT_EQ("OpenInNewPdmWindow", usDefault.ConvertToStdString());
  }
}

TEST_F(SuFormsContextActionsTest, NullResultsFail) {
  KDNIPdmNode_var spPart = NodeOf("Part");
  EXPECT_EQ("AssertionFailedERR_1003 pbHasAction != NULL",
            ErrorOf(KDNSchemaUtil::HasAction(Class("Part"), "Load", nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 pbHasContextAction != NULL",
            ErrorOf(KDNSchemaUtil::HasContextAction(spPart, "CheckOut", nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 pbIsContextActionEnabled != NULL",
            ErrorOf(KDNSchemaUtil::IsContextActionEnabled(spPart, "CheckOut", nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 pusDefaultContextAction != NULL",
            ErrorOf(KDNSchemaUtil::GetDefaultContextAction(spPart, nullptr)));
  // The reverse case: a valid result pointer but no class. The call fails and still sets the
  // result to 0.
  unsigned char b = 7;
  EXPECT_EQ("AssertionFailedERR_1003 pSchemaNode != NULL", ErrorOf(KDNSchemaUtil::HasAction(nullptr, "Load", &b)));
  EXPECT_EQ(0, b);
}

}  // namespace
