// Duplicate and delete, duplicate and supersede, through the host against
// the peer on its SQLite store: the headers of the model workbench on the
// bike's drawing, the product tree's entries on the bike's saddle (outside
// the BOM part structure) and on the robot's link (in it). Once the update
// has saved the duplicate, the object it was made from is deleted in PDM, or
// superseded by the duplicate; where that cannot be done (the object stands
// in a structure PDM keeps, the session does not let PDM supersede) the user
// is told, and the object stays as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_duplicate_removal {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kRegisterForm =
    "<form name=\"Register\"><formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" mode=\"update\" "
    "required=\"true\"/></form>";

// The store's item and relation lines of the action's output that name one
// of the keys, its lines of the new items (N-...) and the source's
// supersede entry; the dump says the store is consistent.
std::vector<std::string> RemovalLines(const std::string& iOutput, const std::string& iEcho,
                                      const std::vector<std::string>& iKeys) {
  std::vector<std::string> Result;
  const std::vector<std::string> Action = ActionOf(iOutput, iEcho);
  for (const std::string& Line : Action) {
    bool bNamed = Line.rfind("  item N-", 0) == 0 || Line.find(" KdnSupersededByObject = ") != std::string::npos;
    for (const std::string& Key : iKeys)
      bNamed = bNamed || ((Line.rfind("  item ", 0) == 0 || Line.rfind("  relation ", 0) == 0) &&
                          Line.find(" " + Key + " ") != std::string::npos);
    if (bNamed) Result.push_back(Line);
  }
  if (Action.empty() || Action.back().find(", consistent") == std::string::npos) Result.push_back("not consistent");
  return Result;
}

// The boxes the run showed.
std::vector<std::string> RemovalBoxes(const std::string& iOutput) { return LinesStartingWith(iOutput, {"  box "}); }

// The demo store, its drawing and parts offering the three duplicates (and
// the form a new CATIA file is registered with); bSupersede: the session
// lets PDM supersede a duplicated object; bDeleteAction: the session says
// how a deleted object goes (the whole object).
void RemovalSeedDemo(kdn_host_test::DemoStore& Store, bool bSupersede, bool bDeleteAction = true) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  if (bSupersede)
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"EnableDuplicateSupersede", "true"}}));
  if (bDeleteAction)
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"DuplicateDeleteAction", "DeleteAll"}}));
  ASSERT_TRUE(Store.SeedWithPassword(Fixture));
  const std::string Entries =
      kdn_host_test::DemoStore::ContextActions({"Duplicate", "DuplicateDelete", "DuplicateSupersede"});
  ASSERT_TRUE(Store.AddToObjectClasses({"CAD Drawing", "CAD Part"}, Entries + kRegisterForm));
}

