// The element of a tree node in the saved PDM window, read back as the
// document reader reads it: by tag, attribute name and list values split at
// "|".

#include <algorithm>
#include <map>

#include "../KDNModelRepNodeCont/KDNRepNodeContTestFixture.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

namespace repnode_xml_test {

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::ObjectXml;

// Listed in the order in which the attributes are written. The tests compare the whole sequence,
// so a new, renamed or moved attribute must be changed here too.
const char* const kSevenNames[] = {"RepKey",          "PdmKey",          "RelationNames", "RelationDirections",
                                   "DirectChildKeys", "DirectChildPdmKeys", "DisplayString"};

// One rep-node element as read back: its tag and its attributes in order.
struct Element {
  std::string Tag;
  // Names keeps the order of the document, which the map loses because it sorts by name.
  std::vector<std::string> Names;
  std::map<std::string, std::string> Values;
  // A list value split as the reader splits it ("" is no entry).
  std::vector<std::string> List(const std::string& iName) const {
    // at() throws for an attribute that was not written, so a missing list is not mistaken for an
    // empty one.
    const std::string Text = Values.at(iName);
    if (Text.empty()) return {};
    CATListValCATUnicodeString Entries;
    EXPECT_EQ(S_OK, KDNStringUtil::ConvertStringToList(Text.c_str(), "|", &Entries));
    return kdn_test::Strings(Entries);
  }
};

// The elements of a text of joined rep-node elements.
std::vector<Element> Read(const std::string& iText) {
  std::vector<Element> Elements;
  // A text may hold several elements side by side, but an XML document needs a single root, so one
  // is put around them. Text that cannot be parsed gives an empty result, which is why the tests
  // assert the size before they use E[0].
  const CATIDOMElement_var spRoot = kdn_test::ParseRoot(("<otherRepNodes>" + iText + "</otherRepNodes>").c_str());
  if (!spRoot) return Elements;
  for (const CATIDOMElement_var& spElement : kdn_test::ChildElements(spRoot)) {
    Element E;
    E.Tag = kdn_test::TagOf(spElement);
    // The saved attributes are child elements, each with its name in a "name" attribute and its
    // value as text; they are not XML attributes of the node's element.
    for (const CATIDOMElement_var& spAttr : kdn_test::ChildElements(spElement)) {
      const std::string Name = kdn_test::AttributeOf(spAttr, "name");
      E.Names.push_back(Name);
      E.Values[Name] = kdn_test::TextOf(spAttr);
    }
    Elements.push_back(E);
  }
  return Elements;
}

std::string RepKeyOf(const KDNIRepNode_var& spRep) {
  CATUnicodeString usKey;
  EXPECT_EQ(S_OK, spRep->GetRepNodeKey(&usKey));
  return usKey.ConvertToStdString();
}

// ToXml appends to the string it is given, so an empty one is passed to get the element of this
// node alone.
std::string Saved(const KDNIRepNode_var& spRep) {
  CATUnicodeString usText;
  const HRESULT hr = spRep->ToXml(&usText);
  EXPECT_EQ(S_OK, hr) << kdn_test::ErrorTextOf(hr);
  return usText.ConvertToStdString();
}

// The fixture's schema with the relationships that name relation nodes.
class RepXmlTest : public RepNodeTest {
 protected:
  // The base set-up runs first; the schema with the named relationship is then installed, before
  // any test binds a relation to it.
  void SetUp() override {
    RepNodeTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(Schema()))) << m_Schema.LastError();
  }
  // Returned by value, so a test can replace further parts and install the result. The text
  // replaced must match the base schema exactly. "Part BOM" gains a left-to-right relationship
  // only, so the tests here show it in that direction.
  static kdn_current_schema_test::SchemaXml Schema() {
    kdn_current_schema_test::SchemaXml Xml = kdn_model_pdm_test::PdmSchemaXml();
    Xml.Replace("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
                "expandAllowed=\"true\"/>",
                "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
                "expandAllowed=\"true\"><leftToRightRelationship name=\"Children\"/></relation>");
    return Xml;
  }
  // A relation bound to its class's definition, as the response reader does.
  CATBaseUnknown_var Rel(const std::string& iKey, const CATBaseUnknown_var& spLeft,
                         const CATBaseUnknown_var& spRight) {
    // Binding looks into the current schema, so this must run after the schema is installed.
    CATBaseUnknown_var spNode = Relation(iKey, spLeft, spRight);
    EXPECT_EQ(S_OK, KDNSchemaUtil::UpdateNodeSchemaPtr(&spNode)) << iKey;
    return spNode;
  }
};

