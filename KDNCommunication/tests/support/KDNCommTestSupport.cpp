// Support of the communication component's tests.

#include "KDNCommTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <new>

#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmMessage.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStringUtil.h"
#include "KDNXmlUtil.h"

// Builds and removes the process-wide state that tests of the communication component run in:
// schema, peer, global interface, login information and trace output. CommTest creates the schema
// guard and the peer in its constructor, SetUp adds the fake global, the component and the login
// data, and TearDown releases them once the peer's runs have ended. The fakes record what the
// component reports, and RecordingPeer notes the arguments of each start before passing it on to a
// real peer. Because much of this state is static, whatever is installed has to be taken out again
// before the next test.
CATImplementClass(KDNCommFakeGlobal, Implementation, KDNGVFakeGlobal, CATNull);
CATImplementBOA(KDNIGlobal, KDNCommFakeGlobal);
CATImplementClass(KDNCommFakeUpdCtx, Implementation, KDNDumpFakeUpdCtx, CATNull);
CATImplementBOA(KDNIPdmUpdCtx, KDNCommFakeUpdCtx);
CATImplementClass(KDNCommFakePsnNode, Implementation, KDNDumpFakeProduct, CATNull);
CATImplementBOA(KDNIPsnNode, KDNCommFakePsnNode);

namespace kdn_comm_test {

// Both texts contain double quotes, and the second also a backslash, angle brackets and an
// ampersand, so a missing or doubled escaping step shows up as changed text.
const char* const kUser = "alice \"the\" admin";
const char* const kPassword = "pa ss\"w\\o<r>&d\\";

std::string LoginXml(const std::string& iUser, const std::string& iPassword) {
  auto Escaped = [](const std::string& iText) {
    // Without this step the special characters of kPassword would break the markup around them and
    // the login text would not parse.
    return KDNStringUtil::ConvertDisplayStringToXmlStringByVal(iText.c_str(), 0, 0).ConvertToStdString();
  };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request customization=\"Std\">\n<function name=\"login\">"
         "<o><a name=\"User\">" +
         Escaped(iUser) + "</a><a name=\"Password\">" + Escaped(iPassword) +
         "</a><a name=\"LoginDatabase\">DB1</a></o></function></request>";
}

kdn_current_schema_test::SchemaXml CommSchema() {
  kdn_current_schema_test::SchemaXml Xml;
  Xml.Add("<sessionSettings/>");
  return Xml;
}

// iBody is inserted as markup, which lets the results of the helpers below be passed in. Plain
// text with special characters has to be escaped by the caller.
std::string Response(const std::string& iFunction, const std::string& iBody) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"" + iFunction + "\">" + iBody +
         "</function></response>";
}

std::string LoginReply(const std::string& iSessionId) {
  return Response("login", "<status success=\"true\"/><sessionId>" + iSessionId + "</sessionId>");
}

std::string PdmMessages(const std::vector<std::pair<std::string, std::string>>& iMessages) {
  std::string Xml = "<pdmMessages>";
  // Each pair is the message type followed by its text, and the order of the vector is kept.
  for (const auto& Message : iMessages)
    Xml += "<pdmMessage type=\"" + Message.first + "\">" + Message.second + "</pdmMessage>";
  return Xml + "</pdmMessages>";
}

// ---- fakes --------------------------------------------------------------------------------------

}  // namespace kdn_comm_test

HRESULT KDNCommFakeGlobal::SetLoginExpired() {
  ++m_LoginExpiredCalls;
  return Fails("SetLoginExpired") ? E_FAIL : S_OK;
}

