// The generic context store (through each role interface and KDNICtx), the
// creation of contexts, their numbers and the process state they change.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CATMetaClass.h"
#include "KDNICtx.h"
#include "KDNIInfoNode.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNModelContextTestFixture.h"
#include "KDNTraceTestSupport.h"

using kdn_test::Narrow;
using kdn_test::Outcome;

CATImplementClass(KDNCtxTestPdmNode, Implementation, KDNModelFakePdmNode, CATNull);

namespace {

// One kind of attribute of the store: how to write a tagged value under a
// name and how to read the tag back ("<null>" for an empty handle, else the
// outcome of a failed read).
template <class Itf>
struct CtxAttrKind {
  const char* m_Name;
  std::function<HRESULT(Itf*, const char*, const char*)> m_Set;
  std::function<std::string(Itf*, const char*)> m_Get;
  std::string m_MissingRead;    // reading a name never written
  std::string m_EmptyNameWrite;  // writing under the empty name
};

CATBaseUnknown_var CtxTagged(const char* iTag) { return kdn_model_test::MakeKeyedNode("KDNNode", iTag); }

std::string CtxTagOf(const CATBaseUnknown_var& spObject) {
  return spObject ? kdn_model_test::KeyOf(spObject) : std::string("<null>");
}

KDNIInfoNode_var CtxInfoNode(const char* iTag) {
  KDNIInfoNode_var spNode(kdn_model_test::MakeNode("KDNInfoNode"));
  if (spNode) spNode->SetAttr("tag", iTag, 0);
  return spNode;
}

std::string CtxInfoTag(const CATBaseUnknown_var& spObject) {
  KDNIInfoNode_var spNode(spObject);
  if (!spNode) return "<null>";
  CATUnicodeString usTag;
  return SUCCEEDED(spNode->GetAttr("tag", &usTag, 0)) ? Narrow(usTag) : "<no tag>";
}

template <class Itf>
std::vector<CtxAttrKind<Itf>> CtxAttrKinds() {
  const std::string kGetValueFailed = "HResultFailedERR_1001 KDNHtUtil::GetValue";
  return {
      {"string", [](Itf* c, const char* n, const char* t) { return c->SetAttr(n, CATUnicodeString(t)); },
       [](Itf* c, const char* n) {
         CATUnicodeString usValue = "untouched";
         HRESULT hr = c->GetAttr(n, &usValue);
         return SUCCEEDED(hr) ? Narrow(usValue) : Outcome(hr) + " [" + Narrow(usValue) + "]";
       },
       kGetValueFailed + " []", kdn_test::kAssertionFailed},
      {"object", [](Itf* c, const char* n, const char* t) { return c->SetAttr(n, CtxTagged(t)); },
       [](Itf* c, const char* n) {
         CATBaseUnknown_var spValue = CtxTagged("untouched");
         HRESULT hr = c->GetAttr(n, &spValue);
         return SUCCEEDED(hr) ? CtxTagOf(spValue) : Outcome(hr);
       },
       "<null>", kdn_test::kAssertionFailed},
      {"object list",
       [](Itf* c, const char* n, const char* t) {
         return c->SetAttr(n, kdn_test::ObjectList({CtxTagged(t), CtxTagged("second")}));
       },
       [](Itf* c, const char* n) {
         CATListValCATBaseUnknown_var Values = kdn_test::ObjectList({CtxTagged("untouched")});
         HRESULT hr = c->GetAttr(n, &Values);
         return SUCCEEDED(hr) ? kdn_model_test::Keys(Values)
                              : Outcome(hr) + " [" + kdn_model_test::Keys(Values) + "]";
       },
       "HResultFailedERR_1001 KDNHashTableUtil::Find []", "ok"},
      {"object set", [](Itf* c, const char* n, const char* t) { return c->SetAttr(n, "k", CtxTagged(t)); },
       [](Itf* c, const char* n) {
         CATBaseUnknown_var spValue = CtxTagged("untouched");
         HRESULT hr = c->GetAttr(n, "k", &spValue);
         return SUCCEEDED(hr) ? CtxTagOf(spValue) : Outcome(hr) + " [" + CtxTagOf(spValue) + "]";
       },
       kGetValueFailed + " [<null>]", kdn_test::kAssertionFailed},
      {"string set", [](Itf* c, const char* n, const char* t) { return c->SetNvAttr(n, "k", t); },
       [](Itf* c, const char* n) {
         CATUnicodeString usValue = "untouched";
         HRESULT hr = c->GetNvAttr(n, "k", &usValue);
         return SUCCEEDED(hr) ? Narrow(usValue) : Outcome(hr) + " [" + Narrow(usValue) + "]";
       },
       kGetValueFailed + " []", kdn_test::kAssertionFailed},
      {"node", [](Itf* c, const char* n, const char* t) { return c->SetNodeAttr(n, CtxInfoNode(t)); },
       [](Itf* c, const char* n) {
         CATBaseUnknown_var spValue;
         HRESULT hr = c->GetNodeAttr(n, &spValue);
         return SUCCEEDED(hr) ? CtxInfoTag(spValue) : Outcome(hr);
       },
       kGetValueFailed, kdn_test::kAssertionFailed},
  };
}

// Runs the table through one interface of one context.
template <class Itf>
void CtxRunAttrKinds(const char* iRole, Itf* pCtx) {
  for (const CtxAttrKind<Itf>& Kind : CtxAttrKinds<Itf>()) {
    SCOPED_TRACE(std::string(iRole) + " / " + Kind.m_Name);
    EXPECT_EQ(Kind.m_Get(pCtx, "never"), Kind.m_MissingRead);
    EXPECT_EQ(Outcome(Kind.m_Set(pCtx, "A", "first")), "ok");
    EXPECT_EQ(Outcome(Kind.m_Set(pCtx, "A", "second")), "ok");
    EXPECT_EQ(Kind.m_Get(pCtx, "A").substr(0, 6), "second");
    EXPECT_NE(Kind.m_Get(pCtx, "a").substr(0, 6), "second") << "names compare with case";
    EXPECT_EQ(Outcome(Kind.m_Set(pCtx, "", "empty")).rfind(Kind.m_EmptyNameWrite, 0), 0u);
  }
  // Every kind keeps its own value under the same name.
  std::string Values;
  for (const CtxAttrKind<Itf>& Kind : CtxAttrKinds<Itf>()) Values += Kind.m_Get(pCtx, "A").substr(0, 6) + ",";
  EXPECT_EQ(Values, "second,second,second,second,second,second,") << iRole;
}

KDNICtx_var CtxGeneric() {
  KDNICtx* p = nullptr;
  EXPECT_EQ(::CATInstantiateComponent("KDNContext", IID_KDNICtx, (void**)&p), S_OK);
  KDNICtx_var sp(p);
  if (p) p->Release();
  return sp;
}

}  // namespace

