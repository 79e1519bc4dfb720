#ifndef KDNPdmPeerServer_h
#define KDNPdmPeerServer_h
// The server behind the two programs: it answers one request of the SOAP
// client, and fetches or stores one file of the file-transfer program. The
// programs (KDNPdmPeer.cpp) read and write the exchange folder and apply the
// control file; a server never touches the exchange folder.
//
// The canned server answers from the peer folder:
//   responses/<Action>.xml       the answer to every request of the action
//   responses/<Action>_<i>.xml   the answer to part i of a parallel request
//                                (else <Action>.xml)
//   responses/download.xml, responses/upload.xml
//                                the result file of a transfer, instead of
//                                the one made from the files' outcomes
//   files/<name>                 the file a download of a target named
//                                <name> receives
//   vault/<name>                 where an upload of a file named <name> goes
// An action without a canned answer is answered with an error document,
// except "Logout", whose answer nobody reads: nothing is written for it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CATIDOMDocument.h"

struct KDNPdmPeerBehaviour;

struct KDNPdmPeerRequest {
  std::string action;
  std::string targetAddress;
  std::string user;
  std::string password;  // never journaled or written anywhere
  std::string loginXml;  // holds the password again: the same
  int part = 0;  // 0: a single request; else 1..n
  long call = 0;  // the call's number among the runs of its action (the journal's count; 0: unknown)
  std::string fileName;
  std::string text;
  CATIDOMDocument_var document;
  std::string functionName;  // function/@name
  std::string sessionId;     // function/@sessionId
  // The control file's behaviour for the call (the store reads its scripted
  // answers); null when there is none.
  const KDNPdmPeerBehaviour* behaviour = nullptr;
};

struct KDNPdmPeerAnswer {
  enum Kind { Nothing, Response, ClientError };
  Kind kind = Nothing;
  // Response: the document to write. ClientError: the SOAP client's error
  // text of an error document.
  std::string text;
  // ClientError: a SOAP fault of the error document when the fault string is
  // not empty ("SESSION_TIMEOUT" for an unknown or expired session).
  std::string faultCode, faultString;
};

// One line of "FilesToTransfer.txt".
struct KDNPdmPeerTransferEntry {
  std::vector<std::string> fields;
  std::string pdmKey;    // field 1
  std::string fileName;  // the name of field 3 in the exchange folder
};

class KDNPdmPeerServer {
 public:
  virtual ~KDNPdmPeerServer() = default;
  virtual KDNPdmPeerAnswer Answer(const KDNPdmPeerRequest& iRequest) = 0;
  // The bytes a download of the entry receives; false with the message of
  // the entry's result otherwise.
  virtual bool Fetch(const KDNPdmPeerTransferEntry& iEntry, std::string& oBytes, std::string& oMessage) = 0;
  // Keeps the uploaded bytes of the entry; false with the message otherwise.
  virtual bool Store(const KDNPdmPeerTransferEntry& iEntry, std::string_view iBytes, std::string& oMessage) = 0;
  // The result file of the verb when the server has one ready; false when it
  // is to be made from the entries' outcomes.
  virtual bool CannedTransferResult(const std::string& iVerb, std::string& oText) = 0;
  // The file-transfer program's credentials; false with the reason when
  // refused. The canned server accepts all (the control file checks them).
  virtual bool Authenticate(const std::string& iUser, const std::string& iPassword, std::string& oProblem) {
    return true;
  }
};

// The server of the peer folder (the canned one; empty folder: one that
// answers every request with an error document and has no files).
std::unique_ptr<KDNPdmPeerServer> KDNPdmPeerMakeServer(const std::string& iPeerFolder);

// The server over the store (KDNPdmPeerStore.h): answers from the store in
// the caller's transaction; a request the store has no answer for goes to
// iFallback (the canned server of the peer folder).
class KDNPdmPeerStore;
std::unique_ptr<KDNPdmPeerServer> KDNPdmPeerMakeStoreServer(KDNPdmPeerStore& iStore,
                                                            std::unique_ptr<KDNPdmPeerServer> iFallback);

#endif
