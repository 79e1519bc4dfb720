// Filtered models for part sets through the peer: the part set cut into
// consecutive chunks sent as the numbered parts of one run (each chunk in its
// own request), one response document per part in order, the information and
// the filter on every part, refusals before anything is written, a part whose
// response cannot be read, the one-request form, and parallel parts through
// the real peer program.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "CATIDOMElement.h"
#include "CATMetaClass.h"
#include "KDNCommRequestTestSupport.h"
#include "KDNCommTestSupport.h"
#include "KDNDumpFakes.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNTestSupport.h"
#include "KDNXmlRequestFakes.h"

// A part of the schema's part class "Part": bound to its schema object,
// writing its key and class when the part-to-file record asks for them.
class KDNCommFmTestPart : public KDNXmlRequestFakeObjNode {
  CATDeclareClass;

 public:
  static CATBaseUnknown_var Make(const std::string& iKey) {
    KDNCommFmTestPart* pPart = new KDNCommFmTestPart();
    pPart->m_usKey = iKey.c_str();
    pPart->m_usClass = "Part";
    pPart->m_usDescription = iKey.c_str();
    pPart->m_Values.SetString("id", iKey.c_str());
    pPart->m_Values.SetString("itemtype", "Part");
    return kdn_test::Hold<CATBaseUnknown_var>(pPart);
  }

  HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override {
    return kdn_test::Answer(pusAttrValue, m_usClass);
  }
  HRESULT GetSchemaObjectPtr(KDNSchemaObject** ppSchemaObject) override {
    return KDNSchemaUtil::GetSchemaObjectPtr(m_usClass, ppSchemaObject);
  }
  // "<tag>" with "<a name=...>value</a>" (escaped) for each name the part has.
  HRESULT ToXmlString(const CATListValCATUnicodeString& AttrNames, CATUnicodeString* pusXmlString,
                      const CATUnicodeString& usInnerXml, const CATUnicodeString& usStartTagText,
                      const CATUnicodeString& usMainXmlTag) override {
    if (!pusXmlString) return E_FAIL;
    CATUnicodeString usXml = CATUnicodeString("<") + usMainXmlTag + usStartTagText + ">";
    for (int i = 1; i <= AttrNames.Size(); ++i) {
      CATUnicodeString usValue;
      if (FAILED(m_Values.GetString(AttrNames[i], &usValue))) continue;
      usXml += CATUnicodeString("<a name=\"") + AttrNames[i] + "\">" +
               KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usValue, 0, 0) + "</a>";
    }
    *pusXmlString += usXml + usInnerXml + "</" + usMainXmlTag + ">";
    return S_OK;
  }
  using KDNXmlRequestFakeObjNode::ToXmlString;
};

CATImplementClass(KDNCommFmTestPart, Implementation, KDNXmlRequestFakeObjNode, CATNull);

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::Response;

const char* const kFmAction = "GetFilteredModelsForPartSet";
const char* const kFmFunction = "getFilteredModelsForPartSet";

// Parts "P1" to "Pn".
CATListValCATBaseUnknown_var FmParts(int iCount) {
  CATListValCATBaseUnknown_var Parts;
  for (int i = 1; i <= iCount; i++) Parts.Append(KDNCommFmTestPart::Make("P" + std::to_string(i)));
  return Parts;
}

// The keys of the parts a request asks for, in order: the key attribute
// element of each object of each tree group of the part-to-file record.
std::vector<std::string> FmRequestKeys(const std::string& iRequest) {
  std::vector<std::string> Keys;
  const CATIDOMElement_var spFunction = kdn_comm_test::RequestFunction(iRequest);
  if (!spFunction) return {"<no function>"};
  for (const CATIDOMElement_var& spRecord : kdn_test::ChildElements(spFunction)) {
    if (kdn_test::TagOf(spRecord) != "partToFileInfo") return {"<unexpected " + kdn_test::TagOf(spRecord) + ">"};
    for (const CATIDOMElement_var& spGroup : kdn_test::ChildElements(spRecord))
      for (const CATIDOMElement_var& spObject : kdn_test::ChildElements(spGroup)) {
        if (kdn_test::TagOf(spObject) != "o") continue;
        for (const CATIDOMElement_var& spAttr : kdn_test::ChildElements(spObject))
          if (kdn_test::AttributeOf(spAttr, "name") == "id") Keys.push_back(kdn_test::TextOf(spAttr));
      }
  }
  return Keys;
}