TEST_F(KDNContextTest, EachAttributeKindWritesReplacesAndMissesAsItShould) {
  KDNILoadCtx_var spLoad = LoadCtx();
  KDNIPdmUpdCtx_var spUpd = UpdCtx();
  KDNICtx_var spGeneric = CtxGeneric();
  ASSERT_TRUE(spLoad && spUpd && spGeneric);
  CtxRunAttrKinds<KDNILoadCtx>("load", spLoad);
  CtxRunAttrKinds<KDNIPdmUpdCtx>("update", spUpd);
  CtxRunAttrKinds<KDNICtx>("generic", spGeneric);
}

TEST_F(KDNContextTest, ProbesAnswerWithoutErrorsAndStoredValuesAreCopies) {
  KDNILoadCtx_var spCtx = LoadCtx();
  ASSERT_TRUE(!!spCtx);
  CATBoolean bFound = TRUE;
  EXPECT_EQ(Narrow(spCtx->GetAttrVal("never", &bFound)), "");
  EXPECT_EQ(bFound, FALSE);
  ASSERT_EQ(spCtx->SetAttr("empty", CATUnicodeString("")), S_OK);
  EXPECT_EQ(Narrow(spCtx->GetAttrVal("empty", &bFound)), "");
  EXPECT_EQ(bFound, TRUE) << "an empty value is a value";
  EXPECT_EQ(Narrow(spCtx->GetAttrVal("", &bFound)), "");
  EXPECT_EQ(bFound, FALSE);

  // Name-value sets: x, y, then z replaces x.
  EXPECT_EQ(spCtx->SetNvAttr("A", "k1", "x"), S_OK);
  EXPECT_EQ(spCtx->SetNvAttr("A", "k2", "y"), S_OK);
  EXPECT_EQ(spCtx->SetNvAttr("A", "k1", "z"), S_OK);
  EXPECT_EQ(Narrow(spCtx->GetNvAttrVal("A", "k1", &bFound)) + Narrow(spCtx->GetNvAttrVal("A", "k2", nullptr)), "zy");
  EXPECT_EQ(Narrow(spCtx->GetNvAttrVal("A", "", &bFound)), "");
  EXPECT_EQ(bFound, FALSE);
  CATUnicodeString usValue;
  EXPECT_EQ(Outcome(spCtx->GetNvAttr("A", "", &usValue)).rfind(kdn_test::kAssertionFailed, 0), 0u);

  // A stored list does not follow the caller's list.
  CATListValCATBaseUnknown_var Nodes = kdn_test::ObjectList({kdn_model_test::MakeKeyedNode("KDNNode", "n1")});
  ASSERT_EQ(spCtx->SetAttr("L", Nodes), S_OK);
  Nodes.Append(kdn_model_test::MakeKeyedNode("KDNNode", "n2"));
  CATListValCATBaseUnknown_var Stored;
  ASSERT_EQ(spCtx->GetAttr("L", &Stored), S_OK);
  EXPECT_EQ(kdn_model_test::Keys(Stored), "n1");

  // Object sets: names and members in step, or names alone.
  ASSERT_EQ(spCtx->SetAttr("S", "m1", kdn_model_test::MakeKeyedNode("KDNNode", "o1")), S_OK);
  ASSERT_EQ(spCtx->SetAttr("S", "m2", kdn_model_test::MakeKeyedNode("KDNNode", "o2")), S_OK);
  CATListValCATUnicodeString Names;
  CATListValCATBaseUnknown_var Members;
  ASSERT_EQ(spCtx->GetNvSetData("S", &Names, &Members), S_OK);
  ASSERT_EQ(Names.Size(), 2);
  for (int i = 1; i <= 2; ++i) EXPECT_EQ("o" + Narrow(Names[i]).substr(1), kdn_model_test::KeyOf(Members[i]));
  ASSERT_EQ(spCtx->GetNvSetData("S", &Names, nullptr), S_OK);
  EXPECT_EQ(Names.Size(), 2);
  EXPECT_EQ(Outcome(spCtx->GetNvSetData("never", &Names, nullptr)).rfind("HResultFailedERR_1001", 0), 0u);

  // A node attribute stored as a null handle reads back as nothing found.
  ASSERT_EQ(spCtx->SetNodeAttr("N", NULL_var), S_OK);
  CATBaseUnknown_var spNode = kdn_model_test::MakeNode("KDNInfoNode");
  EXPECT_EQ(spCtx->GetNodeAttr("N", &spNode), S_OK);
  EXPECT_TRUE(!spNode);
  bFound = TRUE;
  EXPECT_TRUE(!spCtx->GetNodeAttrVal("N", &bFound));
  EXPECT_EQ(bFound, FALSE);
}

