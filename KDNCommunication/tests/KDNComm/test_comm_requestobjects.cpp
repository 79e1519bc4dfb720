// The PDM structure for a structure document handed over from outside CATIA:
// the document is sent as it stands inside "pdmStructure", the file name and
// the caller's attributes on the "function" element; a document that could
// leave its element, or a name that is not a file of the exchange folder, is
// refused before anything is sent.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CATIDOMElement.h"
#include "KDNCommRequestTestSupport.h"
#include "KDNCommTestSupport.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNTestSupport.h"
#include "KDNXmlUtil.h"

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::Response;

typedef kdn_test::OwningTable<CATHashTabKDNHashTableStringValue, KDNHashTableStringValue> ToCatiaAttrTable;

const char* const kToCatiaAction = "GetPdmStructureForToCatia";

// What reached the server between "<pdmStructure>" and its end tag ("<none>"
// when the request has no such element).
std::string ToCatiaSentStructure(const std::string& iRequest) {
  const std::string Open = "<pdmStructure>", Close = "</pdmStructure>";
  const size_t Begin = iRequest.find(Open);
  const size_t End = iRequest.rfind(Close);
  if (Begin == std::string::npos || End == std::string::npos || End < Begin) return "<none>";
  return iRequest.substr(Begin + Open.size(), End - Begin - Open.size());
}

class CommRequestObjects : public CommTest {
 protected:
  void SetUp() override {
    CommTest::SetUp();
    Peer().SetResponse(kToCatiaAction,
                       Response(kToCatiaAction, "<rootNode key=\"R1\"/><expandInfo mode=\"Current\"/>"));
  }
};

// The document reaches the server byte for byte, markup and entities
// included. The response comes back parsed.
TEST_F(CommRequestObjects, TheDocumentIsSentAsItStands) {
  const std::string Documents[] = {
      "<structure root=\"R1\"><node key=\"A &amp; B\" name='x&lt;y'/><!-- c --><![CDATA[<raw>]]></structure>",
      "\n  <structure>\xC3\xA4\xE2\x82\xAC &#x263A; &gt;</structure>\n",
  };
  for (const std::string& Document : Documents) {
    SCOPED_TRACE(Document);
    WriteExMap("KdnToCatia.xml", Document);
    CATIDOMDocument_var spResponse;
    ASSERT_EQ(kdn_test::Outcome(Comm()->GetPdmStructureForToCatia("KdnToCatia.xml", NULL, &spResponse)), "ok");
    ASSERT_FALSE(!spResponse);
    CATIDOMElement_var spRootNode;
    EXPECT_EQ(KDNXmlUtil::GetSingleChildElement(spResponse, "rootNode", &spRootNode, 0), S_OK);
    const auto Calls = CallsOf(kToCatiaAction);
    ASSERT_FALSE(Calls.empty());
    ASSERT_EQ(Calls.back().requests.size(), 1u);
    EXPECT_EQ(Calls.back().requests[0].function, kToCatiaAction);
    EXPECT_EQ(ToCatiaSentStructure(Calls.back().requests[0].text), Document);
    // The document itself stays; only the request's files go.
    EXPECT_TRUE(ExMapHas("KdnToCatia.xml"));
    EXPECT_FALSE(ExMapHas("KdnRequest.xml"));
  }
}

