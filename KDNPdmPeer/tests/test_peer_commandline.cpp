// The argument vectors of both programs: what is read, what is refused, and
// the secrets masked in what is kept of them.

#include <gtest/gtest.h>

#include "KDNPdmPeerCommandLine.h"
#include "PeerTestFixture.h"

namespace {

using peer_test::PeerTest;

class CommandLineTest : public PeerTest {};

TEST_F(CommandLineTest, TheSoapClientsItemsAreRead) {
  // A readable vector has 14 items with the program at index 0, so the parameter list is at index
  // 13.
  std::vector<std::string> Arguments = Soap("Query", true, 3);
  // Pairs are separated by "|" and split at their first "=" only: the URL keeps its "a=b", and
  // "OAuthClientId=" is a parameter with an empty value, not an error.
  Arguments[13] = "CatSoapDummyAttr1=CatSoapDummyVal1|CustomLoginTokenUrl=https://x/t?a=b|OAuthClientId=";
  const KDNPdmPeerCommandLine Line = KDNPdmPeerParseCommandLine(Arguments);
  // An empty problem means that the vector was read; the fields below are worth checking only
  // then.
  ASSERT_EQ(Line.problem, "");
  EXPECT_EQ(Line.personality, KDNPdmPeerCommandLine::SoapClient);
  EXPECT_EQ(Line.action, "Query");
  EXPECT_EQ(Line.soap.user, "alice");
  EXPECT_EQ(Line.soap.password, peer_test::kPassword);
  EXPECT_EQ(Line.soap.loginXml, peer_test::kLoginXml);
  EXPECT_EQ(Line.soap.exchangeFolder, Xmap());
  EXPECT_TRUE(Line.soap.async);
  EXPECT_EQ(Line.soap.parallelRequests, 3);
  const KDNPdmPeerParameters Expected = {{"CatSoapDummyAttr1", "CatSoapDummyVal1"},
                                         {"CustomLoginTokenUrl", "https://x/t?a=b"},
                                         {"OAuthClientId", ""}};
  EXPECT_EQ(Line.soap.parameters, Expected);
}

TEST_F(CommandLineTest, TheFileTransferProgramsArgumentsAreRead) {
  const KDNPdmPeerCommandLine Line = KDNPdmPeerParseCommandLine(Transfer("upload", true));
  ASSERT_EQ(Line.problem, "");
  EXPECT_EQ(Line.personality, KDNPdmPeerCommandLine::FileClient);
  EXPECT_EQ(Line.action, "upload");
  EXPECT_EQ(Line.transfer.listFileName, "FilesToTransfer.txt");
  EXPECT_EQ(Line.transfer.password, peer_test::kPassword);
  // This value also contains "|" but stays one string; only the parameter list is split.
  EXPECT_EQ(Line.transfer.designTableTypes, "CATDesignTable|DesignTableRel");
  EXPECT_EQ(Line.transfer.catiaLevel, "");
  EXPECT_TRUE(Line.transfer.async);
  EXPECT_EQ(Line.transfer.thumbnailSwitch, "false");
  EXPECT_EQ(Line.transfer.parameters.size(), 2u);

  // An upload with no optional value passes an empty list: no parameters.
  std::vector<std::string> NoParameters = Transfer("upload", true);
  // The item is emptied, not removed: a vector that is one item shorter is refused for its count,
  // as the table in the next test shows.
  NoParameters.back() = "";
  const KDNPdmPeerCommandLine Empty = KDNPdmPeerParseCommandLine(NoParameters);
  ASSERT_EQ(Empty.problem, "");
  EXPECT_TRUE(Empty.transfer.parameters.empty());
}

// Which program is meant, and why a vector is refused.
TEST_F(CommandLineTest, PersonalityAndRefusals) {
  // Takes the vector by value and returns the changed copy. The index is not checked, so it must
  // lie inside the vector.
  auto With = [](std::vector<std::string> iArguments, size_t iAt, const std::string& iValue) {
    iArguments[iAt] = iValue;
    return iArguments;
  };
  auto Without = [](std::vector<std::string> iArguments) {
    iArguments.pop_back();
    return iArguments;
  };
  // The personality is checked for refused vectors too, because it is settled before the arguments
  // are. The download vector under the name KdnArasSoapClient.exe is a SOAP client with a wrong
  // count, while under KDNPdmPeer the same items make it the file client. Flags are taken in lower
  // case only, so "TRUE" is refused. For the parallel requests "0" is read, but "1x" and "-" are
  // not. "a=1||b=2" fails on the empty pair in its middle.
  struct {
    std::vector<std::string> arguments;
    KDNPdmPeerCommandLine::Personality personality;
    std::string problemStart;  // "" when read
  } Cases[] = {
      {Soap("Login"), KDNPdmPeerCommandLine::SoapClient, ""},
      // The name decides before the arguments; any other name: the arguments.
      {Soap("Login", false, 1, "/x/KDNPdmPeer"), KDNPdmPeerCommandLine::SoapClient, ""},
      {Transfer("download", false, "/x/KdnArasSoapClient.exe"), KDNPdmPeerCommandLine::SoapClient,
       "the SOAP client takes 13"},
      {Transfer("download", false, "KDNPdmPeer"), KDNPdmPeerCommandLine::FileClient, ""},
      {With(Transfer("download"), 1, "copy"), KDNPdmPeerCommandLine::FileClient, "the file-transfer program needs"},
      {{"/x/KdnArasSoapClient.exe", "-exit", "/home/a/xmap"}, KDNPdmPeerCommandLine::SoapExit, ""},
      {{"/x/KdnArasSoapClient.exe", "-exit"}, KDNPdmPeerCommandLine::SoapExit, "\"-exit\" takes"},
      {{"KDNPdmPeer", "x"}, KDNPdmPeerCommandLine::Unknown, "neither"},
      {{}, KDNPdmPeerCommandLine::Unknown, "neither"},
      {Without(Soap("Login")), KDNPdmPeerCommandLine::SoapClient, "the SOAP client takes 13 arguments, not 12"},
      {Without(Transfer("upload")), KDNPdmPeerCommandLine::FileClient, "the file-transfer program takes"},
      {With(Soap("Login"), 1, ""), KDNPdmPeerCommandLine::SoapClient, "the action is empty"},
      {With(Soap("Login"), 8, "TRUE"), KDNPdmPeerCommandLine::SoapClient, "the debug flag"},
      {With(Soap("Login"), 10, ""), KDNPdmPeerCommandLine::SoapClient, "the asynchronous flag"},
      {With(Soap("Login"), 12, "1x"), KDNPdmPeerCommandLine::SoapClient, "the number of parallel"},
      {With(Soap("Login"), 12, "-"), KDNPdmPeerCommandLine::SoapClient, "the number of parallel"},
      {With(Soap("Login"), 12, "0"), KDNPdmPeerCommandLine::SoapClient, ""},
      {With(Soap("Login"), 13, "CatSoapDummyAttr1"), KDNPdmPeerCommandLine::SoapClient, "the parameter list"},
      {With(Soap("Login"), 13, "a=1||b=2"), KDNPdmPeerCommandLine::SoapClient, "the parameter list"},
      {With(Transfer("download"), 15, "x"), KDNPdmPeerCommandLine::FileClient, "the nodes per request"},
  };
  for (const auto& c : Cases) {
    const KDNPdmPeerCommandLine Line = KDNPdmPeerParseCommandLine(c.arguments);
    // One row has no items at all, so the first two are used for the label only when they exist.
    const std::string Where = c.arguments.size() > 1 ? c.arguments[0] + " " + c.arguments[1] : "(short)";
    EXPECT_EQ(Line.personality, c.personality) << Where;
    if (c.problemStart.empty()) {
      EXPECT_EQ(Line.problem, "") << Where;
    } else {
      // Searching backwards from position 0 can match only at the very start, so 0 means that the
      // problem begins with the expected words; what follows them is left open.
      EXPECT_EQ(Line.problem.rfind(c.problemStart, 0), 0u) << Where << ": " << Line.problem;
    }
  }
}

// The password and the login XML never survive the masking, also in vectors
// that could not be read.
TEST_F(CommandLineTest, MaskingLeavesNoSecret) {
  // With 13 items this vector is refused, yet it still holds the password and the login XML at
  // their usual places.
  std::vector<std::string> Short = Soap("Login");
  Short.pop_back();
  // Fits neither program, so no known position says which item is the password; it must be masked
  // all the same.
  std::vector<std::string> Unknown = {"KDNPdmPeer", "Login", "x", "alice", peer_test::kPassword};
  const std::vector<std::vector<std::string>> Vectors = {Soap("Login"), Transfer("download"), Transfer("upload"),
                                                         Short, Unknown};
  for (const std::vector<std::string>& Arguments : Vectors) {
    const std::vector<std::string> Masked =
        KDNPdmPeerMaskedArguments(Arguments, KDNPdmPeerParseCommandLine(Arguments));
    // Masking replaces items and never drops them, so that positions in the journal still match
    // those of the call. The check also has to come before Masked[0] is read.
    ASSERT_EQ(Masked.size(), Arguments.size());
    EXPECT_EQ(Masked[0], Arguments[0]);
    // Looks for the password inside each item, not only for an item equal to it, so a longer text
    // that contains it is caught as well.
    for (const std::string& Argument : Masked)
      EXPECT_EQ(Argument.find(peer_test::kPassword), std::string::npos) << Arguments[1];
  }
  // For a vector that could be read the masking is exact: items 4 and 5, the password and the
  // login XML, become "---", while the user and the exchange folder stay readable.
  const std::vector<std::string> Masked = KDNPdmPeerMaskedArguments(Soap("Login"), KDNPdmPeerParseCommandLine(Soap("Login")));
  EXPECT_EQ(Masked[3], "alice") << "only the secret positions";
  EXPECT_EQ(Masked[4], "---");
  EXPECT_EQ(Masked[5], "---");
  EXPECT_EQ(Masked[7], Xmap());
}

}  // namespace