HRESULT KDNCommFakeGlobal::AddMessagesFromPdmToInfoListDialog(const CATIDOMDocument_var& spIDOMDocument,
                                                              CATBoolean bAdmitDuplicates,
                                                              CATBoolean bSkipInformation) {
  // Comes first, so nothing is recorded when it throws. It lets a test see how the caller copes
  // with an exception instead of an HRESULT.
  if (m_bThrowOnServerMessages) throw std::bad_alloc();
  if (Fails("AddMessagesFromPdmToInfoListDialog")) return E_FAIL;
  CATListValKDNPdmMessage Messages;
  if (FAILED(KDNXmlUtil::GetMessagesFromPdm(spIDOMDocument, &Messages))) return E_FAIL;
  for (int i = 1; i <= Messages.Size(); i++) {
    KDNPdmMessageType Type = KDN_PDM_MESSAGE_TYPE_INVALID;
    CATUnicodeString usText;
    Messages[i].GetMessageW(&usText, &Type);
    if (bSkipInformation && Type == KDN_PDM_MESSAGE_TYPE_INFORMATION) continue;
    // A message of type "T" with the text "x" becomes "P:T:x".
    const std::string Entry = "P:" + Messages[i].MessageType().ConvertToStdString() + ":" + usText.ConvertToStdString();
    // Compares with everything collected so far, including entries from earlier calls, and type
    // and text must both match to count as a duplicate.
    if (!bAdmitDuplicates && std::find(m_InfoList.begin(), m_InfoList.end(), Entry) != m_InfoList.end()) continue;
    m_InfoList.push_back(Entry);
  }
  return S_OK;
}

HRESULT KDNCommFakeUpdCtx::SetUpdInfoAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue) {
  // The map keeps the last value and m_Writes the whole sequence: writing A=1 and then A=2 leaves
  // A at "2" with both writes listed.
  m_Attrs[usAttrName.ConvertToStdString()] = usAttrValue.ConvertToStdString();
  m_Writes.push_back(usAttrName.ConvertToStdString() + "=" + usAttrValue.ConvertToStdString());
  return S_OK;
}

HRESULT KDNCommFakeUpdCtx::GetUpdInfoAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) {
  const auto Found = m_Attrs.find(usAttrName.ConvertToStdString());
  // An attribute that was never written is a failure here, not an empty value, and the output
  // stays untouched.
  if (Found == m_Attrs.end() || !pusAttrValue) return E_FAIL;
  *pusAttrValue = Found->second.c_str();
  return S_OK;
}

HRESULT KDNCommFakePsnNode::AddMessagesFromPdm(const CATListValKDNPdmMessage& MessagesFromPdm) {
  for (int i = 1; i <= MessagesFromPdm.Size(); i++)
    m_Messages.push_back(MessagesFromPdm[i].MessageType().ConvertToStdString() + ":" +
                         MessagesFromPdm[i].Message().ConvertToStdString());
  return S_OK;
}

