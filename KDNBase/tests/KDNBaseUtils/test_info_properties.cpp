// User-defined properties and drawing attributes of PDM nodes: lists that
// correspond by position, read from "KdnInfo" entries whose names follow the
// session's CATIA or CAD naming.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNInfoTestNodes.h"
#include "KDNInfoUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_test::Join;
using kdn_test::Outcome;

// A session of CATIA-specific names unless a test stores another.
class InfoProperties : public KDNSessionTest {
 protected:
  // A fatal failure here makes googletest skip the test body, so no test runs without its session.
  // The session leaves out "UseCatiaSpecificAttributes", and the tests still read the "Catia..."
  // entries: without the setting the CATIA naming holds.
  void SetUp() override {
    KDNSessionTest::SetUp();
    ASSERT_EQ(S_OK, KDNStoreSession({{"PdmPartClass", "Part"}}));
  }
};

// The outcome is a std::string because several rows build it from kAssert plus a condition; a
// pointer into such a temporary would not outlive the row.
struct InfoUdpRow {
  const char* pcEntries;
  std::string outcome;
  const char* pcLists;  // names / values / display names / directions, each joined by "|"
};

// Reads the four lists of a fresh node into one text. "|" stands only between elements, so two
// empty directions show as "|", while one empty direction and an empty list both show as nothing.
std::string InfoUdpLists(const std::string& iEntries, std::string* pOutcome) {
  const KDNIPdmNode_var spIPdmNode = KDNInfoTestNode::Make("K1", "CAD Part", iEntries);
  CATListValCATUnicodeString Names, Values, Displays, Directions;
  // Leftovers put in before the call: a row that expects " /  /  / " also proves that the call
  // empties the lists it was given, even when it ends early.
  Names.Append("stale");
  Directions.Append("stale");
  *pOutcome = Outcome(KDNInfoUtil::GetUserDefPropsFromPdm(spIPdmNode, &Names, &Values, &Displays, &Directions));
  return Join(Names) + " / " + Join(Values) + " / " + Join(Displays) + " / " + Join(Directions);
}

// The length checks come after all four lists are filled, so a mismatch still returns what was
// read: two names with one value give "A|B / 1 / A|B / |". A missing values or display-names
// entry, or an empty values entry, fails with all lists empty, the names included.
TEST_F(InfoProperties, UserDefinedPropertiesComeAsFourListsOfOneLength) {
  const std::string kAssert = kdn_test::kAssertionFailed;
  const std::vector<InfoUdpRow> rows = {
      // No names entry, or an empty one: no properties, whatever else is there.
      {"CatiaUDPValues={1}", "ok", " /  /  / "},
      {"CatiaUDPNames=;CatiaUDPValues={1};CatiaUDPDisplayNames={D}", "ok", " /  /  / "},
      {"-", "ok", " /  /  / "},
      // Display names empty: the names; directions missing: empty ones.
      {"CatiaUDPNames={A}{B};CatiaUDPValues={1}{2};CatiaUDPDisplayNames=", "ok", "A|B / 1|2 / A|B / |"},
      // All four, non-ASCII texts kept as they are.
      {"CatiaUDPNames={Ma\xC3\x9F}{B};CatiaUDPValues={\xE2\x82\xAC 5}{};CatiaUDPDisplayNames={Mass}{Bee};"
       "CatiaUDPUpdateDirection={PdmToCad}{CadToPdm}",
       "ok", "Ma\xC3\x9F|B / \xE2\x82\xAC 5| / Mass|Bee / PdmToCad|CadToPdm"},
      // A missing display-names or values entry fails.
      {"CatiaUDPNames={A}{B};CatiaUDPValues={1}{2}", "HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr", " /  /  / "},
      {"CatiaUDPNames={A};CatiaUDPDisplayNames={D}", "HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr", " /  /  / "},
      // An empty values entry.
      {"CatiaUDPNames={A};CatiaUDPValues=;CatiaUDPDisplayNames=", kAssert + "usStringContainingUdpValues != \"\"",
       " /  /  / "},
      // Lengths that do not fit, in the order values, display names, directions.
      {"CatiaUDPNames={A}{B};CatiaUDPValues={1};CatiaUDPDisplayNames=", kAssert + "pUserDefValueList->Size() == Length",
       "A|B / 1 / A|B / |"},
      {"CatiaUDPNames={A}{B};CatiaUDPValues={1}{2};CatiaUDPDisplayNames={D}",
       kAssert + "pUserDefDisplayList->Size() == Length", "A|B / 1|2 / D / |"},
      {"CatiaUDPNames={A}{B};CatiaUDPValues={1}{2};CatiaUDPDisplayNames=;CatiaUDPUpdateDirection={PdmToCad}",
       kAssert + "pUserDefUpdateDirectionList->Size() == Length", "A|B / 1|2 / A|B / PdmToCad"},
  };
  for (const InfoUdpRow& row : rows) {
    SCOPED_TRACE(row.pcEntries);
    std::string outcome;
    const std::string lists = InfoUdpLists(row.pcEntries, &outcome);
    EXPECT_EQ(row.outcome, outcome);
    EXPECT_EQ(row.pcLists, lists);
  }
}

