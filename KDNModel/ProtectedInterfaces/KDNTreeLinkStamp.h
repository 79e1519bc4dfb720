#ifndef KDNTreeLinkStamp_h
#define KDNTreeLinkStamp_h
// When a node last read its own tree links ("PdmToRep", "RepToRep") on one
// side: the process-wide count of tree-link changes and the node's own count
// for that side (KDNENodeRelationsOnNode::StampTreeLinks). What the node
// worked out from those links stands while the process-wide count is the
// same, which is the cheap test, or else while the node's own count is: a
// tree built or changed elsewhere leaves it valid.

struct KDNTreeLinkStamp {
  bool bTaken = false;
  unsigned long uGeneration = 0;
  unsigned long uVersion = 0;
};

#endif
