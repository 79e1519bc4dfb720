// Fuzz target over the readers of the login and session replies: the input
// (after one byte choosing the operation) is what the SOAP client answers,
// and the operation runs whole: the login (its status and session id), the
// session information (the one session object made the session node), the
// database names (status and names appended to a list), a new session
// configuration (its object made the session node before the old one goes,
// and its return text). The SOAP client is a program run inside this process
// in place of a started one; it writes the input as the response of the
// action it is called for.
//
// Nothing may crash, leak or show undefined behaviour, whatever the input.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "KDNCommFuzzSupport.h"
#include "KDNDialogObjContainer.h"
#include "KDNSystemUtil.h"

// The process layer's door for programs run in-process.
class KDNSystemCallTestAccess {
 public:
  static void Install(KDNSystemUtil::InProcessProgram* pProgram) { KDNSystemUtil::SetInProcessProgram(pProgram); }
};

namespace {

// The SOAP client: writes the answer as the response of its action into the
// exchange folder of its command line.
class SessionFuzzClient : public KDNSystemUtil::InProcessProgram {
 public:
  std::string m_Answer;
  unsigned long Run(const std::vector<std::string>& iArguments, const std::atomic<bool>& iEnd) override {
    if (iArguments.size() != 14) return 1;
    kdn_comm_fuzz::WriteFuzzFile(iArguments[7] + "/KDN" + iArguments[1] + "Response.xml", m_Answer.data(),
                                 m_Answer.size());
    return 0;
  }
};

SessionFuzzClient g_SessionClient;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  kdn_comm_fuzz::Initialize("KDNCommSessionFuzz");
  KDNSystemCallTestAccess::Install(&g_SessionClient);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t iSize) {
  if (iSize < 1 || iSize > (1u << 18)) return 0;
  const KDNICommunicationServices_var spComm = kdn_comm_fuzz::Comm();
  if (!spComm) return 0;
  g_SessionClient.m_Answer.assign(reinterpret_cast<const char*>(pData + 1), iSize - 1);
  HRESULT hr = S_OK;
  switch (pData[0] % 4) {
    case 0:
      hr = spComm->Login();
      KDNPdmSessionUtil::SetSessionLoginInformation("fuzz", "secret", "<o><a name=\"Password\">secret</a></o>", "Aras",
                                                    "DB1");
      break;
    case 1:
      hr = spComm->GetPdmSessionInformation();
      break;
    case 2: {
      CATListValCATUnicodeString Names;
      hr = spComm->GetDatabaseNames(&Names);
      break;
    }
    default: {
      KDNDialogObjContainer Config;
      Config.AddStringAttribute("Mode", "fuzz");
      CATIDOMDocument_var spResponse;
      hr = spComm->SetPdmSessionConfig(Config, &spResponse);
      break;
    }
  }
  kdn_comm_fuzz::Forget(hr);
  return 0;
}
