#ifndef KDNCatiaNodeForSync_h
#define KDNCatiaNodeForSync_h
// The base of the nodes of a part synchronisation. The synchronisation state
// owns its nodes; hash-table values only refer to them.

class KDNCatiaNodeForSync {
 public:
  KDNCatiaNodeForSync() = default;
  virtual ~KDNCatiaNodeForSync() = default;
};

#endif
