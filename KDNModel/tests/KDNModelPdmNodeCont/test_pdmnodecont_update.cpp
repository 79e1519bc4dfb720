// The PDM graph update: reading the nodes of a response (the per-element
// rules), replacing and rebinding registered nodes, connecting relations,
// retiring superseded generations, all or nothing on failure, and a graph
// update after a logout.

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../KDNModelPdmNodeCont.m/LocalInterfaces/KDNEPdmNodeContOnPdmNodeCont.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNModelTestSupport.h"
#include "KDNPdmNodeContTestFixture.h"
#include "KDNTestSupport.h"

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::KdnInfoXml;
using kdn_model_pdm_test::ObjectXml;
using kdn_model_pdm_test::RelationXml;
using kdn_model_test::KeyOf;
using kdn_model_test::Keys;
using kdn_test::Outcome;

namespace {

// The default relation class of UpdRel and the class Snapshot and CheckInvariants look at. The
// ignore rules and some rows below spell the same name out as a literal, so a rename has to reach
// those strings too.
const char* const kUpdRelClass = "Part BOM";

// ObjectXml writes the class attribute itself, so an itemtype passed in iExtra becomes a second
// one. The per-element rows use this to build elements with a doubled class or key.
std::string UpdObj(const std::string& iKey, const std::string& iClass = "Component", const std::string& iExtra = "") {
  return ObjectXml(iKey, iClass, iExtra);
}
// Unlike for objects, the itemtype is added here by hand, next to the keys of the two ends. The
// ends are plain text that nothing checks at this point, so a test can name a missing node or a
// relation as an end.
std::string UpdRel(const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                   const std::string& iExtra = "", const std::string& iClass = kUpdRelClass) {
  return RelationXml(iKey, iClass,
                     AttrXml("itemtype", iClass) + AttrXml("source_id", iLeft) + AttrXml("related_id", iRight) + iExtra);
}
// The element name has to match the "function" list name that Update passes on, since the nodes
// are read from below that element.
std::string UpdResponse(const std::string& iBody) { return "<response><function>" + iBody + "</function></response>"; }

class PdmNodeContUpdateTest : public PdmNodeContTest {
 protected:
  // Goes from the public container interface to the module's own one, which offers the unconnected
  // count, the retired test and the default root test. The dynamic_cast yields null if the
  // container does not implement that interface.
  KDNEPdmNodeContOnPdmNodeCont* Ext() {
    return dynamic_cast<KDNEPdmNodeContOnPdmNodeCont*>(static_cast<KDNIPdmNodeCont*>(m_spCont));
  }
  // Runs one response body through the element form of UpdatePdmGraph. With iRegister FALSE the
  // nodes are read and listed but the registered graph stays as it is. A null list pointer means
  // the caller does not want that list.
  HRESULT Update(const std::string& iBody, CATBoolean iRegister = TRUE, CATListValCATBaseUnknown_var* pObjects = nullptr,
                 CATListValCATBaseUnknown_var* pRelations = nullptr) {
    CATIDOMElement_var spRoot = kdn_test::ParseRoot(UpdResponse(iBody).c_str());
    return m_spCont->UpdatePdmGraph(spRoot, pObjects, pRelations, "function", FALSE, iRegister);
  }
  // Installs the schema again with or without the special handling, so call it before the update
  // that should run under it. An ASSERT in a void helper only leaves the helper: on failure the
  // calling test is marked failed but goes on.
  void Special(bool iOn) {
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(
        kdn_model_pdm_test::PdmSchemaXml(iOn ? "<specialPdmNodeHandling value=\"true\"/>" : ""))));
  }
  // Every registered node, with its relation ends, as one text: the state
  // the all-or-nothing tests compare.
  std::string Snapshot() {
    // The text holds each node's address as well as its key, so replacing a node by another with
    // the same key changes the snapshot. The class is not part of it: a node that stays in place
    // but reads a new element looks the same here, which is why tests check the class separately.
    CATListValCATBaseUnknown_var All;
    EXPECT_EQ(S_OK, m_spCont->GetAllPdmNodes(&All));
    // A sorted set makes the text independent of the container's order, so two snapshots differ
    // only by nodes, addresses or relation ends.
    std::set<std::string> Lines;
    for (int i = 1; i <= All.Size(); i++) {
      char Id[32];
      snprintf(Id, sizeof Id, "%p", static_cast<void*>(static_cast<CATBaseUnknown*>(KDNIPdmNode_var(All[i]))));
      Lines.insert(KeyOf(All[i]) + "@" + Id + " L[" + kdn_model_test::LeftKeys(All[i], kUpdRelClass) + "] R[" +
                   kdn_model_test::RightKeys(All[i], kUpdRelClass) + "]");
    }
    std::string Text;
    for (const std::string& Line : Lines) Text += Line + "\n";
    return Text;
  }
  // The graph's invariants (kdn_model_pdm_test::CheckGraphInvariants), the
  // objects' lists of the test's relation class checked for ghosts.
  void CheckInvariants(const std::string& iWhere) {
    kdn_model_pdm_test::CheckGraphInvariants(m_spCont, iWhere, kUpdRelClass);
  }
};