TEST_F(KDNContextTest, EachInterfaceOfAComponentHasAStoreOfItsOwn) {
  KDNILoadCtx_var spLoad = LoadCtx();
  ASSERT_TRUE(!!spLoad);
  KDNICtx_var spGeneric(spLoad);
  KDNIPdmUpdCtx_var spUpd(spLoad);
  ASSERT_TRUE(spGeneric && spUpd) << "one component answers all three";
  ASSERT_EQ(spLoad->SetAttr("A", CATUnicodeString("load")), S_OK);
  ASSERT_EQ(spGeneric->SetAttr("A", CATUnicodeString("generic")), S_OK);
  EXPECT_EQ(Narrow(spLoad->GetAttrVal("A", nullptr)), "load");
  EXPECT_EQ(Narrow(spGeneric->GetAttrVal("A", nullptr)), "generic");
  CATBoolean bFound = TRUE;
  EXPECT_EQ(Narrow(spUpd->GetAttrVal("A", &bFound)), "");
  EXPECT_EQ(bFound, FALSE);
  // The update-info names reach the update role's own string store.
  ASSERT_EQ(spUpd->SetUpdInfoAttr("U", "u"), S_OK);
  CATUnicodeString usValue;
  EXPECT_EQ(spUpd->GetAttr("U", &usValue), S_OK);
  EXPECT_EQ(Narrow(usValue), "u");
}