// The attribute of the request's function element ("<none>" when absent).
std::string FmFunctionAttribute(const std::string& iRequest, const char* iName) {
  const CATIDOMElement_var spFunction = kdn_comm_test::RequestFunction(iRequest);
  CATBoolean bHas = FALSE;
  if (!spFunction || FAILED(spFunction->HasAttribute(iName, bHas)) || !bHas) return "<none>";
  return kdn_test::AttributeOf(spFunction, iName);
}

// The marker a response of part i carries ("whole" for part 0).
std::string FmMarker(int iPart) { return iPart == 0 ? "whole" : "part-" + std::to_string(iPart); }

// The schema with the part class "Part", whose filtered models the tree
// "Models" finds.
kdn_current_schema_test::SchemaXml FmSchema() {
  return kdn_comm_test::CommSchema()
      .Add("<partClasses><partClassName name=\"Part\" canHaveSubParts=\"true\"/></partClasses>")
      .Add(
          "<pdmTree name=\"Models\"><pdmTreeRel class=\"Part CAD\" direction=\"LEFT_TO_RIGHT\">"
          "<pdmTreeObj class=\"CAD\"/></pdmTreeRel></pdmTree>")
      .Add(
          "<object name=\"Part\" displayName=\"D\" icon=\"I\"><getFilteredModelsForPart>"
          "<pdmTreeRef name=\"Models\"/></getFilteredModelsForPart></object>")
      .Add(
          "<relation name=\"Part CAD\" displayName=\"D\" icon=\"I\" createAllowed=\"true\" expandAllowed=\"true\">"
          "<leftToRightRelationship name=\"cad\"/><rightToLeftRelationship name=\"part\"/></relation>");
}

class CommFilteredModels : public CommTest {
 protected:
  explicit CommFilteredModels(kdn_peer_test::PdmPeer::Mode iMode = kdn_peer_test::PdmPeer::InProcess)
      : CommTest(iMode) {}
  void SetUp() override {
    CommTest::SetUp();
    LoadSchema(FmSchema());
  }
  // A canned answer for the single request and for parts 1..n.
  void AnswerParts(int iCount) {
    for (int i = 0; i <= iCount; i++)
      Peer().SetResponse(kFmAction, Response(kFmFunction, "<o><a name=\"id\">" + FmMarker(i) + "</a></o>"), i);
  }
  // The markers of the documents, in order.
  static std::vector<std::string> Markers(const CATListValCATBaseUnknown_var& Documents) {
    std::vector<std::string> Found;
    for (int i = 1; i <= Documents.Size(); i++) {
      const CATIDOMDocument_var spDocument = Documents[i];
      if (!spDocument) {
        Found.push_back("<no document>");
        continue;
      }
      const std::string Xml = kdn_test::XmlOf(spDocument);
      const size_t Start = Xml.find("<a name=\"id\">");
      Found.push_back(Start == std::string::npos ? Xml
                                                 : Xml.substr(Start + 13, Xml.find('<', Start + 13) - Start - 13));
    }
    return Found;
  }
  // Runs n parts in c requests; the chunks of the request parts as received.
  std::vector<std::vector<std::string>> RunChunks(int iNodeCount, int iRequestCount) {
    CATListValCATBaseUnknown_var Documents;
    const HRESULT hr =
        Comm()->GetFilteredModelsForPartSet(FmParts(iNodeCount), iRequestCount, FALSE, &Documents, nullptr);
    EXPECT_EQ(hr, S_OK) << kdn_test::ErrorOrNone(hr);
    std::vector<std::string> Expected;
    for (int i = 1; i <= iRequestCount; i++) Expected.push_back(FmMarker(iRequestCount == 1 ? 0 : i));
    EXPECT_EQ(Markers(Documents), Expected);
    std::vector<std::vector<std::string>> Chunks;
    const auto Calls = CallsOf(kFmAction);
    if (Calls.empty()) return Chunks;
    const KDNPdmPeerJournalEntry& Call = Calls.back();
    EXPECT_EQ(Call.arguments[12], std::to_string(iRequestCount));
    EXPECT_EQ(Call.requests.size(), static_cast<size_t>(iRequestCount));
    for (size_t j = 0; j < Call.requests.size(); j++) {
      EXPECT_EQ(Call.requests[j].file,
                iRequestCount == 1 ? std::string("KdnRequest.xml") : "KdnRequest_" + std::to_string(j + 1) + ".xml");
      EXPECT_EQ(Call.requests[j].function, kFmFunction);
      Chunks.push_back(FmRequestKeys(Call.requests[j].text));
    }
    EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
    return Chunks;
  }
};

