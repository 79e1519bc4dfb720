// The text and the icon a PDM window shows for a tree node, over real PDM
// nodes and a schema with relationships, an out-of-date link setting and
// icon templates.

#include "../KDNModelRepNodeCont/KDNRepNodeContTestFixture.h"
#include "../../KDNModelRepNode.m/LocalInterfaces/CATListValKDNDynIconNameSubstring.h"
#include "../../KDNModelRepNode.m/LocalInterfaces/KDNERepNodeOnRepNode.h"
#include "KDNIconSize.h"
#include "CATINavigateObject.h"
#include "CATListOfCATUnicodeString.h"
#include "CATMsgCatalog.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"

namespace repnode_display_test {

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::KdnInfoXml;
using kdn_model_pdm_test::ObjectXml;
using kdn_model_pdm_test::RelationXml;

// Search text for the first Replace in DisplaySchema, so it has to match the element in the base
// PDM schema character for character, including attribute order and blanks.
const char* const kBomRelation =
    "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
    "expandAllowed=\"true\"/>";
// Search text for the second Replace. The same exact match is needed here.
const char* const kDocRelation =
    "<relation name=\"Part Document\" displayName=\"Part Document\" icon=\"I_KdnPartDoc\" createAllowed=\"true\" "
    "expandAllowed=\"true\"/>";

// The relations shown with a description of their "note", a relationship
// per direction (the right-to-left one shows no name), a model-link class,
// the out-of-date mark switched on, and classes with icons.
kdn_current_schema_test::SchemaXml DisplaySchema(const std::string& iExtra) {
  // Sheet and Plan differ in the number of "/" entries between title and size: one in Sheet, two
  // in Plan. Such an entry stands for a line break in the description, so Plan yields an empty
  // line in the middle. Drawing has both an icon and an nxIcon, which the icon tests tell apart.
  // iExtra comes last and lets a test add its own switches and classes.
  kdn_current_schema_test::SchemaXml Xml = kdn_model_pdm_test::PdmSchemaXml(
      "<relation name=\"CAD Link\" displayName=\"CAD Link\" icon=\"I_KdnLink\" createAllowed=\"true\" "
      "expandAllowed=\"true\"><description><descAttribute name=\"note\"/></description>"
      "<leftToRightRelationship name=\"Links\"/></relation>"
      "<object name=\"Drawing\" displayName=\"Drawing\" icon=\"DocIcon\" nxIcon=\"DocNX\"/>"
      "<object name=\"Sheet\" displayName=\"Sheet\" icon=\"DocIcon\"><description><descAttribute name=\"title\"/>"
      "<descAttribute name=\"/\"/><descAttribute name=\"size\"/></description></object>"
      "<object name=\"Plan\" displayName=\"Plan\" icon=\"DocIcon\"><description><descAttribute name=\"title\"/>"
      "<descAttribute name=\"/\"/><descAttribute name=\"/\"/><descAttribute name=\"size\"/></description>"
      "</object>" +
      iExtra);
  // Part BOM gets a name for both directions, but the right-to-left one is hidden. A node shown
  // that way has just its description as text: "n1" and not "Where Used (n1)".
  Xml.Replace(kBomRelation,
              "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
              "expandAllowed=\"true\"><description><descAttribute name=\"note\"/></description>"
              "<leftToRightRelationship name=\"Children\"/>"
              "<rightToLeftRelationship name=\"Where Used\" showNameInPdmTree=\"false\"/></relation>");
  // The capital F in "False" is on purpose: it is not the text "false", so the name stays visible
  // and the node reads "Documents (d1)".
  Xml.Replace(kDocRelation,
              "<relation name=\"Part Document\" displayName=\"Part Document\" icon=\"I_KdnPartDoc\" "
              "createAllowed=\"true\" expandAllowed=\"true\"><description><descAttribute name=\"note\"/>"
              "</description><leftToRightRelationship name=\"Documents\" showNameInPdmTree=\"False\"/></relation>");
  return Xml;
}

// Installs the display schema and offers helpers that build PDM nodes with chosen attributes and
// turn each result into one string to compare. The icon tests derive from it and use the same
// schema unless they install another.
class RepDisplayTest : public RepNodeTest {
 protected:
  // The base fixture is set up first, then the schema, then the session. A failed ASSERT leaves
  // SetUp at once, so the session is not stored when the schema could not be installed.
  void SetUp() override {
    RepNodeTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(DisplaySchema("<showOutOfDateLinkInfo value=\"true\"/>"))))
        << m_Schema.LastError();
    // Both model-link settings name the class "CAD Link", so relations of that class count as
    // model links and can get the out-of-date mark. "Part BOM" is not named here and serves as the
    // counterexample.
    ASSERT_EQ(S_OK, KDNStoreSession({{"CadModelLinkRelType", "CAD Link"}, {"CatiaModelLinkRelType", "CAD Link"}}));
  }
  // The session attributes go before the base fixture is torn down, so the link types stored by
  // SetUp do not stay behind for a later test.
  void TearDown() override {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    RepNodeTest::TearDown();
  }

  // An object whose element also holds iExtra.
  CATBaseUnknown_var ObjectWith(const std::string& iKey, const std::string& iClass, const std::string& iExtra) {
    // The node is first created the plain way and then bound again to an element of the same key
    // and class that also holds iExtra. The schema definition is set last, on the final element.
    CATBaseUnknown_var spNode = Object(iKey, iClass);
    if (!!spNode) kdn_model_pdm_test::Rebind(spNode, ObjectXml(iKey, iClass, iExtra));
    return Bound(spNode);
  }
  // A relation iLeft -iKey-> iRight whose "note" is iNote.
  CATBaseUnknown_var RelationWithNote(const std::string& iKey, const CATBaseUnknown_var& spLeft,
                                      const CATBaseUnknown_var& spRight, const std::string& iClass,
                                      const std::string& iNote) {
    // Order matters: the node is created by key, gets its element with the note, is joined to its
    // two ends, and is then bound to its class. An empty iNote still writes the attribute, with an
    // empty value, which gives an empty description. If creation fails, the EXPECT reports it and
    // a null handle goes back to the caller.
    CATBaseUnknown_var spNode;
    EXPECT_EQ(S_OK, m_spPdmCont->CreatePdmRelNode(iKey.c_str(), &spNode, TRUE)) << iKey;
    if (!spNode) return spNode;
    kdn_model_pdm_test::Rebind(spNode, RelationXml(iKey, iClass, AttrXml("note", iNote)));
    kdn_model_pdm_test::Join(spLeft, spNode, spRight);
    return Bound(spNode);
  }
  // The node bound to its class's definition, as the response reader does.
  static CATBaseUnknown_var Bound(CATBaseUnknown_var spNode) {
    // The handle is a by-value parameter because the call takes its address. Whatever happens to
    // it reaches the caller through the return value, so callers go on with the returned handle.
    EXPECT_EQ(S_OK, KDNSchemaUtil::UpdateNodeSchemaPtr(&spNode)) << KeyOf(spNode);
    return spNode;
  }
  static std::string Display(const KDNIRepNode_var& spRep, CATBoolean bMultiLine = FALSE) {
    // The text starts as "left over", so a method that succeeds without writing its output shows
    // up in the comparison. A failure becomes a string as well, beginning with "failed: " and
    // holding the error and the output, so one EXPECT_EQ covers both outcomes.
    CATUnicodeString usText = "left over";
    const HRESULT hr = spRep->GetDisplayString(&usText, bMultiLine);
    if (FAILED(hr)) return "failed: " + ErrorOf(hr) + " [" + usText.ConvertToStdString() + "]";
    return usText.ConvertToStdString();
  }
  static std::string Description(const CATBaseUnknown_var& spPdmNode) {
    // Asks the PDM node itself for its one-line description, so a test can compare the tree's text
    // with the source instead of a copied literal.
    CATUnicodeString usText;
    EXPECT_EQ(S_OK, KDNIPdmNode_var(spPdmNode)->GetDescriptionString(&usText, FALSE));
    return usText.ConvertToStdString();
  }
  static std::string OutdatedText() {
    // The expected mark is read from the message catalog, so the tests do not depend on its
    // wording.
    return CATMsgCatalog::BuildMessage("KDNUserMessages", "CatiaLinkOutdated").ConvertToStdString();
  }
};

