// The PDM session the host plays: one script action at a time.

#include "KDNHostSession.h"

#include "KDNLogoutCmd.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATIEditor.h"
#include "CATIDOMDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "CATListValKDNCatiaLinkInfo.h"
#include "KDNCftResultMessage.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNDocUtil.h"
#include "KDNDrawingUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHostScript.h"
#include "KDNIGlobal.h"
#include "KDNInfoListDialog.h"
#include "KDNMessageUtil.h"
#include "KDNPdmMessage.h"
#include "KDNINodeAttributes.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

namespace {

// How many object names a summary lists before it only counts.
const size_t kNamesInSummary = 6;

KDNHostOutcome Succeeded(const std::string& iSummary) { return KDNHostOutcome{true, iSummary}; }
KDNHostOutcome Failed(const std::string& iMessage) { return KDNHostOutcome{false, iMessage}; }
KDNHostOutcome Failed(HRESULT hr) { return KDNHostOutcome{false, KDNHostSession::FailureText(hr)}; }

std::string Text(const CATUnicodeString& usText) { return usText.ConvertToStdString(); }

// The session's words for an action that needs a login while there is none.
std::string NotLoggedInText() {
  CATError* pError = KDNMessageUtil::NotLoggedInError();
  const std::string Message = pError ? Text(KDNErrorUtil::UserText(pError)) : std::string();
  if (pError) pError->Release();
  CATError::CATCleanLastError();
  return Message;
}

std::string Plural(size_t iCount, const char* pcOne, const char* pcMany) {
  return std::to_string(iCount) + " " + (iCount == 1 ? pcOne : pcMany);
}

// Overwrites a secret before its memory is released.
void Wipe(std::string& ioSecret) {
  for (char& c : ioSecret) c = '*';
  ioSecret.clear();
}

// The name a user reads for an object: its description when the schema
// defines one for its class, else its CATIA part number, else its key.
std::string ObjectName(const CATBaseUnknown_var& spObject) {
  KDNIPdmNode_var spNode(spObject);
  if (!spNode) return "?";
  CATUnicodeString usName;
  KDNSchemaNode* pSchemaNode = nullptr;
  if (SUCCEEDED(spNode->GetSchemaNodePtr(&pSchemaNode)) && pSchemaNode && pSchemaNode->GetDescriptionPtr() &&
      SUCCEEDED(spNode->GetDescriptionString(&usName, FALSE)) && usName.GetLengthInChar() > 0)
    return Text(usName);
  CATBoolean bExists = FALSE;
  usName = CATUnicodeString();
  if (SUCCEEDED(spNode->GetKdnInfoAttr(KDNPdmSessionUtil::GetCatiaPartNumberAttr(), &usName, FALSE, &bExists,
                                       FALSE)) &&
      bExists && usName.GetLengthInChar() > 0)
    return Text(usName);
  CATError::CATCleanLastError();
  return Text(spNode->GetPdmKey());
}

std::string NameList(const CATListValCATBaseUnknown_var& Objects) {
  std::string Names;
  const size_t iCount = static_cast<size_t>(Objects.Size());
  for (size_t i = 1; i <= iCount && i <= kNamesInSummary; i++)
    Names += (i > 1 ? ", " : "") + ObjectName(Objects[static_cast<int>(i)]);
  if (iCount > kNamesInSummary) Names += ", ...";
  return Names;
}

// The login-request document as the login dialog writes it for the fields
// user, password and database (values escaped once, control characters
// removed).
HRESULT LoginDocument(const std::string& iUser, const std::string& iPassword, const std::string& iDatabase,
                      CATUnicodeString* pusDocument) {
  KDN_DEBUG_SCOPE("KDNHostSession::LoginDocument");
  CATUnicodeString usCustomization;
  HRESULT hr = KDNGlobVarsUtil::GetPdmCustomization(&usCustomization);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetPdmCustomization");
  const auto Field = [](const char* pcName, const std::string& iValue) {
    return CATUnicodeString("<a name=\"") + pcName + "\">" +
           KDNStringUtil::ConvertDisplayStringToXmlStringByVal(iValue.c_str(), 1, 0) + "</a>";
  };
  *pusDocument = CATUnicodeString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request customization=\"") +
                 usCustomization + "\">\n<function name=\"login\">\n<o>" + Field("User", iUser) +
                 Field("Password", iPassword) + Field("LoginDatabase", iDatabase) + "</o>\n</function>\n</request>\n";
  KDN_RETURN_OK;
}

}  // namespace

// ---- outcome texts and the information list -----------------------------------------------

std::string KDNHostSession::NodeName(const CATBaseUnknown_var& spNode) { return ObjectName(spNode); }

