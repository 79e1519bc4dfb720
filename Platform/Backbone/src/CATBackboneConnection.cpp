// The bus over local sockets: one socket file per receiving application in
// the bus folder; a request is one connection that carries one frame each
// way (the request, then the answer when the sender waits for one).
//
// Frame: "KBB1", the class name (4-byte length and bytes), the message kind
// value (4 bytes), the streamed message (4-byte length and bytes).

#include "CATBackbone.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATBBMessage.h"
#include "CATICommMsg.h"
#include "CATICommunicator.h"
#include "CATIMessageReceiver.h"
#include "CATIStreamMsg.h"
#include "CATMetaClass.h"

namespace {

using Clock = std::chrono::steady_clock;

// Bounds the payload length a frame may claim (64 MiB), so that a peer cannot make the reader
// gather bytes without end.
constexpr unsigned int kMaxFrame = 64u * 1024u * 1024u;
// The pause between two turns of OnPoll, and so about the longest an idle application takes to
// notice a request.
constexpr int kPollMilliseconds = 20;
// How long a request may take to arrive whole, from its connection on: the
// limit is for the frame, not for each piece of it.
constexpr int kRequestFrameMilliseconds = 5000;
// How long an answer may take to leave.
constexpr int kAnswerWriteMilliseconds = 5000;
// Bytes read from one request connection at one turn of the loop at most.
constexpr size_t kReadPerTurn = 1024u * 1024u;

// A handler runs: the loop hands no further request to any handler.
bool s_bDelivering = false;

// The requests handed to handlers and their answers, until taken; the
// oldest go beyond the last 64 (nobody may be watching).
std::vector<CATBackboneDelivery>& Deliveries() {
  static std::vector<CATBackboneDelivery> s_Deliveries;
  return s_Deliveries;
}

// Shared by all connections of the process, like the list of deliveries itself.
bool s_bWatched = false;

void ReleaseDelivery(const CATBackboneDelivery& iDelivery) {
  if (iDelivery.pRequest) iDelivery.pRequest->Release();
  if (iDelivery.pAnswer) iDelivery.pAnswer->Release();
}

// Takes over the references of iDelivery: they are released at once when nobody watches, else kept
// until they are taken or pushed out. With 64 kept, the next one releases and removes the oldest
// first.
void KeepDelivery(const CATBackboneDelivery& iDelivery) {
  if (!s_bWatched) {
    ReleaseDelivery(iDelivery);
    return;
  }
  std::vector<CATBackboneDelivery>& Kept = Deliveries();
  if (Kept.size() >= 64) {
    ReleaseDelivery(Kept.front());
    Kept.erase(Kept.begin());
  }
  Kept.push_back(iDelivery);
}

// The name becomes part of a socket path or names a class to create, so only a plain component
// passes: "a/b", "..", an empty name and one of 65 characters are refused.
bool BusNameIsSafe(const char* iName) {
  if (!iName || !*iName || std::strlen(iName) > 64) return false;
  if (!std::strcmp(iName, ".") || !std::strcmp(iName, "..")) return false;
  for (const char* p = iName; *p; ++p) {
    const char c = *p;
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
          c == '-'))
      return false;
  }
  return true;
}

// Little-endian whatever the machine: 0x01020304 is written as 04 03 02 01. GetU32 reads it back.
void PutU32(std::string& oFrame, unsigned int iValue) {
  for (int i = 0; i < 4; ++i) oFrame.push_back(static_cast<char>((iValue >> (8 * i)) & 0xFF));
}

// The caller makes sure that four bytes exist from iAt on. The cast through unsigned char keeps a
// byte such as 0xFF from being sign-extended into the higher ones.
unsigned int GetU32(const std::string& iBytes, size_t iAt) {
  const auto Byte = [&](size_t i) { return static_cast<unsigned int>(static_cast<unsigned char>(iBytes[iAt + i])); };
  return Byte(0) | (Byte(1) << 8) | (Byte(2) << 16) | (Byte(3) << 24);
}

// Milliseconds left until the deadline for poll (-1: no deadline, 0: past).
int MillisecondsLeft(bool iHasDeadline, Clock::time_point iDeadline) {
  if (!iHasDeadline) return -1;
  const long long Left = std::chrono::duration_cast<std::chrono::milliseconds>(iDeadline - Clock::now()).count();
  // Rounded down, so less than one millisecond left already counts as past; the upper clamp keeps
  // the value within the int that poll takes.
  return Left <= 0 ? 0 : Left > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(Left);
}

