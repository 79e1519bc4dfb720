#ifndef KDNHostOutput_h
#define KDNHostOutput_h
// What the host prints. By default it prints what the user of the session
// sees and what PDM holds: each action line, the dialogs that open and
// close (by their titles), the boxes, the information list, what a dump
// shows (a dialog as the user reads it) and the summary. With the verbose
// switch (`kdn-host --verbose SCRIPT`, or the script's set-up line
// `verbose on`) it prints the session's internals too: the commands started
// and ended (by class), the dialogs built, shown, hidden and destroyed (by
// name), the widgets' notifications, the session events, the headers whose
// availability changed (by id), a dialog's whole widget tree, the state
// lines of `dump state`, and what the libraries' trace and the programs the
// session starts write to standard output.
//
//   KDNHostOutput::Scope Verbose(bVerbose);   // for one run
//   if (KDNHostOutput::IsVerbose()) out << "  command started: ...";
//
// The program's standard output is the transcript (KDNHostConsole): without
// the switch, the trace the libraries write there and what the programs the
// session starts write there go to /dev/null, the transcript to the same
// file as before.

#include <iosfwd>

class KDNHostOutput {
 public:
  static bool IsVerbose();

  // The switch for one run (off by default); what it was before comes back
  // at its end.
  class Scope {
   public:
    explicit Scope(bool bVerbose);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    bool m_bBefore;
  };
};

// The standard output of the program as the host's transcript. Quiet()
// keeps everything else off it until the console ends: the transcript goes
// on to the file standard output was, through a copy of its descriptor,
// while standard output itself (the libraries' trace, the programs the
// session starts) goes to /dev/null. The transcript stream must be an
// ostream of its own on standard output's buffer (not std::cout itself,
// which the trace writes to).
class KDNHostConsole {
 public:
  explicit KDNHostConsole(std::ostream& ioTranscript);
  ~KDNHostConsole();
  KDNHostConsole(const KDNHostConsole&) = delete;
  KDNHostConsole& operator=(const KDNHostConsole&) = delete;

  // False when standard output could not be moved (the transcript then
  // stays as it was, with the trace in it).
  bool Quiet();

 private:
  class Buffer;
  std::ostream& m_Transcript;
  std::streambuf* m_pOriginal = nullptr;
  Buffer* m_pBuffer = nullptr;
  int m_iSaved = -1;
};

#endif
