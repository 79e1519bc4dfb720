#ifndef KDNSetCfgInfoOnRelsCmd_h
#define KDNSetCfgInfoOnRelsCmd_h
// The set-configuration-information-on-relations command: writes a
// configuration expression onto the PDM relations selected in a PDM window,
// or removes it from them. Made by the PDM window's context headers, one
// per configuration action of the session; the header's argument is the
// action's name.
//
// The relations: each selected relation node, and for a selected object the
// relation that leads to it (a root object stands for none), each once in
// the order of the node set that holds them (not the selection's), only
// those whose schema relation shows the
// context action "SetConfigInfoOnRelations". Relations the server does not
// let the user edit (KdnInfo "KdnIsEditAllowed") are left out after a
// question when others remain; with none left the user is told so. The user
// confirms the list. The two set actions of the session let the user pick
// the configuration expression in the special query dialog; the others go
// to the server at once ("setConfigInfoToRelations"), whose answer is read
// into the session's PDM graph. The command ends itself on every exit.

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNCmd.h"

class KDNSetCfgInfoOnRelsCmd : public KDNCmd {
 public:
  // The action's name (null: none).
  explicit KDNSetCfgInfoOnRelsCmd(const CATUnicodeString* pusAction);
  ~KDNSetCfgInfoOnRelsCmd() override;

  HRESULT Execute() override;

  // The selected PDM relation nodes that allow the action (see above) and,
  // when asked, each one's line as the PDM window shows it ("<relation> /
  // <object>").
  HRESULT GetSelectedRelationPdmNodes(CATListValCATBaseUnknown_var* pRelationNodes,
                                      CATListValCATUnicodeString* pLabels = nullptr);

 private:
  KDNSetCfgInfoOnRelsCmd(const KDNSetCfgInfoOnRelsCmd&) = delete;
  KDNSetCfgInfoOnRelsCmd& operator=(const KDNSetCfgInfoOnRelsCmd&) = delete;

  CATUnicodeString m_usAction;
};

#endif
