// PDM relation nodes: the ends and their keys, the designated attributes,
// the class test, the related nodes, the multi-quantity entries and the XML.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATListValKDNTrafoMatrix.h"
#include "CATMsgCatalog.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNModelTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNXmlUtil.h"

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::Join;
using kdn_model_pdm_test::KdnInfoXml;
using kdn_model_pdm_test::MakeObject;
using kdn_model_pdm_test::MakeRelation;
using kdn_model_pdm_test::Rebind;
using kdn_model_pdm_test::RelationXml;
using kdn_model_test::KeyOf;
using kdn_test::Narrow;
using kdn_test::Outcome;

namespace {

// Exercises relation nodes through KDNIPdmRelNode, comparing results mostly as text, so the
// wording of a failed assertion is part of the expected values. The tests build objects and
// relations from XML, link them with Join and swap a node's element with Rebind. The fixture puts
// a schema in force for the whole test and collects the nodes handed to Keep, because linked nodes
// must have their relations removed at the end. One test stands outside the fixture, since it
// needs a schema with extra attributes.
class PdmRelNodeTest : public ::testing::Test {
 protected:
  // Joined nodes hold links to each other from both sides, so the links are cut while the schema
  // member is still alive: TearDown runs before the fixture is destroyed. Only nodes that went
  // through Keep are reached.
  void TearDown() override {
    for (const CATBaseUnknown_var& spNode : m_Nodes) KDNINodeRelations_var(spNode)->RemoveAllRels(NULL);
  }
  // Hands the same node back so that it can wrap a factory call in place. A node that is to be
  // joined must pass through here, or TearDown leaves its links standing.
  CATBaseUnknown_var Keep(const CATBaseUnknown_var& spNode) {
    m_Nodes.push_back(spNode);
    return spNode;
  }
  // Declared before m_Nodes on purpose: members are destroyed in reverse order, so the schema
  // outlives the node handles.
  kdn_current_schema_test::CurrentSchema m_Schema{kdn_model_pdm_test::PdmSchemaXml()};
  std::vector<CATBaseUnknown_var> m_Nodes;
};

// "<outcome> <left key>/<right key>" of GetObjectKeys.
std::string RelKeys(const KDNIPdmRelNode_var& spRel, CATBoolean bStrict) {
  // The seed text shows whether the call wrote its outputs; a failure that leaves both alone ends
  // in "untouched/untouched".
  CATUnicodeString usLeft = "untouched", usRight = "untouched";
  const HRESULT hr = spRel->GetObjectKeys(&usLeft, &usRight, bStrict);
  return Outcome(hr) + " " + Narrow(usLeft) + "/" + Narrow(usRight);
}

}  // namespace