// ---- the per-element rules ----

TEST_F(PdmNodeContUpdateTest, PerElementRules) {
  // The ignore rule is in force for every row, but touches only relations of class "Part BOM"
  // whose kind is "phantom". The rows named "rule" each miss one of these conditions and are read.
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml(
      "<settings><setting name=\"Expand-IgnoreRelation\" value=\"Part BOM|kind|phantom\"/></settings>"))));
  // L and R come before each row's element, so relation rows have both ends at hand and every
  // successful result starts with "L|R".
  const std::string Base = UpdObj("L") + UpdObj("R");
  // Three outcomes are told apart. A result with the element's key means it was read, a bare "L|R"
  // means it was skipped while the update went on, and "fail" means the whole update was refused.
  // A missing or doubled key or class attribute is skipped, whereas one that is present but empty
  // fails.
  struct Row {
    const char* name;
    std::string element;
    const char* expected;  // keys read (objects then relations), or "fail"
  } Rows[] = {
      {"object read", UpdObj("A"), "L|R|A"},
      {"no class attribute", ObjectXml("A", ""), "L|R"},
      {"two class attributes", ObjectXml("A", "Component", AttrXml("itemtype", "Component")), "L|R"},
      {"empty class", ObjectXml("A", "", AttrXml("itemtype", "")), "fail"},
      {"undefined class", UpdObj("A", "Gadget"), "L|R"},
      {"undefined class, defined base class", UpdObj("A", "Gadget", KdnInfoXml({{"KdnRelevantBaseClass", "Component"}})),
       "L|R|A"},
      {"undefined class, undefined base class", UpdObj("A", "Gadget", KdnInfoXml({{"KdnRelevantBaseClass", "Thing"}})),
       "L|R"},
      {"relation admitted by its base class only", UpdRel("X", "L", "R", KdnInfoXml({{"KdnRelevantBaseClass", kUpdRelClass}}), "Link"),
       "fail"},
      {"no key", "<o>" + AttrXml("itemtype", "Component") + "</o>", "L|R"},
      {"two keys", UpdObj("A", "Component", AttrXml("id", "B")), "L|R"},
      {"empty key", "<o>" + AttrXml("id", "") + AttrXml("itemtype", "Component") + "</o>", "fail"},
      {"relation read", UpdRel("X", "L", "R"), "L|R|X"},
      {"relation ignored by the rule", UpdRel("X", "L", "R", AttrXml("kind", "phantom")), "L|R"},
      {"rule: other value", UpdRel("X", "L", "R", AttrXml("kind", "real")), "L|R|X"},
      {"rule: attribute missing", UpdRel("X", "L", "R"), "L|R|X"},
      {"rule: other class", UpdRel("X", "L", "R", AttrXml("kind", "phantom"), "Part Document"), "L|R|X"},
      {"key of an object read as a relation", UpdRel("L", "L", "R"), "L|R"},
      {"same key twice: the last element wins", UpdObj("A", "Component") + UpdObj("A", "Assembly"), "L|R|A"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    // The rows reuse the keys A and X, so each starts from an emptied container. Otherwise a node
    // left by an earlier row would be replaced instead of newly read.
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    const std::string Before = Snapshot();
    CATListValCATBaseUnknown_var Objects, Relations;
    const HRESULT hr = Update(Base + r.element, TRUE, &Objects, &Relations);
    if (std::string(r.expected) == "fail") {
      EXPECT_TRUE(FAILED(hr));
      // The snapshot was taken on the emptied container, so this also proves that the well-formed
      // L and R of the same response were not merged.
      EXPECT_EQ(Before, Snapshot());
      continue;
    }
    ASSERT_EQ("ok", Outcome(hr));
    std::string Read = Keys(Objects);
    // The separator is added only when relations were read, so a skipped relation gives "L|R" and
    // not "L|R|".
    if (Relations.Size() > 0) Read += "|" + Keys(Relations);
    EXPECT_EQ(r.expected, Read);
    CheckInvariants(r.name);
  }
  // The last element of a key wins, and a base class only admits the
  // element: it keeps its own class.
  ASSERT_EQ(S_OK, m_spCont->Cleanup());
  ASSERT_EQ(S_OK, Update(UpdObj("A", "Component") + UpdObj("A", "Assembly") +
                         UpdObj("G", "Gadget", KdnInfoXml({{"KdnRelevantBaseClass", "Component"}}))));
  CATUnicodeString usClass;
  ASSERT_EQ(S_OK, Registered("A")->GetClassName(&usClass));
  EXPECT_EQ("Assembly", std::string(usClass.ConvertToChar()));
  ASSERT_EQ(S_OK, KDNIPdmNode_var(Registered("G"))->GetStringAttributeValue("itemtype", &usClass));
  EXPECT_EQ("Gadget", std::string(usClass.ConvertToChar()));
}

