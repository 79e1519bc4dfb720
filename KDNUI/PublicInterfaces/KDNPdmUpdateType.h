#ifndef KDNPdmUpdateType_h
#define KDNPdmUpdateType_h
// The kind of an update-PDM run, as its caller asks for it (KDNUpdatePdmData).

enum KDNPdmUpdateType : int {
  // Refused by the update run.
  KDN_PDM_UPDATE_TYPE_INVALID = 0,
  // A new CATIA file was created: the run synchronises first; a synchronise-
  // part manager handed over is replaced by one of the run's own.
  KDN_PDM_UPDATE_TYPE_NEW_PRODUCT = 1,
  // The synchronisation has already run: the run does not ask whether one is
  // needed.
  KDN_PDM_UPDATE_TYPE_AFTER_SYNCHRONIZE = 2,
  // The run synchronises first, with a synchronise-part manager of its own
  // when none is handed over; also the run's type when it gets no record.
  KDN_PDM_UPDATE_TYPE_SYNCHRONIZE = 3
};

#endif
