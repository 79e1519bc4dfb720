#ifndef KDNNodesToRetrieve_h
#define KDNNodesToRetrieve_h
// Which nodes a relation query returns.

enum KDNNodesToRetrieve : int {
  ALL_NODES = 0,
  MOST_RECENTLY_UPDATED_NODES = 1,
  ONLY_CURRENT_NODES = 2
};

#endif
