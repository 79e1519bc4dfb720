// The options' setting controller over the settings repository
// "KDNOptions": made on a fresh repository with the defaults, one load mode
// whatever order the page's buttons notify in, Cancel back to what was
// committed, the keys that refuse values, an interface it does not offer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CATIIniSettingManagment.h"
#include "CATSettingInfo.h"
#include "CATSettingRepository.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIOptPropertyPageSettingAtt.h"
#include "KDNOptPropertyPageSettingCtrl.h"
#include "KDNSessionDialog.h"
#include "KDNTestSupport.h"

namespace options_controller_test {

// An interface no component of the program offers.
const IID IID_KDNOptionsProbe = {0x1d2c3b4a, 0x5e6f, 0x4a1b, {0x9c, 0x8d, 0x7e, 0x6f, 0x5a, 0x4b, 0x3c, 0x2d}};

class OptionsController : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    KDNSessionDialog::ResetSessionStatics();
    KDNResetOptPropertyPageSettingCtrl();
    m_Env.Set("CATUserSettingPath", (m_Folder / "settings").string());
  }
  void TearDown() override {
    if (m_pAtt) m_pAtt->Release();
    if (m_pManagement) m_pManagement->Release();
    KDNResetOptPropertyPageSettingCtrl();
    KDNSessionDialog::ResetSessionStatics();
    KDNGlobVarsTest::TearDown();
  }
  void Open() {
    void* p = nullptr;
    ASSERT_EQ(GetKDNOptPropertyPageSettingCtrl(IID_KDNIOptPropertyPageSettingAtt, &p), S_OK);
    m_pAtt = static_cast<KDNIOptPropertyPageSettingAtt*>(p);
    ASSERT_EQ(GetKDNOptPropertyPageSettingCtrl(IID_CATIIniSettingManagment, &p), S_OK);
    m_pManagement = static_cast<CATIIniSettingManagment*>(p);
  }
  static CATSettingRepository* Options() { return CATSettingRepository::GetRepository("KDNOptions"); }
  static std::string Int(const char* pcKey) {
    int iValue = 0;
    if (Options()->IsPresent(pcKey, "int") <= 0 || Options()->ReadSetting(pcKey, &iValue) != 1) return "-";
    return std::to_string(iValue);
  }
  // The four load keys (both, activate/deactivate, hide/show, no change) and
  // the three process flags (both, activate/deactivate, hide/show).
  static std::string LoadState() {
    CATBoolean b = FALSE, a = FALSE, h = FALSE;
    KDNGlobVarsUtil::GetBothActivDeactivHideShowEnabled(&b);
    KDNGlobVarsUtil::GetActivateDeactivateEnabled(&a);
    KDNGlobVarsUtil::GetHideShowEnabled(&h);
    return Int("UseBothLoadOptions") + Int("UseActivateDeactivate") + Int("UseHideShow") + Int("UseNoChangeLoad") +
           " " + std::to_string(b) + std::to_string(a) + std::to_string(h);
  }
  HRESULT SetLoad(int iMode, int iValue) {
    switch (iMode) {
      case KDNSessionDialog::BothLoadOptions:
        return m_pAtt->SetUseBothLoadOptions(iValue);
      case KDNSessionDialog::ActivateDeactivate:
        return m_pAtt->SetUseActivateDeactivate(iValue);
      case KDNSessionDialog::HideShow:
        return m_pAtt->SetUseHideShow(iValue);
      default:
        return m_pAtt->SetUseNoChangeLoad(iValue);
    }
  }
  kdn_test::EnvGuard m_Env;
  KDNIOptPropertyPageSettingAtt* m_pAtt = nullptr;
  CATIIniSettingManagment* m_pManagement = nullptr;
};