bool KDNHostSession::CheckedOutByUser(const CATBaseUnknown_var& spObject) {
  static const CATUnicodeString s_usCheckedOutBy("KdnIsCheckedOutBy");
  static const CATUnicodeString s_usCheckInAllowed("KdnIsCheckInAllowed");
  static const CATUnicodeString s_usEditAllowed("KdnIsEditAllowed");
  KDNIPdmNode_var spNode(spObject);
  if (!spNode) return false;
  CATUnicodeString usBy;
  CATBoolean bExists = FALSE, bCheckIn = FALSE;
  const bool bOut = SUCCEEDED(spNode->GetKdnInfoAttr(s_usCheckedOutBy, &usBy, FALSE, &bExists, FALSE)) && bExists &&
                    usBy.GetLengthInChar() > 0;
  bExists = FALSE;
  bool bMine = bOut && SUCCEEDED(spNode->GetKdnInfoAttr(s_usCheckInAllowed, &bCheckIn, FALSE, &bExists)) && bExists &&
               bCheckIn;
  // A server that says only that the user may edit the object (which the
  // lock holder alone may) gives the lock to the user too.
  CATBoolean bEdit = FALSE;
  bExists = FALSE;
  if (bOut && !bMine)
    bMine = SUCCEEDED(spNode->GetKdnInfoAttr(s_usEditAllowed, &bEdit, FALSE, &bExists)) && bExists && bEdit;
  CATError::CATCleanLastError();
  return bMine;
}

std::string KDNHostSession::FailureText(HRESULT hr) {
  CATError* pError = CATError::CATGetLastError(hr);
  std::string Message;
  if (pError) {
    // What a box shows of it: an internal error without its source file
    // and line.
    Message = Text(KDNErrorUtil::UserText(pError));
    pError->Release();
  }
  CATError::CATCleanLastError();
  return Message.empty() ? "the action failed without a message" : Message;
}

std::string KDNHostSession::OpenFailureText(const CATUnicodeString& usPath, HRESULT hr) {
  // The session's own reason: a user message (an internal error names no
  // reason the user can act on).
  std::string Reason;
  if (CATError* pError = CATError::CATGetLastError(hr)) {
    if (!KDNErrorUtil::IsInternalError(pError)) Reason = Text(KDNErrorUtil::UserText(pError));
    pError->Release();
  }
  CATError::CATCleanLastError();
  const std::string Path = Text(usPath);
  std::error_code Error;
  const std::filesystem::file_status Status = std::filesystem::status(Path, Error);
  if (Error || !std::filesystem::exists(Status))
    return "the file " + Path + " is not in the exchange folder: download it first";
  if (!std::filesystem::is_regular_file(Status)) return "the file " + Path + " cannot be opened: it is no file";
  // The file is there: CATIA did not read it, unless the session gave a
  // reason of its own beyond saying that the file cannot be opened.
  CATUnicodeString usName;
  if (FAILED(KDNFileUtil::GetFileNameFromPathString(usPath, &usName))) CATError::CATCleanLastError();
  CATError* pCannot = KDNMessageUtil::FileCanNotBeOpenedError(usName);
  const std::string Cannot = pCannot ? Text(KDNErrorUtil::UserText(pCannot)) : std::string();
  if (pCannot) pCannot->Release();
  CATError::CATCleanLastError();
  if (Reason.empty() || Reason == Cannot)
    Reason = "CATIA cannot read it as a document (it is damaged, or no CATIA document)";
  return "the file " + Path + " cannot be opened: " + Reason;
}

std::vector<std::string> KDNHostSession::TakeInformationList() {
  CATListValCATUnicodeString Errors, Warnings, Informations;
  std::vector<std::string> Lines;
  if (FAILED(KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations))) {
    CATError::CATCleanLastError();
    return Lines;
  }
  for (int i = 1; i <= Errors.Size(); i++) Lines.push_back("error: " + Text(Errors[i]));
  for (int i = 1; i <= Warnings.Size(); i++) Lines.push_back("warning: " + Text(Warnings[i]));
  for (int i = 1; i <= Informations.Size(); i++) Lines.push_back("information: " + Text(Informations[i]));
  return Lines;
}

// The errors and warnings of the session object's information list (where
// messages go outside batch mode), in their order; nothing without one.
static std::vector<std::string> ListedProblems() {
  std::vector<std::string> Problems;
  KDNIGlobal_var spGlobal;
  KDNInfoListDialog* pList = nullptr;
  if (SUCCEEDED(KDNGlobVarsUtil::GetGlobalInterface(&spGlobal)) && !!spGlobal &&
      SUCCEEDED(spGlobal->GetInfoListDialogPtr(&pList, FALSE)) && pList) {
    CATListValCATUnicodeString SoapErrors, Errors, Warnings, Informations;
    pList->GetMessages(&SoapErrors, &Errors, &Warnings, &Informations, nullptr, nullptr);
    for (const CATListValCATUnicodeString* pKind : {&SoapErrors, &Errors, &Warnings})
      for (int i = 1; i <= pKind->Size(); i++) Problems.push_back(Text((*pKind)[i]));
    // The server's own messages (listed under their heading, whatever their
    // kind), as the list shows them.
    CATListValKDNPdmMessage PdmMessages;
    if (SUCCEEDED(pList->GetPdmMessages(&PdmMessages)))
      for (int i = 1; i <= PdmMessages.Size(); i++)
        if (CATError* pMessage = KDNMessageUtil::MessageFromPdm(PdmMessages[i])) {
          Problems.push_back(Text(pMessage->GetNLSMessage()));
          pMessage->Release();
        }
  }
  CATError::CATCleanLastError();
  return Problems;
}

