#ifndef KDNSetSyncInfoToNodeCmd_h
#define KDNSetSyncInfoToNodeCmd_h
// The set-synchronisation-information-to-node command: takes the two
// products selected in CATIA's product tree, one loaded from PDM (it has a
// PDM part relation) and one not, in either order, and hands them to the
// dialog that stores custom synchronisation information on the one loaded
// from PDM. Made by the product context header. Another selection is told
// to the user; without a current window nothing happens. The command ends
// itself on every exit.

#include "CATIProduct.h"
#include "KDNCmd.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"

class KDNSetSyncInfoToNodeCmd : public KDNCmd {
 public:
  KDNSetSyncInfoToNodeCmd();
  ~KDNSetSyncInfoToNodeCmd() override;

  HRESULT Execute() override;

  // The product loaded from PDM with its part relation, part object and file
  // object, and the other product; the information
  // "KDNMessageUtil.SetSyncInfoWrongNodeSelection_1221" for any other
  // selection.
  HRESULT GetSelectedNodes(CATIProduct_var* pspIProduct, KDNIPdmRelNode_var* pspIPdmRelNodeOnPartRel,
                           KDNIPdmObjNode_var* pspIPdmObjNodeOnPartObj, KDNIPdmObjNode_var* pspIPdmObjNodeOnFileObj,
                           CATIProduct_var* pspIProductOnSecondNode);

 private:
  KDNSetSyncInfoToNodeCmd(const KDNSetSyncInfoToNodeCmd&) = delete;
  KDNSetSyncInfoToNodeCmd& operator=(const KDNSetSyncInfoToNodeCmd&) = delete;
};

#endif