// A repository that holds nothing: the controller comes into being and
// every option it reads is written with its default, the released cache off
// and both load options the load mode.
// The options' repository is opened as the library is loaded: a file that
// comes into the folder of the process's start later is not read by it.
TEST(OptionsRepository, IsOpenedWhenTheLibraryIsLoaded) {
  const char* pcFolder = std::getenv("CATUserSettingPath");
  if (!pcFolder || !*pcFolder) GTEST_SKIP() << "the process has no settings folder of its own";
  const std::filesystem::path File = std::filesystem::path(pcFolder) / "KDNOptions.settings";
  if (std::filesystem::exists(File)) GTEST_SKIP() << "the folder holds options already";
  std::filesystem::create_directories(pcFolder);
  kdn_test::WriteFile(File.string(), "this is no settings file\n");
  CATSettingRepository* pRepository = CATSettingRepository::GetRepository("KDNOptions");
  std::filesystem::remove(File);
  ASSERT_NE(pRepository, nullptr);
  EXPECT_EQ(pRepository->GetReadProblemCount(), 0) << "read after the library was loaded";
}

TEST_F(OptionsController, AFreshRepositoryGetsEveryDefault) {
  Open();
  // The options and their management are one controller, of its own late type.
  EXPECT_TRUE(m_pAtt->GetImpl() == m_pManagement->GetImpl());
  EXPECT_STREQ(m_pAtt->GetLateType(), "KDNOptPropertyPageSettingCtrl");
  const std::vector<std::pair<const char*, const char*>> Expected = {
      {"UseTakeOverDialogSearchSettings", "0"}, {"UseShowRelations", "0"}, {"UseNoChangeLoad", "0"},
      {"UseHideShow", "0"}, {"UseActivateDeactivate", "0"}, {"UseBothLoadOptions", "1"},
      {"ReleasedCacheMode", "1"}, {"UseShowCATDrawings", "1"}, {"UseShowLoadWithLink", "1"},
      {"UseShowLoadWithDrawing", "1"}, {"UsePbListViewCust", "1"}, {"DuplicateStructure", "1"},
      {"CopyPosition", "0"}, {"LoadWithLinksCurrent", "0"}, {"LoadWithLinksRecurse", "0"},
      {"OpenLinkedDocuments", "0"}, {"CATProcessOpenLinkedDocuments", "-"}};
  for (const auto& e : Expected) EXPECT_EQ(Int(e.first), e.second) << e.first;
  CATUnicodeString usClearance;
  ASSERT_EQ(Options()->ReadSetting("DmuClearance", usClearance), 1);
  EXPECT_EQ(usClearance.ConvertToStdString(), "0");
  EXPECT_EQ(LoadState(), "1000 100");
  // The one key not read at the start is written false when its lock is
  // first asked for.
  CATSettingInfo Info;
  ASSERT_EQ(m_pAtt->GetInfoCATProcessOpenLinkedDocuments(&Info), S_OK);
  EXPECT_EQ(Int("CATProcessOpenLinkedDocuments"), "0");
  // The same controller for every later request.
  void* p = nullptr;
  ASSERT_EQ(GetKDNOptPropertyPageSettingCtrl(IID_KDNIOptPropertyPageSettingAtt, &p), S_OK);
  EXPECT_EQ(p, static_cast<void*>(m_pAtt));
  static_cast<KDNIOptPropertyPageSettingAtt*>(p)->Release();
}

