// The UI-modification configuration: the file named by the environment, read
// once into the record of the process; the record's values shared by copies.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CATError.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNTestSupport.h"
#include "KDNUcmCfgInfo.h"
#include "KDNUiCatiaModConfig.h"

namespace {

using kdn_test::Outcome;

// The entries of a table of string values, by key.
std::map<std::string, std::string> UcmEntries(const CATHashTabKDNHashTableStringValue& iTable) {
  std::map<std::string, std::string> Entries;
  // The cursor belongs to the caller: it starts at 0, Next moves it on, and a null result ends the
  // loop. Reusing a cursor that has already run would skip entries.
  int Position = 0;
  while (KDNHashTableStringValue* pValue = iTable.Next(Position))
    Entries[kdn_test::Narrow(pValue->GetKey())] = kdn_test::Narrow(pValue->GetValue());
  return Entries;
}

// The record under test belongs to the process, not to a test, so each test has to start without
// one and leave none behind. Otherwise the first file read would answer for the tests that follow.
class UiCatiaModConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A value set outside the test run must not reach the code under test; a test that needs the
    // variable sets it itself.
    m_Env.Unset("KDN_CATIA_MOD_CONFIG");
    KDNUiCatiaModConfig::ResetForTests();
  }
  void TearDown() override { KDNUiCatiaModConfig::ResetForTests(); }

  std::string Write(const std::string& iName, const std::string& iXml) {
    const std::string Path = (m_Folder / iName).string();
    kdn_test::WriteFile(Path, iXml);
    return Path;
  }
  // GetInfo of the record as "<value 1>|<value 2>" and the table's entries.
  static std::string Info(KDNUcmCfgInfo& iInfo, std::map<std::string, std::string>* oEntries = nullptr) {
    // Both strings start with a visible leftover, so a value GetInfo failed to write shows up: an
    // empty second attribute must give "first & one|", not "first & one|stale".
    CATUnicodeString usValue1 = "stale", usValue2 = "stale";
    CATHashTabKDNHashTableStringValue Table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
    const HRESULT hr = iInfo.GetInfo(&usValue1, &usValue2, &Table);
    // A failure returns the error text before oEntries is touched, so the caller's map keeps its
    // earlier content.
    if (FAILED(hr)) return Outcome(hr);
    if (oEntries) *oEntries = UcmEntries(Table);
    return kdn_test::Narrow(usValue1) + "|" + kdn_test::Narrow(usValue2);
  }

  kdn_test::TempFolder m_Folder{"kdn-uimodconfig"};
  kdn_test::EnvGuard m_Env;
};

TEST_F(UiCatiaModConfigTest, TheFileIsReadIntoTheRecordOfTheProcess) {
  m_Env.Set("KDN_CATIA_MOD_CONFIG",
            Write("mod.xml",
                  "<anyRoot rootAttr1=\"first &amp; one\" rootAttr2=\"\">\n"
                  "  <theSubTag subAttr1=\"Hide\" subAttr2=\"Query\"/>\n"
                  "  <theSubTag subAttr1=\"Label\" subAttr2=\"old\"/>\n"
                  "  <other subAttr1=\"Other\" subAttr2=\"x\"><theSubTag subAttr1=\"Deep\" subAttr2=\"y\"/></other>\n"
                  "  <theSubTag subAttr2=\"without a name\"/>\n"
                  "  <theSubTag subAttr1=\"Label\" subAttr2=\"new\"/>\n"
                  "  <theSubTag subAttr1=\"Empty\"/>\n"
                  "</anyRoot>\n"));
  // The pointer must be null going in, because GetCfgInfoPtr refuses one that already holds a
  // record.
  KDNUcmCfgInfo* pInfo = nullptr;
  ASSERT_EQ(Outcome(KDNUiCatiaModConfig::GetCfgInfoPtr(&pInfo)), "ok");
  ASSERT_NE(pInfo, nullptr);
  std::map<std::string, std::string> Entries;
  // The entity in rootAttr1 comes back decoded, and the empty rootAttr2 leaves nothing after the
  // bar.
  EXPECT_EQ(Info(*pInfo, &Entries), "first & one|");
  // Direct children only; the last of one name wins; no name: skipped.
  EXPECT_EQ(Entries, (std::map<std::string, std::string>{{"Empty", ""}, {"Hide", "Query"}, {"Label", "new"}}));

  // The same record, whatever happens to the file or the variable.
  m_Env.Set("KDN_CATIA_MOD_CONFIG", Write("other.xml", "<r rootAttr1=\"other\"/>"));
  KDNUcmCfgInfo* pAgain = nullptr;
  ASSERT_EQ(Outcome(KDNUiCatiaModConfig::GetCfgInfoPtr(&pAgain)), "ok");
  // The pointer itself is compared, not the values: callers get the one shared record, and no test
  // deletes it.
  EXPECT_EQ(pAgain, pInfo);
  EXPECT_EQ(Info(*pAgain), "first & one|");
  // Handing out over a pointer that already holds one is refused.
  EXPECT_EQ(Outcome(KDNUiCatiaModConfig::GetCfgInfoPtr(&pAgain)),
            kdn_test::kAssertionFailed + "*ppUcmCfgInfoObj == NULL");
  EXPECT_EQ(Outcome(KDNUiCatiaModConfig::GetCfgInfoPtr(nullptr)), kdn_test::kAssertionFailed + "ppUcmCfgInfoObj != NULL");
}

