// What an update of PDM file data asks of PDM nodes and products: CATIA file
// nodes with their file class and name, CAD structure relations, the
// reference of a product, the request XML of materials and of changed
// properties, and the reading of CATIA, which fails cleanly until a layer
// provides it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATListPtrCATMathTransformation.h"
#include "CATListValKDNChangedCatiaPropertiesInfo.h"
#include "CATListValKDNMaterial.h"
#include "CATListValKDNPartToPartRelInstanceInfo.h"
#include "KDNCatiaFileClass.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNMaterial.h"
#include "KDNMaterialUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubPdmNodes.h"
#include "KDNXmlRequestFakes.h"

// A relation that is a kind of its own class and of the classes given.
class KDNUpdPredRelNode : public KDNXmlRequestFakeRelNode {
  CATDeclareClass;

 public:
  using KDNXmlRequestFakeRelNode::IsA;
  static KDNUpdPredRelNode* New(const char* iClass, const std::vector<std::string>& iParents) {
    KDNUpdPredRelNode* pNode = new KDNUpdPredRelNode();
    pNode->m_usKey = "R1";
    pNode->m_usClass = iClass;
    pNode->m_Parents = iParents;
    return pNode;
  }
  std::vector<std::string> m_Parents;
  HRESULT IsA(const CATUnicodeString& usRelationClass, CATBoolean* pbIsA) override {
    if (Fails("IsA")) return E_FAIL;
    *pbIsA = usRelationClass == m_usClass ? TRUE : FALSE;
    for (const std::string& Parent : m_Parents)
      if (usRelationClass == Parent.c_str()) *pbIsA = TRUE;
    return S_OK;
  }
};

CATImplementClass(KDNUpdPredRelNode, Implementation, KDNXmlRequestFakeRelNode, CATNull);

// A PDM node that is neither an object nor a relation.
class KDNUpdPredPlainNode : public KDNStubPdmNode {
  CATDeclareClass;
};

CATImplementClass(KDNUpdPredPlainNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmNode, KDNUpdPredPlainNode);

namespace {

class UpdatePredicates : public KDNSessionTest {
 protected:
  void SetUp() override {
    KDNSessionTest::SetUp();
    InstallSchema(kdn_current_schema_test::SchemaXml());
    Store({});
  }
  void Store(const KDNSessionAttrs& iMore) {
    KDNSessionAttrs Attrs = {{"CATPartType", "CATPart"},
                             {"CATProductType", "CATProduct|CATProductAlt"},
                             {"CATDrawingType", "CATDrawing"},
                             {"CatiaDocStructRelType", "DocStructure"},
                             {"BomPartStructRelType", "PartBom"}};
    Attrs.insert(Attrs.end(), iMore.begin(), iMore.end());
    ASSERT_EQ(KDNStoreSession(Attrs), S_OK);
  }
};

// A CATIA file node is a node of a CATIA file class of the session with a
// CATIA file name (an empty one counts); the file class is given as soon as
// the class matches. Anything else answers FALSE with success.
TEST_F(UpdatePredicates, CatiaFileNodes) {
  struct Row {
    const char* pcCase;
    const char* pcClass;  // null: no node
    const char* pcFileName;  // null: no entry
    bool bIsFileNode;
    KDNCatiaFileClass FileClass;
  };
  const Row Rows[] = {
      {"no node", nullptr, nullptr, false, KDN_CATIAFILECLASS_INVALID},
      {"a part file", "CATPart", "bolt.CATPart", true, KDN_CATIAFILECLASS_CATPART},
      {"second class of the product type list", "CATProductAlt", "a.CATProduct", true,
       KDN_CATIAFILECLASS_CATPRODUCT},
      {"an empty file name", "CATDrawing", "", true, KDN_CATIAFILECLASS_CATDRAWING},
      {"no file name", "CATDrawing", nullptr, false, KDN_CATIAFILECLASS_CATDRAWING},
      {"no file class", "Part", "bolt.CATPart", false, KDN_CATIAFILECLASS_INVALID},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    KDNIPdmObjNode_var spNode;
    if (r.pcClass) {
      KDNXmlRequestFakeObjNode* pNode = KDNXmlRequestFakeObjNode::New("K1", r.pcClass);
      spNode = kdn_test::Hold<KDNIPdmObjNode_var>(pNode);
      if (r.pcFileName) pNode->SetKdnInfo({{"CatiaFileName", r.pcFileName}});
    }
    CATBoolean bIsFileNode = TRUE;
    CATUnicodeString usFileName = "before";
    KDNCatiaFileClass FileClass = KDN_CATIAFILECLASS_INVALID;
    ASSERT_EQ(KDNPdmGraphUtil::IsCatiaFileNode(spNode, &bIsFileNode, &usFileName, &FileClass), S_OK);
    EXPECT_EQ(bIsFileNode != 0, r.bIsFileNode);
    EXPECT_EQ(FileClass, r.FileClass);
    EXPECT_EQ(kdn_test::Narrow(usFileName), r.bIsFileNode ? r.pcFileName : "before");
  }
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNPdmGraphUtil::IsCatiaFileNode(NULL_var, nullptr)),
            kdn_test::kAssertionFailed + "pbIsCatiaFileNode != NULL");
}