// The file name is the information text and the table's entries are
// attributes of the "function" element, each escaped once; without a table
// only the attributes of every request stand there.
TEST_F(CommRequestObjects, FileNameAndAttributesReachTheFunctionElement) {
  const std::string Name = "Kdn&To\"Catia'<1>.xml";
  WriteExMap(Name, "<structure/>");
  ToCatiaAttrTable Attributes;
  Attributes.Insert(new KDNHashTableStringValue("expandMode", "As \"saved\" & <current>"));
  Attributes.Insert(new KDNHashTableStringValue("source", "web"));
  CATIDOMDocument_var spResponse;
  ASSERT_EQ(kdn_test::Outcome(Comm()->GetPdmStructureForToCatia(Name.c_str(), &Attributes, &spResponse)), "ok");
  ASSERT_EQ(kdn_test::Outcome(Comm()->GetPdmStructureForToCatia(Name.c_str(), NULL, &spResponse)), "ok");

  const auto Calls = CallsOf(kToCatiaAction);
  ASSERT_EQ(Calls.size(), 2u);
  const CATIDOMElement_var spWithTable = kdn_comm_test::RequestFunction(Calls[0].requests[0].text);
  ASSERT_FALSE(!spWithTable);
  EXPECT_EQ(kdn_test::AttributeOf(spWithTable, "name"), kToCatiaAction);
  EXPECT_EQ(kdn_test::AttributeOf(spWithTable, "information"), Name);
  EXPECT_EQ(kdn_test::AttributeOf(spWithTable, "expandMode"), "As \"saved\" & <current>");
  EXPECT_EQ(kdn_test::AttributeOf(spWithTable, "source"), "web");

  const CATIDOMElement_var spWithout = kdn_comm_test::RequestFunction(Calls[1].requests[0].text);
  ASSERT_FALSE(!spWithout);
  std::set<std::string> Names;
  for (const char* pcName : {"name", "information", "expandMode", "source", "sessionId"}) {
    CATUnicodeString usValue;
    unsigned char bHas = 0;
    KDNXmlUtil::XmlNodeHasAttribute(spWithout, pcName, &bHas, &usValue);
    if (bHas) Names.insert(pcName);
  }
  EXPECT_EQ(Names, (std::set<std::string>{"name", "information"}));
  // One child: the structure.
  const auto Children = kdn_test::ChildElements(spWithout);
  ASSERT_EQ(Children.size(), 1u);
  EXPECT_EQ(kdn_test::TagOf(Children[0]), "pdmStructure");
}

// A document that would not stay inside "pdmStructure" (or make the request
// malformed), or that is not one element, is refused: nothing is sent and the
// caller's handle stays empty.
TEST_F(CommRequestObjects, ADocumentThatCouldLeaveItsElementIsNotSent) {
  struct Row {
    std::string document;
    const char* reason;
  };
  const Row Rows[] = {
      {"</pdmStructure></function><function name=\"delete\"><pdmStructure>", "it is not well-formed XML ("},
      {"<structure></structure></pdmStructure><pdmStructure>", "it is not well-formed XML ("},
      {"<!DOCTYPE s [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><s>&x;</s>", "it holds a document type"},
      {"<structure>&undefined;</structure>", "it is not well-formed XML ("},
      {"<structure>", "it is not well-formed XML ("},
      {"text ]]> outside a section", "it is not well-formed XML ("},
      {std::string("<structure/>\0</pdmStructure>", 28), "it holds a NUL character"},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><structure/>", "it is declared in the encoding ISO-8859-1"},
      // No structure the server could load: no single element.
      {"hello", "it holds text outside its element"},
      {"", "it holds no element"},
      {"  \n ", "it holds no element"},
      {"<first/><second>two roots side by side</second>", "it holds 2 elements side by side"},
  };
  for (const Row& Case : Rows) {
    SCOPED_TRACE(Case.document);
    WriteExMap("KdnToCatia.xml", Case.document);
    CATIDOMDocument_var spResponse;
    const HRESULT hr = Comm()->GetPdmStructureForToCatia("KdnToCatia.xml", NULL, &spResponse);
    EXPECT_TRUE(FAILED(hr));
    // The person is told why, in words.
    const std::string Outcome = kdn_test::Outcome(hr);
    EXPECT_EQ(Outcome.rfind(std::string("KDNMessageUtil.StructureDocumentRefused_1640 ") + Case.reason, 0), 0u)
        << Outcome;
    EXPECT_TRUE(!spResponse);
  }
  EXPECT_TRUE(Peer().Journal().empty());
  EXPECT_FALSE(ExMapHas("KdnRequest.xml"));
}

