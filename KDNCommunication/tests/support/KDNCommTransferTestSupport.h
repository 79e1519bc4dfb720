#ifndef KDNCommTransferTestSupport_h
#define KDNCommTransferTestSupport_h
// Support of the tests of the file-transfer program (downloads and uploads):
// its per-file results, the boxes it makes the component show, its result
// files and the arguments every start of it carries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNCftResultMessage.h"

namespace kdn_comm_test {

// "id|file|result|message" of each result.
std::vector<std::string> CftResultTexts(const CATListValKDNCftResultMessage& iResults);

// The boxes shown since the last look, as "<title>: <text>".
std::vector<std::string> TakeShownBoxTexts();

// The text of a box of the file-transfer program (a key of KDNUserPrompts).
std::string CftPromptText(const char* pcKey);

// A result file of the program under the root element iRoot: one message per
// "id|file|result|message", then iAfterMessages (written as it is).
std::string CftResultFile(const std::string& iRoot, const std::vector<std::string>& iMessages,
                          const std::string& iAfterMessages = "");

// The first sixteen arguments the program receives for the verb ("download",
// "upload") with the fixture's login data and the session both transfer
// fixtures store: the program, the verb, the exchange folder, the list file,
// user, password, login data, server, debug flag, file class, design tables,
// thumbnail types, CATIA level, "CATIA", asynchronous flag, nodes per request.
std::vector<std::string> CftLeadingArguments(const std::string& iProgram, const std::string& iVerb,
                                             const std::string& iExchangeFolder);

// Success when the trace shows the two secrets of the command line as "---"
// and holds neither the password nor the login data.
::testing::AssertionResult CftSecretsMaskedIn(const std::string& iTrace);

}  // namespace kdn_comm_test

#endif
