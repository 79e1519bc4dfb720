#ifndef KDNUiCatiaModConfig_h
#define KDNUiCatiaModConfig_h
// The UI-modification configuration: the one record of the process
// (KDNUcmCfgInfo.h), read from the XML file named by the environment variable
// "KDN_CATIA_MOD_CONFIG" on first request.
//
// GetCfgInfoPtr hands the record out (not owned by the caller). Without the
// variable it fails with the warning "KDNMessageUtil.EnvVarNotDefined_1013",
// with an empty one with an assertion error, and nothing is made, so that a
// later call tries again. Once made, the record stays as it is, also when its
// file could not be read (its GetInfo then fails): a changed file or variable
// is not noticed.

#include "IUnknown.h"

class KDNUcmCfgInfo;

class KDNUiCatiaModConfig {
 public:
  // *ppUcmCfgInfoObj must be null on entry (assertion errors
  // "ppUcmCfgInfoObj != NULL", "*ppUcmCfgInfoObj == NULL").
  static HRESULT GetCfgInfoPtr(KDNUcmCfgInfo** ppUcmCfgInfoObj);

  // Tests only: destroys the record, so that the next request reads again.
  static void ResetForTests();

 private:
  static KDNUcmCfgInfo* m_pUcmCfgInfoObj;

  KDNUiCatiaModConfig() = delete;
};

#endif
