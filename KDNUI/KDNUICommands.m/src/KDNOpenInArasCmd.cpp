// The open-in-web-client command: the address of one PDM object in the PDM
// server's web client, opened by the browser program.

#include "KDNOpenInArasCmd.h"

#include <cctype>
#include <chrono>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "CATCommandCreation.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "CATProcess.h"
#include "KDNCmdCreationArgs.h"
#include "KDNCommandNotices.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNEnvVarUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNStringUtil.h"
#include "KDNSystemUtil.h"
#include "KDNVisUtil.h"
#include "KDNWindowManagementUtil.h"

// The query dialog hands its objects; the model workbenches' header a byte
// of value 1 (use the active node); the context entries nothing.
CATCommand* fctCreateKDNOpenInArasCmd(void* pArgument) {
  // This test has to come first: whatever it does not recognise is read below as a single byte.
  if (const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument))
    return new (std::nothrow) KDNOpenInArasCmd(pArgs->PdmNodes);
  // The empty list makes Execute gather its candidates itself, from the active node or the
  // selection.
  KDNOpenInArasCmd* pCommand = new (std::nothrow) KDNOpenInArasCmd(CATListValCATBaseUnknown_var());
  // A null argument must not be dereferenced; it leaves the flag at its initial value.
  if (pCommand && pArgument) pCommand->SetUseActiveNode(*static_cast<const unsigned char*>(pArgument) != 0);
  return pCommand;
}
CATImplementCommandCreation(KDNOpenInArasCmd);

KDNOpenInArasCmd::KDNOpenInArasCmd(const CATListValCATBaseUnknown_var& PdmNodes)
    : KDNCmd("KDNOpenInArasCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNOpenInArasCmd::KDNOpenInArasCmd");
  m_PdmNodeList.Append(PdmNodes);
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNOpenInArasCmd::~KDNOpenInArasCmd() { m_PdmNodeList.RemoveAll(); }

namespace {

// The text's UTF-8 bytes percent-encoded, all but the unreserved characters
// of an address.
std::string OiaPercentEncoded(const std::string& iText) {
  // Works byte by byte, so a character of several bytes gives several escapes: a space becomes
  // "%20", a slash "%2F", and "ä" with the bytes C3 A4 becomes "%C3%A4".
  static const char* const Hex = "0123456789ABCDEF";
  std::string Encoded;
  for (const char c : iText) {
    // Plain char may be signed. Without the cast a byte such as C3 would be negative, and the
    // shift below would index outside the digit table.
    const unsigned char b = static_cast<unsigned char>(c);
    // Explicit ranges keep the result independent of the locale, which isalnum would not.
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
        b == '_' || b == '~') {
      Encoded += c;
    } else {
      Encoded += '%';
      Encoded += Hex[b >> 4];
      Encoded += Hex[b & 0xF];
    }
  }
  return Encoded;
}

bool OiaStartsWithNoCase(const std::string& iText, const char* pcPrefix) {
  const std::string Prefix(pcPrefix);
  if (iText.size() < Prefix.size()) return false;
  for (size_t i = 0; i < Prefix.size(); i++)
    if (std::tolower(static_cast<unsigned char>(iText[i])) != Prefix[i]) return false;
  return true;
}

// The environment variable's value; an undefined one is empty and not
// reported.
CATUnicodeString OiaEnvVar(const char* pcName) {
  CATUnicodeString usValue;
  const HRESULT hr = KDNEnvVarUtil::GetEnvVarValue(pcName, &usValue);
  if (FAILED(hr)) {
    // The error is dropped here so that a variable the user need not set does not surface later as
    // the last error.
    KDNErrorUtil::ForgetError(hr);
    usValue = "";
  }
  return usValue;
}

// Appends the part object when set, else the file object when set.
void OiaAppendPartElseFile(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart, const KDNIPdmObjNode_var& spIPdmObjNodeOnFile,
                           CATListValCATBaseUnknown_var* pCandidates) {
  // Adds one entry at most, so a part and its file count as a single candidate when Execute checks
  // for multiple selection. With neither set the list stays as it is.
  if (!!spIPdmObjNodeOnPart)
    pCandidates->Append(spIPdmObjNodeOnPart);
  else if (!!spIPdmObjNodeOnFile)
    pCandidates->Append(spIPdmObjNodeOnFile);
}

