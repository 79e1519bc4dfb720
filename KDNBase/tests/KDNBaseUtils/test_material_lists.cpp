// The materials of a part read from its document in the session: the part's
// own material, composite materials and body materials with their visibility
// and main-body distinction, the failures that stop the collection, and the
// request fragment written from them.

#include <string>
#include <vector>

#include "CATIPrtContainer.h"
#include "CATListValKDNMaterial.h"
#include "CATMmrPartModel.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNMaterial.h"
#include "KDNMaterialUtil.h"

namespace material_lists_test {

// Builds parts in the test session through CATMmrPartModel, collects their materials with
// KDNMaterialUtil::GetMaterials and compares the records as one line of text. The first test runs
// a table of parts, each in a document of its own, to fix which source wins: the part's material,
// then composites, then bodies. The other tests cover instances and products, failures in the
// middle of a collection, and the XML written from a list. The failure switches are static state
// shared by the tests, so they are reset after each test and after each table row.
class MaterialLists : public KDNDocUtilTest {
 protected:
  void TearDown() override {
    CATMmrPartModel::ResetTestSwitches();
    KDNDocUtilTest::TearDown();
  }
  // Goes from the document's root container to the part object, so the argument must be a part
  // document; the handle is used without a check.
  static CATISpecObject_var PartObject(CATDocument* pPart) {
    const CATIPrtContainer_var spContainer(pPart->GetRootContainer());
    return spContainer->GetPart();
  }
  // The records as "name/location/visible" lines.
  static std::string Describe(const CATListValKDNMaterial& Materials) {
    // The list counts from 1. A record that cannot be written as XML fails the test here, though
    // the XML text itself is not compared.
    std::string text;
    for (int i = 1; i <= Materials.Size(); i++) {
      CATUnicodeString usXml;
      EXPECT_EQ(Materials[i].ToXml(&usXml), S_OK);
      text += kdn_test::Narrow(Materials[i].GetName()) + "/" + std::to_string(Materials[i].GetLocation()) + "/" +
              (Materials[i].GetIsVisible() ? "shown" : "hidden") + ";";
    }
    return text;
  }
};

// One part per row, built by the row's function; the collection's records.
TEST_F(MaterialLists, ThePartsMaterialHidesCompositesWhichHideBodies) {
  struct Row {
    const char* name;
    void (*build)(CATDocument* pPart, const CATISpecObject_var& spPart);
    std::string expected;
  };
  // The digit in an expected text is the record's location: 1 for the part, 2 for a composite, 3
  // for the main body and 4 for another body. An empty text means that no record is expected.
  const std::vector<Row> rows = {
      {"no bodies, no material", [](CATDocument*, const CATISpecObject_var&) {}, ""},
      {"material on the part beats the bodies",
       [](CATDocument* pPart, const CATISpecObject_var& spPart) {
         // The body gets its material first and the part second, yet only Steel is expected: the
         // level decides, not the order of applying.
         CATMmrPartModel::ApplyMaterial(CATMmrPartModel::AddBody(*pPart, "PartBody"), "Oak");
         CATMmrPartModel::ApplyMaterial(spPart, "Steel");
       },
       "Steel/1/shown;"},
      {"two composite materials, the body material ignored",
       [](CATDocument* pPart, const CATISpecObject_var&) {
         CATMmrPartModel::ApplyMaterial(CATMmrPartModel::AddBody(*pPart, "PartBody"), "Oak");
         const CATISpecObject_var spParams = CATMmrPartModel::AddBody(*pPart, "Composites", "CompParametersFeature");
         const CATISpecObject_var spM1 = CATMmrPartModel::AddComponent(spParams, "M1", "CompMaterialFeatType");
         // The alias is not the first attribute of M1, so it has to be found by its name.
         CATMmrPartModel::SetStringAttribute(spM1, "Other", "x");
         CATMmrPartModel::SetStringAttribute(spM1, "MMAlias", "Carbon");
         const CATISpecObject_var spM2 = CATMmrPartModel::AddComponent(spParams, "M2", "CompMaterialFeatType");
         CATMmrPartModel::SetStringAttribute(spM2, "MMAlias", "Glass");
         // Components of another type, and an alias on the parameters feature itself, are not materials.
         CATMmrPartModel::SetStringAttribute(CATMmrPartModel::AddComponent(spParams, "P", "CompPly"), "MMAlias", "No");
         CATMmrPartModel::SetStringAttribute(spParams, "MMAlias", "No");
       },
       "Carbon/2/shown;Glass/2/shown;"},
      {"composites feature without aliases: the bodies count",
       [](CATDocument* pPart, const CATISpecObject_var&) {
         // M1 has the right type but no MMAlias, so the composites give no record and do not hide
         // Oak on the body.
         CATMmrPartModel::ApplyMaterial(CATMmrPartModel::AddBody(*pPart, "PartBody"), "Oak");
         CATMmrPartModel::AddComponent(CATMmrPartModel::AddBody(*pPart, "Composites", "CompParametersFeature"), "M1",
                                       "CompMaterialFeatType");
       },
       "Oak/3/shown;"},
      {"main body shown, second body hidden, third without material",
       [](CATDocument* pPart, const CATISpecObject_var&) {
         // No main body is set here, and PartBody, the first one added, counts as it: Oak gets 3
         // and Pine 4. Body.3 has no material and adds no record.
         CATMmrPartModel::ApplyMaterial(CATMmrPartModel::AddBody(*pPart, "PartBody"), "Oak");
         const CATISpecObject_var spBody2 = CATMmrPartModel::AddBody(*pPart, "Body.2");
         CATMmrPartModel::ApplyMaterial(spBody2, "Pine & <Fir>");
         CATMmrPartModel::SetHidden(spBody2, TRUE);
         CATMmrPartModel::AddBody(*pPart, "Body.3");
       },
       "Oak/3/shown;Pine & <Fir>/4/hidden;"},
      {"another body is the main body",
       [](CATDocument* pPart, const CATISpecObject_var&) {
         // Making Body.2 the main body changes the locations but not the order: Oak still comes
         // first, now with 4, and Pine follows with 3.
         CATMmrPartModel::ApplyMaterial(CATMmrPartModel::AddBody(*pPart, "PartBody"), "Oak");
         const CATISpecObject_var spBody2 = CATMmrPartModel::AddBody(*pPart, "Body.2");
         CATMmrPartModel::ApplyMaterial(spBody2, "Pine");
         CATMmrPartModel::SetMainBody(*pPart, spBody2);
       },
       "Oak/4/shown;Pine/3/shown;"},
      {"no main body readable: every body material is a body's",
       [](CATDocument* pPart, const CATISpecObject_var&) {
         // The failed query is not reported as an error. Oak loses only its main-body mark and is
         // listed with 4 instead of 3.
         CATMmrPartModel::ApplyMaterial(CATMmrPartModel::AddBody(*pPart, "PartBody"), "Oak");
         CATMmrPartModel::FailNextGetMainBody(1);
       },
       "Oak/4/shown;"},
      {"a hide state that cannot be asked: the body counts as shown and the collection goes on",
       [](CATDocument* pPart, const CATISpecObject_var&) {
         // Both bodies are hidden but only one query fails, so the two records differ: Oak falls
         // back to shown, while Pine is asked normally and stays hidden.
         const CATISpecObject_var spBody1 = CATMmrPartModel::AddBody(*pPart, "PartBody");
         CATMmrPartModel::ApplyMaterial(spBody1, "Oak");
         CATMmrPartModel::SetHidden(spBody1, TRUE);
         const CATISpecObject_var spBody2 = CATMmrPartModel::AddBody(*pPart, "Body.2");
         CATMmrPartModel::ApplyMaterial(spBody2, "Pine");
         CATMmrPartModel::SetHidden(spBody2, TRUE);
         CATMmrPartModel::FailNextGetHideState(1);
       },
       "Oak/3/shown;Pine/4/hidden;"},
      {"a missing material object gives no record",
       [](CATDocument* pPart, const CATISpecObject_var& spPart) {
         // The part's lost material must not count as a material of the part; otherwise it would
         // hide the bodies and Oak would be missing. Oak sits on the second body, hence 4.
         CATMmrPartModel::ApplyMaterial(spPart, "Lost", TRUE);
         CATMmrPartModel::ApplyMaterial(CATMmrPartModel::AddBody(*pPart, "PartBody"), "Gone", TRUE);
         CATMmrPartModel::ApplyMaterial(CATMmrPartModel::AddBody(*pPart, "Body.2"), "Oak");
       },
       "Oak/4/shown;"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CATDocument* pPart = NewDoc("Part", "Bolt");
    row.build(pPart, PartObject(pPart));
    CATListValKDNMaterial Materials;
    // A record left from before must be gone afterwards, even in the row that expects an empty
    // list.
    Materials.Append(KDNMaterial("Old", KDNMaterial::Body, TRUE));
    EXPECT_EQ(kdn_test::ErrorOrNone(KDNMaterialUtil::GetMaterials(RootOf(pPart), &Materials)), "<none>");
    EXPECT_EQ(Describe(Materials), row.expected);
    // A switch that a row armed but did not use up would otherwise make a call in the next row
    // fail.
    CATMmrPartModel::ResetTestSwitches();
    EXPECT_EQ(CATDocumentServices::Remove(*pPart), S_OK);
  }
}

TEST_F(MaterialLists, AnInstanceReadsItsReferencesPartAndOtherDocumentsHaveNone) {
  CATDocument* pPart = SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
  CATMmrPartModel::ApplyMaterial(PartObject(pPart), "Steel");
  CATDocument* pProduct = NewDoc("Product", "Assy");
  // The instance lives in the product's document while the material lives in Bolt's, so the
  // collection has to go through the reference to find Steel.
  const CATIProduct_var spInstance = RootOf(pProduct)->AddProduct(RootOf(pPart));
  ASSERT_TRUE(!!spInstance);

  CATListValKDNMaterial Materials;
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNMaterialUtil::GetMaterials(spInstance, &Materials)), "<none>");
  EXPECT_EQ(Describe(Materials), "Steel/1/shown;");
  // The list still holds Steel from the call before. A product's own root is no error, but it
  // empties the list.
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNMaterialUtil::GetMaterials(RootOf(pProduct), &Materials)), "<none>");
  EXPECT_EQ(Materials.Size(), 0);
}

