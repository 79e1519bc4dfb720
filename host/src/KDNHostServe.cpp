// The host serving its session on the backbone bus until told to stop.

#include "KDNHostServe.h"

#include <chrono>
#include <csignal>
#include <ostream>
#include <string>

#include "CATApplication.h"
#include "CATBackbone.h"
#include "CATICommMsg.h"
#include "CATMetaClass.h"
#include "KDNHostScript.h"
#include "KDNIBackboneDataRequest.h"
#include "KDNIBackboneUtil.h"

namespace {

volatile std::sig_atomic_t s_bStopServing = 0;

void ServeOnStop(int) { s_bStopServing = 1; }

bool ServeReceiverRuns() {
  KDNIBackboneUtil* pUtil = nullptr;
  if (FAILED(CATInstantiateComponent("KDNBackboneUtil", IID_KDNIBackboneUtil, (void**)&pUtil)) || !pUtil)
    return false;
  const bool bRuns = !pUtil->IsReceiverMissing();
  pUtil->Release();
  return bRuns;
}

// The two texts of a message of the program's backbone message class.
std::string ServeText(CATICommMsg* pMessage, bool bAdditional) {
  KDNIBackboneDataRequest_var spData(pMessage);
  CATUnicodeString usText;
  if (!!spData) (void)(bAdditional ? spData->GetAdditionalData(&usText) : spData->GetData(&usText));
  return usText.ConvertToStdString();
}

// One line per request the session was handed since the last call: its
// command, the file it names (by its name alone) and what the session
// answered ("KDNToCatiaCmd finished", "... failed: REASON"). The bus's own
// checks of the receiver are not printed.
void ServePrintRequests(std::ostream& out) {
  for (const CATBackboneDelivery& Delivery : CATBackboneTakeDeliveries()) {
    const std::string Command = ServeText(Delivery.pRequest, false);
    std::string File = ServeText(Delivery.pRequest, true);
    const std::string Answer = Delivery.pAnswer ? ServeText(Delivery.pAnswer, false) : std::string();
    if (Delivery.pRequest) Delivery.pRequest->Release();
    if (Delivery.pAnswer) Delivery.pAnswer->Release();
    if (Command == "KDNReceiverCheck") continue;
    const size_t iSlash = File.find_last_of('/');
    if (iSlash != std::string::npos) File.erase(0, iSlash + 1);
    out << "  request " << KDNHostScript::Quote(Command) << (File.empty() ? "" : " with " + File) << ": "
        << (Answer.empty() ? std::string("no answer") : Answer) << "\n";
  }
}

}  // namespace

KDNHostOutcome KDNHostServe::Run(const KDNHostScriptLine& iLine, std::ostream& out,
                                 const std::function<void(std::ostream&)>& iSettle) {
  if (!ServeReceiverRuns())
    return KDNHostOutcome{false,
                          "The session cannot be reached from outside: no backbone bus is set up for it "
                          "(KDN_BACKBONE_BUS)."};
  const int iSeconds = iLine.arguments.empty() ? 600 : std::stoi(iLine.arguments[0]);
  s_bStopServing = 0;
  struct sigaction Action = {}, OldTerm = {}, OldInt = {};
  Action.sa_handler = &ServeOnStop;
  sigemptyset(&Action.sa_mask);
  sigaction(SIGTERM, &Action, &OldTerm);
  sigaction(SIGINT, &Action, &OldInt);
  // The bus keeps the requests it hands the session while it serves.
  CATBackboneWatchDeliveries(true);
  out << "  serving: programs outside the session can hand it commands now\n" << std::flush;
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(iSeconds);
  bool bTimedOut = false;
  while (!s_bStopServing) {
    const long long iLeft =
        std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now()).count();
    if (iLeft <= 0) {
      bTimedOut = true;
      break;
    }
    CATApplication::MainApplication()->RunFor(iLeft < 50 ? iLeft : 50);
    iSettle(out);
    ServePrintRequests(out);
    out << std::flush;
  }
  sigaction(SIGTERM, &OldTerm, nullptr);
  sigaction(SIGINT, &OldInt, nullptr);
  ServePrintRequests(out);
  CATBackboneWatchDeliveries(false);
  return KDNHostOutcome{true, bTimedOut ? "served the session until the time was up"
                                        : "served the session until told to stop"};
}
