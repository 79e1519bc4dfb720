// The listener program: WebSocket connections on the loopback address, one
// at a time, each carrying "COMMAND:" and the command, then the structure
// document; the result of the execution is the reason of the close (code
// 1000). Console mode; SIGTERM or SIGINT ends it.
//
// Refused, before anything is read: an upgrade whose Origin header is not on
// ALLOWED_ORIGINS, and, with TOKEN_FILE, one that does not offer the token
// as its sub-protocol. A client that does not complete its upgrade within
// HANDSHAKE_TIMEOUT seconds or sends no message within READ_TIMEOUT is
// dropped; at most MAX_WAITING clients wait to be served. Every refused or
// failed connection is logged with the peer's address.

#include <fcntl.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

// Boost 1.74 uses std::exchange without including its header.
#include <utility>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "KDNListener.h"

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = net::ip::tcp;

namespace {

const char* const kLine = "-----------------------------------------------------------------";
int s_StopPipe[2] = {-1, -1};

void OnStopSignal(int) {
  static const char kShuttingDown[] = "Shutting down ... will be forced after timeout\n";
  [[maybe_unused]] const ssize_t w = ::write(1, kShuttingDown, sizeof(kShuttingDown) - 1);
  const char Byte = 's';
  [[maybe_unused]] const ssize_t n = ::write(s_StopPipe[1], &Byte, 1);
}

// The reason of a close frame holds at most 123 bytes: the text cut there,
// never inside a character.
std::string CloseReason(const std::string& sText) {
  if (sText.size() <= 123) return sText;
  size_t iEnd = 123;
  while (iEnd > 0 && (static_cast<unsigned char>(sText[iEnd]) & 0xC0) == 0x80) --iEnd;
  return sText.substr(0, iEnd);
}

// How long a stop waits for the connection being served (its launcher
// included) to end by itself.
const int kStopWaitSeconds = 15;

bool StopRequested() {
  pollfd Poll = {s_StopPipe[0], POLLIN, 0};
  return ::poll(&Poll, 1, 0) > 0;
}

// Watches the connection being served. When its deadline passes, its
// socket is shut down, which ends a handshake or a read that waits for a
// client that sends nothing. A stop while it is served leaves it
// kStopWaitSeconds to end; then its launcher is ended and its socket shut
// down, and the stop is a forced one.
class ServingWatch {
 public:
  ServingWatch() : m_Thread([this] { Watch(); }) {}
  ~ServingWatch() {
    {
      const std::lock_guard<std::mutex> Lock(m_Mutex);
      m_bEnd = true;
    }
    m_Changed.notify_all();
    m_Thread.join();
  }
  ServingWatch(const ServingWatch&) = delete;
  ServingWatch& operator=(const ServingWatch&) = delete;
  // The connection on this socket is served from now on, for at most the
  // seconds until the next Arm.
  void Begin(int iFd, int iSeconds) {
    const std::lock_guard<std::mutex> Lock(m_Mutex);
    m_iFd = iFd;
    SetDeadline(iSeconds);
    m_Changed.notify_all();
  }
  // From now on at most iSeconds; 0: no deadline.
  void Arm(int iSeconds) {
    const std::lock_guard<std::mutex> Lock(m_Mutex);
    SetDeadline(iSeconds);
    m_Changed.notify_all();
  }
  void End() {
    const std::lock_guard<std::mutex> Lock(m_Mutex);
    m_iFd = -1;
    m_bHasDeadline = false;
  }
  bool Forced() {
    const std::lock_guard<std::mutex> Lock(m_Mutex);
    return m_bForced;
  }

