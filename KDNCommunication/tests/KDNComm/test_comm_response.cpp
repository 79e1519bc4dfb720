// Response reading: where the server's messages go, the response file kept
// or deleted, the escaped dialog section of server-method responses, text
// decoded once, and a response looked at a bounded number of times.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CATIDOMElement.h"
#include "CATIDOMNodeList.h"
#include "CATXMLDOMCounter.h"
#include "KDNCommTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNXmlUtil.h"

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::PdmMessages;
using kdn_comm_test::Response;

class CommResponse : public CommTest {
 protected:
  // Sends a request of the action and reads its response with the options
  // (the response decides, whatever the program's exit code).
  HRESULT SendAndRead(const char* pcAction, CATIDOMDocument_var* pspResponse, KDNIPsnNode_var* pspPsnNode = nullptr,
                      CATBoolean bSuppress = FALSE, CATBoolean bDuplicates = FALSE,
                      CATBaseUnknown_var* pspUpdCtx = nullptr, CATBoolean bSkipInformation = FALSE) {
    Internals()->StartSoapRequest(pcAction, "<request><function name=\"x\"></function></request>", FALSE, 1,
                                  CATListValCATUnicodeString());
    return Internals()->GetSoapResponse(pcAction, pspResponse, pspPsnNode, bSuppress, bDuplicates, NULL, 0, pspUpdCtx,
                                        bSkipInformation);
  }
};

// The messages of a response go to the information list, to the product
// node (unless a relate-to-part action runs), to the trace only, to the batch
// lists, or, when a server-side update check failed, into the update context.
TEST_F(CommResponse, MessagesAreRoutedByTheCallersOptions) {
  struct Row {
    const char* pcName;
    bool bBatch = false, bSuppress = false, bPsnNode = false, bRelateToPart = false, bSkipInformation = false,
         bDuplicates = false;
    const char* pcPostProcInfo = nullptr;  // the update context's "PostProcUpdateInfoFromUpdDlg", when there is one
    const char* pcStatus = "SUCCEEDED";
    std::vector<std::string> InfoList, NodeMessages, ContextWrites, BatchWarnings;
  };
  std::vector<Row> Rows(10);
  Rows[0].pcName = "to the information list";
  Rows[0].InfoList = {"P:INFORMATION:i", "P:WARNING:w"};
  Rows[1].pcName = "information left out";
  Rows[1].bSkipInformation = true;
  Rows[1].InfoList = {"P:WARNING:w"};
  Rows[2].pcName = "duplicates admitted";
  Rows[2].bDuplicates = true;
  Rows[2].InfoList = {"P:INFORMATION:i", "P:WARNING:w", "P:WARNING:w"};
  Rows[3].pcName = "suppressed";
  Rows[3].bSuppress = true;
  Rows[3].bPsnNode = true;
  Rows[4].pcName = "to the product node";
  Rows[4].bPsnNode = true;
  Rows[4].NodeMessages = {"INFORMATION:i", "WARNING:w", "WARNING:w"};
  Rows[5].pcName = "product node during relate-to-part";
  Rows[5].bPsnNode = true;
  Rows[5].bRelateToPart = true;
  Rows[5].InfoList = {"P:INFORMATION:i", "P:WARNING:w"};
  Rows[6].pcName = "batch mode with a product node";
  Rows[6].bBatch = true;
  Rows[6].bPsnNode = true;
  Rows[6].BatchWarnings = {"Warning from the PDM server: w", "Warning from the PDM server: w"};
  Rows[7].pcName = "failed update check";
  Rows[7].pcPostProcInfo = "x";
  Rows[7].pcStatus = "CHECK_FAILED";
  Rows[7].ContextWrites = {"CheckPostProcUpdateSucceeded=false", "CheckPostProcUpdateMessage=i"};
  Rows[8].pcName = "passed update check";
  Rows[8].pcPostProcInfo = "x";
  Rows[8].InfoList = {"P:INFORMATION:i", "P:WARNING:w"};
  Rows[9].pcName = "failed status without an update check";
  Rows[9].pcPostProcInfo = "";
  Rows[9].pcStatus = "CHECK_FAILED";
  Rows[9].InfoList = {"P:INFORMATION:i", "P:WARNING:w"};

  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    Global().m_InfoList.clear();
    KDNGlobVarsUtil::UnSetUseBatchMode();
    if (r.bBatch) KDNGlobVarsUtil::SetUseBatchMode();
    KDNGlobVarsUtil::ClearRelateToPartInformation();
    if (r.bRelateToPart)
      KDNGlobVarsUtil::SetRelateToPartInformation(NULL_var, NULL_var, CATListValCATBaseUnknown_var());
    Peer().SetResponse("Route",
                       Response("route", PdmMessages({{"INFORMATION", "i"}, {"WARNING", "w"}, {"WARNING", "w"}}) +
                                             "<transactionStatus>" + r.pcStatus + "</transactionStatus>"));
    KDNCommFakePsnNode* pNode = KDNCommFakePsnNode::New();
    KDNIPsnNode_var spPsnNode = kdn_test::Hold<KDNIPsnNode_var>(pNode);
    KDNCommFakeUpdCtx* pCtx = KDNCommFakeUpdCtx::New();
    CATBaseUnknown_var spCtx = kdn_test::Hold<CATBaseUnknown_var>(pCtx);
    if (r.pcPostProcInfo && *r.pcPostProcInfo) pCtx->m_Attrs["PostProcUpdateInfoFromUpdDlg"] = r.pcPostProcInfo;

    CATIDOMDocument_var spResponse;
    const HRESULT hr = SendAndRead("Route", &spResponse, r.bPsnNode ? &spPsnNode : nullptr, r.bSuppress, r.bDuplicates,
                                   r.pcPostProcInfo ? &spCtx : nullptr, r.bSkipInformation);
    EXPECT_EQ(hr, S_OK) << kdn_test::Outcome(hr);
    EXPECT_FALSE(!spResponse);
    EXPECT_EQ(Global().m_InfoList, r.InfoList);
    EXPECT_EQ(pNode->m_Messages, r.NodeMessages);
    EXPECT_EQ(pCtx->m_Writes, r.ContextWrites);
    CATListValCATUnicodeString Errors, Warnings, Informations;
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations);
    EXPECT_EQ(kdn_test::Strings(Warnings), r.BatchWarnings);
  }
}

