/*
 * Runs the peer against an SQLite store that is seeded anew for each test. SetUp builds on the
 * folders of PeerTest and seeds the store through the admin command. A test then normally calls
 * Login for a session id and passes it to Call, which writes the request, runs the peer and parses
 * the response file into an Answer. Requests and responses go through the same exchange folder, so
 * calls must follow one another and not overlap.
 */
#ifndef KDNPdmPeer_StoreTestFixture_h
#define KDNPdmPeer_StoreTestFixture_h
// Tests of the store-backed peer: a store seeded from the demo fixture in a
// private folder, the two programs' argument vectors aimed at it, and small
// readers of the answers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerXml.h"
#include "PeerTestFixture.h"

namespace store_test {

using peer_test::ReadAll;
using peer_test::WriteAll;

const char* const kDemoPassword = "demo-Passw0rd";
const char* const kOtherPassword = "other-Passw0rd";

// Without the environment variable the path is relative, so the tests must then be started in the
// source folder.
inline std::string SourceDir() {
  const char* pcDir = std::getenv("KDN_SOURCE_DIR");
  return pcDir ? pcDir : ".";
}
inline std::string DemoFixture() { return SourceDir() + "/KDNPdmPeer/fixtures/demo.xml"; }

// User and password go in as they are, so they must not hold characters that XML needs escaped.
inline std::string LoginXml(const std::string& iUser, const std::string& iPassword) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><request customization=\"Std\"><function name=\"login\"><o>"
         "<a name=\"User\">" + iUser + "</a><a name=\"Password\">" + iPassword +
         "</a><a name=\"LoginDatabase\">DemoDB</a></o></function></request>";
}

// A parsed answer: root tag, objects (key -> KdnInfo and attributes) and
// relations, the side elements.
struct Answer {
  std::string root;
  std::vector<std::string> objects, relations;  // keys in document order
  // Objects and relations share this map. When a key occurs twice it stands twice in the lists
  // above, but only the last node's values are kept here.
  std::map<std::string, std::map<std::string, std::string>> info;  // key -> KdnInfo and attributes
  std::string returnText, faultString, sessionId, status;
  std::vector<std::string> errors, warnings;
  // Tells an answer that is missing or not well-formed from one that parsed but holds nothing.
  bool parsed = false;
};

// Does not fail the test itself: a missing file reads as empty text, the parser refuses it, and
// the caller gets an Answer with parsed still false.
inline Answer Read(const std::string& iPath) {
  Answer A;
  CATIDOMDocument_var Document;
  std::string Problem;
  if (!KDNPdmPeerParse(ReadAll(iPath), iPath, Document, Problem)) return A;
  A.parsed = true;
  CATIDOMElement_var Root;
  Document->GetDocumentElement(Root);
  CATUnicodeString Tag;
  Root->GetTagName(Tag);
  A.root = KDNPdmPeerNarrow(Tag);
  // Serves both "o" and "r" elements, which have the same inner form; only the key list they add
  // to differs.
  auto Node = [&A](const CATIDOMElement_var& iNode, std::vector<std::string>& oKeys) {
    std::map<std::string, std::string> Values;
    for (const CATIDOMElement_var& a : KDNPdmPeerChildren(iNode, "a")) {
      const std::string Name = KDNPdmPeerAttribute(a, "name");
      // The "v" entries inside KdnInfo are put beside the plain attributes in one flat map, so of
      // two equal names the later one in the document wins.
      if (Name == "KdnInfo")
        for (const CATIDOMElement_var& v : KDNPdmPeerChildren(a, "v"))
          Values[KDNPdmPeerAttribute(v, "name")] = KDNPdmPeerText(v);
      else
        Values[Name] = KDNPdmPeerText(a);
    }
    // A node without an "id" is kept under the empty key, since operator[] creates the missing
    // entry.
    oKeys.push_back(Values["id"]);
    A.info[Values["id"]] = Values;
  };
  for (const CATIDOMElement_var& f : KDNPdmPeerChildren(Root, "function")) {
    for (const CATIDOMElement_var& o : KDNPdmPeerChildren(f, "o")) Node(o, A.objects);
    for (const CATIDOMElement_var& r : KDNPdmPeerChildren(f, "r")) Node(r, A.relations);
    for (const CATIDOMElement_var& r : KDNPdmPeerChildren(f, "return")) A.returnText = KDNPdmPeerText(r);
  }
  for (const CATIDOMElement_var& e : KDNPdmPeerChildren(Root, "sessionId")) A.sessionId = KDNPdmPeerText(e);
  for (const CATIDOMElement_var& e : KDNPdmPeerChildren(Root, "status")) A.status = KDNPdmPeerAttribute(e, "success");
  // Everything whose type is not exactly "ERROR" lands in warnings, including a message without a
  // type.
  for (const CATIDOMElement_var& ms : KDNPdmPeerChildren(Root, "pdmMessages"))
    for (const CATIDOMElement_var& m : KDNPdmPeerChildren(ms, "pdmMessage"))
      (KDNPdmPeerAttribute(m, "type") == "ERROR" ? A.errors : A.warnings).push_back(KDNPdmPeerText(m));
  for (const CATIDOMElement_var& Fault : KDNPdmPeerChildren(Root, "soapFault"))
    for (const CATIDOMElement_var& String : KDNPdmPeerChildren(Fault, "soapFaultString"))
      A.faultString = KDNPdmPeerText(String);
  return A;
}