 private:
  using Clock = std::chrono::steady_clock;
  void SetDeadline(int iSeconds) {
    m_bHasDeadline = iSeconds > 0;
    m_Deadline = Clock::now() + std::chrono::seconds(iSeconds);
  }
  void Watch() {
    std::unique_lock<std::mutex> Lock(m_Mutex);
    while (!m_bEnd) {
      // The stop is looked for a few times a second.
      Clock::time_point Wake = Clock::now() + std::chrono::milliseconds(100);
      if (m_iFd >= 0 && m_bHasDeadline && m_Deadline < Wake) Wake = m_Deadline;
      m_Changed.wait_until(Lock, Wake);
      if (m_bEnd || m_iFd < 0) continue;
      const Clock::time_point Now = Clock::now();
      if (m_bHasDeadline && Now >= m_Deadline) {
        ::shutdown(m_iFd, SHUT_RDWR);
        m_bHasDeadline = false;
      }
      if (!m_bStopping && StopRequested()) {
        m_bStopping = true;
        m_StopDeadline = Now + std::chrono::seconds(kStopWaitSeconds);
      }
      if (m_bStopping && !m_bForced && Now >= m_StopDeadline) {
        m_bForced = true;
        endRunningLauncher();
        ::shutdown(m_iFd, SHUT_RDWR);
      }
    }
  }
  std::mutex m_Mutex;
  std::condition_variable m_Changed;
  int m_iFd = -1;
  bool m_bHasDeadline = false;
  Clock::time_point m_Deadline;
  bool m_bStopping = false;
  Clock::time_point m_StopDeadline;
  bool m_bForced = false;
  bool m_bEnd = false;
  std::thread m_Thread;
};

bool OriginAllowed(const ListenerConfig& Config, const std::string& sOrigin) {
  std::stringstream List(Config.ALLOWED_ORIGINS);
  std::string Entry;
  while (std::getline(List, Entry, ','))
    if (!Entry.empty() && Entry == sOrigin) return true;
  return false;
}

std::string ReadToken(const ListenerConfig& Config, bool* pbUsable) {
  *pbUsable = false;
  struct stat Stat;
  if (::stat(Config.TOKEN_FILE.c_str(), &Stat) != 0 || (Stat.st_mode & 077) || Stat.st_uid != ::getuid())
    return std::string();
  std::ifstream In(Config.TOKEN_FILE);
  std::string Token;
  std::getline(In, Token);
  while (!Token.empty() && (Token.back() == '\r' || Token.back() == ' ')) Token.pop_back();
  *pbUsable = !Token.empty();
  return Token;
}

template <class Stream>
void Refuse(Stream& stream, const http::request<http::string_body>& Request, http::status Status,
            const std::string& sPeer, const std::string& sWhy) {
  logInfo("Listener", "Connection from %s refused: %s", sPeer.c_str(), sWhy.c_str());
  http::response<http::string_body> Response{Status, Request.version()};
  Response.set(http::field::content_type, "text/plain");
  Response.body() = sWhy;
  Response.prepare_payload();
  beast::error_code Ignored;
  http::write(stream, Response, Ignored);
}

// Serves one connection over the stream (the socket or its TLS stream).
template <class Stream>
void ServeConnection(Stream& stream, ServingWatch& Watchdog, const ListenerConfig& Config,
                     const std::string& sPeer) {
  beast::flat_buffer Buffer;
  http::request_parser<http::string_body> Parser;
  Parser.header_limit(16 * 1024);
  Parser.body_limit(0);
  http::read(stream, Buffer, Parser);
  http::request<http::string_body> Request = Parser.release();
  if (!websocket::is_upgrade(Request)) {
    Refuse(stream, Request, http::status::bad_request, sPeer, "not a WebSocket upgrade");
    return;
  }
  const auto Origin = Request.find(http::field::origin);
  if (Origin != Request.end() && !OriginAllowed(Config, std::string(Origin->value()))) {
    Refuse(stream, Request, http::status::forbidden, sPeer, "origin " + std::string(Origin->value()) + " not allowed");
    return;
  }
  std::string Token;
  if (!Config.TOKEN_FILE.empty()) {
    bool bUsable = false;
    Token = ReadToken(Config, &bUsable);
    const auto Offered = Request.find(http::field::sec_websocket_protocol);
    bool bOffered = false;
    if (bUsable && Offered != Request.end()) {
      std::stringstream List{std::string(Offered->value())};
      std::string Entry;
      while (std::getline(List, Entry, ',')) {
        while (!Entry.empty() && Entry.front() == ' ') Entry.erase(0, 1);
        bOffered = bOffered || Entry == Token;
      }
    }
    if (!bOffered) {
      Refuse(stream, Request, http::status::unauthorized, sPeer, "no valid token");
      return;
    }
  }
  websocket::stream<Stream&> WebSocket(stream);
  WebSocket.read_message_max(16 * 1024 * 1024);
  if (!Token.empty())
    WebSocket.set_option(websocket::stream_base::decorator(
        [&Token](websocket::response_type& Response) { Response.set(http::field::sec_websocket_protocol, Token); }));
  WebSocket.accept(Request);
  Watchdog.Arm(Config.READ_TIMEOUT);
  beast::flat_buffer First;
  WebSocket.read(First);
  std::string Command;
  getKdnCommandString(beast::buffers_to_string(First.data()), &Command);
  Watchdog.Arm(Config.READ_TIMEOUT);
  beast::flat_buffer Second;
  WebSocket.read(Second);
  const std::string Structure = beast::buffers_to_string(Second.data());
  std::string Result;
  // The launcher has a time-out of its own.
  Watchdog.Arm(0);
  executeKdnCommand(&Config, Command, Structure, &Result);
  Watchdog.Arm(Config.READ_TIMEOUT);
  logInfo("Listener", "Connection from %s: %s", sPeer.c_str(), Result.c_str());
  WebSocket.close(websocket::close_reason(websocket::close_code::normal, CloseReason(Result)));
  beast::flat_buffer Drain;
  beast::error_code Ended;
  while (!Ended) WebSocket.read(Drain, Ended);
}

// Serves connections until a stop; *pbForced tells whether the stop had to
// cut the connection being served off.
int RunAcceptLoop(const ListenerConfig& Config, bool* pbForced) {
  net::io_context Context;
  tcp::acceptor Acceptor(Context);
  std::unique_ptr<ssl::context> pTls;
  try {
    const tcp::endpoint Endpoint(net::ip::make_address_v4("127.0.0.1"), static_cast<unsigned short>(Config.PORT));
    Acceptor.open(Endpoint.protocol());
    Acceptor.set_option(net::socket_base::reuse_address(true));
    Acceptor.bind(Endpoint);
    Acceptor.listen(Config.MAX_WAITING > 0 ? Config.MAX_WAITING : 1);
    if (!Config.KDN_CERTIFICATE_FILE.empty() && !Config.KDN_KEY_FILE.empty()) {
      struct stat Stat;
      if (::stat(Config.KDN_KEY_FILE.c_str(), &Stat) != 0 || (Stat.st_mode & 077)) {
        logError("Listener", "The key file %s is missing or readable by others: not started",
                 Config.KDN_KEY_FILE.c_str());
        return 1;
      }
      pTls = std::make_unique<ssl::context>(ssl::context::tls_server);
      pTls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                        ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::no_compression);
      SSL_CTX_set_min_proto_version(pTls->native_handle(), TLS1_2_VERSION);
      pTls->use_certificate_chain_file(Config.KDN_CERTIFICATE_FILE);
      pTls->use_private_key_file(Config.KDN_KEY_FILE, ssl::context::pem);
    }
  } catch (const std::exception& Error) {
    logError("Listener", "Cannot listen on 127.0.0.1:%d: %s", Config.PORT, Error.what());
    return 1;
  }
  logInfo("Listener", "Listening on 127.0.0.1:%d%s", Config.PORT, pTls ? " (TLS)" : "");
  ServingWatch Watchdog;
  for (;;) {
    pollfd Polls[2] = {{Acceptor.native_handle(), POLLIN, 0}, {s_StopPipe[0], POLLIN, 0}};
    if (::poll(Polls, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return 1;
    }
    if (Polls[1].revents) {
      *pbForced = Watchdog.Forced();
      return 0;
    }
    tcp::socket Socket(Context);
    beast::error_code Error;
    Acceptor.accept(Socket, Error);
    if (Error) continue;
    std::string Peer = "unknown";
    try {
      Peer = Socket.remote_endpoint().address().to_string() + ":" + std::to_string(Socket.remote_endpoint().port());
    } catch (...) {
    }
    try {
      Watchdog.Begin(Socket.native_handle(), Config.HANDSHAKE_TIMEOUT);
      if (pTls) {
        beast::ssl_stream<tcp::socket&> Tls(Socket, *pTls);
        Tls.handshake(ssl::stream_base::server);
        ServeConnection(Tls, Watchdog, Config, Peer);
      } else {
        ServeConnection(Socket, Watchdog, Config, Peer);
      }
    } catch (const std::exception& Failure) {
      logInfo("Listener", "Connection from %s failed: %s", Peer.c_str(), Failure.what());
    }
    Watchdog.End();
    beast::error_code Ignored;
    Socket.shutdown(tcp::socket::shutdown_both, Ignored);
    Socket.close(Ignored);
  }
}

}  // namespace