// A CAD structure relation is of the document-structure class (derived
// classes too); asked for the file structure, also in BOM mode. Without the
// file structure, BOM mode asks for the part structure.
TEST_F(UpdatePredicates, CadStructureRelations) {
  struct Row {
    const char* pcCase;
    const char* pcClass;
    std::vector<std::string> Parents;
    bool bBom;
    CATBoolean bFileStructure;
    bool bIs;
  };
  const Row Rows[] = {
      {"the document structure", "DocStructure", {}, false, TRUE, true},
      {"derived from it", "DocStructureVariant", {"DocStructure"}, false, TRUE, true},
      {"another relation", "Drawing", {}, false, TRUE, false},
      {"BOM mode, file structure", "DocStructure", {}, true, TRUE, true},
      {"BOM mode, part structure", "DocStructure", {}, true, FALSE, false},
      {"BOM mode, a part relation", "PartBom", {}, true, FALSE, true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    Store({{"UseBomPartStructure", r.bBom ? "true" : "false"}});
    const KDNIPdmRelNode_var spRelation = kdn_test::Hold<KDNIPdmRelNode_var>(KDNUpdPredRelNode::New(r.pcClass, r.Parents));
    CATBoolean bIs = !r.bIs;
    ASSERT_EQ(KDNPdmGraphUtil::IsCadStructureRelationNode(spRelation, &bIs, r.bFileStructure), S_OK);
    EXPECT_EQ(bIs != 0, r.bIs);
  }
  CATBoolean bIs = FALSE;
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNPdmGraphUtil::IsCadStructureRelationNode(NULL_var, &bIs, TRUE)),
            "NoInterfaceERR_1002 spIPdmRelNode");
}

// The reference of a reference is the product itself, that of an instance its
// reference; an instance whose reference is not loaded has none.
TEST_F(UpdatePredicates, TheReferenceOfAProduct) {
  KDNDumpFakeProduct* pReference = KDNDumpFakeProduct::NewReference("Bolt");
  const CATIProduct_var spReference = kdn_test::Hold<CATIProduct_var>(pReference);
  const CATIProduct_var spInstance =
      kdn_test::Hold<CATIProduct_var>(KDNDumpFakeProduct::NewInstance("Bolt.1", pReference, nullptr));
  const CATIProduct_var spOrphan =
      kdn_test::Hold<CATIProduct_var>(KDNDumpFakeProduct::NewInstance("Lost.1", nullptr, nullptr));
  CATIProduct_var spFound;
  ASSERT_EQ(KDNPsnTreeUtil::GetReferencePsnNode(spReference, &spFound, FALSE, FALSE, FALSE), S_OK);
  EXPECT_TRUE(spFound == spReference);
  spFound = NULL_var;
  ASSERT_EQ(KDNPsnTreeUtil::GetReferencePsnNode(spInstance, &spFound, FALSE, FALSE, FALSE), S_OK);
  EXPECT_TRUE(spFound == spReference);
  // A reference that is not loaded is a plain failure (no error object) with
  // a null output, not an earlier answer left in place.
  const HRESULT hrOrphan = KDNPsnTreeUtil::GetReferencePsnNode(spOrphan, &spFound, FALSE, FALSE, FALSE);
  EXPECT_TRUE(FAILED(hrOrphan));
  EXPECT_EQ(kdn_test::ErrorOrNone(hrOrphan), "<none>");
  EXPECT_TRUE(!spFound);
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNPsnTreeUtil::GetReferencePsnNode(NULL_var, &spFound, FALSE, FALSE, FALSE)),
            "NoInterfaceERR_1002 spIProduct");
}