// Writes all bytes by the deadline; the socket may be non-blocking.
bool WriteAll(int iFd, const std::string& iBytes, int iMilliseconds) {
  const Clock::time_point Deadline = Clock::now() + std::chrono::milliseconds(iMilliseconds);
  size_t Done = 0;
  while (Done < iBytes.size()) {
    // MSG_NOSIGNAL: when the peer has closed its end, send fails with EPIPE instead of ending the
    // process with SIGPIPE.
    const ssize_t n = ::send(iFd, iBytes.data() + Done, iBytes.size() - Done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    // The socket's buffer is full: wait until it drains or the deadline passes, then go on from
    // Done, as send may take only part of the bytes.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd Poll = {iFd, POLLOUT, 0};
      const int Left = MillisecondsLeft(true, Deadline);
      if (Left == 0 || ::poll(&Poll, 1, Left) <= 0) return false;
      continue;
    }
    if (n <= 0) return false;
    Done += static_cast<size_t>(n);
  }
  return true;
}

// Whether the bytes begin with a whole frame: 1 (its length in *oLength), 0
// not yet, -1 they cannot begin one (*oError says why).
int FrameLength(const std::string& iBytes, size_t* oLength, int* oError) {
  *oError = 260;
  // Called again after each read with all bytes so far. With a 5-byte class name and a 10-byte
  // payload, the payload length stands at 8 + 5 + 4 = 17, is readable from 21 bytes on, and the
  // frame is whole at 31.
  const size_t Have = iBytes.size();
  const size_t MagicEnd = std::min<size_t>(Have, 4);
  // Compares only as many magic bytes as have come, so a wrong start is refused at the first byte
  // that differs, while "KB" or nothing at all still passes.
  if (iBytes.compare(0, MagicEnd, std::string("KBB1", MagicEnd)) != 0) return -1;
  if (Have < 8) return 0;
  const unsigned int ClassLength = GetU32(iBytes, 4);
  // Checked before the length is used as an offset, so the name part of a frame stays small
  // however little has arrived.
  if (ClassLength > 256) return -1;
  const size_t PayloadLengthAt = 8 + ClassLength + 4;
  if (Have < PayloadLengthAt + 4) return 0;
  const unsigned int PayloadLength = GetU32(iBytes, PayloadLengthAt);
  if (PayloadLength > kMaxFrame) return -1;
  *oLength = PayloadLengthAt + 4 + PayloadLength;
  return Have >= *oLength ? 1 : 0;
}

// The frame of a message; false when it cannot be streamed.
bool MakeFrame(CATICommMsg* iMessage, std::string& oFrame, int* oError) {
  CATIStreamMsg* pStream = nullptr;
  if (FAILED(iMessage->QueryInterface(IID_CATIStreamMsg, (void**)&pStream)) || !pStream) {
    *oError = 8193;
    return false;
  }
  // Sets the class name read further down; the receiving side creates the message by that name.
  pStream->SetMessageClass();
  void* pBuffer = nullptr;
  unsigned int Length = 0;
  const HRESULT hr = pStream->StreamData(&pBuffer, &Length);
  if (FAILED(hr) || (!pBuffer && Length)) {
    pStream->Release();
    *oError = 4098;
    return false;
  }
  // Copied so that the buffer can go back to the message that made it, through its own
  // FreeStreamData, before the frame is built.
  std::string Payload(static_cast<const char*>(pBuffer), pBuffer ? Length : 0);
  pStream->FreeStreamData(pBuffer, Length);
  pStream->Release();
  int Specifications = 0;
  iMessage->GetMessageSpecifications(&Specifications);
  const std::string ClassName = iMessage->GetMessageClassName();
  oFrame = "KBB1";
  PutU32(oFrame, static_cast<unsigned int>(ClassName.size()));
  oFrame += ClassName;
  PutU32(oFrame, static_cast<unsigned int>(Specifications));
  PutU32(oFrame, static_cast<unsigned int>(Payload.size()));
  oFrame += Payload;
  return true;
}

