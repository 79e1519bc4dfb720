#ifndef KDNExecuteCmd_h
#define KDNExecuteCmd_h
// The execute command: the PDM server's function "Execute" run on one PDM
// object, and the objects of the answer listed in a result window whose
// class is named by an attribute of the executed object (the session
// setting "ExecuteResultClassAttribute" names that attribute; it is read
// before anything is sent, so a session without it runs nothing).
//
// Made by class name ("KDNExecuteCmd") from the PDM window's context entry
// (the window's selection) and from the query dialog's context action (its
// creation record: the row's node). Runs as a command and ends itself. Main
// thread only.

#include "CATListValCATBaseUnknown_var.h"
#include "KDNCmd.h"
#include "KDNIRepNode.h"

class KDNExecuteCmd : public KDNCmd {
 public:
  // The node's PDM object (none: the PDM window's selection at the run).
  KDNExecuteCmd(const KDNIRepNode_var& spIRepNode, const CATUnicodeString& usCommandName);
  ~KDNExecuteCmd() override;
  KDNExecuteCmd(const KDNExecuteCmd&) = delete;
  KDNExecuteCmd& operator=(const KDNExecuteCmd&) = delete;

  HRESULT Execute() override;

 protected:
  unsigned char CheckCachedCatiaAttributes() override;

 private:
  CATListValCATBaseUnknown_var m_PdmNodeList;
};

#endif