TEST_F(KDNContextTest, CreationNumbersTheContextsOfBothRolesInOneSeries) {
  KDNIPdmUpdCtx_var spFirst = UpdCtx("A::Run");
  KDNILoadCtx_var spSecond = LoadCtx("B::Load");
  ASSERT_TRUE(spFirst && spSecond);
  EXPECT_EQ(Narrow(spFirst->ToString()), "A::Run-1");
  EXPECT_EQ(Narrow(spSecond->ToString()), "B::Load-2");
  EXPECT_EQ(spSecond->SetInfo("C", 3), S_OK);
  EXPECT_EQ(Narrow(spSecond->ToString()), "C-3");

  // Wrong arguments: nothing is made and the number stays.
  KDNILoadCtx_var spSet = spSecond;
  EXPECT_EQ(Outcome(KDNContextUtil::CreateContext("x", &spSet)), kdn_test::kAssertionFailed + "*pspILoadCtx == NULL_var");
  EXPECT_EQ(Outcome(KDNContextUtil::CreateContext("x", static_cast<KDNIPdmUpdCtx_var*>(nullptr))),
            kdn_test::kAssertionFailed + "pspIPdmUpdCtx != NULL");
  EXPECT_EQ(KDNContextUtilTestAccess::Index(), 2);
}

TEST_F(KDNContextTest, ProcessFlagsCountOverlappingContexts) {
  // Rows: contexts made in order, then released in the given order; the flags
  // after each release.
  struct Row {
    const char* m_Name;
    std::vector<char> m_Make;     // 'L' load, 'U' update
    std::vector<int> m_Release;   // positions into m_Make
    std::string m_Expected;       // "<in load><in update>" after each release
  };
  const Row Rows[] = {
      {"one load", {'L'}, {0}, "00"},
      // The in-load flag is one flag: the end of either load clears it.
      {"two loads, inner ends first", {'L', 'L'}, {1, 0}, "00 00"},
      {"two loads, outer ends first", {'L', 'L'}, {0, 1}, "00 00"},
      {"update and destructing update", {'U', 'U'}, {1, 0}, "01 00"},
      {"load inside an update", {'U', 'L'}, {1, 0}, "01 00"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.m_Name);
    Reset();
    std::vector<CATBaseUnknown_var> Contexts;
    for (char c : r.m_Make) Contexts.push_back(c == 'L' ? CATBaseUnknown_var(LoadCtx()) : CATBaseUnknown_var(UpdCtx()));
    const bool bAnyLoad = std::find(r.m_Make.begin(), r.m_Make.end(), 'L') != r.m_Make.end();
    const bool bAnyUpd = std::find(r.m_Make.begin(), r.m_Make.end(), 'U') != r.m_Make.end();
    EXPECT_EQ(KDNGlobVarsUtil::IsInLoadProcess(), bAnyLoad ? TRUE : FALSE);
    EXPECT_EQ(KDNGlobVarsUtil::IsInPdmUpdateProcess(), bAnyUpd ? TRUE : FALSE);
    std::string Flags;
    for (int Position : r.m_Release) {
      Contexts[Position] = NULL_var;
      Flags += std::string(Flags.empty() ? "" : " ") + (KDNGlobVarsUtil::IsInLoadProcess() ? "1" : "0") +
               (KDNGlobVarsUtil::IsInPdmUpdateProcess() ? "1" : "0");
    }
    EXPECT_EQ(Flags, r.m_Expected);
  }
}