TEST_F(RepXmlTest, TheSavedElementsOfObjectAndRelationNodes) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spA = Object("A"), spB = Object("B"), spC = Object("C"), spLeaf = Object("L");
  const CATBaseUnknown_var spR1 = Rel("R1", spA, spB), spR2 = Rel("R2", spA, spC);
  const KDNIRepNode_var spRepA = Rep(spCont, spA);
  // The list is emptied first so that exactly one relation is shown, whatever the node was created
  // with.
  ASSERT_EQ(S_OK, spRepA->SetPdmRelationsToBeDisplayed(CATListValKDNNodeRelationInfo()));
  ASSERT_EQ(S_OK, spRepA->AddPdmRelationToBeDisplayed(kBomLeftToRight));
  const KDNIRepNode_var spRepR1 = Rep(spCont, spR1, spRepA, kBomLeftToRight);
  const KDNIRepNode_var spRepB = Rep(spCont, spB, spRepR1);
  // The order in which the three relation nodes are made (R1, R2, R1 again) is the order expected
  // in DirectChildKeys below.
  const KDNIRepNode_var spRepR2 = Rep(spCont, spR2, spRepA, kBomLeftToRight);
  const KDNIRepNode_var spRepR1Again = Rep(spCont, spR1, spRepA, kBomLeftToRight);  // the same PDM node twice
  const KDNIRepNode_var spRepLeaf = Rep(spCont, spLeaf);

  // A leaf object without relations shown: every list empty.
  std::vector<Element> E = Read(Saved(spRepLeaf));
  ASSERT_EQ(1u, E.size());
  EXPECT_EQ("o", E[0].Tag);
  EXPECT_EQ(std::vector<std::string>(std::begin(kSevenNames), std::end(kSevenNames)), E[0].Names);
  EXPECT_EQ(RepKeyOf(spRepLeaf), E[0].Values["RepKey"]);
  EXPECT_EQ("L", E[0].Values["PdmKey"]);
  // operator[] gives "" for a missing attribute as well; the comparison of the names above is what
  // proves that these four were written.
  for (const char* pcList : {"RelationNames", "RelationDirections", "DirectChildKeys", "DirectChildPdmKeys"})
    EXPECT_EQ("", E[0].Values[pcList]) << pcList;
  CATUnicodeString usDisplay;
  ASSERT_EQ(S_OK, spRepLeaf->GetDisplayString(&usDisplay, FALSE));
  EXPECT_EQ(usDisplay.ConvertToStdString(), E[0].Values["DisplayString"]);

  // An object with three relation children, two of them for one PDM node.
  E = Read(Saved(spRepA));
  ASSERT_EQ(1u, E.size());
  EXPECT_EQ("o", E[0].Tag);
  EXPECT_EQ(std::vector<std::string>{"Part BOM"}, E[0].List("RelationNames"));
  EXPECT_EQ(std::vector<std::string>{"LEFT_TO_RIGHT"}, E[0].List("RelationDirections"));
  // Each tree node has its own key, so the two nodes for R1 both appear: three tree keys here
  // against two PDM keys below.
  EXPECT_EQ((std::vector<std::string>{RepKeyOf(spRepR1), RepKeyOf(spRepR2), RepKeyOf(spRepR1Again)}),
            E[0].List("DirectChildKeys"));
  // Sorted because the test fixes which PDM keys are listed, not their order.
  std::vector<std::string> PdmKeys = E[0].List("DirectChildPdmKeys");
  std::sort(PdmKeys.begin(), PdmKeys.end());
  EXPECT_EQ((std::vector<std::string>{"R1", "R2"}), PdmKeys) << "each PDM key once";

  // A relation node: one relation, one object child.
  E = Read(Saved(spRepR1));
  ASSERT_EQ(1u, E.size());
  EXPECT_EQ("r", E[0].Tag);
  EXPECT_EQ(std::vector<std::string>{"Part BOM"}, E[0].List("RelationNames"));
  EXPECT_EQ(std::vector<std::string>{"LEFT_TO_RIGHT"}, E[0].List("RelationDirections"));
  EXPECT_EQ(std::vector<std::string>{RepKeyOf(spRepB)}, E[0].List("DirectChildKeys"));
  EXPECT_EQ(std::vector<std::string>{"B"}, E[0].List("DirectChildPdmKeys"));

  // Two calls append two equal elements; the attributes keep their order.
  CATUnicodeString usText = "<o/>";
  // The text starts with a bare element that must survive as E[0]; the two calls add E[1] and
  // E[2].
  ASSERT_EQ(S_OK, spRepR1->ToXml(&usText));
  ASSERT_EQ(S_OK, spRepR1->ToXml(&usText));
  E = Read(usText.ConvertToStdString());
  ASSERT_EQ(3u, E.size());
  EXPECT_EQ(E[1].Names, E[2].Names);
  EXPECT_EQ(E[1].Values, E[2].Values);
  EXPECT_EQ(std::vector<std::string>(std::begin(kSevenNames), std::end(kSevenNames)), E[2].Names);
}

