// What the host prints: the verbose switch, and the program's standard
// output kept for the transcript.

#include "KDNHostOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ostream>
#include <streambuf>

namespace {

// Keeps one process-wide verbose flag that scopes set and put back, and splits standard output:
// descriptor 1 moves to /dev/null while the transcript stream writes through its own buffer to a
// saved copy of the old descriptor. Destroying the console undoes the split.
bool& Verbose() {
  static bool s_bVerbose = false;
  return s_bVerbose;
}

}  // namespace

bool KDNHostOutput::IsVerbose() { return Verbose(); }

// The initializer reads the old value before the body overwrites it, so nested scopes unwind
// correctly.
KDNHostOutput::Scope::Scope(bool bVerbose) : m_bBefore(Verbose()) { Verbose() = bVerbose; }

KDNHostOutput::Scope::~Scope() { Verbose() = m_bBefore; }

// A buffered stream onto a file descriptor: the transcript's copy of
// standard output.
class KDNHostConsole::Buffer : public std::streambuf {
 public:
  explicit Buffer(int iDescriptor) : m_iDescriptor(iDescriptor) { setp(m_Data, m_Data + sizeof(m_Data)); }

 protected:
  int_type overflow(int_type iChar) override {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(iChar, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(iChar);
      pbump(1);
    }
    return traits_type::not_eof(iChar);
  }
  int sync() override { return Drain() ? 0 : -1; }

 private:
  // A short write continues where it stopped: of 8192 pending bytes, if 5000 go out, the next call
  // offers 3192. On failure the unsent bytes are dropped.
  bool Drain() {
    const char* pcNext = pbase();
    while (pcNext < pptr()) {
      const ssize_t iWritten = ::write(m_iDescriptor, pcNext, static_cast<size_t>(pptr() - pcNext));
      if (iWritten < 0 && errno == EINTR) continue;
      if (iWritten <= 0) {
        setp(m_Data, m_Data + sizeof(m_Data));
        return false;
      }
      pcNext += iWritten;
    }
    setp(m_Data, m_Data + sizeof(m_Data));
    return true;
  }

  int m_iDescriptor;
  char m_Data[8192];
};

KDNHostConsole::KDNHostConsole(std::ostream& ioTranscript) : m_Transcript(ioTranscript) {}

bool KDNHostConsole::Quiet() {
  if (m_iSaved >= 0) return true;
  // Both flushes must precede the dup2, or text already buffered would end up in /dev/null.
  m_Transcript.flush();
  std::fflush(stdout);
  // The minimum of 3 keeps the copy off the standard descriptors; close-on-exec keeps it from
  // started programs.
  const int iSaved = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
  if (iSaved < 0) return false;
  const int iNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (iNull < 0 || ::dup2(iNull, 1) < 0) {
    if (iNull >= 0) ::close(iNull);
    ::close(iSaved);
    return false;
  }
  ::close(iNull);
  m_iSaved = iSaved;
  m_pBuffer = new Buffer(iSaved);
  m_pOriginal = m_Transcript.rdbuf(m_pBuffer);
  return true;
}

KDNHostConsole::~KDNHostConsole() {
  if (m_iSaved < 0) return;
  m_Transcript.flush();
  // The stream gets its old buffer back before the delete, so it never points at freed memory.
  m_Transcript.rdbuf(m_pOriginal);
  delete m_pBuffer;
  // What the trace still holds goes where it went all along.
  std::fflush(stdout);
  ::dup2(m_iSaved, 1);
  ::close(m_iSaved);
}
