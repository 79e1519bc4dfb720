// The bus: a request and its answer between two connections of one process,
// delivered by the loop; the failures and their error identifiers; the
// streamer's refusal of forged lengths.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "CATApplication.h"
#include "CATBBMessage.h"
#include "CATBackbone.h"
#include "CATICommunicator.h"
#include "CATIMessageReceiver.h"
#include "CATIStreamMsg.h"

namespace {

// Two connections in one process exchange this text message: StreamData packs the text into a
// buffer for the wire, and UnstreamData rebuilds it and refuses bytes that do not fit. The echo
// handler below reads the text on the receiving side and attaches a second message of this class
// as the answer. Every bus test sends first, then runs the application loop so that the handler is
// called, and only then asks the sending connection for the answer. The fixture gives each of
// those tests a bus path of its own.
class TSTBusMessage : public CATBBMessage, public CATIStreamMsg {
  CATDeclareClass;

 public:
  std::string text;
  HRESULT StreamData(void** oBuffer, unsigned int* oLength) override {
    BeginStream();
    StreamString(text.c_str());
    return EndStream(oBuffer, oLength);
  }
  HRESULT UnstreamData(void* iBuffer, unsigned int iLength) override {
    BeginUnstream(iBuffer, iLength);
    int Length = 0;
    // The length is checked before the cast to size_t: -1 would otherwise become a huge
    // allocation.
    if (FAILED(GetStringLength(&Length)) || Length <= 0) return E_FAIL;
    std::string Bytes(static_cast<size_t>(Length), '\0');
    if (FAILED(UnstreamString(Bytes.data(), Length))) return E_FAIL;
    // Going through c_str() cuts the text at the first NUL, so a terminator carried in the bytes
    // does not end up in text.
    text = Bytes.c_str();
    // This result decides the outcome although text is already replaced: after a failure here the
    // message keeps the new text.
    return EndUnstream();
  }
  HRESULT FreeStreamData(void* iBuffer, unsigned int) override { return FreeStreamBuffer(iBuffer); }
  // The same name must be passed to AssociateHandler, and the hand-made frame of the slow sender
  // carries it too.
  HRESULT SetMessageClass() override { return SetMessageClassName("TSTBusMessage"); }
};
CATImplementClass(TSTBusMessage, Implementation, CATBBMessage, CATNull);
CATImplementBOA(CATIStreamMsg, TSTBusMessage);

class TSTEchoHandler : public CATIMessageReceiver {
 public:
  int calls = 0;
  std::string last;
  // When false, the message is still counted and recorded, but the handler returns without
  // attaching an answer.
  bool answer = true;
  void HandleMessage(CATICommMsg* iMessage) override {
    ++calls;
    // The unchecked cast relies on the handler being associated with the class TSTBusMessage
    // alone.
    last = dynamic_cast<TSTBusMessage*>(iMessage)->text;
    if (!answer) return;
    auto* pAnswer = new TSTBusMessage();
    pAnswer->text = last + " finished";
    iMessage->SetAnswer(pAnswer);
    // Gives up the reference from new; the handler must not use pAnswer after this.
    pAnswer->Release();
  }
};

class BackboneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the six X in place; the folder it makes has mode
    // 0700.
    char Template[] = "/tmp/kdnbusXXXXXX";
    folder = ::mkdtemp(Template);
    // Only the path is composed here. The bus folder does not exist until a connection is asked
    // for.
    bus = folder + "/bus";
    ::setenv("KDN_BACKBONE_BUS", bus.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("KDN_BACKBONE_BUS");
    std::string Command = "rm -rf '" + folder + "'";
    ASSERT_EQ(0, std::system(Command.c_str()));
  }
  std::string folder, bus;
};

// The caller owns the returned message and releases it. In these tests a request made with 8 can
// be answered, while one made with 0 has no answer to fetch.
TSTBusMessage* NewMessage(const std::string& iText, int iSpecifications) {
  auto* pMessage = new TSTBusMessage();
  pMessage->text = iText;
  pMessage->SetMessageSpecifications(iSpecifications);
  return pMessage;
}