namespace {

// Started by hand without arguments (under its own name or a program's), the
// peer says how to run it on its error output and exits with the usage code.
TEST(PeerUsage, WithoutArgumentsThePeerPrintsItsUsage) {
  // The second name alone would make this a SOAP client call with too few arguments; with no
  // argument at all the usage text comes first.
  for (const char* pcProgram : {"/opt/kdn/bin/KDNPdmPeer", "KdnArasSoapClient.exe"}) {
    SCOPED_TRACE(pcProgram);
    // Only one capture of the error output can be open at a time, so each round fetches its text
    // before the next one starts.
    testing::internal::CaptureStderr();
    // Default options name no peer folder; printing the usage does not need one.
    const int iCode = KDNPdmPeer::Run({pcProgram}, KDNPdmPeer::RunOptions());
    const std::string Said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(iCode, KDNPdmPeer::ExitUsage);
    // The text has to start with this line, so nothing may be printed before it; the two checks
    // below accept their parts anywhere.
    EXPECT_EQ(Said.rfind("usage: KDNPdmPeer admin STORE init | seed FIXTURE [SCHEMA-FILE]", 0), 0u) << Said;
    EXPECT_NE(Said.find("KdnArasSoapClient.exe ITEM1 ... ITEM13"), std::string::npos) << Said;
    EXPECT_NE(Said.find("KdnArasFileClient.exe download|upload"), std::string::npos) << Said;
  }
}

}  // namespace
