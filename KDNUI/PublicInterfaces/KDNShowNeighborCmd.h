#ifndef KDNShowNeighborCmd_h
#define KDNShowNeighborCmd_h
// The show-neighbourhood command: for one tree node of a PDM window (the
// one selected, or the one it was made for) it opens the neighbour-context
// query dialog (KDNQueryNeighborContextDialog), in which the user picks the
// context object whose structure holds the node, then ends. The dialog lives
// on by itself. Two nodes selected: the information that only one may be.

#include "CATBaseUnknown.h"
#include "KDNCmd.h"

class KDNShowNeighborCmd : public KDNCmd {
 public:
  // For the node (null: the one selected when the command runs).
  explicit KDNShowNeighborCmd(const CATBaseUnknown_var& spRepNode = CATBaseUnknown_var());
  ~KDNShowNeighborCmd() override;

  HRESULT Execute() override;

 private:
  KDNShowNeighborCmd(const KDNShowNeighborCmd&) = delete;
  KDNShowNeighborCmd& operator=(const KDNShowNeighborCmd&) = delete;

  CATBaseUnknown_var m_spIRepNode;
};

#endif