std::string KDNHostSession::ServerMessagesSince(const std::vector<std::string>& iListedBefore) {
  std::string Said;
  const auto Add = [&Said](const std::string& iText) { Said += (Said.empty() ? "" : " ") + iText; };
  // Batch mode: the batch lists, taken; their informations stay for the
  // list the user reads after the line.
  CATListValCATUnicodeString Errors, Warnings, Informations;
  if (SUCCEEDED(KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations))) {
    for (const CATListValCATUnicodeString* pList : {&Errors, &Warnings})
      for (int i = 1; i <= pList->Size(); i++) Add(Text((*pList)[i]));
    for (int i = 1; i <= Informations.Size(); i++)
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddInformationToInfoListDialog(Informations[i]),
                         "KDNGlobVarsUtil::AddInformationToInfoListDialog");
  }
  CATError::CATCleanLastError();
  // Otherwise the information list, which keeps them: what came since.
  const std::vector<std::string> Listed = ListedProblems();
  size_t iSame = 0;
  while (iSame < Listed.size() && iSame < iListedBefore.size() && Listed[iSame] == iListedBefore[iSame]) iSame++;
  for (size_t i = iSame; i < Listed.size(); i++) Add(Listed[i]);
  return Said;
}

std::vector<std::string> KDNHostSession::ListedServerMessages() { return ListedProblems(); }

// ---- common steps ----------------------------------------------------------------------------

HRESULT KDNHostSession::Comm(KDNICommunicationServices_var* pspComm) {
  KDN_DEBUG_SCOPE("KDNHostSession::Comm");
  if (!m_spComm) {
    HRESULT hr = KDNCommUtil::GetCommComponent(&m_spComm);
    KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
  }
  *pspComm = m_spComm;
  KDN_RETURN_OK;
}

HRESULT KDNHostSession::FindObject(const std::string& iReference, KDNIPdmObjNode_var* pspObject,
                                   std::string* pProblem) {
  KDN_DEBUG_SCOPE("KDNHostSession::FindObject");
  KDNIPdmNodeCont_var spCont;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  const size_t iEquals = iReference.find('=');
  if (iEquals == std::string::npos || iEquals == 0) {
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    hr = spCont->GetPdmNodeByKey(iReference.c_str(), &spNode, &bFound);
    CATError::CATCleanLastError();
    KDNIPdmObjNode_var spObject(spNode);
    if (FAILED(hr) || !bFound || !spObject) {
      *pProblem = "the session knows no object with the key " + KDNHostScript::Quote(iReference) +
                  " (query or expand it first)";
      KDN_RETURN_FAIL;
    }
    *pspObject = spObject;
    KDN_RETURN_OK;
  }
  const CATUnicodeString usName = iReference.substr(0, iEquals).c_str();
  const CATUnicodeString usValue = iReference.substr(iEquals + 1).c_str();
  CATListValCATBaseUnknown_var Nodes;
  hr = spCont->GetAllPdmNodes(&Nodes);
  KDN_CHECK_HR(hr, "KDNIPdmNodeCont::GetAllPdmNodes");
  CATListValCATBaseUnknown_var Matches;
  for (int i = 1; i <= Nodes.Size(); i++) {
    KDNIPdmObjNode_var spObject(Nodes[i]);
    KDNINodeAttributes_var spAttributes(Nodes[i]);
    if (!spObject || !spAttributes) continue;
    CATUnicodeString usFound;
    if (FAILED(spAttributes->GetStringAttributeValue(usName, &usFound, TRUE, FALSE))) {
      CATError::CATCleanLastError();
      continue;
    }
    if (usFound == usValue) Matches.Append(Nodes[i]);
  }
  if (Matches.Size() != 1) {
    *pProblem = Matches.Size() == 0
                    ? "the session knows no object with " + KDNHostScript::Quote(iReference) +
                          " (query or expand it first)"
                    : Plural(static_cast<size_t>(Matches.Size()), "object", "objects") + " of the session match " +
                          KDNHostScript::Quote(iReference) + ": name one by its key";
    KDN_RETURN_FAIL;
  }
  *pspObject = KDNIPdmObjNode_var(Matches[1]);
  KDN_RETURN_OK;
}

