#ifndef KDNSetPdmTypeCmd_h
#define KDNSetPdmTypeCmd_h
// The choice of the PDM node type of the product active in the current
// window (the UI-active product, else the window's root product), before it
// reaches PDM: the types the product may take (its command-header ids,
// matched against the schema's PDM node type classes, in the product's
// order) are offered in KDNSetPdmTypeDialog, the current one checked (in
// the BOM part structure the product's PDM node type when it is a part
// class, else the product's own type; the first when none matches). The
// dialog sets the type on OK; the command sends nothing to the server.
//
// Made by the model workbench's header. Every failure is the command's and
// shown to the user; the command ends itself on every exit.

#include "KDNCmd.h"

class KDNSetPdmTypeCmd : public KDNCmd {
 public:
  KDNSetPdmTypeCmd();
  ~KDNSetPdmTypeCmd() override;

  HRESULT Execute() override;

 private:
  KDNSetPdmTypeCmd(const KDNSetPdmTypeCmd&) = delete;
  KDNSetPdmTypeCmd& operator=(const KDNSetPdmTypeCmd&) = delete;
};

#endif