// The entries hold both namings with different contents, X and 9 against A and 1, so reading the
// wrong set cannot pass unnoticed.
TEST_F(InfoProperties, TheEntryNamesFollowTheSessionsNaming) {
  // The fixture has stored a session already; it is removed first, so that the switch alone makes
  // up the new one.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseCatiaSpecificAttributes", "false"}}));
  const std::string entries =
      "CatiaUDPNames={X};CatiaUDPValues={9};CatiaUDPDisplayNames=;CadUDPNames={A};CadUDPValues={1};"
      "CadUDPDisplayNames=;CatiaDrwAttrNames={X};CatiaDrwAttrValues={9};CadDrwAttrNames={Scale};"
      "CadDrwAttrValues={1:1}";
  std::string outcome;
  // The empty display names fall back to the name A, and the missing direction entry gives one
  // empty string, which is why the text ends after the last slash.
  EXPECT_EQ("A / 1 / A / ", InfoUdpLists(entries, &outcome));
  EXPECT_EQ("ok", outcome);
  const KDNIPdmNode_var spIPdmNode = KDNInfoTestNode::Make("K1", "CAD Drawing", entries);
  CATListValCATUnicodeString Names, Values;
  EXPECT_EQ(S_OK, KDNInfoUtil::GetDrawingAttrsFromPdm(spIPdmNode, &Names, &Values));
  EXPECT_EQ("Scale=1:1", Join(Names) + "=" + Join(Values));
}

// With two lists the rules are the same: no names means success with nothing returned, names
// without values fail with both lists empty, and two names against one value fail with both lists
// as read.
TEST_F(InfoProperties, DrawingAttributesPairNamesAndValuesByPosition) {
  const std::string kAssert = kdn_test::kAssertionFailed;
  struct Row {
    const char* pcEntries;
    std::string outcome;
    const char* pcLists;
  };
  const std::vector<Row> rows = {
      {"CatiaDrwAttrNames={Scale}{Title};CatiaDrwAttrValues={1:1}{Bracket \xC3\x98 5}", "ok",
       "Scale|Title = 1:1|Bracket \xC3\x98 5"},
      {"CatiaDrwAttrValues={1:1}", "ok", " = "},
      {"CatiaDrwAttrNames=;CatiaDrwAttrValues={1:1}", "ok", " = "},
      {"CatiaDrwAttrNames={Scale}{Title};CatiaDrwAttrValues={1:1}",
       kAssert + "pDrwAttrNameList->Size() == pDrwAttrValueList->Size()", "Scale|Title = 1:1"},
      {"CatiaDrwAttrNames={Scale};CatiaDrwAttrValues=", kAssert + "usStringContainingDrwAttrValues != \"\"", " = "},
      {"CatiaDrwAttrNames={Scale}", "HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr", " = "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pcEntries);
    const KDNIPdmNode_var spIPdmNode = KDNInfoTestNode::Make("K1", "CAD Drawing", row.pcEntries);
    CATListValCATUnicodeString Names, Values;
    Names.Append("stale");
    EXPECT_EQ(row.outcome, Outcome(KDNInfoUtil::GetDrawingAttrsFromPdm(spIPdmNode, &Names, &Values)));
    EXPECT_EQ(row.pcLists, Join(Names) + " = " + Join(Values));
  }
}

TEST_F(InfoProperties, OutputsAndNodeAreChecked) {
  const KDNIPdmNode_var spIPdmNode = KDNInfoTestNode::Make("K1", "CAD Part", "");
  CATListValCATUnicodeString List;
  // The outcome quotes the failed condition with its parameter name, so that wording is part of
  // what the test pins down.
  EXPECT_EQ(kdn_test::kAssertionFailed + "pUserDefDisplayList != NULL",
            Outcome(KDNInfoUtil::GetUserDefPropsFromPdm(spIPdmNode, &List, &List, NULL, &List)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pDrwAttrValueList != NULL",
            Outcome(KDNInfoUtil::GetDrawingAttrsFromPdm(spIPdmNode, &List, NULL)));
  // A null node is told apart from a null output: it ends as a missing interface, not as a failed
  // assertion.
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNode",
            Outcome(KDNInfoUtil::GetDrawingAttrsFromPdm(KDNIPdmNode_var(), &List, &List)));
}

}  // namespace