TEST_F(PdmRelNodeTest, EndsAndTheirKeys) {
  CATBaseUnknown_var spParent = Keep(MakeObject("P", "Assembly")), spChild = Keep(MakeObject("C", "Component"));
  KDNIPdmRelNode_var spRel(Keep(MakeRelation("R", "Part BOM")));
  KDNIPdmObjNode_var spEnd;
  EXPECT_EQ(Outcome(spRel->GetLeftObject(&spEnd)), kdn_test::kAssertionFailed + "LeftNodes.Size() == 1");
  // A missing end is no error when bStrict is FALSE: it is shown as three question marks. The
  // backslashes in the literal keep two question marks and a slash from being read as a trigraph,
  // which would turn them into a backslash.
  EXPECT_EQ(RelKeys(spRel, FALSE), "ok ?\?\?/?\?\?");
  // With bStrict TRUE the same missing end fails. Both ends are missing here and the left one is
  // reported, before either key is written.
  EXPECT_EQ(RelKeys(spRel, TRUE), kdn_test::kAssertionFailed + "LeftNodes.Size() == 1 untouched/untouched");
  Join(NULL_var, spRel, spChild);
  EXPECT_EQ(RelKeys(spRel, FALSE), "ok ?\?\?/C");
  // Passing NULL_var for one side leaves that side as it is: the right end C set by the earlier
  // call is still there in "P/C".
  Join(spParent, spRel, NULL_var);
  EXPECT_EQ(RelKeys(spRel, TRUE), "ok P/C");
  ASSERT_EQ(spRel->GetLeftObject(&spEnd), S_OK);
  EXPECT_TRUE(spEnd == spParent);
  // The object holds the relation on its right under the relation class.
  EXPECT_EQ(kdn_model_test::RightKeys(spParent, "Part BOM"), "R");
  // Set again: replaced, the old end let go.
  CATBaseUnknown_var spOther = Keep(MakeObject("Q", "Assembly"));
  Join(spOther, spRel, NULL_var);
  EXPECT_EQ(RelKeys(spRel, TRUE), "ok Q/C");
  EXPECT_EQ(kdn_model_test::RightKeys(spParent, "Part BOM"), "");
  EXPECT_EQ(kdn_model_test::RelationBreaches(m_Nodes), "");
  // Two nodes at an end, or one that is no object node: failures.
  KDNINodeRelations_var(spRel)->AddRightNode("Part BOM", spParent, static_cast<KDNPlaceToAdd>(1), TRUE);
  // AddRightNode adds P beside C instead of replacing it, so the right end now holds two nodes.
  // Exactly one is required, and two fail just as none did on the left at the start.
  EXPECT_EQ(Outcome(spRel->GetRightObject(&spEnd)), kdn_test::kAssertionFailed + "RightNodes.Size() == 1");
  CATBaseUnknown_var spPlain = Keep(kdn_model_test::MakeKeyedNode("KDNNode", "plain"));
  ASSERT_EQ(Outcome(spRel->SetRightObject(spPlain)), "ok") << "stored unchecked";
  // The failure is now the missing interface and no longer the node count, so SetRightObject has
  // replaced both C and P. The kind of node is looked at only when the end is read.
  EXPECT_EQ(Outcome(spRel->GetRightObject(&spEnd)), "NoInterfaceERR_1002 spIPdmObjNode");
  // Without its relation class a relation has no ends.
  KDNIPdmRelNode_var spClassless(Keep(MakeRelation("X", "")));
  // Ends are filed under the name of the relation class, so with an empty class there is nothing
  // to file them under and setting already fails.
  EXPECT_EQ(kdn_test::ErrorKey(spClassless->SetLeftObject(spParent)), "KDNMessageUtil.AttributeNotDefined_1007");
}

// The class test: the class itself, whole words or runs of words of it, a
// parent class exactly; never a mere substring; a node without its class
// fails rather than answering no.
TEST_F(PdmRelNodeTest, ClassTest) {
  // Three words give runs at the start and at the end of the class name, and the two-word parent
  // "Base Rel" tells an exact match from a match by words.
  KDNIPdmRelNode_var spRel(Keep(MakeRelation(
      "R", "Part BOM Special", "<parentClasses><class>Structure</class><class>Base Rel</class></parentClasses>")));
  // The rows that must answer no: "BOM Part" has the right words in the wrong order, "OM Spec"
  // occurs in the text but cuts through words, "Base" is only one word of a parent class, and the
  // last name is longer than the class itself.
  struct Case {
    const char* name;
    CATBoolean isA;
  } Cases[] = {
      {"Part BOM Special", TRUE}, {"Part", TRUE},   {"BOM", TRUE},      {"Special", TRUE},  {"Part BOM", TRUE},
      {"BOM Special", TRUE},      {"BOM Part", FALSE}, {"Par", FALSE},  {"OM Spec", FALSE}, {"art", FALSE},
      {"Structure", TRUE},        {"Base Rel", TRUE}, {"Base", FALSE},  {"Rel", FALSE},     {"", FALSE},
      {"Part BOM Special Extra", FALSE},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    // 7 is neither TRUE nor FALSE, so a call that returned ok without writing its answer would
    // show up in the comparison.
    CATBoolean bIsA = 7;
    ASSERT_EQ(Outcome(spRel->IsA(c.name, &bIsA)), "ok");
    EXPECT_EQ(bIsA, c.isA);
  }
  // A capital letter does not begin a new word: "PartRelation" is a single word, so "Rel" is only
  // a substring of it.
  KDNIPdmRelNode_var spPartRelation(Keep(MakeRelation("R2", "PartRelation")));
  CATBoolean bIsA = 7;
  ASSERT_EQ(spPartRelation->IsA("Rel", &bIsA), S_OK);
  EXPECT_FALSE(bIsA);
  KDNIPdmRelNode_var spClassless(Keep(MakeRelation("X", "")));
  EXPECT_EQ(kdn_test::ErrorKey(spClassless->IsA("Part BOM", &bIsA)), "KDNMessageUtil.AttributeNotDefined_1007");
  EXPECT_EQ(Outcome(spRel->IsA("Part", NULL)), kdn_test::kAssertionFailed + "pbIsA != NULL");
}

