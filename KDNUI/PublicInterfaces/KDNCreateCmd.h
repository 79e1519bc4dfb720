#ifndef KDNCreateCmd_h
#define KDNCreateCmd_h
// The create command: opens the create dialog, in which the user picks a
// PDM class and creates a new PDM item. The command creates nothing itself:
// it decides whether creation may start, gives the dialog a new PDM-update
// context and, when started from the context menu of CATIA's product tree,
// the selected product, and then ends.
//
// In BOM mode, unless the server allows BOM nodes in non-BOM structures
// ("AllowBomInNonBomStructure"), a selected product whose CATIA file is a
// non-BOM file known to PDM cannot receive a new item: the information
// "CreateInContextNotPossibleForNonBom" is shown and no dialog opens.
//
// Made by class name ("KDNCreateCmd") from the general toolbar's header (no
// argument: no product) and the product tree's context menu (an argument:
// the selected product). Main thread only.

#include "KDNCmd.h"
#include "KDNIPdmUpdCtx.h"

class KDNCreateCmd : public KDNCmd {
 public:
  // Only whether an argument is given matters.
  explicit KDNCreateCmd(void* pArgument);
  ~KDNCreateCmd() override;
  KDNCreateCmd(const KDNCreateCmd&) = delete;
  KDNCreateCmd& operator=(const KDNCreateCmd&) = delete;

  HRESULT Execute() override;

 private:
  unsigned char m_bInProductContext;
  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
};

#endif