// Request j of c holds the parts n(j-1)/c+1 to nj/c (rounded down): the
// chunks the callers rely on, empty chunks included (they are sent and
// answered like the others).
TEST_F(CommFilteredModels, ThePartSetIsCutIntoConsecutiveChunks) {
  struct Row {
    int NodeCount;
    int RequestCount;
    std::vector<size_t> Sizes;
  } Rows[] = {
      {61, 7, {8, 9, 9, 8, 9, 9, 9}},
      {10, 3, {3, 3, 4}},
      {2, 4, {0, 1, 0, 1}},
      {5, 1, {5}},
  };
  AnswerParts(7);
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::to_string(r.NodeCount) + " parts in " + std::to_string(r.RequestCount));
    const auto Chunks = RunChunks(r.NodeCount, r.RequestCount);
    ASSERT_EQ(Chunks.size(), r.Sizes.size());
    int Next = 1;
    for (size_t j = 0; j < Chunks.size(); j++) {
      std::vector<std::string> Expected;
      for (size_t k = 0; k < r.Sizes[j]; k++) Expected.push_back("P" + std::to_string(Next++));
      EXPECT_EQ(Chunks[j], Expected) << "request " << j + 1;
    }
  }
}

// Any set and any number of requests: every part in exactly one request, in
// order, the sizes at most one apart.
TEST_F(CommFilteredModels, EveryPartIsAskedForOnceInOrder) {
  std::mt19937 Random(20240611);
  AnswerParts(9);
  for (int Round = 0; Round < 25; Round++) {
    const int NodeCount = std::uniform_int_distribution<int>(1, 40)(Random);
    const int RequestCount = std::uniform_int_distribution<int>(1, 9)(Random);
    SCOPED_TRACE(std::to_string(NodeCount) + " parts in " + std::to_string(RequestCount));
    const auto Chunks = RunChunks(NodeCount, RequestCount);
    ASSERT_EQ(Chunks.size(), static_cast<size_t>(RequestCount));
    std::vector<std::string> All;
    size_t Smallest = Chunks[0].size(), Largest = Chunks[0].size();
    for (const auto& Chunk : Chunks) {
      All.insert(All.end(), Chunk.begin(), Chunk.end());
      Smallest = std::min(Smallest, Chunk.size());
      Largest = std::max(Largest, Chunk.size());
    }
    std::vector<std::string> Expected;
    for (int i = 1; i <= NodeCount; i++) Expected.push_back("P" + std::to_string(i));
    EXPECT_EQ(All, Expected);
    EXPECT_LE(Largest - Smallest, 1u);
  }
}

// The information ("ignoreRepType" or "-") and the filter, written once
// escaped, go with every request.
TEST_F(CommFilteredModels, InformationAndFilterGoWithEveryRequest) {
  AnswerParts(2);
  struct Row {
    CATBoolean bIgnore;
    const char* pcFilter;  // null: none
    const char* pcInformation;
  } Rows[] = {
      {FALSE, nullptr, "-"},
      {TRUE, "CATPart|CATDrawing & <Model>", "ignoreRepType"},
      {FALSE, "", "-"},
  };
  for (const Row& r : Rows) {
    for (const int RequestCount : {1, 2}) {
      SCOPED_TRACE(std::string(r.pcFilter ? r.pcFilter : "<no filter>") + ", " + std::to_string(RequestCount));
      CATUnicodeString usFilter = r.pcFilter ? r.pcFilter : "";
      CATListValCATBaseUnknown_var Documents;
      ASSERT_EQ(Comm()->GetFilteredModelsForPartSet(FmParts(3), RequestCount, r.bIgnore, &Documents,
                                                    r.pcFilter ? &usFilter : nullptr),
                S_OK);
      const auto Call = CallsOf(kFmAction).back();
      ASSERT_EQ(Call.requests.size(), static_cast<size_t>(RequestCount));
      for (const auto& Request : Call.requests) {
        EXPECT_EQ(FmFunctionAttribute(Request.text, "information"), r.pcInformation);
        EXPECT_EQ(FmFunctionAttribute(Request.text, "FilterNonBomRepTypes"), r.pcFilter ? r.pcFilter : "<none>");
      }
    }
  }
}