TEST_F(UiCatiaModConfigTest, FilesThatReadAndFilesThatDoNot) {
  struct {
    const char* xml;  // null: no file
    // Holds either the two values joined by a bar or the error text; the bar later tells the two
    // kinds of row apart.
    const char* info;
  } cases[] = {
      {"<root rootAttr1=\"a\" rootAttr2=\"b\"/>", "a|b"},
      {"<root/>", "|"},
      {nullptr, "AssertionFailedERR_1003 m_bInitSuccess"},
      {"<root rootAttr1=\"a\"><theSubTag", "AssertionFailedERR_1003 m_bInitSuccess"},
      {"", "AssertionFailedERR_1003 m_bInitSuccess"},
  };
  int Index = 0;
  for (const auto& c : cases) {
    // Each row has its own name, case1.xml to case5.xml, so the row without a file cannot pick up
    // one written by an earlier row.
    const std::string Name = "case" + std::to_string(++Index) + ".xml";
    const std::string Path = c.xml ? Write(Name, c.xml) : (m_Folder / Name).string();
    m_Env.Set("KDN_CATIA_MOD_CONFIG", Path);
    // Without this the record of the first row would be handed out again and every row would read
    // "a|b".
    KDNUiCatiaModConfig::ResetForTests();
    KDNUcmCfgInfo* pInfo = nullptr;
    // Handing out succeeds even when the file is missing or malformed; the failed read only shows
    // in GetInfo.
    ASSERT_EQ(Outcome(KDNUiCatiaModConfig::GetCfgInfoPtr(&pInfo)), "ok") << Path;
    // The planted entry proves that a successful read replaces the map: "<root/>" must leave it
    // empty.
    std::map<std::string, std::string> Entries = {{"stale", "stale"}};
    EXPECT_EQ(Info(*pInfo, &Entries), c.info) << Path;
    if (std::string(c.info).find('|') != std::string::npos) {
      EXPECT_TRUE(Entries.empty()) << Path;
    }
  }
}

TEST_F(UiCatiaModConfigTest, WithoutTheVariableNothingIsMadeAndALaterCallTriesAgain) {
  KDNUcmCfgInfo* pInfo = nullptr;
  std::string Variable;
  const HRESULT hr = KDNUiCatiaModConfig::GetCfgInfoPtr(&pInfo);
  EXPECT_EQ(kdn_test::ErrorKey(hr, &Variable), "KDNMessageUtil.EnvVarNotDefined_1013");
  EXPECT_EQ(Variable, "KDN_CATIA_MOD_CONFIG");
  kdn_test::ForgetError(hr);
  // Beyond the check itself, the pointer has to stay null for the next calls to accept it.
  EXPECT_EQ(pInfo, nullptr);

  // Defined but empty is a different failure from not defined: the path assertion answers instead
  // of the message naming the variable.
  m_Env.Set("KDN_CATIA_MOD_CONFIG", "");
  EXPECT_EQ(Outcome(KDNUiCatiaModConfig::GetCfgInfoPtr(&pInfo)), kdn_test::kAssertionFailed + "usPathToConfigFile != \"\"");
  EXPECT_EQ(pInfo, nullptr);

  // No reset comes before this call, so its success shows that the two failures left no record
  // behind.
  m_Env.Set("KDN_CATIA_MOD_CONFIG", Write("late.xml", "<r rootAttr1=\"late\"/>"));
  ASSERT_EQ(Outcome(KDNUiCatiaModConfig::GetCfgInfoPtr(&pInfo)), "ok");
  EXPECT_EQ(Info(*pInfo), "late|");
}

