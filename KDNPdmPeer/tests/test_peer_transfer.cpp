// The file-transfer program played in-process: downloads and uploads entry
// by entry, the result file, the exit codes, targets that must be files of
// the exchange folder, and the upload's error document.

#include <gtest/gtest.h>

#include "KDNPdmPeerXml.h"
#include "PeerTestFixture.h"

namespace {

using peer_test::Exists;
using peer_test::ReadAll;
using peer_test::WriteAll;

// "id|file|result|message" of each message of a result file.
std::vector<std::string> TransferMessages(const std::string& iPath) {
  std::vector<std::string> Messages;
  CATIDOMDocument_var Document;
  std::string Problem;
  if (!KDNPdmPeerParse(ReadAll(iPath), iPath, Document, Problem)) return {"<malformed or missing>"};
  CATIDOMElement_var Root;
  Document->GetDocumentElement(Root);
  for (const CATIDOMElement_var& List : KDNPdmPeerChildren(Root, "messages"))
    for (const CATIDOMElement_var& Message : KDNPdmPeerChildren(List, "message"))
      Messages.push_back(KDNPdmPeerAttribute(Message, "id") + "|" + KDNPdmPeerAttribute(Message, "fileName") + "|" +
                         KDNPdmPeerAttribute(Message, "result") + "|" + KDNPdmPeerAttribute(Message, "message"));
  return Messages;
}

class TransferTest : public peer_test::PeerTest {
 protected:
  void List(const std::string& iText) const { WriteAll(InXmap("FilesToTransfer.txt"), iText); }
};

TEST_F(TransferTest, DownloadsFetchEveryEntryAndReportEachOne) {
  WriteAll(Peer() + "/files/Bracket.CATPart", "part bytes");
  WriteAll(Peer() + "/files/Top & bottom.CATProduct", "product bytes");
  WriteAll(m_Root + "/elsewhere.CATPart", "old");
  List("K1|F1|" + InXmap("Bracket.CATPart") + "|||\n" +
       "K2|-|" + Xmap() + "/Top & bottom.CATProduct|||Cache\n" +
       "K3|F3|" + InXmap("Missing.CATPart") + "|||\n" +
       "K4|F4|" + Xmap() + "/../elsewhere.CATPart|||\n" +
       "K5|F5|" + m_Root + "/elsewhere.CATPart|||\n" +
       "K6|F6|" + InXmap("Short.CATPart") + "\n\n\n");
  EXPECT_EQ(Run(Transfer("download")), 4) << "some files failed";
  EXPECT_EQ(ReadAll(InXmap("Bracket.CATPart")), "part bytes");
  EXPECT_EQ(ReadAll(InXmap("Top & bottom.CATProduct")), "product bytes");
  EXPECT_EQ(ReadAll(m_Root + "/elsewhere.CATPart"), "old") << "no file outside the exchange folder";
  const std::vector<std::string> Messages = TransferMessages(InXmap("downloadResult.xml"));
  ASSERT_EQ(Messages.size(), 6u);
  EXPECT_EQ(Messages[0], "K1|Bracket.CATPart|OK|");
  EXPECT_EQ(Messages[1], "K2|Top & bottom.CATProduct|OK|");
  EXPECT_EQ(Messages[2], "K3|Missing.CATPart|NOK|no such file on the server: Missing.CATPart");
  EXPECT_EQ(Messages[3].substr(0, 8), "K4||NOK|");
  EXPECT_EQ(Messages[4].substr(0, 8), "K5||NOK|");
  EXPECT_EQ(Messages[5], "K6||NOK|the line has 3 fields, not 6");
  const KDNPdmPeerJournalEntry Call = LastCall();
  EXPECT_EQ(Call.program, "file");
  EXPECT_EQ(Call.action, "download");
  EXPECT_EQ(Call.transfers.size(), 6u);
  ASSERT_EQ(Call.lists.size(), 1u);
  EXPECT_EQ(Call.arguments[5], "---");
  EXPECT_EQ(Call.arguments[6], "---");

  // All well: exit code 0.
  List("K1|F1|" + InXmap("Bracket.CATPart") + "|||\n\n");
  EXPECT_EQ(Run(Transfer("download")), 0);
  EXPECT_EQ(TransferMessages(InXmap("downloadResult.xml")), std::vector<std::string>{"K1|Bracket.CATPart|OK|"});
}

TEST_F(TransferTest, UploadsKeepTheFilesAndAFailureWritesTheErrorDocumentWhenAsked) {
  WriteAll(InXmap("Bracket.CATPart"), "new part");
  List("K1|F1|" + InXmap("Bracket.CATPart") + "|false|true||P-1|\n\n");
  EXPECT_EQ(Run(Transfer("upload")), 0);
  EXPECT_EQ(ReadAll(Peer() + "/vault/Bracket.CATPart"), "new part");
  EXPECT_EQ(TransferMessages(InXmap("uploadResult.xml")), std::vector<std::string>{"K1|Bracket.CATPart|OK|"});
  EXPECT_FALSE(Exists(InXmap("KDNUploadResponse.xml")));

  List("K2|F2|" + InXmap("Gone.CATPart") + "|false|true||P-2|\n" + "K3|F3|" + InXmap("x") + "|too|few\n\n");
  Control("[upload]\nfault = Vault full\nfaultCode = Server\n");
  EXPECT_EQ(Run(Transfer("upload")), 5);
  const std::vector<std::string> Messages = TransferMessages(InXmap("uploadResult.xml"));
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Messages[0].substr(0, 21), "K2|Gone.CATPart|NOK|\"");
  EXPECT_EQ(Messages[1], "K3||NOK|the line has 5 fields, not 8");
  const std::string Error = ReadAll(InXmap("KDNUploadResponse.xml"));
  EXPECT_NE(Error.find("<soapFaultString>Vault full</soapFaultString>"), std::string::npos) << Error;