// The response file goes once it has been read, an error document and a
// file that is no XML too, unless the SOAP exchange is debugged. A file that
// is no XML gives the caller an internal failure and lists nothing.
TEST_F(CommResponse, TheResponseFileStaysOnlyWhileDebugging) {
  struct Kind {
    const char* pcName;
    const char* pcControl;
    const char* pcErrorKey;  // nullptr: the read succeeds
  } Kinds[] = {
      {"an answer", "", nullptr},
      {"an error document", "error = the client failed\n", "KDNMessageUtil.ExternalSoapClientError"},
      {"no XML", "response = malformed\n", "NoInterfaceERR_1002"},
  };
  for (const bool bDebug : {false, true}) {
    for (const Kind& k : Kinds) {
      SCOPED_TRACE(std::string(bDebug ? "debug, " : "no debug, ") + k.pcName);
      Global().m_InfoList.clear();
      Internals()->SetDebugState(bDebug ? TRUE : FALSE, 1);
      Peer().SetControl(k.pcControl);
      Peer().SetResponse("Expand", Response("expand"));
      CATIDOMDocument_var spResponse;
      const HRESULT hr = SendAndRead("Expand", &spResponse);
      EXPECT_EQ(SUCCEEDED(hr), k.pcErrorKey == nullptr) << kdn_test::Outcome(hr);
      if (k.pcErrorKey) EXPECT_EQ(kdn_test::ErrorKey(hr).rfind(k.pcErrorKey, 0), 0u) << kdn_test::Outcome(hr);
      if (k.pcErrorKey && std::string(k.pcErrorKey) == "NoInterfaceERR_1002") EXPECT_TRUE(Global().m_InfoList.empty());
      kdn_test::ForgetError(hr);
      EXPECT_EQ(ExMapHas("KDNExpandResponse.xml"), bDebug);
    }
  }
}

