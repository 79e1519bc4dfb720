#ifndef KDNPdmWkb_h
#define KDNPdmWkb_h
// The one workbench of the PDM workshop (late type "KDNPdmWkb"): declares
// no commands and no access tree; its add-ins implement KDNIPdmWkbAddin.

#include "CATIKDNPdmWksConfiguration.h"

class KDNPdmWkb : public CATIKDNPdmWksConfiguration {
  CATDeclareClass;

 public:
  KDNPdmWkb();
  ~KDNPdmWkb() override;

  void CreateCommands() override;
  CATCmdContainer* CreateWorkbench() override;
  const char* GetAddinInterface() override;
  void GetCustomInterfaces(std::vector<const char*>* oDefaultInterfaces,
                           std::vector<const char*>* oCustomInterfaces) override;

 private:
  KDNPdmWkb(const KDNPdmWkb&) = delete;
  KDNPdmWkb& operator=(const KDNPdmWkb&) = delete;
};

#endif