// The message of a whole frame (FrameLength said 1); null with *oError.
CATICommMsg* MessageOfFrame(const std::string& iFrame, int* oError) {
  // The offsets rely on FrameLength having found the frame whole; the lengths are not checked
  // again here. Bytes after the frame are ignored.
  const unsigned int ClassLength = GetU32(iFrame, 4);
  const std::string ClassName = iFrame.substr(8, ClassLength);
  const unsigned int Specifications = GetU32(iFrame, 8 + ClassLength);
  const unsigned int PayloadLength = GetU32(iFrame, 8 + ClassLength + 4);
  std::string Payload = iFrame.substr(8 + ClassLength + 8, PayloadLength);
  if (!BusNameIsSafe(ClassName.c_str())) {
    *oError = 4097;
    return nullptr;
  }
  CATIStreamMsg* pStream = nullptr;
  // The class is created by the name in the frame, through its CATIStreamMsg interface, so a class
  // without that interface counts as unknown (4097).
  if (FAILED(CATInstantiateComponent(ClassName.c_str(), IID_CATIStreamMsg, (void**)&pStream)) || !pStream) {
    *oError = 4097;
    return nullptr;
  }
  if (FAILED(pStream->UnstreamData(Payload.data(), PayloadLength))) {
    pStream->Release();
    *oError = 4099;
    return nullptr;
  }
  CATICommMsg* pMessage = nullptr;
  // The query adds its own reference, so releasing pStream leaves pMessage with the one reference
  // the caller receives.
  pStream->QueryInterface(IID_CATICommMsg, (void**)&pMessage);
  pStream->Release();
  if (!pMessage) {
    *oError = 8196;
    return nullptr;
  }
  // The class name and the kind value travel in the frame's head, not in the payload, so they are
  // set after UnstreamData.
  pMessage->SetMessageClassName(ClassName.c_str());
  pMessage->SetMessageSpecifications(static_cast<int>(Specifications));
  *oError = 0;
  return pMessage;
}

// Reads one whole frame within iMilliseconds in all (negative: without
// limit) and makes its message; null with *oError on failure.
CATICommMsg* ReadFrame(int iFd, int iMilliseconds, int* oError) {
  const bool bHasDeadline = iMilliseconds >= 0;
  // One deadline for the whole frame: each poll gets only what is left, so an answer that trickles
  // in does not start the time anew.
  const Clock::time_point Deadline = Clock::now() + std::chrono::milliseconds(bHasDeadline ? iMilliseconds : 0);
  std::string Bytes;
  size_t Length = 0;
  for (;;) {
    const int Whole = FrameLength(Bytes, &Length, oError);
    if (Whole < 0) return nullptr;
    if (Whole > 0) break;
    pollfd Poll = {iFd, POLLIN, 0};
    const int r = ::poll(&Poll, 1, MillisecondsLeft(bHasDeadline, Deadline));
    if (r < 0 && errno == EINTR) continue;
    // FrameLength has set *oError to 260 in this round; a time-out replaces it with 8198, while a
    // failing poll keeps 260. With a limit of 0, bytes that are already there are still read.
    if (r == 0) *oError = 8198;
    if (r <= 0) return nullptr;
    char Chunk[4096];
    const ssize_t n = ::read(iFd, Chunk, sizeof(Chunk));
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      *oError = 260;
      return nullptr;
    }
    Bytes.append(Chunk, static_cast<size_t>(n));
  }
  return MessageOfFrame(Bytes, oError);
}

bool MakeAddress(const std::string& iPath, sockaddr_un& oAddress) {
  std::memset(&oAddress, 0, sizeof(oAddress));
  oAddress.sun_family = AF_UNIX;
  // A path as long as sun_path would leave no room for its terminator, so it is refused rather
  // than cut.
  if (iPath.size() >= sizeof(oAddress.sun_path)) return false;
  std::memcpy(oAddress.sun_path, iPath.c_str(), iPath.size() + 1);
  return true;
}

// Both ends of the bus in one object. As sender, SendRequest opens a connection per message and
// leaves it in _pending for GetRequestAnswer. As receiver, AssociateHandler opens the
// application's socket and starts OnPoll, which accepts and reads into _incoming and then delivers
// whole requests to _handlers. The object is driven by the session's loop and takes no locks, so
// its calls belong on that loop's thread.
class CATBBConnection : public CATICommunicator {
 public:
  explicit CATBBConnection(std::string iFolder) : _folder(std::move(iFolder)) {}
  ~CATBBConnection() override {
    // The timer holds a bare pointer to this object, so it must go before the members do.
    CATApplication::MainApplication()->RemoveTimeOut(nullptr, this, &CATBBConnection::OnPoll);
    for (auto& Socket : _sockets) {
      ::close(Socket.second);
      ::unlink(SocketPath(Socket.first).c_str());
    }
    for (auto& Pending : _pending) ::close(Pending.second);
    // Requests not yet delivered are dropped; closing their connections ends the wait of their
    // senders.
    for (auto& Request : _incoming) ::close(Request.fd);
    for (auto& Handler : _handlers) Handler.second->Release();
  }

