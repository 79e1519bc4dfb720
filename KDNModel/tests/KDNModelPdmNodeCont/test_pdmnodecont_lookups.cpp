// The PDM node container: node creation and registration, the default root
// node, the look-ups by key, class, attribute value and part number, the
// root and relation listings and the newest-action filter.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "../../KDNModelPdmNodeCont.m/LocalInterfaces/KDNEPdmNodeContOnPdmNodeCont.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNModelTestSupport.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmNodeContTestFixture.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNTraceUtil.h"

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::Join;
using kdn_model_pdm_test::KdnInfoXml;
using kdn_model_pdm_test::Stamp;
using kdn_model_test::KeyOf;
using kdn_model_test::Keys;
using kdn_test::Outcome;

namespace {

class PdmNodeContLookupTest : public PdmNodeContTest {};

TEST_F(PdmNodeContLookupTest, RegistrationAndKeyLookup) {
  CATBaseUnknown_var spFree = AddObject("FREE", "Component", "", FALSE);
  CATBaseUnknown_var spFirst = AddObject("P1", "Component");

  // An unregistered node knows the container but no look-up finds it.
  KDNIPdmNodeCont_var spContOfFree;
  ASSERT_EQ(S_OK, KDNIPdmNode_var(spFree)->GetPdmNodeContainer(&spContOfFree));
  EXPECT_TRUE(spContOfFree == m_spCont);
  EXPECT_TRUE(!Registered("FREE"));
  CATListValCATBaseUnknown_var All;
  ASSERT_EQ(S_OK, m_spCont->GetAllPdmNodes(&All));
  EXPECT_EQ("P1", Keys(All));

  // Keys are compared exactly; a miss is a success with the flag false.
  KDNIPdmNode_var spIPdmNode = KDNIPdmNode_var(spFirst);
  CATBoolean bFound = TRUE;
  EXPECT_EQ("ok", Outcome(m_spCont->GetPdmNodeByKey("p1", &spIPdmNode, &bFound)));
  EXPECT_FALSE(bFound);
  EXPECT_TRUE(!spIPdmNode);
  EXPECT_NE("ok", Outcome(m_spCont->GetPdmNodeByKey("P1", &spIPdmNode, nullptr)));
  EXPECT_NE("ok", Outcome(m_spCont->GetPdmNodeByKey("P1", nullptr, &bFound)));

  // A second registration under the key replaces the first; the first lives
  // on while it is held.
  CATBaseUnknown_var spSecond = AddObject("P1", "Assembly");
  EXPECT_TRUE(Registered("P1") == spSecond);
  EXPECT_EQ(1, m_spCont->GetAllPdmNodes(&All) == S_OK ? All.Size() : -1);
  EXPECT_EQ("P1", KeyOf(spFirst));
}

TEST_F(PdmNodeContLookupTest, ClassAndAttributeLookups) {
  CATBaseUnknown_var spA = AddObject("A", "Component", AttrXml("name", "bolt"));
  CATBaseUnknown_var spB = AddObject("B", "Component", AttrXml("name", "nut"));
  CATBaseUnknown_var spC = AddObject("C", "Component", AttrXml("name", "bolt"));
  CATBaseUnknown_var spD = AddObject("D", "Assembly", AttrXml("name", "bolt"));
  Stamp({spA, spB, spD}, 3);
  Stamp({spC}, 5);

  struct Row {
    std::vector<std::string> classes, names, values;
    const char* expected;  // keys, or "fail" / "assert"
  } Rows[] = {
      {{"Component"}, {}, {}, "A|B|C"},
      {{"Component", "Assembly"}, {"name"}, {"bolt"}, "A|C|D"},
      {{"Component"}, {"name"}, {"BOLT"}, ""},
      {{"Component"}, {"undefined"}, {"bolt"}, ""},
      {{}, {}, {}, ""},
      {{"Component"}, {"name"}, {}, "assert"},
  };
  for (const Row& r : Rows) {
    CATListValCATBaseUnknown_var Found;
    Found.Append(spA);  // emptied on success, kept on a failed check
    const HRESULT hr = m_spCont->GetPdmNodes(kdn_test::ListOf(r.classes), kdn_test::ListOf(r.names),
                                             kdn_test::ListOf(r.values), &Found);
    if (std::string(r.expected) == "assert") {
      EXPECT_EQ(0, Outcome(hr).rfind(kdn_test::kAssertionFailed, 0)) << Outcome(hr);
      EXPECT_EQ("A", Keys(Found));
      continue;
    }
    EXPECT_EQ("ok", Outcome(hr));
    EXPECT_EQ(r.expected, Keys(Found)) << kdn_test::Join(kdn_test::ListOf(r.classes));
  }

  // The string form with an empty attribute name ignores the value.
  CATListValCATBaseUnknown_var Found;
  ASSERT_EQ(S_OK, m_spCont->GetPdmNodes("Component", "", "whatever", &Found));
  EXPECT_EQ("A|B|C", Keys(Found));

  // One node: the newest of several, the first of equally new ones; a miss
  // leaves the caller's handle alone and raises no error.
  KDNIPdmNode_var spIPdmNode;
  ASSERT_EQ(S_OK, m_spCont->GetPdmNode("Component", "name", "bolt", &spIPdmNode));
  EXPECT_EQ("C", KeyOf(spIPdmNode));
  Stamp({spC}, 3);
  ASSERT_EQ(S_OK, m_spCont->GetPdmNode("Component", "name", "bolt", &spIPdmNode));
  EXPECT_EQ("A", KeyOf(spIPdmNode));
  EXPECT_EQ("fail", Outcome(m_spCont->GetPdmNode("Component", "name", "washer", &spIPdmNode)));
  EXPECT_EQ("A", KeyOf(spIPdmNode));
}

// Attribute values are compared as the user sees them: with the schema's
// display of data-source values on, a stored value matches its display text
// and no longer the stored text.
TEST_F(PdmNodeContLookupTest, AttributeValuesAreComparedAsShown) {
  kdn_test::EnvGuard Env;
  Env.Set("CATMsgCatalogPath", kdn_test::SchemaFixtureDir() + ":" + kdn_test::SourceDir() + "/resources/msgcatalog");
  CATMsgCatalog::ResetCache();
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml(
      "<showDataSourceNlsValues value=\"true\"/>"
      "<dataSource name=\"Finishes\" type=\"ValueList\"><value name=\"blank\" displayName=\"K_Blank\"/></dataSource>"
      "<attribute name=\"finish\" displayName=\"Finish\" dataSource=\"Finishes\"/>"))));
  AddObject("F1", "Component", AttrXml("finish", "blank"));
  AddObject("F2", "Component", AttrXml("finish", "other"));

  struct Row {
    const char* value;
    const char* expected;
  } Rows[] = {
      {"Blank (unbehandelt)", "F1"},
      {"blank", ""},
      {"other", "F2"},  // a value without display text is shown as stored
  };
  for (const Row& r : Rows) {
    CATListValCATBaseUnknown_var Found;
    ASSERT_EQ(S_OK, m_spCont->GetPdmNodes("Component", "finish", r.value, &Found));
    EXPECT_EQ(r.expected, Keys(Found)) << r.value;
  }
  Env.Restore();
  CATMsgCatalog::ResetCache();
}

