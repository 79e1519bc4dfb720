// The synchronise-part reply held against its request before anything of it
// is applied: an answer to another function, "SUCCEEDED" beside an error, a
// record of a node naming an item that is not the node's, and a record
// naming an item the request did not name that CATIA links to another
// object are refused; everything else is taken.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNFakePdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNRefCatiaFileNodeForSync.h"
#include "KDNTestSupport.h"
#include "test_sync_request_reply_support.h"

// The registry's links, as the registry's own tests set them.
class KDNLoadManagerTestAccess {
 public:
  static HRESULT LinkFile(const char* iPartNumber, const char* iPdmKey) {
    return g_KDNLoadManager.UpdateLink(2, iPartNumber, iPdmKey, "", LINK_INFO_DEFAULT);
  }
  static HRESULT LinkInstance(const char* iInfo, const char* iRelKey) {
    return g_KDNLoadManager.UpdateInstanceInfoToRelLink(iInfo, "", 0, iRelKey);
  }
};

namespace kdn_sync_reply_checks_test {

using Access = KDNSyncRequestReplyTestAccess;

class SyncReplyChecks : public SyncRequestReplyTest {
 protected:
  void SetUp() override {
    SyncRequestReplyTest::SetUp();
    g_KDNLoadManager.CleanAllHashtables();
    Access::SetPartNumber(m_State, "ASM-1");
    // The arm's file and an instance's relation are CATIA's already.
    ASSERT_EQ(S_OK, KDNLoadManagerTestAccess::LinkFile("ARM", "F-ARM"));
    ASSERT_EQ(S_OK, KDNLoadManagerTestAccess::LinkInstance("ASM-1/Arm.1", "R-ARM"));
    ASSERT_EQ(S_OK, KDNLoadManagerTestAccess::LinkFile("ASM-1", "F-ASM"));
  }
  void TearDown() override {
    g_KDNLoadManager.CleanAllHashtables();
    SyncRequestReplyTest::TearDown();
  }
  // The request: the part's file as it is in PDM, a new child's file.
  std::string Request() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request><function name=\"synchronizePart\">" +
           ReplyRecord("filePdmNodeForSync", "EXISTING", "CAD", "F-ASM") +
           "<filePdmNodeForSync pdmStatus=\"NOT_IN_PDM\"/></function></request>";
  }
  std::string Check(const std::string& iReply) const {
    return Key(m_State.CheckReplyAgainstRequest(Request().c_str(), ParseDocument(iReply)));
  }
  KDNSynchronizePartState m_State{NULL_var, TRUE};
};

std::string Answer(const std::string& iBody, const char* iStatus = "SUCCEEDED",
                   const char* iFunction = "<function name=\"synchronizePart\">") {
  return std::string("<response>") + iFunction + iBody + "<transactionStatus>" + iStatus +
         "</transactionStatus></function></response>";
}
std::string Message(const char* iType, const char* iText) {
  return std::string("<pdmMessages><pdmMessage type=\"") + iType + "\">" + iText + "</pdmMessage></pdmMessages>";
}

TEST_F(SyncReplyChecks, AnAnswerThatAnswersAnotherRequestIsRefused) {
  const std::string Main = ReplyRecord("mainFilePdmNodeForSync", "EXISTING", "CAD", "F-ASM");
  const struct {
    const char* pcName;
    std::string Reply;
    const char* pcKey;
  } Cases[] = {
      {"the part's file and a new item", Answer(Main + ReplyRecord("auxFilePdmNodeForSync", "NEW_IN_TRANSACTION", "CAD",
                                                                    "N-1")),
       "ok"},
      {"another function", Answer(Main, "SUCCEEDED", "<function name=\"query\">"),
       "KDNMessageUtil.ResponseOfAnotherRequest_1564"},
      {"no function name", Answer(Main, "SUCCEEDED", "<function>"), "KDNMessageUtil.ResponseOfAnotherRequest_1564"},
      {"two functions", "<response><function name=\"synchronizePart\"/>" + Answer(Main).substr(10),
       "KDNMessageUtil.ResponseOfAnotherRequest_1564"},
      {"an error beside SUCCEEDED", Answer(Main + Message("ERROR", "refused")),
       "KDNMessageUtil.SyncReplySucceededWithErrors_1577"},
      {"a warning beside SUCCEEDED", Answer(Main + Message("WARNING", "late")), "ok"},
      {"an error beside FAILED", Answer(Main + Message("ERROR", "refused"), "FAILED"), "ok"},
      {"the arm's file given to the new child",
       Answer(Main + ReplyRecord("auxFilePdmNodeForSync", "NEW_IN_TRANSACTION", "CAD", "F-ARM")),
       "KDNMessageUtil.SyncReplyNamesAnotherItem_1576"},
      {"the arm's file given to the part", Answer(ReplyRecord("mainFilePdmNodeForSync", "EXISTING", "CAD", "F-ARM")),
       "KDNMessageUtil.SyncReplyNamesAnotherItem_1576"},
      {"another instance's relation", Answer(ReplyRecord("structRelPdmNodeForSync", "EXISTING", "Rel", "R-ARM")),
       "KDNMessageUtil.SyncReplyNamesAnotherItem_1576"},
      // Referenced files and design tables are paired by their keys where
      // they are read; records the server takes away name no item.
      {"a referenced file", Answer(ReplyRecord("filePdmObj", "EXISTING", "CAD", "F-ARM")), "ok"},
      {"a record to delete", Answer(ReplyRecord("structRelPdmNodeForSync", "TO_BE_DELETED", "Rel", "R-ARM")), "ok"},
  };
  for (const auto& Case : Cases) EXPECT_EQ(Case.pcKey, Check(Case.Reply)) << Case.pcName;
  EXPECT_EQ("NoInterfaceERR_1002", Key(m_State.CheckReplyAgainstRequest(Request().c_str(), CATIDOMDocument_var())));
}

