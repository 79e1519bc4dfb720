// The communication component: its late type, its extension's state, the
// table of request functions and the guard of its operations.

#include <new>
#include <string>

#include "CATError.h"
#include "KDNComm.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNECreateInstanceOnComm.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"

// Ties the interfaces to the late type KDNComm, so a caller creates the type and queries it for
// the interface it needs. The data extension holds state that outlives a single call: the debug
// flag and trace level, and the action of a failed start with its error. That failure is stored
// under its action and found again only by the same action, until another replaces it or it is
// forgotten.
CATImplementClass(KDNComm, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(KDNECommunicationServicesOnComm, DataExtension, CATBaseUnknown, KDNComm);
CATImplementBOA(KDNICommunicationServices, KDNECommunicationServicesOnComm);
CATImplementBOA(KDNICommInternals, KDNECommunicationServicesOnComm);
CATImplementClass(KDNECreateInstanceOnComm, CodeExtension, CATBaseUnknown, KDNComm);
CATImplementBOA(CATICreateInstance, KDNECreateInstanceOnComm);

namespace {

// Actions of the expansion and query family and their request functions, in
// the order they are compared.
struct KDNCommRequestName {
  const char* pcAction;
  const char* pcRequest;
};
// The match is exact, case included: "Query" gives "query", while "CheckOut" has no entry and
// makes the lookup fail.
const KDNCommRequestName kCommRequestNames[] = {
    {"GetPdmSessionInformation", "getKdnSessionInformation"},
    {"Query", "query"},
    {"Count", "count"},
    {"Expand", "expand"},
    {"MultiExpand", "multiExpand"},
    {"ExpandNeighborhood", "expandNeighborhood"},
    {"Execute", "execute"},
    {"CustomExpandByCusMethod", "customExpandByCusMethod"},
};

}  // namespace

// Null texts count as empty, since a std::string must not be built from null. "Op" and "bad" give
// "Op -> exception: bad"; without an error object the result is a plain E_FAIL.
HRESULT KDNCommExceptionFailure(const char* pcOperation, const char* pcWhat) {
  const std::string Text = std::string(pcOperation ? pcOperation : "") + " -> exception: " + (pcWhat ? pcWhat : "");
  KDN_ERROR_TRACE_LINE(Text.c_str());
  CATError* pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, Text.c_str(), __FILE__, __LINE__);
  if (!pError) return E_FAIL;
  return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
}

KDNComm::KDNComm() {}

KDNComm::~KDNComm() {}

KDNECreateInstanceOnComm::KDNECreateInstanceOnComm() {}

KDNECreateInstanceOnComm::~KDNECreateInstanceOnComm() {}

HRESULT KDNECreateInstanceOnComm::CreateInstance(void** oppv) {
  if (!oppv) return E_POINTER;
  // The nothrow form turns exhausted memory into a return code instead of an exception. The new
  // object's first reference passes to the caller.
  KDNComm* pComm = new (std::nothrow) KDNComm();
  if (!pComm) return E_OUTOFMEMORY;
  *oppv = static_cast<CATBaseUnknown*>(pComm);
  return S_OK;
}

KDNECommunicationServicesOnComm::KDNECommunicationServicesOnComm()
    : m_bDebugStatus(FALSE), m_DebugTraceLevel(0), m_pFailedStartError(NULL), m_pLastListedError(NULL) {}

KDNECommunicationServicesOnComm::~KDNECommunicationServicesOnComm() {
  ForgetFailedStart();
  if (m_pLastListedError) m_pLastListedError->Release();
  m_pLastListedError = NULL;
}

HRESULT KDNECommunicationServicesOnComm::GetRequestNameFromAction(const CATUnicodeString& usAction,
                                                                  CATUnicodeString* pusRequestName) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetRequestNameFromAction");
  KDN_CHECK_ASSERT(usAction.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pusRequestName != NULL);
  for (const KDNCommRequestName& Entry : kCommRequestNames) {
    if (usAction == Entry.pcAction) {
      *pusRequestName = Entry.pcRequest;
      KDN_RETURN_OK;
    }
  }
  KDN_TRACE("action '", usAction, "' not supported");
  KDN_RETURN_FAIL;
}

// Either switch is enough, so this can be TRUE while GetDebugState reports FALSE.
CATBoolean KDNECommunicationServicesOnComm::SoapDebugIsOn() const {
  return (m_bDebugStatus || KDNGlobVarsUtil::SoapClientDebug()) ? TRUE : FALSE;
}

void KDNECommunicationServicesOnComm::GetDebugState(CATBoolean* pbDebugStatus, int* piTraceLevel) {
  if (pbDebugStatus) *pbDebugStatus = m_bDebugStatus;
  if (piTraceLevel) *piTraceLevel = m_DebugTraceLevel;
}

void KDNECommunicationServicesOnComm::SetDebugState(CATBoolean bDebugStatus, int iTraceLevel) {
  // Level 2 keeps the flag off but is still stored: (TRUE, 2) leaves FALSE and 2, (TRUE, 1) leaves
  // TRUE and 1.
  m_bDebugStatus = (bDebugStatus && iTraceLevel != 2) ? TRUE : FALSE;
  m_DebugTraceLevel = iTraceLevel;
}

void KDNECommunicationServicesOnComm::ForgetFailedStart() {
  m_usFailedStartAction = CATUnicodeString();
  if (m_pFailedStartError) m_pFailedStartError->Release();
  // Cleared so that a repeated call, such as the destructor's, does not release the error twice.
  m_pFailedStartError = NULL;
}

void KDNECommunicationServicesOnComm::KeepFailedStart(const CATUnicodeString& usAction, CATError* pError) {
  ForgetFailedStart();
  m_usFailedStartAction = usAction;
  // Takes over the caller's reference without AddRef; ForgetFailedStart releases it. The error may
  // be null.
  m_pFailedStartError = pError;
}

bool KDNECommunicationServicesOnComm::FailedStartOf(const CATUnicodeString& usAction, CATError** ppError) const {
  if (ppError) *ppError = NULL;
  // An empty stored action means no failed start is kept, so even an empty usAction finds none.
  if (m_usFailedStartAction.GetLengthInChar() == 0 || m_usFailedStartAction != usAction) return false;
  if (ppError && m_pFailedStartError) {
    // The caller gets a reference of its own to release, and the stored one stays for later
    // queries. True with a null *ppError means the start failed without an error object.
    m_pFailedStartError->AddRef();
    *ppError = m_pFailedStartError;
  }
  return true;
}
