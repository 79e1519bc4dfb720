// The request XML of a changed-properties record over the session's real PDM
// nodes and the fixture's real products: the node's own element around the
// properties block, the additional XML after the block, the multishape
// attributes of the start tag, the BOM flag of the product, and what names
// and values keep of their control characters.

#include <gtest/gtest.h>

#include <string>

#include "CATIProduct.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNTestSupport.h"

namespace kdn_changedprops_xml_test {

using kdn_test::Outcome;

class ChangedPropsXml : public kdn_psn_fixture::PsnNodeTest {
 protected:
  void SetUp() override {
    kdn_psn_fixture::PsnNodeTest::SetUp();
    UsePdmClasses();
    m_SchemaXml.Add("<object name=\"CAD Part\" displayName=\"CAD Part\" icon=\"I_KdnDocument\"/>");
    InstallSchema();
    UseSession({});
    BuildStructure();
    ReadIntoGlobalContainer(
        "<o><a name=\"id\">P-ASM</a><a name=\"itemtype\">Assembly</a></o>"
        "<o><a name=\"id\">P-A</a><a name=\"itemtype\">Component</a></o>"
        "<r><a name=\"id\">R-1</a><a name=\"reltype\">Part BOM</a><a name=\"itemtype\">Part BOM</a>"
        "<a name=\"source_type\">Assembly</a><a name=\"source_id\">P-ASM</a><a name=\"related_id\">P-A</a></r>");
  }
  // A session (BOM unless told otherwise) with the CATIA file classes, and
  // extras.
  void UseSession(const KDNSessionAttrs& iExtras, bool bBom = true) {
    KDNSessionAttrs Attrs = {{"UseBomPartStructure", bBom ? "true" : "false"},
                             {"CatiaFileType", "CAD"},
                             {"CATPartType", "CAD Part"},
                             {"CATPartCheckInOutFormat", "Native CATPart"},
                             {"CATProductType", "CAD Assembly"},
                             {"CATProductCheckInOutFormat", "Native CATProduct"}};
    Attrs.insert(Attrs.end(), iExtras.begin(), iExtras.end());
    StoreSession(Attrs);
  }
  // The record's XML, or the outcome when it fails.
  static std::string Xml(const KDNChangedCatiaPropertiesInfo& iRecord, const char* iAdditional,
                         const CATIProduct_var& spProduct) {
    CATUnicodeString usXml = "before";
    const std::string Result = Outcome(iRecord.ToXml(&usXml, iAdditional, spProduct));
    return Result == "ok" ? kdn_test::Narrow(usXml) : Result + " [" + kdn_test::Narrow(usXml) + "]";
  }
  // The node's own element around the content, as the node writes it.
  static std::string Element(const char* iKey, const std::string& iContent, bool bRelation) {
    const KDNIPdmNode_var spNode = GlobalPdmNode(iKey);
    CATUnicodeString usXml;
    HRESULT hr = S_OK;
    if (bRelation)
      hr = KDNIPdmRelNode_var(spNode)->ToXml(&usXml, iContent.c_str(), "", TRUE, TRUE, TRUE);
    else
      hr = KDNIPdmObjNode_var(spNode)->ToXml(&usXml, iContent.c_str(), "", TRUE, TRUE, TRUE, NULL, NULL, FALSE);
    EXPECT_EQ(S_OK, hr);
    return kdn_test::Narrow(usXml);
  }
};

// The properties inside the node's own element, the additional XML after the
// block: for an object node and for a relation node, whose left relation
// class and relationship come first. Names lose their control characters,
// values keep line feeds and tabs; markup is escaped once.
TEST_F(ChangedPropsXml, ThePropertiesGoInsideTheNodesOwnElementWithTheAdditionalXmlAfterThem) {
  const std::string Tag = kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPropertiesAttr());
  KDNChangedCatiaPropertiesInfo Part;
  ASSERT_EQ(S_OK, Part.SetPdmProdStrucNode(GlobalPdmNode("P-A")));
  ASSERT_EQ(S_OK, Part.AppendChangedCatiaProperty("Descrip\ntion", "line one\nline\ttwo & <three>"));
  const std::string Block = "<" + Tag + "><a name=\"Description\">line one\nline\ttwo &amp; &lt;three&gt;</a></" +
                            Tag + ">";
  const std::string PartXml = Xml(Part, "<d/>", NULL_var);
  EXPECT_EQ(PartXml, Element("P-A", Block + "<d/>", false));
  EXPECT_EQ(PartXml.find("<o>"), 0u) << PartXml;
  EXPECT_NE(PartXml.find("<a name=\"id\">P-A</a>"), std::string::npos) << PartXml;
  EXPECT_NE(PartXml.find(Block + "<d/>"), std::string::npos) << PartXml;