// The address handed to the browser program, started with an argument
// vector; S_OK when it started. A failure leaves the reason as last error
// when there is one.
HRESULT OiaStartBrowser(const CATUnicodeString& usAddress) {
  KDN_DEBUG_SCOPE("KDNOpenInArasCmd::StartBrowser");
  const CATUnicodeString usBrowser = OiaEnvVar("KDN_WEBBROWSER");
  const CATUnicodeString usOptions = OiaEnvVar("KDN_WEBBROWSER_OPTIONS");
  std::vector<std::string> Arguments;
  // The variable is taken whole as the program, so a path with spaces remains one argument;
  // switches belong in the options variable, which is split. Without a browser set, xdg-open picks
  // the desktop's default one.
  Arguments.push_back(usBrowser.GetLengthInChar() > 0 ? usBrowser.ConvertToStdString() : std::string("xdg-open"));
  // The address comes before the options: a program "firefox" with the option "--private-window"
  // is started as firefox, address, --private-window.
  Arguments.push_back(usAddress.ConvertToStdString());
  if (usOptions.GetLengthInChar() > 0)
    for (const std::string& Option : CATProcess::SplitCommandLine(usOptions.ConvertToStdString()))
      Arguments.push_back(Option);
  std::string CommandLine;
  // SystemCall takes one string, so the vector is joined first; if that fails nothing is started
  // and the caller gets a failure.
  if (FAILED(CATProcess::JoinCommandLine(Arguments, CommandLine))) {
    KDN_TRACE("the browser program '", Arguments[0].c_str(), "' cannot be started");
    KDN_RETURN_FAIL;
  }
  unsigned long ulExitCode = 0;
  // The exit code is received but not evaluated; the HRESULT alone tells the caller whether the
  // start worked.
  return KDNSystemUtil::SystemCall(CommandLine.c_str(), &ulExitCode, TRUE, "OpenInAras", FALSE, CommandLine.c_str());
}

}  // namespace

// Joins the base, a slash, the client URI and the start item. Type "CAD File" with key "A1" ends
// the address in "?StartItem=CAD%20File:A1". On a refusal pusReason holds the text for the user
// and pusAddress is left unchanged.
HRESULT KDNOpenInArasCmd::BuildWebClientAddress(const CATUnicodeString& usBaseAddress,
                                                const CATUnicodeString& usClientUri,
                                                const CATUnicodeString& usItemType, const CATUnicodeString& usKey,
                                                CATUnicodeString* pusAddress, CATUnicodeString* pusReason) {
  KDN_DEBUG_SCOPE("KDNOpenInArasCmd::BuildWebClientAddress");
  KDN_CHECK_ASSERT(pusAddress != NULL);
  KDN_CHECK_ASSERT(pusReason != NULL);
  const std::string Base = usBaseAddress.ConvertToStdString();
  // The base may come from an environment variable and hold anything, so other schemes and plain
  // paths are refused before the browser sees them. As the base begins the address, the address
  // cannot be taken for a command line option either.
  if (!OiaStartsWithNoCase(Base, "http://") && !OiaStartsWithNoCase(Base, "https://")) {
    *pusReason = CATMsgCatalog::BuildMessage("KDNUserMessages", "KDNOpenInArasCmd.NoWebAddress", nullptr, 0,
                                             "KDNOpenInArasCmd.NoWebAddress");
    return E_INVALIDARG;
  }
  if (usItemType.GetLengthInChar() == 0) {
    *pusReason = CATMsgCatalog::BuildMessage("KDNUserMessages", "KDNOpenInArasCmd.NoItemType", nullptr, 0,
                                             "KDNOpenInArasCmd.NoItemType");
    return E_INVALIDARG;
  }
  // The slash is added in every case, so the base is expected without one at its end. An empty
  // client URI puts the query directly behind that slash.
  std::string Address = Base + "/";
  if (usClientUri.GetLengthInChar() > 0) Address += usClientUri.ConvertToStdString();
  // Type and key are encoded separately and the colon is added between them in plain form. A colon
  // inside either becomes "%3A" and cannot be mistaken for the separator.
  Address += "?StartItem=" + OiaPercentEncoded(usItemType.ConvertToStdString()) + ":" +
             OiaPercentEncoded(usKey.ConvertToStdString());
  *pusAddress = Address.c_str();
  KDN_RETURN_OK;
}