HRESULT KDNHostSession::MergeResponse(const CATIDOMDocument_var& spResponse, int* piObjects, int* piRelations,
                                      CATListValCATBaseUnknown_var* pObjects) {
  KDN_DEBUG_SCOPE("KDNHostSession::MergeResponse");
  KDNIPdmNodeCont_var spCont;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  CATListValCATBaseUnknown_var Objects, Relations;
  hr = spCont->UpdatePdmGraph(spResponse, &Objects, &Relations, "function", FALSE, TRUE);
  KDN_CHECK_HR(hr, "KDNIPdmNodeCont::UpdatePdmGraph");
  if (piObjects) *piObjects = Objects.Size();
  if (piRelations) *piRelations = Relations.Size();
  if (pObjects) *pObjects = Objects;
  KDN_RETURN_OK;
}

HRESULT KDNHostSession::StructureBelow(const KDNIPdmObjNode_var& spRoot, CATListValCATBaseUnknown_var* pObjects) {
  KDN_DEBUG_SCOPE("KDNHostSession::StructureBelow");
  KDNIPdmNodeCont_var spCont;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  CATListValCATBaseUnknown_var Relations;
  hr = spCont->GetAllRelationNodes(&Relations);
  KDN_CHECK_HR(hr, "KDNIPdmNodeCont::GetAllRelationNodes");
  // Left key to the right ends, in the graph's order. The keys are looked at
  // where the nodes keep them: the nodes are held here (the left ends with
  // their keys, the right ends in the lists) for as long as the walk runs.
  using KeyView = std::u16string_view;
  std::vector<KDNIPdmNode_var> Lefts;
  Lefts.reserve(static_cast<size_t>(Relations.Size()));
  std::unordered_map<KeyView, std::vector<KDNIPdmObjNode_var>> Children;
  for (int i = 1; i <= Relations.Size(); i++) {
    KDNIPdmRelNode_var spRelation(Relations[i]);
    if (!spRelation) continue;
    KDNIPdmObjNode_var spLeft, spRight;
    if (FAILED(spRelation->GetLeftObject(&spLeft)) || FAILED(spRelation->GetRightObject(&spRight)) || !spLeft ||
        !spRight) {
      CATError::CATCleanLastError();
      continue;
    }
    Lefts.emplace_back(spLeft);
    KDNIPdmNode_var& spLeftNode = Lefts.back();
    if (!spLeftNode) continue;
    Children[KeyView(spLeftNode->GetPdmKey().GetUnits())].push_back(std::move(spRight));
  }
  std::unordered_set<KeyView> Seen;
  std::vector<KDNIPdmObjNode_var> Queue{spRoot};
  std::vector<KDNIPdmNode_var> Visited;
  for (size_t i = 0; i < Queue.size(); i++) {
    Visited.emplace_back(Queue[i]);
    const KDNIPdmNode_var& spNode = Visited.back();
    KDN_CHECK_VAR(spNode);
    const KeyView Key(spNode->GetPdmKey().GetUnits());
    if (!Seen.insert(Key).second) continue;
    pObjects->Append(CATBaseUnknown_var(Queue[i]));
    const auto It = Children.find(Key);
    if (It == Children.end()) continue;
    Queue.insert(Queue.end(), It->second.begin(), It->second.end());
  }
  KDN_RETURN_OK;
}

// ---- the actions ---------------------------------------------------------------------------------

KDNHostOutcome KDNHostSession::Run(const KDNHostScriptLine& iLine) {
  KDN_DEBUG_SCOPE("KDNHostSession::Run");
  CATError::CATCleanLastError();
  if (iLine.verb == "login") return Login(iLine);
  // What asks the PDM server needs the session. Without it the request goes
  // as the communication services send it (carrying neither a session nor
  // credentials, which the server refuses); its failure is the missing
  // login, in the session's words, not the server's refusal of credentials
  // the user never gave.
  if (!KDNGlobVarsUtil::GetLoginOk() && (iLine.verb == "query" || iLine.verb == "expand" ||
                                         iLine.verb == "download" || iLine.verb == "checkout" ||
                                         iLine.verb == "checkin" || iLine.verb == "drawing")) {
    KDNHostOutcome Outcome = RunAction(iLine);
    if (!Outcome.bSucceeded && !KDNGlobVarsUtil::GetLoginOk()) {
      const std::string NotLoggedIn = NotLoggedInText();
      if (!NotLoggedIn.empty()) Outcome.text = NotLoggedIn;
    }
    return Outcome;
  }
  return RunAction(iLine);
}

KDNHostOutcome KDNHostSession::RunAction(const KDNHostScriptLine& iLine) {
  if (iLine.verb == "query") return Query(iLine);
  if (iLine.verb == "expand") return Expand(iLine);
  if (iLine.verb == "download") return Download(iLine);
  if (iLine.verb == "open") return Open(iLine);
  if (iLine.verb == "checkout") return CheckInOut(iLine, true);
  if (iLine.verb == "checkin") return CheckInOut(iLine, false);
  if (iLine.verb == "drawing") return Drawing(iLine);
  if (iLine.verb == "logout") return Logout();
  return Failed("unknown action \"" + iLine.verb + "\"");
}

