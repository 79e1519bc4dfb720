#ifndef KDNPdmWkbFactory_h
#define KDNPdmWkbFactory_h
// The factory of the PDM workbench, a code extension of the application frame:
// it makes "KDNPdmWkb" and nothing else.

#include "KDNIPdmWkbFactory.h"

class KDNPdmWkbFactory : public KDNIPdmWkbFactory {
  CATDeclareClass;

 public:
  KDNPdmWkbFactory();
  ~KDNPdmWkbFactory() override;

  CATBoolean IsFactoryOf(const CATUnicodeString& iName) override;
  // A new KDNPdmWkb as the interface named iInterfaceName; the factory's own
  // reference to it is released.
  CATBaseUnknown* CreateObject(const CATUnicodeString& iInterfaceName) override;

 private:
  KDNPdmWkbFactory(const KDNPdmWkbFactory&) = delete;
  KDNPdmWkbFactory& operator=(const KDNPdmWkbFactory&) = delete;
};

#endif