// Materials: one element per material in list order, its name escaped once,
// its visibility and its location; the part object at the head when given;
// the output replaced, not appended to.
TEST_F(UpdatePredicates, MaterialsXml) {
  CATListValKDNMaterial Materials;
  Materials.Append(KDNMaterial("Steel & <alloy>", KDNMaterial::CATPart, TRUE));
  Materials.Append(KDNMaterial("Carbon", KDNMaterial::Composite, TRUE));
  Materials.Append(KDNMaterial("Paint", KDNMaterial::Body, FALSE));
  Materials.Append(KDNMaterial("Zinc", static_cast<KDNMaterial::MaterialLocation>(9), FALSE));
  auto Material = [](const std::string& iName, const char* iVisible, const char* iLocation) {
    return "<material><a name=\"name\">" + iName + "</a><a name=\"visibility\">" + iVisible +
           "</a><a name=\"location\">" + iLocation + "</a></material>";
  };
  const std::string Elements = Material("Steel &amp; &lt;alloy&gt;", "true", "CATPart") +
                               Material("Carbon", "true", "Composite") + Material("Paint", "false", "Body") +
                               Material("Zinc", "false", "Undef");
  CATUnicodeString usXml = "before";
  ASSERT_EQ(KDNMaterialUtil::ToXml(Materials, &usXml, NULL_var), S_OK);
  EXPECT_EQ(kdn_test::Narrow(usXml), "<materials>" + Elements + "</materials>");

  KDNXmlRequestFakeObjNode* pPart = KDNXmlRequestFakeObjNode::New("P1", "Part");
  const KDNIPdmObjNode_var spPart = kdn_test::Hold<KDNIPdmObjNode_var>(pPart);
  ASSERT_EQ(KDNMaterialUtil::ToXml(CATListValKDNMaterial(), &usXml, spPart), S_OK);
  EXPECT_EQ(kdn_test::Narrow(usXml), "<materials><o key=\"P1\"></o></materials>");
  EXPECT_EQ(pPart->m_ToXml.bFirst || pPart->m_ToXml.bSecond || pPart->m_ToXml.bThird, false);
}

// Changed properties, the faults the session's nodes cannot give: a node
// that is neither an object nor a relation is refused (its properties would
// be dropped unseen); a failing left attribute or node writer is passed on,
// the output emptied first. The record's XML as it is written is shown over
// the session's real nodes (the product-structure tests).
TEST_F(UpdatePredicates, ChangedPropertiesXmlFaults) {
  KDNXmlRequestFakeRelNode* pRelation = KDNXmlRequestFakeRelNode::New("R1", "DocStructure", "A", "B");
  pRelation->m_usLeftClassValue = "Assembly";
  const KDNIPdmNode_var spRelation = kdn_test::Hold<KDNIPdmNode_var>(pRelation);
  KDNXmlRequestFakeObjNode* pDrawing = KDNXmlRequestFakeObjNode::New("D1", "CATDrawing");
  const KDNIPdmNode_var spDrawing = kdn_test::Hold<KDNIPdmNode_var>(pDrawing);
  const KDNIPdmNode_var spNeither = kdn_test::Hold<KDNIPdmNode_var>(new KDNUpdPredPlainNode());

  KDNChangedCatiaPropertiesInfo Info;
  Info.AppendChangedCatiaProperty("CatiaRevision", "B & C");
  CATUnicodeString usXml = "before";
  ASSERT_EQ(S_OK, Info.SetPdmProdStrucNode(spNeither));
  EXPECT_EQ(kdn_test::ErrorOrNone(Info.ToXml(&usXml, "<d/>", NULL_var)),
            kdn_test::kAssertionFailed +
                "spIPdmObjNodeOnProdStrucNode != NULL_var || spIPdmRelNodeOnProdStrucNode != NULL_var");
  EXPECT_EQ(kdn_test::Narrow(usXml), "");

  // The fake relation writes "<r key=...>" around what it is given.
  Info.SetPdmProdStrucNode(spRelation);
  ASSERT_EQ(Info.ToXml(&usXml, "<d/>", NULL_var), S_OK);
  EXPECT_EQ(kdn_test::Narrow(usXml),
            "<r key=\"R1\"><a name=\"source_type\">Assembly</a><catiaProperties><a name=\"CatiaRevision\">B &amp; "
            "C</a></catiaProperties><d/></r>");
  EXPECT_TRUE(pRelation->m_ToXml.bFirst && pRelation->m_ToXml.bSecond && pRelation->m_ToXml.bThird)
      << "left object, identifying attributes only, node type";
  for (const char* pcFailing : {"GetLeftRelationClassAttr", "GetLeftRelationshipAttr", "ToXml"}) {
    SCOPED_TRACE(pcFailing);
    pRelation->m_Fail = {pcFailing};
    usXml = "before";
    EXPECT_TRUE(FAILED(Info.ToXml(&usXml, "", NULL_var)));
    EXPECT_EQ(kdn_test::Narrow(usXml), "");
  }
  Info.SetPdmProdStrucNode(spDrawing);
  pDrawing->m_Fail = {"ToXml"};
  EXPECT_EQ(kdn_test::ErrorOrNone(Info.ToXml(&usXml, "", NULL_var)),
            "HResultFailedERR_1001 spIPdmObjNodeOnProdStrucNode->ToXml");
}