TEST_F(RepXmlTest, SavedValuesAreEscapedOnceAndReadBackUnchanged) {
  const KDNIRepNodeCont_var spCont = NewCont();
  // This replaces the schema installed by the set-up. The description makes the attribute "name"
  // the display text of a Document, so the special characters below reach DisplayString.
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(Schema().Replace(
      "<object name=\"Document\" displayName=\"Document\" icon=\"I_KdnDocument\"/>",
      "<object name=\"Document\" displayName=\"Document\" icon=\"I_KdnDocument\"><description>"
      "<descAttribute name=\"name\"/></description></object>"))))
      << m_Schema.LastError();
  // The value ends in text that already looks escaped. It must come back as those same five
  // characters, not as a single "&".
  const std::string Name = "a<b & \"c\" > 'd' &amp;";
  const CATBaseUnknown_var spDoc = Object("D&1", "Document");
  const std::string Info = kdn_model_pdm_test::KdnInfoXml(
      {{"KdnIsLatestVersion", "true"}, {"KdnIsEditAllowed", "true"}, {"KdnIsCheckOutAllowed", "true"}});
  kdn_model_pdm_test::Rebind(spDoc, ObjectXml("D&1", "Document", AttrXml("name", Name) + Info));
  // UpdateNodeSchemaPtr takes the address of a handle it may change, and spDoc is const, so a
  // second handle to the same node is passed. Binding follows Rebind because that gives the node
  // its new content.
  CATBaseUnknown_var spBound = spDoc;
  ASSERT_EQ(S_OK, KDNSchemaUtil::UpdateNodeSchemaPtr(&spBound));
  const KDNIRepNode_var spRep = Rep(spCont, spDoc);
  const std::string Text = Saved(spRep);
  // A "<" escaped once is "&lt;", twice "&amp;lt;", three times "&amp;amp;lt;". The searches look
  // for "lt;" forms because the literal "&amp;" at the end of the name properly becomes
  // "&amp;amp;".
  EXPECT_EQ(std::string::npos, Text.find("&amp;amp;lt;")) << Text;
  EXPECT_EQ(std::string::npos, Text.find("&amp;lt;")) << "escaped once: " << Text;
  EXPECT_EQ(std::string::npos, Text.find("<b ")) << Text;
  const std::vector<Element> E = Read(Text);
  ASSERT_EQ(1u, E.size());
  EXPECT_EQ(Name, E[0].Values.at("DisplayString"));
  EXPECT_EQ("D&1", E[0].Values.at("PdmKey"));
}

// Lists are joined by "|", so an entry "B|1" would be read back as two entries, "B" and "1". ToXml
// fails instead of writing such a list.
TEST_F(RepXmlTest, AKeyHoldingTheListSeparatorIsRefusedBeforeItsListIsSetOrAnythingAppended) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spA = Object("A"), spB = Object("B|1");
  const KDNIRepNode_var spRepA = Rep(spCont, spA);
  const KDNIRepNode_var spRepR = Rep(spCont, Rel("R", spA, spB), spRepA, kBomLeftToRight);
  const KDNIRepNode_var spRepB = Rep(spCont, spB, spRepR);

  CATUnicodeString usText = "before";
  const HRESULT hr = spRepR->ToXml(&usText);
  // The error names the child's tree key, not its PDM key "B|1": the list of tree keys is the one
  // refused.
  EXPECT_EQ("KDNMessageUtil.ValueContainsSeparator_1312 " + RepKeyOf(spRepB), ErrorOf(hr));
  EXPECT_EQ("before", usText.ConvertToStdString()) << "nothing appended";
  CATUnicodeString usValue;
  KDNINodeAttributes_var spAttrs(spRepR);
  const HRESULT hrRead = spAttrs->GetStringAttributeValue("DirectChildKeys", &usValue, FALSE, FALSE);
  EXPECT_TRUE(FAILED(hrRead)) << "the children's list was not set";
  // The failure is expected, so its error is dropped here.
  KDNErrorUtil::ForgetError(hrRead);

  // The node itself may hold it: its own keys are not list entries.
  EXPECT_EQ(1u, Read(Saved(spRepB)).size());
  // A relation name holding it is refused as well.
  ASSERT_EQ(S_OK, spRepA->SetPdmRelationsToBeDisplayed(CATListValKDNNodeRelationInfo()));
  // The child of spRepA has the plain key "R", so the relation name is the only entry left that
  // can be refused.
  CATListValKDNNodeRelationInfo Infos;
  Infos.Append(KDNNodeRelationInfo("Part|BOM", "LEFT_TO_RIGHT"));
  ASSERT_EQ(S_OK, spRepA->SetPdmRelationsToBeDisplayed(Infos));
  usText = "";
  EXPECT_EQ("KDNMessageUtil.ValueContainsSeparator_1312 Part|BOM", ErrorOf(spRepA->ToXml(&usText)));
  EXPECT_EQ("", usText.ConvertToStdString());
}