// What cannot be asked for is refused before anything is written: the
// checks of the arguments leave the output list as it was; a part set that
// cannot be written (in any of its requests) empties it and sends nothing.
TEST_F(CommFilteredModels, RefusedRequestsSendNothing) {
  AnswerParts(2);
  const CATBaseUnknown_var spThing = kdn_test::Hold<CATBaseUnknown_var>(KDNDumpFakeThing::New());
  CATListValCATBaseUnknown_var ForeignFirst = FmParts(2);
  ForeignFirst.InsertAt(1, spThing);
  CATListValCATBaseUnknown_var ForeignLast = FmParts(3);
  ForeignLast.Append(spThing);
  const CATIDOMDocument_var spEarlier = kdn_test::ParseDocument("<earlier/>");
  struct Row {
    const char* pcName;
    CATListValCATBaseUnknown_var Parts;
    int RequestCount;
    bool bNoList;
    const char* pcError;
    int DocumentsLeft;
  } Rows[] = {
      {"no part", CATListValCATBaseUnknown_var(), 1, false, "AssertionFailedERR_1003 PdmNodes.Size() > 0", 1},
      {"no output list", FmParts(2), 1, true, "AssertionFailedERR_1003 pResponseXmlDocuments != NULL", 1},
      {"no request", FmParts(2), 0, false, "AssertionFailedERR_1003 NumberOfParallelRequests > 0", 1},
      {"a negative number of requests", FmParts(2), -1, false, "AssertionFailedERR_1003 NumberOfParallelRequests > 0",
       1},
      {"a first entry without node attributes", ForeignFirst, 1, false,
       "NoInterfaceERR_1002 spINodeAttributesOnFirstNode", 0},
      {"an entry of the last request that is no part", ForeignLast, 2, false, "NoInterfaceERR_1002", 0},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    CATListValCATBaseUnknown_var Documents;
    Documents.Append(spEarlier);
    const HRESULT hr =
        Comm()->GetFilteredModelsForPartSet(r.Parts, r.RequestCount, FALSE, r.bNoList ? nullptr : &Documents, nullptr);
    EXPECT_EQ(kdn_test::ErrorTextOf(hr, "plain failure").substr(0, std::string(r.pcError).size()), r.pcError);
    EXPECT_EQ(Documents.Size(), r.DocumentsLeft);
  }
  // The one-request form refuses what it cannot hand back.
  EXPECT_EQ(kdn_test::ErrorTextOf(Comm()->GetFilteredModelsForPartSet(FmParts(2), FALSE, nullptr, nullptr)),
            "AssertionFailedERR_1003 pspIDOMDocumentOnResponse != NULL");
  CATIDOMDocument_var spResponse;
  EXPECT_EQ(kdn_test::ErrorTextOf(
                Comm()->GetFilteredModelsForPartSet(CATListValCATBaseUnknown_var(), FALSE, &spResponse, nullptr)),
            "AssertionFailedERR_1003 PdmNodes.Size() > 0");
  EXPECT_TRUE(Peer().Journal().empty());
  EXPECT_TRUE(Global().m_InfoList.empty());
  EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
}

// The peer in-process, with the response of one part taken away once the
// run has ended, as a SOAP client that wrote no answer for that part.
class FmDroppingPeer : public kdn_comm_test::RecordingPeer {
 public:
  FmDroppingPeer(const kdn_peer_test::PdmPeer& iPeer, std::string iResponsePath)
      : RecordingPeer(iPeer), m_ResponsePath(std::move(iResponsePath)) {}
  unsigned long Run(const std::vector<std::string>& iArguments, const std::atomic<bool>& iEnd) override {
    const unsigned long ExitCode = RecordingPeer::Run(iArguments, iEnd);
    std::error_code Ignored;
    std::filesystem::remove(m_ResponsePath, Ignored);
    return ExitCode;
  }

 private:
  std::string m_ResponsePath;
};

