// The PDM graph update with a response that brings registered nodes again:
// a node whose element the server sends unchanged stays (same node, its
// relations and the references held on it), is stamped with the update's
// action and reads the new element, or keeps its own when nothing was
// written into that; a node whose element changed in any way
// is replaced by a new one, as is a node the outdated check marked; a
// failing update gives a kept node its own element back.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "../../KDNModelPdmNodeCont.m/LocalInterfaces/KDNEPdmNodeContOnPdmNodeCont.h"
#include "../../KDNModelNode.m/LocalInterfaces/KDNENodeRelationsOnNode.h"
#include "CATIDOMDocument.h"
#include "CATIDOMNode.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNModelTestSupport.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNPdmNodeContTestFixture.h"
#include "KDNTestSupport.h"
#include "KDNXmlUtil.h"

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::KdnInfoXml;
using kdn_model_pdm_test::ObjectXml;
using kdn_model_pdm_test::RelationXml;
using kdn_model_test::Keys;
using kdn_test::Outcome;

namespace {

const char* const kKeepRelClass = "Part BOM";

std::string KeepObj(const std::string& iKey, const std::string& iExtra = "") {
  return ObjectXml(iKey, "Component", KdnInfoXml({{"CatiaPartNumber", iKey}}) + iExtra);
}
std::string KeepRel(const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                    const std::string& iExtra = "") {
  return RelationXml(iKey, kKeepRelClass,
                     AttrXml("itemtype", kKeepRelClass) + AttrXml("source_id", iLeft) + AttrXml("related_id", iRight) +
                         iExtra);
}

// Fails the apply step of the given phase and number.
std::string g_KeepFailPhase;
int g_KeepFailStep = 0;
HRESULT KeepFailingStep(const char* pPhase, int iStep) {
  return g_KeepFailPhase == pPhase && g_KeepFailStep == iStep ? E_FAIL : S_OK;
}

class PdmNodeContKeepTest : public PdmNodeContTest {
 protected:
  void TearDown() override {
    KDNEPdmNodeContOnPdmNodeCont::SetApplyStepHook(nullptr);
    PdmNodeContTest::TearDown();
  }
  HRESULT Update(const std::string& iBody, CATListValCATBaseUnknown_var* pObjects = nullptr,
                 CATListValCATBaseUnknown_var* pRelations = nullptr) {
    CATIDOMElement_var spRoot = kdn_test::ParseRoot(("<response><function>" + iBody + "</function></response>").c_str());
    return m_spCont->UpdatePdmGraph(spRoot, pObjects, pRelations, "function", FALSE, TRUE);
  }
  static std::string Info(const KDNIPdmNode_var& spNode, const char* pEntry) {
    CATUnicodeString usValue;
    CATBoolean bExists = FALSE;
    const HRESULT hr = spNode->GetKdnInfoAttr(pEntry, &usValue, FALSE, &bExists, FALSE);
    KDNErrorUtil::ForgetError(hr);
    return SUCCEEDED(hr) && bExists ? usValue.ConvertToStdString() : "-";
  }
  static int CurrentAction() {
    int iIndex = 0;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetCurrentActionIndex(&iIndex));
    return iIndex;
  }
  const std::string m_Graph = KeepObj("P") + KeepObj("C1") + KeepObj("C2") + KeepRel("R1", "P", "C1") +
                              KeepRel("R2", "P", "C2");
};