// Tries the sources in a fixed order: the active node if requested, then the nodes given to the
// constructor, then the selection, and the root product when nothing is selected. S_OK with an
// empty list is a normal result, which Execute turns into a warning.
HRESULT KDNOpenInArasCmd::CollectCandidates() {
  KDN_DEBUG_SCOPE("KDNOpenInArasCmd::CollectCandidates");
  if (m_bUseActiveNode) {
    KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
    const HRESULT hr = KDNVisUtil::GetPdmNodesOnActiveNode(&spIPdmObjNodeOnPart, &spIPdmObjNodeOnFile, nullptr,
                                                           KDNIPdmUpdCtx_var());
    // A window without PDM nodes has no candidate: the user is told so.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_OK;
    }
    OiaAppendPartElseFile(spIPdmObjNodeOnPart, spIPdmObjNodeOnFile, &m_PdmNodeList);
    KDN_RETURN_OK;
  }
  // Nodes handed over at creation win over whatever is selected in the window by now.
  if (m_PdmNodeList.Size() > 0) KDN_RETURN_OK;
  CATListValKDNSelectedNodeInfo SelectedNodes;
  const HRESULT hrSelection = KDNVisUtil::GetSelectedNodes(&SelectedNodes, FALSE, KDNIPdmUpdCtx_var());
  if (FAILED(hrSelection)) {
    KDN_TRACE("the selection cannot be read");
    // An unreadable selection is treated like one without PDM nodes, so the user gets the warning
    // and not an error.
    KDNErrorUtil::ForgetError(hrSelection);
    KDN_RETURN_OK;
  }
  if (SelectedNodes.Size() == 0) {
    // Nothing selected: the window's root product stands in.
    CATFrmWindow* pFrmWindow = nullptr;
    // A missing window or editor is an error, whereas an editor without a root product, further
    // down, only means that there is no candidate.
    KDN_CHECK_HR(KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow), "KDNDocUtil::GetCurrentFrmWindowPtr");
    KDN_CHECK_ASSERT(pFrmWindow != NULL);
    CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
    KDN_CHECK_ASSERT(pFrmEditor != NULL);
    CATIProduct_var spIProductOnRoot;
    const HRESULT hrRoot = KDNDocUtil::GetRootProductFromEditor(pFrmEditor, &spIProductOnRoot);
    if (FAILED(hrRoot)) {
      KDNErrorUtil::ForgetError(hrRoot);
      KDN_RETURN_OK;
    }
    const KDNILinkToKdn_var spILinkToKdn(spIProductOnRoot);
    KDN_CHECK_VAR(spILinkToKdn);
    CATBoolean bExist = FALSE;
    KDNIPdmRelNode_var spIPdmRelNode;
    KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
    KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNode, &spIPdmObjNodeOnPart,
                                                          &spIPdmObjNodeOnFile),
                 "spILinkToKdn->CorrespondingPdmNodesExist");
    // bExist is not consulted: the nodes decide for themselves, since unset ones add nothing.
    OiaAppendPartElseFile(spIPdmObjNodeOnPart, spIPdmObjNodeOnFile, &m_PdmNodeList);
    KDN_RETURN_OK;
  }
  // These lists count from 1. An entry selected in neither kind of window is passed over.
  for (int i = 1; i <= SelectedNodes.Size(); i++) {
    unsigned char bInKdnWindow = FALSE;
    KDNIPdmNode_var spIPdmNode;
    KDN_CHECK_HR(SelectedNodes[i].WasSelectedInKdnWindow(&bInKdnWindow, &spIPdmNode, nullptr),
                 "SelectedNodes[i].WasSelectedInKdnWindow");
    if (bInKdnWindow) {
      // A relation cannot be opened in the web client.
      const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
      // A relation in the selection does not support the object interface, so it ends the whole
      // collection with an error instead of being skipped.
      KDN_CHECK_VAR(spIPdmObjNode);
      m_PdmNodeList.Append(spIPdmObjNode);
      continue;
    }
    unsigned char bInCatiaWindow = FALSE;
    KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
    KDN_CHECK_HR(SelectedNodes[i].WasSelectedInCatiaWindow(&bInCatiaWindow, nullptr, nullptr, &spIPdmObjNodeOnPart,
                                                           &spIPdmObjNodeOnFile),
                 "SelectedNodes[i].WasSelectedInCatiaWindow");
    if (bInCatiaWindow) OiaAppendPartElseFile(spIPdmObjNodeOnPart, spIPdmObjNodeOnFile, &m_PdmNodeList);
  }
  KDN_RETURN_OK;
}