// Logged in, the first query of a mode reads its stored value and hands it
// on to the process state at once, whatever the process state held before
// (one load mode: its flag alone on);
// the stored DMU clearance is taken as it is, a negative one too. A mode
// read once is not read again when the repository changes.
TEST_F(OptionsController, TheFirstQueryAfterLoginHandsTheStoredModesToTheProcessState) {
  int iOne = 1;
  ASSERT_EQ(Options()->WriteSetting("UseHideShow", &iOne), 1);
  ASSERT_EQ(Options()->WriteSetting("UseShowRelations", &iOne), 1);
  ASSERT_EQ(Options()->WriteSetting("DmuClearance", CATUnicodeString("-1.5")), 1);
  // The process state has read its load flags (each key's own value or
  // default: all three on) and holds the relations off.
  EXPECT_EQ(LoadState(), "--1- 111");
  KDNGlobVarsUtil::SetShowRelations(FALSE);
  // Before the login nothing is read: a mode answers what it holds, FALSE
  // also where its default is TRUE.
  EXPECT_FALSE(KDNSessionDialog::IsShowCATDrawingsSelected());
  EXPECT_FALSE(KDNSessionDialog::IsBothLoadOptionsSelected());
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  // Logged in without any settings folder the mode cannot be read: the
  // query answers what it holds and the next one reads it.
  m_Env.Unset("CATUserSettingPath");
  m_Env.Unset("HOME");
  EXPECT_FALSE(KDNSessionDialog::IsShowRelationsSelected());
  m_Env.Set("CATUserSettingPath", (m_Folder / "settings").string());
  EXPECT_TRUE(KDNSessionDialog::IsHideShowSelected());
  EXPECT_FALSE(KDNSessionDialog::IsBothLoadOptionsSelected());
  EXPECT_EQ(LoadState(), "--1- 001");
  EXPECT_TRUE(KDNSessionDialog::IsShowRelationsSelected());
  CATBoolean bRelations = FALSE;
  ASSERT_EQ(KDNGlobVarsUtil::GetShowRelations(&bRelations), S_OK);
  EXPECT_TRUE(bRelations);
  EXPECT_EQ(KDNSessionDialog::GetDmuClearance(), -1.5);
  double dClearance = 0.0;
  ASSERT_EQ(KDNGlobVarsUtil::GetDmuClearance(&dClearance), S_OK);
  EXPECT_EQ(dClearance, -1.5);
  int iZero = 0;
  ASSERT_EQ(Options()->WriteSetting("UseHideShow", &iZero), 1);
  EXPECT_TRUE(KDNSessionDialog::IsHideShowSelected());
  KDNGlobVarsUtil::SetLoginOk(FALSE);
}

// An interface the controller does not offer is refused by name, and the
// controller stays for the next request.
TEST_F(OptionsController, AnInterfaceItDoesNotOfferIsRefusedByName) {
  Open();
  void* p = nullptr;
  EXPECT_EQ(kdn_test::Outcome(GetKDNOptPropertyPageSettingCtrl(IID_KDNOptionsProbe, &p)),
            "HResultFailedERR_1001 pCtrl->QueryInterface");
  EXPECT_EQ(p, nullptr);
  ASSERT_EQ(GetKDNOptPropertyPageSettingCtrl(IID_KDNIOptPropertyPageSettingAtt, &p), S_OK);
  EXPECT_EQ(p, static_cast<void*>(m_pAtt));
  static_cast<KDNIOptPropertyPageSettingAtt*>(p)->Release();
}

// A null output is refused before anything is made: no option is written.
// Once made, every request hands back the same controller, one reference
// for each caller.
TEST_F(OptionsController, ANullOutputMakesNothingAndTheControllerIsOne) {
  EXPECT_EQ(GetKDNOptPropertyPageSettingCtrl(IID_KDNIOptPropertyPageSettingAtt, nullptr), E_FAIL);
  EXPECT_EQ(KDNOptPropertyPageSettingCtrl::GetSettingController(nullptr), E_FAIL);
  EXPECT_EQ(Int("UsePbListViewCust"), "-") << "no controller was made";
  KDNOptPropertyPageSettingCtrl* pFirst = nullptr;
  KDNOptPropertyPageSettingCtrl* pSecond = nullptr;
  ASSERT_EQ(KDNOptPropertyPageSettingCtrl::GetSettingController(&pFirst), S_OK);
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(Int("UsePbListViewCust"), "1") << "the options were written with their defaults";
  ASSERT_EQ(KDNOptPropertyPageSettingCtrl::GetSettingController(&pSecond), S_OK);
  EXPECT_EQ(pFirst, pSecond);
  pSecond->Release();
  Open();
  KDNIOptPropertyPageSettingAtt* pAttOfFirst = nullptr;
  ASSERT_EQ(pFirst->QueryInterface(IID_KDNIOptPropertyPageSettingAtt, reinterpret_cast<void**>(&pAttOfFirst)), S_OK);
  EXPECT_EQ(pAttOfFirst, m_pAtt) << "the exported function reaches the same controller";
  pAttOfFirst->Release();
  pFirst->Release();
  // The controller keeps the repository it was made with.
  m_Env.Set("CATUserSettingPath", (m_Folder / "other settings").string());
  EXPECT_EQ(m_pAtt->SetUsePbListViewCust(5), S_OK);
  m_Env.Set("CATUserSettingPath", (m_Folder / "settings").string());
  EXPECT_EQ(Int("UsePbListViewCust"), "5");
}

