#ifndef SyncCheckTestSupport_h
#define SyncCheckTestSupport_h
// The fixture of the tests of a part's checks, change detection and
// finalisation: a stored session (settings as a test asks), batch mode, and
// the texts of lists and outcomes.

#include <string>

#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNSessionTestSupport.h"
#include "SyncCheckFakes.h"

class SyncCheckTest : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    KDNGlobVarsUtil::SetUseBatchMode();
    ASSERT_EQ(S_OK, KDNStoreSession({}));
  }
  void TearDown() override {
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNGlobVarsTest::TearDown();
  }

  // The texts of the list joined by " | ".
  static std::string Texts(const CATListValCATUnicodeString& List) {
    std::string Text;
    for (int i = 1; i <= List.Size(); i++) Text += (i > 1 ? " | " : "") + List[i].ConvertToStdString();
    return Text;
  }
  static std::string Outcome(HRESULT hr) { return kdn_test::Outcome(hr); }
  // Whether the main node's builders and child-structure comparison are in
  // this build (they answer E_NOTIMPL until then).
  static bool MainNodeIsBuilt() {
    KDNMainPsnNodeForSync Probe(KDNIPdmUpdCtx_var(), FALSE);
    const HRESULT hr = Probe.BuildFromCatDrwNode(CATIEditor_var());
    kdn_test::ForgetError(hr);
    return hr != E_NOTIMPL;
  }
};

#endif