TEST_F(RepDisplayTest, TheTextOfEachKindOfNode) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spA = Object("A"), spB = Object("B"), spDoc = Object("D", "Document");
  const KDNIRepNode_var spRepA = Rep(spCont, spA);
  // The parent's tree node has to exist before its child, as Rep takes it as an argument. The last
  // argument is the relation and direction shown, here the one whose relationship is named
  // "Children".
  const KDNIRepNode_var spRepBom = Rep(spCont, RelationWithNote("R1", spA, spB, "Part BOM", "n1"), spRepA, kBomLeftToRight);
  const KDNIRepNode_var spRepB = Rep(spCont, spB, spRepBom);
  const KDNIRepNode_var spRepNoNote = Rep(spCont, RelationWithNote("R2", spA, spB, "Part BOM", ""), spRepA, kBomLeftToRight);
  const KDNIRepNode_var spRepDoc = Rep(spCont, RelationWithNote("R3", spA, spDoc, "Part Document", "d1"), spRepA,
                                       KDNNodeRelationInfo("Part Document", "LEFT_TO_RIGHT"));
  ASSERT_TRUE(!!spRepB && !!spRepNoNote && !!spRepDoc);

  EXPECT_EQ(Description(spA), Display(spRepA)) << "an object shows its PDM node's description";
  EXPECT_EQ("Children (n1)", Display(spRepBom));
  EXPECT_EQ("Children", Display(spRepNoNote)) << "no brackets around an empty description";
  EXPECT_EQ("Documents (d1)", Display(spRepDoc)) << "only the exact text \"false\" hides the name";

  // The direction shown decides the relationship.
  struct {
    // With the name hidden, the description stands alone and without brackets: "n1". A direction
    // that is neither of the two known ones gives a fixed text in place of the name, and the
    // description still follows in brackets.
    const char* Direction;
    const char* Text;
  } Directions[] = {{"RIGHT_TO_LEFT", "n1"}, {"UNDEFINED", "RELATIONSHIP_UNDEFINED (n1)"}};
  for (const auto& D : Directions) {
    // The same node is reused, and each call replaces the relation set before. If it were added
    // instead, the second row would hold two relations and show the text tested below for that
    // case.
    ASSERT_EQ(S_OK, spRepBom->SetSinglePdmRelationToBeDisplayed(KDNNodeRelationInfo("Part BOM", D.Direction)));
    EXPECT_EQ(D.Text, Display(spRepBom)) << D.Direction;
  }
  // With two relations to show there is no single relationship to name. A fixed text takes its
  // place, the call succeeds and the description is still added.
  CATListValKDNNodeRelationInfo Two;
  Two.Append(kBomLeftToRight);
  Two.Append(KDNNodeRelationInfo("Part BOM", "RIGHT_TO_LEFT"));
  ASSERT_EQ(S_OK, spRepBom->SetPdmRelationsToBeDisplayed(Two));
  EXPECT_EQ("no relationship info (n1)", Display(spRepBom));

  // A node of the default root shows the fixed text; one whose PDM node is
  // gone names its key and still succeeds.
  ASSERT_EQ(S_OK, m_spPdmCont->CreateDefaultRootNode());
  KDNIPdmNode_var spDefault;
  CATBoolean bFound = FALSE;
  ASSERT_EQ(S_OK, m_spPdmCont->GetPdmNodeByKey("DEFAULT_ROOT_NODE", &spDefault, &bFound));
  EXPECT_EQ("Default Rep Node", Display(Rep(spCont, spDefault)));
  EXPECT_EQ("P-123-Rep-7: PDM node not found!",
            Display(KDNIRepNode_var(kdn_model_test::MakeKeyedNode("KDNRepNode", "P-123-Rep-7"))));
  // A node linked to two PDM nodes has no single one to name: its link is
  // broken, and that is an internal error, not a missing PDM node.
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spB)->AddRightNode("PdmToRep", spRepA, static_cast<KDNPlaceToAdd>(1), TRUE));
  // Looks for the prefix at position 0, which Display writes for a failed call. The error text
  // itself is left open and printed when the check fails.
  EXPECT_EQ(0u, Display(spRepA).find("failed: ")) << Display(spRepA);
  // Takes the second link away again, so the node has one PDM node as before. The next check shows
  // that the text recovers and that nothing of the failure is kept.
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spB)->RemoveRightNode("PdmToRep", spRepA));
  EXPECT_EQ(Description(spA), Display(spRepA));

  // A null output pointer is refused with an assertion error that quotes the condition.
  EXPECT_EQ("AssertionFailedERR_1003 pusDisplayString != NULL", ErrorOf(spRepA->GetDisplayString(NULL, FALSE)));
}