// A record of a node answers for that node: the key the node's record of
// the request sent, or a new item (named nowhere in the request, linked to
// nothing of CATIA) of the class the record asks for and, when the session
// holds it, of that class too. The washer's own part given to its new file
// (the main file, a referenced file or a drawing's file), the part and the
// file keys swapped, a new item of another class, the part's own item of
// another class: refused before anything is applied.
TEST_F(SyncReplyChecks, ANodesRecordNamesTheNodesOwnItemOrANewOneOfItsClass) {
  struct ContainerCleared {
    ~ContainerCleared() { KDNFakePdmNodeCont::Clear(); }
  } Cleared;
  // The part's item, its file and a drawing's file, as the request sent
  // them; a new referenced file; an item the session holds as a part.
  KDNPdmNodeForSync* pPartRecord = nullptr;
  KDNPdmNodeForSync* pFileRecord = nullptr;
  ASSERT_EQ(S_OK, Access::Main(m_State).GetPdmNodesForSync(&pPartRecord, &pFileRecord));
  ASSERT_EQ(S_OK, pPartRecord->SetStatus(KDN_PDM_STATUS_EXISTING, "Part", "", SyncNdObj::Make("P-ASM", "Part")));
  ASSERT_EQ(S_OK, pFileRecord->SetStatus(KDN_PDM_STATUS_EXISTING, "CAD", "", SyncNdObj::Make("F-ASM", "CAD")));
  std::vector<std::string> Log;
  SyncRrNode* pDrawing = new SyncRrNode("A.CATDrawing", &Log);
  Access::Drawings(m_State).Append(pDrawing);
  ASSERT_EQ(S_OK, pDrawing->FileRecord().SetStatus(KDN_PDM_STATUS_EXISTING, "Drawing", "",
                                                   SyncNdObj::Make("D-A", "Drawing")));
  Access::RefFiles(m_State).Append(KDNRefCatiaFileNodeForSync(KDNIPdmUpdCtx_var()));
  KDNFakePdmNodeCont::AddNode("P-OTHER", CATBaseUnknown_var(SyncNdObj::Make("P-OTHER", "Part")));
  const std::string Request =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request><function name=\"synchronizePart\"><mainPsnNodeForSync>" +
      ReplyRecord("partPdmNodeForSync", "EXISTING", "Part", "P-ASM") +
      ReplyRecord("filePdmNodeForSync", "EXISTING", "CAD", "F-ASM") + "</mainPsnNodeForSync>" +
      ReplyRecord("filePdmNodeForSync", "EXISTING", "Drawing", "D-A") + "</function></request>";
  const auto Main = [](const std::string& iPart, const std::string& iFile) {
    return "<mainPsnNodeForSync>" + iPart + iFile + "</mainPsnNodeForSync>";
  };
  const std::string OwnPart = ReplyRecord("partPdmNodeForSync", "EXISTING", "Part", "P-ASM");
  const std::string OwnFile = ReplyRecord("mainFilePdmNodeForSync", "EXISTING", "CAD", "F-ASM");
  const auto RefFile = [](const std::string& iRecord) {
    const std::string Tag = KDNPdmSessionUtil::GetRefFileNodeTag().ConvertToStdString();
    const std::string Section = KDNPdmSessionUtil::GetRefFileNodesTag().ConvertToStdString();
    return "<" + Section + "><" + Tag + ">" + iRecord + "</" + Tag + "></" + Section + ">";
  };
  const auto Drawing = [](const std::string& iRecord) {
    const std::string P = KDNPdmSessionUtil::GetCatiaPropertiesAttr().ConvertToStdString();
    return "<auxDrwNodesForSync><auxDrwNodeForSync><drwNode><" + P + "><a name=\"" +
           KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString() + "\">A.CATDrawing</a></" + P + "></drwNode>" +
           iRecord + "</auxDrwNodeForSync></auxDrwNodesForSync>";
  };
  const struct {
    const char* pcName;
    std::string Reply;
    const char* pcKey;
  } Cases[] = {
      {"the node's own items", Answer(Main(OwnPart, OwnFile) + Drawing(ReplyRecord("auxFilePdmNodeForSync", "EXISTING",
                                                                                 "Drawing", "D-A"))),
       "ok"},
      {"a new file and a new generation of the part",
       Answer(Main(ReplyRecord("partPdmNodeForSync", "EXISTING", "Part", "P-2"),
                   ReplyRecord("mainFilePdmNodeForSync", "NEW_IN_TRANSACTION", "CAD", "N-1")) +
              RefFile(ReplyRecord("filePdmObj", "NEW_IN_TRANSACTION", "CAD", "N-1"))),
       "ok"},
      {"the part's item given to its file",
       Answer(Main(OwnPart, ReplyRecord("mainFilePdmNodeForSync", "NEW_IN_TRANSACTION", "CAD", "P-ASM"))),
       "KDNMessageUtil.SyncReplyNamesAnotherItem_1576"},
      {"the part's item given to a referenced file",
       Answer(Main(OwnPart, OwnFile) + RefFile(ReplyRecord("filePdmObj", "NEW_IN_TRANSACTION", "CAD", "P-ASM"))),
       "KDNMessageUtil.SyncReplyNamesAnotherItem_1576"},
      {"the part's item given to a drawing",
       Answer(Drawing(ReplyRecord("auxFilePdmNodeForSync", "EXISTING", "Drawing", "P-ASM"))),
       "KDNMessageUtil.SyncReplyNamesAnotherItem_1576"},
      {"the part and the file keys swapped",
       Answer(Main(ReplyRecord("partPdmNodeForSync", "EXISTING", "Part", "F-ASM"),
                   ReplyRecord("mainFilePdmNodeForSync", "EXISTING", "CAD", "P-ASM"))),
       "KDNMessageUtil.SyncReplyNamesAnotherItem_1576"},
      {"a new file of the part's class",
       Answer(Main(OwnPart, ReplyRecord("mainFilePdmNodeForSync", "NEW_IN_TRANSACTION", "Part", "N-1"))),
       "KDNMessageUtil.SyncReplyNamesAnotherItem_1576"},
      {"a file the session holds as a part",
       Answer(Main(OwnPart, ReplyRecord("mainFilePdmNodeForSync", "EXISTING", "CAD", "P-OTHER"))),
       "KDNMessageUtil.SyncReplyNamesAnotherItem_1576"},
      {"the part's own item of another class",
       Answer(Main(ReplyRecord("partPdmNodeForSync", "EXISTING", "CAD", "P-ASM"), OwnFile)),
       "KDNMessageUtil.SyncReplyNamesAnotherItem_1576"},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(Case.pcKey, Key(m_State.CheckReplyAgainstRequest(Request.c_str(), ParseDocument(Case.Reply))))
        << Case.pcName;
  // The user reads the item as the session describes it, with its type.
  EXPECT_EQ("KDNMessageUtil.SyncReplyNamesAnotherItem_1576 ASM-1|Object P-OTHER (Part)",
            kdn_test::ErrorTextOf(m_State.CheckReplyAgainstRequest(
                Request.c_str(), ParseDocument(Answer(Main(OwnPart, ReplyRecord("mainFilePdmNodeForSync", "EXISTING",
                                                                                 "CAD", "P-OTHER")))))));
}

// The message names the part and the item as the session describes it, or
// by its key when the session holds no node of it, with the item's type.
TEST_F(SyncReplyChecks, TheRefusalNamesThePartAndTheItem) {
  const HRESULT hr = m_State.CheckReplyAgainstRequest(
      Request().c_str(), ParseDocument(Answer(ReplyRecord("mainFilePdmNodeForSync", "EXISTING", "CAD", "F-ARM"))));
  EXPECT_EQ("KDNMessageUtil.SyncReplyNamesAnotherItem_1576 ASM-1|F-ARM (CAD)", kdn_test::ErrorTextOf(hr));
}

}  // namespace kdn_sync_reply_checks_test