TEST_F(BackboneTest, RequestIsDeliveredOnTheLoopAndAnswered) {
  ASSERT_STREQ(bus.c_str(), CATGetDefaultBus());
  CATICommunicator* pReceiver = CATGetBackboneConnection(CATGetDefaultBus(), 0);
  ASSERT_NE(nullptr, pReceiver);
  struct stat Stat;
  ASSERT_EQ(0, ::stat(bus.c_str(), &Stat));
  // Exactly 0700 is expected: the owner has full access, group and others have none.
  EXPECT_EQ(0700u, Stat.st_mode & 0777u);
  auto* pHandler = new TSTEchoHandler();
  ASSERT_EQ(S_OK, pReceiver->Declare("Receiver", 0));
  ASSERT_EQ(S_OK, pReceiver->AssociateHandler("Receiver", "TSTBusMessage", pHandler));
  ASSERT_EQ(0, ::stat((bus + "/Receiver.sock").c_str(), &Stat));
  // Masks the group and other bits only, so the owner's bits on the socket are left open.
  EXPECT_EQ(0u, Stat.st_mode & 077u);

  CATICommunicator* pSender = CATGetBackboneConnection(CATGetDefaultBus(), 0);
  ASSERT_EQ(S_OK, pSender->Declare("Sender", 0));
  TSTBusMessage* pRequest = NewMessage("KDNToCatiaCmd|LoadWithLinks", 8);
  ASSERT_EQ(S_OK, pSender->SendRequest("Receiver", pRequest));
  // Nothing reaches the handler outside the loop.
  EXPECT_EQ(0, pHandler->calls);
  // Connections and handler share this thread, so the request can only be handled while the loop
  // runs.
  CATApplication::MainApplication()->RunFor(100);
  EXPECT_EQ(1, pHandler->calls);
  EXPECT_EQ("KDNToCatiaCmd|LoadWithLinks", pHandler->last);
  CATICommMsg* pAnswer = nullptr;
  ASSERT_EQ(S_OK, pSender->GetRequestAnswer(pRequest, &pAnswer, 1));
  EXPECT_EQ("KDNToCatiaCmd|LoadWithLinks finished", dynamic_cast<TSTBusMessage*>(pAnswer)->text);
  pAnswer->Release();

  // A request that waits for no answer: delivered, no answer to wait for.
  TSTBusMessage* pNoWait = NewMessage("no wait", 0);
  ASSERT_EQ(S_OK, pSender->SendRequest("Receiver", pNoWait));
  CATApplication::MainApplication()->RunFor(100);
  EXPECT_EQ(2, pHandler->calls);
  EXPECT_EQ(E_FAIL, pSender->GetRequestAnswer(pNoWait, &pAnswer, 1));
  int Error = 0;
  pSender->GetLastErrorId(&Error);
  EXPECT_EQ(8195, Error);

  // A second process (connection) cannot take the same application.
  CATICommunicator* pOther = CATGetBackboneConnection(CATGetDefaultBus(), 0);
  // The name is still held by pReceiver, so a second connection is refused even with the same
  // handler object.
  EXPECT_EQ(E_FAIL, pOther->AssociateHandler("Receiver", "TSTBusMessage", pHandler));
  pOther->Release();

  pRequest->Release();
  pNoWait->Release();
  ASSERT_EQ(S_OK, pReceiver->RemoveHandler("Receiver", "TSTBusMessage", pHandler));
  // Taking away the only handler also removes the socket file, so the name no longer exists on the
  // bus.
  EXPECT_NE(0, ::access((bus + "/Receiver.sock").c_str(), F_OK));
  pHandler->Release();
  pReceiver->Release();
  pSender->Release();
}

// A handler that runs the loop itself (a load with its progress window) gets
// no second request meanwhile: it waits until the first one is done.
class TSTNestingHandler : public TSTEchoHandler {
 public:
  int nestedCalls = 0;
  bool inside = false;
  void HandleMessage(CATICommMsg* iMessage) override {
    if (inside) ++nestedCalls;
    inside = true;
    // The base class raises calls only afterwards, so calls is 0 for the first message alone. A
    // second message delivered during these 150 ms would find inside true and be counted as
    // nested.
    if (calls == 0) CATApplication::MainApplication()->RunFor(150);
    TSTEchoHandler::HandleMessage(iMessage);
    inside = false;
  }
};

TEST_F(BackboneTest, ARequestWaitsWhileAHandlerRuns) {
  CATICommunicator* pReceiver = CATGetBackboneConnection(CATGetDefaultBus(), 0);
  auto* pHandler = new TSTNestingHandler();
  // There is no Declare before this: associating a handler is enough to make the name reachable.
  ASSERT_EQ(S_OK, pReceiver->AssociateHandler("Receiver", "TSTBusMessage", pHandler));
  CATICommunicator* pSender = CATGetBackboneConnection(CATGetDefaultBus(), 0);
  TSTBusMessage* pFirst = NewMessage("first", 8);
  TSTBusMessage* pSecond = NewMessage("second", 8);
  ASSERT_EQ(S_OK, pSender->SendRequest("Receiver", pFirst));
  ASSERT_EQ(S_OK, pSender->SendRequest("Receiver", pSecond));
  // Must outlast the 150 ms that the first handler call spends in its own loop, so that the second
  // request is handled too.
  CATApplication::MainApplication()->RunFor(400);
  EXPECT_EQ(2, pHandler->calls);
  EXPECT_EQ(0, pHandler->nestedCalls);
  for (TSTBusMessage* pRequest : {pFirst, pSecond}) {
    CATICommMsg* pAnswer = nullptr;
    ASSERT_EQ(S_OK, pSender->GetRequestAnswer(pRequest, &pAnswer, 1));
    EXPECT_EQ(pRequest->text + " finished", dynamic_cast<TSTBusMessage*>(pAnswer)->text);
    pAnswer->Release();
    pRequest->Release();
  }
  pReceiver->RemoveHandler("Receiver", "TSTBusMessage", pHandler);
  pHandler->Release();
  pReceiver->Release();
  pSender->Release();
}