TEST_F(MaterialLists, FailuresStopTheCollection) {
  CATDocument* pPart = NewDoc("Part", "Bolt");
  CATMmrPartModel::ApplyMaterial(CATMmrPartModel::AddBody(*pPart, "PartBody"), "Oak");
  const CATISpecObject_var spBody2 = CATMmrPartModel::AddBody(*pPart, "Body.2");
  CATMmrPartModel::ApplyMaterial(spBody2, "Pine");

  CATListValKDNMaterial Materials;
  // Armed for a single call, so the second collection below gets past GetAllBodies and reaches the
  // bodies. The expected text carries the error code and the call that failed.
  CATMmrPartModel::FailNextGetAllBodies(1);
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNMaterialUtil::GetMaterials(RootOf(pPart), &Materials)),
            "HResultFailedERR_1001 spPartRequest->GetAllBodies");
  EXPECT_EQ(Materials.Size(), 0);

  // A body with a material but without its display state: the records found
  // before it stay.
  CATMmrPartModel::SetOffersVisu(spBody2, FALSE);
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNMaterialUtil::GetMaterials(RootOf(pPart), &Materials)),
            "NoInterfaceERR_1002 spMechanicalVisu");
  EXPECT_EQ(Describe(Materials), "Oak/3/shown;");
}

