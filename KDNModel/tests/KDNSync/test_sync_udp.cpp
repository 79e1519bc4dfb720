// User-defined properties from PDM onto the reference of a product of the
// real structure: written under their display names unless CATIA owns them
// ("CadToPdm", compared exactly), created when missing, the changed flag only
// ever raised; a refused write leaves the others written. New documents of
// CATIA file nodes get them too (KDNDocUtil::SetCatiaPropertiesFromPdm).

#include <gtest/gtest.h>

#include <string>

#include "CATIAParameters.h"
#include "KDNDocUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncPropsFixture.h"
#include "KDNSyncUtil.h"

namespace sync_udp_test {

using kdn_test::Narrow;
using kdn_test::Outcome;

class SyncUdp : public kdn_sync_props::SyncPropsTest {
 protected:
  void TearDown() override {
    CATIAParameters::FailNextValuate(0);
    kdn_sync_props::SyncPropsTest::TearDown();
  }
  // An object node with user-defined properties: the lists as KdnInfo texts
  // ("{a}{b}"); a null text leaves that entry out.
  static KDNIPdmNode_var UdpNode(const std::string& iKey, const char* iNames, const char* iValues,
                                 const char* iDisplayNames, const char* iDirections) {
    kdn_model_pdm_test::Entries Entries;
    if (iNames) Entries.push_back({Narrow(KDNPdmSessionUtil::GetUDPNamesAttribute()), iNames});
    if (iValues) Entries.push_back({Narrow(KDNPdmSessionUtil::GetUDPValuesAttribute()), iValues});
    if (iDisplayNames) Entries.push_back({Narrow(KDNPdmSessionUtil::GetUDPDisplayNamesAttribute()), iDisplayNames});
    if (iDirections) Entries.push_back({Narrow(KDNPdmSessionUtil::GetUDPDirectionsAttribute()), iDirections});
    Entries.push_back({"KdnIsEditAllowed", "true"});
    return PdmObject(iKey, Entries);
  }
};

TEST_F(SyncUdp, DirectionDecidesAndTheFlagTellsAChange) {
  struct Row {
    const char* name;
    const char* catiaValue;  // of "Maker" before; null: no such property
    const char* direction;
    const char* expected;    // "Maker" afterwards
    bool changed;
  } const Rows[] = {
      {"cad-to-pdm-kept", "ACME", "CadToPdm", "ACME", false},
      {"other-case-written", "ACME", "cadtopdm", "PDM-Maker", true},
      {"empty-direction-written", "ACME", "", "PDM-Maker", true},
      {"pdm-to-cad-written", "ACME", "PdmToCad", "PDM-Maker", true},
      {"missing-created", nullptr, "PdmToCad", "PDM-Maker", true},
      {"same-value-untouched", "PDM-Maker", "", "PDM-Maker", false},
  };
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    CATIPrdProperties_var spProperties(m_S.spPartARef);
    ASSERT_TRUE(!!spProperties);
    spProperties->RemoveUserProperty("Maker");
    if (r.catiaValue) SetUserProperty(m_S.spPartARef, "Maker", r.catiaValue);
    // The PDM name differs from the display name, which names the property.
    const KDNIPdmNode_var spNode = UdpNode("U" + std::to_string(++iRow), "{maker_attr}", "{PDM-Maker}", "{Maker}",
                                           (std::string("{") + r.direction + "}").c_str());
    CATIProduct_var spInstance = m_S.spPartA1;
    unsigned char bChanged = FALSE;
    EXPECT_EQ(Outcome(KDNSyncUtil::SetUserDefinedProperties(spNode, &spInstance, &bChanged)), "ok");
    EXPECT_EQ(UserProperty(m_S.spPartARef, "Maker"), r.expected);
    EXPECT_EQ(UserProperty(m_S.spPartARef, "maker_attr"), "<none>");
    EXPECT_EQ(bChanged != FALSE, r.changed);
  }
}