TEST_F(PdmNodeContKeepTest, UnchangedNodesStayWithTheStampsAndContentOfANewNode) {
  CATIDOMElement_var spFirst = kdn_test::ParseRoot(("<response><function>" + m_Graph + "</function></response>").c_str());
  ASSERT_EQ(S_OK, m_spCont->UpdatePdmGraph(spFirst, nullptr, nullptr, "function", FALSE, TRUE));
  KDNIPdmNode_var spP = Registered("P"), spC1 = Registered("C1"), spR1 = Registered("R1");
  // What the client wrote into the nodes since: a flag, and the
  // supersession mark a replacing node takes over.
  ASSERT_EQ(S_OK, spC1->SetKdnInfoAttr("KdnDownloaded", (CATBoolean)TRUE));
  ASSERT_EQ(S_OK, spP->SetKdnInfoAttr("KdnSupersedes", "P-old"));
  const int iLiveBefore = LiveNodes();

  CATListValCATBaseUnknown_var Objects, Relations;
  ASSERT_EQ("ok", Outcome(Update(m_Graph, &Objects, &Relations)));
  EXPECT_EQ("P|C1|C2", Keys(Objects));
  EXPECT_EQ("R1|R2", Keys(Relations));
  EXPECT_TRUE(Registered("P") == spP);
  EXPECT_TRUE(Registered("C1") == spC1);
  EXPECT_TRUE(Registered("R1") == spR1);
  EXPECT_EQ(iLiveBefore, LiveNodes()) << "no node is made for an unchanged element";
  // Stamped by the update, as a node read is.
  for (int i = 1; i <= Objects.Size(); i++) EXPECT_EQ(CurrentAction(), KDNIPdmNode_var(Objects[i])->GetActionIndex());
  for (int i = 1; i <= Relations.Size(); i++)
    EXPECT_EQ(CurrentAction(), KDNIPdmNode_var(Relations[i])->GetActionIndex());
  // The content is the server's again; the supersession mark stays.
  EXPECT_EQ("-", Info(spC1, "KdnDownloaded"));
  EXPECT_EQ("C1", Info(spC1, "CatiaPartNumber"));
  EXPECT_EQ("P-old", Info(spP, "KdnSupersedes"));
  EXPECT_EQ("R1|R2", kdn_model_test::RightKeys(spP, kKeepRelClass));
  kdn_model_pdm_test::CheckGraphInvariants(m_spCont, "after the second read", kKeepRelClass);
  // The nodes written into read the second answer, and their elements of
  // the first left it, as those of replaced nodes do; the others stay on
  // their elements of the first answer.
  for (const auto& Kind : {std::make_pair("o", 1), std::make_pair("r", 2)}) {
    CATListValCATBaseUnknown_var Left;
    ASSERT_EQ(S_OK, KDNXmlUtil::GetXmlElementList(Kind.first, spFirst, FALSE, &Left, "function"));
    EXPECT_EQ(Kind.second, Left.Size()) << Kind.first;
  }
  for (const KDNIPdmNode_var& spNode : {Registered("C2"), spR1, Registered("R2")}) {
    CATIDOMElement_var spElement;
    ASSERT_EQ(S_OK, KDNINodeAttributes_var(spNode)->GetXmlElement(&spElement));
    CATIDOMDocument_var spOwner, spFirstOwner;
    ASSERT_EQ(S_OK, CATIDOMNode_var(spElement)->GetOwnerDocument(spOwner));
    ASSERT_EQ(S_OK, CATIDOMNode_var(spFirst)->GetOwnerDocument(spFirstOwner));
    EXPECT_TRUE(spOwner == spFirstOwner) << spNode->GetPdmKey().ConvertToStdString();
  }

  // A third read of the same answer keeps them again: the digest follows
  // the element the node reads now.
  ASSERT_EQ(S_OK, Update(m_Graph));
  EXPECT_TRUE(Registered("C1") == spC1);
  EXPECT_TRUE(Registered("R1") == spR1);
}