// Parent classes: none is an empty list (looked at again next time), two
// lists fail; a re-bound element is read anew.
TEST_F(PdmRelNodeTest, ParentClassesFollowTheElement) {
  CATBaseUnknown_var spNode = Keep(MakeRelation("R", "Alt BOM"));
  KDNIPdmRelNode_var spRel(spNode);
  CATBoolean bIsA = TRUE;
  ASSERT_EQ(spRel->IsA("Part BOM", &bIsA), S_OK);
  EXPECT_FALSE(bIsA);
  {
    // The same element, given its parent classes afterwards.
    CATIDOMElement_var spElement, spParents, spClass;
    // The children are added straight to the node's own element, without Rebind, so the node is
    // not told of the change. The answer can turn to TRUE only if the parent classes are looked up
    // again.
    ASSERT_EQ(KDNINodeAttributes_var(spNode)->GetXmlElement(&spElement), S_OK);
    ASSERT_EQ(KDNXmlUtil::CreateChildNode("parentClasses", "", &spElement, &spParents), S_OK);
    ASSERT_EQ(KDNXmlUtil::CreateChildNode("class", "Part BOM", &spParents, &spClass), S_OK);
    ASSERT_EQ(spRel->IsA("Part BOM", &bIsA), S_OK);
    EXPECT_TRUE(bIsA) << "no parent classes is not kept";
  }
  Rebind(spNode, RelationXml("R", "Alt BOM", "<parentClasses><class>Part BOM</class></parentClasses>"));
  ASSERT_EQ(spRel->IsA("Part BOM", &bIsA), S_OK);
  EXPECT_TRUE(bIsA);
  // This is the step that proves the re-reading: the element before it also listed "Part BOM", so
  // an answer kept from there would still be TRUE.
  Rebind(spNode, RelationXml("R", "Alt BOM", "<parentClasses><class>Other</class></parentClasses>"));
  ASSERT_EQ(spRel->IsA("Part BOM", &bIsA), S_OK);
  EXPECT_FALSE(bIsA) << "the parent classes of the old element";
  // Both lists are empty, so it is the number of parentClasses elements that fails, not their
  // contents.
  Rebind(spNode, RelationXml("R", "Alt BOM", "<parentClasses/><parentClasses/>"));
  EXPECT_EQ(Outcome(spRel->IsA("Part BOM", &bIsA)), kdn_test::kAssertionFailed + "ChildXmlNodeSize <= 1");
}

