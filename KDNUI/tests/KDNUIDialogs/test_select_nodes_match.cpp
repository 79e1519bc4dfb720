// The select-nodes dialog's matching rules: which node texts a filter value
// with wildcards fits, the wildcard message, and the prefix taken from the
// entered values.

#include <gtest/gtest.h>

#include <string>

#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNSelectNodesDialog.h"

namespace {

struct SelNodesFitCase {
  const char* pcFilter;
  const char* pcValue;
  bool bFits;
};

TEST(SelectNodesMatch, AFilterValueFitsTheTextsItsWildcardsAllow) {
  const SelNodesFitCase Cases[] = {
      // no "*": equality only, letter case counts
      {"ABC", "ABC", true}, {"ABC", "abc", false}, {"ABC", "ABCD", false},
      // trailing, leading, both
      {"AB*", "AB", true}, {"AB*", "ABX", true}, {"AB*", "XAB", false},
      {"*CD", "XCD", true}, {"*CD", "CD", true}, {"*CD", "CDX", false},
      {"*B*", "ABC", true}, {"*B*", "B", true}, {"*B*", "AC", false},
      // one inner "*": both ends fixed, the parts may not overlap
      {"AB*CD", "ABCD", true}, {"AB*CD", "ABXYCD", true}, {"AB*CD", "ABC", false},
      {"AB*BC", "ABBC", true}, {"AB*BC", "ABC", false}, {"AB*CD", "XABCD", false},
      // inner and outer "*"
      {"*AB*CD*", "xxABxxCDxx", true}, {"*AB*CD*", "CDxxAB", false},
      // runs of "*" at the ends act as one
      {"***AB", "XAB", true}, {"AB***", "ABX", true},
      // "*" alone fits every text, the empty one too
      {"*", "anything", true}, {"*", "", true}, {"***", "x", true},
      // an empty text fits no filter holding another character
      {"A*", "", false}, {"*A", "", false},
      // blanks are ordinary characters
      {"Fork *", "Fork blade", true}, {"Fork *", "Forkblade", false},
  };
  for (const SelNodesFitCase& c : Cases) {
    unsigned char bFits = 2;
    EXPECT_EQ(KDNSelectNodesDialog::AttributeValueFits(c.pcFilter, c.pcValue, &bFits), S_OK)
        << c.pcFilter << " / " << c.pcValue;
    EXPECT_EQ(bFits != 0, c.bFits) << c.pcFilter << " / " << c.pcValue;
  }
  CATError::CATCleanLastError();
}

TEST(SelectNodesMatch, TwoInnerWildcardsAreToldUnlessTheTextIsTheFilterItself) {
  for (const char* pcFilter : {"A*B*C", "A**C", "*A*B*C*"}) {
    unsigned char bFits = 2;
    const HRESULT hr = KDNSelectNodesDialog::AttributeValueFits(pcFilter, "AxBxC", &bFits);
    EXPECT_TRUE(FAILED(hr)) << pcFilter;
    CATError* pError = CATError::CATGetLastError(hr);
    ASSERT_NE(pError, nullptr) << pcFilter;
    EXPECT_EQ(std::string(pError->GetMsgId()), "KDNMessageUtil.AllowedWildcardsForSelectNodes_1247") << pcFilter;
    pError->Release();
    CATError::CATCleanLastError();
  }
  unsigned char bFits = 0;
  EXPECT_EQ(KDNSelectNodesDialog::AttributeValueFits("A*B*C", "A*B*C", &bFits), S_OK);
  EXPECT_TRUE(bFits);
}

TEST(SelectNodesMatch, ThePrefixLosesApostrophesThenStarsAtBothEnds) {
  const struct {
    const char* pcEntered;
    const char* pcPrefix;
  } Cases[] = {{"'PN*'", "PN"}, {"'PN'*", "PN'"}, {"**PN**", "PN"}, {"P*N", "P*N"}, {"''**''", ""}, {"*", ""}};
  for (const auto& c : Cases) {
    CATListValCATUnicodeString Names;
    CATListPtrKDNAttributeValuesContainer Values;
    KDNAttributeValuesContainer Other;
    Other.SetAttributeValue("other");
    KDNAttributeValuesContainer Prefix;
    Prefix.SetAttributeValue(c.pcEntered);
    Names.Append("name");
    Values.Append(&Other);
    Names.Append("KdnPartNumberPrefixForNodeSelection");
    Values.Append(&Prefix);
    EXPECT_EQ(KDNSelectNodesDialog::GetPartNumberPrefixValue(Names, Values), CATUnicodeString(c.pcPrefix))
        << c.pcEntered;
  }
  CATListValCATUnicodeString NoNames;
  CATListPtrKDNAttributeValuesContainer NoValues;
  EXPECT_EQ(KDNSelectNodesDialog::GetPartNumberPrefixValue(NoNames, NoValues), CATUnicodeString(""));
}

}  // namespace
