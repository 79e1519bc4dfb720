#ifndef KDNReplaceCmd_h
#define KDNReplaceCmd_h
// The replace command of the product tree's context menu: with exactly one
// product selected it opens the query dialog for inserting in its replace
// mode (KDNQueryForInsertDialog), in which the user finds the PDM object to
// take the selected instance's place; the dialog carries the replacement
// out. When the session allows duplicate-supersede, the object that
// supersedes the selected instance's PDM object (its "KdnSupersededByObject"),
// when the session's graph holds it, is handed to the dialog.
//
// The dialog's style is the insert command's (KDNInsertCmd::GetDialogStyle).
//
// Made by class name ("KDNReplaceCmd"). Main thread only.

#include "KDNCmd.h"

class KDNReplaceCmd : public KDNCmd {
 public:
  KDNReplaceCmd();
  ~KDNReplaceCmd() override;
  KDNReplaceCmd(const KDNReplaceCmd&) = delete;
  KDNReplaceCmd& operator=(const KDNReplaceCmd&) = delete;

  HRESULT Execute() override;
};

#endif