// The bike's drawing opened from the exchange folder and duplicated from
// the model workbench's header in its window: the delete removes the old
// drawing (with its link to the bike) once the new one is in PDM; the
// supersede leaves it, superseded by the new one; where the session does not
// let PDM supersede, the user is warned that the old drawing stays as it
// was; where the session does not say how a deleted object goes, nothing is
// deleted and the user learns which setting is missing. The new drawing is
// in PDM in every case, and nothing is left live.
TEST(HostDuplicateRemoval, TheDrawingsSourceIsDeletedOrSuperseded) {
  struct Case {
    const char* pcHeader;
    bool bSupersedeEnabled;
    std::vector<std::string> store;
    std::vector<std::string> boxes;
    bool bDeleteAction = true;
  } const Cases[] = {
      {"KDNModWksDuplicateDeleteCmdHdr",
       true,
       {"  item N-000001 CAD Drawing generation 1 current locked by demo files 1"},
       {}},
      {"KDNModWksDuplicateSupersedeCmdHdr",
       true,
       {"  item DEMO-D100 CAD Drawing generation 1 current files 1",
        "  item N-000001 CAD Drawing generation 1 current locked by demo files 1",
        "  info DEMO-D100 KdnSupersededByObject = N-000001",
        "  relation DEMO-R100 CAD Drawing Link DEMO-D100 -> DEMO-P100"},
       {}},
      {"KDNModWksDuplicateSupersedeCmdHdr",
       false,
       {"  item DEMO-D100 CAD Drawing generation 1 current files 1",
        "  item N-000001 CAD Drawing generation 1 current locked by demo files 1",
        "  relation DEMO-R100 CAD Drawing Link DEMO-D100 -> DEMO-P100"},
       {"  box warning \"Warning 1613\": \"BIKE-100-DRW\" was not superseded by its duplicate \"BIKE-101-DRW\": PDM "
        "does not record the duplicate as its successor. \"BIKE-100-DRW\" stays as it was. -> OK (no answer queued: "
        "the safe default)"}},
      {"KDNModWksDuplicateDeleteCmdHdr",
       false,
       {"  item DEMO-D100 CAD Drawing generation 1 current files 1",
        "  item N-000001 CAD Drawing generation 1 current locked by demo files 1",
        "  relation DEMO-R100 CAD Drawing Link DEMO-D100 -> DEMO-P100"},
       {"  box error \"Error 1630\": This action needs the PDM session setting \"DuplicateDeleteAction\", which your "
        "PDM site does not set. Please ask your administrator to set it. -> OK (no answer queued: the safe default)"},
       false},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcHeader) + (c.bSupersedeEnabled ? "" : ", supersede not enabled") +
                 (c.bDeleteAction ? "" : ", no delete action"));
    kdn_host_test::DemoStore Store;
    RemovalSeedDemo(Store, c.bSupersedeEnabled, c.bDeleteAction);
    std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(Store.PasswordFile());
    Lines.insert(Lines.end(),
                 {"query \"CAD Drawing\" item_number=BIKE-100-DRW", "download item_number=BIKE-100-DRW",
                  "local open item_number=BIKE-100-DRW", std::string("header ") + c.pcHeader,
                  "dialog KDNAuxNodeCreateDialog set item_number BIKE-101-DRW",
                  std::string(c.bDeleteAction ? "" : "fails ") + "dialog KDNAuxNodeCreateDialog press OK",
                  "dump store item relation info", "dump state"});
    const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(RemovalLines(R.output, "dump store item relation info", {"DEMO-D100", "DEMO-R100"}), c.store) << R.output;
    EXPECT_EQ(RemovalBoxes(R.output), c.boxes) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// A duplicate and delete the user cancels in the register form: no