// The ignore rule takes effect only as relation class, attribute and value,
// all three given; any other shape of the setting ignores nothing.
TEST_F(PdmNodeContUpdateTest, OnlyAWholeIgnoreRuleIgnoresRelations) {
  // Relation X always has the class, attribute and value of the first rule, so only the shape of
  // the setting decides. The other rows have two parts, four parts, or one empty part in each of
  // the three positions, and X is read in all of them.
  struct Row {
    const char* rule;
    const char* expected;  // relations read
  } Rows[] = {
      {"Part BOM|kind|phantom", ""},
      {"Part BOM|kind", "X"},
      {"Part BOM|kind|phantom|more", "X"},
      {"Part BOM||phantom", "X"},
      {"|kind|phantom", "X"},
      {"Part BOM|kind|", "X"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.rule);
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml(
        std::string("<settings><setting name=\"Expand-IgnoreRelation\" value=\"") + r.rule + "\"/></settings>"))));
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    CATListValCATBaseUnknown_var Objects, Relations;
    ASSERT_EQ("ok", Outcome(Update(UpdObj("L") + UpdObj("R") + UpdRel("X", "L", "R", AttrXml("kind", "phantom")), TRUE,
                                   &Objects, &Relations)));
    EXPECT_EQ(r.expected, Keys(Relations));
  }
}

// ---- the replacement matrix ----