int main() {
  char Path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", Path, sizeof(Path) - 1);
  if (n <= 0) {
    logConsole("Listener", "Failed to get filepath of executable, cannot change workdir");
    return 1;
  }
  std::string Folder(Path, static_cast<size_t>(n));
  logConsole("Listener", "Path to exectuable: %s", Folder.c_str());
  Folder = Folder.substr(0, Folder.find_last_of('/'));
  logConsole("Listener", "Found working directory: %s", Folder.c_str());
  if (::chdir(Folder.c_str()) != 0) {
    logConsole("Listener", "Failed to change working directory with error code: %d", errno);
    return 1;
  }
  if (::pipe2(s_StopPipe, O_CLOEXEC) != 0) return 1;
  struct sigaction Action = {};
  Action.sa_handler = &OnStopSignal;
  sigemptyset(&Action.sa_mask);
  sigaction(SIGTERM, &Action, nullptr);
  sigaction(SIGINT, &Action, nullptr);
  signal(SIGPIPE, SIG_IGN);
  ListenerConfig Config;
  if (loadListenerConfig(&Config) != 0) {
    logConsole("Listener", "Failed to initialize listener config, exiting");
    return 1;
  }
  if (openListenerLog(Config) != 0) logConsole("Listener", "Failed to initialize log file, logging only to stdout");
  logInfo("Listener", "%s", kLine);
  logInfo("Listener", "---------------------- Starting KdnListener ---------------------");
  logInfo("Listener", "%s", kLine);
  dumpListenerConfig(Config);
  logInfo("Listener", "Working directory: %s", Folder.c_str());
  bool bForced = false;
  // Without its exchange folder every client would read that its document
  // could not be written: the start stops instead.
  int iResult = checkExchangeFolder(Config);
  if (iResult == 0) {
    removeStaleTemporaries(Config);
    iResult = RunAcceptLoop(Config, &bForced);
  }
  logInfo("Listener", "Shutting down, cleanup ...");
  closeListenerLog();
  logInfo("Listener", "%s", kLine);
  logInfo("Listener", "---------------------- Terminating KdnListener ------------------");
  logInfo("Listener", "%s", kLine);
  if (bForced) {
    // The work of the connection being served did not end in time: its
    // launcher was ended.
    std::printf("Force shutdown ...\n");
    iResult = 1;
  } else {
    std::printf("Cleanup finished ... shutting down\n");
  }
  return iResult;
}