  HRESULT Declare(const char* iApplication, int) override {
    if (!BusNameIsSafe(iApplication)) return Fail(2);
    _declared = iApplication;
    return S_OK;
  }

  HRESULT AssociateHandler(const char* iApplication, const char* iMessageClass,
                           CATIMessageReceiver* iHandler) override {
    if (!BusNameIsSafe(iApplication) || !BusNameIsSafe(iMessageClass) || !iHandler) return Fail(2);
    // One socket serves all message classes of an application, so only the first handler makes it;
    // Deliver tells the classes apart.
    if (!_sockets.count(iApplication)) {
      const int Fd = Listen(SocketPath(iApplication));
      if (Fd < 0) return Fail(2);
      _sockets[iApplication] = Fd;
    }
    const Key HandlerKey(iApplication, iMessageClass);
    auto It = _handlers.find(HandlerKey);
    if (It != _handlers.end()) It->second->Release();
    iHandler->AddRef();
    // One handler per application and message class: a new one takes the place of the earlier one.
    // The map owns one reference to each handler.
    _handlers[HandlerKey] = iHandler;
    // One timer per connection, however many handlers are associated.
    if (!_bPolling) {
      _bPolling = true;
      CATApplication::MainApplication()->AddTimeOut(kPollMilliseconds, nullptr, this, &CATBBConnection::OnPoll);
    }
    return S_OK;
  }

  HRESULT RemoveHandler(const char* iApplication, const char* iMessageClass, CATIMessageReceiver* iHandler) override {
    auto It = _handlers.find(Key(iApplication ? iApplication : "", iMessageClass ? iMessageClass : ""));
    // A null iHandler removes whichever handler is associated; another one must be the very
    // handler that is in place.
    if (It == _handlers.end() || (iHandler && It->second != iHandler)) return E_FAIL;
    It->second->Release();
    _handlers.erase(It);
    bool bStillUsed = false;
    for (auto& Handler : _handlers) bStillUsed = bStillUsed || Handler.first.first == iApplication;
    auto Socket = _sockets.find(iApplication);
    // The last handler of an application takes its socket along, so later senders find the
    // application not present (8199).
    if (!bStillUsed && Socket != _sockets.end()) {
      ::close(Socket->second);
      ::unlink(SocketPath(iApplication).c_str());
      _sockets.erase(Socket);
    }
    return S_OK;
  }

