// BOM children of CAD documents: below tree nodes of CAD documents the parts
// the documents belong to (answered by the PDM peer), then the BOM structure
// of those parts whose class can have sub-parts, with the trees grown below
// the tree nodes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATError.h"
#include "CATMetaClass.h"
#include "KDNErrorUtil.h"
#include "KDNExpandUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNGraphExpandTestFixture.h"

// The growth of the trees, in order.
static std::vector<std::string> g_BcTestTreeLog;
// A schema the next tree growth takes away (none: null).
static kdn_current_schema_test::CurrentSchema* g_pBcTestSchemaToDrop = nullptr;

// A tree node showing a PDM node.
class BcTestRepNode : public KDNModelFakeRepNode {
  CATDeclareClass;

 public:
  KDNIPdmNode_var m_spShown;
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean, CATBoolean*) override {
    *pspIPdmNode = m_spShown;
    return S_OK;
  }
};
CATImplementClass(BcTestRepNode, Implementation, KDNModelFakeRepNode, CATNull);
CATImplementBOA(KDNIRepNode, BcTestRepNode);

static CATBaseUnknown_var BcTestNewRepNode(const std::string& iKey, const CATBaseUnknown_var& spShown) {
  const CATBaseUnknown_var spRep = kdn_model_test::MakeKeyedNode("BcTestRepNode", iKey.c_str());
  KDNModelFakeOf<BcTestRepNode>(spRep)->m_spShown = spShown;
  return spRep;
}

// The tree utility: below the tree node, a tree node for each relation read
// that leaves its PDM node in the direction, and one for the object at the
// relation's far end ("+<key>@<tree node>"); logged as
// "<tree node>:grow(<relation>,<direction>,<single level>)".
static HRESULT BcTestGrow(const CATListValCATBaseUnknown_var& PdmRelNodes, const CATListValCATBaseUnknown_var&,
                          const CATUnicodeString& usRelationClassName, const CATUnicodeString& usDirection,
                          KDNIRepNode_var* pspIRepNode, unsigned char bSingleLevel,
                          CATListValCATBaseUnknown_var* pAddedRelRepNodes,
                          CATListValCATBaseUnknown_var* pAddedObjRepNodes, unsigned char, unsigned char) {
  const std::string RepKey = kdn_model_test::KeyOf(*pspIRepNode);
  g_BcTestTreeLog.push_back(RepKey + ":grow(" + usRelationClassName.ConvertToStdString() + "," +
                            usDirection.ConvertToStdString() + "," + std::to_string(bSingleLevel ? 1 : 0) + ")");
  KDNIPdmNode_var spShown;
  if (FAILED((*pspIRepNode)->GetPdmNode(&spShown, FALSE, nullptr)) || !spShown) return E_FAIL;
  const bool bLeftToRight = usDirection == usLEFT_TO_RIGHT;
  for (int i = 1; i <= PdmRelNodes.Size(); i++) {
    const KDNIPdmRelNode_var spRel(PdmRelNodes[i]);
    KDNIPdmObjNode_var spLeft, spRight;
    if (!spRel || FAILED(spRel->GetLeftObject(&spLeft)) || FAILED(spRel->GetRightObject(&spRight))) return E_FAIL;
    const KDNIPdmObjNode_var& spNear = bLeftToRight ? spLeft : spRight;
    const KDNIPdmObjNode_var& spFar = bLeftToRight ? spRight : spLeft;
    if (kdn_model_test::KeyOf(spNear) != kdn_model_test::KeyOf(spShown)) continue;
    if (pAddedRelRepNodes)
      pAddedRelRepNodes->Append(BcTestNewRepNode("+" + kdn_model_test::KeyOf(spRel) + "@" + RepKey, spRel));
    if (pAddedObjRepNodes)
      pAddedObjRepNodes->Append(BcTestNewRepNode("+" + kdn_model_test::KeyOf(spFar) + "@" + RepKey, spFar));
  }
  if (g_pBcTestSchemaToDrop) g_pBcTestSchemaToDrop->Uninstall();
  g_pBcTestSchemaToDrop = nullptr;
  return S_OK;
}