TEST_F(PdmNodeContLookupTest, PartByPartNumber) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"catiaPartNumberAttribute", "item_number"}}));
  AddObject("A1", "Assembly", AttrXml("item_number", "100"));
  AddObject("C1", "Component", AttrXml("item_number", "200"));
  AddObject("C2", "Component", AttrXml("item_number", "300"));
  AddObject("C3", "Component", AttrXml("item_number", "300"));
  AddObject("D1", "Document", AttrXml("item_number", "200"));

  struct Row {
    const char* number;
    const char* cls;
    const char* expected;  // key, "fail" (no error) or "error"
  } Rows[] = {
      {"100", "", "A1"},      // every part class of the schema
      {"200", "", "C1"},      // the document is no part class
      {"200", "Document", "D1"},
      {"300", "", "fail"},    // two matches: no part
      {"999", "", "fail"},
      {"", "", "error"},
  };
  for (const Row& r : Rows) {
    KDNIPdmNode_var spIPdmNode;
    const HRESULT hr = m_spCont->GetPdmPartByPartNumber(r.number, &spIPdmNode, r.cls);
    const std::string expected = r.expected;
    if (expected == "fail" || expected == "error") {
      if (expected == "fail") EXPECT_EQ("fail", Outcome(hr)) << r.number;
      else EXPECT_EQ(0, Outcome(hr).rfind(kdn_test::kAssertionFailed, 0)) << Outcome(hr);
      EXPECT_TRUE(!spIPdmNode);
    } else {
      EXPECT_EQ("ok", Outcome(hr)) << r.number;
      EXPECT_EQ(expected, KeyOf(spIPdmNode));
    }
  }
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

