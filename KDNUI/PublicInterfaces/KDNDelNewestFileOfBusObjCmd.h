#ifndef KDNDelNewestFileOfBusObjCmd_h
#define KDNDelNewestFileOfBusObjCmd_h
// The delete-newest-file command: asks the PDM server to delete the newest
// file of each chosen PDM business object ("delNewestFileOfBusObj").
//
// Made by the PDM window's context header (no argument: the unique PDM
// object nodes of the selected tree nodes, relation nodes left out) or by
// the query dialog (its creation record: the dialog's selected result
// objects, and the dialog's lines of the deleted objects leave its active
// result list once the server answered with a return value).
//
// The user confirms the list of objects; when the CATIA file of one of them
// is loaded in the session, one further question asks whether to go on. One
// request carries all objects; its answer is read into the session's PDM
// graph, the server's return value is shown, and every PDM window is
// refreshed. A No to either question sends nothing; both end the command
// with success. Without any object (nothing usable selected) the user is
// told to select objects and nothing is sent. A failure goes to the
// framework.

#include "CATListValCATBaseUnknown_var.h"
#include "KDNCmd.h"

class KDNDelNewestFileOfBusObjCmd : public KDNCmd {
 public:
  // PdmNodes: the objects (null: none, taken from the selection at Execute);
  // bFromQueryDialog: made by the query dialog. bRunAsCommand: the command
  // asks for its activation.
  KDNDelNewestFileOfBusObjCmd(const CATListValCATBaseUnknown_var* pPdmNodes, const bool& bFromQueryDialog,
                              unsigned char bRunAsCommand = TRUE);
  ~KDNDelNewestFileOfBusObjCmd() override;

  HRESULT Execute() override;

 private:
  KDNDelNewestFileOfBusObjCmd(const KDNDelNewestFileOfBusObjCmd&) = delete;
  KDNDelNewestFileOfBusObjCmd& operator=(const KDNDelNewestFileOfBusObjCmd&) = delete;

  CATListValCATBaseUnknown_var m_PdmNodes;
  bool m_bFromQueryDialog;
};

#endif