// The login dialog's sequence: the login data kept, the session started, the
// session settings read and the server and data model checked. A failure
// leaves no login data behind.
KDNHostOutcome KDNHostSession::Login(const KDNHostScriptLine& iLine) {
  KDN_DEBUG_SCOPE("KDNHostSession::Login");
  if (KDNGlobVarsUtil::GetLoginOk()) return Failed("already logged in: log out first");
  const std::string& User = iLine.arguments[0];
  std::string Password = iLine.arguments[1];
  if (Password.rfind("env:", 0) == 0) {
    const char* pcValue = std::getenv(Password.substr(4).c_str());
    if (!pcValue || !*pcValue) return Failed("the environment setting " + Password.substr(4) + " holds no password");
    Password = pcValue;
  }
  // As the login form sends an empty password.
  if (Password.empty()) Password = "<empty string>";
  std::string Database;
  if (iLine.arguments.size() > 2) {
    Database = iLine.arguments[2];
  } else {
    const char* pcDatabase = std::getenv("KDN_DATABASE_NAME");
    if (pcDatabase) Database = pcDatabase;
  }
  if (Database.empty()) {
    Wipe(Password);
    return Failed("no database: name it after the password or set KDN_DATABASE_NAME");
  }
  CATUnicodeString usEncryption;
  HRESULT hr = KDNSchemaUtil::GetPasswordEncryption(&usEncryption);
  if (FAILED(hr)) {
    Wipe(Password);
    return Failed(hr);
  }
  if (usEncryption.GetLengthInChar() > 0 && usEncryption != "none") {
    Wipe(Password);
    return Failed("the schema's password encoding \"" + Text(usEncryption) +
                  "\" is not offered by the host: it sends passwords as typed (\"none\")");
  }

  CATUnicodeString usPdmSystem, usDocument;
  hr = KDNGlobVarsUtil::GetPdmSystem(&usPdmSystem);
  if (SUCCEEDED(hr)) hr = LoginDocument(User, Password, Database, &usDocument);
  if (SUCCEEDED(hr))
    hr = KDNPdmSessionUtil::SetSessionLoginInformation(User.c_str(), Password.c_str(), usDocument,
                                                       usPdmSystem, Database.c_str());
  Wipe(Password);
  usDocument = CATUnicodeString();
  if (FAILED(hr)) {
    const std::string Message = FailureText(hr);
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    return Failed(Message);
  }

  KDNICommunicationServices_var spComm;
  hr = Comm(&spComm);
  if (SUCCEEDED(hr)) hr = spComm->Login();
  if (SUCCEEDED(hr)) hr = spComm->GetPdmSessionInformation();
  CATUnicodeString usServerVersion, usClientVersion;
  if (SUCCEEDED(hr)) hr = KDNPdmSessionUtil::GetServerVersionMatch(&usServerVersion, &usClientVersion);
  if (SUCCEEDED(hr)) hr = KDNPdmSessionUtil::CheckServerDatamodelMatch();
  if (FAILED(hr)) {
    const std::string Message = FailureText(hr);
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    return Failed(Message);
  }
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  return Succeeded("logged in as " + User + " to " + Database + " (server version " + Text(usServerVersion) + ")");
}

KDNHostOutcome KDNHostSession::Query(const KDNHostScriptLine& iLine) {
  KDN_DEBUG_SCOPE("KDNHostSession::Query");
  // A class the schema does not know is a mistake of the script, not an
  // empty result ("*" asks for every class).
  const std::string& Class = iLine.arguments[0];
  KDNSchemaObject* pSchemaObject = nullptr;
  if (Class != "*" && FAILED(KDNSchemaUtil::GetSchemaObjectPtr(Class.c_str(), &pSchemaObject))) {
    CATError::CATCleanLastError();
    std::string Known;
    KDNSchema* pSchema = nullptr;
    if (SUCCEEDED(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema)) && pSchema)
      for (int i = 1; i <= pSchema->GetObjectCount(); i++) {
        KDNSchemaObject* pObject = nullptr;
        if (SUCCEEDED(pSchema->GetObjectPtr(i, &pObject)) && pObject)
          Known += (Known.empty() ? "" : ", ") + KDNHostScript::Quote(pObject->GetName().ConvertToStdString());
      }
    CATError::CATCleanLastError();
    return Failed("the schema has no class " + KDNHostScript::Quote(Class) + " (its classes: " + Known +
                  "): nothing was asked");
  }
  KDNDialogObjContainer Criteria;
  HRESULT hr = Criteria.SetClass(iLine.arguments[0].c_str());
  for (size_t i = 1; i < iLine.arguments.size() && SUCCEEDED(hr); i++) {
    const std::string& Criterion = iLine.arguments[i];
    const size_t iEquals = Criterion.find('=');
    hr = Criteria.AddStringAttribute(Criterion.substr(0, iEquals).c_str(), Criterion.substr(iEquals + 1).c_str());
  }
  if (FAILED(hr)) return Failed(hr);
  KDNICommunicationServices_var spComm;
  hr = Comm(&spComm);
  CATIDOMDocument_var spResponse;
  if (SUCCEEDED(hr)) hr = spComm->Query(Criteria, &spResponse, FALSE, CATUnicodeString());
  CATListValCATBaseUnknown_var Objects;
  int iObjects = 0;
  if (SUCCEEDED(hr)) hr = MergeResponse(spResponse, &iObjects, nullptr, &Objects);
  if (FAILED(hr)) return Failed(hr);
  if (iObjects == 0) return Succeeded("no " + iLine.arguments[0] + " found");
  return Succeeded(Plural(static_cast<size_t>(iObjects), "object", "objects") + " found: " + NameList(Objects));
}