  // A canned result replaces the one made; the exit code of the control file wins.
  Control("[upload]\nexit = 12\n");
  const std::string Canned = "<r><messages><message id=\"K9\" fileName=\"a\" result=\"SKIPPED\" message=\"m\"/></messages></r>";
  WriteAll(Peer() + "/responses/upload.xml", Canned);
  EXPECT_EQ(Run(Transfer("upload")), 12);
  EXPECT_EQ(ReadAll(InXmap("uploadResult.xml")), Canned);
}

TEST_F(TransferTest, RefusedCredentialsTransferNothing) {
  WriteAll(Peer() + "/files/Bracket.CATPart", "part bytes");
  List("K1|F1|" + InXmap("Bracket.CATPart") + "|||\n\n");
  Control("password = something else\n");
  EXPECT_EQ(Run(Transfer("download")), 2) << "the login problem";
  EXPECT_FALSE(Exists(InXmap("Bracket.CATPart")));
  EXPECT_FALSE(Exists(InXmap("downloadResult.xml")));
  EXPECT_EQ(LastCall().credentials, "refused");

  // No list: a failed call, nothing written.
  Control("");
  std::filesystem::remove(InXmap("FilesToTransfer.txt"));
  EXPECT_EQ(Run(Transfer("download")), 1);
  EXPECT_FALSE(Exists(InXmap("downloadResult.xml")));
}

TEST_F(TransferTest, AnAsynchronousUploadRemovesTheMarkerOnceTheResultIsThere) {
  WriteAll(InXmap("Bracket.CATPart"), "new part");
  List("K1|F1|" + InXmap("Bracket.CATPart") + "|false|true||P-1|\n\n");
  WriteAll(InXmap("AsyncPdmRequestRunning"), "-");
  EXPECT_EQ(Run(Transfer("upload", true)), 0);
  EXPECT_FALSE(Exists(InXmap("AsyncPdmRequestRunning")));
  EXPECT_TRUE(Exists(InXmap("uploadResult.xml")));
  EXPECT_EQ(LastCall().removed, std::vector<std::string>{"AsyncPdmRequestRunning"});

  WriteAll(InXmap("AsyncPdmRequestRunning"), "-");
  EXPECT_EQ(Run(Transfer("upload", false)), 0);
  EXPECT_TRUE(Exists(InXmap("AsyncPdmRequestRunning"))) << "a synchronous call leaves it";
}

}  // namespace
