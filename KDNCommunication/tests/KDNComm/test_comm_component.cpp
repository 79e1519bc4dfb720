// The component as every caller reaches it: created once by its late type,
// its library loaded through the dictionary, and the table of request
// functions of the query and expansion family.

#include <gtest/gtest.h>

#include <string>

#include "CATICreateInstance.h"
#include "KDNCommTestSupport.h"
#include "KDNCommUtil.h"
#include "KDNTestSupport.h"

namespace {

using kdn_comm_test::CommTest;

class CommComponent : public CommTest {};

TEST_F(CommComponent, IsCreatedOnceByItsLateTypeAndKeptForTheProcess) {
  KDNICommunicationServices_var spFirst, spSecond;
  ASSERT_EQ(KDNCommUtil::GetCommComponent(&spFirst), S_OK);
  ASSERT_EQ(KDNCommUtil::GetCommComponent(&spSecond), S_OK);
  ASSERT_FALSE(!spFirst);
  EXPECT_TRUE(spFirst == spSecond);
  EXPECT_STREQ(spFirst->GetLateType(), "KDNComm");
  EXPECT_NE(KDNCommUtil::GetCommComponent(nullptr), S_OK);

  // The late type brings its own factory, which makes further components.
  CATICreateInstance* pFactory = nullptr;
  ASSERT_EQ(spFirst->QueryInterface(IID_CATICreateInstance, (void**)&pFactory), S_OK);
  ASSERT_NE(pFactory, nullptr);
  void* pMade = nullptr;
  EXPECT_EQ(pFactory->CreateInstance(&pMade), S_OK);
  ASSERT_NE(pMade, nullptr);
  CATBaseUnknown* pComponent = static_cast<CATBaseUnknown*>(pMade);
  EXPECT_STREQ(pComponent->GetLateType(), "KDNComm");
  EXPECT_FALSE(pComponent == static_cast<CATBaseUnknown*>(spFirst));
  pComponent->Release();
  EXPECT_EQ(pFactory->CreateInstance(nullptr), E_POINTER);
  pFactory->Release();
}

// The table decides which actions have a request function; comparisons are
// exact, so neighbours of a listed action are refused.
TEST_F(CommComponent, RequestFunctionsOfActions) {
  struct Row {
    const char* pcAction;
    const char* pcExpected;  // nullptr: refused without an error, "assert": assertion
  } Rows[] = {
      {"Count", "count"},
      {"Query", "query"},
      {"GetPdmSessionInformation", "getKdnSessionInformation"},
      {"CustomExpandByCusMethod", "customExpandByCusMethod"},
      {"count", nullptr},
      {"QUERY", nullptr},
      {"CustomExpand", nullptr},
      {"", "assert"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcAction);
    CATUnicodeString usName = "unchanged";
    const HRESULT hr = Internals()->GetRequestNameFromAction(r.pcAction, &usName);
    if (r.pcExpected == nullptr) {
      EXPECT_EQ(kdn_test::Outcome(hr), "fail");
      EXPECT_EQ(kdn_test::Narrow(usName), "unchanged");
    } else if (std::string(r.pcExpected) == "assert") {
      EXPECT_EQ(kdn_test::Outcome(hr).rfind(kdn_test::kAssertionFailed, 0), 0u) << kdn_test::Outcome(hr);
    } else {
      EXPECT_EQ(hr, S_OK);
      EXPECT_EQ(kdn_test::Narrow(usName), r.pcExpected);
    }
  }
}

}  // namespace