// One level: the expansion request; more: the multi-level expansion with the
// number of levels, as the PDM window's expand command sends them.
KDNHostOutcome KDNHostSession::Expand(const KDNHostScriptLine& iLine) {
  KDN_DEBUG_SCOPE("KDNHostSession::Expand");
  KDNIPdmObjNode_var spObject;
  std::string Problem;
  HRESULT hr = FindObject(iLine.arguments[0], &spObject, &Problem);
  if (FAILED(hr)) return Problem.empty() ? Failed(hr) : Failed(Problem);
  const std::string& Relation = iLine.arguments[1];
  const int iLevels = iLine.arguments.size() > 2 ? std::stoi(iLine.arguments[2]) : 1;
  CATUnicodeString usRelationship;
  hr = KDNSchemaUtil::GetRelationship(Relation.c_str(), "LEFT_TO_RIGHT", &usRelationship);
  if (FAILED(hr)) {
    CATError::CATCleanLastError();
    return Failed("the schema defines no relation " + KDNHostScript::Quote(Relation) + " to expand");
  }
  KDNDialogObjContainer Container;
  hr = Container.SetExpandRelationInformation(Relation.c_str(), usRelationship, CATUnicodeString(),
                                              CATUnicodeString());
  KDNICommunicationServices_var spComm;
  if (SUCCEEDED(hr)) hr = Comm(&spComm);
  CATListValCATBaseUnknown_var Sources;
  Sources.Append(CATBaseUnknown_var(spObject));
  CATIDOMDocument_var spResponse;
  if (SUCCEEDED(hr)) {
    if (iLevels == 1)
      hr = spComm->Expand(Sources, Container, &spResponse, FALSE, TRUE, CATUnicodeString());
    else
      hr = spComm->MultiExpand(Sources, Container, &spResponse, FALSE, TRUE,
                               ("ExpandLevels=" + std::to_string(iLevels)).c_str());
  }
  int iObjects = 0, iRelations = 0;
  if (SUCCEEDED(hr)) hr = MergeResponse(spResponse, &iObjects, &iRelations);
  if (FAILED(hr)) return Failed(hr);
  CATListValCATBaseUnknown_var Structure;
  hr = StructureBelow(spObject, &Structure);
  if (FAILED(hr)) return Failed(hr);
  return Succeeded(Plural(static_cast<size_t>(iObjects), "object", "objects") + " and " +
                   Plural(static_cast<size_t>(iRelations), "relation", "relations") + " read (" +
                   Plural(static_cast<size_t>(iLevels), "level", "levels") + "); the structure below " +
                   ObjectName(CATBaseUnknown_var(spObject)) + " holds " +
                   Plural(static_cast<size_t>(Structure.Size()), "object", "objects"));
}

// The CATIA files of the object and of the structure the session has read
// below it, into the exchange folder.
KDNHostOutcome KDNHostSession::Download(const KDNHostScriptLine& iLine) {
  KDN_DEBUG_SCOPE("KDNHostSession::Download");
  KDNIPdmObjNode_var spObject;
  std::string Problem;
  HRESULT hr = FindObject(iLine.arguments[0], &spObject, &Problem);
  if (FAILED(hr)) return Problem.empty() ? Failed(hr) : Failed(Problem);
  CATListValCATBaseUnknown_var Structure, Files;
  hr = StructureBelow(spObject, &Structure);
  if (FAILED(hr)) return Failed(hr);
  for (int i = 1; i <= Structure.Size(); i++) {
    CATBoolean bIsFile = FALSE;
    hr = KDNPdmGraphUtil::IsCatiaFileNode(KDNIPdmObjNode_var(Structure[i]), &bIsFile);
    if (FAILED(hr)) return Failed(hr);
    if (bIsFile) Files.Append(Structure[i]);
  }
  if (Files.Size() == 0) return Succeeded("no CATIA files in the structure of " + ObjectName(Structure[1]));
  KDNICommunicationServices_var spComm;
  hr = Comm(&spComm);
  CATListValKDNCftResultMessage Results;
  CATListValCATUnicodeString Keys, Infos, Paths;
  if (SUCCEEDED(hr))
    hr = spComm->DownloadWithClientFileTransceiver(&Files, &Results, NULL, Keys, Infos, Paths, NULL);
  if (FAILED(hr)) return Failed(hr);
  std::vector<std::string> Names;
  for (int i = 1; i <= Results.Size(); i++)
    if (Results[i].GetResult() == "OK") Names.push_back(Text(Results[i].GetFileName()));
  CATUnicodeString usExMap;
  hr = KDNSchemaUtil::GetExMapPath(&usExMap);
  CATError::CATCleanLastError();
  std::string Summary = Plural(Names.size(), "file", "files") + " downloaded into " + Text(usExMap) + ": ";
  for (size_t i = 0; i < Names.size() && i < kNamesInSummary; i++) Summary += (i ? ", " : "") + Names[i];
  if (Names.size() > kNamesInSummary) Summary += ", ...";
  return Succeeded(Summary);
}