  HRESULT SendRequest(const char* iApplication, CATICommMsg* iMessage) override {
    if (!iMessage) return E_POINTER;
    if (!BusNameIsSafe(iApplication)) return Fail(8199);
    std::string Frame;
    int Error = 0;
    // Streamed before connecting, so a message that cannot be streamed never reaches the receiver
    // as an empty connection.
    if (!MakeFrame(iMessage, Frame, &Error)) return Fail(Error);
    sockaddr_un Address;
    if (!MakeAddress(SocketPath(iApplication), Address)) return Fail(8199);
    const int Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Fd < 0) return Fail(1);
    // Connecting succeeds as soon as the receiver listens, before it accepts. S_OK from
    // SendRequest therefore says that the bytes were handed to the socket, not that a handler has
    // run.
    if (::connect(Fd, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) != 0) {
      ::close(Fd);
      return Fail(8199);
    }
    if (!WriteAll(Fd, Frame, kAnswerWriteMilliseconds)) {
      ::close(Fd);
      return Fail(259);
    }
    int Specifications = 0;
    iMessage->GetMessageSpecifications(&Specifications);
    if (Specifications == CATBB_REQUEST_WITH_ANSWER) {
      auto It = _pending.find(iMessage);
      // Sending the same message again gives up the answer to its earlier request; without the
      // close that descriptor would leak.
      if (It != _pending.end()) ::close(It->second);
      // The connection stays open, as the answer comes back over it; GetRequestAnswer finds it by
      // the message's address.
      _pending[iMessage] = Fd;
    } else {
      ::close(Fd);
    }
    return S_OK;
  }

  HRESULT GetRequestAnswer(CATICommMsg* iMessage, CATICommMsg** oAnswer, int iTimeOut) override {
    if (!oAnswer) return E_POINTER;
    *oAnswer = nullptr;
    auto It = _pending.find(iMessage);
    if (It == _pending.end()) return Fail(8195);
    const int Fd = It->second;
    // Taken out before reading, so each request gets one attempt: after a time-out the connection
    // is closed, a late answer is lost, and a second call fails with 8195.
    _pending.erase(It);
    // Computed in 64 bits: 3000000 s make 3000000000 ms, which is over the int range and is cut to
    // 0x7FFFFFFF ms (about 24.8 days) in the call below.
    const long long Milliseconds = iTimeOut < 0 ? -1 : static_cast<long long>(iTimeOut) * 1000;
    int Error = 0;
    CATICommMsg* pAnswer =
        ReadFrame(Fd, Milliseconds > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(Milliseconds), &Error);
    ::close(Fd);
    if (!pAnswer) return Fail(Error ? Error : 260);
    *oAnswer = pAnswer;
    return S_OK;
  }

  HRESULT GetLastErrorId(int* oErrorId) override {
    if (!oErrorId) return E_POINTER;
    *oErrorId = _lastError;
    return S_OK;
  }

 private:
  typedef std::pair<std::string, std::string> Key;

  HRESULT Fail(int iError) {
    _lastError = iError;
    return E_FAIL;
  }

  std::string SocketPath(const std::string& iApplication) const { return _folder + "/" + iApplication + ".sock"; }

  // A listening socket at iPath; a socket file no process listens on any more
  // is replaced, one a live process serves is left alone (-1).
  static int Listen(const std::string& iPath) {
    sockaddr_un Address;
    if (!MakeAddress(iPath, Address)) return -1;
    struct stat Stat;
    // lstat does not follow a symbolic link, so a link or a plain file under this name is left
    // alone and the call fails.
    if (::lstat(iPath.c_str(), &Stat) == 0) {
      if (!S_ISSOCK(Stat.st_mode)) return -1;
      const int Probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      // A live process is known by its accepting a connection; the file alone proves nothing, as
      // it outlives a process that crashed. The probe sends no bytes, so the live process drops it
      // in ReadSome.
      const bool bAlive = Probe >= 0 && ::connect(Probe, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) == 0;
      if (Probe >= 0) ::close(Probe);
      if (bAlive) return -1;
      ::unlink(iPath.c_str());
    }
    // Non-blocking, so that the accept loop in TakeWaiting ends when nobody waits instead of
    // stopping the session's loop.
    const int Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (Fd < 0) return -1;
    // bind creates the socket file under the umask, so it is the user's alone from the start. The
    // umask belongs to the whole process and is put back at once.
    const mode_t Old = ::umask(077);
    const bool bBound = ::bind(Fd, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) == 0;
    ::umask(Old);
    if (!bBound || ::listen(Fd, 16) != 0) {
      ::close(Fd);
      return -1;
    }
    return Fd;
  }

  static void OnPoll(CATCommand*, int, void* iData) {
    auto* pThis = static_cast<CATBBConnection*>(iData);
    pThis->_bPolling = false;
    // A handler may release the last outside reference to this connection; the extra one keeps the
    // object alive until the end of this turn.
    pThis->AddRef();
    pThis->TakeWaiting();
    // Reading goes on while a handler of any connection runs an inner loop; only handing over
    // waits, and whole requests stay in _incoming until a later turn.
    if (!s_bDelivering) pThis->DeliverWhole();
    // Polling stops with the last handler, and AssociateHandler starts it again. A handler that
    // associated another one during this turn has already set the timer, hence the second test.
    if (!pThis->_handlers.empty() && !pThis->_bPolling) {
      pThis->_bPolling = true;
      CATApplication::MainApplication()->AddTimeOut(kPollMilliseconds, nullptr, pThis, &CATBBConnection::OnPoll);
    }
    pThis->Release();
  }

  // A request connection of a receiving application: its bytes come in as
  // they arrive, at every turn of the loop, so that a slow sender holds up
  // neither the loop nor the requests of others; it is dropped when its
  // frame is not whole by its deadline.
  struct Incoming {
    std::string application;
    int fd = -1;
    std::string bytes;
    Clock::time_point deadline;
    // Set once the frame is complete; from then on the deadline no longer applies and the request
    // only waits for its turn.
    bool whole = false;
  };

  // Accepts the connections waiting on the sockets and reads what their
  // senders have sent so far (never waiting for more).
  void TakeWaiting() {
    for (auto& Socket : _sockets) {
      for (;;) {
        const int Fd = ::accept4(Socket.second, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (Fd < 0) break;
        Incoming Request;
        Request.application = Socket.first;
        Request.fd = Fd;
        // The time runs from the moment the connection is accepted and is not extended by bytes
        // that arrive later.
        Request.deadline = Clock::now() + std::chrono::milliseconds(kRequestFrameMilliseconds);
        _incoming.push_back(std::move(Request));
      }
    }
    for (auto It = _incoming.begin(); It != _incoming.end();) {
      // A whole request is not read again, so a sender that closes after its last byte does not
      // lose it.
      if (It->whole || ReadSome(*It)) {
        ++It;
        continue;
      }
      ::close(It->fd);
      It = _incoming.erase(It);
    }
  }

  // Reads what has arrived; false when the connection is to be dropped (it
  // ended, its frame cannot be one, or its deadline has passed).
  static bool ReadSome(Incoming& ioRequest) {
    for (size_t Read = 0;;) {
      size_t Length = 0;
      int Error = 0;
      // Checked before each read, so a complete frame is recognised before the end of the
      // connection is seen: a sender that wants no answer closes right after writing.
      const int Whole = FrameLength(ioRequest.bytes, &Length, &Error);
      if (Whole < 0) return false;
      if (Whole > 0) {
        // Cuts off what was read beyond the frame, as a connection carries a single request.
        ioRequest.bytes.resize(Length);
        ioRequest.whole = true;
        return true;
      }
      // The cap gives other connections their turn. A payload of 64 MiB needs at least 64 turns,
      // so about 1.3 s of its 5 s go to the pauses of 20 ms alone.
      if (Read >= kReadPerTurn) return Clock::now() < ioRequest.deadline;
      char Chunk[4096];
      const ssize_t n = ::recv(ioRequest.fd, Chunk, sizeof(Chunk), 0);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Clock::now() < ioRequest.deadline;
      // Zero means that the sender closed before its frame was whole.
      if (n <= 0) return false;
      ioRequest.bytes.append(Chunk, static_cast<size_t>(n));
      Read += static_cast<size_t>(n);
    }
  }

  // Hands the whole requests to their handlers, in the order they came.
  void DeliverWhole() {
    for (;;) {
      // Searched from the front each time: a handler may run the loop and so change _incoming,
      // which would make a kept iterator invalid.
      auto It = std::find_if(_incoming.begin(), _incoming.end(), [](const Incoming& r) { return r.whole; });
      if (It == _incoming.end()) return;
      // Moved out and erased before the handler runs, so the request cannot be delivered twice.
      Incoming Request = std::move(*It);
      _incoming.erase(It);
      // An earlier handler may have removed the application's last handler meanwhile; its waiting
      // requests are then dropped. The close that follows tells a sender still waiting that no
      // answer will come (260).
      if (_sockets.count(Request.application)) Deliver(Request.application, Request.bytes, Request.fd);
      ::close(Request.fd);
    }
  }

  void Deliver(const std::string& iApplication, const std::string& iFrame, int iFd) {
    int Error = 0;
    CATICommMsg* pMessage = MessageOfFrame(iFrame, &Error);
    if (!pMessage) return;
    // MessageOfFrame has set the class name of the frame, so the handler is looked up by the name
    // the sender gave.
    auto It = _handlers.find(Key(iApplication, pMessage->GetMessageClassName()));
    if (It == _handlers.end()) {
      pMessage->Release();
      return;
    }
    CATIMessageReceiver* pHandler = It->second;
    // The handler may remove itself while it runs, which releases the map's reference.
    pHandler->AddRef();
    int Specifications = 0;
    pMessage->GetMessageSpecifications(&Specifications);
    CATBackboneDelivery Delivery;
    Delivery.pRequest = pMessage;
    // A second reference for Delivery, besides the one from MessageOfFrame that is released below.
    pMessage->AddRef();
    // Only a request that waits gets a sink, so SetAnswer fails on the others. The sink holds the
    // descriptor and a reference to the local Delivery, both good only until this call is over.
    if (Specifications == CATBB_REQUEST_WITH_ANSWER)
      if (auto* pBase = dynamic_cast<CATBBMessage*>(pMessage))
        pBase->SetAnswerSink([iFd, &Delivery](CATICommMsg* iAnswer) -> HRESULT {
          // Recorded before it is sent, so a watcher also sees an answer that could not be
          // streamed or written.
          if (iAnswer && !Delivery.pAnswer) {
            Delivery.pAnswer = iAnswer;
            iAnswer->AddRef();
          }
          std::string Frame;
          int AnswerError = 0;
          if (!MakeFrame(iAnswer, Frame, &AnswerError)) return E_FAIL;
          return WriteAll(iFd, Frame, kAnswerWriteMilliseconds) ? S_OK : E_FAIL;
        });
    // Stops every connection of the process from delivering while the handler runs. Exceptions are
    // swallowed below so that the flag is always cleared; left set, it would end all delivery.
    s_bDelivering = true;
    try {
      pHandler->HandleMessage(pMessage);
    } catch (...) {
    }
    s_bDelivering = false;
    // A handler may keep the message beyond this call; without its sink a later SetAnswer fails
    // instead of reaching a Delivery that is gone.
    if (auto* pBase = dynamic_cast<CATBBMessage*>(pMessage)) pBase->SetAnswerSink(nullptr);
    pHandler->Release();
    pMessage->Release();
    // Hands over the references to the request and to its answer, so nothing is released here.
    KeepDelivery(Delivery);
  }

  std::string _folder;
  std::string _declared;
  std::map<std::string, int> _sockets;
  std::map<Key, CATIMessageReceiver*> _handlers;
  // The messages are not referenced here; their addresses serve only as keys. The values are the
  // open connections awaiting an answer.
  std::map<CATICommMsg*, int> _pending;
  // In the order of acceptance, whole and partial requests mixed; a whole one may overtake an
  // earlier one that is still arriving.
  std::deque<Incoming> _incoming;
  int _lastError = 0;
  bool _bPolling = false;
};

}  // namespace

