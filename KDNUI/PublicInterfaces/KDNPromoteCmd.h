#ifndef KDNPromoteCmd_h
#define KDNPromoteCmd_h
// The promote command: asks the PDM server to promote PDM objects in their
// lifecycle ("promote"); the server decides the new state.
//
// Made by the PDM window's context header (no objects: the unique PDM
// objects of the selected tree nodes, relation nodes left out, those whose
// KdnInfo "KdnIsPromoteAllowed" is not true dropped) or by the query dialog
// (its creation record: the selected result objects, promoted as given; an
// empty list falls back to the selection).
//
// The user confirms the list of objects; one request carries them all, its
// answer is read into the session's PDM graph and every PDM window is
// redrawn. A No sends nothing. Without any eligible object the command
// fails before anything is asked or sent. The command ends itself on every
// exit.

#include "CATListValCATBaseUnknown_var.h"
#include "KDNCmd.h"

class KDNPromoteCmd : public KDNCmd {
 public:
  // pPdmObjNodes: the objects (null or empty: the selection at Execute).
  explicit KDNPromoteCmd(const CATListValCATBaseUnknown_var* pPdmObjNodes);
  ~KDNPromoteCmd() override;

  HRESULT Execute() override;
  // Keeps the objects whose "KdnIsPromoteAllowed" reads true, in order.
  HRESULT FilterForPromoteEligibleNodes();

 private:
  KDNPromoteCmd(const KDNPromoteCmd&) = delete;
  KDNPromoteCmd& operator=(const KDNPromoteCmd&) = delete;

  CATListValCATBaseUnknown_var m_ListOfPdmObjNodes;
};

#endif