// The user opens the object's downloaded file in CATIA: the document of its
// exchange-folder file joins the session (in batch mode without a window).
KDNHostOutcome KDNHostSession::Open(const KDNHostScriptLine& iLine) {
  KDN_DEBUG_SCOPE("KDNHostSession::Open");
  KDNIPdmObjNode_var spObject;
  std::string Problem;
  HRESULT hr = FindObject(iLine.arguments[0], &spObject, &Problem);
  if (FAILED(hr)) return Problem.empty() ? Failed(hr) : Failed(Problem);
  CATBoolean bIsFile = FALSE;
  hr = KDNPdmGraphUtil::IsCatiaFileNode(spObject, &bIsFile);
  if (FAILED(hr)) return Failed(hr);
  if (!bIsFile) return Failed(ObjectName(CATBaseUnknown_var(spObject)) + " has no CATIA file to open");
  CATUnicodeString usPath;
  hr = KDNFileUtil::GetCatiaFileExMapPath(KDNIPdmNode_var(spObject), &usPath);
  if (FAILED(hr)) return Failed(hr);
  CATIEditor_var spEditor;
  KDNIPsnFrmWindow_var spWindow;
  hr = KDNDocUtil::OpenDocumentInNewWindow(spObject, &spEditor, nullptr, &spWindow);
  if (FAILED(hr)) return Failed(OpenFailureText(usPath, hr));
  return Succeeded(ObjectName(CATBaseUnknown_var(spObject)) + ": " + Text(usPath) + " opened");
}

KDNHostOutcome KDNHostSession::CheckInOut(const KDNHostScriptLine& iLine, bool bCheckOut) {
  KDN_DEBUG_SCOPE("KDNHostSession::CheckInOut");
  KDNIPdmObjNode_var spObject;
  std::string Problem;
  HRESULT hr = FindObject(iLine.arguments[0], &spObject, &Problem);
  if (FAILED(hr)) return Problem.empty() ? Failed(hr) : Failed(Problem);
  // A check-in releases the user's own lock: nothing else is one.
  const bool bWasUsers = CheckedOutByUser(CATBaseUnknown_var(spObject));
  const std::vector<std::string> ListedBefore = ListedServerMessages();
  KDNICommunicationServices_var spComm;
  hr = Comm(&spComm);
  CATListValCATBaseUnknown_var Objects;
  Objects.Append(CATBaseUnknown_var(spObject));
  CATIDOMDocument_var spResponse;
  if (SUCCEEDED(hr)) {
    if (bCheckOut)
      hr = spComm->CheckOut(Objects, &spResponse, CATUnicodeString());
    else
      hr = spComm->CheckIn(Objects, &spResponse, CATUnicodeString(), FALSE);
  }
  if (SUCCEEDED(hr)) hr = MergeResponse(spResponse, nullptr, nullptr);
  if (FAILED(hr)) return Failed(hr);
  // What the server did for the user, on the node the answer left in the
  // graph under the object's key: checked out to the user, or no longer.
  KDNIPdmNode_var spNode(spObject);
  KDNIPdmObjNode_var spUpdated;
  if (!!spNode && SUCCEEDED(FindObject(Text(spNode->GetPdmKey()), &spUpdated, &Problem))) spNode = spUpdated;
  const std::string Name = ObjectName(CATBaseUnknown_var(spNode));
  const bool bUsers = CheckedOutByUser(CATBaseUnknown_var(spNode));
  if (bCheckOut ? !bUsers : (bUsers || !bWasUsers)) {
    // The server refused, or had nothing to do: its own words say why (they
    // leave the information list for this line).
    std::string Reason = ServerMessagesSince(ListedBefore);
    if (Reason.empty())
      Reason = bCheckOut || bUsers ? "the PDM server gave no reason" : "it was not checked out to you";
    return Failed(Name + (bCheckOut ? " was not checked out: " : " was not checked in: ") + Reason);
  }
  CATBoolean bEditAllowed = FALSE, bExists = FALSE;
  std::string State;
  if (!!spNode && SUCCEEDED(spNode->GetKdnInfoAttr("KdnIsEditAllowed", &bEditAllowed, FALSE, &bExists)) && bExists)
    State = bEditAllowed ? "; editing allowed" : "; read-only";
  CATError::CATCleanLastError();
  return Succeeded(Name + (bCheckOut ? " checked out" : " checked in") + State);
}

