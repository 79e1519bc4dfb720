// Creation by name: the late type's own factory, the first implementation of a
// late type keeping it, and the counts of live components made by name.

#include <gtest/gtest.h>

#include "CATICreateInstance.h"
#include "CATLiveComponents.h"
#include "TSTInterfaces.h"

namespace {

int g_factoryCalls = 0;
HRESULT g_factoryResult = S_OK;
int g_intruderFactoryCalls = 0;

// Late type "TSTMadeNode", created by its factory.
class TSTMadeNode : public TSTIName {
  CATDeclareClass;

 public:
  const char* Name() override { return "made"; }
};

// A second implementation of the late type "TSTPlainMadeNode", registered
// after the first.
class TSTPlainMadeNodeIntruder : public TSTIName {
  CATDeclareClass;

 public:
  const char* Name() override { return "intruder"; }
};

class TSTECreateInstanceOnMadeNode : public CATICreateInstance {
  CATDeclareClass;

 public:
  HRESULT CreateInstance(void** oppv) override {
    ++g_factoryCalls;
    if (FAILED(g_factoryResult)) return g_factoryResult;
    *oppv = static_cast<CATBaseUnknown*>(new TSTMadeNode);
    return S_OK;
  }
};

// The factory that came with the refused second implementation of
// "TSTPlainMadeNode" (as a library loaded later brings both).
class TSTECreateInstanceOnPlainMadeNode : public CATICreateInstance {
  CATDeclareClass;

 public:
  HRESULT CreateInstance(void** oppv) override;
};

// Late type "TSTPlainMadeNode": its own constructor makes its objects.
class TSTPlainMadeNode : public TSTIName {
  CATDeclareClass;

 public:
  const char* Name() override { return "plain"; }
};

}  // namespace

CATImplementClass(TSTMadeNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(TSTIName, TSTMadeNode);
CATImplementClass(TSTECreateInstanceOnMadeNode, CodeExtension, CATBaseUnknown, TSTMadeNode);
CATImplementBOA(CATICreateInstance, TSTECreateInstanceOnMadeNode);
CATImplementClass(TSTPlainMadeNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(TSTIName, TSTPlainMadeNode);
CATImplementClass(TSTPlainMadeNodeIntruder, Implementation, CATBaseUnknown, TSTPlainMadeNode);
CATImplementBOA(TSTIName, TSTPlainMadeNodeIntruder);
CATImplementClass(TSTECreateInstanceOnPlainMadeNode, CodeExtension, CATBaseUnknown, TSTPlainMadeNode);
CATImplementBOA(CATICreateInstance, TSTECreateInstanceOnPlainMadeNode);

HRESULT TSTECreateInstanceOnPlainMadeNode::CreateInstance(void** oppv) {
  ++g_intruderFactoryCalls;
  *oppv = static_cast<CATBaseUnknown*>(new TSTPlainMadeNodeIntruder);
  return S_OK;
}

TEST(ComponentFactories, TheLateTypesFactoryMakesItsObjects) {
  g_factoryCalls = 0;
  g_factoryResult = S_OK;
  TSTIName* pName = nullptr;
  ASSERT_EQ(CATInstantiateComponent("TSTMadeNode", IID_TSTIName, (void**)&pName), S_OK);
  ASSERT_NE(pName, nullptr);
  EXPECT_EQ(g_factoryCalls, 1);
  EXPECT_STREQ(pName->Name(), "made");
  EXPECT_STREQ(pName->GetLateType(), "TSTMadeNode");
  pName->Release();

  // A failing factory: its failure, and nothing made.
  g_factoryResult = E_OUTOFMEMORY;
  void* pNone = reinterpret_cast<void*>(1);
  EXPECT_EQ(CATInstantiateComponent("TSTMadeNode", IID_TSTIName, &pNone), E_OUTOFMEMORY);
  EXPECT_EQ(pNone, nullptr);
  EXPECT_EQ(g_factoryCalls, 2);
  EXPECT_EQ(CATGetLiveComponents("TSTMadeNode"), 0);
  g_factoryResult = S_OK;

  // The first implementation registered keeps the late type, and the factory
  // that came with a refused one is not asked at all (what it made would
  // run its constructor and destructor for nothing).
  ASSERT_EQ(CATInstantiateComponent("TSTPlainMadeNode", IID_TSTIName, (void**)&pName), S_OK);
  EXPECT_STREQ(pName->Name(), "plain");
  EXPECT_STREQ(pName->IsA(), TSTPlainMadeNode::ClassName());
  EXPECT_STRNE(TSTPlainMadeNodeIntruder::ClassName(), TSTPlainMadeNode::ClassName());
  EXPECT_STREQ(TSTECreateInstanceOnMadeNode::ClassName(), "TSTECreateInstanceOnMadeNode");
  EXPECT_STREQ(TSTMadeNode::ClassName(), "TSTMadeNode");
  EXPECT_STREQ(TSTECreateInstanceOnPlainMadeNode::ClassName(), "TSTECreateInstanceOnPlainMadeNode");
  pName->Release();
  EXPECT_EQ(g_factoryCalls, 2);
  EXPECT_EQ(g_intruderFactoryCalls, 0);
}

TEST(ComponentFactories, LiveComponentsAreCountedByLateTypeUntilTheirLastRelease) {
  const int iTotalBefore = CATGetLiveComponents();
  TSTIName_var spFirst, spSecond;
  {
    TSTIName* p = nullptr;
    ASSERT_EQ(CATInstantiateComponent("TSTMadeNode", IID_TSTIName, (void**)&p), S_OK);
    spFirst = p;
    p->Release();
    ASSERT_EQ(CATInstantiateComponent("TSTPlainMadeNode", IID_TSTIName, (void**)&p), S_OK);
    spSecond = p;
    p->Release();
  }
  // Made with new, not by name: not counted.
  TSTMadeNode* pLoose = new TSTMadeNode;
  EXPECT_EQ(CATGetLiveComponents("TSTMadeNode"), 1);
  EXPECT_EQ(CATGetLiveComponents("TSTPlainMadeNode"), 1);
  EXPECT_EQ(CATGetLiveComponents("NoSuchLateType"), 0);
  EXPECT_EQ(CATGetLiveComponents(nullptr), 0);
  EXPECT_EQ(CATGetLiveComponents(), iTotalBefore + 2);

  CATBaseUnknown_var spOtherHandle(spFirst);
  spFirst = NULL_var;
  EXPECT_EQ(CATGetLiveComponents("TSTMadeNode"), 1) << "another handle still holds it";
  spOtherHandle = NULL_var;
  EXPECT_EQ(CATGetLiveComponents("TSTMadeNode"), 0);
  spSecond = NULL_var;
  EXPECT_EQ(CATGetLiveComponents("TSTPlainMadeNode"), 0);
  EXPECT_EQ(CATGetLiveComponents(), iTotalBefore);
  pLoose->Release();
  EXPECT_EQ(CATGetLiveComponents(), iTotalBefore);
}