// The tree asks for several lines: the line break of the class's description
// is kept then, and left out for every other caller.
TEST_F(RepDisplayTest, AMultiLineTextKeepsTheDescriptionsLineBreaks) {
  const KDNIRepNodeCont_var spCont = NewCont();
  // Sheet's description is title, break, size, so "Gear" and "A4" must end up on different sides
  // of the line break.
  const CATBaseUnknown_var spSheet = ObjectWith("S", "Sheet", AttrXml("title", "Gear") + AttrXml("size", "A4") + KdnInfoXml({{"KdnIsEditAllowed", "true"}}));
  const KDNIRepNode_var spRep = Rep(spCont, spSheet);
  ASSERT_TRUE(!!spRep);
  const std::string MultiLine = Display(spRep, TRUE);
  const std::string OneLine = Display(spRep, FALSE);
  EXPECT_NE(std::string::npos, MultiLine.find("Gear")) << MultiLine;
  // Checked on its own because npos is the largest value of its type: without a line break, the
  // less-than on the next line would still hold.
  EXPECT_NE(std::string::npos, MultiLine.find('\n')) << MultiLine;
  EXPECT_LT(MultiLine.find("Gear"), MultiLine.find('\n')) << MultiLine;
  EXPECT_LT(MultiLine.find('\n'), MultiLine.find("A4")) << MultiLine;
  // The break is dropped but the text after it is not: "A4" must still be there.
  EXPECT_EQ(std::string::npos, OneLine.find('\n')) << OneLine;
  EXPECT_NE(std::string::npos, OneLine.find("A4")) << OneLine;

  // The navigator shows one text line per piece between line breaks; two
  // breaks in a row keep the empty line between them.
  struct {
    // Lines holds the list entries joined with "|". The separator ", " stays at the end of the
    // piece before the break, so Sheet gives "Gear, " and "A4". Plan gives "Gear, ", an empty
    // entry and "A4", hence "||".
    const char* Class;
    const char* Lines;
  } Rows[] = {{"Sheet", "Gear, |A4"}, {"Plan", "Gear, ||A4"}};
  int iRow = 0;
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Class);
    // Each row takes a key of its own, N1 and N2, since both rows share one container.
    const CATBaseUnknown_var spObject = ObjectWith("N" + std::to_string(++iRow), Row.Class,
                                                   AttrXml("title", "Gear") + AttrXml("size", "A4") +
                                                       KdnInfoXml({{"KdnIsEditAllowed", "true"}}));
    const CATINavigateObject_var spNavigate(Rep(spCont, spObject));
    ASSERT_TRUE(!!spNavigate);
    // The caller owns the returned list and deletes it below. The check before the delete is an
    // EXPECT, which does not leave the function, so the list is freed after a mismatch too.
    CATListValCATUnicodeString* pLines = spNavigate->GetIdentificators();
    ASSERT_NE(pLines, nullptr);
    EXPECT_EQ(Row.Lines, kdn_test::Join(*pLines, "|"));
    delete pLines;
  }
}