namespace kdn_comm_test {

// ---- the peer, watched ---------------------------------------------------------------------------

RecordingPeer::RecordingPeer(const kdn_peer_test::PdmPeer& iPeer) : m_Peer(iPeer.PeerFolder()) {
  // The hook is process-wide, so one recorder can be active at a time. m_Peer is ready by now and
  // works in the same folder as the peer passed in.
  KDNSystemCallTestAccess::Install(this);
}

// No run may still be in progress here, since Run uses the mutex and the list of this object.
RecordingPeer::~RecordingPeer() { KDNSystemCallTestAccess::Install(nullptr); }

unsigned long RecordingPeer::Run(const std::vector<std::string>& iArguments, const std::atomic<bool>& iEnd) {
  {
    // Held only while the start is noted, not during the run, so runs can overlap and Starts() can
    // be called while one is in progress. A run that fails later is still listed.
    std::lock_guard<std::mutex> Lock(m_Mutex);
    m_Starts.push_back(iArguments);
  }
  return m_Peer.Run(iArguments, iEnd);
}

std::vector<std::vector<std::string>> RecordingPeer::Starts() const {
  std::lock_guard<std::mutex> Lock(m_Mutex);
  return m_Starts;
}

// ---- the trace ----------------------------------------------------------------------------------

TraceCapture::TraceCapture() {
  // Set before the trace state is reset, so that state built up afterwards finds the new value.
  // The destructor keeps the same order when it restores the old one.
  m_Env.Set("KDN_DEBUG", "ON3");
  KDNDebugUtil::ResetTraceStateForTests();
  m_pOld = std::cout.rdbuf(m_Buffer.rdbuf());
}

TraceCapture::~TraceCapture() {
  // std::cout has to get its own buffer back before m_Buffer is destroyed; later output would
  // otherwise go to a buffer that no longer exists.
  std::cout.rdbuf(m_pOld);
  m_Env.Restore();
  KDNDebugUtil::ResetTraceStateForTests();
}

// ---- the fixture --------------------------------------------------------------------------------

void ResetProcessState() {
  // Runs at both ends of a test, so that a test neither inherits session, login or debug state nor
  // leaves any behind.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  KDNPdmSessionUtil::ClearSessionLoginInformation();
  KDNGlobVarsUtil::SetSessionId(CATUnicodeString());
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  KDNGlobVarsUtil::UnSetUseBatchMode();
  KDNGlobVarsUtil::SetSoapClientDebug(FALSE);
  KDNGlobVarsUtil::SetDebugFlagStatus(FALSE, 0);
  KDNGlobVarsUtil::ClearRelateToPartInformation();
}

CommTest::CommTest(kdn_peer_test::PdmPeer::Mode iMode) {
  // The schema's guard first: the peer then names its programs in the
  // environment the schema reads.
  m_pSchema = std::make_unique<kdn_current_schema_test::CurrentSchema>();
  m_pPeer = std::make_unique<kdn_peer_test::PdmPeer>(iMode);
}

CommTest::~CommTest() {
  // Reverse order of construction: the peer goes while the schema guard still exists.
  m_pPeer.reset();
  m_pSchema.reset();
}

void CommTest::SetUp() {
  ResetProcessState();
  LoadSchema(CommSchema());
  m_pGlobal = KDNCommFakeGlobal::New();
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
  ASSERT_EQ(KDNCommUtil::GetCommComponent(&m_spComm), S_OK);
  // QueryInterface hands out a reference that this raw pointer owns; TearDown gives it back by
  // hand.
  ASSERT_EQ(m_spComm->QueryInterface(IID_KDNICommInternals, (void**)&m_pInternals), S_OK);
  m_pInternals->SetDebugState(FALSE, 0);
  ASSERT_EQ(KDNPdmSessionUtil::SetSessionLoginInformation(kUser, kPassword, LoginXml(kUser, kPassword).c_str(), "Aras",
                                                          "DB1"),
            S_OK);
}

void CommTest::TearDown() {
  // Must come first: a run still in progress could otherwise reach the component or the fake
  // global after they are released.
  Peer().WaitForRuns();
  // GoogleTest calls TearDown even after a fatal failure in SetUp, so the pointers may still be
  // null.
  if (m_pInternals) {
    m_pInternals->SetDebugState(FALSE, 0);
    m_pInternals->Release();
  }
  m_pInternals = nullptr;
  m_spComm = NULL_var;
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(NULL);
  if (m_pGlobal) m_pGlobal->Release();
  m_pGlobal = nullptr;
  ResetProcessState();
}

void CommTest::LoadSchema(kdn_current_schema_test::SchemaXml iXml) {
  // iXml is a copy, so the caller's schema keeps the placeholder path while this one gets the
  // peer's folder.
  iXml.Replace("/tmp/kdn-minimal-xmap", ExMap());
  const HRESULT hr = m_pSchema->Install(iXml);
  ASSERT_TRUE(SUCCEEDED(hr)) << "the schema did not load: " << m_pSchema->LastError();
}

std::vector<std::string> CommTest::ExMapFiles() const {
  std::vector<std::string> Names;
  std::error_code Ignored;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& Entry : std::filesystem::directory_iterator(ExMap(), Ignored))
    Names.push_back(Entry.path().filename().string());
  // Directory iteration has no fixed order; sorting lets tests compare the whole list.
  std::sort(Names.begin(), Names.end());
  return Names;
}

std::string CommTest::ExMapFile(const std::string& iName) const { return kdn_test::ReadFile(ExMap() + "/" + iName); }

bool CommTest::ExMapHas(const std::string& iName) const {
  std::error_code Ignored;
  return std::filesystem::exists(ExMap() + "/" + iName, Ignored);
}

void CommTest::WriteExMap(const std::string& iName, const std::string& iText) const {
  kdn_test::WriteFile(ExMap() + "/" + iName, iText);
}

std::vector<KDNPdmPeerJournalEntry> CommTest::CallsOf(const std::string& iAction) const {
  std::vector<KDNPdmPeerJournalEntry> Selected;
  // The selected calls stay in journal order, and the result is empty when the action was never
  // called.
  for (KDNPdmPeerJournalEntry& Entry : m_pPeer->Journal())
    if (Entry.action == iAction) Selected.push_back(std::move(Entry));
  return Selected;
}

}  // namespace kdn_comm_test
