#ifndef KDNPdmPeer_h
#define KDNPdmPeer_h
// The PDM peer: a stand-in for the external SOAP client program and the
// file-transfer program that the connector starts for every PDM request, and
// behind them for the PDM server. One program plays both, exactly as their
// command lines call them; tests drive it as a real program or inside their
// own process (Run). README.md beside this folder tells test authors how to
// install it, script it and read what it received.
//
// Layers:
//   - the command line (KDNPdmPeerCommandLine.h): which program is meant and
//     its arguments, with the secret positions known;
//   - the exchange folder (KDNPdmPeerExchange.h): request and list files read,
//     every file written through a temporary file renamed into place, names
//     checked to be single path components of the folder, the marker file;
//   - the server (KDNPdmPeerServer.h): answers one request, one download or
//     one upload; the canned server answers from the files of the peer folder,
//     the store's server (KDNPdmPeerStore.h) from the SQLite store that a
//     "sqlite:PATH" target address names, in one transaction per request;
//   - the control file (KDNPdmPeerControl.h): the misbehaviour a test asks for
//     (exit code, delay, no or malformed response, marker, faults);
//   - the journal (KDNPdmPeerJournal.h): what each call received, the
//     password and the login XML masked.
//
// The peer folder holds the control file, the canned responses, the files to
// download, the uploaded files and the journal. A real program finds it in
// the environment variable KDN_PDM_PEER_DIR; Run is given it.

#include <functional>
#include <string>
#include <vector>

namespace KDNPdmPeer {

// The names the connector starts the two programs under (found along
// "CATDLLPath" unless the schema names an environment variable holding the
// path).
inline constexpr const char* SoapClientProgramName = "KdnArasSoapClient.exe";
inline constexpr const char* FileClientProgramName = "KdnArasFileClient.exe";
// The environment variable naming the peer folder of a real program.
inline constexpr const char* PeerFolderVariable = "KDN_PDM_PEER_DIR";

// Exit codes of the peer's own troubles (the server's answers and the control
// file choose the others).
inline constexpr int ExitUsage = 1;         // wrong argument vector, no peer folder
inline constexpr int ExitEnded = 143;       // ended while it waited (as by SIGTERM)

struct RunOptions {
  // The peer folder; empty: the program runs without one (no journal, no
  // canned answers: every request is answered with an error document).
  std::string peerFolder;
  // Polled while the program waits (a delay of the control file): true when
  // the caller ends the program, which then returns ExitEnded at once,
  // writing nothing more. Empty: never.
  std::function<bool()> endRequested;
};

// True for the admin personality: "admin STORE COMMAND ..." under any name
// but the two programs' (KDNPdmPeerStore.h: init, seed, dump,
// expire-sessions, inject, journal).
bool IsAdmin(const std::vector<std::string>& iArguments);

// Runs the program for the argument vector (program first) to its end and
// returns its exit code. Safe to run on several threads at once for
// different exchange folders.
int Run(const std::vector<std::string>& iArguments, const RunOptions& iOptions);

// The same with the peer folder from KDN_PDM_PEER_DIR (the real program).
int RunWithEnvironment(const std::vector<std::string>& iArguments);

}  // namespace KDNPdmPeer

#endif