// Paths that return OK request the command's destruction themselves beforehand; a new early exit
// has to do the same, or the command would stay active.
HRESULT KDNOpenInArasCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNOpenInArasCmd::Execute");
  KDN_CHECK_HR(CollectCandidates(), "CollectCandidates");
  if (m_PdmNodeList.Size() == 0) {
    KDNCommandNotices::Show(KDNMessageUtil::NoNodeLoadedFromPdmSelected(KDN_MESSAGE_TYPE_WARNING));
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  // The web client is opened for one object only, so several candidates end the command with a
  // notice instead of opening the first.
  if (m_PdmNodeList.Size() > 1) {
    KDNCommandNotices::Show(KDNMessageUtil::NoMultiSelectInformation());
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  const KDNIPdmObjNode_var spIPdmObjNode(m_PdmNodeList[1]);
  KDN_CHECK_VAR(spIPdmObjNode);

  // The item type: the first piece of the class value between "/".
  CATUnicodeString usClassValue;
  // For example, "CAD/Mechanical" gives the pieces "CAD" and "Mechanical", and the item type is
  // "CAD". An empty class value, or an empty first piece, ends the command with an error.
  KDN_CHECK_HR(spIPdmObjNode->GetClassAttr(&usClassValue, NULL), "spIPdmObjNode->GetClassAttr");
  CATListValCATUnicodeString ClassPieces;
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(usClassValue, "/", &ClassPieces, '/', '/'),
               "KDNStringUtil::ConvertStringToList");
  KDN_CHECK_ASSERT(ClassPieces.Size() > 0);
  const CATUnicodeString usItemType = ClassPieces[1];
  KDN_CHECK_ASSERT(usItemType != "");
  const CATUnicodeString usKey = spIPdmObjNode->GetPdmKey();

  // The variable overrides the server address from the schema, which is asked for only when the
  // variable is undefined or empty.
  CATUnicodeString usBase = OiaEnvVar("KDN_ARAS_CLIENT_TARGET_URL");
  if (usBase.GetLengthInChar() == 0)
    KDN_CHECK_HR(KDNSchemaUtil::GetSoapTargetUrl(&usBase), "KDNSchemaUtil::GetSoapTargetUrl");
  const CATUnicodeString usClientUri = KDNPdmSessionUtil::GetOpenInArasClientUriString();
  CATUnicodeString usAddress, usReason;
  // The reason is set into the "not opened" message as its parameter. The command then returns OK,
  // as the refusal has already been listed for the user.
  if (FAILED(BuildWebClientAddress(usBase, usClientUri, usItemType, usKey, &usAddress, &usReason))) {
    KDN_CHECK_HR(KDNCommandNotices::ListError(CATMsgCatalog::BuildMessage("KDNUserMessages", "KDNOpenInArasCmd.NotOpened",
                                                                          &usReason, 1, "KDNOpenInArasCmd.NotOpened")),
                 "KDNCommandNotices::ListError");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  KDN_TRACE("opening '", usAddress, "'");
  const HRESULT hrStart = OiaStartBrowser(usAddress);
  if (FAILED(hrStart)) {
    // The error box carries the system's reason, empty when the start left
    // none.
    CATUnicodeString usSystemText;
    // The error object has to be released after its text is copied. The last error is cleaned only
    // afterwards, because cleaning it first would lose the reason.
    if (CATError* pReason = CATError::CATGetLastError(hrStart)) {
      usSystemText = pReason->GetNLSMessage();
      pReason->Release();
    }
    CATError::CATCleanLastError();
    KDNCommandNotices::Show(KDNMessageUtil::OpenInArasFailed(usSystemText));
  }
  // The web client's window to the front; a client address in the session
  // takes the browser a while to show it.
  if (usClientUri.GetLengthInChar() > 0) {
    // With a client URI the window is raised about 100, 300 and 600 milliseconds after the start,
    // the last time by the call below the block; without one, that call is the only attempt. The
    // waits block this thread, so longer ones would hold up the session.
    for (const int iWait : {100, 200}) {
      std::this_thread::sleep_for(std::chrono::milliseconds(iWait));
      // A failed attempt is only traced, since the window may not exist yet and the next attempt
      // can still succeed.
      KDN_CHECK_HR_TRACE(KDNWindowManagementUtil::SetArasWindowTop(), "KDNWindowManagementUtil::SetArasWindowTop");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  KDN_CHECK_HR_TRACE(KDNWindowManagementUtil::SetArasWindowTop(), "KDNWindowManagementUtil::SetArasWindowTop");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