void CATBackboneWatchDeliveries(bool iWatch) {
  s_bWatched = iWatch;
  if (iWatch) return;
  // What was kept and not taken is released, or its messages would stay alive with nobody to
  // release them.
  for (const CATBackboneDelivery& Delivery : Deliveries()) ReleaseDelivery(Delivery);
  Deliveries().clear();
}

std::vector<CATBackboneDelivery> CATBackboneTakeDeliveries() {
  std::vector<CATBackboneDelivery> Taken;
  // The swap empties the kept list and passes its references to the caller without touching the
  // counts.
  Taken.swap(Deliveries());
  return Taken;
}

const char* CATGetDefaultBus() {
  const char* pcBus = std::getenv("KDN_BACKBONE_BUS");
  // A variable that is set but empty counts as no bus. The string belongs to the environment and
  // is not to be freed.
  return pcBus && *pcBus ? pcBus : nullptr;
}

CATICommunicator* CATGetBackboneConnection(const char* iBus, int) {
  if (!iBus || !*iBus) return nullptr;
  // Trailing slashes are removed because lstat follows a symbolic link when the path ends in one;
  // without them a link is seen as a link and refused below. "/run/bus//" becomes "/run/bus",
  // while "/" stays.
  std::string Folder = iBus;
  while (Folder.size() > 1 && Folder.back() == '/') Folder.pop_back();
  struct stat Stat;
  if (::lstat(Folder.c_str(), &Stat) != 0) {
    // Only a missing folder is made, and just its last level: the parent must exist. The second
    // lstat lets the checks below judge the new folder like one that was there before.
    if (errno != ENOENT || ::mkdir(Folder.c_str(), 0700) != 0 || ::lstat(Folder.c_str(), &Stat) != 0) return nullptr;
  }
  // Any permission for group or others is refused, reading included: 0750 & 077 is 050, so such a
  // folder is no bus, while 0700 passes.
  if (!S_ISDIR(Stat.st_mode) || Stat.st_uid != ::getuid() || (Stat.st_mode & 077)) return nullptr;
  return new CATBBConnection(Folder);
}