TEST_F(UiCatiaModConfigTest, CopiesShareTheValuesThatOutliveTheRecordThatReadThem) {
  const std::string Path = Write("copy.xml",
                                 "<r rootAttr1=\"one\" rootAttr2=\"two\"><theSubTag subAttr1=\"k\" subAttr2=\"v\"/></r>");
  // Made on the heap so that it can be destroyed midway, while its copies are still in use.
  KDNUcmCfgInfo* pOriginal = new KDNUcmCfgInfo(Path.c_str());
  KDNUcmCfgInfo Copy(*pOriginal);
  // A path that cannot be read does not stop construction. Starting from a failed record shows
  // that assignment carries over the success state along with the values.
  KDNUcmCfgInfo Assigned("/nonexistent/file.xml");
  EXPECT_EQ(Info(Assigned), "AssertionFailedERR_1003 m_bInitSuccess");
  Assigned = *pOriginal;

  CATUnicodeString usValue1, usValue2;
  CATHashTabKDNHashTableStringValue FromOriginal(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
  CATHashTabKDNHashTableStringValue FromCopy(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
  ASSERT_EQ(Outcome(pOriginal->GetInfo(&usValue1, &usValue2, &FromOriginal)), "ok");
  ASSERT_EQ(Outcome(Copy.GetInfo(&usValue1, &usValue2, &FromCopy)), "ok");
  // Each table needs its own cursor; with a single entry in each, the first step reaches "k" in
  // both.
  int Position = 0;
  int CopyPosition = 0;
  EXPECT_EQ(FromOriginal.Next(Position), FromCopy.Next(CopyPosition)) << "the same value object";
  // Everything read from here on has to hold without the record that parsed the file.
  delete pOriginal;

  KDNUcmCfgInfo Moved(std::move(Copy));
  std::map<std::string, std::string> Entries;
  EXPECT_EQ(Info(Moved, &Entries), "one|two");
  EXPECT_EQ(Entries, (std::map<std::string, std::string>{{"k", "v"}}));
  EXPECT_EQ(Info(Assigned, &Entries), "one|two");
  EXPECT_EQ(UcmEntries(FromCopy), (std::map<std::string, std::string>{{"k", "v"}}));

  // An empty path is refused in the constructor by a throw, unlike the nonexistent path above,
  // which only fails in GetInfo.
  EXPECT_THROW(KDNUcmCfgInfo(CATUnicodeString("")), CATError::ThrowSmartPtr);
  CATHashTabKDNHashTableStringValue Table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 10);
  // One argument is null in each of these calls, so the error text must name exactly that one.
  EXPECT_EQ(Outcome(Moved.GetInfo(nullptr, &usValue2, &Table)), kdn_test::kAssertionFailed + "pusAttrVal1 != NULL");
  EXPECT_EQ(Outcome(Moved.GetInfo(&usValue1, nullptr, &Table)), kdn_test::kAssertionFailed + "pusAttrVal2 != NULL");
  EXPECT_EQ(Outcome(Moved.GetInfo(&usValue1, &usValue2, nullptr)), kdn_test::kAssertionFailed + "pConfigValueHt != NULL");

  // No record frees the values, not even the last copy: a table GetInfo
  // filled still reads them after every record is gone.
  {
    KDNUcmCfgInfo Last(std::move(Moved));
  }
  {
    KDNUcmCfgInfo Other(Assigned);
  }
  EXPECT_EQ(UcmEntries(FromCopy), (std::map<std::string, std::string>{{"k", "v"}}));
  // Left to the end and done through one table only, since FromOriginal holds the same value
  // object.
  KDNHashTableUtil::RemoveAll(&FromCopy, 1);
}

}  // namespace