// Switching the load mode with the page's two notifications (the button
// checked, the one unchecked) in either order leaves one mode stored and the
// process flags of that mode.
TEST_F(OptionsController, OneLoadModeWhateverTheOrderOfTheNotifications) {
  Open();
  const char* const Expected[4] = {"1000 100", "0100 010", "0010 001", "0001 000"};
  for (int iFrom = 0; iFrom < 4; iFrom++)
    for (int iTo = 0; iTo < 4; iTo++)
      for (bool bNewFirst : {true, false}) {
        SCOPED_TRACE(std::to_string(iFrom) + " -> " + std::to_string(iTo) + (bNewFirst ? " new first" : " old first"));
        ASSERT_EQ(SetLoad(iFrom, 1), S_OK);
        ASSERT_EQ(LoadState(), Expected[iFrom]);
        if (bNewFirst) {
          EXPECT_EQ(SetLoad(iTo, 1), S_OK);
          if (iTo != iFrom) EXPECT_EQ(SetLoad(iFrom, 0), S_OK);
        } else {
          if (iTo != iFrom) EXPECT_EQ(SetLoad(iFrom, 0), S_OK);
          EXPECT_EQ(SetLoad(iTo, 1), S_OK);
        }
        EXPECT_EQ(LoadState(), Expected[iTo]);
      }
}

// A file that gives only some of the four load keys: the controller
// completes them with the mode the keys there hold (the first at 1, as the
// session and the page read it), not with the default, and the process
// flags follow; with none at 1 the default mode is taken.
TEST_F(OptionsController, APartOfTheLoadModeIsCompletedWithTheModeItHolds) {
  struct Row {
    const char* label;
    std::vector<std::pair<const char*, int>> stored;
    const char* state;  // LoadState after the controller is made
  };
  const Row Rows[] = {
      {"hide/show alone", {{"UseHideShow", 1}}, "0010 001"},
      {"no change, hide/show off", {{"UseNoChangeLoad", 1}, {"UseHideShow", 0}}, "0001 000"},
      {"activate/deactivate with both off", {{"UseActivateDeactivate", 1}, {"UseBothLoadOptions", 0}}, "0100 010"},
      {"two at 1: the first", {{"UseNoChangeLoad", 1}, {"UseActivateDeactivate", 1}}, "0100 010"},
      {"none at 1: the default", {{"UseHideShow", 0}}, "1000 100"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.label);
    // A new controller over a repository of a folder of its own.
    if (m_pAtt) m_pAtt->Release();
    if (m_pManagement) m_pManagement->Release();
    m_pAtt = nullptr;
    m_pManagement = nullptr;
    KDNResetOptPropertyPageSettingCtrl();
    KDNSessionDialog::ResetSessionStatics();
    m_Env.Set("CATUserSettingPath", (m_Folder / (std::string("settings-") + r.label)).string());
    for (const auto& k : r.stored) ASSERT_EQ(Options()->WriteSetting(k.first, &k.second), 1);
    Open();
    EXPECT_EQ(LoadState(), r.state);
  }
}

