#ifndef KDNDeleteRelationCmd_h
#define KDNDeleteRelationCmd_h
// The delete-relation command of the PDM window's context menu: deletes on
// the PDM server the relations of the selected tree nodes. A selected
// relation node stands for itself, a selected object node for the relation
// directly above it; a root without parent is left out without a message.
// The user confirms one line per relation node ("relation / object"; a
// relation and its object both selected give two lines), then one delete
// request goes out for the unique relations, its answer is read into the
// session's PDM graph (deleted relations leave it), every PDM window's tree
// is rebuilt and redrawn and the information list is shown when it holds
// messages.
//
// Without any relation to delete (nothing usable selected) the user is told
// to select relations and nothing is sent. Every failure is shown to the
// user inside Execute (the standard display of a caught error), and the
// command always ends itself with success.

#include "KDNCmd.h"

class KDNDeleteRelationCmd : public KDNCmd {
 public:
  KDNDeleteRelationCmd();
  ~KDNDeleteRelationCmd() override;

  HRESULT Execute() override;

 private:
  KDNDeleteRelationCmd(const KDNDeleteRelationCmd&) = delete;
  KDNDeleteRelationCmd& operator=(const KDNDeleteRelationCmd&) = delete;

  // The work of Execute; failures are returned to it.
  HRESULT DeleteRelations();
};

#endif
