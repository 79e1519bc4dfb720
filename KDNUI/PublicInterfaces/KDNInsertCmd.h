#ifndef KDNInsertCmd_h
#define KDNInsertCmd_h
// The insert command of the product tree's context menu ("Insert from
// PDM"): with exactly one product selected in the current window it opens
// the query dialog for inserting (KDNQueryForInsertDialog, insert mode), in
// which the user finds the PDM object to put below that product; the dialog
// reads CATIA's selection again when it inserts. Several selected products
// end the command with the information that only one may be selected.
//
// The dialog's style follows the schema's "displayCustomQueryButtons":
// 0x2040001 without custom buttons, with them 0x40401 ("showOkButton") or
// 0x44001.
//
// Made by class name ("KDNInsertCmd"). Main thread only.

#include "CATDlgUtility.h"
#include "KDNCmd.h"

class KDNInsertCmd : public KDNCmd {
 public:
  KDNInsertCmd();
  ~KDNInsertCmd() override;
  KDNInsertCmd(const KDNInsertCmd&) = delete;
  KDNInsertCmd& operator=(const KDNInsertCmd&) = delete;

  HRESULT Execute() override;

  // The style word of the dialog, from the schema.
  static CATDlgStyle GetDialogStyle();
};

#endif
