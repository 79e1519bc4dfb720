#ifndef KDNRelateToPartCmd_h
#define KDNRelateToPartCmd_h
// The relate-to-part command: the CATPart or CATDrawing of the current window
// becomes the CATIA file of an existing PDM part.
//
// Made by the PDM window's context header (the part: the selected tree node)
// or by the query dialog (its creation record: the one result node). The
// command checks that the relation is allowed (a CATPart is refused for a
// part class that can have sub-parts, while the part's own CATPart is open,
// and while the part is used in a BOM), records the part and its files as
// the relate-to-part state, renames and saves a CATPart in the exchange
// folder under the part's CATIA file name (or, when the user keeps the
// part's file and the session sends the CAD filter attributes, registers the
// document as an additional CAD document of the part), links the document
// to the part in the load registry and starts an update-PDM run, whose
// synchronisation takes the stored part as the existing part of the
// document.
//
// The state belongs to that update run and is cleared when the run ends,
// whatever its outcome; a declined question or any failure before the run
// clears it at once. Objects created on the server before a failure stay and
// are named in the information list. The command ends itself on every exit.

#include "CATCommand.h"
#include "KDNCmd.h"
#include "KDNIRepNode.h"

class KDNRelateToPartCmd : public KDNCmd {
 public:
  // spIRepNode: the part's tree node (null: the selection at Execute);
  // bFromQueryDialog is kept only.
  KDNRelateToPartCmd(const KDNIRepNode_var& spIRepNode, const unsigned char& bFromQueryDialog);
  ~KDNRelateToPartCmd() override;

  HRESULT Execute() override;

 private:
  KDNRelateToPartCmd(const KDNRelateToPartCmd&) = delete;
  KDNRelateToPartCmd& operator=(const KDNRelateToPartCmd&) = delete;

  KDNIRepNode_var m_spIRepNode;
  unsigned char m_bFromQueryDialog;
};

#endif
