// The host's action for progress windows: the cancel button.

#include "KDNHostProgress.h"

#include <ostream>

#include "CATTaskController.h"
#include "KDNHostScript.h"

bool KDNHostProgress::IsProgressLine(const std::string& iVerb) { return iVerb == "progress"; }

std::string KDNHostProgress::CheckLine(const std::vector<std::string>& iArguments) {
  return iArguments.size() == 1 && iArguments[0] == "interrupt" ? "" : "usage: progress interrupt";
}

KDNHostOutcome KDNHostProgress::Run(const KDNHostScriptLine&, std::ostream&) {
  CATTaskController::RequestInterrupt();
  return KDNHostOutcome{true, "the cancel button of the progress window is pressed"};
}