TEST_F(RepDisplayTest, AModelLinkWhoseLeftEndIsOlderIsMarkedAndAMissingDateIsNoFailure) {
  const KDNIRepNodeCont_var spCont = NewCont();
  // The times of day run against the dates: usEarly has 10:00 and usLate 09:00. Comparing the time
  // part alone would turn the first two rows around.
  const std::string usEarly = "2024-03-01T10:00:00", usLate = "2024-03-02T09:00:00";
  // A mark needs a date on both ends and the left one strictly earlier. Equal dates, a missing
  // entry, no KdnInfo at all and an empty date all give the plain text. As Display turns a failure
  // into "failed: ...", these rows also show that the call succeeds.
  struct {
    const char* Name;
    std::string LeftInfo, RightInfo;  // KdnInfo of the two ends ("" for none)
    bool Marked;
  } Rows[] = {
      {"left older", KdnInfoXml({{"KdnLastUpdate", usEarly}}), KdnInfoXml({{"KdnLastUpdate", usLate}}), true},
      {"left newer", KdnInfoXml({{"KdnLastUpdate", usLate}}), KdnInfoXml({{"KdnLastUpdate", usEarly}}), false},
      {"equal", KdnInfoXml({{"KdnLastUpdate", usEarly}}), KdnInfoXml({{"KdnLastUpdate", usEarly}}), false},
      {"right without the entry", KdnInfoXml({{"KdnLastUpdate", usEarly}}), KdnInfoXml({{"KdnIsFinalized", "false"}}),
       false},
      {"left without any KdnInfo", "", KdnInfoXml({{"KdnLastUpdate", usLate}}), false},
      {"left with an empty date", KdnInfoXml({{"KdnLastUpdate", ""}}), KdnInfoXml({{"KdnLastUpdate", usLate}}), false},
  };
  int iRow = 0;
  for (const auto& R : Rows) {
    // The suffix keeps keys apart between rows: the first row uses L1, M1 and K1.
    const std::string usSuffix = std::to_string(++iRow);
    const CATBaseUnknown_var spLeft = ObjectWith("L" + usSuffix, "Document", R.LeftInfo);
    const CATBaseUnknown_var spRight = ObjectWith("M" + usSuffix, "Document", R.RightInfo);
    const CATBaseUnknown_var spLink = RelationWithNote("K" + usSuffix, spLeft, spRight, "CAD Link", "k");
    const KDNIRepNode_var spRepLink =
        Rep(spCont, spLink, Rep(spCont, spLeft), KDNNodeRelationInfo("CAD Link", "LEFT_TO_RIGHT"));
    const std::string usPlain = "Links (k)";
    // The mark follows the description after one blank, so a marked row reads "Links (k) " and
    // then the catalog text.
    EXPECT_EQ(R.Marked ? usPlain + " " + OutdatedText() : usPlain, Display(spRepLink)) << R.Name;
  }

  // Not a model link: never marked; the mark switched off: never asked.
  const CATBaseUnknown_var spOld = ObjectWith("O", "Assembly", KdnInfoXml({{"KdnLastUpdate", usEarly}}));
  // The dates are those of the marked row, with the left end older, so the relation class is what
  // keeps the mark away.
  const CATBaseUnknown_var spNew = ObjectWith("N", "Assembly", KdnInfoXml({{"KdnLastUpdate", usLate}}));
  EXPECT_EQ("Children (b)",
            Display(Rep(spCont, RelationWithNote("RB", spOld, spNew, "Part BOM", "b"), Rep(spCont, spOld),
                        kBomLeftToRight)));
}

