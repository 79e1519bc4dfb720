#ifndef KDNRepChildRelationsToUpdate_h
#define KDNRepChildRelationsToUpdate_h
// Which child relations a tree update of a tree-node container follows: all
// relations stored in the tree node, or only the relations new to it.

enum KDNRepChildRelationsToUpdate : int {
  ALL_RELATIONS_STORED_IN_REP_NODE = 0,
  ONLY_NEW_RELATIONS = 1
};

#endif