TEST_F(PdmNodeContUpdateTest, ReplacementMatrix) {
  // Eight cases: special handling off and on, registering or only reading, and a key that is
  // already registered or new.
  for (bool bSpecial : {false, true}) {
    for (CATBoolean bRegister : {(CATBoolean)TRUE, (CATBoolean)FALSE}) {
      for (bool bKnown : {false, true}) {
        const std::string Case = std::string(bSpecial ? "special" : "default") + (bRegister ? " register" : " no-register") +
                                 (bKnown ? " key known" : " key new");
        SCOPED_TRACE(Case);
        // The schema comes first, so both the first and the second merge run under the same
        // handling.
        Special(bSpecial);
        ASSERT_EQ(S_OK, m_spCont->Cleanup());
        // P names a generation it superseded; the server sends that only once.
        ASSERT_EQ(S_OK, Update(UpdObj("P", "Component", KdnInfoXml({{"KdnSupersedes", "OLDP"}})) + UpdObj("C1") +
                               UpdObj("C2") + UpdRel("R1", "P", "C1")));
        CheckInvariants(Case + " first merge");
        const std::string Before = Snapshot();
        // These handles keep the first generation at hand, so that the checks below can compare
        // node identity and not just keys.
        KDNIPdmNode_var spOldP = Registered("P"), spOldR1 = Registered("R1");

        const std::string Key = bKnown ? "P" : "N";
        CATListValCATBaseUnknown_var Objects, Relations;
        // The second response leaves out C2 and R1 and its KdnInfo has no KdnSupersedes. What the
        // checks find of R1 and of the mark "OLDP" must therefore come from the graph as it was
        // before.
        const std::string Second =
            UpdObj(Key, "Assembly", KdnInfoXml({{"KdnConfigId", "CFG"}})) + UpdObj("C1") + UpdRel("R2", Key, "C1");
        ASSERT_EQ("ok", Outcome(Update(Second, bRegister, &Objects, &Relations)));
        CheckInvariants(Case + " second merge");
        ASSERT_EQ(2, Objects.Size());
        // CATIA lists count from 1, and the objects are listed in response order, so this is the
        // node read for Key, ahead of C1.
        KDNIPdmNode_var spListed(Objects[1]);
        if (!bRegister) {
          // Nothing registered changes and nothing read is connected.
          EXPECT_EQ(Before, Snapshot());
          EXPECT_TRUE(!Registered("N"));
          // With special handling a known key lists the registered node itself, even when nothing
          // is registered. In the other three cases the listed node is a new one.
          EXPECT_EQ(bKnown && bSpecial, spListed == spOldP);
          EXPECT_EQ("R2", Keys(Relations));
          KDNIPdmObjNode_var spLeft;
          // The return code is dropped on purpose: the check is that R2 has no left object,
          // whatever the call reports.
          KDNErrorUtil::ForgetError(KDNIPdmRelNode_var(Relations[1])->GetLeftObject(&spLeft));
          EXPECT_TRUE(!spLeft);
          continue;
        }
        EXPECT_TRUE(Registered(Key.c_str()) == spListed);
        CATUnicodeString usClass;
        ASSERT_EQ(S_OK, Registered(Key.c_str())->GetClassName(&usClass));
        EXPECT_EQ("Assembly", std::string(usClass.ConvertToChar()));
        EXPECT_EQ("R2", Keys(Relations));
        if (bKnown) {
          // Default: a new node took P's place with its relations; special:
          // P stays and reads the new element.
          EXPECT_EQ(bSpecial, spListed == spOldP);
          EXPECT_EQ("R1|R2", kdn_model_test::RightKeys(Registered("P"), kUpdRelClass));
          // The supersession mark stays with the key when the new element's KdnInfo has none.
          CATUnicodeString usSupersedes;
          CATBoolean bExists = FALSE;
          EXPECT_EQ(S_OK, Registered("P")->GetKdnInfoAttr("KdnSupersedes", &usSupersedes, FALSE, &bExists, FALSE));
          EXPECT_EQ("OLDP", std::string(usSupersedes.ConvertToChar()));
        }
        // R1 remains the same relation node in all four registering cases. When P is replaced, the
        // relation is bound to the new node and not created again.
        EXPECT_TRUE(Registered("R1") == spOldR1);
      }
    }
  }
  Special(false);
}

// A relation that cannot be connected does not fail the update. It is counted, left out of the
// relation list and not registered, and a connected relation already registered under its key
// stays in place.
TEST_F(PdmNodeContUpdateTest, UnconnectableRelationsAreCountedAndKeepTheConnectedOne) {
  ASSERT_EQ(S_OK, Update(UpdObj("P") + UpdObj("C") + UpdRel("R1", "P", "C")));
  KDNIPdmNode_var spR1 = Registered("R1");
  CATListValCATBaseUnknown_var Objects, Relations;
  // R1 again, now naming a child that is nowhere; R2 names a relation as end.
  ASSERT_EQ("ok", Outcome(Update(UpdObj("P") + UpdRel("R1", "P", "MISSING") + UpdRel("R2", "P", "R1"), TRUE, &Objects,
                                 &Relations)));
  // R1 counts because its child MISSING does not exist, R2 because its right end R1 is a relation
  // and not an object.
  EXPECT_EQ(2, Ext()->GetLastUnconnectedRelationCount());
  EXPECT_EQ("", Keys(Relations));
  EXPECT_TRUE(Registered("R1") == spR1);
  EXPECT_TRUE(!Registered("R2"));
  CheckInvariants("after the unconnectable relations");
}