// A byte-order mark and the XML declaration are taken away: the element
// that remains is sent.
TEST_F(CommRequestObjects, TheDeclarationAndTheByteOrderMarkAreTakenAway) {
  for (const std::string& Document : {std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><structure/>"),
                                      std::string("\xEF\xBB\xBF<?xml version='1.0'?><structure/>"),
                                      std::string("\xEF\xBB\xBF<structure/>")}) {
    SCOPED_TRACE(Document);
    WriteExMap("KdnToCatia.xml", Document);
    CATIDOMDocument_var spResponse;
    ASSERT_EQ(kdn_test::Outcome(Comm()->GetPdmStructureForToCatia("KdnToCatia.xml", NULL, &spResponse)), "ok");
    const auto Calls = CallsOf(kToCatiaAction);
    ASSERT_FALSE(Calls.empty());
    EXPECT_EQ(ToCatiaSentStructure(Calls.back().requests[0].text), "<structure/>");
  }
}

// The name must be a file of the exchange folder itself; otherwise nothing is
// read from elsewhere and nothing is sent. A missing handle for the answer
// fails at the response reading.
TEST_F(CommRequestObjects, OnlyAFileOfTheExchangeFolderIsRead) {
  // A document beside the exchange folder that the names below point to.
  kdn_test::WriteFile(ExMap() + "/../Outside.xml", "<structure/>");
  WriteExMap("KdnToCatia.xml", "<structure/>");
  struct Row {
    const char* pcName;
    bool bWithHandle;
    const char* pcError;  // start of kdn_test::Outcome
  } Rows[] = {
      {"", true, "AssertionFailedERR_1003 usFileName != \"\""},
      {"Missing.xml", true, "KDNMessageUtil.FileNotFound_1176"},
      {"../Outside.xml", true, "AssertionFailedERR_1003 CATIsSinglePathComponent(\"../Outside.xml\")"},
      {"sub/KdnToCatia.xml", true, "AssertionFailedERR_1003 CATIsSinglePathComponent(\"sub/KdnToCatia.xml\")"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    CATIDOMDocument_var spResponse;
    const HRESULT hr = Comm()->GetPdmStructureForToCatia(r.pcName, NULL, r.bWithHandle ? &spResponse : NULL);
    EXPECT_EQ(kdn_test::Outcome(hr).rfind(r.pcError, 0), 0u) << kdn_test::Outcome(hr);
  }
  EXPECT_TRUE(Peer().Journal().empty());

  // Without a handle for the answer the request goes out and the response
  // reading fails.
  const HRESULT hr = Comm()->GetPdmStructureForToCatia("KdnToCatia.xml", NULL, NULL);
  EXPECT_EQ(kdn_test::Outcome(hr).rfind("AssertionFailedERR_1003 pspIDOMDocumentOnResponse != NULL", 0), 0u)
      << kdn_test::Outcome(hr);
  EXPECT_EQ(CallsOf(kToCatiaAction).size(), 1u);
}

// A request that was sent is answered by its response: a fault of the server
// is the operation's failure.
TEST_F(CommRequestObjects, TheServersFaultIsTheFailure) {
  WriteExMap("KdnToCatia.xml", "<structure/>");
  Peer().SetControl("[GetPdmStructureForToCatia]\nfault = Unknown root\n");
  CATIDOMDocument_var spResponse;
  const HRESULT hr = Comm()->GetPdmStructureForToCatia("KdnToCatia.xml", NULL, &spResponse);
  EXPECT_EQ(kdn_test::Outcome(hr), "KDNMessageUtil.XmlResponse_1004 Unknown root");
  EXPECT_EQ(CallsOf(kToCatiaAction).size(), 1u);
}

}  // namespace