// duplicate is made, and the drawing it would have replaced stays in PDM.
TEST(HostDuplicateRemoval, ACancelledDuplicateDeletesNothing) {
  kdn_host_test::DemoStore Store;
  RemovalSeedDemo(Store, false);
  std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(Store.PasswordFile());
  Lines.insert(Lines.end(), {"query \"CAD Drawing\" item_number=BIKE-100-DRW", "download item_number=BIKE-100-DRW",
                             "local open item_number=BIKE-100-DRW", "dump store item relation info",
                             "header KDNModWksDuplicateDeleteCmdHdr", "fails dialog KDNAuxNodeCreateDialog press Cancel",
                             "dump store item relation info", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump store item relation info", 1), ActionOf(R.output, "dump store item relation info", 2))
      << R.output;
  EXPECT_EQ(RemovalBoxes(R.output), std::vector<std::string>{}) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The bike's saddle picked in the product tree: its duplicate is made, but
// the old saddle stands in the bike's structure in PDM: the delete tells the
// user that it is still used and leaves it (and the bike's relation to it);
// the supersede records the duplicate as its successor.
TEST(HostDuplicateRemoval, APartOutsideTheBomIsSupersededOrSaidToBeUsed) {
  struct Case {
    const char* pcHeader;
    std::vector<std::string> store;
    std::vector<std::string> boxes;
  } const Cases[] = {
      {"KDNGenWksCtxDuplicateDeleteCmdHdr",
       {"  item DEMO-T130 CAD Part generation 1 current files 1",
        "  item N-000001 CAD Part generation 1 current locked by demo files 1",
        "  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T130"},
       {"  box information \"Information 1146\": \"SADDLE-130\" is still used and cannot be deleted. -> OK (no "
        "answer queued: the safe default)"}},
      {"KDNGenWksCtxDuplicateSupersedeCmdHdr",
       {"  item DEMO-T130 CAD Part generation 1 current files 1",
        "  item N-000001 CAD Part generation 1 current locked by demo files 1",
        "  info DEMO-T130 KdnSupersededByObject = N-000001",
        "  relation DEMO-R130 CAD Structure DEMO-P100 -> DEMO-T130"},
       {}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcHeader);
    kdn_host_test::DemoStore Store;
    RemovalSeedDemo(Store, true);
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(),
                 {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                  "close KDNQueryDialog", "select product Bike.CATProduct Saddle.1", std::string("header ") + c.pcHeader,
                  "dialog KDNCreateClassAttrsDialog set item_number SADDLE-131",
                  "dialog KDNCreateClassAttrsDialog press OK", "dump store item relation info", "dump state"});
    const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(RemovalLines(R.output, "dump store item relation info", {"DEMO-T130", "DEMO-R130"}), c.store)
        << R.output;
    EXPECT_EQ(RemovalBoxes(R.output), c.boxes) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// In the BOM part structure, the robot's link picked in the product tree:
// the delete is refused before anything is made while the link's document is
// checked out (PDM would not let it go); unlocked, the duplicate is made and the user
// is told that the old part is still used in the arm's bill of materials;
// the supersede records the new part as the old one's successor. A site
// with CAD documents outside the BOM: the arm's document holds a structure
// of CAD files of its own, so the arm picked in the product tree cannot be
// duplicated as one node; nothing is made.
TEST(HostDuplicateRemoval, APartInTheBomIsSupersededOrSaidToBeUsedOrLocked) {
  struct Case {
    const char* pcHeader;
    bool bCheckedOut;
    std::vector<std::string> store;
    std::vector<std::string> boxes;
    bool bFileStructure = false;  // the arm's document holds a CAD structure
  } const Cases[] = {
      {"KDNGenWksCtxDuplicateCmdHdr",
       false,
       {"  item BOM-K111 Component generation 1 current", "  relation BOM-B111 Part BOM BOM-A110 -> BOM-K111",
        "  relation BOM-M111 Part Document BOM-K111 -> BOM-C111"},
       {"  box information \"Information 1214\": \"ARM-110\" cannot be duplicated, because it contains a non-BOM "
        "structure. -> OK (no answer queued: the safe default)"},
       true},
      {"KDNGenWksCtxDuplicateDeleteCmdHdr",
       true,
       {"  item BOM-K111 Component generation 1 current", "  relation BOM-B111 Part BOM BOM-A110 -> BOM-K111",
        "  relation BOM-M111 Part Document BOM-K111 -> BOM-C111"},
       {"  box information \"Information 1244\": Locked objects cannot be deleted while duplicating. -> OK (no "
        "answer queued: the safe default)"}},
      {"KDNGenWksCtxDuplicateDeleteCmdHdr",
       false,
       {"  item BOM-K111 Component generation 1 current", "  item N-000001 Component generation 1 current locked by demo",
        "  item N-000002 CAD Part generation 1 current locked by demo files 1",
        "  relation BOM-B111 Part BOM BOM-A110 -> BOM-K111", "  relation BOM-M111 Part Document BOM-K111 -> BOM-C111"},
       {"  box information \"Information 1146\": \"LINK-111\" is still used and cannot be deleted. -> OK (no answer "
        "queued: the safe default)"}},
      {"KDNGenWksCtxDuplicateSupersedeCmdHdr",
       false,
       {"  item BOM-K111 Component generation 1 current", "  item N-000001 Component generation 1 current locked by demo",
        "  item N-000002 CAD Part generation 1 current locked by demo files 1",
        "  info BOM-K111 KdnSupersededByObject = N-000001", "  relation BOM-B111 Part BOM BOM-A110 -> BOM-K111",
        "  relation BOM-M111 Part Document BOM-K111 -> BOM-C111"},
       {}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.pcHeader) + (c.bCheckedOut ? ", checked out" : ""));
    kdn_host_test::BomStore Store;
    std::string Fixture = kdn_host_test::BomStore::BomFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"EnableDuplicateSupersede", "true"}}));
    if (c.bFileStructure) {
      ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"UseNonBom3DCadDocs", "true"}}));
      // Such a site's BOM lines carry the instance names the CAD documents
      // were made with.
      for (size_t iAt = Fixture.find("class=\"Part BOM\""); iAt != std::string::npos;
           iAt = Fixture.find("class=\"Part BOM\"", iAt + 1)) {
        const size_t iName = Fixture.find("instance=\"", iAt) + 10;
        const std::string Name = Fixture.substr(iName, Fixture.find('"', iName) - iName);
        const size_t iEnd = Fixture.find("/>", iAt);
        Fixture.replace(iEnd, 2, "><info name=\"OrigCatiaInstanceName\">" + Name + "</info></relation>");
      }
      const std::string First = "<relation key=\"BOM-M100\"";
      ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
          Fixture, First, "<relation key=\"BOM-S110\" class=\"CAD Structure\" left=\"BOM-C110\" right=\"BOM-C111\"/>\n  " + First));
    }
    ASSERT_TRUE(Store.SeedBom(Fixture));
    ASSERT_TRUE(Store.AddPartClassActions({"Duplicate", "DuplicateDelete", "DuplicateSupersede"}));
    const std::string Create = "<form name=\"Create\"><formAttribute name=\"item_number\" "
                               "widgetType=\"SingleLineEditor\" mode=\"update\" required=\"true\"/></form>"
                               "<action name=\"Create\"/>";
    ASSERT_TRUE(Store.AddToObjectClasses({"Component", "Assembly"}, Create));
    ASSERT_TRUE(Store.AddToObjectClasses({"CAD Part", "CAD Product"}, kRegisterForm));
    std::vector<std::string> Lines = Store.PartFound("Assembly", "ROBOT-100");
    Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"), "close KDNQueryDialog"});
    const std::string Pick = std::string("header ") + c.pcHeader;
    if (c.bFileStructure) {
      // The session has read the arm document's own structure of CAD files.
      Lines.insert(Lines.end(), {"expand BOM-C110 \"CAD Structure\"", "select product Robot.CATProduct Arm.1",
                                 "fails " + Pick});
    } else if (c.bCheckedOut) {
      Lines.insert(Lines.end(), {"select product Robot.CATProduct Arm.1/Link.1", "header KDNGenWksClaimCmdHdr",
                                 "fails " + Pick});
    } else {
      Lines.push_back("select product Robot.CATProduct Arm.1/Link.1");
      Lines.insert(Lines.end(), {Pick, "dialog KDNCreateClassAttrsDialog set item_number#1 LINK-119",
                                 "dialog KDNCreateClassAttrsDialog set item_number#2 LINK-119",
                                 "dialog KDNCreateClassAttrsDialog press OK"});
    }
    Lines.insert(Lines.end(), {"dump store item relation info", "dump state"});
    const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    if (c.bCheckedOut)
      EXPECT_EQ(ActionOf(R.output, "fails " + Pick).back(),
                "= failed as expected: \"Duplicate and delete\" picked; the command ended without completing its work")
          << R.output;
    EXPECT_EQ(RemovalLines(R.output, "dump store item relation info", {"BOM-K111", "BOM-B111"}), c.store)
        << R.output;
    EXPECT_EQ(RemovalBoxes(R.output), c.boxes) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

}  // namespace host_duplicate_removal

