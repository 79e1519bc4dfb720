#ifndef KDNSyncUtilRelation_h
#define KDNSyncUtilRelation_h
// The PDM structure relation a rep node of a PDM window shows, and its child
// object: what the surplus handling and the new-node synchronisation read
// first of every relation they are handed.

#include "IUnknown.h"

class KDNIPdmNode_var;
class KDNIPdmObjNode_var;
class KDNIPdmRelNode_var;
class KDNIRepNode_var;

class KDNSyncUtilRelation {
 public:
  // The rep node's PDM node, that node as a relation (no relation: the
  // no-interface error "spIPdmRelNode") and the relation's right-hand object.
  static HRESULT Read(const KDNIRepNode_var& spIRepNodeOnRelation, KDNIPdmNode_var* pspIPdmNodeOnRelation,
                      KDNIPdmRelNode_var* pspIPdmRelNode, KDNIPdmObjNode_var* pspIPdmObjNodeOnChild);

  KDNSyncUtilRelation() = delete;
};

#endif
