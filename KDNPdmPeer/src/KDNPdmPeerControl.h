#ifndef KDNPdmPeerControl_h
#define KDNPdmPeerControl_h
// The control file of a test: how the peer is to behave, for every call or
// for the calls of one action. The format (README.md has examples):
//
//   # a comment; blank lines are ignored
//   exit = 0              keys before any section apply to every call
//   [Query]               the calls of the action "Query" ("download",
//                         "upload" and "-exit" for the other calls)
//   [Query#2]             the second call of "Query" only (counted in the
//                         journal of the peer folder)
//
// Keys (a later section overrides an earlier one key by key: every call, then
// the action, then the action's numbered call):
//   exit = N              the exit code (default: 0 when the call was
//                         answered, else the code its failure gives)
//   delay = MS | forever  wait before answering (forever: until ended)
//   response = answer | none | malformed
//                         write the answer (default), nothing, or a text that
//                         is no well-formed XML in its place
//   marker = after | before | late MS | keep
//                         asynchronous calls: remove "AsyncPdmRequestRunning"
//                         after the answer is complete (default), before it
//                         is written, MS milliseconds after it, or never
//   error = TEXT          answer with an error document whose client error
//                         text is TEXT
//   fault = TEXT          answer with an error document carrying a SOAP
//                         fault with this fault string ("SESSION_TIMEOUT" for
//                         an expired session); faultCode = TEXT and
//                         faultDetail = TEXT fill its other two fields
//   responseFromServer = TEXT
//                         the error document's "responseFromServer"
//   user = NAME, password = TEXT
//                         the credentials every call must carry; a call with
//                         others is refused (SOAP client: an error document
//                         with the fault string "AUTHENTICATION_FAILED";
//                         file-transfer program: exit code 2, nothing
//                         transferred). The journal tells whether they
//                         matched, never what they were.
//   newFileVersion = KEY  the store only: before the call is answered, the
//                         item KEY gets a new latest file version, as when
//                         another user checks a changed file in
//   fileName = KEY | NAME the store only: before the call is answered, the
//                         item KEY's latest file version is named NAME, as it
//                         stands (a server whose data holds a name that is no
//                         plain file name, "W/../Tube.CATPart")
//   expireSessions = true the store only: before the call is answered, every
//                         open session expires (as "admin expire-sessions"):
//                         the next request of a session meets
//                         SESSION_TIMEOUT
//   lockedBy = KEY USER   the store only: before the call is answered, the
//                         item KEY is checked out by USER (an administrator
//                         handed the lock over), so that the user who held it
//                         can no longer upload its file
//   skipUpload = NAME | KEY   uploads: the list's file NAME is not sent and
//                         its result is "SKIPPED" with the message KEY, as a
//                         file-transfer program that leaves a file out for a
//                         reason it names (one per call; the others go up)
//   syncWorking = PART | N    the store only: the first N "synchronizePart"
//                         requests of the part number PART are answered
//                         "WORKING" (counted in the store)
//   syncDialog = PART | CLASS [| NAME=VALUE ...]
//                         the store only: a request of PART that carries no
//                         dialog answer is answered "WAITING_FOR_USER" with a
//                         "dialogToUser" of the class and these defaults; one
//                         that carries an answer creates the part of CLASS
//                         with the answer's attributes
//   syncStatus = PART | STATUS [| MESSAGE]
//                         the store only: requests of PART are answered with
//                         this transaction status ("CHECK_FAILED", "FAILED",
//                         "FAILED_SESSIONTIMEOUT", ...) and MESSAGE as an
//                         ERROR message; nothing changes
//   syncRename = PART | NEW   the store only: the part and file items made for
//                         PART get the part number NEW (auto-numbering)
//   syncUpload = PART | CATIAPARTNUMBER
//                         the store only: the answers for PART carry
//                         "catiaFileToUpload" with the part number
//   syncUploadDialog = PART | CLASS | CATIAPARTNUMBER
//                         the store only: the first "synchronizePart"
//                         request of PART (counted in the store) is answered
//                         "WORKING" with a "dialogToUser" of the class and a
//                         "catiaFileToUpload" with the part number: the
//                         client registers that file with the user's answer
//                         before it asks again; later requests are answered
//                         as without this key
//   answerEdit = FROM | TO [| FROM | TO ...]
//                         every occurrence of each FROM in the answer is
//                         replaced by its TO before the answer is written
//                         (a server whose answer does not say what it did)
// A value is the rest of the line after "=", blanks around it removed. The
// fields of the sync keys are separated by "|", blanks around each removed;
// a part number may hold anything but "|" and line breaks.