// ---- all or nothing ----

TEST_F(PdmNodeContUpdateTest, AFailingElementLeavesTheContainerAsItWas) {
  // An element with an empty key, one of those that fail the update instead of being skipped.
  const std::string Bad = "<o>" + AttrXml("id", "") + AttrXml("itemtype", "Component") + "</o>";
  ASSERT_EQ(S_OK, m_spCont->CreateDefaultRootNode());
  ASSERT_EQ(S_OK, Update(UpdObj("P") + UpdObj("C") + UpdRel("R1", "P", "C")));
  // The default root goes away with the first successful update, so the snapshots below are taken
  // without it.
  EXPECT_FALSE(Ext()->DefaultRootNodeExists());
  // Holds every kind of change a failure has to leave undone: P gets another class, R1 moves from
  // C to D, D and E are new, and E supersedes C.
  const std::string Good = UpdObj("P", "Assembly") + UpdObj("C") + UpdObj("D") + UpdRel("R1", "P", "D") +
                           UpdObj("E", "Component", KdnInfoXml({{"KdnSupersedes", "C"}}));
  // The bad element stands before, between and after good ones. In the last case it is a relation,
  // so every object of the response has already come by when the reading fails.
  const std::vector<std::pair<const char*, std::string>> Cases = {
      {"first", Bad + Good},
      {"middle", UpdObj("P", "Assembly") + UpdObj("C") + Bad + UpdObj("D") + UpdRel("R1", "P", "D")},
      {"last", Good + Bad},
      {"last relation", Good + UpdRel("X", "P", "C") + "<r>" + AttrXml("id", "") + AttrXml("itemtype", kUpdRelClass) +
                            "</r>"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.first);
    const std::string Before = Snapshot();
    CATListValCATBaseUnknown_var Objects;
    // The list starts with one entry, so a size of 1 after the failure shows that it was neither
    // cleared nor added to.
    Objects.Append(Registered("P"));
    EXPECT_TRUE(FAILED(Update(Case.second, TRUE, &Objects)));
    EXPECT_EQ(Before, Snapshot());
    EXPECT_EQ(1, Objects.Size());  // out-lists written only on success
    CATUnicodeString usClass;
    ASSERT_EQ(S_OK, Registered("P")->GetClassName(&usClass));
    EXPECT_EQ("Component", std::string(usClass.ConvertToChar()));
  }
  // The same good elements now pass, which shows that the bad element alone caused the failures
  // and that the container still takes updates after them.
  ASSERT_EQ(S_OK, Update(Good));
  CheckInvariants("after the good update");
}

// A relation whose class the schema lacks, admitted only through its relevant
// base class, cannot be bound to the schema: the whole update fails, and the
// graph stays as it was (the objects of the same response are not merged).
TEST_F(PdmNodeContUpdateTest, ARelationAdmittedOnlyThroughItsBaseClassFailsTheUpdate) {
  ASSERT_EQ(S_OK, Update(UpdObj("P") + UpdObj("C") + UpdRel("R1", "P", "C")));
  const std::string Before = Snapshot();
  CATListValCATBaseUnknown_var Objects, Relations;
  const HRESULT hr = Update(UpdObj("P", "Assembly") + UpdObj("D") +
                                UpdRel("X", "P", "D", KdnInfoXml({{"KdnRelevantBaseClass", kUpdRelClass}}), "Link") +
                                UpdRel("R2", "P", "D"),
                            TRUE, &Objects, &Relations);
  EXPECT_TRUE(FAILED(hr));
  KDNErrorUtil::ForgetError(hr);
  EXPECT_EQ(Before, Snapshot());
  EXPECT_EQ(0, Objects.Size());
  EXPECT_EQ(0, Relations.Size());
  EXPECT_TRUE(!Registered("X"));
  EXPECT_TRUE(!Registered("D"));
  // R2 is well formed and both its ends are in the response, yet P still shows only R1: one
  // relation that cannot be bound holds back the others too.
  EXPECT_EQ("R1", kdn_model_test::RightKeys(Registered("P"), kUpdRelClass));
  CATUnicodeString usClass;
  ASSERT_EQ(S_OK, Registered("P")->GetClassName(&usClass));
  EXPECT_EQ("Component", std::string(usClass.ConvertToChar()));
  CheckInvariants("after the refused update");
}