TEST_F(KDNContextTest, EveryContextStartAndEndIsANewCachingGeneration) {
  const unsigned int iStart = KDNGlobVarsUtil::GetContextId();
  KDNILoadCtx_var spOuter = LoadCtx();
  KDNIPdmUpdCtx_var spInner = UpdCtx();
  EXPECT_EQ(KDNGlobVarsUtil::GetContextIsActive(), TRUE);
  spInner = NULL_var;
  // The caching flag is one flag: the end of the inner context clears it.
  EXPECT_EQ(KDNGlobVarsUtil::GetContextIsActive(), FALSE);
  spOuter->NewContextId();
  EXPECT_EQ(KDNGlobVarsUtil::GetContextIsActive(), TRUE);
  spOuter = NULL_var;
  EXPECT_EQ(KDNGlobVarsUtil::GetContextId() - iStart, 5u) << "two starts, NewContextId, two ends";
}

TEST_F(KDNContextTest, MakingAContextClearsTheScriptInformation) {
  ASSERT_EQ(KDNGlobVarsUtil::SetScriptInfoAttr("macro", "value"), S_OK);
  KDNILoadCtx_var spCtx = LoadCtx();
  CATUnicodeString usValue = "untouched";
  EXPECT_EQ(KDNGlobVarsUtil::GetScriptInfoAttr("macro", &usValue), S_OK);
  EXPECT_EQ(Narrow(usValue), "");
}

// ---- the creation line in the trace ----

namespace {

class KDNContextTraceTest : public KDNTraceTest {
 protected:
  void SetUp() override {
    KDNTraceTest::SetUp();
    KDNContextTestReset();
  }
  void TearDown() override {
    KDNContextTestReset();
    KDNTraceTest::TearDown();
  }
  static void KDNContextTestReset() {
    KDNGlobVarsUtil::ReleaseProcessState();
    KDNContextUtilTestAccess::Reset();
  }
};

}  // namespace