TEST_F(PdmNodeContKeepTest, AKeptNodeAnswersTheServersEntriesAndWhatTheClientWritesLater) {
  // An object and a relation with entries of their own; each question below
  // is asked first so that the node holds its entries when the next answer
  // comes.
  const std::string Graph =
      ObjectXml("P", "Component", KdnInfoXml({{"CatiaPartNumber", "P"}, {"KdnVersion", "A"}})) + KeepObj("C1") +
      RelationXml("R1", kKeepRelClass,
                  AttrXml("itemtype", kKeepRelClass) + AttrXml("source_id", "P") + AttrXml("related_id", "C1") +
                      KdnInfoXml({{"CatiaInstanceName", "I1"}, {"KdnVersion", "A"}}));
  struct Row {
    const char* key;
    const char* entry;   // written by the client after the first read
    const char* server;  // what the server sends for it ("-": none)
  } Rows[] = {
      {"P", "KdnVersion", "A"},
      {"P", "KdnDownloaded", "-"},
      {"R1", "KdnVersion", "A"},
      {"R1", "CatiaInstanceName", "I1"},
      {"R1", "KdnDownloaded", "-"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.key) + " " + r.entry);
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    ASSERT_EQ(S_OK, Update(Graph));
    KDNIPdmNode_var spNode = Registered(r.key);
    // Asked twice: a relation answers its first question from the element.
    EXPECT_EQ(r.server, Info(spNode, r.entry));
    EXPECT_EQ(r.server, Info(spNode, r.entry));
    for (int iRound = 1; iRound <= 2; iRound++) {
      SCOPED_TRACE(iRound);
      ASSERT_EQ(S_OK, spNode->SetKdnInfoAttr(r.entry, "client"));
      EXPECT_EQ("client", Info(spNode, r.entry));
      ASSERT_EQ(S_OK, Update(Graph));
      ASSERT_TRUE(Registered(r.key) == spNode) << "the node is kept";
      EXPECT_EQ(r.server, Info(spNode, r.entry)) << "what the client wrote goes with its element";
      EXPECT_EQ(r.server, Info(spNode, r.entry));
    }
    // Nothing written since: the next answer keeps the entries, which still
    // answer as the server sent them, and a write after it is seen.
    ASSERT_EQ(S_OK, Update(Graph));
    ASSERT_TRUE(Registered(r.key) == spNode);
    EXPECT_EQ(r.server, Info(spNode, r.entry));
    EXPECT_EQ(std::string(r.key) == "P" ? "P" : "-", Info(spNode, "CatiaPartNumber"));
    ASSERT_EQ(S_OK, spNode->SetKdnInfoAttr(r.entry, "later"));
    EXPECT_EQ("later", Info(spNode, r.entry));
  }
  // An entry the server changes makes a new node, which shows the new value.
  ASSERT_EQ(S_OK, m_spCont->Cleanup());
  ASSERT_EQ(S_OK, Update(Graph));
  KDNIPdmNode_var spP = Registered("P");
  EXPECT_EQ("A", Info(spP, "KdnVersion"));
  std::string Changed = Graph;
  Changed.replace(Changed.find(">A<"), 3, ">B<");
  ASSERT_EQ(S_OK, Update(Changed));
  EXPECT_FALSE(Registered("P") == spP);
  EXPECT_EQ("B", Info(Registered("P"), "KdnVersion"));
}