// The designated attributes name classes and keys: read as stored, never as
// the display text of a data-source value.
TEST(PdmRelNodeAttributes, DesignatedAttributesAsStored) {
  // A plain TEST, because the fixture would put its own schema in force, without the data source
  // added below. Nothing is joined here, so no relations have to be removed. The catalog path is
  // set before the cache is reset, so that later lookups use the new path.
  kdn_test::EnvGuard Env;
  Env.Set("CATMsgCatalogPath", kdn_test::SchemaFixtureDir() + ":" + kdn_test::SourceDir() + "/resources/msgcatalog");
  CATMsgCatalog::ResetCache();
  // Three of the designated attributes draw on the data source "Shown", while related_id and
  // source_type do not, so the table below covers both kinds.
  kdn_current_schema_test::CurrentSchema Schema(kdn_model_pdm_test::PdmSchemaXml(
      "<showDataSourceNlsValues value=\"true\"/>"
      "<dataSource name=\"Shown\" type=\"ValueList\"><value name=\"blank\" displayName=\"K_Blank\"/></dataSource>"
      "<attribute name=\"reltype\" displayName=\"T\" dataSource=\"Shown\"/>"
      "<attribute name=\"source_id\" displayName=\"S\" dataSource=\"Shown\"/>"
      "<attribute name=\"related_type\" displayName=\"R\" dataSource=\"Shown\"/>"));
  KDNIPdmRelNode_var spRel(MakeRelation("R", "blank",
                                        AttrXml("source_id", "blank") + AttrXml("related_id", "C") +
                                            AttrXml("source_type", "Assembly") + AttrXml("related_type", "blank")));
  // The five getters share one signature, so a member pointer per row lets one loop check them.
  // The expected text is the value, a space and the attribute name; the left side reads the source
  // attributes and the right side the related ones.
  struct Case {
    const char* which;
    HRESULT (KDNIPdmRelNode::*get)(CATUnicodeString*, CATUnicodeString*);
    const char* expected;
  } Cases[] = {
      {"relation", &KDNIPdmRelNode::GetRelationAttr, "blank reltype"},
      {"left relationship", &KDNIPdmRelNode::GetLeftRelationshipAttr, "blank source_id"},
      {"right relationship", &KDNIPdmRelNode::GetRightRelationshipAttr, "C related_id"},
      {"left class", &KDNIPdmRelNode::GetLeftRelationClassAttr, "Assembly source_type"},
      {"right class", &KDNIPdmRelNode::GetRightRelationClassAttr, "blank related_type"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.which);
    CATUnicodeString usValue, usName;
    ASSERT_EQ(Outcome((static_cast<KDNIPdmRelNode*>(spRel)->*(c.get))(&usValue, &usName)), "ok");
    EXPECT_EQ(Narrow(usValue) + " " + Narrow(usName), c.expected);
  }
  CATUnicodeString usShown;
  // The counter-check: the same attribute read through KDNIPdmNode does give the display text.
  // Without it, "blank" above could simply mean that no display text was in force.
  ASSERT_EQ(KDNIPdmNode_var(spRel)->GetStringAttributeValue("reltype", &usShown), S_OK);
  EXPECT_EQ(Narrow(usShown), "Blank (unbehandelt)") << "what the user sees";
  // The value pointer is required here, whereas GetRelationAttr below accepts NULL for it when
  // only the attribute name is wanted.
  EXPECT_EQ(Outcome(spRel->GetLeftRelationshipAttr(NULL, NULL)), kdn_test::kAssertionFailed + "pusAttrValue != NULL");
  CATUnicodeString usName;
  EXPECT_EQ(Outcome(spRel->GetRelationAttr(NULL, &usName)), "ok");
  EXPECT_EQ(Narrow(usName), "reltype");
}

TEST_F(PdmRelNodeTest, RelatedNodes) {
  KDNIPdmRelNode_var spRel(Keep(MakeRelation("R", "Part BOM")));
  KDNIPdmNode_var spFirst(Keep(MakeObject("V1", "Component"))), spSecond(Keep(MakeObject("V2", "Component")));
  KDNIPdmNode_var spFound;
  // The role itself is accepted and only its entry is missing, so the lookup fails. An unknown
  // role fails earlier, in CheckRelatedNodeKeyValue, as the later cases show.
  EXPECT_EQ(Outcome(spRel->GetRelatedNode("AsSavedNodeGen", &spFound)), "HResultFailedERR_1001 KDNHtUtil::GetValue");
  ASSERT_EQ(Outcome(spRel->SetRelatedNode("AsSavedNodeGen", spFirst)), "ok");
  // A second node under the same role replaces the first, so V2 is read back.
  ASSERT_EQ(Outcome(spRel->SetRelatedNode("AsSavedNodeGen", spSecond)), "ok");
  ASSERT_EQ(Outcome(spRel->GetRelatedNode("AsSavedNodeGen", &spFound)), "ok");
  EXPECT_EQ(KeyOf(spFound), "V2");
  // Role names are compared with regard to case: the same letters in lower case are refused like
  // any unknown role.
  EXPECT_EQ(Outcome(spRel->SetRelatedNode("assavednodegen", spFirst)),
            "HResultFailedERR_1001 CheckRelatedNodeKeyValue");
  EXPECT_EQ(Outcome(spRel->GetRelatedNode("Other", &spFound)), "HResultFailedERR_1001 CheckRelatedNodeKeyValue");
  EXPECT_EQ(Outcome(spRel->SetRelatedNode("AsSavedNodeGen", NULL_var)), "NoInterfaceERR_1002 spIPdmNode");
  EXPECT_EQ(Outcome(spRel->SetRelatedNode("", spFirst)), kdn_test::kAssertionFailed + "usRole.GetLengthInChar() > 0");
}

