#ifndef KDNCommTestSupport_h
#define KDNCommTestSupport_h
// Support of the communication component's tests: the component reached by
// its late type as every caller reaches it, the PDM peer as its SOAP client,
// a schema naming the peer, the session object with an information list that
// records what reaches it, fakes of an update context and a product node, and
// small helpers for responses, the exchange folder and the trace.
//
//   class MyTest : public kdn_comm_test::CommTest {};
//   TEST_F(MyTest, X) {
//     Peer().SetResponse("Query", kdn_comm_test::Response("query", "<o>...</o>"));
//     CATIDOMDocument_var spResponse;
//     EXPECT_EQ(Comm()->Query(Container, &spResponse, FALSE, ""), S_OK);
//     ... Peer().Journal(), Global().m_InfoList, ExMapFiles() ...
//   }

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "../../KDNComm.m/LocalInterfaces/KDNICommInternals.h"
#include "CATIDOMDocument.h"
#include "CATMetaClass.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNDumpFakes.h"
#include "KDNGlobVarsFakes.h"
#include "KDNICommunicationServices.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNTestSupport.h"

// ---- fakes --------------------------------------------------------------------------------------

// The session object: records the information list (KDNGVFakeGlobal: "E:",
// "W:", "I:" texts, "M<flag>:" message objects) and, as "P:<TYPE>:<text>",
// the server messages of a response that pass its two flags; counts the
// login-expired handling.
class KDNCommFakeGlobal : public KDNGVFakeGlobal {
  CATDeclareClass;

 public:
  static KDNCommFakeGlobal* New() { return new KDNCommFakeGlobal(); }
  int m_LoginExpiredCalls = 0;
  // While set, handing it server messages throws std::bad_alloc.
  bool m_bThrowOnServerMessages = false;
  HRESULT SetLoginExpired() override;
  HRESULT AddMessagesFromPdmToInfoListDialog(const CATIDOMDocument_var& spIDOMDocument, CATBoolean bAdmitDuplicates,
                                             CATBoolean bSkipInformation) override;
};

// A PDM-update context whose update-information attributes live in a table;
// every write is recorded as "name=value".
class KDNCommFakeUpdCtx : public KDNDumpFakeUpdCtx {
  CATDeclareClass;

 public:
  static KDNCommFakeUpdCtx* New() { return new KDNCommFakeUpdCtx(); }
  std::map<std::string, std::string> m_Attrs;
  std::vector<std::string> m_Writes;
  HRESULT SetUpdInfoAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue) override;
  HRESULT GetUpdInfoAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) override;
};

// A product node that keeps the server's messages it is given, as
// "<TYPE>:<text>".
class KDNCommFakePsnNode : public KDNDumpFakeProduct {
  CATDeclareClass;

 public:
  static KDNCommFakePsnNode* New() { return new KDNCommFakePsnNode(); }
  std::vector<std::string> m_Messages;
  HRESULT AddMessagesFromPdm(const CATListValKDNPdmMessage& MessagesFromPdm) override;
};

namespace kdn_comm_test {

// The login data every test starts with. The password holds the characters
// a command line and an XML text must carry through unchanged.
extern const char* const kUser;
extern const char* const kPassword;
// The login-attribute XML holding user and password as the login dialog
// writes it.
std::string LoginXml(const std::string& iUser, const std::string& iPassword);

// The minimal schema with what every request needs (session settings).
kdn_current_schema_test::SchemaXml CommSchema();

// A response of the function holding iBody (and nothing else).
std::string Response(const std::string& iFunction, const std::string& iBody = "");
// The login reply: one status (success "true") and one session id.
std::string LoginReply(const std::string& iSessionId);
// "<pdmMessages>" with one "<pdmMessage type=...>" per (type, text), texts
// written as they are (escape them yourself).
std::string PdmMessages(const std::vector<std::pair<std::string, std::string>>& iMessages);

// ---- the peer, watched ---------------------------------------------------------------------------

// The peer in-process, keeping the argument vector of every start as the
// program receives it (the journal masks the secrets; this does not). Installed
// in place of the fixture's peer for the life of the object.
class RecordingPeer : public KDNSystemUtil::InProcessProgram {
 public:
  explicit RecordingPeer(const kdn_peer_test::PdmPeer& iPeer);
  ~RecordingPeer() override;
  RecordingPeer(const RecordingPeer&) = delete;
  RecordingPeer& operator=(const RecordingPeer&) = delete;
  unsigned long Run(const std::vector<std::string>& iArguments, const std::atomic<bool>& iEnd) override;
  std::vector<std::vector<std::string>> Starts() const;

 private:
  kdn_peer_test::InProcessPeer m_Peer;
  mutable std::mutex m_Mutex;
  std::vector<std::vector<std::string>> m_Starts;
};

// ---- the trace ----------------------------------------------------------------------------------

// Tracing at level 3 for the life of the object, the trace collected.
class TraceCapture {
 public:
  TraceCapture();
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;
  std::string Text() const { return m_Buffer.str(); }

 private:
  kdn_test::EnvGuard m_Env;
  std::ostringstream m_Buffer;
  std::streambuf* m_pOld = nullptr;
};

// ---- the fixture --------------------------------------------------------------------------------

class CommTest : public ::testing::Test {
 protected:
  explicit CommTest(kdn_peer_test::PdmPeer::Mode iMode = kdn_peer_test::PdmPeer::InProcess);
  ~CommTest() override;
  // No session, no login, the login data of kUser stored, the debug state
  // off, the information list empty; the schema CommSchema() loaded.
  void SetUp() override;
  void TearDown() override;

  // Loads the schema, with the peer's exchange folder.
  void LoadSchema(kdn_current_schema_test::SchemaXml iXml);

  KDNICommunicationServices_var& Comm() { return m_spComm; }
  KDNICommInternals* Internals() { return m_pInternals; }
  kdn_peer_test::PdmPeer& Peer() { return *m_pPeer; }
  KDNCommFakeGlobal& Global() { return *m_pGlobal; }

  // The exchange folder, its file names (sorted), a file's content ("" when
  // missing) and whether it exists; writing a file into it.
  std::string ExMap() const { return m_pPeer->ExchangeFolder(); }
  std::vector<std::string> ExMapFiles() const;
  std::string ExMapFile(const std::string& iName) const;
  bool ExMapHas(const std::string& iName) const;
  void WriteExMap(const std::string& iName, const std::string& iText) const;

  // The calls the peer received for the action, in order.
  std::vector<KDNPdmPeerJournalEntry> CallsOf(const std::string& iAction) const;

  std::unique_ptr<kdn_current_schema_test::CurrentSchema> m_pSchema;
  std::unique_ptr<kdn_peer_test::PdmPeer> m_pPeer;
  KDNICommunicationServices_var m_spComm;
  KDNICommInternals* m_pInternals = nullptr;
  KDNCommFakeGlobal* m_pGlobal = nullptr;
};

// Resets the process state a test may have changed.
void ResetProcessState();

}  // namespace kdn_comm_test

#endif
