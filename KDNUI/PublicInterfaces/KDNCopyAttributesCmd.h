#ifndef KDNCopyAttributesCmd_h
#define KDNCopyAttributesCmd_h
// The copy-attributes command: puts one PDM object on the session's PDM
// clipboard, from where a create dialog later pastes its attribute values.
// Nothing is copied here; the command only remembers the source node (the
// last copy replaces the one before).
//
// Made by class name ("KDNCopyAttributesCmd"): with a header's argument (or
// none) it takes the one selected node: a PDM window's node itself, a
// product of CATIA's tree as the PDM object of its CATIA document; several
// selected nodes copy nothing and say so. With a dialog's KDNCmdCreationArgs
// (the query dialog's single result) it takes the record's tree node and
// does not read the selection. Main thread only.

#include "KDNCmd.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"

class KDNCopyAttributesCmd : public KDNCmd {
 public:
  // A null node: the selection is read.
  explicit KDNCopyAttributesCmd(const KDNIRepNode_var& spIRepNodeOnGivenNode = KDNIRepNode_var());
  ~KDNCopyAttributesCmd() override;
  KDNCopyAttributesCmd(const KDNCopyAttributesCmd&) = delete;
  KDNCopyAttributesCmd& operator=(const KDNCopyAttributesCmd&) = delete;

  HRESULT Execute() override;
  // The node on the PDM clipboard.
  HRESULT CopyAttributes(const KDNIPdmNode_var& spIPdmNode);

 private:
  KDNIRepNode_var m_spIRepNodeOnGivenNode;
};

#endif