// Server-method responses whose dialog section arrives escaped are repaired
// when the session says so: the text from the last "<dialogs>" on is turned
// back into markup before the response is parsed.
TEST_F(CommResponse, TheEscapedDialogSectionOfServerMethodsIsRepaired) {
  const std::string Escaped = "&lt;dialog key=\"k1\"&gt;Pick &amp;amp; go&lt;/dialog&gt;";
  const std::string Body =
      "<o><a name=\"id\">K</a></o><note><![CDATA[<dialogs>]]></note><dialogs>" + Escaped + "</dialogs>";
  struct Row {
    const char* pcSessionValue;  // nullptr: no such session attribute
    bool bRepaired;
    bool bDebug;  // the text as received is kept beside the repaired file
  } Rows[] = {{"true", true, false}, {"true", true, true}, {"false", false, true}, {nullptr, false, false}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.pcSessionValue ? r.pcSessionValue : "none") + (r.bDebug ? ", debug" : ""));
    Internals()->SetDebugState(r.bDebug ? TRUE : FALSE, 1);
    std::error_code Ignored;
    std::filesystem::remove(ExMap() + "/KDNCallServerMethodResponseReceived.xml", Ignored);
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    if (r.pcSessionValue) {
      ASSERT_EQ(KDNStoreSession({{"DisableDynDialogXmlFix", r.pcSessionValue}}), S_OK);
    }
    Peer().SetResponse("CallServerMethod", Response("callServerMethod", Body));
    CATIDOMDocument_var spResponse;
    ASSERT_EQ(SendAndRead("CallServerMethod", &spResponse), S_OK);
    CATListValCATUnicodeString Dialogs;
    ASSERT_EQ(KDNXmlUtil::GetDialogInfoFromPdm(spResponse, &Dialogs, 1, NULL), S_OK);
    if (r.bRepaired) {
      EXPECT_EQ(kdn_test::Strings(Dialogs), std::vector<std::string>{"Pick & go"});
      // The text before the last "<dialogs>" is left as it was.
      CATUnicodeString usNote;
      KDNXmlUtil::GetDocElementCharData(spResponse, "note", &usNote);
      EXPECT_EQ(kdn_test::Narrow(usNote), "<dialogs>");
    } else {
      EXPECT_TRUE(Dialogs.Size() == 0);
    }
    const bool bKept = r.bRepaired && r.bDebug;
    EXPECT_EQ(ExMapHas("KDNCallServerMethodResponseReceived.xml"), bKept);
    if (bKept) {
      EXPECT_NE(ExMapFile("KDNCallServerMethodResponseReceived.xml").find(Escaped), std::string::npos);
    }
  }
  // A response to repair that the program did not write is an exchange-folder
  // file not found, named as such; nothing is parsed.
  Internals()->SetDebugState(FALSE, 1);
  ASSERT_EQ(KDNStoreSession({{"DisableDynDialogXmlFix", "true"}}), S_OK);
  Peer().SetControl("response = none\n");
  CATIDOMDocument_var spNone;
  std::string Parameter;
  EXPECT_EQ(kdn_test::ErrorKey(SendAndRead("CallServerMethod", &spNone), &Parameter), "KDNMessageUtil.FileNotFound_1176");
  EXPECT_EQ(Parameter, ExMap() + "/KDNCallServerMethodResponse.xml");
  EXPECT_TRUE(!spNone);
  Peer().SetControl("");
}

// Texts of a response are decoded once, by the parser: "&amp;amp;" arrives
// as "&amp;" and "&amp;lt;" as "&lt;", not as "&" and "<".
TEST_F(CommResponse, MessageTextsAreDecodedOnce) {
  Peer().SetResponse("Expand",
                     Response("expand", PdmMessages({{"WARNING", "a &amp;amp; b"}, {"ERROR", "&amp;lt;x&amp;gt;"}})));
  CATIDOMDocument_var spResponse;
  ASSERT_EQ(SendAndRead("Expand", &spResponse), S_OK);
  EXPECT_EQ(Global().m_InfoList, (std::vector<std::string>{"P:WARNING:a &amp; b", "P:ERROR:&lt;x&gt;"}));
}