namespace kdn_graph_bomchildren_test {

namespace E = kdn_graph_expand_test;
using E::KeysOf;
using E::Obj;
using E::Rel;
using kdn_test::ErrorKey;
using kdn_test::Outcome;

class GraphBomChildrenTest : public E::GraphExpandTest {
 protected:
  void SetUp() override {
    E::GraphExpandTest::SetUp();
    g_BcTestTreeLog.clear();
    g_pBcTestSchemaToDrop = nullptr;
    m_Services = KDNExpandServices::Get();
    m_Services.UpdateKdnNodeAfterExpand = &BcTestGrow;
    KDNExpandServices::Set(&m_Services);
    Seed(Obj("D1", "CATPart") + Obj("D2", "CATPart"));
    m_Sources =
        kdn_test::ObjectList({BcTestNewRepNode("T1", Registered("D1")), BcTestNewRepNode("T2", Registered("D2"))});
  }
  void TearDown() override {
    m_Sources.RemoveAll();
    E::GraphExpandTest::TearDown();
  }
  // The parts of D1 and D2: A1 (can have sub-parts) and C1 (cannot) use D1;
  // A2 (can) and X1 (a document, no part) use D2.
  void AttachAnswer(const std::string& iAfter = "") {
    Answer("Expand", "expand",
           Obj("A1", "Assembly") + Obj("C1", "Component") + Obj("A2", "Assembly") + Obj("X1", "Document") +
               Rel("PA1", "A1", "D1", "Part Document") + Rel("PC1", "C1", "D1", "Part Document") +
               Rel("PA2", "A2", "D2", "Part Document") + Rel("PX1", "X1", "D2", "Part Document"),
           iAfter);
  }
  // The BOM below A1 and A2.
  void BomAnswer(const std::string& iAfter = "") {
    Answer("MultiExpand", "multiExpand",
           Obj("C5", "Component") + Obj("C6", "Component") + Rel("B5", "A1", "C5", "Part BOM") +
               Rel("B6", "A2", "C6", "Part BOM"),
           iAfter);
  }

  KDNExpandServices m_Services{};
  CATListValCATBaseUnknown_var m_Sources;
};

// The attach relation from the documents to their parts, then the BOM of the
// parts that can have sub-parts over all levels; the caller gets the tree
// nodes of every attach relation and those of the parts expanded further,
// appended; the second expansion's tree nodes only grow the tree. The
// return text is the last one given.
TEST_F(GraphBomChildrenTest, PartsOfTheDocumentsAndTheirBomChildren) {
  AttachAnswer("<return>parts</return>");
  BomAnswer("<return>bom</return>");
  CATListValCATBaseUnknown_var RelReps = kdn_test::ObjectList({CATBaseUnknown_var(Registered("D1"))});
  CATListValCATBaseUnknown_var PartReps = RelReps;
  CATUnicodeString usResponse = "before";
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandBomChildrenInNonBom(m_Sources, &usResponse, &RelReps, &PartReps)));

  const auto Attach = Requests("Expand");
  ASSERT_EQ(1u, Attach.size());
  EXPECT_EQ((std::vector<std::string>{"D1/CATPart", "D2/CATPart"}), Attach[0].objects);
  EXPECT_EQ("Part Document|Parts||", Attach[0].relation);
  const auto Bom = Requests("MultiExpand");
  ASSERT_EQ(1u, Bom.size());
  EXPECT_EQ((std::vector<std::string>{"A1/Assembly", "A2/Assembly"}), Bom[0].objects);
  EXPECT_EQ("Part BOM|Sub Parts||", Bom[0].relation);

  EXPECT_EQ("D1 +PA1@T1 +PC1@T1 +PA2@T2 +PX1@T2", KeysOf(RelReps));
  EXPECT_EQ("D1 +A1@T1 +A2@T2", KeysOf(PartReps));
  EXPECT_EQ(
      (std::vector<std::string>{"T1:grow(Part Document,RIGHT_TO_LEFT,1)", "T2:grow(Part Document,RIGHT_TO_LEFT,1)",
                                "+A1@T1:grow(Part BOM,LEFT_TO_RIGHT,0)", "+A2@T2:grow(Part BOM,LEFT_TO_RIGHT,0)"}),
      g_BcTestTreeLog);
  EXPECT_EQ("bom", usResponse.ConvertToStdString());
  CheckInvariants("after the attach relations", "Part Document");
  CheckInvariants("after the BOM", "Part BOM");

  // Without lists both expansions still run; a BOM answer without return
  // text leaves the attach answer's.
  g_BcTestTreeLog.clear();
  BomAnswer();
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandBomChildrenInNonBom(m_Sources, &usResponse, nullptr, nullptr)));
  EXPECT_EQ(2u, Requests("MultiExpand").size());
  EXPECT_EQ(4u, g_BcTestTreeLog.size());
  EXPECT_EQ("parts", usResponse.ConvertToStdString());
}

