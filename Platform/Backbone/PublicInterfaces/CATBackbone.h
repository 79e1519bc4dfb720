#ifndef CATBackbone_h
#define CATBackbone_h
// The backbone bus of the session: a folder of local sockets, named by the
// environment variable "KDN_BACKBONE_BUS". Without that variable there is no
// bus. The folder is made for the user alone (0700) when missing; a folder
// that others may enter, or that belongs to another user, is no bus.

#include <vector>

class CATICommMsg;
class CATICommunicator;

// The bus descriptor (the folder), or null when there is no bus.
const char* CATGetDefaultBus();
// A new connection to the bus (one reference), or null when the bus cannot be
// used.
CATICommunicator* CATGetBackboneConnection(const char* iBus, int iMode);

// Whoever watches the session (the headless host) asks the bus to keep what
// it hands the handlers of this process (iWatch true), and lets go of what it
// kept (false). Without a watcher nothing is kept.
void CATBackboneWatchDeliveries(bool iWatch);
// What the bus handed the handlers since the last call while watched: each
// request in turn and the answer its handler gave (null when it gave none).
// The caller releases both.
struct CATBackboneDelivery {
  CATICommMsg* pRequest = nullptr;
  CATICommMsg* pAnswer = nullptr;
};
std::vector<CATBackboneDelivery> CATBackboneTakeDeliveries();

#endif
