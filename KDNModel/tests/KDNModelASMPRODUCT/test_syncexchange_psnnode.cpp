// The request fragment of a child product node over a loaded structure: the
// "psnNode" element with the reference's properties and, for an instance,
// "psnInstanceInformation" with its placement and instance properties.

#include <gtest/gtest.h>

#include <string>

#include "CATIPrdProperties.h"
#include "KDNChildPsnNodeForSync.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNTestSupport.h"
#include "KDNXmlUtil.h"

// Compares, character for character, the XML that PsnNodeToXml writes for one product. The fixture
// builds the structure, the test sets properties on a reference and on one of its instances, and
// Fragment wraps either product in a fresh ChildNode and returns the text through the access
// class. Properties must be set before Fragment is called, because the text is made during that
// call.
class KDNSyncExchangeTestAccess {
 public:
  static HRESULT Fragment(const KDNChildPsnNodeForSync& Node, CATUnicodeString* pusXml) {
    return Node.PsnNodeToXml(pusXml);
  }
};

namespace kdn_syncexchange_psnnode_test {

// A child node of that product, as the build makes it.
class ChildNode : public KDNChildPsnNodeForSync {
 public:
  // The base gets a null reference, and the product and relation id are then put straight into the
  // inherited members, so no build of a parent node is needed.
  ChildNode(const CATIProduct_var& spProduct, const char* iCopiedFromRelId = "")
      : KDNChildPsnNodeForSync("auxPsnNodeForSync", NULL_var, TRUE) {
    m_spIProduct = spProduct;
    m_us2DProductCopyFromRelId = iCopiedFromRelId;
  }
};

class SyncExchangePsnNode : public kdn_psn_fixture::PsnNodeTest {
 protected:
  // Schema and session attributes are stored before BuildStructure, so the structure is built and
  // later written under them.
  void SetUp() override {
    kdn_psn_fixture::PsnNodeTest::SetUp();
    UseFileSession("<object name=\"CAD Archive\" displayName=\"CAD Archive\" icon=\"I_KdnDocument\"/>", true);
    KDNSessionAttrs Attrs = kdn_psn_fixture::PsnFileSession();
    Attrs.push_back({"RVQArchiveType", "CAD Archive"});
    StoreSession(Attrs);
    BuildStructure();
  }
  // EXPECT is used because gtest's ASSERT macros need a void function; after a failure the text is
  // still returned and compared.
  std::string Fragment(const CATIProduct_var& spProduct, const char* iCopiedFromRelId = "") {
    ChildNode Node(spProduct, iCopiedFromRelId);
    CATUnicodeString usXml;
    const HRESULT hr = KDNSyncExchangeTestAccess::Fragment(Node, &usXml);
    EXPECT_EQ(S_OK, hr) << kdn_test::Outcome(hr);
    return usXml.ConvertToStdString();
  }
};

TEST_F(SyncExchangePsnNode, AnInstanceIsWrittenWithItsPlacementAndInstanceProperties) {
  CATIPrdProperties_var spRefProperties(m_S.spPartARef);
  ASSERT_TRUE(!!spRefProperties);
  // The line feed is dropped from the nomenclature: "Bolt\nM8" is expected as "BoltM8", while the
  // description below keeps its own.
  ASSERT_EQ(S_OK, spRefProperties->SetNomenclature("Bolt\nM8"));
  ASSERT_EQ(S_OK, spRefProperties->SetDescriptionRef("Line 1\nA & <B>"));
  ASSERT_EQ(S_OK, spRefProperties->SetRevision("A\"1"));
  // One user property fills three parallel lists (display names, names, values), with each entry
  // in braces.
  ASSERT_EQ(S_OK, spRefProperties->SetUserProperty("Colour", "Red & Blue"));
  CATIPrdProperties_var spInstProperties(m_S.spPartA1);
  ASSERT_TRUE(!!spInstProperties);
  // Set on the instance, so it must show up only in the instance part of the text.
  ASSERT_EQ(S_OK, spInstProperties->SetDescriptionInst("Front & back"));
  // Kept apart from the instance part because the reference product must give exactly this text.
  // The empty CatiaDefinition is still written.
  const std::string PsnNode =
      "<psnNode modified=\"true\" activated=\"true\" ><catiaProperties><a name=\"CatiaPartNumber\">PART-A</a>"
      "<a name=\"CatiaNomenclature\">BoltM8</a><a name=\"CatiaDefinition\"></a>"
      "<a name=\"CatiaDescriptionReference\">Line 1\nA &amp; &lt;B&gt;</a><a name=\"CatiaRevision\">A&quot;1</a>"
      "<a name=\"CatiaFileName\">PART-A.CATPart</a><a name=\"CatiaUDPDisplayNames\">{Colour}</a>"
      "<a name=\"CatiaUDPNames\">{Colour}</a><a name=\"CatiaUDPValues\">{Red &amp; Blue}</a></catiaProperties>"
      "</psnNode>";
  std::string Matrix = "<catiaMatrix>\n";
  // An identity placement, row index first: CatiaMatrix11 is 1 and CatiaMatrix41 is 0.
  for (int i = 1; i <= 4; i++)
    for (int j = 1; j <= 4; j++)
      Matrix += "<a name=\"CatiaMatrix" + std::to_string(i) + std::to_string(j) + "\">" + (i == j ? "1" : "0") + "</a>";
  Matrix += "</catiaMatrix>\n";
  const std::string Xml = Fragment(m_S.spPartA1, "REL-7");
  EXPECT_EQ(PsnNode + "<psnInstanceInformation>" + Matrix +
                "<catiaProperties><a name=\"CatiaInstanceName\">PartA.1</a><a name=\"OriginalInstanceName\"></a>"
                "<a name=\"Copied2DProductRelId\">REL-7</a><a name=\"CatiaUnit\">1.0</a>"
                "<a name=\"CatiaInstanceDescription\">Front &amp; back</a></catiaProperties></psnInstanceInformation>",
            Xml);

  // Parsed back, the description keeps its line feed and its characters.
  CATIDOMDocument_var spDocument = kdn_test::ParseDocument(("<r>" + Xml + "</r>").c_str());
  ASSERT_TRUE(!!spDocument);
  CATIDOMElement_var spRoot, spPsnNode, spProperties, spDescription;
  // The root is the r element added for parsing: the fragment has two top-level elements, and an
  // XML document allows one.
  spDocument->GetDocumentElement(spRoot);
  ASSERT_EQ(S_OK, KDNXmlUtil::GetSingleChildElement(spRoot, "psnNode", &spPsnNode, TRUE));
  ASSERT_EQ(S_OK, KDNXmlUtil::GetSingleChildElement(spPsnNode, "catiaProperties", &spProperties, TRUE));
  ASSERT_EQ(S_OK, KDNXmlUtil::GetSingleAttributeElement(spProperties, "CatiaDescriptionReference", &spDescription));
  CATUnicodeString usDescription;
  ASSERT_EQ(S_OK, KDNXmlUtil::GetCharData(spDescription, &usDescription, TRUE));
  EXPECT_EQ("Line 1\nA & <B>", usDescription.ConvertToStdString());

  // A reference product has no instance information, and no copied relation
  // is named when there is none.
  EXPECT_EQ(PsnNode, Fragment(m_S.spPartARef));
  // The whole element is missing here, unlike OriginalInstanceName, which is written even when
  // empty.
  EXPECT_EQ(std::string::npos, Fragment(m_S.spPartA1).find("Copied2DProductRelId"));
}

}  // namespace kdn_syncexchange_psnnode_test
