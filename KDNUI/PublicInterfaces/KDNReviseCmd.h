#ifndef KDNReviseCmd_h
#define KDNReviseCmd_h
// The revise command: asks the PDM server for a new revision ("revise") or a
// new version ("createNewVersion") of one PDM object and brings the session
// up to date.
//
// Made by the PDM window's context headers (the byte argument: 0 revise, 1
// new version; the selected tree node) or by the query dialog (its creation
// record: the result line's tree node, the answer merged into the session
// in place; several lines make one command each, run directly).
//
// A revise whose schema lists attributes editable at revise opens the
// properties dialog in revise mode, which revises on its OK; a new version
// never takes that road (the dialog has no new-version mode). Otherwise the
// user confirms the object; when the revision is one of the identifying
// attributes the loaded documents are reloaded and renamed to the new
// revision. A No sends nothing. The command ends itself on every exit; a
// refused or failed revise is the command's failure, shown to the user.

#include "KDNCmd.h"
#include "KDNIRepNode.h"

class KDNReviseCmd : public KDNCmd {
 public:
  // spIRepNodeOfOldRev: the node to revise (null: the PDM window's selected
  // node at Execute); bUpdateInPlace: the answer goes into the session's
  // graph in place (else it is shown in a PDM window); bRequestActivation:
  // the command asks CATIA to run it (else its maker calls Execute).
  KDNReviseCmd(const KDNIRepNode_var& spIRepNodeOfOldRev, const unsigned char& bUpdateInPlace,
               unsigned char bCreateNewVersion, unsigned char bRequestActivation);
  ~KDNReviseCmd() override;

  HRESULT Execute() override;

 private:
  KDNReviseCmd(const KDNReviseCmd&) = delete;
  KDNReviseCmd& operator=(const KDNReviseCmd&) = delete;

  KDNIRepNode_var m_spIRepNodeOfOldRev;
  unsigned char m_bUpdateInPlace;
  unsigned char m_bCreateNewVersion;
};

#endif