// Documents whose parts cannot have sub-parts, or whose objects are no
// parts: the tree shows what the first expansion found, no second request
// goes out, the caller's lists stay as they were.
TEST_F(GraphBomChildrenTest, NoPartWithSubPartsSendsNoSecondRequest) {
  Answer("Expand", "expand",
         Obj("C1", "Component") + Obj("X1", "Document") + Rel("PC1", "C1", "D1", "Part Document") +
             Rel("PX1", "X1", "D2", "Part Document"));
  CATListValCATBaseUnknown_var RelReps, PartReps = kdn_test::ObjectList({CATBaseUnknown_var(Registered("D1"))});
  CATUnicodeString usResponse = "before";
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandBomChildrenInNonBom(m_Sources, &usResponse, &RelReps, &PartReps)));
  EXPECT_EQ(1, CallCount());
  EXPECT_EQ("", KeysOf(RelReps));
  EXPECT_EQ("D1", KeysOf(PartReps));
  EXPECT_EQ(2u, g_BcTestTreeLog.size());
  EXPECT_EQ("before", usResponse.ConvertToStdString());

  // Nothing to expand, and no place for the return text.
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandBomChildrenInNonBom(CATListValCATBaseUnknown_var(), &usResponse,
                                                                   &RelReps, &PartReps)));
  EXPECT_EQ("AssertionFailedERR_1003 pusPdmResponse != NULL",
            Outcome(KDNExpandUtil::ExpandBomChildrenInNonBom(m_Sources, nullptr, &RelReps, &PartReps)));
  EXPECT_EQ(1, CallCount());
}