// The multi-quantity entries: valid in the action they were set in, stale
// after the next one, empty when never set (whatever the action index) or
// when the element is replaced.
TEST_F(PdmRelNodeTest, MultiQuantityEntries) {
  CATBaseUnknown_var spNode = Keep(MakeRelation("R", "Part BOM"));
  KDNIPdmRelNode_var spRel(spNode);
  // The empty second name has to survive storing and reading; it is the nothing after the last bar
  // in "1|x/a|".
  CATListValCATUnicodeString Indices = kdn_test::ListOf({"1", "x"}), Names = kdn_test::ListOf({"a", ""});
  CATListValCATUnicodeString GotIndices, GotNames;
  CATBoolean bIsMQty = 7;
  CATRawCollint TrafoIndices, GotTrafoIndices;
  TrafoIndices.Append(1);
  CATListValKDNTrafoMatrix Matrices;

  // Never set: a miss, also for the lists.
  EXPECT_EQ(spRel->GetCachedMQtyLocalInstances(&GotIndices, &GotNames), E_FAIL);
  EXPECT_EQ(spRel->GetCachedMQtyOrigInstances(&GotNames), E_FAIL);
  EXPECT_EQ(spRel->GetCachedIsMQty(&bIsMQty), E_FAIL);
  EXPECT_EQ(bIsMQty, 7) << "untouched";

  // The lists are shared out differently among the setters: the local originals get Names, the
  // originals get Indices. An entry that landed in the wrong place would therefore read back
  // wrongly.
  ASSERT_EQ(spRel->SetCachedIsMQty(FALSE), S_OK);
  ASSERT_EQ(spRel->SetCachedMQtyLocalInstances(Indices, Names), S_OK);
  ASSERT_EQ(spRel->SetCachedMQtyLocalOrigInstances(Names), S_OK);
  ASSERT_EQ(spRel->SetCachedMQtyInstances(TrafoIndices, Names), S_OK);
  ASSERT_EQ(spRel->SetCachedMQtyOrigInstances(Indices), S_OK);
  ASSERT_EQ(spRel->SetCachedTrafoMatrices(Matrices), S_OK);
  // Changes the caller's list after it was stored. Reading back "1|x" without the third item shows
  // that the entry is a copy.
  Indices.Append("caller's own");
  ASSERT_EQ(spRel->GetCachedIsMQty(&bIsMQty), S_OK);
  EXPECT_FALSE(bIsMQty) << "a stored no is an answer";
  ASSERT_EQ(spRel->GetCachedMQtyLocalInstances(&GotIndices, &GotNames), S_OK);
  EXPECT_EQ(kdn_test::Join(GotIndices) + "/" + kdn_test::Join(GotNames), "1|x/a|");
  ASSERT_EQ(spRel->GetCachedMQtyInstances(&GotTrafoIndices, &GotNames), S_OK);
  EXPECT_EQ(kdn_test::Join(GotTrafoIndices), "1");
  ASSERT_EQ(spRel->GetCachedMQtyOrigInstances(&GotNames), S_OK);
  EXPECT_EQ(kdn_test::Join(GotNames), "1|x");
  EXPECT_EQ(spRel->GetCachedTrafoMatrices(&Matrices), E_FAIL) << "an empty matrix list is derived again";
  EXPECT_EQ(Outcome(spRel->GetCachedMQtyLocalInstances(NULL, &GotNames)),
            kdn_test::kAssertionFailed + "pMatrixIndexStrings != NULL");

  // The next action: stale.
  ASSERT_EQ(KDNGlobVarsUtil::IncActionIndex(), S_OK);
  EXPECT_EQ(spRel->GetCachedIsMQty(&bIsMQty), E_FAIL);
  EXPECT_EQ(spRel->GetCachedMQtyLocalOrigInstances(&GotNames), E_FAIL);
  // Set again, then the element replaced within the same action: emptied,
  // through either interface's view.
  ASSERT_EQ(spRel->SetCachedIsMQty(TRUE), S_OK);
  // This hit is needed before the Rebind: it shows that the entry is valid in the new action, so
  // the miss that follows comes from the replaced element and not from the index.
  ASSERT_EQ(spRel->GetCachedIsMQty(&bIsMQty), S_OK);
  EXPECT_TRUE(bIsMQty);
  Rebind(spNode, RelationXml("R", "Part BOM"));
  EXPECT_EQ(spRel->GetCachedIsMQty(&bIsMQty), E_FAIL);
}