// Rollback and Commit bring back exactly what was committed; the keys that
// take only some values refuse the others and keep theirs.
TEST_F(OptionsController, CancelRestoresAndRefusedValuesChangeNothing) {
  Open();
  ASSERT_EQ(m_pAtt->SetUseHideShow(1), S_OK);
  ASSERT_EQ(m_pAtt->SetReleasedCacheMode(3), S_OK);
  ASSERT_EQ(m_pManagement->Commit(), S_OK);
  ASSERT_EQ(m_pAtt->SetUseNoChangeLoad(1), S_OK);
  ASSERT_EQ(m_pAtt->SetReleasedCacheMode(2), S_OK);
  ASSERT_EQ(m_pManagement->Rollback(), S_OK);
  ASSERT_EQ(m_pManagement->Commit(), S_OK);
  EXPECT_EQ(Int("UseHideShow") + Int("UseNoChangeLoad") + Int("ReleasedCacheMode"), "103");

  EXPECT_EQ(m_pAtt->SetUseShowRelations(2), E_FAIL);
  EXPECT_EQ(m_pAtt->SetUseTakeOverDialogSearchSettings(-1), E_FAIL);
  EXPECT_EQ(Int("UseShowRelations") + Int("UseTakeOverDialogSearchSettings"), "00");

  struct Dup {
    unsigned char b1, b2, b3;
    const char* pcStored;
  } const Dups[] = {{1, 0, 0, "1"}, {0, 1, 0, "2"}, {0, 0, 1, "3"}, {1, 1, 0, "2"}, {0, 0, 0, "1"}};
  for (const Dup& d : Dups) {
    ASSERT_EQ(m_pAtt->SetDuplicateStructure(d.b1, d.b2, d.b3), S_OK);
    EXPECT_EQ(Int("DuplicateStructure"), d.pcStored);
  }
  for (int iStored : {0, 7}) {
    ASSERT_EQ(Options()->WriteSetting("DuplicateStructure", &iStored), 1);
    unsigned char b1 = 9, b2 = 9, b3 = 9;
    ASSERT_EQ(m_pAtt->GetDuplicateStructure(b1, b2, b3), S_OK);
    EXPECT_EQ(std::to_string(b1) + std::to_string(b2) + std::to_string(b3), "100");
  }
  ASSERT_EQ(m_pAtt->SetDmuClearance(0.1234567), S_OK);
  double dClearance = 0.0;
  ASSERT_EQ(m_pAtt->GetDmuClearance(dClearance), S_OK);
  EXPECT_DOUBLE_EQ(dClearance, 0.123457);
  ASSERT_EQ(Options()->WriteSetting("DmuClearance", CATUnicodeString("abc")), 1);
  ASSERT_EQ(m_pAtt->GetDmuClearance(dClearance), S_OK);
  EXPECT_EQ(dClearance, 0.0);
  int iStored = 2;
  ASSERT_EQ(Options()->WriteSetting("CopyPosition", &iStored), 1);
  unsigned char bCopy = 9;
  ASSERT_EQ(m_pAtt->GetCopyPosition(bCopy), S_OK);
  EXPECT_EQ(bCopy, 0);
}