class StoreTest : public peer_test::PeerTest {
 protected:
  void SetUp() override {
    // The base must run first: it creates m_Root, in which the store's folder is made.
    PeerTest::SetUp();
    ::mkdir((m_Root + "/store").c_str(), 0700);
    // Seeding needs the folder made just above. The admin output is shown when it fails.
    ASSERT_EQ(Admin({"seed", DemoFixture()}), 0) << m_AdminOutput;
  }

  std::string StorePath() const { return m_Root + "/store/peer.db"; }
  std::string Address() const { return "sqlite:" + StorePath(); }

  // Takes the arguments by value because it puts the program, "admin" and the store's address in
  // front: {"seed", X} becomes program, admin, address, seed, X. m_AdminOutput is the string
  // handed to the admin call for its output.
  int Admin(std::vector<std::string> iArguments) {
    iArguments.insert(iArguments.begin(), {"KDNPdmPeer", "admin", Address()});
    return KDNPdmPeerAdmin(iArguments, m_AdminOutput);
  }

  std::vector<std::string> SoapAs(const std::string& iAction, const std::string& iUser, const std::string& iPassword,
                                  bool iAsync = false) const {
    // The same positions as in PeerTest::Soap, but the store's address takes the place of the
    // server URL, and the login text is built from the same user and password as the separate
    // arguments.
    return {"/opt/kdn/KdnArasSoapClient.exe", iAction, Address(), iUser, iPassword, LoginXml(iUser, iPassword),
            "KdnRequest.xml", Xmap(), "false", "0", iAsync ? "true" : "false", "0", "1",
            "CatSoapDummyAttr1=CatSoapDummyVal1|PostProcessClientSoapErrors=true"};
  }
  std::vector<std::string> TransferAs(const std::string& iVerb, const std::string& iUser,
                                      const std::string& iPassword) const {
    // Follows the order of PeerTest::Transfer with this store's class names, and is always
    // synchronous.
    return {"/opt/kdn/KdnArasFileClient.exe", iVerb, Xmap(), "FilesToTransfer.txt", iUser, iPassword,
            LoginXml(iUser, iPassword), Address(), "false", "CAD", "CAD DesignTable|CAD DesignTableRel",
            "CATPart|CATProduct", "", "CATIA", "false", "0", iVerb == "download" ? "-" : "false",
            "CatiaDummyAttr1=DummyVal1|CatiaDummyAttr2=DummyVal2"};
  }

  // Logs in and returns the session id ("" when refused).
  std::string Login(const std::string& iUser = "demo", const std::string& iPassword = kDemoPassword) {
    Request("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request cadClient=\"CATIA\" customization=\"Std\" "
            "KdnConfigItemTimeStamp=\"\">\n<function name=\"login\" information=\"-\" ></function></request>\n\n");
    // The exit code is not looked at; a refusal shows as an empty session id, because the answer
    // then has no such element to read.
    Run(SoapAs("Login", iUser, iPassword));
    return Read(InXmap("KDNLoginResponse.xml")).sessionId;
  }

  // Sends a request of the function with the payload in the session and
  // reads the answer of the action.
  Answer Call(const std::string& iAction, const std::string& iFunction, const std::string& iPayload,
              const std::string& iSession, const std::string& iInformation = "-", int* oExit = nullptr,
              const std::string& iUser = "demo", const std::string& iPassword = kDemoPassword) {
    // iPayload is inserted as finished XML, and the function name, information and session id as
    // attribute values, so callers must pass them already escaped.
    Request("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request cadClient=\"CATIA\" customization=\"Std\" "
            "KdnConfigItemTimeStamp=\"\">\n<function name=\"" + iFunction + "\" information=\"" + iInformation +
            "\" sessionId=\"" + iSession + "\" >" + iPayload + "</function></request>\n\n");
    // Removes the answer of an earlier call of the same action. If the peer now writes none, Read
    // reports parsed as false instead of giving back the old answer.
    std::remove(InXmap("KDN" + iAction + "Response.xml").c_str());
    const int Exit = Run(SoapAs(iAction, iUser, iPassword));
    if (oExit) *oExit = Exit;
    // iAction picks both the program's argument and the file name, while iFunction only goes into
    // the request: action "Login" would be read from KDNLoginResponse.xml.
    return Read(InXmap("KDN" + iAction + "Response.xml"));
  }

  // The identifying payload of an object node.
  static std::string Node(const std::string& iKey, const std::string& iClass, const std::string& iInfo = "") {
    // iInfo is XML already, the "v" elements of KdnInfo; when it is empty the whole KdnInfo
    // element is left out.
    return "<o><a name=\"itemtype\">" + iClass + "</a><a name=\"id\">" + iKey + "</a>" +
           (iInfo.empty() ? "" : "<a name=\"KdnInfo\" type=\"GenericNameValueList\">" + iInfo + "</a>") +
           "<a name=\"NodeType\">OBJECT</a></o>";
  }

  std::string m_AdminOutput;
};

}  // namespace store_test

#endif
