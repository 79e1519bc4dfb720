#ifndef KDNPdmWkbAdn_h
#define KDNPdmWkbAdn_h
// The add-in of the PDM workbench (late type "KDNPdmWkbAddin"): declares no commands
// and no toolbar.

#include "KDNIPdmWkbAddin.h"

class KDNPdmWkbAdn : public KDNIPdmWkbAddin {
  CATDeclareClass;

 public:
  KDNPdmWkbAdn();
  ~KDNPdmWkbAdn() override;

  void CreateCommands() override;
  CATCmdContainer* CreateToolbars() override;

 private:
  KDNPdmWkbAdn(const KDNPdmWkbAdn&) = delete;
  KDNPdmWkbAdn& operator=(const KDNPdmWkbAdn&) = delete;
};

#endif