// A sender that trickles its request one byte a second: the loop goes on
// serving, another sender's request is handled at once, and the trickling
// connection is dropped once its request is not whole 5 s after it came.
TEST_F(BackboneTest, ASlowSenderHoldsUpNeitherTheLoopNorOtherSenders) {
  CATICommunicator* pReceiver = CATGetBackboneConnection(CATGetDefaultBus(), 0);
  ASSERT_NE(nullptr, pReceiver);
  auto* pHandler = new TSTEchoHandler();
  ASSERT_EQ(S_OK, pReceiver->AssociateHandler("Receiver", "TSTBusMessage", pHandler));
  using Clock = std::chrono::steady_clock;
  std::atomic<bool> bConnected{false}, bDropped{false}, bStop{false};
  Clock::time_point Connected;
  std::thread Trickler([&] {
    const int Fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un Address = {};
    Address.sun_family = AF_UNIX;
    // Copies one byte less than the field holds; the zeroed structure supplies the terminator.
    std::strncpy(Address.sun_path, (bus + "/Receiver.sock").c_str(), sizeof(Address.sun_path) - 1);
    if (::connect(Fd, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) != 0) {
      ::close(Fd);
      return;
    }
    // Written before bConnected is set and read by the main thread only after it has seen the
    // flag, so the plain variable needs no lock.
    Connected = Clock::now();
    bConnected = true;
    // The start of a frame that would carry a long payload.
    const std::string Frame = std::string("KBB1\x0d\0\0\0TSTBusMessage\x08\0\0\0\xff\xff\0\0", 29);
    for (size_t i = 0; !bStop && i < 20; ++i) {
      // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE would
      // end the whole test process.
      if (::send(Fd, Frame.data() + (i % Frame.size()), 1, MSG_NOSIGNAL) != 1) {
        bDropped = true;
        break;
      }
      pollfd Poll = {Fd, POLLIN, 0};
      char Byte = 0;
      // The poll is both the one-second pause between bytes and the watch for the drop: a closed
      // connection makes it return early, and recv then gives 0 or an error.
      if (::poll(&Poll, 1, 1000) > 0 && ::recv(Fd, &Byte, 1, 0) <= 0) {
        bDropped = true;
        break;
      }
    }
    ::close(Fd);
  });
  // Waits up to 100 x 10 ms = 1 s without running the loop; the kernel completes a connect to a
  // listening socket before anyone accepts it.
  for (int i = 0; i < 100 && !bConnected; ++i) ::usleep(10 * 1000);
  ASSERT_TRUE(bConnected);
  ::usleep(100 * 1000);

  CATICommunicator* pSender = CATGetBackboneConnection(CATGetDefaultBus(), 0);
  TSTBusMessage* pRequest = NewMessage("quick", 8);
  ASSERT_EQ(S_OK, pSender->SendRequest("Receiver", pRequest));
  const Clock::time_point Sent = Clock::now();
  // Short slices of 20 ms keep the time measured below close to the real delay.
  while (pHandler->calls == 0 && Clock::now() - Sent < std::chrono::seconds(3))
    CATApplication::MainApplication()->RunFor(20);
  EXPECT_EQ(1, pHandler->calls);
  // The limit lies well under the 5 s after which the slow connection is dropped, so a receiver
  // that waited for that drop first would fail here.
  EXPECT_LT(Clock::now() - Sent, std::chrono::milliseconds(1000));
  CATICommMsg* pAnswer = nullptr;
  ASSERT_EQ(S_OK, pSender->GetRequestAnswer(pRequest, &pAnswer, 1));
  EXPECT_EQ("quick finished", dynamic_cast<TSTBusMessage*>(pAnswer)->text);
  pAnswer->Release();

  while (!bDropped && Clock::now() - Connected < std::chrono::seconds(9))
    CATApplication::MainApplication()->RunFor(100);
  // Ends the thread even when no drop was seen; it notices the flag after its current poll, within
  // about a second.
  bStop = true;
  Trickler.join();
  EXPECT_TRUE(bDropped);
  // Allows 2 s beyond the 5 s limit for the thread to notice the drop.
  EXPECT_LT(Clock::now() - Connected, std::chrono::milliseconds(7000));
  // Still one call: the incomplete request never reached the handler.
  EXPECT_EQ(1, pHandler->calls);

  pRequest->Release();
  pReceiver->RemoveHandler("Receiver", "TSTBusMessage", pHandler);
  pHandler->Release();
  pReceiver->Release();
  pSender->Release();
}

