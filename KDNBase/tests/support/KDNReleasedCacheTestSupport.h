#ifndef KDNReleasedCacheTestSupport_h
#define KDNReleasedCacheTestSupport_h
// CATIA's cache of released files is never activated in this build (its
// folders are Windows drive paths). The adaption of downloads to an
// activated cache is driven by tests through these stand-in settings, in
// force while the guard lives.

#include "CATListOfCATUnicodeString.h"
#include "KDNFileUtil.h"

struct KDNFileUtilCacheTestAccess {
  static void Set(KDNFileUtil::CacheSettingsForTest pSettings) { KDNFileUtil::s_pCacheSettingsForTest = pSettings; }
};

namespace kdn_test {

class ReleasedCacheGuard {
 public:
  typedef HRESULT (*Settings)(unsigned char* pbActivated, CATListValCATUnicodeString* pReleasedCacheDirs,
                              unsigned char* pbUtc);
  explicit ReleasedCacheGuard(Settings pSettings) { KDNFileUtilCacheTestAccess::Set(pSettings); }
  ~ReleasedCacheGuard() { KDNFileUtilCacheTestAccess::Set(nullptr); }
  ReleasedCacheGuard(const ReleasedCacheGuard&) = delete;
  ReleasedCacheGuard& operator=(const ReleasedCacheGuard&) = delete;
};

}  // namespace kdn_test

#endif
