// A custom context action whose form is filled before the server method
// runs, through the host against the peer on its SQLite store: the bike,
// the bell and the frame selected in the PDM window, the products' action
// with a form, the parts' without. One dialog for each product, in
// selection order, filled from its object; after the last one a single call
// of the server method carries the three objects with their dialog texts
// (the bell's empty).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kDlgWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";

class HostCustomActionDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The bike's structure is shown through the PDM tree of its parts.
    ASSERT_TRUE(m_Store.SeedDemoObjectCommands({"CAD Product"}, false,
                                               "<customContextAction name=\"Fill\" dialog=\"FillForm\"/>"
                                               "<form name=\"FillForm\">"
                                               "<formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" "
                                               "mode=\"output\"/>"
                                               "<formAttribute name=\"name\" widgetType=\"SingleLineEditor\" "
                                               "mode=\"update\" required=\"true\"/></form>"));
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Part", "<customContextAction name=\"Fill\" confirm=\"false\"/>"));
  }
  // Logged in, the bike shown in a new PDM window and expanded; the bike,
  // the bell and the frame selected, the action started; then the lines.
  // iBefore: lines ahead of the log-in.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines, bool bBikeOnly = false,
                                const std::vector<std::string>& iBefore = {}) const {
    const std::string W = kDlgWindow;
    std::vector<std::string> Lines = iBefore;
    const std::vector<std::string> Found =
        kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), Found.begin(), Found.end());
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
                               "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
                               "contextmenu pdm " + W + " BIKE-100 \"Expand along a PDM tree/Parts only\"", "select pdm " + W + " BIKE-100"});
    if (!bBikeOnly)
      Lines.insert(Lines.end(), {"select more pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" BELL-140",
                                 "select more pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" FRAME-110"});
    Lines.insert(Lines.end(), {"answer Yes", "contextmenu pdm " + W + " BIKE-100 \"Custom actions/Fill\""});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  std::string Journal() const { return m_Store.Admin({"journal"}).output; }
  std::string StoreDump() const { return m_Store.Admin({"dump"}).output; }

  kdn_host_test::DemoStore m_Store;
};

// The form of a dialog as the dump shows it: its title and the two fields.
std::vector<std::string> FormOf(const std::string& iOutput, int iNth) {
  std::vector<std::string> Lines;
  for (const std::string& Line : ActionOf(iOutput, "dump dialog KDNUpdAttrsDialog", iNth))
    if (Line.find("dialog \"") != std::string::npos || Line.find("editor \"") != std::string::npos)
      Lines.push_back(Line);
  return Lines;
}

// The requests of the journal's CallServerMethod runs, from their function
// element to the end of the request.
std::vector<std::string> ServerMethodRequests(const std::string& iJournal) {
  std::vector<std::string> Requests;
  for (size_t Run = iJournal.find(" soap CallServerMethod#"); Run != std::string::npos;
       Run = iJournal.find(" soap CallServerMethod#", Run + 1)) {
    const size_t At = iJournal.find("<function name=", Run);
    if (At == std::string::npos) break;
    Requests.push_back(iJournal.substr(At, iJournal.find("</request>", At) - At));
  }
  return Requests;
}

// The ids of the objects a request carries, in order, and its dialog texts.
std::vector<std::string> Between(const std::string& iText, const std::string& iOpen, const std::string& iClose) {
  std::vector<std::string> Parts;
  for (size_t At = iText.find(iOpen); At != std::string::npos; At = iText.find(iOpen, At + 1)) {
    const size_t Start = At + iOpen.size();
    Parts.push_back(iText.substr(Start, iText.find(iClose, Start) - Start));
  }
  return Parts;
}

// The bike's dialog, filled from the bike, then the frame's; the bell, whose
// action has no form, gets none. After the frame's OK one call carries the
// three objects in selection order and, after them, the products' dialog
// texts in the same order (the typed value escaped once), as a node-list
// call; the store records the action on all three.
TEST_F(HostCustomActionDialog, OneCallAfterTheLastDialog) {
  const kdn_host_test::ProgramRun R =
      Run({"dump dialog KDNUpdAttrsDialog", "dialog KDNUpdAttrsDialog set name \"Bike <A> & \"\"B\"\"\"",
           "dialog KDNUpdAttrsDialog press OK", "dump dialog KDNUpdAttrsDialog", "dialog KDNUpdAttrsDialog press OK",
           "dump infolist"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(FormOf(R.output, 1),
            (std::vector<std::string>{"  dialog \"KDNUpdAttrsDialog\": \"Fill\"",
                                      "          editor \"item_number\" read-only: \"BIKE-100\"",
                                      "          editor \"name\": \"Bike\""}))
      << R.output;
  EXPECT_EQ(FormOf(R.output, 2),
            (std::vector<std::string>{"  dialog \"KDNUpdAttrsDialog\": \"Fill\"",
                                      "          editor \"item_number\" read-only: \"FRAME-110\"",
                                      "          editor \"name\": \"Frame assembly\""}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dialog KDNUpdAttrsDialog press OK", 1).back(),
            "= ok: OK pressed in \"Fill\" (\"Fill\" opened in its place)")
      << R.output;
  bool bRan = false;
  for (const std::string& Line : ActionOf(R.output, "dump infolist"))
    bRan = bRan || Line.find("The action \"Fill\" ran on 3 nodes (ProcessMultipleNodes false).") != std::string::npos;
  EXPECT_TRUE(bRan) << R.output;

  const std::vector<std::string> Requests = ServerMethodRequests(Journal());
  ASSERT_EQ(Requests.size(), 1u);
  EXPECT_NE(Requests[0].find("information=\"MethodType-NodelistInfo|Fill\" ProcessMultipleNodes=\"false\""),
            std::string::npos)
      << Requests[0];
  EXPECT_EQ(Between(Requests[0], "<o><a name=\"id\">", "<"),
            (std::vector<std::string>{"DEMO-P100", "DEMO-T140", "DEMO-P110"}))
      << Requests[0];
  const std::string BikeText =
      "<d class=\"CAD Product\" form=\"FillForm\" ><a name=\"item_number\">BIKE-100</a>"
      "<a name=\"name\">Bike &lt;A&gt; &amp; &quot;B&quot;</a></d>";
  const std::string FrameText =
      "<d class=\"CAD Product\" form=\"FillForm\" ><a name=\"item_number\">FRAME-110</a>"
      "<a name=\"name\">Frame assembly</a></d>";
  // The texts once, after the objects.
  EXPECT_EQ(Between(Requests[0], "<d class=", "</d>").size(), 2u) << Requests[0];
  EXPECT_EQ(Requests[0].find(BikeText + "</o>"), std::string::npos) << Requests[0];
  EXPECT_NE(Requests[0].find(BikeText + FrameText + "</function>"), std::string::npos) << Requests[0];

  const std::string Dump = StoreDump();
  for (const char* pcKey : {"DEMO-P100", "DEMO-T140", "DEMO-P110"})
    EXPECT_NE(Dump.find(std::string("info ") + pcKey + " KdnLastContextAction = Fill\n"), std::string::npos)
        << pcKey << "\n" << Dump;
}

// When the site's dialogs come from the server, the bike's form is the one
// the server's dialog method answers for a context action: the method is
// told so, and the dialog shows the server's form with its values.
TEST_F(HostCustomActionDialog, TheServersDialogMethodIsAskedForTheContextAction) {
  ASSERT_TRUE(m_Store.UseDynamicDialogMethod(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"callServerMethod\"/>"
      "<dialogs><dialog key=\"Primary\" class=\"CAD Product\"><form name=\"FillForm\">"
      "<formAttribute name=\"name\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"
      "<dlgValues><o><a name=\"name\">Proposed by the server</a></o></dlgValues></dialog></dialogs></response>"));
  const kdn_host_test::ProgramRun R =
      Run({"dump dialog KDNUpdAttrsDialog"}, true, {"set KDN_PDM_PEER_DIR " + m_Store.Root() + "/peer"});
  EXPECT_EQ(FormOf(R.output, 1),
            (std::vector<std::string>{"  dialog \"KDNUpdAttrsDialog\": \"Fill\"",
                                      "          editor \"name\": \"Proposed by the server\""}))
      << R.output;
  const std::vector<std::string> Requests = ServerMethodRequests(Journal());
  ASSERT_EQ(Requests.size(), 1u) << Journal();
  EXPECT_NE(Requests[0].find("Ctx-DynDlg-Server=\"ContextAction\""), std::string::npos) << Requests[0];
}

// A required field left empty keeps the dialog open with a warning and
// stores nothing; cancelling the frame's dialog ends the chain: the server
// method is never called.
TEST_F(HostCustomActionDialog, AnEmptyRequiredFieldOrCancelSendsNothing) {
  const kdn_host_test::ProgramRun R =
      Run({"dialog KDNUpdAttrsDialog set name \"\"", "dialog KDNUpdAttrsDialog press OK",
           "dialog KDNUpdAttrsDialog set name Bike", "dialog KDNUpdAttrsDialog press OK",
           "dump dialog KDNUpdAttrsDialog", "dialog KDNUpdAttrsDialog press Cancel", "dump dialog KDNUpdAttrsDialog"});
  EXPECT_EQ(R.iExitCode, 1) << R.output;
  const std::vector<std::string> Boxes = LinesStartingWith(R.output, {"  box "});
  ASSERT_EQ(Boxes.size(), 2u) << R.output;
  EXPECT_EQ(Boxes[0], "  box question \"Fill\": Do you want to run the action on:") << R.output;
  EXPECT_NE(Boxes[1].find("box warning"), std::string::npos) << Boxes[1];
  // The field by its label's text.
  EXPECT_NE(Boxes[1].find("\"Name\""), std::string::npos) << Boxes[1];
  EXPECT_EQ(FormOf(R.output, 1).back(), "          editor \"name\": \"Frame assembly\"") << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNUpdAttrsDialog", 2).back(),
            "= FAILED: no dialog KDNUpdAttrsDialog is open")
      << R.output;
  EXPECT_TRUE(ServerMethodRequests(Journal()).empty());
  EXPECT_EQ(StoreDump().find("KdnLastContextAction"), std::string::npos);
}

// A failing server method keeps the last dialog open with its values; a
// second OK sends the same single text again for the one object (not the
// text twice, which the request cannot carry).
TEST_F(HostCustomActionDialog, AnOkAfterAFailedServerMethodSendsTheSameText) {
  ASSERT_EQ(m_Store.Admin({"inject", "CallServerMethod", "fault = the method is not available"}).iExitCode, 0);
  const kdn_host_test::ProgramRun R =
      Run({"dialog KDNUpdAttrsDialog set name Tandem", "fails dialog KDNUpdAttrsDialog press OK",
           "dump dialog KDNUpdAttrsDialog", "fails dialog KDNUpdAttrsDialog press OK", "dump dialog KDNUpdAttrsDialog"},
          true);
  EXPECT_EQ(FormOf(R.output, 1).back(), "          editor \"name\": \"Tandem\"") << R.output;
  EXPECT_EQ(FormOf(R.output, 2).back(), "          editor \"name\": \"Tandem\"") << R.output;
  const std::vector<std::string> Requests = ServerMethodRequests(Journal());
  ASSERT_EQ(Requests.size(), 2u) << R.output;
  EXPECT_EQ(Requests[0], Requests[1]);
  EXPECT_EQ(Between(Requests[1], "<o><a name=\"id\">", "<"), std::vector<std::string>{"DEMO-P100"});
  EXPECT_EQ(Between(Requests[1], "<d class=", "</d>").size(), 1u) << "the one dialog's text, once";
  EXPECT_EQ(StoreDump().find("KdnLastContextAction"), std::string::npos);
}

}  // namespace