TEST_F(MaterialLists, TheFragmentEscapesNamesOnceAndDropsControlCharacters) {
  CATListValKDNMaterial Materials;
  CATUnicodeString usXml("old");
  // An empty list still gives the outer element, and the old text is replaced, not extended. The
  // null node handle is accepted.
  EXPECT_EQ(KDNMaterialUtil::ToXml(Materials, &usXml, KDNIPdmObjNode_var()), S_OK);
  EXPECT_EQ(kdn_test::Narrow(usXml), "<materials></materials>");

  // The name holds all three cases: the ampersand becomes one entity and is not escaped again, the
  // angle brackets become entities, and the line break vanishes, so B and C end up next to each
  // other around the bracket.
  Materials.Append(KDNMaterial("A & <B>\nC", KDNMaterial::MainBody, FALSE));
  // 9 is not one of the named locations. It is written as Undef and the call still succeeds.
  Materials.Append(KDNMaterial("D", static_cast<KDNMaterial::MaterialLocation>(9), TRUE));
  EXPECT_EQ(KDNMaterialUtil::ToXml(Materials, &usXml, KDNIPdmObjNode_var()), S_OK);
  EXPECT_EQ(kdn_test::Narrow(usXml),
            "<materials><material><a name=\"name\">A &amp; &lt;B&gt;C</a><a name=\"visibility\">false</a>"
            "<a name=\"location\">MainBody</a></material><material><a name=\"name\">D</a>"
            "<a name=\"visibility\">true</a><a name=\"location\">Undef</a></material></materials>");
}

}  // namespace material_lists_test
