// The XML form of PDM object nodes: the "o" element with the caller's
// content, the node type, the duplicate-supersede mark and, for parts, the
// right relations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNCurrentSchemaTestSupport.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNModelTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::Join;
using kdn_model_pdm_test::KdnInfoXml;
using kdn_model_pdm_test::MakeObject;
using kdn_model_pdm_test::MakeRelation;
using kdn_test::Narrow;
using kdn_test::Outcome;

namespace {

// "<tag>" for an element, then its "a" children as name=text, then its other
// children in the same form between brackets; the structure of the output.
std::string ObjXmlShape(const CATIDOMElement_var& spElement) {
  std::string Shape = kdn_test::TagOf(spElement) + "(";
  bool bFirst = true;
  for (const CATIDOMElement_var& spChild : kdn_test::ChildElements(spElement)) {
    Shape += bFirst ? "" : " ";
    bFirst = false;
    if (kdn_test::TagOf(spChild) == "a")
      Shape += kdn_test::AttributeOf(spChild, "name") + "=" + kdn_test::TextOf(spChild);
    else
      Shape += ObjXmlShape(spChild);
  }
  return Shape + ")";
}

std::string ObjXmlShapeOf(const CATUnicodeString& usXml) {
  CATIDOMElement_var spRoot = kdn_test::ParseRoot(("<x>" + Narrow(usXml) + "</x>").c_str(), false);
  if (!spRoot) return "<not well-formed> " + Narrow(usXml);
  std::string Shape;
  for (const CATIDOMElement_var& spChild : kdn_test::ChildElements(spRoot)) Shape += ObjXmlShape(spChild);
  return Shape;
}

class PdmObjXmlTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const CATBaseUnknown_var& spNode : m_Nodes) KDNINodeRelations_var(spNode)->RemoveAllRels(NULL);
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  }
  // A part "P" (value "a & b" in its "name") with the right relations of
  // the classes given, each to a component of its own.
  CATBaseUnknown_var Part(const std::vector<std::pair<std::string, std::string>>& Relations) {
    CATBaseUnknown_var spPart = MakeObject("P", "Assembly", AttrXml("name", "a & b"));
    m_Nodes.push_back(spPart);
    for (const auto& Relation : Relations) {
      CATBaseUnknown_var spRel = MakeRelation(Relation.first, "Part BOM", Relation.second);
      CATBaseUnknown_var spChild = MakeObject("C" + Relation.first, "Component");
      Join(spPart, spRel, spChild);
      m_Nodes.push_back(spRel);
      m_Nodes.push_back(spChild);
    }
    return spPart;
  }

  kdn_current_schema_test::CurrentSchema m_Schema{kdn_model_pdm_test::PdmSchemaXml()};
  std::vector<CATBaseUnknown_var> m_Nodes;
};

}  // namespace

// The element of a part with its right relations (identifying attributes,
// node type, each relation once), of a part without any, and of an object
// that is no part; the caller content comes first, the text already in the
// output stays.
TEST_F(PdmObjXmlTest, ThePartsCarryTheirRightRelations) {
  const std::string Derived =
      AttrXml("reltype", "Alt BOM") + "<parentClasses><class>Part BOM</class></parentClasses>";
  CATBaseUnknown_var spPart = Part({{"R1", ""}, {"R2", ""}});
  // A relation of a derived class: written once, not once more under its base.
  CATBaseUnknown_var spAlt = kdn_model_pdm_test::MakeBoundNode(
      "KDNPdmRelNode", "R3", "<r>" + AttrXml("id", "R3") + Derived + "</r>");
  CATBaseUnknown_var spAltChild = MakeObject("C3", "Component");
  Join(spPart, spAlt, spAltChild);
  m_Nodes.push_back(spAlt);
  m_Nodes.push_back(spAltChild);
  CATBaseUnknown_var spBare = Part({});
  CATBaseUnknown_var spDocument = MakeObject("D", "Document");
  struct Case {
    CATBaseUnknown_var node;
    CATBoolean rightRelations, identifying, nodeType;
    const char* shape;
  } Cases[] = {
      {spPart, TRUE, TRUE, TRUE,
       "kept()o(itemtype=Assembly id=P inner() NodeType=OBJECT rightRelations("
       "r(id=R1 NodeType=RELATION) r(id=R2 NodeType=RELATION) r(id=R3 NodeType=RELATION)))"},
      {spPart, FALSE, FALSE, FALSE, "kept()o(id=P itemtype=Assembly name=a & b inner())"},
      {spBare, TRUE, TRUE, FALSE, "kept()o(itemtype=Assembly id=P inner() rightRelations())"},
      {spDocument, TRUE, TRUE, TRUE, "kept()o(itemtype=Document id=D inner() NodeType=OBJECT)"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.shape);
    CATUnicodeString usXml = "<kept/>";
    const CATBoolean bStatus = FALSE;
    ASSERT_EQ(Outcome(KDNIPdmObjNode_var(c.node)->ToXml(&usXml, "<inner/>", "", c.rightRelations, c.identifying,
                                                        c.nodeType, NULL, NULL, bStatus)),
              "ok");
    EXPECT_EQ(ObjXmlShapeOf(usXml), c.shape);
  }
  CATUnicodeString usBare;
  ASSERT_EQ(KDNIPdmObjNode_var(spBare)->ToXml(&usBare, "", "", TRUE, TRUE, FALSE, NULL, NULL, FALSE), S_OK);
  EXPECT_NE(Narrow(usBare).find("<rightRelations></rightRelations>"), std::string::npos) << Narrow(usBare);
}

