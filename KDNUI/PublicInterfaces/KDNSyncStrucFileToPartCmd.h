#ifndef KDNSyncStrucFileToPartCmd_h
#define KDNSyncStrucFileToPartCmd_h
// The synchronise-structure-file-to-part command: asks the PDM server to
// bring the parts of structure files in step with them
// ("syncStrucFileToPart"); what changes is the server's business, nothing
// in CATIA's documents changes.
//
// Made by the PDM window's context header (no objects: the PDM objects of
// the selection, the PDM file object of each selected CATIA product) or by
// the query dialog (its creation record: the selected result objects).
// Every node is listed for confirmation; the request carries the PDM objects
// among them (a relation node is listed but not sent). With nothing
// collected the command fails with the lock refusal and nothing is sent.
//
// The user confirms the list; one request carries all objects, its answer is
// read into the session's PDM graph and every PDM window is redrawn; an
// answer with an error message (the server refused) makes the command fail,
// its messages in the information list. A No sends nothing. The command
// ends itself on every exit.

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNCmd.h"
#include "KDNIPdmNode.h"

class KDNSyncStrucFileToPartCmd : public KDNCmd {
 public:
  // The objects to synchronise (null or empty: the selection's).
  explicit KDNSyncStrucFileToPartCmd(const CATListValCATBaseUnknown_var* pPdmNodes);
  ~KDNSyncStrucFileToPartCmd() override;

  HRESULT Execute() override;

  // Appends the node, then its description, to the two lists; a null node
  // is skipped. A description that cannot be read fails the call with the
  // node already in the first list.
  static HRESULT AppendNodeIfSyncStrucFileToPartAllowed(const KDNIPdmNode_var& spIPdmNode,
                                                        CATListValCATBaseUnknown_var* pFilteredObjectsToBeCheckedOut,
                                                        CATListValCATUnicodeString* pNodeStrings);

 private:
  KDNSyncStrucFileToPartCmd(const KDNSyncStrucFileToPartCmd&) = delete;
  KDNSyncStrucFileToPartCmd& operator=(const KDNSyncStrucFileToPartCmd&) = delete;

  CATListValCATBaseUnknown_var m_PdmNodes;
};

#endif