TEST_F(SyncUdp, SeveralPropertiesWithoutFlagAndARefusedWriteLeavesTheOthers) {
  SetUserProperty(m_S.spPartARef, "Colour", "red");
  SetUserProperty(m_S.spPartARef, "Owner", "cad");
  const KDNIPdmNode_var spNode =
      UdpNode("U1", "{Colour}{Owner}{Size}", "{blue}{pdm}{XL}", "", "{PdmToCad}{CadToPdm}{}");
  CATIProduct_var spReference = m_S.spPartARef;
  EXPECT_EQ(Outcome(KDNSyncUtil::SetUserDefinedProperties(spNode, &spReference)), "ok");
  EXPECT_EQ(UserProperty(m_S.spPartARef, "Colour"), "blue");
  EXPECT_EQ(UserProperty(m_S.spPartARef, "Owner"), "cad");
  EXPECT_EQ(UserProperty(m_S.spPartARef, "Size"), "XL");

  // CATIA refuses the first write: the step still succeeds, the rest is
  // written and the flag tells of that change.
  const KDNIPdmNode_var spSecond = UdpNode("U2", "{Colour}{Size}", "{green}{S}", "", "");
  CATIAParameters::FailNextValuate(1);
  unsigned char bChanged = FALSE;
  EXPECT_EQ(Outcome(KDNSyncUtil::SetUserDefinedProperties(spSecond, &spReference, &bChanged)), "ok");
  EXPECT_EQ(UserProperty(m_S.spPartARef, "Colour"), "blue");
  EXPECT_EQ(UserProperty(m_S.spPartARef, "Size"), "S");
  EXPECT_TRUE(bChanged);
}

TEST_F(SyncUdp, NothingToWriteAndTheArgumentChecks) {
  SetUserProperty(m_S.spPartARef, "Maker", "ACME");
  CATIProduct_var spInstance = m_S.spPartA1, spBroken = m_S.spMissing1, spNull;
  struct Row {
    const char* name;
    KDNIPdmNode_var spNode;
    CATIProduct_var* pProduct;
  } const Rows[] = {
      {"no-udp-entry", UdpNode("N1", nullptr, "{x}", nullptr, nullptr), &spInstance},
      {"empty-names", UdpNode("N2", "", nullptr, nullptr, nullptr), &spInstance},
      {"reference-not-loaded", UdpNode("N3", "{Maker}", "{PDM}", "", ""), &spBroken},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    unsigned char bChanged = FALSE;
    EXPECT_EQ(Outcome(KDNSyncUtil::SetUserDefinedProperties(r.spNode, r.pProduct, &bChanged)), "ok");
    EXPECT_FALSE(bChanged);
  }
  EXPECT_EQ(UserProperty(m_S.spPartARef, "Maker"), "ACME");

  const KDNIPdmNode_var spNode = UdpNode("N4", "{Maker}", "{PDM}", "", "");
  EXPECT_EQ(Outcome(KDNSyncUtil::SetUserDefinedProperties(KDNIPdmNode_var(), &spInstance)),
            "NoInterfaceERR_1002 spIPdmNode");
  EXPECT_EQ(Outcome(KDNSyncUtil::SetUserDefinedProperties(spNode, nullptr)),
            kdn_test::kAssertionFailed + "pspIProduct != NULL");
  EXPECT_EQ(Outcome(KDNSyncUtil::SetUserDefinedProperties(spNode, &spNull)),
            "NoInterfaceERR_1002 *pspIProduct");
  CATListValCATUnicodeString Names, Values, Directions;
  Names.Append("Maker");
  Values.Append("PDM");
  EXPECT_EQ(Outcome(KDNSyncUtil::UpdateUserDefinedProperties(Names, Values, Directions, &spInstance)),
            kdn_test::kAssertionFailed +
                "Values.Size() == DisplayNames.Size() && Directions.Size() == DisplayNames.Size()");
  EXPECT_EQ(Outcome(KDNSyncUtil::UpdateUserDefinedProperties(Names, Values, Directions, nullptr)),
            kdn_test::kAssertionFailed + "pspIProductOnReference != NULL");
  EXPECT_EQ(UserProperty(m_S.spPartARef, "Maker"), "ACME");
}

// A new document for a CATIA file node gets the node's user-defined
// properties on its root product as the synchronisation writes them.
TEST_F(SyncUdp, ANewDocumentOfACatiaFileNodeGetsTheUserDefinedProperties) {
  const KDNIPdmObjNode_var spFile = UdpNode("F1", "{Colour}{Owner}", "{blue}{pdm}", "", "{}{CadToPdm}");
  ASSERT_TRUE(!!spFile);
  CATDocument* pDoc = nullptr;
  CATIProduct_var spRoot;
  EXPECT_EQ(Outcome(KDNDocUtil::CreateNewCatiaDocumentInExMap("CATPart", "NEW-1.CATPart", &spFile, 1, nullptr, &pDoc,
                                                              &spRoot)),
            "ok");
  ASSERT_TRUE(!!spRoot);
  EXPECT_EQ(UserProperty(spRoot, "Colour"), "blue");
  EXPECT_EQ(UserProperty(spRoot, "Owner"), "<none>");
}

}  // namespace sync_udp_test
