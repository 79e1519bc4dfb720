#ifndef KDNUpdatePdmData_h
#define KDNUpdatePdmData_h
// The request handed to an update-PDM run: the kind of run wanted and the
// synchronise-part manager that asked for it (null when none did). The record
// holds one reference on the manager while its handle is set; copies share
// the manager. The update run takes the handle out of the record when it is
// initialised with it, so a record is needed only for that call.

#include "KDNISynchronizePartManager.h"
#include "KDNPdmUpdateType.h"

struct KDNUpdatePdmData {
  KDNUpdatePdmData(const KDNPdmUpdateType& iPdmUpdateType, KDNISynchronizePartManager_var spISynchronizePartManager);
  KDNUpdatePdmData(const KDNUpdatePdmData& iOther);
  KDNUpdatePdmData& operator=(const KDNUpdatePdmData& iOther);
  ~KDNUpdatePdmData();

  // Lets go of the manager (which ends when nobody else holds it); the type
  // stays.
  void Clean();

  KDNPdmUpdateType m_PdmUpdateType;
  KDNISynchronizePartManager_var m_spISynchronizePartManager;
};

#endif