// The line naming a new context and its number is a content line; the
// schema's "LogPdmUpdFileInfoInPerfLog" puts it into the performance log
// too: written at trace level 2 and in profiler runs.
TEST_F(KDNContextTraceTest, CreationLineFollowsThePerformanceLogSetting) {
  struct Row {
    const char* Setting;  // null: not in the schema
    const char* Debug;
    bool Written;
    bool CreationOnly;  // only the creation line is looked at
  } const Rows[] = {
      {nullptr, "ON", true, false},   {nullptr, "ON2", false, false}, {nullptr, "ONT", false, false},
      {"false", "ON2", false, false}, {"false", "ONT", false, false}, {"true", "ON", true, false},
      {"true", "ON2", true, false},   {"true", "ONT", true, false},   {"true", nullptr, false, false},
      // The creation takes the setting in any letter case.
      {"TRUE", "ONT", true, true},
  };
  for (const Row& R : Rows) {
    const std::string Settings =
        R.Setting ? std::string("<settings><setting name=\"LogPdmUpdFileInfoInPerfLog\" value=\"") + R.Setting +
                        "\"/></settings>"
                  : std::string();
    kdn_current_schema_test::CurrentSchema Schema(kdn_current_schema_test::SchemaXml().Add(Settings));
    StartTracing(R.Debug);
    KDNIPdmUpdCtx_var spCtx;
    EXPECT_EQ(Outcome(KDNContextUtil::CreateContext("Row::Update", &spCtx, FALSE)), "ok");
    // The update's file records follow the same setting, which the update
    // context reads when it is made.
    ASSERT_TRUE(!!spCtx);
    EXPECT_EQ(Outcome(spCtx->AddFileUploadResult("K1", "p1.CATPart", "OK", "msg")), "ok");
    const std::string Written = Output();
    const std::string Case = std::string(R.Setting ? R.Setting : "-") + " " + (R.Debug ? R.Debug : "-");
    EXPECT_EQ(R.Written, Written.find("info:'Row::Update', index:") != std::string::npos) << Case << "\n" << Written;
    if (R.CreationOnly) continue;
    EXPECT_EQ(R.Written, Written.find("file info ('AddFileUploadResult'): PDM key:'K1'") != std::string::npos)
        << Case << "\n" << Written;
    if (R.Written) EXPECT_NE(Written.find(", destructor check:FALSE"), std::string::npos) << Case << "\n" << Written;
    spCtx = NULL_var;
  }
  // Asked for, the update context's own checks on destruction are switched on.
  StartTracing("ON");
  KDNIPdmUpdCtx_var spChecked;
  EXPECT_EQ(Outcome(KDNContextUtil::CreateContext("Row::Checked", &spChecked, TRUE)), "ok");
  const std::string Written = Output();
  EXPECT_NE(Written.find("info:'Row::Checked', index:"), std::string::npos) << Written;
  EXPECT_NE(Written.find(", destructor check:TRUE"), std::string::npos) << Written;
  EXPECT_NE(Written.find("m_bDestructorChecksActive set to TRUE"), std::string::npos) << Written;
  spChecked = NULL_var;
}

// The dump of a store for a key prefix: strings, objects and object lists
// only under keys that begin with the prefix, the object sets in full; an
// empty heading becomes the prefix's own.
TEST_F(KDNContextTraceTest, AttributeDumpForAPrefixListsOnlyItsKeys) {
  KDNILoadCtx_var spCtx;
  ASSERT_EQ(Outcome(KDNContextUtil::CreateContext("Row::Dump", &spCtx)), "ok");
  ASSERT_TRUE(!!spCtx);
  CATListValCATBaseUnknown_var Objects;
  Objects.Append(CtxTagged("L1"));
  ASSERT_EQ(spCtx->SetAttr("Pstring", CATUnicodeString("v1")), S_OK);
  ASSERT_EQ(spCtx->SetAttr("Qstring", CATUnicodeString("v2")), S_OK);
  ASSERT_EQ(spCtx->SetAttr("Pobject", CtxTagged("O1")), S_OK);
  ASSERT_EQ(spCtx->SetAttr("Qobject", CtxTagged("O2")), S_OK);
  ASSERT_EQ(spCtx->SetAttr("Plist", Objects), S_OK);
  ASSERT_EQ(spCtx->SetAttr("Qlist", Objects), S_OK);
  ASSERT_EQ(spCtx->SetAttr("Qset", "member", CtxTagged("S1")), S_OK);
  StartTracing("ON");
  spCtx->PrintAttrs("P", "");
  const std::string Written = Output();
  EXPECT_NE(Written.find("'P' prefix:"), std::string::npos) << Written;
  for (const char* pcShown : {"Pstring", "Pobject", "Plist", "Qset"})
    EXPECT_NE(Written.find(pcShown), std::string::npos) << pcShown << "\n" << Written;
  for (const char* pcHidden : {"Qstring", "Qobject", "Qlist"})
    EXPECT_EQ(Written.find(pcHidden), std::string::npos) << pcHidden << "\n" << Written;
  spCtx = NULL_var;
}