// The mark is given only while the schema's switch is exactly "true".
TEST_F(RepDisplayTest, AModelLinkIsMarkedOnlyWhileTheSchemaAsksForIt) {
  // The last row leaves the element out altogether. SetUp has already installed a schema with the
  // switch on, so each row must install its own.
  struct {
    const char* Switch;
    bool Marked;
  } Rows[] = {{"<showOutOfDateLinkInfo value=\"true\"/>", true},
              {"<showOutOfDateLinkInfo value=\"True\"/>", false},
              {"", false}};
  int iRow = 0;
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Switch);
    // The schema first: the nodes of the row are read against it.
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(DisplaySchema(R.Switch)))) << m_Schema.LastError();
    const KDNIRepNodeCont_var spCont = NewCont();
    const std::string usSuffix = std::to_string(++iRow);
    // The left end is older in every row, so the switch alone decides the result.
    const CATBaseUnknown_var spLeft =
        ObjectWith("SL" + usSuffix, "Document", KdnInfoXml({{"KdnLastUpdate", "2024-03-01T10:00:00"}}));
    const CATBaseUnknown_var spRight =
        ObjectWith("SM" + usSuffix, "Document", KdnInfoXml({{"KdnLastUpdate", "2024-03-02T09:00:00"}}));
    const CATBaseUnknown_var spLink = RelationWithNote("SK" + usSuffix, spLeft, spRight, "CAD Link", "k");
    const KDNIRepNode_var spRepLink =
        Rep(spCont, spLink, Rep(spCont, spLeft), KDNNodeRelationInfo("CAD Link", "LEFT_TO_RIGHT"));
    EXPECT_EQ(R.Marked ? "Links (k) " + OutdatedText() : std::string("Links (k)"), Display(spRepLink));
  }
}