// A part whose response cannot be read ends the reading with its failure,
// listed once; the documents of the parts before it stay in the list, which
// the caller must not take for the whole answer.
TEST_F(CommFilteredModels, APartThatCannotBeReadEndsTheReading) {
  AnswerParts(3);
  {
    SCOPED_TRACE("part 2 missing");
    FmDroppingPeer Dropping(Peer(), ExMap() + "/KDNGetFilteredModelsForPartSetResponse_2.xml");
    CATListValCATBaseUnknown_var Documents;
    const HRESULT hr = Comm()->GetFilteredModelsForPartSet(FmParts(6), 3, FALSE, &Documents, nullptr);
    EXPECT_EQ(kdn_test::ErrorKey(hr), "KDNMessageUtil.FileDoesNotExist_1150");
    EXPECT_EQ(Markers(Documents), std::vector<std::string>{FmMarker(1)});
    EXPECT_EQ(Global().m_InfoList.size(), 1u) << ::testing::PrintToString(Global().m_InfoList);
  }
  {
    SCOPED_TRACE("part 2 answered with an error document");
    kdn_comm_test::RecordingPeer InProcess(Peer());
    Global().m_InfoList.clear();
    std::filesystem::remove(Peer().PeerFolder() + "/responses/" + kFmAction + "_2.xml");
    std::filesystem::remove(Peer().PeerFolder() + "/responses/" + kFmAction + ".xml");
    CATListValCATBaseUnknown_var Documents;
    const HRESULT hr = Comm()->GetFilteredModelsForPartSet(FmParts(6), 3, FALSE, &Documents, nullptr);
    EXPECT_EQ(kdn_test::ErrorKey(hr), "KDNMessageUtil.ExternalSoapClientError_1130");
    EXPECT_EQ(Markers(Documents), std::vector<std::string>{FmMarker(1)});
    EXPECT_EQ(Global().m_InfoList.size(), 1u) << ::testing::PrintToString(Global().m_InfoList);
  }
}

// The one-request form: one request, its one document in the caller's
// handle; a failure of the reading is its failure.
TEST_F(CommFilteredModels, TheOneRequestFormHandsBackItsDocument) {
  AnswerParts(0);
  CATUnicodeString usFilter = "CATPart";
  CATIDOMDocument_var spResponse;
  ASSERT_EQ(Comm()->GetFilteredModelsForPartSet(FmParts(4), TRUE, &spResponse, &usFilter), S_OK);
  ASSERT_FALSE(!spResponse);
  EXPECT_NE(kdn_test::XmlOf(spResponse).find(FmMarker(0)), std::string::npos);
  const auto Call = CallsOf(kFmAction).back();
  EXPECT_EQ(Call.arguments[12], "1");
  ASSERT_EQ(Call.requests.size(), 1u);
  EXPECT_EQ(Call.requests[0].file, "KdnRequest.xml");
  EXPECT_EQ(FmRequestKeys(Call.requests[0].text), (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
  EXPECT_EQ(FmFunctionAttribute(Call.requests[0].text, "information"), "ignoreRepType");
  EXPECT_EQ(FmFunctionAttribute(Call.requests[0].text, "FilterNonBomRepTypes"), "CATPart");

  Peer().SetControl("response = none\n");
  CATIDOMDocument_var spNone;
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->GetFilteredModelsForPartSet(FmParts(1), FALSE, &spNone, nullptr)),
            "KDNMessageUtil.FileDoesNotExist_1150");
  EXPECT_TRUE(!spNone);
}

// Parallel parts through the real peer program: one run carries all parts,
// each answered in its own file.
class CommFilteredModelsReal : public CommFilteredModels {
 protected:
  CommFilteredModelsReal() : CommFilteredModels(kdn_peer_test::PdmPeer::RealProcess) {}
};

TEST_F(CommFilteredModelsReal, ParallelPartsThroughTheRealProgram) {
  AnswerParts(3);
  const auto Chunks = RunChunks(7, 3);
  EXPECT_EQ(Chunks, (std::vector<std::vector<std::string>>{{"P1", "P2"}, {"P3", "P4"}, {"P5", "P6", "P7"}}));
  const auto Calls = CallsOf(kFmAction);
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_TRUE(Calls[0].ended);
  EXPECT_EQ(Calls[0].exitCode, 0);
  EXPECT_EQ(Calls[0].written.size(), 3u);
}

}  // namespace