// ---- supersession ----

TEST_F(PdmNodeContUpdateTest, Supersession) {
  // Builds an object that names iOld as the generation it supersedes. All of them share one
  // KdnConfigId and part number, so the rows differ only in who supersedes whom.
  auto Sup = [](const std::string& iKey, const std::string& iOld, const std::string& iExtra = "") {
    return UpdObj(iKey, "Component",
                  KdnInfoXml({{"KdnSupersedes", iOld}, {"KdnConfigId", "CFG"}}) + AttrXml("part_number", "PN") + iExtra);
  };
  // Each row starts from T holding A through R0. In the chains A, B, C the relation ends up on C
  // whichever element comes first. The row "cycle" ends in a fourth key, so R0 lands on A2 and A,
  // B and C are retired. In the last three rows the mark names no other object, so R0 stays on A
  // and nothing is retired.
  struct Row {
    const char* name;
    std::string body;
    const char* relationsOn;  // the object that holds R0 afterwards
    const char* retired;      // keys the root listing passes over
  } Rows[] = {
      {"simple", Sup("B", "A"), "B", "A"},
      {"chain, newest first", Sup("C", "B") + Sup("B", "A"), "C", "A|B"},
      {"chain, oldest first", Sup("B", "A") + Sup("C", "B"), "C", "A|B"},
      {"cycle", Sup("B", "A") + Sup("C", "B") + Sup("A2", "C"), "A2", "A|B|C"},
      {"self", Sup("A", "A"), "A", ""},
      {"unknown key", Sup("B", "NOWHERE"), "A", ""},
      {"names a relation", Sup("B", "R0"), "A", ""},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    ASSERT_EQ(S_OK, Update(UpdObj("T", "Assembly") + UpdObj("A") + UpdRel("R0", "T", "A")));
    ASSERT_EQ("ok", Outcome(Update(r.body)));
    // The move is checked from both sides: the object lists R0 among its left relations, and below
    // R0 names that object as its right end.
    EXPECT_EQ("R0", kdn_model_test::LeftKeys(Registered(r.relationsOn), kUpdRelClass));
    KDNIPdmRelNode_var spR0(Registered("R0"));
    KDNIPdmObjNode_var spRight;
    ASSERT_EQ(S_OK, spR0->GetRightObject(&spRight));
    EXPECT_EQ(r.relationsOn, KeyOf(spRight));
    CATListValCATBaseUnknown_var Roots;
    ASSERT_EQ(S_OK, m_spCont->GetPdmRootNodes(&Roots));
    // Both texts are wrapped in bars so that only whole keys match: "|A2|" is not found in
    // "|A|B|C|", although A is retired there. An empty retired text becomes "||", which no key
    // matches.
    for (int i = 1; i <= Roots.Size(); i++)
      EXPECT_EQ(std::string::npos, ("|" + std::string(r.retired) + "|").find("|" + KeyOf(Roots[i]) + "|"))
          << KeyOf(Roots[i]) << " is a retired generation";
    CheckInvariants(r.name);
  }
  // A cycle within one document: broken at the edge that closes it.
  ASSERT_EQ(S_OK, m_spCont->Cleanup());
  ASSERT_EQ(S_OK, Update(Sup("X", "Y") + Sup("Y", "X")));
  // The sum is 1 when exactly one of the two is retired. Which one it is stays open here.
  EXPECT_EQ(1, Ext()->IsRetiredGeneration("X") + Ext()->IsRetiredGeneration("Y"));
}

