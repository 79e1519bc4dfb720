#ifndef KDNHostSession_h
#define KDNHostSession_h
// The PDM session the host plays: each script action as the user's command
// would run it, through the communication services the base library hands
// out (KDNCommUtil), with the session's PDM graph (the global PDM node
// container) as the place where query and expansion results go and where the
// later actions find their objects.
//
// Objects are named in the script by their PDM key or as ATTRIBUTE=VALUE,
// which must match exactly one object of the session's graph (an object the
// session has read through a query or an expansion).
//
// The base library must be started, in batch mode, before the first action:
// messages then collect in the batch lists, which TakeInformationList
// empties.

#include <string>
#include <vector>

#include "IUnknown.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmObjNode.h"

class CATIDOMDocument_var;
class CATListValCATBaseUnknown_var;
class CATUnicodeString;
struct KDNHostScriptLine;

// What one action did.
struct KDNHostOutcome {
  bool bSucceeded = false;
  // The one-line summary of a success, or the user message of a failure.
  std::string text;
};

class KDNHostSession {
 public:
  KDNHostSession() = default;
  KDNHostSession(const KDNHostSession&) = delete;
  KDNHostSession& operator=(const KDNHostSession&) = delete;

  // Runs one action line (a verb KDNHostScript::IsActionVerb accepts, its
  // words checked by the script).
  KDNHostOutcome Run(const KDNHostScriptLine& iLine);

  // The information list collected since the last call, as the user reads
  // it: "error: ...", then "warning: ...", then "information: ..." lines.
  // Empties the list.
  static std::vector<std::string> TakeInformationList();

  // The user message of a failed call: the text of its error, or a plain
  // statement when the failure carries none. Clears the error.
  static std::string FailureText(HRESULT hr);

  // Why the file of the exchange folder at usPath was not opened (after the
  // failed open hr): a file that is not there is to be downloaded first; of
  // one that is there, the session's own reason where it gave one, else that
  // CATIA cannot read it as a document. Clears the error.
  static std::string OpenFailureText(const CATUnicodeString& usPath, HRESULT hr);

  // The name a user reads for a PDM node: its description when the schema
  // defines one for its class, else its CATIA part number, else its key.
  static std::string NodeName(const CATBaseUnknown_var& spNode);

  // Whether the node is checked out by the user of the session: checked out
  // ("KdnIsCheckedOutBy" not empty) and the server lets the user check it in
  // ("KdnIsCheckInAllowed"), as the check-in command judges it, or edit it
  // ("KdnIsEditAllowed"). Another user's lock is not the user's.
  static bool CheckedOutByUser(const CATBaseUnknown_var& spNode);

 private:
  // Runs one action other than the login.
  KDNHostOutcome RunAction(const KDNHostScriptLine& iLine);
  KDNHostOutcome Login(const KDNHostScriptLine& iLine);
  KDNHostOutcome Query(const KDNHostScriptLine& iLine);
  KDNHostOutcome Expand(const KDNHostScriptLine& iLine);
  KDNHostOutcome Download(const KDNHostScriptLine& iLine);
  KDNHostOutcome Open(const KDNHostScriptLine& iLine);
  KDNHostOutcome CheckInOut(const KDNHostScriptLine& iLine, bool bCheckOut);
  KDNHostOutcome Drawing(const KDNHostScriptLine& iLine);
  KDNHostOutcome Logout();

  // The errors and warnings the action added to the information list, as
  // one text (the server's words on a refusal): in batch mode those of the
  // batch lists, taken out of them (their informations stay); otherwise
  // those the session's information list holds beyond iListedBefore
  // (ListedServerMessages before the action), which it keeps.
  static std::string ServerMessagesSince(const std::vector<std::string>& iListedBefore);
  static std::vector<std::string> ListedServerMessages();
  // The communication services (made on first use).
  HRESULT Comm(KDNICommunicationServices_var* pspComm);
  // The object of the session's graph the script names (a key, or
  // ATTRIBUTE=VALUE). *pProblem says why none was found.
  HRESULT FindObject(const std::string& iReference, KDNIPdmObjNode_var* pspObject, std::string* pProblem);
  // Merges a response into the session's graph; the numbers of objects and
  // relations read.
  static HRESULT MergeResponse(const CATIDOMDocument_var& spResponse, int* piObjects, int* piRelations,
                               CATListValCATBaseUnknown_var* pObjects = nullptr);
  // The object and every object the graph's relations lead to from it, left
  // to right, each once, the object first.
  static HRESULT StructureBelow(const KDNIPdmObjNode_var& spRoot, CATListValCATBaseUnknown_var* pObjects);

  KDNICommunicationServices_var m_spComm;
};

#endif