// ---- icons ----

class RepIconTest : public RepDisplayTest {
 protected:
  // Turns the outcome into one string. A failed result is written as "E_FAIL", followed by a note
  // if an error came with it and by the name in brackets. "E_FAIL []" therefore means a failure
  // without an error whose output was emptied, as "left over" would still show otherwise.
  static std::string Icon(const KDNIRepNode_var& spRep, int iSize) {
    CATUnicodeString usName = "left over";
    const HRESULT hr = spRep->GetIconName(&usName, iSize);
    if (FAILED(hr)) {
      const bool bHasError = HasError(hr);
      return std::string("E_FAIL") + (bHasError ? " with an error" : "") + " [" + usName.ConvertToStdString() + "]";
    }
    return usName.ConvertToStdString();
  }
  static bool RefreshIcon(const KDNIRepNode_var& spRep) {
    // Starts as FALSE, so a TRUE answer must have been written by the call.
    CATBoolean bRefresh = FALSE;
    EXPECT_EQ(S_OK, spRep->GetRefreshIcon(&bRefresh));
    return bRefresh != FALSE;
  }
};

TEST_F(RepIconTest, TheClassIconWithTheSmallSuffixAndTheNxIconForNxFiles) {
  const KDNIRepNodeCont_var spCont = NewCont();
  struct {
    // The tool must be exactly "NX" to select the nxIcon, and that name gets no "16x16" suffix at
    // the small size. With "nx" or no tool the class icon is used and the suffix is added.
    const char* Tool;  // "authoring_tool" (nullptr: none)
    const char* Size0;
    const char* Size1;
  } Rows[] = {{nullptr, "DocIcon", "DocIcon16x16"}, {"NX", "DocNX", "DocNX"}, {"nx", "DocIcon", "DocIcon16x16"}};
  int iRow = 0;
  for (const auto& R : Rows) {
    const std::string usKey = "D" + std::to_string(++iRow);
    // A null Tool leaves the attribute out of the element entirely, which is not the same as an
    // empty value.
    const KDNIRepNode_var spRep =
        Rep(spCont, ObjectWith(usKey, "Drawing", R.Tool ? AttrXml("authoring_tool", R.Tool) : ""));
    EXPECT_EQ(R.Size0, Icon(spRep, KDN_ICON_SIZE_DEFAULT)) << (R.Tool ? R.Tool : "none");
    EXPECT_EQ(R.Size1, Icon(spRep, KDN_ICON_SIZE_16X16)) << (R.Tool ? R.Tool : "none");
    EXPECT_FALSE(RefreshIcon(spRep)) << "fixed icons are asked once";
  }
  const KDNIRepNode_var spRep = Rep(spCont, Bound(Object("X", "Drawing")));
  CATUnicodeString usName;
  // An invalid size and a null output pointer are caller errors and come back as assertion errors,
  // unlike the missing PDM node below, which is a failure without one.
  EXPECT_EQ("AssertionFailedERR_1003 IconSize != KDN_ICON_SIZE_INVALID",
            ErrorOf(spRep->GetIconName(&usName, KDN_ICON_SIZE_INVALID)));
  EXPECT_EQ("AssertionFailedERR_1003 pusIconName != NULL", ErrorOf(spRep->GetIconName(NULL, 0)));
  EXPECT_EQ("E_FAIL []", Icon(KDNIRepNode_var(kdn_model_test::MakeKeyedNode("KDNRepNode", "P-1-Rep-1")), 0))
      << "no PDM node: a plain failure and no name";
}