TEST_F(PdmNodeContLookupTest, DefaultRootRootsAndRelations) {
  ASSERT_EQ(S_OK, m_spCont->CreateDefaultRootNode());
  CATListValCATBaseUnknown_var Roots, All, Relations, Found;
  ASSERT_EQ(S_OK, m_spCont->GetPdmRootNodes(&Roots));
  EXPECT_EQ("DEFAULT_ROOT_NODE", Keys(Roots));
  ASSERT_EQ(S_OK, m_spCont->GetPdmNodes("DEFAULT_ROOT_NODE", "", "", &Found));
  EXPECT_EQ("DEFAULT_ROOT_NODE", Keys(Found));
  ASSERT_EQ(S_OK, m_spCont->GetAllRelationNodes(&Relations));
  EXPECT_EQ("", Keys(Relations));

  // P -R1-> C: C is no root while its left relation is as new as C; an old
  // left relation does not count. Relation nodes are never roots.
  CATBaseUnknown_var spP = AddObject("P", "Assembly");
  CATBaseUnknown_var spR = AddRelation("R1", "Part BOM");
  CATBaseUnknown_var spC = AddObject("C", "Component");
  Join(spP, spR, spC);
  Stamp({spP, spR, spC}, 4);
  ASSERT_EQ(S_OK, m_spCont->GetPdmRootNodes(&Roots));
  EXPECT_EQ("DEFAULT_ROOT_NODE|P", Keys(Roots));
  for (int i = 1; i <= Roots.Size(); i++) EXPECT_TRUE(!!KDNIPdmObjNode_var(Roots[i]));
  Stamp({spC}, 6);
  ASSERT_EQ(S_OK, m_spCont->GetPdmRootNodes(&Roots));
  EXPECT_EQ("DEFAULT_ROOT_NODE|P|C", Keys(Roots));
  ASSERT_EQ(S_OK, m_spCont->GetAllRelationNodes(&Relations));
  EXPECT_EQ("R1", Keys(Relations));
  ASSERT_EQ(S_OK, m_spCont->GetAllPdmNodes(&All));
  EXPECT_EQ("DEFAULT_ROOT_NODE|P|R1|C", Keys(All));
  EXPECT_NE("ok", Outcome(m_spCont->GetAllPdmNodes(nullptr)));

  // The trace dump of the session's container lists the same nodes in the
  // same order, each with its attributes.
  std::ostringstream Trace;
  std::streambuf* pOld = std::cout.rdbuf(Trace.rdbuf());
  setenv("KDN_DEBUG", "ON", 1);
  KDNDebugUtil::ResetTraceStateForTests();
  const std::string DumpOutcome = Outcome(KDNTraceUtil::PrintAllPdmNodes());
  unsetenv("KDN_DEBUG");
  KDNDebugUtil::ResetTraceStateForTests();
  std::cout.rdbuf(pOld);
  EXPECT_EQ("ok", DumpOutcome);
  std::vector<std::string> Dumped;
  for (size_t Pos = Trace.str().find(". PDM Node:\nKey:"); Pos != std::string::npos;
       Pos = Trace.str().find(". PDM Node:\nKey:", Pos + 1)) {
    const size_t Start = Pos + std::string(". PDM Node:\nKey:").size();
    Dumped.push_back(Trace.str().substr(Start, Trace.str().find('\n', Start) - Start));
  }
  EXPECT_EQ((std::vector<std::string>{"DEFAULT_ROOT_NODE", "P", "R1", "C"}), Dumped) << Trace.str();
}

TEST_F(PdmNodeContLookupTest, NewestActionFilter) {
  CATBaseUnknown_var sp5 = AddObject("N5", "Component");
  CATBaseUnknown_var sp7a = AddObject("N7a", "Component");
  CATBaseUnknown_var sp7b = AddObject("N7b", "Component");
  CATBaseUnknown_var sp3 = AddObject("N3", "Component");
  Stamp({sp5}, 5);
  Stamp({sp7a, sp7b}, 7);
  Stamp({sp3}, 3);
  CATListValCATBaseUnknown_var Nodes = kdn_test::ObjectList({sp5, sp7a, sp3, sp7b, sp7a});
  ASSERT_EQ(S_OK, KDNPdmGraphUtil::FilterForNewestActionIndex(&Nodes));
  EXPECT_EQ("N7a|N7b|N7a", Keys(Nodes));

  // Never stamped: all stay. Empty: stays empty.
  CATBaseUnknown_var spZero = AddObject("Z1", "Component"), spZero2 = AddObject("Z2", "Component");
  Nodes = kdn_test::ObjectList({spZero, spZero2});
  ASSERT_EQ(S_OK, KDNPdmGraphUtil::FilterForNewestActionIndex(&Nodes));
  EXPECT_EQ("Z1|Z2", Keys(Nodes));
  Nodes.RemoveAll();
  ASSERT_EQ(S_OK, KDNPdmGraphUtil::FilterForNewestActionIndex(&Nodes));
  EXPECT_EQ(0, Nodes.Size());

  // An element that is no PDM node: the list stays as it was.
  CATBaseUnknown_var spPlain = kdn_model_test::MakeKeyedNode("KDNNode", "PLAIN");
  Nodes = kdn_test::ObjectList({sp5, spPlain, sp7a});
  EXPECT_NE("ok", Outcome(KDNPdmGraphUtil::FilterForNewestActionIndex(&Nodes)));
  EXPECT_EQ("N5|PLAIN|N7a", Keys(Nodes));
}