// Until a layer reads placements, properties, drawing parameters and
// materials from CATIA, asking for them fails cleanly and leaves the outputs
// empty; missing arguments are refused first.
TEST_F(UpdatePredicates, TheReadingOfCatiaFailsUntilItIsProvided) {
  const CATIProduct_var spProduct = kdn_test::Hold<CATIProduct_var>(KDNDumpFakeProduct::NewReference("Bolt"));
  const KDNIPdmObjNode_var spDrawing = kdn_test::Hold<KDNIPdmObjNode_var>(KDNXmlRequestFakeObjNode::New("D1", "CATDrawing"));
  CATListValCATBaseUnknown_var Relations;
  CATListPtrCATMathTransformation Trafos;
  CATListValKDNPartToPartRelInstanceInfo Records;
  CATHashTabKDNHashTableNvSetValue Table(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare, 20);
  CATListValKDNChangedCatiaPropertiesInfo Changed;
  KDNChangedCatiaPropertiesInfo Drawing;
  CATListValKDNMaterial Materials;
  Materials.Append(KDNMaterial("Old", KDNMaterial::Body, TRUE));

  // Placements are read from the session: a product without children has
  // none to send.
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNPsnTreeUtil::GetTrafoInfoOfPsnObject(spProduct, &Relations, &Trafos, &Records, &Table)),
            "<none>");
  // The changed properties are read from the product itself: a product whose
  // link to PDM cannot be read fails the collection.
  EXPECT_EQ(kdn_test::ErrorOrNone(
                KDNPsnTreeUtil::CollectChangedCatiaProperties(spProduct, TRUE, &Changed, nullptr, FALSE, TRUE, &Table)),
            "HResultFailedERR_1001 spILinkToKdn->CatiaFilePdmNodeExists");
  // The drawing check reads the object's file name first (this one has none,
  // and the user reads which entry it lacks).
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNPdmGraphUtil::CheckCatDrawingProperties(spDrawing, &Drawing)),
            "KDNMessageUtil.AttributeNotDefined_1007 CatiaFileName");
  // Materials are read from the part's document, which this product has not.
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNMaterialUtil::GetMaterials(spProduct, &Materials)),
            kdn_test::kAssertionFailed + "pDocument != NULL");
  EXPECT_EQ(Relations.Size() + Trafos.Size() + Records.Size() + Changed.Size() + Materials.Size(), 0);
  EXPECT_FALSE(Drawing.ChangedPropertiesExist());

  EXPECT_EQ(kdn_test::ErrorOrNone(KDNPsnTreeUtil::GetTrafoInfoOfPsnObject(NULL_var, &Relations, &Trafos, &Records, &Table)),
            "NoInterfaceERR_1002 spIProduct");
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNPsnTreeUtil::CollectChangedCatiaProperties(spProduct, TRUE, nullptr, nullptr,
                                                                                FALSE, TRUE, &Table)),
            kdn_test::kAssertionFailed + "pChangedCatiaPropertiesList != NULL");
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNPdmGraphUtil::CheckCatDrawingProperties(spDrawing, nullptr)),
            kdn_test::kAssertionFailed + "pChangedDrwPropertiesInfo != NULL");
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNMaterialUtil::GetMaterials(NULL_var, &Materials)),
            "NoInterfaceERR_1002 spIProductOnPsnNode");
}

}  // namespace
