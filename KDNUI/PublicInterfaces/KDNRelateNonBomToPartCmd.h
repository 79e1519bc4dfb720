#ifndef KDNRelateNonBomToPartCmd_h
#define KDNRelateNonBomToPartCmd_h
// The relate-non-BOM-document-to-part command: the CATPart of the current
// window, a CAD document of a non-BOM representation type (one of the types
// the session lists in "NonBom3DRepType"), is related to an existing PDM
// part by a new part-to-CAD-document relation ("createRelation"), without
// becoming the part's main CATIA file.
//
// Made by the PDM window's context header (the part: the selected tree node)
// or by the query dialog (its creation record: the one result node). A
// CATPart not in PDM yet is registered first when the schema's setting
// "RelateNonBomToPartEnableRegisterNew" is "true": a CAD document object
// with the first non-BOM type, the CATPart renamed and saved after it, an
// update-PDM run, then the relation. A CAD document of another type is
// named in the information list and not related. Objects created before a
// failure stay and are named in the information list. The command never
// touches the relate-to-part state, and it ends itself on every exit.

#include "CATCommand.h"
#include "KDNCmd.h"
#include "KDNIRepNode.h"

class KDNRelateNonBomToPartCmd : public KDNCmd {
 public:
  // spIRepNode: the part's tree node (null: the selection at Execute);
  // bFromQueryDialog is kept only.
  KDNRelateNonBomToPartCmd(const KDNIRepNode_var& spIRepNode, const unsigned char& bFromQueryDialog);
  ~KDNRelateNonBomToPartCmd() override;

  HRESULT Execute() override;

 private:
  KDNRelateNonBomToPartCmd(const KDNRelateNonBomToPartCmd&) = delete;
  KDNRelateNonBomToPartCmd& operator=(const KDNRelateNonBomToPartCmd&) = delete;

  KDNIRepNode_var m_spIRepNode;
  unsigned char m_bFromQueryDialog;
};

#endif