TEST_F(PdmNodeContLookupTest, ReleasingTheContainerFreesALinkedGraph) {
  {
    CATBaseUnknown_var spP = AddObject("P", "Assembly");
    CATBaseUnknown_var spR = AddRelation("R1", "Part BOM");
    CATBaseUnknown_var spC = AddObject("C", "Component");
    Join(spP, spR, spC);
    ASSERT_EQ(S_OK, m_spCont->CreateDefaultRootNode());
  }
  EXPECT_EQ(4, LiveNodes());
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
  m_spCont = NULL_var;
  EXPECT_EQ(0, LiveNodes());
  EXPECT_EQ(0, CATGetLiveComponents("KDNPdmNodeCont"));
}

// The generations of a node are the registered nodes of its configuration
// id; a node without one is its only generation, registered or not.
TEST_F(PdmNodeContLookupTest, GenerationsByConfigurationId) {
  CATBaseUnknown_var spA1 = AddObject("A1", "Component", KdnInfoXml({{"KdnConfigId", "CFG"}}));
  CATBaseUnknown_var spA2 = AddObject("A2", "Assembly", KdnInfoXml({{"KdnConfigId", "CFG"}}));
  AddObject("B", "Component", KdnInfoXml({{"KdnConfigId", "OTHER"}}));
  AddObject("E", "Component", KdnInfoXml({{"KdnConfigId", ""}}));
  CATBaseUnknown_var spFreeA = AddObject("FREE_A", "Component", KdnInfoXml({{"KdnConfigId", "CFG"}}), FALSE);
  CATBaseUnknown_var spPlain = AddObject("PLAIN", "Component");
  CATBaseUnknown_var spFreePlain = AddObject("FREE_PLAIN", "Component", "", FALSE);
  CATBaseUnknown_var spEmpty = AddObject("FREE_EMPTY", "Component", KdnInfoXml({{"KdnConfigId", ""}}), FALSE);
  KDNEPdmNodeContOnPdmNodeCont* pExt =
      dynamic_cast<KDNEPdmNodeContOnPdmNodeCont*>(static_cast<KDNIPdmNodeCont*>(m_spCont));
  ASSERT_NE(nullptr, pExt);
  struct Row {
    const char* what;
    CATBaseUnknown_var spNode;
    const char* generations;
  } Rows[] = {
      {"a registered node with an id", spA1, "A1|A2"},
      {"an unregistered node with an id", spFreeA, "A1|A2"},
      {"a registered node without an id", spPlain, "PLAIN"},
      {"an unregistered node without an id", spFreePlain, "FREE_PLAIN"},
      {"an unregistered node with an empty id", spEmpty, "FREE_EMPTY"},
  };
  for (const Row& r : Rows) {
    CATListValCATBaseUnknown_var Generations = kdn_test::ObjectList({spPlain});
    ASSERT_EQ("ok", Outcome(pExt->GetAllGenerationsOfPdmNode(KDNIPdmNode_var(r.spNode), &Generations))) << r.what;
    std::vector<std::string> Sorted;
    for (int i = 1; i <= Generations.Size(); i++) Sorted.push_back(KeyOf(Generations[i]));
    std::sort(Sorted.begin(), Sorted.end());
    std::string Got;
    for (const std::string& Key : Sorted) Got += (Got.empty() ? "" : "|") + Key;
    EXPECT_EQ(r.generations, Got) << r.what;
  }
  EXPECT_NE("ok", Outcome(pExt->GetAllGenerationsOfPdmNode(KDNIPdmNode_var(spA1), nullptr)));
}

}  // namespace
