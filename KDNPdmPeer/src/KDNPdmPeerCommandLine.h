#ifndef KDNPdmPeerCommandLine_h
#define KDNPdmPeerCommandLine_h
// The argument vectors of the two programs the peer plays.
//
// SOAP client: the program and 13 items (action, target address, user,
// password, login-attribute XML, "KdnRequest.xml", exchange folder, debug
// flag, trace level, asynchronous flag, nodes per request, number of
// parallel requests, parameter list), or the program, "-exit" and the
// exchange folder (the call at unload).
// File-transfer program: the program, the verb "download" or "upload" and 16
// arguments (exchange folder, list file name, user, password, login XML,
// target address, debug flag, CATIA file base class, design-table types,
// thumbnail types, CATIA level, application, asynchronous flag, nodes per
// request, "-" or the thumbnail switch, parameter list).
//
// Which program is meant: the name it was started under when that names one
// of the two ("KdnArasSoapClient..." or "KdnArasFileClient..."), else the
// first argument ("download" and "upload" mean the file-transfer program).
//
// The password and the login XML (which holds the password again) are secret:
// MaskedArguments replaces them by "---", the mask of the connector's own
// trace, and nothing of the peer writes them anywhere else.

#include <string>
#include <utility>
#include <vector>

// "name=value" entries of a parameter list, in the order received.
typedef std::vector<std::pair<std::string, std::string>> KDNPdmPeerParameters;

struct KDNPdmPeerSoapCall {
  std::string action;
  std::string targetAddress;
  std::string user;
  std::string password;
  std::string loginXml;
  std::string requestFileName;
  std::string exchangeFolder;
  bool debug = false;
  long traceLevel = 0;
  bool async = false;
  long maxNodesPerRequest = 0;
  long parallelRequests = 1;
  KDNPdmPeerParameters parameters;
};

struct KDNPdmPeerTransferCall {
  std::string verb;  // "download" or "upload"
  std::string exchangeFolder;
  std::string listFileName;
  std::string user;
  std::string password;
  std::string loginXml;
  std::string targetAddress;
  bool debug = false;
  std::string fileBaseClass;
  std::string designTableTypes;
  std::string thumbnailTypes;
  std::string catiaLevel;
  std::string application;
  bool async = false;
  long maxNodesPerRequest = 0;
  std::string thumbnailSwitch;  // "-" for a download
  KDNPdmPeerParameters parameters;
};

struct KDNPdmPeerCommandLine {
  enum Personality { Unknown, SoapClient, SoapExit, FileClient };
  // What was meant, also when the arguments could not be read.
  Personality personality = Unknown;
  // Empty when the arguments were read; else why not.
  std::string problem;
  // The action as journaled and as the control file names it: the SOAP
  // action, "-exit", the verb of the file-transfer program ("" when unknown).
  std::string action;
  KDNPdmPeerSoapCall soap;
  KDNPdmPeerTransferCall transfer;
  std::string exitExchangeFolder;  // "-exit"
};

// Reads the argument vector (program first).
KDNPdmPeerCommandLine KDNPdmPeerParseCommandLine(const std::vector<std::string>& iArguments);

// The argument vector with the password and the login XML replaced by "---":
// the positions of the personality found (for a vector that could not be
// read, those of the program it seems to be; for an unknown one, every
// argument but the program).
std::vector<std::string> KDNPdmPeerMaskedArguments(const std::vector<std::string>& iArguments,
                                                   const KDNPdmPeerCommandLine& iCommandLine);

// The "name=value" entries of a "|"-separated parameter list; false (with the
// entries read so far) when an entry holds no "=" or no name.
bool KDNPdmPeerParseParameters(const std::string& iList, KDNPdmPeerParameters& oParameters);

#endif