// The server's diagnostics reach the trace: its time-trace lines between two
// bars when the session asks for them, its information strings while
// tracing; with "LogPdmResponseInfoInPerfLog" the information strings are
// written even without tracing.
TEST_F(CommResponse, TheServersDiagnosticsReachTheTrace) {
  const std::string Body = "<timeTrace><tt stack=\"1\">request 12 ms</tt><tt stack=\"2\">query 8 ms</tt></timeTrace>"
                           "<infos><info>served by node 3</info></infos>";
  struct Row {
    const char* pcName;
    bool bTrace, bTimeTraceOn, bLogInfo;
    bool bTimeTraces, bInfo;
    const char* pcAction = "Expand";
  };
  const Row Rows[] = {
      {"tracing, time traces asked for", true, true, false, true, true},
      {"tracing, no time traces asked for", true, false, false, false, true},
      {"no tracing", false, true, false, false, false},
      {"no tracing, information logged", false, false, true, false, true},
      // The session information always brings its time traces.
      {"tracing, session information", true, false, false, true, true, "GetPdmSessionInformation"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    LoadSchema(kdn_comm_test::CommSchema().Add(
        r.bLogInfo ? "<settings><setting name=\"LogPdmResponseInfoInPerfLog\" value=\"true\"/></settings>" : ""));
    ASSERT_EQ(KDNStoreSession({{"TimeTraceOn", r.bTimeTraceOn ? "true" : "false"}}), S_OK);
    Peer().SetResponse(r.pcAction, Response("expand", Body));
    std::string Text;
    {
      std::unique_ptr<kdn_comm_test::TraceCapture> pTrace;
      std::ostringstream Plain;
      std::streambuf* pOld = nullptr;
      if (r.bTrace)
        pTrace = std::make_unique<kdn_comm_test::TraceCapture>();
      else
        pOld = std::cout.rdbuf(Plain.rdbuf());
      CATIDOMDocument_var spResponse;
      EXPECT_EQ(SendAndRead(r.pcAction, &spResponse), S_OK);
      if (pOld) std::cout.rdbuf(pOld);
      Text = pTrace ? pTrace->Text() : Plain.str();
    }
    EXPECT_EQ(Text.find("|\n|request 12 ms\n|\tquery 8 ms\n|\n") != std::string::npos, r.bTimeTraces) << Text;
    EXPECT_EQ(Text.find(std::string(" -> PDM response info (") + r.pcAction + "): served by node 3\n") !=
                  std::string::npos,
              r.bInfo)
        << Text;
  }
}

// A large response is looked at a bounded number of times: reading it walks
// the document once, not once per kind of look-up and again to find an error
// document.
TEST_F(CommResponse, ALargeResponseIsWalkedABoundedNumberOfTimes) {
  std::string Body;
  for (int i = 0; i < 2000; i++)
    Body += "<o><a name=\"id\">K" + std::to_string(i) + "</a><a name=\"itemtype\">Part</a><a name=\"name\">n</a></o>";
  Body += PdmMessages({{"WARNING", "w"}}) + "<infos><info>i</info></infos>";
  Peer().SetResponse("Expand", Response("expand", Body));
  ASSERT_EQ(KDNStoreSession({{"TimeTraceOn", "true"}}), S_OK);

  CATIDOMDocument_var spWhole = kdn_test::ParseDocument(Response("expand", Body).c_str());
  CATXMLDOMCounter::Reset();
  bool bWas = CATXMLDOMCounter::SetCounting(true);
  CATIDOMNodeList_var spAll;
  spWhole->GetElementsByTagName("nothing", spAll);
  CATXMLDOMCounter::SetCounting(bWas);
  const unsigned long long OneWalk = CATXMLDOMCounter::NodesVisited();
  ASSERT_GT(OneWalk, 10000u);

  ASSERT_EQ(Internals()->StartSoapRequest("Expand", "<request><function name=\"expand\"></function></request>", FALSE,
                                          1, CATListValCATUnicodeString()),
            S_OK);
  CATXMLDOMCounter::Reset();
  bWas = CATXMLDOMCounter::SetCounting(true);
  CATIDOMDocument_var spResponse;
  const HRESULT hr = Internals()->GetSoapResponse("Expand", &spResponse, NULL, FALSE, FALSE, NULL, 0, NULL, FALSE);
  CATXMLDOMCounter::SetCounting(bWas);
  ASSERT_EQ(hr, S_OK);
  // The error document, the time traces, the information strings and the
  // messages (read by the session object) are looked up over the whole
  // document: one walk for all of them, and a few steps.
  EXPECT_LE(CATXMLDOMCounter::NodesVisited(), OneWalk + 100) << OneWalk;
}

}  // namespace