// The start-tag text and the node's information marks go into the start tag;
// the values are escaped once.
TEST_F(PdmObjXmlTest, StartTagAndMarks) {
  CATBaseUnknown_var spNode = MakeObject("D & 1", "Document", KdnInfoXml({{"KdnCreateNewVersion", "a \"b\""}}));
  m_Nodes.push_back(spNode);
  CATUnicodeString usXml;
  ASSERT_EQ(KDNIPdmObjNode_var(spNode)->ToXml(&usXml, "", "action=\"x\"", FALSE, TRUE, FALSE, NULL, NULL, FALSE),
            S_OK);
  CATIDOMElement_var spElement = kdn_test::ParseRoot(usXml);
  ASSERT_TRUE(!!spElement);
  EXPECT_EQ(kdn_test::AttributeOf(spElement, "KdnCreateNewVersion"), "a \"b\"");
  EXPECT_EQ(kdn_test::AttributeOf(spElement, "action"), "x");
  EXPECT_EQ(ObjXmlShape(spElement), "o(itemtype=Document id=D & 1)");
}

// The duplicate-supersede mark: the first object written with the update
// context carries the source's key (part in BOM mode, else file), the mark is
// then taken from the context; a missing source fails and takes nothing.
TEST_F(PdmObjXmlTest, DuplicateSupersedeMarkGoesWithTheFirstObjectOnly) {
  struct Case {
    const char* session;  // "UseBomPartStructure"
    bool sourcePart, sourceFile;
    const char* first;
    int clears;
  } Cases[] = {
      {"true", true, true, "ok o(itemtype=Document id=D NodeType=OBJECT KdnDuplicateSupersedesObj=SP & 1)", 1},
      {"false", true, true, "ok o(itemtype=Document id=D NodeType=OBJECT KdnDuplicateSupersedesObj=SF)", 1},
      {"true", false, true, "NoInterfaceERR_1002 spIPdmNodeOnSourcePart ", 0},
      {"false", true, false, "NoInterfaceERR_1002 spIPdmNodeOnSourceFile ", 0},
  };
  CATBaseUnknown_var spSourcePart = MakeObject("SP & 1", "Assembly"), spSourceFile = MakeObject("SF", "Document");
  CATBaseUnknown_var spNode = MakeObject("D", "Document"), spSecond = MakeObject("E", "Document");
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.first);
    ASSERT_EQ(KDNStoreSession({{"EnableDuplicateSupersede", "true"}, {"UseBomPartStructure", c.session}}), S_OK);
    KDNModelFakeUpdCtx* pCtx = KDNModelFakeUpdCtx::NewWithMark(c.sourcePart ? spSourcePart : NULL_var,
                                                               c.sourceFile ? spSourceFile : NULL_var);
    KDNIPdmUpdCtx_var spCtx = kdn_test::Hold<KDNIPdmUpdCtx_var>(pCtx);
    CATUnicodeString usXml;
    const HRESULT hr = KDNIPdmObjNode_var(spNode)->ToXml(&usXml, "", "", TRUE, TRUE, TRUE, NULL, &spCtx, FALSE);
    EXPECT_EQ(Outcome(hr) + " " + ObjXmlShapeOf(usXml), c.first);
    EXPECT_EQ(pCtx->m_iClears, c.clears);
    EXPECT_EQ(pCtx->m_bDuplicateSupersede, c.clears == 0 ? TRUE : FALSE) << "the context keeps its mark on failure";
    if (FAILED(hr)) continue;
    CATUnicodeString usSecond;
    ASSERT_EQ(KDNIPdmObjNode_var(spSecond)->ToXml(&usSecond, "", "", TRUE, TRUE, TRUE, NULL, &spCtx, FALSE), S_OK);
    EXPECT_EQ(ObjXmlShapeOf(usSecond), "o(itemtype=Document id=E NodeType=OBJECT)");
  }
  // Without the session's permission the context is not asked.
  ASSERT_EQ(KDNStoreSession({{"EnableDuplicateSupersede", "false"}}), S_OK);
  KDNModelFakeUpdCtx* pCtx = KDNModelFakeUpdCtx::NewWithMark(spSourcePart, spSourceFile);
  KDNIPdmUpdCtx_var spCtx = kdn_test::Hold<KDNIPdmUpdCtx_var>(pCtx);
  CATUnicodeString usXml;
  ASSERT_EQ(KDNIPdmObjNode_var(spNode)->ToXml(&usXml, "", "", TRUE, TRUE, FALSE, NULL, &spCtx, FALSE), S_OK);
  EXPECT_EQ(ObjXmlShapeOf(usXml), "o(itemtype=Document id=D)");
  EXPECT_EQ(pCtx->m_iClears, 0);
}
