#ifndef KDNPdmWksFactory_h
#define KDNPdmWksFactory_h
// The factory of the PDM workshop, a code extension of the application frame:
// it makes "KDNPdmWks" and nothing else.

#include "KDNIPdmWksFactory.h"

class KDNPdmWksFactory : public KDNIPdmWksFactory {
  CATDeclareClass;

 public:
  KDNPdmWksFactory();
  ~KDNPdmWksFactory() override;

  CATBoolean IsFactoryOf(const CATUnicodeString& iName) override;
  // A new KDNPdmWks as the interface named iInterfaceName; the factory's own
  // reference to it is released.
  CATBaseUnknown* CreateObject(const CATUnicodeString& iInterfaceName) override;

 private:
  KDNPdmWksFactory(const KDNPdmWksFactory&) = delete;
  KDNPdmWksFactory& operator=(const KDNPdmWksFactory&) = delete;
};

#endif
