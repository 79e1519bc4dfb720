#ifndef KDNContextProcess_h
#define KDNContextProcess_h
// The kind of process that asks a product node for its PDM node type: the
// default process, or a load (while a load or a synchronisation response is
// processed). Any other value behaves as the default process there. A form
// filled for a query names the query process (its date fields then take the
// schema's date separator).

enum KDNContextProcess : int {
  KDN_CONTEXT_PROCESS_DEFAULT = 0,
  KDN_CONTEXT_PROCESS_LOAD = 1,
  KDN_CONTEXTPROCESS_QUERY = 2
};

#endif