// The root listing passes over a retired generation, which has no left
// relation left, and keeps every other root, in the container's order.
TEST_F(PdmNodeContUpdateTest, RootListingPassesOverRetiredGenerationsOnly) {
  const std::string Info = KdnInfoXml({{"KdnSupersedes", "A"}, {"KdnConfigId", "CFG"}});
  // A is below T through R0, so the first listing has only T and F.
  ASSERT_EQ(S_OK, Update(UpdObj("T", "Assembly") + UpdObj("A") + UpdObj("F") + UpdRel("R0", "T", "A")));
  CATListValCATBaseUnknown_var Roots;
  ASSERT_EQ(S_OK, m_spCont->GetPdmRootNodes(&Roots));
  EXPECT_EQ("T|F", Keys(Roots));
  ASSERT_EQ(S_OK, Update(UpdObj("B", "Component", Info) + UpdObj("G")));
  ASSERT_TRUE(Ext()->IsRetiredGeneration("A"));
  EXPECT_EQ("", kdn_model_test::LeftKeys(Registered("A"), kUpdRelClass));
  ASSERT_EQ(S_OK, m_spCont->GetPdmRootNodes(&Roots));
  // B has taken over R0 but is still a root, because that relation is from the earlier update and
  // so older than B. G comes before B although the response names B first: the listing follows the
  // container, not the response.
  EXPECT_EQ("T|F|G|B", Keys(Roots));
}

// Of given nodes the roots are those the root listing lists, in the order
// given and each once: no retired generation, no object below a relation as
// new as itself, no relation, no node the container no longer holds.
TEST_F(PdmNodeContUpdateTest, RootsAmongGivenNodesAreThoseTheRootListingLists) {
  const std::string Info = KdnInfoXml({{"KdnSupersedes", "A"}, {"KdnConfigId", "CFG"}});
  ASSERT_EQ(S_OK, Update(UpdObj("T", "Assembly") + UpdObj("A") + UpdObj("C") + UpdObj("F") + UpdRel("R0", "T", "A") +
                         UpdRel("R1", "T", "C")));
  const CATBaseUnknown_var spOldA(Registered("A"));
  ASSERT_EQ(S_OK, Update(UpdObj("B", "Component", Info) + UpdObj("G")));
  ASSERT_TRUE(Ext()->IsRetiredGeneration("A"));
  CATListValCATBaseUnknown_var All, Roots;
  ASSERT_EQ(S_OK, m_spCont->GetPdmRootNodes(&All));
  EXPECT_EQ("T|F|G|B", Keys(All));
  // Of the seven entries A is retired, R0 is a relation, C is below R1 from the same update, and
  // the second G is a repeat. That leaves G, B and T in the order given here, not in that of the
  // full listing.
  CATListValCATBaseUnknown_var Given =
      kdn_test::ObjectList({Registered("G"), spOldA, Registered("R0"), Registered("C"), Registered("B"),
                            Registered("T"), Registered("G")});
  ASSERT_EQ(S_OK, m_spCont->GetPdmRootNodesAmong(Given, &Roots));
  EXPECT_EQ("G|B|T", Keys(Roots));
  // A node taken out of the container is no longer filed here.
  KDNIPdmNode_var spF(Registered("F"));
  ASSERT_EQ(S_OK, m_spCont->RemoveNodeFromPdmGraph(&spF, FALSE, FALSE, FALSE, nullptr));
  ASSERT_EQ(S_OK, m_spCont->GetPdmRootNodesAmong(kdn_test::ObjectList({spF, Registered("T")}), &Roots));
  EXPECT_EQ("T", Keys(Roots));
  // Without a list to write to, the call has to report a failure.
  EXPECT_NE("ok", Outcome(m_spCont->GetPdmRootNodesAmong(Given, nullptr)));
}

// ---- after a logout ----