  KDNChangedCatiaPropertiesInfo Instance;
  ASSERT_EQ(S_OK, Instance.SetPdmProdStrucNode(GlobalPdmNode("R-1")));
  ASSERT_EQ(S_OK, Instance.AppendChangedCatiaProperty("CadInstanceName", "PartA.1"));
  const std::string InstanceXml = Xml(Instance, "", NULL_var);
  const std::string Left = "<a name=\"source_type\">Assembly</a><a name=\"source_id\">P-ASM</a>";
  EXPECT_EQ(InstanceXml, Element("R-1", Left + "<" + Tag + "><a name=\"CadInstanceName\">PartA.1</a></" + Tag + ">",
                                 true));
  EXPECT_EQ(InstanceXml.find("<r>"), 0u) << InstanceXml;
}

// A record without a node is the fragment alone; an empty one is the start
// and end tags with the additional XML. The output is replaced.
TEST_F(ChangedPropsXml, ARecordWithoutANodeIsTheFragmentAlone) {
  const std::string Tag = kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPropertiesAttr());
  KDNChangedCatiaPropertiesInfo Record;
  EXPECT_EQ(Xml(Record, "<x/>", NULL_var), "<" + Tag + "></" + Tag + "><x/>");
  ASSERT_EQ(S_OK, Record.AppendChangedCatiaProperty("Mass", "2 kg"));
  EXPECT_EQ(Xml(Record, "", NULL_var), "<" + Tag + "><a name=\"Mass\">2 kg</a></" + Tag + ">");
  EXPECT_EQ(kdn_test::ErrorOrNone(Record.ToXml(nullptr, "", NULL_var)),
            kdn_test::kAssertionFailed + "pusXmlString != NULL");

  // Interactively, with a context-product method, the context product goes
  // last into the block, escaped.
  Interactive();
  UseSession({{"CustomMethod_ContextProduct", "ctx"}});
  KDNGlobVarsUtil::SetContextProduct("Car & Co", "ID-1");
  const std::string Written = Xml(Record, "", NULL_var);
  KDNGlobVarsUtil::SetContextProduct("", "");
  EXPECT_EQ(Written, "<" + Tag + "><a name=\"Mass\">2 kg</a><a name= \"ContextProduct\">Car &amp; Co</a>"
                 "<a name= \"ContextProductId\">ID-1</a></" + Tag + ">");
}

// The product decides the start tag's multishape attributes (the file of its
// reference's document, escaped once) and, in a BOM session that allows
// non-BOM 3D CAD documents, the BOM flag.
TEST_F(ChangedPropsXml, TheProductGivesTheMultishapeAttributesAndTheBomFlag) {
  const std::string Tag = kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPropertiesAttr());
  KDNChangedCatiaPropertiesInfo Record;
  ASSERT_EQ(S_OK, Record.AppendChangedCatiaProperty("Mass", "2 kg"));
  const std::string Plain = "<" + Tag + "><a name=\"Mass\">2 kg</a></" + Tag + ">";
  const std::string Multishape =
      "<" + Tag + " isMultishapeNode=\"true\" specificCadFileName=\"PART-A.CATPart\" ><a name=\"Mass\">2 kg</a>";
  const std::string Bom = "<a name=\"CadIsBomNode\" >true</a>", NonBom = "<a name=\"CadIsBomNode\" >false</a>";
  const KDNIPsnNode_var spPartA1 = Psn(m_S.spPartA1);

  // Not a multishape node, no non-BOM documents: the plain block.
  EXPECT_EQ(Xml(Record, "", m_S.spPartA1), Plain);
  UseSession({{"UseMultishape", "true"}});
  ASSERT_EQ(S_OK, spPartA1->SetIsMultishapeNode(TRUE));
  EXPECT_EQ(Xml(Record, "", m_S.spPartA1), Multishape + "</" + Tag + ">");

  UseSession({{"UseMultishape", "true"}, {"UseNonBom3DCadDocs", "true"}});
  EXPECT_EQ(Xml(Record, "", m_S.spPartA1), Multishape + Bom + "</" + Tag + ">");
  EXPECT_EQ(Xml(Record, "", NULL_var), Plain) << "without a product neither";
  // Non-BOM documents by default: the part is a non-BOM node.
  UseSession({{"UseMultishape", "true"}, {"UseNonBom3DCadDocs", "true"}, {"NonBom3DCadDocIsDefault", "true"}});
  EXPECT_EQ(Xml(Record, "<d/>", m_S.spPartA1), Multishape + NonBom + "</" + Tag + "><d/>");

  // The BOM flag only with both switches.
  UseSession({{"UseMultishape", "true"}, {"UseNonBom3DCadDocs", "true"}}, false);
  EXPECT_EQ(Xml(Record, "", m_S.spPartA1), Multishape + "</" + Tag + ">");
}

}  // namespace kdn_changedprops_xml_test
