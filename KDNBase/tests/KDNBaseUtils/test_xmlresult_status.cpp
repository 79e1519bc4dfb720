// The transaction status and the time-trace lines of server responses: found
// anywhere, used only when there is exactly one, texts decoded once.

#include <gtest/gtest.h>

#include <string>

#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"
#include "KDNXmlUtil.h"

using kdn_test::Narrow;

namespace {

CATIDOMDocument_var XmlStatusFixture() {
  return kdn_test::ParseDocument(
      kdn_test::ReadFile(kdn_test::SourceDir() + "/KDNBase/tests/fixtures/responses/status-response.xml").c_str());
}

class XmlResultStatus : public KDNTraceTest {};

TEST_F(XmlResultStatus, TheOneTransactionStatusIsReadDecodedOnce) {
  CATUnicodeString usStatus = "stale";
  ASSERT_EQ(S_OK, KDNXmlUtil::GetTransactionStatusFromPdm(XmlStatusFixture(), &usStatus));
  EXPECT_EQ(Narrow(usStatus), "CHECK_FAILED &amp; &lt;more&gt;");

  struct Row {
    const char* pcXml;
    const char* pcStatus;
  };
  const Row rows[] = {
      {"<r><function/></r>", ""},
      {"<r><transactionStatus>SUCCEEDED</transactionStatus></r>", "SUCCEEDED"},
      {"<r><transactionStatus/></r>", ""},
      {"<r><transactionStatus>a &amp; b</transactionStatus></r>", "a & b"},
      // Two anywhere: absent, whatever they say.
      {"<r><transactionStatus>CHECK_FAILED</transactionStatus><o><transactionStatus>SUCCEEDED</transactionStatus>"
       "</o></r>",
       ""},
      {"<transactionStatus>ROOT</transactionStatus>", "ROOT"},
  };
  StartTracing("ON");
  for (const Row& row : rows) {
    usStatus = "stale";
    ASSERT_EQ(S_OK, KDNXmlUtil::GetTransactionStatusFromPdm(kdn_test::ParseDocument(row.pcXml), &usStatus))
        << row.pcXml;
    EXPECT_EQ(Narrow(usStatus), row.pcStatus) << row.pcXml;
  }
  // The doubled one is told in the trace.
  EXPECT_NE(Output().find("usTagName:'transactionStatus' occurs 2 times"), std::string::npos);
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetTransactionStatusFromPdm(CATIDOMDocument_var(), &usStatus)),
            "NoInterfaceERR_1002 spIDOMDocument");
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetTransactionStatusFromPdm(XmlStatusFixture(), nullptr)),
            "AssertionFailedERR_1003 pusTransactionStatus != NULL");
}

TEST_F(XmlResultStatus, TimeTraceLinesAreIndentedByTheirDepth) {
  CATListValCATUnicodeString Lines = kdn_test::ListOf({"stale"});
  ASSERT_EQ(S_OK, KDNXmlUtil::GetTimeTraceInfoFromPdm(XmlStatusFixture(), &Lines));
  EXPECT_EQ(kdn_test::Strings(Lines), (std::vector<std::string>{"|request 12 ms", "|\tquery &lt;Part&gt; 8 ms",
                                                                "|\t\tsql 5 ms", "|no depth", "|empty depth",
                                                                "|not a number", "|depth 0", "|below 0"}));

  // Without one time trace (none, or two) the caller's list stays as it was.
  for (const char* pcXml : {"<r/>", "<r><timeTrace><tt stack=\"1\">a</tt></timeTrace><x><timeTrace/></x></r>"}) {
    Lines = kdn_test::ListOf({"kept"});
    ASSERT_EQ(S_OK, KDNXmlUtil::GetTimeTraceInfoFromPdm(kdn_test::ParseDocument(pcXml), &Lines)) << pcXml;
    EXPECT_EQ(kdn_test::Join(Lines), "kept") << pcXml;
  }
  // An empty time trace replaces the list by no lines.
  ASSERT_EQ(S_OK, KDNXmlUtil::GetTimeTraceInfoFromPdm(kdn_test::ParseDocument("<r><timeTrace/></r>"), &Lines));
  EXPECT_EQ(Lines.Size(), 0);
  EXPECT_EQ(kdn_test::ErrorTextOf(KDNXmlUtil::GetTimeTraceInfoFromPdm(XmlStatusFixture(), nullptr)),
            "AssertionFailedERR_1003 pTimeTraceStrings != NULL");
}

TEST_F(XmlResultStatus, ADepthFromTheServerCannotMakeALineOfAnySize) {
  // A depth of two billion would otherwise ask for a line of two billion tabs.
  CATListValCATUnicodeString Lines;
  ASSERT_EQ(S_OK, KDNXmlUtil::GetTimeTraceInfoFromPdm(
                      kdn_test::ParseDocument("<r><timeTrace><tt stack=\"2147483647\">x</tt><tt stack=\"258\">y</tt>"
                                              "<tt stack=\"257\">z</tt></timeTrace></r>"),
                      &Lines));
  ASSERT_EQ(Lines.Size(), 3);
  EXPECT_EQ(Narrow(Lines[1]), "|" + std::string(256, '\t') + "x");
  EXPECT_EQ(Narrow(Lines[2]), "|" + std::string(256, '\t') + "y");
  EXPECT_EQ(Narrow(Lines[3]), "|" + std::string(256, '\t') + "z");
}

}  // namespace
