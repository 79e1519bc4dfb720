#ifndef KDNContextProcess_h
#define KDNContextProcess_h
// The kind of process that asks a product node for its PDM node type: the
// default process, or a load (while a load or a synchronisation response is
// processed). Any other value behaves as the default process.

enum KDNContextProcess : int {
  KDN_CONTEXT_PROCESS_DEFAULT = 0,
  KDN_CONTEXT_PROCESS_LOAD = 1
};

#endif
