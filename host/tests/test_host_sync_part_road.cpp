// Part synchronisation on the update road through the host against the
// peer on its BOM store, as a user runs it: the robot's bill of materials
// loaded from the query dialog, its parts and documents checked out, a
// property changed in the product tree, "update PDM" picked from the update
// dialog: the run sends one synchronisation request per part that needs it
// before the upload.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "KDNHostSyncPartRoadSupport.h"
#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

using kdn_host_test::HostSyncPartRoad;

// The washer, a part without CAD document, gets its new document's file in
// PDM: the update dialog's Update starts the synchronisation, the server
// asks for the file's attributes, the user answers them in the create
// dialog (a value with "&" and "<"), the run resumes with one request
// carrying the answer escaped once, the server relates the new file, the
// update command starts again and uploads; the product tree links the
// washer to its new file and nothing is left live.
TEST_F(HostSyncPartRoad, AServerDialogIsAnsweredAndTheRunResumesToTheUpload) {
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(RobotCheckedOut(
      {"edit product Robot.CATProduct Arm.1 Nomenclature \"Arm & <lever>\"", "header KDNGenWksUpdatePdmCmdHdr",
       "dialog KDNUpdateParamsDialog press UpdateButton", "dump dialog KDNCreateClassAttrsDialog",
       "dialog KDNCreateClassAttrsDialog set name#2 \"Washer & <1>\"", "dialog KDNCreateClassAttrsDialog press OK",
       "dump journal SynchronizePart", "dump product", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_TRUE(LinesStartingWith(Run.output, {"  box "}).empty()) << Run.output;
  // The server's dialog waits for the user: nothing is uploaded before the
  // answer; the answer's request, then the upload.
  EXPECT_EQ(m_Store.RunsAfter("no mark"),
            (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation", "soap Query", "soap MultiExpand",
                                      "soap GetFilteredModelsForPartSet", "file download", "soap CheckOut",
                                      "soap MultiExpand", "soap CheckOut", "soap CheckOut", "soap SynchronizePart",
                                      "file upload", "soap UpdatePdmFileData"}))
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dialog KDNCreateClassAttrsDialog press OK"),
            (std::vector<std::string>{"> dialog KDNCreateClassAttrsDialog press OK", "  notification modify of name",
                                      "  notification focus-out of name", "  command started: KDNUpdatePdmCmd",
                                      "  command ended: KDNUpdatePdmCmd", "  dialog destroyed: KDNCreateClassAttrsDialog",
                                      "  dialog built: KDNInfoListDialog", "  dialog destroyed: KDNInfoListDialog",
                                      "= ok: OK pressed in \"Create a PDM item\": WASHER-122 checked out, 1 document created in PDM, "
                                      "1 document updated in PDM"}))
      << Run.output;
  std::string Journal;
  for (const std::string& Line : ActionOf(Run.output, "dump journal SynchronizePart")) Journal += Line + "\n";
  EXPECT_NE(Journal.find("<partNumber>WASHER-122</partNumber>"), std::string::npos) << Journal;
  EXPECT_NE(Journal.find("Washer &amp; &lt;1&gt;"), std::string::npos) << Journal;
  EXPECT_EQ(Journal.find("&amp;amp;"), std::string::npos) << Journal;
  EXPECT_NE(Journal.find("<transactionStatus>SUCCEEDED"), std::string::npos) << Journal;
  const std::vector<std::string> Washer =
      LinesStartingWith(Run.output, {"      Washer.1 -> WASHER-122 (WASHER-122.CATPart)"});
  ASSERT_EQ(Washer.size(), 1u) << Run.output;
  EXPECT_NE(Washer[0].find(" rel=BOM-B123 file=N-"), std::string::npos) << Washer[0];
  // Nothing live; the reader of the synchronisation context leaves its
  // "none" on the empty stack, as it does by design: the stack at rest.
  EXPECT_EQ(ActionOf(Run.output, "dump state"), kdn_host_test::CleanStateDump(true)) << Run.output;
}


// The arm's document is written, but its part is not checked out: the file
// data after the upload send the arm's file and leave out the arm's BOM
// relations, which the user may not change (the server refuses a relation
// whose parent is not checked out); the parts the written products stand for
// in the bill of materials (the arm's assembly, the washer's component) go
// with the request as parts, not as their BOM relations; the server takes
// the request, and the update dialog reports no failure.
TEST_F(HostSyncPartRoad, TheFileDataLeaveOutRelationsTheUserMayNotChange) {
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(RobotCheckedOut(
      {"edit product Robot.CATProduct Arm.1 Nomenclature \"Arm & <lever>\"", "header KDNGenWksUpdatePdmCmdHdr",
       "dialog KDNUpdateParamsDialog press UpdateButton",
       "dialog KDNCreateClassAttrsDialog set name#2 \"Washer & <1>\"", "dialog KDNCreateClassAttrsDialog press OK",
       "dump journal UpdatePdmFileData", "dump dialog KDNUpdateParamsDialog", "dump state"}));
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  std::string Request, Answer;
  for (const std::string& Line : ActionOf(Run.output, "dump journal UpdatePdmFileData")) {
    if (Line.rfind("      <function name=\"updatePdmFileData\"", 0) == 0) Request = Line;
    if (Line.rfind("      <response><function name=\"updatePdmFileData\"", 0) == 0) Answer = Line;
  }
  ASSERT_FALSE(Request.empty()) << Run.output;
  EXPECT_NE(Request.find("<a name=\"id\">BOM-C110</a>"), std::string::npos) << Request;
  for (const char* pcPart : {"<o><a name=\"itemtype\">Assembly</a><a name=\"id\">BOM-A110</a>",
                             "<o><a name=\"itemtype\">Component</a><a name=\"id\">BOM-K122</a>"})
    EXPECT_NE(Request.find(pcPart), std::string::npos) << pcPart << "\n" << Request;
  // No relation to be written: the only relations are those a part lists
  // among its own.
  const std::string Written = std::regex_replace(Request, std::regex("<rightRelations>.*?</rightRelations>"), "");
  EXPECT_EQ(Written.find("<r>"), std::string::npos) << Request;
  EXPECT_NE(Answer.find("<transactionStatus>SUCCEEDED</transactionStatus>"), std::string::npos) << Answer;
  const std::string Text = kdn_host_test::Joined(ActionOf(Run.output, "dump dialog KDNUpdateParamsDialog"));
  EXPECT_EQ(Text.find("Error from the PDM server"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("The action failed."), std::string::npos) << Text;
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

}  // namespace
