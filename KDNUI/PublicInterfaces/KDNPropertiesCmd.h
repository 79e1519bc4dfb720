#ifndef KDNPropertiesCmd_h
#define KDNPropertiesCmd_h
// The properties command: opens the PDM properties dialog on the selected
// node and ends; the dialog lives on by itself. In a PDM window the dialog
// only shows the properties; in any other window it edits them (update-item
// mode) unless the schema's catiaWindow element says pdmPropertiesDialog
// "Properties".
//
// Its headers: the model-workbench toolbar hands a byte of value 1 (the
// active node of a CATProduct window may stand for the selection), the
// context menus none.

#include "KDNCmd.h"

class KDNPropertiesCmd : public KDNCmd {
 public:
  explicit KDNPropertiesCmd(bool bUseActiveNode = false);
  ~KDNPropertiesCmd() override;

  // No current window, or a dialog that could not be made: an internal
  // error. A dialog whose build failed has shown its error and ended: the
  // command ends without showing it.
  HRESULT Execute() override;

  bool GetUseActiveNode() const { return m_bUseActiveNode; }

 private:
  bool m_bUseActiveNode;
};

#endif
