// The PDM information written into CATIA by a whole load: the linking hands
// each part number's reference to the reference-property check, which
// writes the properties of objects the user may edit (in the load nothing
// is left for the cache-mode comparison) and none of the others; afterwards
// the read-only state follows the edit permission, the product found through
// the PDM window when none is given.

#include <gtest/gtest.h>

#include <string>

#include "CATDocument.h"
#include "CATIPrdProperties.h"
#include "KDNIPdmObjNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSyncTestFixture.h"
#include "KDNSyncUtil.h"

namespace sync_props_road_test {

using kdn_test::Narrow;

class SyncPropsRoad : public SyncTest {
 protected:
  static std::string Properties(const CATIProduct_var& iInstance) {
    const CATIPrdProperties_var spProperties(iInstance->GetReferenceProduct());
    CATUnicodeString usNomenclature, usColour;
    if (!spProperties) return "<no reference>";
    spProperties->GetNomenclature(usNomenclature);
    if (FAILED(spProperties->GetUserProperty("Colour", usColour))) usColour = "<none>";
    return Narrow(usNomenclature) + " / " + Narrow(usColour);
  }
  static CATDocument* DocumentOf(const CATIProduct_var& iInstance) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(iInstance, &pDocument, TRUE, FALSE));
    return pDocument;
  }
};

TEST_F(SyncPropsRoad, ALoadWritesWhatTheUserMayEditAndTheWindowNamesTheProductForTheReadOnlyState) {
  const std::string Props = ", " + Narrow(KDNPdmSessionUtil::GetNomenclatureAttr()) + "=N-PDM, " +
                            Narrow(KDNPdmSessionUtil::GetUDPNamesAttribute()) + "={Colour}, " +
                            Narrow(KDNPdmSessionUtil::GetUDPValuesAttribute()) + "={blue}, " +
                            Narrow(KDNPdmSessionUtil::GetUDPDisplayNamesAttribute()) + "=";
  LoadPdm("FT (CATProduct file TOP.CATProduct, pn=TOP, KdnVersion=1, KdnPdmFileObjInfo=TOP/CATProduct)\n"
          "FT -[CAD:A.1]-> FA (CATPart file A.CATPart, pn=A, KdnVersion=1, KdnPdmFileObjInfo=A/CATPart, "
          "KdnIsEditAllowed=true" + Props + ")\n"
          "FT -[CAD:B.1]-> FB (CATPart file B.CATPart, pn=B, KdnVersion=1, KdnPdmFileObjInfo=B/CATPart, "
          "KdnIsEditAllowed=false" + Props + ")\n");
  const KDNIRepNode_var spRoot = ShowInWindow("FT");
  BuildCatia("TOP.CATProduct\n"
             "  A.1 A.CATPart\n"
             "  B.1 B.CATPart\n");
  const kdn_sync_test::LoadOutcome Outcome = Load(spRoot);
  ASSERT_EQ(S_OK, Outcome.hr) << Outcome.Error;
  EXPECT_EQ("", Outcome.AttrCache);
  EXPECT_EQ("N-PDM / blue", Properties(Product("A.1")));
  EXPECT_EQ(" / <none>", Properties(Product("B.1")));

  // Without a product: the one the object's first tree node stands for.
  CATDocument* pA = DocumentOf(Product("A.1"));
  CATDocument* pB = DocumentOf(Product("B.1"));
  ASSERT_TRUE(pA && pB);
  pA->SetReadOnly(TRUE);
  EXPECT_EQ("ok", kdn_test::Outcome(KDNSyncUtil::UpdateCatDocReadOnlyFlag(Pdm("FA"), nullptr)));
  EXPECT_EQ("ok", kdn_test::Outcome(KDNSyncUtil::UpdateCatDocReadOnlyFlag(Pdm("FB"), nullptr)));
  EXPECT_FALSE(pA->IsReadOnly());
  EXPECT_TRUE(pB->IsReadOnly());
}

}  // namespace sync_props_road_test
