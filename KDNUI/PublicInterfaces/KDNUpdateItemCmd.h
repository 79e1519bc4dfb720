#ifndef KDNUpdateItemCmd_h
#define KDNUpdateItemCmd_h
// The update-item command: opens the PDM properties dialog in update-item
// mode and ends; reading, editing and sending the attributes are the
// dialog's work.
//
// Made by class name (the PDM window's context menu) it carries no node:
// the dialog works on the current selection and shows the relation leading
// to the selected object too. Code that has a node (the query dialog's
// result list) hands it with bObjectOnly true: then only the object is shown.

#include "KDNCmd.h"
#include "KDNIRepNode.h"

class KDNUpdateItemCmd : public KDNCmd {
 public:
  // Asks CATIA to activate the command.
  KDNUpdateItemCmd(const KDNIRepNode_var& spIRepNode, const unsigned char& bObjectOnly);
  ~KDNUpdateItemCmd() override;

  // A dialog that could not be made: an internal error. A dialog whose build
  // failed has shown its error and ended: the command ends without showing it.
  HRESULT Execute() override;

 private:
  KDNIRepNode_var m_spIRepNode;
  unsigned char m_bObjectOnly;
};

#endif