// The administrator locked the hide/show load mode, the position flag (its
// value 1) and the released-cache mode (no value). The controller still
// comes into being, with hide/show as the seeded load mode; every info
// operation tells its key's lock; a locked key refuses the user's value, and
// a load mode that contradicts the locked one is refused whole. The lock
// without a value is no lock: the user is told, and the mode is the user's.
TEST_F(OptionsController, TheAdministratorsLocksAreToldAndKept) {
  std::filesystem::create_directories(m_Folder / "admin");
  kdn_test::WriteFile((m_Folder / "admin" / "KDNOptions.settings").string(),
                      "KDNSettingRepository 1\nint\tCopyPosition\t1\nint\tUseHideShow\t1\n"
                      "locked\tUseHideShow\nlocked\tCopyPosition\nlocked\tReleasedCacheMode\n");
  m_Env.Set("CATReferenceSettingPath", (m_Folder / "admin").string());
  int iCacheMode = 3;
  ASSERT_EQ(Options()->WriteSetting("ReleasedCacheMode", &iCacheMode), 0);
  Open();
  EXPECT_EQ(LoadState(), "0010 001");
  using Info = HRESULT (KDNIOptPropertyPageSettingAtt::*)(CATSettingInfo*);
  const std::vector<std::pair<const char*, Info>> Keys = {
      {"UseTakeOverDialogSearchSettings", &KDNIOptPropertyPageSettingAtt::GetInfoUseTakeOverDialogSearchSettings},
      {"UseShowRelations", &KDNIOptPropertyPageSettingAtt::GetInfoUseShowRelations},
      {"UseNoChangeLoad", &KDNIOptPropertyPageSettingAtt::GetInfoUseNoChangeLoad},
      {"UseHideShow", &KDNIOptPropertyPageSettingAtt::GetInfoUseHideShow},
      {"UseActivateDeactivate", &KDNIOptPropertyPageSettingAtt::GetInfoUseActivateDeactivate},
      {"UseBothLoadOptions", &KDNIOptPropertyPageSettingAtt::GetInfoUseBothLoadOptions},
      {"ReleasedCacheMode", &KDNIOptPropertyPageSettingAtt::GetInfoReleasedCacheMode},
      {"UseShowCATDrawings", &KDNIOptPropertyPageSettingAtt::GetInfoUseShowCATDrawings},
      {"UseShowLoadWithLink", &KDNIOptPropertyPageSettingAtt::GetInfoUseShowLoadWithLink},
      {"UseShowLoadWithDrawing", &KDNIOptPropertyPageSettingAtt::GetInfoUseShowLoadWithDrawing},
      {"UsePbListViewCust", &KDNIOptPropertyPageSettingAtt::GetInfoUsePbListViewCust},
      {"DmuClearance", &KDNIOptPropertyPageSettingAtt::GetInfoDmuClearance},
      {"DuplicateStructure", &KDNIOptPropertyPageSettingAtt::GetInfoDuplicateStructure},
      {"CopyPosition", &KDNIOptPropertyPageSettingAtt::GetInfoCopyPosition},
      {"LoadWithLinksCurrent", &KDNIOptPropertyPageSettingAtt::GetInfoLoadWithLinksCurrent},
      {"LoadWithLinksRecurse", &KDNIOptPropertyPageSettingAtt::GetInfoLoadWithLinksRecurse},
      {"OpenLinkedDocuments", &KDNIOptPropertyPageSettingAtt::GetInfoOpenLinkedDocuments},
      {"CATProcessOpenLinkedDocuments", &KDNIOptPropertyPageSettingAtt::GetInfoCATProcessOpenLinkedDocuments}};
  std::vector<std::string> Locked;
  EXPECT_EQ(Int("CATProcessOpenLinkedDocuments"), "-");
  for (const auto& k : Keys) {
    CATSettingInfo Shown;
    ASSERT_EQ((m_pAtt->*k.second)(&Shown), S_OK) << k.first;
    EXPECT_EQ(Shown.GetSettingName().ConvertToStdString(), k.first);
    if (Shown.IsLocked()) Locked.push_back(k.first);
  }
  EXPECT_EQ(Locked, (std::vector<std::string>{"UseHideShow", "CopyPosition"}));
  // The link flag missing until its info is asked for: written false then.
  EXPECT_EQ(Int("CATProcessOpenLinkedDocuments"), "0");
  EXPECT_EQ(m_pAtt->GetInfoUseShowRelations(nullptr), E_FAIL);

  EXPECT_EQ(m_pAtt->SetCopyPosition(FALSE), E_FAIL);
  EXPECT_EQ(Int("CopyPosition"), "1");
  EXPECT_EQ(m_pAtt->SetReleasedCacheMode(4), S_OK);
  EXPECT_EQ(m_pAtt->SetUseActivateDeactivate(1), E_FAIL);
  EXPECT_EQ(m_pAtt->SetUseBothLoadOptions(1), E_FAIL);
  EXPECT_EQ(LoadState(), "0010 001");
  EXPECT_EQ(m_pAtt->SetUseHideShow(1), S_OK);
  EXPECT_EQ(LoadState(), "0010 001");
}

}  // namespace options_controller_test
