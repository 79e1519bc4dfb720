#ifndef KDNPdmWksAdn_h
#define KDNPdmWksAdn_h
// The add-in of the PDM workshop (late type "KDNPdmWksAddin"): declares no commands
// and no toolbar.

#include "KDNIPdmWksAddin.h"

class KDNPdmWksAdn : public KDNIPdmWksAddin {
  CATDeclareClass;

 public:
  KDNPdmWksAdn();
  ~KDNPdmWksAdn() override;

  void CreateCommands() override;
  CATCmdContainer* CreateToolbars() override;

 private:
  KDNPdmWksAdn(const KDNPdmWksAdn&) = delete;
  KDNPdmWksAdn& operator=(const KDNPdmWksAdn&) = delete;
};

#endif
