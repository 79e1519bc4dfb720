#ifndef KDNPdmStatus_h
#define KDNPdmStatus_h
// The status of the PDM side of one synchronisation record
// (KDNPdmNodeForSync). Its text is the name without the "KDN_PDM_STATUS_"
// prefix ("INVALID", "NOT_IN_PDM", ...; "???" for any other value), which is
// also how the synchronisation messages carry it.

enum KDNPdmStatus : int {
  // Not set yet.
  KDN_PDM_STATUS_INVALID = 0,
  // The PDM object does not exist yet (the record holds no node).
  KDN_PDM_STATUS_NOT_IN_PDM = 1,
  // The server created the object in the current transaction (node required).
  KDN_PDM_STATUS_NEW_IN_TRANSACTION = 2,
  // The object exists in PDM (node required).
  KDN_PDM_STATUS_EXISTING = 3,
  // The object (a relation of a removed child instance) is to be deleted.
  KDN_PDM_STATUS_TO_BE_DELETED = 4,
  // The object (a relation) is to be moved.
  KDN_PDM_STATUS_TO_BE_MOVED = 5
};

#endif