TEST_F(RepIconTest, AttributeDependentTemplatesAreFilledFromThePdmNode) {
  // Replaces the schema from SetUp. With attrDepIcons set to "true", the icon texts of the classes
  // are read as templates in which "[name]" stands for an attribute of the PDM node.
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(DisplaySchema(
      "<kdnWindow attrDepIcons=\"true\"><kdnWindowColor red=\"1\" green=\"2\" blue=\"3\"/></kdnWindow>"
      "<object name=\"T1\" displayName=\"T1\" icon=\"Part_[state]\" nxIcon=\"Unused\"/>"
      "<object name=\"T2\" displayName=\"T2\" icon=\"Doc[type]-[state]x\"/>"
      "<object name=\"T3\" displayName=\"T3\" icon=\"Ite/m\\x\"/>"
      "<object name=\"T4\" displayName=\"T4\" icon=\"[state]Part\"/>"
      "<object name=\"T5\" displayName=\"T5\" icon=\"Part_[state\"/>"
      "<object name=\"T6\" displayName=\"T6\" icon=\"X[a]b]c\"/>"
      "<object name=\"T7\" displayName=\"T7\" icon=\"Part_[missing]\"/>"))))
      << m_Schema.LastError();
  const KDNIRepNodeCont_var spCont = NewCont();
  // All rows share these attributes. The slash in "A/B" shows that characters unfit for the name
  // are replaced by "_" in attribute values too, and the NX tool shows that T1 does not take its
  // nxIcon. Nothing is named "missing", which makes T7 fail.
  const std::string usAttrs = AttrXml("state", "Released") + AttrXml("type", "A/B") + AttrXml("a", "1") +
                              AttrXml("authoring_tool", "NX");
  // T2 is put together as "Doc", "A_B", "-", "Released", "x". T5 has no closing bracket, so the
  // attribute name runs to the end of the template and is still "state". In T6 "[a]" gives 1 and
  // the fixed text after it ends at the second "]", so "c" is lost.
  struct {
    const char* Class;
    const char* Size0;
    const char* Size1;
  } Rows[] = {
      {"T1", "Part_Released", "Part_Released16x16"},  // no NX icon on this way
      {"T2", "DocA_B-Releasedx", "DocA_B-Releasedx16x16"},
      {"T3", "Ite_m_x", "Ite_m_x16x16"},  // no "[": no attribute read
      {"T4", "E_FAIL []", "E_FAIL []"},   // empty first fixed text
      {"T5", "Part_Released", "Part_Released16x16"},
      {"T6", "X1b", "X1b16x16"},           // text after a second "]" dropped
      {"T7", "E_FAIL []", "E_FAIL []"},   // an attribute the node lacks
  };
  for (const auto& R : Rows) {
    const KDNIRepNode_var spRep = Rep(spCont, ObjectWith(std::string("K") + R.Class, R.Class, usAttrs));
    // Has to come before the first Icon call: the refresh flag is off until an icon name has been
    // asked for, and the check after the two calls expects it on.
    EXPECT_FALSE(RefreshIcon(spRep)) << R.Class;
    EXPECT_EQ(R.Size0, Icon(spRep, KDN_ICON_SIZE_DEFAULT)) << R.Class;
    EXPECT_EQ(R.Size1, Icon(spRep, KDN_ICON_SIZE_16X16)) << R.Class;
    EXPECT_TRUE(RefreshIcon(spRep)) << R.Class << ": asked again at every update, also after a failure";
  }
}

