#ifndef KDNHostSyncPartRoadSupport_h
#define KDNHostSyncPartRoadSupport_h
// The set-up of the part-synchronisation roads through the host against the
// peer on its BOM store: the robot loaded from the query dialog, its part,
// the washer and the documents of the robot and the arm checked out; the
// forms the server's create dialog asks for, and the update header.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"

namespace kdn_host_test {

class HostSyncPartRoad : public ::testing::Test {
 protected:
  void SetUp() override { SetUpStore(BomStore::BomFixture()); }
  void SetUpStore(const std::string& iFixture) {
    ASSERT_TRUE(m_Store.SeedBom(iFixture));
    ASSERT_TRUE(m_Store.AddPartClassActions({"CheckOut"}));
    // A new CATIA file of a part is registered through its class's form.
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Part", "<form name=\"Register\"><formAttribute name=\"name\" "
                                                     "widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
    ASSERT_TRUE(m_Store.AddToObjectClass("Component", "<form name=\"Create\"><formAttribute name=\"name\" "
                                                      "widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
    // The update header is offered for a CATIA window of the session.
    ASSERT_TRUE(m_Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
  }
  // Logged in, the robot loaded, its part checked out from its PDM window
  // (the washer's node named iWasherNode there, a script word) and the
  // documents of the robot and the arm from the product tree.
  std::vector<std::string> RobotCheckedOut(const std::vector<std::string>& iThen,
                                           const std::string& iWasherNode = "WASHER-122") const {
    std::vector<std::string> Lines = m_Store.PartFound("Assembly", "ROBOT-100");
    const std::string W = "\"ROBOT-100 (logged in as demo, database: DemoDB)\"";
    Lines.insert(
        Lines.end(),
        {BomStore::LoadFromResultList("Assembly"),
         "dialog KDNQueryDialog row \"OuterResultFrame/Assembly/AttributeList\" 0",
         "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "contextmenu pdm " + W + " ROBOT-100 \"Check out\"",
         "contextmenu pdm " + W + " ROBOT-100 \"Expand all levels/Components\"",
         "contextmenu pdm " + W + " ROBOT-100 \"Components (Part BOM)\" BASE-120 \"Components (Part BOM)\" " +
             iWasherNode + " \"Check out\"",
         "select product Robot.CATProduct .", "select more product Robot.CATProduct Arm.1",
         "select more product Robot.CATProduct Arm.1/Link.1", "header KDNGenWksClaimCmdHdr",
         "window Robot.CATProduct activate"});
    Lines.insert(Lines.end(), iThen.begin(), iThen.end());
    return Lines;
  }
  BomStore m_Store;
};

// The script lines of the arm's road on the BOM store: logged in, the robot
// loaded and shown in a new PDM window, its bill of materials expanded
// there, the arm's part checked out from it and the arm's document from the
// product tree, the robot's window current; then the lines.
inline std::vector<std::string> ArmCheckedOut(const BomStore& iStore, const std::vector<std::string>& iThen) {
  const std::string W = "\"ROBOT-100 (logged in as demo, database: DemoDB)\"";
  std::vector<std::string> Lines = iStore.PartFound("Assembly", "ROBOT-100");
  Lines.insert(Lines.end(), {BomStore::LoadFromResultList("Assembly"),
                             "dialog KDNQueryDialog row \"OuterResultFrame/Assembly/AttributeList\" 0",
                             "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
                             "contextmenu pdm " + W + " ROBOT-100 \"Expand all levels/Components\"",
                             "contextmenu pdm " + W + " ROBOT-100 \"Components (Part BOM)\" ARM-110 \"Check out\"",
                             "select product Robot.CATProduct Arm.1", "header KDNGenWksClaimCmdHdr",
                             "window Robot.CATProduct activate"});
  Lines.insert(Lines.end(), iThen.begin(), iThen.end());
  return Lines;
}

// The request and answer texts of the "synchronizePart" runs that the iNth
// "dump journal SynchronizePart" printed, in order: the lines that hold the
// function element.
struct SyncPartJournal {
  std::vector<std::string> requests, answers;
  std::string text;

  SyncPartJournal(const std::string& iOutput, int iNth = 1) {
    for (const std::string& Line : ActionOf(iOutput, "dump journal SynchronizePart", iNth)) {
      text += Line + "\n";
      if (Line.rfind("      <function name=\"synchronizePart\"", 0) == 0) requests.push_back(Line);
      if (Line.rfind("      <response><function name=\"synchronizePart\"", 0) == 0) answers.push_back(Line);
    }
  }
  // The "transactionStatus" of each answer.
  std::vector<std::string> Statuses() const {
    std::vector<std::string> Result;
    for (const std::string& Answer : answers) {
      const size_t iStart = Answer.find("<transactionStatus>");
      const size_t iEnd = Answer.find("</transactionStatus>");
      Result.push_back(iStart == std::string::npos || iEnd == std::string::npos
                           ? std::string()
                           : Answer.substr(iStart + 19, iEnd - iStart - 19));
    }
    return Result;
  }
};

}  // namespace kdn_host_test

#endif