TEST_F(BackboneTest, FailuresCarryTheBusErrorIdentifiers) {
  CATICommunicator* pSender = CATGetBackboneConnection(CATGetDefaultBus(), 0);
  ASSERT_NE(nullptr, pSender);
  int Error = 0;
  TSTBusMessage* pRequest = NewMessage("x", 8);
  // No receiver declared.
  EXPECT_EQ(E_FAIL, pSender->SendRequest("Receiver", pRequest));
  pSender->GetLastErrorId(&Error);
  EXPECT_EQ(8199, Error);
  // A receiver that does not answer: the wait ends when the request ends.
  CATICommunicator* pReceiver = CATGetBackboneConnection(CATGetDefaultBus(), 0);
  auto* pHandler = new TSTEchoHandler();
  pHandler->answer = false;
  ASSERT_EQ(S_OK, pReceiver->AssociateHandler("Receiver", "TSTBusMessage", pHandler));
  // The same message object is sent again after its failed send.
  ASSERT_EQ(S_OK, pSender->SendRequest("Receiver", pRequest));
  CATApplication::MainApplication()->RunFor(100);
  CATICommMsg* pAnswer = nullptr;
  EXPECT_EQ(E_FAIL, pSender->GetRequestAnswer(pRequest, &pAnswer, 1));
  pSender->GetLastErrorId(&Error);
  EXPECT_EQ(260, Error);
  // A receiver that is not served by the loop: the time-out.
  ASSERT_EQ(S_OK, pSender->SendRequest("Receiver", pRequest));
  // The loop is not run between sending and waiting, so the handler had no chance to see the
  // request.
  EXPECT_EQ(E_FAIL, pSender->GetRequestAnswer(pRequest, &pAnswer, 0));
  pSender->GetLastErrorId(&Error);
  EXPECT_EQ(8198, Error);
  // Lets the loop take up the request left over from the time-out before the handler is removed.
  CATApplication::MainApplication()->RunFor(50);
  // Names that are not one path component are refused.
  EXPECT_EQ(E_FAIL, pSender->SendRequest("../Receiver", pRequest));
  EXPECT_EQ(E_FAIL, pReceiver->Declare("a/b", 0));
  pRequest->Release();
  pReceiver->RemoveHandler("Receiver", "TSTBusMessage", pHandler);
  pHandler->Release();
  pReceiver->Release();
  pSender->Release();
}

TEST_F(BackboneTest, NoBusWithoutTheVariableOrInAFolderOthersMayEnter) {
  ::unsetenv("KDN_BACKBONE_BUS");
  EXPECT_EQ(nullptr, CATGetDefaultBus());
  EXPECT_EQ(nullptr, CATGetBackboneConnection(nullptr, 0));
  const std::string Open = folder + "/open";
  ASSERT_EQ(0, ::mkdir(Open.c_str(), 0700));
  // mkdir makes the folder private; chmod then sets exactly 0755, whatever the umask is.
  ASSERT_EQ(0, ::chmod(Open.c_str(), 0755));
  EXPECT_EQ(nullptr, CATGetBackboneConnection(Open.c_str(), 0));
}

// Needs no fixture, since the bytes go straight to UnstreamData without a bus.
TEST(BackboneStreamer, ForgedLengthsAreNeverReadPastTheBuffer) {
  auto* pMessage = new TSTBusMessage();
  struct Case {
    std::string bytes;
    bool ok;
  };
  // The count is 3, low byte first, followed by its three characters. The size 4 is given because
  // the literal would otherwise end at its first zero byte.
  const std::string Good = std::string("\x03\x00\x00\x00", 4) + "abc";
  const Case Cases[] = {
      {Good, true},
      {std::string("\xff\xff\xff\xff", 4) + "abc", false},  // length -1 / huge
      {std::string("\x10\x00\x00\x00", 4) + "abc", false},  // longer than the buffer
      {std::string("\x03\x00", 2), false},                  // count cut off
      {Good + "x", false},                                   // bytes left over
  };
  for (const Case& c : Cases) {
    EXPECT_EQ(c.ok, SUCCEEDED(pMessage->UnstreamData(const_cast<char*>(c.bytes.data()),
                                                     static_cast<unsigned int>(c.bytes.size()))))
        << c.bytes.size();
  }
  pMessage->Release();
}

}  // namespace