TEST_F(PdmNodeContKeepTest, ChangedNodesAreReplaced) {
  struct Row {
    const char* name;
    std::string second;     // the answer read second
    const char* replaced;   // the keys of the nodes that must be new
  } Rows[] = {
      {"an attribute value", KeepObj("P") + KeepObj("C1", AttrXml("name", "other")) + KeepObj("C2") +
                                 KeepRel("R1", "P", "C1") + KeepRel("R2", "P", "C2"),
       "C1"},
      {"a KdnInfo entry", ObjectXml("P", "Component", KdnInfoXml({{"CatiaPartNumber", "P2"}})) + KeepObj("C1") +
                              KeepObj("C2") + KeepRel("R1", "P", "C1") + KeepRel("R2", "P", "C2"),
       "P"},
      {"a relation's end", m_Graph + KeepObj("C3") + KeepRel("R2", "P", "C3"), "R2"},
      {"a relation's attribute", KeepObj("P") + KeepObj("C1") + KeepObj("C2") +
                                     KeepRel("R1", "P", "C1", AttrXml("quantity", "2")) + KeepRel("R2", "P", "C2"),
       "R1"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    ASSERT_EQ(S_OK, Update(m_Graph));
    const char* const AllKeys[] = {"P", "C1", "C2", "R1", "R2"};
    KDNIPdmNode_var Before[5];
    for (int i = 0; i < 5; i++) Before[i] = Registered(AllKeys[i]);
    ASSERT_EQ("ok", Outcome(Update(r.second)));
    for (int i = 0; i < 5; i++) {
      const bool bReplaced = std::string(r.replaced) == AllKeys[i];
      EXPECT_EQ(!bReplaced, Registered(AllKeys[i]) == Before[i]) << AllKeys[i];
    }
    kdn_model_pdm_test::CheckGraphInvariants(m_spCont, r.name, kKeepRelClass);
    // Every relation stands between the ends its element names.
    KDNIPdmObjNode_var spRight;
    ASSERT_EQ(S_OK, KDNIPdmRelNode_var(Registered("R2"))->GetRightObject(&spRight));
    EXPECT_EQ(std::string(r.name) == "a relation's end" ? "C3" : "C2", kdn_model_test::KeyOf(spRight));
  }
}

TEST_F(PdmNodeContKeepTest, ANewNodeIsComparedWithItsElementAsTheServerSentIt) {
  // The nodes of a first answer are new; before the next answer the client
  // writes into their elements through their attributes, in every way it
  // can. The next answer, unchanged, keeps them all; one that changes a
  // node replaces it.
  struct Write {
    const char* key;
    const char* how;
  } Writes[] = {
      {"P", "KdnInfo entry added"},     {"C1", "KdnInfo entry changed"}, {"C2", "string attribute added"},
      {"R1", "string attribute changed"}, {"R2", "attribute removed"},
  };
  auto WriteInto = [&](const Write& w) {
    KDNIPdmNode_var spNode = Registered(w.key);
    KDNINodeAttributes_var spAttrs(spNode);
    const std::string How = w.how;
    if (How == "KdnInfo entry added") return spNode->SetKdnInfoAttr("KdnDownloaded", (CATBoolean)TRUE);
    if (How == "KdnInfo entry changed") return spNode->SetKdnInfoAttr("CatiaPartNumber", "client");
    if (How == "string attribute added") return spAttrs->SetStringAttributeValue("note", "client");
    if (How == "string attribute changed") return spAttrs->SetStringAttributeValue("related_id", "C2");
    return spAttrs->RemoveAttribute("itemtype");
  };
  for (const bool bChangedAnswer : {false, true}) {
    SCOPED_TRACE(bChangedAnswer ? "changed answer" : "same answer");
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    ASSERT_EQ(S_OK, Update(m_Graph));
    KDNIPdmNode_var Before[5];
    for (int i = 0; i < 5; i++) Before[i] = Registered(Writes[i].key);
    // Written twice: the first write is the one that counts.
    for (const Write& w : Writes) {
      SCOPED_TRACE(w.how);
      ASSERT_EQ(S_OK, WriteInto(w));
      ASSERT_EQ(S_OK, WriteInto(w));
    }
    const std::string Second =
        bChangedAnswer ? KeepObj("P") + ObjectXml("C1", "Component", KdnInfoXml({{"CatiaPartNumber", "C9"}})) +
                             KeepObj("C2") + KeepRel("R1", "P", "C1") + KeepRel("R2", "P", "C2")
                       : m_Graph;
    ASSERT_EQ("ok", Outcome(Update(Second)));
    for (int i = 0; i < 5; i++) {
      const bool bReplaced = bChangedAnswer && std::string(Writes[i].key) == "C1";
      EXPECT_EQ(!bReplaced, Registered(Writes[i].key) == Before[i]) << Writes[i].key << " " << Writes[i].how;
    }
    // What the client wrote went with the elements.
    EXPECT_EQ("-", Info(Registered("P"), "KdnDownloaded"));
    EXPECT_EQ(bChangedAnswer ? "C9" : "C1", Info(Registered("C1"), "CatiaPartNumber"));
    for (const char* pRelation : {"R1", "R2"}) {
      CATUnicodeString usLeft, usRight;
      KDNIPdmNode_var spRelation = Registered(pRelation);
      ASSERT_EQ(S_OK, spRelation->GetStringAttributeValue("source_id", &usLeft));
      ASSERT_EQ(S_OK, spRelation->GetStringAttributeValue("related_id", &usRight));
      EXPECT_EQ(std::string("P") + (std::string(pRelation) == "R1" ? "C1" : "C2"),
                usLeft.ConvertToStdString() + usRight.ConvertToStdString());
    }
    kdn_model_pdm_test::CheckGraphInvariants(m_spCont, "after the second read", kKeepRelClass);
  }
}

TEST_F(PdmNodeContKeepTest, KeptRelationsAreConnectedAgainInTheOrderOfTheAnswer) {
  // Connecting a relation puts it last in its objects' lists: an answer that
  // brings the relations again leaves the lists as they are only when they
  // already end with those relations in the answer's order.
  const std::string R1 = KeepRel("R1", "P", "C1"), R2 = KeepRel("R2", "P", "C2"), R3 = KeepRel("R3", "P", "C3");
  const std::string Objects = KeepObj("P") + KeepObj("C1") + KeepObj("C2") + KeepObj("C3");
  struct Row {
    const char* name;
    std::string between;  // read after the first answer ("": nothing)
    std::string again;    // the answer read last
    const char* order;    // P's relations after it
  } Rows[] = {
      {"the same answer", "", Objects + R1 + R2, "R1|R2"},
      {"the last relation only", "", Objects + R2, "R1|R2"},
      {"the first relation only", "", Objects + R1, "R2|R1"},
      {"the relations in another order", "", Objects + R2 + R1, "R2|R1"},
      {"a relation connected since", Objects + R3, Objects + R1 + R2, "R3|R1|R2"},
      {"with a relation connected since", Objects + R3, Objects + R1 + R2 + R3, "R1|R2|R3"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    ASSERT_EQ(S_OK, Update(Objects + R1 + R2));
    if (!r.between.empty()) ASSERT_EQ(S_OK, Update(r.between));
    KDNIPdmNode_var spR1 = Registered("R1"), spR2 = Registered("R2");
    const unsigned long uGeneration = KDNENodeRelationsOnNode::GetPdmLinkGeneration();
    CATListValCATBaseUnknown_var ReadObjects, ReadRelations;
    ASSERT_EQ("ok", Outcome(Update(r.again, &ReadObjects, &ReadRelations)));
    EXPECT_TRUE(Registered("R1") == spR1);
    EXPECT_TRUE(Registered("R2") == spR2);
    EXPECT_EQ(r.order, kdn_model_test::RightKeys(Registered("P"), kKeepRelClass));
    EXPECT_EQ("R1", kdn_model_test::LeftKeys(Registered("C1"), kKeepRelClass));
    EXPECT_EQ("R2", kdn_model_test::LeftKeys(Registered("C2"), kKeepRelClass));
    // What was worked out from the links is worked out again.
    EXPECT_NE(uGeneration, KDNENodeRelationsOnNode::GetPdmLinkGeneration());
    kdn_model_pdm_test::CheckGraphInvariants(m_spCont, r.name, kKeepRelClass);
  }
}

TEST_F(PdmNodeContKeepTest, NodesNotReadByAGraphUpdateOrMarkedOutdatedAreReplaced) {
  // A node made outside a graph update has no digest of the server's.
  CATBaseUnknown_var spMade = AddObject("M", "Component");
  ASSERT_EQ(S_OK, Update(KeepObj("M")));
  EXPECT_FALSE(Registered("M") == KDNIPdmNode_var(spMade));
  KDNIPdmNode_var spRead = Registered("M");
  ASSERT_EQ(S_OK, Update(KeepObj("M")));
  EXPECT_TRUE(Registered("M") == spRead);
  // The outdated check marked it: a new node is checked again.
  ASSERT_EQ(S_OK, spRead->SetKdnInfoAttr("KdnOutdated", (CATBoolean)TRUE));
  ASSERT_EQ(S_OK, Update(KeepObj("M")));
  EXPECT_FALSE(Registered("M") == spRead);
  // Removed and read again: a new node.
  spRead = Registered("M");
  ASSERT_EQ(S_OK, m_spCont->RemoveNodeFromPdmGraph(CATUnicodeString("M"), FALSE, FALSE, FALSE, nullptr));
  ASSERT_EQ(S_OK, Update(KeepObj("M")));
  EXPECT_FALSE(Registered("M") == spRead);
}

// An answer read without keeping replaces even an unchanged node and files
// nothing of its own elements: the answer after it makes new nodes too, and
// only the one after that, read from an answer filed again, keeps them.
TEST_F(PdmNodeContKeepTest, AnAnswerReadWithoutKeepingReplacesItsNodesAndFilesNothing) {
  ASSERT_EQ(S_OK, Update(m_Graph));
  const KDNIPdmNode_var spFirst = Registered("C1");
  m_spCont->SetKeepUnchangedNodes(FALSE);
  ASSERT_EQ(S_OK, Update(m_Graph));
  m_spCont->SetKeepUnchangedNodes(TRUE);
  const KDNIPdmNode_var spSecond = Registered("C1");
  EXPECT_FALSE(spSecond == spFirst);
  EXPECT_EQ("R1|R2", kdn_model_test::RightKeys(Registered("P"), kKeepRelClass));
  kdn_model_pdm_test::CheckGraphInvariants(m_spCont, "after the answer read without keeping", kKeepRelClass);
  ASSERT_EQ(S_OK, Update(m_Graph));
  const KDNIPdmNode_var spThird = Registered("C1");
  EXPECT_FALSE(spThird == spSecond) << "nothing was filed for the answer read without keeping";
  ASSERT_EQ(S_OK, Update(m_Graph));
  EXPECT_TRUE(Registered("C1") == spThird);
}

TEST_F(PdmNodeContKeepTest, AFailedUpdateGivesAKeptNodeItsOwnElementBack) {
  ASSERT_EQ(S_OK, Update(m_Graph));
  KDNIPdmNode_var spC1 = Registered("C1");
  ASSERT_EQ(S_OK, spC1->SetKdnInfoAttr("KdnDownloaded", (CATBoolean)TRUE));
  const int iStampBefore = spC1->GetActionIndex();
  g_KeepFailPhase = "connect";
  g_KeepFailStep = 2;
  KDNEPdmNodeContOnPdmNodeCont::SetApplyStepHook(&KeepFailingStep);
  EXPECT_TRUE(FAILED(Update(m_Graph)));
  KDNErrorUtil::ForgetError(E_FAIL);
  KDNEPdmNodeContOnPdmNodeCont::SetApplyStepHook(nullptr);
  EXPECT_TRUE(Registered("C1") == spC1);
  EXPECT_EQ("true", Info(spC1, "KdnDownloaded"));
  EXPECT_EQ(iStampBefore, spC1->GetActionIndex());
  kdn_model_pdm_test::CheckGraphInvariants(m_spCont, "after the undo", kKeepRelClass);
  // The node reads its own element again, whose digest no longer stands
  // for it: the next read replaces it.
  ASSERT_EQ(S_OK, Update(m_Graph));
  EXPECT_FALSE(Registered("C1") == spC1);
  EXPECT_EQ("-", Info(Registered("C1"), "KdnDownloaded"));
}

// A node that stays on its own element keeps the definitions of its class
// while the schema stays; a schema read again since binds it to its own.
TEST_F(PdmNodeContKeepTest, AKeptNodeIsBoundToTheDefinitionsOfTheCurrentSchema) {
  for (const bool bSchemaReadAgain : {false, true}) {
    SCOPED_TRACE(bSchemaReadAgain ? "schema read again" : "same schema");
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml())));
    ASSERT_EQ(S_OK, Update(m_Graph));
    KDNIPdmNode_var spC2 = Registered("C2"), spR1 = Registered("R1");
    if (bSchemaReadAgain) ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml())));
    ASSERT_EQ(S_OK, Update(m_Graph));
    ASSERT_TRUE(Registered("C2") == spC2);
    ASSERT_TRUE(Registered("R1") == spR1);
    KDNSchemaObject* pComponent = nullptr;
    KDNSchemaRelation* pPartBom = nullptr;
    ASSERT_EQ(S_OK, KDNSchemaUtil::GetSchemaObjectPtr("Component", &pComponent));
    ASSERT_EQ(S_OK, KDNSchemaUtil::GetSchemaRelationPtr(kKeepRelClass, &pPartBom));
    KDNSchemaObject* pBoundObject = nullptr;
    KDNSchemaRelation* pBoundRelation = nullptr;
    KDNSchemaNode *pObjectNode = nullptr, *pRelationNode = nullptr;
    ASSERT_EQ(S_OK, KDNIPdmObjNode_var(spC2)->GetSchemaObjectPtr(&pBoundObject));
    ASSERT_EQ(S_OK, KDNIPdmRelNode_var(spR1)->GetSchemaRelationPtr(&pBoundRelation));
    ASSERT_EQ(S_OK, spC2->GetSchemaNodePtr(&pObjectNode));
    ASSERT_EQ(S_OK, spR1->GetSchemaNodePtr(&pRelationNode));
    EXPECT_EQ(pComponent, pBoundObject);
    EXPECT_EQ(pPartBom, pBoundRelation);
    EXPECT_EQ(static_cast<KDNSchemaNode*>(pComponent), pObjectNode);
    EXPECT_EQ(static_cast<KDNSchemaNode*>(pPartBom), pRelationNode);
  }
}

TEST_F(PdmNodeContKeepTest, SpecialBehaviourRebindsAsBefore) {
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml("<specialPdmNodeHandling value=\"true\"/>"))));
  ASSERT_EQ(S_OK, Update(m_Graph));
  KDNIPdmNode_var spC1 = Registered("C1");
  ASSERT_EQ(S_OK, spC1->SetKdnInfoAttr("KdnDownloaded", (CATBoolean)TRUE));
  ASSERT_EQ(S_OK, Update(m_Graph));
  EXPECT_TRUE(Registered("C1") == spC1);
  EXPECT_EQ("-", Info(spC1, "KdnDownloaded"));
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml())));
}

}  // namespace