// Failures: a session that names no attach relation sends nothing; one that
// names no BOM relation stops after the first expansion, whose tree nodes
// the caller already has; a part test that cannot run drops the part; a
// tree node of a relation among the parts is no object, the last one found
// being judged first.
TEST_F(GraphBomChildrenTest, Failures) {
  AttachAnswer();
  CATListValCATBaseUnknown_var RelReps, PartReps;
  CATUnicodeString usResponse;
  Session({{"KdnPartToCadDocRelation", "No Such Relation"}});
  EXPECT_EQ("KDNMessageUtil.XmlElementMissing_1006",
            ErrorKey(KDNExpandUtil::ExpandBomChildrenInNonBom(m_Sources, &usResponse, &RelReps, &PartReps)));
  EXPECT_EQ(0, CallCount());

  Session({{"BomPartStructRelType", "No Such Relation"}});
  EXPECT_EQ("KDNMessageUtil.XmlElementMissing_1006",
            ErrorKey(KDNExpandUtil::ExpandBomChildrenInNonBom(m_Sources, &usResponse, &RelReps, &PartReps)));
  EXPECT_EQ(1, CallCount());
  EXPECT_EQ("+PA1@T1 +PC1@T1 +PA2@T2 +PX1@T2", KeysOf(RelReps));
  EXPECT_EQ("+A1@T1 +A2@T2", KeysOf(PartReps));

  // A part test that cannot run (the schema is gone once the first trees
  // have grown) judges no part: none has sub-parts, so no second request
  // goes out, the caller's lists get nothing, and the call succeeds.
  Session({});
  BomAnswer();
  RelReps.RemoveAll();
  PartReps.RemoveAll();
  g_pBcTestSchemaToDrop = m_pSchema.get();
  EXPECT_EQ("ok", Outcome(KDNExpandUtil::ExpandBomChildrenInNonBom(m_Sources, &usResponse, &RelReps, &PartReps)));
  EXPECT_EQ(2, CallCount());
  EXPECT_TRUE(Requests("MultiExpand").empty());
  EXPECT_EQ("", KeysOf(RelReps));
  EXPECT_EQ("", KeysOf(PartReps));
  LoadSchema(kdn_graph_expand_test::ExpandSchemaXml());
  Seed(Obj("D1", "CATPart") + Obj("D2", "CATPart"));
  m_Sources =
      kdn_test::ObjectList({BcTestNewRepNode("T1", Registered("D1")), BcTestNewRepNode("T2", Registered("D2"))});

  // The tree utility hands back a tree node of a relation among the objects.
  m_Services.UpdateKdnNodeAfterExpand = [](const CATListValCATBaseUnknown_var& PdmRelNodes,
                                           const CATListValCATBaseUnknown_var&, const CATUnicodeString&,
                                           const CATUnicodeString&, KDNIRepNode_var*, unsigned char,
                                           CATListValCATBaseUnknown_var*,
                                           CATListValCATBaseUnknown_var* pAddedObjRepNodes, unsigned char,
                                           unsigned char) -> HRESULT {
    if (pAddedObjRepNodes && PdmRelNodes.Size() > 0) pAddedObjRepNodes->Append(BcTestNewRepNode("+R", PdmRelNodes[1]));
    return S_OK;
  };
  EXPECT_EQ("NoInterfaceERR_1002 spPdmObjNodeOnCreateNode",
            Outcome(KDNExpandUtil::ExpandBomChildrenInNonBom(m_Sources, &usResponse, &RelReps, &PartReps)));
  EXPECT_EQ(3, CallCount());
  EXPECT_EQ("", KeysOf(RelReps));

  // The objects found are judged from the last to the first: below T1 the
  // tree utility hands back the relation itself (no tree node), below T2 a
  // tree node of the relation; the one of T2 is met first.
  m_Services.UpdateKdnNodeAfterExpand = [](const CATListValCATBaseUnknown_var& PdmRelNodes,
                                           const CATListValCATBaseUnknown_var&, const CATUnicodeString&,
                                           const CATUnicodeString&, KDNIRepNode_var* pspIRepNode, unsigned char,
                                           CATListValCATBaseUnknown_var*,
                                           CATListValCATBaseUnknown_var* pAddedObjRepNodes, unsigned char,
                                           unsigned char) -> HRESULT {
    if (!pAddedObjRepNodes || PdmRelNodes.Size() == 0) return S_OK;
    if (kdn_model_test::KeyOf(*pspIRepNode) == "T1")
      pAddedObjRepNodes->Append(PdmRelNodes[1]);
    else
      pAddedObjRepNodes->Append(BcTestNewRepNode("+R", PdmRelNodes[1]));
    return S_OK;
  };
  EXPECT_EQ("NoInterfaceERR_1002 spPdmObjNodeOnCreateNode",
            Outcome(KDNExpandUtil::ExpandBomChildrenInNonBom(m_Sources, &usResponse, &RelReps, &PartReps)));
  EXPECT_EQ(4, CallCount());
}

}  // namespace kdn_graph_bomchildren_test