// The relation element: relation key, node type, the configuration-context
// mark and, for a part on the left, the left object; each optional piece
// absent when its condition fails; appended; values escaped once.
TEST_F(PdmRelNodeTest, RelationXml) {
  CATBaseUnknown_var spPart = Keep(MakeObject("P", "Assembly"));
  CATBaseUnknown_var spDoc = Keep(MakeObject("D", "Document"));
  CATBaseUnknown_var spChild = Keep(MakeObject("C", "Component"));
  CATBaseUnknown_var spSibling = Keep(MakeObject("S", "Component"));
  // The key is given with raw special characters. It must read back as the same text after one
  // parse; if it were escaped twice, the entities would show up in the shape.
  const std::string Info = KdnInfoXml({{"KdnRelationKey", "k < 1 & 2"}, {"KdnExpandedInConfigContext", "cfg"}});
  KDNIPdmRelNode_var spRel(Keep(MakeRelation("R", "Part BOM", Info)));
  KDNIPdmRelNode_var spOtherRel(Keep(MakeRelation("R2", "Part BOM")));
  Join(spPart, spRel, spChild);
  // Gives P a second right relation, so that the list of right relations at the end has more than
  // one entry to show.
  Join(spPart, spOtherRel, spSibling);
  KDNIPdmRelNode_var spDocRel(Keep(MakeRelation("R3", "Part Document", KdnInfoXml({{"KdnRelationKey", ""}}))));
  Join(spDoc, spDocRel, spChild);
  KDNIPdmRelNode_var spLoose(Keep(MakeRelation("R4", "Part BOM")));
  // As read back from a saved session: the elements written before are
  // attributes of the node beside its information.
  KDNIPdmRelNode_var spSaved(Keep(MakeRelation(
      "R5", "Part BOM",
      Info + "<a name=\"KdnRelationKey\">k &lt; 1 &amp; 2</a><a name=\"KdnExpandedInConfigContext\">cfg</a>")));

  // Turns the written XML into one comparable line. The text can hold several elements side by
  // side, so it is wrapped in a root first. Each relation becomes a bracket, and an "a" child
  // named id with the text R4 becomes "id=R4".
  auto Shape = [](const CATUnicodeString& usXml) {
    CATIDOMElement_var spRoot = kdn_test::ParseRoot(("<x>" + Narrow(usXml) + "</x>").c_str(), false);
    if (!spRoot) return "<not well-formed> " + Narrow(usXml);
    std::string Text;
    for (const CATIDOMElement_var& spR : kdn_test::ChildElements(spRoot)) {
      Text += "[";
      for (const CATIDOMElement_var& spA : kdn_test::ChildElements(spR)) {
        // A child with another tag, such as leftObject, is printed with its whole XML, so a piece
        // that should be absent breaks the expected shape.
        if (kdn_test::TagOf(spA) == "a")
          Text += " " + kdn_test::AttributeOf(spA, "name") + "=" + kdn_test::TextOf(spA);
        else
          Text += " " + kdn_test::TagOf(spA) + "(" + kdn_test::XmlOf(spA) + ")";
      }
      Text += " ]";
    }
    return Text;
  };
  // The flags are passed to ToXml in this order. R3 asks for the left object but has a Document
  // there, and its empty relation key is left out; R4 has no left end at all, which is no failure.
  // With identifying FALSE, reltype is written as well, ahead of the inner text.
  struct Case {
    KDNIPdmRelNode_var rel;
    CATBoolean left, identifying, nodeType;
    const char* shape;
  } Cases[] = {
      {spRel, FALSE, TRUE, TRUE, "[ id=R inner=1 KdnRelationKey=k < 1 & 2 NodeType=RELATION KdnExpandedInConfigContext=cfg ]"},
      {spDocRel, TRUE, TRUE, FALSE, "[ id=R3 inner=1 ]"},
      {spLoose, TRUE, TRUE, TRUE, "[ id=R4 inner=1 NodeType=RELATION ]"},
      {spLoose, TRUE, FALSE, FALSE, "[ id=R4 reltype=Part BOM inner=1 ]"},
      {spSaved, FALSE, TRUE, FALSE, "[ id=R5 inner=1 KdnRelationKey=k < 1 & 2 KdnExpandedInConfigContext=cfg ]"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.shape);
    CATUnicodeString usXml;
    ASSERT_EQ(Outcome(c.rel->ToXml(&usXml, "<a name=\"inner\">1</a>", "ignored=\"1\"", c.left, c.identifying,
                                   c.nodeType)),
              "ok");
    EXPECT_EQ(Shape(usXml), c.shape);
    EXPECT_EQ(Narrow(usXml).find("ignored"), std::string::npos) << "no start-tag text on relations";
  }
  // With all its attributes the saved relation carries each element once.
  {
    CATUnicodeString usAll;
    // With identifying FALSE the node's stored attributes are written too. R5 has both values
    // twice, as attributes and in its information, so this is where an element could come out
    // double.
    ASSERT_EQ(Outcome(spSaved->ToXml(&usAll, "", "", FALSE, FALSE, FALSE)), "ok");
    const std::string All = Narrow(usAll);
    for (const std::string Name : {"KdnRelationKey", "KdnExpandedInConfigContext"}) {
      const std::string Element = "<a name=\"" + Name + "\">";
      const size_t iFirst = All.find(Element);
      EXPECT_NE(iFirst, std::string::npos) << Name << " in " << All;
      // The search resumes one character after the first hit. If there was none, the position
      // wraps round to 0 and the whole text is searched again, which finds nothing either.
      EXPECT_EQ(All.find(Element, iFirst + 1), std::string::npos) << Name << " twice in " << All;
    }
  }

  // With the left object: the part's "o" element, its right relations
  // without their left objects; appended after what is there.
  CATUnicodeString usXml = "<kept/>";
  ASSERT_EQ(Outcome(spRel->ToXml(&usXml, "", "", TRUE, TRUE, TRUE)), "ok");
  ASSERT_EQ(Outcome(spRel->ToXml(&usXml, "", "", FALSE, TRUE, FALSE)), "ok");
  CATIDOMElement_var spRoot = kdn_test::ParseRoot(("<x>" + Narrow(usXml) + "</x>").c_str());
  std::vector<CATIDOMElement_var> Written = kdn_test::ChildElements(spRoot);
  // The three are the element that was already there and one relation from each call, in the order
  // of the calls.
  ASSERT_EQ(Written.size(), 3u);
  EXPECT_EQ(kdn_test::TagOf(Written[0]), "kept");
  CATIDOMElement_var spLeftObject = kdn_test::Descendant(Written[1], "leftObject");
  ASSERT_TRUE(!!spLeftObject);
  CATIDOMElement_var spO = kdn_test::Descendant(spLeftObject, "o");
  ASSERT_TRUE(!!spO);
  CATIDOMElement_var spRightRelations = kdn_test::Descendant(spO, "rightRelations");
  ASSERT_TRUE(!!spRightRelations);
  std::string RightKeys;
  for (const CATIDOMElement_var& spR : kdn_test::ChildElements(spRightRelations)) {
    RightKeys += kdn_test::TagOf(spR) + ":";
    // R itself is among the right relations of P, so writing left objects at this level would lead
    // back to P again and again.
    EXPECT_FALSE(!!kdn_test::Descendant(spR, "leftObject"));
    for (const CATIDOMElement_var& spA : kdn_test::ChildElements(spR))
      if (kdn_test::AttributeOf(spA, "name") == "id") RightKeys += kdn_test::TextOf(spA) + " ";
  }
  // Tag, colon and id for each relation, in the order in which they were joined to P.
  EXPECT_EQ(RightKeys, "r:R r:R2 ");
  // The same relation with the left flag FALSE: P is still its left end but is not written.
  EXPECT_FALSE(!!kdn_test::Descendant(Written[2], "leftObject"));
}
