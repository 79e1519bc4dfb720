// The reading of a fetch answer (part numbers or nomenclatures): one pass
// over the function element's children; the server's "Count" believed only
// as far as proposals are there; hostile counts and a name given twice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATError.h"
#include "CATIDOMDocument.h"
#include "KDNFetchNomenclatureCmd.h"
#include "KDNXmlUtil.h"

namespace {

// The answer with that content below its function element.
HRESULT FarRead(const std::string& iContent, KDNFetchNomenclatureCmd::Proposals* pFound,
                unsigned char bNomenclature = FALSE) {
  CATUnicodeString usText = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><response><function name=\"fetchPartnumber\">" +
                             iContent + "</function></response>")
                                .c_str();
  CATIDOMDocument_var spDocument;
  HRESULT hr = KDNXmlUtil::GetDomDocumentFromXmlString(&usText, &spDocument, FALSE);
  if (FAILED(hr)) return hr;
  hr = KDNFetchNomenclatureCmd::ReadProposals(spDocument, pFound, bNomenclature);
  CATError::CATCleanLastError();
  return hr;
}

std::string FarProposal(int i, const std::string& iPartNumber) {
  const std::string n = std::to_string(i);
  return "<Partnumber_" + n + ">" + iPartNumber + "</Partnumber_" + n + "><Class_" + n + ">Component</Class_" + n +
         "><Nomenclature_" + n + ">Nom " + n + "</Nomenclature_" + n + "><UseNomenclatureForInstanceName_" + n +
         ">true</UseNomenclatureForInstanceName_" + n + ">";
}

std::string FarJoined(const CATListValCATUnicodeString& iList) {
  std::string Text;
  for (int i = 1; i <= iList.Size(); i++) Text += (i > 1 ? "|" : "") + iList[i].ConvertToStdString();
  return Text;
}

TEST(FetchAnswerReading, TheCountIsBelievedOnlyAsFarAsProposalsAreThere) {
  const std::string Two = FarProposal(0, "PN-1") + FarProposal(1, "PN-&amp;2");
  struct Case {
    const char* name;
    std::string content;
    std::string partNumbers;  // read, joined by "|" (of a nomenclature answer: the nomenclatures)
    bool nomenclature = false;  // the answer of a nomenclature fetch
  } const Cases[] = {
      {"as sent", "<Count>2</Count>" + Two, "PN-1|PN-&2"},
      {"a count far beyond them", "<Count>2147483647</Count>" + Two, "PN-1|PN-&2"},
      {"a count below them", "<Count>1</Count>" + Two, "PN-1"},
      {"no count", Two, ""},
      {"a count that is no number", "<Count>abc</Count>" + Two, ""},
      {"a negative count", "<Count>-1</Count>" + Two, ""},
      {"a count beyond what a whole number holds", "<Count>99999999999</Count>" + Two, ""},
      // The proposals end at the first index without any of its elements.
      {"a gap", "<Count>3</Count>" + FarProposal(0, "PN-1") + FarProposal(2, "PN-3"), "PN-1"},
      // A nomenclature has no part number or class of its own: an index
      // holding only those holds no proposal.
      {"a nomenclature answer", "<Count>2</Count>" + FarProposal(0, "PN-1") + "<Partnumber_1>PN-2</Partnumber_1>",
       "Nom 0", true},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    KDNFetchNomenclatureCmd::Proposals Found;
    ASSERT_EQ(S_OK, FarRead(c.content, &Found, c.nomenclature ? TRUE : FALSE));
    EXPECT_EQ(c.partNumbers, FarJoined(c.nomenclature ? Found.Nomenclatures : Found.Partnumbers));
    // The six lists stay parallel.
    const int n = Found.Partnumbers.Size();
    for (const CATListValCATUnicodeString* pList : {&Found.Classes, &Found.Descriptions, &Found.Nomenclatures,
                                                    &Found.Infos, &Found.UseNomenclatureForInstanceName})
      EXPECT_EQ(n, pList->Size());
    if (n > 0) {
      EXPECT_EQ(c.nomenclature ? "" : "Component", Found.Classes[1].ConvertToStdString());
      if (c.nomenclature) EXPECT_EQ("", Found.Partnumbers[1].ConvertToStdString());
      EXPECT_EQ("", Found.Descriptions[1].ConvertToStdString()) << "an element not sent is empty";
      EXPECT_EQ("true", Found.UseNomenclatureForInstanceName[1].ConvertToStdString());
    }
  }
}

// A name given twice fails the reading where the answer is read by that
// name (the failed read of the element); a name never read counts for
// nothing.
TEST(FetchAnswerReading, AnElementNamedTwiceFailsOnlyWhereItIsRead) {
  struct Case {
    const char* name;
    std::string content;
    bool fails;
  } const Cases[] = {
      {"a proposal's part number", "<Count>1</Count>" + FarProposal(0, "PN-1") + "<Partnumber_0>PN-9</Partnumber_0>",
       true},
      {"the count", "<Count>1</Count><Count>2</Count>" + FarProposal(0, "PN-1"), true},
      {"an index beyond the count", "<Count>1</Count>" + FarProposal(0, "PN-1") + FarProposal(5, "PN-5") +
                                        "<Partnumber_5>PN-6</Partnumber_5>",
       false},
      {"an element of no proposal", "<Count>1</Count>" + FarProposal(0, "PN-1") + "<Note>a</Note><Note>b</Note>",
       false},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    KDNFetchNomenclatureCmd::Proposals Found;
    CATUnicodeString usText =
        ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><response><function name=\"fetchPartnumber\">" + c.content +
         "</function></response>")
            .c_str();
    CATIDOMDocument_var spDocument;
    ASSERT_EQ(S_OK, KDNXmlUtil::GetDomDocumentFromXmlString(&usText, &spDocument, FALSE));
    const HRESULT hr = KDNFetchNomenclatureCmd::ReadProposals(spDocument, &Found, FALSE);
    CATError* pError = FAILED(hr) ? CATError::CATGetLastError(hr) : nullptr;
    CATError::CATCleanLastError();
    if (c.fails) {
      EXPECT_TRUE(FAILED(hr));
      ASSERT_NE(pError, nullptr);
      EXPECT_EQ(std::string(pError->GetMsgId()), "HResultFailedERR_1001");
      EXPECT_EQ(0, Found.Partnumbers.Size());
    } else {
      EXPECT_EQ(S_OK, hr);
      EXPECT_EQ("PN-1", FarJoined(Found.Partnumbers));
    }
    if (pError) pError->Release();
  }
}

}  // namespace
