// The relate-to-part state and the update run it is bound to: it lives as
// long as that run and goes with it, whatever the run did; the end of any
// other run leaves it alone, and a state bound to no run waits for its
// setter.

#include <gtest/gtest.h>

#include "KDNDumpFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNUpdateRunTestFixture.h"

namespace {

class UpdateRunRelatePart : public KDNUpdateRunTest {
 protected:
  void TearDown() override {
    KDNGlobVarsUtil::ClearRelateToPartInformation();
    KDNUpdateRunTest::TearDown();
  }
  void SetState() {
    m_spPart = kdn_test::Hold<KDNIPdmObjNode_var>(KDNDumpFakeObjNode::New("Washer", "P-1"));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetRelateToPartInformation(m_spPart, KDNIPdmObjNode_var(),
                                                                CATListValCATBaseUnknown_var()));
  }
  static bool StateSet() {
    CATBoolean bRelate = FALSE;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetRelateToPartInformation(&bRelate));
    return bRelate != FALSE;
  }
  KDNIPdmObjNode_var m_spPart;
};

TEST_F(UpdateRunRelatePart, TheStateEndsWithTheRunItWasBoundTo) {
  SetState();
  KDNIUpdatePdmMgr_var spRun = NewRun(false, false);
  KDNIUpdatePdmMgr_var spOther = NewRun(false, false);
  ASSERT_TRUE(!!spRun && !!spOther);
  KDNGlobVarsUtil::BindRelateToPartToUpdate(spRun->GetImpl());
  // Another run ending is no business of the state.
  spOther = NULL_var;
  EXPECT_TRUE(StateSet());
  spRun = NULL_var;
  EXPECT_FALSE(StateSet());
}

TEST_F(UpdateRunRelatePart, AStateBoundToNoRunOrSetAgainIsLeftToItsSetter) {
  SetState();
  {
    KDNIUpdatePdmMgr_var spRun = NewRun(false, false);
    ASSERT_TRUE(!!spRun);
  }
  EXPECT_TRUE(StateSet());  // never bound
  KDNIUpdatePdmMgr_var spRun = NewRun(false, false);
  ASSERT_TRUE(!!spRun);
  KDNGlobVarsUtil::BindRelateToPartToUpdate(spRun->GetImpl());
  SetState();  // a new relation: the old binding goes
  spRun = NULL_var;
  EXPECT_TRUE(StateSet());
  // Nothing to bind while no state is set.
  KDNGlobVarsUtil::ClearRelateToPartInformation();
  KDNIUpdatePdmMgr_var spLater = NewRun(false, false);
  KDNGlobVarsUtil::BindRelateToPartToUpdate(spLater->GetImpl());
  SetState();
  spLater = NULL_var;
  EXPECT_TRUE(StateSet());
}

}  // namespace
