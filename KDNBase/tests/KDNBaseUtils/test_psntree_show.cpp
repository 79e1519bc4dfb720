// Showing and hiding products: the visualisation properties written, the
// notification and redraw sent only on a change, the root document marked by
// "HideShowForceModified", and the show states of a tree following PDM.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIRedrawEvent.h"
#include "CATIVisProperties.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNDumpFakes.h"
#include "KDNPsnTreeUtil.h"

namespace psntree_show_test {

using kdn_test::Outcome;

bool IsShown(const CATBaseUnknown_var& spObject) {
  CATVisPropertiesValues Values;
  CATShowAttribut Show = CATNoShowAttr;
  const CATIVisProperties_var spProperties(spObject);
  EXPECT_TRUE(!!spProperties);
  if (!spProperties || FAILED(spProperties->GetPropertiesAtt(Values, CATVPShow)) || FAILED(Values.GetShowAttr(Show)))
    return false;
  return Show == CATShowAttr;
}
int Events(const CATBaseUnknown_var& spObject) { return CATIVisProperties_var(spObject)->GetModifyEventCount(); }
int Redraws(const CATBaseUnknown_var& spObject) { return CATIRedrawEvent_var(spObject)->GetRedrawCount(); }

CATIProduct_var OnlyChild(const CATIProduct_var& spProduct, int iIndex = 1) {
  CATListValCATBaseUnknown_var* pChildren = spProduct->GetChildren();
  CATIProduct_var spChild = pChildren && pChildren->Size() >= iIndex ? CATIProduct_var((*pChildren)[iIndex]) : NULL_var;
  delete pChildren;
  return spChild;
}

class PsnTreeShow : public KDNDocUtilTest {
 protected:
  // Assy holds Sub.1 and Sub.2 of Sub (a product document), which holds
  // Bolt.1 of Bolt (a part): the bolt below Sub.1 and the one below Sub.2
  // are two products, each with its own show state.
  void BuildStructure() {
    m_pBolt = SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
    m_pSub = SavedDoc("Product", ExMapPath("Sub.CATProduct"), "Sub");
    ASSERT_TRUE(!!RootOf(m_pSub)->AddProduct(RootOf(m_pBolt)));
    m_pAssy = SavedDoc("Product", ExMapPath("Assy.CATProduct"), "Assy");
    m_spSub1 = RootOf(m_pAssy)->AddProduct(RootOf(m_pSub));
    m_spSub2 = RootOf(m_pAssy)->AddProduct(RootOf(m_pSub));
    ASSERT_TRUE(!!m_spSub1 && !!m_spSub2);
    m_spBoltBelow1 = OnlyChild(m_spSub1);
    m_spBoltBelow2 = OnlyChild(m_spSub2);
    ASSERT_TRUE(!!m_spBoltBelow1 && !!m_spBoltBelow2);
    for (CATDocument* pDocument : {m_pBolt, m_pSub, m_pAssy}) pDocument->SetDirty(FALSE);
  }
  void TearDown() override {
    m_spSub1 = m_spSub2 = m_spBoltBelow1 = m_spBoltBelow2 = NULL_var;
    KDNDocUtilTest::TearDown();
  }
  CATDocument *m_pBolt = nullptr, *m_pSub = nullptr, *m_pAssy = nullptr;
  CATIProduct_var m_spSub1, m_spSub2, m_spBoltBelow1, m_spBoltBelow2;
};

TEST_F(PsnTreeShow, AChangeIsWrittenNotifiedAndRedrawnOnceAndOnlyForThatProduct) {
  BuildStructure();
  CATIProduct_var spBolt = m_spBoltBelow1;
  struct Step {
    unsigned char show;
    bool shown;
    int events;
  };
  // Hide, hide again (nothing), show, show again (nothing).
  const std::vector<Step> Steps{{FALSE, false, 1}, {FALSE, false, 1}, {TRUE, true, 2}, {TRUE, true, 2}};
  for (size_t i = 0; i < Steps.size(); i++) {
    EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::SetShowFlag(Steps[i].show, &spBolt))) << i;
    EXPECT_EQ(Steps[i].shown, IsShown(spBolt)) << i;
    EXPECT_EQ(Steps[i].events, Events(spBolt)) << i;
    EXPECT_EQ(Steps[i].events, Redraws(spBolt)) << i;
  }
  // The same bolt below the other instance is another product.
  EXPECT_TRUE(IsShown(m_spBoltBelow2));
  EXPECT_EQ(0, Events(m_spBoltBelow2));
  EXPECT_EQ(0, Redraws(m_spBoltBelow2));
  // Without the setting no document is marked.
  for (CATDocument* pDocument : {m_pBolt, m_pSub, m_pAssy}) EXPECT_FALSE(pDocument->IsDirty());

  EXPECT_EQ(kdn_test::kAssertionFailed + "pspIProductOnPsnNode != NULL",
            Outcome(KDNPsnTreeUtil::SetShowFlag(TRUE, nullptr)));
  CATIProduct_var spNone;
  EXPECT_EQ("NoInterfaceERR_1002 spIProduct", Outcome(KDNPsnTreeUtil::SetShowFlag(TRUE, &spNone)));
  // A read of the properties that fails is handed on; nothing changes.
  CATIVisProperties::FailNextRead();
  EXPECT_EQ("HResultFailedERR_1001 spIVisProperties->GetPropertiesAtt",
            Outcome(KDNPsnTreeUtil::SetShowFlag(FALSE, &spBolt)));
  EXPECT_TRUE(IsShown(spBolt));
}

