#ifndef KDNPdmPeerStoreServerSessionConfig_h
#define KDNPdmPeerStoreServerSessionConfig_h
// The store's session settings as the client reads them: the complete
// session of a login ("getKdnSessionInformation") and a changed session
// configuration ("setKdnSessionConfig").

#include <string>
#include <utility>
#include <vector>

class KDNPdmPeerStore;

// The complete session of iSessionId as "a" elements: every default of the
// store (its value for this session when the session set one), then the
// attributes only this session has.
std::string KDNPdmPeerSessionAttributes(KDNPdmPeerStore& ioStore, const std::string& iSessionId);

// "setKdnSessionConfig": keeps the name-value pairs as this session's own
// values (a later value of a name wins) and answers the complete session
// after the change, with the return "OK".
std::string KDNPdmPeerSetSessionConfig(KDNPdmPeerStore& ioStore, const std::string& iSessionId,
                                       const std::vector<std::pair<std::string, std::string>>& iValues);

#endif
