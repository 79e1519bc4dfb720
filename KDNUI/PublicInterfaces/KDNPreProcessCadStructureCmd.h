#ifndef KDNPreProcessCadStructureCmd_h
#define KDNPreProcessCadStructureCmd_h
// The pre-processing of the CAD structure of the current window: the
// structure goes to the PDM server for checking before it is updated
// ("PreProcessCadStructure"), and the server's verdict (its "resultSuccess")
// becomes the command's result string.
//
// The request carries, when the session names a validation method
// ("CustomMethod_ValidateStructureChanges"), the structure changes an update
// would make: one entry per PDM object to create (CreatePdmObject), per
// relation to delete (DeleteRelation) and per relation to create
// (CreateRelation), for each part that needs a PDM update; otherwise the
// synchronisation data of every part (psnNodeGroups). Every value, the PDM
// keys included, is escaped once for XML.
//
// Made by the general workshop's header (run by the command framework) or by
// the update-parameters dialog, which runs it directly (bRunAsCommand off),
// reads GetResultString and refuses the update when it is "false". The
// server's messages go to the information list. A failed request makes the
// result "false". The command ends itself on every exit; a command its maker
// runs directly is ended by its maker.

#include "CATListPtrKDNSynchronizePartState.h"
#include "CATIDOMDocument.h"
#include "KDNCmd.h"

class CATHashTabKDNHashTableNvSetValue;

class KDNPreProcessCadStructureCmd : public KDNCmd {
 public:
  // bRunAsCommand: the command asks CATIA to run it.
  explicit KDNPreProcessCadStructureCmd(unsigned char bRunAsCommand);
  KDNPreProcessCadStructureCmd();
  ~KDNPreProcessCadStructureCmd() override;

  HRESULT Execute() override;

  // Appends the part-group list of the states to *pusXmlList (null:
  // "pusXmlList != NULL").
  static HRESULT PsnNodeGroupsToXml(const CATListPtrKDNSynchronizePartState& SynchronizePartStates,
                                    CATUnicodeString* pusXmlList);
  // Appends the structure-change list of the states to *pusXmlList.
  static HRESULT StructureChangesToXml(const CATListPtrKDNSynchronizePartState& SynchronizePartStates,
                                       CATUnicodeString* pusXmlList);
  // Decodes the info string of the response's element usTag ("||||" between
  // entries, "|||" between an entry's key and its pairs, "||" between pairs,
  // "|" between a name and its value) into name-value sets of *pNvSetHt. No
  // such element, or an empty one, is a plain failure; a broken entry an
  // internal error (the entries before it stay).
  static HRESULT GetPsnNodeInfo(const CATIDOMDocument_var& spIDOMDocument, const CATUnicodeString& usTag,
                                CATHashTabKDNHashTableNvSetValue* pNvSetHt);

 private:
  KDNPreProcessCadStructureCmd(const KDNPreProcessCadStructureCmd&) = delete;
  KDNPreProcessCadStructureCmd& operator=(const KDNPreProcessCadStructureCmd&) = delete;

  HRESULT Run();
};

#endif