TEST_F(PsnTreeShow, HideShowForceModifiedMarksTheRootDocumentOnAChangeOnly) {
  struct Case {
    const char* setting;  // nullptr: absent
    bool marked;
  };
  const std::vector<Case> Cases{{nullptr, false}, {"true", true}, {"TRUE", true}, {"True", true}, {"1", false},
                                {"yes", false}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.setting ? c.setting : "(absent)");
    if (c.setting) {
      m_SchemaXml.Add(std::string("<settings><setting name=\"HideShowForceModified\" value=\"") + c.setting +
                      "\"/></settings>");
      InstallSchema();
    }
    BuildStructure();
    CATIProduct_var spBolt = m_spBoltBelow2;
    EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::SetShowFlag(FALSE, &spBolt)));
    EXPECT_EQ(c.marked, m_pAssy->IsDirty()) << "the root's document";
    EXPECT_FALSE(m_pSub->IsDirty());
    // No change: nothing marked, whatever the setting.
    m_pAssy->SetDirty(FALSE);
    EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::SetShowFlag(FALSE, &spBolt)));
    EXPECT_FALSE(m_pAssy->IsDirty());
    TearDown();
    m_SchemaXml = kdn_current_schema_test::SchemaXml();
    SetUp();
  }
}

// ---- the show states of a tree ----

// A product with a document that has an editor, linked to PDM or not.
KDNDumpFakeProduct* ShowFake(const char* iName, CATDocument* pDocument, bool iLinked, KDNDumpFakeProduct* iFather) {
  KDNDumpFakeProduct* pProduct = iFather ? KDNDumpFakeProduct::NewInstance(iName, nullptr, iFather)
                                         : KDNDumpFakeProduct::NewReference(iName);
  pProduct->m_pDocument = pDocument;
  if (iLinked) pProduct->m_spLinkedPdmNode = kdn_test::Hold<KDNIPdmNode_var>(KDNDumpFakeObjNode::New("Part", iName));
  if (iFather) iFather->m_Children.push_back({CATBaseUnknown_var(static_cast<CATIProduct*>(pProduct)), 1, ""});
  return pProduct;
}

TEST_F(PsnTreeShow, ShowStatesFollowThePdmStructureAndStopBelowAHiddenProduct) {
  CATDocument* pDocument = NewDoc("Product", "Top");
  // Top (linked) { A (linked) { A1 (not) }, B (not) { B1 (linked, hidden before) } }
  KDNDumpFakeProduct* pTop = ShowFake("Top", pDocument, true, nullptr);
  const CATIProduct_var spTop = kdn_test::Hold<CATIProduct_var>(pTop);
  KDNDumpFakeProduct* pA = ShowFake("A", pDocument, true, pTop);
  KDNDumpFakeProduct* pA1 = ShowFake("A1", pDocument, false, pA);
  KDNDumpFakeProduct* pB = ShowFake("B", pDocument, false, pTop);
  KDNDumpFakeProduct* pB1 = ShowFake("B1", pDocument, true, pB);
  std::vector<CATIProduct_var> All;
  for (KDNDumpFakeProduct* p : {pA, pA1, pB, pB1}) {
    All.emplace_back(static_cast<CATIProduct*>(p));
    p->Release();
  }
  CATIProduct_var spB1 = All[3];
  ASSERT_EQ("ok", Outcome(KDNPsnTreeUtil::SetShowFlag(FALSE, &spB1)));
  const int iB1Events = Events(spB1);

  CATIProduct_var spRoot = spTop;
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::UpdatePsnNodeShowStates(&spRoot)));
  EXPECT_TRUE(IsShown(spTop));
  EXPECT_EQ(0, Events(spTop)) << "shown already: nothing sent";
  EXPECT_TRUE(IsShown(All[0]));
  EXPECT_FALSE(IsShown(All[1])) << "no PDM node";
  EXPECT_FALSE(IsShown(All[2])) << "no PDM node";
  EXPECT_FALSE(IsShown(All[3])) << "below a hidden product: left as it was";
  EXPECT_EQ(iB1Events, Events(spB1));

  // A root without a PDM node is hidden and nothing below it is visited.
  pTop->m_spLinkedPdmNode = NULL_var;
  pA->m_spLinkedPdmNode = NULL_var;
  EXPECT_EQ("ok", Outcome(KDNPsnTreeUtil::UpdatePsnNodeShowStates(&spRoot)));
  EXPECT_FALSE(IsShown(spTop));
  EXPECT_TRUE(IsShown(All[0]));
  // A failing child ends the walk with its error.
  pTop->m_spLinkedPdmNode = kdn_test::Hold<KDNIPdmNode_var>(KDNDumpFakeObjNode::New("Part", "Top"));
  pTop->m_Fail.insert("GetDirectChildren");
  EXPECT_EQ("HResultFailedERR_1001 spIPsnNode->GetDirectChildren",
            Outcome(KDNPsnTreeUtil::UpdatePsnNodeShowStates(&spRoot)));
  EXPECT_TRUE(IsShown(spTop)) << "shown before the children were asked for";
  EXPECT_EQ(kdn_test::kAssertionFailed + "pspIProductOnRootPsnNode != NULL",
            Outcome(KDNPsnTreeUtil::UpdatePsnNodeShowStates(nullptr)));
}

}  // namespace psntree_show_test