#include <map>
#include <string>
#include <utility>
#include <vector>

// The scripted answers of the store to the "synchronizePart" requests of one
// part number.
struct KDNPdmPeerSyncPartScript {
  long working = 0;  // requests answered "WORKING" first
  bool dialog = false;
  std::string dialogClass;
  std::vector<std::pair<std::string, std::string>> dialogDefaults;
  std::string status, statusMessage;
  std::string renameTo;
  std::string fileToUpload;
  // Asked once, together: a create dialog of this class and the upload of
  // this part number's file.
  std::string uploadDialogClass, uploadDialogFile;
};

struct KDNPdmPeerBehaviour {
  enum ResponseMode { Answer, NoResponse, Malformed };
  enum MarkerMode { MarkerAfter, MarkerBefore, MarkerLate, MarkerKept };

  bool hasExitCode = false;
  int exitCode = 0;
  long delayMilliseconds = 0;
  bool delayForever = false;
  ResponseMode response = Answer;
  MarkerMode marker = MarkerAfter;
  long markerDelayMilliseconds = 0;
  // An error document instead of the answer when either is set.
  bool hasError = false;
  std::string errorText;
  bool hasFault = false;
  std::string faultCode;
  std::string faultString;
  std::string faultDetail;
  bool hasResponseFromServer = false;
  std::string responseFromServer;
  bool checkUser = false;
  std::string user;
  bool checkPassword = false;
  std::string password;
  std::string newFileVersionOf;
  std::string renamedFileKey;
  std::string renamedFileName;
  bool expireSessions = false;
  std::string lockedKey;
  std::string lockedBy;
  // The store only: the relation that leads to another right end before the
  // call is answered, as another user re-pointed it.
  std::string repointedRelation;
  std::string repointedTo;
  std::string skippedUploadFile;
  std::string skippedUploadMessage;
  // The store only: the "Count" a "fetchNomenclature" (or "fetchPartnumber")
  // answer claims, in place of the number of its proposals (empty: the real
  // number).
  std::string fetchCount;
  // The store only: a "revise" or "createNewVersion" makes the new
  // generation without the old one's file, as a server that carries no file
  // over to a new revision.
  bool reviseWithoutFile = false;
  // By part number.
  std::map<std::string, KDNPdmPeerSyncPartScript> syncParts;
  // Texts of the answer replaced before it is written, in this order.
  std::vector<std::pair<std::string, std::string>> answerEdits;
  // Texts of the request replaced before it is read, in this order.
  std::vector<std::pair<std::string, std::string>> requestEdits;

  bool WantsErrorDocument() const { return hasError || hasFault; }
};

class KDNPdmPeerControl {
 public:
  // Reads the text of a control file; false with the reason ("line N: ...")
  // when it cannot be read.
  bool Parse(const std::string& iText, std::string& oProblem);
  // The behaviour of the iCall-th call (1 for the first) of the action.
  KDNPdmPeerBehaviour BehaviourFor(const std::string& iAction, long iCall) const;

 private:
  struct Setting {
    std::string section;  // "" for every call, "Query", "Query#2"
    std::string key;
    std::string value;
  };
  std::vector<Setting> m_Settings;
};

#endif