TEST_F(PdmNodeContUpdateTest, ReLoginAfterLogoutUpdatesTheGraph) {
  ASSERT_EQ(S_OK, m_spCont->CreateDefaultRootNode());
  ASSERT_EQ(S_OK, Update(UpdObj("P") + UpdObj("C") + UpdRel("R1", "P", "C")));
  ASSERT_EQ(S_OK, m_spCont->Cleanup());
  // Cleanup stands for the logout. The count shows that no node outlives it, not merely that none
  // is registered.
  EXPECT_EQ(0, LiveNodes());
  // The document initialisation of the new session makes its default root.
  ASSERT_EQ(S_OK, m_spCont->CreateDefaultRootNode());
  // A second Cleanup takes away the new default root as well, so the update below meets an emptied
  // container without one. The same response as before must then be read and connected as if for
  // the first time.
  ASSERT_EQ(S_OK, m_spCont->Cleanup());
  CATListValCATBaseUnknown_var Objects, Relations;
  ASSERT_EQ("ok", Outcome(Update(UpdObj("P") + UpdObj("C") + UpdRel("R1", "P", "C"), TRUE, &Objects, &Relations)));
  EXPECT_EQ("P|C", Keys(Objects));
  EXPECT_EQ("R1", Keys(Relations));
  EXPECT_TRUE(!!Registered("R1"));
  CheckInvariants("after the re-login");
}

// ---- the other forms ----

TEST_F(PdmNodeContUpdateTest, DocumentFormsRefreshAndStamp) {
  ASSERT_EQ(S_OK, m_spCont->CreateDefaultRootNode());
  // Nothing to read still takes the default root away.
  EXPECT_EQ(S_OK, m_spCont->UpdatePdmGraph(CATIDOMDocument_var(), nullptr, nullptr, "function", FALSE, TRUE));
  EXPECT_TRUE(!Registered("DEFAULT_ROOT_NODE"));
  // The string form takes a file path. An empty path counts as nothing to read and succeeds, like
  // the null document above, while a path to a file that does not exist fails.
  EXPECT_EQ(S_OK, m_spCont->UpdatePdmGraph(CATUnicodeString(), nullptr, nullptr, "function", FALSE, TRUE));
  EXPECT_TRUE(FAILED(m_spCont->UpdatePdmGraph(CATUnicodeString("/nonexistent/response.xml"), nullptr, nullptr,
                                              "function", FALSE, TRUE)));

  CATIDOMDocument_var spDoc = kdn_test::ParseDocument(UpdResponse(UpdObj("P")).c_str());
  ASSERT_EQ(S_OK, m_spCont->UpdatePdmGraph(spDoc, nullptr, nullptr, "function", FALSE, TRUE));
  KDNIPdmNode_var spKept = Registered("P");
  // A node read by an update carries the action index current at that time.
  EXPECT_EQ(KDNGlobVarsUtil::GetCurrentActionIndex(), spKept->GetActionIndex());
  // Under default handling this puts a new node in P's place, so spKept now refers to the
  // superseded one. Special handling would keep the node, and the inequality below would not hold.
  ASSERT_EQ(S_OK, Update(UpdObj("P", "Assembly")));
  KDNIPdmNode_var spRefreshed = spKept;
  // The handle passed in is exchanged for the node now registered under the same key. The copy in
  // spKept is not touched, which lets the two be compared.
  ASSERT_EQ(S_OK, m_spCont->RefreshPdmNode(&spRefreshed));
  EXPECT_FALSE(spRefreshed == spKept);
  EXPECT_TRUE(spRefreshed == Registered("P"));
  KDNIPdmNode_var spFree(AddObject("FREE", "Component", "", FALSE));
  // FREE has no registered node to be exchanged for, so the refresh fails, as it does for a null
  // pointer.
  EXPECT_TRUE(FAILED(m_spCont->RefreshPdmNode(&spFree)));
  EXPECT_TRUE(FAILED(m_spCont->RefreshPdmNode(nullptr)));
  // A list element missing or doubled fails before anything changes.
  const std::string Before = Snapshot();
  CATIDOMElement_var spRoot = kdn_test::ParseRoot("<response><function/><function/></response>");
  EXPECT_TRUE(FAILED(m_spCont->UpdatePdmGraph(spRoot, nullptr, nullptr, "function", FALSE, TRUE)));
  EXPECT_EQ(Before, Snapshot());
}

}  // namespace