TEST_F(RepIconTest, TemplateTokens) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const KDNIRepNode_var spRep = Rep(spCont, Object("A"));
  // The token methods are called on the implementation object, so the interface pointer is cast
  // down to it. The cast gives null for another class, which the ASSERT catches before the pointer
  // is used.
  KDNERepNodeOnRepNode* pImpl = dynamic_cast<KDNERepNodeOnRepNode*>(static_cast<KDNIRepNode*>(spRep));
  ASSERT_NE(nullptr, pImpl);
  // A token is an attribute name and the fixed text up to the next "[". In "P[a]b]c[]" the text
  // from the second "]" on is skipped, and the empty brackets still make a token with two empty
  // parts. "[state]Part" parses without error with an empty first text; it is the later filling
  // step that refuses it.
  struct {
    const char* Template;
    const char* Parsed;  // first fixed text, then "{attr|fixed}" per token
  } Rows[] = {{"Item", "Item"},
              {"Part_[state]", "Part_{state|}"},
              {"Doc[type]-[state]x", "Doc{type|-}{state|x}"},
              {"[state]Part", "{state|Part}"},
              {"P[a]b]c[]", "P{a|b}{|}"},
              {"", ""}};
  for (const auto& R : Rows) {
    // Both outputs hold old content on purpose. The method must overwrite the text and clear the
    // list, or "left over" and "{old|old}" would appear in the parsed string.
    CATUnicodeString usFirst = "left over";
    CATListValKDNDynIconNameSubstring Tokens;
    Tokens.Append(KDNDynIconNameSubstring("old", "old"));
    ASSERT_EQ(S_OK, pImpl->GetDynIconStringTokens(R.Template, &usFirst, &Tokens)) << R.Template;
    std::string usParsed = usFirst.ConvertToStdString();
    // These lists count from 1, so the loop runs up to and including Size().
    for (int i = 1; i <= Tokens.Size(); i++)
      usParsed += "{" + Tokens[i].GetAttrName().ConvertToStdString() + "|" +
                  Tokens[i].GetFixedSubstr().ConvertToStdString() + "}";
    EXPECT_EQ(R.Parsed, usParsed) << R.Template;
  }
  // An empty first text is refused before anything is written, so usOut keeps its value. This is
  // the rule behind the failing T4 row in the test above.
  CATListValKDNDynIconNameSubstring Tokens;
  CATUnicodeString usOut = "kept";
  EXPECT_EQ("AssertionFailedERR_1003 usFirstFixedSubstr.GetLengthInChar() > 0",
            ErrorOf(pImpl->GetDynIconString("", Tokens, &usOut)));
  EXPECT_EQ("kept", usOut.ConvertToStdString());
}

}  // namespace repnode_display_test
