// Whether a load may activate or deactivate instances and show or hide them:
// the session's CAD-is-master mode, the load-option buttons the options page
// shows and the user's options stored in the settings repository.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "CATSettingRepository.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNSyncUtilTestAccess.h"
#include "KDNTestSupport.h"

namespace sync_settings_test {

using kdn_test::Outcome;

// Each row of the table test gets its own settings folder through CATUserSettingPath, an
// environment variable of the whole process, so the fixture saves its value before the test and
// puts it back afterwards.
class SyncSettings : public kdn_psn_fixture::PsnNodeTest {
 protected:
  void SetUp() override {
    kdn_psn_fixture::PsnNodeTest::SetUp();
    const char* pOld = getenv("CATUserSettingPath");
    m_bHadSettingPath = pOld != nullptr;
    // The text is copied because the pointer getenv returns may no longer be valid once setenv has
    // changed the variable.
    if (pOld) m_OldSettingPath = pOld;
  }
  void TearDown() override {
    // An unset variable and an empty one are different states, so the flag decides between them
    // and not the saved string.
    if (m_bHadSettingPath)
      setenv("CATUserSettingPath", m_OldSettingPath.c_str(), 1);
    else
      unsetenv("CATUserSettingPath");
    kdn_psn_fixture::PsnNodeTest::TearDown();
  }

  // A settings folder of its own (repositories are kept per folder for the
  // process) and the options read afresh.
  void FreshOptions(const std::string& iName) {
    // The name must be unique within the process: a repeated one would find the repository of the
    // earlier row, and an option meant to be not stored would still have that row's value.
    const std::filesystem::path Settings = m_Folder / ("settings-" + iName);
    std::filesystem::create_directory(Settings);
    setenv("CATUserSettingPath", Settings.c_str(), 1);
    KDNGlobVarsUtil::ReleaseProcessState();
  }
  // -1: not stored.
  static void Store(const char* iKey, int iValue) {
    // A negative value leaves the key absent, so the default applies, while 0 is written as an
    // explicit no.
    if (iValue < 0) return;
    CATSettingRepository* pOptions = CATSettingRepository::GetRepository("KDNOptions");
    // A failed ASSERT leaves only this helper; the calling row still runs to its own check.
    ASSERT_TRUE(pOptions != nullptr);
    ASSERT_EQ(1, pOptions->WriteSetting(iKey, &iValue));
  }
  static std::string Settings() {
    // 7 is neither TRUE nor FALSE, so an output the call never writes shows up in the text as 7.
    unsigned char bActivate = 7, bShow = 7;
    // The call stands in its own statement because the operands of + have no fixed order of
    // evaluation: in one expression the flags could be read before they are set.
    const std::string Result = Outcome(KDNSyncUtilTestAccess::GetLoadStructureSettings(&bActivate, &bShow));
    return Result + " activate " + std::to_string(bActivate) + " show " + std::to_string(bShow);
  }

  bool m_bHadSettingPath = false;
  std::string m_OldSettingPath;
};

// In both-hidden-its-option-ignored the stored 1 for both is passed over because its button is
// hidden, and the single options 0 and 1 give activate 0 show 1. In only-hide-and-none-shown the
// stored 0 for hide/show does not switch it off: the result is show 1.
TEST_F(SyncSettings, ButtonsShownAndOptionsStoredDecideUnlessCadIsMaster) {
  struct Row {
    const char* name;
    bool cadIsMaster;
    bool both, activate, hide, none;  // buttons shown
    int storedBoth, storedActivate, storedHide;
    const char* expected;
  } const Rows[] = {
      {"cad-is-master", true, true, true, true, true, 1, 1, 1, "ok activate 0 show 0"},
      {"all-shown-nothing-stored-both-by-default", false, true, true, true, true, -1, -1, -1, "ok activate 1 show 1"},
      {"both-chosen", false, true, true, true, true, 1, 0, 0, "ok activate 1 show 1"},
      {"both-hidden-its-option-ignored", false, false, true, true, true, 1, 0, 1, "ok activate 0 show 1"},
      {"all-hidden", false, false, false, false, false, 1, 0, 1, "ok activate 1 show 0"},
      {"only-none-shown", false, false, false, false, true, 1, 1, 1, "ok activate 0 show 0"},
      {"only-hide-shown", false, false, false, true, false, -1, 0, 0, "ok activate 0 show 1"},
      {"only-hide-and-none-shown", false, false, false, true, true, -1, 1, 0, "ok activate 0 show 1"},
      {"only-activate-shown", false, false, true, false, false, -1, 0, 1, "ok activate 1 show 0"},
      {"only-both-shown-not-chosen", false, true, false, false, false, 0, 0, 0, "ok activate 1 show 1"},
      {"activate-and-hide-shown-none-chosen", false, false, true, true, true, -1, 0, 0, "ok activate 0 show 0"},
      {"activate-and-hide-shown-hide-chosen", false, false, true, true, false, -1, 0, 1, "ok activate 0 show 1"},
      {"both-shown-not-chosen-hide-chosen", false, true, true, true, true, 0, 1, 1, "ok activate 1 show 1"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    // Clears the session first, so that UseCadIsMaster from the first row does not decide the
    // later ones.
    ResetSessionState();
    if (r.cadIsMaster) StoreSession({{"UseCadIsMaster", "true"}});
    FreshOptions(r.name);
    // Storing comes after FreshOptions, so that the values go to the repository of this row's
    // folder.
    Store("UseBothLoadOptions", r.storedBoth);
    Store("UseActivateDeactivate", r.storedActivate);
    Store("UseHideShow", r.storedHide);
    KDNGlobVarsUtil::SetBothActivDeactivHideShowRBVisible(r.both);
    KDNGlobVarsUtil::SetActivateDeactivateRBVisible(r.activate);
    KDNGlobVarsUtil::SetHideShowRBVisible(r.hide);
    KDNGlobVarsUtil::SetNonActivDeactivHideShowRBVisible(r.none);
    EXPECT_EQ(Settings(), r.expected);
  }
}

TEST_F(SyncSettings, BothOutputsAreRequired) {
  unsigned char bValue = 7;
  EXPECT_EQ(Outcome(KDNSyncUtilTestAccess::GetLoadStructureSettings(nullptr, &bValue)),
            kdn_test::kAssertionFailed + "pbActivateDeactivateEnabled != NULL");
  EXPECT_EQ(Outcome(KDNSyncUtilTestAccess::GetLoadStructureSettings(&bValue, nullptr)),
            kdn_test::kAssertionFailed + "pbHideShowEnabled != NULL");
  // Both calls share this variable, so an unchanged 7 shows that neither wrote its valid output
  // before refusing the null one.
  EXPECT_EQ(bValue, 7);
}

}  // namespace sync_settings_test