namespace host_duplicate_removal {

// The duplicate refuses before anything is made, with the user's message,
// and the command ends normally, when the saddle picked in the product tree
// cannot be duplicated as asked:
// a supersede of a saddle another user has checked out (PDM could not
// supersede it), and a saddle whose CAD file two parts relate to (in the CAD
// structure, with the session's check for a part at duplicate): the command
// cannot tell which part the new one replaces. Nor can a new part PDM does
// not know, nor a PDM window with nothing picked in it. The store stays as
// it was.
TEST(HostDuplicateRefusals, TheSaddleCannotBeDuplicatedAsAsked) {
  struct Case {
    const char* pcName;
    const char* pcHeader;
    std::string box;
    std::vector<std::string> pick;  // what the user picks before the header
    bool bError = false;            // an error box: the host judges the pick failed
  } const Cases[] = {
      {"checked out by another user", "KDNGenWksCtxDuplicateSupersedeCmdHdr",
       "  box warning \"Warning 1175\": The superseded object \"Saddle.CATPart\" is not locked. -> OK (no answer "
       "queued: the safe default)",
       {"close KDNQueryDialog", "select product Bike.CATProduct Saddle.1"}},
      {"related to two parts", "KDNGenWksCtxDuplicateCmdHdr", "  box error \"Error 1206\": ",
       {"close KDNQueryDialog", "select product Bike.CATProduct Saddle.1"}, true},
      {"a new part", "KDNGenWksCtxDuplicateCmdHdr",
       "  box information \"Information 1144\": \"Part2\" cannot be duplicated, because it was not loaded from PDM. "
       "-> OK (no answer queued: the safe default)",
       {"close KDNQueryDialog", "local new Part", "select product Part2.CATPart ."}},
      {"nothing picked in a PDM window", "KDNPdmWksCtxDuplicateCmdHdr",
       "  box warning \"Warning 1119\": The invalid node ",
       {"dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
        "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "close KDNQueryDialog"}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    kdn_host_test::DemoStore Store;
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    if (c.pcHeader == std::string("KDNGenWksCtxDuplicateSupersedeCmdHdr")) {
      ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"EnableDuplicateSupersede", "true"}}));
      const std::string Saddle = "<item key=\"DEMO-T130\"";
      ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Fixture, Saddle, Saddle + " lockedBy=\"other\""));
    } else {
      ASSERT_TRUE(
          kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"CadStructureCheckForPartAtDuplicate", "true"}}));
      const size_t iRelations = Fixture.find("<relationClass ");
      ASSERT_NE(iRelations, std::string::npos);
      Fixture.insert(iRelations, "<relationClass name=\"Part Document\" left=\"CAD Product\" right=\"CAD Part\" "
                                 "leftToRight=\"Part Document\" rightToLeft=\"Part Of\"/>\n  ");
      const std::string First = "<relation key=\"DEMO-R110\"";
      ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
          Fixture, First,
          "<relation key=\"DEMO-X1\" class=\"Part Document\" left=\"DEMO-P110\" right=\"DEMO-T130\"/>\n  "
          "<relation key=\"DEMO-X2\" class=\"Part Document\" left=\"DEMO-P120\" right=\"DEMO-T130\"/>\n  " +
              First));
    }
    ASSERT_TRUE(Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(Store.AddToObjectClass(
        "CAD Part",
        kdn_host_test::DemoStore::ContextActions({"Duplicate", "DuplicateDelete", "DuplicateSupersede"}) + kRegisterForm));
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
    const std::string Pick = std::string(c.bError ? "fails header " : "header ") + c.pcHeader;
    Lines.insert(Lines.end(),
                 {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure", "dump store"});
    Lines.insert(Lines.end(), c.pick.begin(), c.pick.end());
    Lines.insert(Lines.end(), {Pick, "dump store", "dump state"});
    const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Boxes = RemovalBoxes(R.output);
    ASSERT_EQ(Boxes.size(), 1u) << R.output;
    EXPECT_EQ(Boxes[0].substr(0, c.box.size()), c.box) << R.output;
    // The command ends normally: no failure of its own after the box.
    EXPECT_EQ(ActionOf(R.output, Pick).back().find("without completing"), std::string::npos) << R.output;
    if (!c.bError) EXPECT_EQ(ActionOf(R.output, Pick).back().substr(0, 5), "= ok:") << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump store", 1), ActionOf(R.output, "dump store", 2)) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

}  // namespace host_duplicate_removal

namespace host_duplicate_removal {

// In the BOM part structure the robot's washer is a part PDM keeps no CAD
// document for: it stands in the product tree, but there is no file to
// duplicate, and the user is told so; nothing is made, and the command ends
// normally.
TEST(HostDuplicateRefusals, ABomPartWithoutItsDocumentInPdmCannotBeDuplicated) {
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(Store.SeedBom());
  ASSERT_TRUE(Store.AddPartClassActions({"Duplicate", "DuplicateDelete", "DuplicateSupersede"}));
  std::vector<std::string> Lines = Store.PartFound("Assembly", "ROBOT-100");
  const std::string Pick = "header KDNGenWksCtxDuplicateCmdHdr";
  Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"), "close KDNQueryDialog",
                             "dump store item relation", "select product Robot.CATProduct Base.1/Washer.1", Pick,
                             "dump store item relation", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(RemovalBoxes(R.output),
            (std::vector<std::string>{"  box information \"Information 1143\": \"BASE-120/Washer.1\" cannot be "
                                      "duplicated, because its file does not exist in PDM. -> OK (no answer queued: "
                                      "the safe default)"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, Pick).back(), "= ok: \"Duplicate\" picked") << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump store item relation", 1), ActionOf(R.output, "dump store item relation", 2))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace host_duplicate_removal