// The user's change of a drawing parameter and the save to PDM that follows:
// the object's drawing, opened from the exchange folder unless it is open
// already, gets the value; then the drawing's file data go to PDM
// ("updatePdmFileData"), which take the drawing's changed parameters with
// them, and the answer joins the session's graph.
KDNHostOutcome KDNHostSession::Drawing(const KDNHostScriptLine& iLine) {
  KDN_DEBUG_SCOPE("KDNHostSession::Drawing");
  KDNIPdmObjNode_var spObject;
  std::string Problem;
  HRESULT hr = FindObject(iLine.arguments[0], &spObject, &Problem);
  if (FAILED(hr)) return Problem.empty() ? Failed(hr) : Failed(Problem);
  const KDNIPdmNode_var spNode(spObject);
  CATUnicodeString usClass;
  unsigned char bIsDrawing = FALSE;
  hr = spNode->GetClassName(&usClass);
  if (SUCCEEDED(hr)) hr = KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, usClass, &bIsDrawing);
  if (FAILED(hr)) return Failed(hr);
  if (!bIsDrawing) return Failed(ObjectName(CATBaseUnknown_var(spObject)) + " is no drawing");
  CATUnicodeString usPath;
  hr = KDNFileUtil::GetCatiaFileExMapPath(spNode, &usPath);
  if (FAILED(hr)) return Failed(hr);
  CATDocument* pDrawing = nullptr;
  hr = CATDocumentServices::Open(usPath, pDrawing);
  if (FAILED(hr) || !pDrawing) return Failed(OpenFailureText(usPath, FAILED(hr) ? hr : E_FAIL));
  CATListValCATUnicodeString Names, Values;
  Names.Append(iLine.arguments[1].c_str());
  Values.Append(iLine.arguments[2].c_str());
  hr = KDNDrawingUtil::SetParameterToDrawing(pDrawing, Names, Values, KDN_DRW_ATTR_MODIF_ALL, nullptr, TRUE);
  if (FAILED(hr)) return Failed(hr);

  KDNICommunicationServices_var spComm;
  hr = Comm(&spComm);
  CATListValCATBaseUnknown_var FileNodes, Products, AdditionalNodes;
  FileNodes.Append(CATBaseUnknown_var(spObject));
  CATListValKDNCatiaLinkInfo FileLinks, ProductLinks;
  CATListValCATUnicodeString CatalogPartIds, CatalogCadIds;
  KDNIPdmUpdCtx_var spNoContext;
  CATIDOMDocument_var spResponse;
  if (SUCCEEDED(hr))
    hr = spComm->UpdatePdmFileData(FileNodes, FileLinks, Products, ProductLinks, CATUnicodeString(), &spResponse,
                                   CATUnicodeString(), &AdditionalNodes, CatalogPartIds, CatalogCadIds, nullptr,
                                   &spNoContext);
  if (SUCCEEDED(hr) && !!spResponse) hr = MergeResponse(spResponse, nullptr, nullptr);
  if (FAILED(hr)) return Failed(hr);
  // What PDM now holds for the parameter, on the node the answer left in
  // the graph under the object's key.
  KDNIPdmObjNode_var spUpdated;
  KDNIPdmNode_var spHeld = spNode;
  if (SUCCEEDED(FindObject(Text(spNode->GetPdmKey()), &spUpdated, &Problem))) spHeld = spUpdated;
  CATListValCATUnicodeString PdmNames, PdmValues;
  std::string Held = "nothing";
  if (SUCCEEDED(KDNInfoUtil::GetDrawingAttrsFromPdm(spHeld, &PdmNames, &PdmValues))) {
    const int iAt = PdmNames.Locate(Names[1]);
    if (iAt > 0 && iAt <= PdmValues.Size()) Held = KDNHostScript::Quote(Text(PdmValues[iAt]));
  }
  CATError::CATCleanLastError();
  return Succeeded(ObjectName(CATBaseUnknown_var(spObject)) + ": " + iLine.arguments[1] + " set to " +
                   KDNHostScript::Quote(iLine.arguments[2]) + " and sent to PDM, which holds " + Held);
}

// The logout command without its confirmation: the logout request (a refusal
// only noted), then the session ended as the logout command ends it.
KDNHostOutcome KDNHostSession::Logout() {
  KDN_DEBUG_SCOPE("KDNHostSession::Logout");
  if (!KDNGlobVarsUtil::GetLoginOk()) return Failed("not logged in");
  KDNICommunicationServices_var spComm;
  HRESULT hr = Comm(&spComm);
  if (SUCCEEDED(hr)) hr = spComm->Logout(FALSE, NULL);
  const std::string Refusal = FAILED(hr) ? FailureText(hr) : std::string();
  CATError::CATCleanLastError();
  KDNLogoutCmd::DeleteSessionData();
  CATError::CATCleanLastError();
  if (!Refusal.empty()) return Succeeded("logged out (the server did not confirm: " + Refusal + ")");
  return Succeeded("logged out");
}
