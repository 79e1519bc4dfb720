#ifndef KDNModelWksAdn_h
#define KDNModelWksAdn_h
// The add-in of the part and the drawing workbench: CATIA makes it by its
// late type "KDNModelWksAddin" when it sets up either workbench and asks it
// for its commands (eleven headers, their argument records kept for the
// process) and then for its toolbar "KDNModelWksTlb", whose items are
// decided once from the context actions the schema gives the PDM classes of
// CATPart and CATDrawing documents. Both workbenches get the same.

#include "CATIDRWFRAMEAddin.h"
#include "CATIPrtWksAddin.h"

class KDNModelWksAdn : public CATIPrtWksAddin, public CATIDRWFRAMEAddin {
  CATDeclareClass;

 public:
  KDNModelWksAdn();
  ~KDNModelWksAdn() override;

  void CreateCommands() override;
  CATCmdContainer* CreateToolbars() override;

 private:
  KDNModelWksAdn(const KDNModelWksAdn&) = delete;
  KDNModelWksAdn& operator=(const KDNModelWksAdn&) = delete;
};

#endif