TEST_F(RepXmlTest, SavingFailsForANodeWithoutPdmNodeAndNeverChangesTheTree) {
  const KDNIRepNodeCont_var spCont = NewCont();
  CATUnicodeString usText = "kept";
  // Made directly and not through the container, so no PDM node is linked to it.
  const KDNIRepNode_var spLoose(kdn_model_test::MakeKeyedNode("KDNRepNode", "P-Rep-1"));
  EXPECT_TRUE(FAILED(spLoose->ToXml(&usText)));
  EXPECT_EQ("kept", usText.ConvertToStdString());
  // A child whose PDM node is gone: the node's own values read before the
  // failure stay set, the children's lists are not set, nothing is appended.
  {
    const CATBaseUnknown_var spX = Object("X"), spY = Object("Y");
    const CATBaseUnknown_var spXY = Rel("XY", spX, spY);
    const KDNIRepNode_var spRepX = Rep(spCont, spX);
    const KDNIRepNode_var spRepXY = Rep(spCont, spXY, spRepX, kBomLeftToRight);
    // Cutting this link leaves spRepXY in the tree below spRepX but without its PDM node. Saving
    // spRepX therefore gets through its own keys and fails only when it collects its children.
    ASSERT_EQ(S_OK, KDNINodeRelations_var(spXY)->RemoveRightNode("PdmToRep", spRepXY));
    usText = "kept";
    EXPECT_TRUE(FAILED(spRepX->ToXml(&usText)));
    EXPECT_EQ("kept", usText.ConvertToStdString());
    KDNINodeAttributes_var spAttrsX(spRepX);
    CATUnicodeString usValue;
    // ToXml stores the values as attributes of the node while it works, so a failed call leaves
    // these two behind.
    EXPECT_EQ(S_OK, spAttrsX->GetStringAttributeValue("RepKey", &usValue, FALSE, FALSE));
    EXPECT_EQ(RepKeyOf(spRepX), usValue.ConvertToStdString());
    EXPECT_EQ(S_OK, spAttrsX->GetStringAttributeValue("PdmKey", &usValue, FALSE, FALSE));
    EXPECT_EQ("X", usValue.ConvertToStdString());
    const HRESULT hrChildren = spAttrsX->GetStringAttributeValue("DirectChildKeys", &usValue, FALSE, FALSE);
    EXPECT_TRUE(FAILED(hrChildren));
    KDNErrorUtil::ForgetError(hrChildren);
  }
  // The loose node would fail in any case; the assertion text shows that the null output is
  // detected before the missing PDM node.
  EXPECT_EQ("AssertionFailedERR_1003 pusRepNodeXmlString != NULL", ErrorOf(spLoose->ToXml(NULL)));

  // A relation node with two object children (a broken shape only the tree
  // update repairs): saving names one child and removes none.
  const CATBaseUnknown_var spA = Object("A"), spB = Object("B"), spC = Object("C");
  const KDNIRepNode_var spRepA = Rep(spCont, spA);
  const KDNIRepNode_var spRepR = Rep(spCont, Rel("R", spA, spB), spRepA, kBomLeftToRight);
  // The second object is hung below the same relation node, although the relation R joins only A
  // and B.
  const KDNIRepNode_var spRepB = Rep(spCont, spB, spRepR), spRepC = Rep(spCont, spC, spRepR);
  const std::vector<Element> E = Read(Saved(spRepR));
  ASSERT_EQ(1u, E.size());
  // Only the number of children named is fixed, not which of the two is chosen.
  EXPECT_EQ(1u, E[0].List("DirectChildKeys").size());
  // Both children must still be found by key and still have the relation node as parent, including
  // the one the saved element leaves out.
  for (const KDNIRepNode_var& spChild : {spRepB, spRepC}) {
    KDNIRepNode_var spFound;
    CATBoolean bFound = FALSE;
    ASSERT_EQ(S_OK, spCont->GetRepNodeByKey(RepKeyOf(spChild).c_str(), &spFound, &bFound));
    EXPECT_TRUE(bFound) << RepKeyOf(spChild) << " still in its container";
    KDNIRepNode_var spParent;
    ASSERT_EQ(S_OK, spChild->GetParent(&spParent));
    EXPECT_TRUE(spParent == spRepR);
  }
}

}  // namespace repnode_xml_test
