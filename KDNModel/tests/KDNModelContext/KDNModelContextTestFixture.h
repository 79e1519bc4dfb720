#ifndef KDNModelContextTestFixture_h
#define KDNModelContextTestFixture_h
// The fixture of the context tests: process state and creation numbers put
// back before and after each test, contexts made as the system makes them.

#include <gtest/gtest.h>

#include <string>

#include "KDNContextUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNModelTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTestSupport.h"

// A PDM node of the context tests with a key of its own (late type
// "KDNCtxTestPdmNode", registered in test_context_generic.cpp).
class KDNCtxTestPdmNode : public KDNModelFakePdmNode {
  CATDeclareClass;

 public:
  CATUnicodeString m_usKey;
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
};

// Reading and resetting the creation number of contexts.
struct KDNContextUtilTestAccess {
  static int Index() { return KDNContextUtil::m_Index; }
  static void Reset() { KDNContextUtil::m_Index = 0; }
};

class KDNContextTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    KDNGlobVarsUtil::ReleaseProcessState();
    KDNContextUtilTestAccess::Reset();
  }

  static KDNILoadCtx_var LoadCtx(const char* iInfo = "Test::Load") {
    KDNILoadCtx_var spCtx;
    EXPECT_EQ(kdn_test::Outcome(KDNContextUtil::CreateContext(iInfo, &spCtx)), "ok");
    return spCtx;
  }
  static KDNIPdmUpdCtx_var UpdCtx(const char* iInfo = "Test::Update", CATBoolean bDestructorCheck = FALSE) {
    KDNIPdmUpdCtx_var spCtx;
    EXPECT_EQ(kdn_test::Outcome(KDNContextUtil::CreateContext(iInfo, &spCtx, bDestructorCheck)), "ok");
    return spCtx;
  }

  // A PDM node with its key and, when given, its CATIA file name.
  static CATBaseUnknown_var FileNode(const char* iKey, const char* iFileName = nullptr) {
    CATBaseUnknown_var spNode = kdn_model_test::MakeNode("KDNCtxTestPdmNode");
    KDNCtxTestPdmNode* pFake = KDNModelFakeOf<KDNCtxTestPdmNode>(spNode);
    EXPECT_TRUE(pFake != nullptr);
    if (pFake) {
      pFake->m_usKey = iKey;
      if (iFileName) pFake->m_InfoEntries[kdn_test::Narrow(KDNPdmSessionUtil::GetFileNameAttr())] = iFileName;
    }
    return spNode;
  }
  // The PDM keys of the nodes of the list, joined by "|".
  static std::string PdmKeys(const CATListValCATBaseUnknown_var& Nodes) {
    std::string Keys;
    for (int i = 1; i <= Nodes.Size(); ++i) {
      KDNIPdmNode_var spNode(Nodes[i]);
      Keys += (i > 1 ? "|" : "") + (spNode ? kdn_test::Narrow(spNode->GetPdmKey()) : std::string("?"));
    }
    return Keys;
  }
};

#endif
