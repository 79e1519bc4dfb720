// Process state across a login, a logout and a second login: the values of
// the ended login are gone, the records kept across sessions stay.

#include <gtest/gtest.h>
#include <utime.h>

#include <string>

#include "KDNDumpFakes.h"
#include "KDNDumpTestSupport.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"

namespace {

class GlobVarsSession : public KDNGlobVarsTest {
 protected:
  void TearDown() override {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    KDNGlobVarsTest::TearDown();
  }
  // The logout as the logout command runs it.
  static void Logout() {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::ClearSessionLoginInformation());
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::ClearSessionState());
  }
};

TEST_F(GlobVarsSession, LoginLogoutLoginStartsClean) {
  // -- first login, in batch mode (the external API's login)
  KDNGlobVarsUtil::SetUseBatchMode();
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("alice", "pw-a", "<login/>", "Aras", "dbA"));
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  KDNGlobVarsUtil::SetSessionId("session-A");
  KDNGlobVarsUtil::SetContextProduct("Car", "C-1");
  KDNIPdmNode_var spNode = Hold<KDNIPdmNode_var>(KDNDumpFakeObjNode::New("Bolt", "B-1"));
  KDNIPdmObjNode_var spObj(spNode);
  KDNGlobVarsUtil::SetClipboardPdmNode(spNode);
  KDNGlobVarsUtil::SetCreateFromTemplate(spNode);
  KDNGlobVarsUtil::SetRelateToPartInformation(spObj, spObj, CATListValCATBaseUnknown_var());
  KDNGlobVarsUtil::PushSynchronizeContext("loadStructure");
  KDNGlobVarsUtil::SetPartNumberBeingLoaded("4711");
  KDNGlobVarsUtil::SetUpdateParameter("Reconnect", "true", "login");
  KDNGlobVarsUtil::SetScriptInfoAttr("RootNodeId", "B-1");
  KDNGVFakeAsyncRequest* pRequest = KDNGVFakeAsyncRequest::New();
  KDNIAsyncPdmRequest_var spRequest = Hold<KDNIAsyncPdmRequest_var>(pRequest);
  KDNGlobVarsUtil::SetAsyncPdmRequest(spRequest, "test");
  KDNGlobVarsUtil::AddWarningToInfoListDialog("from session A");
  KDNIPdmNodeCont_var spContainerA;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spContainerA));
  // Kept across sessions on purpose.
  WriteExMapFile("Bolt.CATPart", "x");
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("Bolt.CATPart", "2024-01-01T00:00:00"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::AddToUsedAttrValInformation("Material", "S235"));
  KDNGlobVarsUtil::SetCatiaInformation(5, 36, 0, 0, "");
  KDNGlobVarsUtil::GetCurrentCreateNewPartNumber(TRUE);

  // -- logout
  Logout();

  CATUnicodeString usText = "stale";
  EXPECT_EQ(KDNGlobVarsUtil::GetLoginOk(), FALSE);
  KDNGlobVarsUtil::GetSessionId(&usText);
  EXPECT_EQ(usText, "");
  CATUnicodeString usUser = "stale";
  KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(usUser, "");
  KDNGlobVarsUtil::GetContextProduct(&usText, nullptr);
  EXPECT_EQ(usText, "");
  KDNIPdmNode_var spOut;
  KDNGlobVarsUtil::GetClipboardPdmNode(&spOut);
  EXPECT_TRUE(!spOut);
  KDNGlobVarsUtil::GetCreateFromTemplate(&usText);
  EXPECT_EQ(usText, "");
  CATBoolean bRelate = TRUE;
  KDNGlobVarsUtil::GetRelateToPartInformation(&bRelate);
  EXPECT_EQ(bRelate, FALSE);
  KDNGlobVarsUtil::GetSynchronizeContext(&usText);
  EXPECT_EQ(usText, "none");
  KDNGlobVarsUtil::PopSynchronizeContext(&usText);
  KDNGlobVarsUtil::GetPartNumberBeingLoaded(&usText);
  EXPECT_EQ(usText, "");
  EXPECT_EQ(KDNGlobVarsUtil::UpdateParameterIsSet("Reconnect"), FALSE);
  KDNGlobVarsUtil::GetScriptInfoAttr("RootNodeId", &usText);
  EXPECT_EQ(usText, "");
  EXPECT_EQ(KDNGlobVarsUtil::AsyncPdmRequestIsRunning("", FALSE), FALSE);
  EXPECT_EQ(pRequest->References(), 1u);
  CATListValCATUnicodeString Errors, Warnings, Infos;
  KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);
  EXPECT_EQ(Warnings.Size(), 0);

  // What stays: the records of the exchange folder, the CATIA level, the
  // counters and the mode.
  CATUnicodeString usDate;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetDownloadedFileInformation("Bolt.CATPart", &usDate));
  EXPECT_EQ(usDate, "2024-01-01T00:00:00");
  CATListValCATUnicodeString Values;
  KDNGlobVarsUtil::GetUsedAttrValueList("Material", &Values);
  EXPECT_EQ(Values.Size(), 1);
  KDNGlobVarsUtil::GetCatiaInformation(&usText);
  EXPECT_EQ(usText, "V5R36");
  EXPECT_EQ(KDNGlobVarsUtil::GetCurrentCreateNewPartNumber(TRUE), "New2");
  EXPECT_EQ(KDNGlobVarsUtil::GetUseBatchMode(), TRUE);

  // -- second login: a new session id; the batch session's node container is
  // the one of the first login (it lives as long as the process, the logout
  // command empties it).
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("bob", "pw-b", "<login/>", "Aras", "dbB"));
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  KDNGlobVarsUtil::SetSessionId("session-B");
  KDNIPdmNodeCont_var spContainerB;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spContainerB));
  EXPECT_TRUE(spContainerA == spContainerB);
  KDNGlobVarsUtil::GetSessionId(&usText);
  EXPECT_EQ(usText, "session-B");
  KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(usUser, "bob");
}

}  // namespace
